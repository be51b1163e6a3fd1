// The Multiple Response Optimizer and its Setup, Options and Graphs dialogs on
// screen through Stat > DOE's optimizer entry, driven by the messages a user's
// clicks send: the moves between the two lists and the button states they leave,
// the goal table's refusals with the focus on the faulty cell and the table's
// height, the starting point and the output choices, and what OK keeps with the
// worksheet.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/CommandTextSlots.h"
#include "doe/design/DesignState.h"
#include "doe/dialogs/DesignEntryPoints.h"
#include "doe/dialogs/DesignMenu.h"
#include "doe/dialogs/FactorialDialog.h"
#include "doe/dialogs/OptimizerChecks.h"
#include "doe/dialogs/OptimizerRecords.h"
#include "doe/dialogs/tests/design_dialog_test_support.h"
#include "interp/CommandCycle.h"
#include "resources/OptimizerDialogIds.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/MROptSettings.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {

using dialogtest::Steps;
using namespace designtest;
using Entries = std::vector<std::string>;

constexpr char kOptimizerMain[] = "Multiple Response Optimizer";
constexpr char kSetup[] = "Multiple Response Optimizer - Setup";
constexpr char kOptimizerOptions[] = "Multiple  Response Optimizer - Options";
constexpr char kOptimizerGraphs[] = "Multiple Response Optimizer - Graphs";
constexpr char kC7[] = "C7    Yield", kC8[] = "C8    Cost", kC9[] = "C9    Purity";
constexpr char kWeightMessage[] = "You must have a weight value.  Enter a number from 0.1 to 10.0.";

Entries ListEntries(HWND dialog, int id) {
  Entries entries;
  const LRESULT n = SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char text[128] = {};
    SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}
LRESULT Current(HWND dialog, int id) { return SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0); }
void Pick(HWND dialog, int id, int index) { SendDlgItemMessageA(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(index), 0); }
void Check(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
  Command(dialog, id);
}

// The cell with the focus: its row as the table reports it, its column the one
// under the middle of the focused cell editor by the table's column widths.
std::pair<INT4, INT4> FocusCell(HWND dialog) {
  const HWND table = GetDlgItem(dialog, IDC_MROPT_TABLE);
  const HWND editor = GetFocus();
  const INT4 row = TableActiveCell(dialog).second;
  if (!editor || !IsChild(table, editor)) return {-1, row};
  RECT at{};
  GetWindowRect(editor, &at);
  MapWindowPoints(HWND_DESKTOP, table, reinterpret_cast<POINT*>(&at), 2);
  const LONG middle = (at.left + at.right) / 2;
  LONG right = 0;
  for (INT4 c = 0; c < 7; ++c) {
    right += static_cast<LONG>(SendMessageA(table, WM_USER + 338, static_cast<WPARAM>(c), 0));
    if (middle < right) return {c, row};
  }
  return {-1, row};
}

// The table's height against the height the template gives it.
std::pair<LONG, LONG> TableHeights(HWND dialog, int templateHeight) {
  RECT now{};
  GetWindowRect(GetDlgItem(dialog, IDC_MROPT_TABLE), &now);
  RECT units{0, 0, 10, templateHeight};
  MapDialogRect(dialog, &units);
  return {now.bottom - now.top, units.bottom};
}

void SetRow(HWND s, int row, const char* goal, const char* lower, const char* target, const char* upper,
            const char* weight = "1", const char* importance = "1") {
  const char* cells[] = {goal, lower, target, upper, weight, importance};
  for (int c = 0; c < 6; ++c) SetTableCell(s, c + 1, row, cells[c]);
}

MROptResponse Record(UINT4 column, const char* label, INT4 goal, const char* lower, const char* target, const char* upper) {
  MROptResponse r = mMROptResponseDefaults(column, "");
  mMROptSetText(r.szLabel, label);
  r.bSelected = 1;
  r.i4Goal = goal;
  mMROptSetText(r.szLower, lower);
  mMROptSetText(r.szTarget, target);
  mMROptSetText(r.szUpper, upper);
  return r;
}

// The step after a sub-dialog titled subTitle has closed: the main dialog ends
// with the button.
std::function<bool()> MainEndsWith(int button, const char* subTitle = kSetup) {
  return [button, subTitle] {
    const HWND d = Dialog(kOptimizerMain);
    if (!d || Dialog(subTitle)) return false;
    Press(d, button);
    return true;
  };
}

// The step that does first in the main dialog and presses Setup.
std::function<bool()> SetupAfter(std::function<void(HWND)> first) {
  return [first] {
    const HWND d = Dialog(kOptimizerMain);
    if (!d) return false;
    first(d);
    Press(d, IDC_MROPT_SETUP);
    return true;
  };
}

