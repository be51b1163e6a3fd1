// The model reader's lower layer: gathering the text of a model line or
// subcommand, its tokens, column lists and the echo with its marker lines.
#include <cctype>
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ErrorRecorder.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/glm/ModelReader.h"

namespace {

// Recorded columns count from the start of the prompt, so a position within the typed line is
// raised by these six characters before it is stored.
constexpr size_t kPromptWidth = 6;  // "QVX > ", "SUBC> ", "CONT> "
// Bounds the passes of the token loop in MODCOLS.
constexpr INT4 kScanLimit = 32000;
// A longer unquoted name is never looked up; ReadName reports it as an illegal name.
constexpr size_t kNameLimit = 31;
constexpr size_t kQuotedNameLimit = 32;
constexpr size_t kMacroNameLimit = 8;
// A matrix named in a local macro is one of the macro's own, numbered at most 500
// whatever the worksheet allows.
constexpr INT4 kMacroMatrixLimit = 500;
// The scale of each fraction digit is multiplied by 0.1 in single precision.
constexpr double kSingleTenth = static_cast<double>(0.1f);

// Empty input gives false, so a bare "C" or "K" is treated as a name and not as a numbered column
// or constant.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The digits of s as a number, capped so that a long run cannot overflow.
INT4 DigitsValue(std::string_view s) {
  // The cap is applied at each digit, so v * 10 + 9 stays well inside 64 bits: "99999999999" ends
  // as 2147483647. The caller must have checked with AllDigits that s holds digits only.
  int64_t v = 0;
  for (const char c : s) v = std::min<int64_t>(v * 10 + (c - '0'), INT32_MAX);
  return static_cast<INT4>(v);
}

// The printed letter and the message of each marker letter, in the order in
// which MODECHO prints the messages.
constexpr MarkerKind kMarkerKinds[] = {
    {'I', 'I', false, "Model is non-hierarchical at I."},
    {'X', 'X', true, "* NOTE  * Repeated term at X ignored."},
    {'J', 'X', true, "* NOTE  * Repeated column at X ignored."},
    {'K', 'T', false, "Illegal dash at T."},
    {'T', 'T', false, "T has already been used as response."},
    {'L', 'T', false, "Illegal term at T."},
    {'Y', 'T', false, "Illegal interaction term at T."},
    {'Z', 'T', false, "T has already been used as covariate."},
};

}  // namespace

// The first error wins: once abandon_ is set, later errors print nothing. Nothing is thrown, so
// each caller has to return by itself or test abandon_ after a call that may fail.
void ModelReader::Fail(std::string_view text) {
  if (abandon_) return;
  env_.PrintError(text);
  abandon_ = true;
}

// Prints its own lines and records the error separately, whereas Fail hands one line to
// PrintError. The ten blanks are as wide as "* ERROR * ", so that the second line starts under the
// text of the first.
void ModelReader::FailTwoLines(std::string_view first, std::string_view second) {
  if (abandon_) return;
  env_.PrintLine(std::string("* ERROR * ") + std::string(first));
  env_.PrintLine(std::string("          ") + std::string(second));
  env_.RecordError(msg::kUnnumbered, sev::kSevere);
  abandon_ = true;
}

// Markers are keyed by position, so a second letter at the same place replaces the first. Nothing
// is printed and reading goes on; the message waits for MODECHO.
void ModelReader::Mark(char letter, INT4 line, INT4 column) {
  markers_[{line, column}] = letter;
  markersPending_ = true;
}

// For markers that end the reading. The letters passed here belong to error kinds and not to
// notes, so MODECHO calls Fail and abandon_ is set on return.
void ModelReader::MarkAndEcho(char letter, INT4 line, INT4 column) {
  Mark(letter, line, column);
  MODECHO();
}

