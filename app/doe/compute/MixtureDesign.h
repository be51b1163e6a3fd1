// The mixture design commands SCDesign (simplex centroid) and SLDesign (simplex
// lattice): their options, the simplex points, and the steps after the points are
// built: the lower bounds against the total, the map into the bounded region and
// onto the scale, the random run order, the summary and the storage.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "doe/compute/SurfaceDesign.h"
#include "qvxtypes.h"

// The design's runs: n rows by q components, proportions adding up to 1 in each
// row until the scale step; rows and components count from 1.
struct MixtureMatrix {
  INT4 n = 0, q = 0;
  std::vector<double> cells;  // row after row
  MixtureMatrix() = default;
  MixtureMatrix(INT4 rows, INT4 components)
      : n(rows), q(components), cells(static_cast<size_t>(rows) * static_cast<size_t>(components), 0.0) {}
  double& at(INT4 i, INT4 j) { return cells[static_cast<size_t>(i - 1) * static_cast<size_t>(q) + static_cast<size_t>(j - 1)]; }
  double at(INT4 i, INT4 j) const {
    return cells[static_cast<size_t>(i - 1) * static_cast<size_t>(q) + static_cast<size_t>(j - 1)];
  }
};

// The options of both commands (factors = q, matrixColumns = q; the levels and
// blocks of the base are unused).
struct MIXOPT : SurfaceDesignOptions {
  INT4 degree = 0;  // 0 for a centroid design
  bool augment = false;
  bool lowerGiven = false;
  std::vector<double> lower, upper;  // per component: 0.0 and 1.0 until given
  INT4 scale = 1;                    // 1 amounts, 2 proportions, 3 pseudo-components
  double total = 1.0;
};

// The runs of the designs: 2^q - 1 (+ q augmented); the lattice of degree m.
INT4 mCentroidRuns(INT4 q, bool augment);
INT4 mLatticeRuns(INT4 q, INT4 m, bool augment);
// Every non-empty subset of the components by size, each in lexicographic order,
// 1/k in each of its k components; augmented, the q axial check blends.
MixtureMatrix SCBUILD(INT4 q, bool augment);
// The vertices; degree 2 the pair midpoints; degree 3 the pair thirds (2/3, 1/3),
// then (1/3, 2/3), then the triple centroids; augmented, the overall centroid
// (unless q = m) and the q axial check blends.
MixtureMatrix SLBUILD(INT4 q, INT4 m, bool augment);

// 0 when a equals b within 1e-12 of the larger magnitude, 1 when a is greater, 2
// when a is smaller.
INT4 CMPTOL(double a, double b);
// The lower bounds against the total; the bounds divided by a total other than 1
// when they are to become proportions. False after an error.
bool MIXBNDCHK(MIXOPT& o);
// Moves the points into the region the lower bounds leave and onto the scale;
// the bounds become the implied upper bounds. Returns the adjusted flag: an
// implied upper bound differs from the one held before.
bool MIXTRANS(MIXOPT& o, MixtureMatrix& design);
// The runs in random order; the standard-order number of each row.
std::vector<INT4> MIXRAND(double randomBase, MixtureMatrix& design);
// Component i into the i-th XMatrix column.
void MIXXMAT(const std::vector<INT4>& columns, const MixtureMatrix& design, WorkArea& WORK);
// The summary: title, counts and total, the bounds when shown, at BRIEF 3 the
// data matrix; components in blocks of 7.
void MIXSUMPR(bool adjusted, const MIXOPT& o, const MixtureMatrix& design);
