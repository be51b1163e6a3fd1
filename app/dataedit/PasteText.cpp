// Clipboard text pasted cell by cell, and undo blocks merged (see PasteCommands.h).
#define QVX_MODULE "PasteText"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorksheetServices.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipBlockFormat.h"
#include "dataedit/ClipText.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/NumberText.h"
#include "dataedit/PasteCommands.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DateTime.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableNames.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

using namespace clipblock;

constexpr INT4 kCategory = 16, kNoClipboardMemory = 29;

// What the text pass did to one column.
struct Touched {
  INT4 firstRow = 0;  // 0: not touched
  INT4 rows = 0;      // data rows pasted
  // The name the column had before the pass, taken at the first touch so that a pasted name cannot
  // replace it in the undo record.
  std::string formerName;
};


bool InsertText(INT4 col, INT4 row, const std::string& text) {
  return mDECellOp(col, row, insertOp, text.c_str(), static_cast<INT4>(text.size()), MTRUE) != MFALSE;
}
bool InsertNumber(INT4 col, INT4 row, double value) {
  return mDECellOp(col, row, insertOp, &value, sizeof value, MFALSE) != MFALSE;
}

// The reader takes on the column's own date format first, so the same text can read differently in
// two columns. The parse gets a copy because it wants a writable buffer.
bool ReadTime(INT4 col, const std::string& field, double& value) {
  mTimeCls* reader = mTimeProgramObject();
  TimeFormatRecord record{};
  mGetRCDateFmt(VT_COL, col, &record);
  mTimeFmtUnpack(reader, &record);
  std::string copy = field;
  return mTimeParse(reader, copy.data(), &value) != 0;
}

// Stores one field into a data row by the column's type. False when the cell
// operation failed; `stored` false when the field was skipped.
bool StoreField(INT4 col, INT4 row, const std::string& field, const char* clipMissing, bool& stored) {
  stored = true;
  // The clipboard's missing symbol counts as an empty field here, but only when one is set;
  // otherwise just a field without characters does.
  const bool empty = field.empty() || (clipMissing[0] && field == clipMissing);
  if (mIsRCText(VT_COL, col)) return InsertText(col, row, empty ? std::string() : field);
  // An empty field below the column's last row stores nothing, so blanks do not lengthen a column
  // that is not text. In a column of 5 rows an empty field for row 6 is skipped, while one for row
  // 4 goes on and stores the missing value.
  if (field.empty() && row > mGetRCRowCt(VT_COL, col)) {
    stored = false;
    return true;
  }
  double number = kMissingValue;
  const bool isNumber = !field.empty() && mDEParseNumber(field.c_str(), number, clipMissing);
  // Text that is no number goes in as it stands while the column holds nothing yet. Once a numeric
  // column has data, the same text becomes a missing value with a conversion notice.
  if (!isNumber && !field.empty() && mIsRCEmpty(VT_COL, col)) return InsertText(col, row, field);
  if (mIsRCDateTime(VT_COL, col)) {
    double when = 0;
    // The date reading is tried before the plain number, so a field that both could read is stored
    // as a date or time.
    if (!field.empty() && ReadTime(col, field, when)) return InsertNumber(col, row, when);
    if (isNumber) return InsertNumber(col, row, number);
    mDEConversionNotice(kConvertedDateTime);
    return InsertNumber(col, row, kMissingValue);
  }
  if (isNumber) return InsertNumber(col, row, number);
  mDEConversionNotice(kConvertedNumeric);
  return InsertNumber(col, row, kMissingValue);
}

bool InsertEmpty(INT4 col, INT4 row) {
  return mIsRCText(VT_COL, col) ? InsertText(col, row, std::string()) : InsertNumber(col, row, kMissingValue);
}

// The walk of the text pass, line by line.
class TextPass {
 public:
  TextPass(std::string_view text, const DECellRect& d, bool fill, INT4 limit, INT4 columns)
      : text_(text), d_(d), fill_(fill), limit_(limit), touched_(static_cast<size_t>(columns)) {
    // The columns come from mDENextColumn, not from adding 1, so a field's position in its line
    // need not match its distance from d.c0. columns_ and touched_ share that position as their
    // index.
    for (INT4 c = d.c0; static_cast<INT4>(columns_.size()) < columns; c = mDENextColumn(c, 1)) columns_.push_back(c);
  }

