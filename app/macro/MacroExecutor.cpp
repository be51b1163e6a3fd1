// The macro executor (see MacroRun.h): the statement loop with CALL, RETURN,
// GOTO, the loops and the error rule; ordinary commands run through the
// interpreter's own command cycle, which reads their lines through MRLINE.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "compute/WorkAreaRoom.h"
#include "interp/CommandKit.h"
#include "interp/WorkAreaCommand.h"
#include "interp/Cancel.h"
#include "interp/CommandCycle.h"
#include "interp/ExecLevels.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/InternalCheck.h"
#include "interp/MacroSession.h"
#include "interp/MainLoop.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "macro/MacroCommands.h"
#include "macro/MacroErrors.h"
#include "macro/MacroExecution.h"
#include "macro/MacroFrame.h"
#include "macro/MacroSymbols.h"
#include "macro/MacroLines.h"
#include "macro/MacroListing.h"
#include "macro/MacroObjects.h"
#include "macro/MacroInteract.h"
#include "macro/MacroParser.h"
#include "macro/MacroPause.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroRun.h"
#include "macro/MacroStatements.h"
#include "macro/MacroText.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "worksheet/ColumnSideMemo.h"

namespace {

constexpr INT4 kMaxLevels = 20;
constexpr INT4 kMaxLoops = 20;
constexpr INT4 kStatementBudget = 2147000000;
constexpr INT4 kStatementRanOut = -2;  // MRLINE's failed read

MacroProcessor& Mp() { return mMacroProcessor(); }

void EmptyLine() { mPutForcedLine(""); }

void Assert(const char* module, const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>(module), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

bool Cancelled() {
  return mErrorCount() > 0 || mErrorState().NOSTOR > 0 || mCommandCycle().CancelLatch != 0;
}

void MCCLRERR() {
  RESERR();
  mErrorState().IERROR = 0;
  mErrorState().NOSTOR = 0;
  Mp().lastSeverity = 0;
}

struct Level {
  INT4 file = 0;
  INT4 routine = 0;
  INT4 returnIndex = 0;
  INT4 loopBase = 0;
};

}  // namespace

MacroExecution& mMacroExecution() {
  static MacroExecution execution;
  return execution;
}

namespace {

MacroExecution& Ex() { return mMacroExecution(); }

// The executor of one run.
struct Executor final : PausedExecutor {
  Executor(MacroInvocation& r, WorkArea& w) : run(r), WORK(w) {}
  MacroInvocation& run;
  WorkArea& WORK;
  std::vector<Level> levels;
  std::vector<std::unique_ptr<MacroFrame>> frames;  // one per level while a local macro runs
  std::vector<MacroLoop> loops{MacroLoop{}};  // slot 0 is the bottom
  INT4 reset = 0;
  bool ended = false;
  bool routineNotStarted = false;
  INT4 previousKind = 0;
  INT4 previousLink = 0;

  MacroExecution& ex = Ex();

  INT4 Kind() const { return ex.Word(0); }
  INT4 Length() const { return ex.Word(1); }
  INT4 Link() const { return ex.Word(2); }
  INT4 Depth() const { return static_cast<INT4>(loops.size()) - 1; }

  // Every text line of the current record: its first line, then its
  // continuation and subcommand lines.
  std::vector<std::string> RecordLines() const {
    std::vector<std::string> lines;
    for (INT4 i = 0; i < ex.Lines(); ++i) lines.push_back(ex.LineText(i));
    return lines;
  }

  std::string RoutineName() const {
    const MacroFile& f = run.files[static_cast<size_t>(ex.file)];
    return f.text.Name(f.code.At(ex.routineStart));
  }

  // Selects the routine of the top level, its file's stores brought back from the
  // swap file when they were dropped; false after an error.
  bool Select() {
    const Level& l = levels.back();
    ex.run = &run;
    ex.file = l.file;
    if (!MKSTIF(run, l.file)) {
      EndRun();
      return false;
    }
    const MacroCodeStore& code = run.files[static_cast<size_t>(l.file)].code;
    ex.routineStart = code.At(code.At(2) + l.routine);
    ex.tableBase = ex.routineStart + kRoutineHeaderWords + 6 * code.At(ex.routineStart + 2) +
                   6 * code.At(ex.routineStart + 3) + 3 * code.At(ex.routineStart + 4);
    ex.tableLength = code.At(ex.routineStart + 6);
    // The routine's numbers are read with its own decimal character and separator.
    mSetNumberCharacters(code.At(ex.routineStart + 8), code.At(ex.routineStart + 9));
    return true;
  }

