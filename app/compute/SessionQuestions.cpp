// Session interaction services of the statistical side: keyboard input, yes/no
// questions, pausing, the cancel request and the floating-point fault word (see
// SessionInteraction.h).
#include <windows.h>

#include <cstdio>
#include <string>

#include "compute/FloatingPointFaults.h"
#include "compute/InterpreterSession.h"
#include "compute/ProgramWindows.h"
#include "compute/SessionInteraction.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "compute/WindowSideState.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kMaxNameLength = 260;

constinit ServiceSlot<TickClock> g_ticks;

// The field's characters without trailing blanks, at most `limit` of them.
std::string Stripped(FSTRING text, INT4 length, INT4 limit) {
  if (!text.ptText || length <= 0) return std::string();
  std::string s(text.ptText, static_cast<size_t>(length));
  const size_t end = s.find_last_not_of(' ');
  s.erase(end == std::string::npos ? 0 : end + 1);
  if (static_cast<INT4>(s.size()) > limit) s.resize(static_cast<size_t>(limit));
  return s;
}

INT4 AskYesNo(const char* text, UINT4 style) {
  return mMessageBox(text, mProgramTitle(), MB_YESNO | style) == IDYES ? 1 : 0;
}

// Waits the given milliseconds by the tick count; after a wrap of the counter the
// ticks before the wrap are counted up to the wrap point.
void WaitTicks(UINT4 milliseconds) {
  const UINT4 start = mTickClock().tickCount();
  while (true) {
    const UINT4 now = mTickClock().tickCount();
    // Unsigned subtraction counts across a wrap of the 32-bit counter.
    if (now - start >= milliseconds) return;
  }
}

}  // namespace

UINT4 TickClock::tickCount() { return GetTickCount(); }
TickClock& mTickClock() { return g_ticks.get(); }
void mSetTickClock(TickClock* clock) { g_ticks.install(clock); }

// ------------------------------------------------------------- keyboard input

MBOOL mFKeyboardInputAllowed() { return mInterpreterSession().commandsEnabled() ? MTRUE : MFALSE; }

INT4 mFCheckKeyboardInput() {
  if (mFKeyboardInputAllowed()) return 1;
  mMessageBox(
      "This would require keyboard input while keyboard input is disabled.  You should select Enable Command "
      "Language from the Editor menu and try again.",
      "Quorvex", MB_OK);
  return 0;
}

void mFPreparePrompt() { mProgramWindows().preparePrompt(); }

// ------------------------------------------------------------------ questions

INT4 mFConfirmManyPredictors() {
  return AskYesNo(
      "Due to the large number of free predictor variables, the calculation may take a long time.  Do you want "
      "to proceed with the calculation?",
      0);
}

INT4 mFConfirmProceed(FSTRING text, const INT4& length) {
  const std::string command = text.ptText && length > 0 ? std::string(text.ptText, static_cast<size_t>(length))
                                                        : std::string();
  return mProgramWindows().showProceedDialog(command.c_str());
}

INT4 mFConfirmReplace(FSTRING text, const INT4& length) {
  const std::string name = Stripped(text, length, kMaxNameLength);
  char question[kMaxNameLength + 16];
  std::snprintf(question, sizeof question, "Replace %s ?", name.c_str());
  return AskYesNo(question, MB_ICONQUESTION);
}

INT4 mFConfirmExecExtension(const char* name) {
  std::string text = name;
  const std::string shown = Stripped(FSTRING{text.data(), static_cast<INT4>(text.size())},
                                     static_cast<INT4>(text.size()), kMaxNameLength);
  const std::string question = "The EXECUTE command is expecting a file name with the extension: .QVX and you have "
                               "specified " + shown + ".  Do you wish to continue anyway?  ";
  return AskYesNo(question.c_str(), MB_ICONQUESTION);
}

void mFReportOldDesign(const INT4& code) {
  if (code != 1) return;
  mMessageBox(
      "Unsupported DOE design encountered.\n\nInformation on a design created in release 11 cannot be imported "
      "into release 12. You can use the option to define a custom design to give Quorvex this information.",
      mProgramTitle(), MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------- pausing and cancelling

void mFPause(const INT4& seconds) {
  if (seconds > 0) {
    WaitTicks(static_cast<UINT4>(seconds) * 1000u);
    return;
  }
  mProgramWindows().waitForClickOrKey();
}

INT4 mFGetCancel() { return mCancelRequested() ? 1 : 0; }
void mFClearCancel() { mSetCancelRequested(MFALSE); }

// Both first take a fault that the status flags show since the last look (see
// compute/FloatingPointFaults.h): graph computations read the word after risky
// steps, and the interpreter takes it after every command.
INT4 mFTakePendingFlag() {
  mCheckFloatingPointFaults();
  const INT4 code = mGetFloatingPointFault();
  mSetFloatingPointFault(0);
  return code;
}
INT4 mFGetPendingFlag() {
  mCheckFloatingPointFaults();
  return mGetFloatingPointFault();
}

INT4 mFIsWindows95() { return mGetWindowsVersion(nullptr, nullptr) == WINVER_WIN95 ? 1 : 0; }
