// STEPWISE's argument reader (STEPPARSE): the command line and subcommands on the
// first call, the More? dialogue on every later one, and the check of the two F
// thresholds after each.
#include <algorithm>
#include <cstring>
#include <memory>

#include "compute/ErrorRecorder.h"
#include "compute/SessionInteraction.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionSwitches.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/regress/RegressionCommands.h"
#include "stats/regress/Stepwise.h"
#include "worksheet/VariableRef.h"

namespace {

// Turns the user's input into the settings and status codes that the stepping works from. The
// first STEPPARSE call clears the shared state, reads the command line and then any subcommands;
// later calls read one dialogue round into the same state. Each line goes from the reader through
// Apply, which changes a setting, queues requests on predictors, or ends the reading. FinalCheck
// then compares the two F thresholds. The returned options object is empty, because STEPEXEC takes
// everything from the shared state.
constexpr INT4 kLineLimit = 10000;
constexpr INT4 kPageLimit = 16;

// Keywords of four characters each, padded with blanks and without separators. This string,
// kPatterns and the Keyword enum must keep the same order; the assertions below check only the
// lengths of the two tables.
constexpr char kKeywords[] = "FENTFREMSTEPBESTENTEFORCREMOYES Y   NO  N   NOCOCONSSI  S   OUI O   NON ";
constexpr INT4 kPatterns[] = {1112, 1112, 1116, 1115, 1920, 1920, 1920, -2, -2, -2, -2, 0, 0, -2, -2, -2, -2, -2};
constexpr INT4 kKeywordCount = 18;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);
enum Keyword {
  kFent = 1, kFrem, kStep, kBest, kEnte, kForc, kRemo, kYes, kY, kNo, kN, kNoco, kCons, kSi, kS, kOui, kO, kNon
};

bool IsColumn(INT4 n) { return mArgKind(n) == VT_COL; }

// The dialogue is used: an interactive session reading the keyboard, its output
// shown in the Session window, keyboard input allowed.
INT4 Interactive() {
  const OutputLine& o = mOutputLine();
  const bool shown = o.OutputUnit == o.TerminalUnit || o.AlsoTerminal != 0;
  return mTypedAtTerminal() && shown && mFKeyboardInputAllowed() ? 1 : 0;
}

// The command line; false when it was refused.
bool ReadCommandLine(StepwiseState& s, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n < 2) return REPERR(msg::kTooFewArguments, sev::kSevere), false;
  if (!IsColumn(1)) return REPERR(msg::kColumnExpected, sev::kSevere), false;
  // A second argument that is neither column nor matrix is the predictor count. C1 2 C2 C3 has n =
  // 4 and k = 2, as has C1 C2 C3 with n = 3. A matrix is left for the loop to refuse.
  const bool stated = !IsColumn(2) && mArgKind(2) != VT_MAT;
  const INT4 k = stated ? n - 2 : n - 1;
  if (k < 1) return REPERR(msg::kTooFewArguments, sev::kSevere), false;
  if (stated) {
    const INT4 K = ARGINT(2, WORK);
    if (mErrorCount() > 0) return false;
    if (K != k) return REPERR(msg::kIllegalArgument, sev::kSevere), false;
  }
  for (INT4 a = stated ? 3 : 2; a <= n; ++a) {
    if (!IsColumn(a)) return REPERR(msg::kColumnExpected, sev::kSevere), false;
    // The response among the predictors would enter with a missing F and fit
    // exactly; a repeated column is refused with it.
    const INT4 c = mArgRef(a);
    if (c == mArgRef(1) || std::find(s.variables.begin(), s.variables.end(), c) != s.variables.end())
      return REPERR(msg::kColumnRepeated, sev::kSevere), false;
    s.variables.push_back(c);
  }
  // The response goes last, so predictor j sits at index j - 1 and matches status[j - 1]; Request
  // and the stepping rely on this.
  s.variables.push_back(mArgRef(1));
  s.predictorCount = k;
  s.variableCount = k + 1;
  s.status.assign(static_cast<size_t>(k), kStepOut);
  // Nine characters are set aside on the left and nine for each step: a width of 80 gives (80 - 9)
  // / 9 = 7 steps, and 153 or more gives the limit of 16.
  s.pageCapacity = std::min((mOutputLine().OutputWidth - 9) / 9, kPageLimit);
  s.stepsPerPage = s.pageCapacity;
  s.hasConstant = mSessionSwitches().ConstantTerm;
  return true;
}

// The new status of a predictor of status `old` after a request.
INT4 Requested(INT4 old, INT4 keyword) {
  switch (keyword) {
    // ENTER on a predictor waiting for removal just cancels the removal. It comes back as kStepIn
    // even if it was forced before, since the earlier status is not kept.
    case kEnte: return old == kStepOut ? kStepEnterRequest : old == kStepRemoveRequest ? kStepIn : old;
    case kForc:
      if (old == kStepOut || old == kStepEnterRequest) return kStepForceRequest;
      // These are still swept into the matrix, so forcing them changes the status alone and needs
      // no work on the next page.
      if (old == kStepIn || old == kStepRemoveRequest) return kStepForced;
      return old;
    default:  // REMOVE
      if (old == kStepIn || old == kStepForced) return kStepRemoveRequest;
      // An entry still waiting has not touched the matrix, so it is withdrawn instead of being
      // queued for removal.
      if (old == kStepEnterRequest || old == kStepForceRequest) return kStepOut;
      return old;
  }
}

