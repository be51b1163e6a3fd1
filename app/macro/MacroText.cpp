// The token scanner and text utilities (see MacroText.h).
#include "macro/MacroText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "macro/MacroErrors.h"
#include "qvxbase.h"
#include "qvxconsts.h"

namespace {

// Cuts macro lines into tokens and compares, trims and upper-cases their text. RESOLVEMVAR does
// the scanning: it moves the caller's 1-based position past one token, so repeated calls with the
// same variable walk along a line, and mScanToken wraps it for string views. Number text is
// rebuilt in a fixed form for ParseDecimal, while MRDDIG reads the digits of an exponent. Nothing
// here is kept between calls; the decimal character is asked for anew on each scan.
constexpr double kUnset = kSystemConstants.UNSET;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// ASCII letters answered here (a token of every statement asks); other characters
// by the run-time library, as before.
bool IsLetter(char c) {
  // isalpha is defined only for unsigned char values and EOF, so a negative char must be converted
  // first.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 128) return (u | 0x20) >= 'a' && (u | 0x20) <= 'z';
  return std::isalpha(u) != 0;
}

// A number's value from its digits: correctly rounded from the decimal text.
double ParseDecimal(const std::string& digits) {
  double v = 0.0;
  // from_chars expects "." whatever the locale, and v stays 0 if it finds no number.
  std::from_chars(digits.data(), digits.data() + digits.size(), v);
  return v;
}

}  // namespace

void MRDDIG(INT4& position, const char* text, const INT4& last, double& value) {
  value = kUnset;
  if (position > last || !IsDigit(text[position - 1])) return;
  value = 0.0;
  while (position <= last && IsDigit(text[position - 1])) {
    value = 10.0 * value + (text[position - 1] - '0');
    ++position;
  }
}

void RESOLVEMVAR(const char* text, INT4& position, const INT4& last, INT4& tokenType, char* tokenText,
                 INT4& tokenLength, const INT4& tokenCapacity, double& value) {
  const char decimal = mGetInputDecimal();
  if (tokenText && tokenCapacity > 0) std::memset(tokenText, ' ', static_cast<size_t>(tokenCapacity));
  value = 0.0;
  tokenLength = 0;
  tokenType = kTokenEnd;
  if (position > last) return;
  for (;;) {
    const char separator = mGetInputListSeparator();
    const char c = text[position - 1];
    const bool skip = c == ' ' || (separator != ';' && c == separator);
    if (!skip) break;
    if (++position > last) return;
  }
  const INT4 s = position;
  const char c = text[s - 1];
  tokenType = kTokenChar;
  // The bound is tested before the character is read, so looking ahead never reads beyond last.
  auto digitAt = [&](INT4 p) { return p <= last && IsDigit(text[p - 1]); };
  if (IsLetter(c)) {
    INT4 dots = 0;
    INT4 p = s;
    while (p <= last) {
      const char d = text[p - 1];
      if (!(IsLetter(d) || IsDigit(d) || d == '_' || d == '.')) break;
      if (d == '.') ++dots;
      ++p;
    }
    // A dot that ends both the name and the line is given back: "C1." yields the name "C1", and
    // the next scan returns "." as a character.
    if (p > last && text[p - 2] == '.') {
      --p;
      --dots;
    }
    position = p;
    if (dots <= 1) {
      tokenType = kTokenName;
    } else {
      MERROR(19, 0, 4, text, last);
    }
  } else {
    double sign = 1.0;
    INT4 start = s;
    bool number = IsDigit(c) || (c == decimal && digitAt(s + 1));
    // A minus directly before a number belongs to it, whatever came before: "K1-1" scans as "K1"
    // and then -1.
    if (!number && c == '-' && (digitAt(s + 1) || (s + 1 <= last && text[s] == decimal && digitAt(s + 2)))) {
      number = true;
      sign = -1.0;
      start = s + 1;
    }
    if (!number) {
      position = s + 1;
    } else {
      INT4 p = start;
      // A whole number of up to 15 digits is exact in a double: it needs no decimal
      // conversion (loop counters and subscripts are such numbers).
      INT4 q = start;
      double whole = 0.0;
      while (digitAt(q) && q - start < 16) whole = 10.0 * whole + (text[q++ - 1] - '0');
      // A 16th digit, a decimal character or an E sends the number to the slower path below, as
      // does a number that starts with the decimal character (q == start).
      const bool plain = q > start && q - start <= 15 && !digitAt(q) &&
                         !(q <= last && (text[q - 1] == decimal || text[q - 1] == 'E' || text[q - 1] == 'e'));
      if (plain) {
        value = sign * whole;
        position = q;
        tokenType = kTokenNumber;
        tokenLength = std::min(position - s, std::max(tokenCapacity, 0));
        if (tokenText) std::memcpy(tokenText, text + s - 1, static_cast<size_t>(tokenLength));
        return;
      }
      std::string digits;
      while (digitAt(p)) digits += text[p++ - 1];
      // ".5" becomes "0.5" for the conversion.
      if (digits.empty()) digits.push_back('0');
      if (p <= last && text[p - 1] == decimal) {
        ++p;
        std::string fraction;
        while (digitAt(p)) fraction += text[p++ - 1];
        // Joined with "." even when the input decimal character is another one, because
        // ParseDecimal reads no other.
        if (!fraction.empty()) digits += "." + fraction;
      }
      value = sign * ParseDecimal(digits);
      if (p <= last && (text[p - 1] == 'E' || text[p - 1] == 'e')) {
        // The E and its sign are consumed even when no digit follows: "2E+" is one token with
        // value 2.
        ++p;
        INT4 exponentSign = 1;
        if (p <= last && (text[p - 1] == '-' || text[p - 1] == '+')) exponentSign = text[p++ - 1] == '-' ? -1 : 1;
        if (digitAt(p)) {
          double e = 0.0;
          MRDDIG(p, text, last, e);
          // The cap keeps the exponent finite and within long long, however many digits were
          // typed.
          const double k = std::trunc(std::min(e, 2147000000.0)) * exponentSign;
          if (value != 0.0) {
            // t is the decimal logarithm of the result, tested before converting: 5E86 gives about
            // 86.7 and becomes kMissingValue, while 1E86 gives 86 and is kept. A value in range is
            // converted again from the full text, so it is rounded once.
            const double t = std::log10(std::fabs(value)) + k;
            if (t < -86.0) value = 0.0;
            else if (t > 86.0) value = kMissingValue;
            else value = sign * ParseDecimal(digits + "E" + std::to_string(static_cast<long long>(k)));
          }
        }
      }
      position = p;
      tokenType = kTokenNumber;
    }
  }
  // Only the copied text is cut to the capacity; position is already past the whole token.
  tokenLength = std::min(position - s, std::max(tokenCapacity, 0));
  if (tokenText) std::memcpy(tokenText, text + s - 1, static_cast<size_t>(tokenLength));
}

