// Variable references, suffixed names, quoted texts and macro flags (see MacroNames.h).
#include "macro/MacroNames.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/InterpreterAccess.h"
#include "interp/InternalCheck.h"
#include "interp/MacroArgumentServices.h"
#include "macro/MacroErrors.h"
#include "macro/MacroSymbols.h"
#include "macro/MacroText.h"
#include "qvxbase.h"
#include "qvxconsts.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/WorkVariable.h"

namespace {

// Turns reference and name tokens into variable kinds and numbers, and keeps two records per
// process: the result of the last lookup and one flag character per variable. PARSESUFFIX splits a
// token at its dot, and RESOLVESUFFIX takes those lengths, asks the argument resolver or
// MPARSEVAR, and fills the lookup record. MNAMEVAR acts on that record, so it has to run before
// another lookup replaces it; MCNAMCLR later clears the names it gave. The flag routines step a
// variable through blank, G and M. The append routines build suffixed names in the caller's
// buffer.
constexpr double kUnset = kSystemConstants.UNSET;


bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the digits text(from..length) (1-based), or kUnset when any other
// character stands there or there is none.
double DigitsValue(const char* text, INT4 from, INT4 length) {
  // An empty digit string counts as no number, which is how "X." and a lone "CK" come to be
  // refused.
  if (from > length) return kUnset;
  for (INT4 p = from; p <= length; ++p)
    if (!IsDigit(text[p - 1])) return kUnset;
  INT4 p = from;
  double value = kUnset;
  MRDDIG(p, text, length, value);
  return value;
}

// Works on the absolute value and puts the sign back, so 2.5 gives 3 and -2.5 gives -3.
double RoundHalfAway(double x) { return std::floor(std::fabs(x) + 0.5) * (x < 0 ? -1.0 : 1.0); }

// The flag of a variable, or nullptr after the assertion line of the routine
// (locations in the order constant, column, matrix) for a number outside 1..1000.
char* Flag(INT4 kind, INT4 number, const std::array<const char*, 3>& locations) {
  // A wrong kind leaves quietly and has to be caught first, because kind - 2 also indexes the
  // location codes used by the assertion below.
  if (kind < 2 || kind > 4) return nullptr;
  if (number < 1 || number > kMacroFlagCount) {
    OUTASSERT(FSTRING{const_cast<char*>("MRUTIL  "), 8}, 8,
              FSTRING{const_cast<char*>(locations[static_cast<size_t>(kind - 2)]), 6}, 6);
    return nullptr;
  }
  return &mMacroFlags().flags[static_cast<size_t>(kind - 2)][static_cast<size_t>(number - 1)];
}

// Appends the digits of number after text(1..length).
void AppendDigits(char* text, INT4 length, INT4 number, INT4& newLength) {
  newLength = length;
  if (number == 0) return;
  // The added 0.5 keeps exact powers of ten clear of rounding in the logarithm: 9 gives
  // log10(9.5), about 0.98, so 1 digit; 10 gives log10(10.5), about 1.02, so 2 digits. No
  // terminator is written, and text needs room for the digits.
  const INT4 digits = std::max(1, static_cast<INT4>(std::log10(number + 0.5)) + 1);
  const std::string s = std::to_string(number);
  std::memcpy(text + length, s.data() + (static_cast<INT4>(s.size()) - digits), static_cast<size_t>(digits));
  newLength = length + digits;
}

}  // namespace

MacroLookupResult& mMacroLookup() {
  static MacroLookupResult lookup;
  return lookup;
}