void Request(StepwiseState& s, INT4 keyword) {
  // The end stops short of the response, so naming the response is refused like any other column
  // that is not a predictor.
  const auto predictors = s.variables.begin(), end = s.variables.end() - 1;
  // All arguments are checked before any status changes, so one bad column leaves the whole
  // request without effect.
  for (INT4 a = 1; a <= mArgCount(); ++a) {
    if (std::find(predictors, end, mArgRef(a)) == end) {
      mPutError(" - Argument must be a predictor");
      OUTSKIP(10);
      mPutLine(" Subcommand ignored");
      return;
    }
  }
  for (INT4 a = 1; a <= mArgCount(); ++a) {
    INT4& status = s.status[static_cast<size_t>(std::find(predictors, end, mArgRef(a)) - predictors)];
    // A column named twice in one line does no more than once: repeating a request leaves the
    // status it gave.
    status = Requested(status, keyword);
  }
}

enum class After { kGoOn, kCheck, kAbandon };

// One handled line.
After Apply(StepwiseState& s, INT4 keyword, bool first, WorkArea& WORK) {
  switch (keyword) {
    case kFent: s.fEnter = ARGREAL(1, WORK); break;
    case kFrem: s.fRemove = ARGREAL(1, WORK); break;
    case kStep: s.stepsPerPage = std::min(ARGINT(1, WORK), s.pageCapacity); break;
    // Capped at the number of slots the alternative arrays hold for each step.
    case kBest: s.bestAlternatives = std::min(ARGINT(1, WORK), kStepAlternativeSlots); break;
    case kEnte:
    case kForc:
    case kRemo: Request(s, keyword); break;
    case kNoco:
    case kCons:
      // The constant decides how the cross-products are formed, and that happens once, in the
      // first execution; later rounds cannot change it.
      if (first) {
        s.hasConstant = keyword == kCons ? 1 : 0;
      } else {
        mPutError("That subcommand is not allowed - ignored.");
        RESERR();
      }
      break;
    case kYes:
    case kY:
    case kSi:
    case kS:
    case kOui:
    case kO: return After::kCheck;
    // NO, N and NON arrive here and abandon the command.
    default: return After::kAbandon;
  }
  return After::kGoOn;
}

// Reads subcommands and answers; false when the command is abandoned.
bool ReadLines(StepwiseState& s, bool first, WorkArea& WORK) {
  bool abandoned = false;
  const auto keyword = [&](INT4 k) {
    const After after = Apply(s, k, first, WORK);
    if (after == After::kAbandon) {
      abandoned = true;
      return SubcommandVerdict::kStop;
    }
    // A yes answer ends the reading but keeps the command going.
    if (after == After::kCheck) return SubcommandVerdict::kLast;
    // An error on the list's last line ends the reading with the error kept.
    if (mErrorCount() > 0 && subc::LastChar() == '.') return SubcommandVerdict::kStop;
    return SubcommandVerdict::kAccepted;
  };
  const SubcommandEnd end = mReadSubcommands(kKeywords, kPatterns, kKeywordCount, keyword, WORK,
                                             SubcommandPreset::kRegression, {kLineLimit, kListJustEnds});
  return end != SubcommandEnd::kAbandoned && !abandoned;
}

// F-to-remove above F-to-enter would remove what was just entered.
void FinalCheck(StepwiseState& s) {
  // FENTER 3 with the default FREMOVE of 4 fails here: a dialogue session goes on with FREMOVE
  // lowered to 3, any other run gets an error.
  if (s.fRemove <= s.fEnter) return;
  mPutLine(" * FENTER must be > or = fremove");
  if (s.interactive == 1) {
    s.fRemove = s.fEnter;
    mPutText(" * FREMOVE set = ");
    OUTREAL(s.fRemove, 10, 2);
    OUTLINE();
  } else {
    REPERR(msg::kImpossible, sev::kSevere);
  }
}

}  // namespace

StepwiseState& mStepwiseState() {
  // One instance for the whole program, so the matrix and statuses outlast each round's options
  // object.
  static StepwiseState state;
  return state;
}

std::unique_ptr<CommandOptions> STEPPARSE(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  pc.SkipExecution = 0;
  StepwiseState& s = mStepwiseState();
  bool goOn = true;
  // The value 1 marks the first call of a command; STEPWORK sets it to 0, which sends later calls
  // to the dialogue.
  if (pc.Table1Function == 1) {
    s = StepwiseState{};
    s.interactive = Interactive();
    if (!ReadCommandLine(s, WORK)) return nullptr;
    if (mErrorCount() == 0 && mSubcommandsFollow()) goOn = ReadLines(s, true, WORK);
  } else {
    mFActivateMainWindow();
    // Without keyboard input nothing is asked and goOn stays true, so the settings stand as they
    // are.
    if (mFKeyboardInputAllowed()) {
      mPutLine(" More? (Yes, No, Subcommand, or Help)");
      goOn = ReadLines(s, false, WORK);
    }
  }
  if (!goOn) {
    pc.SkipExecution = 1;
    return nullptr;
  }
  FinalCheck(s);
  if (mErrorCount() > 0) return nullptr;
  return std::make_unique<CommandOptions>();
}
