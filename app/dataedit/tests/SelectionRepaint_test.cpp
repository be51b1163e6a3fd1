// Repainting a selection change: while a block stays extended only the strips of
// cells between the old and the new block are invalidated; the cells both blocks
// share are left alone. Read back from the window's update region after the window
// was validated.
#include "dataedit/DataWindow.h"
#include "dataedit/GridLayout.h"
#include "dataedit/tests/data_window_test_support.h"

namespace data_window_test {
namespace {

class SelectionRepaintTest : public DataWindowTest {
 protected:
  // Selects from (c0, r0) to (c1, r1), paints, and extends the corner to (c, r).
  HRGN ExtendAndCollect(INT4 c0, INT4 r0, INT4 c1, INT4 r1, INT4 c, INT4 r) {
    DETempCurrent temp(window_);
    MutableState().bCollapseOnMove = MTRUE;
    EXPECT_TRUE(mDEGoToCell(c0, r0));
    EXPECT_TRUE(mDEExtendTo(c1, r1));
    UpdateWindow(window_);
    ValidateRect(window_, nullptr);
    EXPECT_TRUE(mDEExtendTo(c, r));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(window_, region, FALSE);
    return region;
  }
  // Whether the middle of cell (column, row) is to be repainted.
  bool Pending(HRGN region, INT4 column, INT4 row) {
    DETempCurrent temp(window_);
    const INT4 rowSlot = row == 0 ? 1 : mDESlotOfRow(row);
    const DERect r = mDECellRect(rowSlot, mDESlotOfCol(column), MFALSE, MTRUE, MFALSE);
    return PtInRegion(region, (r.left + r.right) / 2, (r.top + r.bottom) / 2) != FALSE;
  }
};

TEST_F(SelectionRepaintTest, OnlyTheCellsWhoseHighlightChangedArePainted) {
  struct Case {
    const char* what;
    INT4 c0, r0, c1, r1, c, r;  // the block, then the corner's new place
    std::vector<std::pair<INT4, INT4>> painted, untouched;
  };
  const Case cases[] = {
      {"a row added at the bottom", 1, 1, 3, 3, 3, 4, {{1, 4}, {2, 4}, {3, 4}}, {{2, 2}, {1, 1}, {3, 3}, {4, 4}}},
      {"a column removed on the right", 1, 1, 3, 3, 2, 3, {{3, 1}, {3, 2}, {3, 3}}, {{1, 2}, {2, 3}, {4, 2}}},
      {"grown both ways", 2, 2, 3, 3, 4, 5, {{4, 2}, {4, 5}, {2, 5}, {3, 4}}, {{2, 2}, {3, 3}, {1, 1}, {5, 5}}},
      {"from the names row down", 1, 0, 2, 2, 2, 3, {{1, 3}, {2, 3}}, {{1, 0}, {2, 0}, {1, 1}, {2, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HRGN region = ExtendAndCollect(c.c0, c.r0, c.c1, c.r1, c.c, c.r);
    for (const auto& [column, row] : c.painted) EXPECT_TRUE(Pending(region, column, row)) << column << "," << row;
    for (const auto& [column, row] : c.untouched) EXPECT_FALSE(Pending(region, column, row)) << column << "," << row;
    DeleteObject(region);
  }
}

// Collapsing a block repaints the whole old block.
TEST_F(SelectionRepaintTest, CollapsingRepaintsTheOldBlock) {
  HRGN region = ExtendAndCollect(1, 1, 3, 3, 3, 3);
  DeleteObject(region);
  {
    DETempCurrent temp(window_);
    UpdateWindow(window_);
    ValidateRect(window_, nullptr);
    MutableState().bCollapseOnMove = MTRUE;
    ASSERT_TRUE(mDEGoToCell(5, 5));
  }
  region = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(window_, region, FALSE);
  for (INT4 column = 1; column <= 3; ++column)
    for (INT4 row = 1; row <= 3; ++row) EXPECT_TRUE(Pending(region, column, row)) << column << "," << row;
  DeleteObject(region);
}

// A press on a row label (column heading) lights that label at once and puts out the
// one pressed before, and a press on a cell puts it out, with no other repaint asked
// for: the pixels read back are those the window painted for the presses.
TEST_F(SelectionRepaintTest, APressedLabelLightsAndThePreviousOneGoesOut) {
  struct Case {
    const char* what;
    bool rows;
    INT4 first, second;  // the row slots (column slots) pressed in turn
  };
  const Case cases[] = {{"row labels", true, 8, 4}, {"column headings", false, 2, 4}};
  const auto cellOf = [&](bool rows, INT4 slot) {
    return rows ? mDECellRect(slot, 0, MFALSE, MFALSE, MFALSE) : mDECellRect(0, slot, MFALSE, MFALSE, MTRUE);
  };
  const auto press = [&](bool rows, INT4 slot) {
    const DE& de = State();
    const DERect cell = cellOf(rows, slot);
    Sleep(GetDoubleClickTime() + 50);  // not a double press
    PostMessageA(window_, WM_LBUTTONUP, 0, 0);  // ends the drag that the press starts
    SendMessageA(window_, WM_LBUTTONDOWN, 0, MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    Pump();
    UpdateWindow(window_);
    EXPECT_TRUE(rows ? de.bBlockingByRows : de.bBlockingByCols);
  };
  const auto shown = [&](bool rows, INT4 slot) {
    const DERect cell = cellOf(rows, slot);
    HDC dc = GetDC(window_);
    const COLORREF c = GetPixel(dc, cell.left + 2, cell.top + 2);
    ReleaseDC(window_, dc);
    return c;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    press(c.rows, c.first);
    EXPECT_EQ(shown(c.rows, c.first), GetSysColor(COLOR_HIGHLIGHT));
    press(c.rows, c.second);
    EXPECT_EQ(shown(c.rows, c.second), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(shown(c.rows, c.first), GetSysColor(COLOR_WINDOW));
    // A press on a cell ends the whole rows (columns): the label goes out too.
    const DERect cell = mDECellRect(6, 5, MFALSE, MFALSE, MFALSE);
    Sleep(GetDoubleClickTime() + 50);
    PostMessageA(window_, WM_LBUTTONUP, 0, 0);
    SendMessageA(window_, WM_LBUTTONDOWN, 0, MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    Pump();
    UpdateWindow(window_);
    EXPECT_FALSE(State().bBlockingByRows || State().bBlockingByCols);
    EXPECT_EQ(shown(c.rows, c.second), GetSysColor(COLOR_WINDOW));
  }
}

}  // namespace
}  // namespace data_window_test
