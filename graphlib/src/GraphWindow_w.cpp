// The window procedures of the graph window and its container, their class
// registration and the creation of the MDI child (see GraphWindowWnd.h).
#include <windows.h>

#include <algorithm>
#include <string>

#include "GraphCommands.h"
#include "GraphLibraryState.h"
#include "GraphOptiPlot.h"
#include "GraphPalette.h"
#include "GraphWindowWnd.h"
#include "HostCalls.h"
#include "editor/EditorBook.h"
#include "editor/EditorMove.h"
#include "editor/EditorPalettes.h"
#include "editor/EditorFigures.h"
#include "editor/EditorTextBox.h"
#include "editor/EditorTools.h"
#include "editor/EditorSelection.h"
#include "shared/graph/DrawWrappers.h"
#include "qvxbase.h"
#include "qvxgraf.h"

namespace {
GraphLibraryState& S() { return mGraphLibraryState(); }
GraphWindowState& W() { return mGraphWindowState(); }
constexpr int kContainerId = 101;
// The frame's Cancel command (the toolbar's): it raises the interpreter's cancel request.
constexpr WPARAM kFrameCancelCommand = 11031;

GRAPHWIN* EntryOf(HWND window) {
  if (!W().table) return nullptr;
  for (INT4 i = 0; i < S().graphCount + 1 && i < kGraphTableSize; ++i)
    if ((*W().table)[static_cast<size_t>(i)].hWnd == window) return &(*W().table)[static_cast<size_t>(i)];
  return nullptr;
}

SIZE FittedSize(float aspect, int width, int height) {
  HDC screen = GetDC(nullptr);
  const INT4 ax = GetDeviceCaps(screen, ASPECTX), ay = GetDeviceCaps(screen, ASPECTY);
  ReleaseDC(nullptr, screen);
  INT4 w = width, h = height;
  mGraphFitAspect(aspect, ax, ay, w, h);
  return {w, h};
}

SIZE ClientSizeOf(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

LRESULT OnCreate(HWND window) {
  // WM_MDICREATE is running: the entry is the free one the creation took.
  const INT4 index = mGraphFindSlot(nullptr);
  if (index < 0) return -1;
  GRAPHWIN& entry = (*W().table)[static_cast<size_t>(index)];
  const SIZE client = ClientSizeOf(window);
  const SIZE fitted = FittedSize(entry.fAspect, client.cx, client.cy);
  HWND container = CreateWindowExA(0, "GraphContainer", "", WS_CHILD | WS_VISIBLE, 0, 0, fitted.cx, fitted.cy, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kContainerId)),
                                   static_cast<HINSTANCE>(S().host.hResources), nullptr);
  if (!container) return -1;
  entry.hContainer = container;
  mGraphMakeCurrent(nullptr);  // the free entry is this window's while it is created
  // Without a book the graph is shown but cannot be edited.
  entry.hGEBook = mGECreateBook(container);
  if (!entry.hGEBook) mAssert("pgraphwin[nIndex].hGEBook != NULL", "GraphWnd", __LINE__, MFALSE, 0);
  return 0;
}

void OnSize(HWND window, WPARAM kind, int width, int height) {
  if (kind == SIZE_MINIMIZED) return;
  GRAPHWIN* entry = EntryOf(window);
  if (!entry || !entry->hContainer) return;
  HWND container = static_cast<HWND>(entry->hContainer);
  SIZE old = ClientSizeOf(container);
  const SIZE fitted = FittedSize(entry->fAspect, width, height);
  const bool larger = old.cx > width || old.cy > height;
  const bool smaller = old.cx < width && old.cy < height;
  if (larger || smaller) {
    // Moving a window invalidates only what it newly covers: the whole drawing is
    // new at the new size.
    MoveWindow(container, 0, 0, fitted.cx, fitted.cy, TRUE);
    InvalidateRect(container, nullptr, FALSE);
    if (kind == SIZE_MAXIMIZED && smaller) old = fitted;
  }
  BOOL maximized = FALSE;
  if (HWND client = static_cast<HWND>(S().host.hWndClient))
    SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
  if ((old.cx > fitted.cx || old.cy > fitted.cy) && !(kind == SIZE_RESTORED && maximized)) mDLUpdateDisplay();
}

