// The simplex points and the steps of the mixture design commands after them (see
// MixtureDesign.h).
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "compute/ErrorRecorder.h"
#include "doe/compute/DesignStorage.h"
#include "doe/compute/MixtureDesign.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/RandomNumbers.h"

namespace {

// Generates the points of the two simplex designs and carries them through bounds, scaling,
// shuffling, printing and storage. The run counts size the matrix before the builders fill it row
// by row, so counts and builders must agree. MIXBNDCHK has to run before MIXTRANS, which expects
// lower bounds as fractions of the total. Both change the shared options, and MIXSUMPR later
// prints the bounds and total they leave there. MIXRAND permutes the rows in place, so whatever is
// printed or stored after it is in run order.
constexpr INT4 kBlockWidth = 7;  // components shown side by side

// Calls visit(subset) for every k-subset of 1..q in lexicographic order.
template <typename Visit>
void Subsets(INT4 q, INT4 k, Visit visit) {
  std::vector<INT4> s(static_cast<size_t>(k));
  std::iota(s.begin(), s.end(), 1);
  for (;;) {
    visit(s);
    // Finds the rightmost element that can still grow, then restarts those after it as consecutive
    // numbers. For q = 4 and k = 2, {1,4} cannot raise its 4, so it becomes {2,3}. The caller must
    // keep k between 1 and q.
    INT4 p = k - 1;
    while (p >= 0 && s[static_cast<size_t>(p)] + 1 > q - (k - 1 - p)) --p;
    if (p < 0) return;
    ++s[static_cast<size_t>(p)];
    for (INT4 r = p + 1; r < k; ++r) s[static_cast<size_t>(r)] = s[static_cast<size_t>(r - 1)] + 1;
  }
}

// The q axial check blends from row `row` + 1 on.
void AxialBlends(MixtureMatrix& d, INT4 row) {
  // Each blend lies halfway between a vertex and the overall centroid, so its row adds up to 1:
  // for q = 3 it is 2/3, 1/6, 1/6.
  const INT4 q = d.q;
  for (INT4 i = 1; i <= q; ++i)
    for (INT4 j = 1; j <= q; ++j) d.at(row + i, j) = j == i ? (q + 1.0) / (2.0 * q) : 1.0 / (2.0 * q);
}

// Both forms come to nine characters, the width of the numbers printed under them.
void Label(INT4 i) {
  mPutText(i <= 9 ? "    Comp" : "   Comp");
  OUTINT(i, i <= 9 ? 1 : 2);
}

void BoundsLine(const char* title, const std::vector<double>& values, INT4 first, INT4 last) {
  mPutText(title);
  for (INT4 i = first; i <= last; ++i) OUTREAL(values[static_cast<size_t>(i - 1)], 9, 3);
  OUTLINE();
}

}  // namespace

INT4 mCentroidRuns(INT4 q, bool augment) { return (INT4{1} << q) - 1 + (augment ? q : 0); }

INT4 mLatticeRuns(INT4 q, INT4 m, bool augment) {
  // For q = 4 and m = 3 this gives 20: 4 vertices, 12 pair points and 4 triples. Augmenting adds 4
  // axial blends and the centroid, 25 in all.
  const INT4 n = m == 1 ? q : m == 2 ? q * (q + 1) / 2 : q * (q + 1) * (q + 2) / 6;
  return augment ? n + q + (q == m ? 0 : 1) : n;
}

MixtureMatrix SCBUILD(INT4 q, bool augment) {
  MixtureMatrix d(mCentroidRuns(q, augment), q);
  INT4 row = 0;
  for (INT4 k = 1; k <= q; ++k)
    Subsets(q, k, [&](const std::vector<INT4>& s) {
      ++row;
      // The matrix starts at zero, so only the subset's cells are set: {1,3} of three components
      // gives 0.5, 0, 0.5.
      for (const INT4 c : s) d.at(row, c) = 1.0 / k;
    });
  if (augment) AxialBlends(d, row);
  return d;
}

