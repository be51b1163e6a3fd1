// The strict grammar's line loop and its constructs: ranges, sequences and
// function constructs (STRICTLINE, STRICTRANGE, STRICTSEQ and STRICTFUNC, see
// StrictGrammar.h).
#include "interp/StrictGrammar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "interp/CommandArguments.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "interp/GrammarSupport.h"
#include "interp/StrictGrammarInternal.h"
#include "interp/MacroArgumentServices.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

using namespace grammar;

namespace {

constexpr double kCountLimit = 2147000000.0;  // the largest integer argument

// In these read modes STRICTRANGE and STRICTSEQ leave "-" and ":" alone, and STRICTLINE takes a
// lone "*" as a missing value.
bool NoRangeMode(INT4 mode) { return mode >= 8 && mode <= 13; }

// One token, class and subclass and character.
struct Tok {
  INT4 cls = 0;
  INT4 sub = 0;
  char c = ' ';
  INT4 continued = 0;
  // The class is tested too, because c means nothing for an item token.
  bool Is(char ch) const { return cls == kTokenCharacter && c == ch; }
};

// Consumes a token. Its kind and value are not in the Tok: callers read them from TokenKind and
// TokenValue of the parsed command, where the next token replaces them.
Tok Next(WorkArea& WORK, WorkArea& IWORK) {
  Tok t;
  STRICTNEXT(t.cls, t.sub, t.c, t.continued, WORK, IWORK);
  return t;
}

// Looks ahead without consuming, so a caller that accepts the character must still call Next to
// pass it.
Tok Peek(WorkArea& WORK, WorkArea& IWORK) {
  Tok t;
  INT4 kind = 0;
  double value = 0.0;
  STRICTPEEK(t.cls, t.sub, t.c, t.continued, kind, value, WORK, IWORK);
  return t;
}

// Appends `count` variables from start + step on, one step apart; error 72 when they
// do not fit.
bool AppendRun(INT4 kind, INT4 start, INT4 step, INT4 count) {
  if (count <= 0) return true;
  // The whole run is checked before the first append, so a refused range leaves the argument list
  // as it was.
  if (mParsedCommand().ArgCount + count > ArgLimit) {
    REPERR(msg::kTooManyArgumentsForVersion, sev::kSevere);
    return false;
  }
  // k starts at 1 because the start is already in the list: start 5, step -1, count 3 appends 4, 3
  // and 2.
  for (INT4 k = 1; k <= count; ++k) AppendArgumentWithReference(kind, start + k * step, start + k * step, 0);
  return true;
}

// A range whose ends are macro names: the macro language walks its routine's
// tables and appends every variable from the first end on, so the first end the
// caller appended is taken back first.
void MacroRange(const std::string& startName) {
  // The end was the last name scanned, so LastMacroName now gives it; the start name had to be
  // copied by the caller beforehand.
  const std::string& endName = strict::LastMacroName();
  ParsedCommand& cmd = mParsedCommand();
  const INT4 appended = cmd.ArgCount;
  --cmd.ArgCount;
  const INT4 status = mMacroArgumentResolver().appendRange(startName.data(), static_cast<INT4>(startName.size()),
                                                           endName.data(), static_cast<INT4>(endName.size()),
                                                           cmd.ArgKind[appended - 1]);
  // Puts the first end back in the count, its slot being still the one the caller filled.
  if (status < 0) {
    cmd.ArgCount = appended;
    GrammarCheck("434600");
  }
}

// A value that ends a sequence or gives its increment; false after an error.
bool SequenceValue(bool increment, double& value, WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& cmd = mParsedCommand();
  const Tok t = Next(WORK, IWORK);
  if (Failed()) return false;
  // Text and missing tokens pass this test only to get a more exact message below than "Missing
  // end" or "Missing increment".
  const bool acceptable = t.cls == kTokenItem && (t.sub == kTokenVariable || t.sub == kTokenNumber ||
                                                  t.sub == kTokenText || t.sub == kTokenMissing);
  if (!acceptable || cmd.TokenKind < 0) {
    mPutError(increment ? "Missing increment in start:end/increment construct." : "Missing end in start:end construct.");
    return false;
  }
  INT4 message = 0;
  if (t.sub == kTokenVariable) {
    const INT4 k = static_cast<INT4>(cmd.TokenValue);
    // For a stored constant the token's value is its number, not its contents, which are fetched
    // below once the kind is known to be right.
    if (cmd.TokenKind != VT_CONST) {
      message = msg::kConstantExpected;
    } else if (strict::InLocalMacro() && mIsConstText(k)) {
      message = msg::kNumericExpected;
    } else {
      mFGetConstValue(k, value);
      if (value == kMissingValue) message = msg::kImproperMissingData;
      else if (value == kUnsetConstant) message = msg::kUndefinedConstant;
    }
  } else if (t.sub == kTokenNumber) {
    value = cmd.TokenValue;
  } else {
    message = t.sub == kTokenText ? msg::kNumericExpected : msg::kImproperMissingData;
  }
  if (message != 0) {
    REPERR(message, sev::kSevere);
    return false;
  }
  return true;
}

}  // namespace

