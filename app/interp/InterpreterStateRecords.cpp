// The interpreter's state records and what RESTART sets back of them.
#include "interp/InterpreterStateRecords.h"

#include "interp/AnswerRoutines.h"
#include "interp/CommandCycle.h"
#include "interp/DataReadState.h"
#include "interp/DialogCommandFlag.h"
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
#include "interp/SessionFileSlots.h"
#include "interp/SessionFiles.h"
#include "interp/SessionOutput.h"
#include "interp/SessionServices.h"
#include "interp/SessionStart.h"
#include "interp/SessionSwitches.h"
#include "interp/StrictGrammarInternal.h"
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

// The Session text and the lines queued as typed; the handler for a queue run out
// that the script host installed stays.
void ClearTranscript(TranscriptHost& host) {
  host.Clear();
  host.ClearQueue();
}
// The queue's stack stays, emptied.
void EmptyRunTimeErrors(RunTimeErrorQueue&) { mClearRunTimeErrors(); }
// The command language on, as the Session window is told.
void EnableSessionCommands() { mSessionCommandsEnabled(1); }
// The macro session, and the macro language's own reset with it.
void ResetMacroSession(MacroSessionState&) { mMacroReset(0); }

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
    {"RunTimeErrorQueue", ResetRecord<RunTimeErrorQueue, &mRunTimeErrorQueue, EmptyRunTimeErrors>, nullptr},
    {"MacroSessionState", ResetRecord<MacroSessionState, &mMacroSessionState, ResetMacroSession>, nullptr},
    {"MacroArgumentState", FreshRecord<MacroArgumentState, mMacroArgumentState>, nullptr},
    {"TranscriptHost", ResetRecord<TranscriptHost, &mTranscriptHost, ClearTranscript>, nullptr},
    {"SessionServiceState", FreshRecord<SessionServiceState, mSessionServiceState>, nullptr},
    {"Session command language", EnableSessionCommands, nullptr},
    {"SessionHeaderState", FreshRecord<SessionHeaderState, mSessionHeaderState>, nullptr},
    {"DispatchSwitches", FreshRecord<DispatchSwitches, mDispatchSwitches>, nullptr},
    {"FrameRequestState", FreshRecord<FrameRequestState, mFrameRequestState>, nullptr},
    {"DialogCommandState", FreshRecord<DialogCommandState, mDialogCommandState>, nullptr},
    {"AnswerBuffer", FreshRecord<AnswerBuffer, mAnswerBuffer>, nullptr},
    {"file replace mode", FreshRecord<INT4, mFileReplaceMode>, nullptr},
    {"graph file number", FreshRecord<INT4, mGraphFileNumber>, nullptr},
    {"SessionFileSlots", FreshRecord<SessionFileSlots, mSessionFileSlots>, nullptr},
    {"StrictTokenState", FreshRecord<strict::StrictTokenState, strict::mStrictTokenState>, nullptr},
};

}  // namespace

std::span<const StateRecord> mInterpreterStateRecords() { return kRecords; }
