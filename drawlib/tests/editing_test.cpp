// What editing changes is what is drawn: the running ink line grows point by
// point and a restart begins a new one; an edited polyline and a moved text are
// drawn where they now are. 100 x 100 pictures: y = 0.5 is pixel row 25,
// y = 0 row 50, y = -0.5 row 75.
#include "render_support.h"

namespace editing_test {

using namespace drawtest;

TEST_F(DrawTest, InkRunsUntilRestartedAndEditsShow) {
  OpenPicture();
  qd_key first = qd_insert_ink(-0.5, 0.5, 0);
  EXPECT_EQ(qd_insert_ink(0.5, 0.5, 0), first) << "the same running line";
  qd_restart_ink();
  qd_key second = qd_insert_ink(-0.5, -0.5, 0);
  EXPECT_NE(second, first);
  qd_insert_ink(0.5, -0.5, 0);
  qd_close_segment();
  Image img = Rendered("/pic", 100, 100);
  EXPECT_EQ(img.At(50, 25), kBlack);
  EXPECT_EQ(img.At(50, 75), kBlack);
  EXPECT_EQ(img.At(50, 50), kWhite) << "no stroke from the first line's end to the second's start";
  // The first line's points replaced by a line at y = 0.
  const float middle[] = {-0.5f, 0, 0, 0.5f, 0, 0};
  qd_open_segment("/pic");
  qd_edit_polyline(first, 0, 2, 2, middle);
  qd_close_segment();
  img = Rendered("/pic", 100, 100);
  EXPECT_EQ(img.At(50, 25), kWhite);
  EXPECT_EQ(img.At(50, 50), kBlack);
  EXPECT_TRUE(Quiet());
}

TEST_F(DrawTest, AMovedTextIsDrawnWhereItNowIs) {
  OpenPicture();
  qd_set_text_alignment("**");
  qd_key text = qd_insert_text(0, 0.5, 0, "H");
  qd_close_segment();
  auto inkIn = [](const Image& img, int row) {
    int n = 0;
    for (int y = row - 3; y <= row + 3; ++y)
      for (int x = 45; x < 55; ++x) n += img.At(x, y) == kBlack;
    return n;
  };
  Image before = Rendered("/pic", 100, 100);
  EXPECT_GT(inkIn(before, 25), 0);
  EXPECT_EQ(inkIn(before, 75), 0);
  qd_move_text(text, 0, -0.5, 0);
  Image after = Rendered("/pic", 100, 100);
  EXPECT_EQ(inkIn(after, 25), 0);
  EXPECT_EQ(inkIn(after, 75), inkIn(before, 25));
  EXPECT_TRUE(Quiet());
}

}  // namespace editing_test
