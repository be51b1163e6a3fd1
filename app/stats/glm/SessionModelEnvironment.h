// The model reader's view of the session for the commands that read model lines
// from the interpreter (the general linear model, the logistic regressions):
// continuation lines, the worksheet's names and constants, macro names, and the
// output line.
#pragma once
#include <string>

#include "compute/WorkArea.h"
#include "stats/glm/ModelReader.h"

// The current input line as typed, without its trailing blanks.
std::string mCurrentInputLine();

// The number (1-based) of the subcommand word of `line` in a table of `count`
// four-character cells, the word cut to four letters and upper-cased; 0 when it
// is none of them.
INT4 mSubcommandNumber(const std::string& line, const char* table, INT4 count);

class SessionModelEnvironment : public ModelEnvironment {
 public:
  explicit SessionModelEnvironment(WorkArea& work) : work_(work) {}
  std::optional<std::string> NextLine() override;
  INT4 LargestColumn() const override;
  INT4 LargestConstant() const override;
  INT4 LargestMatrix() const override;
  double ConstantValue(INT4 k) const override;
  INT4 FindName(std::string_view name, INT4& number) const override;
  bool InLocalMacro() const override;
  INT4 ResolveMacroName(std::string_view name, INT4& number) const override;
  bool IsTextColumn(INT4 column) const override;
  void PrintLine(std::string_view text) override;
  void PrintError(std::string_view text) override;
  void ErrorBox() override;
  // On a subcommand line the message is printed at once, so that the line may be
  // typed again after the error state is reset.
  void RecordError(INT4 number, INT4 severity) override;
  void SetSubcommandLines() { subcommandLines_ = true; }

 private:
  WorkArea& work_;
  bool subcommandLines_ = false;
};
