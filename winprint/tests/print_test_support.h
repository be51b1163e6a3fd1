// A window painted in known colours for the capture and print tests: its client
// area, 200 x 100 pixels, pure red in the left half and pure blue in the right.
#pragma once
#include <windows.h>

namespace print_test_support {

inline LRESULT CALLBACK TwoColourProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    const LONG half = client.right / 2;
    RECT left = {0, 0, half, client.bottom}, right = {half, 0, client.right, client.bottom};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &left, red);
    FillRect(dc, &right, blue);
    DeleteObject(red);
    DeleteObject(blue);
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcA(window, message, w, l);
}

// Lets the window reach the screen: messages pumped for a while.
inline void Settle(int milliseconds = 300) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
  while (GetTickCount() < end) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
}

// A frameless window at (x, y) whose client area is 200 x 100 (or the size given),
// shown and painted.
inline HWND ShowTwoColourWindow(int x, int y, int width = 200, int height = 100, DWORD style = WS_POPUP) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TwoColourProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QvxPrintTestWindow";
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    RegisterClassA(&wc);
    registered = true;
  }
  RECT r = {0, 0, width, height};
  AdjustWindowRect(&r, style, FALSE);
  HWND window = CreateWindowExA(WS_EX_TOPMOST, "QvxPrintTestWindow", "Print test", style | WS_VISIBLE, x, y,
                                r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
  UpdateWindow(window);
  Settle();
  return window;
}

}  // namespace print_test_support
