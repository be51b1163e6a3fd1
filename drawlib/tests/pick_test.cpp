// Picking on a 400 x 400 window driver at 96 dpi (the test mode), where one
// unit of the outer window is 200 pixels and the default proximity of 0.1 cm is
// 0.1 / 2.54 * 96 = 3.78 pixels. The scene ("/driver/msw/pick/scene", the
// default camera: object coordinates are window coordinates):
//   marker M  at (0.5, 0.5), size 1: a disc of 0.03 x 400 = 12 pixels across;
//   line L    from (-0.5, -0.5) to (0.5, -0.5);
//   square P  (-0.8, 0.2) to (-0.2, 0.8) in "faces", with marker Q at its centre
//             in the later subsegment "faces/top";
//   text T    "AB" centred at (0, 0): 12-pixel em, (2 x 5.5 - 1.5) x 12 x 0.7 / 6
//             = 13.3 pixels wide, 0.7 x 12 = 8.4 pixels tall;
//   "inset"   window (0, 1, -1, 0), camera field 4 x 4: object x goes to pixel
//             300 + 50 x, object y to pixel 300 - 50 y; markers at (1, 1),
//             (-2, -1) on its left edge and (-4.1, -1) outside it.
#include <windows.h>

#include <string>
#include <vector>

#include "dib_support.h"
#include "draw_test_support.h"

namespace pick_test {

using namespace drawtest;

HWND MakeWindow(int width, int height) { return MakeTestWindow(width, height, 0, 0, false); }

struct Keys {
  qd_key m, l, p, q, t, inset1, insetEdge, insetOut;
};

class Pick : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");
    hwnd_ = MakeWindow(400, 400);
    ASSERT_NE(hwnd_, nullptr);
    qd_open_segment("/driver/msw/pick");
    qd_set_driver_options(("use window ID = " + std::to_string(reinterpret_cast<uintptr_t>(hwnd_))).c_str());
    qd_open_segment("scene");
    k_.m = qd_insert_marker(0.5, 0.5, 0);
    k_.l = qd_insert_line(-0.5, -0.5, 0, 0.5, -0.5, 0);
    qd_set_text_alignment("**");
    k_.t = qd_insert_text(0, 0, 0, "AB");
    qd_open_segment("faces");
    const float square[] = {-0.8f, 0.2f, 0, -0.2f, 0.2f, 0, -0.2f, 0.8f, 0, -0.8f, 0.8f, 0};
    k_.p = qd_insert_polygon(4, square);
    qd_open_segment("top");
    k_.q = qd_insert_marker(-0.5, 0.5, 0);
    qd_close_segment();
    qd_close_segment();
    qd_open_segment("inset");
    qd_set_window(0, 1, -1, 0);
    qd_set_camera_field(4, 4);
    k_.inset1 = qd_insert_marker(1, 1, 0);
    k_.insetEdge = qd_insert_marker(-2, -1, 0);
    k_.insetOut = qd_insert_marker(-4.1, -1, 0);
    qd_close_segment();
    qd_close_segment();
    qd_close_segment();
  }
  void TearDown() override {
    DrawTest::TearDown();
    if (hwnd_) DestroyWindow(hwnd_);
    SetEnvironmentVariableA("QVXDRAW_TEST_MODE", nullptr);
  }

  // The keys of every hit in order.
  static std::vector<qd_key> Hits(int count) {
    std::vector<qd_key> keys;
    for (int i = 0; i < count; ++i) {
      qd_key key = 0;
      int o1, o2, o3;
      EXPECT_EQ(qd_show_selection_element(&key, &o1, &o2, &o3), 1);
      keys.push_back(key);
      EXPECT_EQ(qd_find_related_selection(), i + 1 < count ? 1 : 0);
    }
    return keys;
  }
  static std::vector<qd_key> At(const char* start, double x, double y, const char* action = "v") {
    return Hits(qd_compute_selection("/driver/msw/pick", start, action, x, y));
  }
  static std::vector<qd_key> In(const char* start, double l, double r, double b, double t) {
    return Hits(qd_compute_selection_by_area("/driver/msw/pick", start, "v", l, r, b, t));
  }

  HWND hwnd_ = nullptr;
  Keys k_{};
};

