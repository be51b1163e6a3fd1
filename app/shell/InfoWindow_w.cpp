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

// Runs a window that lists information on a worksheet: a drop-down in the header chooses the
// worksheet and a text control below holds the listing. mInfoState() is the state these functions
// share until WM_DESTROY resets it. A choice stores the worksheet's window, marks the listing as
// out of date and invalidates the window; WM_PAINT then draws the header and calls
// mInfoRefreshText, which builds the text if a request is pending. During a yield loop the build
// is put off until mInfoRefreshAfterCommand is called.
constexpr int kComboId = 300;
constexpr int kComboX = 87;
constexpr int kComboY = 8;
constexpr int kComboMaxWidth = 300;
constexpr int kMinTrackWidth = 187;
constexpr const char* kCurrentMark = " ***";
constexpr const char* kNotAvailable = "Information on the worksheet is not available at this time";

HWND Window() { return static_cast<HWND>(mGetInfoWindow()); }
// The combo starts 8 pixels down and the 16 leaves the same space below it, so a combo 24 high
// gives a header of 40, where the text control begins.
int HeaderHeight() { return mInfoState().comboHeight + 16; }

// A font of the points given on the display, bold with style bit 2, italic with 4,
// underlined with 1, struck out with 8.
HFONT CreateInfoFont(UINT styles, int points, const char* face, BYTE pitchAndFamily) {
  const HDC dc = GetDC(nullptr);
  const int perInch = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(nullptr, dc);
  // A negative height asks for the character height without the internal leading, as a point size
  // means it: 10 points at 96 dots per inch give MulDiv(10, 96, 72) = 13, so -13.
  return CreateFontA(-MulDiv(points, perInch, 72), 0, 0, 0, (styles & 2) ? 700 : 400, (styles & 4) ? TRUE : FALSE,
                     (styles & 1) ? TRUE : FALSE, (styles & 8) ? TRUE : FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, 1, pitchAndFamily, face);
}

void AskRefresh() {
  // The pending mark has to be set as well as the window invalidated, since the paint this causes
  // rebuilds the text when it finds the mark.
  mFSetInfoRepaintPending();
  if (const HWND window = Window()) InvalidateRect(window, nullptr, TRUE);
}

void ChooseByTitle(const char* title) { mInfoState().chosen = title && *title ? mCFindWorksheetByTitle(title) : nullptr; }

// The drop-down shows at most 8 entries (none when collapsing) below the field.
void SizeDropDown(HWND combo, bool collapse) {
  const LRESULT entries = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  const LRESULT item = SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0);
  const LRESULT field = SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  const LRESULT shown = collapse ? 0 : std::clamp<LRESULT>(entries, 0, 8);
  RECT rc{};
  GetWindowRect(combo, &rc);
  // A drop-down combo's window height covers its open list too: 3 entries of 16 with a field of 18
  // give 48 + 18 + 8 = 74.
  SetWindowPos(combo, nullptr, 0, 0, rc.right - rc.left, static_cast<int>(item * shown + field + 8),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Layout(HWND window, int width, int height) {
  // Above a width of 348 the three quarters are the smaller limit, below it the room right of the
  // label: 360 gives 270, 200 gives 113. A width under 87 turns the result negative, hence the
  // clamp to 0 below.
  const int comboWidth = std::min({width * 3 / 4, width - kComboX, kComboMaxWidth});
  if (mInfoState().combo) SetWindowPos(mInfoState().combo, nullptr, kComboX, kComboY, std::max(0, comboWidth), mInfoState().comboHeight,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (mInfoState().edit) {
    MoveWindow(mInfoState().edit, 0, HeaderHeight(), width, std::max(0, height - HeaderHeight()), TRUE);
    mResetTextRectangle(mInfoState().edit);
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
  const HGDIOBJ old = mInfoState().labelFont ? SelectObject(dc, mInfoState().labelFont) : nullptr;
  DrawTextA(dc, "Worksheet:", -1, &label, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  if (old) SelectObject(dc, old);
}

bool Create(HWND window) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
  mInfoState().combo = CreateWindowExA(WS_EX_CLIENTEDGE, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                                 kComboX, kComboY, kComboMaxWidth, 20, window, reinterpret_cast<HMENU>(kComboId),
                                 instance, nullptr);
  mInfoState().comboFont = CreateInfoFont(0, 10, "Courier", 34);
  mInfoState().labelFont = CreateInfoFont(2, 10, "System", 18);
  if (mInfoState().combo) {
    // The font comes before the measurement because it changes the field's height, and Layout and
    // HeaderHeight work from the height read here.
    SendMessageA(mInfoState().combo, WM_SETFONT, reinterpret_cast<WPARAM>(mInfoState().comboFont), FALSE);
    RECT rc{};
    GetWindowRect(mInfoState().combo, &rc);
    mInfoState().comboHeight = rc.bottom - rc.top;
    mInfoState().comboProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(mInfoState().combo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mInfoComboProc)));
  }
  mInfoState().edit = mCreateTextControl(window, HeaderHeight());
  if (!mInfoState().edit) return false;
  mSetInfoTextControl(mInfoState().edit);  // the menus and the restart reach the text through it
  mInfoState().editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(mInfoState().edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&mInfoEditProc)));
  return true;
}

void Destroy() {
  if (mInfoState().edit && mGetInfoTextControl() == mInfoState().edit) mSetInfoTextControl(nullptr);
  if (mInfoState().comboFont) DeleteObject(mInfoState().comboFont);
  if (mInfoState().labelFont) DeleteObject(mInfoState().labelFont);
  mInfoState() = InfoState{};
}

