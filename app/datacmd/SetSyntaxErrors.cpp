// SETSYNTAXERR: a fault of the SET value syntax, shown under the line it was found
// in (see SetValueSyntax.h).
#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "datacmd/IoBlock.h"
#include "datacmd/SetValueSyntax.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"

namespace {

constexpr INT4 kShownColumns = 79;  // columns of the line shown above the mark
constexpr INT4 kIndent = 10;        // continuation lines of the messages

void Indented(const char* text) {
  OUTSKIP(kIndent);
  mPutForcedLine(text);
}

// The message of a code as an error line ("* ERROR * " and the text, counted as an
// error of the command); two-line messages go on after 10 blanks.
void Message(INT4 code) {
  const char* first = nullptr;
  const char* second = nullptr;
  switch (code) {
    case kSetBadFactor:
      first = "Incorrect character, missing blank,";
      second = "or invalid repeat factor.";
      break;
    case kSetNested: first = "Parentheses cannot be nested."; break;
    case kSetUnmatched: first = "Unmatched parenthesis."; break;
    case kSetTooMany: first = "Too many data items."; break;
    case kSetNoData: first = "No data."; break;
    case kSetUndefinedConstant: first = "Undefined stored constant."; break;
    case kSetInvalidConstant: first = "Invalid stored constant."; break;
    case kSetThruNextLine:
      first = "Thru construct cannot be continued";
      second = "onto a second line.";
      break;
    case kSetIllegalNumber: first = "Illegal number."; break;
    case kSetIllegalThru: first = "Illegal thru construct."; break;
    case kSetBadIncrement: first = "Thru construct has illegal increment."; break;
    case kSetIncrementTooSmall: first = "Increment too small relative to start and end."; break;
    default: first = "Illegal number."; break;
  }
  mPutError(first);
  if (second) Indented(second);
}

}  // namespace

void SETSYNTAXERR(const INT4& code) {
  if (code <= 0) return;
  const ParsedCommand& pc = mParsedCommand();
  const IOBLOCK& io = mIoBlock();
  INT4 shown = std::min(pc.InputEnd, kShownColumns);
  while (shown > 0 && pc.InputLine[static_cast<size_t>(shown - 1)] == ' ') --shown;
  mPutText(std::string_view(pc.InputLine.data(), static_cast<size_t>(std::max(shown, 0))));
  OUTFLUSH();
  if (io.TokenStart > 2) OUTSKIP(io.TokenStart - 2);
  mPutForcedLine("X");
  Message(code);
  if (code == kSetTooMany || code == kSetNoData) return;  // the entry has failed; no re-entry
  if (!io.InteractiveReentry) return;                     // the error stays counted: the entry stops
  Indented("Reenter from X on.");
  if (code == kSetNested) Indented("Closing parenthesis required.");
  RESERR();
  mIoBlock().NeedNewLine = 1;
}
