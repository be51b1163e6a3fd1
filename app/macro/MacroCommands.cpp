// The macro invocation and switches (see MacroCommands.h).
#include "macro/MacroCommands.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "compute/WorkAreaRoom.h"
#include "interp/CommandCycle.h"
#include "interp/CommandKit.h"
#include "interp/ReaderState.h"
#include "interp/SessionSwitches.h"
#include "interp/InternalCheck.h"
#include "interp/MacroSession.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "macro/MacroErrors.h"
#include "macro/MacroExecution.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroRun.h"
#include "macro/MacroSwapFile.h"
#include "macro/MacroText.h"
#include "qvxbase.h"
#include "qvxmessages.h"
#include "qvxservice.h"

namespace {

// The interpreter settings a failed run or MRESET puts back.
struct SavedSettings {
  SessionSwitches switches;
  INT4 echo;
  INT4 brief, outputWidth, sessionWidth, interactive, screenHeight, batchHeight, fileHeight, pageLength;
  INT4 inputWidth, plugOn, debugOn;

  // The braces fill the fields by position, and all but the first are INT4, so a field added or
  // moved in the struct must be changed here as well; a mismatch would still compile and restore
  // the wrong settings.
  static SavedSettings Take() {
    const OutputLine& o = mOutputLine();
    return {mSessionSwitches(), mReaderState().EchoSwitch, o.BriefLevel, o.OutputWidth, o.SessionWidth,
            o.Interactive, o.ScreenHeight, o.BatchHeight, o.FileHeight, o.PageLength, mParsedCommand().InputWidth,
            mMacroProcessor().plugOn, mMacroProcessor().debugOn};
  }
  // The session switches go back member by member: eight named ones are written, and any other
  // member keeps what the run left in it.
  void Restore() const {
    SessionSwitches& s = mSessionSwitches();
    s.TitlesOn = switches.TitlesOn;
    mReaderState().EchoSwitch = echo;
    s.ConstantTerm = switches.ConstantTerm;
    s.ProfessionalGraphics = switches.ProfessionalGraphics;
    s.CharGraphWidth = switches.CharGraphWidth;
    s.CharGraphHeight = switches.CharGraphHeight;
    s.FieldsPerLine = switches.FieldsPerLine;
    s.groupWarning = switches.groupWarning;
    s.groupMaximum = switches.groupMaximum;
    OutputLine& o = mOutputLine();
    o.BriefLevel = brief;
    o.OutputWidth = outputWidth;
    o.SessionWidth = sessionWidth;
    o.Interactive = interactive;
    o.ScreenHeight = screenHeight;
    o.BatchHeight = batchHeight;
    o.FileHeight = fileHeight;
    o.PageLength = pageLength;
    mParsedCommand().InputWidth = inputWidth;
    mMacroProcessor().plugOn = plugOn;
    mMacroProcessor().debugOn = debugOn;
  }
};

// The setter gets an explicit length, so the one-character buffer needs no terminator. The buffer
// lives only until this function returns.
void SetCharacter(void (*setter)(FSTRING, const INT4&), char c) {
  char text[1] = {c};
  setter(FSTRING{text, 1}, 1);
}

// constinit has the slot initialised at compile time, so start-up code in another file can use it
// whatever the order of initialisation.
constinit ServiceSlot<MacroLayoutEnd> g_layoutEnd;

class Runner final : public MacroRunner {
 public:
  INT4 nextLine(char* line, INT4 length, INT4, WorkArea&) override { return MRLINE(line, length); }
  void reset(INT4 flag) override {
    if (flag == 0) MCINIT();
  }
  void invoke(WorkArea& WORK) override { MCINVK(WORK); }
};
// mInstallMacroRunner hands out this object's address; static storage keeps it valid until the
// program ends.
Runner g_runner;

}  // namespace

// Each off code is its on code plus 4, as in 5 for swap on and 9 for swap off. The 8 in the gap
// reaches the assertion like any other unknown code.
void MCSWITCH(const INT4& code) {
  MacroProcessor& m = mMacroProcessor();
  switch (code) {
    case 5: m.swapOn = 1; m.swapUnit = 99; break;
    case 6: m.plugOn = 1; break;
    case 7: m.debugOn = 1; break;
    case 9: m.swapOn = 0; break;
    case 10: m.plugOn = 0; break;
    case 11: m.debugOn = 0; break;
    default:
      OUTASSERT(FSTRING{const_cast<char*>("MRCNTL  "), 8}, 8, FSTRING{const_cast<char*>("052600"), 6}, 6);
  }
}

// This also clears the swap, plug and debug switches, which MCINVK leaves alone when it resets the
// severities, counts and stores before a run.
void MCINIT() {
  MacroProcessor& m = mMacroProcessor();
  m.worstSeverity = 0;
  m.lastSeverity = 0;
  m.messageCounts.fill(0);
  m.swapOn = 0;
  m.plugOn = 0;
  m.debugOn = 0;
  mResetMacroStore();
}