void STRICTRANGE(INT4& done, WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& cmd = mParsedCommand();
  done = 0;
  if (NoRangeMode(cmd.ReadMode)) return;
  const INT4 n = cmd.ArgCount;
  const INT4 kind = cmd.ArgKind[n - 1];
  const INT4 first = mArgRef(n);
  // A copy, taken before the look-ahead, since scanning the second end changes the last macro
  // name.
  const std::string startName = strict::LastMacroName();
  if (!Peek(WORK, IWORK).Is('-')) return;
  Next(WORK, IWORK);  // the "-"
  const Tok t = Next(WORK, IWORK);
  if (Failed()) return;
  // Both ends must be of one kind, so a column cannot run to a constant.
  if (t.cls != kTokenItem || t.sub != kTokenVariable || cmd.TokenKind != kind) {
    REPERR(msg::kInvalidThru, sev::kSevere);
    return;
  }
  const INT4 last = static_cast<INT4>(std::floor(cmd.TokenValue + 0.5));
  // Tells STRICTLINE not to try the argument as the start of a sequence as well.
  done = 1;
  if (strict::InLocalMacro()) {
    MacroRange(startName);
    return;
  }
  // C2-C5 gives step 1 and count 3; C5-C2 gives step -1 and count 3; C4-C4 gives count 0 and adds
  // nothing.
  AppendRun(kind, first, last >= first ? 1 : -1, std::abs(last - first));
}

void STRICTSEQ(WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& cmd = mParsedCommand();
  if (NoRangeMode(cmd.ReadMode)) return;
  if (!Peek(WORK, IWORK).Is(':')) return;
  Next(WORK, IWORK);  // the ":"
  const INT4 n = cmd.ArgCount;
  if (ISTXARG(n, WORK) == 1) {
    REPERR(msg::kNumericExpected, sev::kSevere);
    return;
  }
  double last = 0.0, increment = 1.0;
  if (!SequenceValue(false, last, WORK, IWORK)) return;
  if (Peek(WORK, IWORK).Is('/')) {
    Next(WORK, IWORK);  // the "/"
    if (!SequenceValue(true, increment, WORK, IWORK)) return;
    // The sign of the increment is dropped, as the direction comes from the two ends: 10:1/3 and
    // 10:1/-3 give the same values.
    increment = std::fabs(increment);
  }
  const double start = mArgNumber(n);
  // Only now that a ":" has followed is the constant replaced by its number; a constant standing
  // alone stays a reference to it.
  if (cmd.ArgKind[n - 1] == VT_CONST) {
    if (start == kUnsetConstant) {
      REPERR(msg::kUndefinedConstant, sev::kSevere);
      return;
    }
    mSetArgument(n, 1, ArgumentReference(start, 1), start);
  }
  if (start == kMissingValue) {
    REPERR(msg::kImproperMissingData, sev::kSevere);
    return;
  }
  // A tolerance relative to the larger end, used both to refuse a tiny increment and to absorb
  // rounding in the count.
  const double eps = std::max(std::fabs(start), std::fabs(last)) * 1.0E-12;
  // Written as a negation so that a NaN is refused too; a zero increment always fails, as eps is
  // never negative.
  if (!(increment > eps)) {
    REPERR(msg::kIncrementTooSmall, sev::kSevere);
    return;
  }
  // Counts the steps after the start. For 0:0.3/0.1 the plain quotient falls just under 3 and
  // would lose the last value; with eps added it truncates to 3.
  const double count = std::trunc((std::fabs(last - start) + (start != last ? eps : 0.0)) / increment);
  // Compared as a double, before the cast to INT4 below could overflow.
  if (count > kCountLimit || count > ArgLimit - cmd.ArgCount) {
    REPERR(msg::kTooManyArgumentsForVersion, sev::kSevere);
    return;
  }
  const double direction = last >= start ? 1.0 : -1.0;
  // Each value is computed from the start, so rounding does not build up. 10:1/4 has count 2 and
  // appends 6 and 2; the end itself is added only when a step lands on it.
  for (INT4 i = 1; i <= static_cast<INT4>(count); ++i) AppendArgument(1, start + i * increment * direction, 0);
}

