// The DDE layer's requests of the program's windows (links/DdeHost.h): the Session
// window's input and text, the readiness for a command and the break flag.
#include "shell/DdeHostCalls.h"

#include <windows.h>

#include "compute/WindowSideState.h"
#include "dataedit/ClipBlocks.h"
#include "dataedit/DataEditorServices.h"
#include "links/DdeHost.h"
#include "session/SessionGenerated.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "session/editor/TerInterface.h"
#include "shell/Menus.h"
#include "shell/ShellFrame.h"
#include "shell/ShellServices.h"
#include "shell/ShellWindowServices.h"

namespace {

class ProgramDdeHost final : public DdeHost {
 public:
  MBOOL inputPending() override {
    return mSessionInputReady(2) || mSessionGeneratedTextPending() ? MTRUE : MFALSE;
  }
  // The current Data window's unaccepted edit is part of the readiness test.
  MBOOL readyForCommand(Worksheet*) override { return mIsReadyForCommand(); }
  MBOOL submitCommandText(const char* text) override {
    mSessionSubmitCommandText(text);
    return MTRUE;
  }
  // The Session window's lines, each ended by CR LF, read from the editor itself.
  std::string sessionText() override {
    std::string text;
    if (!mSessionSelectEditor()) return text;
    char line[4096];
    const INT4 lines = Ter().LineCount;
    for (INT4 i = 0; i < lines; ++i) {
      TerGetLineText(i, 0, 0, line, sizeof line);
      text += line;
      if (i + 1 < lines) text += "\r\n";
    }
    return text;
  }
  MBOOL pollBreak(MBOOL yield) override {
    mSetCancelRequested(MFALSE);
    if (yield) mDoYield();
    POINT at;
    if (GetCursorPos(&at)) SetCursorPos(at.x, at.y);
    return mCancelRequested();
  }
  MHWND frameWindow() override { return mShell().frame; }
  bool dataSelection(INT4& left, INT4& top, INT4& right, INT4& bottom) override {
    const DECellRect rect = mDEGetSelectionRect();
    left = rect.c0;
    top = rect.r0;
    right = rect.c1;
    bottom = rect.r1;
    return true;
  }
  void repaintData() override { mDERepaintGrid(); }
  void showHelp(MHWND window, UINT4 context) override {
    mCallHelp(window, mGetHelpFileName(), HELP_CONTEXT, context);
  }
  std::string iniString(const char* section, const char* key) override {
    char value[256] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, mGetIniFileName());
    return value;
  }
  void iniWrite(const char* section, const char* key, const char* value) override {
    WritePrivateProfileStringA(section, key, value, mGetIniFileName());
  }
};

ProgramDdeHost g_ddeHost;

}  // namespace

void mInstallDdeHost() { mSetDdeHost(&g_ddeHost); }
