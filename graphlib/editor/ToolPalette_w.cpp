// The tool palette: eight owner-drawn picture buttons, one per drawing tool, in
// two columns under the thin caption strip, and a close box. The current tool's
// button shows its pressed picture; pressing a button chooses that tool for the
// active graph.
#include <windows.h>

#include "GraphLibraryState.h"
#include "GraphPreferences.h"
#include "editor/EditorBook.h"
#include "editor/EditorPalettes.h"
#include "editor/EditorTools.h"

namespace {
constexpr int kButtons = 8;
constexpr int kButtonSize = 27;
// Lies outside 0 to 7, the button ids that double as tool indexes, so the close box can't be
// mistaken for a tool.
constexpr int kCloseBoxId = 10;
constexpr UINT kChooseTool = WM_APP + 1;  // posted by a press: the tool is chosen after the drawing

// One static instance serves the whole program. The initialisers agree with each other: current is
// 0, and {true} sets only pressed[0], the rest being false.
struct ToolPaletteState {
  HWND window = nullptr;
  INT2 current = 0;
  bool pressed[kButtons] = {true};
  bool closePressed = false;
  bool settingTool = false;  // the redraws come from mSetTool, not from a press
  LONG baseUnits = 0;
};
ToolPaletteState& T() {
  static ToolPaletteState state;
  return state;
}

struct ButtonPlace {
  int x, row;
  const char* bitmap;
  const char* pressedBitmap;
};
// Indexed by tool: column x and row (0 at the top) of its button.
constexpr ButtonPlace kPlaces[kButtons] = {
    {3, 0, "BArrow", "BArrowd"},       {30, 0, "BText", "BTextd"},         {3, 1, "BRectangl", "BRectangd"},
    {30, 1, "BEllipse", "BEllipsed"},  {3, 2, "BLine", "BLined"},          {3, 3, "BPolyline", "BPolylind"},
    {30, 3, "BPolygon", "BPolygond"},  {30, 2, "BMarker", "BMarkerd"}};

// Row 3, for example, starts at the strip height + 5 + 81.
int ButtonTop(int row) { return mGEStripHeight() + 5 + row * kButtonSize; }

void Redraw(INT2 tool) {
  // Without the window test, GetDlgItem would give null, and InvalidateRect on a null window
  // repaints every window on the desktop.
  if (T().window && tool >= 0 && tool < kButtons)
    InvalidateRect(GetDlgItem(T().window, tool), nullptr, FALSE);
}

void MakeCurrent(INT2 tool) {
  ToolPaletteState& t = T();
  if (tool == t.current) return;
  // Kept because both buttons need repainting: the old one to come up and the new one to go down.
  const INT2 old = t.current;
  t.pressed[old] = false;
  t.pressed[tool] = true;
  t.current = tool;
  Redraw(old);
  Redraw(tool);
}

void DrawButton(const DRAWITEMSTRUCT& item) {
  ToolPaletteState& t = T();
  const int id = static_cast<int>(item.CtlID);
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  if (id == kCloseBoxId) {
    t.closePressed = selected;
    mGEDrawCloseBox(item);
    return;
  }
  if (id < 0 || id >= kButtons) return;
  // Owner-draw requests also come for plain repaints and focus changes. Only a change of selection
  // may alter the state or post a tool choice.
  if (item.itemAction & ODA_SELECT) {
    if (selected) {
      MakeCurrent(static_cast<INT2>(id));
      t.pressed[id] = true;
      // Pressing the tool that is already current still posts, although MakeCurrent then returns
      // early. The flag holds the post back while mSetTool is repainting.
      if (!t.settingTool) PostMessageA(t.window, kChooseTool, static_cast<WPARAM>(id), 0);
    } else if (id != t.current) {
      // The current tool's button stays down after the press is released.
      t.pressed[id] = false;
    }
  }
  const ButtonPlace& p = kPlaces[id];
  // Taken from current after the press was handled above, so the same draw already shows the new
  // tool down.
  const bool down = id == t.current;
  // When the host's bitmap can't be drawn, a plain sunken or raised face stands in. DrawEdge
  // leaves the rectangle unchanged without BF_ADJUST, which makes the const_cast harmless.
  if (!mGEDrawHostBitmap(item.hDC, down ? p.pressedBitmap : p.bitmap, 0, 0)) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(item.hDC, const_cast<RECT*>(&item.rcItem), down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
}

void Open(HWND window) {
  ToolPaletteState& t = T();
  t.window = window;
  t.baseUnits = GetDialogBaseUnits();
  const GRAPHPREFS& prefs = mGraphPreferenceState().live;
  // The right column ends at 30 + 27 = 57, which leaves 2 of the 59 pixels beside it.
  const int width = 2 * GetSystemMetrics(SM_CXBORDER) + 59;
  const int height = GetSystemMetrics(SM_CYCAPTION) / 3 + GetSystemMetrics(SM_CYBORDER) + 116;
  SetWindowTextA(window, "Tool Palette");
  SetWindowPos(window, nullptr, prefs.XToolPalette, prefs.YToolPalette, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  HINSTANCE instance = static_cast<HINSTANCE>(mGraphLibraryState().host.hResources);
  // The tool index becomes the control id, which Redraw, DrawButton and the WM_ACTIVATE case rely
  // on to find a button.
  for (int tool = 0; tool < kButtons; ++tool)
    CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kPlaces[tool].x,
                    ButtonTop(kPlaces[tool].row), kButtonSize, kButtonSize, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(tool)), instance, nullptr);
  mGECreateCloseBox(window);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  mGEPaintStrip(window, dc, GetActiveWindow() == window);
  // A frame line left of and above the buttons.
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  // One pixel above the first row, which ButtonTop puts at the strip height + 5.
  const int top = mGEStripHeight() + 4;
  // One stroke from the bottom left up to the corner, then right to x = 58. LineTo leaves out its
  // end point, so the last pixel drawn is 57.
  MoveToEx(dc, 2, top + 4 * kButtonSize + 1, nullptr);
  LineTo(dc, 2, top);
  LineTo(dc, 3 + 2 * kButtonSize + 1, top);
  SelectObject(dc, old);
  EndPaint(window, &paint);
}

void Close() {
  mGEHideToolPalette();
  // Clears the active book's own setting as well as hiding the window; with no active book there
  // is nothing to record.
  if (GEBOOK* book = mEditorState().pgeb) book->bToolPalette = 0;
  mGEResetFocus();
}

INT_PTR CALLBACK ToolPaletteProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_INITDIALOG:
      Open(window);
      // FALSE keeps the dialog manager from setting the default focus itself.
      return FALSE;
    case WM_PAINT:
      Paint(window);
      return TRUE;
    case WM_ERASEBKGND:
      return mGEPaletteFrameMessage(window, message, w);
    case WM_NCACTIVATE:
    case WM_ACTIVATE:
      mGEPaletteFrameMessage(window, message, w);
      // Returning FALSE afterwards lets the default dialog handling of activation go on.
      if (message == WM_ACTIVATE && LOWORD(w) != WA_INACTIVE) SetFocus(GetDlgItem(window, T().current));
      return FALSE;
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
      return TRUE;
    case WM_COMMAND:
      // Clicks on tool buttons also arrive here and are ignored, since DrawButton has already
      // posted the choice.
      if (LOWORD(w) == kCloseBoxId && HIWORD(w) == BN_CLICKED) Close();
      return TRUE;
    case kChooseTool:
      mGEChooseTool(static_cast<INT2>(w));
      return TRUE;
    default:
      return FALSE;
  }
}
}  // namespace

HWND mGEToolPaletteWindow() { return T().window; }

INT4 mGECreateToolPalette() { return mGEOpenPaletteWindow(T().window, "Gpalette", &ToolPaletteProc); }
void mGEShowToolPalette() { mGEShowPaletteWindow(T().window, true); }
void mGEHideToolPalette() { mGEShowPaletteWindow(T().window, false); }
void mGEDestroyToolPalette() { mGEDestroyPaletteWindow(T().window); }

// Moves the palette to a tool without calling mGEChooseTool. Works before the window exists too:
// only the state changes then.
void mSetTool(INT2 tool) {
  ToolPaletteState& t = T();
  if (tool < 0 || tool >= kButtons || tool == t.current) return;
  t.settingTool = true;
  MakeCurrent(tool);
  // Paints at once, while settingTool is still set; the flag must not be cleared before this
  // returns.
  if (t.window) UpdateWindow(t.window);
  t.settingTool = false;
}

// Reads the pressed flags rather than current. The lowest pressed index wins, and 0, the arrow, is
// the answer when none is set.
INT2 mGECurrentPaletteTool() {
  for (INT2 tool = 0; tool < kButtons; ++tool)
    if (T().pressed[tool]) return tool;
  return 0;
}
