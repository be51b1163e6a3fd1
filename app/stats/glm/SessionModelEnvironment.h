// The model reader's view of the session for the commands that read model lines
// from the interpreter (the general linear model, the logistic regressions):
// continuation lines, the worksheet's names and constants, macro names, and the
// output line. The answers it shares with the design analysis's reader come from
// SessionReaderEnvironment.
#pragma once
#include <string>

#include "compute/WorkArea.h"
#include "stats/glm/ModelReader.h"
#include "stats/glm/SessionReaderEnvironment.h"

// The number (1-based) of the subcommand word of `line` in a table of `count`
// four-character cells, the word cut to four letters and upper-cased; 0 when it
// is none of them.
INT4 mSubcommandNumber(const std::string& line, const char* table, INT4 count);

class SessionModelEnvironment : public SessionReaderEnvironment<ModelEnvironment> {
 public:
  explicit SessionModelEnvironment(WorkArea& work) : SessionReaderEnvironment(work) {}
  std::optional<std::string> NextLine() override { return NextCommandLine(); }
  INT4 LargestColumn() const override;
  INT4 LargestConstant() const override;
  INT4 LargestMatrix() const override;
  void PrintLine(std::string_view text) override;
  void ErrorBox() override;
  // On a subcommand line the message is printed at once, so that the line may be
  // typed again after the error state is reset.
  void RecordError(INT4 number, INT4 severity) override;
  void SetSubcommandLines() { subcommandLines_ = true; }

 private:
  bool subcommandLines_ = false;
};
