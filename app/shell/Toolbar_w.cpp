// The frame's toolbar (see Toolbar.h).
#include "shell/Toolbar.h"

#include <cstring>
#include <string>

#include "graphlib/GraphLibraryServices.h"
#include "resources/ProgramStrings.h"
#include "session/SessionSearch.h"
#include "shell/CommonControls.h"
#include "shell/FrameBars.h"
#include "shell/Menus.h"
#include "shell/ShellFrame.h"
#include "shell/StatusBar.h"
#include "worksheet/WorkBook.h"

namespace {

// The toolbar stands at (0, -1) of the frame's client area. Sizing itself (after
// TB_AUTOSIZE and when buttons come and go) the control may move itself vertically
// although it must not; it is put back.
void KeepPlace() {
  // The window rectangle comes in screen coordinates; passing it as two points converts both
  // corners to the parent's client coordinates, so it can be compared with (0, -1).
  RECT rc{};
  GetWindowRect(mToolbar().window, &rc);
  MapWindowPoints(nullptr, GetParent(mToolbar().window), reinterpret_cast<POINT*>(&rc), 2);
  if (rc.left != 0 || rc.top != -1)
    SetWindowPos(mToolbar().window, nullptr, 0, -1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TBBUTTON Button(const ToolbarRow& row) {
  TBBUTTON b{};
  // A separator's iBitmap is taken by the control as a width, not an image number, so the table's
  // -1 must not get through.
  b.iBitmap = row.image < 0 ? 0 : row.image;
  b.idCommand = static_cast<int>(row.command);
  b.fsState = TBSTATE_ENABLED;
  b.fsStyle = static_cast<BYTE>(row.style);
  b.dwData = row.tip;
  b.iString = 0;
  return b;
}

// The insert position is fixed, so each new button pushes those inserted before it to the right.
// Callers therefore insert a group's last row first.
void InsertRow(INT4 row) {
  const TBBUTTON b = Button(mToolbarRows()[static_cast<size_t>(row)]);
  SendMessageA(mToolbar().window, TB_INSERTBUTTONA, kToolbarGroupPosition, reinterpret_cast<LPARAM>(&b));
}

void DeleteButtons(size_t count) {
  // The index stays the same because the buttons after a deleted one slide left into its place.
  for (size_t i = 0; i < count; ++i) SendMessageA(mToolbar().window, TB_DELETEBUTTON, kToolbarGroupPosition, 0);
}

// Takes the group shown off the toolbar; with none shown only the no-group mark
// goes.
void RemoveGroup() {
  // The count comes from the table of the group still recorded as shown, so this must run before
  // shown changes. For kNone the span is empty and no button is deleted.
  DeleteButtons(mToolbarGroupRows(mToolbar().shown).size());
  mToolbar().shown = ToolbarGroup::kNone;
  mToolbar().marked = false;
}

void ShowGroup(ToolbarGroup group, bool update) {
  // Testing shown alone would not do: after a reset or RemoveGroup it is kNone with marked false,
  // which means that nothing has been decided yet.
  if (mToolbar().marked && mToolbar().shown == group) return;
  RemoveGroup();
  const auto rows = mToolbarGroupRows(group);
  // Backwards, because InsertRow puts each row in front of the last. For the Session group {0, 24,
  // 25, 26, 27}, row 27 goes in first and separator row 0 last, which leaves them in table order
  // at positions 11 to 15.
  for (size_t i = rows.size(); i > 0; --i) InsertRow(rows[i - 1]);
  mToolbar().shown = group;
  mToolbar().marked = true;
  KeepPlace();
  if (update) mUpdateToolbarButtons();
}

// A popup of the menu bar by its text: the Editor popup is missing for windows of
// no editor type, and a maximised child's icon moves the others.
HMENU PopupByText(const char* text) {
  const HMENU bar = mShell().frame ? GetMenu(mShell().frame) : nullptr;
  if (!bar) return nullptr;
  const int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i) {
    char item[64] = {};
    // The text is compared whole, "&" marker included, so PopupText must spell the popups exactly
    // as the menu bar does.
    GetMenuStringA(bar, static_cast<UINT>(i), item, sizeof item, MF_BYPOSITION);
    if (std::strcmp(item, text) == 0) return GetSubMenu(bar, i);
  }
  return nullptr;
}

// The position is used here as a key from the button table, not as an index into the current menu
// bar, where the popups may have moved.
const char* PopupText(INT4 position) {
  switch (position) {
    case 0: return "&File";
    case 1: return "&Edit";
    case 6: return "E&ditor";
    default: return "&Window";
  }
}

void EnableButton(UINT command, bool enable) {
  // The button is addressed by its command, not its position. For a command whose group is not on
  // the toolbar now, the control finds no button and nothing changes.
  SendMessageA(mToolbar().window, TB_ENABLEBUTTON, command, MAKELPARAM(enable ? TRUE : FALSE, 0));
}

void CheckButton(UINT command, bool check) {
  SendMessageA(mToolbar().window, TB_CHECKBUTTON, command, MAKELPARAM(check ? TRUE : FALSE, 0));
}

// The tooltip of a button: its own string, or the main menu item's text without
// accelerator, markers and trailing dots.
const std::string& TipText(UINT command) {
  // The text lives in the shared state, so the reference returned holds only until the next call,
  // which overwrites it.
  mToolbar().tip.clear();
  const ToolbarRow* row = mToolbarRowOf(command);
  if (!row) return mToolbar().tip;
  if (row->tip != 0) {
    mToolbar().tip = mProgramString(row->tip);
    return mToolbar().tip;
  }
  const HMENU bar = mShell().frame ? GetMenu(mShell().frame) : nullptr;
  char text[256] = {};
  // MF_BYCOMMAND on the bar searches its popups too. Without a bar or a matching item the buffer
  // stays empty, and so does the tip.
  if (bar) GetMenuStringA(bar, command, text, sizeof text, MF_BYCOMMAND);
  mToolbar().tip = mToolbarTipFromMenuText(text);
  return mToolbar().tip;
}

}  // namespace

ToolbarState& mToolbar() {
  static ToolbarState state;
  return state;
}

HWND mCreateToolbar(HWND frame) {
  using CreateToolbar = HWND(WINAPI*)(HWND, DWORD, UINT, int, HINSTANCE, UINT_PTR, LPCTBBUTTON, int, int, int, int,
                                      int, UINT);
  const auto create = reinterpret_cast<CreateToolbar>(mFindCommonControlsFunction("CreateToolbarEx"));
  if (!create || !frame) return nullptr;
  TBBUTTON fixed[kToolbarFixedRows];
  for (INT4 i = 0; i < kToolbarFixedRows; ++i) fixed[i] = Button(mToolbarRows()[static_cast<size_t>(i)]);
  const HINSTANCE instance = mShell().instance ? mShell().instance : GetModuleHandleA(nullptr);
  // The state starts afresh before the window is made, so no group or mark of an earlier toolbar
  // is taken for the new one's.
  mToolbar() = ToolbarState{};
  // WS_VISIBLE is left out, so the toolbar starts hidden, in agreement with visible being false.
  mToolbar().window = create(frame, WS_CHILD | TBSTYLE_TOOLTIPS | CCS_NOMOVEY, kToolbarId, kToolbarImagesFixed,
                            instance, kToolbarBitmapFixed, fixed, kToolbarFixedRows, 16, 16, 16, 16, sizeof(TBBUTTON));
  if (!mToolbar().window) return nullptr;
  // These images are appended after the first 15 (0 to 14), so image 15 in the button rows,
  // Previous Command, is the first one of this bitmap.
  TBADDBITMAP more{instance, kToolbarBitmapGroups};
  SendMessageA(mToolbar().window, TB_ADDBITMAP, kToolbarImagesGroups, reinterpret_cast<LPARAM>(&more));
  KeepPlace();
  return mToolbar().window;
}

HWND mToolbarWindow() { return mToolbar().window; }

MBOOL mShowToolbar(MBOOL show) { return mShowFrameBar(mToolbar().window, mToolbar().visible, show); }

bool mIsMenuCommandSource(LPARAM control) {
  return control == 0 || (mToolbar().window && reinterpret_cast<HWND>(control) == mToolbar().window);
}

MBOOL mIsToolbarVisible() { return mToolbar().window && mToolbar().visible ? MTRUE : MFALSE; }

// The height is that of the window even while it is hidden; 0 means there is no toolbar.
int mToolbarHeight() {
  RECT rc{};
  if (!mToolbar().window || !GetWindowRect(mToolbar().window, &rc)) return 0;
  return rc.bottom - rc.top;
}

void mToolbarAutoSize() {
  if (!mToolbar().window) return;
  SendMessageA(mToolbar().window, TB_AUTOSIZE, 0, 0);
  KeepPlace();
}

ToolbarGroup mToolbarGroupShown() { return mToolbar().shown; }

void mUpdateToolbarButtons() {
  if (!mToolbar().window || !mNotInMenuLoop()) return;
  for (const ToolbarMenuButtons& popup : mToolbarMenuButtons()) {
    const HMENU menu = PopupByText(PopupText(popup.popup));
    // The popup's items are brought up to date first, because the button states below are read
    // from them.
    if (menu) mUpdateMenusForWindow(menu, 0);
    for (const UINT4 command : popup.commands) {
      // GetMenuState gives -1 for an item the popup lacks. A missing popup is given the same
      // value, so both cases disable the button: without the Editor popup, its eleven commands are
      // all greyed.
      const UINT state = menu ? GetMenuState(menu, command, MF_BYCOMMAND) : static_cast<UINT>(-1);
      EnableButton(command, state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0);
    }
  }
  const INT4 mode = mGEGetMode();
  // All three are set each time, so the button of the previous mode is released. A mode outside 0
  // to 2 leaves none checked.
  CheckButton(8000, mode == 0);
  CheckButton(8005, mode == 1);
  CheckButton(8010, mode == 2);
  // Find Next is in none of the popup lists; its state depends on whether the Session window has a
  // text to search for.
  EnableButton(6073, mSessionHasFindText() != 0);
}

void mToolbarGetTipText(NMTTDISPINFOA* request) {
  if (!request) return;
  // The tooltip is lent a pointer into the shared tip text, which must stay unchanged until the
  // tooltip has used it; the next TipText call replaces it.
  request->lpszText = const_cast<char*>(TipText(static_cast<UINT>(request->hdr.idFrom)).c_str());
  request->hinst = nullptr;
}

void mToolbarGetTipTextW(NMTTDISPINFOW* request) {
  if (!request) return;
  const std::string& tip = TipText(static_cast<UINT>(request->hdr.idFrom));
  // Here the text goes into the request's own buffer. The length -1 converts the terminator as
  // well; a result of 0 means failure, a text too long for the buffer included, and gives an empty
  // tip.
  const int n = MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, request->szText,
                                    static_cast<int>(std::size(request->szText)));
  if (n == 0) request->szText[0] = 0;
  request->szText[std::size(request->szText) - 1] = 0;
  request->lpszText = request->szText;
  request->hinst = nullptr;
}