// Must run before any token is read: it resets the reading position and the markers, then gathers
// the line with its continuations into gathered_. The gathered text always gets one extra blank at
// its end, on which AtLastCharacter and the scans for a final ";" or "." rely. copy_ keeps the
// same text so that MODECHO can restore it. An abandon_ left by an earlier error is not reset and
// makes this call do nothing.
void ModelReader::MODTEXT(std::string_view line, INT4 wordLengthPlusOne, std::string_view word) {
  if (abandon_) return;
  endReached_ = false;
  position_ = 0;
  countStart_ = 0;
  gathered_.Start(line);
  markers_.clear();
  markersPending_ = false;
  const std::string& first = gathered_.lines[0];
  const bool emptyAllowed = word == "MANO" || word == "GORD";
  const size_t wordEnd = gathered_.KeywordEnd(wordLengthPlusOne);
  const size_t firstText = first.find_first_not_of(' ', wordEnd);
  // Nothing but blanks follows the keyword. One blank is still pushed, which MODTOKEN skips before
  // it reports the end.
  if (wordEnd >= first.size() || firstText == std::string::npos) {
    if (!emptyAllowed) Fail("Too few arguments or space missing.");
    gathered_.Push(' ', 0, static_cast<INT4>(first.size() + kPromptWidth));
    copy_ = gathered_.text;
    return;
  }
  const char lead = first[firstText];
  if (lead == ';' || lead == '.') {
    if (word == "MANO") {
      gathered_.Push(' ', 0, static_cast<INT4>(firstText + kPromptWidth));
      copy_ = gathered_.text;
      return;
    }
    // A number may begin with the decimal point in the numeric subcommands.
    if (!numericMode_ || firstText + 1 == first.size()) {
      Fail("Too few arguments or space missing.");
      return;
    }
  }
  // Continuation lines are fetched through the callback, up to kModelMaxLines; a false result is
  // reported as too many lines.
  if (!gathered_.Gather(wordEnd, [this] { return env_.NextLine(); }, kModelMaxLines, false)) {
    Fail("Too many lines.");
    return;
  }
  std::string& text = gathered_.text;
  // Has to be tested before the closing blank is pushed, since text.back() would then be that
  // blank.
  if (!text.empty() && text.back() == '*') {
    Fail("Improper use of * at end.");
    return;
  }
  // The closing blank gets a position too, one column after the last character on its line, so
  // that text, lineOf and columnOf stay equally long.
  const INT4 lastLine = gathered_.lineOf.empty() ? 0 : gathered_.lineOf.back();
  const INT4 nextColumn = gathered_.columnOf.empty() ? 0 : gathered_.columnOf.back() + 1;
  gathered_.Push(' ', lastLine, nextColumn);
  copy_ = text;
}

void ModelReader::SaveText() { saved_ = gathered_; }

// Needs an earlier SaveText, as saved_ is dereferenced without a test. Reading starts again at the
// first character; markers and abandon_ stay as they are.
void ModelReader::RestoreSavedText() {
  gathered_ = *saved_;
  copy_ = gathered_.text;
  position_ = 0;
  endReached_ = false;
}

// The blank added by MODTEXT is the last element, so the last typed character has index size - 2.
// In "A. " of length 3 the "." is at 1, and 1 + 2 == 3.
bool ModelReader::AtLastCharacter() const { return position_ + 2 == gathered_.text.size(); }

// Leaves the next token in tokenKind_ and tokenValue_: a column number for kColumn, otherwise the
// character itself or a code such as kTokenNumber, whose value is in number_. The order of the
// tests matters: signs and numbers are claimed by the signed and numeric modes before the general
// symbol reader could take them. Callers must look at both abandon_ and endReached_ afterwards.
void ModelReader::MODTOKEN(bool plusIsError) {
  if (abandon_) return;
  while (position_ < gathered_.text.size() && gathered_.text[position_] == ' ') ++position_;
  if (position_ >= gathered_.text.size()) {
    endReached_ = true;
    tokenKind_ = kSymbol;
    tokenValue_ = ' ';
    return;
  }
  // Taken before the specific reader moves position_, so that a marker points at the first
  // character of the token.
  tokenLine_ = gathered_.lineOf[position_];
  tokenColumn_ = gathered_.columnOf[position_];
  const char c = gathered_.text[position_];
  const char decimal = env_.InputDecimal();
  // A "." that ends the text is its terminator, never the start of a number.
  const bool finalStop = c == '.' && AtLastCharacter();
  const bool startsNumber = std::isdigit(static_cast<unsigned char>(c)) || (c == decimal && !finalStop);
  // MODNAME consumes the sign and any constant, and the nested call then reads the term. For
  // "-2*A" the coefficient -2 is left pending and the token returned is A, with A's position.
  if (signed_ && (c == '+' || c == '-')) {
    // The sign and its constant belong to the term that follows.
    if (MODNAME()) MODTOKEN();
  } else if (signed_ && startsNumber) {
    // In signed mode a constant is only accepted behind its sign, where MODNAME reads it; one met
    // here had no sign.
    FailSigned("Missing + or -.");
  } else if (numericMode_ && (startsNumber || c == '+' || c == '-')) {
    ReadNumber();
  } else if (std::isalpha(static_cast<unsigned char>(c)) && env_.InLocalMacro()) {
    ReadMacroName();
  } else if (std::isalpha(static_cast<unsigned char>(c))) {
    ReadLetterToken();
  } else if (c == '\'') {
    ReadQuotedToken();
  } else if (c == '+' && plusIsError) {
    Fail("Improper use of +.");
  } else {
    ReadSymbolToken(c);
  }
}