// Steps that do first in the main dialog and press Setup, do inside in the Setup
// dialog and cancel it, then cancel the main dialog.
Steps LookIntoSetup(std::function<void(HWND)> first, std::function<void(HWND)> inside) {
  return Steps({SetupAfter(first),
                [inside] {
                  const HWND s = Dialog(kSetup);
                  if (!s) return false;
                  inside(s);
                  Press(s, IDCANCEL);
                  return true;
                },
                MainEndsWith(IDCANCEL)});
}

class OptimizerWindows : public DesignSessionTest {
 protected:
  Worksheet& Sheet() { return *mGetCurrentWorksheet(); }
  DOEHolder& Holder() { return Sheet().designHolder; }

  // A two-factor full factorial in C1-C6 (factors in C5 and C6 at -1 and 1), the
  // responses C7 Yield, C8 Cost, C9 Purity and more columns up to the last of
  // models, whose fitted response-surface models the holder lists in that order.
  void CreateDesign(const std::vector<UINT4>& models) {
    ChooseDefaultFactorialFromMenu();
    std::string text = mClgCommandText(2) + "SET C4\n1 1 1 1\nEND\n";
    for (int c = 7; c <= 16; ++c) text += "SET C" + std::to_string(c) + "\n" + std::to_string(c) + " 8 10 16\nEND\n";
    text += "NAME C7 'Yield' C8 'Cost' C9 'Purity'\n";
    ASSERT_TRUE(RunPrints(text, "Full Factorial Design"));
    mClgFreeCommandText(2);
    // Analysed as a response surface: the models stay when the dialog shows the
    // design's response-surface view.
    Holder().rsAnalyzed = true;
    Holder().surfaceModels = std::make_unique<DOEStoredModelList>();
    for (const UINT4 column : models) {
      DOEStoredModel model;
      model.responseColumn = column;
      Holder().surfaceModels->entries.push_back(model);
    }
  }
  // Settings kept with the worksheet: C7 maximized, C8 on target, both selected.
  MROptSettings& KeepSettings() {
    Holder().optimizer = mMROptSettingsInit();
    MROptSettings& s = *Holder().optimizer;
    mMROptSettingsSetResponse(s, Record(7, kC7, kMROptGoalMaximize, "50", "80", ""));
    mMROptSettingsSetResponse(s, Record(8, kC8, kMROptGoalTarget, "8", "10", "12"));
    s.i4ResponseCount = 2;
    return s;
  }
  const MROptSettings& Kept() { return *Holder().optimizer; }

  qvxtest::PromptRecorder boxes;
};

// A design without analysed responses: both lists empty, Setup disabled, the move
// buttons as the template has them; a move with nothing to move adds nothing.
TEST_F(OptimizerWindows, EmptyListsAndSetupDisabled) {
  CreateDesign({});
  Entries available{"x"}, selected{"x"};
  bool setup = true, moves = false;
  Steps steps({[&] {
    const HWND d = Dialog(kOptimizerMain);
    if (!d) return false;
    setup = Enabled(d, IDC_MROPT_SETUP);
    moves = Enabled(d, IDC_MROPT_ADD) && Enabled(d, IDC_MROPT_ADD_ALL) && Enabled(d, IDC_MROPT_REMOVE) &&
            Enabled(d, IDC_MROPT_REMOVE_ALL);
    Command(d, IDC_MROPT_ADD);
    Command(d, IDC_MROPT_REMOVE);
    Command(d, IDC_MROPT_AVAILABLE, LBN_DBLCLK);
    available = ListEntries(d, IDC_MROPT_AVAILABLE);
    selected = ListEntries(d, IDC_MROPT_SELECTED);
    Press(d, IDCANCEL);
    return true;
  }});
  EXPECT_EQ(mDOEOptimizeResponses(nullptr), 0);
  EXPECT_FALSE(setup);
  EXPECT_TRUE(moves);
  EXPECT_TRUE(available.empty());
  EXPECT_TRUE(selected.empty());
  EXPECT_FALSE(Holder().optimizer);
  EXPECT_EQ(mClgCommandText(2), "");
}