void MCCOMP(const char* a, const char* b, const INT4& n, INT4& equal) {
  equal = 0;
  if (n <= 0) return;
  for (INT4 i = 0; i < n; ++i)
    if (mToUpper(a[i]) != mToUpper(b[i])) return;
  equal = 1;
}

void MTRIMLN(const char* text, const INT4& length, INT4& first, INT4& last, INT4& end) {
  end = length;
  while (end > 0 && text[end - 1] == ' ') --end;
  first = 0;
  last = 0;
  if (end == 0) return;
  first = 1;
  while (text[first - 1] == ' ') ++first;
  bool quoted = false;
  // Without a comment, stop lies just past end, so last becomes end.
  INT4 stop = end + 1;
  for (INT4 p = first; p <= end; ++p) {
    const char c = text[p - 1];
    if (c == '\'' || c == '"') quoted = !quoted;
    else if (c == '#' && !quoted) {
      stop = p;
      break;
    }
  }
  last = stop - 1;
  while (last >= first && text[last - 1] == ' ') --last;
  // For a line holding only a comment, such as "  # x", first is 3 and last becomes 0.
  if (last < first) last = 0;
}

void MCWORD(const char* text, char* word) {
  std::memset(word, ' ', 4);
  // word gets exactly four characters and no terminator; text must be readable up to its first
  // non-letter or its fourth character.
  for (INT4 i = 0; i < 4; ++i) {
    const char c = mToUpper(text[i]);
    if (!IsLetter(c)) break;
    word[i] = c;
  }
}

MacroToken mScanToken(std::string_view line, INT4& position, INT4 last) {
  MacroToken token;
  const INT4 end = std::min<INT4>(last, static_cast<INT4>(line.size()));
  // The capacity of the whole line, so that a token is never cut and its start is
  // exact; its characters are taken from the line itself.
  INT4 length = 0;
  const INT4 capacity = std::max(end, 1);
  RESOLVEMVAR(line.data(), position, end, token.type, nullptr, length, capacity, token.value);
  // The scanner reports no start, so it is derived: position 7 after a token of length 3 gives
  // start 4.
  token.start = position - length;
  if (length > 0) token.text.assign(line.data() + token.start - 1, static_cast<size_t>(length));
  return token;
}

std::string mUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = mToUpper(c);
  return out;
}

bool mSameText(std::string_view a, std::string_view b) {
  // Equal sizes make one index valid for both texts. Two empty texts are the same here, whereas
  // MCCOMP reports 0 for n = 0.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (mToUpper(a[i]) != mToUpper(b[i])) return false;
  return true;
}
