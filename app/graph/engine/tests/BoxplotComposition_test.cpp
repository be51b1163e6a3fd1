// A boxplot that a statistical command composes (CARUNBOXP): the values of C1 by
// the groups of C2 drawn as one box per group, read back from the picture.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/tests/graph_outline_test_support.h"
#include "worksheet/VariableRef.h"

namespace boxplot_composition_test {

class BoxplotCompositionTest : public outlinetest::GraphOutlineTest {};

// Groups 1 (1, 2, 3, 4, 5) and 2 (6, 7, 8, 9, 30): interquartile boxes from 1.5
// to 4.5 and from 6.5 to 19.5, both 0.5 wide, one category apart. Checked
// against each other in whatever scale the graph takes: equal widths, the second
// box's centre one category (twice the width) to the right, the heights in the
// ratio 3 : 13 and the second box 5 units (5 / 3 of the first's height) higher.
TEST_F(BoxplotCompositionTest, OneBoxPerGroup) {
  WorkArea& W = mWorkArea();
  MakeColumn(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 30});
  MakeColumn(2, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2});
  CAOPEN(-1, W);
  CARESET();
  INT4 panel = 0;
  CAPANEL(panel, 2, 1, mGetRCAddress(VT_COL, 2), mGetRCAddress(VT_COL, 1), 10, 0, 0, W);
  CARUNBOXP(W);
  CACLOSE(W);
  ASSERT_EQ(mErrorState().IERROR, 0);
  const std::vector<std::array<double, 4>> boxes = DataRectangles();  // left, right, bottom, top
  ASSERT_EQ(boxes.size(), 2u);
  const double tolerance = 2e-5;
  const double width = boxes[0][1] - boxes[0][0], unit = (boxes[0][3] - boxes[0][2]) / 3.0;
  EXPECT_NEAR(boxes[1][1] - boxes[1][0], width, tolerance);
  EXPECT_NEAR(boxes[1][0] - boxes[0][0], 2 * width, tolerance);
  EXPECT_NEAR(boxes[1][3] - boxes[1][2], 13 * unit, tolerance);
  EXPECT_NEAR(boxes[1][2] - boxes[0][2], 5 * unit, tolerance);
}

}  // namespace boxplot_composition_test