using KeyList = std::vector<qd_key>;

TEST_F(Pick, AnItemHitsWithinTheProximityOfItsDrawnShape) {
  struct Case {
    double x, y;
    qd_key Keys::*expected;  // nullptr: nothing
    const char* why;
  };
  const Case cases[] = {
      {0.545, 0.5, &Keys::m, "9 px from the marker's centre: 3 px from its disc"},
      {0.55, 0.5, nullptr, "10 px from the centre: 4 px from its disc"},
      {0.0, -0.482, &Keys::l, "3.6 px above the line"},
      {0.0, -0.48, nullptr, "4 px above the line"},
      {0.515, -0.5, &Keys::l, "3 px beyond the line's end"},
      {0.04, 0.0, &Keys::t, "1.35 px right of the text's box"},
      {0.06, 0.0, nullptr, "5.35 px right of the text's box"},
      {0.0, 0.03, &Keys::t, "1.8 px above the box's top at 204.2 - 8.4"},
      {-0.3, 0.3, &Keys::p, "inside the square, far from its edges"},
      {0.9, 0.9, nullptr, "empty corner"},
  };
  for (const Case& c : cases) {
    KeyList want;
    if (c.expected) want.push_back(k_.*c.expected);
    EXPECT_EQ(At("/driver/msw/pick/scene", c.x, c.y), want) << c.why;
  }
  EXPECT_TRUE(Quiet());
}

TEST_F(Pick, HitsComeNearestFirstThenFrontMost) {
  // Inside the square at Q's centre: Q (drawn later, in a subsegment) and the
  // face are both at distance 0; Q is in front.
  EXPECT_EQ(At("/driver/msw/pick/scene", -0.5, 0.5), (KeyList{k_.q, k_.p}));
  // 4 px from Q's disc is outside it; the face (distance 0) alone hits.
  EXPECT_EQ(At("/driver/msw/pick/scene", -0.5 + 0.05, 0.5), (KeyList{k_.p}));
  // On the square's top edge, Q 60 px away: the square only.
  EXPECT_EQ(At("/driver/msw/pick/scene", -0.5, 0.8), (KeyList{k_.p}));
  // A marker whose centre is 9 px below the line (pixel row 309; the line is at 300).
  qd_open_segment("/driver/msw/pick/scene");
  qd_key below = qd_insert_marker(0.0, -0.545, 0);
  qd_close_segment();
  // 1 px above the line: its disc is 10 - 6 = 4 px away: the line only.
  EXPECT_EQ(At("/driver/msw/pick/scene", 0.0, -0.495), (KeyList{k_.l}));
  // 2 px below the line: the disc is 7 - 6 = 1 px away, nearer than the line.
  EXPECT_EQ(At("/driver/msw/pick/scene", 0.0, -0.51), (KeyList{below, k_.l}));
}

TEST_F(Pick, SelectabilityVisibilityAndTheBangForms) {
  struct Case {
    const char* visibility;  // of "faces"; nullptr: unset
    const char* selectability;
    const char* action;
    bool picked;
  };
  const Case cases[] = {
      {nullptr, nullptr, "v", true},
      {nullptr, "faces=off", "v", false},
      {"faces=off", nullptr, "v", false},
      {"faces=off", "faces=on!", "v", true},
      {"faces=off", "faces=v!", "v", true},
      {nullptr, "faces=^", "v", false},
      {nullptr, "faces=^", "^", true},
      {nullptr, "faces=*", "^", true},
      {nullptr, "faces=on", "^", false},
      {"everything=off", "everything=on!", "*", true},
      {nullptr, "everything=off", "v", false},
      {nullptr, "everything=off,geometry=on", "v", true},
  };
  for (const Case& c : cases) {
    qd_open_segment("/driver/msw/pick/scene/faces");
    qd_unset_visibility();
    qd_unset_selectability();
    if (c.visibility) qd_set_visibility(c.visibility);
    if (c.selectability) qd_set_selectability(c.selectability);
    qd_close_segment();
    // Inside the square, 60 px from Q: only the face can hit.
    KeyList got = At("/driver/msw/pick/scene", -0.3, 0.3, c.action);
    EXPECT_EQ(got, c.picked ? KeyList{k_.p} : KeyList{})
        << (c.visibility ? c.visibility : "-") << " / " << (c.selectability ? c.selectability : "-") << " / "
        << c.action;
  }
  EXPECT_TRUE(Quiet());
}

