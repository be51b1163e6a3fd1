// Hidden surfaces, meshes and lights, on 100 x 100 pictures with the default
// camera (from z = -5 towards the origin, -1..1 across): pixels checked
// against positions and intensities worked by hand.
#include <algorithm>
#include <cmath>
#include <string>

#include "render_support.h"

namespace hidden_surface_test {

using namespace drawtest;

void Square(float l, float r, float b, float t, float z) {
  const float pts[] = {l, b, z, r, b, z, r, t, z, l, t, z};
  qd_insert_polygon(4, pts);
}

// A blue square at z = 0, then a red one at z = 1 (farther from the camera)
// overlapping it from (0, 0) up and right.
TEST_F(DrawTest, HiddenSurfacesDrawTheNearerFaceOnTop) {
  struct Case {
    const char* heuristics;
    const char* rendering;
    uint32_t overlap;
  } cases[] = {
      {nullptr, nullptr, kRed},  // tree order: the later red one on top
      {"hidden surfaces=off", "hsr algorithm=painters", kRed},
      {"hidden surfaces=on", "hsr algorithm=painters", kBlue},
      {"hidden surfaces=on", "hsr algorithm=z-sort only", kBlue},
  };
  for (const Case& c : cases) {
    FreshTree();
    OpenPicture();
    if (c.heuristics) qd_set_heuristics(c.heuristics);
    if (c.rendering) qd_set_rendering_options(c.rendering);
    qd_set_visibility("edges=off");
    qd_open_segment("near");
    qd_set_color("faces=blue");
    Square(-0.6f, 0.4f, -0.6f, 0.4f, 0);
    qd_close_segment();
    qd_open_segment("far");
    qd_set_color("faces=red");
    Square(-0.2f, 0.8f, -0.2f, 0.8f, 1);
    qd_close_segment();
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    std::string why = c.heuristics ? c.heuristics : "default";
    EXPECT_EQ(img.At(50, 50), c.overlap) << why;
    EXPECT_EQ(img.At(25, 75), kBlue) << why;  // the blue square alone
    EXPECT_EQ(img.At(85, 15), kRed) << why;   // the red square alone
    EXPECT_TRUE(Quiet()) << why;
  }
}

// One quad from (-0.5, -0.5) to (0.5, 0.5) with its faces off: its diagonal
// runs through the middle unless the edges are "mesh quads only".
TEST_F(DrawTest, AMeshShowsItsDiagonalsUnlessQuadsOnly) {
  for (bool quadsOnly : {false, true}) {
    FreshTree();
    OpenPicture();
    qd_set_visibility(quadsOnly ? "faces=off,edges=mesh quads only" : "faces=off");
    const float mesh[] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0};
    qd_insert_mesh(2, 2, mesh);
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    int inside = 0;  // black pixels well inside the quad's outline
    for (int y = 30; y < 70; ++y)
      for (int x = 30; x < 70; ++x) inside += img.At(x, y) == kBlack;
    if (quadsOnly) EXPECT_EQ(inside, 0);
    else EXPECT_GE(inside, 40);  // a 45-degree line across 40 columns
    EXPECT_EQ(img.At(25, 50), kBlack) << "the quad's left edge stays";
  }
}

