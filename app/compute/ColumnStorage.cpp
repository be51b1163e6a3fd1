// Preparing the storage of columns, matrices and text columns, recording storage
// laid out by a command, and erasing or clearing variables (see ColumnStorage.h).
#define QVX_MODULE "ColumnStorage"

#include "compute/ColumnStorage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "compute/ColumnStorageInternal.h"
#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"
#include "worksheet/FormatAccess.h"
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "compute/WorkAreaMemory.h"
#include "compute/WorkAreaRoom.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/Worksheet.h"

namespace {

// The severity of the storage messages: the command fails and stores nothing. The
// messages are named in qvxmessages.h.
constexpr INT4 kLongestText = 80;
constexpr INT4 kWorksheetWord = 0;  // the worksheet word of the by-reference entries (not used)

// Room for `words` new words at the top: checks the limit and has the shell commit
// them. Reports error 29 or 114 and gives false when there is none.
bool TakeRoom(WorkArea& WORK, int64_t words) {
  if (WORK.top + words > WORK.limit) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return false;
  }
  if (!mVirtualAllocWithRetry(WORK.top, static_cast<INT4>(words))) {
    REPERR(msg::kNotEnoughMemory, sev::kSevere);
    return false;
  }
  return true;
}

// Records new storage of the variable at the top and moves top past it.
void RecordNewStorage(WorkArea& WORK, INT4 kind, INT4 number, INT4 words, INT4 columns) {
  const INT4 w = kWorksheetWord;
  mFSetRCAddress(kind, number, w, WORK.top);
  mFSetRCLength(kind, number, w, words);
  mFSetRCColCt(kind, number, w, columns);
  WORK.top += words;
}

// The column goes back to the default numeric format keeping its two display
// widths (the column's own reset).
void ResetColumn(INT4 c) {
  if (WorkVariable* column = mFetchRCVariable(VT_COL, c)) static_cast<WorkColumn*>(column)->mResetColumnToNumeric();
}

}  // namespace

namespace columnstorage {

bool WorkAreaInForce(const char* module, UINT4 line) {
  if (mCIsTempCurrentWorksheet() == MFALSE && mInYieldLoop() == MFALSE) return true;
  mAssert("mCIsTempCurrentWorksheet( ) == MFALSE && mInYieldLoop() == MFALSE", module, line, MFALSE, 0);
  return false;
}

void RecordChange(INT4 kind, INT4 number) {
  const INT4 w = kWorksheetWord;
  VARCHG(kind, number, w);
}

}  // namespace columnstorage

using columnstorage::RecordChange;
using columnstorage::WorkAreaInForce;
using columnstorage::WordsPerRow;

ColumnLengthState& mColumnLengthState() {
  static ColumnLengthState state;
  return state;
}
INT4 mGetHighestLength() { return mColumnLengthState().highestLength; }
void mSetHighestLength(INT4 length) { mColumnLengthState().highestLength = length; }

// ------------------------------------------------------------------------ COLALC

// The missing count and text width become unknown and 0 only once the storage is
// sure: after an error the column keeps its previous storage fields.
void COLALC(const INT4& n, const INT4& c, const INT4& options, const INT4& fresh, WorkArea& WORK) {
  const INT4 w = kWorksheetWord;
  const bool report = !(n == 0 && mGetRCLength(VT_COL, c) == 0);
  if (n < 0) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  if (!(options & 1)) ResetColumn(c);
  if (!mWorkGuardIntact(WORK)) {
    mBookCheck("011100");
    return;
  }
  if (c < 1 || c > MAXCOL) {
    mBookCheck("011200");
    return;
  }
  if (mErrorState().NOSTOR == 0) {
    const bool reuse = fresh == 0 && mGetRCLength(VT_COL, c) >= n;
    if (!reuse && !TakeRoom(WORK, n)) return;
    mFSetRCMissingCt(VT_COL, c, w, -1);
    mFSetRCTextWidth(VT_COL, c, w, 0);
    mSetHighestLength(std::max(mGetHighestLength(), n));
    if (reuse) {
      mFSetRCLength(VT_COL, c, w, n);
      mFSetRCColCt(VT_COL, c, w, 1);
    } else {
      RecordNewStorage(WORK, VT_COL, c, n, 1);
    }
  }
  if (report) RecordChange(VT_COL, c);
  if (n > 0 && !(options & 2)) {
    mFClearColumnMark(c);
    mFNoteColumnChanged(c);
  }
}

