// The steps of the preview dialogs over the transfer state (see PreviewSteps.h).
#include "files/ui/PreviewSteps.h"

#include <windows.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "files/store/DataFileLibrary.h"
#include "files/store/DateTimeCallbacks.h"
#include "files/store/ImportColumns.h"
#include "files/store/PreviewColumns.h"
#include "files/store/TransferBuffer.h"
#include "files/store/TransferColumns.h"
#include "files/store/TransferNames.h"
#include "qvxbase.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The texts of strings 10043 to 10045, 10072, 10073 and 10069.
constexpr char kTextType[] = "Text";
constexpr char kNumericType[] = "Numeric";
constexpr char kDateTimeType[] = "Date/Time";
constexpr char kNoColumn[] = "Please specify a column.";
// The two %c take the double quote that mParseColumnLabel passes around the label.
constexpr char kColumnUsed[] = "%c%s%c is already used for Column %d.";
constexpr char kNotAColumn[] = "%c%s%c is not a valid column.";
constexpr UINT4 kMostColumns = 1000;
constexpr size_t kCellText = 128;

_PREVIEWINFO* Preview() { return mEFileRecords().preview.get(); }
const _EFILEOPTIONS* Options() { return mEFileRecords().open.get(); }

// Strips blanks only, not tabs. A text of nothing but blanks comes back empty, because first stops
// at last.
std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  return text.substr(first, last - first);
}

// The cast to unsigned char matters: toupper is undefined for the negative values a plain char
// above 127 can have.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (toupper(static_cast<unsigned char>(a[i])) != toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The length is bounded by the room, so a field filled to its last byte without a terminator is
// still read correctly.
std::string FieldText(const char* field, size_t room) { return std::string(field, strnlen(field, room)); }

// Zeroing the whole field first removes the rest of a longer old text, and copying at most room -
// 1 bytes keeps a terminator at the end.
void Store(char* field, size_t room, const std::string& text, size_t limit) {
  memset(field, 0, room);
  memcpy(field, text.data(), std::min({text.size(), limit, room - 1}));
}

// False also when no file is open.
bool NativeFile() {
  const _EFILEOPTIONS* options = Options();
  return options && mIsNativeWorksheetType(options->u4DetectedFileType);
}

void Warn(const char* text) { mMessageBox(text, mProgramTitle(), MB_OK | MB_ICONEXCLAMATION); }

// A date/time column's first value sets the form dates are shown in: times alone
// for a value below one day, dates for whole days, dates with times otherwise.
void SetDateTimeForm(double value) {
  // For example 0.75 takes the first branch, 3.0 the second and 3.25 the last. Zero counts as a
  // time because that test comes first.
  auto* object = static_cast<mTimeCls*>(mEFileDateObject());
  if (std::trunc(value) == 0)
    mTimeFmtAddAMPM(object);
  else if (value == std::trunc(value))
    mTimeFmtReparse(object);
  else
    mTimeFmtAddTime(object);
}

std::string CellText(const _DATATYPE& cell, const COLUMNINFO& entry) {
  if (cell.u4Type == DT_MISSING || cell.u4Type == DT_BLANK) return " ";
  char text[kCellText] = {};
  ConvertDataToString(mEFileDateObject(), mEFileDateFormat, &cell, entry.u4Type, text, static_cast<INT4>(sizeof text),
                      entry.tFormat);
  return text;
}

// Native rows carry their own number, with row 0 standing above the data and left blank. Other
// files count rows from 0, so row 0 is labelled "  1".
std::string RowLabel(UINT4 row, bool native) {
  if (native && row == 0) return "   ";
  char text[16];
  std::snprintf(text, sizeof text, "%3u", native ? row : row + 1);
  return text;
}

}  // namespace

bool mIsNativeWorksheetType(UINT4 type) { return type == FILE_QXW || type == FILE_QXW_PRE12 || type == FILE_QXT; }

bool mPreviewEditable() {
  const _PREVIEWINFO* p = Preview();
  return !NativeFile() || (p && p->i4Merge);
}

