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

// The platform sizes a message box by its text and buttons alone, so a short text
// under a long caption cuts the caption ("Quorvex Prin"). The box is widened, about
// its centre, until the caption fits beside the close button, its controls moved
// with it so that they stay centred.
void FitCaption(HWND box) {
  char caption[256] = {};
  const int length = GetWindowTextA(box, caption, sizeof caption);
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  if (length <= 0 || !SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return;
  const HFONT font = CreateFontIndirectA(&metrics.lfCaptionFont);
  const HDC dc = GetDC(box);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE text{};
  GetTextExtentPoint32A(dc, caption, length, &text);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  DeleteObject(font);
  // The frame on both sides, the close button, and an average character of room
  // on each side of the caption.
  const int needed = text.cx + 2 * tm.tmAveCharWidth + GetSystemMetrics(SM_CXSIZE) +
                     2 * (GetSystemMetrics(SM_CXDLGFRAME) + GetSystemMetrics(SM_CXBORDER));
  RECT outer{};
  GetWindowRect(box, &outer);
  const int grow = needed - (outer.right - outer.left);
  if (grow <= 0) return;
  SetWindowPos(box, nullptr, outer.left - grow / 2, outer.top, needed, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(child, nullptr, r.left + grow / 2, r.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Sees each dialog of the thread set up while a box is up: a message box (a dialog
// with the box's text control) gets its caption fitted once the platform has sized
// it for its text.
LRESULT CALLBACK BoxSetUp(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && call && call->message == WM_INITDIALOG) {
    char cls[16] = {};
    GetClassNameA(call->hwnd, cls, sizeof cls);
    constexpr int kBoxTextId = 0xFFFF;
    if (lstrcmpA(cls, "#32770") == 0 && GetDlgItem(call->hwnd, kBoxTextId)) FitCaption(call->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

INT4 PlatformPrompt(MHWND owner, const char* text, const char* caption, UINT4 style) {
  const HWND focus = GetFocus();
  const HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, &BoxSetUp, nullptr, GetCurrentThreadId());
  const INT4 answer = MessageBoxA(static_cast<HWND>(owner), text, caption, style);
  if (hook) UnhookWindowsHookEx(hook);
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
