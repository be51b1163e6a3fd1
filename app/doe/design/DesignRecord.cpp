// The design record, its defaults and the coding of terms (see DesignRecord.h).
#include "doe/design/DesignRecord.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <type_traits>

// Converts the design record to and from bytes, fills in its defaults, and translates between
// factor numbers, factor letters and the integer codes of terms. mDOETermCode packs a list of
// factors into one number, mDOETermFactors unpacks it, and mDOETermName spells it in letters. The
// packing rules of the first two must change together.
static_assert(std::is_trivially_copyable_v<DOEDesign>);

UINT2 DOEDesign::FactorEntries() const {
  // The sum is formed as an int, so two large 16-bit counts cannot wrap before the limit is
  // applied.
  return static_cast<UINT2>(std::min<int>(u2Factors + u2AddFactors, kDOEMaxFactorEntries));
}

std::vector<unsigned char> mDOEDesignBytes(const DOEDesign& design) {
  std::vector<unsigned char> bytes(sizeof(DOEDesign));
  memcpy(bytes.data(), &design, sizeof(DOEDesign));
  return bytes;
}

DOEDesign mDOEDesignFromBytes(const std::vector<unsigned char>& bytes) {
  DOEDesign design;
  memset(&design, 0, sizeof design);
  memcpy(&design, bytes.data(), std::min(bytes.size(), sizeof design));
  return design;
}

UINT4 mDOEGetRecordSize() { return sizeof(DOEDesign); }

void mDOEResetDesign(DOEDesign& design) {
  memset(&design, 0, sizeof design);
  design.u2Factors = 2;
  // Depends on the record being cleared first, because the default is chosen by u4DesignKind.
  design.u2Runs = mDOEDefaultRuns(design, 2);
  design.u2Blocks = 1;
  design.bRandomize = 1;
  design.bStoreDesign = 1;
  design.dTotal = 1.0;
  design.u2Degree = 1;
}

void mDOEResetFactorEntries(DOEDesign& design) {
  mDOEResetFactorEntries(design, kDOEMaxFactorEntries);
  // The call above deliberately carries the generators over, so a full reset has to clear them
  // itself.
  for (DOEFactor& factor : design.aFactor) memset(factor.szGenerator, 0, sizeof factor.szGenerator);
}

void mDOEResetFactorEntries(DOEDesign& design, UINT2 count) {
  for (INT4 i = 0; i < std::min<INT4>(count, kDOEMaxFactorEntries); ++i) {
    DOEFactor& factor = design.aFactor[i];
    char generator[sizeof factor.szGenerator];
    // Saved around the memset, so that resetting names and levels does not lose the generator.
    memcpy(generator, factor.szGenerator, sizeof generator);
    memset(&factor, 0, sizeof factor);
    memcpy(factor.szGenerator, generator, sizeof generator);
    const std::string letters = mDOEFactorLetter(i + 1);
    memcpy(factor.szName, letters.c_str(), letters.size() + 1);
    if (design.u4DesignKind == kDOEGeneralFactorial) {
      factor.u4Levels = 2;
      // The level list must agree with u4Levels: two numbers for two levels.
      strcpy(factor.szHigh, "1 2");
    } else if (design.u4DesignKind == kDOESimplexCentroid || design.u4DesignKind == kDOESimplexLattice) {
      factor.dLow = 0.0;
    } else {
      factor.dLow = -1.0;
      factor.dHigh = 1.0;
    }
  }
}

UINT2 mDOEDefaultRuns(const DOEDesign& design, UINT2 factors) {
  if (design.u4DesignKind == kDOEPlackettBurman) {
    // The smallest multiple of 4 above the number of factors, but at least 8: 11 factors give 12,
    // and 12 give 16.
    const UINT2 runs = static_cast<UINT2>((factors + 4) / 4 * 4);
    return runs <= 8 ? 8 : runs;
  }
  for (INT4 p = 2; p <= factors; ++p) {
    // Looks for the smallest power of two above the number of factors, up to 128: 5 factors pass
    // over 4 and get 8. Fewer than 2 or more than 127 factors give 0. The minimum keeps the shift
    // within 32 bits.
    const INT4 runs = INT4{1} << std::min(p, 30);
    if (factors < runs && runs <= 128) return static_cast<UINT2>(runs);
  }
  return 0;
}