// The models list C9, C7, C8: Available shows them in column order; each move
// selects where the Part says, "<" puts an entry back at its place in column
// order, "<<" gives every candidate once; the buttons follow the lists.
TEST_F(OptimizerWindows, MovesBetweenTheLists) {
  CreateDesign({9, 7, 8});
  std::vector<std::string> failures;
  const auto expect = [&](bool ok, const std::string& what) {
    if (!ok) failures.push_back(what);
  };
  Steps steps({[&] {
    const HWND d = Dialog(kOptimizerMain);
    if (!d) return false;
    const int A = IDC_MROPT_AVAILABLE, S = IDC_MROPT_SELECTED;
    expect(ListEntries(d, A) == Entries{kC7, kC8, kC9} && Current(d, A) == 0, "opened in column order");
    expect(!Enabled(d, IDC_MROPT_SETUP), "setup off without selected");
    Command(d, IDC_MROPT_ADD);
    expect(ListEntries(d, S) == Entries{kC7} && Current(d, S) == 0, "> appends and selects");
    expect(ListEntries(d, A) == Entries{kC8, kC9} && Current(d, A) == 0, "> selects the entry at the same index");
    expect(Enabled(d, IDC_MROPT_SETUP), "setup on with selected");
    Pick(d, A, 1);
    Command(d, A, LBN_DBLCLK);
    expect(ListEntries(d, S) == Entries{kC7, kC9} && Current(d, S) == 1, "double-click moves the last");
    expect(ListEntries(d, A) == Entries{kC8} && Current(d, A) == 0, "the one before the last is selected");
    Command(d, IDC_MROPT_ADD_ALL);
    expect(ListEntries(d, S) == Entries{kC7, kC9, kC8} && Current(d, S) == 0, ">> appends in order");
    expect(ListEntries(d, A).empty(), ">> empties Available");
    expect(!Enabled(d, IDC_MROPT_ADD) && !Enabled(d, IDC_MROPT_ADD_ALL), "> and >> off");
    expect(Enabled(d, IDC_MROPT_REMOVE) && Enabled(d, IDC_MROPT_REMOVE_ALL), "< and << on");
    expect(GetFocus() == GetDlgItem(d, S), "focus on Selected");
    Pick(d, S, 1);
    Command(d, IDC_MROPT_REMOVE);
    expect(ListEntries(d, A) == Entries{kC9} && Current(d, A) == 0, "< into Available");
    expect(ListEntries(d, S) == Entries{kC7, kC8} && Current(d, S) == 1, "< selects the same index");
    Pick(d, S, 0);
    Command(d, S, LBN_DBLCLK);
    expect(ListEntries(d, A) == Entries{kC7, kC9} && Current(d, A) == 0, "< inserts in column order");
    Command(d, IDC_MROPT_REMOVE_ALL);
    expect(ListEntries(d, A) == Entries{kC7, kC8, kC9} && Current(d, A) == 0, "<< gives each candidate once");
    expect(ListEntries(d, S).empty() && !Enabled(d, IDC_MROPT_SETUP), "<< empties Selected");
    expect(!Enabled(d, IDC_MROPT_REMOVE) && !Enabled(d, IDC_MROPT_REMOVE_ALL), "< and << off");
    expect(GetFocus() == GetDlgItem(d, A), "focus on Available");
    Command(d, IDC_MROPT_REMOVE_ALL);
    expect(ListEntries(d, A) == Entries{kC7, kC8, kC9}, "<< again still once each");
    Press(d, IDCANCEL);
    return true;
  }});
  EXPECT_EQ(mDOEOptimizeResponses(nullptr), 0);
  EXPECT_TRUE(failures.empty()) << failures.front();
}

