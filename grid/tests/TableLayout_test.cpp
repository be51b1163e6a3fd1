// Layout from the sizes, the scroll bar and row scrolling, and the paint pass, in
// the 200 by 100 pixel window of the host dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "GridHost.h"

namespace table_layout_test {

using grid_host::GridHost;
using grid_host::Painted;
using grid_host::Record;

class TableLayout : public GridHost {
 protected:
  bool EqualRect(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != 0; }
  // Scrolls to a top row with a thumb position, then by the code.
  void ScrollFrom(INT4 top, UINT message, INT4 code, INT4 thumb = 0) {
    SendMessageA(table, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, top), 0);
    SendMessageA(table, message, MAKEWPARAM(code, thumb), 0);
  }
  INT4 TopRow(INT4 column) { return Table().columns[column]->topRow; }
};

// Window 200 by 100: client width 199 - 4 = 195, client height 100 - 4 = 96; five
// visible rows give a label row of 96 / 5 = 19 and a column of 4 x 19 = 76; three
// columns of 195 / 3 = 65.
TEST_F(TableLayout, AutomaticSizesPlaceColumnsAndLabels) {
  Init(Record(3, 4, 5));
  mTableControlInvalidate(table);
  EXPECT_EQ(Table().init.iRowHeight, 19);
  EXPECT_EQ(Table().init.iColumnHeight, 76);
  EXPECT_EQ(Table().columns[0]->mCellHeight(), 19);
  EXPECT_EQ(ScrollBar(), nullptr);
  const RECT columns[] = {{2, 19, 67, 95}, {67, 19, 132, 95}, {132, 19, 197, 95}};
  const RECT labels[] = {{2, 2, 68, 21}, {67, 2, 133, 21}, {132, 2, 198, 21}};
  for (int j = 0; j < 3; ++j) {
    EXPECT_TRUE(EqualRect(Table().columns[j]->rect, columns[j])) << j;
    EXPECT_TRUE(EqualRect(Table().labels[j]->rect, labels[j])) << j;
  }
  // The editor lies one pixel inside the active cell: column 1, row 2 is (67, 57) to (132, 76).
  mTableControlSetFocus(table, 1, 2);
  const RECT editor = EditorRect();
  EXPECT_TRUE(EqualRect(editor, RECT{68, 58, 68 + 64, 58 + 18}));
}

