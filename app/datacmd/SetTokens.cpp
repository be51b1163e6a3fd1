// The token reader of the SET value syntax: SETENTRY, RPTFACT and SETMVAR (see
// SetValueSyntax.h).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "datacmd/DataDialogue.h"
#include "datacmd/IoBlock.h"
#include "datacmd/SetValueSyntax.h"
#include "datacmd/VariableWords.h"
#include "interp/CommandKit.h"
#include "interp/FreeGrammar.h"
#include "interp/ParsedCommand.h"
#include "macro/MacroText.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "qvxconsts.h"

namespace {

constexpr double kUnset = kSystemConstants.UNSET;
constexpr INT4 kNameLength = 32;     // a quoted name has at most 31 characters
constexpr INT4 kHighestConstant = 1000;

// The character at position p of the line; a blank beyond its significant end.
char At(INT4 p) {
  const ParsedCommand& pc = mParsedCommand();
  return p >= 1 && p <= pc.InputEnd ? pc.InputLine[static_cast<size_t>(p - 1)] : ' ';
}
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Letter(char c) { return mIsCharAlpha(c) != 0; }
bool Separator(char c) { return c == ' ' || c == mGetInputListSeparator(); }
bool MacroRuns() { return mInLocalMacro() || mInGlobalMacro(); }

INT4 Integral(double value) {
  if (value == kMissingValue) return kMissingNumber;
  return std::fabs(value - std::nearbyint(value)) <= 1.0E-12 ? kWholeNumber : kNotWhole;
}

// The position of the first digit of a number that starts at p (a digit, the
// decimal character and a digit, or a sign before either); 0 when none starts there.
INT4 NumberDigit(INT4 p) {
  const char decimal = mGetInputDecimal();
  INT4 q = p;
  if (At(q) == '+' || At(q) == '-') ++q;
  if (Digit(At(q))) return q;
  if (At(q) == decimal && Digit(At(q + 1))) return q + 1;
  return 0;
}

// Reads the number whose first digit is at `digit` with the command reader's
// number scanner. The character in front of the number (a variable letter the
// scanner would take as a prefix) is hidden from it. false when the number cannot
// be read; the scanner's own message is not kept (the caller reports error 10).
bool ScanNumber(INT4 digit, INT4 prefixAt, INT4& next, double& value) {
  ParsedCommand& pc = mParsedCommand();
  const ErrorState saved = mErrorState();
  char* prefix = prefixAt >= 1 && prefixAt <= kInputLineLength ? &pc.InputLine[static_cast<size_t>(prefixAt - 1)] : nullptr;
  const char kept = prefix ? *prefix : ' ';
  if (prefix) *prefix = ' ';
  INT4 position = digit;
  PARSEARGS(position, mWorkArea());
  if (prefix) *prefix = kept;
  next = position;
  if (pc.TokenKind != 1) {
    mErrorState() = saved;
    return false;
  }
  value = pc.TokenValue;
  return true;
}

// The value of stored constant k: error 8 for a number outside 1 to 1000 or not
// whole, 7 for a constant without a value.
INT4 ConstantValue(double k, double& value) {
  if (Integral(k) != kWholeNumber || k < 1.0 || k > kHighestConstant) return kSetInvalidConstant;
  double held = kUnset;
  mFGetConstValue(static_cast<INT4>(std::nearbyint(k)), held);
  if (held == kUnset) return kSetUndefinedConstant;
  value = held;
  return 0;
}

// A stored constant written K5 at p (the letter followed by a number). next
// receives the position after it.
INT4 LetterConstant(INT4 p, INT4& next, double& value) {
  double k = 0.0;
  if (!ScanNumber(p + 1, p, next, k)) return kSetInvalidConstant;
  return ConstantValue(k, value);
}

// A quoted item at p: '*' (the missing value) or the name of a stored constant.
// found is false when it is neither (the caller skips the quote as unknown).
INT4 QuotedItem(INT4 p, INT4& next, double& value, bool& found) {
  found = false;
  if (At(p + 1) == '*' && At(p + 2) == '\'') {
    found = true;
    next = p + 3;
    value = kMissingValue;
    return 0;
  }
  INT4 close = 0;
  for (INT4 q = p + 1; q <= p + kNameLength && q <= mParsedCommand().InputEnd; ++q)
    if (At(q) == '\'') {
      close = q;
      break;
    }
  if (close <= p + 1) return 0;
  char name[kNameLength];
  std::memset(name, ' ', sizeof name);
  for (INT4 q = p + 1; q < close; ++q) name[q - p - 1] = At(q);
  INT4 kind = 0, number = 0, zero = 0;
  const INT4 unused = 0, length = kNameLength;
  VARFND(FSTRING{name, kNameLength}, unused, kind, number, zero, length);
  if (kind != VT_CONST) return 0;
  found = true;
  next = close + 1;
  return ConstantValue(number, value);
}

// The item at p that stands for one value (number, missing value, stored
// constant). kind receives 0 when no value starts there, 1 when one does (value,
// error and next set).
INT4 ValueItem(INT4 p, INT4& next, double& value, INT4& kind) {
  kind = 1;
  const char c = At(p);
  if (const INT4 digit = NumberDigit(p); digit > 0) {
    const char before = At(p - 1);
    const bool prefixed = p > 1 && (mIsCharColumnAbbr(before) || mIsCharMatrixAbbr(before));
    if (prefixed) REPERR(msg::kDataLineHasCKM, sev::kNote);
    return ScanNumber(digit, p - 1, next, value) ? 0 : kSetIllegalNumber;
  }
  if (c == '*') {
    next = p + 1;
    value = kMissingValue;
    return 0;
  }
  if (MacroRuns() && Letter(c)) {
    next = p;
    INT4 error = 0;
    SETMVAR(next, value, error);
    return error;
  }
  if (mIsCharKonstantAbbr(c) && NumberDigit(p + 1) == p + 1) return LetterConstant(p, next, value);
  if (c == '\'') {
    bool found = false;
    const INT4 error = QuotedItem(p, next, value, found);
    if (found) return error;
  }
  kind = 0;
  return 0;
}

// A value token at `start`, or token 2 when "(" follows it directly.
void ValueToken(INT4 start, INT4 next, double value, INT4 error) {
  IOBLOCK& io = mIoBlock();
  io.TokenStart = start;
  io.ScanPosition = next;
  io.TokenValue = value;
  io.TokenIntegral = Integral(value);
  io.TokenKind = kTokenValue;
  if (error != 0) {
    io.TokenError = error;
    return;
  }
  if (At(next) != '(') return;
  io.TokenKind = kTokenOpen;
  io.ScanPosition = next + 1;
  if (io.TokenIntegral != kWholeNumber || value <= 0.0 || value >= kFactorLimit) io.TokenError = kSetBadFactor;
}

void SimpleToken(INT4 kind, INT4 start) {
  IOBLOCK& io = mIoBlock();
  io.TokenKind = kind;
  io.TokenStart = start;
  io.ScanPosition = start + 1;
  io.TokenValue = 1.0;
  io.TokenIntegral = kWholeNumber;
}

// Reads the next data line; false when the line ended the data or asked for help
// (the token is then set).
bool NewLine(WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  const INT4 kind = mSetDataLine(WORK);
  io.NeedNewLine = 0;
  io.ScanPosition = 1;
  io.TokenNewLine = 1;
  if (kind == kTokenValue) return true;
  io.TokenKind = kind;
  io.TokenStart = 1;
  if (kind != kTokenHelp) return false;
  io.NeedNewLine = 1;
  return false;
}

}  // namespace

