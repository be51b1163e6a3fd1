// What the editor's two palettes share: the thin caption strip with its close
// box, host bitmaps, the thread's message-filter hook that turns presses into
// caption drags and popup requests, the host loops' palette message test, and the
// palettes' places for the preferences.
#include <windows.h>

#include <algorithm>

#include "GraphLibraryState.h"
#include "GraphPreferences.h"
#include "HostCalls.h"
#include "editor/EditorPalettes.h"
#include "qvxgraf.h"

namespace {
// The button's child id, passed to CreateWindowExA in the menu argument, so it is what identifies
// the box in the palette's WM_COMMAND and WM_DRAWITEM.
constexpr int kCloseBoxId = 10;
// In pixels. It is both the button's width and the x from which a press on the strip counts as a
// caption drag, so the two areas meet without a gap.
constexpr int kCloseBoxWidth = 12;

// One hook serves both palettes: `users` counts the palette windows created and not yet destroyed,
// and the hook lives from the first of them to the last.
struct HookState {
  HHOOK hook = nullptr;
  int users = 0;
};
HookState& Hook() {
  static HookState state;
  return state;
}

using BrushFilter = INT4 (*)(INT4, MSG*);
using BrushDialogMessage = INT4 (*)(MSG*);

// IsDialogMessage passes messages through this hook as MSGF_DIALOGBOX before it handles them. A
// result of 1 tells it that the message is used up, so a press the hook has replaced does not also
// reach the palette in its old form.
LRESULT CALLBACK PaletteHookProc(int code, WPARAM w, LPARAM l) {
  if (code == MSGF_DIALOGBOX && l) {
    MSG* message = reinterpret_cast<MSG*>(l);
    // The host's brush palette has the first word.
    if (auto filter = reinterpret_cast<BrushFilter>(mFindHostExport("mIsBrushPaletteFilterMessage")))
      if (filter(code, message)) return 1;
    MSG out{};
    if (mGERewritePaletteMessage(*message, out)) {
      // The replacement is posted while the original press is swallowed. It cannot be rewritten a
      // second time, because mGERewritePaletteMessage takes nothing but WM_LBUTTONDOWN.
      PostMessageA(out.hwnd, out.message, out.wParam, out.lParam);
      return 1;
    }
  }
  return CallNextHookEx(Hook().hook, code, w, l);
}

// Returning FALSE ends the enumeration at the first window with exactly this caption, case
// included. When no window matches, the caller's handle keeps the null it started with.
BOOL CALLBACK FindBrushPalette(HWND window, LPARAM found) {
  char caption[64] = {};
  GetWindowTextA(window, caption, sizeof caption);
  if (lstrcmpA(caption, "Brushing Palette") == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The palette's normal (restored) place on the desktop, and whether it shows.
bool PlaceOf(HWND window, RECT& place, INT4& visible) {
  // On failure neither `place` nor `visible` is written, which lets mGEGetPaletteLayout use one
  // pair of variables for all three palettes and copy them only on success.
  if (!window || !IsWindow(window)) return false;
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement requires the structure's length to be filled in beforehand.
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window, &placement)) return false;
  place = placement.rcNormalPosition;
  visible = IsWindowVisible(window) ? 1 : 0;
  return true;
}
}  // namespace

// A third of the caption height plus one row for the black line. A caption of 23 pixels gives 23 /
// 3 + 1 = 8: colour in rows 0 to 6, the line in row 7.
INT4 mGEStripHeight() { return GetSystemMetrics(SM_CYCAPTION) / 3 + 1; }

void mGEPaintStrip(HWND palette, HDC dc, bool active) {
  RECT client{};
  GetClientRect(palette, &client);
  const INT4 strip = mGEStripHeight();
  RECT bar{0, 0, client.right, strip - 1};
  // The system brush and the stock pen belong to Windows, so neither is deleted; the DC just gets
  // its former pen back.
  HBRUSH brush = GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  FillRect(dc, &bar, brush);
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 0, strip - 1, nullptr);
  LineTo(dc, client.right, strip - 1);
  SelectObject(dc, old);
}

// Owner-drawn, so its picture comes from mGEDrawCloseBox when the palette is asked to draw the
// item. It is one pixel lower than the strip, which leaves the black line visible below it.
void mGECreateCloseBox(HWND palette) {
  CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kCloseBoxWidth, mGEStripHeight() - 1,
                  palette, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseBoxId)),
                  static_cast<HINSTANCE>(mGraphLibraryState().host.hResources), nullptr);
}

