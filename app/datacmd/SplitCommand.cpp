// SPLIT (see SplitCommand.h).
#include "datacmd/SplitCommand.h"

#include <string>
#include <vector>

#include "datacmd/Groups.h"
#include "datacmd/WorksheetFromRows.h"
#include "datacmd/WorksheetWindowLinks.h"
#include "interp/PendingMessage.h"
#include "interp/cdl/CDLQVXCommand.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookNotices.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"

namespace {

// Splits the current worksheet by reading options, choosing rows, grouping them and copying each
// group into a worksheet of its own. mSplitCommand stops unless mSplitReadOptions returns 1, then
// mSplitRun does the work. The content selection is made once and shared by all the copies; only
// the row list changes from group to group.
constexpr INT4 kMostWorksheets = 5;
constexpr INT4 kColumnLengthsNotEqual = 14;
constexpr INT4 kRowsExcluded = 5002;
constexpr INT4 kAllRowsExcluded = 5003;
constexpr INT4 kTooManyGroups = 5011;
constexpr INT4 kTooManyWorksheets = 5021;

void Report(INT4 code, INT4 value, INT4 severity) {
  PendingMessage pm;
  pm.Report(code, 1, value, severity, 1);
}

// Compares each column with the first. An empty list gives true, so the caller tests for a missing
// BY beforehand.
bool SameLength(const CDLVariableList& columns) {
  for (const WorkVariable* c : columns)
    if (c->cmVarData.mGetRowCt() != columns.front()->cmVarData.mGetRowCt()) return false;
  return true;
}

}  // namespace

INT4 mSplitCommand(CDLQVXCommand& command) {
  if (mRefusedInLocalMacro("SPLIT")) return 0;
  SplitOptions options;
  if (mSplitReadOptions(options, command) != 1) return 0;
  return mSplitRun(options);
}

// A failing subcommand sets the result to 0 but the loop goes on, so the remaining subcommands are
// still read. Words other than BY and MISS go to mReadContentSubcommand, which also receives the
// result.
INT4 mSplitReadOptions(SplitOptions& options, CDLQVXCommand& command) {
  INT4 result = 1;
  for (const auto& child : command.lstChildren) {
    const CDLQVXCommand& node = *child;
    const std::string word = mSubcommandWord(node);
    if (word == "BY") {
      if (mCDLGetColumns(node.vecInputs, 0, options.byColumns) < 1) result = 0;
    } else if (word == "MISS") {
      options.useMissingRows = 1;
    } else {
      mReadContentSubcommand(node, word, options, result);
    }
  }
  if (result == 1 && options.byColumns.empty()) result = 0;  // the definition requires BY
  // Groups need one row count: BY columns of different lengths are refused here,
  // before any row is looked at.
  if (result == 1 && !SameLength(options.byColumns)) {
    PendingMessage pm;
    pm.Record(kColumnLengthsNotEqual, 1, 1);
    result = 0;
  }
  return result;
}

// The steps run from checks to changes: rows, then groups, then both limits, and only then new
// worksheets. A breached limit is reported as an error but still returns 1, unlike the case with
// no rows left.
INT4 mSplitRun(SplitOptions& options) {
  Worksheet* source = mGetCurrentWorksheet();
  if (!source || options.byColumns.empty()) return 0;
  const INT4 n = options.byColumns.front()->cmVarData.mGetRowCt();

  std::vector<INT4> rows;
  if (options.useMissingRows) {
    for (INT4 row = 1; row <= n; ++row) rows.push_back(row);
  } else {
    mCDLCheckSameLength(options.byColumns, rows);
  }
  if (rows.empty()) {
    Report(kAllRowsExcluded, 0, kPendingError);
    return 0;
  }
  // With 20 rows and 17 kept, the note reports 3. It does not stop the command.
  const INT4 excluded = n - static_cast<INT4>(rows.size());
  if (excluded > 0) Report(kRowsExcluded, excluded, kPendingNote);

  // The limits are checked on the number of combinations before any group or
  // worksheet exists.
  Groups groups;
  groups.mBuild(options.byColumns, rows, kMostSplitGroups);
  const std::int64_t groupCt = groups.mGetCombinationCt();
  if (groupCt > kMostSplitGroups) {
    Report(kTooManyGroups, kMostSplitGroups, kPendingError);
    return 1;
  }
  // Worksheets already open count too: 3 groups with 2 open make 5 and pass, 4 groups with 2 open
  // make 6 and are refused.
  if (groupCt + mCGetWorksheetCount() > kMostWorksheets) {
    Report(kTooManyWorksheets, 0, kPendingError);
    return 1;
  }

  WorksheetContents contents;
  mSelectColumns(n, options.columns, contents);
  mSelectMatricesAndConstants(n, options.matrices, options.includeMatrices, options.includeConstants, contents);

  const std::string sourceTitle = source->title;
  const MHWND sourceHandle = source->handle;
  std::vector<INT4> groupRows;
  for (INT4 g = 0; g < groups.mGetGroupCt(); ++g) {
    if (groups.mGetGroupRows(g, groupRows) == 0) continue;  // an empty combination makes no worksheet
    Worksheet* destination = mOpenWorksheetForRows();
    if (!destination) break;
    // The source is made the temporary current worksheet just while the label is built, and the
    // second call ends that. Both calls must stay paired around mGetGroupLabel.
    mCSetTempCurrentWorksheet(sourceHandle, MTRUE);
    const std::string label = groups.mGetGroupLabel(g).Text();
    mCSetTempCurrentWorksheet(sourceHandle, MFALSE);
    // A source titled Data and a group labelled A give Data(A). The title is set before the window
    // links and notices below, which read it back from the destination.
    const std::string title = sourceTitle + "(" + label + ")";
    destination->mSetWorksheetTitle(title.c_str());
    mWorksheetWindowLinks().setCurrentWorksheetName("", destination->title, MFALSE);
    mWorkBookNotices().infoSelectWorksheet(destination->title);
    mWorkBookNotices().resetMenuBar(destination->handle);
    mCopyContents(contents, source, destination, groupRows);
  }
  return 1;
}
