// Command arguments as command code sees them (see CommandArguments.h).
#include "interp/CommandArguments.h"

#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/InterpreterAccess.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/TextArguments.h"
#include "qvxmessages.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kLiteral = 1;
constexpr INT4 kReaderBuffer = 120;        // the reader's text buffers

// Kind code of argument i; 0 (no kind) outside the argument slots.
INT4 ArgumentKind(INT4 i) { return i >= 1 && i <= MAXARG ? GETAKIND(i) : 0; }

// Reads the text of argument i (a text argument) into the 120-character buffer as
// ARGMIS and ARGDAT do; result: the characters read.
INT4 ReadTextArgument(INT4 i, char* buffer, WorkArea& WORK) {
  // Blanks the whole buffer first: KTXGET writes no further than the text's length, but ARGDAT
  // hands all 120 characters to the date/time parser.
  std::memset(buffer, ' ', kReaderBuffer);
  const INT4 r = TXARGREF(i, WORK);
  const INT4 length = TXARGL80(r, WORK);
  INT4 got = 0;
  KTXGET(r, length, FSTRING{buffer, kReaderBuffer}, got, WORK);
  // ARGMIS uses the count as the end of a range in the buffer, so it must stay within 0 to 120.
  return std::clamp(got, 0, kReaderBuffer);
}

}  // namespace

void ARGLOC(const INT4& i, INT4& location, INT4& inwork) {
  // Tested before GETAKIND, so an index outside 1 to MAXARG never reaches the argument slots.
  if (mErrorState().IERROR > 0 || i < 1 || i > MAXARG) {
    inwork = 0;
    location = MAXCOL + 1;
    return;
  }
  const INT4 kind = GETAKIND(i);
  if (kind == VT_CONST) {
    location = GETAVAL(i);
    inwork = 0;
  } else if (kind == VT_COL || kind == VT_MAT) {
    location = mGetRCAddress(kind, GETAVAL(i));
    inwork = 1;
  } else {
    // Literals end here, as does any kind not handled above: argument 3 gives MAXCON + 3, the word
    // ISTXARG inspects for the text mark.
    location = MAXCON + i;
    inwork = 0;
  }
}

INT4 ISTXARG(const INT4& i, WorkArea& WORK) {
  switch (ArgumentKind(i)) {
    case kLiteral:
      // A literal counts as text only when its slot holds exactly the negated missing value;
      // without a work area it passes for a number.
      return WORK.base && WORK.Word(MAXCON + i) == -kMissingValue ? 1 : 0;
    case VT_CONST: {
      const INT4 k = GETAVAL(i);
      return mIsConstText(k) ? 1 : 0;
    }
    default:
      return -1;
  }
}

INT4 TXARGREF(const INT4& i, WorkArea& WORK) {
  if (ISTXARG(i, WORK) != 1) return 0;
  switch (ArgumentKind(i)) {
    case kLiteral:
      return GETAVAL(i);
    case VT_CONST:
      // The sign tells the two sources apart: stored constant 5 becomes -5, and TXARGLEN and
      // KTXTXT negate it again to find the constant.
      return -GETAVAL(i);
    default:
      mBookCheck("269500");
      return 0;
  }
}

INT4 TXARGLEN(const INT4& r, WorkArea& WORK) {
  if (r > 0) {
    if (!WORK.base || r > WORK.size) return 0;
    const double length = WORK.Word(r);
    // Truncated toward zero; a length word that is no count gives 0.
    return length >= 0.0 && length < 2147483647.0 ? static_cast<INT4>(length) : 0;
  }
  if (r < 0) {
    const INT4 k = -r;
    const INT4 worksheet = 0;
    return mFGetRCTextWidth(VT_CONST, k, worksheet);
  }
  mBookCheck("392900");
  return 0;
}

INT4 TXARGL80(const INT4& r, WorkArea& WORK) { return std::min(TXARGLEN(r, WORK), kLongestTextArgument); }

void KTXTXT(const INT4& r, const INT4& length, FSTRING text, INT4& got, WorkArea& WORK) {
  got = 0;
  if (r > 0) {
    UNPACKTXT(r, length, text, got, WORK);
  } else if (r < 0) {
    const INT4 k = -r;
    // The smaller of the requested length and the caller's buffer, 0 without a buffer, so a
    // constant's text is never asked for beyond the space there is.
    const INT4 room = text.ptText ? std::clamp(length, 0, text.lLength) : 0;
    if (room > 0) mFGetConstText(k, text, got, room);
  } else {
    mBookCheck("390000");
  }
  const INT4 last = text.ptText ? std::min(length, text.lLength) : 0;
  // Positions count from 1: with 5 characters copied and a length of 8, positions 6 to 8 become
  // blank.
  for (INT4 k = std::max(got, 0) + 1; k <= last; ++k) text.ptText[k - 1] = ' ';
}

void KTXGET(const INT4& r, const INT4& length, FSTRING text, INT4& got, WorkArea& WORK) {
  const INT4 n = std::min(length, kLongestTextArgument);
  KTXTXT(r, n, text, got, WORK);
  const INT4 last = text.ptText ? std::min(length, text.lLength) : 0;
  // KTXTXT has filled or blanked positions 1 to n; for a length of 120 this blanks 81 to 120.
  for (INT4 k = std::max(n, 0) + 1; k <= last; ++k) text.ptText[k - 1] = ' ';
}

INT4 ARGMIS(const INT4& i, WorkArea& WORK) {
  const INT4 kind = ArgumentKind(i);
  if (kind != kLiteral && kind != VT_CONST) mBookCheck("351700");
  if (ISTXARG(i, WORK) != 1) return ARGREAL(i, WORK) >= kMissingValue ? 1 : 0;
  char buffer[kReaderBuffer];
  const INT4 got = ReadTextArgument(i, buffer, WORK);
  // all_of holds for an empty range, which is what makes a text of no characters missing.
  return std::all_of(buffer, buffer + got, [](char c) { return c == ' '; }) ? 1 : 0;
}

INT4 ARGDAT(const INT4& i, double& value, WorkArea& WORK) {
  const INT4 kind = ArgumentKind(i);
  if ((kind != kLiteral && kind != VT_CONST) || ISTXARG(i, WORK) != 1) return 0;
  char buffer[kReaderBuffer];
  ReadTextArgument(i, buffer, WORK);
  const INT4 length = kReaderBuffer;
  return mTimeParseFString(FSTRING{buffer, kReaderBuffer}, &length, &value) ? 1 : 0;
}

INT4 TXARGDATE(const INT4& i, double& value, WorkArea& WORK) { return ARGDAT(i, value, WORK); }

void ARGMAT(const INT4& i) {
  // Checked first, so the kind is read only for an argument that exists and at most one of the two
  // errors is recorded.
  if (i < 1 || i > GETNARG()) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
  } else if (GETAKIND(i) != VT_MAT) {
    REPERR(msg::kMatrixWithoutM, sev::kSevere);
  }
}
