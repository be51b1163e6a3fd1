// The in-place editors, keys, moves across rows and columns, and clicks: driven by
// real messages to the editor window and the table, read back through the exports
// and the editor.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "GridHost.h"

namespace table_editing_test {

using grid_host::GridHost;
using grid_host::Record;

class TableEditing : public GridHost {
 protected:
  // Three columns of nine rows, four data rows visible; every cell holds "cR".
  void Nine() {
    Init(Record(3, 9, 5));
    for (INT4 c = 0; c < 3; ++c)
      for (INT4 r = 0; r < 9; ++r) mTableControlSetColumnString(table, c, r, ("c" + std::to_string(r)).c_str());
  }
  INT4 ScreenRow() { return (EditorRect().top - 1 - 19) / 19; }
  INT4 Selection() {
    DWORD start = 0;
    SendMessageA(Editor(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<INT4>(start);
  }
  static int EditorsOf(HWND parent) {
    int count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char cls[32] = {};
      GetClassNameA(child, cls, sizeof cls);
      if (lstrcmpiA(cls, "Edit") == 0 || lstrcmpiA(cls, "ComboBox") == 0) ++count;
    }
    return count;
  }
  void TearDown() override {
    Hold(false, false);
    GridHost::TearDown();
  }
};

TEST_F(TableEditing, ADigitsColumnRefusesOtherCharactersWithABeepButDeletes) {
  Init(Record(3, 4, 5));
  mTableControlSetColumnStyle(table, 0, TBLS_DIGITS);
  mTableControlSetColumnString(table, 0, 0, "12");
  mTableControlSetFocus(table, 0, 0);
  grid_host::CountBeeps beeps;
  ServiceOverride<TableBeep> hear(mTableBeep, mSetTableBeep, beeps);
  SendMessageA(Editor(), EM_SETSEL, 2, 2);
  struct Case {
    char typed;
    int beeps;
    const char* text;
  };
  const Case cases[] = {{'a', 1, "12"}, {' ', 2, "12"}, {'\b', 3, "12"}, {'7', 3, "127"}};
  for (const Case& c : cases) {
    SendMessageA(Editor(), WM_CHAR, static_cast<unsigned char>(c.typed), 1);
    EXPECT_EQ(beeps.count, c.beeps) << int(c.typed);
    EXPECT_EQ(EditorText(), c.text) << int(c.typed);
  }
  EXPECT_EQ(Cell(0, 0), "127");  // reading saves the typing
  SendMessageA(Editor(), EM_SETSEL, 0, 1);
  Key(Editor(), VK_DELETE);
  EXPECT_EQ(beeps.count, 3);
  EXPECT_EQ(Cell(0, 0), "27");  // Delete marked the cell changed
}

TEST_F(TableEditing, HomeAndEndMoveTheCaretWithAltAndTheRowWithCtrlAndPagesMoveRows) {
  Nine();
  mTableControlSetColumnString(table, 0, 2, "abcdef");
  struct Case {
    bool alt, ctrl;
    UINT key;
    INT4 caret;  // -1: not looked at
    INT4 row, top;
  };
  const Case cases[] = {
      {false, false, VK_HOME, 3, 2, 0}, {false, false, VK_END, 3, 2, 0}, {true, false, VK_HOME, 0, 2, 0},
      {true, false, VK_END, 6, 2, 0},   {false, true, VK_HOME, -1, 0, 0}, {false, true, VK_END, -1, 8, 5},
      // Alt passes the arrows to the caret too.
      {true, false, VK_LEFT, 2, 2, 0}, {true, false, VK_RIGHT, 4, 2, 0},
      // A page is three rows (four shown); Page Up stops at row 0.
      {false, false, VK_NEXT, -1, 5, 2}, {true, false, VK_PRIOR, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key * 100 + c.alt * 10 + c.ctrl);
    mTableControlSetFocus(table, 0, 2);
    SendMessageA(Editor(), EM_SETSEL, 3, 3);
    Hold(c.alt, c.ctrl);
    Key(Editor(), c.key, c.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, c.alt ? (1 << 29) : 0);
    Hold(false, false);
    if (c.caret >= 0) {
      EXPECT_EQ(Selection(), c.caret);
    }
    EXPECT_EQ(Active(), std::make_pair(0, c.row));
    // Every column scrolls with the active one; the editor stands on the active row.
    for (INT4 j = 0; j < 3; ++j) EXPECT_EQ(Table().columns[j]->topRow, c.top);
    EXPECT_EQ(ScreenRow(), c.row - c.top);
  }
}

// Right past the last column that can take focus goes to the first one a row down
// (from the last row to the first); Left the other way. Nine rows, four shown.
TEST_F(TableEditing, RightAndLeftWrapOverColumnsAndRows) {
  struct Case {
    INT4 column, row;
    UINT key;
    bool readOnlyMiddle;
    INT4 toColumn, toRow, top, screenRow;
  };
  const Case cases[] = {
      {0, 3, VK_RIGHT, false, 1, 3, 0, 3}, {2, 1, VK_RIGHT, false, 0, 2, 0, 2},
      {2, 8, VK_RIGHT, false, 0, 0, 0, 0}, {2, 5, VK_RIGHT, false, 0, 6, 3, 3},
      {1, 1, VK_LEFT, false, 0, 1, 0, 1},  {0, 1, VK_LEFT, false, 2, 0, 0, 0},
      {0, 0, VK_LEFT, false, 2, 8, 5, 3},  {0, 3, VK_RIGHT, true, 2, 3, 0, 3},
      {2, 3, VK_LEFT, true, 0, 3, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column * 100 + c.row * 10 + (c.key == VK_LEFT));
    DestroyWindow(table);
    table = CreateWindowExA(0, TABLECONTROL_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, dialog,
                            reinterpret_cast<HMENU>(grid_host::kTableId), GetModuleHandleA(nullptr), nullptr);
    Nine();
    if (c.readOnlyMiddle) mTableControlSetColumnStyle(table, 1, TBLS_READONLY);
    mTableControlSetFocus(table, c.column, c.row);
    Key(Editor(), c.key);
    EXPECT_EQ(Active(), std::make_pair(c.toColumn, c.toRow));
    for (INT4 j = 0; j < 3; ++j) EXPECT_EQ(Table().columns[j]->topRow, c.top);
    EXPECT_EQ(ScreenRow(), c.screenRow);
    EXPECT_EQ(EditorText(), "c" + std::to_string(c.toRow));
    EXPECT_EQ(EditorsOf(table), 1);
    EXPECT_EQ(GetFocus(), Editor());
  }
}

TEST_F(TableEditing, DownAtTheLastVisibleRowScrollsEveryColumn) {
  Nine();
  mTableControlSetFocus(table, 1, 3);
  Key(Editor(), VK_DOWN);
  EXPECT_EQ(Active(), std::make_pair(1, 4));
  for (INT4 j = 0; j < 3; ++j) EXPECT_EQ(Table().columns[j]->topRow, 1);
  EXPECT_EQ(ScreenRow(), 3);
  EXPECT_EQ(EditorText(), "c4");
  EXPECT_EQ(GetScrollPos(ScrollBar(), SB_CTL), 1);
}

TEST_F(TableEditing, SetFocusBelowTheShownRowsScrollsButLeavesTheScrollBar) {
  Nine();
  mTableControlSetFocus(table, 2, 7);
  for (INT4 j = 0; j < 3; ++j) EXPECT_EQ(Table().columns[j]->topRow, 4);
  EXPECT_EQ(GetScrollPos(ScrollBar(), SB_CTL), 0);
  TABLECELL cell{};
  EXPECT_EQ(mTableControlGetActiveCell(table, &cell), 1);
  EXPECT_EQ(cell.iColumn, 0);
  EXPECT_EQ(cell.iRow, 7);
}

TEST_F(TableEditing, TheDropDownListChoosesAndMovesAsTheListIsOpenOrClosed) {
  Nine();
  mTableControlSetColumnStyle(table, 0, TBLS_COMBOBOX);
  mTableControlSetComboboxChoices(table, 0, "alpha\nbeta\n\ngamma");
  mTableControlSetColumnString(table, 0, 1, "beta");
  mTableControlSetColumnString(table, 0, 2, "zz");
  mTableControlSetFocus(table, 0, 1);
  HWND list = Editor();
  EXPECT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 1);
  grid_host::CountBeeps beeps;
  ServiceOverride<TableBeep> hear(mTableBeep, mSetTableBeep, beeps);
  Key(list, VK_DELETE);
  EXPECT_EQ(beeps.count, 1);
  SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
  Key(list, VK_DOWN);
  EXPECT_EQ(Active(), std::make_pair(0, 1));
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 2);
  SendMessageA(list, CB_SHOWDROPDOWN, FALSE, 0);
  Key(list, VK_DOWN);
  EXPECT_EQ(Active(), std::make_pair(0, 2));
  EXPECT_EQ(Cell(0, 1), "gamma");  // the chosen item was saved on leaving the cell
  EXPECT_EQ(SendMessageA(Editor(), CB_GETCURSEL, 0, 0), CB_ERR);  // "zz" begins no choice
  EXPECT_EQ(Cell(0, 2), "zz");
}

