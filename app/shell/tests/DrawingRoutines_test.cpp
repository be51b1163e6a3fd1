// Rectangle arithmetic and the printable area of a printer page.
#include <gtest/gtest.h>
#include <windows.h>

#include "shell/DrawingRoutines.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(DrawingRoutines, IntersectionsOfRectangles) {
  const struct {
    RECT a, b;
    INT4 result;
    RECT overlap;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, 1, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, 1, {2, 3, 4, 5}},     // one inside the other
      {{0, 0, 10, 10}, {10, 0, 20, 10}, 0, {0, 0, 0, 0}},  // touching at the right edge
      {{0, 0, 10, 10}, {0, 10, 10, 20}, 0, {0, 0, 0, 0}},  // touching at the bottom edge
      {{0, 0, 10, 10}, {30, 30, 40, 40}, 0, {0, 0, 0, 0}},
      {{0, 0, 0, 10}, {0, 0, 10, 10}, 0, {0, 0, 0, 0}},    // an empty one
  };
  for (const auto& c : cases) {
    RECT result{-1, -1, -1, -1};
    EXPECT_EQ(mIntersectRectangles(c.a, c.b, result), c.result) << c.b.left << "," << c.b.top;
    EXPECT_TRUE(Same(result, c.overlap)) << c.b.left << "," << c.b.top;
  }
}

TEST(DrawingRoutines, APointIsInsideFromTheTopLeftUpToButNotIncludingTheBottomRight) {
  const RECT rect{10, 20, 30, 40};
  const struct {
    POINT point;
    INT4 inside;
  } cases[] = {{{10, 20}, 1}, {{29, 39}, 1}, {{30, 40}, 0}, {{30, 25}, 0}, {{15, 40}, 0}, {{9, 25}, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(mPointInRectangle(rect, c.point), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_EQ(mPtInRect(rect, c.point), c.inside) << c.point.x << "," << c.point.y;
  }
  EXPECT_EQ(mIsRectEmpty(RECT{5, 5, 5, 9}), 1);
  EXPECT_EQ(mIsRectEmpty(RECT{5, 5, 9, 4}), 1);
  EXPECT_EQ(mIsRectEmpty(RECT{5, 5, 6, 6}), 0);
}

// A page of 4200 x 5300 pixels printed from (100, 150), 4000 x 5000 printable
// pixels on 200 x 250 mm: two pixels per tenth of a millimetre; the unprintable
// strips are 100 pixels at the left and right, 150 at the top and bottom.
constexpr PrinterPage kPage{true, 4200, 5300, 100, 150, 4000, 5000, 200, 250};

TEST(DrawingRoutines, ThePrintableAreaIsInsideTheMarginsLessTheUnprintableStrips) {
  const struct {
    PrinterPage page;
    INT4 l, r, t, b;  // margins in tenths of a millimetre
    INT4 result, left, top, width, height;
  } cases[] = {
      // 200 - 100, 200 - 100, 400 - 150, 600 - 150
      {kPage, 100, 100, 200, 300, 1, 100, 250, 4000 - 200, 5000 - 700},
      // margins inside the unprintable strips count 0; only the bottom margin is larger
      {kPage, 30, 20, 50, 400, 1, 0, 0, 4000, 5000 - 650},
      // margins that leave no width: the whole printable area and 0
      {kPage, 1000, 1100, 0, 0, 0, 0, 0, 4000, 5000},
      // 127 x 4000 / 2030 = 250.2 is truncated to 250
      {{true, 4200, 5300, 100, 150, 4000, 5000, 203, 250}, 127, 0, 0, 0, 1, 150, 0, 4000 - 150, 5000},
      // a printer that cannot give its page
      {{false, 0, 0, 0, 0, 4000, 5000, 200, 250}, 100, 100, 200, 300, 0, 0, 0, 4000, 5000},
  };
  for (const auto& c : cases) {
    INT4 left = -1, top = -1, width = -1, height = -1;
    EXPECT_EQ(mPrintableAreaOf(c.page, c.l, c.r, c.t, c.b, left, top, width, height), c.result) << c.l;
    EXPECT_EQ(left, c.left) << c.l;
    EXPECT_EQ(top, c.top) << c.l;
    EXPECT_EQ(width, c.width) << c.l;
    EXPECT_EQ(height, c.height) << c.l;
  }
}

}  // namespace