TEST_F(Pick, NestedWindowsClipWhatTheyShow) {
  // The marker at inset (1, 1) is at outer pixel (350, 250) = outer window (0.75, -0.25).
  EXPECT_EQ(At("/driver/msw/pick/scene", 0.75, -0.25), (KeyList{k_.inset1}));
  // The same from the inset itself: its local window point (0.5, 0.5).
  EXPECT_EQ(At("/driver/msw/pick/scene/inset", 0.5, 0.5), (KeyList{k_.inset1}));
  // The marker at inset (-4.1, -1) is drawn at pixel (95, 350), outside the inset's window.
  EXPECT_EQ(At("/driver/msw/pick/scene", -0.525, -0.75), KeyList{});
  // The edge of the start's window picks; beyond it nothing.
  EXPECT_EQ(At("/driver/msw/pick/scene/inset", -1, -0.5), (KeyList{k_.insetEdge}));
  EXPECT_EQ(At("/driver/msw/pick/scene/inset", -1.001, -0.5), KeyList{});
  // A start below another window searches only what it holds.
  EXPECT_EQ(At("/driver/msw/pick/scene/inset", -0.5, 0.5), KeyList{});
  EXPECT_TRUE(Quiet());
}

TEST_F(Pick, ThePickedPositionInTheStartWindowAndInTheWorld) {
  ASSERT_EQ(qd_compute_selection("/driver/msw/pick", "/driver/msw/pick/scene", "v", 0.752, -0.25), 1);
  float window[3], world[3];
  ASSERT_EQ(qd_show_selection_position(window, world), 1);
  EXPECT_FLOAT_EQ(window[0], 0.75f);
  EXPECT_FLOAT_EQ(window[1], -0.25f);
  EXPECT_FLOAT_EQ(window[2], 0.0f);
  EXPECT_FLOAT_EQ(world[0], 1.0f);
  EXPECT_FLOAT_EQ(world[1], 1.0f);
  EXPECT_FLOAT_EQ(world[2], 0.0f);
  char path[256];
  ASSERT_EQ(qd_show_selection(path, sizeof path), 1);
  EXPECT_STREQ(path, "/driver/msw/pick/scene/inset");
  // The line: nearest its second point; the edge is points 0 to 1.
  ASSERT_EQ(qd_compute_selection("/driver/msw/pick", "/driver/msw/pick/scene", "v", 0.3, -0.49), 1);
  qd_key key;
  int o1, o2, o3;
  ASSERT_EQ(qd_show_selection_element(&key, &o1, &o2, &o3), 1);
  EXPECT_EQ(key, k_.l);
  EXPECT_EQ(o1, 1);
  EXPECT_EQ(o2, 0);
  EXPECT_EQ(o3, 1);
  // After the last hit there is no current one.
  EXPECT_EQ(qd_find_related_selection(), 0);
  EXPECT_EQ(qd_show_selection_element(&key, &o1, &o2, &o3), 0);
  EXPECT_EQ(key, 0);
}

