// Modelling matrices: their arithmetic (points worked by hand), their
// composition down the tree, and that drawing, coordinates and picking all go
// through them.
#include <windows.h>

#include <string>

#include "render_support.h"

namespace transform_test {

using namespace drawtest;

struct P3 {
  float x, y, z;
};

// Sends one point through the library's own transform, so the tests need no knowledge of how the
// 16 matrix elements are laid out.
P3 Through(const float* m, P3 p) {
  float in[3] = {p.x, p.y, p.z}, out[3];
  EXPECT_EQ(qd_compute_transformed_points(1, in, m, out), 1);
  return {out[0], out[1], out[2]};
}

// The tolerance is absolute and suits coordinates of about 1, where a quarter turn in floats can
// leave a tiny remainder instead of 0. Near 16 neighbouring floats are already 1.9e-6 apart, so
// larger points would need a wider one.
void ExpectPoint(P3 got, P3 want, const std::string& why) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << why;
  EXPECT_NEAR(got.y, want.y, 1e-6) << why;
  EXPECT_NEAR(got.z, want.z, 1e-6) << why;
}

// Each step acts on the result of those before it. Translate then scale takes (1, 1, 0) to (2, 1,
// 0) and then (4, 2, 0); the other order goes through (2, 2, 0) to (3, 2, 0).
TEST_F(DrawTest, ModellingStepsApplyInTheOrderTheyAreGiven) {
  struct Case {
    const char* why;
    void (*steps)();
    P3 in, out;
  } cases[] = {
      {"90 about z turns x into y", [] { qd_rotate_object(0, 0, 90); }, {1, 0, 0}, {0, 1, 0}},
      {"90 about x turns y into z", [] { qd_rotate_object(90, 0, 0); }, {0, 1, 0}, {0, 0, 1}},
      {"90 about y turns z into x", [] { qd_rotate_object(0, 90, 0); }, {0, 0, 1}, {1, 0, 0}},
      {"about x first, then y: y to z to x", [] { qd_rotate_object(90, 90, 0); }, {0, 1, 0}, {1, 0, 0}},
      {"translate, then scale", [] { qd_translate_object(1, 0, 0); qd_scale_object(2, 2, 2); }, {1, 1, 0}, {4, 2, 0}},
      {"scale, then translate", [] { qd_scale_object(2, 2, 2); qd_translate_object(1, 0, 0); }, {1, 1, 0}, {3, 2, 0}},
      {"a quarter turn about (1, 1)", [] { qd_rotate_object_offcenter(1, 1, 0, 0, 0, 90); }, {2, 1, 0}, {1, 2, 0}},
      {"the centre stays", [] { qd_rotate_object_offcenter(1, 1, 0, 0, 0, 90); }, {1, 1, 5}, {1, 1, 5}},
  };
  for (const Case& c : cases) {
    qd_open_segment("/m");
    // All cases share the segment /m, so without this the steps would add to the matrix left by
    // the case before.
    qd_unset_modelling_matrix();
    c.steps();
    float m[16];
    qd_show_modelling_matrix(m);
    qd_close_segment();
    ExpectPoint(Through(m, c.in), c.out, c.why);
  }
  float r[16];
  // The angles come first here and the centre second, the reverse of qd_rotate_object_offcenter.
  // Relative to (1, 1) the point (2, 1) is (1, 0), which turns into (0, 1) and lands on (1, 2).
  ASSERT_EQ(qd_compute_offcenter_rotation(0, 0, 90, 1, 1, 0, r), 1);
  ExpectPoint(Through(r, {2, 1, 0}), {1, 2, 0}, "computed about (1, 1)");
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, MatricesComposeDownTheTreeIntoWorldCoordinates) {
  qd_open_segment("/parent");
  qd_translate_object(0.5, 0, 0);
  qd_open_segment("child");
  qd_scale_object(0.5, 0.5, 1);
  qd_close_segment();
  qd_close_segment();
  // The child's own step first: (0.2, 0.4) -> (0.1, 0.2), then the parent's -> (0.6, 0.2).
  const float in[3] = {0.2f, 0.4f, 0};
  float world[3], back[3], window[3];
  ASSERT_EQ(qd_compute_coordinates("/parent/child", "object", in, "world", world), 1);
  ExpectPoint({world[0], world[1], world[2]}, {0.6f, 0.2f, 0}, "object to world");
  // Going back needs the inverse of the composed matrix, so this starts from the world point just
  // computed.
  ASSERT_EQ(qd_compute_coordinates("/parent/child", "world", world, "object", back), 1);
  ExpectPoint({back[0], back[1], back[2]}, {0.2f, 0.4f, 0}, "and back");
  // The default camera shows world -1..1 across the window.
  ASSERT_EQ(qd_compute_coordinates("/parent/child", "object", in, "local window", window), 1);
  ExpectPoint({window[0], window[1], window[2]}, {0.6f, 0.2f, 0}, "object to window");
  // The composed matrix is what a segment below inherits.
  qd_open_segment("/parent/child/grandchild");
  // The grandchild sets no matrix of its own, so what is shown here is the product of those above
  // it.
  float m[16];
  qd_show_modelling_matrix(m);
  qd_close_segment();
  ExpectPoint(Through(m, {0.2f, 0.4f, 0}), {0.6f, 0.2f, 0}, "inherited");
  // A singular matrix cannot be undone.
  qd_open_segment("/flat");
  // Scaling y by 0 puts all heights on one plane, so no inverse exists: the call must return 0 and
  // report one error.
  qd_scale_object(1, 0, 1);
  qd_close_segment();
  EXPECT_EQ(qd_compute_coordinates("/flat", "world", in, "object", back), 0);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(DrawTest, DrawingGoesThroughTheModellingMatrix) {
  // A 0.2-wide square about the origin moved by (0.5, 0.5): world 0.4..0.6,
  // pixels 70..80 across and 20..30 down in a 100 x 100 picture.
  OpenPicture();
  // This opens below /pic, which OpenPicture leaves open, hence the two closes further down.
  qd_open_segment("moved");
  qd_translate_object(0.5, 0.5, 0);
  const float square[] = {-0.1f, -0.1f, 0, 0.1f, -0.1f, 0, 0.1f, 0.1f, 0, -0.1f, 0.1f, 0};
  // Only the face is to be counted; a drawn outline could add pixels to the 10 x 10 block.
  qd_set_visibility("edges=off");
  qd_insert_polygon(4, square);
  qd_close_segment();
  qd_close_segment();
  Image img = Rendered("/pic", 100, 100);
  // The block covers columns 70 to 79 and rows 20 to 29. Column 80 and row 30 lie on its far
  // border and stay white.
  EXPECT_EQ(img.Count(kBlack), 100);
  EXPECT_EQ(img.At(70, 20), kBlack);
  EXPECT_EQ(img.At(79, 29), kBlack);
  EXPECT_EQ(img.At(69, 20), kWhite);
  EXPECT_EQ(img.At(80, 30), kWhite);
  // The matrix is kept in a graph file.
  char dir[MAX_PATH];
  // The path returned ends in a backslash, so the file name can be appended directly.
  GetTempPathA(sizeof dir, dir);
  std::string file = std::string(dir) + "qvxdraw_transform.qxg";
  ASSERT_EQ(qd_write_metafile("/pic", file.c_str(), "overwrite"), 1);
  ASSERT_EQ(qd_read_metafile(file.c_str(), "/copy", ""), 1);
  DeleteFileA(file.c_str());
  Image copy = Rendered("/copy", 100, 100);
  // A matrix lost in the file would put the copy's square back at the centre, around pixels 45 to
  // 55.
  EXPECT_EQ(copy.rgba, img.rgba);
  EXPECT_TRUE(Quiet());
}

}  // namespace transform_test
