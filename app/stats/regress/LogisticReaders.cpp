// What the readers of the logistic regressions share: the defaults of the state
// and the event/trial forms of a two-column response.
#include <string>
#include <utility>

#include "compute/ErrorRecorder.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "kernels/LinearModelTolerances.h"
#include "qvxmessages.h"
#include "stats/regress/LogisticState.h"

namespace {

void PutText(const std::string& text) { OUTTEXT(static_cast<INT4>(text.size()), text.data()); }

}  // namespace

void LOGDEFLT(LogisticState& s) {
  LogisticState d;
  // What the model line gave, and the significance levels, stay.
  d.responses = std::move(s.responses);
  d.responseTextWidths = std::move(s.responseTextWidths);
  d.rowCount = s.rowCount;
  d.modelColumns = std::move(s.modelColumns);
  d.maxModelColumns = s.maxModelColumns;
  d.maxFactors = s.maxFactors;
  d.modelReadLimit = s.modelReadLimit;
  d.alphaEnter = s.alphaEnter;
  d.alphaRemove = s.alphaRemove;
  d.commandKind = s.commandKind;
  d.briefLevel = mOutputLine().BriefLevel;
  LinearModelTolerances& t = mLinearModelTolerances();
  LMTOLS(t.collinear, t.collinearNote, t.constant, t.constantNote);
  d.tolScreen1 = t.collinear;
  d.tolScreen2 = t.constant;
  s = std::move(d);
}

void LOGRESPF(LogisticState& s, INT4 form) {
  static const char* const kWords[] = {"ST", "SF", "FT"};
  if (form < 1 || form > 3) {
    OUTASSERT(FSTRING{const_cast<char*>("LOGISTIC"), 8}, 8, FSTRING{const_cast<char*>("018250"), 6}, 6);
    return;
  }
  if (s.responses.size() != 1) {
    s.responseForm = form;
    return;
  }
  PutText(std::string("* ERROR * ") + kWords[form - 1] + " subcommand cannot be used unless");
  OUTFLUSH();
  PutText("        * two response columns are specified. ");
  OUTFLUSH();
  OUTFLUSH();
  REPERR(msg::kUnnumbered, 4);
}
