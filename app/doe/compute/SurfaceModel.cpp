// The model language of the response-surface regression (see SurfaceModel.h).
#include "doe/compute/SurfaceModel.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "qvxmessages.h"

namespace {

constexpr INT4 kMostColumn = 1000;
constexpr size_t kLongestName = 31;
constexpr size_t kMostResponses = 25;
constexpr size_t kMostFactors = 9;

// An error carries either its own text or a message number; one with neither, as a default-built
// value has, means success.
SurfaceModelError Line(const char* text) { return {text, 0}; }
SurfaceModelError Message(INT4 number) { return {{}, number}; }

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The whole number of the digits from position i on (i moves past them), capped
// so that a long run of digits stays out of range rather than overflowing.
INT4 Number(const std::string& line, size_t& i) {
  INT4 n = 0;
  // Once n is above 1000 further digits are read but not added, so 12345678 gives 1234, which the
  // callers reject as out of range.
  for (; i < line.size() && IsDigit(line[i]); ++i) n = n > kMostColumn ? n : n * 10 + (line[i] - '0');
  return n;
}

bool IsColumn(const std::vector<SurfaceToken>& t, size_t i) { return i < t.size() && t[i].kind == kTokColumn; }
bool KindAt(const std::vector<SurfaceToken>& t, size_t i, INT4 kind) { return i < t.size() && t[i].kind == kind; }

// A column token of the model that is neither an end of a range nor of a cross.
bool IsPlain(const std::vector<SurfaceToken>& t, size_t i) {
  // A subtracting minus is not tested here, so RSMODCHK must have retagged those first; otherwise
  // C3 in "C3 - C1*C2" would pass for the end of a range.
  const bool before = i > 0 && (t[i - 1].kind == kTokMinus || t[i - 1].kind == kTokCross);
  const bool after = KindAt(t, i + 1, kTokMinus) || KindAt(t, i + 1, kTokCross);
  return t[i].kind == kTokColumn && !before && !after;
}

// Columns a to b, stepping up or down.
std::vector<INT4> Range(INT4 a, INT4 b) {
  std::vector<INT4> c;
  // The end is tested after the push, so both ends are included and a equal to b gives one column;
  // 5 to 3 gives 5, 4, 3.
  for (INT4 x = a;; x += a <= b ? 1 : -1) {
    c.push_back(x);
    if (x == b) break;
  }
  return c;
}

bool Listed(const std::vector<INT4>& factors, INT4 c) {
  for (const INT4 f : factors)
    if (f == c) return true;
  return false;
}

}  // namespace

