// The multiple comparisons of the one-way analysis of variance, printed after its
// table and interval chart: Dunnett's comparisons with a control (ONEWDUNN), Hsu's
// comparisons with the best (ONEWMCB), Tukey's pairwise comparisons at a family
// error rate (ONEWTUKE) and Fisher's at an individual error rate (ONEWFISH). Each
// prints one block; a method refused for its error rate, number of levels and
// degrees of freedom prints its error lines instead (an error of severity 4 is
// recorded; the command goes on with the next comparison).
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The levels compared: k levels with their sizes and means, N observations used
// (error degrees of freedom N - k), the error mean square, and for the labels each
// level's group number in the factor's level list.
struct OneWayLevels {
  INT4 k = 0;
  INT4 N = 0;
  double mse = 0.0;
  const INT4* counts = nullptr;
  const double* means = nullptr;
  const INT4* groupNumbers = nullptr;
  INT4 factorColumn = 0;
  INT4 groups = 0;  // the factor's level list
};

// control: the control's position among the levels (1..k). lower and upper receive
// the interval ends of the levels compared (the control's position is not written).
void ONEWDUNN(const double& alpha, const OneWayLevels& levels, const INT4& control, double* lower, double* upper,
              WorkArea& WORK);
// best: 1 when the largest mean is best, -1 the smallest.
void ONEWMCB(const double& alpha, const OneWayLevels& levels, const INT4& best, double* lower, double* upper,
             WorkArea& WORK);
void ONEWTUKE(const double& alpha, const OneWayLevels& levels, WorkArea& WORK);
void ONEWFISH(const double& alpha, const OneWayLevels& levels, WorkArea& WORK);
