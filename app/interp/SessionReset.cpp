// The session reset (see SessionReset.h).
#include "interp/SessionReset.h"

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "interp/InterpreterAccess.h"
#include "interp/InterpreterState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "worksheet/DateTimeEntry.h"

namespace {

constexpr INT4 kRowBlockAtStart = 200;
constexpr INT4 kGroupWarningAtStart = 100;
constexpr INT4 kGroupMaximumAtStart = 1000;

// The session settings of the output line, the reader and the switches.
void SessionDefaults() {
  ParsedCommand& pc = mParsedCommand();
  InterpreterState& st = mInterpreterState();
  OutputLine& o = mOutputLine();
  pc.ReadMode = 0;
  o.Interactive = MTRUE;
  st.ConstantTerm = 1;
  st.JournalUnit = 0;
  st.JournalThisLine = 1;
  st.EchoSwitch = 0;
  st.EchoToOutfile = 1;
  st.SuppressEchoOnce = 0;
  st.UpperCaseOutput = 0;
  o.StopPrinting = MFALSE;
  pc.InputWidth = 160;
  o.OutputWidth = 79;
  o.SessionWidth = 79;
  st.FieldsPerLine = 6;
  st.CharGraphWidth = 57;
  st.CharGraphHeight = 17;
  o.BriefLevel = 2;
  o.BatchHeight = 60;
  o.FileHeight = 60;
  o.ScreenHeight = 0;
  o.PageLength = o.Interactive ? 0 : 60;
  o.PageLine = o.ScreenLine = o.FileLine = o.PageNumber = 1;
  mErrorState().NOSTOR = 0;  // PreCommandErrors
  mErrorState().NOSTCR = 0;  // CarriedErrors
  st.TitlesOn = 1;
  st.ProfessionalGraphics = 1;
}

}  // namespace

void mClearExecLevels() {
  InterpreterState& st = mInterpreterState();
  for (INT4 level = 0; level < InterpreterState::ExecLevelLimit; ++level) {
    st.ExecRepeatWanted[level] = 0;
    st.ExecRepeatDone[level] = 0;
    for (auto& words : st.ExecLevelWords) words[level] = 0;
  }
}

void mResetSessionState() {
  ParsedCommand& pc = mParsedCommand();
  OutputLine& o = mOutputLine();
  pc.FileNameGiven = 0;
  o.InputUnit = o.KeyboardUnit;
  o.OutputUnit = o.TerminalUnit;
  pc.InputLine.fill(' ');
  SessionDefaults();
  // Data entry reserves this many rows for a column of unknown length at first;
  // the grouping commands' limits and the date/time defaults start afresh too.
  mSetHighestLength(kRowBlockAtStart);
  SETGRPW(kGroupWarningAtStart);
  SETGRPX(kGroupMaximumAtStart);
  mTimeFmtInitLocaleDefault();
  mClearExecLevels();
  mInterpreterState().ExecLevel = 0;
  OUTRESET();
}
