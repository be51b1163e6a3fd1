// The commands handled by the interpreter itself (see InterpreterCommands.h).
#include "interp/InterpreterCommands.h"

#include <algorithm>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "compute/WindowServices.h"
#include "interp/DialogCommandFlag.h"
#include "interp/DirectoryServices.h"
#include "interp/SessionFiles.h"
#include "interp/ArgumentChecks.h"
#include "interp/RandomNumbers.h"
#include "interp/ExecLevels.h"
#include "interp/ReaderState.h"
#include "interp/SessionSwitches.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/DispatchSwitches.h"
#include "qvxmessages.h"



namespace {

// Carries out the commands that change or show the interpreter's own settings, plus a few that
// erase variables, start exec files or skip data lines. Most routines store straight into the
// shared session, output, reader or parsed-command records, which later commands then read. Those
// taking a value follow one path: set the severity, fetch the argument, return on failure, check
// the range, and only then store, so a rejected argument leaves the setting as it was. BYPASSDATA
// differs in that it drives the reader itself, line by line.
OutputLine& Out() { return mOutputLine(); }

// Three note lines of the graphics-mode commands: the first after "* NOTE  * ",
// the others after ten blanks.
void GraphicsModeNote(const char* enabled, const char* disabled, const char* other) {
  // This lead-in is ten characters long, which is why the two following lines skip ten columns:
  // all three sentences then start in the same column.
  mPutText("* NOTE  * ");
  mPutText(enabled);
  OUTLINE();
  OUTSKIP(10);
  mPutText(disabled);
  OUTLINE();
  OUTSKIP(10);
  mPutText(other);
  OUTLINE();
}

}  // namespace

void ECHOCMD(WorkArea&) { mReaderState().EchoSwitch = 1; }
void NOECHOCMD(WorkArea&) { mReaderState().EchoSwitch = 0; }
void UCCMD(WorkArea&) { mSessionSwitches().UpperCaseOutput = 1; }
void LCCMD(WorkArea&) { mSessionSwitches().UpperCaseOutput = 0; }
void CONSTANTCMD(WorkArea&) { mSessionSwitches().ConstantTerm = 1; }
void NOCONSTANTCMD(WorkArea&) { mSessionSwitches().ConstantTerm = 0; }
// Interactive also decides which height a later OHCMD stores: BatchHeight after this command,
// ScreenHeight after TSHARECMD.
void BATCHCMD(WorkArea&) { Out().Interactive = MFALSE; }
void TSHARECMD(WorkArea&) { Out().Interactive = MTRUE; }

void NEWPAGECMD(WorkArea&) {
  mErrorState().ERMODE = 3;  // CommandSeverity
  OUTPAGE(-1);
}

void NOTECMD(WorkArea&) { SHOWSESS(); }

// Only prints a hint on the terminal unit; the session goes on.
void FINISHCMD(WorkArea&) {
  mPutText("* To exit from QUORVEX, type STOP");
  OUTLINEU(Out().TerminalUnit, 1, 1);
}

void NOTSUPPORTEDCMD(WorkArea&) { mPutForcedLine("* NOTE * Command not supported in this version of QUORVEX."); }

void SYSTEMCMD(WorkArea&) {
  if (mErrorState().IERROR != 0) return;
  // Starts at 0, so the message below also appears when the call leaves the status untouched.
  INT4 status = 0;
  mSystemCommand(status);
  if (status == 0) REPERK(msg::kNotImplemented, sev::kSevere);
}

void GPROCMD(WorkArea&) {
  mSessionSwitches().ProfessionalGraphics = 1;
  // The switch is set in either case; only the explanatory note is dropped when the command comes
  // from a dialog.
  if (!mClgIsFromDialog())
    GraphicsModeNote("Professional Graphics are enabled.", "Standard Graphics are disabled.",
                     "Use the GSTD command to enable Standard Graphics.");
}

void GSTDCMD(WorkArea&) {
  mSessionSwitches().ProfessionalGraphics = 0;
  // Shown once: the flag is cleared here, so later GSTD commands skip the note on character
  // graphs. Unlike the mode note below, it does not depend on whether a dialog issued the command.
  if (mSessionSwitches().CharGraphNoteDue) {
    mSessionSwitches().CharGraphNoteDue = 0;
    PUTTITLE();
    mPutForcedLine("* NOTE  * Character graphs are obsolete.");
    OUTFLUSH();
  }
  if (!mClgIsFromDialog())
    GraphicsModeNote("Standard Graphics are enabled.", "Professional Graphics are disabled.",
                     "Use the GPRO command to enable Professional Graphics.");
}

void XTACMD(WorkArea&) {
  mPutText("Greetings from local routine xta");
  OUTLINE();
}