void MPARSEVAR(const char* text, const INT4& length, INT4& kind, INT4& encoded, INT4& number) {
  kind = encoded = number = -1;
  if (!text || length < 2) return;
  const char letter = mToUpper(text[0]);
  INT4 k = 0, count = 0;
  if (mIsCharColumnAbbr(letter)) k = 3, count = kMacroColumnCount;
  else if (mIsCharKonstantAbbr(letter)) k = 2, count = kMacroConstantCount;
  else if (mIsCharMatrixAbbr(letter)) k = 4, count = kMacroMatrixCount;
  else return;
  double value = kUnset;
  // CK3 with the constant K3 holding 12 ends as kind 3, number 12, encoded 1012.
  if (mIsCharKonstantAbbr(mToUpper(text[1]))) {
    // Indirect: the number is the value of the stored constant named by the digits.
    const double j = DigitsValue(text, 3, length);
    if (j == kUnset || j > kMacroConstantCount || j < 1) return;
    double x = 0.0;
    if (!mFGetConstValue(static_cast<INT4>(RoundHalfAway(j)), x)) return;
    // The stored value may miss a whole number by at most 0.01: 12.005 is taken as 12, 12.4 is no
    // reference. The negated comparison also turns away a NaN.
    if (x == kUnset || x > 1000.0 || !(x > 0.01) || std::fabs(x - RoundHalfAway(x)) > 0.01) return;
    value = RoundHalfAway(x);
  } else {
    value = DigitsValue(text, 2, length);
    if (value == kUnset || value > 1000.0 || !(value > 0.01)) return;
    value = RoundHalfAway(value);
  }
  // A matrix number beyond the worksheet's matrices is no reference either.
  if (value > count) return;
  // The outputs are set only here, after every check has passed, so each earlier return leaves all
  // three at -1. M5 becomes number 5, encoded 105.
  kind = k;
  number = static_cast<INT4>(value);
  encoded = number + count;
}

void PARSESUFFIX(const char* token, const INT4& tokenLength, INT4& baseLength, INT4& suffixLength, INT4& suffix) {
  baseLength = tokenLength;
  suffixLength = 0;
  suffix = 0;
  if (!token || tokenLength <= 0) return;
  const void* dot = std::memchr(token, '.', static_cast<size_t>(tokenLength));
  if (!dot) return;
  // p is the 1-based position of the dot, so token[p] is the character after it. For X.3, p is 2,
  // and base and suffix are 1 long each.
  const INT4 p = static_cast<INT4>(static_cast<const char*>(dot) - token) + 1;
  baseLength = p - 1;
  suffixLength = tokenLength - p;
  // The length test comes first so that a token ending in its dot is not read past its end.
  if (suffixLength > 0 && mIsCharAlpha(token[p]) && !IsDigit(token[p])) {
    suffix = -1;
    return;
  }
  // More than 6 characters are refused before conversion, so the result fits an INT4. "X.", "X.0"
  // and "X.1A" all end in error 3, with suffix still 0.
  const double value = suffixLength <= 6 ? DigitsValue(token, p + 1, tokenLength) : kUnset;
  if (value == kUnset || value > 2147000000.0 || !(value > 0.0)) {
    mMacroError(3, 4, std::string_view(token, static_cast<size_t>(tokenLength)));
    return;
  }
  suffix = static_cast<INT4>(value);
}

void RESOLVESUFFIX(const char* token, const INT4& tokenLength, const INT4& baseLength, const INT4& suffix,
                   INT4& kind, INT4& worksheetNumber) {
  MacroLookupResult& r = mMacroLookup();
  r.tokenLength = tokenLength;
  r.nameLength = baseLength;
  r.suffixNumber = suffix;
  r.suffixLength = tokenLength - baseLength - 1;
  r.foundKind = 0;
  r.foundValue = 0;
  // Reset before the lookup, so that a token that is not found cannot leave an earlier 2 here for
  // MNAMEVAR to act on.
  r.foundHow = -1;
  worksheetNumber = -1;
  if (GETMACK() == 1) {
    // A local macro's names live in its symbol tables; the argument resolver
    // answers for them.
    INT4 position = 1, number = 0;
    mMacroArgumentResolver().resolveName(token, tokenLength, position, r.foundKind, number);
    if (r.foundKind > 0) worksheetNumber = number;
  } else {
    INT4 encoded = -1, number = -1;
    MPARSEVAR(token, tokenLength, r.foundKind, encoded, number);
    // Without a reference MPARSEVAR has set the kind to -1, which is passed on to the caller; the
    // worksheet number then stays -1 too.
    if (r.foundKind > 0) {
      r.foundValue = encoded;
      r.foundHow = 2;
      worksheetNumber = number;
    }
  }
  kind = r.foundKind;
}

