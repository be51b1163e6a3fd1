// MED3 (see MedianOfThree.h).
#include "stats/tables/MedianOfThree.h"

#include <algorithm>

// Clamps b between the smaller and larger of a and c: 5, 9, 7 gives 7.
void MED3(const double& a, const double& b, const double& c, double& m) {
  const double low = std::min(a, c), high = std::max(a, c);
  m = std::min(std::max(low, b), high);
}
