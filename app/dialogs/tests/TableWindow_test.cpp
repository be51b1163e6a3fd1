// The attribute table window on screen (under the test display): its size from the
// record and the scale, ">>" endings and alignment, selection colours only with the
// focus, the editor's keys (Right inside and at the end of a text, End to the last
// used row, Shift+Down and Shift+Up, Page Down leaving the active cell, a refused
// value keeping the cell), a companion scrolling with its table, the type-ahead of
// list columns and drop-list choices over one cell, a range and a whole column, and
// a graph variable refused by Cancel coming back in its cell and its editor.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DialogWindows.h"
#include "dialogs/TableDialogs.h"
#include "dialogs/TableWindow.h"
#include "dialogs/tests/table_test_support.h"
#include "graph/engine/tools/TrueTypeFonts.h"

using namespace clg;
using tablebook_test::ColumnSpec;
using tablebook_test::TableSpec;

namespace tablewindow_test {

constexpr INT4 kList = 1, kValue = 2, kText = 3;

ColumnSpec Column(INT2 cls, INT2 width, std::vector<std::string> items = {}, bool values = false) {
  ColumnSpec c(cls, 0, -2, std::move(items), 0, values);
  c.width = width;
  return c;
}

// A fixed table (8 rows): row labels 60 wide, a line-type list 80, values 50 and a
// text column 70 (ANSI fixed font units at a scale of 1).
TableSpec Attributes(UINT2 style = 0) {
  ColumnSpec labels = tablebook_test::kLabel;
  labels.width = 60;
  TableSpec t;
  t.style = static_cast<UINT2>(TT_FIXED_ATTRIBUTES | style);
  t.columns = {labels, Column(SSFC_LIST, 80, {"&Solid", "Short &dash", "Dotted"}), Column(SSFC_VALUES, 50, {}, true),
               Column(SSFC_TEXT, 70)};
  return t;
}

class Keyboard {
 public:
  explicit Keyboard(std::vector<int> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::copy(std::begin(saved_), std::end(saved_), state);
    for (int k : keys) state[k] = 0x80;
    SetKeyboardState(state);
  }
  ~Keyboard() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

class TableWindowTest : public tablebook_test::Tables {
 protected:
  void SetUp() override {
    tablebook_test::Tables::SetUp();
    parent_ = CreateWindowExA(0, "STATIC", "tables", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 600, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  }
  void TearDown() override {
    for (auto& b : mClgDialogWindows().box) b = nullptr;
    DestroyWindow(parent_);
    tablebook_test::Tables::TearDown();
  }
  // Creates the tables and a window for each, `rows` rows shown.
  void Make(const std::vector<TableSpec>& specs, INT2 rows = 8) {
    std::vector<long> boxes;
    record_ = tablebook_test::RecordBuilder().build(specs, boxes);
    for (long b : boxes) SetRecordWord(record_, b + kTblVisibleRows, rows);
    handles_.clear();
    windows_.clear();
    for (size_t i = 0; i < specs.size(); ++i) {
      handles_.push_back(mClgCreateTable(RecordView(record_), boxes[i], static_cast<UINT2>(i)));
      mClgOpenTable(handles_.back());
      HWND w = static_cast<HWND>(mClgCreateTableWindow(parent_, RecordView(record_), static_cast<INT4>(i), handles_.back(), ClgTableScale{}));
      mClgDialogWindows().box[i] = w;
      windows_.push_back(w);
    }
    Pump();
  }
  static void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  ClgTableWidget& W(size_t i = 0) { return *mClgLockTableWidget(windows_[i]); }
  HWND Editor(size_t i = 0) { return static_cast<HWND>(W(i).editor); }
  void Key(WPARAM key, LPARAM data = 1, size_t i = 0) { SendMessageA(Editor(i), WM_KEYDOWN, key, data); }
  void Char(char ch, size_t i = 0) { SendMessageA(Editor(i), WM_CHAR, static_cast<unsigned char>(ch), 1); }
  std::string EditorText(size_t i = 0) {
    char text[100] = {};
    GetWindowTextA(Editor(i), text, sizeof text);
    return text;
  }
  std::pair<DWORD, DWORD> Selection(size_t i = 0) {
    DWORD a = 0, b = 0;
    SendMessageA(Editor(i), EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
  }
  std::string CellOf(INT4 column, INT4 row, size_t i = 0) {
    mClgSelectTable(handles_[i], 1);
    const std::string s = Cell(column, row);
    mClgSelectTable(handles_[i], 0);
    return s;
  }
  void Put(INT4 column, INT4 row, const std::string& text, size_t i = 0) {
    mClgSelectTable(handles_[i], 1);
    Set(column, text, row);
    mClgSelectTable(handles_[i], 0);
  }
  COLORREF Pixel(INT4 column, INT4 row, size_t i = 0) {
    RedrawWindow(windows_[i], nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ClgTableRect r;
    mClgTableCellRect(W(i), column, row, r);
    HDC dc = GetDC(windows_[i]);
    const COLORREF c = GetPixel(dc, r.right - 4, r.top + W(i).rowHeight / 2);
    ReleaseDC(windows_[i], dc);
    return c;
  }
  HWND parent_ = nullptr;
  std::vector<UINT4> handles_;
  std::vector<HWND> windows_;
};

// 8 rows of R = 20 under a header of 27 (34 tall), and below the last row's grid
// line one pixel row for the frame's bottom line: 27 + 8 x 20 + 2 = 189 (196 with
// the tall header), the frame's two pixels outside; the width is the row labels
// (60 + 1) and the three columns 80 + 50 + 70.
TEST_F(TableWindowTest, ItsSizeComesFromTheRowsTheHeaderAndTheColumnWidths) {
  struct Case {
    UINT2 style;
    INT4 height, header;
  };
  for (const Case& c : {Case{0, 189, 27}, Case{kClgTableTallHeader, 196, 34}}) {
    Make({Attributes(c.style)});
    const ClgTableWidget& w = W();
    EXPECT_EQ(w.rowHeight, 20);
    EXPECT_EQ(w.headerHeight, c.header);
    EXPECT_EQ(w.height, c.height);
    EXPECT_EQ(w.width, 61 + 80 + 50 + 70);
    RECT r;
    GetWindowRect(windows_[0], &r);
    EXPECT_EQ(r.bottom - r.top, c.height + 2);
    EXPECT_EQ(r.right - r.left, w.width + 2);
    // The row labels do not scroll: the active cell starts in column 1.
    EXPECT_EQ(w.activeColumn, 1);
    EXPECT_EQ(w.firstColumn, 1);
    EXPECT_EQ(w.rowCount, 8);
    ClgTableRect cell;
    ASSERT_TRUE(mClgTableCellRect(w, 2, 3, cell));
    EXPECT_EQ(cell.left, 60 + 80);
    EXPECT_EQ(cell.top, c.header + 2 * 20);
    INT4 column = -1, row = -1;
    mClgTableHitTest(w, cell.left + 5, cell.top + 5, column, row);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 3);
    DestroyWindow(windows_[0]);
    mClgFreeAllTables();
  }
}

// The last row shown is whole: its bottom grid line is drawn in the grid colour
// inside the window, above the frame's bottom line, at every scale of the dialog's
// fonts (a header scaled by the system font and rows by the fixed font, both cut
// to whole pixels, as a Titles table of three rows shows them).
TEST_F(TableWindowTest, TheLastRowShownKeepsItsBottomLineAboveTheFrame) {
  const ClgTableScale scales[] = {{1, 1, 1, 1}, {1, 0.9, 1, 0.963}, {1, 0.923, 1, 0.9375}, {1.25, 1.3, 1.2, 1.25}};
  for (const ClgTableScale& scale : scales) {
    SCOPED_TRACE(scale.sy);
    std::vector<long> boxes;
    record_ = tablebook_test::RecordBuilder().build({Attributes()}, boxes);
    SetRecordWord(record_, boxes[0] + kTblVisibleRows, 3);
    const UINT4 h = mClgCreateTable(RecordView(record_), boxes[0], 0);
    mClgOpenTable(h);
    HWND window = static_cast<HWND>(mClgCreateTableWindow(parent_, RecordView(record_), 0, h, scale));
    Pump();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const ClgTableWidget& w = *mClgLockTableWidget(window);
    ClgTableRect last;
    ASSERT_TRUE(mClgTableCellRect(w, 2, 3, last));
    RECT client;
    GetClientRect(window, &client);
    EXPECT_LT(last.bottom, w.whole.bottom);  // the frame's bottom line lies below the row
    EXPECT_LT(w.whole.bottom, client.bottom);
    HDC dc = GetDC(window);
    const COLORREF line = GetPixel(dc, last.left + w.columnWidths[2] / 2, last.bottom);
    ReleaseDC(window, dc);
    EXPECT_EQ(line, GetSysColor(COLOR_GRAYTEXT));
    DestroyWindow(window);
    mClgFreeAllTables();
  }
}

TEST(TableCellText, LongTextsEndInTwoArrowsAndNumbersAlignRightOutsideTextColumns) {
  // A font of 8 pixels a character in a column of 64 less the margin of 3.
  auto fits = [](const std::string& t) { return static_cast<INT4>(t.size()) * 8 <= 61; };
  EXPECT_EQ(mClgCutCellText("Hello world!", fits), "Hello>>");
  EXPECT_EQ(mClgCutCellText("Solid", fits), "Solid");
  EXPECT_TRUE(mClgCellAlignsRight("12.5", SSFC_VALUES));
  EXPECT_FALSE(mClgCellAlignsRight("12.5", SSFC_TEXT));
  EXPECT_FALSE(mClgCellAlignsRight("Solid", SSFC_VALUES));
  EXPECT_FALSE(mClgCellAlignsRight("", SSFC_VALUES));
}

TEST_F(TableWindowTest, TheSelectionShowsItsColoursOnlyWhileTheTableHasTheFocus) {
  Make({Attributes()});
  SetForegroundWindow(parent_);
  SetActiveWindow(parent_);
  SetFocus(Editor());
  Pump();
  ASSERT_EQ(GetFocus(), Editor());
  Key(VK_RIGHT);  // the empty text counts as wholly selected: on to the values column
  Key(VK_RIGHT);  // and on to the text column, whose cells are empty
  ASSERT_EQ(W().activeColumn, kText);
  Key(VK_F5);
  EXPECT_EQ(W().selColumn, kText);
  EXPECT_EQ(W().selFirst, -1);
  EXPECT_EQ(W().focus, 1);
  EXPECT_EQ(Pixel(kText, 4), GetSysColor(COLOR_HIGHLIGHT));
  SetFocus(parent_);
  Pump();
  EXPECT_EQ(W().focus, 0);
  EXPECT_EQ(Pixel(kText, 4), GetSysColor(COLOR_WINDOW));
}

TEST_F(TableWindowTest, RightMovesTheCaretInsideATextAndTheCellAtItsEnd) {
  Make({Attributes()});
  Put(kText, 1, "abcd");
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  ASSERT_EQ(W().activeColumn, kText);
  ASSERT_EQ(EditorText(), "abcd");
  SendMessageA(Editor(), EM_SETSEL, 2, 2);
  Key(VK_RIGHT);
  EXPECT_EQ(W().activeColumn, kText);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{3}, DWORD{3}));
  SendMessageA(Editor(), EM_SETSEL, 4, 4);
  Key(VK_RIGHT, 1 | (1 << 30));  // held down: it stops at the end of the text
  EXPECT_EQ(W().activeColumn, kText);
  Key(VK_LEFT, 1);  // caret inside: the edit box moves it
  EXPECT_EQ(W().activeColumn, kText);
  SendMessageA(Editor(), EM_SETSEL, 0, 0);
  Key(VK_LEFT);
  EXPECT_EQ(W().activeColumn, kValue);
}

TEST_F(TableWindowTest, EndGoesToTheLastUsedRowAndShiftExtendsTheSelection) {
  Make({Attributes()});
  for (INT4 r = 1; r <= 3; ++r) Put(kText, r, "t" + std::to_string(r));
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  SendMessageA(Editor(), EM_SETSEL, 0, -1);
  Key(VK_END);
  EXPECT_EQ(W().activeRow, 3);  // the last used row, not the row count 8
  EXPECT_EQ(EditorText(), "t3");
  {
    Keyboard shift({VK_SHIFT});
    Key(VK_DOWN);
    Key(VK_DOWN);
  }
  EXPECT_EQ(W().selColumn, kText);
  EXPECT_EQ(W().selFirst, 3);
  EXPECT_EQ(W().selLast, 5);
  {
    Keyboard shift({VK_SHIFT});
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_UP);
  }
  EXPECT_EQ(W().selFirst, 2);
  EXPECT_EQ(W().selLast, 3);
  EXPECT_EQ(W().activeRow, 3);
  Key(VK_DOWN);  // a plain move clears the selection
  EXPECT_EQ(W().selColumn, -1);
  EXPECT_EQ(W().activeRow, 4);
}

TEST_F(TableWindowTest, TheEditorsColumnGivesTheVariableListItsFilter) {
  Make({Attributes()});
  EXPECT_EQ(mClgEditorColumnFilter(0), -1);  // a list column has none
  Key(VK_RIGHT);
  ASSERT_EQ(W().activeColumn, kValue);
  EXPECT_EQ(mClgEditorColumnFilter(0), mClgWidgetColumnDef(W(), kValue) + kColFilter);
  EXPECT_EQ(mClgEditorColumnFilter(7), -1);  // no table window
}

TEST_F(TableWindowTest, PageDownScrollsButLeavesTheActiveCellWhoseEditorHides) {
  Make({Attributes()}, 4);
  EXPECT_EQ(mClgLastVisibleRow(W()), 4);
  Key(VK_NEXT);
  EXPECT_EQ(W().firstRow, 5);
  EXPECT_EQ(W().activeRow, 1);
  EXPECT_FALSE(IsWindowVisible(Editor()));
  Key(VK_PRIOR);
  EXPECT_EQ(W().firstRow, 1);
  EXPECT_TRUE(IsWindowVisible(Editor()));
}

TEST_F(TableWindowTest, ARefusedValueKeepsTheCellWithItsFaultyPartSelected) {
  Make({Attributes()});
  Key(VK_RIGHT);
  ASSERT_EQ(W().activeColumn, kValue);
  SetWindowTextA(Editor(), "2 x");
  SendMessageA(Editor(), EM_SETMODIFY, TRUE, 0);
  dialogtest::Boxes().clear();
  Key(VK_DOWN);
  EXPECT_EQ(W().activeRow, 1);
  EXPECT_EQ(EditorText(), "2 x");
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_EQ(dialogtest::Boxes()[0].find("ClgTbl"), std::string::npos) << dialogtest::Boxes()[0];
  const auto [a, b] = Selection();
  EXPECT_EQ(EditorText().substr(a, b - a), "x");
  // A good value is stored and the move goes on.
  SetWindowTextA(Editor(), "2.5");
  SendMessageA(Editor(), EM_SETMODIFY, TRUE, 0);
  Key(VK_DOWN);
  EXPECT_EQ(W().activeRow, 2);
  EXPECT_EQ(CellOf(kValue, 1), "2.5");
}

TEST_F(TableWindowTest, ACompanionScrollsWithItsTable) {
  TableSpec first = Attributes(), second = Attributes();
  first.companion = 1;
  Make({first, second}, 4);
  SendMessageA(windows_[0], WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  SendMessageA(windows_[0], WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(W(0).firstRow, 3);
  EXPECT_EQ(W(1).firstRow, 3);
}

TEST(TableTypeAhead, ListTextsCompleteFromTheAllowedItems) {
  const std::vector<std::string> items = {"&Solid", "Short &dash", "Dotted"};
  const std::vector<bool> all(3, true);
  EXPECT_EQ(mClgTypeAheadText("", 'S', false, items, all), "S");
  EXPECT_EQ(mClgTypeAheadText("S", 'o', false, items, all), "Solid");
  EXPECT_EQ(mClgTypeAheadText("", 'x', false, items, all), "");
  EXPECT_EQ(mClgTypeAheadText("", 's', false, items, {false, true, true}), "Short dash");
  EXPECT_EQ(mClgChosenItemValue("3 &Dotted", kColSkipLeading), "Dotted");
  EXPECT_EQ(mClgChosenItemValue("1 -x", kColSkipLeading), "-x");
  EXPECT_EQ(mClgChosenItemValue("3 &Dotted", 0), "3 Dotted");
}

TEST_F(TableWindowTest, TypingInAListCellCompletesTheText) {
  Make({Attributes()});
  Char('S');
  EXPECT_EQ(EditorText(), "S");
  Char('o');
  EXPECT_EQ(EditorText(), "Solid");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{5}, DWORD{5}));
  SetWindowTextA(Editor(), "");
  Char('x');
  EXPECT_EQ(EditorText(), "");
}

TEST_F(TableWindowTest, AChoiceFillsTheCellTheSelectedRowsOrTheWholeColumn) {
  TableSpec t = Attributes();
  t.columns[kList].next = kText;
  t.columns[kList].flags = 4;
  Make({t});
  // One cell: stored, then on to column 3 one row down.
  mClgDropListCommand(windows_[0], 3);
  EXPECT_EQ(CellOf(kList, 1), "Dotted");
  EXPECT_EQ(W().activeColumn, kText);
  EXPECT_EQ(W().activeRow, 2);
  // Rows 2 to 5 of the list column.
  SendMessageA(Editor(), EM_SETSEL, 0, 0);
  Key(VK_LEFT);
  Key(VK_LEFT);
  ASSERT_EQ(W().activeColumn, kList);
  {
    Keyboard shift({VK_SHIFT});
    for (int i = 0; i < 3; ++i) Key(VK_DOWN);
  }
  ASSERT_EQ(W().selFirst, 2);
  ASSERT_EQ(W().selLast, 5);
  mClgDropListCommand(windows_[0], 2);
  for (INT4 r = 2; r <= 5; ++r) EXPECT_EQ(CellOf(kList, r), "Short dash") << r;
  EXPECT_EQ(CellOf(kList, 6), "");
  EXPECT_EQ(CellOf(kList, 1), "Dotted");
  // The whole column.
  Key(VK_F5);
  mClgDropListCommand(windows_[0], 1);
  for (INT4 r = 1; r <= 8; ++r) EXPECT_EQ(CellOf(kList, r), "Solid") << r;
  // A command outside the items does nothing.
  mClgDropListCommand(windows_[0], 4);
  mClgDropListCommand(windows_[0], 0);
  EXPECT_EQ(CellOf(kList, 1), "Solid");
}

TEST_F(TableWindowTest, TheDropListShowsSeparatorsAndTheItemsWithTheirMnemonics) {
  TableSpec t = Attributes();
  t.columns[kList].items = {"&Solid", "", "Dotted"};
  Make({t});
  HMENU menu = static_cast<HMENU>(mClgTableDropMenu(windows_[0]));
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  char text[32] = {};
  GetMenuStringA(menu, 3, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Dotted");
  DestroyMenu(menu);
  // A separator is no choice.
  mClgDropListCommand(windows_[0], 2);
  EXPECT_EQ(CellOf(kList, 1), "");
}

class ThreeFonts : public TrueTypeFonts {
 public:
  std::string mGetTrueTypeName(INT4 position) override {
    const char* names[] = {"Arial", "Courier New", "Times New Roman"};
    return position >= 0 && position < 3 ? names[position] : "";
  }
};

TEST_F(TableWindowTest, APickListOffersTheFontsOrTheAlternativeItems) {
  TableSpec t = Attributes();
  t.columns[kList].flags = kColFonts;
  Make({t});
  ThreeFonts fonts;
  mSetTrueTypeFonts(&fonts);
  HWND list = CreateWindowExA(0, "listbox", "", WS_CHILD, 0, 0, 100, 100, parent_, nullptr, GetModuleHandleA(nullptr), nullptr);
  mClgTableWindows().pickWindow = windows_[0];
  mClgFillPickList(parent_, list);
  mSetTrueTypeFonts(nullptr);
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  char text[32] = {};
  SendMessageA(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Times New Roman");
  mClgTableWindows().pickWindow = nullptr;
}

}  // namespace tablewindow_test

namespace tablewindow_test {

// A data-display table's For each list when the graphs have no points to show: the
// "Point" item is greyed, cannot be chosen and takes no typing.
TEST_F(TableWindowTest, AnItemTheRowsDoNotAllowIsGreyedAndCannotBeChosen) {
  ColumnSpec labels = tablebook_test::kLabel;
  labels.width = 30;
  ColumnSpec element(SSFC_LIST, kColElement, -2, {"Symbol", "Connect"}, 0, false);
  element.width = 80;
  ColumnSpec each(SSFC_LIST, kColForEach | kColDependsOnRows, 0, {"Graph", "Point", "Group"}, 0, false);
  each.width = 60;
  TableSpec display;
  display.style = TT_DATA_DISPLAY;
  display.columns = {labels, element, each};
  Make({display});
  mClgTableBook().pointCount = -1;
  Put(1, 1, "Symbol");
  Key(VK_RIGHT);
  ASSERT_EQ(W().activeColumn, 2);
  HMENU menu = static_cast<HMENU>(mClgTableDropMenu(windows_[0]));
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(menu, 3, MF_BYCOMMAND) & MF_GRAYED, 0u);
  DestroyMenu(menu);
  const std::string before = CellOf(2, 1);
  mClgDropListCommand(windows_[0], 2);
  EXPECT_EQ(CellOf(2, 1), before);
  SetWindowTextA(Editor(), "");
  Char('P');
  EXPECT_EQ(EditorText(), "");
  Char('G');
  EXPECT_EQ(EditorText(), "G");  // Graph and Group: cut to the typed length plus 1
  Char('r');
  EXPECT_EQ(EditorText(), "Gr");
  Char('o');
  EXPECT_EQ(EditorText(), "Group");
}

}  // namespace tablewindow_test

namespace tablewindow_test {

// An attribute sub-dialog (descriptor flag bit 0) takes its boxes' values and texts
// from those saved with the attribute table, and keeps its own without one.
TEST_F(TableWindowTest, AnAttributeSubDialogShowsTheValuesSavedWithItsTable) {
  tablebook_test::RecordBuilder b;
  b.runnable = true;
  b.extraBoxes = {{CLG_CHECK, 0, 0, 0, 0, 0, -1, 0, 0, 0}};  // box 4: a check box
  b.edits.push_back({"Width", -1});                             // box 3 after the table (box 3 is the table)
  std::vector<long> boxes;
  ClgDialogRun& run = mClgDialogRun();
  run.record = b.build({Attributes()}, boxes);
  const RecordView view(run.record);
  SetRecordWord(run.record, view.word(view.word(kHdrDialogTable)) + kDescFlags, 1);  // an attribute sub-dialog
  mClgTakeDefaults(run);
  run.showsCurrent.assign(1, 0);
  ASSERT_EQ(run.values.size(), 6u);  // static, OK, Cancel, table, edit, check
  mClgTakeStatusValues(0);           // no table saved anything: the values stay
  EXPECT_EQ(run.values[5], 0);
  const UINT4 h = mClgCreateTable(RecordView(run.record), boxes[3], 3);
  // The saved block: its length, a value per box (the edit box's the offset of its
  // text), then the texts.
  std::vector<uint8_t> block;
  auto word = [&block](int v) {
    block.push_back(static_cast<uint8_t>(v & 0xFF));
    block.push_back(static_cast<uint8_t>(v >> 8));
  };
  const std::string text = "2.5";
  word(2 + 2 * 6 + static_cast<int>(text.size()) + 1);
  for (int v : {0, 0, 0, 0, 0, 1}) word(v);
  block.insert(block.end(), text.begin(), text.end());
  block.push_back(0);
  mClgTakeTableStatus(h, block, 0, 6, 0);
  mClgTableBook().lastEdited = h;
  mClgTakeStatusValues(0);
  EXPECT_EQ(run.values[5], 1);
  EXPECT_EQ(run.texts[4], "2.5");
  EXPECT_EQ(run.showsCurrent[0], 1);
  run.record.clear();
  run.values.clear();
  run.texts.clear();
  run.showsCurrent.clear();
}

}  // namespace tablewindow_test

namespace tablewindow_test {

// The question boxes of a test that answers them with Cancel.
std::vector<std::string>& Cancelled() {
  static std::vector<std::string> texts;
  return texts;
}
INT4 CancellingBox(MHWND, const char* text, const char*, UINT4) {
  Cancelled().push_back(text ? text : "");
  return IDCANCEL;
}

// A graph variable whose new length would cost a "Group" row its attributes, the
// question answered with Cancel: the change is refused, and both the stored cell
// and the cell's editor hold the old variable again, with no trace of the typed
// one; the next move goes on without asking again.
TEST_F(TableWindowTest, AGraphVariableRefusedByCancelIsShownAndKeptAsItWas) {
  ColumnSpec labels = tablebook_test::kLabel;
  labels.width = 30;
  ColumnSpec variable(SSFC_VARIABLE, 0, -2, {}, 0, true, {}, "Y variable");
  variable.width = 80;
  TableSpec variables;
  variables.style = TT_GRAPH_VARIABLES;
  variables.columns = {labels, variable};
  ColumnSpec element(SSFC_LIST, kColElement, -2, {"Symbol", "Connect"}, 0, false);
  element.width = 80;
  ColumnSpec each(SSFC_LIST, kColForEach | kColDependsOnRows, -2, {"Graph", "Group", "Point"}, 0, false);
  each.width = 60;
  ColumnSpec grouping(SSFC_VARIABLE, 0, -2, {}, 0, true, {}, "grouping variables");
  grouping.width = 80;
  TableSpec display;
  display.style = TT_DATA_DISPLAY;
  display.columns = {labels, element, each, grouping};
  Make({variables, display});
  // Two graphs of three points (C1 and C2), and a row for each group of C1.
  Put(1, 1, "C1");
  Put(1, 2, "C2");
  Put(1, 1, "Symbol", 1);
  Put(2, 1, "Group", 1);
  Put(3, 1, "C1", 1);
  ASSERT_EQ(mClgTableBook().pointCount, 3);
  Key(VK_DOWN);
  ASSERT_EQ(W().activeRow, 2);
  ASSERT_EQ(W().activeColumn, 1);
  ASSERT_EQ(EditorText(), "C2");

  const QVXPROMPTHOOK previous = qvxSetPromptHook(&CancellingBox);
  Cancelled().clear();
  // C3 has four rows: the graphs would differ in length.
  SetWindowTextA(Editor(), "C3");
  SendMessageA(Editor(), EM_SETMODIFY, TRUE, 0);
  Key(VK_DOWN);
  const std::vector<std::string> asked = Cancelled();
  const std::string shown = EditorText();
  const bool modified = SendMessageA(Editor(), EM_GETMODIFY, 0, 0) != 0;
  const INT4 rowAfterRefusal = W().activeRow;
  Key(VK_DOWN);  // nothing typed is pending now: the move goes on
  const std::vector<std::string> askedAgain(Cancelled().begin() + static_cast<long>(asked.size()), Cancelled().end());
  qvxSetPromptHook(previous);

  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("If different graphs have different numbers of points"), std::string::npos) << asked[0];
  EXPECT_EQ(rowAfterRefusal, 2);
  EXPECT_EQ(shown, "C2");
  EXPECT_EQ(shown.find('3'), std::string::npos);
  EXPECT_FALSE(modified);
  EXPECT_EQ(CellOf(1, 2), "C2");
  EXPECT_EQ(mClgTableBook().pointCount, 3);
  EXPECT_EQ(CellOf(2, 1, 1), "Group");  // the row kept its For each
  EXPECT_TRUE(askedAgain.empty()) << askedAgain[0];
  EXPECT_EQ(W().activeRow, 3);
  EXPECT_EQ(CellOf(1, 2), "C2");
}

}  // namespace tablewindow_test
