// The Data window's Editor menu in a real Data window: the menu's states read back
// from the "DataEditor" menu resource after an update, Go To, Clipboard Settings
// and Move Columns driven through their dialogs, and the brushed-row moves over a
// graph brushing that marks rows 3 and 7. Expected cells and messages follow from
// the menu's rules worked by hand.
#include "dataedit/EditorDialogs.h"
#include "dataedit/EditorMenu.h"
#include "dataedit/tests/data_window_test_support.h"
#include "compute/VariableLabels.h"
#include "resources/tests/window_steps.h"
#include "graph/elements/GraphElementServices.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"

namespace data_window_test {

// Drives the Data window's menu commands in a live window and checks the resulting cells, item
// states and prompts. The fixture loads its own copy of the menu, and Update refreshes that copy,
// so a test has to call it after a state change and before it asks Enabled or Text. Commands that
// open a dialog need their Steps driver built first, because mDEDoMenuCommand returns only after
// the dialog has closed. Select sets the starting cell or block for the moves and for the states
// that depend on the selection.
class MenuFixture : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    bar_ = LoadMenuA(GetModuleHandleA(nullptr), "DataEditor");
    ASSERT_NE(bar_, nullptr);
    // The submenu belongs to bar_, so destroying the bar in TearDown disposes of it too.
    menu_ = GetSubMenu(bar_, 0);
  }
  void TearDown() override {
    // bar_ is still null when SetUp stopped at its assertion.
    if (bar_) DestroyMenu(bar_);
    DataWindowTest::TearDown();
  }
  // An id that is not in the menu also reads as not enabled: GetMenuState then returns -1, which
  // has both bits set.
  bool Enabled(UINT id) const { return !(GetMenuState(menu_, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)); }
  std::string Text(UINT id) const {
    char text[64] = {};
    GetMenuStringA(menu_, id, text, sizeof text, MF_BYCOMMAND);
    return text;
  }
  void Update() {
    DETempCurrent temp(window_);
    mDEUpdateMenu(menu_, MTRUE);
  }
  // Extends only when the second corner differs, so equal corners leave a single active cell. A
  // failed ASSERT here leaves Select alone; the calling test runs on.
  void Select(INT4 c0, INT4 r0, INT4 c1, INT4 r1) {
    MutableState().bCollapseOnMove = MTRUE;
    ASSERT_TRUE(mDEGoToCell(c0, r0));
    if (c1 != c0 || r1 != r0) {
      ASSERT_TRUE(mDEExtendTo(c1, r1));
    }
  }
  // Runs Go To with the two texts; the dialog is cancelled when OK left it open.
  bool GoTo(const std::string& column, const std::string& row) {
    bool stayed = false;
    dialogtest::Steps driver({[&] {
                                const HWND dialog = FindWindowA("#32770", "Go To");
                                if (!dialog) return false;
                                SetDlgItemTextA(dialog, 13005, column.c_str());
                                SetDlgItemTextA(dialog, 13006, row.c_str());
                                // Sent rather than posted, so OK has been handled before this step
                                // returns and the next step can see whether the dialog is still
                                // there.
                                SendMessageA(dialog, WM_COMMAND, IDOK, 0);
                                return true;
                              },
                              [&] {
                                const HWND dialog = FindWindowA("#32770", "Go To");
                                stayed = dialog != nullptr;
                                // A dialog that refused its text has to be cancelled, or the menu
                                // command below would not return.
                                if (dialog) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
                                return true;
                              }});
    mDEDoMenuCommand(2010);
    // The second step runs only while the dialog is still open.
    EXPECT_EQ(driver.done(), stayed);
    return !stayed;
  }

  HMENU bar_ = nullptr, menu_ = nullptr;
};