// Reads signs, digits and one decimal separator, and stops in front of the character that ends the
// number. Signs are accepted only before the first digit or separator, and each "-" flips the
// result, so "--3" is 3.
void ModelReader::ReadNumber() {
  const char decimal = env_.InputDecimal();
  bool negative = false;
  bool digits = false;
  bool fraction = false;
  double value = 0.0;
  double scale = 1.0;
  for (; position_ < gathered_.text.size(); ++position_) {
    const char c = gathered_.text[position_];
    // After a fraction a further "." is the terminator: "1.5." gives the number and leaves the
    // last "." for the next token.
    if (c == ' ' || c == ';' || (fraction && c == '.')) break;
    // When the decimal separator is not ".", a final "." ends the number; elsewhere in it a "." is
    // an error.
    if (c == '.' && decimal != '.' && AtLastCharacter()) break;
    if (c == '-' && !digits && !fraction) {
      negative = !negative;
    } else if (c == '+' && !digits && !fraction) {
    } else if (c == decimal && !fraction) {
      fraction = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
      if (fraction) {
        // The inexact tenth carries into the result: "0.5" is read as about 0.50000000745 and not
        // as 0.5.
        scale *= kSingleTenth;
        value += (c - '0') * scale;
      } else {
        value = value * 10.0 + (c - '0');
      }
    } else {
      Fail("Constant expected.");
      return;
    }
  }
  // Catches input such as a lone sign or separator, which the loop accepts without finding a
  // digit.
  if (!digits) {
    Fail("Constant expected.");
    return;
  }
  number_ = negative ? -value : value;
  tokenKind_ = kSymbol;
  tokenValue_ = kTokenNumber;
}

// Tries the fixed spellings in turn: ERROR, Cn, CKn, Kn, Mn, and last a variable name. Cn and CKn
// with a number out of range fall through to the name look-up, while Kn and Mn are settled in
// their own branches.
void ModelReader::ReadLetterToken() {
  const size_t start = position_;
  while (position_ < gathered_.text.size() && std::isalnum(static_cast<unsigned char>(gathered_.text[position_]))) ++position_;
  std::string name = gathered_.text.substr(start, position_ - start);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "ERROR") {
    tokenKind_ = kSymbol;
    tokenValue_ = kTokenError;
    return;
  }
  if (name.size() > 1 && name[0] == 'C' && AllDigits(std::string_view(name).substr(1))) {
    const INT4 n = DigitsValue(std::string_view(name).substr(1));
    if (n >= 1 && n <= env_.LargestColumn()) {
      if (numericMode_) {
        Fail("Constant expected.");
        return;
      }
      tokenKind_ = kColumn;
      tokenValue_ = n;
      return;
    }
  }
  if (name.size() > 2 && name[0] == 'C' && name[1] == 'K' && AllDigits(std::string_view(name).substr(2))) {
    const INT4 k = DigitsValue(std::string_view(name).substr(2));
    if (k >= 1 && k <= env_.LargestConstant()) {
      const double v = env_.ConstantValue(k);
      // The stored constant supplies the column number: if K1 holds 7, CK1 means column 7.
      // Fractions and values outside the limits are refused before the cast, so the conversion to
      // INT4 loses nothing.
      if (v != std::floor(v) || v < 1 || v > kModelLargestColumnViaConstant || v > env_.LargestColumn()) {
        Fail("Empty column or undefined stored constant.");
        return;
      }
      tokenKind_ = kColumn;
      tokenValue_ = static_cast<INT4>(v);
      return;
    }
  }
  if (name.size() > 1 && name[0] == 'K' && AllDigits(std::string_view(name).substr(1))) {
    const INT4 k = DigitsValue(std::string_view(name).substr(1));
    // A signed Kn is consumed by MODNAME and does not get here, so in signed mode this one lacks
    // its sign.
    if (signed_) {
      FailSigned("Missing + or -.");
    } else if (!numericMode_) {
      Fail("Column expected.");
    } else if (k < 1 || k > env_.LargestConstant()) {
      Fail("Illegal stored constant.");
    } else {
      TakeConstant(k);
    }
    return;
  }
  if (name.size() > 1 && name[0] == 'M' && AllDigits(std::string_view(name).substr(1))) {
    if (!matrixMode_) Fail("Improper use of matrix.");
    else ReadMatrixToken(DigitsValue(std::string_view(name).substr(1)));
    return;
  }
  ReadName(name, false);
}

