// The parts of the correspondence-analysis maps that need no window: the point
// styles, the axis labels, the point numbers used as labels and the one range of
// both axes (the extremes widened by a thirtieth of their distance).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/multivar/CaPlots.h"

namespace ca_plots_test {

TEST(CaPlotsTest, PointStyles) {
  struct Case {
    INT4 style, type, colour;
    double size;
  };
  const Case cases[] = {{1, 12, 10, 0.800000011920929}, {2, 6, 2, 0.5}, {3, 11, 4, 0.800000011920929}, {4, 1, 2, 0.5}};
  for (const Case& c : cases) {
    INT4 type = 0, colour = 0;
    double size = 0.0;
    CAPLOTSTYLE(c.style, type, colour, size);
    EXPECT_EQ(type, c.type) << c.style;
    EXPECT_EQ(colour, c.colour) << c.style;
    EXPECT_EQ(size, c.size) << c.style;
  }
}

TEST(CaPlotsTest, AxisLabelsAndPointNumbers) {
  std::string horizontal, vertical;
  CAAXLABELS(1, 2, horizontal, vertical);
  EXPECT_EQ(horizontal, "Component 1");
  EXPECT_EQ(vertical, "Component 2");
  CAAXLABELS(12, 3, horizontal, vertical);
  EXPECT_EQ(horizontal, "Component 12");
  EXPECT_EQ(vertical, "Component 3");
  EXPECT_EQ(mCaPointNumbers(3), (std::vector<std::string>{"1", "2", "3"}));
  // Points beyond 9999 keep every digit (a field of 4 would hold none of them).
  const std::vector<std::string> many = mCaPointNumbers(12000);
  EXPECT_EQ(many[9998], "9999");
  EXPECT_EQ(many[9999], "10000");
  EXPECT_EQ(many.back(), "12000");
}

// Coordinates from -0.3 to 0.6 on either axis: both axes from -0.33 to 0.63.
TEST(CaPlotsTest, OneRangeForBothAxes) {
  double lo = 0.0, hi = 0.0;
  mCaPlotRange({{-0.1, 0.6}, {-0.3, 0.2}}, lo, hi);
  EXPECT_NEAR(lo, -0.33, 1e-15);
  EXPECT_NEAR(hi, 0.63, 1e-15);
  mCaPlotRange({{0.5}}, lo, hi);  // one point: no width to widen
  EXPECT_EQ(lo, 0.5);
  EXPECT_EQ(hi, 0.5);
}

}  // namespace ca_plots_test
