// The in-cell edit control's text accepted into the active cell, and the cell's text
// loaded into the control (see CellEdits.h).
#define QVX_MODULE "CellEntry"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "dataedit/CellEdits.h"
#include "dataedit/DataEditorServices.h"
#include "graphlib/GraphLibraryServices.h"
#include "interp/DispatchSwitches.h"
#include "interp/InterpreterAccess.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableNames.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kCategory = 16;  // the data editor's messages
constexpr INT4 kNotValid = 1, kNumericValue = 4, kNumericCharacter = 7, kTooLong = 10, kTooLarge = 18,
               kTooSmall = 19, kOnlySpaces = 23, kDateTime = 31;
constexpr double kLargest = 1e18;   // magnitudes typed into cells: at most this
constexpr double kSmallest = 1e-38;  // and, unless zero, at least this

HWND EditControl() { return static_cast<HWND>(mReadCurrentDE().hCellEdit); }

// Hands back a std::string, so the text outlives the local buffer it was loaded into; ShowNotValid
// puts it into message 4097 (4096 + kNotValid) as the noun beside the refused text.
std::string Noun(INT4 code) {
  char noun[kDEMessageSize];
  mDELoadMessageText(noun, kCategory, code);
  return noun;
}

void ShowNotValid(const char* text, INT4 nounCode) {
  mDESetMessageArgs(text, Noun(nounCode).c_str(), nullptr, nullptr);
  mDEShowMessage(kCategory, kNotValid);
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void StripTrailing(char* text) {
  size_t n = std::strlen(text);
  while (n > 0 && IsWhite(text[n - 1])) --n;
  text[n] = '\0';
}

// Removes blanks only: a leading tab stays in place, and the character check in
// mDEAcceptNumericEntry then refuses the entry. The move includes the terminating zero, and source
// and target overlap, hence memmove.
void StripLeadingBlanks(char* text) {
  size_t skip = 0;
  while (text[skip] == ' ') ++skip;
  if (skip) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

// The digits typed after the input decimal separator, up to the first other
// character (at most 31).
INT4 TypedDecimals(const char* text) {
  const char* point = std::strchr(text, mGetInputDecimal());
  if (!point) return 0;
  INT4 n = 0;
  for (const char* p = point + 1; *p >= '0' && *p <= '9' && n < 31; ++p) ++n;
  return n;
}

// Recomputes the column's automatic format and repaints its cells when it changed.
void RecomputeFormat(INT4 col) {
  mColumnEmptied(col);
  if (mColumnChanged(col)) mFDERedrawColumn(col);
}

// The automatic format follows a stored number when the entry needs more room.
void AdjustFormat(INT4 col, INT4 row, const char* entry, double value, bool missing) {
  if (!mGetRCAutomatic(VT_COL, col)) {
    if (!mGetRCHasData(VT_COL, col)) mColumnEmptied(col);
    return;
  }
  if (!mGetRCHasData(VT_COL, col)) return RecomputeFormat(col);
  if (missing) return;
  const INT4 decimals = TypedDecimals(entry);
  const INT4 type = mGetRCFormatType(VT_COL, col);
  const INT4 digits = mGetRCIntDigits(VT_COL, col);
  const double magnitude = std::fabs(value);
  // The cheap tests come first, and the cell is formatted only if none of them holds. With 3
  // integer digits, 1000 asks for a new format (10^3 <= 1000) and 999 does not; -999 typed without
  // decimals needs 3 + 1 places and asks for one when the display width is 3. Three typed decimals
  // in a column showing two do so for every format type.
  const bool recompute =
      decimals > mGetRCDecimals(VT_COL, col) || (magnitude >= 1e10 && type != 2) ||
      (type != 2 && magnitude > 1 && digits < 7 && std::pow(10.0, digits) <= magnitude) ||
      (type != 2 && decimals == 0 && digits + (value < 0 ? 1 : 0) > mGetRCDisplayWidth(VT_COL, col)) ||
      // The value as the column shows it must fit its display width: a negative
      // value with the column's decimals (-2 shown as -2.0 in a width of 3) would
      // otherwise be cut to "->>" in the Data window and in PRINT.
      (type != 2 && mFDEFormatNumericCell(col, row) > mGetRCDisplayWidth(VT_COL, col));
  if (recompute) RecomputeFormat(col);
}

// Gives an empty string, never null, when there is no worksheet, no such column or no name.
// Otherwise it points at the variable's own name, so use it before the variable can change.
const char* ColumnName(INT4 col) {
  const Worksheet* worksheet = mGetCurrentWorksheet();
  const WorkVariable* variable = worksheet ? worksheet->mFindVariable(col, VT_COL) : nullptr;
  return variable && variable->name ? variable->name : "";
}

// The date/time parse of a typed text: with the column's own format for a
// date/time column; else with the user's date format and " h:mm", unless the column
// had data and still has rows (then the format in use stays).
bool ParseDateTime(INT4 col, char* text, bool dateColumn, bool hadData, double& value) {
  mTimeCls* object = mTimeProgramObject();
  if (dateColumn) {
    TimeFormatRecord record{};
    mGetRCDateFmt(VT_COL, col, &record);
    mTimeFmtUnpack(object, &record);
  } else {
    // An undated column gets the time part added to the program's shared time object, the same
    // object StoreDateTime packs the column's format from; the parse therefore has to come before
    // the store. The trimmed copy serves only to turn away a blank text, while mTimeParse receives
    // the text as typed.
    if (!(hadData && mGetRCRowCt(VT_COL, col) > 0)) mTimeFmtAddTime(object);
    std::string trimmed = text;
    while (!trimmed.empty() && IsWhite(trimmed.back())) trimmed.pop_back();
    if (trimmed.empty()) return false;
  }
  return mTimeParse(object, text, &value) != 0;
}

void StoreDateTime(INT4 col, INT4 row, double value, bool dateColumn, bool hadData) {
  // The value goes in first: if that fails, the column's type and date format stay as they were.
  if (!mDECellOp(col, row, replaceOp, &value, 8, MFALSE)) return;
  mColumnEmptied(col);
  mSetRCFormatType(VT_COL, col, 3);
  // A column that was not date/time takes over the format just used for parsing only if it had no
  // data before or now has a single row, so that an entry among several existing rows does not
  // replace the format in use.
  if (!dateColumn && (!hadData || mGetRCRowCt(VT_COL, col) == 1)) {
    TimeFormatRecord record{};
    mTimeFormatPack(mTimeProgramObject(), &record);
    mSetRCDateFmt(VT_COL, col, &record);
  }
  if (!dateColumn) mColumnChanged(col);
}

// A data row's entry: by the column's type, a number, a date/time or a text.
MBOOL AcceptDataEntry(INT4 col, INT4 row, char* text) {
  const bool numeric = mIsRCNumericFormat(VT_COL, col) != 0;
  const bool textColumn = mIsRCTextFormat(VT_COL, col) != 0;
  const bool dateColumn = mIsRCDateTime(VT_COL, col) != 0;
  const bool untyped = (!numeric && !textColumn && !dateColumn) || mGetRCFormatType(VT_COL, col) == 4;
  // Read before anything is stored, as is the type below: the later steps need to know what the
  // column was before this entry changed it.
  const bool hadData = mGetRCHasData(VT_COL, col) != 0;
  const INT4 type = mGetRCFormatType(VT_COL, col);
  if (untyped) {
    // The numeric attempt strips its text in place, so it works on a copy and leaves the original
    // for the date/time and text attempts.
    char copy[kDECellChars + 1];
    std::snprintf(copy, sizeof copy, "%s", text);
    MBOOL valid = MFALSE, stored = MFALSE;
    mDEAcceptNumericEntry(copy, valid, stored, MFALSE);
    // Valid but not stored means a number out of range or a failed store. Returning here keeps
    // such an entry, 1e20 for example, from being stored as text instead.
    if (valid) return stored;
  }
  if (dateColumn || untyped) {
    double value = 0;
    if (ParseDateTime(col, text, dateColumn, hadData, value)) {
      StoreDateTime(col, row, value, dateColumn, hadData);
      return MTRUE;
    }
    if (dateColumn) {
      ShowNotValid(text, kDateTime);
      return MFALSE;
    }
  }
  if (textColumn || untyped) {
    const MBOOL stored = mDECellOp(col, row, replaceOp, text, static_cast<INT4>(std::strlen(text)), MTRUE);
    if (stored) {
      mColumnEmptied(col);
      if (type != 0) mColumnChanged(col);
    }
    return stored;
  }
  MBOOL valid = MFALSE, stored = MFALSE;
  mDEAcceptNumericEntry(text, valid, stored, MTRUE);
  return stored;
}

// Accepts the control's text into the active cell.
MBOOL AcceptCell(INT4 col, INT4 row) {
  if (!mDECanEditWorksheet()) return MFALSE;
  if (!mReadCurrentDE().bIsCellActive) return MTRUE;
  // Has to precede the reading of the control: GetWindowTextA cuts a longer text to the buffer
  // without an error, and the shortened entry would be stored.
  if (!mDECheckEditLength(0)) return MFALSE;
  char text[kDECellChars + 1] = {};
  // A placeholder blank the user has not typed over stands for an empty cell.
  if (HWND edit = EditControl(); edit && !mReadCurrentDE().bPlaceholderText) GetWindowTextA(edit, text, sizeof text);
  // An empty entry below the column's end must not lengthen it: with 5 rows, leaving row 8 empty
  // changes nothing, while an empty entry in row 5 goes on to be stored. Row 0 never stops here,
  // so an empty name reaches mDEAcceptColumnName.
  if (text[0] == '\0' && row > mGetRCRowCt(VT_COL, col)) return MTRUE;
  const DE& de = mReadCurrentDE();
  // Compared before the store, against the extent cached by the last mDERefreshDataExtent. An
  // empty worksheet has -1 there, so its first entry counts as past the extent.
  const bool pastExtent = row > de.i4LastRow || col > de.i4LastCol;
  MBOOL result = MFALSE;
  if (row == 0) {
    result = mDEAcceptColumnName(text);
    if (result) mWidenColForText(text, col);  // an automatically widened column fits its name
  } else {
    result = AcceptDataEntry(col, row, text);
  }
  if (pastExtent) mDERefreshDataExtent(MFALSE);
  if (result) mDEAfterCellOperation(col);
  return result;
}

// Inserts or deletes the cell of one column, or of every column with rows (col 0);
// an insertion that fails in one column is taken back from those done before.
MBOOL InsertOrDelete(INT4 col, INT4 row, INT4 operation) {
  const INT4 first = col ? col : mGetFirstVarID(VT_COL);
  const INT4 last = col ? col : mGetLastVarID(VT_COL);
  for (INT4 c = first; c <= last; ++c) {
    // Whole-row operations pass over columns without rows, and the way back below applies the same
    // test, so it visits only columns the insertion was tried on.
    if (col == 0 && mGetRCRowCt(VT_COL, c) == 0) continue;
    const MBOOL isText = operation == deleteOp ? mGetRCFormatType(VT_COL, c) == 0 && mRCExists(VT_COL, c)
                                               : mIsRCTextFormat(VT_COL, c);
    // On a failed insertion the earlier columns have the row deleted again. Outside a paste, a
    // column ending above the row was left alone by the insertion, and the deletion leaves it
    // alone too (see EffectiveOperation).
    if (!mDECellOp(c, row, operation, nullptr, 0, isText)) {
      for (INT4 back = first; operation == insertOp && back < c; ++back)
        if (col != 0 || mGetRCRowCt(VT_COL, back) > 0)
          mDECellOp(back, row, deleteOp, nullptr, 0, mGetRCFormatType(VT_COL, back) == 0);
      return MFALSE;
    }
    mColumnEmptied(c);
  }
  mDERefreshDataExtent(MFALSE);
  mDEAfterCellOperation(col);
  return MTRUE;
}

}  // namespace

MBOOL mDECanEditWorksheet() {
  const INT4 prompt = GETPRMT();
  return (prompt == 1 || prompt == 5) && !mIsCommandRunning() && !mInYieldLoop() && !mInGraphicsPauseMode()
             ? MTRUE
             : MFALSE;
}

void mDECellText(char* buffer, INT4 size) {
  const DE& de = mReadCurrentDE();
  mDECellTextAt(de.i4ActiveCol, de.i4ActiveRow, buffer, size);
}

void mDECellTextAt(INT4 col, INT4 row, char* buffer, INT4 size) {
  // Set first, so that every path that writes nothing, such as a macro's column, a column without
  // data or a row past the end, still returns a terminated empty text.
  buffer[0] = '\0';
  if (mIsMacroLocalVar(VT_COL, col) || mIsMacroVar(VT_COL, col)) return;
  if (row == 0) {
    std::snprintf(buffer, static_cast<size_t>(size), "%.31s", ColumnName(col));
  } else if (!mGetRCMark(VT_COL, col)) {
    std::snprintf(buffer, static_cast<size_t>(size), "N/A");
  } else if (!mGetRCHasData(VT_COL, col)) {
  } else if (mGetRCFormatType(VT_COL, col) == 0) {
    if (row <= mGetRCRowCt(VT_COL, col)) mGetColCellText(col, row, nullptr, buffer, size);
  } else {
    INT4 length = 0;
    mDEFormatNumericCell(col, row, 0, buffer, &length, size);
  }
}

void mDELoadCellEdit(INT4) {
  const DE& de = mReadCurrentDE();
  HWND edit = EditControl();
  if (!de.bIsCellActive || !edit) return;
  char text[kDECellChars + 1];
  mDECellText(text, sizeof text);
  const bool empty = text[0] == '\0';
  // AcceptCell relies on this flag to tell the blank shown for an empty cell from one the user
  // typed. The blank is selected along with everything else, so the first character typed replaces
  // it.
  mSetPlaceholderText(empty ? MTRUE : MFALSE);
  SetWindowTextA(edit, empty ? " " : text);
  SendMessageA(edit, EM_SETSEL, 0, -1);
}

MBOOL mDECheckEditLength(INT4 adding) {
  HWND edit = EditControl();
  const INT4 limit = mReadCurrentDE().i4ActiveRow == 0 ? kDENameChars : kDECellChars;
  INT4 length = edit ? GetWindowTextLengthA(edit) : 0;
  if (adding != 0 && edit) {
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The selection is replaced by the new characters and so does not count: 79 characters with 3
    // selected and 5 to add give 81, which a data row refuses.
    length += adding - static_cast<INT4>(end - start);
  }
  if (length <= limit) return MTRUE;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(limit));
  mDESetMessageArgs(digits, nullptr, nullptr, nullptr);
  mDEShowMessage(kCategory, kTooLong);
  return MFALSE;
}

