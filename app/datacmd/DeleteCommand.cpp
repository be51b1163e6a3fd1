// DELETE: rows (single rows and ranges a:b, over one or more lines continued with
// "&") taken out of every column named at the end; the rows below move up. Every
// check is made before any column is rewritten; each column is then rewritten with
// the rows it keeps and keeps its format, legal values and value order.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "compute/ColumnAttributes.h"
#include "datacmd/ContinuationLines.h"
#include "datacmd/DataCommands.h"
#include "datacmd/RowSelection.h"
#include "interp/CommandKit.h"
#include "interp/FreeGrammar.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {
constexpr INT4 kKindValue = 1;
constexpr INT4 kKindConstant = 2;
constexpr INT4 kKindColumn = 3;
constexpr INT4 kKindMatrix = 4;

// Every refusal but error 50 ends here: its line, then "No rows deleted.".
void Refuse(const char* text, bool plain = false) {
  if (text) {
    if (plain) mPutForcedLine(text);
    else {
      mPutText("* ERROR * ");
      mPutForcedLine(text);
    }
  }
  mPutForcedLine("          No rows deleted.");
  REPERR(msg::kUnnumbered, sev::kSevere);
}

// The start of the arguments on the input line: after the command word on the
// first line, the first column on a continuation line.
INT4 ArgumentStart(bool firstLine) {
  const ParsedCommand& pc = mParsedCommand();
  const char* line = pc.InputLine.data();
  INT4 p = 1;
  while (p <= pc.InputEnd && line[p - 1] == ' ') ++p;
  if (firstLine)
    while (p <= pc.InputEnd && std::isalpha(static_cast<unsigned char>(line[p - 1]))) ++p;
  return p;
}

INT4 ArgumentEnd() {
  const ParsedCommand& pc = mParsedCommand();
  INT4 end = pc.InputEnd;
  mCutContinuationMark(pc.InputLine.data(), end);
  return end;
}

bool IsRow(INT4 i) {
  const INT4 kind = mArgKind(i);
  return kind == kKindValue || kind == kKindConstant;
}

// The largest row count of the worksheet's columns, -1 when none has rows.
INT4 LongestColumn() {
  INT4 longest = -1;
  for (INT4 c = mGetFirstColID(); c >= 1 && c <= mGetLastColID(); ++c)
    if (mIsRCInUse(VT_COL, c)) {
      const INT4 rows = mGetRCRowCt(VT_COL, c);
      if (rows > 0) longest = std::max(longest, rows);
    }
  return longest;
}

// Reads the next line of the command and its arguments.
bool ReadContinuation(WorkArea& WORK) {
  if (!mReadContinuationLine(WORK)) return false;
  ParsedCommand& pc = mParsedCommand();
  mSetArgCount(0);
  INT4 position = 1;
  const INT4 lineNumber = 2, wordEnd = 0;
  if (pc.InputEnd > 0) PARSELINE(position, lineNumber, wordEnd, WORK, WORK);
  return true;
}

}  // namespace

void DELETECMD(WorkArea& WORK) {
  std::vector<RowRange> ranges;
  std::vector<INT4> columns;
  bool firstLine = true;
  for (;;) {
    const ParsedCommand& pc = mParsedCommand();
    const INT4 n = mArgCount();
    if (n < 2) {
      mPutText("* ERROR *");
      OUTINT(n, 3);
      mPutForcedLine(" is too few arguments.");
      return Refuse(nullptr);
    }
    INT4 rowArgs = 0;
    double previous = 0.0;
    for (INT4 i = 1; i <= n && IsRow(i); ++i) {
      double value = mArgNumber(i);
      if (mArgKind(i) == kKindConstant) {
        if (value < kMissingValue) value = std::round(value);
        if (value < kMissingValue && value > WORK.size) return Refuse("Specified row exceeds column length");
      }
      if (value >= kMissingValue) return REPERR(msg::kImproperMissingData, sev::kSevere);
      if (value <= previous) return Refuse("Specified rows are not in increasing order");
      previous = value;
      rowArgs = i;
    }
    const bool continues = pc.InputContinues != 0;
    if (!continues) {
      if (rowArgs == 0) return Refuse("Use ERASE to delete columns.", true);
      if (rowArgs == n) return Refuse("No columns specified");
      bool noted = false;
      for (INT4 i = rowArgs + 1; i <= n; ++i) {
        if (mArgKind(i) == kKindMatrix) return Refuse("Matrix specified, column was expected");
        if (mArgKind(i) != kKindColumn) return Refuse("Row specified, column was expected");
        const INT4 rows = mGetRCRowCt(VT_COL, mArgRef(i));
        if (rows < 0) return Refuse("Artificially long column specified");
        if (rows < previous && !noted) {
          mPutForcedLine("* NOTE * Specified row exceeds column length");
          noted = true;
        }
        columns.push_back(mArgRef(i));
      }
    } else {
      if (rowArgs < n) return Refuse("Syntax error.");
      if (LongestColumn() < 0) return Refuse("All columns are empty");
    }
    if (mReadRowList(ArgumentStart(firstLine), ArgumentEnd(), 0, ranges) != RowListStatus::kStored)
      return Refuse(mErrorCount() > 0 ? nullptr : "Syntax error.");
    if (!continues) break;
    if (!ReadContinuation(WORK)) return Refuse(nullptr);
    firstLine = false;
  }

  // Every column located before any is rewritten, then each loses the rows.
  std::vector<LocatedColumn> located;
  INT4 longest = 0;
  INT4 words = 0;
  for (const INT4 c : columns) {
    located.push_back(mLocateColumn(c));
    const LocatedColumn& in = located.back();
    longest = std::max(longest, in.rows);
    words += in.width > 0 ? in.rows * CHRWRD(in.width) : in.rows;
  }
  WRKCHK(words, WORK);
  if (mErrorCount() > 0) return;
  std::vector<char> flags(static_cast<size_t>(longest), 1);
  mFlagRows(ranges, flags, 0);
  const ColumnAttributes attributes(columns);
  for (size_t i = 0; i < columns.size(); ++i) {
    mCopyFlaggedRows(located[i], columns[i], flags, WORK);
    if (mErrorCount() > 0) return;
  }
  attributes.GiveTo(columns);
}
