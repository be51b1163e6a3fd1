// The session's answers that the readers of model text share: the model reader's
// (the general linear model, the logistic regressions) and the design analysis's
// factorial reader. Each reader talks to the session through its own environment
// interface; SessionReaderEnvironment gives the answers the two interfaces have in
// common once (the worksheet's names, constants and text columns, the running
// local macro's own names, the error line, and the command line's continuation
// lines read through the interpreter), and each reader's session environment
// derives from it and adds what only its interface asks.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The current input line up to the end the interpreter's reader found for it: a
// line the reader read ends at its last non-blank character.
std::string mCurrentInputLine();

namespace sessionreader {

// The kind of a worksheet variable named `name` (0 none, 2 stored constant, 3
// column, 4 matrix) and its number; at most its first 31 characters count.
INT4 FindName(std::string_view name, INT4& number);
// The value of stored constant k, the unset marker when it holds none.
double ConstantValue(INT4 k);
bool IsTextColumn(INT4 column);
bool InLocalMacro();
// The running local macro's own resolution of a name: its kind (as FindName) and
// number.
INT4 ResolveMacroName(std::string_view name, INT4& number);
// The line "* ERROR * " + text.
void PrintError(std::string_view text);
// The next line of the command line (read as "CONT>" after a line ended with
// "&"); nothing at the end of input.
std::optional<std::string> NextCommandLine(WorkArea& work);

}  // namespace sessionreader

// A reader's environment interface with the shared answers given; Environment is
// ModelEnvironment or FactorialTextEnvironment.
template <class Environment>
class SessionReaderEnvironment : public Environment {
 public:
  explicit SessionReaderEnvironment(WorkArea& work) : work_(work) {}
  INT4 FindName(std::string_view name, INT4& number) const override { return sessionreader::FindName(name, number); }
  double ConstantValue(INT4 k) const override { return sessionreader::ConstantValue(k); }
  bool IsTextColumn(INT4 column) const override { return sessionreader::IsTextColumn(column); }
  bool InLocalMacro() const override { return sessionreader::InLocalMacro(); }
  INT4 ResolveMacroName(std::string_view name, INT4& number) const override {
    return sessionreader::ResolveMacroName(name, number);
  }
  void PrintError(std::string_view text) override { sessionreader::PrintError(text); }

 protected:
  std::optional<std::string> NextCommandLine() { return sessionreader::NextCommandLine(work_); }

  WorkArea& work_;
};