void mSetNumberCharacters(INT4 decimalMode, INT4 separatorMode) {
  SetCharacter(mFSetInputDecimal, decimalMode == 1 ? ',' : '.');
  SetCharacter(mFSetInputListSeparator, separatorMode == 1 ? '.' : separatorMode == 2 ? ';' : ',');
}

void MCINVK(WorkArea& WORK) {
  MacroProcessor& m = mMacroProcessor();
  const SavedSettings saved = SavedSettings::Take();
  const INT4 layout = mCommandCycle().layout;
  const char decimal = static_cast<char>(mFGetInputDecimal());
  const char separator = static_cast<char>(mFGetInputListSeparator());
  // The characters are kept as the mode numbers mSetNumberCharacters takes, so the call after the
  // run can turn them back: ';' becomes 2 and then ';' again. A separator other than '.' or ';'
  // comes back as ','.
  m.userDecimal = decimal == ',' ? 1 : -1;
  m.userSeparator = separator == '.' ? 1 : separator == ';' ? 2 : -1;
  m.pauseOn = 0;
  INT4 reset = 0;
  if (mErrorState().NOSTOR == 0) {
    // Kind 1 or 2 means a macro is still running, since the end of a run sets -99. The early
    // return skips the restore, which belongs to the outer invocation.
    if (mMacroKind() == 1 || mMacroKind() == 2) {
      const char text[] = "Recursive invocation of macro not allowed";
      mPutError(text);
      return;
    }
    m.worstSeverity = 0;
    m.lastSeverity = 0;
    m.messageCounts.fill(0);
    // No macro runs: every object of the stores is free.
    mResetMacroStore();
    MacroInvocation run;
    if (mTakeInvocationObjects(run, WRKSIZ(WORK))) {
      const bool compiled = MCMODU(run);
      // Clearing slotsChosen keeps the second MCLCHK below from running again for this invocation.
      if (run.slotsChosen && mMacroKind() != 1) {  // a global macro uses no slots
        MCLCHK(run);
        run.slotsChosen = false;
      }
      // Compile errors of severity 3 to 5 do not prevent the run here; MCGTMD marks the routine
      // concerned as failed in its statement table.
      if (compiled && mErrorState().NOSTOR == 0 && m.worstSeverity <= 5) {
        // Folded in before lastSeverity is cleared, so an error from compiling still counts when
        // the outcome is judged.
        m.worstSeverity = std::max(m.worstSeverity, m.lastSeverity);
        m.lastSeverity = 0;
        WRKPK0(WORK);
        MTXTPACK();
        if (run.routines <= 0) mMacroError(17, 4);
        else MCEXEC(run, reset, WORK);
        if (mWorkRoomsHeld()) WRKSQZ(WORK);  // the room of columns the macro lengthened
      }
    }
    if (run.slotsChosen) MCLCHK(run);
    MCRELS(run);
    mCloseSwapFile();
    mMacroKind() = -99;
    m.worstSeverity = std::min(m.worstSeverity, m.lastSeverity > 0 ? std::max(m.worstSeverity, m.lastSeverity)
                                                                     : m.worstSeverity);
    if (m.worstSeverity > 2 || mErrorState().NOSTOR > 0) REPERR(msg::kUnnumbered, sev::kSevere);
    m.lastSeverity = 0;
  }
  mSetNumberCharacters(m.userDecimal, m.userSeparator);
  if (m.worstSeverity > 2 || reset) {
    saved.Restore();
    if (mCommandCycle().layout != 0 && layout == 0) {
      mMacroLayoutEnd().endLayout(WORK);
      // The flags are read after endLayout, so an error raised while ending the layout also leads
      // to closing the segments.
      const ErrorState& errors = mErrorState();
      if (errors.IERROR > 0 || errors.NOSTOR > 0 || mCommandCycle().CancelLatch != 0) {
        mMacroLayoutEnd().closeAllSegments();
        mMacroLayoutEnd().clearSegmentCount();
      }
    }
    // This also puts the flag back when the macro itself ended a layout that was open before it.
    mCommandCycle().layout = layout;
  }
}

void MacroLayoutEnd::endLayout(WorkArea&) {
  const char note[] = "* NOTE  * Ending LAYOUT mode.";
  mPutText(note);
  OUTLINE();
}
MacroLayoutEnd& mMacroLayoutEnd() { return g_layoutEnd.get(); }
void mSetMacroLayoutEnd(MacroLayoutEnd* layout) { g_layoutEnd.install(layout); }

void mInstallMacroRunner() { mSetMacroRunner(&g_runner); }