// The sunken frame round (0, 0) to (W, H): W = 3 x 65 + 4 = 199, H = 5 x 19 = 95.
// Shadow down the left and along the top, the light colour (the button highlight
// on the Windows 95 family, else white) down the right at x 198 and along the
// bottom; one pixel inside, black left and top, button face right (x 197) and bottom.
TEST_F(TableLayout, TheSunkenFrameSurroundsTheColumns) {
  Init(Record(3, 4, 5));
  Painted painted(Table());
  const COLORREF light =
      mGetWindowsVersion(nullptr, nullptr) == WINVER_WIN95 ? GetSysColor(COLOR_BTNHIGHLIGHT) : RGB(255, 255, 255);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const struct {
    int x, y;
    COLORREF colour;
  } pixels[] = {
      {0, 50, shadow},        {100, 0, shadow},       {198, 50, light}, {100, 95, light}, {1, 50, RGB(0, 0, 0)},
      {100, 1, RGB(0, 0, 0)}, {197, 50, face},        {100, 94, face},  {199, 50, face},
  };
  for (const auto& p : pixels) EXPECT_EQ(painted.At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// Only the columns created exist: style, width and row scrolling reach those below
// the smaller of the column count and the visible column count.
TEST_F(TableLayout, ColumnCountsThatDifferAddressOnlyTheCreatedColumns) {
  struct Case {
    INT4 columns, visible;
    INT4 lastWidthColumn;  // the last column whose width can be read
    INT4 scrolled;         // columns that follow the scroll bar
  };
  const Case cases[] = {{5, 3, 2, 3}, {2, 3, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns * 10 + c.visible);
    DestroyWindow(table);
    table = CreateWindowExA(0, TABLECONTROL_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, dialog,
                            reinterpret_cast<HMENU>(grid_host::kTableId), GetModuleHandleA(nullptr), nullptr);
    Init(TABLEINIT{32, c.columns, c.visible, 9, 5, 0, 0, 0});
    EXPECT_NE(mTableControlGetColumnWidth(table, c.lastWidthColumn), -1);
    EXPECT_EQ(mTableControlSetColumnWidth(table, c.lastWidthColumn + 1, 50), -1);
    EXPECT_EQ(mTableControlSetColumnStyle(table, c.lastWidthColumn + 1, TBLS_READONLY), 0);
    SendMessageA(table, WM_VSCROLL, SB_BOTTOM, 0);
    for (INT4 j = 0; j < 3; ++j) EXPECT_EQ(TopRow(j), j < c.scrolled ? 5 : 0) << j;
  }
}

TEST_F(TableLayout, RowsBeyondTheWindowBringTheScrollBar) {
  Init(Record(3, 9, 5));
  const INT4 bar = GetSystemMetrics(SM_CXVSCROLL);
  ASSERT_NE(ScrollBar(), nullptr);
  int low = -1, high = -1;
  GetScrollRange(ScrollBar(), SB_CTL, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 5);  // 9 - 5 + 1
  EXPECT_EQ(GetScrollPos(ScrollBar(), SB_CTL), 0);
  EXPECT_EQ(mTableControlGetColumnWidth(table, 0), (195 - bar) / 3);
  RECT placed{};
  GetWindowRect(ScrollBar(), &placed);
  MapWindowPoints(nullptr, table, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_TRUE(EqualRect(placed, RECT{195 - bar + 2, 2, 195 + 2, 2 + 91}));
}

// Nine rows, five visible: the largest top row is 5, a page is 5 - 2 = 3 rows.
TEST_F(TableLayout, EveryScrollCodeAtTheEndsOfTheRange) {
  Init(Record(3, 9, 5));
  struct Case {
    INT4 from;
    INT4 code;
    INT4 thumb;
    INT4 top;
  };
  const Case cases[] = {
      {0, SB_LINEUP, 0, 0},        {2, SB_LINEUP, 0, 1},     {5, SB_LINEDOWN, 0, 5},   {2, SB_LINEDOWN, 0, 3},
      {1, SB_PAGEUP, 0, 0},        {5, SB_PAGEUP, 0, 2},     {4, SB_PAGEDOWN, 0, 5},   {1, SB_PAGEDOWN, 0, 4},
      {0, SB_THUMBTRACK, 3, 0},    {0, SB_THUMBPOSITION, 3, 3}, {3, SB_TOP, 0, 0},     {0, SB_BOTTOM, 0, 5},
      {2, SB_ENDSCROLL, 0, 2},     {2, 9, 0, 2},
  };
  for (UINT message : {WM_VSCROLL, WM_HSCROLL}) {
    for (const Case& c : cases) {
      ScrollFrom(c.from, message, c.code, c.thumb);
      for (int j = 0; j < 3; ++j) EXPECT_EQ(TopRow(j), c.top) << message << " " << c.from << " " << c.code << " " << j;
      EXPECT_EQ(GetScrollPos(ScrollBar(), SB_CTL), c.top) << message << " " << c.from << " " << c.code;
    }
  }
}

// With fewer rows than fit there is no further top row: the bottom stays at 0.
TEST_F(TableLayout, BottomOfATableThatFitsStaysAtTheTop) {
  Init(Record(3, 2, 5));
  SendMessageA(table, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(TopRow(0), 0);
}

TEST_F(TableLayout, CellsPaintTheirColourTheHighlightAndTheirLabels) {
  Init(Record(3, 9, 5));
  const COLORREF teal = RGB(0, 128, 128);
  mTableControlSetColCellBkColor(table, 0, 0, teal);
  mTableControlSetColCellBkColor(table, 0, 1, 0);
  mTableControlSetColCellBkColor(table, 0, 2, -5);
  mTableControlSetColCellBkColor(table, 0, 7, RGB(200, 0, 0));
  mTableControlSetColLabelText(table, 0, "Lab");
  mTableControlSetFocus(table, 1, 2);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const INT4 w = mTableControlGetColumnWidth(table, 0);
  {
    Painted painted(Table());
    // Visible row i of a column spans y 19 + 19 i to 19 + 19 (i + 1); row 0's upper
    // pixels lie under the label, which ends at y 20.
    EXPECT_EQ(painted.At(10, 30), teal);
    EXPECT_EQ(painted.At(10, 45), window);  // colour 0
    EXPECT_EQ(painted.At(10, 64), window);  // colour -5
    EXPECT_EQ(painted.At(2 + w + 10, 64), GetSysColor(COLOR_HIGHLIGHT));  // the active cell
    EXPECT_EQ(painted.At(10, 64 + 19), window);  // the column that is not focused
    // Cell outlines: the left edge of a cell and the line between two rows.
    EXPECT_EQ(painted.At(2, 45), RGB(0, 0, 0));
    EXPECT_EQ(painted.At(10, 57), RGB(0, 0, 0));
    // The label: button face inside its black frame (x 2 to 2 + w, y 2 to 20).
    EXPECT_EQ(painted.At(2 + w - 5, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(painted.At(30, 2), RGB(0, 0, 0));
    EXPECT_EQ(painted.At(30, 20), RGB(0, 0, 0));
  }
  // Scrolled to the bottom (top row 5) row 7 shows in visible row 2 with its colour.
  SendMessageA(table, WM_VSCROLL, SB_BOTTOM, 0);
  Painted scrolled(Table());
  EXPECT_EQ(scrolled.At(10, 64), RGB(200, 0, 0));
  EXPECT_EQ(scrolled.At(10, 45), window);
}

TEST_F(TableLayout, ATableTallerThanItsWindowIsReportedOnceOutsidePainting) {
  TABLEINIT record = Record(3, 4, 5);
  record.iRowHeight = 30;  // 5 x 30 = 150 rows of pixels in a window of 100
  Init(record);
  ASSERT_EQ(grid_host::Prompts().size(), 1u);
  EXPECT_NE(grid_host::Prompts()[0].find("iRc <= iWindowH"), std::string::npos);
  UpdateWindow(table);
  InvalidateRect(table, nullptr, TRUE);
  UpdateWindow(table);
  { Painted painted(Table()); }
  EXPECT_EQ(grid_host::Prompts().size(), 1u);
}

}  // namespace table_layout_test