// Tokens are appended, not replaced, and commandWordSkipped is kept by the caller, so a model
// continued over several lines is read by calling this once per line with the same two variables.
// On an error the tokens read so far stay in the list.
SurfaceLineEnd RSTOKENS(const std::string& line, const SurfaceNames& names, bool& commandWordSkipped,
                        std::vector<SurfaceToken>& tokens, SurfaceModelError& error) {
  const auto fail = [&error](const char* text) {
    error = Line(text);
    return SurfaceLineEnd::kError;
  };
  const auto push = [&](INT4 kind, INT4 value) {
    // A full list is reported through the return value; each branch stores it in pushed and the
    // loop checks it once at its end.
    if (tokens.size() >= kMostSurfaceTokens) return false;
    tokens.push_back({kind, value});
    return true;
  };
  size_t n = line.find_last_not_of(' ');
  n = n == std::string::npos ? 0 : n + 1;
  size_t i = 0;
  while (i < n) {
    const char c = line[i];
    const bool digitNext = i + 1 < n && IsDigit(line[i + 1]);
    bool pushed = true;
    // This test has to come before the one for bare names, or the command word would be looked up
    // as a column. The word runs to the next blank.
    if (!commandWordSkipped && (c == 'R' || c == 'r')) {
      commandWordSkipped = true;
      while (i < n && line[i] != ' ') ++i;
      continue;
    }
    if (c == ' ') {
      ++i;
      continue;
    }
    if (c == '\'') {
      const size_t close = line.find('\'', i + 1);
      if (close == std::string::npos || close >= n) return fail("Incorrect use of quotes");
      const std::string name = line.substr(i + 1, close - i - 1);
      if (name.size() > kLongestName) return fail("Illegal column name");
      const INT4 column = names.column(name);
      if (column <= 0) return fail("Illegal column name in quote");
      pushed = push(kTokColumn, column);
      i = close + 1;
    } else if ((c == 'C' || c == 'c') && digitNext) {
      ++i;
      const INT4 number = Number(line, i);
      if (number < 1 || number > kMostColumn) return fail("Illegal column number");
      pushed = push(kTokColumn, number);
    } else if ((c == 'K' || c == 'k') && digitNext) {
      ++i;
      const INT4 k = Number(line, i);
      if (k < 1 || k > kMostColumn) return fail(" Invalid stored constant number");
      double v = 0.0;
      // A stored constant stands for a column number: K3 holding 7 means column 7. The negated
      // range test also turns away NaN, and it comes before the cast so that the cast cannot
      // overflow.
      if (!names.constant(k, v) || !(v >= 1 && v <= kMostColumn) || v != std::floor(v))
        return fail("Illegal column number");
      pushed = push(kTokColumn, static_cast<INT4>(v));
    } else if (IsLetter(c)) {
      // A bare name consists of letters only; one with digits or blanks in it has to be quoted.
      size_t end = i;
      while (end < n && IsLetter(line[end])) ++end;
      const std::string name = line.substr(i, end - i);
      i = end;
      const INT4 column = name.size() > kLongestName ? 0 : names.column(name);
      if (column <= 0) return fail("Illegal column name");
      pushed = push(kTokColumn, column);
    } else if (c == ')') {
      ++i;
      while (i < n && line[i] == ' ') ++i;
      // The bracket and its 2 become one token, with blanks allowed between them. A further digit,
      // as in ")25", is then an incorrect symbol, since no branch accepts a digit on its own.
      if (i >= n || line[i] != '2') return fail("Missing 2 after )");
      ++i;
      pushed = push(kTokCloseSquared, 0);
    } else if (c == '(' || c == '-' || c == '*' || c == '=') {
      ++i;
      pushed = push(c == '(' ? kTokOpen : c == '-' ? kTokMinus : c == '*' ? kTokCross : kTokEquals, 0);
    } else if (c == '&' || (c == '+' && i + 1 < n && line[i + 1] == '+')) {
      // The rest of the line after the continuation sign is ignored, as it is after an end sign
      // below. A single + is an incorrect symbol.
      return SurfaceLineEnd::kContinued;
    } else if (c == '#' || c == '.' || c == ';') {
      return SurfaceLineEnd::kEnd;
    } else {
      return fail("Incorrect symbol");
    }
    // More tokens than the lists hold: a model no one could mean.
    if (!pushed) return fail("Incorrect model");
  }
  return SurfaceLineEnd::kEnd;
}

SurfaceModelError mSurfaceTokenCount(const std::vector<SurfaceToken>& tokens) {
  // The shortest model is "C1 = C2". The count has to include the responses and the equal sign, so
  // it belongs before RSRESPL, which erases them.
  return tokens.size() < 3 ? Line("Incorrect model") : SurfaceModelError{};
}