// A negative width or height stands for the bitmap's full size. The size is then cut to what lies
// beyond the source point: a bitmap 32 wide with srcX 24 and width -1 copies min(32, 32 - 24) = 8
// columns. False means that the bitmap could not be loaded; a source point outside it copies
// nothing and still gives true.
bool mGEDrawHostBitmap(HDC dc, const char* name, INT4 x, INT4 y, INT4 srcX, INT4 srcY, INT4 width, INT4 height) {
  HBITMAP bitmap = LoadBitmapA(static_cast<HINSTANCE>(mGraphLibraryState().host.hResources), name);
  if (!bitmap) return false;
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  // No more than the bitmap holds from the source point on.
  const INT4 w = std::min(width < 0 ? info.bmWidth : width, info.bmWidth - srcX);
  const INT4 h = std::min(height < 0 ? info.bmHeight : height, info.bmHeight - srcY);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  if (w > 0 && h > 0) BitBlt(dc, x, y, w, h, memory, srcX, srcY, SRCCOPY);
  // The bitmap has to leave the memory DC before it is deleted, since GDI does not delete a bitmap
  // that is still selected.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return true;
}

void mGEDrawCloseBox(const DRAWITEMSTRUCT& item) {
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  RECT r = item.rcItem;
  // The face colour goes down first, so a bitmap smaller than the button leaves no old pixels
  // around it. If the bitmap cannot be loaded, a drawn edge stands in for it.
  FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (!mGEDrawHostBitmap(item.hDC, pressed ? "bClosed" : "bClose", 0, 0))
    DrawEdge(item.hDC, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

// `window` is the caller's own handle and decides the path: an existing palette is shown again and
// does not count as another hook user, while a null one is created. The result is 0 when the
// dialog cannot be created.
INT4 mGEOpenPaletteWindow(HWND& window, const char* templateName, DLGPROC procedure) {
  if (window) {
    mGEShowPaletteWindow(window, true);
    return 1;
  }
  const GraphLibraryState& s = mGraphLibraryState();
  HWND made = CreateDialogParamA(static_cast<HINSTANCE>(s.host.hResources), templateName,
                                 static_cast<HWND>(s.host.hWndFrame), procedure, 0);
  if (!made) return 0;
  window = made;  // the procedure has kept it at its opening already
  mGEUsePaletteHook(true);
  return 1;
}

// Showing without activation leaves the keyboard focus where it was, for example in the graph
// window.
void mGEShowPaletteWindow(HWND window, bool show) {
  if (window) ShowWindow(window, show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// The null test and the reset keep a second call from giving up a hook user that was never
// counted, so one creation is matched by one release.
void mGEDestroyPaletteWindow(HWND& window) {
  if (!window) return;
  DestroyWindow(window);
  window = nullptr;
  mGEUsePaletteHook(false);
}

bool mGEPaletteFrameMessage(HWND palette, UINT message, WPARAM w) {
  if (message == WM_ERASEBKGND) {
    RECT r{};
    GetClientRect(palette, &r);
    FillRect(reinterpret_cast<HDC>(w), &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    // A dialog procedure returns its value through DWLP_MSGRESULT; 1 says the background is
    // already erased, so the default colour is not painted over the gray.
    SetWindowLongPtrA(palette, DWLP_MSGRESULT, 1);
    return true;
  }
  // The strip's colour shows the activation state, so it must be repainted when that changes. The
  // function still gives false, which lets the usual handling of the message go on.
  if (message == WM_NCACTIVATE || message == WM_ACTIVATE) {
    RECT strip{0, 0, 100, mGEStripHeight()};
    InvalidateRect(palette, &strip, FALSE);
  }
  return false;
}

// ------------------------------------------------------------------------ hook
void mGEUsePaletteHook(bool use) {
  HookState& h = Hook();
  if (use) {
    // The thread id limits the hook to this thread, so no module handle is needed. The count rises
    // even when the installation fails.
    if (h.users++ == 0)
      h.hook = SetWindowsHookExA(WH_MSGFILTER, &PaletteHookProc, nullptr, GetCurrentThreadId());
    return;
  }
  // A release without a matching use is ignored, so the count cannot fall below zero.
  if (h.users == 0) return;
  if (--h.users == 0 && h.hook) {
    UnhookWindowsHookEx(h.hook);
    h.hook = nullptr;
  }
}

bool mGEPaletteHookInstalled() { return Hook().hook != nullptr; }

// `out` is meaningful only when the result is true. With a strip of 8 pixels, a press at (40, 3)
// becomes a caption press and Windows runs its own move loop; a press at (40, 20) goes on to the
// cell test if it hit the attribute palette.
bool mGERewritePaletteMessage(const MSG& message, MSG& out) {
  HWND tools = mGEToolPaletteWindow(), attributes = mGEAttributePaletteWindow();
  // A palette that is not open may have a null handle, so a message without a window must be
  // turned away before the comparison below could match it.
  if (message.message != WM_LBUTTONDOWN || !message.hwnd) return false;
  if (message.hwnd != tools && message.hwnd != attributes) return false;
  const INT4 x = static_cast<SHORT>(LOWORD(message.lParam)), y = static_cast<SHORT>(HIWORD(message.lParam));
  out = message;
  // A press on the strip right of the close box drags the palette by its caption.
  if (y >= 0 && y < mGEStripHeight() && x >= kCloseBoxWidth) {
    POINT screen{x, y};
    // Non-client mouse messages carry screen coordinates, whereas WM_LBUTTONDOWN carries client
    // ones.
    ClientToScreen(message.hwnd, &screen);
    out.message = WM_NCLBUTTONDOWN;
    out.wParam = HTCAPTION;
    out.lParam = MAKELPARAM(screen.x, screen.y);
    return true;
  }
  if (message.hwnd != attributes) return false;
  // Below, the tick difference is read as signed, so it stays right when the tick count wraps.
  // With a last popup tick of 5010, a press stamped 5000 gives 10 and is left alone; one stamped
  // 5200 gives -190 and may open the popup.
  const INT4 cell = mGEAttributeCellAt(x, y);
  if (cell < 0) return false;
  // The press that dismissed this cell's popup does not open it again.
  if (cell == mGELastPopupCell() && static_cast<LONG>(mGELastPopupTick() - message.time) >= 0) return false;
  INT2 cls = 0;
  UINT popup = 0;
  if (!mGEAttributeCellPress(cell, cls, popup)) return false;
  // The class is set before the popup request is posted, so it is in place when the palette
  // handles that request. The cell number travels in wParam.
  mGESetPaletteAttributeClass(cls);
  out.message = popup;
  out.wParam = static_cast<WPARAM>(cell);
  return true;
}

// A result of 1 means that the message is used up and the calling loop must not dispatch it. The
// brush palette and the wait dialog get their turn after both editor palettes have declined.
INT4 mGEIsPaletteMessage(struct tagMSG* message) {
  if (!message) return 0;
  for (HWND palette : {mGEToolPaletteWindow(), mGEAttributePaletteWindow()})
    if (palette && IsDialogMessageA(palette, message)) return 1;
  if (auto brush = reinterpret_cast<BrushDialogMessage>(mFindHostExport("mIsBrushPaletteDlgMessage")))
    if (brush(message)) return 1;
  // The graph server's loop also gives the TooManyGraphs wait its dialog keys here.
  return mNonmodalMsgMessage(message);
}

// ---------------------------------------------------------- places, visibility
HWND mGEBrushPaletteWindow() {
  // The handle is looked up afresh on each call and not stored, so a brush palette closed in the
  // meantime simply gives null.
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindBrushPalette, reinterpret_cast<LPARAM>(&found));
  return found;
}

INT4 mGEIsToolPaletteVisible() {
  HWND w = mGEToolPaletteWindow();
  return w && IsWindowVisible(w) ? 1 : 0;
}
INT4 mGEIsAttributePaletteVisible() {
  HWND w = mGEAttributePaletteWindow();
  return w && IsWindowVisible(w) ? 1 : 0;
}
INT4 mGEIsBrushPaletteVisible() {
  HWND w = mGEBrushPaletteWindow();
  return w && IsWindowVisible(w) ? 1 : 0;
}

// A palette that does not exist keeps its earlier values in the live preferences, so its last
// known place is not lost. For the brush palette the size is recorded as well as the position.
void mGEGetPaletteLayout() {
  GRAPHPREFS& live = mGraphPreferenceState().live;
  RECT place{};
  INT4 visible = 0;
  if (PlaceOf(mGEToolPaletteWindow(), place, visible)) {
    live.XToolPalette = place.left;
    live.YToolPalette = place.top;
    live.ToolPaletteVisible = visible;
  }
  if (PlaceOf(mGEAttributePaletteWindow(), place, visible)) {
    live.XAttributePalette = place.left;
    live.YAttributePalette = place.top;
    live.AttributePaletteVisible = visible;
  }
  if (PlaceOf(mGEBrushPaletteWindow(), place, visible)) {
    live.XBrushingPalette = place.left;
    live.YBrushingPalette = place.top;
    live.WidthBrushingPalette = place.right - place.left;
    live.HeightBrushingPalette = place.bottom - place.top;
    live.BrushingPaletteVisible = visible;
  }
}

// Mode 1 is the one mode with editor palettes; elsewhere both are hidden whatever the two flags
// say. Creation comes before showing because the palette may not exist yet.
void mGEShowPalettesForMode(INT2 mode, INT4 toolPalette, INT4 attrPalette) {
  if (mode == 1 && toolPalette) {
    mGECreateToolPalette();
    mGEShowToolPalette();
  } else {
    mGEHideToolPalette();
  }
  if (mode == 1 && attrPalette) {
    mGECreateAttributePalette();
    mGEShowAttributePalette();
  } else {
    mGEHideAttributePalette();
  }
}
