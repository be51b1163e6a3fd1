// The host's Edit and Editor menus set for the active graph, the graph context
// menu built from them, and the rename dialog.
#define QVX_MODULE "GraphMenus"
#include <windows.h>

#include <string>

#include "GraphCommands.h"
#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "HostCalls.h"
#include "editor/EditorBook.h"
#include "qvxgraf.h"

namespace {
// Brings the menus in line with the editor's current book, mEditorState().pgeb, and with the
// current graph. The Edit and Editor menus are rewritten in place on each call, from selection
// counts, mode and lock flags. The context menu takes no such decisions for the items it shares
// with them: it refreshes both menus first and then copies their texts and grey states. The window
// must therefore be current before any of this runs. The rename dialog stands apart and works on a
// string handed to it.
GraphLibraryState& S() { return mGraphLibraryState(); }

// Serves both as the value of nUndoString that means nothing can be undone and as the id of the
// host string saying so.
constexpr INT2 kCantUndo = 8045;
constexpr int kRenameEdit = 8061;
constexpr int kRenameHelp = 8060;
constexpr DWORD kRenameHelpTopic = 55427;

// ModifyMenuA replaces the whole item, so a check mark is lost too; set check marks after this
// call. The text carries the "&" and the shortcut after the tab.
void SetItem(HMENU menu, UINT id, const std::string& text, bool grey) {
  ModifyMenuA(menu, id, MF_BYCOMMAND | MF_STRING | (grey ? MF_GRAYED : MF_ENABLED), id, text.c_str());
}

void Enable(HMENU menu, UINT id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); }

// A string of the host's string table; `missing` when the host lacks it.
std::string HostString(UINT id, const char* missing = "") {
  char text[128] = {};
  if (LoadStringA(static_cast<HINSTANCE>(S().host.hResources), id, text, sizeof text) <= 0) return missing;
  return text;
}

// Asks about the current graph, not the active window, so callers make the graph current first.
// With no current graph it is false.
bool IsOptiPlot() {
  const MHWND current = mGetCurrentGraphHandle();
  const GRAPHWIN* entry = current ? mGraphEntryOf(current) : nullptr;
  return entry && entry->pOptiPlot;
}

// The popup of the menu whose text is `text` (with its "&"), null when none.
HMENU PopupByText(HMENU menu, const char* text) {
  // The count is -1 for an invalid menu, and the loop then does not run.
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    char item[64] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), item, sizeof item, MF_BYPOSITION);
    if (std::string(item) == text) return GetSubMenu(menu, i);
  }
  return nullptr;
}

// True when nothing is selected, when a 3D object is among the selection, or when data objects are
// selected while the data is locked. Three objects with one data object are refused while locked
// and accepted once unlocked, if none is 3D.
bool NoEditableSelection(const GEBOOK& b) {
  return b.nSelCt == 0 || b.nSel3D > 0 || (b.nSelData > 0 && !b.bDataUnlocked);
}

// The item `id` of the sources copied into the popup with its grey state, its
// text without "&" and without anything from a tab on; false when none has it.
bool CopyItem(HMENU to, HMENU editor, HMENU edit, UINT id) {
  // The Editor menu comes first, so its item wins when both menus have the id.
  for (HMENU from : {editor, edit}) {
    if (!from) continue;
    char text[128] = {};
    if (!GetMenuStringA(from, id, text, sizeof text, MF_BYCOMMAND)) continue;
    std::string plain;
    // "&Copy\tCtrl+C" becomes "Copy".
    for (const char* c = text; *c && *c != '\t'; ++c)
      if (*c != '&') plain += *c;
    // Only the grey state is carried over; the mode's check mark is set at the end of
    // mGraphBuildContextMenu.
    const UINT state = GetMenuState(from, id, MF_BYCOMMAND);
    AppendMenuA(to, MF_STRING | (state & MF_GRAYED ? MF_GRAYED : 0), id, plain.c_str());
    return true;
  }
  return false;
}

// Asked before a separator is added, so that none is left standing without the item it introduces.
// GetMenuState answers -1 for an id the menu lacks.
bool Has(HMENU editor, HMENU edit, UINT id) {
  return (editor && GetMenuState(editor, id, MF_BYCOMMAND) != static_cast<UINT>(-1)) ||
         (edit && GetMenuState(edit, id, MF_BYCOMMAND) != static_cast<UINT>(-1));
}

