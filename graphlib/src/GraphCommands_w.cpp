// The commands of a graph window (its menus, context menu and keys), the dirty
// flags and the window's showing (see GraphCommands.h).
#include "GraphCommands.h"
#include "editor/EditorClipboard.h"
#include "editor/EditorDelete.h"
#include "editor/EditorTransform.h"

#include <windows.h>

#include <string>
#include <vector>

#include "GraphFiles.h"
#include "GraphLibraryState.h"
#include "GraphPrint.h"
#include "GraphStreams.h"
#include "GraphWindowTable.h"
#include "HostCalls.h"
#include "editor/EditorBook.h"
#include "editor/EditorPalettes.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
GraphLibraryState& S() { return mGraphLibraryState(); }
GraphWindowState& W() { return mGraphWindowState(); }

constexpr UINT kGraphChanged = WM_USER + 1115;  // 2139
constexpr INT2 kFrontBackUndo = 8045;
constexpr INT4 kRenameLimit = 254;

// Runs `work` with the window's book as the active one (switched in when another
// is active); false when the window has no book.
template <typename Work>
bool WithBook(MHWND window, Work work) {
  GRAPHWIN* entry = mGraphEntryOf(window);
  if (!entry || !entry->hGEBook) return false;
  mGraphMakeCurrent(window);
  // Read once, before the switch, so that the closing call is made exactly when the opening one
  // was. A nested WithBook for the same window finds its book active and leaves it in place for
  // the outer one.
  const bool active = mGetActiveBook() == entry->hGEBook;
  if (!active) mGEUseBook(entry->hGEBook, 1);
  work(*mEditorState().pgeb);
  if (!active) mGEUseBook(entry->hGEBook, 0);
  return true;
}

// A window without an entry counts as no OptiPlot.
bool IsOptiPlot(MHWND window) {
  const GRAPHWIN* entry = mGraphEntryOf(window);
  return entry && entry->pOptiPlot;
}

// Brings the annotation objects to the front: the selected ones (front) or the
// unselected ones (back), in their order. An object is selected while it holds
// a handle segment.
void FrontOrBack(bool front) {
  // The paths are collected first, so that the search has ended before the loop below starts
  // searches of its own and changes the drawing order.
  std::vector<std::string> children;
  char path[1024];
  mDLBeginSegmentSearch("?Current/annotation/*");
  while (mDLFindSegment(path, sizeof path)) children.emplace_back(path);
  mDLEndSegmentSearch();
  for (const std::string& child : children) {
    INT4 handles = 0;
    mDLBeginSegmentSearch((child + "/.../handle").c_str());
    mDLShowSegmentCount(&handles);
    mDLEndSegmentSearch();
    // Both directions work by raising objects. With A, B, C from back to front and B selected,
    // front raises B and gives A, C, B; back raises A, then C, and gives B, A, C.
    if ((handles > 0) == front) mDLBringToFront(child.c_str());
  }
  mDLUpdateDisplay();
}

// The export is looked up by name at each call, and nothing happens when the host lacks it. The
// cast is unchecked, so a name passed here must belong to a function without parameters or result.
void CallHost(const char* name) {
  if (auto* f = reinterpret_cast<void (*)()>(mFindHostExport(name))) f();
}

// Remembers the window's placement for new graph windows; with Ctrl held, shows
// the memory report instead.
void RememberPlacement(HWND window) {
  // A negative state means that the key is down.
  if (GetKeyState(VK_CONTROL) < 0) return mGraphicsShowMemory(1);
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement fails unless the length is set beforehand.
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  RECT client{};
  GetClientRect(window, &client);
  // The position comes from the restored rectangle, even while the window is maximized or
  // minimized. A client rectangle starts at 0, 0, so its right and bottom are the width and
  // height.
  mSetGraphWindowPlacement(placement.rcNormalPosition.left, placement.rcNormalPosition.top, client.right,
                           client.bottom);
}

void Rename(HWND window) {
  char caption[256] = {};
  GetWindowTextA(window, caption, sizeof caption);
  std::string title = caption;
  // The prompt changes `title` in place. A refused prompt or an empty title leaves the caption as
  // it was, and the frame hears only of a caption that was set.
  if (!mGraphPrompts().renameGraph(window, title)) return;
  if (title.size() > static_cast<size_t>(kRenameLimit)) title.resize(kRenameLimit);
  if (title.empty()) return;
  SetWindowTextA(window, title.c_str());
  if (HWND frame = static_cast<HWND>(S().host.hWndFrame)) SendMessageA(frame, kGraphChanged, 0, 0);
}

}  // namespace