std::string mDOEFactorLetter(INT4 n) {
  if (n < 1 || n > kDOEMaxFactorEntries) return {};
  const INT4 position = n <= 25 ? n : n - 25;  // 1..25 over the alphabet without I
  // Skips the letter I: factor 8 is H and 9 is J. Factor 26 starts again at position 1 and becomes
  // AA.
  const char letter = static_cast<char>('A' + position - 1 + (position >= 9 ? 1 : 0));
  return n <= 25 ? std::string(1, letter) : std::string(2, letter);
}

std::vector<INT4> mDOETermFactors(INT4 code) {
  std::vector<INT4> factors;
  if (code == 0) return factors;
  const bool negative = code < 0;
  // Widened before the sign is changed, since the smallest 32-bit value has no positive
  // counterpart.
  const std::string digits = std::to_string(negative ? -static_cast<int64_t>(code) : static_cast<int64_t>(code));
  // A negative code of two digits is one factor beyond the ninth: a crossing of
  // two factors below ten has a positive code.
  if (negative && digits.size() <= 2) return {std::stoi(digits)};
  for (size_t i = 0; i < digits.size(); ++i) {
    const INT4 d = digits[i] - '0';
    // A 1 opens a two-digit factor, except at the front of a positive code, where it is factor 1
    // itself. So 123 gives 1, 2, 3; 213 gives 2, 13; and -1112 gives 11, 12.
    const bool startsPair = d == 1 && i + 1 < digits.size() && (negative || i > 0);
    if (startsPair) {
      factors.push_back(10 + (digits[i + 1] - '0'));
      ++i;
    } else {
      factors.push_back(d);
    }
  }
  return factors;
}

std::string mDOETermName(INT4 code) {
  std::string name;
  for (INT4 f : mDOETermFactors(code)) name += mDOEFactorLetter(f);
  return name;
}

INT4 mDOEFactorFromLetters(std::string_view letters) {
  while (!letters.empty() && letters.front() == ' ') letters.remove_prefix(1);
  while (!letters.empty() && letters.back() == ' ') letters.remove_suffix(1);
  if (letters.empty() || letters.size() > 2) return 0;
  const char c = static_cast<char>(toupper(static_cast<unsigned char>(letters[0])));
  if (c < 'A' || c > 'Z' || c == 'I') return 0;
  if (letters.size() == 2 && toupper(static_cast<unsigned char>(letters[1])) != c) return 0;
  // Undoes mDOEFactorLetter: J is the tenth letter but position 9, so "J" gives 9 and "jj" gives
  // 34.
  const INT4 position = c - 'A' + 1 - (c > 'I' ? 1 : 0);
  return letters.size() == 1 ? position : position + 25;
}

INT4 mDOETermCode(const std::vector<INT4>& factors) {
  if (factors.empty()) return 0;
  // Within a crossing only factors 1 to 19 can be coded; a factor standing alone may go up to 99
  // and is stored as its negative.
  for (INT4 f : factors)
    if (f < 1 || f > 19) return factors.size() == 1 && f >= 10 && f <= 99 ? -f : 0;
  const bool allSingle = std::all_of(factors.begin(), factors.end(), [](INT4 f) { return f <= 9; });
  // A positive code needs a first factor below ten and no factor 1 after it, because a later 1
  // would be read as the start of a two-digit factor.
  const bool restPositive = factors.front() <= 9 && std::none_of(factors.begin() + 1, factors.end(), [](INT4 f) { return f == 1; });
  // In a negative code each 1 that is not the last digit opens a pair, so factor 1 cannot appear:
  // 11 and 12 give -1112, while 12 followed by 1 gives 0.
  const bool noA = std::none_of(factors.begin(), factors.end(), [](INT4 f) { return f == 1; });
  if (!allSingle && !restPositive && !noA) return 0;  // the coding cannot express it
  std::string digits;
  for (INT4 f : factors) digits += std::to_string(f);
  // Nine digits always fit a 32-bit integer, so the conversion below cannot overflow.
  if (digits.size() > 9) return 0;
  const INT4 value = std::stoi(digits);
  return allSingle || restPositive ? value : -value;
}

// Orders terms by their plain code, negative ones first. Comparing instead of subtracting avoids
// overflow for codes far apart.
INT4 mDOECompareTerms(INT4 a, INT4 b) { return a < b ? -1 : a > b ? 1 : 0; }