void mToolbarShowButtonHelp(UINT command) {
  // A help string of 0 leaves the status bar as it is.
  if (const UINT4 help = mToolbarButtonHelpString(command)) mStatusBarShowStringId(0, help);
}

void mToolbarRelease() { mToolbar() = ToolbarState{}; }

extern "C" __declspec(dllexport) void mToolbarCustomize(MHWND window) {
  if (!mToolbar().window || !window) return;
  const HWND w = static_cast<HWND>(window);
  // The window's kind is tested in order and the first match decides. A window of no kind listed
  // here leaves the toolbar as it stands.
  if (w == mShell().session) {
    ShowGroup(ToolbarGroup::kSession, true);
  } else if (mCIsCurrentWorksheet(window)) {
    ShowGroup(ToolbarGroup::kData, true);
  } else if (mIsGraphWindow(window)) {
    // The graph group is shown without refreshing the button states; they follow at the next
    // mUpdateToolbarButtons call.
    ShowGroup(ToolbarGroup::kGraph, false);
  } else if (w == mShell().history || w == mShell().info) {
    // Marked with kNone means that the group was already taken off for a History or Info window,
    // so there is nothing to redo.
    if (mToolbar().marked && mToolbar().shown == ToolbarGroup::kNone) return;
    RemoveGroup();
    // RemoveGroup clears the mark, so it has to be set again after it.
    mToolbar().marked = true;
    KeepPlace();
    mUpdateToolbarButtons();
  }
}
