// Blocks of typed column records: building and applying them (see ClipBlocks.h).
#define QVX_MODULE "ClipBlocks"

#include "dataedit/ClipBlocks.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkArea.h"
#include "compute/WorksheetServices.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ColumnBlocks.h"
#include "dataedit/ColumnCommands.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DateTime.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableNames.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBookWindows.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kEndTag = 0, kHeaderTag = 1, kColumnTag = 2;
constexpr INT4 kNameBytes = 32, kRecordWords = 13;
constexpr INT4 kOpenEndedRows = 150000000;

// The header's payload as 16 words.
struct Header {
  INT4 version, c0, r0, c1, r1;
  INT4 anchorCol, anchorRow, cornerCol, cornerRow, extended, byRows, byCols;
  INT4 columns, rows, names, unused;
};
static_assert(sizeof(Header) == kClipHeaderSize);

INT4 Stride(INT4 width) { return (width + 7) / 8 * 8; }

// Copies a name into a zero-filled field of kNameBytes, cut to fit with its zero.
void PutName(char* field, const char* name) {
  const size_t length = name ? std::min(std::strlen(name), static_cast<size_t>(kNameBytes - 1)) : 0;
  if (length > 0) std::memcpy(field, name, length);
  field[length] = '\0';
}

// Bytes appended in order, made into a movable block at the end.
class Builder {
 public:
  void Word(INT4 value) { Bytes(&value, sizeof value); }
  void Bytes(const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  void Record(INT4 tag, const void* payload, size_t size) {
    Word(tag);
    Word(static_cast<INT4>(size));
    Bytes(payload, size);
  }
  MHANDLE Finish() {
    Word(kEndTag);
    MHANDLE block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes_.size());
    if (!block) return nullptr;
    std::memcpy(GlobalLock(block), bytes_.data(), bytes_.size());
    GlobalUnlock(block);
    return block;
  }

 private:
  std::vector<char> bytes_;
};

// The 84 bytes of a column record: its 13 words and the column's name.
void RecordBytes(const DEColumnRecord& record, const char* name, char out[kClipColumnRecordSize]) {
  std::memset(out, 0, kClipColumnRecordSize);
  const INT4 words[kRecordWords] = {record.column,   record.operation,     record.firstRow,      record.rowCount,
                                    record.dataRows, record.length,        record.formatType,    record.rowBytes,
                                    record.textWidth, static_cast<INT4>(record.dateFormat[0]),
                                    static_cast<INT4>(record.dateFormat[1]), static_cast<INT4>(record.dateFormat[2]), 0};
  std::memcpy(out, words, sizeof words);
  PutName(out + sizeof words, name);
}

DEColumnRecord RecordFromBytes(const char* bytes) {
  INT4 words[kRecordWords];
  std::memcpy(words, bytes, sizeof words);
  DEColumnRecord record{};
  record.column = words[0];
  record.operation = words[1];
  record.firstRow = words[2];
  record.rowCount = words[3];
  record.dataRows = words[4];
  record.length = words[5];
  record.formatType = words[6];
  record.rowBytes = words[7];
  record.textWidth = words[8];
  for (int i = 0; i < 3; ++i) record.dateFormat[i] = static_cast<UINT4>(words[9 + i]);
  return record;
}

// The record describing the column's rows first..first + rows - 1 (its format,
// stride and how many of the rows hold data).
DEColumnRecord Describe(INT4 c, INT4 first, INT4 rows, INT4 operation) {
  DEColumnRecord record{};
  const INT4 length = mGetRCRowCt(VT_COL, c);
  const bool text = mIsRCText(VT_COL, c) != MFALSE;
  const INT4 type = mGetRCFormatType(VT_COL, c);
  record.column = c;
  record.operation = operation;
  record.firstRow = first;
  record.rowCount = rows;
  record.dataRows = std::clamp(length - first + 1, 0, rows);
  record.length = length;
  record.textWidth = text ? std::max<INT4>(mGetRCTextWidth(VT_COL, c), 1) : 0;
  record.formatType = text ? 0 : (type == 0 ? 4 : type);
  record.rowBytes = text ? Stride(record.textWidth) : 8;
  if (record.formatType == 3) {
    TimeFormatRecord format{};
    mGetRCDateFmt(VT_COL, c, &format);
    std::memcpy(record.dateFormat, format.words, sizeof record.dateFormat);
  }
  return record;
}

