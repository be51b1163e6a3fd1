// The command dispatcher (see Dispatch.h).
#include "interp/Dispatch.h"

#include "compute/ErrorRecorder.h"
#include "compute/WindowServices.h"
#include "datacmd/DataCommands.h"
#include "datacmd/IoBlock.h"
#include "graph/engine/GraphEngineServices.h"
#include "interp/CommandCatalogue.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterCommands.h"
#include "interp/OsCommands.h"
#include "interp/InterpreterState.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/cdl/CdlCommandControl.h"
#include "macro/MacroCommands.h"
#include "shell/ShellCommands.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/regress/RegressionCommands.h"

namespace {

constexpr INT4 kMessageUnknownCommand = 1;
constexpr INT4 kMessageProfessionalGraphicsOff = 141;

// An internal error of the dispatcher at a location code.
void ControlCheck(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("MCONTROL"), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

INT4 Entry() { return mParsedCommand().CommandEntry; }

void SetReadingInput(bool on) { mInterpreterState().ReadingInput = on ? 1 : 0; }

// A word that stands in a table without a command behind it: reported as an
// unknown command at once; when the command came from a file (or the session is
// not interactive) the bare data lines that follow it are skipped.
void UnknownWord() {
  mErrorState().ERMODE = 3;
  REPERR(kMessageUnknownCommand, 3);
  ERFLUSH();
  if (mInterpreterState().EndOfInput != 0) return;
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

// STEPWISE: its parse routine leads an interactive dialogue; parse and execution
// run in turn until either refuses, an error is counted or the user stops printing.
void Stepwise(WorkArea& WORK) {
  SetReadingInput(true);
  mErrorState().ERMODE = 3;
  mParsedCommand().Table1Function = 1;
  for (;;) {
    STEPPARSE(WORK);
    if (StepwiseEnds()) return;
    STEPEXEC(WORK);
    if (StepwiseEnds()) return;
  }
}

void Print(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  pc.SkipExecution = 1;
  pc.Table1Function = 1;
  mErrorState().ERMODE = 3;
  SetReadingInput(true);
  PRINTCMD(WORK);
  pc.SkipExecution = 1;
}

// INSERT, READ and SET: the parse routine fills the data-entry block and decides
// the style (row-wise or one column); after the entry every column in use is
// marked updated and, when the data came from a file with the echo switch on, the
// variables just filled are listed in PRINT's brief form.
void DataEntry(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  IOBLOCK& io = mIoBlock();
  READCMD(WORK);
  if (io.EntryStyle == kEntryRowWise)
    READROWS(WORK);
  else if (io.EntryStyle == kEntrySingleColumn)
    SETVALUES(WORK);
  io.EntryStyle = kEntryNone;
  pc.Table1Function = 0;
  mFMarkColumnsInUse();
  if (io.PrintAfterRead && mErrorState().IERROR == 0 && mInterpreterState().EchoSwitch) {
    mFRefreshDataWindow(0);
    pc.SkipExecution = 0;  // the brief listing
    PRINTCMD(WORK);
    pc.SkipExecution = 1;
  }
  io.PrintAfterRead = 0;
}

// ZERR: forgets the errors counted so far, so that an exec file goes on.
void ClearErrors() {
  ErrorState& e = mErrorState();
  if (e.IERROR > 0) mCancelGraphUnderConstruction();
  e.NOSTOR = 0;
  e.IERROR = 0;
  e.NOSTCR = 0;
}

void RunRoutines(const CommandRoutines& r, WorkArea& WORK) {
  if (r.reads != Reads::kNone) SetReadingInput(true);
  if (r.parse) r.parse(WORK);
  if (r.reads == Reads::kLinesWhileParsing) SetReadingInput(false);
  if (r.exec) r.exec(WORK);
}

void RunEntry(const CommandRoutines& r, INT4& result, WorkArea& WORK) {
  switch (r.run) {
    case Run::kRoutines: RunRoutines(r, WORK); break;
    case Run::kNothing: break;
    case Run::kStop: result = 1; break;
    case Run::kRestart: result = 2; break;
    case Run::kUnknownWord: UnknownWord(); break;
    case Run::kDefinition: DefinitionDriven(); break;
    case Run::kHelp:
      SetReadingInput(true);
      CMDHELP(0);
      break;
    case Run::kStepwise: Stepwise(WORK); break;
    case Run::kPrint: Print(WORK); break;
    case Run::kDataEntry: DataEntry(WORK); break;
    case Run::kClearErrors: ClearErrors(); break;
  }
}

void RunCommands(const CommandRoutines& r, WorkArea& WORK) {
  INT4 unused = 0;
  RunEntry(r, unused, WORK);
}

void Table1(WorkArea& WORK) {
  switch (mParsedCommand().SkipExecution) {  // the function's kind (the lookup put it there)
    case 1: ARITHCMD(WORK); break;
    case 2: COLSTATCMD(WORK); break;
    case 3: COLFUNCCMD(WORK); break;
    case 4: ROWSTATCMD(WORK); break;
    default: ControlCheck("154800");
  }
}

void Table2(INT4& result, WorkArea& WORK) {
  constexpr INT4 kTallyEntry = 117;  // found in table 7, never here
  const INT4 entry = Entry();
  const auto rows = mTable2Routines();
  if (entry < 1 || entry > static_cast<INT4>(rows.size())) {
    ControlCheck("159600");
    return;
  }
  if (entry == kTallyEntry) {
    ControlCheck("295400");
    return;
  }
  RunEntry(rows[entry - 1], result, WORK);
}

void Table3(WorkArea& WORK) {
  switch (Entry()) {
    case 1: TYPECMD(WORK); break;
    case 2: DIRCMD(); break;
    case 3:
    case 4: CDCMD(); break;
    case 5: UnknownWord(); break;  // ZZZZ
    default: ControlCheck("161200");
  }
}

// The switches of table 7 that the dispatcher sets itself; false for any other entry.
bool Table7Switch(INT4 entry, INT4& result, WorkArea& WORK) {
  InterpreterState& s = mInterpreterState();
  switch (entry) {
    case 999: XTACMD(WORK); return true;
    case 1:
    case 2: result = 3; return true;  // MC, MCEX: run the macro named on the line
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9: {
      const INT4 code = entry + 2;  // SWAP 5, PLUG 6, DEBU 7, NOSW 9, NOPL 10, NODE 11
      MRSWITCH(code);
      return true;
    }
    case 6: s.ProjectPrompt = 0; return true;  // NOPR
    case 10: mSetYieldOn(MTRUE); return true;      // YIEL
    case 11: mSetYieldOn(MFALSE); return true;     // NOYI
    case 33: s.TitlesOn = 1; return true;          // TITL
    case 34: s.TitlesOn = 0; return true;          // NOTI
    case 21: return true;                          // HIER
    default: return false;
  }
}

}  // namespace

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
    default: Table3(WORK); break;
  }
}

