// The attribute tables of the delivered Plot dialog on screen, driven as a user
// drives them with clicks and keys: Tab between the cells of a row, a click on a
// button that ends a cell's edit, the Symbols table of two graphs and its drop list,
// a data-display row refused for editing, and the first row's own display. The
// dialog runs its own modal loop; a timer posts the mouse and keys into it.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/DialogRun.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableWindow.h"
#include "dialogs/TableWindowParts.h"
#include "dialogs/tests/dialog_test_support.h"
#include "dialogs/tests/dialog_window_support.h"
#include "dialogs/tests/framed_dialog_test.h"
#include "qvxbase.h"
#include "resources/tests/window_steps.h"

namespace graphdialogtables_test {

using dialogtest::ClassOf;
using dialogtest::OwnedDialog;

constexpr INT2 kPlot = 157;

class GraphDialogTables : public dialogtest::FramedDialogTest {};

// The table window of the dialog whose book table is `table`.
HWND TableWindow(HWND dialog, UINT4 table) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const ClgTableWidget* w = ClassOf(c) == "ProGrf" ? mClgLockTableWidget(c) : nullptr;
    if (w && w->hTable == table) return c;
  }
  return nullptr;
}

// A cell's text as the table book holds it.
std::string CellText(UINT4 table, INT4 column, INT4 row) {
  std::string text;
  mClgSelectTable(table, 1);
  mClgGetCellText(column, row, text);
  mClgSelectTable(table, 0);
  return text;
}

void Type(HWND window, const std::string& text) {
  for (const char c : text) PostMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// Plot's graph variables: a click on row 1's Y cell, "C2" typed, Tab, "C1" typed:
// Tab stores C2 in the Y cell and moves the editor to the X cell of the same row,
// which takes C1; Tab from X, the row's last cell, leaves the table for the next
// control of the dialog.
TEST_F(GraphDialogTables, TabGoesToTheNextCellOfTheRowAndKeepsWhatIsTypedThere) {
  HWND table = nullptr, editor = nullptr;
  UINT4 graphs = 0;
  INT4 afterTab = -1, afterSecondTab = -1;
  std::string y, editorText;
  bool focusKept = false, focusLeft = false;
  Run(kPlot, {
                 [&](HWND dialog) {
                   graphs = mClgTableBook().graphVariables;
                   table = TableWindow(dialog, graphs);
                   if (!table) return false;
                   const ClgTableWidget& w = *mClgLockTableWidget(table);
                   editor = static_cast<HWND>(w.editor);
                   ClgTableRect cell;
                   if (!mClgTableCellRect(w, 1, 1, cell)) return false;
                   const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
                   PostMessageA(table, WM_LBUTTONDOWN, MK_LBUTTON, at);
                   PostMessageA(table, WM_LBUTTONUP, 0, at);
                   Type(editor, "C2");
                   PostMessageA(editor, WM_KEYDOWN, VK_TAB, 1);
                   PostMessageA(editor, WM_KEYUP, VK_TAB, 0xC0000001);
                   return true;
                 },
                 [&](HWND) {
                   afterTab = mClgLockTableWidget(table)->activeColumn;
                   focusKept = GetFocus() == editor;
                   y = CellText(graphs, 1, 1);
                   Type(editor, "C1");
                   return true;
                 },
                 [&](HWND) {
                   char text[100] = {};
                   GetWindowTextA(editor, text, sizeof text);
                   editorText = text;
                   PostMessageA(editor, WM_KEYDOWN, VK_TAB, 1);
                   PostMessageA(editor, WM_KEYUP, VK_TAB, 0xC0000001);
                   return true;
                 },
                 [&](HWND dialog) {
                   afterSecondTab = mClgLockTableWidget(table)->activeColumn;
                   focusLeft = GetFocus() != editor && IsChild(dialog, GetFocus());
                   PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                   return true;
                 },
             });
  EXPECT_EQ(afterTab, 2);  // column 1 is Y, column 2 is X
  EXPECT_TRUE(focusKept);
  EXPECT_EQ(y, "C2");
  EXPECT_EQ(editorText, "C1");
  EXPECT_EQ(afterSecondTab, 2);
  EXPECT_TRUE(focusLeft);
}

// A child control of the dialog by its caption.
HWND ControlCaptioned(HWND dialog, const char* caption) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char text[100] = {};
    GetWindowTextA(c, text, sizeof text);
    if (std::string(text) == caption) return c;
  }
  return nullptr;
}

