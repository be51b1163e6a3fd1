// Capturing windows from the screen into DIBs, on the test program's own display.
#include <gtest/gtest.h>
#include <windows.h>

#include "PrintLibrary.h"
#include "print_test_support.h"

namespace capture_test {

using namespace qvxprnt;
using print_test_support::ShowTwoColourWindow;

// The colour of pixel (x, y) counted from the top of a 24-bit DIB.
COLORREF Pixel(const BITMAPINFOHEADER* h, int x, int y) {
  const auto* bits = reinterpret_cast<const unsigned char*>(h) + h->biSize + ColourTableBytes(*h);
  const unsigned char* p = bits + static_cast<size_t>(h->biHeight - 1 - y) * static_cast<size_t>(RowBytes(24, h->biWidth)) +
                           static_cast<size_t>(x) * 3;
  return RGB(p[2], p[1], p[0]);
}

struct Capture {
  HGLOBAL dib;
  const BITMAPINFOHEADER* header;
  explicit Capture(HGLOBAL d) : dib(d), header(d ? static_cast<const BITMAPINFOHEADER*>(GlobalLock(d)) : nullptr) {}
  ~Capture() {
    if (dib) {
      GlobalUnlock(dib);
      GlobalFree(dib);
    }
  }
};

TEST(Capture, ClientAreaAndWholeWindowInTheirColours) {
  HWND window = ShowTwoColourWindow(100, 80, 200, 100, WS_POPUP | WS_CAPTION);
  {
    Capture c(mWindowToDIB(window, 2));
    ASSERT_NE(c.header, nullptr);
    EXPECT_EQ(c.header->biBitCount, 24);
    EXPECT_EQ(c.header->biWidth, 200);
    EXPECT_EQ(c.header->biHeight, 100);
    EXPECT_EQ(Pixel(c.header, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(c.header, 99, 99), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(c.header, 100, 0), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(c.header, 199, 50), RGB(0, 0, 255));
  }
  {
    // The whole window: the frame and caption around the client area.
    RECT w, client;
    GetWindowRect(window, &w);
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    Capture c(mWindowToDIB(window, 1));
    ASSERT_NE(c.header, nullptr);
    EXPECT_EQ(c.header->biWidth, w.right - w.left);
    EXPECT_EQ(c.header->biHeight, w.bottom - w.top);
    EXPECT_EQ(Pixel(c.header, origin.x - w.left + 5, origin.y - w.top + 5), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(c.header, origin.x - w.left + 150, origin.y - w.top + 50), RGB(0, 0, 255));
  }
  // Kinds 0 and 3 capture nothing: the print gives 21; no window gives 20.
  EXPECT_EQ(mWindowToDIB(window, 0), nullptr);
  EXPECT_EQ(mPrintWindowUsingDIB(window, nullptr, 0, 1, 0, 0, "t"), kPrintCaptureFailed);
  EXPECT_EQ(mPrintWindowUsingDIB(window, nullptr, 3, 1, 0, 0, "t"), kPrintCaptureFailed);
  EXPECT_EQ(mPrintWindowUsingDIB(nullptr, nullptr, 2, 1, 0, 0, "t"), kPrintInvalidHandle);
  DestroyWindow(window);
}

TEST(Capture, ClippedToTheScreen) {
  // 50 pixels off the left and 30 off the top: captured from the screen's edge.
  HWND window = ShowTwoColourWindow(-50, -30);
  {
    Capture c(mWindowToDIB(window, 2));
    ASSERT_NE(c.header, nullptr);
    EXPECT_EQ(c.header->biWidth, 150);
    EXPECT_EQ(c.header->biHeight, 70);
    EXPECT_EQ(Pixel(c.header, 0, 0), RGB(255, 0, 0));   // window column 50
    EXPECT_EQ(Pixel(c.header, 49, 69), RGB(255, 0, 0));  // column 99
    EXPECT_EQ(Pixel(c.header, 50, 0), RGB(0, 0, 255));   // column 100
  }
  DestroyWindow(window);
  // Wider than the screen: cut at its right edge.
  const int screen = GetSystemMetrics(SM_CXSCREEN);
  window = ShowTwoColourWindow(screen - 120, 10, screen + 200, 100);
  {
    Capture c(mWindowToDIB(window, 2));
    ASSERT_NE(c.header, nullptr);
    EXPECT_EQ(c.header->biWidth, 120);
    EXPECT_EQ(c.header->biHeight, 100);
  }
  DestroyWindow(window);
}

}  // namespace capture_test
