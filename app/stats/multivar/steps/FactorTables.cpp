// The printed tables of the factor analysis: the loadings with communalities,
// variances and shares of variance in four forms (FACTLTAB), the score
// coefficients (FACTCTAB), and the sorted order of the variables that the sorted
// tables show.
#include <algorithm>
#include <cmath>

#include "interp/NumberFormat.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "stats/multivar/steps/FactorRoutines.h"
#include "stats/multivar/steps/MultivarSupport.h"

namespace {


// The columns of one panel at the output width: (W - 10) / 10, at least 1.
INT4 PanelWidth() { return std::max((mOutputLine().OutputWidth - 10) / 10, 1); }

// "Factor" and c right-aligned in a field of `width` characters.
void FactorHeader(INT4 c, INT4 width) {
  // The blanks, the 6 letters and the digits add up to `width`, so the heading ends where the
  // numbers under it end. With width 12, factor 7 gets 5 blanks and factor 12 gets 4.
  const INT4 digits = c <= 9 ? 1 : c <= 99 ? 2 : 3;
  OUTSKIP(width - 6 - digits);
  mPutText("Factor");
  OUTINT(c, digits);
}

// The 8-character row label of variable r (from 1).
void RowLabel(const FactorOptions& o, INT4 r, WorkArea& WORK) {
  if (!o.variables.empty()) {
    multivar::Label(o.variables[static_cast<size_t>(r - 1)], WORK);
    return;
  }
  // "Var " takes 4 characters and the number with its padding the other 4, so generated labels are
  // as wide as the 8-character ones and the columns stay aligned up to variable 999.
  const INT4 digits = r <= 9 ? 1 : r <= 99 ? 2 : 3;
  mPutText("Var ");
  OUTINT(r, digits);
  OUTSKIP(4 - digits);
}

// True when no factor after k loads variable c more heavily in absolute value. A tie keeps factor
// k, and earlier factors are not looked at because the sort has passed them by then. L is stored
// column by column, p rows to a factor.
bool Dominant(const std::vector<double>& L, INT4 p, INT4 m, INT4 c, INT4 k) {
  const double x = std::fabs(L[static_cast<size_t>(c - 1) + static_cast<size_t>(k - 1) * p]);
  for (INT4 later = k + 1; later <= m; ++later)
    if (std::fabs(L[static_cast<size_t>(c - 1) + static_cast<size_t>(later - 1) * p]) > x) return false;
  return true;
}

}  // namespace

// Selection by swaps: for factor k, the heaviest qualifying variable among positions start..p is
// brought to `start`. With threshold 0 and loadings (0.2, 0.9), (0.8, 0.1), (0.5, 0.3), factor 1
// takes variables 2 and 3, factor 2 takes variable 1, and the order is 2, 3, 1. Since entries are
// just swapped, `order` stays a permutation of 1..p.
void mFactorSortedOrder(const std::vector<double>& L, INT4 p, INT4 m, double threshold, std::vector<INT4>& order) {
  order.resize(static_cast<size_t>(p));
  for (INT4 i = 1; i <= p; ++i) order[static_cast<size_t>(i - 1)] = i;
  const auto at = [&](INT4 c, INT4 k) { return std::fabs(L[static_cast<size_t>(c - 1) + static_cast<size_t>(k - 1) * p]); };
  INT4 k = 1, start = 1;
  while (start <= p && k <= m) {
    bool larger = false, exchanged = false;
    for (INT4 q = start; q <= p; ++q) {
      // The head is read again at each q because a swap earlier in the same scan may have replaced
      // it.
      const INT4 head = order[static_cast<size_t>(start - 1)], c = order[static_cast<size_t>(q - 1)];
      if (at(c, k) > at(head, k)) {
        larger = true;
        if (at(c, k) > threshold && Dominant(L, p, m, c, k)) {
          std::swap(order[static_cast<size_t>(q - 1)], order[static_cast<size_t>(start - 1)]);
          exchanged = true;
        }
      }
    }
    const INT4 head = order[static_cast<size_t>(start - 1)];
    // A position is settled by a swap, or by a head that nothing exceeds and that itself
    // qualifies. Otherwise the factor is finished and the next one starts from the same position.
    // Each round raises `start` or `k`, so the loop ends within p + m rounds.
    if (exchanged || (!larger && at(head, k) > threshold && Dominant(L, p, m, head, k)))
      ++start;
    else
      ++k;
  }
}