void OnEraseBackground(HWND window, HDC dc) {
  RECT client{};
  GetClientRect(window, &client);
  HRGN outside = CreateRectRgnIndirect(&client);
  if (GRAPHWIN* entry = EntryOf(window); entry && entry->hContainer) {
    const SIZE c = ClientSizeOf(static_cast<HWND>(entry->hContainer));
    HRGN inside = CreateRectRgn(0, 0, c.cx, c.cy);
    CombineRgn(outside, outside, inside, RGN_DIFF);
    DeleteObject(inside);
  }
  FillRgn(dc, outside, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  DeleteObject(outside);
}

bool IsGraphWindow(HWND window) { return window && mGraphEntryOf(window) != nullptr; }

HWND ActiveChild() {
  HWND client = static_cast<HWND>(S().host.hWndClient);
  return client ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

// The graph context menu at the point of the client area of the graph window or
// its container; its command goes to the frame.
void ShowContextMenu(HWND window, POINT at) {
  HMENU popup = mGraphBuildContextMenu(EntryOf(window) ? window : GetParent(window));
  ClientToScreen(window, &at);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, static_cast<HWND>(S().host.hWndFrame), nullptr);
  DestroyMenu(popup);
}

// The context menu where Shift+F10 opens it: at the cursor, or at (1, 1) when the
// cursor is outside the client area.
void ShowContextMenuAtCursor(HWND window) {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(window, &at);
  RECT client{};
  GetClientRect(window, &client);
  if (!PtInRect(&client, at)) at = {1, 1};
  ShowContextMenu(window, at);
}

bool MenusAllowed(HWND graph) { return graph == ActiveChild() && mHostOKToDisplayPopupMenu() != 0; }

void ShowPalettesFor(const GRAPHWIN& entry) {
  INT2 mode = -1;
  INT4 tools = 0, attributes = 0;
  if (entry.hGEBook) {
    mGEUseBook(entry.hGEBook, 1);
    const GEBOOK& book = *mEditorState().pgeb;
    mode = book.nMode;
    tools = book.bToolPalette;
    attributes = book.bAttrPalette;
    mGEUseBook(entry.hGEBook, 0);
  }
  // Each editor palette shows in edit mode when the book asks for it.
  mGEShowPalettesForMode(mode, tools, attributes);
  // The host's brush palette shows in brush mode when the user keeps it shown.
  mHostShowBrushPalette(mode == 2 && S().brushPaletteVisible ? 1 : 0);
  if (mode >= 0) mHostStatusBarSetGraphMode(mode);
}

}  // namespace

void mGraphWindowActivated(MHWND graph, MHWND deactivated) {
  HWND window = static_cast<HWND>(graph);
  GRAPHWIN* entry = EntryOf(window);
  if (!entry) return;
  mGraphMakeCurrent(window);
  if (!IsGraphWindow(static_cast<HWND>(deactivated))) {
    mHostResetMenuBar(window);
    if (HWND client = static_cast<HWND>(S().host.hWndClient)) SendMessageA(client, WM_MDIREFRESHMENU, 0, 0);
  }
  if (entry->hGEBook && mGetActiveBook() != entry->hGEBook) {
    if (MHANDLE other = mGetActiveBook()) mGEActivateBook(other, 0);
    mGEActivateBook(entry->hGEBook, 1);
  }
  if (entry->hContainer && mGraphFrameIsActive()) SetFocus(static_cast<HWND>(entry->hContainer));
  // The focus goes to the container, not to this window, so its WM_SETFOCUS does not
  // tell the host: the toolbar takes the graph group on every activation here.
  mHostToolbarCustomize(window);
  ShowPalettesFor(*entry);
  mGEResetFocus();
  mHostSetCTRLDtoCurrent();
}