// The position of a hit is the point picked on the item: on a line the foot
// of the pick, inside a face the pick itself (a marker's or a text's own point
// is the previous test's).
TEST_F(Pick, ThePickedPositionLiesOnTheItem) {
  struct Case {
    double x, y;
    qd_key Keys::*item;
    float window[2], world[3];
    int offsets[3];
  } cases[] = {
      // 2 px above line L, half way along: its foot; its first point the nearer.
      {0.0, -0.49, &Keys::l, {0.0f, -0.5f}, {0.0f, -0.5f, 0}, {0, 0, 1}},
      {0.2, -0.495, &Keys::l, {0.2f, -0.5f}, {0.2f, -0.5f, 0}, {1, 0, 1}},
      // Inside square P (pixel (120, 60)), nearest its top edge (points 2 to 3,
      // pixels (160, 40) to (40, 40)), a third of the way along: nearer point 2.
      {-0.4, 0.7, &Keys::p, {-0.4f, 0.7f}, {-0.4f, 0.7f, 0}, {2, 2, 3}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(qd_compute_selection("/driver/msw/pick", "/driver/msw/pick/scene", "v", c.x, c.y), 1);
    qd_key key;
    int o[3];
    ASSERT_EQ(qd_show_selection_element(&key, &o[0], &o[1], &o[2]), 1);
    EXPECT_EQ(key, k_.*c.item);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(o[i], c.offsets[i]) << c.x << ", " << c.y << " offset " << i;
    float window[3], world[3];
    ASSERT_EQ(qd_show_selection_position(window, world), 1);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(window[i], c.window[i], 1e-6) << c.x << ", " << c.y;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(world[i], c.world[i], 1e-6) << c.x << ", " << c.y;
  }
}

// A perspective camera at z = -4 looking at the origin, field 2 x 2 over the
// whole (square) window: a point at depth z + 4 shows 4 / (z + 4) as far out.
// A face in the plane z = x picked at window (0.5, -0.25) is hit where
// 4x / (4 + x) = 0.5 and 4y / (4 + z) = -0.25: x = z = 4 / 7, y = -2 / 7.
// A line from (-0.5, 0.2, 0) to (-0.5, 0.2, -8), half behind the camera, is
// drawn from window (-0.5, 0.2) outwards along its ray (-0.5 k, 0.2 k).
TEST_F(Pick, UnderAPerspectiveCameraThePickFindsThePointInDepth) {
  for (const char* name : {"slope", "ray"}) {
    qd_open_segment((std::string("/driver/msw/pick/scene/") + name).c_str());
    qd_set_camera_position(0, 0, -4);
    qd_set_camera_field(2, 2);
    qd_set_camera_projection("perspective");
    qd_close_segment();
  }
  qd_open_segment("/driver/msw/pick/scene/slope");
  const float slope[] = {-1, -1, -1, 1, -1, 1, 1, 1, 1, -1, 1, -1};
  qd_key face = qd_insert_polygon(4, slope);
  qd_close_segment();
  qd_open_segment("/driver/msw/pick/scene/ray");
  qd_key ray = qd_insert_line(-0.5, 0.2, 0, -0.5, 0.2, -8);
  qd_close_segment();
  ASSERT_EQ(qd_compute_selection("/driver/msw/pick", "/driver/msw/pick/scene/slope", "v", 0.5, -0.25), 1);
  float window[3], world[3];
  ASSERT_EQ(qd_show_selection_position(window, world), 1);
  EXPECT_NEAR(window[0], 0.5f, 1e-6);
  EXPECT_NEAR(window[1], -0.25f, 1e-6);
  EXPECT_NEAR(world[0], 4.0 / 7, 1e-5);
  EXPECT_NEAR(world[1], -2.0 / 7, 1e-5);
  EXPECT_NEAR(world[2], 4.0 / 7, 1e-5);
  // On the ray beyond the line's near end; off it where the part behind the
  // camera, taken as just in front, would have bent the line (slope 0.8).
  EXPECT_EQ(At("/driver/msw/pick/scene/ray", -0.9, 0.36), (KeyList{ray}));
  EXPECT_EQ(At("/driver/msw/pick/scene/ray", -0.9, 0.52), KeyList{});
  EXPECT_EQ(qd_compute_selection("/driver/msw/pick", "/driver/msw/pick/scene/slope", "v", -0.9, 0.9), 1);
  qd_key key;
  int o1, o2, o3;
  qd_show_selection_element(&key, &o1, &o2, &o3);
  EXPECT_EQ(key, face);
  EXPECT_TRUE(Quiet());
}

// Outside the test mode a window draws texts in their face: a text's box is
// as wide as the face makes it, measured here through GDI on its own. "WWWWWW"
// in the built-in font would be (6 x 5.5 - 1.5) x 12 x 0.7 / 6 = 44.1 pixels
// wide.
TEST_F(Pick, ATextIsPickedInTheBoxItsFaceDraws) {
  qd_open_segment("/driver/msw/pick/scene/wide");
  qd_set_text_alignment("**");
  qd_set_text_font("name=arial");
  qd_key text = qd_insert_text(0.3, 0.2, 0, "WWWWWW");  // centred at pixel (260, 160)
  qd_close_segment();
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  HFONT font = CreateFontA(-12, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, "arial");
  ASSERT_NE(font, nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{0, 0};
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "WWWWWW", 6, &size));
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  double half = size.cx / 2.0;
  // 2 px inside the face's box must lie beyond the built-in font's box and
  // its proximity: 22.05 + 3.78 pixels from the centre.
  ASSERT_GT(half, 28) << "the face must be wider than the built-in font for this test";
  SetEnvironmentVariableA("QVXDRAW_TEST_MODE", nullptr);
  auto at = [](double px) { return (px - 200) / 200; };  // outer window x of pixel column px
  KeyList inside = At("/driver/msw/pick/scene", at(260 + half - 2), 0.2);
  KeyList beyond = At("/driver/msw/pick/scene", at(260 + half + 6), 0.2);
  KeyList left = At("/driver/msw/pick/scene", at(260 - half + 2), 0.2);
  SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");
  EXPECT_EQ(inside, (KeyList{text}));
  EXPECT_EQ(beyond, KeyList{});
  EXPECT_EQ(left, (KeyList{text}));
  // In the test mode the window draws the built-in font: 22 px either side.
  EXPECT_EQ(At("/driver/msw/pick/scene", at(260 + half - 2), 0.2), KeyList{});
  EXPECT_EQ(At("/driver/msw/pick/scene", at(260 + 20), 0.2), (KeyList{text}));
}

