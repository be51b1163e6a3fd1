// The 2-D renderer, checked on the pixels of small images. Expected pixels are
// worked out by hand from the pixel rules: a polygon covers the pixels whose
// centres lie inside it; a thin line lights, along its major axis, the pixels
// whose centre lies in [start, end); the default camera maps -1..1 onto the
// whole image (x right, y up).
#include "render_support.h"

namespace render_test {

using namespace drawtest;

class Render : public DrawTest {};

TEST_F(Render, EmptyPictureIsItsWindowColourAndFrame) {
  qd_open_segment("/pic");
  qd_set_color("windows=blue, window contrast=red");
  qd_close_segment();
  Image img = Rendered("/pic", 10, 8);
  // The frame is the outermost ring of pixels: 2*10 + 2*8 - 4 = 32 of them.
  EXPECT_EQ(img.Count(kRed), 32);
  EXPECT_EQ(img.Count(kBlue), 8 * 6);
  EXPECT_EQ(img.At(0, 0), kRed);
  EXPECT_EQ(img.At(9, 7), kRed);
  EXPECT_EQ(img.At(1, 1), kBlue);
  EXPECT_TRUE(Quiet());
}

TEST_F(Render, ThinLinesLightTheirPixelsUpToTheEnd) {
  // 20 x 20 pixels: one object unit is 10 pixels. A horizontal line through
  // the centres of row 5 from x = 2.0 to x = 12.0 (pixel edges) lights
  // pixels 2..11; a vertical one in column 15 from y = 3.0 to y = 9.0 lights
  // rows 3..8; a diagonal from (0,0) to (4,4) lights the four pixels of the
  // main diagonal.
  OpenPicture();
  qd_set_color("lines=black");
  qd_insert_line(2 / 10.0 - 1, Y(5, 20), 0, 12 / 10.0 - 1, Y(5, 20), 0);
  qd_insert_line(X(15, 20), 1 - 3 / 10.0, 0, X(15, 20), 1 - 9 / 10.0, 0);
  qd_insert_line(-1, 1, 0, 4 / 10.0 - 1, 1 - 4 / 10.0, 0);
  qd_close_segment();
  Image img = Rendered("/pic", 20, 20);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(img.At(x, 5) == kBlack, (x >= 2 && x <= 11) || x == 15) << x;
  for (int y = 0; y < 20; ++y) EXPECT_EQ(img.At(15, y) == kBlack, y >= 3 && y <= 8) << y;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(img.At(i, i), kBlack) << i;
  EXPECT_EQ(img.Count(kBlack), 10 + 6 + 4);
}

TEST_F(Render, FilledPolygonsCoverTheirArea) {
  // On 40 x 40 (20 pixels a unit): the rectangle from pixel edge 4 to 14
  // across and 6 to 11 down covers 10 x 5 = 50 pixels. The right triangle
  // (20,20) (36,20) (20,36) covers pixel (x, y) when its centre satisfies
  // (x + 0.5 - 20) + (y + 0.5 - 20) < 16 (a centre on the slanted side is
  // outside, as on any right-hand side): row 20 + k holds 15 - k pixels,
  // 15 + 14 + ... + 1 = 120.
  OpenPicture();
  qd_set_visibility("edges=off");
  qd_open_segment("rect");
  qd_set_color("faces=red");
  float rect[] = {4 / 20.f - 1, 1 - 6 / 20.f, 0, 14 / 20.f - 1, 1 - 6 / 20.f, 0,
                  14 / 20.f - 1, 1 - 11 / 20.f, 0, 4 / 20.f - 1, 1 - 11 / 20.f, 0};
  qd_insert_polygon(4, rect);
  qd_close_segment();
  qd_open_segment("tri");
  qd_set_color("faces=green");
  float tri[] = {0, 0, 0, 16 / 20.f, 0, 0, 0, -16 / 20.f, 0};
  qd_insert_polygon(3, tri);
  qd_close_segment();
  qd_close_segment();
  Image img = Rendered("/pic", 40, 40);
  EXPECT_EQ(img.Count(kRed), 50);
  EXPECT_EQ(img.At(4, 6), kRed);
  EXPECT_EQ(img.At(13, 10), kRed);
  EXPECT_EQ(img.At(14, 10), kWhite);
  EXPECT_EQ(img.Count(kGreen), 120);
}

TEST_F(Render, PolygonEdgesTakeTheEdgeColourOverTheFace) {
  // A square through the centres of pixels 2 and 7 (10 x 10 image). Its face
  // covers the centres from 2 up to, not including, 7: 5 x 5 pixels. The thin
  // edges run round the centres 2..7, each side drawing its start and leaving
  // its end to the next: the 6 x 6 ring of 20 pixels. The face keeps the
  // 4 x 4 pixels inside the ring.
  OpenPicture();
  qd_set_color("faces=yellow, edges=blue");
  const float a = static_cast<float>(X(2, 10)), b = static_cast<float>(X(7, 10));
  const float t = static_cast<float>(Y(2, 10)), u = static_cast<float>(Y(7, 10));
  float sq[] = {a, t, 0, b, t, 0, b, u, 0, a, u, 0};
  qd_insert_polygon(4, sq);
  qd_close_segment();
  Image img = Rendered("/pic", 10, 10);
  EXPECT_EQ(img.Count(kBlue), 20);
  for (int i = 2; i <= 7; ++i) {
    EXPECT_EQ(img.At(i, 2), kBlue) << i;
    EXPECT_EQ(img.At(i, 7), kBlue) << i;
    EXPECT_EQ(img.At(2, i), kBlue) << i;
    EXPECT_EQ(img.At(7, i), kBlue) << i;
  }
  EXPECT_EQ(img.Count(kYellow), 16);
  EXPECT_EQ(img.At(3, 3), kYellow);
  EXPECT_EQ(img.At(6, 6), kYellow);
}

TEST_F(Render, EllipsesFillTheirAreaBetweenTheirAxes) {
  // On 100 x 100 (50 pixels a unit): a circle of radius 0.4 (20 pixels) covers
  // about pi * 400 = 1257 pixels, an ellipse of axes 0.4 and 0.2 half that;
  // the flattened outline may gain or lose a pixel along the rim (2 pi r ~ 126).
  OpenPicture();
  qd_set_visibility("edges=off");
  qd_set_color("faces=red");
  float c[] = {0, 0, 0}, major[] = {0.4f, 0, 0}, minor[] = {0, 0.4f, 0};
  qd_insert_ellipse(c, major, minor);
  qd_close_segment();
  int circle = Rendered("/pic", 100, 100).Count(kRed);
  EXPECT_NEAR(circle, 1257, 40);
  qd_open_segment("/pic");
  qd_flush_contents(".", "geometry");
  float flat[] = {0, 0.2f, 0};
  qd_insert_ellipse(c, major, flat);
  qd_close_segment();
  EXPECT_NEAR(Rendered("/pic", 100, 100).Count(kRed), 628, 30);
}

TEST_F(Render, NestedWindowsPlaceAndClipTheirContents) {
  // 40 x 40. The child's window (0, 1, 0, 1) is the upper right quarter:
  // pixels 20..39 across, 0..19 down. Its red background fills it; a green
  // polygon twice the window's size is clipped to the window.
  OpenPicture();
  qd_open_segment("quarter");
  qd_set_window(0, 1, 0, 1);
  qd_set_window_frame("off");
  qd_set_color("windows=red, faces=green");
  qd_set_visibility("edges=off");
  float big[] = {0, 0, 0, 2, 0, 0, 2, -2, 0, 0, -2, 0};  // the lower right quarter of the window and beyond
  qd_insert_polygon(4, big);
  qd_close_segment();
  qd_close_segment();
  Image img = Rendered("/pic", 40, 40);
  // The window's lower right quarter (pixels 30..39, 10..19) is green; the rest
  // of the window red; nothing outside it.
  EXPECT_EQ(img.Count(kGreen), 100);
  EXPECT_EQ(img.Count(kRed), 300);
  EXPECT_EQ(img.At(30, 10), kGreen);
  EXPECT_EQ(img.At(29, 10), kRed);
  EXPECT_EQ(img.At(30, 20), kWhite);
  EXPECT_EQ(img.At(19, 5), kWhite);
}

TEST_F(Render, ColoursInheritAndLocksBeatStylesAndOwnValues) {
  // Three markers side by side (filled squares, 2 pixels across on a 100-pixel
  // image... size 1 is 3 % of the height: 3 pixels): one inheriting the
  // owner's red, one with its own blue, one styled green. Under an owner that
  // locks marker colour, all three are red; a style's own lock beats the
  // styled segment's own value.
  qd_open_segment("/style/green");
  qd_set_color("markers=green");
  qd_close_segment();
  auto build = [](const char* path, bool lock) {
    qd_open_segment(path);
    qd_set_window_frame("off");
    qd_set_color("windows=white, markers=red");
    qd_set_marker_symbol("[*]");
    if (lock) qd_set_rendering_options("attribute lock = (color = (markers))");
    qd_open_segment("a");
    qd_insert_marker(-0.5, 0, 0);
    qd_close_segment();
    qd_open_segment("b");
    qd_set_color("markers=blue");
    qd_insert_marker(0, 0, 0);
    qd_close_segment();
    qd_open_segment("c");
    qd_style_segment("/style/green");
    qd_insert_marker(0.5, 0, 0);
    qd_close_segment();
    qd_close_segment();
  };
  build("/free", false);
  build("/locked", true);
  Image free = Rendered("/free", 100, 100);
  EXPECT_EQ(free.At(25, 50), kRed);
  EXPECT_EQ(free.At(50, 50), kBlue);
  EXPECT_EQ(free.At(75, 50), kGreen);
  EXPECT_EQ(free.Count(kRed), 9);  // a 3 x 3 square round each centre
  Image locked = Rendered("/locked", 100, 100);
  EXPECT_EQ(locked.Count(kRed), 27);
  EXPECT_EQ(locked.Count(kBlue), 0);
  EXPECT_EQ(locked.Count(kGreen), 0);

  // The style locks its colour: it beats the styled segment's own blue.
  qd_open_segment("/style/green");
  qd_set_rendering_options("attribute lock = (color = (markers))");
  qd_close_segment();
  qd_open_segment("/free/b");
  qd_style_segment("/style/green");
  qd_close_segment();
  EXPECT_EQ(Rendered("/free", 100, 100).At(50, 50), kGreen);
}

TEST_F(Render, IncludedSegmentsDrawWithTheIncludersAttributes) {
  qd_open_segment("/library/dot");
  qd_set_marker_symbol("[*]");
  qd_insert_marker(0, 0, 0);
  qd_close_segment();
  OpenPicture();
  qd_set_color("markers=blue");
  qd_include_segment("/library/dot");
  qd_close_segment();
  Image img = Rendered("/pic", 100, 100);
  EXPECT_EQ(img.Count(kBlue), 9);
  EXPECT_EQ(img.At(50, 50), kBlue);
}

TEST_F(Render, DrawingOrderGeometryThenSubsegmentsThenIncludes) {
  // All three fill the same square: the include is drawn last and shows.
  qd_open_segment("/library/sq");
  float sq[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
  qd_set_color("faces=green");
  qd_insert_polygon(4, sq);
  qd_close_segment();
  OpenPicture();
  qd_set_visibility("edges=off");
  qd_include_segment("/library/sq");
  qd_open_segment("child");
  qd_set_color("faces=blue");
  qd_insert_polygon(4, sq);
  qd_close_segment();
  qd_set_color("faces=red");
  qd_insert_polygon(4, sq);
  qd_close_segment();
  EXPECT_EQ(Rendered("/pic", 10, 10).At(5, 5), kGreen);
  qd_delete_segment("/pic/child");
  // Without the include's later square... the include still wins over the own face.
  qd_open_segment("/pic");
  qd_flush_contents(".", "includes");
  qd_close_segment();
  EXPECT_EQ(Rendered("/pic", 10, 10).At(5, 5), kRed);
}

TEST_F(Render, VisibilityOffHidesAKindButNotItsSubsegmentsThatTurnItOn) {
  OpenPicture();
  qd_set_visibility("markers=off");
  qd_set_marker_symbol("[*]");
  qd_set_color("markers=red");
  qd_insert_marker(-0.5, 0, 0);
  qd_open_segment("shown");
  qd_set_visibility("markers=on");
  qd_insert_marker(0.5, 0, 0);
  qd_close_segment();
  qd_close_segment();
  Image img = Rendered("/pic", 100, 100);
  EXPECT_EQ(img.At(25, 50), kWhite);
  EXPECT_EQ(img.At(75, 50), kRed);
}

TEST_F(Render, OrthographicKeepsTheFieldsAspectStretchedDoesNot) {
  // A 40 x 20 image; a square of half-width 0.5 in object units. Stretched:
  // 20 x 10 pixels. Orthographic with field 2 x 2: one unit is 10 pixels both
  // ways, so the square is 10 x 10.
  for (const char* projection : {"stretched", "orthographic"}) {
    SCOPED_TRACE(projection);
    FreshTree();
    OpenPicture();
    qd_set_camera_by_volume(projection, -1, 1, -1, 1);
    qd_set_visibility("edges=off");
    qd_set_color("faces=red");
    float sq[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
    qd_insert_polygon(4, sq);
    qd_close_segment();
    Image img = Rendered("/pic", 40, 20);
    EXPECT_EQ(img.Count(kRed), std::string(projection) == "stretched" ? 200 : 100);
  }
}

TEST_F(Render, BadCallsReportAndDrawNothing) {
  uint8_t px[4] = {1, 2, 3, 4};
  EXPECT_EQ(qd_render_to_buffer("/nowhere", 1, 1, px), 0);
  EXPECT_EQ(qd_render_to_buffer("/", 0, 1, px), 0);
  EXPECT_EQ(qd_render_to_buffer("/", 1, 1, nullptr), 0);
  EXPECT_EQ(qd_render_to_buffer("/", 20000, 20000, px), 0);  // over 2^26 pixels
  EXPECT_EQ(Errors().size(), 4u);
  EXPECT_EQ(px[0], 1);
}

}  // namespace render_test