void EXECTAB4(WorkArea& WORK) {
  constexpr INT4 kGpro = 9;
  constexpr INT4 kGstd = 10;
  const INT4 entry = Entry();
  const auto rows = mTable4Routines();
  if (entry < 1 || entry > static_cast<INT4>(rows.size())) {
    ControlCheck("388200");
    return;
  }
  if (!mInterpreterState().ProfessionalGraphics && entry != kGpro && entry != kGstd) {
    REPERR(kMessageProfessionalGraphicsOff, 4);
    return;
  }
  RunCommands(rows[entry - 1], WORK);
}

void EXECTAB5(WorkArea& WORK) {
  const INT4 entry = Entry();
  const auto rows = mTable5Routines();
  if (entry < 1 || entry > static_cast<INT4>(rows.size())) {
    ControlCheck("440800");
    return;
  }
  RunCommands(rows[entry - 1], WORK);
}

void EXECTAB6(WorkArea& WORK) {
  if (mParsedCommand().CommandTable != 6) {
    ControlCheck("315600");
    return;
  }
  const INT4 step = Entry();  // AAAA to EEEE
  if (step < 1 || step > 5) {
    ControlCheck("319000");
    return;
  }
  SUBSETPARSE(step, WORK);
  SUBSETEXEC(step, WORK);
}

void EXECTAB7(INT4& result, WorkArea& WORK) {
  if (mParsedCommand().CommandTable != 7) {
    ControlCheck("331200");
    return;
  }
  const INT4 entry = Entry();
  if (Table7Switch(entry, result, WORK)) return;
  for (const NumberedRoutines& row : mTable7Routines()) {
    if (row.entry == entry) {
      RunCommands(row.routines, WORK);
      return;
    }
  }
  DefinitionDriven();  // entry 0 and the entries without routines of their own
}

void EXECTAB8(WorkArea& WORK) {
  if (mParsedCommand().CommandTable != 8) {
    ControlCheck("647600");
    return;
  }
  const INT4 entry = Entry();
  const auto rows = mTable8Routines();
  if (entry < 1 || entry > static_cast<INT4>(rows.size())) {
    ControlCheck("654800");
    return;
  }
  RunCommands(rows[entry - 1], WORK);
}