void FACTLTAB(const FactorOptions& o, const FactorWork& w, INT4 mode, WorkArea& WORK) {
  const INT4 p = w.p, m = w.m;
  const bool rotated = mode >= 4, sorted = mode == 2 || mode == 5;
  const std::vector<double>& L = rotated ? w.Lr : w.L;
  const std::vector<double>& v = rotated ? w.vr : w.d;
  switch (mode) {
    case 1: mPutLine("Unrotated Factor Loadings and Communalities"); break;
    case 2:
      // The count covers title, empty line, headings, p rows, empty line, the two variance lines
      // and a closing empty line: p + 7 for a single panel. Mode 4 asks for one more because of
      // its rotation line.
      OUTPAGE(p + 7);
      mPutLine("Sorted Unrotated Factor Loadings and Communalities");
      break;
    case 4:
      OUTPAGE(p + 8);
      mPutLine("Rotated Factor Loadings and Communalities");
      if (o.rotation == 4) {
        mPutText("Orthomax Rotation with Gamma =");
        OUTREAL(o.gamma, 5, 2);
        OUTLINE();
      } else {
        mPutLine(o.rotation == 1 ? "Varimax Rotation" : o.rotation == 2 ? "Quartimax Rotation" : "Equamax Rotation");
      }
      break;
    default:
      OUTPAGE(p + 7);
      mPutLine("Sorted Rotated Factor Loadings and Communalities");
      break;
  }
  OUTLINE();
  if (o.missingRows != 0 && (mode == 1 || (mode == 4 && o.brief == 1))) {
    OUTINT(w.n - o.missingRows, 5);
    mPutText(" cases used");
    OUTINT(o.missingRows, 4);
    mPutText(" cases contain missing values");
    OUTLINE();
    OUTLINE();
  }
  // The decimals come from the first variance alone and serve the whole Variance line, so v must
  // hold at least one factor.
  const INT4 decimals = multivar::Decimals(v[0], 5);
  double total = 0.0;
  for (INT4 k = 0; k < m; ++k) total += v[static_cast<size_t>(k)];
  const INT4 panel = PanelWidth();
  // The communalities count as column m + 1 and may land in a panel of their own. At output width
  // 79 a panel holds (79 - 10) / 10 = 6 columns, so 6 factors give a second panel with the
  // communalities alone.
  for (INT4 first = 1; first <= m + 1; first += panel) {
    const INT4 last = std::min(first + panel - 1, m + 1);
    mPutText("Variable");
    for (INT4 c = first; c <= last; ++c) {
      if (c <= m)
        FactorHeader(c, 12);
      else
        mPutText(" Communality");
    }
    OUTLINE();
    for (INT4 i = 1; i <= p; ++i) {
      const INT4 r = sorted ? w.order[static_cast<size_t>(i - 1)] : i;
      RowLabel(o, r, WORK);
      for (INT4 c = first; c <= last; ++c) {
        double x = c <= m ? w.at(L, r, c) : w.h[static_cast<size_t>(r - 1)];
        // The test complements the strict `>` of the sort: a loading equal to the threshold does
        // not qualify there and prints as zero here. Communalities are left as they are.
        if (sorted && c <= m && std::fabs(x) <= o.sortThreshold) x = 0.0;
        OUTSKIP(1);
        OUTREAL(x, 11, 3);
      }
      OUTLINE();
    }
    OUTLINE();
    mPutText("Variance");
    for (INT4 c = first; c <= last; ++c) {
      // 2 blanks and 10 digits make the same 12 characters as the headings and the loadings with
      // their 1 + 11.
      OUTSKIP(2);
      OUTREAL(c <= m ? v[static_cast<size_t>(c - 1)] : total, 10, decimals);
    }
    OUTLINE();
    if (o.inputLoadings.empty()) {
      mPutText("% Var   ");
      for (INT4 c = first; c <= last; ++c) {
        OUTSKIP(2);
        // The divisor is the work area's total, not the local sum of the m variances. The result
        // is a fraction: a variance of 2.5 against a total of 5 prints as 0.500.
        OUTREAL((c <= m ? v[static_cast<size_t>(c - 1)] : total) / w.total, 10, 3);
      }
      OUTLINE();
    }
    OUTLINE();
  }
}

void FACTCTAB(const FactorOptions& o, const FactorWork& w, WorkArea& WORK) {
  const INT4 p = w.p, m = w.m;
  // Title, empty line, headings, p rows and a closing empty line make p + 4 for one panel.
  OUTPAGE(p + 4);
  mPutLine("Factor Score Coefficients");
  OUTLINE();
  const INT4 panel = PanelWidth();
  for (INT4 first = 1; first <= m; first += panel) {
    const INT4 last = std::min(first + panel - 1, m);
    mPutText("Variable");
    // Width 11 matches the 1 blank and 10 digits of the coefficients below; a change to one needs
    // the same change to the other.
    for (INT4 c = first; c <= last; ++c) FactorHeader(c, 11);
    OUTLINE();
    for (INT4 i = 1; i <= p; ++i) {
      RowLabel(o, i, WORK);
      for (INT4 c = first; c <= last; ++c) {
        OUTSKIP(1);
        OUTREAL(w.at(w.C, i, c), 10, 3);
      }
      OUTLINE();
    }
    OUTLINE();
  }
}