TEST_F(Pick, AreaTakesItemsWhosePointsAllLieInside) {
  const char* scene = "/driver/msw/pick/scene";
  EXPECT_EQ(In(scene, 0.4, 0.6, 0.4, 0.6), (KeyList{k_.m}));
  EXPECT_EQ(In(scene, -0.6, 0.0, -0.6, -0.4), KeyList{}) << "half the line";
  EXPECT_EQ(In(scene, -0.6, 0.6, -0.6, -0.4), (KeyList{k_.l}));
  EXPECT_EQ(In(scene, 0.5, 0.5, -1, 1), KeyList{}) << "zero width";
  EXPECT_EQ(In(scene, -1, 1, 0.3, 0.3), KeyList{}) << "zero height";
  EXPECT_EQ(In(scene, 2, 3, -1, 1), KeyList{}) << "empty once clipped to the window";
  // Everything, beyond the window clipped to it: front-most (drawn last) first.
  // The marker outside the inset's window is not taken.
  const KeyList all = {k_.insetEdge, k_.inset1, k_.q, k_.p, k_.t, k_.l, k_.m};
  EXPECT_EQ(In(scene, -5, 5, -5, 5), all);
  EXPECT_EQ(In(scene, -1, 1, -1, 1), all);
  EXPECT_TRUE(Quiet());
}

TEST_F(Pick, ThePointSegmentsOfAPlot) {
  // Anonymous segments with one marker each and their own marker size.
  qd_open_segment("/driver/msw/pick/scene/plot");
  qd_open_segment("");
  qd_key small = qd_insert_marker(0.9, 0.0, 0);  // 2 px radius
  qd_set_marker_size(1.0 / 3);
  qd_close_segment();
  qd_open_segment("");
  qd_key big = qd_insert_marker(0.9, 0.1, 0);  // 12 px radius
  qd_set_marker_size(2);
  qd_close_segment();
  qd_close_segment();
  // 5 px from the small one's centre: 3 px from its disc.
  EXPECT_EQ(At("/driver/msw/pick/scene", 0.925, 0.0), (KeyList{small}));
  // 15 px below the big one's centre: 3 px from its disc; 5 px above the small one: 3 px as well, drawn earlier.
  EXPECT_EQ(At("/driver/msw/pick/scene", 0.9, 0.025), (KeyList{big, small}));
  EXPECT_EQ(In("/driver/msw/pick/scene", 0.85, 0.95, 0.05, 0.15), (KeyList{big}));
  char path[256];
  qd_compute_selection("/driver/msw/pick", "/driver/msw/pick/scene", "v", 0.925, 0.0);
  ASSERT_EQ(qd_show_selection(path, sizeof path), 1);
  EXPECT_EQ(std::string(path).rfind("/driver/msw/pick/scene/plot/", 0), 0u) << path;
}

