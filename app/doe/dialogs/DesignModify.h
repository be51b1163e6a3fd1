// The modifications of the current worksheet's design that the Modify Design
// dialog's sub-dialogs accept (and the windowless host runs): a copy of the design
// into a new worksheet, replicates, a random run order, a fold and axial points.
//
// Each works on the current design records (DesignState.h) and the current
// worksheet's design columns; every failure shows "Error modifying DOE design."
// (after the message of its own cause, if any) and answers 0. A modification that
// would pass 65535 runs is refused before anything is written; otherwise what was
// written before a failure stays, except that factor columns converted to coded
// units for the change are converted back, so columns and record agree.
//
// The design's rows are rows 1 to u2TotalRuns, the row count the design check
// reads back from the columns (u2Runs is the base design's runs).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "doe/dialogs/ModifyRuns.h"
#include "qvxtypes.h"

struct DOEHolder;

// The design columns of the current design as the modifications see them, read
// from the current worksheet; the CenterPt column when withCenter and the design
// has one. The largest values count only the rows of the row subset.
DOEDesignColumns mDOEReadDesignColumns(DOEHolder& holder, bool withCenter);

// Copies the design columns and records into a new worksheet, which becomes
// current; 1, or 0 after "Error modifying DOE design.".
MBOOL mDOECopyDesignToNewWorksheet();

// Puts the n values in a random order drawn from the program's generator (one
// uniform number per value); 1.
MBOOL mDOERandomPermute(double* values, INT4 n);

// The factor list of the fold dialog: "A: Temperature", ..., letters as the
// design names its factors.
std::vector<std::string> mDOEFoldFactorItems();
// The block list of the randomize dialog: each distinct Blocks value of the
// design's rows (a missing value and an empty text included) as the cell shows it.
std::vector<std::string> mDOERandomizeBlockItems();

// Appends n replicates (1 to 10).
MBOOL mDOEReplicateDesign(bool newWorksheet, INT4 n);
// A new run order of the whole design (block < 0) or of the block at that position
// of the block list; with a base the generator starts from it and is set back to
// its former state afterwards.
MBOOL mDOERandomizeDesign(bool newWorksheet, INT4 block, std::optional<double> base);
// Appends the folded half, on all factors (factor < 0) or on one (0-based).
MBOOL mDOEFoldDesign(bool newWorksheet, INT4 factor);
// Appends 2k axial points at alpha (none: the default alpha, F^(1/4)) and c centre
// points in one new block, and makes the design a central composite design.
MBOOL mDOEAddAxialPoints(bool newWorksheet, std::optional<double> alpha, UINT4 centerPoints);
