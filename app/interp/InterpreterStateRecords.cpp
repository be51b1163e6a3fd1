// The interpreter's state records and what RESTART sets back of them.
#include "interp/InterpreterStateRecords.h"

#include "interp/CommandCycle.h"
#include "interp/DataReadState.h"
#include "interp/DispatchSwitches.h"
#include "interp/ExecLevels.h"
#include "interp/FrameRequests.h"
#include "interp/GroupLimits.h"
#include "interp/MacroArgumentServices.h"
#include "interp/MacroSession.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/RandomNumbers.h"
#include "interp/ReaderState.h"
#include "interp/RunTimeErrors.h"
#include "interp/SessionServices.h"
#include "interp/SessionStart.h"
#include "interp/SessionSwitches.h"
#include "interp/TranscriptHost.h"

namespace {

// The command line: no file name, a blank input line, reader mode 0, width 160.
void RestartParsedCommand() {
  ParsedCommand& pc = mParsedCommand();
  pc.FileNameGiven = 0;
  pc.InputLine.fill(' ');
  pc.ReadMode = 0;
  pc.InputWidth = 160;
}

// Input from the keyboard, output to the Session window, interactive, BRIEF 2, the
// widths, page heights and counters as a session starts, and the line blank.
void RestartOutputLine() {
  OutputLine& o = mOutputLine();
  o.InputUnit = o.KeyboardUnit;
  o.OutputUnit = o.TerminalUnit;
  o.Interactive = MTRUE;
  o.StopPrinting = MFALSE;
  o.OutputWidth = 79;
  o.SessionWidth = 79;
  o.BriefLevel = 2;
  o.BatchHeight = 60;
  o.FileHeight = 60;
  o.ScreenHeight = 0;
  o.PageLength = o.Interactive ? 0 : 60;
  o.PageLine = o.ScreenLine = o.FileLine = o.PageNumber = 1;
  OUTRESET();
}

// No exec file being read.
void RestartExecLevels() {
  mClearExecLevels();
  mExecLevels().ExecLevel = 0;
}

// The Session window's text, the lines queued as typed and its switches.
void ClearSessionText() { mSessionClearTranscript(); }
void ClearTypedLines() { mTranscriptHost().ClearQueue(); }
void EnableSessionCommands() { mSessionCommandsEnabled(1); }
void ForgetPendingReset() { mSetSessionPendingReset(MFALSE); }
void ResetMacroSession() { mMacroReset(0); }
void ResetMacroErrorLevel() { mSetMacroErrorLevel(0); }
void YieldOn() { mSetYieldOn(MTRUE); }

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"ParsedCommand", FreshRecord<ParsedCommand, mParsedCommand>, RestartParsedCommand},
    {"OutputLine", FreshRecord<OutputLine, mOutputLine>, RestartOutputLine},
    {"ReaderState", FreshRecord<ReaderState, mReaderState>, mRestartReaderState},
    {"SessionSwitches", FreshRecord<SessionSwitches, mSessionSwitches>, mRestartSessionSwitches},
    {"ExecLevels", FreshRecord<ExecLevels, mExecLevels>, RestartExecLevels},
    {"CommandCycleState", FreshRecord<CommandCycleState, mCommandCycle>, nullptr},
    {"RandomState", FreshRecord<RandomState, mRandomState>, nullptr},
    {"GroupLimitState", FreshRecord<GroupLimitState, mGroupLimitState>, nullptr},
    {"SessionSettings", FreshRecord<SessionSettings, mSessionSettings>, nullptr},
    {"DataReadState", FreshRecord<DataReadState, mDataReadState>, nullptr},
    {"run-time errors", mClearRunTimeErrors, nullptr},
    {"macro session", ResetMacroSession, nullptr},
    {"macro error level", ResetMacroErrorLevel, nullptr},
    {"Session text", ClearSessionText, nullptr},
    {"typed lines", ClearTypedLines, nullptr},
    {"Session command language", EnableSessionCommands, nullptr},
    {"Session pending reset", ForgetPendingReset, nullptr},
    {"yield switch", YieldOn, nullptr},
    {"frame close request", mClearFrameCloseRequest, nullptr},
};

}  // namespace

std::span<const StateRecord> mInterpreterStateRecords() { return kRecords; }
