// The Brushing Palette window (see BrushPalette.h).
#define QVX_MODULE "BrushPal"
#include "graph/elements/BrushPalette.h"

#include <windows.h>

#include <algorithm>

#include "compute/WindowSideState.h"
#include "graphlib/GraphLibraryServices.h"
#include "qvxbase.h"
#include "qvxservice.h"

namespace {

// In pixels. It is both the width of the close button and the left edge of the part of the strip
// that drags the window.
constexpr int kCloseWidth = 12;

// What the window procedure and the functions called from outside share. mBrushCreatePalette
// stores the wanted size here and makes the dialog, whose WM_INITDIALOG runs Create, which fills
// in the window handles and the fixed width. Null handles mean that there is no palette, and the
// functions below test for that. The two handlers and the overflow flag outlive the window:
// mBrushDestroyPalette does not reset them.
struct PaletteState {
  HWND window = nullptr;
  HWND list = nullptr;
  HWND header = nullptr;
  INT4 columns = 0, lines = 0;  // the wanted size in characters at creation
  // Character height of the fixed font, set by Create. Layout uses it as the height of the header.
  INT4 lineHeight = 0;
  INT4 fixedWidth = 0;  // the only width the user's sizing allows
  HHOOK hook = nullptr;
  // Counts the UseHook calls not yet matched by ReleaseHook. The hook is set at the step from 0 to
  // 1 and removed at the step from 1 to 0.
  INT4 hookCount = 0;
  bool active = false;
  BrushPaletteSelectionHandler onSelection = nullptr;
  BrushPaletteSelectionHandler onRebuild = nullptr;
  // Set when the list box reports LBN_ERRSPACE. It stays set until mBrushSetPaletteListOverflow
  // clears it.
  MBOOL overflow = MFALSE;
};
PaletteState& P() {
  static PaletteState state;
  return state;
}

// The palette paints its own narrow caption in the client area, a third of the system's caption
// height: 24 pixels give 8.
INT4 StripHeight() { return GetSystemMetrics(SM_CYCAPTION) / 3; }

// The fixed-pitch font's average character width and character height.
void FontSize(INT4& width, INT4& height) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  // The old font goes back before the release, because a device context must not be released with
  // a changed selection.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  width = metrics.tmAveCharWidth;
  height = metrics.tmHeight;
}

// constinit has the slot initialised at compile time, so the start-up code of another file can
// already use it, whatever the order of initialisation.
constinit ServiceSlot<BrushPalettePreferences> g_preferences;

// A palette preference of the graph window library (0 while it is not loaded).
INT4 Preference(const char* name) {
  auto get = mGraphLibraryExportAs<INT4 (*)()>(name);
  return get ? get() : 0;
}

// Sees the messages that a dialog's own message loop fetches, which the program's main loop never
// gets. Returning 1 marks the press on the strip as handled, since mIsBrushPaletteFilterMessage
// has already posted its replacement.
LRESULT CALLBACK FilterHook(int code, WPARAM w, LPARAM l) {
  if (code == MSGF_DIALOGBOX && l && mIsBrushPaletteFilterMessage(code, reinterpret_cast<MSG*>(l))) return 1;
  return CallNextHookEx(P().hook, code, w, l);
}

void UseHook() {
  PaletteState& p = P();
  // The hook covers the calling thread only, so the palette has to be created on the thread that
  // runs its messages.
  if (p.hookCount++ == 0) p.hook = SetWindowsHookExA(WH_MSGFILTER, &FilterHook, nullptr, GetCurrentThreadId());
}

void ReleaseHook() {
  PaletteState& p = P();
  if (p.hookCount == 0) return;
  if (p.hookCount == 1 && p.hook) {
    UnhookWindowsHookEx(p.hook);
    p.hook = nullptr;
  }
  --p.hookCount;
}