  // With SWAP on, the stores of a file the running level has left go back to
  // the swap file, and the freed space is packed.
  void Drop(INT4 file) {
    if (!Mp().swapOn || file == levels.back().file) return;
    MCSWAPOUT(run, file);
    WRKPK0(WORK);
    MTXTPACK();
  }

  void EndRun() { ended = true; }

  // A new frame for the level about to start (none in a global macro); the
  // store's next local numbers are noted first, since the call's own
  // constants come from them.
  void EnterFrame() {
    if (mMacroKind() != 1) return;
    frames.push_back(std::make_unique<MacroFrame>());
    frames.back()->firstLocal = mMacroStore().localNext;
    frames.back()->active = true;  // released even when its binding fails
  }

  // Releases the newest frame; the level below it is seen again.
  void LeaveFrame() {
    if (frames.empty()) return;
    MRRLSE(*frames.back());
    frames.pop_back();
    mUseFrame(frames.empty() ? nullptr : frames.back().get(), &run);
  }

  // The main routine's frame bound to the invocation's arguments; false after
  // a binding error.
  bool ActivateMain() {
    EnterFrame();
    mMacroFrameTables().ghostMapId = run.ghostMaps;  // the invocation's numbers become local constants
    MacroActuals actuals;
    if (mInvocationActuals(run, actuals) && MKDYIF(*frames.back(), run, ex.file, ex.routineStart, actuals))
      return true;
    mPutForcedLine("* Main routine " + RoutineName() + " exiting...");
    return false;
  }

  // RETURN, ENDMACRO and the error rule.
  void Return() {
    if (levels.size() <= 1) return EndRun();
    const Level callee = levels.back();
    levels.pop_back();
    LeaveFrame();
    while (Depth() > callee.loopBase) loops.pop_back();
    if (callee.file >= 0) Drop(callee.file);
    if (!Select()) return;
    ex.statementIndex = levels.back().returnIndex;
    ex.statementIndex += Length();
  }

  void Call() {
    {
      // Passed over when nothing has reached a column since the last command's passes.
      ColumnPassesScope columnPasses(true);
      BIGMIS(WORK, WORK);
    }
    // The called routine's objects are taken from every free word.
    if (mWorkRoomsHeld()) WRKSQZ(WORK);
    routineNotStarted = false;
    const INT4 link = Link();
    levels.back().returnIndex = ex.statementIndex;
    if (static_cast<INT4>(levels.size()) >= kMaxLevels) {
      mMacroError(40, 4);
      return EndRun();
    }
    MacroActuals actuals;
    EnterFrame();
    const bool actualsRead =
        mMacroKind() == 1 ? mCallActuals(RecordLines(), actuals) : mGlobalCallActuals(RecordLines());
    levels.push_back(Level{link / 100, link % 100, 0, Depth()});
    if (!actualsRead) {
      mPutForcedLine("** NOTE ** Routine will not be called.");
      Mp().lastSeverity = 3;
      routineNotStarted = true;
      return;
    }
    if (link < 0) {
      mPutForcedLine("** NOTE ** Routine undefined.");
      EmptyLine();
      Mp().lastSeverity = 3;
      routineNotStarted = true;
      return;
    }
    const INT4 file = link / 100, routine = link % 100;
    const auto invalid = [this] {
      mMacroInternalError("MCEXEC,IVAL");
      REPERR(msg::kSystemError, sev::kSevere);
      EndRun();
    };
    if (file >= static_cast<INT4>(run.files.size()) || !run.files[static_cast<size_t>(file)].compiled) return invalid();
    const INT4 caller = levels[levels.size() - 2].file;
    if (!MKSTIF(run, file)) return EndRun();  // the routine count is in its code
    if (routine >= run.files[static_cast<size_t>(file)].code.At(1)) return invalid();
    if (!Select()) return;
    Drop(caller);
    ex.statementIndex = 0;
    if (Link() < 0) {
      mPutForcedLine("** NOTE ** Routine " + RoutineName() + " has syntax error and will not be executed.");
      EmptyLine();
      Mp().lastSeverity = 3;
      routineNotStarted = true;
    } else if (!frames.empty() && !MKDYIF(*frames.back(), run, ex.file, ex.routineStart, actuals)) {
      mPutForcedLine("** NOTE ** Routine will not be called.");
      Mp().lastSeverity = std::max(Mp().lastSeverity, 3);
      routineNotStarted = true;
    }
  }