// ------------------------------------------------------------------------ MATALC

void MATALC(const INT4& r, const INT4& c, const INT4& m, const INT4& zero, const INT4& fresh, WorkArea& WORK) {
  const INT4 w = kWorksheetWord;
  if (zero != 0) {
    mBookCheck("020900");
    return;
  }
  if (mErrorState().IERROR > 0) return;
  if (static_cast<double>(r) * static_cast<double>(c) >= GETIMAX()) {
    mBookCheck("021100");
    return;
  }
  if (!((r > 0 && c > 0) || (r == 0 && c == 0))) {
    mBookCheck("021200");
    return;
  }
  if (m < 1 || m > MAXMAT) {
    mBookCheck("021300");
    return;
  }
  const INT4 words = r * c;
  const bool report = !(words == 0 && mGetRCLength(VT_MAT, m) == 0);
  const bool reuse = fresh == 0 && mGetRCLength(VT_MAT, m) >= words;
  if (!reuse && !TakeRoom(WORK, words)) return;
  mFSetRCMissingCt(VT_MAT, m, w, -1);
  mFSetRCTextWidth(VT_MAT, m, w, 0);
  if (reuse) {
    mFSetRCLength(VT_MAT, m, w, words);
    mFSetRCColCt(VT_MAT, m, w, c);
  } else {
    RecordNewStorage(WORK, VT_MAT, m, words, c);
  }
  if (report) RecordChange(VT_MAT, m);
  mSetHighestLength(std::max(mGetHighestLength(), r));
}

// ------------------------------------------------------------------------ TXTALC

void TXTALC(const INT4& n, const INT4& w, const INT4& c, WorkArea& WORK) {
  const INT4 ws = kWorksheetWord;
  if (c < 1 || c > MAXCOL) {
    mBookCheck("178000");
    return;
  }
  if (n < 0 || w < 1 || w > kLongestText) {
    mBookCheck("178100");
    return;
  }
  if (n == 0) {
    mFSetRCTextWidth(VT_COL, c, ws, 0);
    mFSetRCAddress(VT_COL, c, ws, 0);
    mFSetRCLength(VT_COL, c, ws, 0);
    mFSetRCColCt(VT_COL, c, ws, 0);
    mFSetRCMissingCt(VT_COL, c, ws, -1);
    return;
  }
  const int64_t words = static_cast<int64_t>(n) * WordsPerRow(w);
  if (words > kWorkIndexLimit) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  if (!TakeRoom(WORK, words)) return;
  mFSetRCTextWidth(VT_COL, c, ws, w);
  mFSetRCMissingCt(VT_COL, c, ws, -1);
  RecordNewStorage(WORK, VT_COL, c, static_cast<INT4>(words), 1);
  RecordChange(VT_COL, c);
}

// ------------------------------------------------------------------------ COLSET