MBOOL mDECellOperation(INT4 col, INT4 row, INT4 operation) {
  // The first broken rule is the one reported. Row 0 holds names and can only be replaced, column
  // 0 means whole rows and can only be inserted or deleted, and rows may not move while a cell is
  // active, since the control's text belongs to that position.
  const char* broken = nullptr;
  if (!row && !col) broken = "row || col";
  else if (!row && operation != replaceOp) broken = "row || operation == replaceOp";
  else if (!col && operation == replaceOp) broken = "col || operation != replaceOp";
  else if (operation != replaceOp && mReadCurrentDE().bIsCellActive) broken = "operation == replaceOp || ! mGetIsCellActive( )";
  if (broken) {
    mAssert(broken, QVX_MODULE, __LINE__, MFALSE, 0);
    return MFALSE;
  }
  return operation == replaceOp ? AcceptCell(col, row) : InsertOrDelete(col, row, operation);
}

// Names the active cell's column and changes the caller's buffer. Leading blanks are left for
// mSetRCNameChecked to deal with.
MBOOL mDEAcceptColumnName(char* text) {
  StripTrailing(text);
  return mSetRCNameChecked(VT_COL, mReadCurrentDE().i4ActiveCol, text);
}

void mDEAcceptNumericEntry(char* text, MBOOL& valid, MBOOL& stored, MBOOL messages) {
  const DE& de = mReadCurrentDE();
  if (!de.bIsCellActive) {
    mAssert("mGetIsCellActive( )", QVX_MODULE, __LINE__, MFALSE, 0);
    valid = stored = MFALSE;
    return;
  }
  valid = stored = MTRUE;
  // Tested before stripping, which would turn a text of blanks into an empty one and store it as a
  // missing value. A truly empty text passes and does become missing.
  if (text[0] != '\0' && std::strspn(text, " ") == std::strlen(text)) {
    if (messages) {
      char row[16], col[16];
      std::snprintf(row, sizeof row, "%ld", static_cast<long>(de.i4ActiveRow));
      std::snprintf(col, sizeof col, "%ld", static_cast<long>(de.i4ActiveCol));
      mDESetMessageArgs(row, col, nullptr, nullptr);
      mDEShowMessage(kCategory, kOnlySpaces);
    }
    valid = stored = MFALSE;
    return;
  }
  StripTrailing(text);
  StripLeadingBlanks(text);
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 32 || c >= 127) {
      const char character[2] = {*p, '\0'};
      if (messages) ShowNotValid(character, kNumericCharacter);
      valid = stored = MFALSE;
      return;
    }
  }
  double value = kMissingValue;
  const bool missing = text[0] == '\0' || std::strcmp(text, "*") == 0;
  if (!missing) {
    // Works on a copy, so that messages show the entry as typed. A d exponent is read as e (1d5 as
    // 1e5), and any n refuses the entry, which keeps "nan" and "inf" from passing as numbers.
    std::string copy = text;
    for (char& c : copy)
      if (c == 'd' || c == 'D') c = 'e';
    if (copy.find_first_of("nN") != std::string::npos || !mIsNumber(copy.c_str(), &value, "*", MTRUE)) {
      if (messages) ShowNotValid(text, kNumericValue);
      valid = stored = MFALSE;
      return;
    }
    const double magnitude = std::fabs(value);
    // Out of range leaves valid at 1 and clears only stored, and the message shows even with
    // messages 0, because the caller will not try another reading. Zero is exempt from the lower
    // limit; 1e18 itself is accepted.
    if (magnitude > kLargest || (magnitude != 0 && magnitude < kSmallest)) {
      char limit[32];
      std::snprintf(limit, sizeof limit, "%1.0E", magnitude > kLargest ? kLargest : kSmallest);
      mDESetMessageArgs(text, limit, nullptr, nullptr);
      mDEShowMessage(kCategory, magnitude > kLargest ? kTooLarge : kTooSmall);
      stored = MFALSE;
      return;
    }
  }
  const INT4 col = de.i4ActiveCol;
  // For an empty entry or "*" the value is still kMissingValue and is stored like any number;
  // AdjustFormat is told so, because a missing value needs no extra room.
  stored = mDECellOp(col, de.i4ActiveRow, replaceOp, &value, 8, MFALSE);
  if (stored) AdjustFormat(col, de.i4ActiveRow, text, value, missing);
}