// Setup over two responses: two rows in a table cut to three rows' height, the
// defaults, the refusals with the focus on their cell, then OK keeps the records
// in the Selected order; reopening shows them again.
TEST_F(OptimizerWindows, SetupTableRefusesAndStores) {
  CreateDesign({8, 7});
  std::pair<LONG, LONG> heights;
  Entries firstRow, secondRow;
  std::vector<std::pair<INT4, INT4>> focus;
  bool stayedOpen = true;
  Steps steps({SetupAfter([](HWND d) {
                 Pick(d, IDC_MROPT_AVAILABLE, 1);
                 Command(d, IDC_MROPT_ADD);  // C8 first
                 Command(d, IDC_MROPT_ADD_ALL);
               }),
               [&] {
                 const HWND s = Dialog(kSetup);
                 // The table's editor gets the focus once the window manager has made
                 // the new dialog active, which on a busy display may come a little
                 // after the dialog shows: wait for it (the steps have a deadline).
                 if (!s || FocusCell(s).first < 0) return false;
                 heights = TableHeights(s, 78);
                 for (int c = 0; c < 7; ++c) firstRow.push_back(TableCell(s, c, 0));
                 for (int c = 0; c < 7; ++c) secondRow.push_back(TableCell(s, c, 1));
                 focus.push_back(FocusCell(s));
                 SetRow(s, 0, "Maximize", "50", "80", "", "0.09");
                 SetRow(s, 1, "Target", "8", "10", "12", "1");
                 Command(s, IDOK);
                 focus.push_back(FocusCell(s));
                 SetRow(s, 0, "Maximize", "50", "80", "", "10.01");
                 Command(s, IDOK);
                 SetRow(s, 0, "Maximize", "80", "80", "", "10");
                 Command(s, IDOK);
                 focus.push_back(FocusCell(s));
                 SetRow(s, 1, "Minimize", "", "12", "12", "0.1");
                 SetRow(s, 0, "Maximize", "50", "80", "", "10");
                 Command(s, IDOK);
                 focus.push_back(FocusCell(s));
                 stayedOpen = Dialog(kSetup) != nullptr;
                 SetRow(s, 1, "Minimize", "", "10", "12", "0.1");  // no Lower needed
                 Press(s, IDOK);
                 return true;
               },
               MainEndsWith(IDOK)});
  ASSERT_EQ(mDOEOptimizeResponses(nullptr), 1);
  EXPECT_EQ(heights.first, heights.second * 3 / 7);
  EXPECT_EQ(firstRow, (Entries{kC8, "Target", "", "", "", "1", "1"}));  // Selected order: C8 first
  EXPECT_EQ(secondRow, (Entries{kC7, "Target", "", "", "", "1", "1"}));
  EXPECT_TRUE(stayedOpen);
  std::vector<std::string> texts;
  for (const auto& p : boxes.prompts()) texts.push_back(p.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       kWeightMessage, kWeightMessage,
                       "For a goal of maximize, the target value must be greater than the minimum acceptable value.",
                       "For a goal of minimize, the target value must be less than the maximum acceptable value."}));
  EXPECT_EQ(focus, (std::vector<std::pair<INT4, INT4>>{{2, 0}, {5, 0}, {3, 0}, {4, 1}}));
  const MROptSettings& kept = Kept();
  ASSERT_EQ(kept.responses.size(), 2u);
  EXPECT_EQ(kept.i4ResponseCount, 2);
  const MROptResponse& c8 = kept.responses[0];
  const MROptResponse& c7 = kept.responses[1];
  EXPECT_EQ(c8.i4Column, 8u);
  EXPECT_EQ(c8.i4Goal, kMROptGoalMaximize);
  EXPECT_EQ(mMROptText(c8.szLower), "50");
  EXPECT_EQ(mMROptText(c8.szTarget), "80");
  EXPECT_EQ(mMROptText(c8.szWeight), "10");
  EXPECT_EQ(c7.i4Column, 7u);
  EXPECT_EQ(c7.i4Goal, kMROptGoalMinimize);
  EXPECT_EQ(mMROptText(c7.szLower), "");
  EXPECT_EQ(mMROptText(c7.szWeight), "0.1");
  EXPECT_EQ(c7.bSelected, 1);
  // OK queued the optimizer's text from the kept settings: C8 maximized (its lower
  // value and target as the acceptable range), C7 minimized (its target and upper
  // value), the values as typed, the scratch models in C1000 and C999.
  const std::string text = mClgCommandText(2);
  EXPECT_NE(text.find("MROptimize C8 C7;\n  Quadratics C1000 C999;\n  Goal 3 1;\n  Minaccept 50 10;\n  Target 80 10;\n"
                      "  Maxaccept 80 12;\n  UTWeight 10 0.1;\n  Importance 1 1;\n  OptiPlot.\n"),
            std::string::npos)
      << text;
  mClgFreeCommandText(2);
  // Reopened: Selected from the settings and the values typed before.
  Entries selected, shown;
  Steps again = LookIntoSetup([&](HWND d) { selected = ListEntries(d, IDC_MROPT_SELECTED); },
                              [&](HWND t) {
                                for (int c = 1; c < 7; ++c) shown.push_back(TableCell(t, c, 0));
                              });
  EXPECT_EQ(mDOEOptimizeResponses(nullptr), 0);
  EXPECT_EQ(selected, (Entries{kC8, kC7}));
  EXPECT_EQ(shown, (Entries{"Maximize", "50", "80", "", "10", "1"}));
}

// The Goal column's own drop-down: the active goal cell is edited with a list of
// the three goals on the record's goal; choosing Maximize from the dropped list
// with the arrow key is what OK stores.
TEST_F(OptimizerWindows, GoalDropDownChoosesTheGoal) {
  CreateDesign({7, 8});
  std::vector<std::string> choices;
  std::string editorClass;
  LRESULT shownFirst = -1, chosen = -1;
  Steps steps({SetupAfter([](HWND d) { Command(d, IDC_MROPT_ADD_ALL); }),
               [&] {
                 const HWND s = Dialog(kSetup);
                 if (!s) return false;
                 SetRow(s, 0, "Target", "50", "80", "");
                 SetRow(s, 1, "Target", "8", "10", "12");
                 SendDlgItemMessageA(s, IDC_MROPT_TABLE, WM_USER + 362, MAKEWPARAM(0, kMROptGoalColumn), 0);
                 const HWND list = GetFocus();
                 char name[32] = {};
                 GetClassNameA(list, name, sizeof name);
                 editorClass = name;
                 for (LRESULT i = 0; i < SendMessageA(list, CB_GETCOUNT, 0, 0); ++i) {
                   char text[32] = {};
                   SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                   choices.push_back(text);
                 }
                 shownFirst = SendMessageA(list, CB_GETCURSEL, 0, 0);
                 SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
                 SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
                 SendMessageA(list, CB_SHOWDROPDOWN, FALSE, 0);
                 chosen = SendMessageA(list, CB_GETCURSEL, 0, 0);
                 Press(s, IDOK);
                 return true;
               },
               MainEndsWith(IDOK)});
  ASSERT_EQ(mDOEOptimizeResponses(nullptr), 1);
  EXPECT_EQ(lstrcmpiA(editorClass.c_str(), "ComboBox"), 0) << editorClass;
  EXPECT_EQ(choices, (Entries{"Minimize", "Target", "Maximize"}));
  EXPECT_EQ(shownFirst, 1);
  EXPECT_EQ(chosen, 2);
  EXPECT_TRUE(boxes.prompts().empty());
  ASSERT_EQ(Kept().responses.size(), 2u);
  EXPECT_EQ(Kept().responses[0].i4Column, 7u);
  EXPECT_EQ(Kept().responses[0].i4Goal, kMROptGoalMaximize);
  EXPECT_EQ(Kept().responses[1].i4Goal, kMROptGoalTarget);
}

