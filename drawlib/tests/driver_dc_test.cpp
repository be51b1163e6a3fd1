// The drivers that draw into a device context: the clipboard driver recording
// a Windows metafile that plays back at the right size, and the printer driver
// drawing into a subscreen of the page with print-black locks, clipped by the
// printer's band.
#include <windows.h>

#include <cstdio>
#include <string>

#include "dib_support.h"
#include "render_support.h"

namespace driver_dc_test {

using namespace drawtest;

std::string Handle(const void* h) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(h)));
  return buf;
}

class DeviceDrivers : public DrawTest {
 protected:
  // The graph: a driver without a window whose picture is a red square with
  // black edges and a blue line, over a white window.
  void Graph() {
    qd_define_alias("?Current", "/driver/msw/quorvex0");
    qd_open_segment("?Current");
    qd_set_window_frame("off");
    qd_set_color("windows=white, faces=red, edges=black, lines=blue");
    float sq[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
    qd_insert_polygon(4, sq);
    qd_insert_line(-0.9, -0.8, 0, 0.9, -0.8, 0);
    qd_close_segment();
  }
  // "?Current" drawn by the clipboard driver into the device context at the size
  // of the container window.
  static void DrawInto(HWND container, HDC dc) {
    qd_open_segment("?driver/msw/clipboard");
    qd_set_driver_options("no update interrupts");
    qd_set_driver_options(("use window ID = " + Handle(container) + ", use window ID 2 = " + Handle(dc)).c_str());
    qd_set_driver_options("subscreen stretching, disable input");
    qd_set_window_frame("off");
    qd_include_segment("?Current");
    qd_close_segment();
    qd_update_display();
    qd_delete_segment("?driver/msw/clipboard");
  }
  // The same picture drawn by the driver into a metafile, played back as a picture
  // header says (anisotropic) at the container's size, and into a memory context
  // of the screen; the container is destroyed.
  static void MetafileAndScreen(HWND container, Dib& fromMetafile, Dib& screen) {
    HDC mf = CreateMetaFileA(nullptr);
    DrawInto(container, mf);
    HMETAFILE played = CloseMetaFile(mf);
    ASSERT_NE(played, nullptr);
    SetMapMode(fromMetafile.dc, MM_ANISOTROPIC);
    SetViewportExtEx(fromMetafile.dc, fromMetafile.width, fromMetafile.height, nullptr);
    EXPECT_TRUE(PlayMetaFile(fromMetafile.dc, played));
    DeleteMetaFile(played);
    DrawInto(container, screen.dc);
    DestroyWindow(container);
  }
};

TEST_F(DeviceDrivers, TheClipboardDriverRecordsAMetafileThatPlaysBackAtItsSize) {
  Graph();
  // The container whose size the picture takes: 80 x 60 pixels.
  HWND container = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 80, 60, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(container, nullptr);
  RECT rc;
  GetClientRect(container, &rc);
  ASSERT_EQ(rc.right, 80);
  HDC mf = CreateMetaFileA(nullptr);
  qd_open_segment("?driver/msw/clipboard");
  qd_set_driver_options("no update interrupts");
  qd_set_driver_options(("use window ID = " + Handle(container) + ", use window ID 2 = " + Handle(mf)).c_str());
  qd_set_driver_options("subscreen stretching, disable input");
  qd_set_rendering_options("technology = standard");
  qd_set_window_frame("off");
  qd_include_segment("?Current");
  qd_close_segment();
  qd_control_update("?Current", "unset redraw");
  qd_update_display();
  qd_delete_segment("?driver/msw/clipboard");
  HMETAFILE played = CloseMetaFile(mf);
  ASSERT_NE(played, nullptr);
  DestroyWindow(container);

  // Played back as a picture header says: anisotropic, onto 80 x 60 pixels.
  Dib out(80, 60);
  SetMapMode(out.dc, MM_ANISOTROPIC);
  SetViewportExtEx(out.dc, 80, 60, nullptr);
  ASSERT_TRUE(PlayMetaFile(out.dc, played));
  DeleteMetaFile(played);
  Image soft = Rendered("?Current", 80, 60);
  int differ = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) differ += out.At(x, y) != soft.At(x, y);
  // GDI and the rasteriser may disagree along the edges of shapes: the
  // square's outline is 4 x 40 pixels and the line 72; a few per cent of the
  // image at most.
  EXPECT_LT(differ, 80 * 60 * 3 / 100);
  EXPECT_EQ(out.At(40, 30), kRed);
  EXPECT_EQ(out.At(5, 5), kWhite);
  EXPECT_TRUE(Quiet());
}

