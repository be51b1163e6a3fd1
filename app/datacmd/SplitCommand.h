// SPLIT: one new worksheet for each group of rows of the current worksheet, the
// groups defined by the values of the BY columns (Groups.h). Each new worksheet gets
// its group's rows of the columns (COLUMNS, or all in use) and matrices (MATRICES,
// all, or none with NOMATRICES) as long as the BY columns, every stored constant
// (none with NOCONSTANTS), an empty file path and the title of the source followed
// by the group's label in parentheses. Rows with a missing BY value are left out
// unless MISSINGS is given. At most four groups and five open worksheets in all.
// BY columns of different lengths are refused with message 14.
#pragma once
#include "interp/cdl/CDLCmndUtilities.h"
#include "qvxtypes.h"

class CDLQVXCommand;

// The options of one SPLIT command.
struct SplitOptions {
  CDLVariableList byColumns;  // BY: the grouping columns
  CDLVariableList columns;    // COLUMNS; empty: every column in use
  CDLVariableList matrices;   // MATRICES; empty: every matrix
  MBOOL includeMatrices = 1;
  MBOOL includeConstants = 1;
  MBOOL useMissingRows = 0;   // MISSINGS
};

// The most groups SPLIT makes.
inline constexpr INT4 kMostSplitGroups = 4;

// The handler of SPLI: 1 on success, 0 when the options or the run fail.
INT4 mSplitCommand(CDLQVXCommand& command);
// Reads the subcommands into the options; 1 when they can run, else 0.
INT4 mSplitReadOptions(SplitOptions& options, CDLQVXCommand& command);
// Creates the worksheets or reports why not; 0 when every row was excluded, else 1.
INT4 mSplitRun(SplitOptions& options);
