// The column builder of an import (see ImportColumns.h).
#include "files/store/ImportColumns.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/DateTimeCallbacks.h"
#include "files/store/TransferColumns.h"
#include "files/store/TransferNames.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Builds worksheet columns from cells that a file reader delivers one at a time. A cell finds its
// column entry, may supply the column's name, creates the worksheet column at the first data
// value, and is then converted to the column's type and stored, with skipped rows filled as
// missing. When the cells are through, the finishing step removes blank rows, applies the row
// limit, and sets final lengths, formats and missing counts. Names are cleaned and kept unique
// against the transfer's own names or the worksheet's variables, depending on the stage of the
// preview. The entries, the shared preview and open option records, and the program-wide date/time
// object carry the state between calls.
constexpr INT4 kConstant = 2;
constexpr INT4 kColumn = 3;
constexpr INT4 kMatrix = 4;
constexpr INT4 kDateTimeFormatType = 3;
constexpr size_t kLongestName = 31;
constexpr size_t kLongestText = 80;
// Numbers of this size or larger, of either sign, are stored as missing.
constexpr double kBigValue = 1.001E18;
constexpr char kSuffixes[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char kUnnamed[] = "                               ";  // 31 blanks
// The unnamed text must fill a name exactly, 31 characters and the terminator.
static_assert(sizeof kUnnamed == kLongestName + 1);

// Dereferenced without a test, so the shared records must have been made before an import uses
// this.
_PREVIEWINFO& Preview() { return *mEFileRecords().preview; }
const _EFILEOPTIONS& Options() {
  // Without open options an import runs on all-zero ones: no names row, data from row 0, no row
  // limit.
  static const _EFILEOPTIONS none{};
  return mEFileRecords().open ? *mEFileRecords().open : none;
}

bool IsNumberType(UINT4 type) { return type == DT_REAL || type == DT_DATETIME; }
bool IsTextType(UINT4 type) { return type == DT_STRING || type == DT_DATETEXT; }
// An empty text counts as blank too.
bool IsBlank(const char* text) {
  for (; *text; ++text)
    if (*text != ' ') return false;
  return true;
}
// True once a preview is active and the sizing pass is done; the entries then hold the user's
// choices of column, type and name.
bool UserChoicesApply() { return Preview().i4Preview && Preview().i4Sized; }

void SetMissing(_DATATYPE& cell) {
  cell.u4Type = DT_MISSING;
  memset(cell.tValue, 0, sizeof cell.tValue);
}
void SetNumber(_DATATYPE& cell, double value) {
  cell.u4Type = DT_REAL;
  cell.dValue = value;
}
void SetText(_DATATYPE& cell, const char* text) {
  cell.u4Type = DT_STRING;
  memset(cell.tValue, 0, sizeof cell.tValue);
  // At most 80 characters are copied into the zeroed buffer, so the text stays terminated.
  memcpy(cell.tValue, text, strnlen(text, kLongestText));
}

// Gives worksheet column c the name, unless it is blank (an unnamed column).
void NameWorksheetColumn(UINT4 c, const char* name) {
  // Worksheet column 0 means that the entry has no column, so there is nothing to name.
  if (!name || IsBlank(name) || c == 0) return;
  char text[kLongestName + 1] = {};
  strncpy(text, name, kLongestName);
  const INT4 kind = kColumn, number = static_cast<INT4>(c), worksheet = 0, unused = 0, length = static_cast<INT4>(strlen(text)),
             flags = 1;
  mFSetRCName(kind, number, worksheet, FSTRING{text, length}, unused, length, flags);
}

// Rows of the data of the file: its rows less those above the first data row.
INT4 DataRows() {
  const UINT4 rows = Preview().u4Rows, first = Options().u4FirstRowIndex;
  // With 101 rows and first data row 1 this gives 100. It does not go below 1, so a column can be
  // made even when the row count is not known.
  return static_cast<INT4>(rows > first ? rows - first : 1);
}

// The column's worksheet column, made on its first data cell.
bool CreateColumn(COLUMNINFO& e) {
  const INT4 c = static_cast<INT4>(e.u4WorksheetColumn);
  const bool made = e.u4Type == DT_STRING ? mAllocTextColumn(c, DataRows(), 10, 0) : mAllocColumn(c, DataRows(), 0);
  // The entry is marked created after the allocation has succeeded, so a failed column is not
  // picked up by the finishing step.
  if (!made) return false;
  if (e.u4Type == DT_STRING) e.u4Width = 10;
  e.u4Created = 1;
  // A names row can come before the column exists, so the name kept in the entry is given here.
  if (e.u4Named) NameWorksheetColumn(e.u4WorksheetColumn, e.tName);
  return true;
}

// A value converted to the column's type by the data file library; false when it
// cannot be.
bool Cast(_DATATYPE& cell, UINT4 type) {
  if (cell.u4Type == type) return true;
  // The type is checked again after the conversion, so a cell left in another type counts as not
  // converted.
  return CastToType(mEFileDateObject(), mEFileDateParse, mEFileDateFormat, type, &cell, " ") != 0 &&
         cell.u4Type == type;
}

// The result counts the missing values stored, which a value beyond the big-value
// limit is too.
bool StoreNumber(COLUMNINFO& e, _DATATYPE& cell, INT4 c, INT4 row) {
  // Missing is the starting value, and each failed condition leaves it standing: a missing cell, a
  // failed conversion or a number beyond the limit.
  double value = kMissingValue;
  if (cell.u4Type != DT_MISSING && cell.u4Type != DT_BLANK && Cast(cell, e.u4Type) &&
      std::fabs(cell.dValue) < kBigValue)
    value = cell.dValue;
  if (value == kMissingValue) ++e.u4MissingCount;
  return mSetColCellValue(c, row, value) != 0;
}

bool StoreText(COLUMNINFO& e, _DATATYPE& cell, INT4 c, INT4 row) {
  const bool missingNumber = IsNumberType(cell.u4Type) && cell.dValue == kMissingValue;
  if (cell.u4Type == DT_MISSING || cell.u4Type == DT_BLANK || missingNumber || !Cast(cell, DT_STRING) ||
      cell.tValue[0] == '\0') {
    ++e.u4MissingCount;
    // A missing text is stored as two blanks and counted.
    return mSetColCellText(c, row, "  ") != 0;
  }
  cell.tValue[kLongestText] = '\0';
  const UINT4 length = static_cast<UINT4>(strlen(cell.tValue));
  // The width grows to the longest text stored so far, from the 10 the column starts with.
  if (length > e.u4Width) e.u4Width = length;
  return mSetColCellText(c, row, cell.tValue) != 0;
}

bool ConvertAndStore(COLUMNINFO& e, _DATATYPE& cell, INT4 row) {
  // Conversions come before storing, because they can turn a missing cell into a value or a value
  // into a missing one, and the missing count has to follow the result.
  mApplyMissingConversions(e, cell);
  const INT4 c = static_cast<INT4>(e.u4WorksheetColumn);
  return e.u4Type == DT_STRING ? StoreText(e, cell, c, row) : StoreNumber(e, cell, c, row);
}

// The shared date/time object's format for a first value: a whole number a date,
// a value with no whole part a time of day, anything else (a missing value too) a
// date with its time.
void FormatForValue(double value, bool known) {
  mTimeCls* object = mTimeProgramObject();
  // The whole-number test comes first, so 0 is treated as a date and not as a time. 36526 is
  // formatted as a date, 0.5 as a time, 36526.25 as both.
  if (known && value == std::floor(value)) mTimeFmtReparse(object);
  else if (known && std::fabs(value) < 1) mTimeFmtAddAMPM(object);
  else mTimeFmtAddTime(object);
}

void GiveDateTimeFormat(INT4 c) {
  if (mGetRCFormatType(kColumn, c) != kDateTimeFormatType) mSetRCFormatType(kColumn, c, kDateTimeFormatType);
  TimeFormatRecord record{};
  // Takes whatever format the shared object holds at this moment, so the object must be set before
  // this is called.
  mTimeFormatPack(mTimeProgramObject(), &record);
  mSetRCDateFmt(kColumn, c, &record);
}

// A name without its leading blanks, cut to 31 characters, without trailing blanks.
std::string TrimmedName(const char* text) {
  std::string name = text;
  // For a text of blanks the search finds nothing and returns the largest size; the limit turns
  // that into erasing the whole text.
  name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
  if (name.size() > kLongestName) name.resize(kLongestName);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The cast is needed because isprint is undefined for negative char values.
bool IsBadNameCharacter(char ch) { return ch == '#' || ch == '\'' || !isprint(static_cast<unsigned char>(ch)); }

void Warn(const std::string& text) { mMessageBox(text.c_str(), mProgramTitle(), MB_OK | MB_ICONWARNING); }

// The box that refuses a name that another column of the file, or for a merge a
// variable of the worksheet, already has.
void WarnTaken(const std::string& name, const char* kind, INT4 number) {
  Warn("\"" + name + "\" is already used for " + kind + " " + std::to_string(number) + ".");
}

bool TryName(char* text, const std::string& candidate) {
  // On a taken name the text is left as it was, so the caller can try the next candidate.
  if (mIsNameInUse(candidate.c_str())) return false;
  strcpy(text, candidate.c_str());
  return true;
}

bool IsMissingRow(const COLUMNINFO& e, INT4 row) {
  const INT4 c = static_cast<INT4>(e.u4WorksheetColumn);
  if (e.u4Type != DT_STRING) return mGetColCellValue(c, row, nullptr) == kMissingValue;
  char text[kLongestText + 8];
  return mGetColCellText(c, row, nullptr, text, sizeof text) == 0;
}

std::vector<COLUMNINFO*> CreatedColumns() {
  std::vector<COLUMNINFO*> created;
  COLUMNINFO* e = nullptr;
  // The walk ends at the first index for which there is no entry.
  for (UINT4 i = 0; mEFileGetColumnInfo(i, &e); ++i)
    if (e->u4Created && e->u4WorksheetColumn) created.push_back(e);
  return created;
}

// The rows a column keeps, moved up over those removed, in one pass.
void KeepRows(COLUMNINFO& e, const std::vector<bool>& blank) {
  const INT4 c = static_cast<INT4>(e.u4WorksheetColumn);
  INT4 to = 0;
  char text[kLongestText + 8];
  for (INT4 row = 1; row <= static_cast<INT4>(e.u4Length); ++row) {
    if (blank[static_cast<size_t>(row)]) {
      // A removed row is missing in every column that reaches it, so each such column loses one
      // from its count.
      --e.u4MissingCount;
      continue;
    }
    // Until the first removed row, cells are already in place and need no copy. With rows 1 to 5
    // and row 2 blank, rows 3, 4 and 5 move to 2, 3 and 4, and the length becomes 4.
    if (++to == row) continue;
    if (e.u4Type == DT_STRING) {
      mGetColCellText(c, row, nullptr, text, sizeof text);
      mSetColCellText(c, to, text[0] ? text : "  ");
    } else {
      mSetColCellValue(c, to, mGetColCellValue(c, row, nullptr));
    }
  }
  e.u4Length = static_cast<UINT4>(to);
}

void RemoveBlankRows(const std::vector<COLUMNINFO*>& created) {
  UINT4 longest = 0;
  for (const COLUMNINFO* e : created) longest = std::max(longest, e->u4Length);
  // One element more than the longest column, as rows count from 1.
  std::vector<bool> blank(longest + 1u, false);
  bool any = false;
  for (INT4 row = 1; row <= static_cast<INT4>(longest); ++row) {
    bool isBlank = true;
    // A column that ends above the row does not keep it: the row stays when at least one column
    // has a value in it.
    for (const COLUMNINFO* e : created)
      if (static_cast<INT4>(e->u4Length) >= row && !IsMissingRow(*e, row)) isBlank = false;
    blank[static_cast<size_t>(row)] = isBlank;
    any = any || isBlank;
  }
  if (!any) return;
  for (COLUMNINFO* e : created) KeepRows(*e, blank);
}

void CutToRows(COLUMNINFO& e, UINT4 rows) {
  if (e.u4Length <= rows) return;
  e.u4Length = rows;
  // The cut may have dropped missing values, so those in the remaining rows are counted afresh.
  e.u4MissingCount = 0;
  for (INT4 row = 1; row <= static_cast<INT4>(rows); ++row)
    if (IsMissingRow(e, row)) ++e.u4MissingCount;
}

bool Resize(const COLUMNINFO& e, UINT4 rows) {
  const INT4 c = static_cast<INT4>(e.u4WorksheetColumn);
  return e.u4Type == DT_STRING ? mResizeTextColumn(c, static_cast<INT4>(rows), -1) != 0
                               : mResizeColumn(c, static_cast<INT4>(rows)) != 0;
}

bool IsNativeFamily() {
  const UINT4 type = Options().u4DetectedFileType;
  return type == FILE_QXW || type == FILE_QXW_PRE12 || type == FILE_QXT;
}

bool SettleColumn(COLUMNINFO& e) {
  const INT4 c = static_cast<INT4>(e.u4WorksheetColumn);
  if (e.u4Type == DT_DATETIME) {
    // The first row alone decides the format. A column without rows, or with a missing first
    // value, gets the date with time.
    const bool known = e.u4Length > 0 && mGetColCellValue(c, 1, nullptr) != kMissingValue;
    FormatForValue(known ? mGetColCellValue(c, 1, nullptr) : 0, known);
    GiveDateTimeFormat(c);
  }
  if (e.u4Length != 0 && static_cast<UINT4>(mGetRCRowCt(kColumn, c)) != e.u4Length && !Resize(e, e.u4Length))
    return false;
  // Files of the native family declare a column length. A column that declares 10 rows but
  // delivered 8 is resized to 10, and the 2 added rows are counted as missing.
  if (IsNativeFamily() && e.u4Type != DT_STRING && e.u4DeclaredLength != e.u4Length) {
    if (!Resize(e, e.u4DeclaredLength)) return false;
    if (e.u4DeclaredLength > e.u4Length) e.u4MissingCount += e.u4DeclaredLength - e.u4Length;
    e.u4Length = e.u4DeclaredLength;
  }
  // Set after the resizing, when the count is final.
  mSetRCMissingCt(kColumn, c, static_cast<INT4>(e.u4MissingCount));
  return true;
}

}  // namespace

void mApplyMissingConversions(const COLUMNINFO& entry, _DATATYPE& cell) {
  const _EFILEOPTIONS& o = Options();
  if (entry.u4Type != DT_STRING) {
    const bool missing = cell.u4Type == DT_MISSING || cell.u4Type == DT_BLANK;
    // Source kind 0 stands for missing, 1 for a number, 2 for a text; target kind 0 for missing, 1
    // for a number. With source number -99 and target kind 0, a cell of -99 becomes missing.
    if (missing && o.u4NumMissingFromKind == 0 && o.u4NumMissingToKind == 1) {
      SetNumber(cell, o.dNumMissingTo);
    } else if (IsNumberType(cell.u4Type) && o.u4NumMissingFromKind == 1 && cell.dValue == o.dNumMissingFrom) {
      if (o.u4NumMissingToKind == 0) SetMissing(cell);
      else SetNumber(cell, o.dNumMissingTo);
    } else if (IsTextType(cell.u4Type) && o.u4NumMissingFromKind == 2 && o.u4NumMissingToKind == 1 &&
               strncmp(cell.tValue, o.tNumMissingFrom, sizeof cell.tValue) == 0) {
      SetNumber(cell, o.dNumMissingTo);
    }
    return;
  }
  // For a text column, blank text counts as empty just like a missing cell.
  const bool empty = cell.u4Type == DT_MISSING || cell.u4Type == DT_BLANK ||
                     (IsTextType(cell.u4Type) && IsBlank(cell.tValue));
  // A source text that is set must match within 80 characters. When no source text is set, empty
  // cells take the target text instead, provided there is one.
  if (IsTextType(cell.u4Type) && o.tTextMissingFrom[0] && strncmp(cell.tValue, o.tTextMissingFrom, kLongestText) == 0)
    SetText(cell, o.tTextMissingTo);
  else if (empty && !o.tTextMissingFrom[0] && o.tTextMissingTo[0])
    SetText(cell, o.tTextMissingTo);
}

// The number is printed with a period while the separator looked for is the input
// decimal character: with a comma there, the name keeps its nine decimals.
std::string mCellToNameText(const _DATATYPE& cell) {
  std::string text;
  if (cell.u4Type == DT_REAL) {
    char number[64];
    snprintf(number, sizeof number, "%-16.9f", cell.dValue);
    text = number;
    const size_t separator = text.find(mGetInputDecimal());
    // 12.5 is printed as 12.500000000 and padded; trailing zeros and blanks go, leaving "12.5".
    // For 3 the separator is left at the end and goes as well, giving "3".
    if (separator != std::string::npos) {
      while (text.size() > separator + 1 && (text.back() == '0' || text.back() == ' ')) text.pop_back();
      if (text.size() == separator + 1) text.pop_back();
    }
  } else if (cell.u4Type == DT_DATETIME) {
    // Picks a format by the value and leaves it in the shared date/time object, which the print
    // below then uses.
    FormatForValue(cell.dValue, true);
    char printed[kCellTextBytes] = {};
    mTimeFormat(mTimeProgramObject(), cell.dValue, 0, printed);
    text = printed;
  } else if (IsTextType(cell.u4Type)) {
    text.assign(cell.tValue, strnlen(cell.tValue, sizeof cell.tValue));
  }
  if (text.size() > kLongestName) text.resize(kLongestName);
  return text;
}

// Works in place, so the buffer needs room for 31 characters and the terminator. Unlike
// mValidateNameCharacters it replaces bad characters and shows no box.
void mCleanColumnName(char* text) {
  std::string name = TrimmedName(text);
  if (!name.empty() && name[0] == '*') name[0] = '_';
  for (char& ch : name)
    if (IsBadNameCharacter(ch)) ch = '_';
  if (name.empty()) {
    strcpy(text, kUnnamed);
    return;
  }
  strcpy(text, name.c_str());
  mMakeNameUnique(text);
}

void mMakeNameUnique(char* text) {
  if (!mIsNameInUse(text)) return;
  std::string base = text;
  // The underscore is added when it leaves room for a suffix: a taken "Yield" becomes "Yield_0",
  // then "Yield_1" and so on. A name of 31 characters gives up its last one or two to the suffix.
  if (base.size() < kLongestName - 1) base += '_';
  const auto fit = [&base](const std::string& suffix) {
    return base.substr(0, kLongestName - suffix.size()) + suffix;
  };
  for (const char* s = kSuffixes; *s; ++s)
    if (TryName(text, fit(std::string(1, *s)))) return;
  // Two-character suffixes start at "10", after the 36 single ones are used up. If all of these
  // are taken too, the text stays unchanged.
  for (const char* first = kSuffixes + 1; *first; ++first)
    for (const char* second = kSuffixes; *second; ++second)
      if (TryName(text, fit(std::string{*first, *second}))) return;
}

INT4 mIsNameInUse(const char* name) {
  if (!name || IsBlank(name)) return 0;
  const _PREVIEWINFO* p = mEFileRecords().preview.get();
  // Before the sizing pass of a preview the names live in the transfer's own table; otherwise they
  // are looked up among the worksheet's variables.
  if (p && p->i4Preview && !p->i4Sized) return mFindTransferName(name, nullptr);
  INT4 kind = 0, number = 0;
  char text[kLongestName + 1] = {};
  strncpy(text, name, kLongestName);
  return mFindVarByName(text, kind, number) ? 1 : 0;
}

INT4 mValidateNameCharacters(char* text) {
  const std::string name = TrimmedName(text);
  if (!name.empty() && name[0] == '*') {
    Warn("\"" + name + "\" is not a valid column name.");
    return 0;
  }
  for (const char ch : name)
    if (IsBadNameCharacter(ch)) {
      Warn(std::string("\"") + ch + "\" is not a valid character for a variable name.");
      return 0;
    }
  // The trimmed name is written back after all checks have passed, so a refused text stays as the
  // user typed it.
  strcpy(text, name.c_str());
  return 1;
}

INT4 mValidatePreviewName(UINT4 index, char* text, INT4& clash) {
  clash = 0;
  COLUMNINFO* entry = nullptr;
  if (!mEFileGetColumnInfo(index, &entry) || !mValidateNameCharacters(text)) return 0;
  const _PREVIEWINFO& p = Preview();
  UINT4 holder = 0;
  // A column may keep its own name: a holder with the same index is no clash.
  if (*text && mFindTransferName(text, &holder) && holder != index) {
    // Turns the index into a column number counted from 1 behind the merge offset: offset 3 and
    // holder 1 give column 5.
    clash = static_cast<INT4>(p.u4MergeOffset + holder + 1);
    WarnTaken(text, "Column", clash);
    return 0;
  }
  INT4 kind = 0, number = 0;
  // For a merge the worksheet's existing variables are kept, so the name must not be one of theirs
  // either.
  if (*text && p.i4Merge && mFindVarByName(text, kind, number)) {
    clash = number;
    WarnTaken(text, kind == kConstant ? "Constant" : kind == kMatrix ? "Matrix" : "Column", number);
    return 0;
  }
  // The old name leaves the table before the new one is entered, which keeps the table in step
  // with the entry. An empty new name is accepted and enters nothing.
  if (*entry->tName) mRemoveTransferName(entry->tName);
  if (*text && !mEnterTransferName(text, index)) return 0;
  memset(entry->tName, 0, sizeof entry->tName);
  strncpy(entry->tName, text, kLongestName);
  return 1;
}

void mMakeUniqueTextName(char* name, INT4& length, INT4 start, INT4 longest) {
  // The name is read by its length and needs no terminator; its trailing blanks are not part of
  // the base.
  std::string base(name, static_cast<size_t>(std::max(length, 0)));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (INT4 n = start;; ++n) {
    const std::string number = std::to_string(n);
    if (static_cast<INT4>(number.size()) > longest) return;
    // The number replaces the end of the base when there is no room: "Yield" with a longest of 5
    // and number 10 gives "Yie10". Once the number alone is longer than the limit, the search ends
    // with the name unchanged.
    const std::string candidate = base.substr(0, static_cast<size_t>(longest) - number.size()) + number;
    if (mIsNameInUse(candidate.c_str())) continue;
    const INT4 room = length;
    memset(name, ' ', static_cast<size_t>(std::max(room, 0)));
    memcpy(name, candidate.data(), std::min(candidate.size(), static_cast<size_t>(std::max(room, 0))));
    length = static_cast<INT4>(candidate.size());
    return;
  }
}

INT4 mStoreImportedCell(const _DATATYPE& in) {
  // Missing and blank cells are passed over with 1, "go on"; the gap filling below stores them
  // when a later value arrives in the column.
  if (!IsNumberType(in.u4Type) && !IsTextType(in.u4Type)) return 1;
  COLUMNINFO* e = nullptr;
  if (!mEFileGetColumnInfo(in.u4Col, &e)) return 1;
  const _EFILEOPTIONS& o = Options();
  const bool choices = UserChoicesApply();
  if (choices) {
    // A column that the user gave no place in the worksheet is skipped without stopping the
    // import.
    if (e->u4WorksheetColumn == 0) return 1;
    e->u4Named = 1;  // the name chosen for it goes to the column it makes
  } else if (o.u4VarNames && in.u4Row == o.u4NamesRowIndex) {
    const std::string name = mCellToNameText(in);
    // An existing column keeps its type and length and changes its name alone; otherwise the entry
    // starts anew as text until the first data cell settles its type.
    if (e->u4Created) {
      memset(e->tName, 0, sizeof e->tName);
      strncpy(e->tName, name.c_str(), kLongestName);
    } else {
      mResetColumnEntry(in.u4Col, DT_STRING, name.c_str());
    }
    mCleanColumnName(e->tName);
    NameWorksheetColumn(e->u4WorksheetColumn, e->tName);
    e->u4Named = 1;
  }
  // Tested after the names row, since that row may lie above the first data row.
  if (in.u4Row < o.u4FirstRowIndex) return 1;
  if (!e->u4Created) {
    if (!choices) {
      // Without user choices the first data cell decides the type. A named entry is not reset
      // here, which would lose the name from the names row.
      if (!e->u4Named) mResetColumnEntry(in.u4Col, in.u4Type, "        ");
      e->u4Type = in.u4Type;
    }
    // Date texts are stored as date/time values, so the column is made with that type.
    if (e->u4Type == DT_DATETEXT) e->u4Type = DT_DATETIME;
    if (!CreateColumn(*e)) return 0;
  }
  // With first data row 2, file row 5 becomes worksheet row 4.
  const INT4 row = static_cast<INT4>(in.u4Row - o.u4FirstRowIndex + 1);
  // If the column holds 3 rows and the value belongs in row 6, rows 4 and 5 are filled first. The
  // fillers go through the same conversions, so a replacement chosen for missing values applies to
  // them.
  for (INT4 gap = static_cast<INT4>(e->u4Length) + 1; gap < row; ++gap) {
    _DATATYPE missing{};
    if (!ConvertAndStore(*e, missing, gap)) return 0;
  }
  // The conversions change the cell in place, so they work on a copy.
  _DATATYPE cell = in;
  if (!ConvertAndStore(*e, cell, row)) return 0;
  if (e->u4Type == DT_DATETIME) GiveDateTimeFormat(static_cast<INT4>(e->u4WorksheetColumn));
  // A cell for an earlier row does not shorten the column.
  e->u4Length = std::max(e->u4Length, static_cast<UINT4>(row));
  return 1;
}

INT4 mFinishImport() {
  const std::vector<COLUMNINFO*> created = CreatedColumns();
  const _EFILEOPTIONS& o = Options();
  // Blank rows go before the row limit is applied, so the limit counts the rows that are kept.
  // Settling comes last because it resizes the columns to these final lengths.
  if (o.u4IgnoreBlankRows) RemoveBlankRows(created);
  // A limit of 0 means no limit.
  if (o.u4NumberOfRows)
    for (COLUMNINFO* e : created) CutToRows(*e, o.u4NumberOfRows);
  for (COLUMNINFO* e : created)
    if (!SettleColumn(*e)) return 0;
  return 1;
}
