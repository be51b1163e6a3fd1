// Bridges between the window side and the statistical side (see
// StatisticalBridges.h).
#include "shell/StatisticalBridges.h"

#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/SessionSwitches.h"
#include "interp/ParsedCommand.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

// The largest value a 32-bit signed integer holds; mSuspendOutputLimits puts it in both limits so
// that no count can exceed them.
constexpr INT4 kUnlimited = 2147483647;
constexpr const char* kModule = "StatisticalBridges";

}  // namespace

// The record is created on the first call and lives until the program ends. Callers get a
// reference to that one object, so what a suspend stores here is what the later restore reads.
GroupLimitSuspension& mGroupLimitSuspension() {
  static GroupLimitSuspension state;
  return state;
}

void mFindDistinctValues(INT4 column, INT4 bIndirectIndex, const INT4* indexArray, INT4 indexCount, INT4 multiplier,
                         INT4 bUpdateGroupID, INT4* groupIdArray, INT4* count, INT4* secondCount) {
  INT4 standIn = 0;
  if (bIndirectIndex && !indexArray) mAssert("! bIndirectIndex", kModule, __LINE__, MFALSE, 0);
  if (bUpdateGroupID && !groupIdArray) mAssert("! bUpdateGroupID", kModule, __LINE__, MFALSE, 0);
  const INT4* rows = indexArray ? indexArray : &standIn;
  INT4* codes = groupIdArray ? groupIdArray : &standIn;
  const INT4 useRows = bIndirectIndex && indexArray ? 1 : 0;
  const INT4 addCodes = bUpdateGroupID && groupIdArray ? 1 : 0;
  INT4 levels = 0, distinct = 0;
  GRPNAM(mGetRCAddress(VT_COL, column), column, mGetRCRowCt(VT_COL, column), useRows, rows, useRows ? indexCount : 0,
         multiplier, mGetRCTextWidth(VT_COL, column), addCodes, codes, levels, distinct, mWorkArea());
  // Either count may be left out by passing a null pointer.
  if (count) *count = levels;
  if (secondCount) *secondCount = distinct;
}

// Formats into a blank-filled field first, because FMTNUM gets a text with an explicit length and
// no terminator. With n = 10 the field is 9 characters wide and the tenth byte is kept for the
// terminator.
void mFormatCellValue(INT4 column, INT4 item, INT4 base, INT4 align, const INT4* format, char* buffer, INT4 n) {
  if (!buffer || n <= 0) return;
  buffer[0] = '\0';
  if (n == 1) return;
  std::string field(static_cast<size_t>(n - 1), ' ');
  const INT4 width = n - 1;
  const INT4 mode = 0;
  FMTNUM(column, item, base, FSTRING{field.data(), width}, width, align, mode, format, mWorkArea());
  // For a field of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole field
  // is erased and the result is an empty string. Leading blanks stay.
  field.erase(field.find_last_not_of(' ') + 1);
  std::memcpy(buffer, field.c_str(), field.size() + 1);
}

void mFChooseColumnFormat(const INT4& column, INT4* format) { COLFMT(column, format, mWorkArea()); }

void mRecordError(INT4 number, INT4 severity) { REPERR(number, severity); }

INT4 mIsProfessionalGraphics() { return mSessionSwitches().ProfessionalGraphics ? 1 : 0; }

INT4 mGetInputLineLength() { return mParsedCommand().InputEnd; }

void mSuspendOutputLimits(bool suspend) {
  if (suspend) {
    // A second suspend must stop here: it would save 2147483647 as the limits to put back, and the
    // real ones would be lost.
    if (mGroupLimitSuspension().suspended) {
      mAssert("! bWasSuppressed", kModule, __LINE__, MFALSE, 0);
      return;
    }
    // The limits have to be saved before the next line overwrites them.
    mGroupLimitSuspension() = {true, mSessionSwitches().groupMaximum, mSessionSwitches().groupWarning};
    mSessionSwitches().groupMaximum = mSessionSwitches().groupWarning = kUnlimited;
    return;
  }
  if (!mGroupLimitSuspension().suspended) {
    mAssert("bWasSuppressed", kModule, __LINE__, MFALSE, 0);
    return;
  }
  mGroupLimitSuspension().suspended = false;
  mSessionSwitches().groupMaximum = mGroupLimitSuspension().maximum;
  mSessionSwitches().groupWarning = mGroupLimitSuspension().warning;
}

// A negative length counts as 0, which still asks for one byte. The extra byte is the one
// mFSetTextHandle needs for its terminator.
void mFAllocTextHandle(MHANDLE* handle, const INT4& length) {
  if (!handle) {
    mAssert("fiStrHandle != 0", kModule, __LINE__, MFALSE, 0);
    return;
  }
  *handle = mAlloc(0, static_cast<size_t>(length < 0 ? 0 : length) + 1, 0);
}

INT4 mFSetTextHandle(MHANDLE* handle, FSTRING text, const INT4& length) {
  if (!handle || !*handle) {
    mAssert("fiStrHandle != 0", kModule, __LINE__, MFALSE, 0);
    return 0;
  }
  const size_t room = mSize(*handle);
  // An empty block has no place even for the terminator, and room - 1 below would wrap to a huge
  // count.
  if (room == 0) return 0;
  std::string value(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  mFStringGet(text, length, value.data(), static_cast<INT4>(value.size()), MTRUE);
  // The text is cut to the block's size: a 6-byte block takes at most 5 characters and the
  // terminator.
  const size_t count = std::min(std::strlen(value.c_str()), room - 1);
  char* block = static_cast<char*>(mLock(*handle));
  if (!block) return 0;
  std::memcpy(block, value.c_str(), count);
  block[count] = '\0';
  mUnlock(*handle);
  return static_cast<INT4>(count);
}

// Clearing the variable after the release makes a second call with it end in the assertion instead
// of freeing the same block twice.
void mFreeTextHandle(MHANDLE* handle) {
  if (!handle || !*handle) {
    mAssert("hFormat != NULL", kModule, __LINE__, MFALSE, 0);
    return;
  }
  mFree(*handle);
  *handle = nullptr;
}