INT4 mSetDataLine(WorkArea& WORK) {
  constexpr INT4 kFreeFormatOneColumn = 11;
  for (;;) {
    INT4 outcome = kLineValues;
    DATALINE(kFreeFormatOneColumn, outcome, WORK);
    if (outcome == kLineValues) return kTokenValue;
    if (outcome == kLineHelp) return kTokenHelp;
    if (outcome == kLineDataEnd)
      return mIoBlock().DataEnd == kDataEndOfInput ? kTokenEndOfInput : kTokenCommandLine;
    // STOP: the note is printed; the next line is read.
  }
}

void SETENTRY(WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  io.TokenKind = kTokenNone;
  io.TokenError = 0;
  io.TokenClean = 1;
  io.TokenNewLine = 0;
  io.TokenValue = 0.0;
  io.TokenIntegral = 0;
  if (io.NeedNewLine && !NewLine(WORK)) return;
  INT4 p = io.ScanPosition;
  const INT4 end = mParsedCommand().InputEnd;
  for (;;) {
    while (p <= end && Separator(At(p))) ++p;
    if (p > end) {
      SimpleToken(kTokenEndOfLine, p);
      io.NeedNewLine = 1;
      break;
    }
    const char c = At(p);
    if (c == '&' && p == end) {
      ++p;
      continue;
    }
    if (c == '(') {
      SimpleToken(kTokenOpen, p);
      break;
    }
    if (c == ')') {
      io.ScanPosition = p;
      INT4 outcome = 0;
      RPTFACT(WORK, outcome);
      if (outcome == kFactorUnreadable) io.TokenError = kSetIllegalNumber;
      break;
    }
    if (c == ':' || c == '/') {
      SimpleToken(c == ':' ? kTokenThru : kTokenIncrement, p);
      break;
    }
    INT4 next = p;
    double value = 0.0;
    INT4 kind = 0;
    const INT4 error = ValueItem(p, next, value, kind);
    if (kind != 0) {
      ValueToken(p, next, value, error);
      break;
    }
    // Not part of the value syntax: skipped. A column or matrix letter right in
    // front of a number is left to the number's own warning.
    const bool letterOfNumber = (mIsCharColumnAbbr(c) || mIsCharMatrixAbbr(c)) && NumberDigit(p + 1) == p + 1;
    if (!letterOfNumber) io.TokenClean = 0;
    ++p;
  }
  if (!io.TokenClean) REPERR(msg::kTextInDataLine, sev::kNote);
}