namespace {

void OnMdiActivate(HWND window, HWND deactivated, HWND activated) {
  GRAPHWIN* entry = EntryOf(window);
  if (!entry) return;
  if (activated != window) {
    if (!IsGraphWindow(activated)) {
      mGEHideToolPalette();
      mGEHideAttributePalette();
      if (auto hide = reinterpret_cast<void (*)()>(mFindHostExport("mHideBrushPalette"))) hide();
    }
    mGraphMakeCurrent(window);
    if (entry->hGEBook && mGetActiveBook() == entry->hGEBook) mGEActivateBook(entry->hGEBook, 0);
    mHostStatusBarSetGraphMode(-1);
    return;
  }
  mGraphWindowActivated(window, deactivated);
}

LRESULT CALLBACK GraphWndProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE:
      if (OnCreate(window) < 0) return -1;
      break;
    case WM_SIZE:
      OnSize(window, w, LOWORD(l), HIWORD(l));
      break;
    case WM_SETFOCUS:
      for (INT4 i = 0; i < S().graphCount; ++i)
        if ((*W().table)[static_cast<size_t>(i)].hWnd == window) W().activeGraph = static_cast<INT2>(i);
      if (GRAPHWIN* entry = EntryOf(window); entry && entry->hContainer && mGraphFrameIsActive())
        SetFocus(static_cast<HWND>(entry->hContainer));
      mHostToolbarCustomize(window);
      return 0;
    case WM_CLOSE:
      // While a graph is built no window closes. Closing the window being built
      // is the user's cancel of the build: the frame's Cancel command raises the
      // interpreter's cancel request, and the engine abandons the graph (and
      // closes its window) at its next check.
      if (!W().graphInProgress) {
        mGraphCloseOne(window, 1);
      } else if (window == W().building && S().host.hWndFrame) {
        SendMessageA(static_cast<HWND>(S().host.hWndFrame), WM_COMMAND, kFrameCancelCommand, 0);
      }
      return 0;
    case WM_ERASEBKGND:
      OnEraseBackground(window, reinterpret_cast<HDC>(w));
      return 1;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {150, 150};
      return 0;
    case WM_NCRBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (window != ActiveChild())
        SendMessageA(static_cast<HWND>(S().host.hWndClient), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
      break;
    case WM_NCRBUTTONUP:
      if (MenusAllowed(window) && w == HTCAPTION) break;  // the system menu opens there
      if (MenusAllowed(window) && w == HTSYSMENU) {
        HMENU popup = mGraphBuildSystemBoxMenu();
        TrackPopupMenu(popup, TPM_RIGHTBUTTON, static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l)), 0,
                       static_cast<HWND>(S().host.hWndFrame), nullptr);
        DestroyMenu(popup);
      }
      return 1;
    case WM_RBUTTONUP:
      if (!MenusAllowed(window)) return 1;
      ShowContextMenu(window, {static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))});
      return 0;
    case WM_SYSKEYUP:
      if (w == VK_F10 && GetKeyState(VK_SHIFT) < 0 && MenusAllowed(window)) {
        ShowContextMenuAtCursor(window);
        return 0;
      }
      break;
    case WM_COMMAND:
      if (LOWORD(w) == kCmdClose) {
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
      }
      if (LOWORD(w) == kCmdResetFactors) {
        if (GRAPHWIN* entry = EntryOf(window); entry && entry->pOptiPlot)
          PostMessageA(window, WM_SYSCOMMAND, kCmdResetFactors, 0);
        return 0;
      }
      if (mGraphCommand(window, LOWORD(w))) return 0;
      break;
    case WM_SYSCOMMAND:
      if ((w & 0xFFF0) == SC_CLOSE && GetWindowLongPtrA(window, 0) != 0) {
        // A graph served to a container: the embedding server closes the document.
        PostMessageA(static_cast<HWND>(S().host.hWndFrame), WM_COMMAND, 145, 0);
        return 0;
      }
      if (w == kCmdResetFactors) {
        if (auto* reset = reinterpret_cast<void (*)()>(mFindHostExport("mOptiPlotReset"))) reset();
        mDLUpdateDisplay();
        return 0;
      }
      break;
    case WM_MDIACTIVATE:
      OnMdiActivate(window, reinterpret_cast<HWND>(w), reinterpret_cast<HWND>(l));
      break;
    case WM_PALETTECHANGED:
      // Another window changed the system palette: map the graph's colours again.
      if (GRAPHWIN* entry = EntryOf(window); entry && entry->hContainer) {
        HWND changer = reinterpret_cast<HWND>(w), container = static_cast<HWND>(entry->hContainer);
        if (changer != window && changer != container) mGraphRealizeSharedPalette(container);
      }
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // An optimization plot scrolls by whole cells.
      mOptiPlotScroll(window, message == WM_VSCROLL, LOWORD(w), static_cast<INT2>(HIWORD(w)));
      return 0;
    default:
      break;
  }
  return DefMDIChildProcA(window, message, w, l);
}
}  // namespace

bool mGraphFrameIsActive() {
  HWND frame = static_cast<HWND>(S().host.hWndFrame);
  HWND active = GetActiveWindow();
  if (!frame || !active) return false;
  HWND top = active;
  while (HWND owner = GetWindow(top, GW_OWNER)) top = owner;
  return top == frame;
}

void mGraphFitContainer(const GRAPHWIN& entry) {
  if (!entry.hWnd || !entry.hContainer) return;
  const SIZE client = ClientSizeOf(static_cast<HWND>(entry.hWnd));
  const SIZE fitted = FittedSize(entry.fAspect, client.cx, client.cy);
  MoveWindow(static_cast<HWND>(entry.hContainer), 0, 0, fitted.cx, fitted.cy, TRUE);
}