void NOPROMPTCMD(WorkArea&) { mSessionSwitches().ProjectPrompt = 0; }
void YIELDCMD(WorkArea&) { mSetYieldOn(MTRUE); }
void NOYIELDCMD(WorkArea&) { mSetYieldOn(MFALSE); }
void TITLECMD(WorkArea&) { mSessionSwitches().TitlesOn = 1; }
void NOTITLECMD(WorkArea&) { mSessionSwitches().TitlesOn = 0; }

// ------------------------------------------------------------ settings with values

namespace {

// The command's severity for the argument checks of the settings commands.
void SettingSeverity() { mErrorState().ERMODE = 3; }

// An argument outside the setting's range: message 2 with severity 4; the setting
// is left unchanged.
bool InRange(INT4 value, INT4 low, INT4 high) {
  if (value >= low && value <= high) return true;
  REPERR(msg::kIllegalArgument, sev::kSevere);
  return false;
}

// BRIEF and NOBRIEF with an argument: 0 to 8, 7 and 8 meaning 6. An argument in
// error leaves the level as it was.
void BriefLevelFrom(INT4 level, WorkArea& WORK) {
  OutputLine& o = Out();
  // Without an argument the caller's default applies: 2 for BRIEF, 3 for NOBRIEF. With one, both
  // commands act alike.
  if (mParsedCommand().ArgCount < 1) {
    o.BriefLevel = level;
    return;
  }
  SettingSeverity();
  const INT4 k = ARGINT(1, WORK);
  // Failed() is tested first so that an argument already reported as bad does not get a second
  // message from InRange.
  if (Failed() || !InRange(k, 0, 8)) return;
  o.BriefLevel = k >= 7 ? 6 : k;
}

}  // namespace

void OWCMD(WorkArea& WORK) {
  SettingSeverity();
  const INT4 n = ARGINT(1, WORK);
  if (Failed() || !InRange(n, 30, 132)) return;
  OutputLine& o = Out();
  o.OutputWidth = o.SessionWidth = n;
  // Twelve columns a number after three spare ones, at most ten numbers: a width of 80 gives 77 /
  // 12 = 6, the lowest width 30 gives 2, and 132 gives 10.
  mSessionSwitches().FieldsPerLine = std::min((n - 3) / 12, 10);
  // The graph width is only ever lowered here, so widening the output again does not bring back an
  // earlier value. The smallest result, 30 - 18 = 12, still lies within WIDTH's range of 10 to
  // 150.
  if (n - 18 < mSessionSwitches().CharGraphWidth) mSessionSwitches().CharGraphWidth = n - 18;
}

// OH with an output file open and a page height but no batch height set: the file
// pages by the smaller of the two nonzero heights, as with both heights set.
void OHCMD(WorkArea& WORK) {
  SettingSeverity();
  const INT4 h = ARGINT(1, WORK);
  if (Failed()) return;
  // Zero is accepted as a height of its own, while 1 to 9 and negative values are refused.
  if (h != 0 && h < 10) {
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return;
  }
  OutputLine& o = Out();
  if (o.Interactive) o.ScreenHeight = h;
  else o.BatchHeight = h;
  // The height just stored governs the page at once. On the terminal it is used as given; with
  // output going elsewhere, FileHeight takes part. For example, 24 against a FileHeight of 60
  // gives 24, 70 gives 60, and 0 falls back to 60.
  if (o.OutputUnit == o.TerminalUnit) {
    o.PageLength = h;
  } else if (h == 0) {
    o.PageLength = o.FileHeight;
  } else {
    o.PageLength = o.FileHeight >= 1 ? std::min(h, o.FileHeight) : h;
  }
}

void BRIEFCMD(WorkArea& WORK) { BriefLevelFrom(2, WORK); }
void NOBRIEFCMD(WorkArea& WORK) { BriefLevelFrom(3, WORK); }

void IWCMD(WorkArea& WORK) {
  SettingSeverity();
  const INT4 n = ARGINT(1, WORK);
  if (Failed() || !InRange(n, 9, 512)) return;
  mParsedCommand().InputWidth = n;
  // Blanks the whole buffer, so no text read under the old width remains in it.
  mParsedCommand().InputLine.fill(' ');
}

void HEIGHTCMD(WorkArea& WORK) {
  SettingSeverity();
  const INT4 n = ARGINT(1, WORK);
  if (Failed() || !InRange(n, 5, 400)) return;
  mSessionSwitches().CharGraphHeight = n;
}

void WIDTHCMD(WorkArea& WORK) {
  SettingSeverity();
  const INT4 n = ARGINT(1, WORK);
  if (Failed() || !InRange(n, 10, 150)) return;
  // Not compared with the output width here; a later OW brings it down if needed, for example from
  // 150 to 62 for OW 80.
  mSessionSwitches().CharGraphWidth = n;
}

// ------------------------------------------------------------------------- BASE