// The rows' values: the column's rows that exist, then missing values or blanks.
void AppendValues(Builder& out, const DEColumnRecord& record) {
  const bool text = record.formatType == 0;
  std::vector<char> empty(static_cast<size_t>(record.rowBytes), ' ');
  if (!text) std::memcpy(empty.data(), &kMissingValue, sizeof kMissingValue);
  const char* base = record.dataRows == 0 ? nullptr
                     : text ? mGetRCTextPtr(VT_COL, record.column)
                            : reinterpret_cast<const char*>(mGetRCValuePtr(VT_COL, record.column));
  for (INT4 i = 0; i < record.rowCount; ++i) {
    if (base && i < record.dataRows)
      out.Bytes(base + static_cast<size_t>(record.rowBytes) * (record.firstRow - 1 + i), static_cast<size_t>(record.rowBytes));
    else
      out.Bytes(empty.data(), empty.size());
  }
}

Header HeaderFor(INT4 c0, INT4 r0, INT4 c1, INT4 r1, INT4 columns) {
  const DE& de = mReadCurrentDE();
  return Header{kClipBlockVersion, c0, r0, c1, r1, de.i4AnchorCol, de.i4AnchorRow, de.i4CornerCol, de.i4CornerRow,
                de.bBlockExtended, de.bBlockingByRows, de.bBlockingByCols, columns, r1 - std::max(r0, 1) + 1,
                r0 == 0 ? 1 : 0, 0};
}

std::vector<INT4> ColumnsOf(INT4 c0, INT4 c1) {
  std::vector<INT4> columns;
  for (INT4 c = c0; c >= 1 && c <= c1; c = mDENextColumn(c, 1)) columns.push_back(c);
  return columns;
}

MHANDLE BuildBlock(INT4 c0, INT4 r0, INT4 c1, INT4 r1, bool values) {
  const std::vector<INT4> columns = ColumnsOf(c0, c1);
  const Header header = HeaderFor(c0, r0, c1, r1, static_cast<INT4>(columns.size()));
  Builder out;
  out.Record(kHeaderTag, &header, sizeof header);
  const INT4 first = std::max(r0, 1);
  for (INT4 c : columns) {
    DEColumnRecord record = Describe(c, first, header.rows, values ? insertOp : deleteOp);
    if (!values) record.dataRows = record.length - r1 + header.rows;
    char bytes[kClipColumnRecordSize];
    RecordBytes(record, mGetRCName(VT_COL, c), bytes);
    const size_t valueBytes = values ? static_cast<size_t>(record.rowBytes) * header.rows : 0;
    out.Word(kColumnTag);
    out.Word(static_cast<INT4>(kClipColumnRecordSize + valueBytes));
    out.Bytes(bytes, sizeof bytes);
    if (values) AppendValues(out, record);
  }
  return out.Finish();
}

// The block's records, read from a copy of the block.
struct Record {
  INT4 tag;
  const char* payload;
  INT4 length;
};
bool ReadRecords(const std::vector<char>& bytes, std::vector<Record>& records) {
  size_t at = 0;
  while (at + 4 <= bytes.size()) {
    INT4 tag = 0, length = 0;
    std::memcpy(&tag, bytes.data() + at, 4);
    if (tag == kEndTag) return true;
    if (tag < kEndTag || tag > kColumnTag || at + 8 > bytes.size()) return false;
    std::memcpy(&length, bytes.data() + at + 4, 4);
    if (length < 0 || at + 8 + static_cast<size_t>(length) > bytes.size()) return false;
    const INT4 needed = tag == kHeaderTag ? kClipHeaderSize : kClipColumnRecordSize;
    if (length < needed) return false;
    records.push_back(Record{tag, bytes.data() + at + 8, length});
    at += 8 + static_cast<size_t>(length);
  }
  return false;
}

// Whether a column record describes rows that the worksheet can hold and carries
// exactly the values it says: a column 1 to 1000, a format type 0 to 5, a text
// width 0 to 80 with row bytes of 8 or the width's stride, and values of row
// count times row bytes (or none).
bool SoundRecord(const Record& record) {
  const DEColumnRecord r = RecordFromBytes(record.payload);
  const bool text = r.formatType == 0;
  if (r.column < 1 || r.column > kDEMaxColumns || r.formatType < 0 || r.formatType > 5) return false;
  if (r.textWidth < 0 || r.textWidth > 80 || r.rowCount < 0 || r.rowCount > kDEMaxRows || r.firstRow < 0 ||
      r.firstRow > kDEMaxRows)
    return false;
  if (r.rowBytes != (text ? Stride(std::max(r.textWidth, 1)) : 8)) return false;
  const int64_t values = record.length - kClipColumnRecordSize;
  return values == 0 || values == static_cast<int64_t>(r.rowCount) * r.rowBytes;
}