TEST_F(MenuFixture, GoToTakesNumbersAndNamesAndRefusesTheRest) {
  MakeColumn(12, {1});
  MakeColumn(3, {1});
  mFindRCVariable(VT_COL, 3)->mSetVariableName("Sales", MFALSE);
  // The name exists but belongs to a constant, so Go To must refuse it as a column.
  ASSERT_TRUE(mSetRCNameChecked(VT_CONST, 1, "Rate"));
  mDERefreshDataExtent(MFALSE);
  struct Case {
    const char* column;
    const char* row;
    bool closed;
    std::pair<INT4, INT4> cell;
    const char* message;
  };
  // The cases share one window and run in order: each refused entry expects {3, 0}, the cell
  // reached by the last accepted one. C1001 lies just past the last column, and 1x fails earlier
  // than 10000001, as no integer at all, hence its different message.
  const Case cases[] = {
      {"c12", "4", true, {12, 4}, nullptr},
      {" 12 ", "5", true, {12, 5}, nullptr},
      {"'Sales'", "2", true, {3, 2}, nullptr},
      {"C3", "0", true, {3, 0}, nullptr},
      {"C1001", "1", false, {3, 0}, "\"C1001\" is not a valid column number or column name."},
      {"Rate", "1", false, {3, 0}, "\"Rate\" is not a valid column number or column name."},
      {"C2", "10000001", false, {3, 0}, "\"10000001\" is not a valid row number."},
      {"C2", "1x", false, {3, 0}, "\"1x\" is not a valid non-negative integer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    prompts_.clear();
    EXPECT_EQ(GoTo(c.column, c.row), c.closed);
    EXPECT_EQ(Active(), c.cell);
    if (c.message) {
      ASSERT_EQ(prompts_.count(), 1u);
      EXPECT_EQ(prompts_.last().text, c.message);
    } else {
      EXPECT_EQ(prompts_.count(), 0u);
    }
  }
}

TEST_F(MenuFixture, NextColumnIsOffInTheLastColumnAndTheTextsFollowTheState) {
  Update();
  EXPECT_TRUE(Enabled(2005));
  EXPECT_EQ(Text(2005), "&Next Column\tCtrl+Enter");
  EXPECT_EQ(Text(2080), "Edit the Active &Cell\tAlt+Enter");
  Select(1000, 1, 1000, 1);
  // Item 2005 serves both directions, and this value decides its text and its move: 0 is next
  // column, 1 is next row. In C1000 it stays off even while it reads Next Row.
  MutableState().i4EntryDirection = 1;
  Update();
  EXPECT_FALSE(Enabled(2005));
  EXPECT_EQ(Text(2005), "&Next Row\tCtrl+Enter");
  // Next Column from C4 row 6 goes to row 1 of C5; Next Row from there to C1 row 2.
  Select(4, 6, 4, 6);
  MutableState().i4EntryDirection = 0;
  mDEDoMenuCommand(2005);
  EXPECT_EQ(Active(), std::make_pair(5, 1));
  MutableState().i4EntryDirection = 1;
  mDEDoMenuCommand(2005);
  EXPECT_EQ(Active(), std::make_pair(1, 2));
}

TEST_F(MenuFixture, TheFormatItemsFollowTheSelectedColumnsTypes) {
  MakeColumn(1, {1});
  ASSERT_TRUE(mSetColCellText(2, 1, "a"));
  MakeColumn(3, {2});
  mDERefreshDataExtent(MFALSE);
  struct Case {
    INT4 c0, c1;
    bool numeric, text, date, order;
  };
  // C1 and C3 hold numbers, C2 text, the rest nothing. Empty columns do not count against a type,
  // so C3 to C6 is still numeric. C1 to C3 has numbers at both ends, yet the text in C2 turns
  // everything off, so the columns between the ends matter too.
  const Case cases[] = {
      {1, 2, false, false, false, false},  // numbers and text: mixed
      {5, 6, true, true, true, true},      // no column holds data
      {2, 2, false, true, false, true},    // text
      {1, 3, false, false, false, false},
      {3, 6, true, false, false, false},   // numbers and empty columns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c0);
    Select(c.c0, 1, c.c1, 1);
    Update();
    EXPECT_EQ(Enabled(2030), c.numeric);
    EXPECT_EQ(Enabled(2035), c.text);
    EXPECT_EQ(Enabled(2040), c.date);
    EXPECT_EQ(Enabled(2044), c.order);
  }
}

TEST_F(MenuFixture, ClipboardSettingsResetThenCancelKeepsTheText) {
  std::strcpy(MutableState().szClipMissing, "NA");
  // Cancel goes first and must leave NA in place, which gives the OK run the same start. The
  // dialog shows * in both runs, so Reset changes only the field until OK stores it.
  for (const bool ok : {false, true}) {
    std::string shown;
    dialogtest::Steps driver({[&] {
      const HWND dialog = FindWindowA("#32770", "Clipboard Settings");
      if (!dialog) return false;
      // Sent, so the field already holds the reset text when it is read below.
      SendMessageA(dialog, WM_COMMAND, 13045, 0);  // Reset
      char text[32] = {};
      GetDlgItemTextA(dialog, 13044, text, sizeof text);
      shown = text;
      PostMessageA(dialog, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
      return true;
    }});
    mDEDoMenuCommand(2085);
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(shown, "*");
    EXPECT_STREQ(State().szClipMissing, ok ? "*" : "NA");
  }
}

// Brushing double: rows 3 and 7 are brushed.
class TwoBrushedRows : public GraphBrushing {
 public:
  // flags[0] stands for row first, not row 1, and every entry up to last is written, zeros
  // included. For rows 1 to 9 the ones land in flags[2] and flags[6].
  void brushedRows(INT4 first, INT4 last, INT4* flags, MHWND) override {
    for (INT4 row = first; row <= last; ++row) flags[row - first] = row == 3 || row == 7 ? 1 : 0;
  }
};

TEST_F(MenuFixture, BrushedRowsWrapAround) {
  MakeColumn(1, std::vector<double>(9, 1.0));
  mDERefreshDataExtent(MFALSE);
  Update();
  EXPECT_FALSE(Enabled(2020));
  TwoBrushedRows brushing;
  mSetGraphBrushing(&brushing);
  Update();
  EXPECT_TRUE(Enabled(2020));
  EXPECT_TRUE(Enabled(2025));
  struct Case {
    INT4 from;
    UINT command;
    INT4 to;
  };
  // 2020 moves down and 2025 up, and the starting row never counts as its own target. From 7 down
  // no brushed row is left, so the move wraps to 3; from 3 up it wraps to 7.
  const Case cases[] = {{1, 2020, 3}, {3, 2020, 7}, {7, 2020, 3}, {7, 2025, 3}, {3, 2025, 7}, {9, 2025, 7}};
  for (const Case& c : cases) {
    Select(1, c.from, 1, c.from);
    mDEDoMenuCommand(static_cast<INT4>(c.command));
    EXPECT_EQ(Active(), std::make_pair(1, c.to)) << c.from << " " << c.command;
  }
  // The brushing is a local object, so its pointer must be withdrawn before the test returns.
  mSetGraphBrushing(nullptr);
}

// Move Columns: C4 chosen in the list for the selected C1..C2, moved before it.
TEST_F(MenuFixture, MoveColumnsBeforeAChosenColumn) {
  // Each column holds its own number, so the first values read at the end show where each column
  // went.
  for (INT4 c = 1; c <= 5; ++c) MakeColumn(c, {static_cast<double>(c)});
  mFindRCVariable(VT_COL, 4)->mSetVariableName("Four", MFALSE);
  mDERefreshDataExtent(MFALSE);
  Select(1, 1, 2, 1);
  std::vector<std::string> lines;
  bool beforeFirstEnabled = true;
  dialogtest::Steps driver({[&] {
    const HWND dialog = FindWindowA("#32770", "Move Columns");
    if (!dialog) return false;
    beforeFirstEnabled = IsWindowEnabled(GetDlgItem(dialog, 13001)) != FALSE;
    const HWND list = GetDlgItem(dialog, 13004);
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char line[64] = {};
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
      lines.push_back(line);
    }
    // The list leaves out the selected C1 and C2, so index 0 is C3 and index 1 is C4. No position
    // button is clicked; OK acts on the choice the dialog opened with.
    SendMessageA(list, LB_SETCURSEL, 1, 0);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }});
  mDEDoMenuCommand(2075);
  EXPECT_TRUE(driver.done());
  EXPECT_FALSE(beforeFirstEnabled);  // the selection starts at C1
  EXPECT_EQ(lines, (std::vector<std::string>{"C3     ", "C4     Four", "C5     "}));
  std::vector<double> firsts;
  for (INT4 c = 1; c <= 5; ++c) firsts.push_back(ColumnValues(c)[0]);
  // Taking 1 and 2 out of 1 2 3 4 5 leaves 3 4 5, and putting them back before 4 gives 3 1 2 4 5.
  EXPECT_EQ(firsts, (std::vector<double>{3, 1, 2, 4, 5}));
  EXPECT_EQ(State().i4UndoKind, 9);
}

}  // namespace data_window_test
