// The import of a query result into worksheet columns (see OdbcImport.h).
#include "links/odbc/OdbcImport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WindowServices.h"
#include "compute/WorkAreaMemory.h"
#include "files/store/ImportColumns.h"
#include "files/store/ImportDriver.h"
#include "interp/OutputBridge.h"
#include "links/odbc/OdbcCalls.h"
#include "qvxconsts.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"

namespace {

// Runs a query on a data source and copies its rows into worksheet columns. mODBCImport opens the
// session and executes the statement, then mODBCFetch settles the column count and targets,
// prepares the columns and fetches row by row. The descriptors tie these steps together: the
// driver writes each row into their buffers, and Store moves it to the worksheet. After a
// successful import the session stays open so that mODBCFinish can report the source before
// closing it; a failed one is closed here.
constexpr INT4 kColumnKind = 3;          // columns among the variable kinds
constexpr INT4 kDateTimeFormatType = 3;  // the date/time format object
constexpr INT4 kLongestName = 31;
constexpr INT4 kBlockCap = 1000000;
// The driver writes a TIMESTAMP_STRUCT into the raw stamp buffer and Store copies it into an
// OdbcTimestamp, so all three must have the same size.
static_assert(sizeof(TIMESTAMP_STRUCT) == sizeof(ODBCCOLDESC{}.ValueBuffer.stamp));
static_assert(sizeof(TIMESTAMP_STRUCT) == sizeof(OdbcTimestamp));

std::string Printf(const char* format, INT4 value) {
  char text[256];
  snprintf(text, sizeof text, format, static_cast<int>(value));
  return text;
}

void TooManyColumns() {
  odbc::Inform(Printf("Maximum number of Quorvex columns is %d.\nRemaining columns will be ignored.",
                      kOdbcMostColumns)
                   .c_str());
}

// 8-byte words of one row of the result in the worksheet.
INT4 RowWords(const ODBCCOLDESC& d) { return d.FieldKind == kOdbcText ? (d.FieldWidth + 7) / 8 : 1; }

bool Allocate(const ODBCCOLDESC& d, INT4 rows) {
  return d.FieldKind == kOdbcText ? mAllocTextColumn(d.TargetColumn, rows, d.FieldWidth, 0) != 0
                                  : mAllocColumn(d.TargetColumn, rows, 0) != 0;
}

bool Resize(const ODBCCOLDESC& d, INT4 rows) {
  return d.FieldKind == kOdbcText ? mResizeTextColumn(d.TargetColumn, rows, -1) != 0
                                  : mResizeColumn(d.TargetColumn, rows) != 0;
}

// Grows every target column: by half its rows, at least a block, so that a long
// result is copied a bounded number of times; when that is more than the worksheet
// holds, by one block.
bool Grow(const ODBCCOLDESC* descriptors, INT4 count, INT4& allocated, INT4 rowsPerBlock) {
  // With 1000 rows allocated and blocks of 200, the first try is 1500 rows and the second 1200.
  // The sum is made in 64 bits and then capped, so the larger step cannot overflow.
  const long long wanted = static_cast<long long>(allocated) + std::max(rowsPerBlock, allocated / 2);
  for (INT4 rows : {static_cast<INT4>(std::min<long long>(wanted, 0x7FFFFFFF)), allocated + rowsPerBlock}) {
    // Stops at the first column that refuses. The count in `allocated` changes only once every
    // column has the new size, so it never promises rows that some column lacks.
    bool all = true;
    for (INT4 i = 0; i < count && all; ++i) all = Resize(descriptors[i], rows);
    if (all) {
      allocated = rows;
      return true;
    }
    RESERR();
  }
  return false;
}

bool Store(ODBCCOLDESC& d, INT4 row) {
  // The indicator decides before the buffer is looked at, because for a NULL the driver leaves the
  // buffer with an earlier row's value.
  const bool null = d.Indicator == SQL_NULL_DATA;
  if (null) ++d.MissingCount;
  switch (d.FieldKind) {
    case kOdbcText: {
      // A text longer than the binding comes cut to the buffer; what is stored counts.
      const char* text = null ? "  " : d.ValueBuffer.text;
      // FieldWidth is at most kOdbcTextWidth (see mODBCMapSqlType), so the text and its terminator
      // fit in `cell`. A NULL is stored as two blanks, or one in a column of width 1, and counts
      // towards the longest text.
      const INT4 length = static_cast<INT4>(strnlen(text, static_cast<size_t>(d.FieldWidth)));
      char cell[kOdbcTextWidth + 1];
      memcpy(cell, text, static_cast<size_t>(length));
      cell[length] = '\0';
      d.LongestText = std::max(d.LongestText, length);
      return mSetColCellText(d.TargetColumn, row, cell) != 0;
    }
    case kOdbcNumber: return mSetColCellValue(d.TargetColumn, row, null ? kMissingValue : d.ValueBuffer.number) != 0;
    default: {
      double value = kMissingValue;
      if (!null) {
        OdbcTimestamp stamp;
        // Copied out of the raw buffer instead of being read through a cast pointer, which keeps
        // clear of alignment and aliasing rules.
        memcpy(&stamp, d.ValueBuffer.stamp, sizeof stamp);
        mTimeFromTimestamp(mTimeProgramObject(), &stamp, &value);
      }
      return mSetColCellValue(d.TargetColumn, row, value) != 0;
    }
  }
}

// The format is first set on the program's shared time object and then packed into the column's
// record, so the choice by kind must come before the packing.
void GiveDateTimeFormat(const ODBCCOLDESC& d) {
  mTimeCls* object = mTimeProgramObject();
  if (d.FieldKind == kOdbcDate) mTimeFmtReparse(object);
  else if (d.FieldKind == kOdbcTime) mTimeFmtAddAMPM(object);
  else mTimeFmtAddTime(object);
  mSetRCFormatType(kColumnKind, d.TargetColumn, kDateTimeFormatType);
  TimeFormatRecord record{};
  mTimeFormatPack(object, &record);
  mSetRCDateFmt(kColumnKind, d.TargetColumn, &record);
}

bool Finish(ODBCCOLDESC& d, INT4 rows) {
  // Cuts the column to the rows really read and a text column to its longest value: one declared
  // 200 wide whose longest text has 12 characters ends 12 wide. The minimum of 1 covers a column
  // with only empty texts or no rows.
  const bool cut = d.FieldKind == kOdbcText ? mResizeTextColumn(d.TargetColumn, rows, std::max(d.LongestText, 1)) != 0
                                            : mResizeColumn(d.TargetColumn, rows) != 0;
  mSetRCMissingCt(kColumnKind, d.TargetColumn, d.MissingCount);
  // Relies on the date, time and timestamp kinds being numbered after text and number.
  if (d.FieldKind >= kOdbcDate) GiveDateTimeFormat(d);
  return cut;
}

// Text needs one byte more than its width for the terminator. Dates and times are also requested
// as timestamps, so Store has a single layout to convert.
INT2 BindType(const ODBCCOLDESC& d, SQLLEN& length) {
  switch (d.FieldKind) {
    case kOdbcText: length = d.FieldWidth + 1; return SQL_C_CHAR;
    case kOdbcNumber: length = sizeof(double); return SQL_C_DOUBLE;
    default: length = sizeof(TIMESTAMP_STRUCT); return SQL_C_TIMESTAMP;
  }
}

void SessionNote(const char* text) {
  mStreamPutText(text);
  mStreamForceLine();
}

}  // namespace

