// The command dispatcher (see Dispatch.h).
#include "interp/Dispatch.h"

#include <memory>

#include "compute/ErrorRecorder.h"
#include "interp/CommandTables.h"
#include "interp/GraphCancel.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterCommands.h"
#include "interp/ReaderState.h"
#include "interp/SessionSwitches.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "interp/cdl/CDLCommandControl.h"
#include "interp/DispatchSwitches.h"
#include "qvxmessages.h"

namespace {

// An internal error of the dispatcher at a location code.
void ControlCheck(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("MCONTROL"), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

INT4 Entry() { return mParsedCommand().CommandEntry; }

void SetReadingInput(bool on) { mReaderState().ReadingInput = on ? 1 : 0; }

// A word that stands in a table without a command behind it: reported as an
// unknown command at once; when the command came from a file (or the session is
// not interactive) the bare data lines that follow it are skipped.
void UnknownWord() {
  mErrorState().ERMODE = 3;
  REPERR(msg::kUnknownCommand, sev::kError);
  ERFLUSH();
  if (mReaderState().EndOfInput != 0) return;
  const OutputLine& o = mOutputLine();
  const bool typedAtTheKeyboard = o.Interactive && o.InputUnit == o.KeyboardUnit;
  if (!typedAtTheKeyboard) BYPASSDATA();
}

// The definition-driven path with the main command word; a word that path does
// not know is an internal error.
void DefinitionDriven() {
  ParsedCommand& pc = mParsedCommand();
  INT4 known = 0;
  mFExecuteCDLCommand(FSTRING{pc.MainCommandWord.data(), 4}, 4, 4, known);
  if (known != 1) ControlCheck("378400");
}

bool StepwiseEnds() {
  return mParsedCommand().SkipExecution == 1 || mErrorState().IERROR > 0 || mOutputLine().StopPrinting;
}

// One round of a pair: the parse routine; then `afterParse`, which says whether
// the command goes on; then, when it does and the parse routine returned options,
// the execution routine with them. The options end with the round. false when the
// round ended before the execution routine.
template <class AfterParse>
bool ParseThenExec(const CommandRoutines& r, WorkArea& WORK, AfterParse afterParse) {
  const std::unique_ptr<CommandOptions> options = r.parse ? r.parse(WORK) : nullptr;
  if (!afterParse() || !options) return false;
  if (r.exec) r.exec(WORK, *options);
  return true;
}

// STEPWISE: its parse routine leads an interactive dialogue; parse and execution
// run in turn until either refuses, an error is counted or the user stops printing.
void Stepwise(const CommandRoutines& r, WorkArea& WORK) {
  SetReadingInput(true);
  mErrorState().ERMODE = 3;
  mParsedCommand().Table1Function = 1;
  while (ParseThenExec(r, WORK, [] { return !StepwiseEnds(); }) && !StepwiseEnds()) {
  }
}

void Print(const CommandRoutines& r, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  pc.SkipExecution = 1;
  pc.Table1Function = 1;
  mErrorState().ERMODE = 3;
  SetReadingInput(true);
  r.routine(WORK);
  pc.SkipExecution = 1;
}

// ZERR: forgets the errors counted so far, so that an exec file goes on.
void ClearErrors() {
  ErrorState& e = mErrorState();
  if (e.IERROR > 0) mGraphUnderConstruction().cancel();
  e.NOSTOR = 0;
  e.IERROR = 0;
  e.NOSTCR = 0;
}

void RunRoutines(const CommandRoutines& r, WorkArea& WORK) {
  if (r.reads != Reads::kNone) SetReadingInput(true);
  const auto afterParse = [&r] {
    if (r.reads == Reads::kLinesWhileParsing) SetReadingInput(false);
    return true;
  };
  if (r.routine) {
    r.routine(WORK);
    afterParse();
    return;
  }
  ParseThenExec(r, WORK, afterParse);
}

// Runs the row; the tables whose dispatch has a result pass theirs.
void RunRow(const CommandTableRow& row, INT4& result, WorkArea& WORK) {
  const CommandRoutines& r = row.routines;
  switch (r.run) {
    case Run::kRoutines: RunRoutines(r, WORK); break;
    case Run::kNothing: break;
    case Run::kStop: result = 1; break;
    case Run::kRestart: result = 2; break;
    case Run::kRunMacro: result = 3; break;
    case Run::kUnknownWord: UnknownWord(); break;
    case Run::kDefinition: DefinitionDriven(); break;
    case Run::kHelp:
      SetReadingInput(true);
      CMDHELP(0);
      break;
    case Run::kStepwise: Stepwise(r, WORK); break;
    case Run::kPrint: Print(r, WORK); break;
    case Run::kClearErrors: ClearErrors(); break;
    case Run::kFoundElsewhere: break;  // refused before it is run
  }
}

void RunRow(const CommandTableRow& row, WorkArea& WORK) {
  INT4 unused = 0;
  RunRow(row, unused, WORK);
}

// The row of the current entry of table t, or the internal error at `location`
// when the table has no such entry.
const CommandTableRow* RowOrCheck(INT4 t, const char* location) {
  const CommandTableRow* row = mFindCommandRow(t, Entry());
  if (!row) ControlCheck(location);
  return row;
}

// Table 1: the function's kind that the lookup put in SkipExecution must be the
// kind of the entry's function.
void Table1(WorkArea& WORK) {
  const CommandTableRow* row = mFindCommandRow(1, Entry());
  if (!row || row->function / 100 != mParsedCommand().SkipExecution) {
    ControlCheck("154800");
    return;
  }
  RunRow(*row, WORK);
}

void Table2(INT4& result, WorkArea& WORK) {
  const CommandTableRow* row = RowOrCheck(2, "159600");
  if (!row) return;
  if (row->routines.run == Run::kFoundElsewhere) {
    ControlCheck("295400");
    return;
  }
  RunRow(*row, result, WORK);
}

// The read modes of a command line (0) and of subcommand lines (2; 3 while their
// arguments are parsed): the lines after which a list may go on.
bool CommandOrSubcommandLine() {
  const INT4 mode = mParsedCommand().ReadMode;
  return mode == 0 || mode == 2 || mode == 3;
}

}  // namespace

void mDropRefusedSubcommands() {
  ParsedCommand& pc = mParsedCommand();
  if (!Failed() && pc.CommandState != -1) return;
  if (!CommandOrSubcommandLine() || subc::LastChar() != ';' || mReaderState().EndOfInput != 0) return;
  const INT4 argumentCount = pc.ArgCount;
  const auto word = pc.CommandWord;
  const INT4 mode = pc.ReadMode;
  mSkipSubcmnds();
  pc.ArgCount = argumentCount;
  pc.CommandWord = word;
  pc.ReadMode = mode;
}

void EXECCMD(INT4& result, WorkArea& WORK) {
  result = 0;
  mSetCommandRunning(MTRUE);
  switch (mParsedCommand().CommandTable) {
    case 1:
    case 2:
    case 3: EXECTAB2(result, WORK); break;
    case 4: EXECTAB4(WORK); break;
    case 5: EXECTAB5(WORK); break;
    case 6: EXECTAB6(WORK); break;
    case 7: EXECTAB7(result, WORK); break;
    case 8: EXECTAB8(WORK); break;
    default: ControlCheck("146000");
  }
  mSetCommandRunning(MFALSE);
}

void EXECTAB2(INT4& result, WorkArea& WORK) {
  switch (mParsedCommand().CommandTable) {
    case 1: Table1(WORK); break;
    case 2: Table2(result, WORK); break;
    default:
      if (const CommandTableRow* row = RowOrCheck(3, "161200")) RunRow(*row, WORK);
      break;
  }
}

void EXECTAB4(WorkArea& WORK) {
  constexpr INT4 kGpro = 9;
  constexpr INT4 kGstd = 10;
  const CommandTableRow* row = RowOrCheck(4, "388200");
  if (!row) return;
  if (!mSessionSwitches().ProfessionalGraphics && row->entry != kGpro && row->entry != kGstd) {
    REPERR(msg::kProfessionalGraphicsOff, sev::kSevere);
    return;
  }
  RunRow(*row, WORK);
}

void EXECTAB5(WorkArea& WORK) {
  if (const CommandTableRow* row = RowOrCheck(5, "440800")) RunRow(*row, WORK);
}

void EXECTAB6(WorkArea& WORK) {
  if (mParsedCommand().CommandTable != 6) {
    ControlCheck("315600");
    return;
  }
  if (const CommandTableRow* row = RowOrCheck(6, "319000")) RunRow(*row, WORK);
}

void EXECTAB7(INT4& result, WorkArea& WORK) {
  if (mParsedCommand().CommandTable != 7) {
    ControlCheck("331200");
    return;
  }
  // Severe errors carried from an earlier command of an exec file: the strict
  // grammar read none of this line's arguments, so the command is not run (its
  // parse would only report the arguments it was never given).
  if (Failed()) return;
  if (const CommandTableRow* row = mFindCommandRow(7, Entry()))
    RunRow(*row, result, WORK);
  else
    DefinitionDriven();  // an entry the table does not hold
}

void EXECTAB8(WorkArea& WORK) {
  if (mParsedCommand().CommandTable != 8) {
    ControlCheck("647600");
    return;
  }
  if (const CommandTableRow* row = RowOrCheck(8, "654800")) RunRow(*row, WORK);
}