// Checks the part before the equal sign, expands it into columns and erases it, so that the tokens
// then start with the model as RSMODCHK expects. On an error the tokens are unchanged and
// responses is empty.
SurfaceModelError RSRESPL(std::vector<SurfaceToken>& tokens, const SurfaceNames& names, std::vector<INT4>& responses) {
  responses.clear();
  size_t equals = 0;
  while (equals < tokens.size() && tokens[equals].kind != kTokEquals) ++equals;
  for (size_t i = 0; i < equals; ++i) {
    const INT4 kind = tokens[i].kind;
    if (kind == kTokColumn) continue;
    if (kind != kTokMinus) return Line("Illegal list of responses");
    // The neighbours must lie before the equal sign, which lets the second pass read both sides of
    // a minus without testing again.
    if (i == 0 || i + 1 >= equals || !IsColumn(tokens, i - 1) || !IsColumn(tokens, i + 1))
      return Line("Incorrect use of -");
  }
  if (equals == tokens.size()) return Line("No equal sign");
  std::vector<INT4> list;
  for (size_t i = 0; i < equals; ++i) {
    if (tokens[i].kind == kTokMinus) {
      for (const INT4 c : Range(tokens[i - 1].value, tokens[i + 1].value)) list.push_back(c);
    } else {
      // The ends of a range are skipped here because the minus between them adds the whole range:
      // C1-C3 gives 1, 2, 3 once.
      const bool rangeEnd = (i > 0 && tokens[i - 1].kind == kTokMinus) || KindAt(tokens, i + 1, kTokMinus);
      if (!rangeEnd) list.push_back(tokens[i].value);
    }
    if (list.size() > kMostResponses) break;
  }
  if (list.size() > kMostResponses) return Line("Too many responses (maximum 25)");
  if (list.empty()) return Line("No response");
  for (const INT4 c : list)
    if (names.isText(c)) return Message(msg::kTextNotAccepted);
  responses = std::move(list);
  tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(equals) + 1);
  return {};
}

// The first pass pairs the brackets and tells the two meanings of minus apart; the second checks
// the neighbours of each token. RSTERMS relies on both, reading the tokens beside a minus or cross
// without bounds tests.
SurfaceModelError RSMODCHK(std::vector<SurfaceToken>& t) {
  const SurfaceModelError bad = Line("Incorrect model");
  if (t.empty()) return bad;
  if (t.front().kind != kTokColumn && t.front().kind != kTokOpen) return bad;
  if (t.back().kind != kTokColumn && t.back().kind != kTokCloseSquared) return bad;
  bool open = false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind == kTokOpen) {
      if (open) return bad;
      open = true;
    } else if (t[i].kind == kTokCloseSquared) {
      if (!open) return bad;
      // A second opening bracket before this point is refused, so groups never nest and RSTERMS
      // needs to remember only one start.
      open = false;
    } else if (t[i].kind == kTokMinus && KindAt(t, i + 2, kTokCross)) {
      // In "- C1*C2" the cross stands two places after the minus, while in the range C1-C3 it does
      // not. The second pass has different rules for the two, so the retagging must be finished
      // first.
      t[i].kind = kTokSubtract;
    }
  }
  if (open) return bad;
  for (size_t i = 0; i < t.size(); ++i) {
    const INT4 kind = t[i].kind;
    // 0 stands for no token on that side, at either end of the model.
    const INT4 next = i + 1 < t.size() ? t[i + 1].kind : 0;
    const INT4 before = i > 0 ? t[i - 1].kind : 0;
    switch (kind) {
      case kTokOpen:
        if (next != kTokColumn || (i > 0 && before != kTokColumn && before != kTokCloseSquared)) return bad;
        break;
      case kTokCloseSquared:
        if ((next != 0 && next != kTokColumn && next != kTokOpen && next != kTokSubtract) || before != kTokColumn)
          return bad;
        break;
      case kTokMinus:
      case kTokCross:
        if (next != kTokColumn || before != kTokColumn) return bad;
        break;
      case kTokSubtract:
        if (next != kTokColumn || (before != kTokColumn && before != kTokCloseSquared)) return bad;
        break;
      case kTokColumn:
        // The middle column of C1*C2*C3 has a cross on both sides.
        if (before == kTokCross && next == kTokCross) return Line("Only two factor cross-terms allowed");
        break;
      default: return bad;  // "=" a second time
    }
  }
  return {};
}