TEST_F(DeviceDrivers, ThePrinterDriverDrawsIntoItsSubscreenWithPrintBlack) {
  Graph();
  // A memory device context stands in for the printer: its device size is the
  // screen's.
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  Dib page(width, height);
  ASSERT_EQ(GetDeviceCaps(page.dc, HORZRES), width);
  qd_open_segment("?driver/msw/printer");
  qd_set_rendering_options("attribute lock = (color=(face,face contrast,edge))");
  qd_set_color("face=white,face contrast=black,edge=black");
  qd_set_rendering_options("attribute lock = (color=(lines))");
  qd_set_color("lines=black");
  qd_set_driver_options(("use window ID 2 = " + Handle(page.dc)).c_str());
  qd_set_driver_options("disable input, subscreen stretching");
  qd_set_driver_options("subscreen = ( -1.000000, 0.000000, 0.000000, 1.000000 )");
  qd_set_window_frame("off");
  qd_include_segment("?Current");
  qd_close_segment();
  qd_update_display();
  // The upper left quarter holds the picture: the square's face white (the
  // page is white too), its edge black, the line black; the rest of the page
  // untouched.
  int qw = width / 2, qh = height / 2;
  EXPECT_EQ(page.At(qw / 2, qh / 2), kWhite);
  int edgeX = qw / 4;  // the square's left edge, at -0.5 of the quarter
  bool blackEdge = false, red = false, blue = false;
  for (int x = edgeX - 2; x <= edgeX + 2; ++x) blackEdge |= page.At(x, qh / 2) == kBlack;
  for (int y = 0; y < qh; y += 3)
    for (int x = 0; x < qw; x += 3) red |= page.At(x, y) == kRed, blue |= page.At(x, y) == kBlue;
  EXPECT_TRUE(blackEdge);
  EXPECT_FALSE(red);
  EXPECT_FALSE(blue);
  int lineY = qh * 9 / 10;  // y = -0.8 of the quarter
  bool blackLine = false;
  for (int y = lineY - 2; y <= lineY + 2; ++y) blackLine |= page.At(qw / 2, y) == kBlack;
  EXPECT_TRUE(blackLine);
  for (int y = qh + 1; y < height; y += 7)
    for (int x = qw + 1; x < width; x += 7) ASSERT_EQ(page.At(x, y), kWhite) << x << "," << y;
  EXPECT_TRUE(Quiet());
}

TEST_F(DeviceDrivers, WithBandOutputThePrinterDrawsTheWholePageAndTheBandClips) {
  Graph();
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  Dib page(width, height);
  // The band: the lower half of the page.
  HRGN band = CreateRectRgn(0, height / 2, width, height);
  SelectClipRgn(page.dc, band);
  DeleteObject(band);
  qd_open_segment("?driver/msw/printer");
  qd_set_driver_options(("use window ID 2 = " + Handle(page.dc) + ", band output").c_str());
  qd_set_window_frame("off");
  qd_include_segment("?Current");
  qd_close_segment();
  qd_update_display();
  // The square spans -0.5..0.5 of the page: its upper half lies outside the
  // band and stays white, its lower half is red.
  EXPECT_EQ(page.At(width / 2, height * 3 / 8), kWhite);
  EXPECT_EQ(page.At(width / 2, height * 5 / 8), kRed);
}

TEST_F(DeviceDrivers, ADeviceContextThatIsGoneIsReported) {
  Graph();
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  qd_open_segment("?driver/msw/printer");
  qd_set_driver_options(("use window ID 2 = " + Handle(gone)).c_str());
  qd_include_segment("?Current");
  qd_close_segment();
  qd_update_display();
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].text.find("/driver/msw/printer"), std::string::npos);
}

// A device context without pixels of the library's own gets a hidden-surface
// scene as a raster image: the Gouraud ridge of the shading tests (173 of 255
// at pixel column 30 and 69 of 100), and the pixels the scene leaves undrawn
// keep what the device held (green: the picture's window is clear).
TEST_F(DeviceDrivers, AShadedSceneReachesADeviceContextAsAnImage) {
  HWND container = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(container, nullptr);
  Dib page(100, 100);
  for (int i = 0; i < 100 * 100; ++i) page.bits[i] = 0x00FF00;
  qd_open_segment("/driver/msw/printer");
  qd_set_driver_options(("use window ID = " + Handle(container) + ", use window ID 2 = " + Handle(page.dc)).c_str());
  qd_set_driver_options("light scaling = 3");
  qd_set_window_frame("off");
  qd_set_window_pattern("clear");
  qd_set_heuristics("hidden surfaces=on");
  qd_set_rendering_options("lighting interpolation=(faces=Gouraud)");
  qd_set_visibility("edges=off");
  qd_set_color("faces=white");
  qd_insert_distant_light(0, 0, -1);
  const float ridge[] = {-0.8f, -0.5f, 0, 0, -0.5f, -0.8f, 0.8f, -0.5f, 0,
                         -0.8f, 0.5f, 0,  0, 0.5f, -0.8f,  0.8f, 0.5f, 0};
  qd_insert_mesh(2, 3, ridge);
  qd_close_segment();
  qd_update_display();
  EXPECT_NEAR(static_cast<int>(page.At(30, 50) & 0xFF), 173, 1);
  EXPECT_NEAR(static_cast<int>(page.At(69, 50) & 0xFF), 173, 1);
  EXPECT_EQ(page.At(30, 50) >> 16, page.At(30, 50) & 0xFF) << "grey";
  EXPECT_EQ(page.At(5, 5), kGreen);
  EXPECT_EQ(page.At(50, 95), kGreen);
  EXPECT_TRUE(Quiet());
  DestroyWindow(container);
}