  // Runs one command: the current record's lines (home: the macro's unit), or in
  // PAUSE mode a typed line (home: the Session window).
  INT4 RunCommand(INT4 home) {
    ex.lineCursor = 0;
    ex.linesRanOut = false;
    INT4 result = 0;
    const INT4 startLevel = mExecLevels().ExecLevel;
    OutputLine& o = mOutputLine();
    do {
      if (o.InputUnit != o.KeyboardUnit) {
        POLLCANCEL();
        if (mCommandCycle().CancelLatch) {
          result = 2;
          break;
        }
      }
      const INT4 r = mReadAndRunCommand(WORK);
      if (r == 1) result = 3;
      else if (r == 2) result = 1;
      else if (r == 3) {
        const char text[] = "Invocation of macro not allowed.";
        mPutError(text);
        result = 4;
      }
      if (mReaderState().EndOfInput != 0) {
        if (o.InputUnit == mMacroUnit()) {
          // The statement's lines ran out (error 63 is recorded, the command was
          // cancelled); any other end of the macro's input is a fault.
          if (!ex.linesRanOut) Assert("MRCNTL  ", "029200");
          mReaderState().EndOfInput = 0;
          break;
        }
        const bool keyboard = o.InputUnit == o.KeyboardUnit;
        mEndOfCommandInput();
        if (keyboard) result = 3;
      }
    } while (o.InputUnit != home && o.InputUnit != o.KeyboardUnit && result == 0 && !mCommandCycle().StopFlag);
    if (result != 0)
      while (mExecLevels().ExecLevel > startLevel && o.InputUnit != home) {
        INT4 unit = o.InputUnit;
        mEndOfCommandInput();
        if (unit == o.InputUnit) break;
      }
    if (o.InputUnit != home && !mCommandCycle().StopFlag) o.InputUnit = home;
    return result;
  }

  // PAUSE mode's typed command, the line held in the reader's buffer; the local
  // constants its line made are given back afterwards.
  INT4 runTypedCommand() override {
    const INT4 firstLocal = mMacroStore().localNext[2];
    mReaderState().LineHeld = 1;
    const INT4 result = RunCommand(mOutputLine().KeyboardUnit);
    for (INT4 local = mMacroStore().localNext[2] - 1; local >= firstLocal; --local) mDropLocalConstant(local);
    mParsedCommand().ReadMode = 0;
    mReaderState().LineHeld = 0;
    return result;
  }

  void declare(MacroLine& line) override {
    if (!frames.empty()) mAddPausedDeclaration(*frames.back(), run, line);
  }

  void Pause() {
    if (Mp().pauseOn == 1) {
      const char text[] = "Nested PAUSE statements";
      mPutError(text);
      mMacroInternalError("MCEXEC,IPC");
      REPERR(msg::kSystemError, sev::kSevere);
      return EndRun();
    }
    const INT4 result = MCPAUSE(*this, WORK);
    if (result == kPauseRestart || result == kPauseStop) {
      mReaderState().LineHeld = 1;  // the typed RESTART or STOP is performed next
      return EndRun();
    }
    if (result == kPauseExit) return EndRun();
    const MacroCodeStore& code = run.files[static_cast<size_t>(ex.file)].code;
    mSetNumberCharacters(code.At(ex.routineStart + 8), code.At(ex.routineStart + 9));
  }

  void Interact() {
    if (mMacroKind() != 1 || frames.empty()) {
      const char text[] = "Illegal command in global mode.";
      mPutError(text);
      return;
    }
    const INT4 rows = run.files[static_cast<size_t>(ex.file)].code.At(ex.routineStart + 7);
    MINTRX(*frames.back(), run, ex.statementIndex, RecordLines(), rows);
  }

  // The lines of the record the command did not read.
  void ExtraLines() {
    const INT4 lines = (Length() - 3) / 2;
    for (; ex.lineCursor < lines; ++ex.lineCursor) {
      const std::string text = ex.LineText(ex.lineCursor);
      INT4 first = 0, last = 0, end = 0;
      MTRIMLN(text.data(), static_cast<INT4>(text.size()), first, last, end);
      if (end == 0) continue;
      char word[4];
      MCWORD(text.data() + first - 1, word);
      if (std::memcmp(word, "END ", 4) == 0) continue;
      const char message[] = "Extra line encountered:";
      mPutError(message);
      mPutForcedLine(text);
      ex.lineCursor = lines;
      return;
    }
  }

