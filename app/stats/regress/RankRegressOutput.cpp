// RREG's storage (RRSTORE) and printed output: the regression equation (RREQN),
// the coefficient table with the tau line (RRTABLE) and the observation listing
// with the row storage (RROBS).
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "stats/regress/RankRegress.h"
#include "stats/regress/RegressFit.h"
#include "stats/regress/RegressRoutines.h"
#include "worksheet/VariableRef.h"

namespace rankreg {

// For the constant under tauMethod 1 the variance is tau squared times its cdiag entry plus kappa;
// each other case is just tau times the root of that entry. A negative kappa can push the sum
// below zero, and the result is then the missing code instead of the root of a negative number:
// tau 2, entry 0.25 and kappa -0.5 give sqrt(0.5), but kappa -1.5 gives missing. j counts from 1.
double RankStdDev(const RankRegState& s, INT4 j) {
  const double c = s.cdiag[static_cast<size_t>(j - 1)];
  if (j == 1 && s.tauMethod == 1) {
    if (s.kappa == kMissingValue) return kMissingValue;
    const double v = s.tau * s.tau * c + s.kappa;
    return v < 0.0 ? kMissingValue : std::sqrt(v);
  }
  return s.tau * std::sqrt(c);
}

void Label(INT4 column, WorkArea& WORK) { regress::Label(column, -1, WORK); }

std::string TrimmedLabel(INT4 column, WorkArea& WORK) {
  char text[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{text, 8}, 0, 8, 1, -1, WORK, WORK);
  std::string label(text, 8);
  // On an all-blank label find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
  // text is erased and the result is empty.
  label.erase(label.find_last_not_of(' ') + 1);
  return label;
}

}  // namespace rankreg

namespace {

// The decimals that show x with s significant digits, at most `most`.
INT4 DecimalsAtMost(double x, INT4 s, INT4 most) { return std::min(regress::Decimals(x, s), most); }

// x with 4 significant digits in a field as wide as they need.
void Natural(double x) {
  INT4 before = 0, decimals = 0;
  OUTDIGITS(x, 4, before, decimals);
  // The width is the digits before the point, the decimals with their point if there are any, and
  // a place for a minus sign: -12.34 with 2 and 2 digits takes 2 + 3 + 1 = 6.
  const INT4 width = before + (decimals > 0 ? decimals + 1 : 0) + (x < 0.0 ? 1 : 0);
  OUTREAL(x, width, decimals);
}

}  // namespace

bool RRSTORE(RankRegState& s, WorkArea& WORK) {
  const INT4 n = s.rowCount, p = s.coefCount;
  // These columns hold one value per worksheet row and are only allocated here; RROBS fills them.
  // The two coefficient columns below get p rows and are filled before returning. Column number 0
  // means the storage was not asked for.
  for (INT4 c : {s.pseudoColumn, s.residColumn, s.fitsColumn, s.seFitsColumn})
    if (c != 0) COLALC(n, c, 0, 0, WORK);
  for (INT4 c : {s.coefColumn, s.seCoefColumn})
    if (c != 0) COLALC(p, c, 0, 0, WORK);
  // Tested before anything is written, so a failed allocation leaves no column partly filled by
  // this routine.
  if (mErrorCount() > 0) return false;
  RRBIND(s, WORK);
  if (s.coefColumn != 0) std::copy(s.beta.begin(), s.beta.end(), regress::Column(s.coefColumn, WORK));
  if (s.seCoefColumn != 0) {
    double* v = regress::Column(s.seCoefColumn, WORK);
    for (INT4 j = 1; j <= p; ++j) v[j - 1] = rankreg::RankStdDev(s, j);
  }
  return true;
}

void RREQN(const RankRegState& s, WorkArea& WORK) {
  const INT4 p = s.coefCount, m = mRankRows(s);
  OUTPAGE(6);
  OUTLINE();
  mPutText("The regression equation is");
  OUTLINE();
  const std::string response = rankreg::TrimmedLabel(s.response, WORK);
  mPutText(response + " =");
  // Counts the characters already on the line: the response's label and the two of " =".
  INT4 column = static_cast<INT4>(response.size()) + 2;
  const INT4 limit = std::max<INT4>(mOutputLine().OutputWidth, 40);
  for (INT4 j = 1; j <= p; ++j) {
    const double b = s.beta[static_cast<size_t>(j - 1)];
    const double size = std::fabs(b);
    INT4 before = 0, d = 0;
    OUTDIGITS(size, 3, before, d);
    if (m > p && s.tau > 0.0) d = std::min(d, regress::Decimals(s.cdiag[static_cast<size_t>(j - 1)], 3));
    d = std::min<INT4>(d, 6);
    // One place more than the number needs, which sets it off from the sign: 12.3 has 2 digits
    // before the point and 1 after, so w = 2 + 1 + 1 + 1 = 5. The field never exceeds 8.
    const INT4 w = std::min<INT4>(before + d + 1 + (d > 0 ? 1 : 0), 8);
    std::string label;
    if (j > 1) {
      label = rankreg::TrimmedLabel(s.predictors[static_cast<size_t>(j - 2)], WORK);
      // The 3 stands for the two characters of the sign and the blank before the label. Testing
      // before the sign is printed keeps a term's sign, number and label together on one line.
      if (w + column + static_cast<INT4>(label.size()) + 3 > limit) {
        OUTLINE();
        OUTSKIP(10);
        column = 11;
      }
    }
    // The number is printed as an absolute value, so the sign has to come from here. Only a
    // constant that is not negative goes without one.
    if (!(j == 1 && b >= 0.0)) {
      mPutText(b < 0.0 ? " -" : " +");
      column += 2;
    }
    OUTREAL(size, w, d);
    column += w;
    if (j > 1) {
      mPutText(" " + label);
      column += static_cast<INT4>(label.size()) + 1;
    }
  }
  OUTLINE();
}