// A line of weight 10 is drawn 10 pixels wide (pixel row 360 +- 5): a pick 7
// pixels from its middle is 2 from its side; one 9 pixels away is 4 from it.
// Of weight 1 it is one pixel wide and counts from its middle.
TEST_F(Pick, AWideLineIsPickedFromItsDrawnSide) {
  qd_open_segment("/driver/msw/pick/scene/wide line");
  qd_set_line_weight(10);
  qd_key wide = qd_insert_line(-0.9, -0.8, 0, -0.1, -0.8, 0);
  qd_close_segment();
  const char* scene = "/driver/msw/pick/scene";
  EXPECT_EQ(At(scene, -0.5, -0.8 + 0.035), (KeyList{wide}));
  EXPECT_EQ(At(scene, -0.5, -0.8 - 0.035), (KeyList{wide}));
  EXPECT_EQ(At(scene, -0.5, -0.8 + 0.045), KeyList{});
  qd_open_segment("/driver/msw/pick/scene/wide line");
  qd_set_line_weight(1);
  qd_close_segment();
  EXPECT_EQ(At(scene, -0.5, -0.8 + 0.035), KeyList{});
  EXPECT_EQ(At(scene, -0.5, -0.8 + 0.015), (KeyList{wide}));
}

TEST_F(Pick, TheSelectionProximityIsADriverOption) {
  qd_open_segment("/driver/msw/pick");
  qd_set_driver_options("selection proximity = 0.254");  // 9.6 px
  qd_close_segment();
  EXPECT_EQ(At("/driver/msw/pick/scene", 0.0, -0.5 + 0.045), (KeyList{k_.l})) << "9 px";
  EXPECT_EQ(At("/driver/msw/pick/scene", 0.0, -0.5 + 0.05), KeyList{}) << "10 px";
}

TEST_F(Pick, APickedPointMapsBackThroughTheModellingMatrix) {
  // Inserted at (0.3, 0.1), turned a quarter about z to (-0.1, 0.3), moved by
  // (0.2, 0): drawn at world (0.1, 0.3), pixel (220, 140).
  qd_open_segment("/driver/msw/pick/scene/moved");
  qd_rotate_object(0, 0, 90);
  qd_translate_object(0.2, 0, 0);
  qd_key moved = qd_insert_marker(0.3, 0.1, 0);
  qd_close_segment();
  EXPECT_EQ(At("/driver/msw/pick/scene", 0.3, 0.1), KeyList{}) << "where it was inserted";
  ASSERT_EQ(qd_compute_selection("/driver/msw/pick", "/driver/msw/pick/scene", "v", 0.1, 0.3), 1);
  qd_key key = 0;
  int o1, o2, o3;
  qd_show_selection_element(&key, &o1, &o2, &o3);
  EXPECT_EQ(key, moved);
  float window[3], world[3], object[3];
  ASSERT_EQ(qd_show_selection_position(window, world), 1);
  EXPECT_NEAR(world[0], 0.1f, 1e-6);
  EXPECT_NEAR(world[1], 0.3f, 1e-6);
  ASSERT_EQ(qd_compute_coordinates("/driver/msw/pick/scene/moved", "world", world, "object", object), 1);
  EXPECT_NEAR(object[0], 0.3f, 1e-6);
  EXPECT_NEAR(object[1], 0.1f, 1e-6);
  EXPECT_NEAR(object[2], 0.0f, 1e-6);
  EXPECT_TRUE(Quiet());
}