// Stacks the strip, a gap of 2 pixels, the header and the list. With a strip of 8 and a line
// height of 16, the header starts at 10 and the list at 26, and a client height of 200 leaves the
// list 174. A window too low for the list gives it height 0 instead of a negative one. The handles
// are tested because WM_SIZE can arrive before Create has made the controls.
void Layout(HWND window) {
  PaletteState& p = P();
  RECT client{};
  GetClientRect(window, &client);
  const INT4 top = StripHeight() + 2;
  if (p.header) MoveWindow(p.header, 3, top, client.right - 3, p.lineHeight, TRUE);
  if (p.list)
    MoveWindow(p.list, 0, top + p.lineHeight, client.right, std::max<LONG>(0, client.bottom - top - p.lineHeight),
               TRUE);
}

void Paint(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, GetSysColorBrush(P().active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 0, StripHeight(), nullptr);
  LineTo(dc, client.right, StripHeight());
  SelectObject(dc, old);
  EndPaint(window, &paint);
}

// The close button: the host's bitmap "bClose", or "bClosed" while it is pressed or
// has the focus; a plain button face while the program has no such bitmap.
void DrawCloseButton(const DRAWITEMSTRUCT& item) {
  // The focus counts as pressed too, so the button keeps its pressed look until the focus moves
  // on.
  const bool down = (item.itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
  HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(item.hwndItem, GWLP_HINSTANCE));
  if (HBITMAP bitmap = LoadBitmapA(module, down ? "bClosed" : "bClose")) {
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right - item.rcItem.left,
           item.rcItem.bottom - item.rcItem.top, memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the memory context before it can be deleted. It is loaded anew at
    // each drawing, so without the deletion each drawing would leave one behind.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  } else {
    RECT r = item.rcItem;
    FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(item.hDC, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  // A press that has ended gives the focus to the list.
  if ((item.itemAction & ODA_SELECT) && !(item.itemState & ODS_SELECTED) && P().list) SetFocus(P().list);
}

// Sizes the window and makes its controls. A preferred size below 1 is replaced by one worked out
// from the font: 30 columns of 8 pixels with a frame of 4 and a scroll bar of 17 give 2 * 4 + 17 +
// 240 = 265. The height is found likewise from the lines, and the header takes up one of them. The
// controls start with makeshift sizes, which Layout corrects at the end.
void Create(HWND window) {
  PaletteState& p = P();
  p.window = window;
  SetWindowTextA(window, "Brushing Palette");
  INT4 charWidth = 0, charHeight = 0;
  FontSize(charWidth, charHeight);
  p.lineHeight = charHeight;
  BrushPalettePreferences& preferences = mBrushPalettePreferences();
  INT4 width = preferences.width();
  if (width < 1) width = 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL) + charWidth * p.columns;
  INT4 height = preferences.height();
  if (height < 1)
    height = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 3 + charHeight * p.lines + 2;
  HINSTANCE module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
  const INT4 top = StripHeight() + 2;
  p.header = CreateWindowExA(0, "STATIC", "    Row", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_LEFT, 3, top, 10,
                             charHeight, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBrushPaletteHeaderId)), module, nullptr);
  // LBS_SORT orders the lines as text, which suits row numbers padded to one width.
  // LBS_USETABSTOPS expands the tabs that stand before the row when row numbers are hidden.
  // LBS_NOTIFY is needed for the LBN_SELCHANGE that Command waits for.
  p.list = CreateWindowExA(0, "LISTBOX", "",
                           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_DISABLENOSCROLL | LBS_EXTENDEDSEL |
                               LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT,
                           0, top + charHeight, 10, 10, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBrushPaletteListId)), module, nullptr);
  CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kCloseWidth, StripHeight(), window,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBrushPaletteCloseId)), module, nullptr);
  const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT));
  SendMessageA(p.header, WM_SETFONT, font, 0);
  SendMessageA(p.list, WM_SETFONT, font, 0);
  // The place the preferences give for that size.
  const INT4 y = preferences.y();
  const INT4 x = preferences.x();
  // Until this is set, WM_GETMINMAXINFO leaves the system's limits alone. It is set before
  // SetWindowPos, which can itself send that message.
  p.fixedWidth = width;
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout(window);
}

