// What a z-buffer does to markers, texts and lines, lit edges, and shapes that
// reach behind a perspective camera: 100 x 100 pictures with the default camera
// (from z = -5 towards the origin, -1..1 across: x goes to pixel 50 + 50 x,
// y to pixel 50 - 50 y), pixels checked against positions worked by hand.
#include <cmath>
#include <string>

#include "render_support.h"

namespace scene_depth_test {

using namespace drawtest;

// Red pixels in the columns x0..x1 and rows y0..y1 (inclusive).
int RedIn(const Image& img, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += img.At(x, y) == kRed;
  return n;
}

// A blue face tilted along x (z = 1.25 x, from z = -1 at the left to 1 at
// the right) and red items at z = -0.2 on both sides: on the left (x = -0.4)
// the face lies at z = -0.5, in front of them; on the right (x = 0.4) at
// z = 0.5, behind them. An item nearer than the face's mean depth is drawn
// after it, so only the z-buffer hides the one on the left.
void TiltedScene(const char* rendering, bool text) {
  OpenPicture();
  qd_set_heuristics("hidden surfaces=on");
  if (rendering) qd_set_rendering_options(rendering);
  qd_set_visibility("edges=off");
  qd_set_color("faces=blue,markers=red,text=red");
  const float tilted[] = {-0.8f, -0.5f, -1, 0.8f, -0.5f, 1, 0.8f, 0.5f, 1, -0.8f, 0.5f, -1};
  qd_insert_polygon(4, tilted);
  qd_set_marker_size(4);  // 12 pixels across
  qd_set_text_alignment("**");
  qd_set_text_font("size=0.1 sru");  // 10-pixel em
  for (float x : {-0.4f, 0.4f}) {
    if (text) qd_insert_text(x, 0, -0.2, "HH");
    else qd_insert_marker(x, 0, -0.2);
  }
  qd_close_segment();
}

TEST_F(DrawTest, UnderAZBufferMarkersAndTextsHideBehindNearerFaces) {
  struct Case {
    const char* rendering;  // nullptr: the default, a z-buffer
    bool text;
    bool leftShows;
  } cases[] = {
      {nullptr, false, false},
      {"hsr algorithm=software z-buffer", true, false},
      {"hsr algorithm=painters", false, true},  // drawn after the face, on top
      {"hsr algorithm=painters", true, true},
  };
  for (const Case& c : cases) {
    FreshTree();
    TiltedScene(c.rendering, c.text);
    Image img = Rendered("/pic", 100, 100);
    std::string why = std::string(c.rendering ? c.rendering : "default") + (c.text ? " text" : " marker");
    // The items are centred at pixel (30, 50) and (70, 50).
    EXPECT_EQ(RedIn(img, 20, 40, 40, 60) > 0, c.leftShows) << why;
    EXPECT_GT(RedIn(img, 60, 80, 40, 60), 0) << why;
    if (!c.text) {
      EXPECT_EQ(img.At(30, 50), c.leftShows ? kRed : kBlue) << why;
    }
    EXPECT_TRUE(Quiet()) << why;
  }
}

// A red line at y = 0.01 (pixel row 49) from x = -0.9 to 0.9 (pixels 5 to 95)
// at z = 0, under a z-buffer, with a blue square at z = -1 in front of it from
// x = 0.3 to 0.8 (pixels 65 to 90). The dashes of "- -" are 8 on and 4 off in
// units of the line's width: with weight 1 pixels 5-12 on, 13-16 off, 17-24
// on; with weight 3 (3 pixels across, rows 48 to 50) 24 on, 12 off: 5-28 on,
// 29-40 off.
TEST_F(DrawTest, DepthTestedLinesKeepTheirDashesAndWeight) {
  struct Case {
    const char* pattern;
    double weight;
    int on[2], off[2];  // columns of row 49
    bool wide;
  } cases[] = {
      {"---", 1, {8, 40}, {-1, -1}, false},
      {"- -", 1, {8, 20}, {14, 15}, false},
      {"---", 3, {8, 40}, {-1, -1}, true},
      {"- -", 3, {8, 20}, {30, 38}, true},
  };
  for (const Case& c : cases) {
    FreshTree();
    OpenPicture();
    qd_set_heuristics("hidden surfaces=on");
    qd_set_visibility("edges=off");
    qd_set_color("lines=red,faces=blue");
    qd_set_line_pattern(c.pattern);
    qd_set_line_weight(c.weight);
    qd_insert_line(-0.9, 0.01, 0, 0.9, 0.01, 0);
    const float square[] = {0.3f, -0.3f, -1, 0.8f, -0.3f, -1, 0.8f, 0.3f, -1, 0.3f, 0.3f, -1};
    qd_insert_polygon(4, square);
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    std::string why = std::string(c.pattern) + " weight " + std::to_string(c.weight);
    for (int x : c.on) EXPECT_EQ(img.At(x, 49), kRed) << why << " column " << x;
    for (int x : c.off) {
      if (x >= 0) {
        EXPECT_EQ(img.At(x, 49), kWhite) << why << " column " << x;
      }
    }
    for (int row : {48, 50}) EXPECT_EQ(img.At(c.on[0], row), c.wide ? kRed : kWhite) << why << " row " << row;
    EXPECT_EQ(RedIn(img, 66, 89, 45, 55), 0) << why << ": behind the square";
    EXPECT_EQ(img.At(75, 49), kBlue) << why;
  }
}

// The spider-web algorithm is drawn through the z-buffer: the same picture.
TEST_F(DrawTest, SpiderWebDrawsAsTheZBuffer) {
  auto picture = [](const char* rendering) {
    FreshTree();
    TiltedScene(rendering, false);
    return Rendered("/pic", 100, 100).rgba;
  };
  EXPECT_EQ(picture("hsr algorithm=spider-web"), picture("hsr algorithm=software z-buffer"));
  EXPECT_NE(picture("hsr algorithm=spider-web"), picture("hsr algorithm=painters"));
}

// A white square at z = 0 facing the camera, edges drawn, lit by one light
// from (1, 0, -1) with light scaling 2: a lit edge gets (0.1625 + 0.70711) / 1
// = 0.86961 of its colour, 222 of 255 (as a face does). The square spans
// -0.49..0.49: its left edge is pixel column 25.
TEST_F(DrawTest, EdgesAreLitWhenTheirLightsAreOn) {
  struct Case {
    const char* visibility;
    uint32_t edge, face;
  } cases[] = {
      {nullptr, 0xDEDEDE, 0xDEDEDE},  // every light kind on by default
      {"lights=(edges=off)", 0xFFFFFF, 0xDEDEDE},
      {"lights=(faces=off)", 0xDEDEDE, 0x0000FF},
      {"lights=(faces=off,edges=off)", 0xFFFFFF, 0x0000FF},
  };
  for (const Case& c : cases) {
    FreshTree();
    OpenPicture();
    qd_set_heuristics("hidden surfaces=on");
    qd_set_driver_options("light scaling = 2");
    if (c.visibility) qd_set_visibility(c.visibility);
    qd_set_color(c.face == 0x0000FF ? "faces=blue,edges=white" : "faces=white,edges=white");
    qd_insert_distant_light(1, 0, -1);
    const float square[] = {-0.49f, -0.49f, 0, 0.49f, -0.49f, 0, 0.49f, 0.49f, 0, -0.49f, 0.49f, 0};
    qd_insert_polygon(4, square);
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    std::string why = c.visibility ? c.visibility : "default";
    EXPECT_EQ(img.At(25, 50), c.edge) << why;
    EXPECT_EQ(img.At(50, 50), c.face) << why;
    EXPECT_EQ(img.At(10, 50), kWhite) << why;
  }
}

// The ridge of the Gouraud and Phong face test (a 2 x 3 mesh, columns at
// x = -0.8, 0, 0.8 with z = 0, -0.8, 0, light along the view, light scaling
// 3), its rows at y = -0.49 and 0.49 (pixel rows 74 and 25), black faces lit
// from the faces' own options and white edges. Along the bottom edge pixel
// column 30 lies 0.5125 of the way from the left end (light 0.57974) to the
// ridge (0.775): flat 148, Gouraud 173, Phong 185 of 255. A face pixel in
// column 30 gets the same from the faces' option.
TEST_F(DrawTest, EdgesAndFacesTakeTheirOwnLightingInterpolation) {
  struct Case {
    const char* rendering[2];
    int edge, face;
  } cases[] = {
      {{"lighting interpolation=(edges=Gouraud)", nullptr}, 173, 148},
      {{"lighting interpolation=(edges=Phong)", nullptr}, 185, 148},
      {{"lighting interpolation=(faces=off,edges=Phong)", nullptr}, 185, 148},
      {{"lighting interpolation=(faces=Phong,edges=off)", nullptr}, 148, 185},
      // Set one after the other, the two merge.
      {{"lighting interpolation=(faces=Gouraud)", "lighting interpolation=(edges=Phong)"}, 185, 173},
      // A plain value serves both.
      {{"lighting interpolation=Gouraud", nullptr}, 173, 173},
      {{nullptr, nullptr}, 148, 148},
  };
  for (const Case& c : cases) {
    FreshTree();
    OpenPicture();
    qd_set_heuristics("hidden surfaces=on");
    for (const char* r : c.rendering)
      if (r) qd_set_rendering_options(r);
    qd_set_driver_options("light scaling = 3");
    qd_set_visibility("edges=mesh quads only");
    qd_set_color("faces=white,edges=white");
    qd_insert_distant_light(0, 0, -1);
    const float ridge[] = {-0.8f, -0.49f, 0, 0, -0.49f, -0.8f, 0.8f, -0.49f, 0,
                           -0.8f, 0.49f, 0,  0, 0.49f, -0.8f,  0.8f, 0.49f, 0};
    qd_insert_mesh(2, 3, ridge);
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    std::string why = std::string(c.rendering[0] ? c.rendering[0] : "none") + " " + (c.rendering[1] ? c.rendering[1] : "");
    EXPECT_NEAR(static_cast<int>(img.At(30, 74) & 0xFF), c.edge, 1) << why << ": edge";
    EXPECT_NEAR(static_cast<int>(img.At(30, 50) & 0xFF), c.face, 1) << why << ": face";
  }
}

// A camera at z = -4 looking at the origin, perspective, field 2 x 2: a point
// at distance z in front of it is drawn 4 / z as far from the centre.
void PerspectivePicture(bool hidden) {
  OpenPicture();
  qd_set_camera_position(0, 0, -4);
  qd_set_camera_field(2, 2);
  qd_set_camera_projection("perspective");
  if (hidden) qd_set_heuristics("hidden surfaces=on");
  qd_set_visibility("edges=off");
  qd_set_color("faces=blue,lines=red");
}

// A line from (-0.5, 0.2, 0), drawn at pixel (25, 40), to (-0.5, 0.2, -8)
// behind the camera: in front of the camera it runs from (25, 40) away from
// the centre, y = 40 + 0.4 (x - 25): through row 34 at column 10. The part
// behind the camera is not drawn (taken as just in front it would bend the
// line to row 28 there).
TEST_F(DrawTest, ALineIsCutWhereItPassesBehindAPerspectiveCamera) {
  for (bool hidden : {false, true}) {
    FreshTree();
    PerspectivePicture(hidden);
    qd_insert_line(-0.5, 0.2, 0, -0.5, 0.2, -8);
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    std::string why = hidden ? "hidden surfaces" : "tree order";
    EXPECT_EQ(img.At(10, 34), kRed) << why;
    EXPECT_EQ(img.At(10, 28), kWhite) << why;
    EXPECT_EQ(RedIn(img, 26, 99, 0, 99), 0) << why << ": nothing on the far side of the point";
    EXPECT_TRUE(Quiet()) << why;
  }
}

// A floor at y = -0.5 from z = -8 (behind the camera) to z = 4: below the
// horizon it fills the picture down to its bottom, from its far end at
// distance 8 (drawn 0.25 below the centre, row 62.5) on; nothing above.
TEST_F(DrawTest, AFaceIsCutWhereItPassesBehindAPerspectiveCamera) {
  for (bool hidden : {false, true}) {
    FreshTree();
    PerspectivePicture(hidden);
    const float floor[] = {-1, -0.5f, -8, 1, -0.5f, -8, 1, -0.5f, 4, -1, -0.5f, 4};
    qd_insert_polygon(4, floor);
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    std::string why = hidden ? "hidden surfaces" : "tree order";
    EXPECT_EQ(img.At(50, 90), kBlue) << why;
    EXPECT_EQ(img.At(50, 64), kBlue) << why;
    EXPECT_EQ(img.At(50, 61), kWhite) << why;
    EXPECT_EQ(img.At(50, 20), kWhite) << why;
  }
}

}  // namespace scene_depth_test