// Sets bPasteBusy for its lifetime.
class PasteBusy {
 public:
  PasteBusy() { mCurrentDE()->bPasteBusy = MTRUE; }
  ~PasteBusy() {
    if (DE* de = mCurrentDE()) de->bPasteBusy = MFALSE;
  }
  PasteBusy(const PasteBusy&) = delete;
  PasteBusy& operator=(const PasteBusy&) = delete;
};

// Applies one column record (its values in `values`) to `column`; writes the record
// that undoes it to `undo`. False when the worksheet had no room.
bool ApplyRecord(DEColumnRecord record, const char* values, INT4 valueBytes, const char* name, bool names,
                 bool notNameRow, Builder& undo) {
  const INT4 c = record.column;
  char former[kNameBytes] = {};
  PutName(former, mGetRCName(VT_COL, c));
  if (valueBytes > 0) {
    record.rows = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(valueBytes));
    if (!record.rows) return false;
    std::memcpy(GlobalLock(record.rows), values, static_cast<size_t>(valueBytes));
    GlobalUnlock(record.rows);
  }
  const INT4 operation = record.operation;
  const INT4 result = mDEColumnBlockOp(record, notNameRow ? MTRUE : MFALSE, 1, 0);
  if (result == kBlockNoRoom) {
    if (record.rows) GlobalFree(record.rows);
    mDEReportNoSpace();
    return false;
  }
  if (result != kBlockDone) {  // the data type does not fit the column
    if (record.rows) GlobalFree(record.rows);
    return true;
  }
  if (names) {
    const INT4 kind = VT_COL, here = 0, quiet = 1;
    if (operation == deleteOp || !name[0]) NAMCLR(kind, c, here, quiet);
    else mSetRCNameChecked(VT_COL, c, name);
  }
  if (record.operation != 0) {
    const INT4 saved = record.rows ? static_cast<INT4>(GlobalSize(record.rows)) : 0;
    char bytes[kClipColumnRecordSize];
    RecordBytes(record, former, bytes);
    undo.Word(kColumnTag);
    undo.Word(kClipColumnRecordSize + saved);
    undo.Bytes(bytes, sizeof bytes);
    if (saved > 0) {
      undo.Bytes(GlobalLock(record.rows), static_cast<size_t>(saved));
      GlobalUnlock(record.rows);
    }
  }
  if (record.rows) GlobalFree(record.rows);
  return true;
}

}  // namespace

DECellRect mDEGetSelectionRect() {
  const DE& de = mReadCurrentDE();
  DECellRect r{std::min(de.i4AnchorCol, de.i4CornerCol), std::min(de.i4AnchorRow, de.i4CornerRow),
               std::max(de.i4AnchorCol, de.i4CornerCol), std::max(de.i4AnchorRow, de.i4CornerRow)};
  if (de.bBlockingByCols) {
    r.r0 = 0;
    r.r1 = 0;
    for (INT4 c = r.c0; c <= r.c1; ++c) r.r1 = std::max(r.r1, mGetRCRowCt(VT_COL, c));
  } else if (de.bBlockingByRows) {
    r.c0 = std::max(de.i4FirstCol, 1);
    r.c1 = std::max(de.i4LastCol, 1);
  }
  return r;
}

MHANDLE mDEBuildDataBlock(INT4 c0, INT4 r0, INT4 c1, INT4 r1) { return BuildBlock(c0, r0, c1, r1, true); }
MHANDLE mDEBuildShapeBlock(INT4 c0, INT4 r0, INT4 c1, INT4 r1) { return BuildBlock(c0, r0, c1, r1, false); }