// Tells a constant that was never set from one holding the missing value. The result is false
// after any earlier error as well, and value is overwritten even on failure.
bool ModelReader::ConstantOf(INT4 k, double& value) {
  value = env_.ConstantValue(k);
  if (value == kSystemConstants.UNSET) Fail("Undefined stored constant.");
  else if (value == kMissingValue) Fail("Constant contains missing value.");
  return !abandon_;
}

// Delivers the same token as ReadNumber, so callers treat a stored constant and a typed number
// alike.
void ModelReader::TakeConstant(INT4 k) {
  double v = 0.0;
  if (!ConstantOf(k, v)) return;
  number_ = v;
  tokenKind_ = kSymbol;
  tokenValue_ = kTokenNumber;
}

// A matrix must be the last item of its text. position_ must already be past the name, because the
// scan below takes whatever remains for trailing input.
void ModelReader::ReadMatrixToken(INT4 matrix) {
  if (matrix < 1 || matrix > env_.LargestMatrix()) {
    Fail("Illegal matrix number.");
    return;
  }
  // Only blanks may follow before the final ";" or ".".
  for (size_t i = position_; i < gathered_.text.size(); ++i) {
    const char c = gathered_.text[i];
    // The i + 2 test is the rule of AtLastCharacter: the terminator is allowed only directly
    // before the closing blank.
    if (c == ' ' || ((c == ';' || c == '.') && i + 2 == gathered_.text.size())) continue;
    Fail("Illegal symbol or more than one matrix.");
    return;
  }
  matrixNumber_ = matrix;
  tokenKind_ = kSymbol;
  tokenValue_ = 'M';
  // Skips the terminator as well, so the next MODTOKEN reports the end of the text.
  position_ = gathered_.text.size();
}

// With MANOVA the same mistakes get a message about the error term, since signs and constants are
// then part of naming that term.
void ModelReader::FailSigned(std::string_view text) {
  if (manovaMode_) FailTwoLines("The error term on MANOVA must be a single", "term from the model.");
  else Fail(text);
}

// Reads digits with at most one separator; the sign was handled by MODNAME. It stops at the first
// other character without consuming it, so in "2*A" position_ is left on the "*".
bool ModelReader::ReadSignedConstant(double& value) {
  const char decimal = env_.InputDecimal();
  bool fraction = false;
  double scale = 1.0;
  value = 0.0;
  for (; position_ < gathered_.text.size(); ++position_) {
    const char c = gathered_.text[position_];
    if (c == decimal) {
      if (fraction) {
        Fail("Invalid format or improper use of decimal separator.");
        return false;
      }
      fraction = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      if (fraction) {
        scale *= kSingleTenth;
        value += (c - '0') * scale;
      } else {
        value = value * 10.0 + (c - '0');
      }
    } else {
      break;
    }
  }
  return true;
}

