// The check of a worksheet's design columns against its design record before a
// design dialog: factor names and the facts the columns can change (rows, blocks,
// centre points) are read back, and columns that no longer describe the design are
// refused with a "DOE design corrupted." message. Nothing else is changed.
#pragma once
#include <string>

#include "qvxtypes.h"

struct DOEHolder;

// Shows the "DOE design corrupted." message id for the column (and the value or
// level text where the message has one); answers 0.
MBOOL mDOEShowCorrupted(UINT4 id, INT4 column, const std::string& text = {});
// The whole check (the level check only with checkLevels); 1 valid, 0 refused.
MBOOL mDOECheckDesign(DOEHolder& holder, bool checkLevels);
// Every factor takes its column's name (at most 31 characters).
void mDOEReadFactorNames(DOEHolder& holder);
// Types, emptiness and lengths of the design columns; sets u2TotalRuns.
MBOOL mDOECheckDesignColumns(DOEHolder& holder);
// u2Blocks and u4CenterPts read back from the Blocks and CenterPt columns.
void mDOEScanBlocksAndCenterPts(DOEHolder& holder);
// Levels a numeric factor column must hold: 2, 3, 5 (or the factor's own count of
// a general factorial).
INT4 mDOEExpectedLevelCount(INT4 factor);
// One text factor's column: its texts (case ignored) in uncoded units, -1 and +1
// (a general full factorial: 1 to its number of levels) in coded units, each
// level present; 1, or 0 after 7306, 7305, 7452, 7310 or 7460. Factor index from 0.
MBOOL mDOECheckTextFactor(DOEHolder& holder, INT4 factor);
// Mixture components within their ranges and rows summing to the total (amounts)
// or 1; 1, or 0 after 7305, 7314 or 7309.
MBOOL mDOECheckMixtureColumns(DOEHolder& holder);
// Every factor column holds exactly its expected levels; 1 or 0.
MBOOL mDOECheckFactorLevels(DOEHolder& holder);
