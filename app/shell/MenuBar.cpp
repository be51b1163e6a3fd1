// The frame's menu bar: the "E&ditor" popup follows the type of the active window.
#include <windows.h>

#include <cstring>

#include "graphlib/GraphLibraryServices.h"
#include "shell/ShellFrame.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr const char* kEditorText = "E&ditor";
enum EditorMenu { kSessionEditor, kDataEditor, kGraphEditor, kHistoryEditor, kInfoEditor };

// The position of the "E&ditor" popup in the bar, -1 when it is not there.
int EditorPosition(HMENU bar) {
  const int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    GetMenuStringA(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (std::strcmp(text, kEditorText) == 0) return i;
  }
  return -1;
}

}  // namespace

void mSwapEditorMenu(HWND window) {
  ShellState& shell = mShell();
  const HMENU bar = shell.frame ? GetMenu(shell.frame) : nullptr;
  if (!bar) return;
  int at = EditorPosition(bar);
  if (at >= 0) {
    RemoveMenu(bar, static_cast<UINT>(at), MF_BYPOSITION);  // the popup itself is kept
  } else {
    // Removed for a window of no editor type before: its place is position 6, one
    // further when a maximised child's icon leads the bar.
    char first[32] = {};
    GetMenuStringA(bar, 0, first, sizeof first, MF_BYPOSITION);
    at = 6 + (lstrcmpiA(first, "&File") != 0 ? 1 : 0);
  }
  HMENU popup = nullptr;
  UINT grayed = 0;
  if (window && window == shell.session) {
    popup = shell.editorMenus[kSessionEditor];
  } else if (window && window == shell.history) {
    popup = shell.editorMenus[kHistoryEditor];
    grayed = MF_GRAYED;
  } else if (window && window == shell.info) {
    popup = shell.editorMenus[kInfoEditor];
    grayed = MF_GRAYED;
  } else if (window && mCIsCurrentWorksheet(window)) {
    popup = shell.editorMenus[kDataEditor];
  } else if (window && mIsGraphWindow(window)) {
    popup = shell.editorMenus[kGraphEditor];
  }
  if (popup) popup = GetSubMenu(popup, 0);  // each editor menu holds its one popup
  if (popup)
    InsertMenuA(bar, static_cast<UINT>(at), MF_BYPOSITION | MF_POPUP | grayed, reinterpret_cast<UINT_PTR>(popup),
                kEditorText);
  DrawMenuBar(shell.frame);
}