MixtureMatrix SLBUILD(INT4 q, INT4 m, bool augment) {
  MixtureMatrix d(mLatticeRuns(q, m, augment), q);
  INT4 row = 0;
  for (INT4 i = 1; i <= q; ++i) d.at(++row, i) = 1.0;
  if (m == 2)
    Subsets(q, 2, [&](const std::vector<INT4>& s) {
      ++row;
      d.at(row, s[0]) = d.at(row, s[1]) = 0.5;
    });
  if (m == 3) {
    const double third = 1.0 / 3.0, twoThirds = 2.0 / 3.0;
    // Two full passes over the pairs, so that all (2/3, 1/3) points precede the (1/3, 2/3) ones.
    for (const bool firstLarger : {true, false})
      Subsets(q, 2, [&](const std::vector<INT4>& s) {
        ++row;
        d.at(row, s[0]) = firstLarger ? twoThirds : third;
        d.at(row, s[1]) = firstLarger ? third : twoThirds;
      });
    Subsets(q, 3, [&](const std::vector<INT4>& s) {
      ++row;
      for (const INT4 c : s) d.at(row, c) = third;
    });
  }
  if (augment) {
    // When q equals m the lattice already holds the overall centroid: the midpoint for 2, the
    // triple for 3.
    if (q != m) {
      ++row;
      for (INT4 j = 1; j <= q; ++j) d.at(row, j) = 1.0 / q;
    }
    AxialBlends(d, row);
  }
  return d;
}

INT4 CMPTOL(double a, double b) {
  // The tolerance is relative, so two zeros compare equal, while a tiny nonzero value still
  // differs from zero.
  const double tol = 1e-12 * std::max(std::fabs(a), std::fabs(b));
  if (a < b - tol) return 2;
  if (a > b + tol) return 1;
  return 0;
}

bool MIXBNDCHK(MIXOPT& o) {
  if (!o.lowerGiven && o.total == 1.0) return true;
  if (o.lowerGiven) {
    const double s = std::accumulate(o.lower.begin(), o.lower.end(), 0.0);
    // Equality is refused too, since the bounds would then leave no room to vary. Bounds 0.7, 0.2
    // and 0.1 may add up to slightly under 1 in doubles, yet count as equal to it.
    if (CMPTOL(s, o.total) != 2) {
      mPutError(o.total == 1.0 ? "Sum of the lower bounds must be less than 1."
                           : "Sum of the lower bounds must be less than the total.");
      return false;
    }
  }
  if (o.scale == 1 && !o.lowerGiven) return true;
  if (o.total != 1.0) {
    // From here the bounds are fractions of the total: 2 out of 10 becomes 0.2. MIXTRANS
    // multiplies them back for amounts.
    for (double& l : o.lower) l /= o.total;
    for (double& u : o.upper) u /= o.total;
  }
  return true;
}

bool MIXTRANS(MIXOPT& o, MixtureMatrix& design) {
  bool adjusted = false;
  // Taken before the total is reset below; it holds only for scale 1, where the total is kept.
  const bool amounts = o.scale == 1 && o.total != 1.0;
  if (!o.lowerGiven) {
    if (amounts)
      for (double& x : design.cells) x *= o.total;
  } else {
    const double L = std::accumulate(o.lower.begin(), o.lower.end(), 0.0);
    if (o.scale != 3)
      for (INT4 i = 1; i <= design.n; ++i)
        for (INT4 j = 1; j <= design.q; ++j) {
          double& x = design.at(i, j);
          // Shrinks the simplex to the share the bounds leave free, then shifts it. With bounds
          // 0.2, 0.1, 0 the first vertex becomes 0.9, 0.1, 0, which still adds up to 1.
          x = x * (1 - L) + o.lower[static_cast<size_t>(j - 1)];
          if (amounts) x *= o.total;
        }
    for (size_t i = 0; i < o.lower.size(); ++i) {
      // A component is largest when the others sit at their lower bounds: with bounds 0.2, 0.1, 0
      // the first can reach 1 - 0.1 = 0.9.
      const double u = 1 - (L - o.lower[i]);
      if (CMPTOL(o.upper[i], u) != 0) adjusted = true;
      o.upper[i] = u;
    }
  }
  if (o.scale != 1) o.total = 1.0;
  if (o.scale == 3) {
    // Pseudo-components keep the plain 0 to 1 simplex, so the bounds are dropped and the summary
    // shows none. The adjusted flag is already set by now.
    o.lowerGiven = false;
    std::fill(o.lower.begin(), o.lower.end(), 0.0);
    std::fill(o.upper.begin(), o.upper.end(), 1.0);
  }
  if (amounts) {
    for (double& l : o.lower) l *= o.total;
    for (double& u : o.upper) u *= o.total;
  }
  return adjusted;
}

