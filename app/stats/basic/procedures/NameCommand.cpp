// NAME: gives names to columns, stored constants and matrices, read from the raw
// command line in pairs (a variable, then its new name in single quotes) across
// continuation lines.
#include <cctype>
#include <cstring>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/FreeGrammar.h"
#include "interp/InterpreterAccess.h"
#include "interp/ReaderState.h"
#include "interp/MacroArgumentServices.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

namespace {

constexpr INT4 kNameBuffer = 32;  // a name of at most 31 characters, blank padded
constexpr INT4 kLocalMacro = 1;

char At(INT4 position) { return mParsedCommand().InputLine[static_cast<size_t>(position - 1)]; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The position after the command word.
INT4 AfterCommandWord() {
  INT4 p = 1;
  while (p <= mParsedCommand().InputEnd && At(p) == ' ') ++p;
  while (p <= mParsedCommand().InputEnd && IsLetter(At(p))) ++p;
  return p;
}

// Reads the next continuation line; false when there is none to read.
bool NextLine(WorkArea& WORK) {
  if (!mParsedCommand().InputContinues) return false;
  INT4 position = 1, wordEnd = 0;
  const INT4 continuation = 2;
  RDCMD(position, continuation, wordEnd, WORK);
  return mReaderState().EndOfInput == 0;
}

// The end of the significant text of the line: a continuation mark is not text.
INT4 LineEnd() {
  const ParsedCommand& pc = mParsedCommand();
  if (!pc.InputContinues) return pc.InputEnd;
  return At(pc.InputEnd) == '&' ? pc.InputEnd - 1 : pc.InputEnd - 2;
}

bool Variable(INT4 kind) { return kind == kConstant || kind == kColumn || kind == kMatrix; }

enum class Found { kVariable, kEnd, kError };

// Looks from the position for the next variable: a C, K or M reference, a quoted
// existing name or, in a local macro, a macro variable.
Found NextVariable(INT4& p, INT4& kind, INT4& number, WorkArea& WORK) {
  for (;;) {
    INT4 end = LineEnd();
    while (p <= end && At(p) != '\'' && !IsDigit(At(p)) && !(GETMACK() == kLocalMacro && IsLetter(At(p)))) ++p;
    if (p > end) {
      if (!mParsedCommand().InputContinues) return Found::kEnd;
      if (!NextLine(WORK)) {
        Fail(msg::kContinuationNotFound);
        return Found::kError;
      }
      p = 1;
      continue;
    }
    if (At(p) == '\'') {
      INT4 close = 0;
      FINDQUOTE(mParsedCommand().InputLine.data(), end, p, close);
      if (close < 0) {
        Fail(msg::kStrayQuote);
        return Found::kError;
      }
      const INT4 nameOnly = 1;
      ARGQNAME(p, close, nameOnly, FSTRING{nullptr, 0}, 0);
      p = close + 1;
    } else if (IsDigit(At(p))) {
      PARSEARGS(p, WORK);
    } else {
      RESOLVEMVAR(mParsedCommand().InputLine.data(), end, p, kind, number);
      if (!Variable(kind)) {
        Fail(msg::kUndefinedName);
        return Found::kError;
      }
      const INT4 most = kind == kMatrix ? MaxMatrixNumber : MaxVariableNumber;
      if (number < 1 || number > most) {
        Fail(msg::kIncompleteDataLine);
        return Found::kError;
      }
      return Found::kVariable;
    }
    if (Failed()) return Found::kError;
    kind = mParsedCommand().TokenKind;
    number = static_cast<INT4>(mParsedCommand().TokenValue);
    if (!Variable(kind)) {
      Fail(msg::kIllegalArgument);
      return Found::kError;
    }
    return Found::kVariable;
  }
}

// Reads the new name that follows, in single quotes on one line, into the buffer;
// false after an error.
bool NextName(INT4& p, char (&name)[kNameBuffer], INT4& length, WorkArea& WORK) {
  for (;;) {
    const INT4 end = LineEnd();
    while (p <= end && At(p) != '\'' && !IsDigit(At(p))) ++p;
    if (p <= end && IsDigit(At(p))) {
      Fail(msg::kInvalidName);
      return false;
    }
    if (p <= end) break;
    if (!mParsedCommand().InputContinues) {
      Fail(msg::kUnnecessaryArguments);
      return false;
    }
    if (!NextLine(WORK)) {
      Fail(msg::kContinuationNotFound);
      return false;
    }
    p = 1;
  }
  INT4 close = 0;
  FINDQUOTE(mParsedCommand().InputLine.data(), LineEnd(), p, close);
  if (close < 0) {
    Fail(msg::kStrayQuote);
    return false;
  }
  length = close - p - 1;
  if (length >= kNameBuffer) {
    Fail(msg::kInvalidName);
    return false;
  }
  std::memset(name, ' ', sizeof name);
  for (INT4 k = 0; k < length; ++k) name[k] = At(p + 1 + k);
  p = close + 1;
  if (length > 0 && name[0] == '*') {
    Fail(msg::kImproperMissingData);
    return false;
  }
  return true;
}

// True when the name belongs to a variable other than kind/number.
bool Duplicate(INT4 open, INT4 length, INT4 kind, INT4 number) {
  if (length == 0) return false;
  const INT4 nameOnly = 1;
  ARGQNAME(open, open + length + 1, nameOnly, FSTRING{nullptr, 0}, 0);
  const ParsedCommand& pc = mParsedCommand();
  return Variable(pc.TokenKind) && !(pc.TokenKind == kind && static_cast<INT4>(pc.TokenValue) == number);
}

void NoteLastName(INT4 kind, INT4 number, WorkArea& WORK) {
  const INT4 unused = 0, ownWidth = 0, nameOrIdentifier = 0;
  mPutText("* NOTE *  Last name accepted was ");
  OUTVNAME(kind, number, unused, ownWidth, nameOrIdentifier | kNameLong, WORK);
  mPutText(" for ");
  OUTVNAME(kind, number, unused, ownWidth, kNameNumber, WORK);
  OUTFLUSH();
}

}  // namespace

void NAMECMD(WorkArea& WORK) {
  INT4 p = AfterCommandWord();
  if (p > LineEnd() && !mParsedCommand().InputContinues) return Fail(msg::kTooFewArguments);
  INT4 lastKind = 0, lastNumber = 0;
  for (;;) {
    INT4 kind = 0, number = 0;
    const Found found = NextVariable(p, kind, number, WORK);
    if (found == Found::kEnd) {
      if (lastKind == 0) Fail(msg::kTooFewArguments);
      return;
    }
    char name[kNameBuffer];
    INT4 length = 0;
    bool ok = found == Found::kVariable && NextName(p, name, length, WORK);
    if (ok && Duplicate(p - length - 2, length, kind, number)) {
      static constexpr std::string_view kDuplicate = "Duplicate name not permitted.";
      mPutError(kDuplicate);
      OUTFLUSH();
      ok = false;
    }
    if (ok) {
      const INT4 current = 0, unused = 0, flags = 0;
      NAMSTO(kind, number, current, FSTRING{name, kNameBuffer}, unused, kNameBuffer, flags);
      ok = !Failed();
    }
    if (!ok) {
      if (lastKind != 0) NoteLastName(lastKind, lastNumber, WORK);
      return;
    }
    lastKind = kind;
    lastNumber = number;
  }
}
