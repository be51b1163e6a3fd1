// Projections: a perspective camera draws what lies farther from it nearer the
// centre (distance of the target over the point's distance), an orthographic
// one does not. Camera at z = -4 looking at the origin, field 2 x 2, 100 x 100
// pixels: the target's plane spans the picture.
#include "render_support.h"

namespace projection_test {

using namespace drawtest;

void Scene(const char* projection, float z) {
  OpenPicture();
  qd_set_camera_position(0, 0, -4);
  qd_set_camera_target(0, 0, 0);
  qd_set_camera_field(2, 2);
  qd_set_camera_projection(projection);
  qd_set_visibility("edges=off");
  const float square[] = {-0.5f, -0.5f, z, 0.5f, -0.5f, z, 0.5f, 0.5f, z, -0.5f, 0.5f, z};
  qd_insert_polygon(4, square);
  qd_close_segment();
}

TEST_F(DrawTest, PerspectiveShrinksWithDistanceOrthographicDoesNot) {
  struct Case {
    const char* projection;
    float z;
    int inside, outside;  // a pixel column just inside and one just outside the square's left edge
  } cases[] = {
      {"orthographic", 0, 26, 24},  // edge at 25
      {"orthographic", 4, 26, 24},
      {"perspective", 0, 26, 24},   // in the target's plane: as orthographic
      {"perspective", 4, 39, 36},   // 8 from the camera: half as far out, edge at 37.5
      {"perspective", -2, 1, -1},   // 2 from the camera: twice as far out, edge at 0
  };
  for (const Case& c : cases) {
    FreshTree();
    Scene(c.projection, c.z);
    Image img = Rendered("/pic", 100, 100);
    EXPECT_EQ(img.At(c.inside, 50), kBlack) << c.projection << " z " << c.z;
    if (c.outside >= 0) {
      EXPECT_EQ(img.At(c.outside, 50), kWhite) << c.projection << " z " << c.z;
    }
    EXPECT_EQ(img.At(50, 50), kBlack);
  }
}

TEST_F(DrawTest, PerspectiveCoordinatesGoBothWays) {
  Scene("perspective", 0);
  struct Case {
    float object[3], window[3];
  } cases[] = {
      {{0.5f, 0, 0}, {0.5f, 0, 0}},
      {{0.5f, 0.5f, 4}, {0.25f, 0.25f, 4}},
      {{-1, 0.5f, -2}, {-2, 1, -2}},
  };
  for (const Case& c : cases) {
    float out[3], back[3];
    ASSERT_EQ(qd_compute_coordinates("/pic", "object", c.object, "local window", out), 1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.window[i], 1e-6);
    ASSERT_EQ(qd_compute_coordinates("/pic", "local window", out, "object", back), 1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.object[i], 1e-6);
  }
  // At the camera there is no picture point.
  const float atCamera[3] = {0, 0, -4};
  float out[3];
  EXPECT_EQ(qd_compute_coordinates("/pic", "object", atCamera, "local window", out), 0);
}

}  // namespace projection_test
