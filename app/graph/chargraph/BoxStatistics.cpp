// The box statistics of a sample, the median interval of a notch and the grid width
// (see CharPlotHelpers.h).
#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "kernels/MedianInterval.h"
#include "qvxmessages.h"

namespace {

void GridCheck(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("ODOTBOX "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

}  // namespace

void OGRIDW(const INT4& start, INT4& width) {
  if (start < 1) {
    GridCheck("299000");
    return;
  }
  width = std::min(width, kGridWidthLimit);
  if (start >= width) {
    GridCheck("299400");
    return;
  }
  OutputLine& o = mOutputLine();
  o.Column = start;
  o.HighColumn = start;
  o.RightEndColumn = width + 1;
}

void OBOXSTAT(double* X, const INT4& N, double& median, double& lowerHinge, double& upperHinge, double& lowerAdjacent,
              double& upperAdjacent, INT4& lowerRank, INT4& upperRank, double& step) {
  std::sort(X, X + N);
  auto x = [X](INT4 i) { return X[i - 1]; };  // X(i), from 1
  const INT4 m = N / 2 + 1;
  median = (x(N + 1 - m) + x(m)) * 0.5;
  const INT4 l = (N + 1) / 2;
  const INT4 k = l / 2 + 1;
  lowerHinge = (x(l + 1 - k) + x(k)) * 0.5;
  upperHinge = (x(N - l + k) + x(N + 1 - k)) * 0.5;
  step = (upperHinge - lowerHinge) * 1.5;
  lowerRank = 1;
  while (lowerRank < N && x(lowerRank) < lowerHinge - step) ++lowerRank;
  upperRank = N;
  while (upperRank > 1 && x(upperRank) > upperHinge + step) --upperRank;
  lowerAdjacent = x(lowerRank);
  upperAdjacent = x(upperRank);
}

void OMEDCI(const double* X, const INT4& N, const double& alpha, const double& median, double& lower, double& upper) {
  if (N < 2) {
    REPERR(msg::kImpossible, sev::kSevere);
    return;
  }
  auto x = [X](INT4 i) { return X[i - 1]; };
  double achieved[2] = {0.0, 0.0};
  INT4 d = 1;
  INT4 kind = 0;
  double lambda = 0.0;
  MEDCI(N, 1.0 - alpha, achieved, d, kind, lambda);
  if (mErrorCount() > 0) {
    lower = upper = median;
  } else if (kind == kMedciWidest) {
    lower = x(d);
    upper = x(N - d + 1);
  } else {
    // An interval between depths d and d + 1, also when d is n/2: the notch then lies
    // inside the two middle values rather than shrinking to nothing.
    lower = (1.0 - lambda) * x(d) + lambda * x(d + 1);
    upper = (1.0 - lambda) * x(N - d + 1) + lambda * x(N - d);
  }
}