void BASECMD(WorkArea& WORK) {
  const INT4 count = mParsedCommand().ArgCount;
  if (count > 1) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return;
  }
  if (count == 1) {
    const double b = ARGREAL(1, WORK);
    if (Failed()) return;
    // A missing value is refused before it can reach SETBASE, so the current base stays in force.
    if (b == kMissingValue) REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    else SETBASE(b);
    return;
  }
  double base = 0.0;
  GETBASE(base);
  OUTLINE();
  mPutText("The base for random numbers is ");
  OUTREAL(base, 15, 0);
  OUTLINE();
  // The seeds are shown only from level 3 up, the level a plain NOBRIEF sets; a plain BRIEF hides
  // them.
  if (Out().BriefLevel >= 3) {
    const INT4* seeds = mRandomState().RandomSeeds;
    mPutText("The 3 seeds are ");
    for (INT4 i = 0; i < 3; ++i) {
      if (i > 0) OUTSKIP(1);
      OUTINT(seeds[i], 0);
    }
    OUTLINE();
  }
  OUTLINE();
}

// ------------------------------------------------------------------------ ERASE

void ERASECMD(WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  if (pc.ArgCount < 1) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return;
  }
  bool allVariables = true;
  // The whole list is checked before anything is erased, so one argument with a kind outside 2 to
  // 4 leaves all the variables in place.
  for (INT4 i = 0; i < pc.ArgCount; ++i) allVariables = allVariables && pc.ArgKind[i] >= 2 && pc.ArgKind[i] <= 4;
  if (!allVariables) {
    static const char kUnstored[] = "Illegal argument - unstored constant. use delete to erase rows.";
    mPutError(kUnstored);
  } else {
    const INT4 current = 0;
    for (INT4 i = 0; i < pc.ArgCount; ++i) VARERA(pc.ArgKind[i], mArgRef(i + 1), current, WORK);
  }
  mFRefreshDataWindow(1);
}

// ------------------------------------------------------------------------- EXEC

void EXECFILECMD(WorkArea& WORK) {
  if (Failed()) return;
  const ParsedCommand& pc = mParsedCommand();
  INT4 given = 0;
  GETFNARG(given, WORK);
  if (Failed()) return;
  // Counted only after GETFNARG has run; what is left may be at most one argument, the repeat
  // count.
  if (pc.ArgCount > 1) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return;
  }
  INT4 repeat = 1;
  if (pc.ArgCount == 1) {
    repeat = ARGINT(1, WORK);
    if (Failed()) return;
  }
  // A repeat count below 1, or a nonzero NOSTOR, ends the command quietly before a file is opened.
  if (repeat < 1 || mErrorState().NOSTOR != 0) return;
  // Remembered so that an error raised by the opening can be told from the count before it.
  const INT4 errors = mErrorState().IERROR;
  INT4 unit = 0;
  OPNFIL(kFileExec, 1, unit);
  if (mErrorState().IERROR > errors || unit == 0) return;
  Out().InputUnit = unit;
  // Levels count from 1 and the arrays from 0, so ExecLevel must be at least 1 by now. Storing
  // before the open would address another level's entry if the open changes the level.
  mExecLevels().ExecRepeatWanted[mExecLevels().ExecLevel - 1] = repeat;
  // The run about to start counts as the first; 0 would mark a file that is not repeated.
  mExecLevels().ExecRepeatDone[mExecLevels().ExecLevel - 1] = 1;
}

// ----------------------------------------------------------------- bare data lines

void BYPASSDATA() {
  ParsedCommand& pc = mParsedCommand();
  constexpr INT4 kMostLines = 30000;
  static const char* const kStopWords[] = {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"};
  // Stays in force for every read of the loop; each way out of the loop reaches the reset to 0 at
  // the end.
  pc.ReadMode = 13;
  INT4 skipped = 0;
  WorkArea& work = mWorkArea();
  for (INT4 turn = 0; turn < kMostLines; ++turn) {
    RDCMDLN(work);
    if (mReaderState().EndOfInput > 0) break;
    bool stop = pc.CommandState > 0;
    // Compares exactly four characters, since CommandWord is blank-padded and has no terminating
    // zero.
    for (const char* word : kStopWords) stop = stop || std::memcmp(pc.CommandWord.data(), word, 4) == 0;
    if (stop) {
      // The line that ends the skipping has already been read, so it is held for the next read to
      // parse again; otherwise that command would be lost. It is not counted as skipped.
      mReaderState().LineHeld = 1;
      break;
    }
    ++skipped;
    // At the limit the last line is both counted and held, so the next read starts with it.
    if (turn + 1 == kMostLines) mReaderState().LineHeld = 1;
  }
  if (skipped > 0) {
    mPutText("* ");
    OUTINT(skipped, 0);
    mPutText(" lines bypassed");
    OUTLINE();
  }
  pc.ReadMode = 0;
}