// The entry's routine without the dialog, as the session host's script line uses
// it: a two-level design is seen in its response-surface view while the settings
// are edited and is the two-level design again afterwards; OK queues the text and
// keeps the settings, Cancel and memory running out keep nothing.
TEST_F(OptimizerWindows, TheEntryShowsATwoLevelDesignAsASurface) {
  CreateDesign({7, 8});
  const UINT4 kind = mDOEDesignFromBytes(Holder().design).u4DesignKind;
  ASSERT_LE(kind, kDOEPlackettBurman);
  std::vector<UINT4> seen;
  const auto setUp = [&](MROptSettings& s) {
    seen.push_back(mDOECurrentDesign().u4DesignKind);
    const std::vector<std::string> entries{kC7, kC8};
    std::vector<MROptResponse> records = mMROptSetupRecords(s, entries);
    std::vector<MROptGoalRow> rows{{"Maximize", "50", "80", "", "1", "1"}, {"Target", "8", "10", "12", "1", "1"}};
    mMROptStoreGoalRows(records, rows);
    mMROptStoreSetup(s, records);
    return mMROptAcceptResponses(s, mMROptCandidates(Holder()), entries).ok ? 1 : 0;
  };
  EXPECT_EQ(mDOEOptimizeRun([&](MROptSettings& s) { return setUp(s), 0; }), 0);
  EXPECT_FALSE(Holder().optimizer);
  EXPECT_EQ(mClgCommandText(2), "");
  ASSERT_EQ(mDOEOptimizeRun(setUp), 1);
  EXPECT_EQ(seen, (std::vector<UINT4>{kDOECentralComposite, kDOECentralComposite}));
  EXPECT_EQ(mDOECurrentDesign().u4DesignKind, kind);
  EXPECT_EQ(mDOEDesignFromBytes(Holder().design).u4DesignKind, kind);
  ASSERT_TRUE(Holder().optimizer);
  EXPECT_EQ(Kept().i4ResponseCount, 2);
  EXPECT_NE(mClgCommandText(2).find("MROptimize C7 C8;\n"), std::string::npos) << mClgCommandText(2);
  // Memory running out while the settings are edited: "Out of memory.", the
  // two-level design back, the kept settings as they were.
  mClgFreeCommandText(2);
  EXPECT_EQ(mDOEOptimizeRun([](MROptSettings& s) -> INT4 {
              s.responses.clear();
              throw std::bad_alloc();
            }),
            0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Out of memory.");
  EXPECT_EQ(mDOECurrentDesign().u4DesignKind, kind);
  EXPECT_EQ(Kept().responses.size(), 2u);
  EXPECT_EQ(mClgCommandText(2), "");
}

// Ten responses: the table keeps its full height (six rows and the label row)
// and scrolls to the tenth.
TEST_F(OptimizerWindows, TenResponsesScroll) {
  CreateDesign({7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  std::pair<LONG, LONG> heights;
  std::string tenth;
  Steps steps = LookIntoSetup([](HWND d) { Command(d, IDC_MROPT_ADD_ALL); },
                              [&](HWND t) {
                                heights = TableHeights(t, 78);
                                tenth = TableCell(t, 0, 9);
                              });
  EXPECT_EQ(mDOEOptimizeResponses(nullptr), 0);
  EXPECT_EQ(heights.first, heights.second);
  EXPECT_EQ(tenth, "C16   ");
}

// Kept settings for C7 and C8 and a C9 set up but deselected: OK removes C9's
// record; one selected response and a never set-up one are refused; selecting C9
// again starts from the default record.
TEST_F(OptimizerWindows, SelectionRulesOfOk) {
  CreateDesign({7, 8, 9});
  MROptSettings& s = KeepSettings();
  mMROptSettingsSetResponse(s, Record(9, kC9, kMROptGoalTarget, "1", "2", "3"));
  s.i4ResponseCount = 3;
  Steps steps({[&] {
    const HWND d = Dialog(kOptimizerMain);
    if (!d) return false;
    Pick(d, IDC_MROPT_SELECTED, 2);
    Command(d, IDC_MROPT_REMOVE);
    Press(d, IDOK);
    return true;
  }});
  ASSERT_EQ(mDOEOptimizeResponses(nullptr), 1);
  ASSERT_EQ(Kept().responses.size(), 2u);
  EXPECT_EQ(Kept().responses[0].i4Column, 7u);
  EXPECT_EQ(Kept().responses[1].i4Column, 8u);
  EXPECT_EQ(Kept().i4ResponseCount, 2);

  Entries c9Row, available;
  bool openAfterOne = false, openAfterSetup = false;
  Steps again({[&] {
                 const HWND d = Dialog(kOptimizerMain);
                 if (!d) return false;
                 available = ListEntries(d, IDC_MROPT_AVAILABLE);
                 Pick(d, IDC_MROPT_SELECTED, 1);
                 Command(d, IDC_MROPT_REMOVE);  // C7 alone
                 Command(d, IDOK);
                 Press(d, IDC_MROPT_SETUP);     // one selected: refused, no dialog
                 openAfterOne = Dialog(kOptimizerMain) != nullptr;
                 return true;
               },
               [&] {
                 const HWND d = Dialog(kOptimizerMain);
                 if (!d || boxes.count() < 2) return false;
                 Pick(d, IDC_MROPT_AVAILABLE, 1);  // C9
                 Command(d, IDC_MROPT_ADD);
                 Command(d, IDOK);  // C9 never set up
                 openAfterSetup = Dialog(kOptimizerMain) != nullptr;
                 Press(d, IDC_MROPT_SETUP);
                 return true;
               },
               [&] {
                 const HWND t = Dialog(kSetup);
                 if (!t) return false;
                 for (int c = 0; c < 7; ++c) c9Row.push_back(TableCell(t, c, 1));
                 Press(t, IDCANCEL);
                 return true;
               },
               MainEndsWith(IDCANCEL)});
  EXPECT_EQ(mDOEOptimizeResponses(nullptr), 0);
  EXPECT_EQ(available, (Entries{kC9}));
  EXPECT_TRUE(openAfterOne);
  EXPECT_TRUE(openAfterSetup);
  std::vector<std::string> texts;
  for (const auto& p : boxes.prompts()) texts.push_back(p.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"You must select between 2 and 10 response columns.",
                                             "You must select between 2 and 10 response columns.",
                                             "You must first complete the setup."}));
  EXPECT_EQ(c9Row, (Entries{kC9, "Target", "", "", "", "1", "1"}));
  // Cancel kept what the worksheet had.
  ASSERT_EQ(Kept().responses.size(), 2u);
  EXPECT_EQ(Kept().i4ResponseCount, 2);
}

// Reset Defaults empties Selected and the starting point and forgets the records,
// but keeps the output options.
TEST_F(OptimizerWindows, ResetKeepsTheOutputOptions) {
  CreateDesign({7, 8});
  MROptSettings& s = KeepSettings();
  s.bStoreDesirability = 1;
  s.bOptimizationPlot = 0;
  s.bContourPlot = 1;
  s.i4ContourY = 1;
  s.startValues = {"0", "0"};
  s.bStartValues = 1;
  Entries available, selected, setupRow;
  bool setup = true;
  Steps steps({[&] {
                 const HWND d = Dialog(kOptimizerMain);
                 if (!d) return false;
                 SendMessageA(d, WM_SYSCOMMAND, kDOEResetDefaultsCommand, 0);
                 available = ListEntries(d, IDC_MROPT_AVAILABLE);
                 selected = ListEntries(d, IDC_MROPT_SELECTED);
                 setup = Enabled(d, IDC_MROPT_SETUP);
                 Command(d, IDC_MROPT_ADD_ALL);
                 Press(d, IDC_MROPT_SETUP);
                 return true;
               },
               [&] {
                 const HWND t = Dialog(kSetup);
                 if (!t) return false;
                 for (int c = 1; c < 7; ++c) setupRow.push_back(TableCell(t, c, 0));
                 SetRow(t, 0, "Target", "1", "2", "3");
                 SetRow(t, 1, "Target", "1", "2", "3");
                 Press(t, IDOK);
                 return true;
               },
               MainEndsWith(IDOK)});
  ASSERT_EQ(mDOEOptimizeResponses(nullptr), 1);
  EXPECT_EQ(available, (Entries{kC7, kC8}));
  EXPECT_TRUE(selected.empty());
  EXPECT_FALSE(setup);
  EXPECT_EQ(setupRow, (Entries{"Target", "", "", "", "1", "1"}));  // the old records are gone
  const MROptSettings& kept = Kept();
  EXPECT_EQ(kept.startValues, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(kept.bStartValues, 0);
  EXPECT_EQ(kept.bStoreDesirability, 1);
  EXPECT_EQ(kept.bOptimizationPlot, 0);
  EXPECT_EQ(kept.bContourPlot, 1);
  EXPECT_EQ(kept.i4ContourY, 1);
  EXPECT_EQ(kept.responses.size(), 2u);
}

// Options: two factors (columns at -1 and 1) give a table of three rows' height;
// a partial point, a point outside the columns and a non-number are refused with
// the focus on the cell; the ends of the columns are accepted and set
// bStartValues; clearing them all clears it again.
TEST_F(OptimizerWindows, OptionsStartingPoint) {
  CreateDesign({7, 8});
  KeepSettings();
  std::pair<LONG, LONG> heights;
  Entries names, firstShown;
  std::vector<std::pair<INT4, INT4>> focus;
  size_t boxesAfterNumber = 0;
  const auto options = [&](const char* a, const char* b, bool checkRefusals) {
    return Steps({[&] {
                    const HWND d = Dialog(kOptimizerMain);
                    if (!d) return false;
                    Press(d, IDC_MROPT_OPTIONS);
                    return true;
                  },
                  [&, a, b, checkRefusals] {
                    const HWND o = Dialog(kOptimizerOptions);
                    if (!o) return false;
                    heights = TableHeights(o, 78);
                    names = {TableCell(o, 0, 0), TableCell(o, 0, 1)};
                    firstShown = {TableCell(o, 1, 0), TableCell(o, 1, 1)};
                    if (checkRefusals) {
                      SetTableCell(o, 1, 0, "-1");
                      SetTableCell(o, 1, 1, "");
                      Command(o, IDOK);
                      focus.push_back(FocusCell(o));
                      SetTableCell(o, 1, 1, "1.01");
                      Command(o, IDOK);
                      focus.push_back(FocusCell(o));
                      SetTableCell(o, 1, 0, "abc");
                      SetTableCell(o, 1, 1, "1");
                      Command(o, IDOK);
                      focus.push_back(FocusCell(o));
                      boxesAfterNumber = boxes.count();
                    }
                    SetTableCell(o, 1, 0, a);
                    SetTableCell(o, 1, 1, b);
                    Press(o, IDOK);
                    return true;
                  },
                  MainEndsWith(IDOK, kOptimizerOptions)});
  };
  {
    Steps steps = options("-1", "1", true);
    ASSERT_EQ(mDOEOptimizeResponses(nullptr), 1);
  }
  const DOEDesign design = mDOEDesignFromBytes(Holder().design);
  const std::string a = design.aFactor[0].szName[0] ? design.aFactor[0].szName : "C5";
  const std::string b = design.aFactor[1].szName[0] ? design.aFactor[1].szName : "C6";
  EXPECT_EQ(names, (Entries{a, b}));
  EXPECT_EQ(heights.first, heights.second * 3 / 7);
  EXPECT_EQ(firstShown, (Entries{"", ""}));
  std::vector<std::string> texts;
  for (const auto& p : boxes.prompts()) texts.push_back(p.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"All factors do not have starting values. ",
                                             "Starting point is not in the design space."}));
  EXPECT_EQ(boxesAfterNumber, 2u);  // the non-number: no message
  EXPECT_EQ(focus, (std::vector<std::pair<INT4, INT4>>{{1, 1}, {1, 1}, {1, 0}}));
  EXPECT_EQ(Kept().startValues, (std::vector<std::string>{"-1", "1"}));
  EXPECT_EQ(Kept().bStartValues, 1);
  {
    Steps steps = options("", "", false);
    ASSERT_EQ(mDOEOptimizeResponses(nullptr), 1);
  }
  EXPECT_EQ(firstShown, (Entries{"-1", "1"}));
  EXPECT_EQ(Kept().startValues, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Kept().bStartValues, 0);
}