// Outside the test mode a metafile's texts are in the same Windows face as the
// screen's: played back, the text "1000" shows the glyphs that a device context
// of the screen shows for the same picture, not the library's stroke font (whose
// zero is slashed).
TEST_F(DeviceDrivers, AMetafileShowsItsTextsInTheScreensFace) {
  SetEnvironmentVariableA("QVXDRAW_TEST_MODE", nullptr);  // the Windows faces
  qd_define_alias("?Current", "/driver/msw/quorvex0");
  qd_open_segment("?Current");
  qd_set_window_frame("off");
  qd_set_color("windows=white, text=black");
  qd_set_text_font("name = arial, size = 0.3 sru");
  qd_set_text_alignment("<v");
  qd_insert_text(-0.8, -0.3, 0, "1000");
  qd_close_segment();
  constexpr int kWidth = 160, kHeight = 80;
  HWND container = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(container, nullptr);
  Dib fromMetafile(kWidth, kHeight), screen(kWidth, kHeight);
  MetafileAndScreen(container, fromMetafile, screen);

  int inked = 0, differ = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      inked += screen.At(x, y) != kWhite;
      differ += screen.At(x, y) != fromMetafile.At(x, y);
    }
  EXPECT_GT(inked, 60) << "the screen's context shows the text";
  EXPECT_EQ(differ, 0);
  EXPECT_TRUE(Quiet());
}

// A Windows metafile records no clip taken away, so what a picture draws after a
// part of it clipped to a smaller window must still reach the whole page there:
// a graph's title and footnote, drawn after its data region, are. The picture: a
// green square and a text in a window of the lower left quarter, which clips them,
// then the same green and text face outside it, in the upper half (a title) and at
// the bottom right; played back, the metafile shows what a context of the screen
// shows for the same picture, in the same colours and face.
TEST_F(DeviceDrivers, AMetafileDrawsOverTheWholePageAfterAClippedPart) {
  SetEnvironmentVariableA("QVXDRAW_TEST_MODE", nullptr);  // the Windows faces, as the program draws
  qd_define_alias("?Current", "/driver/msw/quorvex0");
  qd_open_segment("?Current");
  qd_set_window_frame("off");
  qd_set_color("windows=white, faces=green, edges=green, text=black");
  qd_set_text_font("name = arial, size = 0.12 sru");
  qd_set_text_alignment("<v");
  qd_open_segment("data");
  qd_set_window(-1, 0, -1, 0);
  const float inside[] = {-0.9f, -0.9f, 0, 0.9f, -0.9f, 0, 0.9f, 0.9f, 0, -0.9f, 0.9f, 0};
  qd_insert_polygon(4, inside);
  qd_insert_text(-0.8, 0, 0, "DATA TEXT CUT AT ITS WINDOW");
  qd_close_segment();
  qd_open_segment("title");
  qd_insert_text(-0.6, 0.6, 0, "Saved graph");
  qd_close_segment();
  qd_open_segment("corner");
  const float corner[] = {0.4f, -0.9f, 0, 0.9f, -0.9f, 0, 0.9f, -0.4f, 0, 0.4f, -0.4f, 0};
  qd_insert_polygon(4, corner);
  qd_close_segment();
  qd_close_segment();
  constexpr int kWidth = 200, kHeight = 160;
  HWND container = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(container, nullptr);
  Dib fromMetafile(kWidth, kHeight), screen(kWidth, kHeight);
  MetafileAndScreen(container, fromMetafile, screen);

  // By hand: the title's band is the rows 10% to 30% down (the text centred at 20%),
  // the corner square 70% to 95% across and down; the clipped text runs no further
  // than its window, the left half, into the lower half's columns up to the square.
  int titleInk = 0, pastTheWindow = 0, differ = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      differ += screen.At(x, y) != fromMetafile.At(x, y);
      if (y >= kHeight / 10 && y < kHeight * 3 / 10) titleInk += fromMetafile.At(x, y) != kWhite;
      if (y >= kHeight / 2 && x > kWidth / 2 && x < kWidth * 7 / 10) pastTheWindow += fromMetafile.At(x, y) != kWhite;
    }
  EXPECT_GT(titleInk, 40) << "the title is drawn";
  EXPECT_EQ(fromMetafile.At(kWidth * 4 / 5, kHeight * 4 / 5), kGreen) << "the corner square is drawn in its colour";
  EXPECT_EQ(fromMetafile.At(kWidth / 4, kHeight * 3 / 4 + 10), kGreen) << "the clipped square";
  EXPECT_EQ(pastTheWindow, 0) << "the window's clip still holds for its own part";
  EXPECT_EQ(differ, 0) << "the metafile shows what the screen's context shows";
  EXPECT_TRUE(Quiet());
}

}  // namespace driver_dc_test
