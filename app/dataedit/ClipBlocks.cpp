// Blocks of typed column records: building and applying them (see ClipBlocks.h).
#define QVX_MODULE "ClipBlocks"

#include "dataedit/ClipBlocks.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkArea.h"
#include "compute/WorksheetServices.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipBlockFormat.h"
#include "dataedit/ColumnBlocks.h"
#include "dataedit/ColumnCommands.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DateTime.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableNames.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBookWindows.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

using namespace clipblock;

// Turns rectangles of the worksheet into blocks and carries blocks out on the worksheet. Building
// walks the columns and writes a header, then a record for each column with its rows' values, or
// without them for a block that deletes. Applying copies the block, checks the whole copy, settles
// the destination and only then runs the records one by one, gathering the opposite records into
// an undo block of the same format, which can be applied in turn. The current editor carries the
// shared state: the selection, the busy flag, the bits of refused columns and the conversion
// counts.
constexpr INT4 kOpenEndedRows = 150000000;

DEColumnRecord Describe(INT4 c, INT4 first, INT4 rows, INT4 operation) {
  return clipblock::mDEDescribeColumn(c, first, rows, operation);
}

}  // namespace

DEColumnRecord clipblock::mDEDescribeColumn(INT4 c, INT4 first, INT4 rows, INT4 operation) {
  DEColumnRecord record{};
  const INT4 length = mGetRCRowCt(VT_COL, c);
  const bool text = mIsRCText(VT_COL, c) != MFALSE;
  const INT4 type = mGetRCFormatType(VT_COL, c);
  record.column = c;
  record.operation = operation;
  record.firstRow = first;
  record.rowCount = rows;
  // Rows of the range that exist in the column: with length 10, first 8 and rows 5 it is 3, and a
  // range wholly past the end gives 0.
  record.dataRows = std::clamp(length - first + 1, 0, rows);
  record.length = length;
  record.textWidth = text ? std::max<INT4>(mGetRCTextWidth(VT_COL, c), 1) : 0;
  // Format type 0 means text in a record, so a numeric column whose own type is 0 is recorded as
  // 4.
  record.formatType = text ? 0 : (type == 0 ? 4 : type);
  record.rowBytes = text ? Stride(record.textWidth) : 8;
  if (record.formatType == 3) {
    TimeFormatRecord format{};
    mGetRCDateFmt(VT_COL, c, &format);
    std::memcpy(record.dateFormat, format.words, sizeof record.dateFormat);
  }
  return record;
}