MHWND mGraphCreateChild(const std::string& title, INT4 /*index*/, INT4 kind, bool hScroll, bool vScroll) {
  HWND client = static_cast<HWND>(S().host.hWndClient);
  if (!client) return nullptr;
  INT4 x = 0, y = 0, width = 0, height = 0;
  mGetGraphWindowPlacement(&x, &y, &width, &height);
  const int outerWidth =
      width + 2 * GetSystemMetrics(SM_CXFRAME) + (vScroll ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  const int outerHeight = height + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) +
                          (hScroll ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  GraphWindowState& w = W();
  if (w.firstWindow) {
    w.firstWindow = false;
    w.cascadeDx = w.cascadeDy =
        GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
  } else {
    w.cascadeX += w.cascadeDx;
    w.cascadeY += w.cascadeDy;
  }
  const SIZE area = ClientSizeOf(client);
  if (w.cascadeX < 0) w.cascadeX = area.cx - outerWidth;
  else if (w.cascadeX + outerWidth > area.cx) w.cascadeX = 0;
  if (w.cascadeY < 0) w.cascadeY = area.cy - outerHeight;
  else if (w.cascadeY + outerHeight > area.cy) w.cascadeY = 0;

  char sheet[256] = {};
  mHostCGetSpecWorksheetTitle(mHostCGetCurrentWorksheetHandle(), sheet, sizeof sheet);
  std::string caption = std::string(sheet) + ": " + title;
  caption.resize(std::min<size_t>(caption.size(), 255));

  MDICREATESTRUCTA create{};
  create.szClass = "GraphChild";
  create.szTitle = caption.c_str();
  create.hOwner = static_cast<HINSTANCE>(S().host.hResources);
  create.x = w.cascadeX;
  create.y = w.cascadeY;
  create.cx = outerWidth;
  create.cy = outerHeight;
  create.style = WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW | (hScroll ? WS_HSCROLL : 0) | (vScroll ? WS_VSCROLL : 0);
  HWND window = reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  if (!window) return nullptr;
  // The MDI client shows its new children; a graph stays hidden until it is drawn.
  ShowWindow(window, SW_HIDE);
  if (HMENU menu = GetSystemMenu(window, FALSE)) {
    ModifyMenuA(menu, 6, MF_BYPOSITION | MF_STRING, SC_CLOSE, "&Close Graph\tCtrl+W");
    if (kind == 2) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(menu, MF_STRING, 45002, "&Reset Factors to Optimal Settings\tCtrl+R");
    }
  }
  return window;
}

// ------------------------------------------------------------------ exports
INT4 mGraphRegisterWndClass(MMODULE instance, INT4 iconId) {
  WNDCLASSA wc{};
  wc.style = CS_BYTEALIGNCLIENT;
  wc.lpfnWndProc = &GraphWndProc;
  wc.cbWndExtra = sizeof(LONG_PTR);  // word 0: an embedded graph's advise sink (pointer-sized)
  wc.hInstance = static_cast<HINSTANCE>(instance);
  wc.hIcon = LoadIconA(static_cast<HINSTANCE>(instance), MAKEINTRESOURCEA(iconId));
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(mGetIndicatorFlag(2) ? WHITE_BRUSH : LTGRAY_BRUSH));
  wc.lpszClassName = "GraphChild";
  return RegisterClassA(&wc) ? 1 : 0;
}

namespace {

// The editable book of the container's graph window, switched in for `work`.
template <typename Work>
void WithEditableBook(HWND container, Work work) {
  HWND graph = GetParent(container);
  GRAPHWIN* entry = EntryOf(graph);
  if (!entry || !entry->hGEBook) return;
  mGraphMakeCurrent(graph);
  const bool active = mGetActiveBook() == entry->hGEBook;
  if (!active) mGEUseBook(entry->hGEBook, 1);
  if (mEditorState().pgeb->bEditable) work(*mEditorState().pgeb);
  if (!active) mGEUseBook(entry->hGEBook, 0);
}

// The cursor over the drawing by editor mode: the arrow, the handle cursor over a
// selection handle in edit and layout mode, the host's brushing cursor.
void SetResourceCursor(UINT4 id) {
  HCURSOR cursor = id ? LoadCursorA(static_cast<HINSTANCE>(S().host.hResources), MAKEINTRESOURCEA(id)) : nullptr;
  SetCursor(cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW));
}

