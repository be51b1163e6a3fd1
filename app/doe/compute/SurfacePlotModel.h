// The model and grid of the contour and surface plots of a fitted response
// surface (RSContour, RSSurface): the Quadratic Column that RSRegress stores is
// checked and read, the factors not plotted get their hold values, and each plot
// fills a grid of the pair's values and the fitted response.
//
// Quadratic Column (positions from 1; k factors, B blocks, B' = B - 1 when B >= 2,
// else 0): k, B, the block column, the k factor columns, the constant, the B'
// block coefficients, the k linear, the k square and the k(k-1)/2 interaction
// coefficients (b12, b13 .. b1k, b23 .. b(k-1)k), k(k-1)/2 + 3k + 4 + B' values.
//
// The plotted constant is b0, the fit's constant: the blocks are effect coded, so
// their intercepts average to b0 and the surface drawn is that of the average
// block.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

namespace surfplot {
constexpr INT4 kHigh = 1, kLow = 2, kMiddle = 3, kHold = 4;  // hold modes
constexpr INT4 kSingle = 1, kAllPairs = 2;                   // plot modes
constexpr INT4 kDefaultMesh = 15;
constexpr INT4 kFewestFactors = 2, kMostFactors = 9;
}  // namespace surfplot

// The plot block of one RSContour or RSSurface command.
struct SurfacePlotState {
  bool surface = false;  // RSSurface: factor b on x, a on y
  INT4 holdMode = surfplot::kMiddle;
  std::vector<double> holds;  // HOLD's values, one per factor in model order
  INT4 plotMode = surfplot::kSingle;
  INT4 plots = 1;
  std::vector<INT4> single;  // SINGLE's columns as written (none: factors 1 and 2)
  INT4 p1 = 1, p2 = 2;       // the SINGLE pair as factor positions
  bool levelsGiven = false, countGiven = false;
  INT4 nx = surfplot::kDefaultMesh, ny = surfplot::kDefaultMesh;

  INT4 k = 0;
  INT4 modelColumn = 0, responseColumn = 0;
  INT4 blocks = 0;
  std::vector<INT4> factorColumns;
  double constant = 0.0;
  std::vector<double> coefficients;  // linear, square, interaction: 2k + k(k-1)/2
  std::vector<double> factors;       // the hold values, the plotted pair overwritten per point
  INT4 rows = 0;

  INT4 pairA = 1, pairB = 2;  // the pair of the last ALLPAIRS plot
  INT4 xColumn = 0, yColumn = 0;
  INT4 xData = 0, yData = 0, zData = 0;  // work-area positions of the grid (values from +1)
};
SurfacePlotState& mSurfacePlotState();

// The module's internal check: the assertion line with "RSCONT  " and the
// six-character location, and message 63.
void mSurfacePlotAssert(const char* location);

// The settings every command starts from.
void mSurfacePlotDefaults(SurfacePlotState& s, bool surface);

// The number of values a Quadratic Column of k factors and B blocks holds.
INT4 mQuadraticLength(INT4 k, INT4 blocks);

// Checks the Quadratic Column and the factor columns and prepares the model: the
// constant, the coefficients, the hold values and the grid arrays in the work area
// (nx ny doubles each). k must be set. Records its message and returns at the first
// failure: 175, 176, 179, 3, 177, 50, 94, 178 (severity 4), and MEANSD's 18 and 19.
void RSMODREAD(INT4 modelColumn, INT4 responseColumn, SurfacePlotState& s, WorkArea& WORK);

// The pair (a, b) of plot j (1 ..): SINGLE's, or the next pair of ALLPAIRS.
void mSurfacePlotPair(INT4 j, SurfacePlotState& s, INT4& a, INT4& b);

// Fills the grid of plot j: X and Y the pair's values, Z the fitted response.
void RSGRID(INT4 j, SurfacePlotState& s, WorkArea& WORK);

// The fitted value at the factor vector.
double RSQEVAL(const SurfacePlotState& s);

// The hold-values footnote text ("" when there is none): HOLD with k >= 3, the
// factors not plotted with their hold values.
std::string RSHOLDTEXT(const SurfacePlotState& s);