  void OrdinaryCommand() {
    const INT4 result = RunCommand(mMacroUnit());
    if (Mp().lastSeverity <= 2 && !Cancelled()) ExtraLines();
    ParsedCommand& pc = mParsedCommand();
    pc.ReadMode = 0;
    mReaderState().LineHeld = 0;
    if (result == 1 || result == 3) EndRun();
  }

  // The commands that work on whole worksheets and files are not run in a local
  // macro: a note, and the macro goes on.
  static void NotInLocalMode(INT4 link) {
    const char* word = link == kSubSave       ? "SAVE"
                       : link == kSubRetr     ? "RETRIEVE"
                       : link == kSubExec     ? "EXEC"
                       : link == kSubNew      ? "NEW"
                       : link == kSubSplit    ? "SPLIT"
                       : link == kSubSubset   ? "SUBSET"
                                              : "WORKSHEET";
    mPutForcedLine(std::string("** NOTE ** ") + word + " command not supported in the local macro mode.");
  }

  void StopOrRestart(const char* word) {
    if (!mMacroStopConfirmed(word)) return;
    ex.CopyFirstLine();
    mReaderState().LineHeld = 1;
    EndRun();
  }

  void Simple() {
    const INT4 link = Link();
    if (link > 100 && link <= 108) return OrdinaryCommand();
    switch (link) {
      case kSubZerr: return;
      case kSubReturn: return Return();
      case kSubExit: return EndRun();
      case kSubStop: return StopOrRestart("Stop");
      case kSubRestart: return StopOrRestart("Restart");
      case kSubStore: return mPutForcedLine("** NOTE ** STORE command not supported in MACRO.");
      case kSubMreset: reset = 1; return;
      case kSubInfo:
        if (mMacroKind() == 1) return MCINFO();
        return OrdinaryCommand();
      case kSubSave: case kSubRetr: case kSubExec: case kSubNew: case kSubSplit: case kSubSubset:
      case kSubWorksheet:
        if (mMacroKind() == 1) return NotInLocalMode(link);
        return OrdinaryCommand();
      case kSubKkset: return MCKKSET(ex.LineText(0));
      case kSubKkcat: return MCKKCAT(ex.LineText(0));
      case kSubKkname: return MCKKNAME(ex.LineText(0));
      case kSubMtype: return MCMTYPE(ex.LineText(0));
      case kSubMtitle: return MCMTITLE(ex.LineText(0));
      case kSubTstmnx: return MCTSTMNX(ex.LineText(0));
      case kSubPause: return Pause();
      case kSubInteract: return Interact();
      default:
        mMacroInternalError("MCEXEC,IVAL");
        mPutForcedLine(std::to_string(link));
        REPERR(msg::kSystemError, sev::kSevere);
        EndRun();
    }
  }

  void EnterLoop(const MacroLoop& loop) {
    if (Depth() >= kMaxLoops) {
      mMacroError(41, 4);
      return EndRun();
    }
    loops.push_back(loop);
  }

  void LeaveLoop() {
    if (Depth() <= levels.back().loopBase) {
      Assert("MREXEC  ", "138600");
      return;
    }
    loops.pop_back();
  }

  void While() {
    if (Depth() - levels.back().loopBase != Link()) EnterLoop(loops.back());
    if (!ended) ex.conditionFlag = MCCOND(WORK) ? 1 : 0;
  }

  void Do() {
    ex.conditionFlag = 1;
    if (Depth() - levels.back().loopBase == Link()) {
      mDoStep(loops.back());
    } else {
      MacroLoop loop;
      ex.lineCursor = 0;
      if (!mDoHeader(loop)) return;
      EnterLoop(loop);
      if (!ended && ex.conditionFlag == 1) mSetDoVariable(loop);
    }
  }

  // A GOTO to a label at fewer active loops closes the loops above it.
  void Label() {
    const INT4 d = Depth() - levels.back().loopBase;
    const INT4 link = Link();
    if (link == d) return;
    if (link < 0 || link > d) {
      mMacroInternalError("MCEXEC,IVAL");
      REPERR(msg::kSystemError, sev::kSevere);
      return EndRun();
    }
    loops.resize(static_cast<size_t>(levels.back().loopBase + link + 1));
  }

