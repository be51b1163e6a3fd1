// The keyboard in the delivered dialogs, on screen: a dialog opens with the focus on
// its first variables box, its text selected and the variable list filled for it,
// and Tab reaches every edit box the dialog enables; a model box refuses a name no
// column has where it was typed; a sub-dialog of choices opens with its default
// chosen. The dialogs are driven from a timer that runs inside their modal loops.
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
  // Replaces a box's text as typing does (the edit control reports the change).
  static void Type(HWND dialog, int box, const char* text) {
    SendMessageA(GetDlgItem(dialog, box), EM_SETSEL, 0, -1);
    SendMessageA(GetDlgItem(dialog, box), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
  }
  // The variable list, whichever of its two windows the dialog has now.
  static HWND List(HWND dialog) { return FindWindowExA(dialog, nullptr, "ListBox", nullptr); }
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

// The model boxes (Binary Logistic Regression's and GLM's Model, Probit Analysis'
// Stress) take the terms of a model as typed, but each name in them must be a column:
// while such a box has the focus the variable list shows the worksheet's columns, and
// a name no column has is refused at OK with the engine's message, the dialog staying
// open with the focus in the box and the name selected.
TEST_F(DeliveredDialogFocus, AModelBoxListsTheColumnsAndRefusesANameNoColumnHas) {
  struct Case {
    INT2 id;
    int response, model;  // the boxes
    const char* text;
    DWORD start, end;  // where XYZ stands in the text
  };
  const Case cases[] = {
      {186, 8, 12, "C2 XYZ", 3, 6},        // Response, Model
      {194, 5, 6, "C4 C2*XYZ C4*C2", 6, 9},  // Responses, Model: inside an interaction
      {226, 8, 12, "XYZ(C4)", 0, 3},       // Response, Stress: outside a nesting
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    dialogtest::Boxes().clear();
    Run(c.id, {[&](HWND dialog) {
                 SetFocus(GetDlgItem(dialog, c.model));
                 // The test worksheet's four columns, C1 Height, C2 Weight, C3 and the
                 // text column C4: each may be a factor or a covariate.
                 EXPECT_TRUE(IsWindowEnabled(List(dialog)));
                 EXPECT_EQ(SendMessageA(List(dialog), LB_GETCOUNT, 0, 0), 4);
                 Type(dialog, c.response, "C1");
                 Type(dialog, c.model, c.text);
                 PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                 return true;
               },
               [&](HWND dialog) {
                 // The dialog shows again (or still) with the focus in the box.
                 if (dialogtest::Boxes().empty() || GetFocus() != GetDlgItem(dialog, c.model)) return false;
                 EXPECT_EQ(dialogtest::Boxes().size(), 1u);
                 EXPECT_NE(dialogtest::Boxes()[0].find("There is no variable by this name"), std::string::npos)
                     << dialogtest::Boxes()[0];
                 EXPECT_NE(dialogtest::Boxes()[0].find("XYZ"), std::string::npos) << dialogtest::Boxes()[0];
                 DWORD start = 99, end = 99;
                 SendMessageA(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                 EXPECT_EQ(start, c.start);
                 EXPECT_EQ(end, c.end);
                 return Cancel(dialog);
               }});
  }
}

// The variable list is a Tab stop while it lists what the focused box takes, the
// model boxes as every other variables box: Tab from the box comes round to it.
TEST_F(DeliveredDialogFocus, TheVariableListIsATabStopWhileAModelBoxHasTheFocus) {
  const struct {
    INT2 id;
    int box;
  } cases[] = {{183, 6}, {186, 12}, {194, 6}, {226, 12}};  // Regression's Predictors, then the model boxes
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Run(c.id, {[&](HWND dialog) {
          SetFocus(GetDlgItem(dialog, c.box));
          EXPECT_TRUE(TabStops(dialog).count(List(dialog)));
          return Cancel(dialog);
        }});
  }
}

// A model box whose names are all columns passes, whatever the model's operators
// around them, and its text reaches the command as typed.
TEST_F(DeliveredDialogFocus, AModelOfColumnsIsAcceptedAndWrittenAsTyped) {
  dialogtest::Boxes().clear();
  Run(194, {[](HWND dialog) {
        Type(dialog, 5, "C1");
        Type(dialog, 6, "Weight C4 Weight*C4 Height(C4)");
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
      }});
  EXPECT_TRUE(dialogtest::Boxes().empty());
  EXPECT_EQ(Slots(), "GLM C1 = Weight C4 Weight*C4 Height(C4).\n");
}

// Reliability/Survival's Right Censoring sub-dialog opens with its first choice, No
// censoring, chosen: the default its record gives, the first time and after a run of
// the dialog that left the sub-dialog as it was.
TEST_F(DeliveredDialogFocus, TheCensorSubDialogOpensWithItsDefaultChoice) {
  static const char* const kTitle = "Distribution Analysis (Right Censoring) - Censor";
  const auto openCensor = [](HWND dialog) {
    const HWND censor = FindWindowExA(dialog, nullptr, "Button", "&Censor...");
    EXPECT_TRUE(censor);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(censor), BN_CLICKED), reinterpret_cast<LPARAM>(censor));
    return true;
  };
  const auto closeCensor = [](UINT button) {
    return [button](HWND) {
      const HWND sub = FindWindowA("#32770", kTitle);
      if (!sub || !IsWindowVisible(sub)) return false;
      const HWND none = FindWindowExA(sub, nullptr, "Button", "&No censoring");
      EXPECT_EQ(SendMessageA(none, BM_GETCHECK, 0, 0), BST_CHECKED);
      for (const char* other : {"&Use censoring columns:", "&Time censor at:", "&Failure censor at:"}) {
        EXPECT_EQ(SendMessageA(FindWindowExA(sub, nullptr, "Button", other), BM_GETCHECK, 0, 0), BST_UNCHECKED) << other;
      }
      const HWND ok = GetDlgItem(sub, IDOK);
      if (button == IDOK) PostMessageA(sub, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
      else PostMessageA(sub, WM_KEYDOWN, VK_ESCAPE, 1);
      return true;
    };
  };
  const auto back = [](std::function<bool(HWND)> then) {
    return [then](HWND dialog) { return !FindWindowA("#32770", kTitle) && then(dialog); };
  };
  const auto runIt = [](HWND dialog) {
    Type(dialog, 5, "C1");
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
  };
  // First opened; then OK'd and the dialog run; then again after that run.
  Run(223, {openCensor, closeCensor(IDCANCEL), back(openCensor), closeCensor(IDOK), back(runIt)});
  EXPECT_EQ(Slots(), "LTest C1.\n");  // the defaults, as the record's own cases give them
  Run(223, {openCensor, closeCensor(IDOK), back(Cancel)});
  Run(223, {openCensor, closeCensor(IDCANCEL), back(Cancel)});
}

}  // namespace delivereddialogfocus_test
