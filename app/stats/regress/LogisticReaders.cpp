// What the readers of the logistic regressions share: the defaults of the state,
// the event/trial forms of a two-column response, the checks of a reference pair
// and the default response order.
#include <algorithm>
#include <string>
#include <utility>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "kernels/LinearModelTolerances.h"
#include "qvxmessages.h"
#include "stats/regress/LogisticState.h"
#include "stats/reliablogistic/LifeOutput.h"

namespace {


}  // namespace

// Builds a fresh state, moves or copies over the fields that must survive and puts it back over s,
// so a field not named here returns to its default. A new field that has to outlast this call
// needs its own line.
void LOGDEFLT(LogisticState& s) {
  LogisticState d;
  // What the model line gave, and the significance levels, stay.
  d.responses = std::move(s.responses);
  d.responseTextWidths = std::move(s.responseTextWidths);
  d.rowCount = s.rowCount;
  d.modelColumns = std::move(s.modelColumns);
  d.modelLines = std::move(s.modelLines);
  d.maxModelColumns = s.maxModelColumns;
  d.maxFactors = s.maxFactors;
  d.modelReadLimit = s.modelReadLimit;
  d.alphaEnter = s.alphaEnter;
  d.alphaRemove = s.alphaRemove;
  d.commandKind = s.commandKind;
  // Taken from the current output setting, not from the old state.
  d.briefLevel = mOutputLine().BriefLevel;
  LinearModelTolerances& t = mLinearModelTolerances();
  // The shared tolerances go through LMTOLS before two of them are copied into the state, so the
  // copies hold the values left by that call.
  LMTOLS(t.collinear, t.collinearNote, t.constant, t.constantNote);
  d.tolScreen1 = t.collinear;
  d.tolScreen2 = t.constant;
  // This has to come last: the vectors of s were moved out above and are usable again only after
  // this assignment.
  s = std::move(d);
}

void LOGRESPF(LogisticState& s, INT4 form) {
  static const char* const kWords[] = {"ST", "SF", "FT"};
  // The range check comes before the table lookup, since form - 1 indexes the three words.
  if (form < 1 || form > 3) {
    OUTASSERT(FSTRING{const_cast<char*>("LOGISTIC"), 8}, 8, FSTRING{const_cast<char*>("018250"), 6}, 6);
    return;
  }
  // The form is stored only when the response count is not one; with a single response column
  // responseForm stays as it was and the message names the subcommand, "SF" for form 2.
  if (s.responses.size() != 1) {
    s.responseForm = form;
    return;
  }
  mPutText(std::string("* ERROR * ") + kWords[form - 1] + " subcommand cannot be used unless");
  OUTFLUSH();
  mPutText("        * two response columns are specified. ");
  OUTFLUSH();
  OUTFLUSH();
  REPERR(msg::kUnnumbered, sev::kSevere);
}

namespace {

// Two forced error lines; the command ends (error 0, severity 4).
}  // namespace

// Form 0 lets every column through. With a form set, a column among the responses is refused: with
// responses 3 and 4, column 4 fails and column 5 passes.
bool REFRESPF(const LogisticState& s, INT4 column) {
  if (s.responseForm == 0) return true;
  for (const INT4 r : s.responses) {
    if (r != column) continue;
    mLifeError2("* ERROR * When you use either ST, SF or FT, you cannot specify a ",
                "        * response column on the REFERENCE subcommand line.");
    return false;
  }
  return true;
}

// Refuses only for command kind 2, the ordinal command, whose users are sent to ORDER instead.
bool REFRESPO(INT4 commandKind) {
  if (commandKind != 2) return true;
  mLifeError2("* ERROR * The response column cannot be specified on the REFERENCE",
              "        * subcommand line.  Use the ORDER subcommand.");
  return false;
}

// A text width above 0 marks a text column. The message follows the kind of the column, so it
// tells the user what to give rather than what was given.
bool REFVTYPE(INT4 columnTextWidth, bool valueIsText) {
  const bool textColumn = columnTextWidth > 0;
  if (textColumn == valueIsText) return true;
  mLifeError2(textColumn ? " * ERROR * Specify text values for text columns on the "
                         : " * ERROR * Specify numeric values for numeric columns on the ",
              "         * REFERENCE subcommand line.");
  return false;
}

std::vector<INT4> RESPORD(INT4 commandKind, INT4 responseForm, INT4 k) {
  std::vector<INT4> order;
  for (INT4 i = 0; i < k; ++i) order.push_back(i);
  // The indices count from 0. For k = 3 a one-column response of kind 1 or 3 gives 2, 1, 0, which
  // puts the last value first; kind 2, or a set response form, keeps 0, 1, 2.
  if ((commandKind == 1 || commandKind == 3) && responseForm == 0) std::reverse(order.begin(), order.end());
  return order;
}
