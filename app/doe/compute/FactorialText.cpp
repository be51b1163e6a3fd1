// The FFactorial reader's text layer (see FactorialText.h).
#include "doe/compute/FactorialText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "compute/ErrorRecorder.h"
#include "qvxmessages.h"

namespace {

// Turns a command line or subcommand, with its continuation lines, into columns, operators and
// integers, and builds column lists from them. TERMLINE must run first: it fills gathered_ and
// rewinds position_, which TERMTOKEN then moves forward and COLLIST drives in a loop. Problems
// take two routes. Fail and FailLine print at once and set error_, while Mark only stores a code
// at the token's place, whose message waits for TERMECHO. Callers therefore test error_ after each
// token and call TERMECHO to bring out pending marks.
constexpr size_t kNameLimit = 31;
constexpr size_t kQuotedNameLimit = 32;
constexpr INT4 kColumnKind = 3;
constexpr INT4 kTokenLimit = 5000;

// The number written by the digits of s (capped so that a long run cannot
// overflow); -1 when s is empty or holds anything but digits.
INT4 DigitsValue(std::string_view s) {
  if (s.empty()) return -1;
  int64_t v = 0;
  for (const char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    // Capping at each step keeps v at or below INT32_MAX before the next multiplication, so v * 10
    // + 9 always fits in 64 bits and the final cast to INT4 is exact.
    v = std::min<int64_t>(v * 10 + (c - '0'), INT32_MAX);
  }
  return static_cast<INT4>(v);
}

// In the order in which the echo prints their messages.
constexpr MarkerKind kMarkerKinds[] = {
    {'X', 'X', true, "* NOTE  * Repeated term(s) at X ignored."},
    {'J', 'X', true, "* NOTE  * Repeated column(s) at X ignored."},
    {'K', 'T', false, "Illegal dash at T."},
    {'T', 'T', false, "T has already been used as response."},
    {'L', 'T', false, "Illegal term at T."},
    {'Y', 'T', false, "Illegal interaction term at T."},
};

bool Holds(const std::vector<INT4>& list, INT4 value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

std::string FactorialTextEnvironment::ColumnLabel(INT4 column) const {
  char label[16];
  std::snprintf(label, sizeof label, "C%d", static_cast<int>(column));
  return label;
}

// The gathered text, the read position, responses_ and factors_ are left as they were; TERMLINE
// replaces the first two.
void FactorialText::Reset() {
  error_ = false;
  mainLine_ = true;
  markers_.clear();
  endReached_ = false;
}

void FactorialText::Fail(std::string_view text) {
  env_.PrintError(text);
  if (mainLine_) env_.PrintLine("");
  error_ = true;
}

// Unlike Fail, the text is printed as given, so the caller supplies the "* ERROR * " prefix, and
// the error has to be recorded here because PrintLine only prints.
void FactorialText::FailLine(std::string_view text) {
  env_.PrintLine(text);
  env_.RecordError(msg::kUnnumbered, sev::kSevere);
  if (mainLine_) env_.PrintLine("");
  error_ = true;
}

bool FactorialText::TERMLINE(std::string_view line, INT4 keywordLength) {
  gathered_.Start(line);
  position_ = 0;
  endReached_ = false;
  const std::string& first = gathered_.lines[0];
  const size_t wordEnd = gathered_.KeywordEnd(keywordLength);
  // Only probes whether an argument follows the keyword; gathering starts at wordEnd, not here. A
  // line with nothing but blanks and separators after the keyword fails, as does one whose first
  // argument character is ";" or ".".
  size_t text = wordEnd;
  while (text < first.size() && (first[text] == ' ' || first[text] == env_.ListSeparator())) ++text;
  if (wordEnd >= first.size() || first[wordEnd] != ' ' || text >= first.size() || first[text] == ';' ||
      first[text] == '.') {
    Fail("Too few arguments or space missing.");
    return false;
  }
  const bool mainLine = mainLine_;
  if (!gathered_.Gather(wordEnd, [this, mainLine] { return env_.NextLine(mainLine); }, kMostLines, true)) {
    Fail("Too many lines.");
    return false;
  }
  // A closing "*" has no right-hand side to cross with, so it is refused before any token is read.
  if (!gathered_.text.empty() && gathered_.text.back() == '*') {
    Fail("Improper use of * at end");
    return false;
  }
  return true;
}

// Both the end of the text and an error come back as kOperator, so the kind alone is not enough:
// test error_ and endReached_ before using value.
INT4 FactorialText::TERMTOKEN(INT4& value) {
  while (position_ < gathered_.text.size() && gathered_.text[position_] == ' ') ++position_;
  value = ' ';
  if (position_ >= gathered_.text.size()) {
    endReached_ = true;
    return kOperator;
  }
  // The place is stored before position_ moves, so a later Mark points at the start of this token.
  // At the end of the text it stays on the token before.
  tokenLine_ = gathered_.lineOf[position_];
  tokenColumn_ = gathered_.columnOf[position_];
  const char c = gathered_.text[position_];
  // The ctype functions are undefined for negative char values, hence the unsigned copy.
  const auto u = static_cast<unsigned char>(c);
  if (c == '\'') return ReadQuoted(value);
  if (std::isalpha(u)) return ReadWord(value);
  if (std::isdigit(u)) {
    const size_t start = position_;
    const std::string& text = gathered_.text;
    while (position_ < text.size() && std::isdigit(static_cast<unsigned char>(text[position_]))) ++position_;
    value = DigitsValue(std::string_view(text).substr(start, position_ - start));
    return kInteger;
  }
  if (std::string_view("()&-.*;=|!").find(c) != std::string_view::npos) return ReadOperator(value);
  ++position_;
  value = c;
  Fail(u < 33 || u > 126 ? std::string("Improper use of non-printable characters.") : std::string("Improper use of ") + c);
  return kOperator;
}

INT4 FactorialText::ReadOperator(INT4& value) {
  const char c = gathered_.text[position_];
  // Must be taken before position_ moves on. "&", "." and ";" are accepted only as the very last
  // character of the text; anything after them, even a blank, makes them an error.
  const bool last = AtLastCharacter();
  ++position_;
  value = c;
  if (!last && c == '&') Fail("Improper use of & .");
  else if (!last && c == '.') Fail("Invalid format or improper use of .");
  else if (!last && c == ';') Fail("Improper use of ;");
  return kOperator;
}

INT4 FactorialText::ReadWord(INT4& value) {
  const size_t start = position_;
  const std::string& text = gathered_.text;
  while (position_ < text.size() && std::isalnum(static_cast<unsigned char>(text[position_]))) ++position_;
  std::string name = text.substr(start, position_ - start);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // An empty name makes NamedColumn report the error without a lookup.
  if (name.size() > kNameLimit) return NamedColumn({}, value);
  const std::string_view view(name);
  if (name[0] == 'C') {
    // C12 gives column 12. C0, C1001 and C12A fail the range or digit test and go on to be looked
    // up as ordinary names.
    const INT4 n = DigitsValue(view.substr(1));
    if (n >= 1 && n <= kMostColumn) {
      value = n;
      return kColumn;
    }
    // CKn: the column whose number stored constant n holds, in the range of a
    // typed column number.
    const INT4 k = view.size() > 2 && name[1] == 'K' ? DigitsValue(view.substr(2)) : -1;
    if (k >= 1 && k <= kMostColumn) {
      const double v = env_.ConstantValue(k);
      // With CK5, a constant 5 holding 7 gives column 7, while 7.5 or 1001 is an error. The
      // negated range test also rejects NaN, for which both comparisons are false.
      if (!(v >= 1 && v <= kMostColumn) || v != std::floor(v)) {
        Fail("Empty column or undefined stored constant.");
        return kOperator;
      }
      value = static_cast<INT4>(v);
      return kColumn;
    }
  }
  return NamedColumn(name, value);
}

INT4 FactorialText::ReadQuoted(INT4& value) {
  const size_t close = gathered_.text.find('\'', position_ + 1);
  // Without a closing quote the name runs to the end of the text.
  const size_t end = close == std::string::npos ? gathered_.text.size() : close;
  std::string name = gathered_.text.substr(position_ + 1, end - position_ - 1);
  position_ = close == std::string::npos ? gathered_.text.size() : close + 1;
  if (env_.InLocalMacro()) {
    Fail("No quoted variables in MACRO");
    return kOperator;
  }
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return NamedColumn(name.size() > kQuotedNameLimit ? std::string_view() : std::string_view(name), value);
}

// The column a name stands for; an empty name is none.
INT4 FactorialText::NamedColumn(std::string_view name, INT4& value) {
  INT4 number = 0;
  INT4 kind = 0;
  if (!name.empty()) kind = env_.InLocalMacro() ? env_.ResolveMacroName(name, number) : env_.FindName(name, number);
  // Names of constants and matrices get the same error as unknown names, since only columns can
  // stand in a list.
  if (kind == kColumnKind && number >= 1) {
    value = number;
    return kColumn;
  }
  // The message takes two lines, so the steps of FailLine are written out here.
  env_.PrintLine("* ERROR * Illegal variable name or undefined name or");
  env_.PrintLine("          improper use of quote.");
  env_.RecordError(msg::kUnnumbered, sev::kSevere);
  if (mainLine_) env_.PrintLine("");
  error_ = true;
  return kOperator;
}

// True means that reading may go on, not that the column was added: repeats and marked responses
// are left out of the list. Repeats are tested first, so they never count against maxCount.
bool FactorialText::TakeListColumn(INT4 column, INT4 listMode, INT4 maxCount, INT4 context, std::vector<INT4>& list) {
  if (Holds(list, column)) {
    Mark('J');
    return true;
  }
  // A group is checked against factors_ and responses_, so both must be filled before it is read.
  if (context == kGroup && !Holds(factors_, column)) {
    if (Holds(responses_, column)) {
      Mark('T');
      listMarked_ = true;
      return true;
    }
    Fail("All terms must be in the model.");
    return false;
  }
  if (listMode == 1 && ISTEXTCOL(column)) {
    FailLine("* ERROR * Text data not accepted as input.");
    return false;
  }
  if (static_cast<INT4>(list.size()) >= maxCount) {
    FailLine(std::string("* ERROR * Maximum number of ") +
             (context == kResponses ? "response variables is " : "columns is ") + std::to_string(maxCount));
    return false;
  }
  list.push_back(column);
  return true;
}

bool FactorialText::COLLIST(INT4 listMode, INT4 maxCount, INT4 context, std::vector<INT4>& columns) {
  // Collected apart and moved to columns only on success, so a failed read leaves the caller's
  // list untouched.
  std::vector<INT4> list;
  listMarked_ = false;
  INT4 last = 0;  // the column read last, 0 before the first
  bool dashPending = false;
  bool afterRange = false;
  for (INT4 pass = 0; pass < kTokenLimit; ++pass) {
    INT4 value = 0;
    const INT4 kind = TERMTOKEN(value);
    if (error_) return false;
    if (endReached_) {
      // A group must be closed by ")", so reaching the end of the text inside one is an error.
      if (context == kGroup) {
        Fail("Illegal use of parentheses.");
        return false;
      }
      if (dashPending) {
        Fail("Improper use of - .");
        return false;
      }
      break;
    }
    if (kind == kInteger) {
      Fail("Column(s) expected.");
      return false;
    }
    if (kind == kColumn) {
      // A range runs from the column before the dash to this one, either way.
      const INT4 step = dashPending && value < last ? -1 : 1;
      for (INT4 c = dashPending ? last + step : value;; c += step) {
        if (!TakeListColumn(c, listMode, maxCount, context, list)) return false;
        if (c == value) break;
      }
      afterRange = dashPending;
      dashPending = false;
      last = value;
      continue;
    }
    if (value == '-') {
      if (dashPending) {
        Fail("Improper use of - .");
        return false;
      }
      // A dash needs a single column before it. In C1-C3-C5 the second dash follows a finished
      // range and is marked K; C5 is then read as a column of its own, and the whole list fails at
      // the end.
      if (last == 0 || afterRange) {
        Mark('K');
        listMarked_ = true;
      } else {
        dashPending = true;
      }
      continue;
    }
    if (value == '=') {
      if (context != kResponses) {
        Fail("Improper use of = .");
        return false;
      }
      if (list.empty()) {
        Fail("Missing response.");
        return false;
      }
      break;
    }
    if (context == kGroup) {
      if (value == ')') break;
      Fail("Illegal use of parentheses.");
      return false;
    }
    if (context == kResponses) {
      // The read position is already past the offending operator. If "=" still follows, the
      // operator is blamed as a bad response; otherwise the "=" itself is reported missing.
      Fail(EqualsAhead() ? "Illegal response name." : "Missing = .");
      return false;
    }
    // A subcommand list passes over any other operator.
  }
  // A marked error is reported with the echo.
  if (listMarked_) {
    error_ = true;
    return false;
  }
  columns = std::move(list);
  return true;
}

void FactorialText::TERMECHO() {
  // A text gathered from a single line is not flagged for a line-by-line echo.
  const bool echoLines = gathered_.lines.size() > 1;
  mEchoMarkedText(gathered_, markers_, echoLines, mainLine_, true, kMarkerKinds,
                  [this](std::string_view line) { env_.PrintLine(line); });
  // Notes (X, J) leave error_ alone; the other codes set it, so the caller must test Error() after
  // the echo too.
  for (const MarkerKind* k : mMarkedKinds(kMarkerKinds, markers_)) {
    if (k->note) {
      env_.PrintLine(k->message);
      env_.PrintLine("");
    } else {
      env_.PrintError(k->message);
      error_ = true;
    }
  }
  // Cleared so that these marks do not show up again under the next text.
  markers_.clear();
}
