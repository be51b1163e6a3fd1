// Preparing a preview's columns (see PreviewColumns.h).
#include "files/store/PreviewColumns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/store/DataFileLibrary.h"
#include "files/store/DateTimeCallbacks.h"
#include "files/store/ImportColumns.h"
#include "files/store/TransferBuffer.h"
#include "files/store/TransferColumns.h"
#include "files/store/TransferNames.h"

namespace {

// A text is cut at index 80 before it is read as a C string, so it never runs past that many
// characters.
constexpr size_t kLongestText = 80;

_PREVIEWINFO& Preview() { return *mEFileRecords().preview; }
// Without open options a zeroed record stands in: data from row 0, no names row, no row limit.
const _EFILEOPTIONS& Options() {
  static const _EFILEOPTIONS none{};
  return mEFileRecords().open ? *mEFileRecords().open : none;
}
UINT4 Rows() { return mTransferBufferState().rows; }
UINT4 Columns() { return mTransferBufferState().columns; }

bool IsValue(UINT4 type) { return type == DT_REAL || type == DT_STRING || type == DT_DATETEXT || type == DT_DATETIME; }
bool IsNumber(UINT4 type) { return type == DT_REAL || type == DT_DATETIME; }

// The caller gets a copy, so changing it leaves the buffer alone; storing goes through
// mPutBufferCell.
_DATATYPE Get(UINT4 row, UINT4 column) {
  _DATATYPE cell{};
  mGetBufferCell(cell, row, column);
  return cell;
}

// The row stays in the buffer with its cells marked, so the indexes of later rows do not shift.
void SkipRow(UINT4 row) {
  _DATATYPE skip{};
  skip.u4Type = DT_SKIPROW;
  for (UINT4 c = 0; c < Columns(); ++c) mPutBufferCell(skip, row, c);
}

bool IsBlankRow(UINT4 row) {
  for (UINT4 c = 0; c < Columns(); ++c) {
    const UINT4 type = Get(row, c).u4Type;
    if (type != DT_MISSING && type != DT_BLANK) return false;
  }
  return true;
}

// Looking at column 0 is enough because SkipRow marks the row in every column.
bool IsSkipped(UINT4 row) { return Columns() > 0 && Get(row, 0).u4Type == DT_SKIPROW; }

// With names in row 0 and data from row 3, a blank row 2 counts as a heading row and a blank row 5
// as a data row. A blank row at or above the names row is skipped but counted in neither.
void SkipBlankRows() {
  const _EFILEOPTIONS& o = Options();
  _PREVIEWINFO& p = Preview();
  for (UINT4 r = 0; r < Rows(); ++r) {
    if (!IsBlankRow(r)) continue;
    SkipRow(r);
    if (r >= o.u4FirstRowIndex) ++p.u4BlankDataRows;
    else if (r > o.u4NamesRowIndex) ++p.u4BlankHeadingRows;
  }
}

// Rows already skipped do not use up the limit: with n = 3, data from row 1 and row 2 blank, rows
// 1, 3 and 4 stay and row 5 onward is skipped. The rows dropped here are added to the blank data
// rows.
void SkipRowsPast(UINT4 n) {
  UINT4 number = 0;
  for (UINT4 r = Options().u4FirstRowIndex; r < Rows(); ++r) {
    if (IsSkipped(r)) continue;
    if (++number <= n) continue;
    SkipRow(r);
    ++Preview().u4BlankDataRows;
  }
}

bool IsNativeFamily() {
  const UINT4 type = Options().u4DetectedFileType;
  return type == FILE_QXW || type == FILE_QXW_PRE12 || type == FILE_QXT;
}

// The first value in the data rows decides; missing, blank and skipped cells are passed over. A
// column without values is numeric only in a native file whose entry declares a length, otherwise
// text.
UINT4 ColumnType(UINT4 c) {
  for (UINT4 r = Options().u4FirstRowIndex; r < Rows(); ++r) {
    const UINT4 type = Get(r, c).u4Type;
    if (IsValue(type)) return type;
  }
  COLUMNINFO* e = nullptr;
  const bool declared = mEFileGetColumnInfo(c, &e) && e->u4DeclaredLength > 0;
  return IsNativeFamily() && declared ? DT_REAL : DT_STRING;
}

// Eight blanks stand for "no name"; mPreparePreviewColumns recognises the all-blank name and keeps
// it out of the name table.
std::string ColumnName(UINT4 c) {
  const _EFILEOPTIONS& o = Options();
  if (!o.u4VarNames || o.u4NamesRowIndex >= Rows()) return "        ";
  _DATATYPE cell = Get(o.u4NamesRowIndex, c);
  if (!IsValue(cell.u4Type)) return "        ";
  cell.tValue[kLongestText] = '\0';
  return mCellToNameText(cell);
}

// Tries powers of ten from e down until the value rounds to itself within the
// tolerance; the search never goes below `lowest`.
INT4 NeededExponent(double v, INT4 e, INT4 lowest, double t) {
  // For 2.5 starting at 1: tens give 0, units give 3, tenths give 2.5, so the answer is -1.
  for (;; --e) {
    const double unit = std::pow(10.0, e);
    const double rounded = std::round(v / unit) * unit;
    if (std::fabs(v - rounded) <= std::max(std::fabs(v), std::fabs(rounded)) * 1e-6 * 0.01 + t) return e;
    if (e <= lowest) return e;
  }
}

}  // namespace