void Command(HWND window, WPARAM w) {
  const INT4 id = LOWORD(w), code = static_cast<SHORT>(HIWORD(w));  // LBN_ERRSPACE is -2
  if (id == kBrushPaletteCloseId && code == BN_CLICKED) {
    // Closing only hides the window, so the lines, the selection and the hook stay for the next
    // mShowBrushPalette.
    ShowWindow(window, SW_HIDE);
  } else if (id == kBrushPaletteListId && code == LBN_SELCHANGE) {
    if (P().onSelection) P().onSelection();
  } else if (id == kBrushPaletteListId && code == LBN_ERRSPACE) {
    P().overflow = MTRUE;
  }
}

// A dialog procedure returns TRUE for a message it has dealt with and FALSE to leave it to the
// dialog manager.
INT_PTR CALLBACK PaletteProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_INITDIALOG:
      Create(window);
      return FALSE;  // the palette takes no focus at its opening
    case WM_SIZE:
      Layout(window);
      return TRUE;
    case WM_NCACTIVATE:
      // The strip's colour shows whether the palette is active, so each change of activation has
      // to repaint it.
      P().active = w != 0;
      InvalidateRect(window, nullptr, FALSE);
      return FALSE;  // the frame is drawn as usual
    case WM_ACTIVATE:
      P().active = LOWORD(w) != WA_INACTIVE;
      InvalidateRect(window, nullptr, FALSE);
      return FALSE;
    case WM_ERASEBKGND:
      // A dialog procedure hands a message's result over through DWLP_MSGRESULT. The 1 says that
      // the background is erased: Paint fills the whole client area itself, and erasing first
      // would flicker.
      SetWindowLongPtrA(window, DWLP_MSGRESULT, 1);
      return TRUE;
    case WM_PAINT:
      Paint(window);
      return TRUE;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(l);
      // Equal minimum and maximum widths let the user change the height only.
      if (P().fixedWidth > 0) info->ptMinTrackSize.x = info->ptMaxTrackSize.x = P().fixedWidth;
      return TRUE;
    }
    case WM_DRAWITEM:
      if (w == static_cast<WPARAM>(kBrushPaletteCloseId)) {
        DrawCloseButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      Command(window, w);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// These four ask the graph window library by export name at each call. A width or height below 1
// makes Create work out the size itself, while x and y are used as they come, 0 included.
INT4 BrushPalettePreferences::width() { return Preference("mGetBrushPaletteWidth"); }
INT4 BrushPalettePreferences::height() { return Preference("mGetBrushPaletteHeight"); }
INT4 BrushPalettePreferences::x() { return Preference("mGetBrushPaletteX"); }
INT4 BrushPalettePreferences::y() { return Preference("mGetBrushPaletteY"); }
BrushPalettePreferences& mBrushPalettePreferences() { return g_preferences.get(); }
void mSetBrushPalettePreferences(BrushPalettePreferences* preferences) { g_preferences.install(preferences); }

// Returns the list, not the window. If a palette exists it is only shown again, and the owner,
// columns and lines passed are ignored.
MHWND mBrushCreatePalette(MHWND owner, INT4 columns, INT4 lines) {
  PaletteState& p = P();
  if (p.window) {
    ShowWindow(p.window, SW_SHOWNOACTIVATE);
    return p.list;
  }
  // These must be stored before CreateDialogParamA, because Create reads them during that call.
  p.columns = columns;
  p.lines = lines;
  p.active = false;
  HWND made = CreateDialogParamA(GetModuleHandleA(nullptr), "Gbrushpalette", static_cast<HWND>(owner), &PaletteProc, 0);
  if (!made) return nullptr;
  UseHook();
  return p.list;
}

// Creates the palette at first use. SW_SHOWNOACTIVATE leaves the activation with the window that
// has it.
void mShowBrushPalette(void) {
  // Owned by the frame window, the MDI client's parent.
  HWND client = static_cast<HWND>(mGetMDIClient());
  if (!P().window) mBrushCreatePalette(client ? GetParent(client) : nullptr, 0, 0);
  if (P().window) ShowWindow(P().window, SW_SHOWNOACTIVATE);
}

void mHideBrushPalette(void) {
  if (P().window) ShowWindow(P().window, SW_HIDE);
}

void mBrushDestroyPalette(void) {
  PaletteState& p = P();
  if (!p.window) return;
  // The handles are cleared only afterwards, since DestroyWindow still sends messages to
  // PaletteProc. Clearing fixedWidth frees the next palette from the old width.
  DestroyWindow(p.window);
  p.window = p.list = p.header = nullptr;
  p.fixedWidth = 0;
  ReleaseHook();
}

void mBrushEnablePaletteList(void) {
  if (P().list) EnableWindow(P().list, TRUE);
}
void mBrushDisablePaletteList(void) {
  if (P().list) EnableWindow(P().list, FALSE);
}
MHWND mBrushPaletteList(void) { return P().list; }
MHWND mBrushPaletteWindow(void) { return P().window; }

void mBrushSetPaletteHeader(const char* text) {
  if (P().header) SetWindowTextA(P().header, text ? text : "");
}

// Makes the window wide enough for lines of that many characters, with half a character to spare:
// 30 characters of 8 pixels, a frame of 4, a border of 1 and a scroll bar of 17 give 8 + 1 + 17 +
// 240 + 4 = 270.
void mBrushFitPaletteWidth(INT4 characters) {
  PaletteState& p = P();
  if (!p.window) return;
  INT4 charWidth = 0, charHeight = 0;
  FontSize(charWidth, charHeight);
  const INT4 width = 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER) +
                     GetSystemMetrics(SM_CXVSCROLL) + characters * charWidth + charWidth / 2;
  RECT r{};
  GetWindowRect(p.window, &r);
  if (r.right - r.left == width) return;
  // Set before the resize, because WM_GETMINMAXINFO would otherwise still hold the window to the
  // old width.
  p.fixedWidth = width;
  SetWindowPos(p.window, nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT4 mIsBrushPaletteDlgMessage(struct tagMSG* message) {
  HWND window = P().window;
  return window && message && IsDialogMessageA(window, message) ? 1 : 0;
}

// Turns a left press on the strip into a press on a caption, so that Windows moves the palette.
// Presses on the controls carry another window handle and do not count. With a strip of 8, y up to
// 9 is accepted, which takes in the gap above the header; x must be at least 12, beyond the close
// button.
INT4 mIsBrushPaletteFilterMessage(INT4, struct tagMSG* message) {
  HWND window = P().window;
  if (!window || !message || message->hwnd != window || message->message != WM_LBUTTONDOWN) return 0;
  // The coordinates are signed 16-bit values, so they go through SHORT to keep negative ones
  // negative.
  const INT4 x = static_cast<SHORT>(LOWORD(message->lParam)), y = static_cast<SHORT>(HIWORD(message->lParam));
  if (x < kCloseWidth || y > StripHeight() + 1) return 0;
  POINT screen{x, y};
  // WM_NCLBUTTONDOWN expects screen coordinates, while the press came in client coordinates.
  ClientToScreen(window, &screen);
  PostMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
  return 1;
}

// One handler is held at a time: a new one replaces the last, and null switches the call off.
void mBrushSetPaletteSelectionHandler(BrushPaletteSelectionHandler handler) { P().onSelection = handler; }
void mBrushSetPaletteRebuildHandler(BrushPaletteSelectionHandler handler) { P().onRebuild = handler; }
void mBrushRebuildPalette(void) {
  if (P().onRebuild) P().onRebuild();
}
// Index -1 deselects every line. A list box sends no LBN_SELCHANGE for a selection changed by
// message, so the handler is called directly.
void mBrushClearPaletteSelection(void) {
  if (P().list) SendMessageA(P().list, LB_SETSEL, FALSE, -1);
  if (P().onSelection) P().onSelection();
}

MBOOL mBrushPaletteListOverflow(void) { return P().overflow; }
void mBrushSetPaletteListOverflow(MBOOL overflow) { P().overflow = overflow ? MTRUE : MFALSE; }

INT4 mKeepBrushPaletteExports() { return 1; }