MHANDLE mDEApplyBlock(MHANDLE block, INT4 mode, MBOOL useSelection, MBOOL restoreSelection, MBOOL useDestination,
                      MBOOL noRefresh, const DECellRect* destination) {
  if (!block || !mCurrentDE()) return nullptr;
  // The block is read from a copy taken once: nothing of it is used after it could
  // have changed, and every record is checked to lie inside it.
  std::vector<char> bytes(GlobalSize(block));
  if (const void* p = GlobalLock(block)) {
    std::memcpy(bytes.data(), p, bytes.size());
    GlobalUnlock(block);
  } else {
    return nullptr;
  }
  std::vector<Record> records;
  const bool walked = ReadRecords(bytes, records) && !records.empty() && records[0].tag == kHeaderTag;
  Header header{};
  if (walked) std::memcpy(&header, records[0].payload, sizeof header);
  if (walked && header.version != kClipBlockVersion) return nullptr;
  // A block that is not whole or whose records do not add up is refused before
  // anything of it is applied.
  bool sound = walked && header.rows >= 0 && header.rows <= kDEMaxRows;
  for (size_t i = 1; sound && i < records.size(); ++i) sound = records[i].tag == kColumnTag && SoundRecord(records[i]);
  if (!sound) {
    mMessageBox("Corrupt Clipboard Buffer", mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  int64_t dataBytes = 0;
  for (size_t i = 1; i < records.size(); ++i) dataBytes += records[i].length - kClipColumnRecordSize;
  if (dataBytes / 8 > WRKFRE(mWorkArea())) {
    mMessageBox("Not enough space remaining in the Quorvex worksheet for this operation.", mProgramTitle(),
                MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  const DE noted = mReadCurrentDE();
  const PasteBusy busy;
  const MHANDLE cursor = mWorkBookWindows().showWaitCursor();
  DECellRect target = useSelection ? mDEGetSelectionRect()
                      : useDestination && destination ? *destination
                                                      : DECellRect{header.c0, header.r0, header.c1, header.r1};
  const bool placed = useSelection || (useDestination && destination);
  const bool openEnded = placed && mode != 3 && target.c0 == target.c1 && target.r0 == target.r1;
  if (openEnded) {
    target.r1 = kOpenEndedRows;
    target.c1 = kDEMaxColumns;
  }
  if (mode == 3) mode = insertOp;
  const bool names = target.r0 == 0 && header.names != 0;
  if (names) target.r0 = 1;
  Builder undo;
  Header undoHeader = header;
  undoHeader.c0 = target.c0;
  undoHeader.r0 = names ? 0 : target.r0;
  undoHeader.c1 = target.c1;
  undoHeader.r1 = target.r1;
  undoHeader.anchorCol = noted.i4AnchorCol;
  undoHeader.anchorRow = noted.i4AnchorRow;
  undoHeader.cornerCol = noted.i4CornerCol;
  undoHeader.cornerRow = noted.i4CornerRow;
  undoHeader.extended = noted.bBlockExtended;
  undoHeader.byRows = noted.bBlockingByRows;
  undoHeader.byCols = noted.bBlockingByCols;
  undo.Record(kHeaderTag, &undoHeader, sizeof undoHeader);
  INT4 current = target.c0;
  bool failed = false;
  for (size_t i = 1; i < records.size() && !failed; ++i) {
    if (placed && current > target.c1) break;
    DEColumnRecord record = RecordFromBytes(records[i].payload);
    char name[kNameBytes] = {};
    std::memcpy(name, records[i].payload + kRecordWords * 4, kNameBytes - 1);
    if (!placed) current = record.column;
    if (current < 1 || current > kDEMaxColumns) break;
    if (record.operation != 0) record.operation = mode;
    if (placed) {
      record.column = current;
      record.firstRow = std::max(target.r0, 1);
    }
    failed = !ApplyRecord(record, records[i].payload + kClipColumnRecordSize,
                          records[i].length - kClipColumnRecordSize, name, names, header.names == 0, undo);
    current = mDENextColumn(current, 1);
  }
  mWorkBookWindows().restoreCursor(cursor);
  if (failed) return nullptr;
  if (restoreSelection) {
    DE* de = mCurrentDE();
    de->i4AnchorCol = header.anchorCol;
    de->i4AnchorRow = header.anchorRow;
    de->i4CornerCol = header.cornerCol;
    de->i4CornerRow = header.cornerRow;
    de->bBlockExtended = header.extended;
    de->bBlockingByRows = header.byRows;
    de->bBlockingByCols = header.byCols;
  }
  if (!noRefresh) mRefreshDataWindowColumns(mReadCurrentDE().bIsCompressed ? 1 : 0);
  return undo.Finish();
}
