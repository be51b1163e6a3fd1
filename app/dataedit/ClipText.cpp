// Clipboard text analysed and converted into a block (see ClipText.h).
#define QVX_MODULE "ClipText"

#include "dataedit/ClipText.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "compute/VariableAccess.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipBlockFormat.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/NumberText.h"
#include "dataedit/PasteQuestions.h"
#include "qvxconsts.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DateTime.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// Splits pasted text into fields and turns them into a block that mDEApplyBlock can take. The text
// is read twice by the same walker: the first pass finds each column's type, width and last filled
// row, the second writes the values into a block whose size follows from the first. Fields are
// separated by tabs or by runs of blanks, and the user may be asked which is meant; the answer
// stays in the current editor's i4UndoArg[1] for later scans. Both passes must use the same
// separator and the same names setting, or the values would not fit the layout.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

void Keep(std::string& field, char c) {
  // Characters past the limit are dropped while the reader goes on consuming them, so an overlong
  // field is cut and the next field still starts in the right place.
  if (field.size() < static_cast<size_t>(kDEFieldChars)) field += c;
}

// Consumes a line end at `at` (CR with an LF after it, or LF with a CR after it)
// and, in the blank-delimited reading, the blanks that follow.
void SkipLineEnd(std::string_view text, size_t& at, bool blanks) {
  const char first = text[at++];
  // CR LF and LF CR each count as one line end, while two equal characters in a row are two, the
  // second ending an empty line.
  const char pair = first == '\r' ? '\n' : '\r';
  if (at < text.size() && text[at] == pair) ++at;
  if (blanks)
    while (at < text.size() && text[at] == ' ') ++at;
}

// The program's date/time object set for reading a field of the column: its own
// format for a date/time column, else the user's date format with " h:mm".
mTimeCls* TimeReaderFor(INT4 column) {
  // This is one object shared by the whole program, so its format has to be set again before
  // reading a field of another column.
  mTimeCls* object = mTimeProgramObject();
  if (column >= 1 && column <= kDEMaxColumns && mIsRCDateTime(VT_COL, column)) {
    TimeFormatRecord record{};
    mGetRCDateFmt(VT_COL, column, &record);
    mTimeFmtUnpack(object, &record);
  } else {
    mTimeFmtAddTime(object);
  }
  return object;
}

bool ReadsAsTime(mTimeCls* object, const std::string& field, double& value) {
  // Parsed from a copy because mTimeParse is handed a writable buffer, and the caller still needs
  // the field as it was.
  std::string copy = field;
  return mTimeParse(object, copy.data(), &value) != 0;
}

bool IsMissingText(const std::string& field, const char* clipMissing) {
  return field.empty() || (clipMissing[0] && field == clipMissing);
}

using FieldReader = INT4 (*)(std::string_view, size_t&, std::string&);

// One reading of the text: the field count of each line goes to `line`, each field
// with its line and position to `field`.
template <typename LineFn, typename FieldFn>
void Walk(std::string_view text, FieldReader next, LineFn line, FieldFn field) {
  size_t at = 0;
  std::string value;
  INT4 index = 0, position = 0;
  for (;;) {
    // The reader answers 1 when another field follows on the line, 2 when the field ends its line
    // and 0 at the end of the text.
    const INT4 code = next(text, at, value);
    if (code == 0) {
      // For a text "a" and a tab, the reader answers 1 and then 0, and the line is counted with 2
      // fields. After a proper line end the position is 0, so no extra line appears.
      if (position > 0) {  // a last line ended by a tab: its empty field counts
        field(index, position, value);
        line(index, position + 1);
      }
      return;
    }
    field(index, position, value);
    ++position;
    if (code == 2) {
      line(index, position);
      ++index;
      position = 0;
    }
  }
}

// The first line of the text, at most 80 characters, cut at its line end.
std::string_view FirstLine(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && end < static_cast<size_t>(kDEFieldChars) && !IsLineEnd(text[end])) ++end;
  return text.substr(0, end);
}