// Expects position_ on the sign and reads "sign [constant *]" up to the start of the term. On
// success the coefficient is in pendingCoefficient_ with signPending_ set: "- A" gives -1 and "-
// 2*A" gives -2. On false abandon_ is set, so the term must not be read.
bool ModelReader::MODNAME() {
  if (abandon_) return false;
  const bool negative = gathered_.text[position_] == '-';
  ++position_;
  while (position_ < gathered_.text.size() && gathered_.text[position_] == ' ') ++position_;
  if (position_ >= gathered_.text.size()) {
    Fail("Improper use of + or -.");
    return false;
  }
  const char c = gathered_.text[position_];
  const char decimal = env_.InputDecimal();
  double value = 1.0;
  bool constant = false;
  if (std::isdigit(static_cast<unsigned char>(c)) || c == decimal) {
    if (!ReadSignedConstant(value)) return false;
    constant = true;
  } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') {
    // A stored constant or the name of one is the item's constant; any other
    // name is the term itself.
    size_t end = position_ + 1;
    std::string name;
    if (c == '\'') {
      end = gathered_.text.find('\'', position_ + 1);
      if (end == std::string::npos) end = gathered_.text.size() - 1;
      name = gathered_.text.substr(position_ + 1, end - position_ - 1);
      ++end;
    } else {
      const bool macro = env_.InLocalMacro();
      while (end < gathered_.text.size() &&
             (std::isalnum(static_cast<unsigned char>(gathered_.text[end])) || (macro && gathered_.text[end] == '.')))
        ++end;
      name = gathered_.text.substr(position_, end - position_);
      if (macro && name.size() > kMacroNameLimit) {
        Fail("Illegal Name.");
        return false;
      }
    }
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    INT4 number = 0;
    // A quoted name goes through the ordinary look-up even inside a local macro. Kind 2 is a
    // stored constant, as in TakeVariable.
    const INT4 kind = env_.InLocalMacro() && c != '\'' ? env_.ResolveMacroName(name, number)
                                                       : env_.FindName(name, number);
    // The spelling Kn is tested before the looked-up kind, so it means the numbered constant
    // whatever the look-up returned.
    if (c != '\'' && name.size() > 1 && name[0] == 'K' && AllDigits(std::string_view(name).substr(1))) {
      const INT4 k = DigitsValue(std::string_view(name).substr(1));
      if (k < 1 || k > env_.LargestConstant()) {
        Fail("Illegal stored constant.");
        return false;
      }
      if (!ConstantOf(k, value)) return false;
      constant = true;
    } else if (kind == 2) {
      if (!ConstantOf(number, value)) return false;
      constant = true;
    }
    // Only a constant is consumed. A term's name stays unread, because the MODTOKEN call that
    // follows has to read it as a token.
    if (constant) position_ = end;
  } else {
    Fail("Invalid symbol after + or - or /.");
    return false;
  }
  if (constant) {
    while (position_ < gathered_.text.size() && gathered_.text[position_] == ' ') ++position_;
    // A constant cannot stand alone: "+3" without "*" is an error.
    if (position_ >= gathered_.text.size() || gathered_.text[position_] != '*') {
      FailSigned("Term from model expected after constant.");
      return false;
    }
    ++position_;
    while (position_ < gathered_.text.size() && gathered_.text[position_] == ' ') ++position_;
    // Something that may begin a term must follow the "*"; a terminator or another operator from
    // this list is refused here.
    if (position_ >= gathered_.text.size() || std::string_view(";*|!.").find(gathered_.text[position_]) != std::string_view::npos) {
      Fail("Term from model expected after *.");
      return false;
    }
  }
  pendingCoefficient_ = negative ? -value : value;
  signPending_ = true;
  return true;
}

// A "/" between quotes belongs to a name and is passed over. Returns npos when there is none.
size_t ModelReader::FindSlash() const {
  bool quoted = false;
  for (size_t i = 0; i < gathered_.text.size(); ++i) {
    if (gathered_.text[i] == '\'') quoted = !quoted;
    else if (!quoted && gathered_.text[i] == '/') return i;
  }
  return std::string::npos;
}

// The name may hold at most 32 characters between the quotes. position_ moves past the closing
// quote before the look-up, as ReadMatrixToken scans from there if the name is a matrix.
void ModelReader::ReadQuotedToken() {
  const size_t close = gathered_.text.find('\'', position_ + 1);
  if (close == std::string::npos || close - position_ - 1 > kQuotedNameLimit) {
    FailTwoLines("Illegal variable name or undefined name or", "improper use of quote.");
    return;
  }
  std::string name = gathered_.text.substr(position_ + 1, close - position_ - 1);
  position_ = close + 1;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ReadName(name, true);
}

void ModelReader::ReadName(std::string_view name, bool quoted) {
  INT4 number = 0;
  // Kind 0 stands for "not found" and leads TakeVariable to its illegal name message. A quoted
  // name had its length checked in ReadQuotedToken.
  const INT4 kind = (quoted || name.size() <= kNameLimit) ? env_.FindName(name, number) : 0;
  TakeVariable(kind, number);
}

