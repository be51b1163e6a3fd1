// The LET store: the value on top of the operand stack goes into the target below
// it: a whole column, one entry of a column, or a stored constant.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "qvxconsts.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkAreaMemory.h"
#include "compute/WorkAreaRoom.h"
#include "datacmd/LetCommand.h"
#include "datacmd/LetLanguage.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableRef.h"
#include "interp/CommandKit.h"

namespace {

LetState& St() { return mLetState(); }

constexpr INT4 kWorksheet = 0;
constexpr INT4 kLongestColumnText = 80;  // characters a text column holds at most
constexpr INT4 kNumericFormat = 1;
constexpr INT4 kDateTimeFormat = 3;

INT4 WordsPerRow(INT4 width) { return width > 0 ? (width - 1) / 8 + 1 : 1; }

// New storage of `words` words at the top of the work area for a column: the index
// of the word its values follow, or 0 after a work-area failure.
INT4 NewColumnStorage(INT4 words, WorkArea& WORK) {
  INT4 index = 0;
  const INT4 type = kWorkWords;
  WRKGET(words, type, index, WORK);
  if (index <= 0 || mErrorCount() > 0) {
    St().workAreaFailed = 1;
    ++St().fatalErrors;
    ++St().totalErrors;
    return 0;
  }
  return index;
}

// Row i of a text view, blank-padded to `length` characters.
void ReadText(const LetView& view, INT4 i, char* text, INT4 length, const WorkArea& WORK) {
  std::memset(text, ' ', static_cast<size_t>(length));
  std::memcpy(text, view.TextRow(WORK, i), static_cast<size_t>(std::min(view.width, length)));
}

// Writes `text` (width characters) as one row of wordsPerRow words at word `first`.
void WriteTextRow(WorkArea& WORK, INT4 first, INT4 wordsPerRow, const char* text, INT4 width) {
  char* row = WORK.WordChars(first);
  std::memset(row, ' ', static_cast<size_t>(wordsPerRow) * 8);
  std::memcpy(row, text, static_cast<size_t>(std::min(width, wordsPerRow * 8)));
}

// The display format a column target gets after a numeric store.
void NumericTargetFormat(INT4 c, const LetOperand& value) {
  mFSetRCFormatType(c, kNumericFormat);
  if (value.kind == kOperandColumn) {
    mFCopyColFormat(static_cast<INT4>(value.value), c);
    return;
  }
  const INT4 last = St().lastOperation;
  if (last < 25 || last > 30) return;
  if (last == 25 || last == 28) mTimeFmtAddTimeDefault();  // NOW, WHEN: a date with its time
  else if (last == 27 || last == 30) mTimeFmtAddAMPMDefault();  // CTIME, TIME
  else mTimeFmtReparseDefault();  // TODAY, DATE: the stored date format, whatever came before
  TimeFormatRecord record{};
  mTimeFormatPackDefault(&record);
  mFSetRCFormatType(c, kDateTimeFormat);
  mFSetRCDateFmt(c, record);
}

void StoreColumn(INT4 c, const LetView& value, const LetOperand& valueOperand, WorkArea& WORK) {
  if (value.length < 1) {
    LETERRAT(9, sev::kSevere, value.position, value.line);
    return;
  }
  const INT4 n = value.length;
  const INT4 width = std::min(value.width, kLongestColumnText);
  const INT4 wordsPerRow = WordsPerRow(width);
  const INT4 words = n * wordsPerRow;
  const INT4 kind = VT_COL;
  INT4 address = 0;      // the word the column's values follow
  INT4 newAddress = 0;   // 0: the column keeps its storage
  // The missing count of the values, when the kernel that wrote them counted it.
  const INT4 knownMissing = value.slot >= 0 && width == 0 ? St().temps[value.slot].missing : -1;
  if (value.slot >= 0 && width == value.width) {
    // A temporary with the column's layout becomes the column's storage as it is.
    LetTempSlot& temp = St().temps[value.slot];
    newAddress = address = temp.index - 1;
    temp.busy = false;
    temp.onStack = false;
  } else {
    const INT4 present = mFGetRCLength(kind, c, kWorksheet);
    address = mFGetRCAddress(kind, c, kWorksheet);
    if (address <= 0 || present < words) {
      newAddress = address = NewColumnStorage(words, WORK);
      if (address == 0) return;
    }
    if (value.first != address + 1) {
      if (width == 0) {
        const double* from = value.Numbers(WORK);
        double* to = WORK.Words(address + 1);
        if (value.step == 0) std::fill(to, to + n, from[0]);
        else std::memmove(to, from, static_cast<size_t>(n) * sizeof(double));
      } else {
        char text[kLetLongestText];
        for (INT4 i = 1; i <= n; ++i) {
          ReadText(value, i, text, kLetLongestText, WORK);
          WriteTextRow(WORK, address + 1 + (i - 1) * wordsPerRow, wordsPerRow, text, width);
        }
      }
    }
  }
  mFSetRCTextWidth(kind, c, kWorksheet, width);
  COLSET(n, c, newAddress);
  if (knownMissing >= 0) mFSetRCMissingCt(kind, c, kWorksheet, knownMissing);
  if (width == 0) NumericTargetFormat(c, valueOperand);
}

// A stored constant or a column entry takes exactly one value: none is error 9 at
// the value, more than one error 23.
bool OneValue(const LetView& value) {
  if (value.length < 1) {
    LETERRAT(9, sev::kSevere, value.position, value.line);
    return false;
  }
  if (value.length > 1) {
    LETERR(23, sev::kSevere);
    return false;
  }
  return true;
}

void StoreConstant(INT4 k, const LetView& value, WorkArea& WORK) {
  if (!OneValue(value)) return;
  if (!value.IsText()) {
    mFSetConstValue(k, value.Numbers(WORK)[0]);
    return;
  }
  // A constant takes the text whole, however wide (a macro's text constant
  // copied holds up to 260 characters).
  INT4 width = std::max(value.width, 1);
  std::vector<char> text(static_cast<size_t>(width));
  ReadText(value, 1, text.data(), width, WORK);
  while (width > 1 && text[static_cast<size_t>(width) - 1] == ' ') --width;  // the constant keeps the text without trailing blanks
  mFSetConstText(k, FSTRING{text.data(), width}, width);
}

// Builds column c anew with `rows` rows of `width` (0 numeric): the old rows copied,
// the others missing or blank. The old values stay readable until then.
bool Rebuild(INT4 c, INT4 rows, INT4 width, INT4& address, WorkArea& WORK) {
  const INT4 kind = VT_COL;
  const INT4 oldRows = mFGetRCRowCt(kind, c, kWorksheet);
  const INT4 oldWidth = mFGetRCTextWidth(kind, c, kWorksheet);
  const INT4 oldAddress = mFGetRCAddress(kind, c, kWorksheet);
  const INT4 wordsPerRow = WordsPerRow(width);
  const INT4 start = NewColumnStorage(rows * wordsPerRow, WORK);
  if (start == 0) return false;
  for (INT4 i = 1; i <= rows; ++i) {
    if (width == 0) {
      WORK.SetWord(start + i, i <= oldRows ? WORK.Word(oldAddress + i) : LetMissing());
      continue;
    }
    char text[kLetLongestText];
    std::memset(text, ' ', sizeof text);
    if (i <= oldRows) std::memcpy(text, WORK.WordChars(oldAddress + 1 + (i - 1) * WordsPerRow(oldWidth)),
                                  static_cast<size_t>(oldWidth));
    WriteTextRow(WORK, start + 1 + (i - 1) * wordsPerRow, wordsPerRow, text, width);
  }
  mFSetRCTextWidth(kind, c, kWorksheet, width);
  COLSET(rows, c, start);
  address = start;
  return true;
}

// The missing count of a numeric column of `rows` rows, `known` before (-1 unknown),
// once row r, which held `old`, holds `number`: followed from the one value while it
// is known; rows added below r are missing. A value beyond the big-value limit leaves
// it unknown: the next count converts that value to missing and says so.
INT4 MissingAfterEntry(INT4 known, INT4 rows, INT4 r, double old, double number) {
  const double missingValue = kMissingValue;  // as the count takes it
  if (known < 0 || (std::fabs(number) > GETBIG() && number != missingValue)) return -1;
  INT4 missing = known + (number == missingValue ? 1 : 0);
  if (r > rows) missing += r - rows - 1;
  else if (old == missingValue) --missing;
  return missing;
}

// An entry store of a statement that runs while columns hold room to grow in, and
// that needs more words than are free at the top: the statement's temporaries are
// given back (the value has been read) and every room with them, so that the store
// finds the words it would find had no room been kept.
void FreeRoomFor(int64_t words, WorkArea& WORK) {
  if (!mWorkRoomsHeld() || St().topAtStart < kWorkBottom ||
      words <= static_cast<int64_t>(std::min(WORK.size, WORK.limit)) - WORK.top)
    return;
  for (LetTempSlot& temp : St().temps) temp = LetTempSlot{};
  WRKSTP(St().topAtStart, WORK);
  WRKSQZ(WORK);
}

// Row r of text column c holds a text: not only blanks, as the missing count takes it.
bool TextCellHolds(INT4 c, INT4 r) {
  char cell[kLongestColumnText + 1];
  return mGetColCellText(c, r, nullptr, cell, static_cast<INT4>(sizeof cell)) > 0;
}

// Text column c of `rows` rows of `width` whose values follow word `address` and end
// where this statement's words begin is lengthened to r rows in place, the new rows
// blank: the statement's words are given back first (the value has been read), so
// that the column ends at the top. Only when the words a new copy of the column
// would take are free, so that the store succeeds exactly where a copy would.
bool GrowTextAtTop(INT4 c, INT4 r, INT4 rows, INT4 width, INT4 address, WorkArea& WORK) {
  const INT4 wordsPerRow = WordsPerRow(width);
  const int64_t words = static_cast<int64_t>(r) * wordsPerRow;
  const INT4 top = St().topAtStart;
  if (rows < 1 || width < 1 || address < kWorkBottom || top < kWorkBottom || top > WORK.top ||
      address + static_cast<int64_t>(rows) * wordsPerRow != top || words > kWorkIndexLimit - 2 ||
      static_cast<int64_t>(WORK.top) + words + 1 > std::min(WORK.limit, WORK.size))
    return false;
  const INT4 more = static_cast<INT4>(words) - rows * wordsPerRow;
  if (!mVirtualAllocWithRetry(top, more)) return false;
  for (LetTempSlot& temp : St().temps) temp = LetTempSlot{};
  WRKSTP(top, WORK);
  char* added = WORK.WordChars(top + 1);
  std::memset(added, ' ', static_cast<size_t>(more) * 8);
  WORK.top = top + more;
  COLSET(r, c, 0);
  return true;
}

// Text column c of `width` lengthened to r rows in its room, or moved to new storage
// with room, as a numeric column grows (compute/WorkAreaRoom.h), in a statement that
// reads single entries. Only when the words a new copy of the column would take are
// free, so that the store succeeds exactly where a copy would.
bool GrowTextInRoom(INT4 c, INT4 r, INT4 width, WorkArea& WORK) {
  const int64_t words = static_cast<int64_t>(r) * WordsPerRow(width);
  return St().scalarTurn && static_cast<int64_t>(WORK.top) + words + 1 <= std::min(WORK.limit, WORK.size) &&
         COLGROWROOM(r, c, WORK);
}

void StoreEntry(INT4 c, INT4 r, const LetView& value, WorkArea& WORK) {
  if (!OneValue(value)) return;
  if (r < 1) {
    LETERR(5, sev::kSevere);
    return;
  }
  const INT4 kind = VT_COL;
  const INT4 rows = mFGetRCRowCt(kind, c, kWorksheet);
  const INT4 width = mFGetRCTextWidth(kind, c, kWorksheet);
  const bool text = value.IsText();
  if (rows > 0 && width > 0 && !text) {
    LETERR(38, sev::kSevere);
    return;
  }
  if (rows > 0 && width == 0 && text) {
    LETERR(39, sev::kSevere);
    return;
  }
  // The value is read before the column's storage changes (it may be this column).
  double number = 0.0;
  char chars[kLetLongestText];
  const INT4 valueWidth = std::min(value.width, kLongestColumnText);
  if (text) ReadText(value, 1, chars, kLetLongestText, WORK);
  else number = value.Numbers(WORK)[0];
  INT4 address = mFGetRCAddress(kind, c, kWorksheet);
  if (!text) {
    // The missing count as it was before the statement's scan made it unknown.
    const INT4 before = St().targetColumn == c ? St().targetMissing : mGetRCMissingCt(kind, c);
    const double old = r <= rows ? WORK.Word(address + r) : kMissingValue;
    const INT4 missing = MissingAfterEntry(before, rows, r, old, number);
    if (r > rows) {
      if (St().scalarTurn ? COLGROWROOM(r, c, WORK) : COLGROW(r, c, WORK)) {
        mFSetRCTextWidth(kind, c, kWorksheet, 0);  // as a rebuild leaves it
        address = mFGetRCAddress(kind, c, kWorksheet);
      } else {
        FreeRoomFor(static_cast<int64_t>(r) + 1, WORK);
        if (!Rebuild(c, r, 0, address, WORK)) return;
      }
    }
    WORK.SetWord(address + r, number);
    mFSetRCMissingCt(kind, c, kWorksheet, missing);
    mColumnValueStored(c, r, old, number, rows, before);
    return;
  }
  const ColumnTextEntry entry = mColumnTextStoring(c, r);
  // The missing count (empty texts) as it was before the statement's scan made it
  // unknown, followed from the one row; -1 leaves it to be counted.
  const INT4 before = St().targetColumn == c ? St().targetMissing : mGetRCMissingCt(kind, c);
  const bool follow = before >= 0 && !mUsesLocalValues();
  const bool oldEmpty = follow && r <= rows && !TextCellHolds(c, r);
  if (r > rows || width < valueWidth) {
    if (width >= valueWidth && (GrowTextAtTop(c, r, rows, width, address, WORK) || GrowTextInRoom(c, r, width, WORK))) {
      address = mFGetRCAddress(kind, c, kWorksheet);
    } else {
      FreeRoomFor(static_cast<int64_t>(std::max(r, rows)) * WordsPerRow(std::max(width, valueWidth)) + 1, WORK);
      if (!Rebuild(c, std::max(r, rows), std::max(width, valueWidth), address, WORK)) return;
    }
  }
  const INT4 columnWidth = mFGetRCTextWidth(kind, c, kWorksheet);
  const INT4 wordsPerRow = WordsPerRow(columnWidth);
  WriteTextRow(WORK, address + 1 + (r - 1) * wordsPerRow, wordsPerRow, chars, columnWidth);
  if (follow) {
    const INT4 added = r > rows ? r - rows - 1 : 0;  // blank rows between the old end and r
    const INT4 missing = before + added - (oldEmpty ? 1 : 0) + (TextCellHolds(c, r) ? 0 : 1);
    mFSetRCMissingCt(kind, c, kWorksheet, missing);
  }
  mColumnTextStored(c, r, entry);
}

// A macro condition's value kept aside instead of stored into a column (see
// LetCommand.h): the words column storage made from it would begin with, as
// StoreColumn lays them out. A temporary whose layout a column takes as it is gives
// its own words; other text is written row by row, padded with blanks.
void KeepConditionValue(const LetView& value, std::vector<double>& values, WorkArea& WORK) {
  if (value.length < 1) {
    LETERRAT(9, sev::kSevere, value.position, value.line);
    return;
  }
  const size_t n = static_cast<size_t>(value.length);
  const INT4 width = std::min(value.width, kLongestColumnText);
  if (width == 0 || (value.slot >= 0 && width == value.width)) {
    const double* from = value.IsText() ? WORK.Words(value.first) : value.Numbers(WORK);
    if (value.step == 0 && !value.IsText()) values.assign(n, from[0]);
    else values.assign(from, from + n);
    return;
  }
  const INT4 wordsPerRow = WordsPerRow(width);
  std::vector<char> rows(n * 8 + static_cast<size_t>(wordsPerRow) * 8);
  char text[kLetLongestText];
  for (INT4 i = 1; static_cast<size_t>(i - 1) * static_cast<size_t>(wordsPerRow) < n; ++i) {
    char* row = rows.data() + static_cast<size_t>(i - 1) * static_cast<size_t>(wordsPerRow) * 8;
    ReadText(value, i, text, kLetLongestText, WORK);
    std::memset(row, ' ', static_cast<size_t>(wordsPerRow) * 8);
    std::memcpy(row, text, static_cast<size_t>(std::min(width, wordsPerRow * 8)));
  }
  values.resize(n);
  std::memcpy(values.data(), rows.data(), n * sizeof(double));
}

}  // namespace

