// The quasi-modal window and its procedure (see QuasiModal.h).
#include "shell/QuasiModal.h"

#include <string>

#include "qvxbase.h"

namespace {

// Lets a running operation be cancelled without a modal loop: the window procedure merely notes
// the cancel in a heap record, and the operation reads it by polling. mCreateQuasiModal passes the
// record through CreateWindowExA to WM_CREATE, which stores its address in the window's extra
// bytes, where later calls find it. Each created window must be ended with mDestroyQuasiModal,
// because that is where the owner is enabled, the record freed and the window count lowered.
constexpr char kClassName[] = "QuasiModalClass";
INT4 g_windows = 0;  // windows alive; the class goes when the last one does

struct QuasiModalRecord {
  std::string text;
  UINT4 flags = 0;
  HWND button = nullptr;
  INT4 cancelled = 0;
  HWND owner = nullptr;
  WNDPROC buttonProc = nullptr;  // the button's own procedure, put back at the end
};

QuasiModalRecord* RecordOf(HWND window) {
  return reinterpret_cast<QuasiModalRecord*>(GetWindowLongPtrA(window, 0));
}

// The Cancel button: Enter and Escape act as a click.
LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = GetParent(button);
  QuasiModalRecord* record = RecordOf(window);
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    // Takes the same path as a real click, so the cancel is noted in one place.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return 0;
  }
  // Claims all keys, so that a dialog-style message loop passes Enter and Escape on as key
  // messages instead of using them itself.
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS | DLGC_DEFPUSHBUTTON;
  return CallWindowProcA(record ? record->buttonProc : DefWindowProcA, button, message, wParam, lParam);
}

void CreateChildren(HWND window, QuasiModalRecord& record) {
  const LONG units = GetDialogBaseUnits();
  // Sizes follow the system font's average width and height. With 8 by 16 the window is 160 by
  // 160, the text stands at 8, 8 and the button at 35, 64, measuring 80 by 20.
  const INT4 bx = LOWORD(units), by = HIWORD(units);
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!record.text.empty())
    CreateWindowExA(0, "Static", record.text.c_str(), WS_CHILD | WS_VISIBLE, bx, by / 2, 18 * bx, 3 * by, window,
                    nullptr, instance, nullptr);
  // Without the flag the button stays null, which the window procedure reads as the sign to accept
  // a right click instead.
  if (!(record.flags & kQuasiModalCancel)) return;
  record.button = CreateWindowExA(0, "Button", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                  bx * 35 / 8, 4 * by, 10 * bx, by * 5 / 4, window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), instance, nullptr);
  if (record.button)
    record.buttonProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(record.button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonProc)));
}

LRESULT CALLBACK QuasiModalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* record = static_cast<QuasiModalRecord*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    // Stored before the children are made, since the procedures look the record up by the window.
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(record));
    CreateChildren(window, *record);
    return 0;
  }
  QuasiModalRecord* record = RecordOf(window);
  // Some messages arrive before WM_CREATE, when no record is stored yet; the default handling lets
  // the creation go on.
  if (!record) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
      // The command's number is not examined: any command cancels, and the mark is not taken back.
      record->cancelled = 1;
      return 0;
    case WM_SETFOCUS:
      // Passes the focus on, so that Enter and Escape reach ButtonProc.
      if (record->button) SetFocus(record->button);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSCHAR:
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (!record->button) MessageBeep(MB_ICONASTERISK);
      return 0;
    case WM_RBUTTONDOWN:
      if (!record->button) record->cancelled = 1;
      return 0;
    case WM_DESTROY:
      // The parent gets this message while its children still exist, so the button has its own
      // procedure again for its last messages.
      if (record->button && record->buttonProc)
        SetWindowLongPtrA(record->button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->buttonProc));
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool RegisterQuasiModalClass() {
  // The class is still registered from the earlier window, and registering the same name again
  // would fail.
  if (g_windows > 0) return true;
  WNDCLASSA kind{};
  kind.style = CS_SAVEBITS;
  kind.lpfnWndProc = &QuasiModalProc;
  kind.cbWndExtra = sizeof(LONG_PTR);  // the record's address
  kind.hInstance = GetModuleHandleA(nullptr);
  kind.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  kind.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  kind.lpszClassName = kClassName;
  return RegisterClassA(&kind) != 0;
}

}  // namespace

HWND mCreateQuasiModal(HWND owner, const char* text, const char* caption, UINT4 flags) {
  if (!RegisterQuasiModalClass()) return nullptr;
  auto* record = new QuasiModalRecord;
  record->text = text ? text : "";
  record->flags = flags;
  record->owner = owner;
  const LONG units = GetDialogBaseUnits();
  const INT4 bx = LOWORD(units), by = HIWORD(units);
  const HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME, kClassName, caption ? caption : "", WS_POPUP | WS_CAPTION,
                                      0, 0, 20 * bx, 10 * by, owner, nullptr, GetModuleHandleA(nullptr), record);
  if (!window) {
    // Another window may still be using the class, so it is removed only when none is alive.
    if (g_windows == 0) UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
    delete record;
    return nullptr;
  }
  ++g_windows;
  mWinCenterWindow(window, 0);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  SetFocus(window);
  if (owner) EnableWindow(owner, FALSE);
  return window;
}

INT4 mIsQuasiModalCancelled(HWND window) {
  const QuasiModalRecord* record = window ? RecordOf(window) : nullptr;
  return record ? record->cancelled : 0;
}

void mDestroyQuasiModal(HWND window) {
  QuasiModalRecord* record = window ? RecordOf(window) : nullptr;
  if (!record) return;
  // The owner is enabled before the window goes; otherwise the system could not activate it and
  // would turn to some other window.
  if (record->owner) {
    EnableWindow(record->owner, TRUE);
    SetFocus(record->owner);
  }
  DestroyWindow(window);
  if (--g_windows == 0) UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
  // Comes after DestroyWindow, whose WM_DESTROY still reads the record.
  delete record;
}