  void Echo() {
    if (!mReaderState().EchoSwitch) return;
    const INT4 kind = Kind();
    if (kind == kStHeader || Length() < 4) return;
    if (kind == kStSimple) {
      const INT4 link = Link();
      // Ordinary commands, and in a global macro the statements run as commands,
      // are echoed by the reader.
      const bool runsAsCommand = (link > 100 && link <= 108) ||
                                 (mMacroKind() != 1 &&
                                  (link == kSubInfo || link == kSubSave || link == kSubRetr || link == kSubExec ||
                                   link == kSubNew || link == kSubSplit || link == kSubSubset || link == kSubWorksheet));
      if (runsAsCommand) return;
    }
    const INT4 lines = (kind == kStIf || kind == kStWhile || kind == kStElseIf) ? 1 : (Length() - 3) / 2;
    ParsedCommand& pc = mParsedCommand();
    for (INT4 i = 0; i < lines; ++i) {
      if (i > 0) {
        const std::string before = ex.LineText(i - 1);
        const char c = before.empty() ? ' ' : before.back();
        pc.ReadMode = c == ';' ? 2 : (c == '&' || c == '+') ? 1 : 0;
      }
      ex.CopyLine(i);
      pc.CommandWord.fill(' ');
      ECHOCMDLN();
    }
    pc.ReadMode = 0;
  }

  void Step() {
    const INT4 kind = Kind();
    const INT4 link = Link();
    previousKind = kind;
    previousLink = link;
    bool advance = true;
    switch (kind) {
      case kStCall: Call(); advance = false; break;
      case kStSimple: {
        const INT4 before = ex.statementIndex;
        const size_t depth = levels.size();
        Simple();
        advance = !ended && ex.statementIndex == before && levels.size() == depth;
        break;
      }
      case kStGoto: case kStBranchEnd: case kStNext: case kStDoBack: case kStWhileBack:
        ex.statementIndex = link;
        advance = false;
        break;
      case kStIf: case kStElseIf: ex.conditionFlag = MCCOND(WORK) ? 1 : 0; break;
      case kStJumpIfFalse:
        if (ex.conditionFlag == 0) {
          ex.statementIndex = link;
          advance = false;
        }
        break;
      case kStEndIf: case kStHeader: break;
      case kStEndMacro: Return(); advance = false; break;
      case kStWhile: While(); break;
      case kStEndWhile: case kStEndDo: LeaveLoop(); break;
      case kStDo: Do(); break;
      case kStBreak:
        if (link == 0) {
          mMacroError(37, 4);
        } else {
          ex.statementIndex = link;
          advance = false;
        }
        break;
      case kStLabel: Label(); break;
      default:
        Assert("MREXEC  ", "154800");
        EndRun();
    }
    if (ended || !advance) return;
    if (mErrorState().MSGPND) ERFLUSH();
    if (!Cancelled() && kind == kStSimple && link > 100) MCCLRERR();
    if (Mp().lastSeverity >= 5 || Mp().worstSeverity >= 5) return EndRun();
    ex.statementIndex += Length();
  }

  // The error rule before each statement; false when the run ends.
  bool ErrorRule() {
    if (!Cancelled() && Mp().lastSeverity <= 2) return true;
    if (!Mp().plugOn) {
      mPutForcedLine("* Macro exiting...");
      reset = 1;
      EndRun();
      return false;
    }
    if (previousKind == kStSimple && previousLink > 100 && !routineNotStarted) {
      ex.CopyFirstLine();
      char word[4];
      const std::string text = ex.LineText(0);
      INT4 first = 0, last = 0, end = 0;
      MTRIMLN(text.data(), static_cast<INT4>(text.size()), first, last, end);
      MCWORD(first > 0 ? text.data() + first - 1 : "    ", word);
      if (std::memcmp(word, "ZERR", 4) == 0) {
        MCCLRERR();
        return true;
      }
    }
    MCCLRERR();
    if (!routineNotStarted) {
      mPutForcedLine("* Routine " + RoutineName() + " exiting...");
      EmptyLine();
    }
    routineNotStarted = false;
    previousKind = 0;
    Return();
    return !ended;
  }

  // A jump, an ENDIF and the test of a condition already evaluated neither read
  // the interpreter's line nor report anything: their line is not copied into it.
  static bool ReadsItsLine(INT4 kind) {
    switch (kind) {
      case kStGoto: case kStBranchEnd: case kStNext: case kStDoBack: case kStWhileBack: case kStJumpIfFalse:
      case kStEndIf:
        return false;
      default: return true;
    }
  }

