// CODE's tokenizer (see CodeTokens.h).
#include "datacmd/CodeTokens.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "compute/VariableAccess.h"
#include "datacmd/ContinuationLines.h"
#include "interp/FreeGrammar.h"
#include "interp/InterpreterAccess.h"
#include "interp/MacroArgumentServices.h"
#include "interp/ParsedCommand.h"
#include "qvxbase.h"
#include "qvxconsts.h"

namespace {

// Turns a CODE line into tokens on demand. Next looks at one character and up to two after it,
// then returns a one-character token itself or hands over to the reader for numbers, variables,
// macro names or quoted texts. These share the cursor p_ and move it past what they took, even
// when they return an error token, so the following call goes on behind it. The tokenizer holds
// positions only and reads the characters from the parsed command's input line, with bounds such
// as mCodeLineRegion computes.
constexpr INT4 kLongestText = 80;
constexpr INT4 kKindConstant = 2;
constexpr INT4 kKindColumn = 3;
constexpr INT4 kKindMatrix = 4;

// The cast keeps characters above 127 from reaching isdigit as negative values, which it does not
// accept.
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
// C, K or M written against digits: a column, stored constant or matrix.
bool VariableLetter(char c) { return c == 'C' || c == 'c' || c == 'K' || c == 'k' || c == 'M' || c == 'm'; }

CodeToken Fault(INT4 position, const char* message) {
  CodeToken t;
  t.kind = CodeTokenKind::kError;
  t.position = position;
  // Only the pointer is kept, so the text must outlive the token; the callers here pass string
  // literals.
  t.message = message;
  return t;
}

CodeToken Simple(CodeTokenKind kind, INT4 position) {
  CodeToken t;
  t.kind = kind;
  t.position = position;
  return t;
}

CodeToken MissingValue(INT4 position) {
  CodeToken t = Simple(CodeTokenKind::kNumber, position);
  t.value = kMissingValue;
  t.missing = true;
  return t;
}

// A stored constant k as a number token.
CodeToken Constant(INT4 position, double k) {
  // The range is tested while k is still a double, so a digit run too long for INT4 is refused
  // before the cast below.
  if (k < 1 || k > MaxVariableNumber || k != std::floor(k)) return Fault(position, " *** Illegal stored constant number");
  double value = 0.0;
  if (!mGetConstValue(static_cast<INT4>(k), value)) return Fault(position, " *** Undefined stored constant");
  CodeToken t = Simple(CodeTokenKind::kNumber, position);
  t.value = value;
  t.missing = value == kMissingValue;
  return t;
}

CodeToken Column(INT4 position, double c) {
  if (c < 1 || c > MaxVariableNumber || c != std::floor(c)) return Fault(position, " *** Illegal column number");
  CodeToken t = Simple(CodeTokenKind::kColumn, position);
  t.column = static_cast<INT4>(c);
  return t;
}

}  // namespace

char CodeTokenizer::At(INT4 p) const {
  // Positions count from 1, the array from 0. Outside 1 to end_ the answer is a blank, which lets
  // callers look ahead without bounds checks and stops their digit loops at end_.
  return p >= 1 && p <= end_ ? mParsedCommand().InputLine[static_cast<size_t>(p - 1)] : ' ';
}