TEST_F(TableEditing, ReadingAnyCellOfTheColumnSavesTheTypingFirst) {
  Nine();
  mTableControlSetFocus(table, 0, 1);
  SendMessageA(Editor(), WM_CHAR, 'q', 1);
  EXPECT_STREQ(Table().columns[0]->mRow(1)->text, "c1");
  EXPECT_EQ(Cell(0, 5), "c5");
  EXPECT_STREQ(Table().columns[0]->mRow(1)->text, "q");
}

TEST_F(TableEditing, AReadOnlyColumnRefusesClicks) {
  Nine();
  mTableControlSetColumnStyle(table, 1, TBLS_READONLY);
  mTableControlSetFocus(table, 0, 1);
  const INT4 w = mTableControlGetColumnWidth(table, 1);
  Click(2 + w + 10, 19 + 2 * 19 + 5, true);
  EXPECT_EQ(Active(), std::make_pair(0, 1));
  EXPECT_EQ(Table().columns[1]->focused, 0);
  EXPECT_TRUE(grid_host::Notices().empty());
  EXPECT_EQ(EditorRect().left, 3);
  Click(2 + 2 * w + 10, 19 + 2 * 19 + 5);  // column 2, screen row 2
  EXPECT_EQ(Active(), std::make_pair(2, 2));
  EXPECT_EQ(EditorsOf(table), 1);
}

