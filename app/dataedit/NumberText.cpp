// The number recogniser (see NumberText.h).
#include "dataedit/NumberText.h"

#include <cstring>
#include <string>

#include "qvxbase.h"
#include "qvxconsts.h"
#include "qvxdecimal.h"
#include "worksheet/DataEditorAccess.h"

namespace {

// Recognises a number with a state machine: Step takes one character at a time and moves between
// these states, while Reading gathers what is needed to bound the exponent. mDEParseNumber accepts
// the text only if it ends in kInteger, kFraction, kPointAfter, kExponent or kStar. The value
// itself is not built here but converted afterwards from a normalised copy of the text.
enum class State { kStart, kAfterMinus, kAfterPlus, kInteger, kPointFirst, kFraction, kPointAfter, kExpMark, kExpMinus, kExponent, kStar, kFail };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentMark(char c) { return c == 'D' || c == 'E' || c == 'd' || c == 'e'; }

// What a number read so far holds.
struct Reading {
  double integer = 0.0;
  // For 007 this ends at 2: the first zero counts, the second does not, the 7 does.
  int digits = 0;       // integer digits, a run of leading zeros counting as one
  int exponent = 0, exponentSign = 1;

  void integerDigit(int d) {
    if (!(d == 0 && integer == 0.0 && digits > 0)) ++digits;  // 000 counts once
    integer = integer * 10.0 + d;
  }
  bool exponentDigit(int d) {
    exponent = exponent * 10 + d;
    // Bounds the power of ten as each digit arrives, so exponent stays small too. 12e298 passes (2
    // + 298 = 300) and 12e299 fails; 12e-302 passes (302 - 2 = 300).
    return exponentSign > 0 ? digits + exponent <= 300 : exponent - digits <= 300;
  }
};

State Step(State s, char c, Reading& r) {
  const bool digit = IsDigit(c);
  switch (s) {
    case State::kStart:
      if (digit) return r.integerDigit(c - '0'), State::kInteger;
      if (c == '.') return State::kPointFirst;
      if (c == '-') return State::kAfterMinus;
      if (c == '+') return State::kAfterPlus;
      if (c == '*') return State::kStar;
      return State::kFail;
    case State::kAfterMinus:
      if (digit) return r.integerDigit(c - '0'), State::kInteger;
      return c == '.' ? State::kPointFirst : State::kFail;
    // A point must not follow a plus directly: -.5 is accepted, +.5 is not.
    case State::kAfterPlus: return digit ? (r.integerDigit(c - '0'), State::kInteger) : State::kFail;
    case State::kInteger:
      if (digit) return r.integerDigit(c - '0'), State::kInteger;
      if (c == '.') return State::kPointAfter;
      return IsExponentMark(c) ? State::kExpMark : State::kFail;
    // A point with no digit before it needs one after it, so a lone point fails, while 5. is
    // complete in kPointAfter.
    case State::kPointFirst: return digit ? State::kFraction : State::kFail;
    case State::kFraction:
    case State::kPointAfter:
      if (digit) return s;
      return IsExponentMark(c) ? State::kExpMark : State::kFail;
    case State::kExpMark:
      if (digit) return r.exponentDigit(c - '0') ? State::kExponent : State::kFail;
      // The sign has to be set before the first exponent digit, because exponentDigit picks its
      // bound by it.
      if (c == '-') return r.exponentSign = -1, State::kExpMinus;
      // Goes straight to an accepting state, so 1e+ is a number but 1e and 1e- are not.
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
  // Compared before the recogniser runs, so a missing-value text that looks like a number, say
  // -99, still gives the missing value.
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
      // The nearest double, from the text in the plain form (the exponent bounds keep
      // it finite).
      std::string plain;
      // With a decimal comma, +1,5D+3 becomes 1.5e+3: only the leading plus is dropped.
      for (const char* p = text + (*text == '+' ? 1 : 0); *p; ++p)
        plain.push_back(*p == decimal ? '.' : IsExponentMark(*p) ? 'e' : *p);
      // An exponent mark and "+" without digits ("1e+") add nothing.
      if (plain.size() >= 2 && plain.compare(plain.size() - 2, 2, "e+") == 0) plain.resize(plain.size() - 2);
      return mDecimalValue(plain, value) ? MTRUE : MFALSE;
    }
    // Also reached when the text stops too early, as in a lone minus or 1e.
    default: return MFALSE;
  }
}