namespace {

// The rows' values: the column's rows that exist, then missing values or blanks.
void AppendValues(Builder& out, const DEColumnRecord& record) {
  const bool text = record.formatType == 0;
  // One row's worth of filler: blanks for text, or the 8 bytes of a missing value for the other
  // types, whose rowBytes is 8.
  std::vector<char> empty(static_cast<size_t>(record.rowBytes), ' ');
  if (!text) std::memcpy(empty.data(), &kMissingValue, sizeof kMissingValue);
  const char* base = record.dataRows == 0 ? nullptr
                     : text ? mGetRCTextPtr(VT_COL, record.column)
                            : reinterpret_cast<const char*>(mGetRCValuePtr(VT_COL, record.column));
  // Writes rowCount rows whatever the column's length, which is what makes the output match the
  // length BuildBlock has already put into the record. Row firstRow + i lies at index firstRow - 1
  // + i of the column's storage.
  for (INT4 i = 0; i < record.rowCount; ++i) {
    if (base && i < record.dataRows)
      out.Bytes(base + static_cast<size_t>(record.rowBytes) * (record.firstRow - 1 + i), static_cast<size_t>(record.rowBytes));
    else
      out.Bytes(empty.data(), empty.size());
  }
}

// The row count leaves out the names row: r0 = 0 and r1 = 10 give 10 rows with the names word 1,
// while r0 = 3 and r1 = 10 give 8 rows with the names word 0.
Header HeaderFor(INT4 c0, INT4 r0, INT4 c1, INT4 r1, INT4 columns) {
  const DE& de = mReadCurrentDE();
  return Header{kClipBlockVersion, c0, r0, c1, r1, de.i4AnchorCol, de.i4AnchorRow, de.i4CornerCol, de.i4CornerRow,
                de.bBlockExtended, de.bBlockingByRows, de.bBlockingByCols, columns, r1 - std::max(r0, 1) + 1,
                r0 == 0 ? 1 : 0, 0};
}

std::vector<INT4> ColumnsOf(INT4 c0, INT4 c1) {
  std::vector<INT4> columns;
  // The test for c >= 1 also ends the walk when mDENextColumn gives no usable column.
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
    // Works out to length - first + 1, the rows from the first one to the column's end, here
    // without Describe's clamp: length 10 and rows 3 to 5 give 10 - 5 + 3 = 8.
    if (!values) record.dataRows = record.length - r1 + header.rows;
    // The record's length counts the values appended right after it.
    const size_t valueBytes = values ? static_cast<size_t>(record.rowBytes) * header.rows : 0;
    out.Column(record, mGetRCName(VT_COL, c), nullptr, valueBytes);
    if (values) AppendValues(out, record);
  }
  return out.Finish();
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
  // The stride must be exactly what the width implies, as rows are found by multiplying with it:
  // width 12 needs 16, and a non-text record needs 8.
  if (r.rowBytes != (text ? Stride(std::max(r.textWidth, 1)) : 8)) return false;
  // Computed in 64 bits because row count times row bytes can pass the 32-bit range. Ten numeric
  // rows need 80 bytes, so a payload of 164.
  const int64_t values = record.length - kClipColumnRecordSize;
  return values == 0 || values == static_cast<int64_t>(r.rowCount) * r.rowBytes;
}


enum class Applied { Done, Refused, NoRoom };

// Applies one column record (its values in `values`) to its column; writes the
// record that undoes it to `undo`. Refused: the data type does not fit the column,
// which stays as it was.
Applied ApplyRecord(DEColumnRecord record, const char* values, INT4 valueBytes, const char* name, bool names,
                    bool notNameRow, Builder& undo) {
  const INT4 c = record.column;
  // The name is saved before the operation and the renaming below, since the undo record has to
  // carry the old one.
  char former[kNameBytes] = {};
  PutName(former, mGetRCName(VT_COL, c));
  if (valueBytes > 0) {
    record.rows = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(valueBytes));
    if (!record.rows) return Applied::NoRoom;
    std::memcpy(GlobalLock(record.rows), values, static_cast<size_t>(valueBytes));
    GlobalUnlock(record.rows);
  }
  // Kept from before the call: afterwards `record` is used as the undo record, so its operation
  // need not be the one requested.
  const INT4 operation = record.operation;
  const INT4 result = mDEColumnBlockOp(record, notNameRow ? MTRUE : MFALSE, 1, 0);
  if (result != kBlockDone) {
    // The values' handle is still owned here when the operation fails, so it is freed on this path
    // as on the successful one.
    if (record.rows) GlobalFree(record.rows);
    if (result != kBlockNoRoom) return Applied::Refused;
    mDEReportNoSpace();
    return Applied::NoRoom;
  }
  if (names) {
    const INT4 kind = VT_COL, here = 0, quiet = 1;
    // Deleting, or pasting an empty name, clears the column's name; otherwise the block's name is
    // set.
    if (operation == deleteOp || !name[0]) NAMCLR(kind, c, here, quiet);
    else mSetRCNameChecked(VT_COL, c, name);
  }
  // An operation of 0 after the call means there is nothing to undo, and no record is written.
  if (record.operation != 0) {
    const size_t saved = record.rows ? GlobalSize(record.rows) : 0;
    // Announces `saved` bytes without writing them; they must follow at once from the handle,
    // before another record is begun.
    undo.Column(record, former, nullptr, saved);
    if (saved > 0) {
      undo.Bytes(GlobalLock(record.rows), saved);
      GlobalUnlock(record.rows);
    }
  }
  if (record.rows) GlobalFree(record.rows);
  return Applied::Done;
}