void COLSET(const INT4& n, const INT4& c, const INT4& start) {
  const INT4 w = kWorksheetWord;
  WorkArea& WORK = mWorkArea();
  if (n < 0) {
    REPERR(msg::kWorksheetTooLarge, sev::kSevere);
    return;
  }
  const bool report = !(n == 0 && mGetRCLength(VT_COL, c) == 0);
  if (c < 1 || c > MAXCOL) {
    mBookCheck("065000");
    return;
  }
  if (start != 0 && start < kWorkBottom) {
    mBookCheck("065100");
    return;
  }
  const INT4 width = mGetRCTextWidth(VT_COL, c);
  const INT4 words = n * WordsPerRow(width);
  mFSetRCLength(VT_COL, c, w, words);
  mFSetRCColCt(VT_COL, c, w, 1);
  if (start != 0) mFSetRCAddress(VT_COL, c, w, start);
  if (words == 0) mFSetRCAddress(VT_COL, c, w, 0);
  WORK.top = std::max(WORK.top, mGetRCAddress(VT_COL, c) + words);
  if (width == 0) mFSetRCMissingCt(VT_COL, c, w, -1);
  if (report) RecordChange(VT_COL, c);
}

// ------------------------------------------------------------------------ COLGROW

namespace {

// Column c, of `length` words whose values follow word `start`, now holds `words`
// words: the rows after the old ones are missing, or blank in a text column.
void Lengthen(INT4 c, INT4 start, INT4 length, INT4 words, bool text, WorkArea& WORK) {
  if (text) {
    std::memset(WORK.WordChars(start + length + 1), ' ', static_cast<size_t>(words - length) * 8);
  } else {
    double* added = WORK.Words(start + length + 1);
    std::fill(added, added + (words - length), kMissingValue);
  }
  mFSetRCLength(VT_COL, c, kWorksheetWord, words);
  RecordChange(VT_COL, c);
}

// The capacity new storage for n words takes when it may have room: twice the words
// (at least 64), when that leaves the free words above all room kept at least twice
// the room and the margin; else n.
INT4 CapacityWithRoom(INT4 n, const WorkArea& WORK) {
  const int64_t capacity = std::max<int64_t>(2 * static_cast<int64_t>(n), 64);
  const int64_t room = WRKROOMS() + capacity - n;
  const int64_t free = static_cast<int64_t>(std::min(WORK.size, WORK.limit)) - WORK.top - capacity;
  if (capacity > kWorkIndexLimit - 2 || free < 2 * room + kWorkRoomMargin) return n;
  return static_cast<INT4>(capacity);
}

// Column c lengthened to n rows: numeric columns by either entry, text columns only
// with room (rows of a text column take whole words each).
bool Grow(INT4 n, INT4 c, WorkArea& WORK, bool room) {
  if (c < 1 || c > MAXCOL) return false;
  const INT4 width = mGetRCTextWidth(VT_COL, c);
  if (width != 0 && !room) return false;
  const INT4 length = mGetRCLength(VT_COL, c);
  const INT4 start = mGetRCAddress(VT_COL, c);
  const int64_t perRow = WordsPerRow(width);
  if (length < 1 || start < kWorkBottom || n <= length / perRow || n * perRow > kWorkIndexLimit - 2) return false;
  const INT4 words = static_cast<INT4>(n * perRow);
  const bool text = width != 0;
  const INT4 capacity = WRKCAP(c, WORK);
  if (words <= capacity) {  // the room taken before holds the new rows
    Lengthen(c, start, length, words, text, WORK);
    return true;
  }
  if (start + capacity == WORK.top) {  // the storage ends at the top: it grows there
    const INT4 more = words - capacity;
    if (static_cast<int64_t>(WORK.top) + more > WORK.limit || !mVirtualAllocWithRetry(WORK.top, more)) return false;
    WORK.top += more;
    Lengthen(c, start, length, words, text, WORK);
    WRKROOM(c, 0);
    return true;
  }
  if (!room) return false;
  // New storage with room at the top; the old words are given up at the next pack.
  const INT4 total = CapacityWithRoom(words, WORK);
  if (total <= words || static_cast<int64_t>(WORK.top) + total > WORK.limit || !mVirtualAllocWithRetry(WORK.top, total))
    return false;
  const INT4 newStart = WORK.top;  // the values follow the old top
  WORK.top += total;
  WORK.MoveWords(newStart + 1, start + 1, length);
  mFSetRCAddress(VT_COL, c, kWorksheetWord, newStart);
  Lengthen(c, newStart, length, words, text, WORK);
  WRKROOM(c, total);
  return true;
}

}  // namespace