void mODBCMapSqlType(INT4 sqlType, INT4 precision, INT2& kind, INT4& width) {
  width = 0;
  switch (sqlType) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR: case SQL_BINARY: case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      kind = kOdbcText;
      // An unknown or too large precision falls back to the widest text; longer values are then
      // cut by the driver.
      width = precision <= 0 || precision > kOdbcTextWidth ? kOdbcTextWidth : precision;
      return;
    case SQL_NUMERIC: case SQL_DECIMAL: case SQL_INTEGER: case SQL_SMALLINT: case SQL_FLOAT: case SQL_REAL:
    case SQL_DOUBLE: case SQL_BIGINT: case SQL_TINYINT: case SQL_BIT:
      kind = kOdbcNumber;
      return;
    case SQL_DATE: case SQL_TYPE_DATE: kind = kOdbcDate; return;
    case SQL_TIME: case SQL_TYPE_TIME: kind = kOdbcTime; return;
    case SQL_TIMESTAMP: case SQL_TYPE_TIMESTAMP: kind = kOdbcTimestamp; return;
    // Kind 0 marks a type that cannot be imported; mODBCDescribeColumn turns it into a failure,
    // which ends the whole import.
    default: kind = 0; return;
  }
}

// `name` must have room for 32 bytes, the size given to the driver.
INT4 mODBCDescribeColumn(INT4 column, INT2& kind, char* name, INT4& width) {
  SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
  SQLULEN precision = 0;
  const SQLRETURN r = odbc::DescribeCol()(odbc::Stmt(), static_cast<SQLUSMALLINT>(column),
                                          reinterpret_cast<SQLCHAR*>(name), 32, &nameLength, &type, &precision,
                                          &scale, &nullable);
  if (!odbc::Succeeded(r)) {
    odbc::Inform("Unable to retrieve ODBC column information.");
    return 0;
  }
  name[31] = '\0';
  // Capped before narrowing: a precision of 4294967306 would otherwise shrink to 10 and pass for a
  // real width.
  mODBCMapSqlType(type, static_cast<INT4>(std::min<SQLULEN>(precision, 0x7FFFFFFF)), kind, width);
  return kind != 0 ? 1 : 0;
}