// A white face facing the camera (normal along z) lit by one distant light:
// per channel min(1, (0.1625 + c |n . l|) / (s / 2)); at 45 degrees |n . l| =
// 0.70711, so with s = 2: 0.86961 of 255 = 222 and 0.1625 of 255 = 41; with
// s = 4: 0.43480 of 255 = 111.
TEST_F(DrawTest, DistantLightsShadeFacesByTheirAngle) {
  struct Case {
    float light[3];
    const char* lightColor;
    const char* scaling;  // driver option; nullptr: none (unlit)
    const char* visibility;
    uint32_t face;
  } cases[] = {
      {{0, 0, -1}, "white", "light scaling = 2", nullptr, 0xFFFFFF},
      {{1, 0, -1}, "white", "light scaling = 2", nullptr, 0xDEDEDE},
      {{1, 0, -1}, "white", "light scaling = 4", nullptr, 0x6F6F6F},
      {{1, 0, 1}, "white", "light scaling = 2", nullptr, 0xDEDEDE},  // from behind: the same
      {{1, 0, -1}, "red", "light scaling = 2", nullptr, 0xDE2929},
      {{1, 0, -1}, "white", nullptr, nullptr, 0xFFFFFF},
      {{1, 0, -1}, "white", "light scaling = 0", nullptr, 0xFFFFFF},
      {{1, 0, -1}, "white", "light scaling = 2", "lights=(faces=off)", 0xFFFFFF},
  };
  for (const Case& c : cases) {
    FreshTree();
    OpenPicture();
    qd_set_heuristics("hidden surfaces=on");
    if (c.scaling) qd_set_driver_options(c.scaling);
    if (c.visibility) qd_set_visibility(c.visibility);
    qd_set_color("faces=white");
    qd_set_visibility("edges=off");
    qd_open_segment("lights");
    qd_set_color((std::string("lights=") + c.lightColor).c_str());
    qd_insert_distant_light(c.light[0], c.light[1], c.light[2]);
    qd_close_segment();
    Square(-0.5f, 0.5f, -0.5f, 0.5f, 0);
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    EXPECT_EQ(img.At(50, 50), c.face) << c.lightColor << " " << (c.scaling ? c.scaling : "-");
    EXPECT_EQ(img.At(5, 5), kWhite);
  }
  // A light coloured by index from the colour map (index 1 is red).
  FreshTree();
  OpenPicture();
  qd_set_heuristics("hidden surfaces=on");
  qd_set_driver_options("light scaling = 2");
  qd_set_color("faces=white");
  qd_set_visibility("edges=off");
  qd_set_color_by_index("lights", 1);
  qd_insert_distant_light(1, 0, -1);
  Square(-0.5f, 0.5f, -0.5f, 0.5f, 0);
  qd_close_segment();
  char name[64];
  qd_open_segment("/pic");
  qd_show_one_color("lights", name, sizeof name);
  qd_close_segment();
  float rgb[3];
  qd_open_segment("/pic");
  qd_show_one_color_by_value("lights", &rgb[0], &rgb[1], &rgb[2]);
  qd_close_segment();
  Image img = Rendered("/pic", 100, 100);
  auto channel = [](float c) {
    double v = (0.1625 + c * 0.70710678) / 1.0;
    return static_cast<uint32_t>(std::lround(255 * std::min(1.0, v)));
  };
  EXPECT_EQ(img.At(50, 50), (channel(rgb[0]) << 16) | (channel(rgb[1]) << 8) | channel(rgb[2])) << name;
}

// A blue square in the plane z = 0 and a red one through it along x = 0
// (z = 1.25 x): left of the middle the red one is nearer, right of it the blue.
TEST_F(DrawTest, TheZBufferShowsTheNearestFaceAtEveryPixel) {
  struct Case {
    const char* rendering;  // nullptr: the default algorithm
    bool split;
  } cases[] = {
      {nullptr, true},
      {"hsr algorithm=software z-buffer", true},
      {"hsr algorithm=hardware z-buffer", true},
      {"hsr algorithm=painters", false},
  };
  for (const Case& c : cases) {
    FreshTree();
    OpenPicture();
    qd_set_heuristics("hidden surfaces=on");
    if (c.rendering) qd_set_rendering_options(c.rendering);
    qd_set_visibility("edges=off");
    qd_set_color("faces=blue");
    Square(-0.8f, 0.8f, -0.5f, 0.5f, 0);
    qd_open_segment("tilted");
    qd_set_color("faces=red");
    const float tilted[] = {-0.8f, -0.5f, -1, 0.8f, -0.5f, 1, 0.8f, 0.5f, 1, -0.8f, 0.5f, -1};
    qd_insert_polygon(4, tilted);
    qd_close_segment();
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    std::string why = c.rendering ? c.rendering : "default";
    if (c.split) {
      EXPECT_EQ(img.At(30, 50), kRed) << why;
      EXPECT_EQ(img.At(70, 50), kBlue) << why;
    } else {
      EXPECT_EQ(img.At(30, 50), img.At(70, 50)) << why << ": one face over the other";
    }
  }
}

// The lights of the picture light a scene wherever they are kept: beside it
// ("include/lights"), or included from outside; a light whose segment has
// "lights=off" is off. At 45 degrees with light scaling 2: 222 of 255.
TEST_F(DrawTest, EveryLightOfThePictureThatIsOnLightsItsScenes) {
  struct Case {
    const char* where;
    bool included;
    const char* visibility;
    uint32_t face;
  } cases[] = {
      {"/pic/include/lights", false, nullptr, 0xDEDEDE},
      {"/pic/include/lights", false, "lights=off", 0xFFFFFF},
      {"/pic/include/lights", false, "lights=on", 0xDEDEDE},
      {"/library/lights", true, nullptr, 0xDEDEDE},
  };
  for (const Case& c : cases) {
    FreshTree();
    qd_open_segment(c.where);
    if (c.visibility) qd_set_visibility(c.visibility);
    qd_insert_distant_light(1, 0, -1);
    qd_close_segment();
    OpenPicture();
    qd_set_driver_options("light scaling = 2");
    if (c.included) qd_include_segment(c.where);
    qd_open_segment("figure");
    qd_set_heuristics("hidden surfaces=on");
    qd_set_color("faces=white");
    qd_set_visibility("edges=off");
    Square(-0.5f, 0.5f, -0.5f, 0.5f, 0);
    qd_close_segment();
    qd_close_segment();
    EXPECT_EQ(Rendered("/pic", 100, 100).At(50, 50), c.face) << c.where << " " << (c.visibility ? c.visibility : "");
  }
}

