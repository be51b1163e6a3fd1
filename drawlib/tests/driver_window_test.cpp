// The window driver on real windows under the X display: the picture in the
// window equals the buffer render, a resize renders again, updates draw only
// what changed, hidden windows wait, and a window that is gone is reported.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "dib_support.h"
#include "render_support.h"

namespace driver_window_test {

using namespace drawtest;

HWND MakeWindow(int width, int height) { return MakeTestWindow(width, height, 10, 10, true); }

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The window's client pixels as 0xRRGGBB words.
std::vector<uint32_t> Grab(HWND hwnd, int width, int height) {
  Dib copy(width, height);
  HDC dc = GetDC(hwnd);
  BitBlt(copy.dc, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
  std::vector<uint32_t> out;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.push_back(copy.At(x, y));
  return out;
}

std::vector<uint32_t> Words(const Image& img) {
  std::vector<uint32_t> out;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) out.push_back(img.At(x, y));
  return out;
}

class WindowDriver : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    trace_ = std::string(dir) + "qvxdraw_trace.txt";
    DeleteFileA(trace_.c_str());
    SetEnvironmentVariableA("QVXDRAW_TRACE", trace_.c_str());
    qd_reset_system();  // reads the trace variable again
    qd_undefine_error_handler(&qd_report_error);
    qd_define_error_handler(&Record);
  }
  void TearDown() override {
    if (hwnd_) DestroyWindow(hwnd_);
    SetEnvironmentVariableA("QVXDRAW_TRACE", nullptr);
    SetEnvironmentVariableA("QVXDRAW_TEST_MODE", nullptr);
    DrawTest::TearDown();
    DeleteFileA(trace_.c_str());
  }
  // A picture of a red square on blue with a frame, in a driver of the window.
  void Picture(int width, int height) {
    hwnd_ = MakeWindow(width, height);
    ASSERT_NE(hwnd_, nullptr);
    Pump();
    qd_define_alias("?Picture", "/driver/msw/quorvex0");
    qd_open_segment("?Picture");
    char opts[128];
    std::snprintf(opts, sizeof opts, "use window ID = %llu, disable input, no update interrupts",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd_)));
    qd_set_driver_options(opts);
    qd_set_color("windows=blue, window contrast=yellow, faces=red, edges=black");
    qd_close_segment();
    qd_open_segment("/include/square");
    float sq[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
    qd_insert_polygon(4, sq);
    qd_close_segment();
    qd_open_segment("?Picture");
    qd_include_segment("/include/square");
    qd_close_segment();
  }
  // How many lines of the trace start with `what` (the trace is then emptied).
  int Traced(const std::string& what) {
    std::ifstream in(trace_);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line.rfind(what, 0) == 0;
    in.close();
    DeleteFileA(trace_.c_str());
    return n;
  }
  HWND hwnd_ = nullptr;
  std::string trace_;
};

TEST_F(WindowDriver, TheWindowShowsTheBufferRenderAndRendersAgainAfterAResize) {
  Picture(60, 40);
  qd_update_display();
  Pump();
  Image expected = Rendered("?Picture", 60, 40);
  EXPECT_EQ(expected.At(30, 20), kRed);
  EXPECT_EQ(Grab(hwnd_, 60, 40), Words(expected));

  SetWindowPos(hwnd_, nullptr, 0, 0, 90, 50, SWP_NOMOVE | SWP_NOZORDER);
  Traced("");
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
  Pump();
  EXPECT_EQ(Traced("render window 90x50"), 1);
  EXPECT_EQ(Grab(hwnd_, 90, 50), Words(Rendered("?Picture", 90, 50)));
}

TEST_F(WindowDriver, OutsideTheTestModeTextIsDrawnInAWindowsFace) {
  SetEnvironmentVariableA("QVXDRAW_TEST_MODE", nullptr);
  Picture(120, 60);
  qd_open_segment("?Picture");
  qd_flush_contents(".", "includes");  // the square would cover the text
  qd_set_text_font("name = arial, size = 0.3 sru");
  qd_set_text_alignment("<v");
  qd_set_color("text = green");
  qd_insert_text(-0.9, -0.5, 0, "Quorvex");
  qd_close_segment();
  qd_update_display();
  // Green ink (blended at its edges) right of the anchor (pixel 6, 45), at
  // most one em (18 pixels) above it and a third of one below (descenders).
  std::vector<uint32_t> px = Grab(hwnd_, 120, 60);
  int inked = 0, outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) {
      uint32_t p = px[y * 120 + x];
      bool green = ((p >> 8) & 255) > 160 && (p >> 16) < 100 && (p & 255) < 100;
      if (!green) continue;
      ++inked;
      outside += x < 5 || y > 45 + 6 || y < 45 - 19;
    }
  EXPECT_GT(inked, 40);
  EXPECT_EQ(outside, 0);
}