std::vector<INT4> MIXRAND(double randomBase, MixtureMatrix& design) {
  // A negative base means Randomize came without an argument, and the generator is not reseeded.
  if (randomBase > 0) SETBASE(randomBase);
  std::vector<INT4> order = mShuffledPositions(design.n);
  // The copy is needed because rows are overwritten while later runs may still read them.
  const MixtureMatrix before = design;
  for (INT4 i = 1; i <= design.n; ++i)
    for (INT4 j = 1; j <= design.q; ++j) design.at(i, j) = before.at(order[static_cast<size_t>(i - 1)], j);
  return order;
}

void MIXXMAT(const std::vector<INT4>& columns, const MixtureMatrix& design, WorkArea& WORK) {
  std::vector<double> values(static_cast<size_t>(design.n));
  for (INT4 j = 1; j <= design.q && !Failed(); ++j) {
    for (INT4 i = 1; i <= design.n; ++i) values[static_cast<size_t>(i - 1)] = design.at(i, j);
    mStoreDesignNumbers(columns[static_cast<size_t>(j - 1)], values, WORK);
  }
}

void MIXSUMPR(bool adjusted, const MIXOPT& o, const MixtureMatrix& design) {
  const INT4 q = design.q;
  std::string title = o.degree > 0 ? "Simplex Lattice Design" : "Simplex Centroid Design";
  if (o.augment) title += ", Augmented";
  if (o.scale == 2) title += " (using proportions)";
  if (o.scale == 3) title += " (using pseudocomponents)";
  mPutDesignSummaryHead(title);
  mPutText("Components:  ");
  OUTINT(q, 3);
  OUTSKIP(4);
  if (o.degree > 0) {
    mPutText("Model degree:    ");
    OUTINT(o.degree, 3);
    OUTSKIP(4);
  }
  mPutText("Runs:    ");
  OUTINT(design.n, 4);
  OUTSKIP(4);
  mPutText("Total: ");
  OUTREAL(o.total, 9, 3);
  OUTLINE();
  OUTLINE();
  if (o.lowerGiven) {
    if (adjusted) {
      mPutText("Note, upper bounds were adjusted to match specified lower bounds");
      OUTLINE();
      OUTLINE();
    }
    // Nine components print as two blocks, 1 to 7 and 8 to 9.
    for (INT4 first = 1; first <= q; first += kBlockWidth) {
      const INT4 last = std::min(q, first + kBlockWidth - 1);
      mPutText("Bounds       ");
      for (INT4 i = first; i <= last; ++i) Label(i);
      OUTLINE();
      BoundsLine("Lower        ", o.lower, first, last);
      BoundsLine("Upper        ", o.upper, first, last);
      OUTLINE();
    }
  }
  if (o.brief < 3) return;
  OUTPAGE(design.n + 4);
  mPutText("Data Matrix");
  if (o.randomBase != 0.0) mPutText(" (randomized)");
  OUTLINE();
  OUTLINE();
  for (INT4 first = 1; first <= q; first += kBlockWidth) {
    const INT4 last = std::min(q, first + kBlockWidth - 1);
    mPutText("Run    ");
    for (INT4 j = first; j <= last; ++j) Label(j);
    OUTLINE();
    for (INT4 i = 1; i <= design.n; ++i) {
      OUTINT(i, 7);
      for (INT4 j = first; j <= last; ++j) OUTREAL(design.at(i, j), 9, 3);
      OUTLINE();
    }
    OUTLINE();
    OUTLINE();
  }
}