  void Loop() {
    for (INT4 budget = kStatementBudget; budget > 0 && !ended; --budget) {
      if (!ErrorRule()) return;
      if (ended) return;
      if (ex.statementIndex < 0 || ex.statementIndex >= ex.tableLength) {
        mMacroInternalError("MCEXEC,IPC");
        mPutForcedLine(std::to_string(ex.statementIndex));
        REPERR(msg::kSystemError, sev::kSevere);
        return EndRun();
      }
      Echo();
      if (ReadsItsLine(Kind())) ex.CopyFirstLine();
      Step();
    }
  }

  void Start() {
    MacroProcessor& m = Mp();
    mParsedCommand().ReadMode = 0;
    m.pauseOn = 0;
    if (!m.plugOn && m.worstSeverity > 0) return;
    const INT4 kept = m.worstSeverity;
    MCCLRERR();
    PUTTITLE();
    if (m.debugOn) mPutForcedLine("* Starts execution ...");
    OutputLine& o = mOutputLine();
    const INT4 previousUnit = o.InputUnit;
    const INT4 unit = 31 + mExecLevels().ExecLevel;
    mMacroUnit() = unit;
    o.InputUnit = unit;
    mMacroSessionState().level = 1;
    mMacroSessionState().promptMode = 1;  // the "%" forms of the prompts while it runs
    levels.assign(1, Level{});
    ex.statementIndex = 0;
    ex.lineCursor = 0;
    if (!Select()) {
      // its error is printed
    } else if (mMacroKind() == 2 && mInvocationHasArguments(run)) {
      mMacroError(32, 4);
    } else if (Link() < 0) {
      mPutForcedLine("** NOTE ** Main routine " + RoutineName() + " has syntax error and will not be executed.");
    } else if (mMacroKind() == 1 && !ActivateMain()) {
      // the binding error and the exit line are printed
    } else {
      if (kept > 0 && m.plugOn) {
        mPutForcedLine("** NOTE ** There were compiling errors in macro program(s).");
        mPutForcedLine("         Execution will be attempted for error-free routines.");
      }
      Loop();
    }
    const INT4 cancel = mCommandCycle().CancelLatch;
    mCommandCycle().CancelLatch = 0;
    levels.clear();
    while (!frames.empty()) LeaveFrame();
    mCommandCycle().CancelLatch = cancel;
    if (!mCommandCycle().StopFlag || o.InputUnit == unit) o.InputUnit = previousUnit;
    mMacroUnit() = -99;
    mMacroSessionState().level = -99;
    mMacroSessionState().promptMode = 0;
    ex.run = nullptr;
    m.worstSeverity = std::max(m.worstSeverity, kept);
  }
};

}  // namespace

std::string MacroExecution::LineText(INT4 line) const { return std::string(LineView(line)); }

std::string_view MacroExecution::LineView(INT4 line) const {
  if (!run) return {};
  const MacroFile& f = run->files[static_cast<size_t>(file)];
  return f.text.View(Word(4 + 2 * line), Word(3 + 2 * line));
}

INT4 MacroExecution::Word(INT4 k) const {
  if (!run) return -1;
  return run->files[static_cast<size_t>(file)].code.At(tableBase + statementIndex + k);
}

INT4 MacroExecution::Lines() const { return (Word(1) - 3) / 2; }

void MacroExecution::CopyLine(INT4 line) {
  ParsedCommand& pc = mParsedCommand();
  pc.InputLine.fill(' ');
  const std::string_view text = LineView(line);
  const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(std::min<INT4>(pc.InputWidth, kInputLineLength)));
  std::memcpy(pc.InputLine.data(), text.data(), n);
}

void MacroExecution::CopyFirstLine() { CopyLine(0); }

INT4 MRLINE(char* line, INT4 length) {
  MacroExecution& ex = Ex();
  std::memset(line, ' ', static_cast<size_t>(length));
  if (!ex.run || ex.lineCursor >= ex.Lines()) {
    REPERR(msg::kSystemError, sev::kSevere);
    ex.linesRanOut = true;
    return kStatementRanOut;
  }
  // The whole line, not only its first `width` columns: the reader refuses a line
  // longer than the input width instead of running it cut.
  const std::string_view text = ex.LineView(ex.lineCursor++);
  const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(length));
  std::memcpy(line, text.data(), n);
  // Past the line's own text the buffer is blank: the reader's scans stop there.
  mReaderState().lineFilled = static_cast<INT4>(n);
  return 0;
}

void MCEXEC(MacroInvocation& run, INT4& reset, WorkArea& WORK) {
  Executor executor{run, WORK};
  executor.Start();
  reset = executor.reset;
}
