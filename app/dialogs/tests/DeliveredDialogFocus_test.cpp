// The keyboard in the delivered dialogs, on screen: a dialog opens with the focus on
// its first variables box, its text selected and the variable list filled for it,
// and Tab reaches every edit box the dialog enables. The dialogs are driven from a
// timer that runs inside their modal loops.
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/DialogWindows.h"
#include "dialogs/tests/dialog_test_support.h"
#include "dialogs/tests/dialog_window_support.h"
#include "dialogs/tests/framed_dialog_test.h"
#include "resources/tests/window_steps.h"

namespace delivereddialogfocus_test {

using dialogtest::ClassOf;
using dialogtest::OwnedDialog;

// The controls Tab lands on from the focus round to it again, as the dialog
// manager moves it.
std::set<HWND> TabStops(HWND dialog) {
  std::set<HWND> stops;
  HWND at = GetFocus();
  for (int i = 0; i < 200 && at; ++i) {
    at = GetNextDlgTabItem(dialog, at, FALSE);
    if (!stops.insert(at).second) break;
  }
  return stops;
}

// The edit boxes a user can type into now.
std::vector<HWND> EnabledEdits(HWND dialog) {
  std::vector<HWND> edits;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (ClassOf(c) == "Edit" && IsWindowVisible(c) && IsWindowEnabled(c)) edits.push_back(c);
  return edits;
}

// Whether the edit box's whole text is selected.
bool AllSelected(HWND edit) {
  DWORD start = 99, end = 99;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthA(edit));
}

class DeliveredDialogFocus : public dialogtest::FramedDialogTest {
 protected:
  static bool Cancel(HWND dialog) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return true;
  }
};

// Binary Logistic Regression, Probit Analysis and Simple Correspondence Analysis
// lead with a radio button whose group holds the first variables box: the dialog
// opens in that box, its text selected and the variable list filled and active,
// and Tab goes on through the rest of the group (the boxes and the check boxes
// after them) and past the unchecked radio button, whose boxes are greyed, to the
// next box.
TEST_F(DeliveredDialogFocus, ARadioButtonsVariablesBoxTakesTheFocusAndTabGoesThroughItsGroup) {
  struct Case {
    INT2 id;
    std::vector<int> stops;  // the boxes the focus is on, from the first through each Tab
  };
  const Case cases[] = {
      {186, {8, 9, 12}},          // Response, Frequency, then Model
      {226, {8, 9, 12}},          // the same in Probit Analysis
      {210, {8, 24, 9, 25, 13}}  // Rows, its crossed classifiers, Columns, theirs, Number of components
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<std::function<bool(HWND)>> steps{[&](HWND dialog) {
      const HWND focus = GetFocus();
      EXPECT_EQ(ClassOf(focus), "Edit");
      EXPECT_EQ(GetDlgCtrlID(focus), c.stops[0]);
      EXPECT_TRUE(AllSelected(focus));
      const HWND list = FindWindowExA(dialog, nullptr, "ListBox", nullptr);
      EXPECT_TRUE(list && IsWindowEnabled(list));
      EXPECT_GT(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
      PostMessageA(focus, WM_KEYDOWN, VK_TAB, 1);
      return true;
    }};
    for (size_t i = 1; i < c.stops.size(); ++i)
      steps.push_back([&c, i](HWND dialog) {
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.stops[i]);
        if (i + 1 == c.stops.size()) return Cancel(dialog);
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        return true;
      });
    Run(c.id, std::move(steps));
  }
}

// Every delivered dialog opens with the focus on an edit box when it has one it
// enables (a first choice of a statistic or of a layout comes before it), that
// box's text selected; Tab reaches each edit box it enables.
TEST_F(DeliveredDialogFocus, EveryDeliveredDialogStartsInAnEditBoxAndTabReachesEachOne) {
  int opened = 0;
  for (INT4 id = 1; id < clg::kMaxDialogIds; ++id) {
    if (id == 153 || !mClgHasDialogRecord(id)) continue;
    SCOPED_TRACE(id);
    Run(static_cast<INT2>(id), {[&](HWND dialog) {
          const std::vector<HWND> edits = EnabledEdits(dialog);
          if (!edits.empty()) {
            EXPECT_EQ(ClassOf(GetFocus()), "Edit") << "the focus is on control " << GetDlgCtrlID(GetFocus());
            if (ClassOf(GetFocus()) == "Edit") {
              EXPECT_TRUE(AllSelected(GetFocus()));
            }
          }
          const std::set<HWND> stops = TabStops(dialog);
          for (HWND edit : edits) {
            EXPECT_TRUE(stops.count(edit)) << "edit box " << GetDlgCtrlID(edit) << " is out of Tab's reach";
          }
          ++opened;
          return Cancel(dialog);
        }});
  }
  EXPECT_GE(opened, 100);
}

}  // namespace delivereddialogfocus_test