// Returns the 0-based worksheet column, so a label with number 12 gives 11, or -1 after a message
// box has told the user why. Success also leaves the label in the transfer table under this index,
// so that a later column asking for the same one is refused.
INT4 mParseColumnLabel(UINT4 index, const char* text, MHWND) {
  std::string label = text ? text : "";
  label.erase(0, label.find_first_not_of(' ') == std::string::npos ? label.size() : label.find_first_not_of(' '));
  // The cut comes before the trailing blanks are dropped, so blanks that end up last through the
  // cut go too.
  if (label.size() > kPreviewLabelLimit) label.resize(kPreviewLabelLimit);
  while (!label.empty() && label.back() == ' ') label.pop_back();

  // One column letter, then digits without a leading zero: a number written 0 or 01 is refused,
  // which leaves one way to write each number.
  bool valid = label.size() >= 2 && mIsCharColumnAbbr(label[0]) && label[1] != '0';
  for (size_t i = 1; valid && i < label.size(); ++i) valid = mIsCharDigit(label[i]) != 0;
  // A number too large for long is clamped by strtol to the largest long, so the range test below
  // still refuses it.
  const long number = valid ? std::strtol(label.c_str() + 1, nullptr, 10) : 0;
  valid = valid && number >= 1 && number <= static_cast<long>(kMostColumns);
  INT4 usedBy = 0;
  if (valid) {
    UINT4 holder = 0;
    // A label already held by this same column is accepted and is not entered twice. The holder is
    // 0-based, and adding 1 both gives the number shown to the user and keeps 0 free to mean that
    // no other column has it.
    if (mFindTransferLabel(label.c_str(), &holder) && holder != index) {
      usedBy = static_cast<INT4>(holder) + 1;
      valid = false;
    } else if (!mFindTransferLabel(label.c_str(), nullptr) && !mEnterTransferLabel(label.c_str(), index)) {
      valid = false;  // the table could not grow: the run-time error is queued
    }
  }
  if (valid) return static_cast<INT4>(number) - 1;

  std::vector<char> message(label.size() + 64);
  if (label.empty())
    std::snprintf(message.data(), message.size(), "%s", kNoColumn);
  else if (usedBy)
    std::snprintf(message.data(), message.size(), kColumnUsed, '"', label.c_str(), '"', static_cast<int>(usedBy));
  else
    std::snprintf(message.data(), message.size(), kNotAColumn, '"', label.c_str(), '"');
  Warn(message.data());
  return -1;
}

// Takes an edited name without checking it: the flag set here makes mPreviewAccept validate it
// later. A text that differs from the stored one only in case or outer blanks changes nothing.
void mPreviewTakeName(UINT4 index, const std::string& text) {
  COLUMNINFO* entry = nullptr;
  if (!mEFileGetColumnInfo(index, &entry)) return;
  const std::string name = Trimmed(text);
  const std::string old = FieldText(entry->tName, sizeof entry->tName);
  if (SameIgnoringCase(name, Trimmed(old))) return;
  mRemoveTransferName(old.c_str());
  // An empty name clears the flag, so mPreviewAccept passes over it.
  entry->u4NameEdited = name.empty() ? 0 : 1;
  Store(entry->tName, sizeof entry->tName, name, kPreviewNameLimit);
}

// Works like mPreviewTakeName: the old label leaves the transfer table now, while the new one is
// entered only when mPreviewAccept parses it.
void mPreviewTakeLabel(UINT4 index, const std::string& text) {
  COLUMNINFO* entry = nullptr;
  if (!mEFileGetColumnInfo(index, &entry)) return;
  const std::string label = Trimmed(text);
  const std::string old = FieldText(entry->tLabel, sizeof entry->tLabel);
  if (SameIgnoringCase(label, Trimmed(old))) return;
  mRemoveTransferLabel(old.c_str());
  entry->u4LabelEdited = label.empty() ? 0 : 1;
  Store(entry->tLabel, sizeof entry->tLabel, label, sizeof entry->tLabel - 1);
  if (label.empty()) entry->u4WorksheetColumn = 0;  // the column is left out
}

// Returns true only if the type changed. The new type is stored before mChooseDisplayFormat runs,
// so the format is chosen for an entry that is already numeric.
bool mPreviewTakeType(UINT4 index, UINT4 type) {
  COLUMNINFO* entry = nullptr;
  if (!mEFileGetColumnInfo(index, &entry) || type == entry->u4Type) return false;
  entry->u4Type = type;
  if (type == DT_REAL) mChooseDisplayFormat(index);
  return true;
}

// Checks the edited columns in order and stops at the first refusal, giving its index and whether
// the name (true) or the label (false) was at fault. Each flag is cleared once its text passes, so
// a second attempt does not check the accepted ones again.
PreviewRefusal mPreviewAccept(MHWND dialog) {
  const _PREVIEWINFO* p = Preview();
  for (UINT4 index = 0; p && index < p->u4Cols; ++index) {
    COLUMNINFO* entry = nullptr;
    if (!mEFileGetColumnInfo(index, &entry)) break;
    if (entry->u4NameEdited) {
      char name[64] = {};
      std::snprintf(name, sizeof name, "%s", FieldText(entry->tName, sizeof entry->tName).c_str());
      INT4 clash = 0;
      if (!mValidatePreviewName(index, name, clash)) return {static_cast<INT4>(index), true};
      entry->u4NameEdited = 0;
    }
    if (entry->u4LabelEdited) {
      const INT4 column = mParseColumnLabel(index, FieldText(entry->tLabel, sizeof entry->tLabel).c_str(), dialog);
      if (column < 0) return {static_cast<INT4>(index), false};
      entry->u4LabelEdited = 0;
      // Stored 1-based, because 0 marks a column that is left out.
      entry->u4WorksheetColumn = static_cast<UINT4>(column) + 1;
    }
  }
  return {};
}