bool COLGROW(const INT4& n, const INT4& c, WorkArea& WORK) { return Grow(n, c, WORK, false); }
bool COLGROWROOM(const INT4& n, const INT4& c, WorkArea& WORK) { return Grow(n, c, WORK, true); }

// ----------------------------------------------------------------- VARERA, VARCLR

namespace {

// The value steps shared by VARERA and VARCLR; false for an unknown kind.
bool GiveUpValues(INT4 kind, INT4 number, WorkArea& WORK, const char* unknownKindLocation) {
  const INT4 zero = 0;
  switch (kind) {
    case VT_CONST:
      mSetConstValue(number, GETUNSET());
      return true;
    case VT_COL:
      COLALC(zero, number, zero, zero, WORK);
      return true;
    case VT_MAT:
      MATALC(zero, zero, number, zero, zero, WORK);
      return true;
    default:
      mBookCheck(unknownKindLocation);
      return false;
  }
}

}  // namespace

// The variable is saved with its values into the undo snapshot first, so that
// Undo can bring an erased variable back whole.
void VARERA(const INT4& kind, const INT4& number, const INT4&, WorkArea& WORK) {
  WorkVariable* variable = mFindRCVariable(kind, number);
  if (!variable) return;
  mSaveVariableRefForUndo(&variable->ref, MFALSE);
  variable->mSetVariableNameUnchecked("", MTRUE);
  RecordChange(kind, number);
  if (!GiveUpValues(kind, number, WORK, "356900")) return;
  if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mDeleteVariable(kind, number);
}

void VARCLR(const INT4& kind, const INT4& number, const INT4&, WorkArea& WORK) {
  if (!mRCExists(kind, number)) return;
  GiveUpValues(kind, number, WORK, "361000");
}

// ------------------------------------------------------------------ plain entries

MBOOL mAllocColumn(INT4 c, INT4 n, INT4 flags) {
  if (!WorkAreaInForce(QVX_MODULE, __LINE__)) return MFALSE;
  const INT4 options = 2 + (flags & 1);
  const INT4 fresh = (flags & 2) ? 0 : 1;
  COLALC(n, c, options, fresh, mWorkArea());
  return mErrorState().IERROR == 0 ? MTRUE : MFALSE;
}

MBOOL mAllocMatrix(INT4 m, INT4 r, INT4 c, INT4 flags) {
  if (!WorkAreaInForce(QVX_MODULE, __LINE__)) return MFALSE;
  const INT4 zero = 0;
  const INT4 fresh = (flags & 2) ? 0 : 1;
  MATALC(r, c, m, zero, fresh, mWorkArea());
  return mErrorState().IERROR == 0 ? MTRUE : MFALSE;
}

MBOOL mAllocTextColumn(INT4 c, INT4 n, INT4 w, INT4) {
  if (!WorkAreaInForce(QVX_MODULE, __LINE__)) return MFALSE;
  TXTALC(n, w, c, mWorkArea());
  return mErrorState().IERROR == 0 ? MTRUE : MFALSE;
}

void mEraseVariable(INT4 kind, INT4 number) {
  const INT4 w = kWorksheetWord;
  VARERA(kind, number, w, mWorkArea());
}

void mClearVariable(INT4 kind, INT4 number) {
  if (!WorkAreaInForce(QVX_MODULE, __LINE__)) return;
  const INT4 w = kWorksheetWord;
  VARCLR(kind, number, w, mWorkArea());
}

INT4 mGetWordsPerRow(INT4 kind, INT4 number, Worksheet*) {
  return kind == VT_COL ? WordsPerRow(mGetRCTextWidth(kind, number)) : 1;
}
