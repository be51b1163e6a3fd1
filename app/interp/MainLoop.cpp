// The interpreter's main loop (see MainLoop.h).
#include "interp/MainLoop.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/LineScan.h"
#include "interp/WorkAreaCommand.h"
#include "interp/GroupLimits.h"
#include "compute/CharacterServices.h"
#include "compute/SessionInteraction.h"
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"
#include "graphlib/GraphLibraryServices.h"
#include "interp/Cancel.h"
#include "interp/Dispatch.h"
#include "interp/GraphCancel.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterCommands.h"
#include "interp/InterpreterShell.h"
#include "interp/CommandCycle.h"
#include "interp/ExecLevels.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/SessionSwitches.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/RandomNumbers.h"
#include "interp/Reader.h"
#include "interp/SessionReset.h"
#include "interp/StopQuestion.h"
#include "interp/Subcommands.h"
#include "interp/MacroSession.h"
#include "interp/SessionOutput.h"
#include "interp/FrameRequests.h"
#include "compute/WorkAreaMemory.h"
#include "compute/WorkAreaRoom.h"
#include "qvxmessages.h"
#include "worksheet/ColumnSideMemo.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookCommand.h"
#include "worksheet/Worksheet.h"

namespace {

constexpr INT4 kScratchUnits[] = {797, 798, 799};
constexpr const char* kScratchNames[] = {"QVXTMP1.TMP", "QVXTMP2.TMP", "QVXTMP3.TMP"};
constexpr INT4 kPlatformWindows95 = 4;  // the only platform that asks for the scratch files

OutputLine& Out() { return mOutputLine(); }

void Assert(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("MCONTROL"), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

bool WantsScratchFiles() { return mGetWindowsVersion(nullptr, nullptr) == kPlatformWindows95; }

std::string ScratchPath(size_t i) {
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(MAX_PATH, folder);
  std::string path(folder, n);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + kScratchNames[i];
}

void OpenScratchFiles() {
  for (size_t i = 0; i < std::size(kScratchUnits); ++i)
    mUnitOpenOutput(kScratchUnits[i], ScratchPath(i).c_str(), MTRUE, UnitSharing::kShared);
}

void DeleteScratchFiles() {
  for (size_t i = 0; i < std::size(kScratchUnits); ++i) {
    mUnitClose(kScratchUnits[i]);
    DeleteFileA(ScratchPath(i).c_str());  // a failure to delete is ignored
  }
}

void StoreGuardWord(WorkArea& WORK) { WORK.SetWord(WRKSIZ(WORK) + 1, mWorkGuardValue()); }

// The end of the current input: the keyboard stops the session; an exec file is
// run again while its repeat count asks for it, else closed.
void EndOfInput() {
  OutputLine& o = Out();
  ParsedCommand& pc = mParsedCommand();
  if (o.InputUnit == o.KeyboardUnit) {
    mErrorState().ERMODE = 4;  // CommandSeverity
    REPERR(msg::kUnexpectedControlLine, sev::kSevere);
    pc.SkipExecution = 1;
    ERFLUSH();
    INT4 stop = 0;
    STOPCMD(1, stop);
    return;
  }
  // An exec file ran out: it is read again or closed, and input goes on from it or
  // from the unit read before it, so its end is not the end of the input.
  mReaderState().EndOfInput = 0;
  INT4 unit = o.InputUnit;
  if (mExecLevels().ExecLevel < 1) {
    Assert("032400");
    OPNFIL(kFileExec, -1, unit);
    return;
  }
  const INT4 level = mExecLevels().ExecLevel - 1;
  if (mExecLevels().ExecRepeatDone[level] < 1) {
    OPNFIL(kFileExec, -1, unit);
  } else if (mExecLevels().ExecRepeatWanted[level] > mExecLevels().ExecRepeatDone[level] && mErrorState().NOSTOR == 0) {
    if (o.InputUnit != o.OutputUnit && o.InputUnit != o.KeyboardUnit) mUnitRewind(o.InputUnit);
    ++mExecLevels().ExecRepeatDone[level];
  } else {
    mExecLevels().ExecRepeatWanted[level] = 0;
    mExecLevels().ExecRepeatDone[level] = 0;
    const INT4 errors = mErrorState().IERROR;
    OPNFIL(kFileExec, -1, unit);
    mErrorState().IERROR = errors;
  }
}

// One turn of the command cycle after the line was read; the dispatcher's result.
INT4 RunCommand(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  OutputLine& o = Out();
  if (pc.CommandState == -1) {
    mDropRefusedSubcommands();
    return 0;
  }
  if (pc.CommandState == 0) {
    REPERR(msg::kUnknownCommand, sev::kError);
    ERFLUSH();
    if (!(o.Interactive && o.InputUnit == o.KeyboardUnit)) BYPASSDATA();
    return 0;
  }
  PRECMD(WORK);
  // Columns a macro loop lengthens keep room to grow in only through LET
  // statements: every other command finds every free word at the top.
  if (mWorkRoomsHeld() && std::memcmp(pc.CommandWord.data(), "LET ", 4) != 0) WRKSQZ(WORK);
  INT4 result = 0;
  EXECCMD(result, WORK);
  if (result != 3) mDropRefusedSubcommands();  // a macro call reads its own lines
  mWorkBookEndCommand();
  switch (result) {
    case 1: {
      INT4 stop = 0;
      STOPCMD(0, stop);
      break;
    }
    case 2: RESTARTCMD(WORK); break;
    default: break;
  }
  return result;
}

}  // namespace

INT4 mReadAndRunCommand(WorkArea& WORK) {
  NEWCMD(1, WORK);
  mStartIdleTimer();
  // The new line is parsed with the errors carried from before it only: the strict
  // grammar stops at pending errors, so the count of a command that was refused
  // (its own errors, flushed by NEWCMD) would otherwise leave the next line of an
  // exec file without its arguments.
  mErrorState().IERROR = mErrorState().NOSTOR;
  RDCMDLN(WORK);
  if (mReaderState().EndOfInput != 0) return -1;
  return RunCommand(WORK);
}

void mEndOfCommandInput() { EndOfInput(); }

// ----------------------------------------------------------------------- MAINLOOP

void MAINLOOP(WorkArea& WORK) {
  OutputLine& o = Out();
  const bool scratch = WantsScratchFiles();
  if (scratch) OpenScratchFiles();
  o.InputUnit = o.KeyboardUnit;
  o.OutputUnit = o.TerminalUnit;
  mParsedCommand().ArgCount = 0;
  mErrorState().IERROR = 0;
  mCommandCycle().StopFlag = 0;
  RESTARTCMD(WORK);
  while (!mCommandCycle().StopFlag) {
    if (o.InputUnit != o.KeyboardUnit) {
      POLLCANCEL();
      if (mCommandCycle().CancelLatch) {
        CLSFILS(1, 0);
        mFActivateMainWindow();
      }
    }
    if (mCommandCycle().CancelLatch) {
      mGraphUnderConstruction().cancel();
      CLEARCANCEL();
      OUTFLUSH();
      mPutForcedLine("* NOTE  * Cancellation by user.");
      mClearExecLevels();
    }
    if (mReadAndRunCommand(WORK) == 3) mMacroInvoke(WORK);
    if (mReaderState().EndOfInput == 0) continue;
    EndOfInput();
  }
  if (scratch) DeleteScratchFiles();
}

// ----------------------------------------------------------------------- INITSESS

void INITSESS(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  CLEARCANCEL();
  mSessionSwitches().ProjectPrompt = 1;
  INT4 maskStatus = 0;
  mRowMaskClear(maskStatus);  // every row of the current worksheet is selected again
  CLSFILS(3, 1);
  if (mErrorState().IERROR != 0) return;

  mMacroReset(0);
  mSessionSwitches().TitlesOn = 1;
  pc.TitleNumber = 0;
  pc.TitleText = ParsedCommand::BlankTitle();
  if (pc.ArgCount > 0) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return;
  }
  pc.ArgCount = 0;
  mErrorState().IERROR = 0;
  if (!mVirtualAllocWithRetry(WRKSIZ(WORK), 1)) Assert("065000");
  StoreGuardWord(WORK);

