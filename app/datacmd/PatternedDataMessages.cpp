// The entry errors and the help of the text data entry: TSETER and TSETHL (see
// PatternedDataState.h).
#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "datacmd/PatternedDataState.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"

namespace {

// Shows a faulty data line with an X below the item position and the message after it, then
// settles whether the entry can go on. Too many items or no data end it; other errors let an
// interactive user retype from the X, while elsewhere they are counted and the reader aborts. The
// help text is plain output and touches no entry state.
constexpr INT4 kEchoColumns = 79;  // columns of the data line shown above the X
constexpr INT4 kIndent = 10;

// The entry errors by code, 2 to 11.
const char* const kEntryErrors[] = {
    "Parentheses cannot be nested.",
    "Invalid repeat factor.",
    "Unmatched parenthesis.",
    "Too many data items.",
    "No data.",
    "Undefined stored constant.",
    "Invalid stored constant.",
    "Thru construct illegal in TSET",
    "Character string only.",
    "String is missing the right quote.",
};
// Both bounds must match kEntryErrors, since the code minus kFirstCode is the table index: code 4
// gives entry 2.
constexpr INT4 kFirstCode = 2;
constexpr INT4 kLastCode = 11;

void Count() {
  ErrorState& e = mErrorState();
  ++e.IERROR;
  ++e.NOSTOR;
}

}  // namespace

void TSETER(const INT4& code) {
  if (code < kFirstCode || code > kLastCode) {
    mTsetCheck("242800");
    return;
  }
  TextEntryState& s = mTextEntryState();
  const char* line = mParsedCommand().InputLine.data();
  // Trailing blanks are dropped; a wholly blank line ends with length 0.
  INT4 last = kEchoColumns;
  while (last > 0 && line[last - 1] == ' ') --last;
  mPutText(std::string_view(line, static_cast<size_t>(last)));
  OUTFLUSH();
  // Positions count from 1, so position 5 skips 4 columns; the -1 set for missing data skips none.
  if (s.ItemPosition > 1) OUTSKIP(s.ItemPosition - 1);
  mPutForcedLine("X");
  const char* message = kEntryErrors[code - kFirstCode];
  mPutError(message);
  if (code == kTsetThru) OUTFLUSH();
  // This test precedes the interactive one, so these two errors never offer a retype.
  if (code == kTsetTooMany || code == kTsetNoData) {
    s.EntryFailed = 1;
    Count();
    return;
  }
  if (!s.InteractiveEntry) {
    Count();
    return;
  }
  OUTSKIP(kIndent);
  mPutForcedLine("Reenter from X on.");
  // The reader stays inside the open group after this error, so its closing parenthesis is still
  // due.
  if (code == kTsetNested) {
    OUTSKIP(kIndent);
    mPutForcedLine("Closing parenthesis required.");
  }
  RESERR();
  s.NewLineNeeded = 1;
}

void TSETHL() {
  mPutForcedLine(" You are using the TSET command to enter string.");
  mPutText("   1. If you want to TSET more data,");
  mPutForcedLine(" type the string enclosed by double quotes.");
  OUTSKIP(3);
  mPutText("2. If you do not want to TSET more data,");
  mPutForcedLine(" type END.");
  OUTSKIP(3);
  mPutText("3. If you want help on how to use TSET,");
  mPutText(" first type");
  mPutForcedLine(" END");
  OUTSKIP(6);
  mPutText("to terminate the TSET command,");
  mPutForcedLine(" then type HELP TSET.");
}
