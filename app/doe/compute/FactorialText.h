// The text layer of the FFactorial reader: it gathers the command line or a
// subcommand with its "&" continuation lines, cuts the text into tokens (columns,
// operators, unsigned integers), reads column lists with ranges (the responses, a
// group of a term, a storage list) and echoes the text with a marker line under
// the offending tokens. The model language on top of it builds the term table.
//
// The reader reaches the session only through FactorialTextEnvironment (the
// lines it reads, the names and constants it resolves, the lines and errors it
// prints), so that the tests give it their own answers.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qvxtypes.h"
#include "stats/glm/GatheredText.h"

class FactorialTextEnvironment {
 public:
  virtual ~FactorialTextEnvironment() = default;
  // The next line of a text continued with "&" ("CONT>" after the command line,
  // a subcommand continuation otherwise); nothing at the end of input.
  virtual std::optional<std::string> NextLine(bool mainLine) = 0;
  // Looks an upper-case name up among the worksheet's variables: its kind (0 none,
  // 2 stored constant, 3 column, 4 matrix) and number.
  virtual INT4 FindName(std::string_view name, INT4& number) const = 0;
  // The value of stored constant k (the unset marker when it holds none).
  virtual double ConstantValue(INT4 k) const = 0;
  virtual bool IsTextColumn(INT4 column) const = 0;
  // The values of a column (empty when it holds none) and its label.
  virtual std::vector<double> ColumnValues(INT4 column) const = 0;
  virtual std::string ColumnLabel(INT4 column) const;
  // Whether a local macro is running, and its own resolution of a name (kind as
  // FindName).
  virtual bool InLocalMacro() const { return false; }
  virtual INT4 ResolveMacroName(std::string_view /*name*/, INT4& /*number*/) const { return 0; }
  // The input list separator, skipped with blanks after a keyword.
  virtual char ListSeparator() const { return ','; }
  // One line of output (an echo, a marker line, a note, an empty line).
  virtual void PrintLine(std::string_view text) = 0;
  // An error line "* ERROR * " + text, recording message 0 with severity 4.
  virtual void PrintError(std::string_view text) = 0;
  // Records a message without printing (after lines printed by the reader).
  virtual void RecordError(INT4 number, INT4 severity) = 0;
};

class FactorialText {
 public:
  explicit FactorialText(FactorialTextEnvironment& env) : env_(env) {}

  // Token kinds of TERMTOKEN.
  enum TokenKind : INT4 { kInteger = -1, kOperator = 0, kColumn = 1 };
  // Contexts of COLLIST.
  enum ListContext : INT4 { kResponses = 1, kGroup = 2, kStorage = 3 };
  static constexpr INT4 kMostLines = 20;
  static constexpr INT4 kMostColumn = 1000;

  // The state at the start of each command: no error, main-line mode, no markers.
  void Reset();

  // Gathers `line` after its keyword (keywordLength as the subcommand table gives
  // it) and its continuation lines into the text. False after an error.
  bool TERMLINE(std::string_view line, INT4 keywordLength);
  // Reads the next token: its kind; value receives the column number, the
  // operator's character or the integer. At the end of the text EndReached().
  INT4 TERMTOKEN(INT4& value);
  // Reads a list of columns and ranges into `columns` (left as it was on an
  // error). listMode 1: numeric data columns only. False after an error.
  bool COLLIST(INT4 listMode, INT4 maxCount, INT4 context, std::vector<INT4>& columns);
  bool ISTEXTCOL(INT4 column) const { return env_.IsTextColumn(column); }
  FactorialTextEnvironment& Environment() { return env_; }
  // Prints the echo with the marker lines and the markers' messages; clears them.
  void TERMECHO();

  // Marks the current token, or a place of the echo, with a marker code (J, X, K,
  // L, T, Y).
  void Mark(char code) { MarkAt(tokenLine_, tokenColumn_, code); }
  void MarkAt(INT4 line, INT4 column, char code) { markers_[{line, column}] = code; }
  // The place of the token read last (its line and echo column).
  INT4 TokenLine() const { return tokenLine_; }
  INT4 TokenColumn() const { return tokenColumn_; }

  // State for the model layer and the command reader.
  bool Error() const { return error_; }
  void ClearError() { error_ = false; }
  void SetError() { error_ = true; }
  // Whether anything but blanks is left from the read position on.
  bool TextLeft() const { return gathered_.text.find_first_not_of(' ', position_) != std::string::npos; }
  bool EndReached() const { return endReached_; }
  bool MarkersPending() const { return !markers_.empty(); }
  bool MainLine() const { return mainLine_; }
  void SetMainLine(bool on) { mainLine_ = on; }
  // 1: the last line ended in ".", 0: in ";", -1: in anything else.
  INT4 EndCharacter() const { return gathered_.terminator; }
  // The last input line ended in "=" (the model is missing after it).
  bool LastLineEndsInEquals() const {
    const std::vector<std::string>& lines = gathered_.lines;
    return !lines.empty() && !lines.back().empty() && lines.back().back() == '=';
  }
  // Whether "=" stands in the text from the read position on.
  bool EqualsAhead() const { return gathered_.text.find('=', position_) != std::string::npos; }
  size_t Position() const { return position_; }
  void SetPosition(size_t position) {
    position_ = position;
    endReached_ = false;
  }
  // The responses (a factor may not be one) and the model's factors (a group's
  // columns must be), as the model layer knows them.
  std::vector<INT4>& Responses() { return responses_; }
  std::vector<INT4>& Factors() { return factors_; }
  // Prints an error line (followed by an empty line in main-line mode) and sets
  // the error flag.
  void Fail(std::string_view text);
  // Prints a note line followed by an empty line (nothing is recorded).
  void Note(std::string_view text) {
    env_.PrintLine(text);
    env_.PrintLine("");
  }
  // Prints a line made of pieces, records message 0 with severity 4, sets the flag.
  void FailLine(std::string_view text);

 private:
  bool AtLastCharacter() const { return position_ + 1 == gathered_.text.size(); }
  INT4 ReadWord(INT4& value);
  INT4 ReadQuoted(INT4& value);
  INT4 ReadOperator(INT4& value);
  INT4 NamedColumn(std::string_view name, INT4& value);
  // Adds one column of a list (checks, repeats); false after an error.
  bool TakeListColumn(INT4 column, INT4 listMode, INT4 maxCount, INT4 context, std::vector<INT4>& list);

  FactorialTextEnvironment& env_;
  GatheredText gathered_;          // the text, "&" turned to blanks, and its lines
  size_t position_ = 0;
  bool endReached_ = false;
  bool mainLine_ = true;
  bool error_ = false;
  bool listMarked_ = false;  // COLLIST marked an error (K, T) and read on
  INT4 tokenLine_ = 0;
  INT4 tokenColumn_ = 0;
  TextMarkers markers_;  // (line, column) -> code
  std::vector<INT4> responses_;
  std::vector<INT4> factors_;
};