void Analyse(std::string_view text, bool names, INT4 firstCol, bool spaces, DETextScan& scan) {
  // Starts from nothing each time, because mDEScanText may analyse the same text again with the
  // other separator.
  scan = DETextScan{};
  scan.spaces = spaces;
  scan.entries.assign(kDEMaxColumns, DEScanColumn{});
  std::vector<INT4> columns;  // destination column of each field position
  for (INT4 c = firstCol; static_cast<INT4>(columns.size()) < kDEMaxColumns; c = mDENextColumn(c, 1))
    columns.push_back(c);
  const char* clipMissing = mReadCurrentDE().szClipMissing;
  Walk(
      text, spaces ? mDENextSpaceField : mDENextTabField,
      [&](INT4 line, INT4 fields) {
        // Fields past the column limit neither widen the result nor, below, take part in the
        // analysis.
        scan.columns = std::max(scan.columns, std::min(fields, kDEMaxColumns));
        if (!(names && line == 0)) ++scan.rows;
      },
      [&](INT4 line, INT4 position, const std::string& raw) {
        if ((names && line == 0) || position >= kDEMaxColumns) return;
        // Rows count from 1 with or without names: the first data line has index 1 after a names
        // line and index 0 otherwise.
        const INT4 row = names ? line : line + 1;
        DEScanColumn& entry = scan.entries[static_cast<size_t>(position)];
        const std::string value = mDETrimField(raw, true);
        // A missing field says nothing about the type and does not move lastRow.
        if (IsMissingText(value, clipMissing)) return;
        // Each value is tried as a number, then as a date or time; the first that is neither makes
        // the column text, and it stays so for the rest of the scan.
        if (entry.textWidth == 0) {
          double number = 0;
          if (!mDEParseNumber(value.c_str(), number, clipMissing)) {
            mTimeCls* reader = TimeReaderFor(columns[static_cast<size_t>(position)]);
            if (!ReadsAsTime(reader, value, number)) {
              entry.textWidth = 1;
              entry.dateTime = false;
            } else if (!entry.dateTime) {
              // The format is taken from the first value that reads as a date or time and kept for
              // the column's record.
              TimeFormatRecord record{};
              mTimeFormatPack(reader, &record);
              std::memcpy(entry.dateFormat, record.words, sizeof entry.dateFormat);
              entry.dateTime = true;
            }
          }
        }
        // Grows with the longest value from the one that made the column text: "abc" gives 3 and a
        // later "abcdef" gives 6.
        if (entry.textWidth > 0) entry.textWidth = std::max(entry.textWidth, static_cast<INT4>(value.size()));
        entry.lastRow = row;
      });
}

}  // namespace

// Each tab ends a field, so two tabs in a row give an empty field between them: "a", two tabs and
// "b" yield "a", "" and "b" with the answers 1, 1 and 2.
INT4 mDENextTabField(std::string_view text, size_t& at, std::string& field) {
  field.clear();
  while (at < text.size()) {
    const char c = text[at];
    if (c == '\t') {
      ++at;
      return 1;
    }
    if (IsLineEnd(c)) {
      SkipLineEnd(text, at, false);
      return 2;
    }
    Keep(field, c);
    ++at;
  }
  // A last line without a line end still counts, unless nothing of a field was read.
  return field.empty() ? 0 : 2;
}

// A run of blanks or tabs is one separator and leading ones are skipped, so "  a   b" yields "a"
// and "b".
INT4 mDENextSpaceField(std::string_view text, size_t& at, std::string& field) {
  field.clear();
  while (at < text.size() && IsBlank(text[at])) ++at;
  while (at < text.size() && !IsBlank(text[at]) && !IsLineEnd(text[at])) Keep(field, text[at++]);
  if (at < text.size() && IsBlank(text[at])) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    // Blanks at the end of a line or of the text do not open another field; the line ends with the
    // field just read.
    if (at >= text.size()) return 2;
    if (IsLineEnd(text[at])) {
      SkipLineEnd(text, at, true);
      return 2;
    }
    return 1;
  }
  if (at < text.size()) {  // a line end
    SkipLineEnd(text, at, true);
    return 2;
  }
  return field.empty() ? 0 : 2;
}

