// The window procedures of the graph window and its container, their class
// registration and the creation of the MDI child (see GraphWindowWnd.h).
#include <windows.h>

#include <algorithm>
#include <string>

#include "GraphLibraryState.h"
#include "GraphWindowWnd.h"
#include "HostCalls.h"
#include "graph/elements/DrawWrappers.h"
#include "qvxbase.h"
#include "qvxgraf.h"

namespace {
GraphLibraryState& S() { return mGraphLibraryState(); }
GraphWindowState& W() { return mGraphWindowState(); }
constexpr int kContainerId = 101;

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
    MoveWindow(container, 0, 0, fitted.cx, fitted.cy, TRUE);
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
      if (!W().graphInProgress) mGraphCloseOne(window, 1);
      return 0;
    case WM_ERASEBKGND:
      OnEraseBackground(window, reinterpret_cast<HDC>(w));
      return 1;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {150, 150};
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

intptr_t __stdcall ContainerWndProc(MHWND window, UINT4 message, uintptr_t w, intptr_t l) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      // The drawing library repaints the container itself.
      ValidateRect(static_cast<HWND>(window), nullptr);
      return 0;
    default:
      return DefWindowProcA(static_cast<HWND>(window), message, w, l);
  }
}
