// The distinct values of a worksheet column for the window side (see DistinctValues.h).
#include "compute/DistinctValues.h"

#include <algorithm>
#include <optional>

#include "compute/ColumnPrintFormat.h"
#include "compute/ErrorRecorder.h"
#include "compute/InterpreterSession.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "compute/WindowSideState.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkAreaWords.h"

namespace {

constexpr INT4 kLongestLabel = 80;

// The session's answers with the group limits lifted: any number of groups is
// accepted without a question; everything else goes to the session as before.
class QuietGroups : public InterpreterSession {
 public:
  explicit QuietGroups(InterpreterSession& outer) : outer_(outer) {}
  void printHeldMessage(INT4 slot) override { outer_.printHeldMessage(slot); }
  void noteCommandError() override { outer_.noteCommandError(); }
  void errorLine(const char* text, INT4 length) override { outer_.errorLine(text, length); }
  void windowMessage(INT4 code, INT4 value, INT4 severity) override { outer_.windowMessage(code, value, severity); }
  MBOOL acceptGroupCount(INT4) override { return MTRUE; }
  INT4 commandsEnabled() override { return outer_.commandsEnabled(); }

 private:
  InterpreterSession& outer_;
};

}  // namespace

bool mFindColumnDistinctValues(INT4 column, ColumnDistinctValues& out) {
  out = ColumnDistinctValues{};
  out.column = column;
  const INT4 n = column >= 1 ? mGetRCRowCt(VT_COL, column) : 0;
  if (n < 1) return false;
  WorkArea& WORK = mWorkArea();
  const INT4 top = WRKTOP(WORK);
  QuietGroups quiet(mInterpreterSession());
  std::optional<ServiceOverride<InterpreterSession>> lifted;
  if (mWindowSideFlags().distinctQuiet) lifted.emplace(mInterpreterSession, mSetInterpreterSession, quiet);
  const INT4 width = mGetRCTextWidth(VT_COL, column);
  INT4 none = 0, levels = 0, list = 0;
  const INT4 errorsBefore = mErrorState().IERROR;
  GRPNAM(mGetRCAddress(VT_COL, column), column, n, 0, &none, 0, 0, width, 0, &none, levels, list, WORK);
  // A listing the group limits or the work area stopped is no listing at all.
  if (levels > 0 && mErrorState().IERROR == errorsBefore) {
    ColumnFormat format{};
    COLFMT(column, format, WORK);
    const INT4 w = std::clamp(format[1], 1, kLongestLabel);
    out.keepLeading = width > 0;
    std::string field(static_cast<size_t>(w), ' ');
    for (INT4 k = 1; k <= levels; ++k) {
      FMTNUM(column, k, list, FSTRING{field.data(), w}, w, kAlignLeft, 1, format, WORK);
      std::string label = field.substr(0, field.find_last_not_of(' ') + 1);
      if (!out.keepLeading) label.erase(0, label.find_first_not_of(' ') == std::string::npos ? label.size() : label.find_first_not_of(' '));
      out.labels.push_back(label);
    }
  }
  WRKSTP(top, WORK);
  return !out.labels.empty();
}

void mQuietDistinct(INT4 flag) { mWindowSideFlags().distinctQuiet = flag != 0 ? MTRUE : MFALSE; }
