// The palettes' geometry and rules that need no window: which cell a point is
// on, what a press on a cell acts on for the enabled groups, where a popup opens,
// the popup items' sizes, and the shared palette's entries.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "GraphPalette.h"
#include "editor/EditorAttributes.h"
#include "editor/EditorPalettes.h"
#include "editor/EditorTools.h"
#include "test_support.h"

namespace editor_palette_layout_test {

TEST(AttributePaletteCells, APointIsOnACellWithinItsNineteenPixels) {
  struct Case {
    int x, y, cell;
  } cases[] = {
      {33, 11, 0},  {51, 29, 0},   {52, 11, -1}, {32, 11, -1}, {40, 10, -1}, {40, 30, -1},
      {40, 31, 1},  {40, 51, 2},   {40, 69, 2},  {40, 70, -1}, {40, 83, 3},  {40, 161, 6},
      {40, 162, -1}, {40, 175, 7}, {40, 213, 8}, {40, 227, 9}, {40, 285, 11}, {40, 286, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(mGEAttributeCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
  const RECT r = mGEAttributeCellRect(9);
  EXPECT_EQ(r.left, 33);
  EXPECT_EQ(r.top, 227);
  EXPECT_EQ(r.right, 52);
  EXPECT_EQ(r.bottom, 246);
}

TEST(AttributePaletteCells, APressActsOnTheClassOfItsCellWhileItsGroupIsEnabled) {
  constexpr INT2 kNo = -1;  // the press does nothing
  struct Case {
    const char* what;
    INT2 tool;
    INT2 cls[kAttributeCells];
  } cases[] = {
      {"text tool", kToolText, {0, 0, 0, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo}},
      {"line tool", kToolLine, {kNo, kNo, kNo, 2, 2, 2, 2, kNo, kNo, kNo, kNo, kNo}},
      // Fills: the line cells act on their edges and the arrow cell is gray.
      {"rectangle tool", kToolRectangle, {kNo, kNo, kNo, 4, 4, 4, kNo, 3, 3, kNo, kNo, kNo}},
      {"marker tool", kToolMarker, {kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, 1, 1, 1}},
      {"selection arrow", kToolArrow, {kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo}},
  };
  const UINT popups[kAttributeCells] = {1033, 1025, 1032, 1028, 1025, 1026, 1027, 1029, 1025, 1030, 1025, 1031};
  for (const Case& c : cases) {
    mGEEnableToolAttributes(c.tool);
    for (int cell = 0; cell < kAttributeCells; ++cell) {
      INT2 cls = kNo;
      UINT popup = 0;
      const bool acts = mGEAttributeCellPress(cell, cls, popup);
      EXPECT_EQ(acts, c.cls[cell] != kNo) << c.what << " cell " << cell;
      if (acts) {
        EXPECT_EQ(cls, c.cls[cell]) << c.what << " cell " << cell;
      }
      EXPECT_EQ(popup, popups[cell]) << cell;
    }
  }
  // Lines and fills selected together: the line cells act on the fills' edges and
  // the arrow cell on the lines.
  mGEGrayAttributeGroups();
  for (INT2 group : {kGroupLine, kGroupFill, kGroupEdge}) mGEEnableAttributeGroup(group);
  INT2 cls = 0;
  UINT popup = 0;
  EXPECT_TRUE(mGEAttributeCellPress(4, cls, popup));
  EXPECT_EQ(cls, kClassFillEdge);
  EXPECT_TRUE(mGEAttributeCellPress(6, cls, popup));
  EXPECT_EQ(cls, kClassLine);
  mGEGrayAttributeGroups();
  for (INT2 group = 0; group < 5; ++group) EXPECT_FALSE(mGEAttributeGroupEnabled(group));
}

TEST(AttributePalettePopups, APopupOpensRightOfItsCellUnlessItWouldPassTheDesktopEdge) {
  const RECT cell{600, 100, 619, 119};
  struct Case {
    INT4 width, desktopRight;
    bool right;
    LONG x;
  } cases[] = {
      {92, 1024, false, 619},  // 619 + 92 = 711 within 1014
      {92, 721, false, 619},   // 711 = 721 - 10: still inside
      {92, 720, true, 598},    // 711 > 710: right-aligned at 600 - 2
      {138, 750, true, 598},
  };
  for (const Case& c : cases) {
    bool right = !c.right;
    const POINT at = mGEPopupPlace(cell, c.width, c.desktopRight, right);
    EXPECT_EQ(right, c.right) << c.width << " on " << c.desktopRight;
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, 100);
  }
}

TEST(AttributePalettePopups, ItemsMeasureAsTheirPicturesAndAnUnknownItemFiresTheAssertion) {
  struct Case {
    UINT id, width, height;
  } cases[] = {
      {20, 9, 23},  {36, 9, 24},  {37, 9, 23},  {40, 9, 24},  {51, 9, 23},   {80, 55, 22},  {81, 55, 17},
      {60, 50, 17}, {65, 50, 22}, {70, 50, 19}, {73, 50, 20}, {75, 50, 19},  {76, 50, 22},  {90, 23, 23},
      {99, 23, 23}, {200, 23, 23}, {229, 23, 23}, {240, 57, 22}, {248, 57, 22}, {258, 57, 22}, {265, 134, 22},
  };
  for (const Case& c : cases) {
    MEASUREITEMSTRUCT m{ODT_MENU, 0, c.id, 0, 0, 0};
    mGEMeasurePopupItem(m);
    EXPECT_EQ(m.itemWidth, c.width) << c.id;
    EXPECT_EQ(m.itemHeight, c.height) << c.id;
  }
  for (UINT id : {19u, 56u, 100u, 230u, 266u}) {
    qvxtest::PromptRecorder prompts;
    MEASUREITEMSTRUCT m{ODT_MENU, 0, id, 7, 7, 0};
    mGEMeasurePopupItem(m);
    EXPECT_EQ(prompts.count(), 1u) << id;
    EXPECT_EQ(m.itemWidth, 7u) << "left alone";
  }
}

TEST(GraphSharedPalette, CustomEntriesMustLieBetweenTheStaticColours) {
  struct Case {
    INT4 offset, count, numColors, size;
    bool fits;
  } cases[] = {
      {16, 16, 20, 256, true},    // 10 + 32 <= 246
      {220, 16, 20, 256, true},   // 10 + 236 = 246
      {221, 16, 20, 256, false},  // 247 > 246
      {-1, 16, 20, 256, false},
      {16, 0, 20, 256, false},
      {0, 1, 256, 256, false},    // a device whose colours are all static
  };
  for (const Case& c : cases)
    EXPECT_EQ(mGraphPaletteEntriesFit(c.offset, c.count, c.numColors, c.size), c.fits)
        << c.offset << " " << c.count << " " << c.numColors << " " << c.size;
}

TEST(GraphSharedPalette, ATripleBecomesBytesThatRoundTripAWindowsColour) {
  struct Case {
    float rgb[3];
    BYTE r, g, b;
  } cases[] = {
      {{0, 1, 0.5F}, 0, 255, 128},                                   // 127.5 rounds up
      {{128 / 255.0F, 10 / 255.0F, 200 / 255.0F}, 128, 10, 200},     // a stored custom colour comes back
      {{0.753F, 0.753F, 0.753F}, 192, 192, 192},                     // 192.015
  };
  for (const Case& c : cases) {
    const PALETTEENTRY e = mGraphPaletteEntryOf(c.rgb);
    EXPECT_EQ(e.peRed, c.r);
    EXPECT_EQ(e.peGreen, c.g);
    EXPECT_EQ(e.peBlue, c.b);
    EXPECT_EQ(e.peFlags, 0);
  }
  // Without a shared palette (every true-colour display) setting entries does nothing.
  const float triples[16][3] = {};
  mGraphSetPaletteEntries(16, 16, triples);
  EXPECT_EQ(mGraphSharedPalette(), nullptr);
}

}  // namespace editor_palette_layout_test