void MQTSCAN(const char* text, const INT4& n, char* out, INT4& outLength, const INT4& limit) {
  outLength = 0;
  for (INT4 p = 1; p <= n; ++p) {
    // The test looks at the length before the character is added, so with limit 3 a fourth
    // character is still copied and the error comes at a fifth.
    if (outLength > limit) {
      mMacroError(55, 4);
      return;
    }
    const char c = text[p - 1];
    out[outLength++] = c;
    // Only two equal marks are joined: it''s becomes it's, while an apostrophe followed by a
    // double quote stays as two characters. Three apostrophes give two, since the third has no
    // partner.
    if ((c == '\'' || c == '"') && p < n && text[p] == c) ++p;
  }
}

void MAPPSUF(char* text, const INT4& length, const INT4& number, INT4& newLength) {
  newLength = length;
  // Zero returns before the dot is written, so X stays X and does not become "X.". With number 3
  // it becomes X.3 and newLength is 3.
  if (number == 0) return;
  text[length] = '.';
  AppendDigits(text, length + 1, number, newLength);
}

void MAPPNUM(char* text, const INT4& length, const INT4& number, INT4& newLength) {
  AppendDigits(text, length, number, newLength);
}

void MVARCHK(const INT4& kind, const INT4& number) {
  // Two raises from blank lead to G and then M, and two calls of MVARCHKF lead back through G to
  // blank. A raise at M goes to G, so the flag is no count beyond two.
  if (char* f = Flag(kind, number, {"425100", "426100", "427100"})) *f = *f == 'G' ? 'M' : 'G';
}

void MVARCHKF(const INT4& kind, const INT4& number) {
  if (char* f = Flag(kind, number, {"429800", "430500", "431200"})) *f = *f == 'M' ? 'G' : ' ';
}

INT4 MVARGHOST(const INT4& kind, const INT4& number) {
  const char* f = Flag(kind, number, {"421600", "422200", "422800"});
  return f && (*f == 'G' || *f == 'M') ? 1 : 0;
}

MacroFlags& mMacroFlags() {
  static MacroFlags flags;
  return flags;
}

char mMacroFlag(INT4 kind, INT4 number) {
  // Unlike MVARGHOST, which goes through Flag, a number outside the table gives blank here without
  // an assertion line.
  if (kind < 2 || kind > 4 || number < 1 || number > kMacroFlagCount) return ' ';
  return mMacroFlags().flags[static_cast<size_t>(kind - 2)][static_cast<size_t>(number - 1)];
}

void mClearMacroFlags() {
  for (auto& row : mMacroFlags().flags) row.fill(' ');
}

void MNAMEVAR(std::string_view token, INT4 kind, INT4 value, INT4& named) {
  named = 0;
  if (kind < 2 || kind > 4 || mMacroLookup().foundHow != 2) return;
  const INT4 number = mMapVariable(kind, value);
  const WorkVariable* variable = number >= 1 ? mFindRCVariable(kind, number) : nullptr;
  // A variable that already has a name keeps it and named stays 0, so MCNAMCLR does not clear a
  // name that was there before.
  if (!variable || variable->mGetVariableName()) return;
  // The whole name: its first characters alone would give X.1 and X.2 of a long
  // base name the same name.
  constexpr size_t kLongest = 15;  // 8 characters, ".", 6 digits
  std::string name(token.substr(0, kLongest));
  name.push_back(' ');  // the setter leaves out the last position
  NAMSET(kind, number, 0, FSTRING{name.data(), static_cast<INT4>(name.size())}, 0, static_cast<INT4>(name.size()), 0);
  named = 1;
}

void MCNAMCLR(std::span<const INT4> records) {
  // Only whole records of six are read; a shorter rest at the end is ignored.
  for (size_t at = 0; at + 6 <= records.size(); at += 6) {
    if (records[at + 5] != 1) continue;
    const INT4 kind = records[at];
    // The fifth word is mapped to its worksheet number again here, so the names must be cleared
    // while the mapping used by MNAMEVAR still holds.
    const INT4 number = kind >= 2 && kind <= 4 ? mMapVariable(kind, records[at + 4]) : -1;
    if (number >= 1) NAMCLR(kind, number, 0, 1);
  }
}

void MGCNST(const INT4& kind, const INT4& number, double& value) {
  value = kMissingValue;
  if (kind != VT_CONST || number < 1) return;
  // The missing value is put back after a failed read, whatever that read may have left in value.
  if (!mFGetConstValue(number, value)) value = kMissingValue;
}