// An empty record for a destination column the block did not reach: `rows` empty
// rows inserted from `firstRow`, in the column's own format.
DEColumnRecord EmptyRecord(INT4 c, INT4 firstRow, INT4 rows) {
  DEColumnRecord record = Describe(c, firstRow, rows, insertOp);
  record.dataRows = 0;
  return record;
}

// Takes the selection from the header of the block being applied. For an undo block that is the
// selection UndoHeader stored, the one in force before the paste.
void RestoreSelection(const Header& header) {
  DE* de = mCurrentDE();
  de->i4AnchorCol = header.anchorCol;
  de->i4AnchorRow = header.anchorRow;
  de->i4CornerCol = header.cornerCol;
  de->i4CornerRow = header.cornerRow;
  de->bBlockExtended = header.extended;
  de->bBlockingByRows = header.byRows;
  de->bBlockingByCols = header.byCols;
}

// The header of the undo block: the destination and the selection noted before.
Header UndoHeader(const Header& header, const DECellRect& target, bool names, const DE& noted) {
  Header undo = header;
  undo.c0 = target.c0;
  undo.r0 = names ? 0 : target.r0;
  undo.c1 = target.c1;
  undo.r1 = target.r1;
  undo.anchorCol = noted.i4AnchorCol;
  undo.anchorRow = noted.i4AnchorRow;
  undo.cornerCol = noted.i4CornerCol;
  undo.cornerRow = noted.i4CornerRow;
  undo.extended = noted.bBlockExtended;
  undo.byRows = noted.bBlockingByRows;
  undo.byCols = noted.bBlockingByCols;
  return undo;
}

// Whether the copied block is whole: its records inside it, a header first, every
// column record sound. Another version is refused without a message.
enum class Checked { Sound, OtherVersion, Corrupt };
Checked Check(const std::vector<char>& bytes, std::vector<Record>& records, Header& header) {
  const bool walked = ReadRecords(bytes, records) && !records.empty() && records[0].tag == kHeaderTag;
  if (walked) std::memcpy(&header, records[0].payload, sizeof header);
  // The version is judged before the column records, so a block of another version is not reported
  // as corrupt on account of its records.
  if (walked && header.version != kClipBlockVersion) return Checked::OtherVersion;
  bool sound = walked && header.rows >= 0 && header.rows <= kDEMaxRows;
  // Starts after the header at index 0; a second header further on makes the block corrupt.
  for (size_t i = 1; sound && i < records.size(); ++i) sound = records[i].tag == kColumnTag && SoundRecord(records[i]);
  return sound ? Checked::Sound : Checked::Corrupt;
}

}  // namespace