  mResetSessionState();
  WRKINI(WORK);
  WSFLG0();
  mInterpreterShell().sessionStarted();
  mFRefreshDataSettings();

  INT4 clock = 0;
  CLOCKSEED(clock);
  mRandomState().ClockBase = clock % 1000000;
  SETBASE(mRandomState().ClockBase * 3.25E6);
  StoreGuardWord(WORK);
}

// ------------------------------------------------------------------------ NEWCMD

void NEWCMD(const INT4& flag, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  if (mReaderState().EndOfInput != 0) Assert("580800");
  SUBCINIT();
  pc.TitleNumber = 0;
  mSessionMarkCommandLine(1);
  // The passes below over the columns are passed over when nothing reached one since
  // they last ran (see ColumnSideMemo.h).
  ColumnPassesScope columnPasses;
  if (!mColumnPassesMaySkip()) mFMarkColumnsInUse();
  if (mFTakePendingFlag()) REPERR(msg::kNumericalError, sev::kSevere);
  pc.SkipExecution = 1;
  Out().StopPrinting = MFALSE;
  mReaderState().ReadingInput = 0;
  if (mErrorState().MSGPND) {
    columnPasses.cancel();  // the box lets the user reach the columns
    ERFLUSH();
    if (SETMODE(2)) mSessionErrorBox();
  }
  if (flag == 1) BIGMIS(WORK, WORK);
  mGroupLimitState().accepted = 0;  // no group count accepted yet in the new command
  mFRefreshDataWindow(0);
  mWorkBookClearCommandMark();
  pc.ByColumnCount = 0;
  NOTE_GRAPHICS_PAUSE(0);
}

// ------------------------------------------------------------------------ PRECMD

