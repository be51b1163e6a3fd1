// A model column: a whole FFactorial model kept in one numeric column (see
// FactorialTerms.h), as FFDesign's TERM subcommand stores it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "doe/compute/FactorialTerms.h"
#include "interp/CommandKit.h"
#include "qvxmessages.h"

namespace {

// Decodes a model held as plain numbers: v[0] is the number of factors k, v[1] the blocking column
// or 0, the next k values are the factor columns, and each further value is a digit code for one
// more term. MODELCOL checks these in that order and hands the codes to ModelColumnCode. Results
// are gathered in local lists and moved into the model only at the end, so a refused column leaves
// its terms and factors as they were. For k = 3, the values 3, 0, 5, 6, 7, 23 give three
// single-factor terms and the term of factors 2 and 3.
constexpr double kLargestCode = 2147000000.0;
// Keeps a code to at most six digits.
constexpr double kCodeLimit = 1000000.0;
constexpr INT4 kMostModelFactors = 15;
// How far the number of factors may lie from a whole number.
constexpr double kWholeTolerance = 1.0E-12 * 9999.01953125 + 1.0E-8;

bool Holds(const std::vector<INT4>& list, INT4 value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Digit i of `digits` as a number, -1 past the end.
INT4 DigitAt(const std::string& digits, size_t i) { return i < digits.size() ? digits[i] - '0' : -1; }

}  // namespace

// Reads digits from the left, up to four at a time, because a 1 may be factor 1 or the start of 10
// to 15. A minus sign settles this for two digits: 12 is factors 1 and 2, -12 is factor 12. On
// false the list may hold a partial result.
bool ModelColumnCode(double code, INT4 k, std::vector<INT4>& factors) {
  factors.clear();
  // Written as a negated comparison so that a NaN is refused too, before the cast to an integer.
  if (!(std::fabs(code) < kCodeLimit)) return false;
  const bool negative = code < 0;
  const std::string digits = std::to_string(static_cast<int64_t>(std::fabs(code)));
  bool twoDigit = false;  // a factor of two digits has been read
  const auto two = [&](INT4 f) {
    factors.push_back(f);
    twoDigit = true;
  };
  for (size_t i = 0; i < digits.size();) {
    const INT4 d = DigitAt(digits, i), n = DigitAt(digits, i + 1), t = DigitAt(digits, i + 2);
    const INT4 after = DigitAt(digits, i + 3);
    const bool first = factors.empty();
    // Factors must ascend, so a single digit cannot follow a factor of two digits.
    if (d >= 2 && !twoDigit) {
      factors.push_back(d);
      i += 1;
    } else if (d != 1) {
      // A 0 is accepted only as the second digit of 10.
      return false;
    } else if ((negative && n >= 0 && n <= 5) || n == 0) {
      two(10 + n);
      // Only at the start can 1 mean factor 1. So 13 gives 1 and 3, while in 213 the 2 comes first
      // and the next case reads 13.
      i += 2;
    } else if (n >= 2 && first) {
      factors.push_back(1);
      factors.push_back(n);
      i += 2;
    } else if (n >= 2 && n <= 5) {
      two(10 + n);
      i += 2;
    } else if (n == 1 && t < 0) {
      two(11);
      // Needs a look at the fourth digit: 112 is 1 and 12, 111 is 1 and 11, but 1112 falls through
      // to the next case and is 11 and 12.
      i += 2;
    } else if (n == 1 && first && ((t >= 2 && t <= 5) || ((t == 0 || t == 1) && (after == 1 || after < 0)))) {
      factors.push_back(1);
      two(10 + t);
      i += 3;
    } else if (n == 1 && t == 1 && after >= 2 && after <= 5) {
      factors.push_back(11);
      two(10 + after);
      i += 4;
    } else {
      return false;
    }
  }
  if (factors.empty()) return false;
  // Strict ascent also rules out repeats, which MODELCOL relies on when it adds up one bit per
  // factor.
  for (size_t i = 0; i < factors.size(); ++i)
    if (factors[i] < 1 || factors[i] > k || (i > 0 && factors[i] <= factors[i - 1])) return false;
  return true;
}

bool MODELCOL(FactorialText& reader, FactorialModel& model, const std::vector<INT4>& covariates) {
  FactorialTextEnvironment& env = reader.Environment();
  const INT4 column = model.modelColumn;
  const auto failNumbered = [&reader, &env](INT4 number) {
    env.RecordError(number, sev::kSevere);
    reader.SetError();
    return false;
  };
  const auto fail = [&reader](const char* text) {
    reader.Fail(text);
    return false;
  };
  if (reader.ISTEXTCOL(column)) return fail("Too few factors.");
  const std::vector<double> v = env.ColumnValues(column);
  if (v.empty()) return failNumbered(msg::kNoDataInColumn);
  const double kValue = v[0];
  if (!(std::fabs(kValue - std::round(kValue)) <= kWholeTolerance)) return failNumbered(msg::kNonIntegerValue);
  if (kValue > kMostModelFactors) return fail("Too many factors.");
  if (kValue < 2) return fail("Too few factors.");
  // Rounds rather than truncates, since the value may lie slightly below the whole number.
  const INT4 k = static_cast<INT4>(std::round(kValue));
  const int64_t terms = static_cast<int64_t>(v.size()) - 2;
  if (terms > kFactorialMostTerms) return fail("Too many terms to fit in the model.");
  // Each factor needs its own column entry. As k is at least 2, this also ensures that v[1] and
  // the k factor entries exist before they are read.
  if (terms < k) return fail("Factor and term number do not match.");
  // Drops a fraction before the range test. The lower bound is 0 for the blocking column, where 0
  // means no blocks, and 1 for a factor.
  const auto columnNumber = [&](double value, INT4 least, INT4& number) {
    if (value > kLargestCode) return fail("Wrong code in model column.");
    const double whole = std::trunc(value);
    if (whole < least || whole > FactorialText::kMostColumn) return failNumbered(msg::kIllegalColumnNumber);
    number = static_cast<INT4>(whole);
    return true;
  };
  const auto used = [&](INT4 c) { return Holds(model.responses, c) || Holds(covariates, c); };
  INT4 block = 0;
  if (!columnNumber(v[1], 0, block)) return false;
  if (block != 0 && used(block)) return fail("Blocking column is already used.");
  std::vector<INT4> factors;
  std::vector<FactorialTerm> rows;
  for (INT4 p = 1; p <= k; ++p) {
    INT4 c = 0;
    if (!columnNumber(v[static_cast<size_t>(p + 1)], 1, c)) return false;
    if (c == block) return fail("Blocking column is already used.");
    if (used(c) || Holds(factors, c)) {
      std::string label = env.ColumnLabel(c);
      label.resize(8, ' ');
      env.PrintLine("Column " + label + " is already used.");
      env.RecordError(msg::kUnnumbered, sev::kSevere);
      reader.SetError();
      return false;
    }
    factors.push_back(c);
    FactorialTerm t;
    // The first factor gets the highest bit: with k = 3 factors 1, 2 and 3 are 4, 2 and 1, so the
    // code 23 becomes 3.
    t.words[0] = INT4{1} << (k - p);
    t.factors = 1;
    t.firstColumn = c;
    rows.push_back(t);
  }
  INT4 maxOrder = 1;
  for (size_t r = static_cast<size_t>(k) + 2; r < v.size(); ++r) {
    std::vector<INT4> codeFactors;
    if (!ModelColumnCode(v[r], k, codeFactors)) return fail("Wrong code in model column.");
    FactorialTerm t;
    for (const INT4 f : codeFactors) t.words[0] += INT4{1} << (k - f);
    t.factors = static_cast<INT4>(codeFactors.size());
    t.firstOnly = t.factors == 1;
    t.firstColumn = factors[static_cast<size_t>(codeFactors[0] - 1)];
    // Starts from 1 for the single-factor rows, so only the codes can raise it.
    maxOrder = std::max(maxOrder, t.factors);
    rows.push_back(t);
  }
  model.factors = std::move(factors);
  model.terms = std::move(rows);
  model.blockColumn = block;
  model.maxOrder = maxOrder;
  return true;
}
