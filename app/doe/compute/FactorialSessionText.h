// The FFactorial reader's view of the session: continuation lines read through the
// interpreter, the worksheet's names, constants and columns, the running macro's
// names, and the output line. The answers it shares with the model reader's
// session come from SessionReaderEnvironment.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "doe/compute/FactorialText.h"
#include "stats/glm/SessionReaderEnvironment.h"

class SessionFactorialText : public SessionReaderEnvironment<FactorialTextEnvironment> {
 public:
  explicit SessionFactorialText(WorkArea& work) : SessionReaderEnvironment(work) {}
  // A subcommand's continuation line is read whole, to the input width, and given
  // without its trailing blanks.
  std::optional<std::string> NextLine(bool mainLine) override;
  std::vector<double> ColumnValues(INT4 column) const override;
  std::string ColumnLabel(INT4 column) const override;
  char ListSeparator() const override;
  void PrintLine(std::string_view text) override;
  // Messages are shown at once, so that a subcommand may be typed again.
  void RecordError(INT4 number, INT4 severity) override;
};
