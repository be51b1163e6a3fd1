// The designs the create dialogs offer, as their lists and tables show them: the
// two-level design list for k factors, the Plackett-Burman run sizes, the central
// composite and Box-Behnken catalogues, the mixture run counts and the cells of
// the "Available Designs" tables. Window-free, so that the rows can be checked on
// their own; the dialogs put them into their controls.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// One row of the two-level design list: its text and runs.
struct DOEDesignListRow {
  std::string text;  // label, runs, resolution and 2**(k-p), separated by tabs
  INT4 runs = 0;
};
// The rows for k factors: run sizes from the smallest power of two above k (at
// least 4) up to 2^min(k, 7), ascending.
std::vector<DOEDesignListRow> mDOEFactorialDesignRows(INT4 k);
// Runs of the selected row (-1: none) of a list of rowCount rows for k factors.
INT4 mDOEFactorialRowRuns(INT4 rowCount, INT4 selected, INT4 k);

// A cell of the available two-level designs table: its text and background.
struct DOEAvailableCell {
  std::string text;
  UINT4 colour = 0;  // 0x00BBGGRR; 0 where no design exists
};
inline constexpr UINT4 kDOEGreen = 0x0000FF00, kDOERed = 0x000000FF, kDOEYellow = 0x0000FFFF;
DOEAvailableCell mDOEAvailableFactorialCell(INT4 factors, INT4 runs);

// Plackett-Burman run sizes for k factors: the multiples of 4 from the smallest
// one above k (at least 8) up to 48.
std::vector<INT4> mDOEPBRunSizes(INT4 k);

// A row of the central composite catalogue.
struct DOECCRow {
  INT4 runs = 0;     // with the default centre points
  INT4 blocks = 0;   // 0: unblocked
  INT4 total = 0;    // default centre points in all
  INT4 cube = 0;     // of them in the cube blocks
  INT4 axial = 0;    // of them in the axial block
  double alpha = 0;  // default axial distance
  bool half = false;
};
// The rows offered for k factors (2 to 6); none for other k.
std::vector<DOECCRow> mDOECCDesignRows(INT4 k);
// The row as the central composite list shows it.
std::string mDOECCRowText(const DOECCRow& row);

// The Box-Behnken design of k factors (3 to 7); runs 0 for other k.
struct DOEBBInfo {
  INT4 runs = 0;  // with the default centre points
  INT4 centerPoints = 0;
  std::vector<INT4> blocks;  // block counts offered
};
DOEBBInfo mDOEBBDesignInfo(INT4 k);

// Runs of the mixture designs of q components (0 when the design does not exist).
INT4 mDOECentroidRuns(INT4 q, bool augmented);
INT4 mDOELatticeRuns(INT4 q, INT4 degree, bool augmented);
INT4 mDOELatticeMostDegree(INT4 q);  // 3 for 3 to 8 components, else 2

// A row of the available response surface or mixture designs table: its label
// and the runs "%3d" of each factor or component count (blank where none).
struct DOEAvailableRow {
  std::string label;
  std::vector<std::string> cells;
};
// Central composite full and half, unblocked and blocked, then Box-Behnken
// unblocked and blocked, for 2 to 7 factors.
std::vector<DOEAvailableRow> mDOEAvailableRSRows();
// Centroid and lattices of degree 1 to 3, for 2 to 15 components.
std::vector<DOEAvailableRow> mDOEAvailableMixRows();
