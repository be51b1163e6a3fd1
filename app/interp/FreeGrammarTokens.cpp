// The number and variable scanner of the argument grammars and its look-alike
// warnings (PARSEARGS and NUMNEAR, see FreeGrammar.h).
#include <cmath>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/FreeGrammar.h"
#include "interp/GrammarSupport.h"
#include "qvxdecimal.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

using namespace grammar;

namespace {

constexpr INT4 kMantissaDigits = 35;  // digits read before the rest are refused
constexpr INT4 kExponentDigits = 4;
// 86 natural-log units in decimal digits: the largest scale a number may have.
constexpr double kDecimalLimit = 86.0 * 0.4342939853668213;
// Kinds while scanning: a column or matrix whose number a stored constant holds (CK5, MK5).
constexpr INT4 kColumnThroughConstant = 5;
constexpr INT4 kMatrixThroughConstant = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
INT4 DigitValue(char c) { return c - '0'; }
bool InDataMode(INT4 mode) { return mode >= 8 && mode <= 12; }

// Scan state of one token.
struct Scan {
  double value = 0.0;
  std::string text;  // the digits, which give the value (mDecimalDigitsValue)
  INT4 digits = 1;
  INT4 scale = 0;  // decimal exponent from digits after the point
  INT4 exponent = 0;
  INT4 exponentSign = 1;
  INT4 sign = 1;
  bool point = false;
  bool exponentSeen = false;
  INT4 type = 1;  // 1 number, 2 constant, 3 column, 4 matrix, 5 CK, 6 MK
  INT4 error = 0;
};

// Sign and kind from the characters in front of the first digit.
void ReadPrefix(INT4 first, Scan& s) {
  INT4 at = first - 1;
  char p = LineChar(at);
  if (p == mGetInputDecimal()) {  // the number began with a decimal point
    s.scale = -1;
    s.point = true;
    at = first - 2;
    p = LineChar(at);
  }
  if (p == '-') s.sign = -1;
  if (mIsCharColumnAbbr(p)) s.type = VT_COL;
  else if (mIsCharKonstantAbbr(p)) s.type = VT_CONST;
  else if (mIsCharMatrixAbbr(p)) s.type = VT_MAT;
  if (s.type == VT_CONST) {
    const char q = LineChar(at - 1);
    if (mIsCharColumnAbbr(q)) s.type = kColumnThroughConstant;
    else if (mIsCharMatrixAbbr(q)) s.type = kMatrixThroughConstant;
  }
}

// The digits and decimal points after the first digit; result the position after them.
INT4 ReadMantissa(INT4 pos, Scan& s) {
  const ParsedCommand& cmd = mParsedCommand();
  const char decimal = mGetInputDecimal();
  while (pos <= cmd.InputEnd) {
    const char c = LineChar(pos);
    if (IsDigit(c)) {
      if (s.digits >= kMantissaDigits) {
        s.error = msg::kImpossible;  // the remaining digits are skipped
      } else {
        s.value = s.value * 10.0 + DigitValue(c);
        s.text.push_back(c);
        ++s.digits;
        if (s.point) --s.scale;
      }
    } else if (c == decimal) {
      // A second point is refused unless it ends the line (the command's final ".").
      if (s.point && pos != cmd.InputEnd) {
        s.error = msg::kTwoDecimalPoints;
        return pos + 1;
      }
      s.point = true;
    } else {
      break;
    }
    ++pos;
  }
  return pos;
}

// An exponent directly after the mantissa (data lines only); result the position
// after it.
INT4 ReadExponent(INT4 pos, Scan& s) {
  ParsedCommand& cmd = mParsedCommand();
  const INT4 end = cmd.InputEnd;
  auto digitAt = [end](INT4 p) { return p <= end && IsDigit(LineChar(p)); };
  const char c = LineChar(pos);
  INT4 start = 0;
  INT4 sign = 1;
  if (pos > end) return pos;
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
    const char next = LineChar(pos + 1);
    if (digitAt(pos + 1)) {
      start = pos + 1;
    } else if ((next == '+' || next == '-') && digitAt(pos + 2)) {
      sign = next == '-' ? -1 : 1;
      start = pos + 2;
    } else if (next == ' ' && digitAt(pos + 2)) {
      start = pos + 2;
    }
  } else if ((c == '+' || c == '-') && digitAt(pos + 1)) {
    sign = c == '-' ? -1 : 1;
    start = pos + 1;
  }
  if (start == 0) return pos;
  s.exponentSeen = true;
  s.exponentSign = sign;
  ++cmd.ExponentCount;
  INT4 count = 0;
  INT4 p = start;
  for (; digitAt(p); ++p, ++count) {
    if (count >= kExponentDigits) s.error = msg::kImpossible;
    else s.exponent = s.exponent * 10 + DigitValue(LineChar(p));
  }
  return p;
}

