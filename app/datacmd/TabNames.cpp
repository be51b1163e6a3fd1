// COLNAMES: the first line of tab-delimited input, as column names or as the first
// row of data (see TabInput.h).
#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "datacmd/IoBlock.h"
#include "datacmd/TabInput.h"
#include "interp/CommandKit.h"
#include "interp/ArgumentChecks.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kNameMost = 31;  // characters of a column name
constexpr INT4 kWorksheet = 0;

std::string Field(INT4 first, INT4 last) {
  const ParsedCommand& pc = mParsedCommand();
  if (last < first) return std::string();
  return std::string(pc.InputLine.data() + first - 1, static_cast<size_t>(last - first + 1));
}

INT4 Column(INT4 j, WorkArea& WORK) { return WORK.Int(mIoBlock().ColumnList + j - 1); }

// Whether the field first..last (trimmed) is a number to the number scanner.
bool IsNumber(INT4 first, INT4 last, INT4 column, WorkArea& WORK) {
  const ErrorState saved = mErrorState();
  INT4 errors = 0;
  const INT4 decimals = 0, row = 0;
  RDNUMS(first, last, decimals, column, row, errors, WORK, WORK);
  mErrorState() = saved;
  return mParsedCommand().TokenKind == 1;
}

// The line holds data when the field of every listed column is a number.
bool LineIsData(WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  for (INT4 j = 1; j <= io.ColumnCount; ++j) {
    INT4 first = 0, last = 0, found = 0;
    FLDNEXT(first, last, found);
    if (!found) return false;
    FLDTRIM(first, last, kTrimBoth);
    const INT4 length = last - first + 1;
    if (length < 1 || length > kTabNumberField || !IsNumber(first, last, Column(j, WORK), WORK)) return false;
  }
  return true;
}

// Gives column c the name of the field, or leaves it unnamed with a note.
void NameColumn(INT4 c, INT4 first, INT4 last) {
  const std::string raw = Field(first, last);
  if (raw.find_first_of("'#") != std::string::npos) {
    mPutForcedLine("* NOTE  * Illegal column name - ignored.");
    return;
  }
  FLDTRIM(first, last, kTrimBoth);
  std::string name = Field(first, last);
  if (name.empty()) return;
  if (static_cast<INT4>(name.size()) > kNameMost) {
    name.resize(kNameMost);
    mPutForcedLine("* NOTE  * Column name is too long - truncated.");
  }
  if (name == "*") {
    mPutForcedLine("* NOTE  * Illegal column name - ignored.");
    return;
  }
  char text[kNameMost + 1];
  std::memset(text, ' ', sizeof text);
  std::memcpy(text, name.data(), name.size());
  INT4 kind = 0, number = 0, zero = 0;
  const INT4 unused = 0, length = kNameMost + 1;
  VARFND(FSTRING{text, length}, unused, kind, number, zero, length);
  if (kind > 0) {
    mPutText("* NOTE  * Duplicate column name not permitted: ");
    const char* held = mGetRCName(kind, number);
    mPutText(held);
    mPutForcedLine(".");
    OUTSKIP(10);
    mPutForcedLine("Column left unnamed.");
    return;
  }
  // A name the worksheet refuses leaves the column unnamed; the command goes on.
  const ErrorState saved = mErrorState();
  const INT4 flags = 0;
  NAMSTO(VT_COL, c, kWorksheet, FSTRING{text, length}, unused, static_cast<INT4>(name.size()) + 1, flags);
  mErrorState() = saved;
}

// Whether anything but blanks and tabs follows the field position.
bool MoreOnLine() {
  const ParsedCommand& pc = mParsedCommand();
  for (INT4 p = mIoBlock().FieldPosition + 1; p <= pc.InputEnd; ++p) {
    const char c = pc.InputLine[static_cast<size_t>(p - 1)];
    if (c != ' ' && c != '\t') return true;
  }
  return false;
}

void NamesLine(WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  io.FieldPosition = 0;
  INT4 named = 0;
  for (INT4 j = 1; j <= io.ColumnCount; ++j) {
    INT4 first = 0, last = 0, found = 0;
    FLDNEXT(first, last, found);
    if (!found) break;
    ++named;
    NameColumn(Column(j, WORK), first, last);
  }
  if (MoreOnLine())
    mPutForcedLine("* NOTE  * Extra column names ignored.");
  else if (named < io.ColumnCount)
    mPutForcedLine("* NOTE  * Not enough column names - some will be left blank.");
}

}  // namespace

void COLNAMES(INT4& ended, WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  ended = 0;
  if (!io.NamesFlag) return;
  for (INT4 j = 1; j <= io.ColumnCount; ++j) {
    const INT4 quiet = 1;
    NAMCLR(VT_COL, Column(j, WORK), kWorksheet, quiet);
  }
  const INT4 namesRow = 0;
  TABLINE(namesRow, ended, WORK);
  if (ended) return;
  if (LineIsData(WORK)) {
    io.FirstLineIsData = 1;
    io.FieldPosition = 0;
    return;
  }
  NamesLine(WORK);
}