// Scrolls just far enough to make the column the last visible one: an index equal to
// kPreviewPlaces gives 1, hiding only the first column. Smaller indexes give 0, which also keeps
// the unsigned subtraction from wrapping.
UINT4 mPreviewFirstVisibleFor(UINT4 index, UINT4 columns) {
  return index >= kPreviewPlaces && columns != kPreviewPlaces ? index + 1 - kPreviewPlaces : 0;
}

// Builds the list for one column: the rows above the first data row, unless only data rows are
// wanted, then the data rows up to kPreviewMostRows. Without a preview, an open file or the
// column's entry, the lines come back as constructed.
PreviewColumnLines mPreviewColumnLines(UINT4 column) {
  PreviewColumnLines lines;
  const _PREVIEWINFO* p = Preview();
  const _EFILEOPTIONS* options = Options();
  COLUMNINFO* entry = nullptr;
  if (!p || !options || !mEFileGetColumnInfo(column, &entry)) return lines;
  const bool native = NativeFile();
  const UINT4 headings = options->u4FirstRowIndex;
  // Shared by both loops, so only the first date/time value found sets the form. It has to be set
  // before CellText converts that cell.
  bool dateFormSet = false;
  // Text and row label are added together, so the same position in both lists means the same row.
  const auto list = [&](UINT4 row, const std::string& text) {
    lines.cells.push_back(text);
    lines.rows.push_back(RowLabel(row, native));
  };
  const auto fetch = [&](UINT4 row, _DATATYPE& cell) {
    cell = _DATATYPE{};
    // A cell that cannot be fetched is shown as missing, which CellText turns into a single blank.
    if (mGetBufferCell(cell, row, column) != 0) cell.u4Type = DT_MISSING;
    if (cell.u4Type == DT_DATETIME && !dateFormSet) {
      SetDateTimeForm(cell.dValue);
      dateFormSet = true;
    }
  };
  if (!p->i4DataRowsOnly) {
    for (UINT4 row = 0; row < headings && row < p->u4Rows; ++row) {
      _DATATYPE cell;
      fetch(row, cell);
      if (cell.u4Type != DT_SKIPROW) list(row, CellText(cell, *entry));
    }
  }
  // The position of the first data line: with three heading rows of which one is skipped, it is 2.
  lines.selected = p->i4DataRowsOnly ? 0 : static_cast<INT4>(lines.cells.size());
  UINT4 listed = 0;
  for (UINT4 row = headings; row < p->u4Rows && listed < kPreviewMostRows; ++row) {
    _DATATYPE cell{};
    if (mGetBufferCell(cell, row, column) != 0) cell.u4Type = DT_MISSING;
    // Data cells are converted for the column before the tests below, since those look at the
    // converted type. Heading cells are listed unconverted.
    mConvertBufferedCell(*entry, cell);
    if (cell.u4Type == DT_SKIPROW) continue;
    if (cell.u4Type == DT_DATETIME && !dateFormSet) {
      SetDateTimeForm(cell.dValue);
      dateFormSet = true;
    }
    // Native data rows count from 1, so with a declared length of 5, row 5 still shows its value,
    // while row 6 keeps its label but has empty text.
    list(row, native && row > entry->u4DeclaredLength ? std::string() : CellText(cell, *entry));
    ++listed;
  }
  return lines;
}

// Empty when the file has no names row. For a native file it is the same three blanks that
// RowLabel gives row 0.
std::string mPreviewNamesRowLabel() {
  const _EFILEOPTIONS* options = Options();
  if (!options || !options->u4VarNames) return "";
  if (NativeFile()) return "   ";
  return RowLabel(options->u4NamesRowIndex, false);
}

const std::vector<std::string>& mPreviewTypeNames() {
  static const std::vector<std::string> names = {kTextType, kNumericType, kDateTimeType};
  return names;
}

// Any type other than numeric or date/time is named as text.
std::string mPreviewTypeName(UINT4 type) {
  return type == DT_REAL ? kNumericType : type == DT_DATETIME ? kDateTimeType : kTextType;
}