// While a graph layout is open the optimization plot choice is disabled with its
// note, and OK stores the plot off.
TEST_F(OptimizerWindows, LayoutModeTurnsTheOptimizationPlotOff) {
  CreateDesign({7, 8});
  KeepSettings();
  bool plotEnabled = true;
  mCommandCycle().layout = 1;
  Steps steps({[&] {
                 const HWND d = Dialog(kOptimizerMain);
                 if (!d) return false;
                 Press(d, IDC_MROPT_OPTIONS);
                 return true;
               },
               [&] {
                 const HWND o = Dialog(kOptimizerOptions);
                 if (!o) return false;
                 plotEnabled = Enabled(o, IDC_MROPT_OPTIPLOT);
                 Press(o, IDOK);
                 return true;
               },
               MainEndsWith(IDOK, kOptimizerOptions)});
  const INT4 result = mDOEOptimizeResponses(nullptr);
  mCommandCycle().layout = 0;
  ASSERT_EQ(result, 1);
  EXPECT_FALSE(plotEnabled);
  ASSERT_GE(boxes.count(), 1u);
  EXPECT_EQ(boxes.prompts()[0].text, "Layout mode in effect.  The option for an optimization plot has been disabled.");
  EXPECT_EQ(Kept().bOptimizationPlot, 0);
}