// The selected entry's text without its current mark.
std::string SelectedTitle() {
  const LRESULT at = SendMessageA(mInfoState().combo, CB_GETCURSEL, 0, 0);
  if (at == CB_ERR) return {};
  const LRESULT n = SendMessageA(mInfoState().combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0);
  std::string text(static_cast<size_t>(std::max<LRESULT>(n, 0)) + 1, '\0');
  SendMessageA(mInfoState().combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

}  // namespace

InfoState& mInfoState() {
  static InfoState state;
  return state;
}

void mInfoFillWorksheetList() {
  if (!mInfoState().combo) return;
  SendMessageA(mInfoState().combo, WM_SETREDRAW, FALSE, 0);
  // Emptying the list clears the selection too, and this function does not put it back: callers
  // select again afterwards.
  SendMessageA(mInfoState().combo, CB_RESETCONTENT, 0, 0);
  const Worksheet* current = mGetCurrentWorksheet();
  if (WorkBook* book = mGetWorkBook()) {
    for (const Worksheet& sheet : book->worksheets) {
      std::string entry = sheet.title;
      // Recognised by address, so the loop must walk the book's own worksheets by reference; a
      // copy would not match.
      if (&sheet == current) entry += kCurrentMark;
      SendMessageA(mInfoState().combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
  }
  SendMessageA(mInfoState().combo, WM_SETREDRAW, TRUE, 0);
}

void mInfoSelectWorksheet(const char* title) {
  if (!mInfoState().combo || !title) return;
  mInfoFillWorksheetList();
  // CB_SELECTSTRING compares the start of an entry, so a title still finds its entry when the
  // current mark follows it. Selecting by message sends no CBN_SELCHANGE, so the choice and the
  // refresh are made here as well.
  mInfoState().selected = SendMessageA(mInfoState().combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(title));
  ChooseByTitle(title);
  mStatusBarShowCurrentWorksheet();
  AskRefresh();
}

void mInfoRefreshWorksheetList() {
  if (!mInfoState().combo) return;
  mInfoFillWorksheetList();
  // The remembered position is selected again after the refill; the chosen worksheet and the
  // listing are not touched.
  SendMessageA(mInfoState().combo, CB_SETCURSEL, static_cast<WPARAM>(mInfoState().selected), 0);
}

MBOOL mInfoSelectionDiffers(const char* title) {
  if (!mInfoState().combo || SendMessageA(mInfoState().combo, CB_GETCURSEL, 0, 0) == CB_ERR) return MFALSE;
  return SelectedTitle() != (title ? title : "") ? MTRUE : MFALSE;
}

void mInfoRefreshText() {
  if (!mInfoState().edit) return;
  // A notice stands in for the listing here. The pending mark is set again and refreshAfterCommand
  // remembered, so that mInfoRefreshAfterCommand finds the work still to do.
  if (mInYieldLoop()) {
    SetWindowTextA(mInfoState().edit, kNotAvailable);
    mFSetInfoRepaintPending();
    mInfoState().refreshAfterCommand = true;
    return;
  }
  // The worksheet may have been closed since it was chosen, so the handle is checked before use;
  // if it is gone, the current worksheet is left in place for the build.
  const MHWND chosen = mInfoState().chosen && mCWorksheetExists(mInfoState().chosen) ? mInfoState().chosen : nullptr;
  // Must be paired with the MFALSE call at the end, so no return may be put between the two.
  if (chosen) mCSetTempCurrentWorksheet(chosen, MTRUE);
  if (mFInfoRepaintPending()) {
    // Cleared before the build, so that a request made while the text is built is not wiped out
    // with the old one.
    mFClearInfoRepaintRequest();
    INT4 header = 0;
    const std::string text = mBuildInfoText(header);
    SetWindowTextA(mInfoState().edit, text.c_str() + header);
  }
  if (chosen) mCSetTempCurrentWorksheet(chosen, MFALSE);
}

void mInfoRefreshAfterCommand() {
  if (!mInfoState().refreshAfterCommand) return;
  // Cleared first because mInfoRefreshText sets it again when the yield loop is still running; the
  // other order would lose that.
  mInfoState().refreshAfterCommand = false;
  mInfoRefreshText();
}

LRESULT CALLBACK mInfoEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == VK_TAB && mInfoState().combo) {
    SetFocus(mInfoState().combo);
    return 0;
  }
  return mTextControlMessage(edit, message, wParam, lParam, mInfoState().editProc);
}

LRESULT CALLBACK mInfoComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      // The refill loses the selection, so its position is kept across it; the click then goes on
      // to the combo's own procedure, which opens the fresh list.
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
        if (mInfoState().edit) SetFocus(mInfoState().edit);
        return 0;
      }
      break;
    case WM_INITDIALOG: mAssert("MFALSE", __FILE__, __LINE__, MFALSE, 0); break;
    default: break;
  }
  return CallWindowProcA(mInfoState().comboProc, combo, message, wParam, lParam);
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
      if (mInfoState().edit) SetFocus(mInfoState().edit);
      mToolbarCustomize(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(window, &ps);
      PaintHeader(window, dc);
      EndPaint(window, &ps);
      // Comes after EndPaint, when the header's DC is released. Outside a yield loop it leaves the
      // text alone unless a request is pending.
      mInfoRefreshText();
      return 0;
    }
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == mInfoState().combo && HIWORD(wParam) == CBN_SELCHANGE) {
        mInfoState().selected = SendMessageA(mInfoState().combo, CB_GETCURSEL, 0, 0);
        std::string title = SelectedTitle();
        // The entry carries the mark when it is the current worksheet's, and the lookup needs the
        // bare title: "Sales ***" becomes "Sales".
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
  if (LRESULT result = 0; mTextWindowMessage(window, mInfoState().edit, message, wParam, lParam, result)) return result;
  return DefMDIChildProcA(window, message, wParam, lParam);
}