// Variables are refused in data lines: all of them in modes 8, 10 and 12, columns
// and matrices in modes 9 and 11.
void CheckDataLine(Scan& s) {
  const INT4 mode = mParsedCommand().ReadMode;
  if (((mode == 8 || mode == 10 || mode == 12) && s.type >= VT_CONST) ||
      ((mode == 9 || mode == 11) && s.type >= VT_COL))
    s.error = msg::kDataLineHasCKM;
}

// The value of the digits with the decimal scale and exponent applied: the nearest
// double. The digits gathered in a double give the magnitude that the bounds test.
void ApplyScale(Scan& s) {
  long t = 0;
  if ((s.point || s.exponentSeen) && s.value != 0.0) {
    t = s.scale + s.exponentSign * static_cast<long>(s.exponent);
    const double magnitude = std::log10(s.value) + static_cast<double>(t);
    if (magnitude > kDecimalLimit || t > kDecimalLimit || t < -kDecimalLimit) {
      s.error = msg::kImpossible;
      return;
    }
    if (magnitude < -kDecimalLimit) {
      s.value = 0.0;
      return;
    }
  }
  s.value = mDecimalDigitsValue(s.text, t);
}

// The number check of a variable reference: its nearest whole number, or 0 with
// the error recorded in the scan.
INT4 CheckVariableNumber(Scan& s) {
  const INT4 errorNumber = s.type == VT_COL ? msg::kIllegalColumnNumber : s.type == VT_MAT ? msg::kIllegalMatrixNumber : msg::kInvalidConstantNumber;
  if (!(s.value > 0.9 && s.value <= MaxVariableNumber + 0.1)) {
    s.error = errorNumber;
    return 0;
  }
  const INT4 n = static_cast<INT4>(std::floor(s.value + 0.5));
  if (((s.point || s.exponentSeen) && std::fabs(n - s.value) > 0.001) || (s.type == VT_MAT && n > MaxMatrixNumber)) {
    s.error = errorNumber;
    return 0;
  }
  return n;
}

// CK5 and MK5: the column or matrix whose number stored constant k holds.
void ThroughConstant(INT4 k, Scan& s) {
  double held = 0.0;
  mFGetConstValue(k, held);
  if (held == kUnsetConstant) {
    s.error = msg::kUndefinedConstant;
    return;
  }
  s.value = held;
  s.type = s.type == kColumnThroughConstant ? VT_COL : VT_MAT;
  s.point = false;
  s.exponentSeen = false;
  CheckDataLine(s);
  if (s.error == 0) CheckVariableNumber(s);
}

}  // namespace

void PARSEARGS(INT4& position, WorkArea&) {
  ParsedCommand& cmd = mParsedCommand();
  const INT4 first = position;
  Scan s;
  s.value = DigitValue(LineChar(first));
  s.text.push_back(LineChar(first));
  ReadPrefix(first, s);
  INT4 pos = ReadMantissa(first + 1, s);
  if (s.error == 0 && InDataMode(cmd.ReadMode)) pos = ReadExponent(pos, s);
  position = pos;
  if (s.error == 0) CheckDataLine(s);
  if (s.error == 0) ApplyScale(s);
  if (s.error == 0 && s.type != 1) {
    const INT4 n = CheckVariableNumber(s);
    if (s.error == 0 && (s.type == kColumnThroughConstant || s.type == kMatrixThroughConstant)) ThroughConstant(n, s);
  }
  if (s.error != 0) {
    cmd.TokenValue = 0.0;
    cmd.TokenKind = -1;
    REPERR(s.error, sev::kSevere);
    return;
  }
  cmd.TokenKind = s.type;
  cmd.TokenValue = s.value * s.sign;
}

void NUMNEAR(const INT4& start, const INT4& end) {
  const ParsedCommand& cmd = mParsedCommand();
  const char before = start <= 1 ? ' ' : mToUpper(LineChar(start - 1));
  const char after = end + 1 > cmd.InputEnd ? ' ' : mToUpper(LineChar(end + 1));
  auto looksLikeDigit = [](char c) { return c == 'I' || c == 'L' || c == 'O'; };
  if (looksLikeDigit(before) || looksLikeDigit(after)) REPERR(msg::kLetterNextToNumber, sev::kNote);
  const char digit = LineChar(start);
  if (cmd.TokenKind == 1 && end == start && (digit == '0' || digit == '1') &&
      (mIsCharAlpha(before) || mIsCharAlpha(after)))
    REPERR(msg::kDigitNextToLetter, sev::kNote);
}