void RRTABLE(const RankRegState& s, WorkArea& WORK) {
  const INT4 p = s.coefCount, m = mRankRows(s), n = s.rowCount;
  if (m < n) {
    OUTLINE();
    OUTINT(m, 5);
    mPutText(" cases were used");
    OUTLINE();
    OUTINT(n - m, 5);
    mPutText(" cases contained missing values");
    OUTLINE();
  }
  if (s.scoreFamily == 1 && s.gamma != 0.0) {
    OUTLINE();
    mPutText("Winsorized Wilcoxon scores with gamma = ");
    OUTFIXED(s.gamma, 0, 2);
    OUTLINE();
  } else if (s.scoreFamily == 2) {
    OUTLINE();
    mPutText("Normal scores");
    OUTLINE();
  }
  if (s.equationLevel != 0) {
    OUTLINE();
    OUTPAGE(p + 2);
    mPutText("                   Coefficient             StDev Coef");
    OUTLINE();
    mPutText("Predictor       Rank    Least-sq        Rank    Least-sq");
    OUTLINE();
    for (INT4 j = 1; j <= p; ++j) {
      const size_t i = static_cast<size_t>(j - 1);
      if (j == 1) {
        mPutText("Constant  ");
      } else {
        rankreg::Label(s.predictors[i - 1], WORK);
        OUTSKIP(2);
      }
      const double seRank = rankreg::RankStdDev(s, j);
      const double seLS = s.S * std::sqrt(s.cdiag[i]);
      // The decimals follow the standard deviation, but one below 1% of the coefficient counts as
      // that 1%, so a tiny deviation does not give the coefficient a long tail of digits:
      // coefficient 250 with deviation 0.012 is sized by 2.5. A missing deviation must not enter
      // the maximum, as its code would then set the decimals.
      const double showRank =
          regress::IsMissingCode(seRank) ? 0.01 * std::fabs(s.beta[i]) : std::max(seRank, 0.01 * std::fabs(s.beta[i]));
      // The coefficient and its deviation share these decimals. With tau 0 the size comes from the
      // coefficient alone, and the decimals are held to 7.
      const INT4 dRank = s.tau == 0.0 ? DecimalsAtMost(showRank, 4, 7) : regress::Decimals(showRank, 4);
      const double showLS = std::max(seLS, 0.01 * std::fabs(s.lsBeta[i]));
      const INT4 dLS = s.S == 0.0 ? DecimalsAtMost(showLS, 4, 7) : regress::Decimals(showLS, 4);
      OUTREAL(s.beta[i], 10, dRank);
      OUTSKIP(2);
      OUTREAL(s.lsBeta[i], 10, dLS);
      OUTSKIP(2);
      OUTREAL(seRank, 10, dRank);
      OUTSKIP(2);
      OUTREAL(seLS, 10, dLS);
      OUTLINE();
    }
  }
  OUTLINE();
  mPutText(s.tauMethod == 1 ? "Window" : "Hodges-Lehmann");
  mPutText(" estimate of tau = ");
  Natural(s.tau);
  OUTSKIP(5);
  mPutText("Least-squares S = ");
  Natural(s.S);
  OUTLINE();
}

