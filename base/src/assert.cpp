// Assertion boxes, the common message box and beep, the statistical side's yes/no
// box, and the hooks through which tests take over prompts and the process exit.
#include <windows.h>

#include <cstdio>

#include "baseint.h"
#include "resource.h"

namespace {

// A box without an owner leaves no window of the program active when it closes, and
// the keys typed next would go nowhere: the window that had the focus gets it back.
void GiveFocusBack(HWND focus) {
  if (!focus || !IsWindow(focus) || GetFocus() == focus) return;
  SetForegroundWindow(GetAncestor(focus, GA_ROOT));
  SetFocus(focus);
}

INT4 PlatformPrompt(MHWND owner, const char* text, const char* caption, UINT4 style) {
  const HWND focus = GetFocus();
  const INT4 answer = MessageBoxA(static_cast<HWND>(owner), text, caption, style);
  GiveFocusBack(focus);
  return answer;
}
void PlatformExit(INT4 exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

qvxbase::HookedCall<QVXPROMPTHOOK> g_prompt(&PlatformPrompt);
qvxbase::HookedCall<QVXEXITHOOK> g_exit(&PlatformExit);
MMODULE g_libraryModule = nullptr;

// Caption of the active window, at most 127 characters; empty if there is none.
void ActiveCaption(char (&caption)[128]) {
  caption[0] = '\0';
  HWND active = GetActiveWindow();
  if (active) GetWindowTextA(active, caption, sizeof caption);
}

}  // namespace

namespace qvxbase {

MMODULE LibraryModule() {
  return g_libraryModule ? g_libraryModule : reinterpret_cast<MMODULE>(GetModuleHandleA(nullptr));
}

void SetLibraryModule(MMODULE module) { g_libraryModule = module; }

INT4 ShowPrompt(MHWND owner, const char* text, const char* caption, UINT4 style) {
  return g_prompt.get()(owner, text, caption, style);
}

void ExitProcessNow(INT4 exitCode) { g_exit.get()(exitCode); }

}  // namespace qvxbase

QVXPROMPTHOOK qvxSetPromptHook(QVXPROMPTHOOK hook) { return g_prompt.replace(hook); }

QVXEXITHOOK qvxSetExitHook(QVXEXITHOOK hook) { return g_exit.replace(hook); }

INT4 mMessageBox(const char* text, const char* caption, UINT4 style) {
  HWND owner = nullptr;
  if (style & MB_SYSTEMMODAL)
    owner = GetActiveWindow();
  else
    style |= MB_TASKMODAL;
  return qvxbase::ShowPrompt(owner, text, caption, style);
}

INT4 mMessageBeep(UINT4 soundType) { return MessageBeep(soundType); }

INT4 mAssert(const char* expr, const char* module, UINT4 line, MBOOL fatal, INT4) {
  if (expr && *expr && module && *module) {
    char format[256];
    mGetString(qvxbase::LibraryModule(), IDS_ASSERT, format, sizeof format);
    char text[1024];
    snprintf(text, sizeof text, format, expr, module, static_cast<unsigned long>(line));
    char caption[128];
    ActiveCaption(caption);
    mMessageBeep(MB_ICONHAND);
    mMessageBox(text, caption, MB_ICONHAND);
  }
  if (fatal) qvxbase::ExitProcessNow(-1);
  return 0;
}

INT4 mLIBAssert(const char* expr, const char* callerModule, UINT4 callerLine, const char* libModule,
                UINT4 libLine) {
  char format[256];
  mGetString(qvxbase::LibraryModule(), IDS_LIBASSERT, format, sizeof format);
  char text[1024];
  snprintf(text, sizeof text, format, expr ? expr : "", callerModule ? callerModule : "",
           static_cast<unsigned long>(callerLine), libModule ? libModule : "",
           static_cast<unsigned long>(libLine));
  char caption[128];
  ActiveCaption(caption);
  mMessageBeep(MB_OK);
  mMessageBox(text, caption, MB_ICONHAND);
  return 0;
}

void MFORYESNOBOX(FSTRING question, const INT4* questionLength, FSTRING caption, const INT4* captionLength,
                  INT4* answer) {
  *answer = 0;
  char questionText[80];
  char captionText[80];
  mFStringGet(question, *questionLength, questionText, sizeof questionText, MTRUE);
  mFStringGet(caption, *captionLength, captionText, sizeof captionText, MTRUE);
  if (mMessageBox(questionText, captionText, MB_YESNO) == IDYES) *answer = 1;
}