bool SetContainerCursor(HWND container) {
  constexpr UINT4 kPumpCursor = 102;
  // While the host's message pump runs the graph waits for it.
  if (mHostInYieldLoop()) {
    SetResourceCursor(kPumpCursor);
    return true;
  }
  GRAPHWIN* entry = EntryOf(GetParent(container));
  if (!entry || !entry->hGEBook) return false;
  const bool active = mGetActiveBook() == entry->hGEBook;
  if (!active) mGEUseBook(entry->hGEBook, 1);
  const GEBOOK& book = *mEditorState().pgeb;
  const INT2 mode = book.nMode;
  const bool acting = book.bPolylineOpen || book.bPolygonOpen;
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(container, &at);
  INT4 index = 0;
  const bool onHandle = (mode == 1 || mode == 3) && mGEHitHandle(at, 0, &index);
  if (!active) mGEUseBook(entry->hGEBook, 0);
  if (mode == 2) {
    if (auto* brushing = reinterpret_cast<void (*)()>(mFindHostExport("mGESetBrushingCursor"))) {
      brushing();
      return true;
    }
  }
  SetResourceCursor(mGEClientCursor(mode, onHandle, acting));
  return true;
}

}  // namespace

UINT4 mGEClientCursor(INT2 mode, bool onHandle, bool acting) {
  constexpr UINT4 kHandleCursor = 202, kActionCursor = 203;
  if (mode != 1 && mode != 3) return 0;
  if (onHandle) return kHandleCursor;
  return acting ? kActionCursor : 0;
}

namespace {

bool OnContainerKey(HWND container, WPARAM key) {
  HWND graph = GetParent(container);
  bool handled = false;
  WithEditableBook(container, [&](GEBOOK& book) {
    handled = true;
    switch (key) {
      case VK_CANCEL:
        PostMessageA(static_cast<HWND>(S().host.hWndClient), WM_KEYDOWN, key, 0);
        break;
      case VK_DELETE:
        if (book.nSelCt > 0 && !(book.nSelData > 0 && !book.bDataUnlocked))
          PostMessageA(graph, WM_COMMAND, kCmdDelete, 0);
        break;
      case VK_APPS:
        if (MenusAllowed(graph)) ShowContextMenuAtCursor(container);
        break;
      case VK_F5:
        mDLToggleUpdateSuspension();
        mDLUpdateDisplay();
        break;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN: {
        const INT4 dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
        const INT4 dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
        mGENudgeSelection(dx, dy, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
        break;
      }
      case VK_F1:
        mHostWHelp(3, 0);
        break;
      case VK_F6:
        mGEToggleSnap();
        break;
      case VK_RETURN:
        if (book.nMode != 1) break;
        if (book.bPolylineOpen || book.bPolygonOpen) mEndModalAction();
        else mGEEditSelectedTexts();
        break;
      case VK_ESCAPE:
        if (book.nMode == 1) mGECancelFigure();
        break;
      default:
        handled = false;
        break;
    }
  });
  return handled;
}

}  // namespace

intptr_t __stdcall ContainerWndProc(MHWND window, UINT4 message, uintptr_t w, intptr_t l) {
  HWND container = static_cast<HWND>(window);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: {
      mGraphMakeCurrent(GetParent(container));
      const POINT at{static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))};
      WithEditableBook(container, [&](GEBOOK&) { mGEClick(static_cast<INT4>(w), at); });
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      // In edit mode a double click ends the figure being drawn and edits the
      // selected texts; elsewhere on an editable graph it enters edit mode.
      WithEditableBook(container, [](GEBOOK& book) {
        if (book.nMode != 1) {
          mGESetMode(1);
        } else if (book.bPolylineOpen || book.bPolygonOpen) {
          mEndModalAction();
        } else {
          mGEEditSelectedTexts();
        }
      });
      return 0;
    case WM_KEYDOWN:
      if (OnContainerKey(container, w)) return 0;
      break;
    case WM_SETCURSOR:
      if (LOWORD(l) == HTCLIENT && SetContainerCursor(container)) return TRUE;
      break;
    case WM_RBUTTONDOWN:
      if (HWND graph = GetParent(container); graph != ActiveChild())
        SendMessageA(static_cast<HWND>(S().host.hWndClient), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(graph), 0);
      return 0;
    case WM_RBUTTONUP:
      if (MenusAllowed(GetParent(container)))
        ShowContextMenu(container, {static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))});
      return 0;
    case WM_PAINT:
      // The drawing library repaints the container itself.
      ValidateRect(static_cast<HWND>(window), nullptr);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(container, message, w, l);
}
