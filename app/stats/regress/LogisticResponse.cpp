// Response checks and the link and response lines of the logistic fits (see
// LogisticResponse.h).
#include "stats/regress/LogisticResponse.h"

#include <cmath>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSevere = 4;

void Text(const std::string& text) { OUTTEXT(static_cast<INT4>(text.size()), text.data()); }

bool OneLine(const char* text) {
  OUTERROR(static_cast<INT4>(std::strlen(text)), text);
  return false;
}

bool TwoLines(const std::string& first, const std::string& second) {
  Text(first);
  OUTFLUSH();
  Text(second);
  OUTFLUSH();
  REPERR(msg::kUnnumbered, kSevere);
  return false;
}

// The name of column c in 8 columns; 0 gives 8 blanks.
void Name(INT4 column, WorkArea& WORK) {
  if (column == 0) {
    OUTSKIP(8);
    return;
  }
  OUTVNAME(VT_COL, column, 0, 8, 0, WORK);
}

}  // namespace

bool LOGRCHK(INT4 commandKind, INT4 m, INT4 eproCount, INT4 noccCount, INT4 cumpCount) {
  if (commandKind == 1 && m >= 3) return OneLine("Use a response with two distinct values.");
  if (m == 2 && (commandKind == 2 || commandKind == 3))
    return TwoLines(std::string("* ERROR * The ") + (commandKind == 2 ? "OLOGISTIC" : "NLOGISTIC") +
                        " command requires that the response ",
                    "        * variable have 3 or more distinct values.");
  if (m == 1) return OneLine("All nonmissing rows have the same response.");
  if (eproCount >= 1 && commandKind >= 2 && eproCount != m)
    return TwoLines("* ERROR * For the subcommand EPROBABILITY, specify one column ", "        * for each event.");
  if (noccCount >= 1 && commandKind >= 2 && noccCount != m)
    return TwoLines("* ERROR * For the subcommand NOCCUR, specify one column ", "        * for each event.");
  if (cumpCount >= 1 && cumpCount != m - 1)
    return TwoLines("* ERROR * For the subcommand CUMPROBABILITY, specify one less column",
                    "        * than the number of events.");
  return true;
}

void LOGLINK(INT4 link) {
  OUTLINE();
  Text(link == 1 ? "Link Function:  Logit" : link == 2 ? "Link Function:  Normit" : "Link Function:  Gompit");
  OUTLINE();
  OUTLINE();
}

void LOGRINST(INT4 form, const std::vector<INT4>& responses, double successes, double trials, WorkArea& WORK) {
  const INT4 first = responses.empty() ? 0 : responses[0];
  const INT4 second = responses.size() < 2 ? 0 : responses[1];
  Text("Response  Information");
  OUTLINE();
  OUTLINE();
  Text("Variable  Value          Count");
  OUTLINE();
  const INT4 s = static_cast<INT4>(std::trunc(successes));
  const INT4 n = static_cast<INT4>(std::trunc(trials));
  Name(form == 3 ? 0 : first, WORK);
  Text("  Success   ");
  OUTINT(s, 10);
  OUTLINE();
  Name(form == 2 ? second : form == 3 ? first : 0, WORK);
  Text("  Failure   ");
  OUTINT(n - s, 10);
  OUTLINE();
  Name(form == 2 ? 0 : second, WORK);
  Text("  Total     ");
  OUTINT(n, 10);
  OUTLINE();
  OUTLINE();
}