// The dialog gets a pointer to the caller's string and keeps it in DWLP_USER. The string is
// written on OK only and must live until the dialog ends.
INT_PTR CALLBACK RenameProc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, l);
      SetDlgItemTextA(dialog, kRenameEdit, reinterpret_cast<std::string*>(l)->c_str());
      // Selects the whole title, so typing replaces it.
      SendDlgItemMessageA(dialog, kRenameEdit, EM_SETSEL, 0, -1);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(w) == IDOK) {
        char text[256] = {};
        // The limit counts the closing zero, so at most 254 characters are taken.
        GetDlgItemTextA(dialog, kRenameEdit, text, 255);
        *reinterpret_cast<std::string*>(GetWindowLongPtrA(dialog, DWLP_USER)) = text;
        EndDialog(dialog, IDOK);
      } else if (LOWORD(w) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      } else if (LOWORD(w) == kRenameHelp) {
        mHostWHelp(1, static_cast<INT4>(kRenameHelpTopic));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool GraphPrompts::renameGraph(MHWND owner, std::string& title) {
  // The dialog works on a copy, so title is unchanged after a cancel and also when the dialog
  // could not be shown, which gives -1.
  std::string edited = title;
  const INT_PTR result = DialogBoxParamA(static_cast<HINSTANCE>(S().host.hResources), "RenameGraph",
                                         static_cast<HWND>(owner), &RenameProc, reinterpret_cast<LPARAM>(&edited));
  if (result != IDOK) return false;
  title = edited;
  return true;
}

// Writes the plain state first, everything grey except Copy Graph, and then refines it. Each call
// thus starts afresh and nothing of the previous graph's state remains.
void mGEInitEditMenu(HMENU menu) {
  if (!menu) return;
  SetItem(menu, kCmdUndo, "Can't &Undo", true);
  SetItem(menu, kCmdClear, "C&lear", true);
  SetItem(menu, kCmdDelete, "&Delete\tDel", true);
  SetItem(menu, kCmdCopy, "&Copy Graph\tCtrl+C", false);
  SetItem(menu, kCmdCut, "Cu&t\tCtrl+X", true);
  SetItem(menu, kCmdPaste, "&Paste\tCtrl+V", true);
  SetItem(menu, kCmdPasteReplace, "Paste/&Replace", true);
  SetItem(menu, kCmdSelectAll, "Select &All\tCtrl+A", true);
  const GEBOOK* b = mEditorState().pgeb;
  // Without a book, outside mode 1 and for an optimization plot, the plain state above stands.
  if (!b || b->nMode != 1 || IsOptiPlot()) return;
  if (b->nUndoString == kCantUndo) {
    SetItem(menu, kCmdUndo, HostString(kCantUndo, "Can't &Undo") + "\tCtrl+Z", true);
  } else {
    // The host's string names the action and bUndoState chooses the word before it, so the same
    // item offers Undo and then Redo.
    SetItem(menu, kCmdUndo, std::string(b->bUndoState ? "&Undo " : "Red&o ") + HostString(static_cast<UINT>(b->nUndoString)) +
                               "\tCtrl+Z", false);
  }
  // In edit mode the item copies the selection, not the graph. Locked data does not prevent
  // copying, unlike cutting.
  SetItem(menu, kCmdCopy, "&Copy\tCtrl+C", b->nSelCt == 0 || b->nSel3D > 0);
  // Registering a name already known returns the same format number, so doing it on each call is
  // harmless.
  const bool clip = IsClipboardFormatAvailable(RegisterClipboardFormatA("Quorvex Graphics Editor")) ||
                    IsClipboardFormatAvailable(CF_TEXT);
  Enable(menu, kCmdPaste, b->bEditable && clip);
  Enable(menu, kCmdCut, !NoEditableSelection(*b));
  // Unlike Cut, Delete accepts 3D objects.
  Enable(menu, kCmdDelete, !(b->nSelCt == 0 || (b->nSelData > 0 && !b->bDataUnlocked)));
  Enable(menu, kCmdSelectAll, !b->bPolylineOpen && !b->bPolygonOpen);
}

// Sets items in an order that matters: SetItem enables an item and clears its check mark, so
// checks and the rules that grey items come after it.
void mGEInitEditorMenu(HMENU menu) {
  const GEBOOK* b = mEditorState().pgeb;
  if (!menu || !b) return;
  if (!mGetCurrentGraphHandle()) {
    // IsOptiPlot below asks about the current graph, so the active one is made current when there
    // is none.
    if (INT2 active = mGraphWindowState().activeGraph; active >= 0 && mGraphWindowState().table)
      mGraphMakeCurrent((*mGraphWindowState().table)[static_cast<size_t>(active)].hWnd);
  }
  const bool opti = IsOptiPlot();
  if (mGetUIVersion() == 2) {
    // The command ids of the modes lie 5 apart, so mode 2 is kCmdViewMode + 10. A mode outside 0
    // to 3 would mark an unrelated id and is asserted instead.
    if (b->nMode >= 0 && b->nMode <= 3)
      CheckMenuRadioItem(menu, kCmdViewMode, kCmdLayoutMode, kCmdViewMode + 5 * static_cast<UINT>(b->nMode),
                         MF_BYCOMMAND);
    else
      mAssert("FALSE", QVX_MODULE, __LINE__, MFALSE, 0);
  } else {
    const char* texts[] = {"Vie&w", "&Edit", "Br&ush"};
    for (UINT m = 0; m < 3; ++m) {
      SetItem(menu, kCmdViewMode + 5 * m, texts[m], false);
      CheckMenuItem(menu, kCmdViewMode + 5 * m, MF_BYCOMMAND | (b->nMode == static_cast<INT2>(m) ? MF_CHECKED : 0));
    }
  }
  Enable(menu, kCmdViewMode, true);
  Enable(menu, kCmdEditMode, b->bEditable);
  Enable(menu, kCmdBrushMode, b->bBrushable);
  // A selection of markers alone cannot be rotated. Two markers among three objects do not block
  // it, and with nothing selected 0 == 0 makes it grey.
  const bool allMarkers = b->nSelMarkers == b->nSelCt;  // an empty selection too
  const bool noRotate = allMarkers || b->nSel3D > 0 || (b->nSelData > 0 && !b->bDataUnlocked) || opti;
  // These two entries are found by their text and set by position, not by a command id.
  for (const char* popup : {"Rotate &Left", "Rotate &Right"}) {
    const int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
      char text[64] = {};
      GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      if (std::string(text) == popup) EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | (noRotate ? MF_GRAYED : MF_ENABLED));
    }
  }
  for (UINT id : {kCmdDuplicate, kCmdAlign, kCmdFlipHorizontal, kCmdFlipVertical}) Enable(menu, id, !NoEditableSelection(*b));
  // Every selected object must lie in the top layer; the first test keeps an empty selection from
  // passing as 0 == 0.
  const bool topLayerOnly = b->nSelCt > 0 && b->nSelTopLayer == b->nSelCt;
  Enable(menu, kCmdToFront, topLayerOnly);
  Enable(menu, kCmdToBack, topLayerOnly);
  if (!b->bEditable) {
    for (UINT id : {kCmdToolPalette, kCmdAttrPalette, kCmdRetainTool, kCmdDataLock}) Enable(menu, id, false);
  } else {
    SetItem(menu, kCmdToolPalette, b->bToolPalette ? "Hide &Tool Palette" : "Show &Tool Palette", false);
    SetItem(menu, kCmdAttrPalette, b->bAttrPalette ? "Hide &Attribute Palette" : "Show &Attribute Palette", false);
    SetItem(menu, kCmdRetainTool,
            mEditorState().bRetainTool ? "Select Object A&fter Drawing" : "Retain Tool A&fter Drawing", false);
    SetItem(menu, kCmdDataLock, b->bDataUnlocked ? "Loc&k Data Display" : "Unloc&k Data Display", false);
    SetItem(menu, kCmdBrushPalette, S().brushPaletteVisible ? "Hide Brushing &Palette" : "Show Brushing &Palette",
            false);
  }
  // Follows the SetItem above, which enabled the brushing palette item whatever the mode.
  for (UINT id : {kCmdBrushPalette, kCmdBrushIDVars, kCmdBrushColor, kCmdIndicator}) Enable(menu, id, b->nMode == 2);
  // Comes last because it overrides what the lines above enabled for the same ids.
  if (opti)
    for (UINT id : {kCmdViewMode, kCmdDuplicate, kCmdToBack, kCmdAlign, kCmdFlipHorizontal, kCmdFlipVertical,
                    kCmdDataLock})
      Enable(menu, id, false);
}