void mChooseDisplayFormat(UINT4 column) {
  COLUMNINFO* entry = nullptr;
  if (!mEFileGetColumnInfo(column, &entry)) return;
  bool any = false;
  double m = 0;
  for (UINT4 r = Options().u4FirstRowIndex; r < Rows(); ++r) {
    const _DATATYPE cell = Get(r, column);
    if (!IsNumber(cell.u4Type)) continue;
    m = any ? std::max(m, std::fabs(cell.dValue)) : std::fabs(cell.dValue);
    any = true;
  }
  INT4 digits = 1, significant = 0, needed = 0;
  if (any && m == 0) significant = 9;
  if (any && m != 0) {
    // The small increase counts the digit a value gains by rounding up: 9.99995 becomes just over
    // 10 and is given two integer digits.
    const double q = m * 1.00001;
    const INT4 d = static_cast<INT4>(std::trunc(std::log10(q))) + (q >= 1 ? 1 : 0);
    significant = std::max(6 - d, 0);
    digits = std::max(d, 1);
    const INT4 p = static_cast<INT4>(std::trunc(std::log10(m) + 1));
    const double t = m * 1e-6 * 0.05;
    // The exponent is carried from value to value and can only fall, so it ends at the finest step
    // the column needs, at most nine below its start. For a lone 1234.56 it goes from 4 to -2; two
    // decimals are needed, two are left by the six digits, and the format is "% 12.2f".
    INT4 e = p;
    for (UINT4 r = Options().u4FirstRowIndex; r < Rows(); ++r) {
      const _DATATYPE cell = Get(r, column);
      if (IsNumber(cell.u4Type)) e = NeededExponent(cell.dValue, e, p - 9, t);
    }
    needed = -e;
  }
  char format[sizeof entry->tFormat] = {};
  if (digits < 11)
    snprintf(format, sizeof format, "%% 12.%uf", static_cast<unsigned>(std::max(std::min({7, significant, needed}), 0)));
  else
    strcpy(format, "% 12.5e");
  memcpy(entry->tFormat, format, sizeof format);
}

// Missing-value conversions come first, since a value they turn into missing must not be cast. A
// cell already of the entry's type is left as it is, apart from the cut of a long text.
INT4 mConvertBufferedCell(const COLUMNINFO& entry, _DATATYPE& cell) {
  mApplyMissingConversions(entry, cell);
  if (cell.u4Type == DT_MISSING || cell.u4Type == DT_BLANK || cell.u4Type == DT_SKIPROW) return 1;
  if (cell.u4Type == DT_STRING || cell.u4Type == DT_DATETEXT) cell.tValue[kLongestText] = '\0';
  if (cell.u4Type == entry.u4Type) return 1;
  if (!CastToType(mEFileDateObject(), mEFileDateParse, mEFileDateFormat, entry.u4Type, &cell, entry.tFormat) ||
      cell.u4Type != entry.u4Type) {
    memset(&cell.tValue, 0, sizeof cell.tValue);
    cell.u4Type = DT_MISSING;
  }
  return 1;
}

INT4 mPreparePreviewColumns() {
  _PREVIEWINFO& p = Preview();
  const _EFILEOPTIONS& o = Options();
  p.u4BlankDataRows = 0;
  p.u4BlankHeadingRows = 0;
  // Blank rows go before the row limit is applied, so they do not count towards it, and both steps
  // precede ColumnType, so a skipped row cannot decide a type.
  if (o.u4IgnoreBlankRows) SkipBlankRows();
  if (o.u4NumberOfRows) SkipRowsPast(o.u4NumberOfRows);
  for (UINT4 c = 0; c < Columns(); ++c) {
    // Type and name are worked out before the entry is reset, because the type may depend on the
    // length the entry declares.
    const UINT4 type = ColumnType(c);
    const std::string name = ColumnName(c);
    mResetColumnEntry(c, type, name.c_str());
    if (type == DT_REAL) mChooseDisplayFormat(c);
    COLUMNINFO* entry = nullptr;
    if (!mEFileGetColumnInfo(c, &entry)) continue;
    mCleanColumnName(entry->tName);
    const bool unnamed = entry->tName[strspn(entry->tName, " ")] == '\0';
    if (!unnamed && !mEnterTransferName(entry->tName, c)) return 0;
    // A label already in the table is not entered again, so it stays with the column that brought
    // it first.
    if (!mFindTransferLabel(entry->tLabel, nullptr) && !mEnterTransferLabel(entry->tLabel, c)) return 0;
  }
  return 1;
}
