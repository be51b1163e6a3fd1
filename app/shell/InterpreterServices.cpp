// The upper layers' answers to the interpreter (see ProgramServices.h).
#include "shell/ProgramServices.h"

#include <windows.h>

#include <string>

#include "graph/engine/GraphEngineServices.h"
#include "interp/InterpreterShell.h"
#include "interp/RunTimeErrors.h"
#include "interp/StopQuestion.h"
#include "session/WorksheetReset.h"
#include "shell/HelpTopic.h"
#include "shell/HistoryWindow.h"
#include "shell/PreferenceDriver.h"
#include "shell/ShellServices.h"
#include "shell/WindowRestart.h"

namespace {

// The shell's message loop and History window, through its own services.
class ShellForInterpreter final : public InterpreterShell {
 public:
  void yield() override { mDoYield(); }
  void appendHistory(const char* text, INT4 length) override {
    std::string line(text ? text : "", text && length > 0 ? static_cast<size_t>(length) : 0);
    mFHistoryAppend(FSTRING{line.data(), static_cast<INT4>(line.size())}, static_cast<INT4>(line.size()));
  }
  void appendHistoryNote(const char* text, INT4 length) override {
    std::string line(text ? text : "", text && length > 0 ? static_cast<size_t>(length) : 0);
    mHistoryAppendNote(line.c_str(), static_cast<INT4>(line.size()));
  }
  void showHelpTopic(const char* key, INT4 length) override {
    std::string text(key ? key : "", key && length > 0 ? static_cast<size_t>(length) : 0);
    mFHelpTopic(FSTRING{text.data(), static_cast<INT4>(text.size())}, static_cast<INT4>(text.size()));
  }
  // The window side of the session start (the Session window's first line, the
  // standing windows placed and raised, the graph windows discarded) and the
  // preference pages are the program's: a host without the program's start-up (no
  // preference store) keeps its windows as they are.
  void sessionStarted() override {
    if (!mPrefGetStore()) return;
    mFRestartWindows();
    mFApplyPreferences();
  }
};

ShellForInterpreter g_shell;

// RESTART's and STOP's question, asked by the session: the project-save question,
// and the note when the user cancels.
class SessionStopQuestion final : public StopQuestion {
 public:
  INT4 askBeforeStop(FSTRING text, INT4 length) override {
    INT4 proceed = 0;
    CANNOT(text, length, proceed);
    return proceed;
  }
};

SessionStopQuestion g_stopQuestion;

// The keyboard's Ctrl key as the platform reads it.
class KeyboardControlKey final : public ControlKeyState {
 public:
  MBOOL controlKeyDown() override { return (GetKeyState(VK_CONTROL) & 0x8000) != 0 ? MTRUE : MFALSE; }
};
KeyboardControlKey g_controlKey;

}  // namespace

void mInstallInterpreterServices() {
  mSetInterpreterShell(&g_shell);
  mSetControlKeyState(&g_controlKey);
  mSetStopQuestion(&g_stopQuestion);
  mInstallEngineGraphCancel();
}