// Two data rows in four shown: the editor may open on a screen row without data,
// what is typed there is kept nowhere, and End stops at the last row with data.
TEST_F(TableEditing, TypingInARowWithoutDataStoresNothing) {
  Init(Record(3, 2, 5));
  mTableControlSetColumnString(table, 0, 1, "b");
  Click(10, 19 + 3 * 19 + 5);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Table().columns[0]->mGetActiveRow(), 3);
  SendMessageA(Editor(), WM_CHAR, 'x', 1);
  Key(Editor(), VK_UP);
  EXPECT_EQ(Cell(0, 0), "");
  EXPECT_EQ(Cell(0, 1), "b");
  EXPECT_EQ(Table().columns[0]->mGetActiveRow(), 2);
  // End keeps the top row at 0 and goes to the last row with data.
  Hold(false, true);
  Key(Editor(), VK_END);
  Hold(false, false);
  EXPECT_EQ(Table().columns[0]->topRow, 0);
  EXPECT_EQ(Active(), std::make_pair(0, 1));
  EXPECT_EQ(EditorText(), "b");
}

// The dialog may hand the focus to the table window itself: before initialisation
// nothing happens; after it the editor takes the focus and stays the only one.
TEST_F(TableEditing, FocusGivenToTheTableWindowReachesTheEditor) {
  SetFocus(table);
  EXPECT_EQ(GetFocus(), table);
  Nine();
  mTableControlSetFocus(table, 1, 2);
  SetFocus(dialog);
  SetFocus(table);
  EXPECT_EQ(GetFocus(), Editor());
  EXPECT_EQ(EditorsOf(table), 1);
  EXPECT_EQ(Active(), std::make_pair(1, 2));
}

