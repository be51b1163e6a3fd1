// What a window shows on the screen against the drawing library's own software
// render of a segment, as 0xRRGGBB pixels, for window tests that compare the two.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dib_support.h"
#include "qvxdraw.h"

namespace drawtest {

using Pixels = std::vector<uint32_t>;

// The client area of a window from its top left, as the screen shows it.
inline Pixels ScreenPixels(HWND window, SIZE size) {
  Dib canvas(size.cx, size.cy);
  HDC dc = GetDC(window);
  BitBlt(canvas.dc, 0, 0, size.cx, size.cy, dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  GdiFlush();
  Pixels p(canvas.bits, canvas.bits + static_cast<size_t>(size.cx) * size.cy);
  for (uint32_t& v : p) v &= 0xFFFFFF;
  return p;
}

// The drawing library's own render of a segment at that size.
inline Pixels BufferRender(const char* segment, SIZE size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size.cx) * size.cy * 4, 0);
  qd_render_to_buffer(segment, size.cx, size.cy, rgba.data());
  Pixels p(static_cast<size_t>(size.cx) * size.cy);
  for (size_t i = 0; i < p.size(); ++i)
    p[i] = (uint32_t{rgba[i * 4]} << 16) | (uint32_t{rgba[i * 4 + 1]} << 8) | rgba[i * 4 + 2];
  return p;
}

inline SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

// How many pixels differ; all of them when the sizes differ.
inline size_t Differing(const Pixels& a, const Pixels& b) {
  if (a.size() != b.size()) return static_cast<size_t>(-1);
  size_t n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace drawtest
