// Text extents and coordinate conversion through nested windows.
#include <cmath>

#include "draw_test_support.h"

namespace {

using drawtest::DrawTest;

struct Extent {
  float width, height;
};

Extent Measure(const char* path, const char* text) {
  Extent e{0, 0};
  qd_compute_text_extent(path, text, &e.width, &e.height);
  return e;
}

TEST_F(DrawTest, TextExtentsAreProportionalAndSizeIndependent) {
  qd_open_segment("/t");
  qd_set_text_font("name = Arial-GDI-VECTOR, size = 0.04 sru");
  qd_close_segment();
  Extent x2 = Measure("/t", "XX"), x4 = Measure("/t", "XXXX");
  ASSERT_GT(x2.width, 0.0f);
  EXPECT_NEAR(x4.width / x2.width, 2.0, 0.01);
  EXPECT_FLOAT_EQ(x2.height, 0.0488f);  // 1.22 x the em of 0.04 of the window
  EXPECT_FLOAT_EQ(x2.height / 1.22f, 0.04f);
  qd_open_segment("/t");
  qd_set_text_font("size = 0.08 sru");
  qd_close_segment();
  Extent big = Measure("/t", "XX");
  EXPECT_NEAR(big.width / x2.width, 2.0, 1e-4);
  EXPECT_NEAR(big.height / x2.height, 2.0, 1e-6);
  // In a window half as wide the same text takes twice the fraction of it.
  qd_open_segment("/t/half");
  qd_set_window(-1, 0, -1, 1);
  qd_open_segment("label");
  Extent inner = Measure(".", "XX");
  qd_close_segment();
  qd_close_segment();
  EXPECT_NEAR(inner.width / big.width, 2.0, 1e-4);
  EXPECT_NEAR(inner.height, big.height, 1e-6);
  EXPECT_TRUE(Quiet());
}

// Measures that go from one face to another and back: each face measures as it
// did the first time, the fixed-pitch face gives narrow and wide letters one
// width, the proportional face does not.
TEST_F(DrawTest, MeasuresInTurnInTwoFacesKeepEachFacesWidths) {
  qd_open_segment("/proportional");
  qd_set_text_font("name = arial, size = 0.04 sru");
  qd_close_segment();
  qd_open_segment("/fixed");
  qd_set_text_font("name = courier new, size = 0.04 sru");
  qd_close_segment();
  const Extent narrow = Measure("/proportional", "iiii"), wide = Measure("/proportional", "MMMM");
  const Extent fixedNarrow = Measure("/fixed", "iiii"), fixedWide = Measure("/fixed", "MMMM");
  ASSERT_GT(narrow.width, 0.0f);
  EXPECT_LT(narrow.width, 0.5f * wide.width);
  EXPECT_FLOAT_EQ(fixedNarrow.width, fixedWide.width);
  for (int round = 0; round < 2; ++round) {
    EXPECT_FLOAT_EQ(Measure("/proportional", "iiii").width, narrow.width) << round;
    EXPECT_FLOAT_EQ(Measure("/fixed", "MMMM").width, fixedWide.width) << round;
    EXPECT_FLOAT_EQ(Measure("/proportional", "MMMM").width, wide.width) << round;
  }
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, CoordinatesPassThroughNestedWindows) {
  qd_open_segment("/w1");
  qd_set_window(0, 1, 0, 1);  // the upper right quarter of the outer window
  qd_open_segment("w2");
  qd_set_window(-1, 0, -1, 0);  // the lower left quarter of that
  qd_set_camera_by_volume("stretched", 0, 10, 0, 10);
  qd_close_segment();
  qd_close_segment();
  struct Case {
    const char* from;
    float in[3];
    const char* to;
    float out[3];
  } cases[] = {
      {"local window", {0, 0, 0}, "outer window", {0.25f, 0.25f, 0}},
      {"local window", {1, 1, 0}, "outer window", {0.5f, 0.5f, 0}},
      {"outer window", {0.25f, 0.5f, 0}, "local window", {0, 1, 0}},
      {"object", {5, 5, 0}, "local window", {0, 0, 0}},
      {"object", {10, 10, 0}, "outer window", {0.5f, 0.5f, 0}},
      {"outer window", {0, 0, 0}, "object", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    float out[3] = {99, 99, 99};
    ASSERT_EQ(qd_compute_coordinates("/w1/w2", c.from, c.in, c.to, out), 1) << c.from;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.out[i], 1e-5) << c.from << " to " << c.to;
  }
  EXPECT_TRUE(Quiet());
}

}  // namespace