void LetStore(LetOperandStack& stack, WorkArea& WORK) {
  if (stack.count < 2) {
    LetCheck("101200");
    return;
  }
  const LetOperand& valueOperand = stack.entries[stack.count - 1];
  const LetOperand& target = stack.entries[stack.count - 2];
  const bool column = target.kind == kOperandColumn;
  const bool entry = target.kind == kOperandEntry;
  const bool constant = target.kind == kOperandConstant && target.value > -kLetTextIndexBase;
  if (!column && !entry && !constant) {
    LETERRAT(10, sev::kSevere, target.position, target.line);
    return;
  }
  std::vector<double>* conditionValues = mLetConditionTarget().values;
  if (column && static_cast<INT4>(target.value) == kLetConditionValue && conditionValues) {
    LetView value;
    if (!LETOPND(valueOperand, false, value, WORK)) return;
    KeepConditionValue(value, *conditionValues, WORK);
    if (value.slot >= 0 && St().temps[value.slot].busy) LetFreeTemp(value.slot, WORK);
    stack.count -= 2;
    return;
  }
  LetView targetView;
  if (!LETOPND(target, true, targetView, WORK)) return;
  LetView value;
  if (!LETOPND(valueOperand, false, value, WORK)) return;
  if (column) StoreColumn(static_cast<INT4>(target.value), value, valueOperand, WORK);
  else if (entry) StoreEntry(static_cast<INT4>(target.value), target.extra, value, WORK);
  else StoreConstant(targetView.constant, value, WORK);
  if (value.slot >= 0 && St().temps[value.slot].busy) LetFreeTemp(value.slot, WORK);
  stack.count -= 2;
}