// For most commands 1 means recognized, not carried out: Delete outside edit mode does nothing and
// still gives 1. The copy of a whole graph hands back its own result instead.
INT4 mGraphCommand(MHWND window, UINT4 id) {
  HWND hwnd = static_cast<HWND>(window);
  GRAPHWIN* entry = mGraphEntryOf(window);
  if (!entry) return 0;
  mGraphMakeCurrent(window);
  // Takes the twelve identifiers 8035, 8040 and so on to 8090, and passes them on unconverted. An
  // identifier between the steps, such as 8037, falls through to the switch and gives 0.
  if (id >= kCmdRotateLeft15 && id <= kCmdRotateRightOther && (id - kCmdRotateLeft15) % 5 == 0) {
    WithBook(window, [&](GEBOOK&) { mGERotateSelection(static_cast<INT4>(id)); });
    return 1;
  }
  switch (id) {
    case kCmdViewMode:
    case kCmdEditMode:
    case kCmdBrushMode:
    case kCmdLayoutMode: {
      // 8000 gives mode 0, 8005 gives 1 (edit), 8010 gives 2 and 8015 gives 3, so these
      // identifiers must stay five apart and in this order.
      const INT2 mode = static_cast<INT2>((id - kCmdViewMode) / 5);
      WithBook(window, [&](GEBOOK&) { mGESetMode(mode); });
      return 1;
    }
    case kCmdToFront:
    case kCmdToBack:
      WithBook(window, [&](GEBOOK&) {
        // The edited mark and the undo string are set before the order changes; both directions
        // share one string.
        mGESetEdited(1);
        mSetUndoString(kFrontBackUndo);
        FrontOrBack(id == kCmdToFront);
      });
      return 1;
    case kCmdDelete:
      // Objects can be deleted, cut, pasted or duplicated only in edit mode and not in an OptiPlot
      // window; elsewhere the command is swallowed.
      if (mGEGetMode() == 1 && !IsOptiPlot(window)) WithBook(window, [](GEBOOK&) { mGEDeleteSelection(); });
      return 1;
    case kCmdCut:
      if (mGEGetMode() == 1 && !IsOptiPlot(window)) WithBook(window, [](GEBOOK&) { mGECutSelection(); });
      return 1;
    case kCmdPaste:
      if (mGEGetMode() == 1 && !IsOptiPlot(window))
        WithBook(window, [](GEBOOK& b) {
          // Tested inside WithBook because the flag belongs to the window's book.
          if (b.bEditable) mGEPasteObjects();
        });
      return 1;
    case kCmdDuplicate:
      if (mGEGetMode() == 1 && !IsOptiPlot(window)) WithBook(window, [](GEBOOK&) { mGEDuplicateSelection(); });
      return 1;
    case kCmdAlign:
      WithBook(window, [](GEBOOK&) { mGEAlignCommand(); });
      return 1;
    case kCmdFlipHorizontal:
    case kCmdFlipVertical:
      WithBook(window, [&](GEBOOK&) { mGEFlipSelection(id == kCmdFlipHorizontal ? 1 : 0); });
      return 1;
    case kCmdGrids:
      WithBook(window, [](GEBOOK&) { mGEGridsCommand(); });
      return 1;
    case kCmdToolPalette:
      WithBook(window, [](GEBOOK& b) {
        // The flag is kept in the book, so each graph has its own palette choice. The other
        // palette's flag is passed along unchanged.
        b.bToolPalette = b.bToolPalette ? 0 : 1;
        mGEShowPalettesForMode(b.nMode, b.bToolPalette, b.bAttrPalette);
      });
      mGEResetFocus();
      return 1;
    case kCmdAttrPalette:
      WithBook(window, [](GEBOOK& b) {
        b.bAttrPalette = b.bAttrPalette ? 0 : 1;
        mGEShowPalettesForMode(b.nMode, b.bToolPalette, b.bAttrPalette);
      });
      mGEResetFocus();
      return 1;
    case kCmdRetainTool:
      // This flag belongs to the editor state and not to a book, so no book is switched in.
      mEditorState().bRetainTool = !mEditorState().bRetainTool;
      mGEResetFocus();
      return 1;
    case kCmdDataLock:
      // The flag stores the unlocked state: 0 means that the data is locked.
      WithBook(window, [](GEBOOK& b) { b.bDataUnlocked = b.bDataUnlocked ? 0 : 1; });
      mGEResetFocus();
      return 1;
    case kCmdBrushPalette:
      S().brushPaletteVisible = !S().brushPaletteVisible;
      mHostShowBrushPalette(S().brushPaletteVisible ? 1 : 0);
      mGEResetFocus();
      return 1;
    case kCmdBrushIDVars:
      CallHost("mGESetBrushIDVars");
      return 1;
    case kCmdBrushColor:
      CallHost("mGESetBrushingColor");
      return 1;
    case kCmdIndicator:
      CallHost("mGBCreateIndicatorVariable");
      return 1;
    case kCmdSwitchToSheet:
      // The associated sheet may have been closed meanwhile, so its handle is checked before the
      // client is asked to activate it.
      if (MHWND sheet = mGetAssociate(window); sheet && IsWindow(static_cast<HWND>(sheet)))
        SendMessageA(static_cast<HWND>(S().host.hWndClient), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(sheet), 0);
      return 1;
    case kCmdUndo:
      WithBook(window, [](GEBOOK&) { mGEUndo(); });
      return 1;
    case kCmdCopy:
      // Editor objects are copied in edit mode; otherwise the whole graph goes.
      if (mGEGetMode() == 1 && !IsOptiPlot(window)) {
        WithBook(window, [](GEBOOK&) { mGECopySelection(); });
        return 1;
      }
      return mGraphCopyToClipboard(window);
    case kCmdCopyGraph:
      return mGraphCopyToClipboard(window);
    case kCmdSelectAll:
      WithBook(window, [](GEBOOK&) { mGESelectAll(); });
      return 1;
    case kCmdRename:
      Rename(hwnd);
      return 1;
    case kCmdPrint:
      PrintGraphWindow(window);
      return 1;
    case kCmdSaveAs:
      mGraphLibraryState().fileDialogWarmUp = false;  // a user's own Save Graph As is never a warm-up
      mHostSetDialogHelp("Save Window As");
      mGraphSaveWindowAs(window);
      mHostClearDialogHelp();
      mDLUpdateDisplay();
      return 1;
    case kCmdPlacement:
      RememberPlacement(hwnd);
      return 1;
    case kCmdClose:
      // Posted, not sent, so that this command returns before the window starts to close.
      PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 1;
    default:
      return 0;
  }
}