namespace {

// The fields start as missing, so a row that RowOf leaves early is stored and listed as missing
// throughout.
struct RankRow {
  double fit = kMissingValue, seFit = kMissingValue, pseudo = kMissingValue, resid = kMissingValue,
         leverage = kMissingValue;
};

// RRROW and the row's values.
RankRow RowOf(const RankRegState& s, INT4 i, double g) {
  const INT4 p = s.coefCount;
  std::vector<double> x(static_cast<size_t>(p)), z(static_cast<size_t>(p));
  x[0] = 1.0;
  INT4 missing = 0, missingX = 0;
  for (INT4 j = 2; j <= p; ++j) {
    x[static_cast<size_t>(j - 1)] = s.x[static_cast<size_t>(j - 2)][i - 1];
    if (regress::IsMissingCode(x[static_cast<size_t>(j - 1)])) ++missingX;
  }
  const double y = s.y[i - 1];
  missing = missingX + (regress::IsMissingCode(y) ? 1 : 0);
  RankRow v;
  // Amounts to leaving when any predictor is missing: one is caught by the second test, two or
  // more by the first. A row lacking only the response goes on and gets a fit, its deviation and a
  // leverage, but no residual or pseudo value.
  if (missing > 1 || missingX == 1) return v;
  v.fit = 0.0;
  for (INT4 j = 0; j < p; ++j) v.fit += x[static_cast<size_t>(j)] * s.beta[static_cast<size_t>(j)];
  v.leverage = mRegressLeverage(s.factor.R, p, x.data(), z.data());
  if (s.tauMethod == 1) {
    // The -1 stands for a missing kappa, so the next line turns it into a missing deviation just
    // as it does a negative variance.
    const double var = regress::IsMissingCode(s.kappa) ? -1.0 : s.tau * s.tau * v.leverage + s.kappa;
    v.seFit = var < 0.0 ? kMissingValue : std::sqrt(var);
  } else {
    v.seFit = s.tau * std::sqrt(v.leverage);
  }
  if (!regress::IsMissingCode(y)) {
    v.resid = y - v.fit;
    v.pseudo = v.fit + g * s.scoreByRow[static_cast<size_t>(i - 1)];
  }
  return v;
}

void ListingHeading(const RankRegState& s, INT4 W, WorkArea& WORK) {
  OUTLINE();
  OUTPAGE(5);
  if (s.dataLevel == 1) {
    mPutText("Unusual observations");
    OUTLINE();
  }
  // W is at least 3, so the skip is never negative; it widens the heading along with the row
  // numbers.
  OUTSKIP(W - 3);
  mPutText("Observation ");
  rankreg::Label(s.predictors[0], WORK);
  OUTSKIP(3);
  rankreg::Label(s.response, WORK);
  OUTSKIP(5);
  mPutText("Pseudo        Fit    StDev Fit   Residual");
  OUTLINE();
}

}  // namespace

// Makes one pass that both stores and lists. The storage columns must already have n rows, as
// RRSTORE gives them, because the values are written in place without allocating.
void RROBS(RankRegState& s, WorkArea& WORK) {
  const INT4 n = s.rowCount, m = mRankRows(s), p = s.coefCount;
  RRBIND(s, WORK);
  // Scales the scores in the pseudo values; with m = 21 the factor on tau is sqrt(22 / 20), about
  // 1.049.
  const double g = s.tau * std::sqrt((m + 1.0) / (m - 1.0));
  INT4 dx = 0, dy = 0, W = 3;
  double limit = 0.0;
  if (s.dataLevel >= 1) {
    double lo = 0.0, hi = 0.0;
    XMINMX(s.x[0], n, lo, hi);
    dx = DecimalsAtMost(std::max(std::fabs(lo), std::fabs(hi)), 3, 6);
    XMINMX(s.y, n, lo, hi);
    dy = regress::Decimals(std::max(std::fabs(lo), std::fabs(hi)), 6);
    if (!regress::IsMissingCode(s.tau))
      dy = std::min(dy, regress::Decimals(s.tau / std::sqrt(static_cast<double>(m)), 3));
    dy = std::min<INT4>(dy, 6);
    W = std::max<INT4>(3, static_cast<INT4>(std::to_string(n).size()));
    // Three times the average leverage p / m, capped at 0.99: p = 3 and m = 30 give 0.3, while p =
    // 4 and m = 10 would give 1.2 and are cut to 0.99. Without spare rows (m <= p) the limit is 0,
    // which flags each row whose leverage is known.
    limit = m > p ? std::min(3.0 * p / m, 0.99) : 0.0;
  }
  auto store = [&](INT4 c, INT4 i, double v) {
    if (c != 0) regress::Column(c, WORK)[i - 1] = v;
  };
  bool headed = false, anyX = false;
  for (INT4 i = 1; i <= n; ++i) {
    const RankRow v = RowOf(s, i, g);
    store(s.fitsColumn, i, v.fit);
    store(s.seFitsColumn, i, v.seFit);
    store(s.pseudoColumn, i, v.pseudo);
    store(s.residColumn, i, v.resid);
    // Comes after the stores, so the columns are filled even when no listing is wanted.
    if (s.dataLevel < 1) continue;
    const bool flagX = !regress::IsMissingCode(v.leverage) && v.leverage >= limit;
    anyX = anyX || flagX;
    // Level 1 lists only the flagged rows, level 2 and up all of them.
    if (!(s.dataLevel >= 2 || flagX)) continue;
    // The heading waits for the first listed row, so it does not appear above an empty listing.
    if (!headed) ListingHeading(s, W, WORK);
    headed = true;
    OUTINT(i, W + 7);
    OUTSKIP(1);
    OUTREAL(s.x[0][i - 1], 9, dx);
    for (double value : {s.y[i - 1], v.pseudo, v.fit}) {
      OUTSKIP(1);
      OUTREAL(value, 10, dy);
    }
    OUTSKIP(2);
    OUTREAL(v.seFit, 10, dy);
    OUTSKIP(1);
    OUTREAL(v.resid, 10, dy);
    mPutText(flagX ? " X" : "  ");
    OUTLINE();
  }
  if (s.dataLevel >= 1) {
    OUTLINE();
    if (anyX) {
      mPutText("X denotes an observation whose X value gives it large influence.");
      OUTLINE();
    }
  }
}
