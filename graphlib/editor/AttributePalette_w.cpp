// The attribute palette window: twelve 19 x 19 cells in the groups text, line
// (or the edges of fills), fill and marker. The groups follow the selection or
// the chosen tool; a press on an enabled cell (rewritten by the palettes' hook)
// opens that cell's popup.
#define QVX_MODULE "GEAttPal"  // the source name the base library's assertions show
#include <windows.h>

#include "GraphLibraryState.h"
#include "GraphPreferences.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorBook.h"
#include "editor/EditorPalettes.h"
#include "editor/EditorTools.h"
#include "qvxbase.h"

namespace {
// Keeps the single attribute palette: which groups are enabled, the attribute class in effect and
// the popup last closed. Enabling a group sets a flag and invalidates its cells, and the next
// WM_PAINT draws them by the flags. mGEAttributeCellPress turns a press into a class and a popup
// message; the window procedure answers that message by opening the popup, and hands the chosen
// menu item to mGEPopupCommand. The item id does not tell the class, so
// mGESetPaletteAttributeClass has to be called before the command arrives.
constexpr int kCloseBoxId = 10;
constexpr int kCellLeft = 33, kCellSize = 19;
constexpr int kGroups = 5;

struct Cell {
  int top;
  INT2 group;  // the group that enables it (cells 3-5 also by the edge group)
  UINT popup;  // the popup message it opens
};
// Cells of a group lie 20 apart, which leaves one free pixel between them (11 + 19 = 30, the next
// starts at 31). Four cells open the colour popup WM_USER + 1, so the message alone does not tell
// whose colour is meant.
constexpr Cell kCells[kAttributeCells] = {
    {11, kGroupText, WM_USER + 9},    {31, kGroupText, WM_USER + 1},    {51, kGroupText, WM_USER + 8},
    {83, kGroupLine, WM_USER + 4},    {103, kGroupLine, WM_USER + 1},   {123, kGroupLine, WM_USER + 2},
    {143, kGroupLine, WM_USER + 3},   {175, kGroupFill, WM_USER + 5},   {195, kGroupFill, WM_USER + 1},
    {227, kGroupMarker, WM_USER + 6}, {247, kGroupMarker, WM_USER + 1}, {267, kGroupMarker, WM_USER + 7}};

// The flags are indexed by group number and outlive hiding the window; lastCell is -1 until a
// popup has closed.
struct AttributePaletteState {
  HWND window = nullptr;
  bool enabled[kGroups] = {};
  INT2 cls = kClassText;
  INT4 lastCell = -1;
  DWORD lastTick = 0;
};
AttributePaletteState& A() {
  static AttributePaletteState state;
  return state;
}

// Whether the cell is drawn up: its group, or for cells 3-5 the edge group.
bool CellEnabled(INT4 cell) {
  const AttributePaletteState& a = A();
  // With a rectangle tool the fill and edge groups are on and the line group is off: cells 3 to 5
  // are then up, but cell 6 stays down.
  if (cell >= 3 && cell <= 5) return a.enabled[kGroupLine] || a.enabled[kGroupEdge];
  return a.enabled[kCells[cell].group];
}

// The cells of a group.
void CellRange(INT2 group, int& first, int& last) {
  switch (group) {
    case kGroupText: first = 0, last = 2; break;
    case kGroupMarker: first = 9, last = 11; break;
    case kGroupLine: first = 3, last = 6; break;
    case kGroupFill: first = 7, last = 8; break;
    // The edge group owns no cells of its own: it shares 3 to 5 with the line group and leaves out
    // cell 6.
    default: first = 3, last = 5; break;
  }
}

void DrawCell(HDC dc, INT4 cell) {
  const RECT r = mGEAttributeCellRect(cell);
  const bool up = CellEnabled(cell);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // The cell's own position is also the source position, because the bitmaps are laid out like the
  // client area. Without the bitmap the cell is drawn with system colours.
  if (mGEDrawHostBitmap(dc, up ? "BUpPalette" : "BGrayed", r.left, r.top, r.left, r.top, w, h)) return;
  RECT inner = r;
  FillRect(dc, &inner, GetSysColorBrush(up ? COLOR_BTNFACE : COLOR_BTNSHADOW));
  DrawEdge(dc, &inner, up ? EDGE_RAISED : BDR_SUNKENOUTER, BF_RECT);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  mGEPaintStrip(window, dc, GetActiveWindow() == window);
  RECT client{};
  GetClientRect(window, &client);
  const int strip = mGEStripHeight();
  // The body bitmap is laid out in client coordinates, as the cells are.
  if (!mGEDrawHostBitmap(dc, "BUpPalette", 0, strip, 0, strip)) {
    RECT body{0, strip, client.right, client.bottom};
    FillRect(dc, &body, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  }
  // The cells come last, since the body would paint over them.
  for (INT4 cell = 0; cell < kAttributeCells; ++cell) DrawCell(dc, cell);
  EndPaint(window, &paint);
}

void Close() {
  // The window is only hidden, so its handle and the group flags remain for the next show.
  mGEHideAttributePalette();
  if (GEBOOK* book = mEditorState().pgeb) book->bAttrPalette = 0;
  mGEResetFocus();
}

void Open(HWND window) {
  // Stored during WM_INITDIALOG, so code that runs while the dialog is still being created already
  // finds the window.
  A().window = window;
  const GRAPHPREFS& prefs = mGraphPreferenceState().live;
  const int width = 2 * GetSystemMetrics(SM_CXBORDER) + 54;
  // With a caption of 23 and a border of 1 this gives 7 + 3 + 281 = 291; the last cell ends at 267
  // + 19 = 286.
  const int height = GetSystemMetrics(SM_CYCAPTION) / 3 + 3 * GetSystemMetrics(SM_CYBORDER) + 281;
  SetWindowTextA(window, "Attribute Palette");
  SetWindowPos(window, nullptr, prefs.XAttributePalette, prefs.YAttributePalette, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  mGECreateCloseBox(window);
}

INT_PTR CALLBACK AttributePaletteProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message >= kFirstPopupMessage && message <= kFirstPopupMessage + 8) {
    // The cell the press was on (the hook passes it), else the one under the cursor.
    INT4 cell = static_cast<INT4>(w);
    if (cell < 0 || cell >= kAttributeCells) {
      POINT at{};
      GetCursorPos(&at);
      ScreenToClient(window, &at);
      cell = mGEAttributeCellAt(at.x, at.y);
    }
    // The cursor may be in a gap between cells, which gives -1: no popup opens, yet the message
    // counts as handled.
    if (cell >= 0) mGEOpenPopup(window, message, cell);
    return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG:
      Open(window);
      // FALSE keeps the dialog manager from setting the focus to a control.
      return FALSE;
    case WM_PAINT:
      Paint(window);
      return TRUE;
    case WM_ERASEBKGND:
    case WM_NCACTIVATE:
      return mGEPaletteFrameMessage(window, message, w);
    case WM_MEASUREITEM:
      mGEMeasurePopupItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(l));
      return TRUE;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      // Both the popup's items and the close box are owner-drawn through this window; the control
      // type tells them apart.
      if (item.CtlType == ODT_MENU) mGEDrawPopupItem(item);
      else if (item.CtlID == kCloseBoxId) mGEDrawCloseBox(item);
      return TRUE;
    }
    case WM_COMMAND:
      // For a control `l` is its window handle, for a menu choice it is 0. Testing it keeps the
      // close box's id apart from the menu ids.
      if (LOWORD(w) == kCloseBoxId && l) {
        if (HIWORD(w) == BN_CLICKED) Close();
      } else if (!l) {
        mGEPopupCommand(window, LOWORD(w));
      }
      return TRUE;
    default:
      return FALSE;
  }
}
}  // namespace

