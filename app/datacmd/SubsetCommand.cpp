// SUBSET (see SubsetCommand.h).
#include "datacmd/SubsetCommand.h"

#include <algorithm>
#include <string>

#include "datacmd/LetCommand.h"
#include "datacmd/WorksheetFromRows.h"
#include "datacmd/WorksheetSplitHandlers.h"
#include "datacmd/WorksheetWindowLinks.h"
#include "graph/elements/GraphElementServices.h"
#include "interp/OutputBridge.h"
#include "interp/PendingMessage.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkAreaWords.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

// Copies chosen rows of the current worksheet into a new one. Reading the options and running them
// are separate steps that share one SubsetOptions, whose rows list starts as the numbers given and
// ends as the sorted rows to copy. The run settles the working row count n first, then the rows,
// then the columns, matrices and constants, because each step depends on the one before. The new
// worksheet is opened only after the checks for missing data, rows and columns have passed.
constexpr INT4 kMostWorksheets = 5;
constexpr INT4 kTooManyWorksheets = 5021;

constexpr const char* kNoData = "There is no data to be included.\n        * No new worksheet created.";
constexpr const char* kNoRows = "There are no rows to be included.\n        * No new worksheet created.";
constexpr const char* kNoColumns = "There are no columns to be included.\n        * No new worksheet created.";
constexpr const char* kInvalidRows = "One or more specified rows are invalid.\n        * New worksheet may be incomplete.";

// The text comes back in a buffer this function owns and must delete; a null pointer reads as an
// empty string.
std::string ArgText(const CDLQVXCommand& node) {
  char* text = nullptr;
  mCDLGetArgText(node.vecInputs, 0, text);
  std::string value = text ? text : "";
  delete[] text;
  return value;
}

// The list sorted, each row once.
void SortUnique(std::vector<INT4>& rows) {
  // unique drops only equal neighbours, so the sort has to come first: 3 1 3 becomes 1 3.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

// The ROWS numbers within 1..n joined by the chosen rows (flags[i] for row i + 1).
void JoinChosenRows(std::vector<INT4>& rows, INT4 n, const std::vector<INT4>& flags) {
  // Numbers out of range are dropped here without a report, unlike in ChooseRowsByNumber.
  std::erase_if(rows, [n](INT4 row) { return row < 1 || row > n; });
  for (INT4 row = 1; row <= n && static_cast<size_t>(row) <= flags.size(); ++row)
    if (flags[static_cast<size_t>(row) - 1] != 0) rows.push_back(row);
  SortUnique(rows);
}

// Chooses the rows by number: n becomes the longest candidate column that reaches
// one of the requested rows (0 when none does), and rows outside 1..n are dropped.
// True when a row was dropped.
bool ChooseRowsByNumber(SubsetOptions& options, INT4& n) {
  CDLVariableList candidates;
  INT4 unused = 0;
  mCDLGetColumnsInUse(options.columns, candidates, unused);
  INT4 longest = 0;
  for (const WorkVariable* c : candidates) longest = std::max(longest, c->cmVarData.mGetRowCt());
  INT4 lowest = 0;
  for (INT4 row : options.rows)
    if (row >= 1 && (lowest == 0 || row < lowest)) lowest = row;
  // With columns of 10 and 25 rows and ROWS 30 12, lowest is 12, n becomes 25 and row 30 is
  // dropped. With ROWS 30 alone, or no numbers, n is 0.
  n = lowest >= 1 && longest >= lowest ? longest : 0;
  const size_t before = options.rows.size();
  std::erase_if(options.rows, [n](INT4 row) { return row < 1 || row > n; });
  // Compared before SortUnique, so that a repeated row does not count as an invalid one.
  const bool dropped = options.rows.size() != before;
  SortUnique(options.rows);
  return dropped;
}

}  // namespace

INT4 mSubsetCommand(CDLQVXCommand& command) {
  if (mRefusedInLocalMacro("SUBSET")) return 0;
  SubsetOptions options;
  if (mSubsetReadOptions(options, command) != 1) return 0;
  // The run's result is not passed on: a run that only reported an error still counts as handled.
  mSubsetRun(options);
  return 1;
}