SurfaceModelError RSTERMS(const std::vector<SurfaceToken>& t, const SurfaceNames& names, SurfaceTerms& terms) {
  terms = {};
  // Upper bounds of the lists first.
  size_t factors = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (IsPlain(t, i)) ++factors;
    // Ranges are counted from their ends before anything is expanded: (C1-C3)2 C5 counts 3 + 1 =
    // 4.
    if (t[i].kind == kTokMinus) factors += static_cast<size_t>(std::abs(t[i + 1].value - t[i - 1].value)) + 1;
  }
  if (factors > kMostFactors) return Line("Maximum number of factors = 9.");
  if (factors == 0) return Line("No factors");

  std::vector<INT4>& F = terms.factors;
  std::vector<INT4> first, second;
  // A subtracted term is only marked, so the places in first and second stay valid until the
  // survivors are copied at the end. Both lists hold worksheet column numbers, with 0 in second
  // for a linear term.
  std::vector<bool> empty;
  const auto addFactor = [&](INT4 c) {
    if (names.isText(c)) return false;
    F.push_back(c);
    first.push_back(c), second.push_back(0), empty.push_back(false);
    return true;
  };
  const auto addTerm = [&](INT4 a, INT4 b) { first.push_back(a), second.push_back(b), empty.push_back(false); };
  size_t start = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const INT4 kind = t[i].kind;
    if (IsPlain(t, i)) {
      if (!addFactor(t[i].value)) return Message(msg::kTextNotAccepted);
    } else if (kind == kTokMinus) {
      for (const INT4 c : Range(t[i - 1].value, t[i + 1].value))
        if (!addFactor(c)) return Message(msg::kTextNotAccepted);
    } else if (kind == kTokOpen) {
      // The factors added from here on are the ones the closing bracket squares and crosses.
      start = F.size();
    } else if (kind == kTokCloseSquared) {
      // (C1 C2 C3)2 gives the linear terms as its columns are read, then the squares 11, 22, 33
      // and then the interactions 12, 13, 23.
      for (size_t x = start; x < F.size(); ++x) addTerm(F[x], F[x]);
      for (size_t x = start; x < F.size(); ++x)
        for (size_t y = x + 1; y < F.size(); ++y) addTerm(F[x], F[y]);
    } else if (kind == kTokCross) {
      const INT4 a = t[i - 1].value, b = t[i + 1].value;
      if (!Listed(F, a) || !Listed(F, b))
        return Line("Factors must be listed before squares and interactions \n          that contain them.");
      // In a subtraction the tokens are minus, a, cross, b, so the minus is two before the cross.
      // Without one the term is added; C1*C1 adds a square.
      if (!(i >= 2 && t[i - 2].kind == kTokSubtract)) {
        addTerm(a, b);
        continue;
      }
      size_t found = first.size();
      // Either order of the factors matches. Terms already marked are passed over, so subtracting
      // the same term twice is an error; a linear term cannot match, as its second is 0.
      for (size_t s = 0; s < first.size(); ++s)
        if (!empty[s] && ((first[s] == a && second[s] == b) || (first[s] == b && second[s] == a))) found = s;
      if (found == first.size()) return Line("Subtracted term is not in model");
      empty[found] = true;
    }
  }
  for (size_t s = 0; s < first.size(); ++s)
    if (!empty[s]) terms.first.push_back(first[s]), terms.second.push_back(second[s]);
  const size_t T = terms.first.size();
  // Only the survivors are compared, so a term that was subtracted and then written again is
  // accepted.
  for (size_t a = 0; a < T; ++a)
    for (size_t b = a + 1; b < T; ++b)
      if (terms.first[a] == terms.first[b] && terms.second[a] == terms.second[b]) return Line("Repeated term");
  bool higher = false;
  for (size_t a = 0; a < T; ++a) {
    // "(C1 C2)2 C3" fails here, as C3 follows the squares. RSTRANSM finds a linear term by its
    // factor's position and depends on these terms coming first.
    if (terms.second[a] != 0) higher = true;
    else if (higher) return Line("All factors must be listed first");
  }
  return {};
}