void ClickCell(HWND table, INT4 column, INT4 row) {
  ClgTableRect cell;
  if (!mClgTableCellRect(*mClgLockTableWidget(table), column, row, cell)) return;
  const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  PostMessageA(table, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(table, WM_LBUTTONUP, 0, at);
}

void Tab(HWND editor) {
  PostMessageA(editor, WM_KEYDOWN, VK_TAB, 1);
  PostMessageA(editor, WM_KEYUP, VK_TAB, 0xC0000001);
}

// A graph typed into a row of the graph variables, Y, Tab, X, then the key that
// leaves the row (its X stored).
void EnterGraph(HWND table, INT4 row, const std::string& y, const std::string& x, WPARAM leave) {
  ClickCell(table, 1, row);
  HWND editor = static_cast<HWND>(mClgLockTableWidget(table)->editor);
  Type(editor, y);
  Tab(editor);
  Type(editor, x);
  PostMessageA(editor, WM_KEYDOWN, leave, 1);
}

// The questions asked, each answered OK as a user does, after the messages waiting
// for the program have been handled, as a box's own loop handles them while it is
// up (so the release of the mouse button that led to the question goes there).
std::vector<std::string> g_questions;
INT4 AnswerAfterPumping(MHWND, const char* text, const char*, UINT4) {
  g_questions.emplace_back(text ? text : "");
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  return IDOK;
}

// A graph typed into row 2 of the graph variables while the data display has a row
// for each point: a click on Options... stores the typed graph, whose count asks
// whether the points' attributes may go; answered OK, the same click opens the
// Options sub-dialog. The row keeps its element and loses only its For each.
TEST_F(GraphDialogTables, AClickOnAButtonThatEndsAnEditAlsoActs) {
  HWND graphsTable = nullptr, displayTable = nullptr, options = nullptr;
  UINT4 display = 0;
  std::string element, forEach;
  bool optionsOpened = false;
  g_questions.clear();
  const auto previous = qvxSetPromptHook(&AnswerAfterPumping);
  auto editorOf = [](HWND table) { return static_cast<HWND>(mClgLockTableWidget(table)->editor); };
  Run(kPlot, {
                 [&](HWND dialog) {
                   graphsTable = TableWindow(dialog, mClgTableBook().graphVariables);
                   display = mClgTableBook().dataDisplay;
                   displayTable = TableWindow(dialog, display);
                   options = ControlCaptioned(dialog, "&Options...");
                   if (!graphsTable || !displayTable || !options) return false;
                   EnterGraph(graphsTable, 1, "C2", "C1", VK_DOWN);  // one graph of three points
                   return true;
                 },
                 [&](HWND) {
                   ClickCell(displayTable, 1, 1);  // Symbol for each point
                   Type(editorOf(displayTable), "S");
                   Tab(editorOf(displayTable));
                   Type(editorOf(displayTable), "P");
                   Tab(editorOf(displayTable));
                   return true;
                 },
                 [&](HWND) {
                   ClickCell(graphsTable, 1, 2);  // a second graph typed, not yet stored
                   Type(editorOf(graphsTable), "C1");
                   return true;
                 },
                 [&](HWND) {
                   PostMessageA(options, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                   PostMessageA(options, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                   return true;
                 },
                 [&](HWND) {
                   HWND sub = FindWindowA(nullptr, "Plot - Options");
                   if (!sub || !IsWindowVisible(sub)) return false;
                   optionsOpened = true;
                   PostMessageA(sub, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                   return true;
                 },
                 [&](HWND dialog) {
                   if (FindWindowA(nullptr, "Plot - Options")) return false;
                   element = CellText(display, 1, 1);
                   forEach = CellText(display, 2, 1);
                   PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                   return true;
                 },
             });
  qvxSetPromptHook(previous);
  ASSERT_EQ(g_questions.size(), 1u);
  // The question when a second graph comes to rows for each point.
  EXPECT_EQ(g_questions[0].rfind("In the Data Display table, you have requested that points be displayed", 0), 0u)
      << g_questions[0];
  EXPECT_TRUE(optionsOpened);
  EXPECT_EQ(element, "Symbol");
  EXPECT_EQ(forEach, "");
}

// The dialog's OK button pressed.
void PressOk(HWND dialog) {
  HWND ok = ControlCaptioned(dialog, "OK");
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(ok), BN_CLICKED), reinterpret_cast<LPARAM>(ok));
}

// The popup menu shown by this thread (a drop list), nullptr when none.
HWND ShownMenu() {
  for (HWND m = FindWindowExA(nullptr, nullptr, "#32768", nullptr); m; m = FindWindowExA(nullptr, m, "#32768", nullptr))
    if (IsWindowVisible(m) && GetWindowThreadProcessId(m, nullptr) == GetCurrentThreadId()) return m;
  return nullptr;
}

void Key(HWND window, WPARAM key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// Two graphs with one symbol row for each graph: Edit Attributes... opens the
// Symbols table with a row for each graph, both shown and clear of the buttons and
// the hint below it; the Type column's drop
// button opens its list of symbol types, from which the keyboard chooses Circle
// for graph 1, and Square is typed for graph 2. The command gives each its number
// as the symbols are numbered when drawn: the circle "()" 4 and the square "[]" 11.
TEST_F(GraphDialogTables, TheSymbolsTableShowsARowForEachGraphAndItsDropListChooses) {
  HWND graphsTable = nullptr, displayTable = nullptr, symbols = nullptr, menu = nullptr;
  std::vector<HWND> below;  // the sub-dialog's controls that start over the table
  INT4 rowsShown = 0, lastVisible = 0;
  int menuItems = 0;
  std::string first, second;
  auto editorOf = [](HWND table) { return static_cast<HWND>(mClgLockTableWidget(table)->editor); };
  const INT4 result = [&] {
    std::vector<std::function<bool()>> steps = {
        [&] {
          HWND dialog = OwnedDialog(Frame());
          if (!dialog) return false;
          graphsTable = TableWindow(dialog, mClgTableBook().graphVariables);
          displayTable = TableWindow(dialog, mClgTableBook().dataDisplay);
          if (!graphsTable || !displayTable) return false;
          EnterGraph(graphsTable, 1, "C2", "C1", VK_DOWN);
          return true;
        },
        [&] {
          EnterGraph(graphsTable, 2, "C1", "C2", VK_UP);
          return true;
        },
        [&] {
          ClickCell(displayTable, 1, 1);  // Symbol for each graph
          Type(editorOf(displayTable), "S");
          Tab(editorOf(displayTable));
          Type(editorOf(displayTable), "Gra");  // "G" would leave Graph and Group open
          Tab(editorOf(displayTable));
          return true;
        },
        [&] {
          HWND edit = ControlCaptioned(OwnedDialog(Frame()), "&Edit Attributes...");
          if (!edit) return false;
          PostMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
          PostMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
          return true;
        },
        [&] {
          HWND sub = FindWindowA(nullptr, "Plot - Symbol Attributes");
          if (!sub || !IsWindowVisible(sub)) return false;
          for (HWND c = GetWindow(sub, GW_CHILD); c && !symbols; c = GetWindow(c, GW_HWNDNEXT))
            if (ClassOf(c) == "ProGrf") symbols = c;
          if (!symbols) return false;
          const ClgTableWidget& w = *mClgLockTableWidget(symbols);
          RECT table{};
          GetWindowRect(symbols, &table);
          for (HWND c = GetWindow(sub, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            RECT r{};
            GetWindowRect(c, &r);
            if (c != symbols && IsWindowVisible(c) && r.top >= table.top && r.top < table.bottom) below.push_back(c);
          }
          rowsShown = w.rowCount;
          lastVisible = mClgLastVisibleRow(w);
          ClgTableRect button;
          mClgDropButtonRect(w, 1, button);  // the Type column's drop button
          const LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
          PostMessageA(symbols, WM_LBUTTONDOWN, MK_LBUTTON, at);
          PostMessageA(symbols, WM_LBUTTONUP, 0, at);
          return true;
        },
        [&] {
          menu = ShownMenu();
          if (!menu) return false;
          menuItems = GetMenuItemCount(reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0)));
          for (int i = 0; i < 5; ++i) Key(menu, VK_DOWN);  // None, Dot, Plus, Asterisk, Circle
          Key(menu, VK_RETURN);
          return true;
        },
        [&] {
          if (ShownMenu()) return false;
          HWND editor = editorOf(symbols);
          PostMessageA(editor, WM_KEYDOWN, VK_DOWN, 1);
          Type(editor, "Square");
          PostMessageA(editor, WM_KEYDOWN, VK_UP, 1);
          return true;
        },
        [&] {
          const UINT4 table = mClgLockTableWidget(symbols)->hTable;
          first = CellText(table, 1, 1);
          second = CellText(table, 1, 2);
          PressOk(FindWindowA(nullptr, "Plot - Symbol Attributes"));
          return true;
        },
        [&] {
          if (FindWindowA(nullptr, "Plot - Symbol Attributes")) return false;
          PressOk(OwnedDialog(Frame()));
          return true;
        },
    };
    dialogtest::Steps driver(std::move(steps));
    const INT4 r = mLoadDialogDefinition(kPlot);
    EXPECT_TRUE(driver.done());
    return r;
  }();
  std::string boxes;
  for (const std::string& b : dialogtest::Boxes()) boxes += b + "\n";
  EXPECT_TRUE(dialogtest::Boxes().empty()) << boxes;
  EXPECT_EQ(rowsShown, 2);
  EXPECT_EQ(lastVisible, 2);
  EXPECT_TRUE(below.empty()) << below.size() << " controls start over the table";
  EXPECT_EQ(menuItems, 31);  // no symbol and the 30 symbols drawn
  EXPECT_EQ(first, "Circle");
  EXPECT_EQ(second, "Square");
  EXPECT_EQ(result, 1);  // OK
  EXPECT_EQ(Slots(), "Plot C2*C1 C1*C2;\n  Symbol;\n    Type 4 11.\n");
}

// Edit Attributes... on a data-display row without its For each (row 2; the first
// row starts with Symbol for each graph): the row is refused
// with its message, and the row's element still shows in the cell the editor is on.
TEST_F(GraphDialogTables, ARowRefusedForEditingKeepsShowingItsElement) {
  HWND displayTable = nullptr;
  std::string shown, stored, beforeClick;
  auto editorOf = [](HWND table) { return static_cast<HWND>(mClgLockTableWidget(table)->editor); };
  Run(kPlot, {
                 [&](HWND dialog) {
                   displayTable = TableWindow(dialog, mClgTableBook().dataDisplay);
                   if (!displayTable) return false;
                   ClickCell(displayTable, 1, 2);  // row 2: no For each yet
                   Type(editorOf(displayTable), "S");  // completed to Symbol
                   Tab(editorOf(displayTable));
                   return true;
                 },
                 [&](HWND) {
                   ClickCell(displayTable, 1, 2);  // back on the element, nothing typed
                   return true;
                 },
                 [&](HWND dialog) {
                   char before[100] = {};
                   GetWindowTextA(editorOf(displayTable), before, sizeof before);
                   beforeClick = before;
                   HWND edit = ControlCaptioned(dialog, "&Edit Attributes...");
                   PostMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                   PostMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                   return true;
                 },
                 [&](HWND dialog) {
                   if (dialogtest::Boxes().empty()) return false;
                   char text[100] = {};
                   GetWindowTextA(editorOf(displayTable), text, sizeof text);
                   shown = text;
                   stored = CellText(mClgTableBook().dataDisplay, 1, 2);
                   PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                   return true;
                 },
             });
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_NE(dialogtest::Boxes()[0].find("Complete the current row of the \"Data display\" table before editing attributes."),
            std::string::npos)
      << dialogtest::Boxes()[0];
  EXPECT_EQ(beforeClick, "Symbol");
  EXPECT_EQ(stored, "Symbol");
  EXPECT_EQ(shown, "Symbol");
}

// Plot opens with its graph's own display in the data display's first row: Symbol
// for each graph; the other rows start empty.
TEST_F(GraphDialogTables, PlotsFirstDisplayRowStartsWithSymbolForEachGraph) {
  std::vector<std::string> cells;
  Run(kPlot, {
                 [&](HWND dialog) {
                   const UINT4 display = mClgTableBook().dataDisplay;
                   if (!TableWindow(dialog, display)) return false;
                   for (INT4 row = 1; row <= 2; ++row)
                     for (INT4 column = 1; column <= 3; ++column) cells.push_back(CellText(display, column, row));
                   PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                   return true;
                 },
             });
  EXPECT_EQ(cells, (std::vector<std::string>{"Symbol", "Graph", "", "", "", ""}));
}

}  // namespace graphdialogtables_test