HWND mGEAttributePaletteWindow() { return A().window; }

INT4 mGECreateAttributePalette() {
  return mGEOpenPaletteWindow(A().window, "Gattpalette", &AttributePaletteProc);
}
void mGEShowAttributePalette() { mGEShowPaletteWindow(A().window, true); }
void mGEHideAttributePalette() { mGEShowPaletteWindow(A().window, false); }
void mGEDestroyAttributePalette() { mGEDestroyPaletteWindow(A().window); }

void mGEDrawAttributeGroup(INT2 group, INT4 enabled) {
  if (group < 0 || group >= kGroups) return;
  // The flag is set even without a window, so a palette created later paints the right state.
  A().enabled[group] = enabled != 0;
  if (!A().window) return;
  int first = 0, last = 0;
  CellRange(group, first, last);
  for (int cell = first; cell <= last; ++cell) {
    const RECT r = mGEAttributeCellRect(cell);
    // Only a repaint is requested, and DrawCell decides from all flags. Turning the edge group off
    // therefore leaves cells 3 to 5 up while the line group is on.
    InvalidateRect(A().window, &r, FALSE);
  }
}

void mGEGrayAttributeGroups() {
  for (INT2 group = 0; group < kGroups; ++group) mGEDrawAttributeGroup(group, 0);
}

