// The Info window's procedure, its worksheet list and the refresh of its listing
// (see InfoWindow.h).
#include "shell/InfoWindow.h"

#include <algorithm>
#include <string>

#include "compute/WindowServices.h"
#include "compute/WindowSideState.h"
#include "session/SessionTextWindows.h"
#include "shell/HistoryWindow.h"
#include "shell/InfoListing.h"
#include "shell/ShellFrame.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"
#include "shell/StatusBar.h"
#include "shell/Toolbar.h"
#include "shell/ShellWindowServices.h"

namespace {

constexpr int kComboId = 300;
constexpr int kComboX = 87;
constexpr int kComboY = 8;
constexpr int kComboMaxWidth = 300;
constexpr int kMinTrackWidth = 187;
constexpr const char* kCurrentMark = " ***";
constexpr const char* kNotAvailable = "Information on the worksheet is not available at this time";

struct InfoState {
  HWND combo = nullptr;
  HWND edit = nullptr;
  MHWND chosen = nullptr;  // the worksheet described; 0 none
  LRESULT selected = CB_ERR;
  HFONT comboFont = nullptr;
  HFONT labelFont = nullptr;
  WNDPROC comboProc = nullptr;
  WNDPROC editProc = nullptr;
  int comboHeight = 20;
  bool refreshAfterCommand = false;
};
InfoState g_info;

HWND Window() { return static_cast<HWND>(mGetInfoWindow()); }
int HeaderHeight() { return g_info.comboHeight + 16; }

// A font of the points given on the display, bold with style bit 2, italic with 4,
// underlined with 1, struck out with 8.
HFONT CreateInfoFont(UINT styles, int points, const char* face, BYTE pitchAndFamily) {
  const HDC dc = GetDC(nullptr);
  const int perInch = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(nullptr, dc);
  return CreateFontA(-MulDiv(points, perInch, 72), 0, 0, 0, (styles & 2) ? 700 : 400, (styles & 4) ? TRUE : FALSE,
                     (styles & 1) ? TRUE : FALSE, (styles & 8) ? TRUE : FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, 1, pitchAndFamily, face);
}

void AskRefresh() {
  mFSetInfoRepaintPending();
  if (const HWND window = Window()) InvalidateRect(window, nullptr, TRUE);
}

void ChooseByTitle(const char* title) { g_info.chosen = title && *title ? mCFindWorksheetByTitle(title) : nullptr; }

// The drop-down shows at most 8 entries (none when collapsing) below the field.
void SizeDropDown(HWND combo, bool collapse) {
  const LRESULT entries = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  const LRESULT item = SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0);
  const LRESULT field = SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  const LRESULT shown = collapse ? 0 : std::clamp<LRESULT>(entries, 0, 8);
  RECT rc{};
  GetWindowRect(combo, &rc);
  SetWindowPos(combo, nullptr, 0, 0, rc.right - rc.left, static_cast<int>(item * shown + field + 8),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Layout(HWND window, int width, int height) {
  const int comboWidth = std::min({width * 3 / 4, width - kComboX, kComboMaxWidth});
  if (g_info.combo) SetWindowPos(g_info.combo, nullptr, kComboX, kComboY, std::max(0, comboWidth), g_info.comboHeight,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (g_info.edit) {
    MoveWindow(g_info.edit, 0, HeaderHeight(), width, std::max(0, height - HeaderHeight()), TRUE);
    mResetTextRectangle(g_info.edit);
  }
  (void)window;
}

void PaintHeader(HWND window, HDC dc) {
  RECT client{};
  GetClientRect(window, &client);
  SetBkMode(dc, TRANSPARENT);
  RECT band{0, 0, client.right, HeaderHeight()};
  FillRect(dc, &band, GetSysColorBrush(COLOR_INACTIVEBORDER));
  RECT label{0, 0, kComboX, HeaderHeight()};
  const HGDIOBJ old = g_info.labelFont ? SelectObject(dc, g_info.labelFont) : nullptr;
  DrawTextA(dc, "Worksheet:", -1, &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  if (old) SelectObject(dc, old);
}

bool Create(HWND window) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
  g_info.combo = CreateWindowExA(WS_EX_CLIENTEDGE, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                 kComboX, kComboY, kComboMaxWidth, 20, window, reinterpret_cast<HMENU>(kComboId),
                                 instance, nullptr);
  g_info.comboFont = CreateInfoFont(0, 10, "Courier", 34);
  g_info.labelFont = CreateInfoFont(2, 10, "System", 18);
  if (g_info.combo) {
    SendMessageA(g_info.combo, WM_SETFONT, reinterpret_cast<WPARAM>(g_info.comboFont), FALSE);
    RECT rc{};
    GetWindowRect(g_info.combo, &rc);
    g_info.comboHeight = rc.bottom - rc.top;
    g_info.comboProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(g_info.combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mInfoComboProc)));
  }
  g_info.edit = mCreateTextControl(window, HeaderHeight());
  if (!g_info.edit) return false;
  mSetInfoTextControl(g_info.edit);  // the menus and the restart reach the text through it
  g_info.editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(g_info.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mInfoEditProc)));
  return true;
}

void Destroy() {
  if (g_info.edit && mGetInfoTextControl() == g_info.edit) mSetInfoTextControl(nullptr);
  if (g_info.comboFont) DeleteObject(g_info.comboFont);
  if (g_info.labelFont) DeleteObject(g_info.labelFont);
  g_info = InfoState{};
}