TEST_F(WindowDriver, AnUpdateDrawsOnlyDriversThatAChangeMarked) {
  Picture(40, 30);
  qd_update_display();
  EXPECT_EQ(Traced("render window"), 1);
  // Nothing changed: a repaint is a blit, an update draws nothing.
  qd_update_display();
  InvalidateRect(hwnd_, nullptr, FALSE);
  UpdateWindow(hwnd_);
  EXPECT_EQ(Traced("render"), 0);
  // A change to an included segment marks the driver.
  qd_open_segment("/include/square");
  qd_set_color("faces=green");
  qd_close_segment();
  qd_update_display();
  EXPECT_EQ(Traced("render window"), 1);
  EXPECT_EQ(Grab(hwnd_, 40, 30)[15 * 40 + 20], kGreen);
  // "unset redraw" takes the mark back; "redraw everything" sets it.
  qd_open_segment("?Picture");
  qd_set_color("windows=white");
  qd_close_segment();
  qd_control_update("?Picture", "unset redraw");
  qd_update_display();
  EXPECT_EQ(Traced("render window"), 0);
  qd_control_update("?Picture", "redraw everything");
  qd_update_display();
  EXPECT_EQ(Traced("render window"), 1);
  // A segment outside every driver marks none.
  qd_open_segment("/elsewhere");
  qd_insert_marker(0, 0, 0);
  qd_close_segment();
  qd_update_display();
  EXPECT_EQ(Traced("render window"), 0);
  EXPECT_TRUE(Quiet());
}

TEST_F(WindowDriver, AHiddenWindowStaysMarkedUntilShown) {
  Picture(40, 30);
  qd_update_display();
  ShowWindow(hwnd_, SW_HIDE);
  Traced("");
  qd_open_segment("/include/square");
  qd_set_color("faces=green");
  qd_close_segment();
  qd_update_display();
  EXPECT_EQ(Traced("render window"), 0);
  ShowWindow(hwnd_, SW_SHOWNA);
  Pump();
  qd_update_display();
  EXPECT_EQ(Traced("render window"), 1);
  EXPECT_EQ(Grab(hwnd_, 40, 30)[15 * 40 + 20], kGreen);
}

TEST_F(WindowDriver, AfterAResetTheOldWindowNoLongerDrawsWhatItsKeyNowNames) {
  Picture(40, 30);
  HWND second = MakeWindow(50, 20);
  Pump();
  qd_update_display();
  // A fresh tree: the same path gets the same key again, now for the second
  // window.
  qd_reset_system();
  qd_undefine_error_handler(&qd_report_error);
  qd_define_error_handler(&Record);
  char opts[64];
  std::snprintf(opts, sizeof opts, "use window ID = %llu",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(second)));
  qd_define_alias("?Picture", "/driver/msw/quorvex0");
  qd_open_segment("?Picture");
  qd_set_driver_options(opts);
  qd_close_segment();
  Traced("");
  // A paint of the first window at a new size, which would render were the
  // window still drawn.
  SetWindowPos(hwnd_, nullptr, 0, 0, 45, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageA(hwnd_, WM_PAINT, 0, 0);
  EXPECT_EQ(Traced(""), 0);  // neither rendered nor blitted
  DestroyWindow(second);
  EXPECT_TRUE(Quiet());
}

TEST_F(WindowDriver, AWindowThatIsGoneIsReportedAndNotDrawn) {
  Picture(40, 30);
  DestroyWindow(hwnd_);
  hwnd_ = nullptr;
  qd_update_display();
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].text.find("/driver/msw/quorvex0"), std::string::npos);
  EXPECT_EQ(Errors()[0].routine, "qd_update_display");
  qd_update_display();  // reported once, until something changes again
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(WindowDriver, APictureWithoutAWindowAnswersDeviceFacts) {
  qd_open_segment("/driver/msw/quorvex7");
  qd_close_segment();
  char buf[64];
  EXPECT_EQ(qd_show_device_info("/driver/msw/quorvex7", "colors", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "16777216");  // 32 bits in the test mode: the limit
  EXPECT_EQ(qd_show_device_info("/driver/msw/quorvex7", "resolution", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "96");
  qd_update_display();  // draws nothing, and nothing goes wrong
  EXPECT_TRUE(Quiet());
  EXPECT_EQ(qd_show_device_info("/driver/msw/quorvex7", "flavour", buf, sizeof buf), 0);
  EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace driver_window_test
