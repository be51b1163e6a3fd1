// The About box and the system information box (see AboutBox.h).
#include "shell/AboutBox.h"

namespace {

// Both boxes paint on white: the brush lives while the box is open.
HBRUSH WhiteBrush(HWND dialog) { return reinterpret_cast<HBRUSH>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// Has to run in WM_INITDIALOG of both boxes. Until then the slot is 0, and WhiteBrush gives null.
void OpenWhite(HWND dialog) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(CreateSolidBrush(RGB(255, 255, 255))));
}

// The one way out of both boxes, so that timer and brush are released on each path. Clearing the
// slot keeps a second call from deleting the brush twice, and a colour message that still arrives
// then gets a null brush instead of a deleted one. The system information box has no timer, for
// which KillTimer merely fails.
void CloseBox(HWND dialog, INT_PTR result) {
  KillTimer(dialog, kAboutTimer);
  if (const HBRUSH brush = WhiteBrush(dialog)) DeleteObject(brush);
  SetWindowLongPtrA(dialog, DWLP_USER, 0);
  EndDialog(dialog, result);
}

// The white background and the colours of the static texts, shared by both boxes;
// true when the message was one of them (result set).
bool PaintWhite(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(dialog, &client);
      // Uses the stock brush, which needs no deleting and does not depend on OpenWhite having run.
      FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      result = TRUE;
      return true;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      const bool productLine = GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kAboutProductLine;
      SetTextColor(dc, productLine ? RGB(0, 128, 0) : RGB(0, 0, 0));
      SetBkColor(dc, RGB(255, 255, 255));
      // For the colour messages a dialog procedure returns the brush itself as its result, not
      // TRUE.
      result = reinterpret_cast<INT_PTR>(WhiteBrush(dialog));
      return true;
    }
    default: return false;
  }
}

bool IsClosingInput(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN: return true;
    default: return false;
  }
}

// What both boxes do alike: the white background and the closing clicks and keys.
bool SharedMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  if (PaintWhite(dialog, message, wParam, lParam, result)) return true;
  // False hands the message on to the box's own switch, with result unchanged.
  if (!IsClosingInput(message)) return false;
  CloseBox(dialog, 1);
  result = TRUE;
  return true;
}

}  // namespace

// The high bit of GetKeyState says the key is down; the low bit is the toggle state and must be
// masked out.
INT4 mGetAboutHotKey() { return (GetKeyState(VK_MENU) & 0x8000) ? kAboutHotKey : 0; }

// On a 1920 x 1080 screen a 400 x 300 box goes to x = 960 - 200 = 760 and y = 540 - 150 = 390. A
// box 2000 wide would get x = -40 and is moved to 1, so that its left edge stays in view.
void mCenterDialogOnScreen(HWND dialog) {
  RECT box;
  GetWindowRect(dialog, &box);
  const int width = box.right - box.left, height = box.bottom - box.top;
  int x = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
  int y = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
  if (x < 1) x = 1;
  if (y < 1) y = 1;
  MoveWindow(dialog, x, y, width, height, TRUE);
}

INT_PTR CALLBACK mAboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (INT_PTR result = FALSE; SharedMessage(dialog, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_INITDIALOG:
      // lParam is the start-up flag passed by mShowAboutBox; opened from the menu, the box gets no
      // timer and stays until the user closes it.
      if (lParam) SetTimer(dialog, kAboutTimer, kAboutBannerMs, nullptr);
      OpenWhite(dialog);
      mCenterDialogOnScreen(dialog);
      if (mGetAboutHotKey() == kAboutHotKey) mShowMemoryUsage(dialog);
      return TRUE;
    case WM_TIMER:
      if (wParam != kAboutTimer) return FALSE;
      KillTimer(dialog, kAboutTimer);
      // Posts the OK command instead of closing here, so the timeout ends through the same
      // WM_COMMAND case as a button.
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    case WM_COMMAND:  // any command, the picture control's too
      CloseBox(dialog, 1);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK mSystemInfoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (INT_PTR result = FALSE; SharedMessage(dialog, message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_INITDIALOG: {
      OpenWhite(dialog);
      mCenterDialogOnScreen(dialog);
      std::string text;
      mShowSystemInfo(dialog, text);
      if (const HWND edit = GetDlgItem(dialog, kAboutText)) {
        // The fixed-pitch font keeps columns padded with spaces aligned.
        SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
        SetWindowTextA(edit, text.c_str());
      }
      SetFocus(GetDlgItem(dialog, IDOK));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Unlike the About box, this one closes on chosen commands only, so notifications from its
      // other controls do not end it. For the picture the notification code must be 0.
      if (id == IDOK || id == IDCANCEL || (id == kAboutPicture && HIWORD(wParam) == 0)) CloseBox(dialog, 1);
      return TRUE;
    }
    default: return FALSE;
  }
}

INT_PTR mShowAboutBox(HWND owner, MBOOL atStartUp) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  // At start-up Alt does not switch boxes; it is looked at again in WM_INITDIALOG, where it adds
  // the memory table. If the box cannot be created, DialogBoxParamA's failure value goes back to
  // the caller instead of 1.
  if (!atStartUp && mGetAboutHotKey() == kAboutHotKey)
    return DialogBoxParamA(instance, "AboutSpecial", owner, mSystemInfoDlgProc, 0);
  return DialogBoxParamA(instance, "About", owner, mAboutDlgProc, atStartUp ? 1 : 0);
}