// In a local macro a name may contain ".", so a terminator right behind it is first taken along
// and then given back: for "X." the name is X and the "." stays for the next token. All names but
// ERROR go through ResolveMacroName, including spellings like C5.
void ModelReader::ReadMacroName() {
  const size_t start = position_;
  while (position_ < gathered_.text.size() &&
         (std::isalnum(static_cast<unsigned char>(gathered_.text[position_])) || gathered_.text[position_] == '.'))
    ++position_;
  // A final "." ends the text, it is no part of the name.
  if (position_ == gathered_.text.size() - 1 && gathered_.text[position_ - 1] == '.' && position_ - 1 > start) --position_;
  std::string name = gathered_.text.substr(start, position_ - start);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "ERROR") {
    tokenKind_ = kSymbol;
    tokenValue_ = kTokenError;
    return;
  }
  if (name.size() > kMacroNameLimit) {
    Fail("Illegal variable name.");
    return;
  }
  INT4 number = 0;
  const INT4 kind = env_.ResolveMacroName(name, number);
  // The number the macro name resolves to is checked against the limit for its kind; outside it,
  // or for another kind, the name is treated as undefined.
  const INT4 largest = kind == 2   ? env_.LargestConstant()
                       : kind == 3 ? env_.LargestColumn()
                       : kind == 4 ? std::min(env_.LargestMatrix(), kMacroMatrixLimit)
                                   : 0;
  TakeVariable(number >= 1 && number <= largest ? kind : 0, number);
}

// Common end of the name readers: kind 2 is a constant, 3 a column, 4 a matrix. The mode decides
// what is acceptable: numeric mode takes constants only, and a matrix is accepted only in matrix
// mode.
void ModelReader::TakeVariable(INT4 kind, INT4 number) {
  if (numericMode_) {
    if (kind == 2) TakeConstant(number);
    else Fail("Constant expected.");
    return;
  }
  if (kind == 4 && matrixMode_) {
    ReadMatrixToken(number);
    return;
  }
  switch (kind) {
    case 3:
      tokenKind_ = kColumn;
      tokenValue_ = number;
      return;
    case 2:
      Fail("Improper use of constant.");
      return;
    case 4:
      Fail("Improper use of matrix.");
      return;
    default:
      FailTwoLines("Illegal variable name or undefined name or", "improper use of quote.");
  }
}

void ModelReader::ReadSymbolToken(char c) {
  const std::string_view symbols = "()*+-/=|!";
  const char decimal = env_.InputDecimal();
  // A decimal separator other than "." is handed on as an ordinary symbol when it was not read as
  // part of a number.
  if (symbols.find(c) != std::string_view::npos || (c == decimal && decimal != '.')) {
    ++position_;
    tokenKind_ = kSymbol;
    tokenValue_ = c;
    return;
  }
  // These three are accepted only as the last typed character; earlier in the text each has its
  // own error message.
  if (c == '&' || c == '.' || c == ';') {
    if (AtLastCharacter()) {
      ++position_;
      tokenKind_ = kSymbol;
      tokenValue_ = c;
      return;
    }
    Fail(c == '&' ? "Improper use of &." : c == '.' ? "Invalid format or improper use of ." : "Improper use of ;.");
    return;
  }
  if (c > ' ' && c < '~')
    Fail(std::string("Improper use of ") + c);
  else
    Fail("Improper use of non-printable characters.");
}