// In a window of its own, a blue square in the plane z = 0 and a red one
// through it (z = 1.25 x, drawn later): with hidden surfaces the face nearer
// the camera (at z = -5) at the pick point comes first.
TEST_F(Pick, WithHiddenSurfacesTheNearerFaceIsInFront) {
  qd_open_segment("/driver/msw/pick/scene/solid");
  qd_set_window(-1, 0, -1, 0);
  const float square[] = {-0.8f, -0.5f, 0, 0.8f, -0.5f, 0, 0.8f, 0.5f, 0, -0.8f, 0.5f, 0};
  const float tilted[] = {-0.8f, -0.5f, -1, 0.8f, -0.5f, 1, 0.8f, 0.5f, 1, -0.8f, 0.5f, -1};
  qd_key blue = qd_insert_polygon(4, square);
  qd_key red = qd_insert_polygon(4, tilted);
  qd_close_segment();
  const char* solid = "/driver/msw/pick/scene/solid";
  EXPECT_EQ(At(solid, -0.4, 0.2), (KeyList{red, blue})) << "tree order";
  EXPECT_EQ(At(solid, 0.4, 0.2), (KeyList{red, blue})) << "tree order";
  qd_open_segment(solid);
  qd_set_heuristics("hidden surfaces=on");
  qd_close_segment();
  EXPECT_EQ(At(solid, -0.4, 0.2), (KeyList{red, blue})) << "red at z -0.5, blue at 0";
  EXPECT_EQ(At(solid, 0.4, 0.2), (KeyList{blue, red})) << "red at z 0.5, blue at 0";
  EXPECT_TRUE(Quiet());
}

// The inset's local window is pixels 200..400 across and down; its object
// (1, 1) is at local window (0.5, 0.5), outer window (0.75, -0.25).
TEST_F(Pick, CoordinatesOnTheDevice) {
  qd_open_segment("/driver/msw/pick/scene/camera");
  // The optimization plot's view: from z = -50 towards the origin, y up: x points right.
  qd_set_camera_position(0, 0, -50);
  qd_set_camera_field(4, 4);
  qd_close_segment();
  qd_open_segment("/driver/msw/pick/scene/tall");
  qd_set_window(0, 1, -1, 1);
  qd_set_camera_projection("orthographic");
  qd_close_segment();
  struct Case {
    const char* path;
    const char* from;
    float in[3];
    const char* to;
    float out[3];
  } cases[] = {
      {"scene/inset", "object", {1, 1, 0}, "outer pixels", {350, 250, 0}},
      {"scene/inset", "object", {1, 1, 0}, "local pixels", {150, 50, 0}},
      {"scene/inset", "outer pixels", {350, 250, 0}, "object", {1, 1, 0}},
      {"scene/inset", "world", {-2, 2, 0}, "local window", {-1, 1, 0}},
      {"scene/inset", "local pixels", {0, 0, 0}, "local window", {-1, 1, 0}},
      {"scene/inset", "local pixels", {200, 200, 0}, "outer window", {1, -1, 0}},
      {"scene/inset", "outer window", {0, 0, 0}, "local pixels", {0, 0, 0}},
      {"scene", "outer pixels", {0, 400, 0}, "outer window", {-1, -1, 0}},
      {"scene", "outer pixels", {100, 100, 0}, "local pixels", {100, 100, 0}},
      {"scene/camera", "object", {1, 0, 0}, "outer pixels", {300, 200, 0}},
      {"scene/camera", "object", {0, 1, 10}, "local window", {0, 0.5f, 10}},
      // 200 x 400 pixels: an orthographic field of 2 x 2 widens to 2 x 4.
      {"scene/tall", "object", {1, 1, 0}, "local window", {1, 0.5f, 0}},
      {"scene/tall", "object", {1, 1, 0}, "outer pixels", {400, 100, 0}},
      {"scene/tall", "outer pixels", {300, 300, 0}, "object", {0, -1, 0}},  // local (0, -0.5)
  };
  for (const Case& c : cases) {
    float out[3] = {99, 99, 99};
    std::string path = std::string("/driver/msw/pick/") + c.path;
    ASSERT_EQ(qd_compute_coordinates(path.c_str(), c.from, c.in, c.to, out), 1) << c.from;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.out[i], 1e-4) << c.path << ": " << c.from << " to " << c.to;
  }
  EXPECT_TRUE(Quiet());
  // Pixels need a device.
  qd_create_segment("/nowhere");
  float out[3];
  const float in[3] = {0, 0, 0};
  EXPECT_EQ(qd_compute_coordinates("/nowhere", "object", in, "outer pixels", out), 0);
  EXPECT_EQ(Errors().size(), 1u);
}

