// The library's own prompts: the Retry/Cancel resource boxes and the
// TooManyGraphs wait with its modeless host dialog.
#include <windows.h>
#include <commdlg.h>

#include <optional>

#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "HostCalls.h"
#include "qvxbase.h"
#include "qvxgraf.h"

namespace {
GraphLibraryState& S() { return mGraphLibraryState(); }

constexpr UINT kHelpButton = 8060;
constexpr UINT kCloseOldest = 8085;
constexpr UINT kCloseAll = 8086;
constexpr DWORD kHelpTopic = 55428;
constexpr char kTooManyGraphsText[] = "Too many graphs are open. Please close one or more of them. Then choose OK.";
HWND g_dialog = nullptr;
bool g_done = false;

INT_PTR CALLBACK TooManyGraphsProc(HWND dialog, UINT message, WPARAM w, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
        DeleteMenu(menu, 1, MF_BYPOSITION);
        DeleteMenu(menu, 1, MF_BYPOSITION);
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, kCloseOldest, "&Close Oldest Graph");
        AppendMenuA(menu, MF_STRING, kCloseAll, "Close &All Graphs");
      }
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (LOWORD(w) == kCloseOldest) {
        if (mGraphCount() > 0) mGraphCloseOne((*mGraphWindowState().table)[0].hWnd, 1);
        SetFocus(dialog);
        return TRUE;
      }
      if (LOWORD(w) == kCloseAll) {
        mDiscardAllGraphWindows(1, 1, 1);
        SetFocus(dialog);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(w) == IDOK) g_done = true;
      if (LOWORD(w) == kHelpButton) {
        mHostWHelp(1, static_cast<INT4>(kHelpTopic));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

// Whether a top-level window is one the box must stand above: a shown window of the
// program's thread (the frame, a palette or a modeless dialog it owns) other than
// the box and the windows the box owns; topmost windows (tool tips, open menus) stay
// above everything.
bool CoversBox(HWND box, HWND window) {
  if (window == box || !IsWindowVisible(window)) return false;
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
  if (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) return false;
  for (HWND owner = GetWindow(window, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER))
    if (owner == box) return false;
  return true;
}

// Keeps the box above every window of the program. Activating the frame, as one
// click into any of the program's windows does, can raise the frame over the box
// without its owned windows; the box would then wait unseen behind the frame, and
// the user who closed a graph could not reach its OK.
void KeepAboveTheProgram(HWND box) {
  for (HWND above = GetWindow(box, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    if (!CoversBox(box, above)) continue;
    SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
}

}  // namespace

constexpr UINT kRetryStyle = MB_RETRYCANCEL | MB_ICONEXCLAMATION;

bool GraphPrompts::retry(const char* text) { return mMessageBox(text, "QUORVEX", kRetryStyle) == IDRETRY; }

bool GraphPrompts::tooManyGraphs() {
  g_done = false;
  g_dialog = CreateDialogParamA(static_cast<HINSTANCE>(S().host.hResources), "TooManyGraphs",
                                static_cast<HWND>(S().host.hWndFrame), &TooManyGraphsProc, 0);
  if (!g_dialog) return false;
  ShowWindow(g_dialog, SW_SHOW);
  while (!g_done && IsWindow(g_dialog)) {
    KeepAboveTheProgram(g_dialog);
    if (mHostProcessModalDlgMsg()) continue;
    MSG msg;
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
    if (!IsDialogMessageA(g_dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  DestroyWindow(g_dialog);
  g_dialog = nullptr;
  return true;
}

bool GraphPrompts::printDialog(tagPDA& record) { return PrintDlgA(&record) != FALSE && record.hDC; }
bool GraphPrompts::chooseColor(tagCHOOSECOLORA& record) { return ChooseColorA(&record) != FALSE; }

bool AnsweredGraphPrompts::retry(const char* text) { return answer_(nullptr, text, "QUORVEX", kRetryStyle) == IDRETRY; }

bool AnsweredGraphPrompts::tooManyGraphs() {
  const INT4 answer = answer_(nullptr, kTooManyGraphsText, "Too Many Graphs", MB_OK | MB_ICONEXCLAMATION);
  const INT4 before = mGraphCount();
  if (answer != IDOK || before == 0) return false;
  mGraphCloseOne((*mGraphWindowState().table)[0].hWnd, 1);
  return mGraphCount() < before;
}

// Through the base library's box, which a host's prompt hook may answer; the box
// is owned by the active window.
INT4 GraphPrompts::message(MHWND /*owner*/, const char* text, const char* title, UINT4 style) {
  return mMessageBox(text, title, style);
}

INT4 AnsweredGraphPrompts::message(MHWND owner, const char* text, const char* title, UINT4 style) {
  return answer_(owner, text, title, style);
}

void mSetGraphPromptAnswers(QVXPROMPTHOOK answer) {
  static std::optional<AnsweredGraphPrompts> answered;
  mSetGraphPrompts(nullptr);
  answered.reset();
  if (!answer) return;
  answered.emplace(answer);
  mSetGraphPrompts(&*answered);
}

INT4 mNonmodalMsgMessage(MSG* message) {
  if (!g_dialog) return 0;
  return IsDialogMessageA(g_dialog, message) ? 1 : 0;
}
