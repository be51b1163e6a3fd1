// The FFactorial reader's view of the session: continuation lines read through the
// interpreter, the worksheet's names, constants and columns, the running macro's
// names, and the output line.
#pragma once
#include <string>

#include "compute/WorkArea.h"
#include "doe/compute/FactorialText.h"

// The current input line as the interpreter holds it, without trailing blanks.
std::string mFactorialInputLine();

class SessionFactorialText : public FactorialTextEnvironment {
 public:
  explicit SessionFactorialText(WorkArea& work) : work_(work) {}
  std::optional<std::string> NextLine(bool mainLine) override;
  INT4 FindName(std::string_view name, INT4& number) const override;
  double ConstantValue(INT4 k) const override;
  bool IsTextColumn(INT4 column) const override;
  std::vector<double> ColumnValues(INT4 column) const override;
  std::string ColumnLabel(INT4 column) const override;
  bool InMacro() const override;
  INT4 ResolveMacroName(std::string_view name, INT4& number) const override;
  char ListSeparator() const override;
  void PrintLine(std::string_view text) override;
  void PrintError(std::string_view text) override;
  // Messages are shown at once, so that a subcommand may be typed again.
  void RecordError(INT4 number, INT4 severity) override;

 private:
  WorkArea& work_;
};