// Blanks and line ends are always cut from the end, leading blanks only when `lead` is true. A
// field of blanks alone becomes empty.
std::string mDETrimField(const std::string& field, bool lead) {
  size_t first = 0, last = field.size();
  if (lead)
    while (first < last && IsBlank(field[first])) ++first;
  while (last > first && (IsBlank(field[last - 1]) || IsLineEnd(field[last - 1]))) --last;
  return field.substr(first, last - first);
}

INT4 mDEScanText(std::string_view text, bool names, bool fromOwn, INT4 firstCol, DETextScan& scan) {
  const INT4 answered = mReadCurrentDE().i4UndoArg[1];
  // An earlier answer decides. Without one, blanks are tried as separators only for text from
  // elsewhere that holds no tab.
  bool spaces = answered ? answered == kPasteUseSpaces : !fromOwn && text.find('\t') == std::string_view::npos;
  Analyse(text, names, firstCol, spaces, scan);
  // The question is put only if splitting at blanks would give two or more columns; with one
  // column there is nothing to choose.
  if (spaces && scan.columns >= 2 && !answered) {
    const INT4 answer = mDEAskSpaceDelimited(FirstLine(text));
    // Any other answer cancels, and clearing the stored one lets the next scan ask again.
    if (answer != kPasteUseSpaces && answer != kPasteSingleColumn) {
      mCurrentDE()->i4UndoArg[1] = 0;
      return 2;
    }
    mCurrentDE()->i4UndoArg[1] = answer;
    if (answer == kPasteSingleColumn) {
      spaces = false;
      // The first analysis split at blanks, so its counts and types are of no use once each line
      // is to be a single column.
      Analyse(text, names, firstCol, spaces, scan);
    }
  }
  return spaces ? 1 : 0;
}

