// The free argument grammar's line loop: numbers, variables and their ranges,
// quoted names, texts, the missing value, "=", parenthesised groups and the checks
// at the end of every physical line (PARSELINE, see FreeGrammar.h).
#include "interp/FreeGrammar.h"

#include <cstdlib>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/GrammarSupport.h"
#include "interp/PackedText.h"
#include "interp/MacroArgumentServices.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

using namespace grammar;

namespace {

constexpr INT4 kLongestText = 80;  // characters of a text argument of a non-file command

// What the line loop does after one construct.
enum class Next {
  kGoOn,    // continue with the next character
  kStop,    // leave the loop; the end checks still run
  kReturn,  // return at once
};

// Parenthesised groups of one physical line.
struct Groups {
  INT4 number = 0;  // groups opened so far; -1 once the parentheses went wrong
  INT4 depth = 0;   // 0 or 1
  bool broken = false;

  INT4 Current() const { return depth == 1 ? number : 0; }
  void Open() { Step(+1); }
  void Close() { Step(-1); }

 private:
  void Step(INT4 change) {
    if (broken) return;  // parentheses no longer count on this line
    if (depth + change == 2 || depth + change == -1) {
      broken = true;
      depth = 1;
      number = -1;
      return;
    }
    depth += change;
    if (change > 0) ++number;
  }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool MissingStarMode(INT4 mode) { return mode >= 8 && mode <= 13; }
bool IsVariableKind(INT4 kind) { return kind >= VT_CONST && kind <= VT_MAT; }

// The main command words whose texts may be longer than 80 characters (file names).
bool TakesLongTexts() {
  return WordIsOneOf(mParsedCommand().MainCommandWord,
                     {"SAVE", "RETR", "READ", "INSE", "SET ", "WRIT", "EXEC", "OUTF", "JOUR"});
}

// In a local macro letters are macro names: the first line's start moves past the
// command word (or subcommand keyword) so that it is not taken for one.
INT4 MacroStart(INT4 position) {
  const ParsedCommand& cmd = mParsedCommand();
  const INT4 end = cmd.InputEnd;
  if (cmd.ReadMode == 0 && position >= 5) {
    while (position <= end && (mIsCharAlpha(LineChar(position)) || LineChar(position) == '-')) ++position;
  } else if (cmd.ReadMode == 3) {
    while (position <= end && LineChar(position) == ' ') ++position;
    while (position <= end && mIsCharAlpha(LineChar(position))) ++position;
  } else if (cmd.ReadMode >= 8 && cmd.ReadMode <= 12) {
    position = 1;
  }
  return position;
}

// The end of a range after a variable argument: C1-C4, K1 - K3, 'First'-'Last'.
Next ReadRange(INT4& pos, WorkArea& WORK) {
  ParsedCommand& cmd = mParsedCommand();
  const INT4 end = cmd.InputEnd;
  const INT4 n = cmd.ArgCount;
  const INT4 kind = cmd.ArgKind[n - 1];
  const INT4 start = mArgRef(n);
  const INT4 group = cmd.ArgGroup[n - 1];

  INT4 p = pos;
  while (p <= end && LineChar(p) == ' ') ++p;
  if (p > end || LineChar(p) != '-') return Next::kGoOn;
  ++p;
  while (p <= end && LineChar(p) == ' ') ++p;
  pos = p;  // without a range, parsing continues here
  if (p > end) return Next::kGoOn;
  const char c2 = mToUpper(LineChar(p));
  if (c2 == '\'') {
    INT4 status = 0;
    ARGQUOTE(pos, status);
    if (status == 0) return Next::kStop;
  } else if (mIsCharColumnAbbr(c2) || mIsCharKonstantAbbr(c2) || mIsCharMatrixAbbr(c2)) {
    INT4 digit = p + 1;
    if (mIsCharColumnAbbr(c2) && mIsCharKonstantAbbr(LineChar(p + 1))) digit = p + 2;
    if (digit > end || !IsDigit(LineChar(digit))) return Next::kGoOn;
    pos = digit;
    PARSEARGS(pos, WORK);
    NUMNEAR(digit, pos - 1);
  } else {
    return Next::kGoOn;
  }
  if (cmd.TokenKind < 0) return Next::kStop;
  if (cmd.TokenKind != kind) {
    REPERR(msg::kInvalidThru, sev::kSevere);
    return Next::kReturn;
  }
  const INT4 last = ArgumentReference(cmd.TokenValue, kind);
  if (cmd.ArgCount + std::abs(last - start) > ArgLimit) {
    REPERR(msg::kTooManyArgumentsForVersion, sev::kSevere);
    return Next::kReturn;
  }
  const INT4 step = last > start ? 1 : -1;
  for (INT4 r = start; r != last;) {
    r += step;
    AppendArgumentWithReference(kind, r, r, group);
  }
  return Next::kGoOn;
}

// Appends the token just scanned, then looks for a range after a variable.
Next AppendToken(INT4& pos, const Groups& groups, WorkArea& WORK) {
  const ParsedCommand& cmd = mParsedCommand();
  if (ArgumentListFull()) return Next::kReturn;
  // A local macro may not name a worksheet variable that holds one of its locals.
  if (IsVariableKind(cmd.TokenKind) && GETMACK() == 1 &&
      !mMacroArgumentResolver().explicitReference(cmd.TokenKind, ArgumentReference(cmd.TokenValue, cmd.TokenKind)))
    return Next::kReturn;
  AppendArgument(cmd.TokenKind, cmd.TokenValue, groups.Current());
  if (IsVariableKind(cmd.TokenKind) && !MissingStarMode(cmd.ReadMode)) return ReadRange(pos, WORK);
  return Next::kGoOn;
}

Next ReadNumber(INT4& pos, const Groups& groups, WorkArea& WORK) {
  const INT4 start = pos;
  PARSEARGS(pos, WORK);
  NUMNEAR(start, pos - 1);
  if (mParsedCommand().TokenKind < 0) return Next::kStop;
  return AppendToken(pos, groups, WORK);
}

Next ReadQuoted(INT4& pos, const Groups& groups, WorkArea& WORK) {
  INT4 status = 0;
  ARGQUOTE(pos, status);
  switch (status) {
    case 1:
      return AppendToken(pos, groups, WORK);
    case 3:
      return Next::kGoOn;  // the file name is stored
    case 1000:
      if (ArgumentListFull()) return Next::kReturn;
      AppendArgument(1, kMissingValue, groups.Current());
      return Next::kGoOn;
    default:
      return Next::kStop;
  }
}

// A text in double quotes: stored in the work area, appended as a text argument.
Next ReadText(INT4& pos, const Groups& groups, WorkArea& WORK) {
  ParsedCommand& cmd = mParsedCommand();
  const INT4 open = pos;
  INT4 close = -1;
  FINDQUOTE(cmd.InputLine.data(), cmd.InputEnd, open, close);
  if (close < 0) {
    REPERR(msg::kUndefinedName, sev::kSevere);
    return Next::kReturn;
  }
  const INT4 n = close - open - 1;
  if (n > kLongestText && !TakesLongTexts()) {
    REPERR(msg::kTextTooLong, sev::kSevere);
    return Next::kReturn;
  }
  if (ArgumentListFull()) return Next::kReturn;
  INT4 index = 0;
  const INT4 collapse = 0;
  const char quote = '"';
  if (n > 0) {
    PACKTXT(FSTRING{cmd.InputLine.data() + open, n}, collapse, n, quote, index, WORK);
  } else {
    char blank[] = " ";  // an empty text is stored as one blank
    const INT4 one = 1;
    PACKTXT(FSTRING{blank, 1}, collapse, one, quote, index, WORK);
  }
  if (Failed() || index <= 0) return Next::kReturn;
  AppendArgumentWithReference(1, kTextValue, index, groups.Current());
  cmd.TokenKind = 1;
  cmd.TokenValue = index;
  pos = close + 1;
  return Next::kGoOn;
}

// "*" in data lines (and lines passed over): the missing value.
Next ReadStar(INT4& pos, const Groups& groups) {
  ++pos;
  if (pos <= mParsedCommand().InputEnd && LineChar(pos) == '*') REPERR(msg::kAdjacentStars, sev::kNote);
  if (ArgumentListFull()) return Next::kReturn;
  AppendArgument(1, kMissingValue, groups.Current());
  return Next::kGoOn;
}

bool QuotedStarAt(INT4 pos) {
  return pos + 2 <= mParsedCommand().InputEnd && LineChar(pos + 1) == '*' && LineChar(pos + 2) == '\'';
}

// The checks at the end of every physical line.
void EndChecks(INT4 wordBlank, const Groups& groups) {
  ParsedCommand& cmd = mParsedCommand();
  FNAMENOTE(wordBlank);
  if (groups.depth != 0)
    for (INT4 n = 1; n <= cmd.ArgCount; ++n) cmd.ArgGroup[n - 1] = -1;
  if (cmd.ReadMode != 3 && cmd.TextColumnsAccepted == 0) RefuseTextColumns();
}

}  // namespace

void PARSELINE(INT4& position, const INT4& lineNumber, const INT4& wordBlank, WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& cmd = mParsedCommand();
  const bool inMacro = GETMACK() == 1;
  INT4 pos = position;
  if (inMacro && lineNumber == 1) pos = MacroStart(pos);
  Groups groups;
  Next next = Next::kGoOn;

  while (pos <= cmd.InputEnd && next == Next::kGoOn) {
    const char c = LineChar(pos);
    if (c == ';') {
      if (mGetInputListSeparator() != ';' && pos != cmd.InputEnd) REPERR(msg::kEmbeddedSemicolon, sev::kNote);
      ++pos;
      continue;
    }
    if (IsDigit(c)) {
      next = ReadNumber(pos, groups, WORK);
      continue;
    }
    if (inMacro && (mIsCharAlpha(c) || (c == '\'' && !QuotedStarAt(pos)))) {
      const INT4 before = pos;
      MSUBARGS(cmd.InputLine.data(), cmd.InputEnd, pos, groups.number, groups.depth, WORK, IWORK);
      if (Failed()) {
        position = pos;
        return;
      }
      if (mIsCharAlpha(c)) {
        if (pos <= before) pos = before + 1;  // never stay on the same letter
        continue;
      }
      if (pos != before) continue;
      // A quote that begins no macro name is read as a quoted argument.
    }
    if (c == '\'') {
      next = ReadQuoted(pos, groups, WORK);
    } else if (c == '"') {
      next = ReadText(pos, groups, WORK);
    } else if (c == '*' && MissingStarMode(cmd.ReadMode)) {
      next = ReadStar(pos, groups);
    } else {
      if (c == '=') {
        if (++cmd.EqualsCount == 1) cmd.EqualsArg = cmd.ArgCount;
      } else if (c == '(') {
        groups.Open();
      } else if (c == ')') {
        groups.Close();
      }
      ++pos;  // any other character separates arguments
    }
  }
  position = pos;
  if (next == Next::kReturn) return;
  EndChecks(wordBlank, groups);
}