// Works in passes, because the rows per block depend on the width of a whole row: every column is
// described before the first is allocated.
INT4 mODBCPrepareColumns(INT4 count, INT4& rowsPerBlock, ODBCCOLDESC* descriptors, INT4 baseColumn) {
  const std::vector<INT4>& targets = mODBCSessionState().targetColumns;
  INT4 rowWords = 0;
  for (INT4 i = 0; i < count; ++i) {
    ODBCCOLDESC& d = descriptors[i];
    d = ODBCCOLDESC{};
    if (!mODBCDescribeColumn(i + 1, d.FieldKind, d.FieldName, d.FieldWidth)) return 0;
    // baseColumn is the number just before the first new column. With a COLUMNS list, mODBCFetch
    // has already checked that it holds exactly `count` entries.
    d.TargetColumn = targets.empty() ? baseColumn + i + 1 : targets[static_cast<size_t>(i)];
    rowWords += RowWords(d);
  }
  // A text of width 20 takes 3 words; with two numbers a row has 5 words or 40 bytes, so the full
  // cap gives 25000 rows. Very wide rows still get one row per block.
  rowsPerBlock = std::max(1, std::min(kBlockCap, mGetWorksheetSizePreference()) / (8 * std::max(rowWords, 1)));
  for (INT4 i = 0; i < count; ++i)
    if (!Allocate(descriptors[i], rowsPerBlock)) return 0;
  // Only columns the import chose itself are named after the fields; for listed targets no name is
  // set.
  if (targets.empty()) {
    for (INT4 i = 0; i < count; ++i) {
      char name[kLongestName + 1];
      snprintf(name, sizeof name, "%s", descriptors[i].FieldName);
      mODBCMakeColumnName(name);
      mSetRCNameChecked(kColumnKind, descriptors[i].TargetColumn, name);
    }
  }
  return 1;
}