// The selected entry's text without its current mark.
std::string SelectedTitle() {
  const LRESULT at = SendMessageA(g_info.combo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return {};
  const LRESULT n = SendMessageA(g_info.combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0);
  std::string text(static_cast<size_t>(std::max<LRESULT>(n, 0)) + 1, '\0');
  SendMessageA(g_info.combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

}  // namespace

void mInfoFillWorksheetList() {
  if (!g_info.combo) return;
  SendMessageA(g_info.combo, WM_SETREDRAW, FALSE, 0);
  SendMessageA(g_info.combo, CB_RESETCONTENT, 0, 0);
  const Worksheet* current = mGetCurrentWorksheet();
  if (WorkBook* book = mGetWorkBook()) {
    for (const Worksheet& sheet : book->worksheets) {
      std::string entry = sheet.title;
      if (&sheet == current) entry += kCurrentMark;
      SendMessageA(g_info.combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
  }
  SendMessageA(g_info.combo, WM_SETREDRAW, TRUE, 0);
}

void mInfoSelectWorksheet(const char* title) {
  if (!g_info.combo || !title) return;
  mInfoFillWorksheetList();
  g_info.selected = SendMessageA(g_info.combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(title));
  ChooseByTitle(title);
  mStatusBarShowCurrentWorksheet();
  AskRefresh();
}

void mInfoRefreshWorksheetList() {
  if (!g_info.combo) return;
  mInfoFillWorksheetList();
  SendMessageA(g_info.combo, CB_SETCURSEL, static_cast<WPARAM>(g_info.selected), 0);
}

MBOOL mInfoSelectionDiffers(const char* title) {
  if (!g_info.combo || SendMessageA(g_info.combo, CB_GETCURSEL, 0, 0) == CB_ERR) return MFALSE;
  return SelectedTitle() != (title ? title : "") ? MTRUE : MFALSE;
}

void mInfoRefreshText() {
  if (!g_info.edit) return;
  if (mInYieldLoop()) {
    SetWindowTextA(g_info.edit, kNotAvailable);
    mFSetInfoRepaintPending();
    g_info.refreshAfterCommand = true;
    return;
  }
  const MHWND chosen = g_info.chosen && mCWorksheetExists(g_info.chosen) ? g_info.chosen : nullptr;
  if (chosen) mCSetTempCurrentWorksheet(chosen, MTRUE);
  if (mFInfoRepaintPending()) {
    mFClearInfoRepaintRequest();
    INT4 header = 0;
    const std::string text = mBuildInfoText(header);
    SetWindowTextA(g_info.edit, text.c_str() + header);
  }
  if (chosen) mCSetTempCurrentWorksheet(chosen, MFALSE);
}

void mInfoRefreshAfterCommand() {
  if (!g_info.refreshAfterCommand) return;
  g_info.refreshAfterCommand = false;
  mInfoRefreshText();
}

LRESULT CALLBACK mInfoEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == VK_TAB && g_info.combo) {
    SetFocus(g_info.combo);
    return 0;
  }
  return mTextControlMessage(edit, message, wParam, lParam, g_info.editProc);
}

LRESULT CALLBACK mInfoComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      const LRESULT at = SendMessageA(combo, CB_GETCURSEL, 0, 0);
      mInfoFillWorksheetList();
      SizeDropDown(combo, false);
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
      break;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
        AskRefresh();
        return 0;
      }
      if (wParam == VK_F1) return 0;
      if (wParam == VK_TAB) {
        if (g_info.edit) SetFocus(g_info.edit);
        return 0;
      }
      break;
    case WM_INITDIALOG: mAssert("MFALSE", __FILE__, __LINE__, MFALSE, 0); break;
    default: break;
  }
  return CallWindowProcA(g_info.comboProc, combo, message, wParam, lParam);
}

LRESULT CALLBACK mInfoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (!Create(window)) {
        DestroyWindow(window);
        return -1;
      }
      return 0;
    }
    case WM_DESTROY: Destroy(); break;
    case WM_SIZE: Layout(window, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = kMinTrackWidth;
      break;
    case WM_SETFOCUS:
      if (g_info.edit) SetFocus(g_info.edit);
      mToolbarCustomize(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(window, &ps);
      PaintHeader(window, dc);
      EndPaint(window, &ps);
      mInfoRefreshText();
      return 0;
    }
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == g_info.combo && HIWORD(wParam) == CBN_SELCHANGE) {
        g_info.selected = SendMessageA(g_info.combo, CB_GETCURSEL, 0, 0);
        std::string title = SelectedTitle();
        if (const size_t mark = title.find(kCurrentMark); mark != std::string::npos) title.resize(mark);
        ChooseByTitle(title.c_str());
        AskRefresh();
        return 0;
      }
      if (LOWORD(wParam) == 1015) {
        mSaveTextWindow(window);
        return 0;
      }
      if (LOWORD(wParam) == 1020) {
        mPrintTextWindow(window);
        return 0;
      }
      break;
    default: break;
  }
  if (LRESULT result = 0; mTextWindowMessage(window, g_info.edit, message, wParam, lParam, result)) return result;
  return DefMDIChildProcA(window, message, wParam, lParam);
}
