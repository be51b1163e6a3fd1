// The number recogniser (see NumberText.h).
#include "dataedit/NumberText.h"

#include <cstring>

#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/DataEditorAccess.h"

namespace {

enum class State { kStart, kAfterMinus, kAfterPlus, kInteger, kPointFirst, kFraction, kPointAfter, kExpMark, kExpMinus, kExponent, kStar, kFail };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentMark(char c) { return c == 'D' || c == 'E' || c == 'd' || c == 'e'; }

// 10 to the power e by e multiplications of 1.0 by 10.0; a negative e gives the
// reciprocal of 10^|e|.
double PowerOfTen(int e) {
  double p = 1.0;
  for (int i = 0; i < (e < 0 ? -e : e); ++i) p *= 10.0;
  return e < 0 ? 1.0 / p : p;
}

// What a number read so far holds.
struct Reading {
  double sign = 1.0, integer = 0.0, fraction = 0.0, scale = 1.0;
  int digits = 0;       // integer digits, a run of leading zeros counting as one
  int exponent = 0, exponentSign = 1;

  void integerDigit(int d) {
    if (!(d == 0 && integer == 0.0 && digits > 0)) ++digits;  // 000 counts once
    integer = integer * 10.0 + d;
  }
  void fractionDigit(int d) {
    scale /= 10.0;
    fraction += d * scale;
  }
  bool exponentDigit(int d) {
    exponent = exponent * 10 + d;
    return exponentSign > 0 ? digits + exponent <= 300 : exponent - digits <= 300;
  }
};

State Step(State s, char c, Reading& r) {
  const bool digit = IsDigit(c);
  switch (s) {
    case State::kStart:
      if (digit) return r.integerDigit(c - '0'), State::kInteger;
      if (c == '.') return State::kPointFirst;
      if (c == '-') return r.sign = -1.0, State::kAfterMinus;
      if (c == '+') return State::kAfterPlus;
      if (c == '*') return State::kStar;
      return State::kFail;
    case State::kAfterMinus:
      if (digit) return r.integerDigit(c - '0'), State::kInteger;
      return c == '.' ? State::kPointFirst : State::kFail;
    case State::kAfterPlus: return digit ? (r.integerDigit(c - '0'), State::kInteger) : State::kFail;
    case State::kInteger:
      if (digit) return r.integerDigit(c - '0'), State::kInteger;
      if (c == '.') return State::kPointAfter;
      return IsExponentMark(c) ? State::kExpMark : State::kFail;
    case State::kPointFirst: return digit ? (r.fractionDigit(c - '0'), State::kFraction) : State::kFail;
    case State::kFraction:
    case State::kPointAfter:
      if (digit) return r.fractionDigit(c - '0'), s;
      return IsExponentMark(c) ? State::kExpMark : State::kFail;
    case State::kExpMark:
      if (digit) return r.exponentDigit(c - '0') ? State::kExponent : State::kFail;
      if (c == '-') return r.exponentSign = -1, State::kExpMinus;
      if (c == '+') return State::kExponent;
      return State::kFail;
    case State::kExpMinus:
    case State::kExponent:
      if (digit) return r.exponentDigit(c - '0') ? State::kExponent : State::kFail;
      return State::kFail;
    case State::kStar: return digit ? State::kStar : State::kFail;
    default: return State::kFail;
  }
}

}  // namespace

MBOOL mDEParseNumber(const char* text, double& value, const char* clipMissing) {
  if (text == nullptr) return MFALSE;
  // While a paste runs, the user's clipboard missing-value text stands for the
  // missing value too.
  if (clipMissing == nullptr && mReadCurrentDE().bPasteBusy) clipMissing = mReadCurrentDE().szClipMissing;
  if (clipMissing != nullptr && std::strcmp(text, clipMissing) == 0) {
    value = kMissingValue;
    return MTRUE;
  }
  const char decimal = mGetInputDecimal();
  Reading r;
  State s = State::kStart;
  for (const char* p = text; *p && s != State::kFail; ++p) s = Step(s, *p == decimal ? '.' : *p, r);
  switch (s) {
    case State::kStar: value = kMissingValue; return MTRUE;
    case State::kInteger:
    case State::kFraction:
    case State::kPointAfter:
    case State::kExponent: {
      const int e = r.integer == 0.0 && r.fraction == 0.0 ? 0 : r.exponent * r.exponentSign;
      value = PowerOfTen(e) * (r.integer + r.fraction) * r.sign;
      return MTRUE;
    }
    default: return MFALSE;
  }
}