void RPTFACT(WorkArea&, INT4& outcome) {
  IOBLOCK& io = mIoBlock();
  const INT4 close = io.ScanPosition;
  const INT4 p = close + 1;
  const char c = At(p);
  io.TokenKind = kTokenClose;
  io.TokenStart = close;
  io.TokenValue = 1.0;
  io.TokenIntegral = kWholeNumber;
  io.ScanPosition = p;
  outcome = kFactorReady;
  if (p > mParsedCommand().InputEnd || Separator(c)) return;
  INT4 next = p;
  double value = 1.0;
  INT4 error = 0;
  bool given = true;
  if (Digit(c)) {
    if (!ScanNumber(p, 0, next, value)) {
      outcome = kFactorUnreadable;
      return;
    }
  } else if (c == '*' || (c == '\'' && At(p + 1) == '*' && At(p + 2) == '\'')) {
    error = kSetBadFactor;
  } else if (MacroRuns() && Letter(c)) {
    SETMVAR(next, value, error);
  } else if (mIsCharKonstantAbbr(c) && Digit(At(p + 1))) {
    error = LetterConstant(p, next, value);
  } else if (c == '\'') {
    bool found = false;
    error = QuotedItem(p, next, value, found);
    given = found;
  } else {
    given = false;
  }
  if (!given) {
    if (!Letter(c) && !Digit(c) && c != '\'') REPERR(msg::kBadCloseParenthesis, sev::kNote);
    return;
  }
  io.ScanPosition = next;
  io.TokenValue = value;
  if (error == 0 && (Integral(value) != kWholeNumber || value <= 0.0)) error = kSetBadFactor;
  if (error != 0) {
    io.TokenError = error;
    io.TokenStart = p;
    outcome = kFactorError;
  }
}

void SETMVAR(INT4& position, double& value, INT4& error) {
  const ParsedCommand& pc = mParsedCommand();
  const MacroToken token = mScanToken(
      std::string_view(pc.InputLine.data(), static_cast<size_t>(std::max(pc.InputEnd, 0))), position, pc.InputEnd);
  INT4 kind = 0, number = 0;
  if (token.type == kTokenName) mResolveVariableWord(token.text.data(), static_cast<INT4>(token.text.size()), kind, number);
  error = 0;
  if (kind == VT_CONST) {
    error = ConstantValue(number, value);
    return;
  }
  error = kind == VT_COL || kind == VT_MAT ? kSetInvalidConstant : kSetUndefinedConstant;
}
