// The graph editor's modal dialogs (see EditorDialogRunner.h).
#define QVX_MODULE "GEDlgRun"  // the source name the base library's assertions show
#include "shared/graph/EditorDialogRunner.h"

#include <windows.h>

#include "qvxbase.h"

namespace {
// The help hook of the dialogs running (one however deep they nest).
struct HelpHook {
  HHOOK hook = nullptr;
  int depth = 0;
};
HelpHook& Hook() {
  static HelpHook state;
  return state;
}

// Sees each message of a dialog's modal loop before it is dispatched; returning 1 consumes the F1
// press, and everything else goes on down the hook chain.
LRESULT CALLBACK HelpFilter(int code, WPARAM w, LPARAM l) {
  const MSG* msg = reinterpret_cast<const MSG*>(l);
  if (code == MSGF_DIALOGBOX && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
    // The key message names the control with the focus, so climb past child windows to the dialog
    // itself.
    HWND dialog = msg->hwnd;
    while (dialog && (GetWindowLongPtrA(dialog, GWL_STYLE) & WS_CHILD)) dialog = GetParent(dialog);
    if (HWND help = dialog ? GetDlgItem(dialog, 8060) : nullptr) {
      // Posted, not sent, so the filter returns before the dialog handles the simulated click.
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(8060, BN_CLICKED), reinterpret_cast<LPARAM>(help));
      return 1;
    }
  }
  return CallNextHookEx(Hook().hook, code, w, l);
}

// Returning TRUE keeps the enumeration going to the next window.
BOOL CALLBACK EnableOne(HWND window, LPARAM enable) {
  EnableWindow(window, enable != 0);
  return TRUE;
}
}  // namespace

void mGEEnableThreadWindows(INT4 enable) {
  EnumThreadWindows(GetCurrentThreadId(), &EnableOne, enable ? 1 : 0);
}

intptr_t mGERunDialog(MMODULE resources, const char* templateName, MHWND owner, GEDialogProc procedure,
                      intptr_t parameter) {
  HelpHook& h = Hook();
  // Only the outermost dialog installs the hook: a dialog opened from another takes depth from 1
  // to 2 and back, and the hook goes at 0.
  if (h.depth == 0) {
    if (h.hook) mAssert("hHelpHook == NULL", QVX_MODULE, __LINE__, MFALSE, 0);
    h.hook = SetWindowsHookExA(WH_MSGFILTER, &HelpFilter, nullptr, GetCurrentThreadId());
  }
  ++h.depth;
  // Must precede the dialog's creation, or the dialog would be disabled too.
  mGEEnableThreadWindows(0);
  const INT_PTR result =
      DialogBoxParamA(static_cast<HINSTANCE>(resources), templateName, static_cast<HWND>(owner),
                      reinterpret_cast<DLGPROC>(reinterpret_cast<void*>(procedure)), parameter);
  mGEEnableThreadWindows(1);
  if (--h.depth == 0) {
    if (!h.hook) mAssert("hHelpHook", QVX_MODULE, __LINE__, MFALSE, 0);
    if (h.hook) UnhookWindowsHookEx(h.hook);
    h.hook = nullptr;
  }
  // Comes after the enabling, since a disabled window cannot take the focus.
  if (owner) SetFocus(static_cast<HWND>(owner));
  return result;
}