void STRICTFUNC(WorkArea& WORK, WorkArea& IWORK) {
  // The position in this table, from 1, becomes the token kind, so the order matters. Names are
  // matched on four characters padded with blanks: STDEV is found as "STDE", N as "N" and three
  // blanks.
  static const char* const kFunctions[] = {"SUM ", "MEAN", "STDE", "MEDI", "MINI", "MAXI", "SSQ ", "COUN", "N   ", "NMIS"};
  static const char kInvalid[] = "Invalid function( C ) construct.";
  ParsedCommand& cmd = mParsedCommand();
  INT4 p = cmd.StrictCursor;
  std::string name;
  while (p <= cmd.InputEnd && mIsCharAlphaNumeric(LineChar(p))) name += mToUpper(LineChar(p++));
  std::string key = name.substr(0, 4);
  key.resize(4, ' ');
  INT4 function = 0;
  for (INT4 k = 0; k < 10; ++k)
    if (key == kFunctions[k]) function = k + 1;
  // A negative kind makes STRICTLINE stop, so it stands until the construct proves complete.
  cmd.TokenKind = -1;
  if (function == 0) {
    cmd.StrictCursor = p;
    mPutError("Function name not found.");
    return;
  }
  cmd.StrictCursor = p + 1;  // past the "("
  Tok t;
  strict::Token(t.cls, t.sub, t.c, t.continued, false, WORK, IWORK);
  if (Failed()) return;
  if (t.cls != kTokenItem || t.sub != kTokenVariable) {
    cmd.TokenKind = -1;
    return mPutError(kInvalid);
  }
  if (cmd.TokenKind != VT_COL) {
    cmd.TokenKind = -1;
    REPERR(msg::kColumnExpected, sev::kSevere);
    return;
  }
  // Saved here because reading the closing parenthesis replaces TokenValue.
  const double column = cmd.TokenValue;
  strict::Token(t.cls, t.sub, t.c, t.continued, false, WORK, IWORK);
  const INT4 after = cmd.StrictCursor;
  const char a = LineChar(after);
  // The ")" must be followed by the end of the line, a blank, "*", ")" or "-"; a ";" or "." counts
  // only as the line's last character.
  const bool complete = t.Is(')') && (after > cmd.InputEnd || a == ' ' || a == '*' || a == ')' || a == '-' ||
                                      (after == cmd.InputEnd && (a == ';' || a == '.')));
  if (!complete) {
    cmd.TokenKind = -1;
    return mPutError(kInvalid);
  }
  // The result is one token, the function's number as its kind and the column as its value:
  // MEAN(C3) leaves 2 and 3.
  cmd.TokenKind = function;
  cmd.TokenValue = column;
}

// Appends each token as an argument, then lets STRICTRANGE and STRICTSEQ look at what follows and
// extend the list. Both work from the last argument, so the append must come first.
void STRICTLINE(WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& cmd = mParsedCommand();
  STRICTSTART();
  bool missing = false;
  for (;;) {
    const Tok t = Next(WORK, IWORK);
    if (Failed()) return;
    if (t.cls == kTokenItem && (t.sub == kTokenEnd || t.sub == kTokenContinuation)) break;
    if (t.cls == kTokenItem && t.sub == kTokenMissing) missing = true;
    if (t.cls == kTokenCharacter) {
      if (t.c == mGetInputListSeparator()) continue;
      if (t.c == '*' && NoRangeMode(cmd.ReadMode)) {
        if (cmd.StrictCursor <= cmd.InputEnd && LineChar(cmd.StrictCursor) == '*') REPERR(msg::kAdjacentStars, sev::kNote);
        // The star arrived as a character, so it is given the kind of a plain number for the
        // append below.
        cmd.TokenKind = 1;
        missing = true;
      } else {
        mPutError("Extra text is not allowed.");
        return;
      }
    }
    if (cmd.TokenKind < 0) break;

    if (ArgumentListFull()) return;
    // Text is stored as the marker kTextValue, with the rounded token value as its reference.
    if (cmd.TokenKind == kTextTokenKind) {
      AppendArgumentWithReference(1, kTextValue, static_cast<INT4>(std::floor(cmd.TokenValue + 0.5)), 0);
    } else {
      const double value = missing ? kMissingValue : cmd.TokenValue;
      missing = false;
      AppendArgument(cmd.TokenKind, value, 0);
    }
    const INT4 kind = cmd.ArgKind[cmd.ArgCount - 1];
    INT4 done = 0;
    if (kind >= VT_CONST && kind <= VT_MAT) STRICTRANGE(done, WORK, IWORK);
    if (Failed()) return;
    // A sequence can start only from a number or a stored constant, and not after a range was
    // taken.
    if ((kind == 1 || kind == VT_CONST) && !done) STRICTSEQ(WORK, IWORK);
    if (Failed()) return;
  }
  // Checked once the list is complete; the error returns above skip it.
  if (cmd.TextColumnsAccepted == 0 && cmd.ReadMode != 3) RefuseTextColumns();
}