INT4 mODBCFetchRows(INT4 count, INT4 rowsPerBlock, ODBCCOLDESC* descriptors, INT4) {
  for (INT4 i = 0; i < count; ++i) {
    ODBCCOLDESC& d = descriptors[i];
    SQLLEN length = 0;
    const INT2 type = BindType(d, length);
    static_assert(sizeof d.Indicator == sizeof(SQLLEN));
    // The driver keeps these addresses and writes to them at each fetch, so the descriptors must
    // not move until they are unbound. Result columns beyond `count` stay unbound and are ignored.
    if (!odbc::Succeeded(odbc::BindCol()(odbc::Stmt(), static_cast<SQLUSMALLINT>(i + 1), type, &d.ValueBuffer,
                                         length, reinterpret_cast<SQLLEN*>(&d.Indicator)))) {
      odbc::Inform("Unable to bind ODBC column.");
      return 0;
    }
  }
  INT4 allocated = rowsPerBlock, rows = 0;
  for (;;) {
    const SQLRETURN r = odbc::Fetch()(odbc::Stmt());
    if (r == SQL_NO_DATA) break;
    if (!odbc::Succeeded(r)) {
      mODBCReportError(r, nullptr, nullptr, mODBCSessionState().hstmt);
      return 0;
    }
    if (rows == 0x7FFFFFFF) return 0;
    ++rows;
    // Rows count from 1, so space is made before the row is stored: with blocks of 25000, row
    // 25001 grows the columns to 50000.
    if (rows > allocated && !Grow(descriptors, count, allocated, rowsPerBlock)) return 0;
    for (INT4 i = 0; i < count; ++i)
      if (!Store(descriptors[i], rows)) return 0;
  }
  // The statement outlives this import step, but the descriptors belong to mODBCFetch and vanish
  // when it returns, so the driver must drop their addresses.
  odbc::FreeStmt()(odbc::Stmt(), SQL_UNBIND);
  bool all = true;
  // Finish stands first in the condition so that it runs for every column, even after one has
  // failed.
  for (INT4 i = 0; i < count; ++i) all = Finish(descriptors[i], rows) && all;
  return all ? 1 : 0;
}

