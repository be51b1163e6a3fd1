// A 32-bit DIB section in a memory device context, filled white, for tests that
// read back what GDI or a driver drew; pixels as 0xRRGGBB.
#pragma once

#include <windows.h>

#include <cstdint>

namespace drawtest {

struct Dib {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  int width, height;
  Dib(int w, int h) : width(w), height(h) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* p = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
    bits = static_cast<uint32_t*>(p);
    for (int i = 0; i < w * h; ++i) bits[i] = 0xFFFFFF;
  }
  ~Dib() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;
  uint32_t At(int x, int y) const {
    GdiFlush();
    return bits[y * width + x] & 0xFFFFFF;
  }
};

inline LRESULT CALLBACK PlainWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// A top-level popup window at (x, y) with a client area of the given size, shown or not.
inline HWND MakeTestWindow(int width, int height, int x, int y, bool shown) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QvxdrawTestWindow";
    RegisterClassA(&wc);
    registered = true;
  }
  RECT rc{0, 0, width, height};
  AdjustWindowRect(&rc, WS_POPUP, FALSE);
  return CreateWindowA("QvxdrawTestWindow", "test", WS_POPUP | (shown ? WS_VISIBLE : 0), x, y, rc.right - rc.left,
                       rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace drawtest