void mGEEnableAttributeGroup(INT2 group) { mGEDrawAttributeGroup(group, 1); }

bool mGEAttributeGroupEnabled(INT2 group) { return group >= 0 && group < kGroups && A().enabled[group]; }

INT4 mGEAttributeCellAt(INT4 x, INT4 y) {
  if (x < kCellLeft || x >= kCellLeft + kCellSize) return -1;
  for (INT4 cell = 0; cell < kAttributeCells; ++cell)
    if (y >= kCells[cell].top && y < kCells[cell].top + kCellSize) return cell;
  // Rows between cells belong to none: y = 30 lies below cell 0 (11 to 29) and above cell 1 (from
  // 31).
  return -1;
}

RECT mGEAttributeCellRect(INT4 cell) {
  if (cell < 0 || cell >= kAttributeCells) return RECT{};
  return RECT{kCellLeft, kCells[cell].top, kCellLeft + kCellSize, kCells[cell].top + kCellSize};
}

// The result tells whether the cell is enabled. For a valid cell both outputs are set even when it
// is false; for an invalid one neither is touched.
bool mGEAttributeCellPress(INT4 cell, INT2& cls, UINT& popupMessage) {
  if (cell < 0 || cell >= kAttributeCells) return false;
  const AttributePaletteState& a = A();
  popupMessage = kCells[cell].popup;
  if (cell <= 2) {
    cls = kClassText;
    return a.enabled[kGroupText];
  }
  if (cell >= 9) {
    cls = kClassMarker;
    return a.enabled[kGroupMarker];
  }
  if (cell >= 7) {
    cls = kClassFace;
    return a.enabled[kGroupFill];
  }
  if (cell == 6) {
    cls = kClassLine;
    return a.enabled[kGroupLine];
  }
  // Line type, colour and size: the edges of the selected fills while fills are
  // enabled, else the lines.
  if (a.enabled[kGroupEdge]) {
    cls = kClassFillEdge;
    return true;
  }
  cls = kClassLine;
  return a.enabled[kGroupLine];
}

INT2 mGEPaletteAttributeClass() { return A().cls; }
void mGESetPaletteAttributeClass(INT2 cls) { A().cls = cls; }
INT4 mGELastPopupCell() { return A().lastCell; }
DWORD mGELastPopupTick() { return A().lastTick; }
// mGEOpenPopup calls this when its menu has closed, whether or not an item was chosen.
void mGENotePopupClosed(INT4 cell, DWORD tick) {
  A().lastCell = cell;
  A().lastTick = tick;
}

void mGEEnableToolAttributes(INT2 tool) {
  // Graying first drops the previous tool's groups; a tool without a case below leaves the whole
  // palette gray.
  mGEGrayAttributeGroups();
  switch (tool) {
    case kToolText:
      mGEEnableAttributeGroup(kGroupText);
      break;
    case kToolRectangle:
    case kToolEllipse:
    case kToolPolygon:
      mGEEnableAttributeGroup(kGroupFill);
      mGEEnableAttributeGroup(kGroupEdge);
      break;
    case kToolLine:
    case kToolPolyline:
      mGEEnableAttributeGroup(kGroupLine);
      break;
    case kToolMarker:
      mGEEnableAttributeGroup(kGroupMarker);
      break;
    default:
      break;
  }
}