// Reads columns and ranges until "=", a terminator or the end of the text. The list keeps the
// order of entry without repeats. On a model line it holds the responses and has to end with "=",
// which sets equalsSeen_. Check abandon_ before using the list, as it may be partly filled after
// an error.
void ModelReader::MODCOLS(bool textCheck, std::vector<INT4>& columns, bool covariates) {
  columns.clear();
  equalsSeen_ = false;
  if (abandon_) return;
  bool afterRange = false;
  INT4 lastColumn = 0;
  // A repeat is only noted and skipped, so it is tested first and never counts towards the limit.
  // Within a range the token position is that of the end column, so the mark for a repeated inner
  // column appears there.
  const auto add = [&](INT4 column) {
    if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
      Mark('J', tokenLine_, tokenColumn_);
      return;
    }
    if (modelLine_ && kind_ == 2 && CovariateIndex(column) >= 0) {
      MarkAndEcho('Z', tokenLine_, tokenColumn_);
      return;
    }
    if (static_cast<INT4>(columns.size()) >= kModelMaxColumns) {
      const char* what = modelLine_ ? "response variables is " : covariates ? "covariates is " : "columns is ";
      env_.PrintLine(std::string("* ERROR * Maximum number of ") + what + std::to_string(kModelMaxColumns));
      env_.RecordError(msg::kUnnumbered, sev::kSevere);
      abandon_ = true;
      return;
    }
    if (textCheck && env_.IsTextColumn(column)) {
      env_.RecordError(msg::kTextNotAccepted, sev::kSevere);
      abandon_ = true;
      return;
    }
    columns.push_back(column);
  };
  for (INT4 guard = 0; guard < kScanLimit; ++guard) {
    MODTOKEN();
    if (abandon_ || endReached_) return;
    if (tokenKind_ == kColumn) {
      add(tokenValue_);
      lastColumn = tokenValue_;
      afterRange = false;
      continue;
    }
    const INT4 c = tokenValue_;
    if (c == '.' || c == ';') return;
    if (c == '=') {
      if (!modelLine_) Fail("Improper use of =.");
      else if (columns.empty()) Fail("Missing responses.");
      equalsSeen_ = true;
      return;
    }
    if (c == '-') {
      // A dash needs a column directly before it that is not itself the end of a range: in
      // "C1-C3-C5" the second dash is marked.
      if (lastColumn == 0 || afterRange) {
        MarkAndEcho('K', tokenLine_, tokenColumn_);
        return;
      }
      MODTOKEN();
      if (abandon_) return;
      if (endReached_ || tokenKind_ != kColumn) {
        Fail("Improper use of -.");
        return;
      }
      const INT4 to = tokenValue_;
      const INT4 step = to >= lastColumn ? 1 : -1;
      // The start of the range is already in the list, so adding begins one step further. "C1-C3"
      // adds 2 and 3, "C5-C3" adds 4 and 3, and "C3-C3" adds nothing.
      for (INT4 col = lastColumn; col != to && !abandon_;) {
        col += step;
        add(col);
      }
      lastColumn = to;
      afterRange = true;
      continue;
    }
    // On a model line the message depends on whether an "=" still follows: if so the response list
    // is at fault, otherwise the "=" is missing.
    if (!modelLine_)
      Fail("A column or list of columns expected.");
    else if (gathered_.text.find('=', position_) != std::string::npos)
      Fail("Illegal response name.");
    else
      Fail("Missing = .");
    return;
  }
}

// Reads into a local list, so the caller's columns stay unchanged on failure. The responses must
// be known by now, as the counts have to agree. Repeats are dropped by MODCOLS first, so "C1 C1"
// counts as one column and fails for two responses.
bool ModelReader::MODSTORE(std::string_view line, INT4 wordLengthPlusOne, std::vector<INT4>& columns) {
  std::vector<INT4> read;
  MODTEXT(line, wordLengthPlusOne);
  MODCOLS(false, read);
  if (abandon_) return false;
  if (read.size() != model_.responses.size()) {
    FailTwoLines("Number of columns must equal number of", "response variables.");
    return false;
  }
  columns = read;
  return true;
}

// Prints the marked text and then the messages in the order of kMarkerKinds, not in order of
// position. Notes are all printed and let reading continue; of the error kinds only the first gets
// its message, since Fail is silent after that.
void ModelReader::MODECHO() {
  // Puts back the text as MODTEXT gathered it, so the echo does not show changes made to it since.
  gathered_.text = copy_;
  const bool echoLines = gathered_.lines.size() > 1 || echoOneLine_;
  mEchoMarkedText(gathered_, markers_, echoLines, modelLine_, false, kMarkerKinds,
                  [this](std::string_view line) { env_.PrintLine(line); });
  bool error = false;
  for (const MarkerKind* k : mMarkedKinds(kMarkerKinds, markers_)) {
    if (k->note) {
      env_.PrintLine(k->message);
      env_.PrintLine("");
    } else {
      // Looks at abandon_ before Fail sets it, so ErrorBox is called only when this echo itself
      // raised the error.
      error = error || !abandon_;
      Fail(k->message);
    }
  }
  if (error) env_.ErrorBox();
  // Without this the same markers would be printed again by the next echo.
  markers_.clear();
  markersPending_ = false;
}