INT4 mODBCFetch() {
  SQLSMALLINT resultColumns = 0;
  if (!odbc::Succeeded(odbc::NumResultCols()(odbc::Stmt(), &resultColumns))) {
    odbc::Inform("Unable to determine number of ODBC columns.");
    return 0;
  }
  INT4 count = resultColumns;
  // A statement without a result set, such as an UPDATE, ends here; the 0 makes mODBCImport close
  // the session.
  if (count == 0) {
    SessionNote("* NOTE * The statement returned no columns; nothing was imported.");
    return 0;
  }
  bool warned = false;
  if (count > kOdbcMostColumns) {
    TooManyColumns();
    warned = true;
    count = kOdbcMostColumns;
  }
  const std::vector<INT4>& targets = mODBCSessionState().targetColumns;
  const INT4 base = static_cast<INT4>(mFindFreeColumnBlock(static_cast<UINT4>(count)));
  // Compared after the cap, so the list must match the number of columns that will be imported.
  if (!targets.empty() && static_cast<INT4>(targets.size()) != count) {
    mStreamWriteError(mProgramString(IDS_ODBC_TARGET_COUNT));
    return 0;
  }
  if (targets.empty() && mInLocalMacro()) {
    mStreamWriteError(mProgramString(IDS_ODBC_COLUMNS_IN_MACRO));
    return 0;
  }
  if (targets.empty() && base + count > kOdbcMostColumns) {
    // The columns that fit before C1001 are imported, as the message says.
    if (!warned) TooManyColumns();
    // With a limit of 1000, a base of 990 and 20 result columns, 10 are kept; with no column left
    // the import ends.
    count = kOdbcMostColumns - base;
    if (count <= 0) return 0;
  }
  std::vector<ODBCCOLDESC> descriptors;
  try {
    // Sized once and not changed afterwards, since binding hands out addresses inside it.
    descriptors.resize(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    odbc::Inform("Out of memory.  Unable to allocate SQL Fetch buffer.");
    return 0;
  }
  INT4 rowsPerBlock = 0;
  if (!mODBCPrepareColumns(count, rowsPerBlock, descriptors.data(), base) ||
      !mODBCFetchRows(count, rowsPerBlock, descriptors.data(), base)) {
    RESERR();
    odbc::Inform("Unable to load entire worksheet.  Increase worksheet size and retry.");
    return 0;
  }
  return 1;
}

// `result` becomes 1 only after a complete import, and the caller must then call mODBCFinish to
// close the session.
void mODBCImport(const char* connect, const char* sql, const INT4* columns, INT4 count, INT4& result) {
  result = 0;
  if (!mODBCOpenEnv()) {
    odbc::Inform("Failed to initialize ODBC interface");
    mODBCCloseEnv();
    return;
  }
  ODBCSESSION& s = mODBCSessionState();
  // Kept in the session because mODBCFetch and mODBCPrepareColumns read the targets from there. A
  // count of zero or less leaves the list empty, which means new columns.
  s.targetColumns.assign(columns, columns + std::max(count, 0));
  if (!mODBCConnect(connect) || !mODBCExecute(sql)) {
    mODBCCloseSession();
    return;
  }
  INT4 fetched;
  {
    odbc::WaitCursor wait;
    fetched = mODBCFetch();
  }
  if (!fetched) {
    mODBCCloseSession();
    return;
  }
  const INT4 full = 0;
  mFRefreshDataWindow(full);
  result = 1;
}

// Edits in place, so the buffer needs 32 bytes: "  *rate #1 " becomes "_rate _1" before it is made
// unique.
void mODBCMakeColumnName(char* name) {
  std::string text = name;
  // When the name is all blanks the search finds nothing, and the minimum turns that into erasing
  // everything.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  // Shortened before the trailing blanks are removed, so a cut that lands on a blank leaves none
  // at the end.
  if (text.size() > static_cast<size_t>(kLongestName)) text.resize(kLongestName);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty() && text[0] == '*') text[0] = '_';
  // The conversion to unsigned char matters, as isprint is undefined for negative values.
  for (char& ch : text)
    if (ch == '#' || ch == '\'' || !isprint(static_cast<unsigned char>(ch))) ch = '_';
  if (text.empty()) {
    // An empty name becomes four blanks and skips the step that makes names unique.
    strcpy(name, "    ");
    return;
  }
  strcpy(name, text.c_str());
  mODBCMakeNameUnique(name);
}

void mODBCMakeNameUnique(char* name) { mMakeNameUnique(name); }

void mODBCReportSource() {
  const ODBCSESSION& s = mODBCSessionState();
  if (!s.hdbc) return;
  mStreamPutResString(IDS_ODBC_RETRIEVED);
  mStreamEndLine();
  const struct {
    UINT4 text;
    SQLUSMALLINT info;
  } kLines[] = {{IDS_ODBC_SOURCE_NAME, SQL_DATA_SOURCE_NAME},
                {IDS_ODBC_DATABASE_NAME, SQL_DATABASE_NAME},
                {IDS_ODBC_DBMS_NAME, SQL_DBMS_NAME},
                {IDS_ODBC_DBMS_VERSION, SQL_DBMS_VER}};
  // Each item is asked for separately, so one the driver cannot supply shows the unavailable text
  // and the rest still appear.
  for (const auto& line : kLines) {
    char value[513] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN r = odbc::GetInfo()(odbc::Dbc(), line.info, value, sizeof value, &length);
    const char* shown = odbc::Succeeded(r) ? value : mProgramString(IDS_ODBC_DATA_UNAVAILABLE);
    std::string text = mProgramString(line.text);
    // The value is put in by replacement, not by formatting, so a percent sign inside it prints as
    // it is.
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, shown);
    mStreamPutText(text.c_str());
    mStreamEndLine();
  }
}

void mODBCFinish() {
  // Must come before the close, because the report queries the open connection.
  mODBCReportSource();
  mODBCCloseSession();
}