// ------------------------------------------------------------------ exports
INT4 mIsGraphDirty(INT4 position) {
  // Position -1 asks about all graphs. Only the table's `bDirty` is read, and only the value 1
  // counts; a position outside the table gives 0.
  if (!W().table) return 0;
  for (INT4 i = 0; i < S().graphCount && i < kGraphTableSize; ++i) {
    if (position != -1 && i != position) continue;
    if ((*W().table)[static_cast<size_t>(i)].bDirty == 1) return 1;
  }
  return 0;
}

INT4 mSetGraphDirtyHandle(MHWND window, INT4 value) {
  GRAPHWIN* entry = mGraphEntryOf(window);
  if (!entry) return 0;
  mGraphMakeCurrent(window);
  // Changes the table's flag alone. The book's `bEdited` stays, so a graph edited in the editor
  // can still bring up the save question after a 0 here.
  entry->bDirty = value;
  return 1;
}

INT4 mSetGraphDirtyPos(INT4 position, INT4 value) {
  if (!W().table) return 0;
  // Becomes 1 once at least one entry with a window was set; -1 sets them all.
  INT4 named = 0;
  for (INT4 i = 0; i < S().graphCount && i < kGraphTableSize; ++i) {
    if (position != -1 && i != position) continue;
    GRAPHWIN& entry = (*W().table)[static_cast<size_t>(i)];
    if (!entry.hWnd) continue;
    // A project that was saved with its graphs leaves them clean.
    entry.bDirty = value;
    named = 1;
  }
  return named;
}

// Reports the book's `bEdited`, not the table's `bDirty`; the save question weighs both. A window
// without a book gives 0. Asking also makes the window current, through WithBook.
INT4 mGraphIsDirty(MHWND window) {
  INT4 edited = 0;
  WithBook(window, [&](GEBOOK& b) { edited = b.bEdited; });
  return edited;
}

INT4 mGraphShowWindow(MHWND window, INT4 show) {
  const INT4 result = ShowWindow(static_cast<HWND>(window), show);
  // Stays -1 when the window has no book, which skips both the palettes and the status bar below.
  INT2 mode = -1;
  INT4 tools = 0, attributes = 0;
  WithBook(window, [&](GEBOOK& b) {
    mode = b.nMode;
    tools = b.bToolPalette;
    attributes = b.bAttrPalette;
  });
  // Hiding a window in edit mode asks for the palettes of mode 0, while the book keeps mode 1, so
  // showing it again brings back the palettes its flags call for.
  if (mode == 1) mGEShowPalettesForMode(show == SW_HIDE ? 0 : 1, tools, attributes);
  if (show != SW_HIDE && mode >= 0) mHostStatusBarSetGraphMode(mode);
  return result;
}