// The caller owns the returned menu and must destroy it unless it becomes part of a window's menu.
HMENU mGraphBuildSystemBoxMenu() {
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, kCmdSaveAs, "Save Graph As...");
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(popup, MF_STRING, kCmdPrint, "Print Graph...");
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(popup, MF_STRING, kCmdClose, "Close Graph");
  AppendMenuA(popup, MF_STRING, kCmdRename, "Rename Graph...");
  return popup;
}

// The order is fixed: make the window current, refresh the two menus of the bar, then copy from
// them. Copying earlier would show the texts and grey states of another graph. The caller owns the
// popup returned.
HMENU mGraphBuildContextMenu(MHWND window) {
  // When the frame has no menu or a popup is not found by its text, the copies find nothing there
  // and the fixed items still appear.
  HMENU bar = GetMenu(static_cast<HWND>(S().host.hWndFrame));
  HMENU editor = bar ? PopupByText(bar, "E&ditor") : nullptr;
  HMENU edit = bar ? PopupByText(bar, "&Edit") : nullptr;
  mGraphMakeCurrent(window);
  if (editor) mGEInitEditorMenu(editor);
  if (edit) mGEInitEditMenu(edit);
  const GRAPHWIN* entry = mGraphEntryOf(window);
  const bool opti = entry && entry->pOptiPlot;
  const INT2 mode = mGEGetMode();
  const bool brushing = mHostIsBrushingInitialized() != 0;
  HMENU popup = CreatePopupMenu();
  char sheet[256] = {};
  mHostCGetSpecWorksheetTitle(mGetAssociate(window), sheet, sizeof sheet);
  // Without a worksheet title the switch item is left out.
  if (sheet[0]) {
    AppendMenuA(popup, MF_STRING, kCmdSwitchToSheet, (std::string("Switch to: ") + sheet).c_str());
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  }
  CopyItem(popup, editor, edit, kCmdViewMode);
  CopyItem(popup, editor, edit, kCmdEditMode);
  if (brushing) {
    CopyItem(popup, editor, edit, kCmdBrushMode);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    for (UINT id : {kCmdBrushIDVars, kCmdBrushColor, kCmdIndicator}) CopyItem(popup, editor, edit, id);
  }
  AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(popup, MF_STRING, kCmdCopyGraph, "Copy Graph");
  // The editing commands appear in edit mode only, and not for an optimization plot.
  if (mode == 1 && !opti) {
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    CopyItem(popup, editor, edit, kCmdUndo);
    if (Has(editor, edit, kCmdDelete)) {
      AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
      CopyItem(popup, editor, edit, kCmdDelete);
    }
    for (UINT id : {kCmdCopy, kCmdCut, kCmdPaste, kCmdDuplicate}) CopyItem(popup, editor, edit, id);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    for (UINT id : {kCmdToFront, kCmdToBack, kCmdAlign}) CopyItem(popup, editor, edit, id);
    if (Has(editor, edit, kCmdDataLock)) {
      AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
      CopyItem(popup, editor, edit, kCmdDataLock);
    }
  }
  if (opti) {
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, kCmdResetFactors, "Reset Factors to Optimal Settings");
  }
  // The id to mark, 0 for none. An optimization plot counts as being edited whatever its mode;
  // brush mode is marked only when its item was added above.
  UINT checked = 0;
  if (opti) checked = kCmdEditMode;
  else if (mode == 0) checked = kCmdViewMode;
  else if (mode == 1) checked = kCmdEditMode;
  else if (mode == 2 && brushing) checked = kCmdBrushMode;
  if (checked && mGetUIVersion() == 2) {
    // The radio range must end at an item the popup has, and the brush item is there only with
    // brushing.
    CheckMenuRadioItem(popup, kCmdViewMode, brushing ? kCmdBrushMode : kCmdEditMode, checked, MF_BYCOMMAND);
  } else {
    for (UINT id : {kCmdViewMode, kCmdEditMode, kCmdBrushMode})
      CheckMenuItem(popup, id, MF_BYCOMMAND | (id == checked ? MF_CHECKED : MF_UNCHECKED));
  }
  return popup;
}
