// The session's group limits (see GroupLimits.h).
#include "interp/GroupLimits.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"

namespace {

void TooManyGroups(INT4 maximum) {
  mPutText("* ERROR * More than ");
  const INT4 asNeeded = 0;
  OUTINT(maximum, asNeeded);
  mPutText(" different groups.");
  OUTFLUSH();
  REPERR(msg::kImpossible, sev::kSevere);
}

// Asks whether to go on with k groups; true for Yes.
bool UserAccepts(INT4 k) {
  char count[16];
  // The count is padded to six columns; a longer one widens the question, which is why its length
  // is taken from the string.
  std::snprintf(count, sizeof count, "%6d", static_cast<int>(k));
  std::string question = std::string("There are ") + count + " different groups.  Continue processing? ";
  const INT4 questionLength = static_cast<INT4>(question.size());  // 57 characters, the last a blank
  char caption[] = " ";
  const INT4 captionLength = 1;
  INT4 answer = 0;
  MFORYESNOBOX(FSTRING{question.data(), questionLength}, &questionLength, FSTRING{caption, captionLength},
               &captionLength, &answer);
  return answer == 1;
}

}  // namespace

GroupLimitState& mGroupLimitState() {
  static GroupLimitState limits;
  return limits;
}

MBOOL mCheckGroupCount(INT4 k) {
  // A count already agreed to covers smaller ones: after 120 is accepted, 80 passes without a
  // second question.
  if (k <= mGroupLimitState().accepted) return MTRUE;
  const INT4 maximum = GETGRPX();
  // The maximum is tested before the question, so a Yes cannot lift it.
  if (k > maximum) {
    TooManyGroups(maximum);
    return MFALSE;
  }
  const bool atTerminal = GETINTR() != 0 && NOTTTY() == 0;
  // The question stands last in the condition, so it is put only above the warning level and at a
  // terminal; elsewhere such a count is accepted silently.
  if (k > GETGRPW() && atTerminal && !UserAccepts(k)) {
    REPERR(msg::kUnnumbered, sev::kSevere);
    return MFALSE;
  }
  // Reached only on acceptance, with k above the stored count, so the value only rises here. A
  // refusal leaves it as it was.
  mGroupLimitState().accepted = k;
  return MTRUE;
}