// Graphs: without stored desirability the contour and surface choices stay
// disabled; with it a checked plot enables its lists, equal axes are refused with
// the focus on the Y list, and OK stores the choices.
TEST_F(OptimizerWindows, GraphsChoicesAndAxes) {
  CreateDesign({7, 8});
  KeepSettings();
  bool contourOff = false, surfaceOff = false, listsOff = false, contourOn = false, listsOn = false, yFocused = false;
  LRESULT entries = 0;
  const auto openGraphs = [](std::function<bool(HWND)> inside, bool ok) {
    return Steps({[&] {
                    const HWND d = Dialog(kOptimizerMain);
                    if (!d) return false;
                    Press(d, IDC_MROPT_GRAPHS);
                    return true;
                  },
                  [inside] {
                    const HWND g = Dialog(kOptimizerGraphs);
                    return g && inside(g);
                  },
                  [ok] {
                    const HWND d = Dialog(kOptimizerMain);
                    if (!d || Dialog(kOptimizerGraphs)) return false;
                    Press(d, ok ? IDOK : IDCANCEL);
                    return true;
                  }});
  };
  {
    Steps steps = openGraphs(
        [&](HWND g) {
          contourOff = !Enabled(g, IDC_MROPT_CONTOUR);
          surfaceOff = !Enabled(g, IDC_MROPT_SURFACE);
          listsOff = !Enabled(g, IDC_MROPT_CONTOUR_X) && !Enabled(g, IDC_MROPT_SURFACE_Y);
          Press(g, IDCANCEL);
          return true;
        },
        false);
    EXPECT_EQ(mDOEOptimizeResponses(nullptr), 0);
  }
  Holder().optimizer->bStoreDesirability = 1;  // as the Options dialog would have stored it
  Steps steps = openGraphs(
      [&](HWND g) {
        contourOn = Enabled(g, IDC_MROPT_CONTOUR) && Enabled(g, IDC_MROPT_SURFACE);
        entries = SendDlgItemMessageA(g, IDC_MROPT_CONTOUR_X, CB_GETCOUNT, 0, 0);
        Check(g, IDC_MROPT_CONTOUR, true);
        listsOn = Enabled(g, IDC_MROPT_CONTOUR_X) && Enabled(g, IDC_MROPT_CONTOUR_Y_LABEL) && !Enabled(g, IDC_MROPT_SURFACE_X);
        Choose(g, IDC_MROPT_CONTOUR_X, 1);
        Choose(g, IDC_MROPT_CONTOUR_Y, 1);
        Command(g, IDOK);
        yFocused = GetFocus() == GetDlgItem(g, IDC_MROPT_CONTOUR_Y);
        Choose(g, IDC_MROPT_CONTOUR_Y, 0);
        Check(g, IDC_MROPT_OPTIPLOT, false);
        Press(g, IDOK);
        return true;
      },
      true);
  ASSERT_EQ(mDOEOptimizeResponses(nullptr), 1);
  EXPECT_TRUE(contourOff);
  EXPECT_TRUE(surfaceOff);
  EXPECT_TRUE(listsOff);
  EXPECT_TRUE(contourOn);
  EXPECT_TRUE(listsOn);
  EXPECT_EQ(entries, 2);
  EXPECT_TRUE(yFocused);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Factors for the X axis and the Y axis must be different.");
  EXPECT_EQ(Kept().bContourPlot, 1);
  EXPECT_EQ(Kept().i4ContourX, 1);
  EXPECT_EQ(Kept().i4ContourY, 0);
  EXPECT_EQ(Kept().bSurfacePlot, 0);
  EXPECT_EQ(Kept().bOptimizationPlot, 0);
}

}  // namespace