INT4 mSubsetReadOptions(SubsetOptions& options, CDLQVXCommand& command) {
  // The new worksheet is counted in advance: with five open, 5 + 1 exceeds the limit and the
  // command is refused.
  if (mCGetWorksheetCount() + 1 > kMostWorksheets) {
    PendingMessage pm;
    pm.Report(kTooManyWorksheets, 1, 0, kPendingError, 1);
    return 0;
  }
  INT4 result = 1;
  for (const auto& child : command.lstChildren) {
    const CDLQVXCommand& node = *child;
    const std::string word = mSubcommandWord(node);
    if (word == "INCL" || word == "EXCL") {
      options.include = word == "INCL" ? 1 : 0;
      options.includeOrExcludeGiven = 1;
    } else if (word == "NAME") {
      options.name = ArgText(node);
    } else if (word == "BRUS") {
      // where may stay set, because mSubsetRun tests brushed first; WHERE in turn has to clear
      // brushed to take effect.
      options.brushed = 1;
    } else if (word == "WHER") {
      options.where = 1;
      options.brushed = 0;
      options.condition = ArgText(node);
    } else if (word == "ROWS") {
      // A bad list only marks the result, so the remaining subcommands are still read.
      if (mCDLGetIntVector(node.vecInputs, 0, options.rows) < 1) result = 0;
    } else {
      mReadContentSubcommand(node, word, options, result);
    }
  }
  if (!options.includeOrExcludeGiven) {
    mStreamWriteError(" Either INCLUDE or EXCLUDE subcommand must be specified.");
    return 0;
  }
  return result;
}

INT4 mSubsetRun(SubsetOptions& options) {
  Worksheet* source = mGetCurrentWorksheet();
  if (!source) return 1;
  // The upper bound for BRUSHED and WHERE; choosing by number replaces it with the longest
  // candidate column that qualifies.
  INT4 n = std::max(mWorksheetWindowLinks().lastRow(), 0);
  if (n == 0) {
    mStreamWriteError(kNoData);
    return 1;
  }

  bool invalidRows = false;
  if (options.brushed) {
    std::vector<INT4> flags(static_cast<size_t>(n), 0);
    mGBGetBrushedRows(1, n, flags.data(), source->handle);
    JoinChosenRows(options.rows, n, flags);
  } else if (options.where) {
    options.conditionIndicators.assign(static_cast<size_t>(n), 0);
    std::string condition = options.condition;
    INT4 count = n;
    LETWHERE(FSTRING{condition.data(), static_cast<INT4>(condition.size())}, static_cast<INT4>(condition.size()),
             options.conditionIndicators.data(), count, mWorkArea());
    // count goes in as n and is read back: a negative value ends the command, a smaller one lowers
    // n, and 0 is caught by the n == 0 test below.
    if (count < 0) {
      mStreamWriteError(kNoData);
      return 1;
    }
    n = std::min(n, count);
    JoinChosenRows(options.rows, n, options.conditionIndicators);
  } else {
    invalidRows = ChooseRowsByNumber(options, n);
  }
  if (n == 0) {
    mStreamWriteError(kNoData);
    return 1;
  }

  // EXCLUDE turns the list into its complement within 1..n: with n = 5 and rows 2 4, the rows kept
  // are 1 3 5. The single forward pass relies on the list being sorted, which both choosing
  // functions ensure.
  if (!options.include) {
    std::vector<INT4> kept;
    auto chosen = options.rows.begin();
    for (INT4 row = 1; row <= n; ++row) {
      while (chosen != options.rows.end() && *chosen < row) ++chosen;
      if (chosen == options.rows.end() || *chosen != row) kept.push_back(row);
    }
    options.rows = std::move(kept);
  }
  if (options.rows.empty()) {
    mStreamWriteError(kNoRows);
    return 1;
  }

  WorksheetContents contents;
  mSelectColumns(n, options.columns, contents);
  if (contents.columns.empty()) {
    mStreamWriteError(kNoColumns);
    return 1;
  }
  mSelectMatricesAndConstants(n, options.matrices, options.includeMatrices, options.includeConstants, contents);

  // Copied before the new worksheet is opened, so that the default title is built from the
  // source's.
  const std::string sourceTitle = source->title;
  Worksheet* destination = mOpenWorksheetForRows();
  if (!destination) return 1;
  mCopyContents(contents, source, destination, options.rows);

  const std::string title = options.name.empty() ? "Subset of " + sourceTitle : options.name;
  // This names whichever worksheet is current, so it must come after the new one has been opened.
  mWorksheetWindowLinks().setCurrentWorksheetName("", title.c_str(), MFALSE);
  // Only a choice by number sets this flag; the valid rows have been used all the same.
  if (invalidRows) mStreamWriteError(kInvalidRows);
  mStreamWriteLine(("Subset worksheet '" + std::string(mGetCurrentWorksheetTitle()) + "' created.").c_str(), 0);
  return 1;
}
