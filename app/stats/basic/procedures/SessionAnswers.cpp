// YESN (a yes/no answer typed at the keyboard, stored in a constant) and SUBL (the
// session's two grouping limits).
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "compute/VariableAccess.h"
#include "interp/AnswerRoutines.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

namespace {

// Serves two unrelated commands. YESNOCMD asks until PARSNM reports yes, no or blank, at most five
// times, and writes 1 or 0 to the constant; SUBLCMD checks one or two limits and hands them to
// SETGRPX and SETGRPW.
constexpr INT4 kAnswers = 5;
constexpr INT4 kSmallestLimit = 10;

enum Answer : INT4 { kYes = 1, kNo = 0, kBlank = -1, kHelp = -2, kInvalid = -3 };

}  // namespace

void YESNOCMD(WorkArea&) {
  if (mArgCount() != 1 || mArgKind(1) != kConstant) {
    Fail(msg::kImpossible);
    Fail(msg::kUnnumbered);
    return;
  }
  if (!mFCheckKeyboardInput()) return Fail(msg::kUnnumbered);
  INT4 answer = kInvalid;
  for (INT4 asked = 1; asked <= kAnswers; ++asked) {
    const INT4 echo = 0;
    PARSNM(answer, echo);
    if (answer == kYes || answer == kNo || answer == kBlank) break;
    // No reminder follows the fifth answer, as nothing more is read.
    if (asked < kAnswers) {
      static constexpr std::string_view kPlease = "Please answer Yes or No";
      mPutText(kPlease);
      OUTFLUSH();
    }
  }
  // A blank counts as yes; five unusable answers end as 0, the same as no.
  const double value = answer == kYes || answer == kBlank ? 1.0 : 0.0;
  mFSetConstValue(mArgRef(1), value);
}

void SUBLCMD(WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n < 1 || n > 2) return Fail(msg::kIllegalArgumentCount);
  const INT4 first = ARGINT(1, WORK);
  const INT4 second = n == 2 ? ARGINT(2, WORK) : first;
  if (Failed()) return;
  // Both limits are checked before either is set, so a refusal here reaches neither setter; 20
  // alone sets both to 20.
  if (first < kSmallestLimit || second < kSmallestLimit) return Fail(msg::kArgumentTooSmall);
  SETGRPX(first);
  SETGRPW(second);
}
