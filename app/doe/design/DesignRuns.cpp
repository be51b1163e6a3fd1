// Rows of a stored design (see DesignRuns.h).
#include "doe/design/DesignRuns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Centre points that the listed central composite design of k factors in N runs
// already counts.
INT4 ListedCompositeCentres(const DOEDesign& d) {
  const INT4 N = d.u2Runs;
  switch (d.u2Factors) {
    case 2:
      return N == 13 ? 5 : 6;
    case 3:
      return 6;
    case 4:
      return N == 31 ? 7 : 6;
    case 5:
      return d.bHalf ? (N == 32 ? 6 : 7) : (N == 52 ? 10 : 12);
    case 6:
      return d.bHalf ? (N == 53 ? 9 : 10) : 14;
    default:
      return 0;
  }
}

}  // namespace

double mDOEFactorial(INT4 n) {
  double f = 1.0;
  for (INT4 i = 2; i <= n; ++i) f *= i;
  return f;
}

namespace {
INT4 Capped(int64_t rows) { return rows > 2147483647 ? 2147483647 : static_cast<INT4>(rows); }
}  // namespace

INT4 mDOETotalRuns(const DOEDesign& d) {
  const INT4 k = d.u2Factors;
  const INT4 R = std::max<INT4>(d.u2Replicates, 1);
  const INT4 N = d.u2Runs;
  const INT4 C = static_cast<INT4>(d.u4CenterPts);
  switch (d.u4DesignKind) {
    case kDOEFullFactorial:
    case kDOEFractional:
    case kDOEPlackettBurman: {
      const INT4 fold = d.u4Fold ? 2 : 1;
      INT4 textFactors = 0;
      for (UINT2 i = 0; i < d.FactorEntries(); ++i) textFactors += d.aFactor[i].u4LevelType == 1;
      // Counted in 64 bits and capped: many replicates, folding or centre points
      // must not wrap around.
      const int64_t base = int64_t{R} * N * fold;
      if (textFactors == d.FactorEntries() && textFactors > 0) return Capped(base);
      const int64_t blocks = d.u2Blocks >= 2 ? d.u2Blocks : 1;
      return Capped(base + int64_t{d.u4CenterPts} * (int64_t{1} << std::min(textFactors, 20)) * blocks);
    }
    case kDOEBoxBehnken:
      return C + N - (k >= 5 ? 6 : 3);
    case kDOECentralComposite:
      return C + static_cast<INT4>(d.u4AxialCenterPts) + N - ListedCompositeCentres(d);
    case kDOESimplexCentroid:
      return (INT4{1} << std::min(k, 30)) - 1 + (d.bInscribeAugment ? k : 0);
    case kDOESimplexLattice: {
      const INT4 degree = d.u2Degree;
      const double points = mDOEFactorial(k + degree - 1) / (mDOEFactorial(k - 1) * mDOEFactorial(degree));
      const INT4 augment = d.bInscribeAugment ? (k == degree ? k : k + 1) : 0;
      return static_cast<INT4>(std::lround(points)) + augment;
    }
    case kDOEGeneralFactorial: {
      // Counted in doubles: fifty factors of ten levels must not wrap around.
      double rows = R;
      for (UINT2 i = 0; i < d.FactorEntries(); ++i) rows *= std::max<UINT4>(d.aFactor[i].u4Levels, 1);
      return rows > 2147483647.0 ? 2147483647 : static_cast<INT4>(rows);
    }
    default:
      return 0;
  }
}
