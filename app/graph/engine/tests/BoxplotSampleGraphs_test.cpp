// The one-sample graphs drawn whole by the boxplot element: the dotplot puts its
// five brushable points and the boxplot its box into the data segment, both with
// the mean and Ho markers, without an error and with every scratch column deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/SamplePlots.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/tests/graph_outline_test_support.h"

namespace boxplot_sample_graphs_test {

class BoxplotSampleGraphsTest : public outlinetest::GraphOutlineTest {
 protected:
  // The number of outline lines that contain the text.
  static size_t Count(const std::vector<std::string>& outline, const char* text) {
    size_t n = 0;
    for (const std::string& line : outline)
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(BoxplotSampleGraphsTest, OneSampleDotplotAndBoxplotDraw) {
  MakeColumn(1, {2, 4, 6, 8, 30});
  const INT4 column = 1;
  PLTONESMP(1, 95.0, 3.0, 1e300, 1, &column, mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const std::vector<std::string> dots = PictureOutline();
  EXPECT_EQ(Count(dots, "points {canbrush=1"), 1u);
  EXPECT_EQ(Count(dots, "brushrows=5"), 1u);
  EXPECT_EQ(Count(dots, "box1"), 0u);
  EXPECT_EQ(Count(dots, "marker"), 2u);  // the mean and Ho
  PLTONESMP(4, 95.0, 3.0, 1e300, 1, &column, mWorkArea());
  ASSERT_EQ(mErrorState().IERROR, 0);
  const std::vector<std::string> box = PictureOutline();
  EXPECT_EQ(Count(box, "box1"), 2u);  // the box in the data and its legend entry (no groups)
  EXPECT_EQ(Count(box, "marker"), 1u);  // the mean only: no Ho for an interval
  EXPECT_TRUE(mGraphComposition().scratch.empty());
}

}  // namespace boxplot_sample_graphs_test