  // False when a cell operation failed.
  bool Run(bool spaces, bool skipFirstLine) {
    const auto next = spaces ? mDENextSpaceField : mDENextTabField;
    const char* clipMissing = mReadCurrentDE().szClipMissing;
    size_t at = 0;
    std::string field;
    INT4 row = d_.r0, position = 0;
    bool skipping = skipFirstLine;
    for (;;) {
      const INT4 code = next(text_, at, field);
      // The end of the text at the first position of a line returns before Field and FillLine, so
      // no row is made for it.
      if (code == 0 && position == 0) return true;
      if (!skipping && !Field(position, row, field, clipMissing)) return false;
      ++position;
      if (code == 1) continue;
      if (skipping) {
        // The skipped line does not advance the row, so the first data line still lands in d_.r0.
        skipping = false;
      } else {
        // Position already counts the fields read. With four destination columns and a line of two
        // fields it is 2, so positions 2 and 3 get empty cells. The names row is not padded.
        if (fill_ && row > 0 && !FillLine(position, row)) return false;
        // Reaching the row limit is no failure: true lets mDEPasteText build the undo block for
        // the rows already stored.
        if (++row > kDEMaxRows) return true;
      }
      position = 0;
      if (code == 0) return true;
    }
  }

  const std::vector<INT4>& columns() const { return columns_; }
  const std::vector<Touched>& touched() const { return touched_; }

 private:
  // The size check must stay first because it guards the index into columns_: a line can hold more
  // fields than there are destination columns.
  bool Wanted(INT4 position) const {
    return position < static_cast<INT4>(columns_.size()) && columns_[static_cast<size_t>(position)] <= limit_ &&
           mDEBitSetOp(2, position);
  }
  // Must run before the column is named or written, since it keeps the name as it was before the
  // paste. Row 0 is recorded as 1, because 0 stands for a column not touched and the names row is
  // not a data row.
  void Touch(INT4 position, INT4 row) {
    Touched& t = touched_[static_cast<size_t>(position)];
    if (t.firstRow == 0) {
      t.firstRow = std::max(row, 1);
      t.formerName = mGetRCName(VT_COL, columns_[static_cast<size_t>(position)]);
    }
  }

  bool Field(INT4 position, INT4 row, const std::string& raw, const char* clipMissing) {
    if (!Wanted(position)) return true;
    const INT4 col = columns_[static_cast<size_t>(position)];
    Touch(position, row);
    const std::string value = mDETrimField(raw, true);
    if (row == 0) {
      // A pasted name changes no data row, so it is not counted in Touched::rows.
      mSetRCNameChecked(VT_COL, col, value.substr(0, kDENameChars).c_str());
      return true;
    }
    bool stored = false;
    if (!StoreField(col, row, value, clipMissing, stored)) return false;
    if (stored) {
      ++touched_[static_cast<size_t>(position)].rows;
      mColumnEmptied(col);
    }
    return true;
  }

  // The line's destination columns that it held no field for get empty cells.
  bool FillLine(INT4 fields, INT4 row) {
    for (INT4 position = fields; position < static_cast<INT4>(columns_.size()); ++position) {
      if (!Wanted(position)) continue;
      const INT4 col = columns_[static_cast<size_t>(position)];
      Touch(position, row);
      if (!InsertEmpty(col, row)) {
        mMessageBox(mProgramString(IDS_DE_NO_WORKSHEET_SPACE), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
        return false;
      }
      ++touched_[static_cast<size_t>(position)].rows;
    }
    return true;
  }

  std::string_view text_;
  DECellRect d_;
  bool fill_;
  INT4 limit_;
  std::vector<INT4> columns_;
  std::vector<Touched> touched_;
};

// The block that removes what the text pass put in: a delete record per touched
// column, with its former name.
MHANDLE UndoOfText(const TextPass& pass, const DECellRect& d, INT4 rows) {
  const DE& de = mReadCurrentDE();
  const INT4 columns = static_cast<INT4>(pass.columns().size());
  // The names flag is 1 only for a paste that began in the names row. The anchor, corner and
  // blocking flags are read here, after the pass.
  const Header header{kClipBlockVersion, d.c0, d.r0, d.c1, d.r1, de.i4AnchorCol, de.i4AnchorRow,
                      de.i4CornerCol, de.i4CornerRow, de.bBlockExtended, de.bBlockingByRows, de.bBlockingByCols,
                      columns, rows, d.r0 == 0 ? 1 : 0, 0};
  Builder out;
  out.Record(kHeaderTag, &header, sizeof header);
  for (size_t i = 0; i < pass.touched().size(); ++i) {
    const Touched& t = pass.touched()[i];
    // Columns that were skipped get no record, so fewer records than the header's column count can
    // follow.
    if (t.firstRow == 0) continue;
    // The record carries no cell values: taking out inserted cells needs only the first row and
    // the number of rows.
    const DEColumnRecord record = mDEDescribeColumn(pass.columns()[i], t.firstRow, t.rows, deleteOp);
    out.Column(record, t.formerName.c_str(), nullptr, 0);
  }
  return out.Finish();
}

}  // namespace