MHANDLE mDETextToBlock(std::string_view text, const DECellRect& destination, bool fromOwn, bool& cancelled) {
  using namespace clipblock;
  cancelled = false;
  const bool names = destination.r0 == 0;
  const INT4 firstRow = std::max(destination.r0, 1);
  DETextScan scan;
  if (mDEScanText(text, names, fromOwn, destination.c0, scan) == 2) {
    cancelled = true;
    return nullptr;
  }
  const INT4 columns = scan.columns;
  // The block is laid out once and written in place: the header, then each column
  // record with its rows, first missing values or blank rows.
  std::vector<DEColumnRecord> records(static_cast<size_t>(columns));
  std::vector<size_t> valuesAt(static_cast<size_t>(columns));
  // Each record starts with 8 bytes for its tag and length, so the header takes 8 + 64 = 72 bytes.
  size_t size = 8 + sizeof(Header);
  INT4 c = destination.c0;
  for (INT4 i = 0; i < columns; ++i, c = mDENextColumn(c, 1)) {
    const DEScanColumn& entry = scan.entries[static_cast<size_t>(i)];
    DEColumnRecord& r = records[static_cast<size_t>(i)];
    r.column = c;
    r.operation = insertOp;
    r.firstRow = firstRow;
    r.rowCount = scan.rows;
    r.dataRows = entry.lastRow;
    r.length = scan.rows;
    r.textWidth = entry.textWidth;
    // Type 0 is text, 3 a date or time with the format found in the scan, and 1 a number, which is
    // also what a column of missing fields gets.
    r.formatType = entry.textWidth ? 0 : entry.dateTime ? 3 : 1;
    r.rowBytes = entry.textWidth ? Stride(entry.textWidth) : 8;
    if (entry.dateTime) std::memcpy(r.dateFormat, entry.dateFormat, sizeof r.dateFormat);
    // Offset of the column's first value: 72 + 8 + 84 = 164 for the first column. If that holds 10
    // rows of 8 bytes, the next record starts at 244 and its values at 336.
    valuesAt[static_cast<size_t>(i)] = size + 8 + kClipColumnRecordSize;
    size += 8 + kClipColumnRecordSize + static_cast<size_t>(r.rowBytes) * static_cast<size_t>(scan.rows);
  }
  size += 4;  // the end record
  // The memory is not zeroed, so each part of the layout has to be written below, the filler rows
  // included.
  const MHANDLE block = GlobalAlloc(GMEM_MOVEABLE, size);
  char* bytes = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!bytes) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  // The selection words are 0, as text carries no selection; such a block should not be applied
  // with restoreSelection.
  const Header header{kClipBlockVersion, destination.c0, names ? 0 : firstRow, destination.c1, destination.r1, 0, 0, 0, 0, 0,
                      0, 0, columns, scan.rows, names ? 1 : 0, 0};
  const INT4 headerWords[2] = {kHeaderTag, kClipHeaderSize};
  std::memcpy(bytes, headerWords, sizeof headerWords);
  std::memcpy(bytes + 8, &header, sizeof header);
  for (INT4 i = 0; i < columns; ++i) {
    const DEColumnRecord& r = records[static_cast<size_t>(i)];
    char* values = bytes + valuesAt[static_cast<size_t>(i)];
    const size_t valueBytes = static_cast<size_t>(r.rowBytes) * static_cast<size_t>(scan.rows);
    const INT4 recordWords[2] = {kColumnTag, static_cast<INT4>(kClipColumnRecordSize + valueBytes)};
    std::memcpy(values - kClipColumnRecordSize - 8, recordWords, sizeof recordWords);
    // The filler goes in first because the second pass skips missing fields and lines can have
    // fewer fields than the widest one.
    if (r.formatType == 0) {
      std::memset(values, ' ', valueBytes);
    } else {
      for (INT4 k = 0; k < scan.rows; ++k) std::memcpy(values + 8 * static_cast<size_t>(k), &kMissingValue, 8);
    }
  }
  std::vector<std::string> columnNames(static_cast<size_t>(columns));
  const char* clipMissing = mReadCurrentDE().szClipMissing;
  Walk(
      text, scan.spaces ? mDENextSpaceField : mDENextTabField, [](INT4, INT4) {},
      [&](INT4 line, INT4 position, const std::string& raw) {
        if (position >= columns) return;
        const size_t p = static_cast<size_t>(position);
        const std::string value = mDETrimField(raw, true);
        if (names && line == 0) {
          // Cut to 31 characters, the longest name that fits the record's field with its zero.
          columnNames[p] = value.substr(0, kNameBytes - 1);
          return;
        }
        // Counted from 0 here, unlike in the scan, since it is multiplied by the stride to find
        // the value's place.
        const INT4 row = names ? line - 1 : line;
        const DEColumnRecord& r = records[p];
        if (row >= r.rowCount || IsMissingText(value, clipMissing)) return;
        char* at = bytes + valuesAt[p] + static_cast<size_t>(r.rowBytes) * static_cast<size_t>(row);
        double number = kMissingValue;
        if (r.formatType == 0) {
          // Copies no more than the row's stride, so a value cannot run into the next row; a
          // shorter one keeps the blanks after it.
          std::memcpy(at, value.data(), std::min(value.size(), static_cast<size_t>(r.rowBytes)));
          return;
        }
        if (r.formatType == 3) {
          TimeFormatRecord record{};
          std::memcpy(record.words, r.dateFormat, sizeof record.words);
          // Set up anew for each field, as neighbouring columns can have different formats and
          // share the one object.
          mTimeCls* reader = mTimeProgramObject();
          mTimeFmtUnpack(reader, &record);
          // A field that cannot be read in the column's format is stored as missing.
          if (!ReadsAsTime(reader, value, number)) number = kMissingValue;
        } else if (!mDEParseNumber(value.c_str(), number, clipMissing)) {
          number = kMissingValue;
        }
        std::memcpy(at, &number, sizeof number);
      });
  // The records' 84 bytes, now that the names are known.
  for (INT4 i = 0; i < columns; ++i)
    RecordBytes(records[static_cast<size_t>(i)], columnNames[static_cast<size_t>(i)].c_str(),
                bytes + valuesAt[static_cast<size_t>(i)] - kClipColumnRecordSize);
  // The last 4 bytes reserved in `size`; without this tag ReadRecords would refuse the block.
  const INT4 end = kEndTag;
  std::memcpy(bytes + size - 4, &end, sizeof end);
  GlobalUnlock(block);
  return block;
}
