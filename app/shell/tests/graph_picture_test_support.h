// The pictures of the graph windows a session made, rendered by the drawing
// library at one size and read pixel by pixel, for the tests that look at where a
// graph's parts are drawn on the page.
//
// Where things are, by hand: the picture is kWidth x kHeight pixels, the page's
// fractions running right and up. A figure region from x0 to x1 and y0 to y1 has
// its frame (the default data region, 0.2 to 0.8 of the figure each way) from x0 +
// 0.2 (x1 - x0) to x0 + 0.8 (x1 - x0) across and y0 + 0.2 (y1 - y0) to y0 + 0.8 (y1
// - y0) up. Tick marks stand 0.02 of the figure's extent outside the frame's edge;
// the tick labels start a gap of 0.015 beyond them.
//
// With the environment variable QVX_PICTURES_DIR set to a folder, each picture is
// also written there as a PPM file (graphN.ppm, N from 1 in the order made), for a
// person to look at.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "qvxdraw.h"
#include "screen_pixels.h"
#include "shell/tests/graph_session_test_support.h"

namespace graphpictures {

constexpr int kWidth = 800, kHeight = 640;
// The share of the frame's side that an axis's ticks and labels spread over at the
// least: the end ticks lie within the scale's margins of the frame's ends (the
// histogram's about an eighth in from each), while an axis scaled down by its
// region once more spans at most the region's share of the page (here a half).
constexpr double kSpread = 2.0 / 3.0;

// A place on the page in pixels: x from the left, y from the top.
inline int Across(double fraction) { return static_cast<int>(fraction * kWidth + 0.5); }
inline int Down(double fraction) { return static_cast<int>((1.0 - fraction) * kHeight + 0.5); }

// The smallest rectangle holding every dark pixel of a part of the picture.
struct Extent {
  int left = kWidth, right = -1, top = kHeight, bottom = -1;
  bool Empty() const { return right < left; }
};

// A rendered picture as 0xRRGGBB pixels, rows top down.
struct Picture {
  drawtest::Pixels pixels;
  bool Dark(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
    const uint32_t v = pixels[static_cast<size_t>(y) * kWidth + x];
    return ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF) < 3 * 128;
  }
  // Dark pixels in the rectangle of columns x0..x1 and rows y0..y1.
  int DarkIn(int x0, int x1, int y0, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += Dark(x, y) ? 1 : 0;
    return n;
  }
  // Dark pixels of the whole picture outside the rectangle of columns x0..x1 and
  // rows y0..y1.
  int DarkOutside(int x0, int x1, int y0, int y1) const {
    return DarkIn(0, kWidth - 1, 0, kHeight - 1) - DarkIn(x0, x1, y0, y1);
  }
  Extent DarkExtent(int x0, int x1, int y0, int y1) const {
    Extent e;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (Dark(x, y)) {
          e.left = std::min(e.left, x), e.right = std::max(e.right, x);
          e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
        }
    return e;
  }
  // The middles of the runs of places along one direction (columns when `across`,
  // else rows) from `from` to `to` that have a dark pixel in the band `b0`..`b1`
  // of the other direction: the tick marks crossing that band.
  std::vector<double> Runs(bool across, int from, int to, int b0, int b1) const {
    std::vector<double> middles;
    int start = -1;
    for (int p = from; p <= to + 1; ++p) {
      bool dark = false;
      for (int b = b0; b <= b1 && p <= to && !dark; ++b) dark = across ? Dark(p, b) : Dark(b, p);
      if (dark && start < 0) start = p;
      if (!dark && start >= 0) middles.push_back((start + p - 1) / 2.0), start = -1;
    }
    return middles;
  }
};

// A figure region in page fractions and its frame in pixels, by hand as above.
struct Region {
  double x0, x1, y0, y1;
  double Left() const { return kWidth * (x0 + 0.2 * (x1 - x0)); }
  double Right() const { return kWidth * (x0 + 0.8 * (x1 - x0)); }
  double Top() const { return kHeight * (1.0 - (y0 + 0.8 * (y1 - y0))); }
  double Bottom() const { return kHeight * (1.0 - (y0 + 0.2 * (y1 - y0))); }
  // The tick marks' outward length in pixels across and up.
  double TickAcross() const { return 0.02 * (x1 - x0) * kWidth; }
  double TickUp() const { return 0.02 * (y1 - y0) * kHeight; }
  // A place given in fractions of the figure, in pixels of the page.
  double PageX(double fx) const { return kWidth * (x0 + fx * (x1 - x0)); }
  double PageY(double fy) const { return kHeight * (1.0 - (y0 + fy * (y1 - y0))); }
  // Dark pixels of the picture outside the region, less a pixel's slack.
  int DarkOutside(const Picture& p) const {
    return p.DarkOutside(Across(x0) - 1, Across(x1) + 1, Down(y1) - 1, Down(y0) + 1);
  }
};

