// What the Subset and Split worksheet commands share: the variables that go into
// the new worksheets, the steps that open one, and the copy of chosen rows into it.
#pragma once
#include <string>
#include <vector>

#include "interp/cdl/CDLCmndUtilities.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "qvxtypes.h"

class Worksheet;

// The first four letters of a parsed subcommand's name.
std::string mSubcommandWord(const CDLQVXCommand& node);

// Reads the subcommands both commands share into their options: COLUMNS and
// MATRICES (result becomes 0 when the list is empty), NOMATRICES, NOCONSTANTS. True
// when the word was one of them.
template <class Options>
bool mReadContentSubcommand(const CDLQVXCommand& node, const std::string& word, Options& options, INT4& result) {
  if (word == "COLU") {
    if (mCDLGetColumns(node.vecInputs, 0, options.columns) < 1) result = 0;
  } else if (word == "MATR") {
    if (mCDLGetMatrices(node.vecInputs, 0, options.matrices) < 1) result = 0;
  } else if (word == "NOMA") {
    options.includeMatrices = 0;
  } else if (word == "NOCO") {
    options.includeConstants = 0;
  } else {
    return false;
  }
  return true;
}

// The variables copied into each new worksheet: the columns and matrices of the
// working row count (with the notes 5000 and 5001 for those left out) and every
// stored constant in use, all of the current worksheet.
struct WorksheetContents {
  CDLVariableList columns;
  CDLVariableList matrices;
  CDLVariableList constants;
};
// Columns of n rows from the list (empty: every column in use); note 5000 for the
// others.
void mSelectColumns(INT4 n, const CDLVariableList& given, WorksheetContents& contents);
// Matrices (unless withMatrices is 0) and constants (unless withConstants is 0).
void mSelectMatricesAndConstants(INT4 n, const CDLVariableList& given, MBOOL withMatrices, MBOOL withConstants,
                                 WorksheetContents& contents);

// Opens a new empty worksheet, which becomes current; null when it could not be
// opened.
Worksheet* mOpenWorksheetForRows();
// Copies the chosen rows of the columns and matrices and every constant whole from
// the source into the destination worksheet, under the same numbers.
void mCopyContents(const WorksheetContents& contents, Worksheet* source, Worksheet* destination,
                   const std::vector<INT4>& rows);

// The refusal of the command inside a local macro: the note for the word (SUBSET,
// SPLIT) is written and the result is 1; outside a local macro 0.
MBOOL mRefusedInLocalMacro(const char* word);