DECellRect mDEGetSelectionRect() {
  const DE& de = mReadCurrentDE();
  // Anchor and corner can lie either way round: anchor column 4, row 9 and corner column 2, row 3
  // give columns 2 to 4 and rows 3 to 9.
  DECellRect r{std::min(de.i4AnchorCol, de.i4CornerCol), std::min(de.i4AnchorRow, de.i4CornerRow),
               std::max(de.i4AnchorCol, de.i4CornerCol), std::max(de.i4AnchorRow, de.i4CornerRow)};
  if (de.bBlockingByCols) {
    r.r0 = 0;
    r.r1 = 0;
    // Columns of 5, 12 and 9 rows give a last row of 12; if they are all empty it stays 0.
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
  // No column is marked for the text pass of a paste unless the block was applied
  // and refused it: a block refused whole pastes nothing.
  mDEBitSetOp(4, kDEMaxColumns);
  // The block is read from a copy taken once: nothing of it is used after it could
  // have changed, and every record is checked to lie inside it before anything of it
  // is applied.
  const std::vector<char> bytes = CopyOf(block);
  // These records point into `bytes`, so the copy has to live until the last one is applied.
  std::vector<Record> records;
  Header header{};
  const Checked checked = Check(bytes, records, header);
  if (checked == Checked::OtherVersion) return nullptr;
  if (checked == Checked::Corrupt) {
    mMessageBox(mProgramString(IDS_DE_CORRUPT_CLIPBOARD), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  // Space is checked for the whole block before a column is touched. The sum leaves out the 84
  // fixed bytes of each record and is compared in units of 8 bytes: three numeric columns of 100
  // rows need 300.
  int64_t dataBytes = 0;
  for (size_t i = 1; i < records.size(); ++i) dataBytes += records[i].length - kClipColumnRecordSize;
  if (dataBytes / 8 > WRKFRE(mWorkArea())) {
    mMessageBox(mProgramString(IDS_DE_NO_WORKSHEET_SPACE), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  // A copy, not a reference: the undo header needs the selection as it was before the records were
  // applied.
  const DE noted = mReadCurrentDE();
  // Holds the flag until the function returns, on whichever path.
  const PasteBusy busy;
  const WaitCursor wait;
  mDEConversionNotice(kConversionReset);
  // The selection wins over a destination, and without either the block goes back to its own
  // rectangle, as an undo does.
  DECellRect target = useSelection ? mDEGetSelectionRect()
                      : useDestination && destination ? *destination
                                                      : DECellRect{header.c0, header.r0, header.c1, header.r1};
  const bool placed = useSelection || (useDestination && destination);
  // A single cell is only a starting point: the target is widened to the last column and a very
  // large last row so that it does not cut the block off. Mode 3 keeps the single cell as the
  // limit.
  const bool openEnded = placed && mode != 3 && target.c0 == target.c1 && target.r0 == target.r1;
  if (openEnded) {
    target.r1 = kOpenEndedRows;
    target.c1 = kDEMaxColumns;
  }
  // Mode 3 differs from insertOp only in the test above, so it can be replaced from here on.
  if (mode == 3) mode = insertOp;
  mCurrentDE()->i4UndoArg[0] = header.names;
  // Names are pasted only when the block has them and the target starts in the names row; the data
  // rows then start at 1.
  const bool names = target.r0 == 0 && header.names != 0;
  if (names) target.r0 = 1;
  Builder undo;
  const Header undoHeader = UndoHeader(header, target, names, noted);
  // The header must be the first record of the undo block, or Check would refuse it when it is
  // applied.
  undo.Record(kHeaderTag, &undoHeader, sizeof undoHeader);
  INT4 current = target.c0, longest = 0;
  bool failed = false;
  size_t i = 1;
  for (; i < records.size() && !failed; ++i) {
    // A placed block stops at the target's last column; the records left over are dropped, and `i`
    // stays below the record count.
    if (placed && current > target.c1) break;
    DEColumnRecord record = RecordFromBytes(records[i].payload);
    char name[kNameBytes] = {};
    // Copies at most 31 bytes, so the last byte of `name` stays zero even if the field in the
    // block is not terminated.
    std::memcpy(name, records[i].payload + kRecordWords * 4, kNameBytes - 1);
    // Without a destination each record names its own column; otherwise columns are taken in turn
    // from the target's first.
    if (!placed) current = record.column;
    if (current < 1 || current > kDEMaxColumns) break;
    if (record.operation != 0) record.operation = mode;
    longest = std::max(longest, record.rowCount);
    if (placed) {
      record.column = current;
      record.firstRow = std::max(target.r0, 1);
    }
    const Applied applied = ApplyRecord(record, records[i].payload + kClipColumnRecordSize,
                                        records[i].length - kClipColumnRecordSize, name, names, header.names == 0, undo);
    // The bit is the column's place in the block counted from 0, not its worksheet column: a
    // refused third column sets bit 2.
    if (applied == Applied::Refused) mDEBitSetOp(0, static_cast<INT4>(i - 1));
    failed = applied == Applied::NoRoom;
    current = mDENextColumn(current, 1);
  }
  // The destination's columns past the block's get empty rows, so that a replacing
  // paste onto more columns than the block holds leaves no column shorter.
  const bool toEnd = i >= records.size();
  // With a block of 2 columns on a selection of 4, the loop above ends with i = 3, so `bit` starts
  // at 2 for the third column. Each column gets as many empty rows as the longest record held.
  for (INT4 bit = static_cast<INT4>(i - 1); toEnd && !failed && useSelection && mode == insertOp && !openEnded &&
                                            current >= 1 && current <= std::min(target.c1, kDEMaxColumns);
       ++bit, current = mDENextColumn(current, 1)) {
    // Names are switched off, so these columns keep the names they have.
    const Applied applied =
        ApplyRecord(EmptyRecord(current, std::max(target.r0, 1), longest), nullptr, 0, "", false, true, undo);
    if (applied == Applied::Refused && bit < kDEMaxColumns) mDEBitSetOp(0, bit);
    failed = applied == Applied::NoRoom;
  }
  mDEConversionNotice(kConversionShow);
  if (failed) return nullptr;
  if (restoreSelection) RestoreSelection(header);
  if (!noRefresh) mRefreshDataWindowColumns(mReadCurrentDE().bIsCompressed ? 1 : 0);
  return undo.Finish();
}

MBOOL mDEBitSetOp(INT4 operation, INT4 index) {
  DE* de = mCurrentDE();
  if (!de) return MFALSE;
  uint8_t* bits = de->abConvertColumns;
  constexpr INT4 bytes = static_cast<INT4>(sizeof de->abConvertColumns);
  const bool single = operation >= 0 && operation <= 2;
  // Only the single-bit operations refuse an index outside the set; the others clamp it below.
  if (single && (index < 0 || index / 8 >= bytes)) return MFALSE;
  const uint8_t mask = static_cast<uint8_t>(1u << (index % 8));
  // The whole-set operations reach the bytes of `index` bits, within the set.
  const INT4 span = std::clamp(index / 8 + 1, 0, bytes);
  switch (operation) {
    // Bit 10 is in byte 1 under the mask 1 << 2, which is 4.
    case 0: bits[index / 8] |= mask; return MTRUE;
    case 1: bits[index / 8] &= static_cast<uint8_t>(~mask); return MTRUE;
    case 2: return (bits[index / 8] & mask) ? MTRUE : MFALSE;
    case 3: std::memset(bits, 0xFF, static_cast<size_t>(span)); return MTRUE;
    case 4: std::memset(bits, 0, static_cast<size_t>(span)); return MTRUE;
    case 5: return std::any_of(bits, bits + span, [](uint8_t b) { return b != 0; }) ? MTRUE : MFALSE;
    default:
      mAssert("invalid bit set operation", QVX_MODULE, __LINE__, MFALSE, 0);
      return MFALSE;
  }
}

void mDEConversionNotice(INT4 code) {
  DE* de = mCurrentDE();
  if (!de) return;
  if (code == kConversionReset) {
    std::fill(std::begin(de->ai4ConvertCount), std::end(de->ai4ConvertCount), 0);
  } else if (code == kConvertedNumeric || code == kConvertedDateTime) {
    // The codes 0 and 2 serve directly as indexes into the counters, so a new code must fit that
    // array.
    ++de->ai4ConvertCount[code];
  } else if (code == kConversionShow) {
    for (const INT4 counter : {kConvertedNumeric, kConvertedDateTime}) {
      const INT4 count = mReadCurrentDE().ai4ConvertCount[counter];
      if (count == 0) continue;
      // Cleared before the message is shown, so that another request to show while the box is open
      // does not repeat it.
      mCurrentDE()->ai4ConvertCount[counter] = 0;
      const char* text = counter == kConvertedNumeric ? "Attempted to put a text item into a numeric column.\nConverted to Missing."
                                                      : "Attempted to put a text item into a date/time column.\nConverted to Missing.";
      char occurrences[64];
      std::snprintf(occurrences, sizeof occurrences, "\n\n\t%d Occurrences", static_cast<int>(count));
      mMessageBox((std::string(text) + occurrences).c_str(), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    }
  }
}