inline void WritePicture(const Picture& p, size_t number) {
  const char* folder = std::getenv("QVX_PICTURES_DIR");
  if (!folder || !*folder) return;
  const std::string name = std::string(folder) + "/graph" + std::to_string(number) + ".ppm";
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
  for (uint32_t v : p.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

// The pictures of the session's graph windows in the order they were made (the
// newest window is on top of the MDI client's children).
inline std::vector<Picture> Pictures() {
  HWND client = graphsession::Client();
  std::vector<HWND> windows;
  for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) windows.push_back(w);
  std::reverse(windows.begin(), windows.end());
  std::vector<Picture> pictures;
  for (HWND w : windows) {
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(w), 0);
    graphsession::Pump();
    // "?Current" names the driver segment of the current graph.
    pictures.push_back({drawtest::BufferRender("?Current", SIZE{kWidth, kHeight})});
    WritePicture(pictures.back(), pictures.size());
  }
  return pictures;
}

// The frame of the region is drawn where the region puts it; its X tick marks
// stand below its bottom edge within its width and spread over it, their labels
// below them likewise, and its Y tick marks stand left of its left edge within
// its height and spread over it.
inline void ExpectAxesOnTheFrame(const Picture& p, const Region& r, const std::string& what) {
  SCOPED_TRACE(what);
  const int left = static_cast<int>(r.Left() + 0.5), right = static_cast<int>(r.Right() + 0.5);
  const int top = static_cast<int>(r.Top() + 0.5), bottom = static_cast<int>(r.Bottom() + 0.5);
  const int height = bottom - top, width = right - left;
  // The frame: its edges are lines over (nearly) their whole length.
  EXPECT_GT(p.DarkIn(left - 1, left + 1, top, bottom), height * 9 / 10);
  EXPECT_GT(p.DarkIn(right - 1, right + 1, top, bottom), height * 9 / 10);
  EXPECT_GT(p.DarkIn(left, right, bottom - 1, bottom + 1), width * 9 / 10);
  EXPECT_GT(p.DarkIn(left, right, top - 1, top + 1), width * 9 / 10);
  // Searched over the whole figure region, so that misplaced marks are found too.
  const int figureLeft = static_cast<int>(r.x0 * kWidth), figureRight = static_cast<int>(r.x1 * kWidth) - 1;
  const int figureTop = static_cast<int>((1.0 - r.y1) * kHeight);
  const int figureBottom = static_cast<int>((1.0 - r.y0) * kHeight) - 1;
  const auto within = [](const std::vector<double>& at, int low, int high, int slack, const char* name) {
    ASSERT_GE(at.size(), 3u) << name;
    for (double v : at) {
      EXPECT_GE(v, low - slack) << name;
      EXPECT_LE(v, high + slack) << name;
    }
    EXPECT_GE(at.back() - at.front(), kSpread * (high - low)) << name << ": spread over the frame";
  };
  const int tickUp = static_cast<int>(r.TickUp()), tickAcross = static_cast<int>(r.TickAcross());
  within(p.Runs(true, figureLeft, figureRight, bottom + 2, bottom + tickUp - 2), left, right, 2, "X tick marks");
  // The labels' band: past the ticks and the gap, one line of text high.
  const int labelTop = bottom + tickUp + static_cast<int>(0.015 * (r.y1 - r.y0) * kHeight) + 1;
  const std::vector<double> labels = p.Runs(true, figureLeft, figureRight, labelTop, labelTop + 8);
  ASSERT_FALSE(labels.empty()) << "X tick labels";
  // A label is centred on its tick: it reaches past the frame by half its width.
  EXPECT_GE(labels.front(), left - 12);
  EXPECT_LE(labels.back(), right + 12);
  EXPECT_GE(labels.back() - labels.front(), kSpread * width) << "X tick labels spread under the frame";
  within(p.Runs(false, figureTop, figureBottom, left - tickAcross + 2, left - 2), top, bottom, 2, "Y tick marks");
}

}  // namespace graphpictures
