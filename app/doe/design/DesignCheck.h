// The check of a worksheet's design columns against its design record before a
// design dialog: factor names and the facts the columns can change (rows, blocks,
// centre points) are read back, and columns that no longer describe the design are
// refused with a "DOE design corrupted." message. Nothing else is changed.
#pragma once
#include "qvxtypes.h"

struct DOEHolder;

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
// Every numeric factor column holds exactly its expected levels; 1 or 0.
MBOOL mDOECheckFactorLevels(DOEHolder& holder);