// Keys reach the table window only while it holds the focus itself.
TEST_F(TableEditing, KeysToTheTableWindowMoveTheActiveCell) {
  Nine();
  mTableControlSetFocus(table, 1, 2);
  EXPECT_EQ(SendMessageA(table, WM_KEYDOWN, VK_DOWN, 0), 0);
  EXPECT_EQ(Active(), std::make_pair(1, 3));
  SendMessageA(table, WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Active(), std::make_pair(1, 3));
  SendMessageA(table, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Active(), std::make_pair(2, 3));
}

TEST_F(TableEditing, ATextLimitAppliesAtOnceToTheOpenEditor) {
  Nine();
  mTableControlSetFocus(table, 0, 1);
  mTableControlSetColTextLimit(table, 0, 3);
  SendMessageA(Editor(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  for (char c : std::string("wxyz")) SendMessageA(Editor(), WM_CHAR, static_cast<WPARAM>(c), 1);
  EXPECT_EQ(EditorText(), "wxy");
  EXPECT_EQ(Cell(0, 1), "wxy");
}

// Column 0 stays the active object after every column became read-only.
TEST_F(TableEditing, MovingSidewaysWithNoColumnToGoToIsReported) {
  Nine();
  for (INT4 j = 0; j < 3; ++j) mTableControlSetColumnStyle(table, j, TBLS_READONLY);
  const struct {
    INT4 code;
    const char* assertion;
  } cases[] = {{TBLNAV_RIGHT, "iActCol < mGetVisibleColumnCt()"}, {TBLNAV_LEFT, "iActCol >= 0"}};
  for (const auto& c : cases) {
    grid_host::Prompts().clear();
    SendMessageA(table, TBLM_NAVIGATE, c.code, 0);
    ASSERT_EQ(grid_host::Prompts().size(), 1u);
    EXPECT_NE(grid_host::Prompts()[0].find(c.assertion), std::string::npos);
    EXPECT_EQ(Table().active, Table().columns[0]);
  }
}

TEST_F(TableEditing, AColumnWithoutItsRowTableStoresAndReadsNothing) {
  Init(Record(3, 4, 5));
  const QVXSYSALLOCHOOK previous = qvxSetSysAllocHook([](size_t) -> MHANDLE { return nullptr; });
  EXPECT_EQ(mTableControlSetColumnString(table, 0, 1, "x"), 0);
  qvxSetSysAllocHook(previous);
  ASSERT_EQ(grid_host::Prompts().size(), 1u);
  EXPECT_NE(grid_host::Prompts()[0].find("pRowDataTable"), std::string::npos);
  EXPECT_EQ(mTableControlSetColumnString(table, 0, 1, "x"), 0);
  EXPECT_EQ(mTableControlSetColCellBkColor(table, 0, 1, RGB(1, 1, 1)), 0);
  EXPECT_EQ(mTableControlGetColumnString(table, 0, 1, nullptr, 0), 0);
  EXPECT_EQ(mTableControlSetColumnString(table, 1, 1, "y"), 1);  // the other columns have theirs
  EXPECT_EQ(grid_host::Prompts().size(), 1u);
}

}  // namespace table_editing_test
