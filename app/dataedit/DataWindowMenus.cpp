// The Data window's popup menus: the system-icon menu and the context menu of the
// cells, both copied from the frame's menus (see DataWindowMenus.h).
#include "dataedit/DataWindowMenus.h"

#include <string>

#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "worksheet/DataEditorAccess.h"

namespace {

constexpr UINT kRenameWorksheet = 1008, kCloseWorksheet = 1003, kWorksheetDescription = 1073;
constexpr INT4 kEditMenu = 1, kEditorMenu = 6;

// The state bits of a menu item that a copy keeps.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

// Appends a copy of the item with the command from the source menu (searched with
// its submenus): its text as a popup shows it and its state. False when the source
// lacks the item.
bool CopyItem(HMENU target, HMENU source, UINT command) {
  char text[256] = {};
  if (!source || GetMenuStringA(source, command, text, sizeof text, MF_BYCOMMAND) <= 0) return false;
  const UINT state = GetMenuState(source, command, MF_BYCOMMAND) & kStateBits;
  AppendMenuA(target, MF_STRING | state, command, mDataWindowFrame().popupItemText(text).c_str());
  return true;
}

// Copies the items that the source has; the number copied.
int CopyItems(HMENU target, HMENU source, std::initializer_list<UINT> commands) {
  int copied = 0;
  for (UINT command : commands) copied += CopyItem(target, source, command) ? 1 : 0;
  return copied;
}

// A submenu titled with the item at a position of the Editor menu, holding the
// items of the commands that the menus have; nothing when it would be empty or the
// Editor menu has no such item.
bool AppendSubMenu(HMENU target, HMENU bar, HMENU editor, INT4 position, std::initializer_list<UINT> commands) {
  char title[256] = {};
  if (!editor || GetMenuStringA(editor, static_cast<UINT>(position), title, sizeof title, MF_BYPOSITION) <= 0)
    return false;
  const HMENU sub = CreatePopupMenu();
  if (CopyItems(sub, bar, commands) == 0) {
    DestroyMenu(sub);
    return false;
  }
  AppendMenuA(target, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), mDataWindowFrame().popupItemText(title).c_str());
  return true;
}

// Tracks the popup with the right button at a screen point, its commands going to
// the frame window.
void Track(HMENU menu, POINT screen) {
  const HWND frame = mDataWindowFrame().frameWindow();
  if (frame && GetMenuItemCount(menu) > 0)
    TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_LEFTALIGN, screen.x, screen.y, 0, frame, nullptr);
}

// The context menu is not built again while it is up.
bool& ContextMenuUp() {
  static bool up = false;
  return up;
}

}  // namespace

HMENU mDEBuildSystemIconMenu(HMENU bar) {
  const HMENU menu = CreatePopupMenu();
  if (CopyItems(menu, bar, {1068, 139}) > 0) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  if (CopyItem(menu, bar, 1015)) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  if (CopyItem(menu, bar, 1020)) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  const bool close = CopyItem(menu, bar, kCloseWorksheet);
  const UINT closeState = close ? GetMenuState(bar, kCloseWorksheet, MF_BYCOMMAND) & kStateBits : 0;
  AppendMenuA(menu, MF_STRING | closeState, kRenameWorksheet, "Rename Worksheet...");
  CopyItem(menu, bar, kWorksheetDescription);
  return menu;
}

HMENU mDEBuildContextMenu(HMENU bar, HMENU editor, MBOOL changePending) {
  const HMENU menu = CreatePopupMenu();
  CopyItem(menu, bar, 4005);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  CopyItems(menu, bar, {4010, 4015, 4020, 4025, 4030});
  if (!changePending) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendSubMenu(menu, bar, editor, 6, {2030, 2035, 2040});
    AppendSubMenu(menu, bar, editor, 7, {2041, 2042, 2044});
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    CopyItems(menu, bar, {2060, 2065, 2070, 2075});
  }
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  CopyItem(menu, bar, 2080);
  // A separator stands only between two groups that have items: one at either end,
  // or after another, goes.
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    const auto separatorAt = [menu](int at) {
      return (GetMenuState(menu, static_cast<UINT>(at), MF_BYPOSITION) & MF_SEPARATOR) != 0;
    };
    if (separatorAt(i) && (i == 0 || i == GetMenuItemCount(menu) - 1 || separatorAt(i - 1)))
      DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
  }
  return menu;
}

void mDESystemIconMenu(INT4 x, INT4 y) {
  DataWindowFrame& frame = mDataWindowFrame();
  frame.updatedSubMenu(0);
  const HMENU menu = mDEBuildSystemIconMenu(frame.menuBar());
  Track(menu, POINT{x, y});
  DestroyMenu(menu);
}

void mDEContextMenu(HWND window, INT4 x, INT4 y) {
  if (ContextMenuUp()) return;
  ContextMenuUp() = true;
  DataWindowFrame& frame = mDataWindowFrame();
  frame.updatedSubMenu(kEditMenu);
  const HMENU editor = frame.updatedSubMenu(kEditorMenu);
  const HMENU menu = mDEBuildContextMenu(frame.menuBar(), editor, mReadCurrentDE().bCellChangePending);
  POINT screen{x, y};
  ClientToScreen(window, &screen);
  Track(menu, screen);
  DestroyMenu(menu);  // destroys its submenus with it
  ContextMenuUp() = false;
}