// Mode 3 keeps the paste inside the destination rectangle and pads short lines; other modes may
// run on to kDEMaxColumns. A null result means a cancelled paste only when `cancelled` is true.
MHANDLE mDEPasteText(std::string_view text, INT4 mode, bool fromOwn, bool& cancelled, const DECellRect* destination) {
  cancelled = false;
  const DECellRect d = destination ? *destination : mDEGetSelectionRect();
  const INT4 limit = mode == 3 ? d.c1 : kDEMaxColumns;
  const PasteBusy busy;
  DETextScan scan;
  // The scan comes before the pass, so a cancel (result 2) returns before TextPass has written a
  // cell.
  if (mDEScanText(text, d.r0 == 0, fromOwn, d.c0, scan) == 2) {
    cancelled = true;
    return nullptr;
  }
  INT4 columns = scan.columns;
  // In mode 3 the pass covers at least the rectangle's width. For columns 3 to 6 and text two
  // fields wide this gives max(2, 4) = 4, so FillLine can empty the other two.
  if (mode == 3) columns = std::max(columns, d.c1 - d.c0 + 1);
  columns = std::min(columns, kDEMaxColumns);
  // The notices raised by StoreField fall between this reset and the kConversionShow call, which
  // also runs when the pass failed.
  mDEConversionNotice(kConversionReset);
  // A first line is passed over only when the data does not start in the names row; at row 0 it is
  // stored as the column names instead.
  const bool skipNames = mReadCurrentDE().i4UndoArg[0] != 0 && d.r0 != 0;
  TextPass pass(text, d, mode == 3, limit, columns);
  const bool done = pass.Run(scan.spaces, skipNames);
  mDEConversionNotice(kConversionShow);
  mRefreshDataWindowColumns(mReadCurrentDE().bIsCompressed ? 1 : 0);
  if (!done) return nullptr;
  return UndoOfText(pass, d, scan.rows);
}

// The result is inverted: MFALSE means merged, while MTRUE means that hUndoData2 was left as it
// was. The function itself does not free `block`.
MBOOL mDEMergeUndoBlocks(MHANDLE block) {
  const std::vector<char> first = CopyOf(mReadCurrentDE().hUndoData2), second = CopyOf(block);
  std::vector<Record> a, b;
  if (!ReadRecords(first, a) || a.empty() || a[0].tag != kHeaderTag || !ReadRecords(second, b)) return MTRUE;
  Header header{};
  std::memcpy(&header, a[0].payload, sizeof header);
  if (!b.empty() && b[0].tag == kHeaderTag) {
    Header other{};
    std::memcpy(&other, b[0].payload, sizeof other);
    header.names = header.names || other.names ? 1 : 0;
  }
  // Each column's 84-byte record alone, the second block's where both hold it.
  std::map<INT4, const char*> byColumn;
  // Reading b after a is what lets its record replace the earlier one. Columns 2 and 5 in a with 5
  // and 3 in b give 2, 3, 5, with 5 from b, since the map also sorts them. It holds pointers, so
  // the records' bytes must stay alive until the block is built.
  for (const auto* records : {&a, &b})
    for (const Record& r : *records)
      if (r.tag == kColumnTag) byColumn[RecordFromBytes(r.payload).column] = r.payload;
  Builder out;
  out.Record(kHeaderTag, &header, sizeof header);
  for (const auto& [column, payload] : byColumn) out.Record(kColumnTag, payload, kClipColumnRecordSize);
  const MHANDLE merged = out.Finish();
  if (!merged) {
    mDESetMessageArgs(nullptr, nullptr, nullptr, nullptr);
    mDEShowMessage(kCategory, kNoClipboardMemory);
    return MTRUE;
  }
  // The old data is given up only once the merged block exists, so running out of memory costs no
  // undo data.
  mDEFreeClipHandle(1);
  mCurrentDE()->hUndoData2 = merged;
  return MFALSE;
}