void PRECMD(WorkArea&) {
  ParsedCommand& pc = mParsedCommand();
  auto& title = mCommandCycle().CommandWindowTitle;
  const char* line = pc.InputLine.data();
  bool comment = false;
  if (pc.ReadMode == 0) {
    INT4 from = 1;
    // Past the characters the reader filled the line is blank: no mark lies there.
    const INT4 scanned = std::min(kInputLineLength - 1, mReaderState().commandLineFilled);
    if (const INT4 mark = linescan::FirstOf(line, scanned, '#'); mark < scanned) {
      comment = true;
      from = mark + 2;  // the column after the mark
      while (from <= kInputLineLength && line[from - 1] == ' ') ++from;
    }
    // The columns from `from` on, blank past the line's end.
    const size_t n = static_cast<size_t>(std::clamp<INT4>(kInputLineLength - from + 1, 0, static_cast<INT4>(title.size())));
    std::memcpy(title.data(), line + from - 1, n);
    std::fill(title.begin() + static_cast<std::ptrdiff_t>(n), title.end(), ' ');
  }
  const bool residualPlot = std::memcmp(pc.CommandWord.data(), "RSCO", 4) == 0 ||
                            std::memcmp(pc.CommandWord.data(), "RSSU", 4) == 0;
  if (residualPlot && !comment) {
    INT4 last = 31;
    while (last > 0 && title[static_cast<size_t>(last - 1)] == ' ') --last;
    while (last > 0 && title[static_cast<size_t>(last - 1)] != ' ') title[static_cast<size_t>(--last)] = ' ';
  }
  if (mReaderState().EndOfInput == 0) {
    mErrorState().ERMODE = 4;  // CommandSeverity
    if (pc.CommandState >= 0) mErrorState().IERROR = mErrorState().NOSTOR;
  }
  if (!mFStringToUpperTrim(pc.CommandWord.data(), 4)) mWorksheetCommandBegins();
  if (mFKeyboardInputAllowed()) mSessionWriteWorksheetHeader(0);
}

// ------------------------------------------------------------------------ titles

void ARMTITLE() {
  ParsedCommand& pc = mParsedCommand();
  if (mErrorState().IERROR == 0 && pc.TitleNumber < 0) pc.TitleNumber = -pc.TitleNumber;
}

void PUTTITLE() {
  ParsedCommand& pc = mParsedCommand();
  OutputLine& o = Out();
  SETMODE(0);
  ARMTITLE();
  if (mSessionSwitches().TitlesOn && pc.TitleNumber >= 1 && o.BriefLevel >= 1) {
    mSessionWriteTitle(FSTRING{pc.TitleText.data(), kTitleLength});
    if (o.OutputUnit != o.TerminalUnit) {
      if (o.FileLine + 8 <= o.PageLength - 1 || o.PageLength == 0 || o.FileHeight < 1) {
        o.FileLine += 3;
      } else {
        OUTFORMFEED();
        o.FileLine = 1;
      }
      INT4 n = kTitleLength;
      while (n > 0 && pc.TitleText[static_cast<size_t>(n - 1)] == ' ') --n;
      mUnitWriteLine(o.OutputUnit, " ", 0);
      mUnitWriteLine(o.OutputUnit, pc.TitleText.data(), n);
      mUnitWriteLine(o.OutputUnit, " ", 0);
    }
  }
  pc.TitleNumber = 0;
}

// --------------------------------------------------------------- RESTART and STOP

void RESTARTCMD(WorkArea& WORK) {
  if (mErrorState().NOSTOR != 0) return;
  INT4 proceed = 1;
  char word[] = "Restart";
  if (mSessionSwitches().ProjectPrompt) proceed = mStopQuestion().askBeforeStop(FSTRING{word, 7}, 7);
  if (!proceed) return;
  if (!L_OK_TO_CLOSE_ALL_GRAPHS()) {
    mPutForcedLine("* NOTE * Command cancelled.");
    return;
  }
  INITSESS(WORK);
  OPENSTARTUP();
}

void OPENSTARTUP() {
  ParsedCommand& pc = mParsedCommand();
  INT4 unit = Out().InputUnit;
  mReaderState().EndOfInput = 0;
  pc.FileNameLength = 0;
  pc.FileNameGiven = 0;
  OPNFIL(kFileStartup, 1, unit);
  if (mErrorState().NOSTOR == 0) Out().InputUnit = unit;
}

void STOPCMD(const INT4& ask, INT4& stop) {
  mCommandCycle().StopFlag = 1;
  stop = 1;
  if (ask == 0 && mSessionSwitches().ProjectPrompt) {
    INT4 proceed = 0;
    char word[] = "Stop";
    proceed = mStopQuestion().askBeforeStop(FSTRING{word, 4}, 4);
    if (!proceed) {
      mCommandCycle().StopFlag = 0;
      stop = 0;
      return;
    }
  }
  CLSFILS(3, 1);
  mPostFrameClose();
}
