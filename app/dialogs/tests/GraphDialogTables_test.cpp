// The attribute tables of a delivered graph dialog on screen, driven as a user
// drives them: a click on a cell of Plot's "Graph variables" table, a value typed,
// Tab to the next cell of the row and a second value typed there. The dialog runs
// its own modal loop; a timer posts the mouse and keys into it.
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
#include "dialogs/tests/dialog_test_support.h"
#include "dialogs/tests/dialog_window_support.h"
#include "resources/tests/window_steps.h"

namespace graphdialogtables_test {

using dialogtest::ClassOf;
using dialogtest::OwnedDialog;

constexpr INT2 kPlot = 157;

class GraphDialogTables : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    dialogtest::DialogTest::SetUp();
    mClgDefinitionFiles() = ClgDefinitionFiles{"", ""};
    Frame() = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    mInstallDialogWindows([]() -> MHWND { return Frame(); });
  }
  void TearDown() override {
    DestroyWindow(Frame());
    dialogtest::DialogTest::TearDown();
  }
  static HWND& Frame() {
    static HWND frame = nullptr;
    return frame;
  }
  // Runs dialog id with the steps, each given the dialog window once it is shown.
  static void Run(INT2 id, std::vector<std::function<bool(HWND)>> steps) {
    std::vector<std::function<bool()>> driven;
    for (auto& step : steps)
      driven.push_back([step] {
        const HWND dialog = OwnedDialog(Frame());
        return dialog && step(dialog);
      });
    dialogtest::Steps driver(std::move(driven));
    mLoadDialogDefinition(id);
    EXPECT_TRUE(driver.done());
  }
};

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

}  // namespace graphdialogtables_test