// A blue face at z = 0 (5 from the camera), a red line across it 0.001
// behind, and a marker at z = 5 that makes the scene's depths spread over 5:
// a z-buffer unit is 5 / 65536, the line lies 13.1 units behind the face.
TEST_F(DrawTest, FaceDisplacementLetsLinesJustBehindAFaceShow) {
  struct Case {
    const char* rendering;
    float lineZ;
    uint32_t middle;
  } cases[] = {
      {nullptr, 0.001f, kBlue},
      {"face displacement=5", 0.001f, kBlue},
      {"face displacement=20", 0.001f, kRed},
      {"hsr algorithm=painters,face displacement=20", 0.001f, kBlue},
      {nullptr, 0, kRed},  // on the face itself
      {nullptr, -0.001f, kRed},
  };
  for (const Case& c : cases) {
    FreshTree();
    OpenPicture();
    qd_set_heuristics("hidden surfaces=on");
    if (c.rendering) qd_set_rendering_options(c.rendering);
    qd_set_visibility("edges=off");
    qd_set_color("faces=blue,lines=red");
    qd_insert_line(-0.4, 0, c.lineZ, 0.4, 0, c.lineZ);
    Square(-0.5f, 0.5f, -0.5f, 0.5f, 0);
    qd_insert_marker(0.9, 0.9, 5);
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    std::string why = std::string(c.rendering ? c.rendering : "default") + " z " + std::to_string(c.lineZ);
    EXPECT_EQ(img.At(50, 50), c.middle) << why;
    EXPECT_EQ(img.At(50, 40), kBlue) << why;
  }
}

// A white ridge towards the camera: a 2 x 3 mesh with columns at x = -0.8, 0,
// 0.8 and z = 0, -0.8, 0, lit along the view (0, 0, -1) with light scaling 3.
// Each quad turns 45 degrees from the light: flat, (0.1625 + 0.70711) / 1.5 =
// 0.57974 of 255 = 148. At the ridge the mean normal faces the light:
// (0.1625 + 1) / 1.5 = 0.775. Pixel column 30 (x = -0.39) lies 0.5125 of the way
// from the left edge to the ridge: Gouraud blends the intensities, 0.67981 =
// 173; Phong blends the normals, 0.92779 from the light after normalising,
// (0.1625 + 0.92779) / 1.5 = 0.72686 = 185.
TEST_F(DrawTest, GouraudBlendsTheLightPhongTheNormals) {
  struct Case {
    const char* interpolation;
    int level;
  } cases[] = {
      {nullptr, 148},
      {"lighting interpolation=(faces=Gouraud)", 173},
      {"lighting interpolation=(faces=Phong)", 185},
  };
  for (const Case& c : cases) {
    FreshTree();
    OpenPicture();
    qd_set_heuristics("hidden surfaces=on");
    if (c.interpolation) qd_set_rendering_options(c.interpolation);
    qd_set_driver_options("light scaling = 3");
    qd_set_visibility("edges=off");
    qd_set_color("faces=white");
    qd_insert_distant_light(0, 0, -1);
    const float ridge[] = {-0.8f, -0.5f, 0, 0, -0.5f, -0.8f, 0.8f, -0.5f, 0,
                           -0.8f, 0.5f, 0,  0, 0.5f, -0.8f,  0.8f, 0.5f, 0};
    qd_insert_mesh(2, 3, ridge);
    qd_close_segment();
    Image img = Rendered("/pic", 100, 100);
    uint32_t got = img.At(30, 50);
    std::string why = c.interpolation ? c.interpolation : "flat";
    EXPECT_NEAR(static_cast<int>(got & 0xFF), c.level, 1) << why;
    EXPECT_EQ(got >> 16, got & 0xFF) << why << ": grey";
    // Mirrored on the right of the ridge.
    EXPECT_NEAR(static_cast<int>(img.At(69, 50) & 0xFF), c.level, 1) << why;
  }
}

}  // namespace hidden_surface_test