// On a 400 x 200 window an orthographic field of 2 x 2 widens to 4 x 2, in
// every system: object (1, 0.5) is local window (0.5, 0.5), pixel (300, 50).
// A segment outside the drivers is placed as the driver that includes it
// draws it, through the windows on the way ("left", the square left half:
// the field stays 2 x 2, object (1, 0.5) at pixel (200, 50)); one that no
// driver shows has no device: its outer window is taken as square.
TEST_F(Pick, CoordinatesFollowTheDeviceThatShowsTheSegment) {
  HWND wide = MakeWindow(400, 200);
  ASSERT_NE(wide, nullptr);
  for (const char* path : {"/library/shown", "/library/inset", "/library/alone"}) {
    qd_open_segment(path);
    qd_set_camera_projection("orthographic");
    qd_close_segment();
  }
  qd_open_segment("/driver/msw/wide");
  qd_set_driver_options(("use window ID = " + std::to_string(reinterpret_cast<uintptr_t>(wide))).c_str());
  qd_open_segment("direct");
  qd_set_camera_projection("orthographic");
  qd_close_segment();
  qd_include_segment("/library/shown");
  qd_open_segment("left");
  qd_set_window(-1, 0, -1, 1);
  qd_include_segment("/library/inset");
  qd_close_segment();
  qd_close_segment();
  struct Case {
    const char* path;
    const char* to;
    float out[3];
  } cases[] = {
      {"/driver/msw/wide/direct", "local window", {0.5f, 0.5f, 0}},
      {"/driver/msw/wide/direct", "outer pixels", {300, 50, 0}},
      {"/library/shown", "local window", {0.5f, 0.5f, 0}},
      {"/library/shown", "outer pixels", {300, 50, 0}},
      {"/library/inset", "local window", {1, 0.5f, 0}},
      {"/library/inset", "outer window", {0, 0.5f, 0}},
      {"/library/inset", "outer pixels", {200, 50, 0}},
      {"/library/alone", "local window", {1, 0.5f, 0}},
  };
  const float object[3] = {1, 0.5f, 0};
  for (const Case& c : cases) {
    float out[3] = {99, 99, 99};
    ASSERT_EQ(qd_compute_coordinates(c.path, "object", object, c.to, out), 1) << c.path << " " << c.to;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.out[i], 1e-4) << c.path << " to " << c.to;
  }
  EXPECT_TRUE(Quiet());
  float out[3];
  EXPECT_EQ(qd_compute_coordinates("/library/alone", "object", object, "outer pixels", out), 0);
  EXPECT_EQ(Errors().size(), 1u);
  qd_delete_segment("/driver/msw/wide");
  DestroyWindow(wide);
}

TEST_F(Pick, BadRequestsAreReportedAndPickNothing) {
  EXPECT_EQ(qd_compute_selection("/driver/msw/pick", "/driver/msw/pick/scene", "x", 0.5, 0.5), 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].severity, 0);
  Errors().clear();
  qd_create_segment("/elsewhere");
  EXPECT_EQ(qd_compute_selection("/driver/msw/pick", "/elsewhere", "v", 0, 0), 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0].routine, "qd_compute_selection");
  Errors().clear();
  qd_create_segment("/driver/msw/nowhere");
  EXPECT_EQ(qd_compute_selection_by_area("/driver/msw/nowhere", "/driver/msw/nowhere", "v", -1, 1, -1, 1), 0);
  EXPECT_EQ(Errors().size(), 1u);
  // A failed pick leaves no selection of an earlier one.
  EXPECT_EQ(qd_show_selection_count(), 0);
}

}  // namespace pick_test
