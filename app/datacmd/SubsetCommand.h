// SUBSET: a new worksheet from chosen rows of the current one. The rows are chosen
// by number (ROWS), by the rows brushed in the worksheet's graphs (BRUSHED) or by a
// LET condition (WHERE; a later WHERE or BRUSHED replaces the other), and are then
// either copied (INCLUDE) or left out (EXCLUDE). With BRUSHED or WHERE the chosen
// rows join the ROWS numbers as one sorted list, each row once. The new worksheet
// gets those rows of the columns (COLUMNS, or all in use) and matrices (MATRICES,
// all, or none with NOMATRICES) of the working row count, every stored constant
// (none with NOCONSTANTS), an empty file path and the title NAME or "Subset of "
// and the source's title; it becomes the current worksheet.
#pragma once
#include <string>
#include <vector>

#include "interp/cdl/CDLCmndUtilities.h"
#include "qvxtypes.h"

class CDLQVXCommand;

// The options of one SUBSET command.
struct SubsetOptions {
  std::vector<INT4> conditionIndicators;  // WHERE's scratch: one indicator per row
  CDLVariableList columns;                // COLUMNS; empty: every column in use
  CDLVariableList matrices;               // MATRICES; empty: every matrix
  std::vector<INT4> rows;                 // ROWS, later the rows to copy
  MBOOL includeMatrices = 1;
  MBOOL includeConstants = 1;
  MBOOL brushed = 0;
  MBOOL where = 0;
  MBOOL include = 0;
  MBOOL includeOrExcludeGiven = 0;
  std::string name;
  std::string condition;
};

// The handler of SUBS: 0 when the options were refused, else 1.
INT4 mSubsetCommand(CDLQVXCommand& command);
// Reads the subcommands into the options; 1 when they can run, else 0.
INT4 mSubsetReadOptions(SubsetOptions& options, CDLQVXCommand& command);
// Creates the worksheet or reports why not; 1.
INT4 mSubsetRun(SubsetOptions& options);