CodeToken CodeTokenizer::Next() {
  const char separator = mGetInputListSeparator();
  while (p_ <= end_) {
    const INT4 start = p_;
    const char c = At(p_);
    const char next = At(p_ + 1);
    // Decides whether a sign or point opens a number: in C1-C3 the dash is followed by C and
    // becomes kDash, while in 1-3 it is read as the sign of -3.
    const bool numberFollows = Digit(next) || (next == '.' && Digit(At(p_ + 2)));
    if (c == ' ' || c == separator) {
      ++p_;
    } else if (c == '(' || c == ')' || c == ':') {
      ++p_;
      return Simple(c == '(' ? CodeTokenKind::kOpen : c == ')' ? CodeTokenKind::kClose : CodeTokenKind::kColon, start);
    } else if (c == '"' || c == '\'') {
      return Quoted(start, c);
    } else if (c == '*') {
      ++p_;
      return MissingValue(start);
    } else if (c == '-' && !numberFollows) {
      ++p_;
      return Simple(CodeTokenKind::kDash, start);
    } else if (Digit(c) || ((c == '-' || c == '+' || c == '.') && numberFollows)) {
      // C, K or M against a digit bypasses the macro lookup, so C5 is column 5 inside a macro too.
      return Number(start);
    } else if (std::isalpha(static_cast<unsigned char>(c)) && !(VariableLetter(c) && Digit(next)) && GETMACK() == 1) {
      return MacroName(start);
    } else if (std::isalpha(static_cast<unsigned char>(c)) && Digit(next)) {
      return Variable(start, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    } else {
      // Outside a macro a letter without a digit behind it ends here, so a word such as TO is
      // passed over letter by letter.
      ++p_;  // a character that starts no token
    }
  }
  return Simple(CodeTokenKind::kEnd, end_ + 1);
}

// Sign, digits, one decimal point, an optional exponent.
CodeToken CodeTokenizer::Number(INT4 start) {
  INT4 p = start;
  // from_chars accepts no leading plus, so either sign is stepped over here and a minus is applied
  // to the result.
  if (At(p) == '-' || At(p) == '+') ++p;
  const INT4 mantissa = p;
  while (Digit(At(p))) ++p;
  if (At(p) == '.') {
    ++p;
    while (Digit(At(p))) ++p;
  }
  const char e = At(p);
  // The E belongs to the number only when digits follow: 2E5 is 200000, but in 2E the E is left
  // for the next call.
  if ((e == 'E' || e == 'e') &&
      (Digit(At(p + 1)) || ((At(p + 1) == '-' || At(p + 1) == '+') && Digit(At(p + 2))))) {
    p += 2;
    while (Digit(At(p))) ++p;
  }
  p_ = p;
  if (At(p) == '.' || Digit(At(p))) return Fault(start, " *** Illegal code construct");
  const char* line = mParsedCommand().InputLine.data();
  double value = 0.0;
  // With -2.5E3 at position 4, mantissa is 5 and p is 10, so the five characters 2.5E3 are
  // converted. A value out of double's range fails here as well.
  const auto [ptr, ec] = std::from_chars(line + mantissa - 1, line + p - 1, value);
  if (ec != std::errc() || ptr != line + p - 1) return Fault(start, " *** Illegal code construct");
  CodeToken t = Simple(CodeTokenKind::kNumber, start);
  t.value = At(start) == '-' ? -value : value;
  return t;
}

// A letter written against digits: C a column, K a stored constant, M a matrix;
// any other letter is skipped and the digits read as a number.
CodeToken CodeTokenizer::Variable(INT4 start, char prefix) {
  if (prefix != 'C' && prefix != 'K' && prefix != 'M') {
    // p_ still stands on the letter, so one step puts it on the first digit: R12 gives the number
    // 12.
    ++p_;
    return Next();
  }
  INT4 p = start + 1;
  double number = 0.0;
  while (Digit(At(p))) {
    number = number * 10.0 + (At(p) - '0');
    ++p;
  }
  p_ = p;
  if (prefix == 'M') return Fault(start, " *** Matrix not allowed on code command");
  return prefix == 'C' ? Column(start, number) : Constant(start, number);
}

// Inside a local macro a word is a name of the macro's variables: a constant gives
// its value, a column stands for itself, as C and K with digits do. A word that
// names none is read as outside a macro.
CodeToken CodeTokenizer::MacroName(INT4 start) {
  INT4 position = start, kind = 0, number = 0;
  RESOLVEMVAR(mParsedCommand().InputLine.data(), end_, position, kind, number);
  // The cursor follows the lookup only when a variable was found; otherwise it stays on the word's
  // first letter for the fallback below.
  if (kind == kKindConstant || kind == kKindColumn || kind == kKindMatrix) p_ = position;
  if (kind == kKindConstant) return Constant(start, number);
  if (kind == kKindColumn) return Column(start, number);
  if (kind == kKindMatrix) return Fault(start, " *** Matrix not allowed on code command");
  const char c = At(start);
  // Next keeps C, K and M with a digit away from this method, so Variable drops the letter here
  // and reads the number.
  if (Digit(At(start + 1))) return Variable(start, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  ++p_;  // a character that starts no token
  return Next();
}

CodeToken CodeTokenizer::Quoted(INT4 start, char quote) {
  INT4 close = start + 1;
  while (close <= end_ && At(close) != quote) ++close;
  if (close > end_) {
    // Without a closing quote the rest of the line is given up, and the next call returns kEnd.
    p_ = end_ + 1;
    return Fault(start, " *** Stray quote");
  }
  p_ = close + 1;
  const INT4 n = close - start - 1;
  // For an opening quote at position 5 and a closing one at 9, n is 3 and first points at position
  // 6, which is index 5.
  const char* first = mParsedCommand().InputLine.data() + start;
  if (quote == '"') {
    CodeToken t = Simple(n > kLongestText ? CodeTokenKind::kTooLong : CodeTokenKind::kText, start);
    t.text = n == 0 ? std::string(" ") : std::string(first, static_cast<size_t>(n));
    return t;
  }
  if (n == 1 && *first == '*') return MissingValue(start);
  const INT4 nameOnly = 1;
  ARGQNAME(start, close, nameOnly, FSTRING{nullptr, 0}, 0);
  // The kind and number of the name are taken from the shared parsed command, so they must be read
  // before anything else parses.
  const ParsedCommand& pc = mParsedCommand();
  if (pc.TokenKind == kKindColumn) return Column(start, pc.TokenValue);
  if (pc.TokenKind == kKindConstant) return Constant(start, pc.TokenValue);
  if (pc.TokenKind == kKindMatrix) return Fault(start, " *** Matrix not allowed on code command");
  return Fault(start, " *** Illegal name");
}

void mCodeLineRegion(bool commandLine, INT4& start, INT4& end, bool& continues) {
  const ParsedCommand& pc = mParsedCommand();
  const char* line = pc.InputLine.data();
  end = pc.InputEnd;
  // On a blank line start ends up one past end, and a tokenizer built on that region returns kEnd
  // at once.
  start = 1;
  while (start <= end && line[start - 1] == ' ') ++start;
  if (commandLine)
    while (start <= end && line[start - 1] != ' ' && line[start - 1] != '(' && line[start - 1] != '"') ++start;
  continues = mCutContinuationMark(line, end);
}