namespace {

// The three desirability pictures are 170 by 125 pixels in 16 colours, and the
// Setup dialog shows all three.
TEST_F(OptimizerWindows, DesirabilityPictures) {
  for (const int id : {IDB_MROPT_MINIMIZE, IDB_MROPT_TARGET, IDB_MROPT_MAXIMIZE}) {
    const HANDLE image = LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(image, nullptr) << id;
    DIBSECTION dib{};
    ASSERT_EQ(GetObjectA(image, sizeof dib, &dib), static_cast<int>(sizeof dib)) << id;
    EXPECT_EQ(dib.dsBm.bmWidth, 170) << id;
    EXPECT_EQ(dib.dsBm.bmHeight, 125) << id;
    EXPECT_EQ(dib.dsBmih.biBitCount, 4) << id;
    DeleteObject(image);
  }
  CreateDesign({7, 8});
  int pictures = 0;
  Steps steps = LookIntoSetup([](HWND d) { Command(d, IDC_MROPT_ADD_ALL); },
                              [&](HWND t) {
                                for (HWND c = GetWindow(t, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                                  if ((GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP &&
                                      SendMessageA(c, STM_GETIMAGE, IMAGE_BITMAP, 0))
                                    ++pictures;
                              });
  EXPECT_EQ(mDOEOptimizeResponses(nullptr), 0);
  EXPECT_EQ(pictures, 3);
}

}  // namespace
