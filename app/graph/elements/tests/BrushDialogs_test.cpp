// The brushing dialogs driven from inside their own loops by the messages a user's
// actions send, their column fields read by the dialog engine's reader on a real
// worksheet, the ID settings of the program and of one graph, the colour dialog's
// custom colours, and the indicator column stored from brushed rows. Expected
// selections, columns and values are worked out by hand from each case.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compute/VariableLabels.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/elements/BrushDialogs.h"
#include "graph/elements/BrushPalette.h"
#include "graph/elements/BrushedRows.h"
#include "graph/elements/BrushingHost.h"
#include "graph/elements/BrushingSettings.h"
#include "graph/elements/GraphElementServices.h"
#include "graph/elements/tests/brushing_test_support.h"
#include "graphlib/include/qvxgebook.h"
#include "qvxdraw.h"
#include "qvxservice.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"
#include "worksheet/DataEditorAccess.h"

namespace brush_dialogs_test {

// The program's calls (installed by the test program's start-up), with help and the
// submitted commands recorded instead.
struct BrushDialogsHost : BrushingHost {
  // Null until SetUp points it at the installed host. The four column and settings calls go
  // through it without a check, so no dialog may run before that.
  BrushingHost* program = nullptr;
  std::vector<INT4> topics;
  std::vector<std::string> submitted;
  INT4 readColumns(const std::string& text, BrushColumnText how, std::vector<INT4>& columns, std::string& newName,
                   INT4& start, INT4& length) override {
    return program->readColumns(text, how, columns, newName, start, length);
  }
  INT4 findUnusedColumn(INT4& column) override { return program->findUnusedColumn(column); }
  BrushIndicatorSettings indicatorSettings() override { return program->indicatorSettings(); }
  void setIndicatorSettings(const BrushIndicatorSettings& s) override { program->setIndicatorSettings(s); }
  // Records the topic instead of opening help, which gives the F1 test something to wait for and
  // count.
  void openHelp(INT4 topic) override { topics.push_back(topic); }
  void submitCommands(const std::string& text) override { submitted.push_back(text); }
};

// Travels through the LPARAM of EnumThreadWindows: the wanted title goes in, the window comes out,
// and found stays null when nothing matches.
struct BrushDialogFind {
  const char* title;
  HWND found;
};
BOOL CALLBACK BrushDialogFindOne(HWND window, LPARAM data) {
  auto* find = reinterpret_cast<BrushDialogFind*>(data);
  char text[64] = {};
  GetWindowTextA(window, text, sizeof text);
  // A hidden window with the same title is passed over. Returning FALSE ends the enumeration, so
  // the first match is the one kept.
  if (IsWindowVisible(window) && std::string(text) == find->title) {
    find->found = window;
    return FALSE;
  }
  return TRUE;
}
// Searches the top-level windows of the calling thread, which is also the thread that runs the
// dialogs. On null the steps return false before they touch any control.
HWND BrushDialogOpen(const char* title) {
  BrushDialogFind find{title, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &BrushDialogFindOne, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

// The click is sent, not posted, so the dialog has handled it when the call returns and the next
// line can read the result.
void BrushDialogClick(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::string BrushDialogText(HWND dialog, int id) {
  char text[300] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The selection of an edit control: start and length.
std::pair<INT4, INT4> BrushDialogSelection(HWND dialog, int id) {
  // EM_GETSEL gives the position after the last selected character as the end, so the length is a
  // difference: 3 and 7 for a four-letter word come back as {3, 4}.
  DWORD start = 0, end = 0;
  SendDlgItemMessageA(dialog, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<INT4>(start), static_cast<INT4>(end - start)};
}

// Sets up a worksheet with no graph windows and puts the recording host in front of the program's
// own. The base class installs the program's host first, so the wrapping happens after its SetUp
// and is undone before its TearDown.
class BrushDialogsTest : public worktest::WorkAreaTest {
 protected:
  // Declared before graphs_, which is constructed with it: members are built in this order and
  // destroyed in reverse, so the replacement outlives its override.
  brushtest::NoGraphWindows noGraphs_;
  ServiceOverride<GraphWindows> graphs_{mGraphWindows, mSetGraphWindows, noGraphs_};
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();  // installs the program's calls, replaced here
    // Taken before the override goes in. Afterwards mBrushingHost() would return host_ itself, and
    // each forwarded call would call itself without end.
    host_.program = &mBrushingHost();
    hostGuard_.emplace(mBrushingHost, mSetBrushingHost, host_);
    qd_reset_system();
    // C1 named "Name", C2, C3, and C4 named "Score".
    MakeColumn(1, {4, 3, 2, 1});
    mSetRCNameChecked(VT_COL, 1, "Name");
    MakeColumn(2, {1, 2, 3, 4});
    MakeColumn(3, {5, 6, 7, 8});
    // With C1 to C4 in use, the column after the highest is C5, which the cases with a new name
    // expect.
    MakeColumn(4, {9, 9, 9, 9});
    mSetRCNameChecked(VT_COL, 4, "Score");
  }
  void TearDown() override {
    // The hit list and the settings lie outside the fixture and would carry over into the next
    // test. Freeing the list needs the worksheet's handle, so it comes before the base class's
    // TearDown.
    mBrushFreeHitList(worksheet_->handle);
    mBrushingSettings() = BrushingSettings{};
    qd_reset_system();
    hostGuard_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  BrushDialogsHost host_;
  // Optional because the override can't be made at construction: the host it replaces is installed
  // only in the base class's SetUp.
  std::optional<ServiceOverride<BrushingHost>> hostGuard_;
  qvxtest::PromptRecorder prompts_;
};

// The dialog call blocks until the dialog closes, so the steps are set up first and run from
// inside its loop. OK is pressed three times: with nothing chosen, with an unknown word, and with
// a valid list that ends the dialog. What the steps capture is checked after the call returns.
TEST_F(BrushDialogsTest, IdDialogWantsRowsOrColumnsAndSelectsAWordThatNamesNoColumn) {
  BrushIdRecord record;
  record.columns = {1, 3};
  record.showIds = MTRUE;
  record.defaultForAll = MFALSE;
  HWND dialog = nullptr;
  std::string opened;
  bool stayedOpen = false, listDisabled = false;
  std::pair<INT4, INT4> wrong;
  dialogtest::Steps steps({
      [&] {
        dialog = BrushDialogOpen("Set ID Variables");
        if (!dialog) return false;
        opened = BrushDialogText(dialog, 8073);
        EXPECT_EQ(BrushDialogSelection(dialog, 8073), std::make_pair(INT4{0}, INT4{6})) << "all selected";
        // Button 8077 is checked because defaultForAll came in false; the click on 8076 in the
        // last step makes it true.
        EXPECT_EQ(IsDlgButtonChecked(dialog, 8077), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 8074), BST_CHECKED);
        // Both boxes cleared: the warning, and the dialog stays.
        BrushDialogClick(dialog, 8074);
        BrushDialogClick(dialog, 8075);
        // Clearing 8075 takes the ID columns out of use, and the list that names them is disabled
        // with it.
        listDisabled = !IsWindowEnabled(GetDlgItem(dialog, 8073));
        BrushDialogClick(dialog, IDOK);
        stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        return true;
      },
      [&] {
        EXPECT_EQ(prompts_.count(), 1u);
        if (prompts_.count()) {
          EXPECT_EQ(prompts_.last().text, "Choose row numbers or columns.");
        }
        // Ticks the ID box again, so the list can be used. 8074 stays cleared, which is why
        // showRows ends as false.
        BrushDialogClick(dialog, 8075);
        SetDlgItemTextA(dialog, 8073, "C2 Nope Score");
        BrushDialogClick(dialog, IDOK);
        return true;
      },
      [&] {
        // The reader named the fault; its word is selected in the focused list.
        EXPECT_EQ(prompts_.count(), 2u);
        wrong = BrushDialogSelection(dialog, 8073);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 8073));
        SetDlgItemTextA(dialog, 8073, "C2 'Score' Name");
        BrushDialogClick(dialog, 8076);
        BrushDialogClick(dialog, IDOK);
        return true;
      },
  });
  // Returns 1 when the dialog ends with OK; the F1 test gets 0 from Cancel.
  EXPECT_EQ(mBrushRunIDVarDialog(record), 1);
  EXPECT_TRUE(steps.done());
  // Columns are written by number with a space after each, even C1, which has a name. That makes 3
  // + 3 = 6 characters, the length of the selection found on opening.
  EXPECT_EQ(opened, "C1 C3 ");
  EXPECT_TRUE(listDisabled);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(wrong, std::make_pair(INT4{3}, INT4{4}));  // "Nope" from position 3
  // The typed order is kept, not sorted: C2, then 'Score' (C4), then Name (C1). Quoted names, bare
  // names and numbers mix freely.
  EXPECT_EQ(record.columns, (std::vector<INT2>{2, 4, 1}));
  EXPECT_EQ(record.showRows, MFALSE);
  EXPECT_EQ(record.showIds, MTRUE);
  EXPECT_EQ(record.defaultForAll, MTRUE);
}

TEST_F(BrushDialogsTest, F1InEitherDialogActsAsItsHelpButton) {
  struct Case {
    const char* title;
    INT4 topic;
    int field;
  } cases[] = {{"Set ID Variables", 55419, 8074}, {"Create Indicator Variable", 4280, 8078}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Both rounds share host_. A topic left from the first would satisfy the second round's wait
    // before its own key was handled.
    host_.topics.clear();
    dialogtest::Steps steps({
        [&] {
          HWND dialog = BrushDialogOpen(c.title);
          if (!dialog) return false;
          // Posted so that the key passes through the dialog's message loop; a sent message would
          // go straight to the field's window procedure.
          PostMessageA(GetDlgItem(dialog, c.field), WM_KEYDOWN, VK_F1, 0);
          return true;
        },
        [&] {
          // The dialog is cancelled only after the help topic has been recorded, so closing it
          // can't overtake the key.
          if (host_.topics.empty()) return false;
          BrushDialogClick(BrushDialogOpen(c.title), IDCANCEL);
          return true;
        },
    });
    BrushIdRecord ids;
    BrushIndicatorRecord indicator;
    const INT4 result = c.topic == 55419 ? mBrushRunIDVarDialog(ids) : mBrushRunIndicatorDialog(indicator);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(host_.topics, std::vector<INT4>{c.topic});
  }
}

// The record opens with reversed coding and no automatic update. The step switches the indicator
// off and on again, then changes the column and both choices before OK.
TEST_F(BrushDialogsTest, IndicatorDialogStopsOrTakesAColumnForANewName) {
  BrushIndicatorRecord record;
  record.column = "Flag";
  record.codeReversed = MTRUE;
  record.autoUpdate = MFALSE;
  record.commands = "Describe C5";
  bool disabled = false;
  std::string column, commands;
  dialogtest::Steps steps({
      [&] {
        HWND dialog = BrushDialogOpen("Create Indicator Variable");
        if (!dialog) return false;
        column = BrushDialogText(dialog, 8078);
        commands = BrushDialogText(dialog, 8082);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 8083), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 8081), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 8079), BST_CHECKED);
        BrushDialogClick(dialog, 8084);
        disabled = true;
        // One control still enabled turns the result false for good, so true means that all five
        // were disabled.
        for (int id : {8078, 8081, 8080, 8079, 8082}) disabled = disabled && !IsWindowEnabled(GetDlgItem(dialog, id));
        // Switches the indicator back on before the edits; create is expected to be true at the
        // end.
        BrushDialogClick(dialog, 8083);
        SetDlgItemTextA(dialog, 8078, "'New flag'");
        // These two clicks turn around both choices the record came in with: codeReversed goes
        // from true to false and autoUpdate from false to true.
        BrushDialogClick(dialog, 8080);
        BrushDialogClick(dialog, 8081);
        BrushDialogClick(dialog, IDOK);
        return true;
      },
  });
  EXPECT_EQ(mBrushRunIndicatorDialog(record), 1);
  EXPECT_TRUE(steps.done());
  EXPECT_EQ(column, "Flag");
  EXPECT_EQ(commands, "Describe C5");
  EXPECT_TRUE(disabled);
  EXPECT_EQ(record.create, MTRUE);
  // The column text keeps the quotes as typed, while newName holds the bare name.
  EXPECT_EQ(record.column, "'New flag'");
  EXPECT_EQ(record.newName, "New flag");
  EXPECT_EQ(record.resolved, -5);  // the column after C4, the highest in use
  EXPECT_EQ(record.codeReversed, MFALSE);
  EXPECT_EQ(record.autoUpdate, MTRUE);
  EXPECT_EQ(prompts_.count(), 0u);
}

// Calls the check directly, without a dialog. The sign of resolved tells the outcomes apart:
// positive is a column given by number or existing name, even an empty one such as C9, and
// negative is the column a new name would take.
TEST_F(BrushDialogsTest, IndicatorColumnTexts) {
  struct Case {
    const char* text;
    INT4 ok, resolved;
    const char* newName;
  } cases[] = {
      {"C3", 1, 3, ""},           // an existing column
      {"C9", 1, 9, ""},           // a column by number, empty as yet
      {"Score", 1, 4, ""},        // by its name
      {"Brushed", 1, -5, "Brushed"},  // a new name: the column after the highest in use
      {"C2 C3", 0, 0, ""},        // one column only
      {"", 0, 0, ""},
  };
  for (const Case& c : cases) {
    BrushIndicatorRecord record;
    INT4 start = -1, length = -1;
    EXPECT_EQ(mGEVerifyIndiColumn(c.text, &record, &start, &length), c.ok) << c.text;
    // A refused text is checked for its result only; the 0 and "" in its table row are never
    // compared.
    if (!c.ok) continue;
    EXPECT_EQ(record.resolved, c.resolved) << c.text;
    EXPECT_EQ(record.newName, c.newName) << c.text;
  }
  // With every column in use a new name finds none: the message, and the whole
  // text is the wrong part.
  for (INT4 c = 5; c <= 1000; ++c) MakeColumn(c, {0});
  // The refused texts above may have left messages, and the count below must be of this call's
  // alone.
  prompts_.clear();
  BrushIndicatorRecord record;
  INT4 start = -1, length = -1;
  EXPECT_EQ(mGEVerifyIndiColumn("'Is brushed'", &record, &start, &length), 0);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "No unused column available.");
  EXPECT_EQ(start, 0);
  // The quotes count: ten characters of name and two quotes.
  EXPECT_EQ(length, 12);
}

// Follows one graph through both choices: first it gets its own ID list while the program's stays
// as it was, then it returns to the program's list. bSharedIDs is 1 while the graph uses the
// program's settings.
TEST_F(BrushDialogsTest, ThisGraphOnlyKeepsTheProgramsIdColumns) {
  BrushIdSettings& global = mBrushingSettings().ids;
  global.showRows = MTRUE;
  global.showIds = MTRUE;
  global.columns = {1, 3};
  GEBOOK book{};
  book.bSharedIDs = 1;
  BrushIdRecord record = mBrushIdsInUse(&book);
  EXPECT_EQ(record.columns, (std::vector<INT2>{1, 3}));
  // Puts C2 in place of the record's columns 1 and 3. The program's list must not change with it,
  // as the check after applying shows.
  ASSERT_EQ(mGEVerifyVariableList("C2", &record, 1, nullptr, nullptr), 1);
  record.defaultForAll = MFALSE;
  record.showRows = MFALSE;
  mBrushApplyIdChoice(record, &book);
  EXPECT_EQ(global.columns, (std::vector<INT2>{1, 3}));
  EXPECT_EQ(global.showRows, MTRUE);
  EXPECT_EQ(book.bSharedIDs, 0);
  const BrushIdRecord own = mBrushIdsInUse(&book);
  EXPECT_EQ(own.columns, std::vector<INT2>{2});
  EXPECT_EQ(own.showRows, MFALSE);
  EXPECT_EQ(own.defaultForAll, MFALSE);
  // Back to the program's: the book says so and the program's list takes the choice.
  record.defaultForAll = MTRUE;
  record.columns = {4};
  mBrushApplyIdChoice(record, &book);
  EXPECT_EQ(book.bSharedIDs, 1);
  EXPECT_EQ(global.columns, std::vector<INT2>{4});
  EXPECT_EQ(mBrushIdsInUse(&book).columns, std::vector<INT2>{4});
  // The book is a local of this test, so a list still held by it is freed here.
  if (book.hIDVars) mFree(book.hIDVars);
}

// Global because the palette's handlers are plain function pointers and carry no context of their
// own.
std::vector<std::string> g_brushDialogsCalls;
void BrushDialogsSelection() { g_brushDialogsCalls.push_back("handles"); }
void BrushDialogsRebuild() { g_brushDialogsCalls.push_back("rebuild"); }

// The menu command without a graph: the program's settings take the choice, the
// handles go first and the palette is rebuilt after; Cancel changes nothing.
TEST_F(BrushDialogsTest, SetIdVariablesCommandAppliesTheChoice) {
  mBrushSetPaletteSelectionHandler(&BrushDialogsSelection);
  mBrushSetPaletteRebuildHandler(&BrushDialogsRebuild);
  g_brushDialogsCalls.clear();
  // Cancel comes first, so the single pair of calls expected at the end shows that the cancelled
  // round made none.
  for (bool ok : {false, true}) {
    dialogtest::Steps steps({
        [&] {
          HWND dialog = BrushDialogOpen("Set ID Variables");
          if (!dialog) return false;
          // The ID box opens clear, and one click ticks it. Had Cancel kept the tick, the same
          // click in the second round would clear it and showIds would end false.
          BrushDialogClick(dialog, 8075);
          SetDlgItemTextA(dialog, 8073, "Score C2");
          BrushDialogClick(dialog, ok ? IDOK : IDCANCEL);
          return true;
        },
    });
    mGESetBrushIDVars();
    EXPECT_TRUE(steps.done());
  }
  // Removed before the checks, so that later tests don't call into this one's record.
  mBrushSetPaletteSelectionHandler(nullptr);
  mBrushSetPaletteRebuildHandler(nullptr);
  EXPECT_EQ(g_brushDialogsCalls, (std::vector<std::string>{"handles", "rebuild"}));
  const BrushIdSettings& global = mBrushingSettings().ids;
  EXPECT_EQ(global.columns, (std::vector<INT2>{4, 2}));
  EXPECT_EQ(global.showIds, MTRUE);
  EXPECT_EQ(global.showRows, MTRUE);
}

TEST_F(BrushDialogsTest, CancellingTheColourDialogKeepsTheCustomColours) {
  UINT4* custom = mBrushCustomColours();
  // A copy, because custom points at the live table that the dialog edits.
  std::vector<UINT4> before(custom, custom + 16);
  bool changedInside = false;
  dialogtest::Steps steps({
      [&] {
        HWND dialog = nullptr;
        for (const char* title : {"Color", "Colour"})
          if (!dialog) dialog = BrushDialogOpen(title);
        if (!dialog) return false;
        // A colour typed in and added to the custom colours, then Cancel.
        SetDlgItemTextA(dialog, 706, "10");
        SetDlgItemTextA(dialog, 707, "200");
        SetDlgItemTextA(dialog, 708, "30");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(712, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 712)));
        // Shows that the table really changed while the dialog was open. Without this, the equal
        // tables at the end could mean that nothing had been edited.
        changedInside = std::vector<UINT4>(custom, custom + 16) != before;
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
      },
  });
  INT2 index = 7;
  EXPECT_EQ(mBrushChooseColor(index), 0);
  EXPECT_TRUE(steps.done());
  EXPECT_TRUE(changedInside) << "the dialog edited the custom colours";
  EXPECT_EQ(std::vector<UINT4>(custom, custom + 16), before);
  EXPECT_EQ(index, 7);
}

// The indicator column from brushed rows: 1 for brushed rows and 0 for the others,
// reversed when so coded, the commands run only when something was written.
TEST_F(BrushDialogsTest, StoringTheIndicatorColumn) {
  struct Case {
    const char* what;
    std::vector<INT4> brushed;
    INT4 rows;
    MBOOL reversed;
    const char* column;
    INT4 stored;
    std::vector<double> values;
  } cases[] = {
      {"row 3 of 4, reversed", {3}, 4, MTRUE, "C6", 6, {1, 1, 0, 1}},
      {"rows 1 and 4 of 5", {4, 1}, 5, MFALSE, "C6", 6, {1, 0, 0, 1, 0}},
      {"nothing brushed", {}, 3, MFALSE, "C6", 6, {0, 0, 0}},
      // The dialog engine hands out the column after the highest in use (C6).
      {"a new name", {2}, 3, MFALSE, "Brushed", 7, {0, 1, 0}},
  };
  // The cases share one worksheet and depend on their order. C6 exists by the fourth, so the new
  // name gets C7 although C5 is empty. The third stores three rows over the second's five, so the
  // old rows 4 and 5 must go as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BrushHit> hits;
    // The row is the third member; the first two only need to differ between hits. Rows 4 and 1
    // are given out of order, yet the values come out by row: 1, 0, 0, 1, 0.
    for (INT4 row : c.brushed) hits.push_back(BrushHit{100 + row, 500 + row, row, 0});
    // Each call replaces the rows of the case before. With no hits it leaves none brushed, which
    // the third case needs for its zeros.
    ASSERT_EQ(mBrushCollectHits(worksheet_->handle, hits, MFALSE, 0), MTRUE);
    BrushIndicatorSettings s;
    s.on = MTRUE;
    s.column = c.column;
    s.rowCount = c.rows;
    s.codeReversed = c.reversed;
    s.commands = "Print C6";
    mBrushingHost().setIndicatorSettings(s);
    host_.submitted.clear();
    mBrushStoreIndicatorColumn();
    EXPECT_EQ(ColumnValues(c.stored), c.values);
    // Rows that aren't brushed hold a real 0 (or 1 when reversed), not a missing value.
    EXPECT_EQ(mGetRCMissingCt(VT_COL, c.stored), 0);
    EXPECT_EQ(host_.submitted, std::vector<std::string>{"Print C6"});
    if (c.stored == 7) {
      EXPECT_STREQ(mGetRCName(VT_COL, 7), "Brushed");
    }
    // The same brushed set again writes nothing and runs nothing.
    host_.submitted.clear();
    mBrushStoreIndicatorColumn();
    EXPECT_TRUE(host_.submitted.empty());
  }
  EXPECT_EQ(prompts_.count(), 0u);
}

// Each of the other settings is given a value first, so one lost in switching off would show.
TEST_F(BrushDialogsTest, SwitchingTheIndicatorOffKeepsItsOtherSettings) {
  BrushIndicatorSettings s;
  s.on = MTRUE;
  s.column = "C6";
  s.rowCount = 4;
  s.commands = "Print C6";
  mBrushingHost().setIndicatorSettings(s);
  mBrushIndicatorOff();
  const BrushIndicatorSettings after = mBrushingHost().indicatorSettings();
  EXPECT_EQ(after.on, MFALSE);
  EXPECT_EQ(after.column, "C6");
  EXPECT_EQ(after.rowCount, 4);
  EXPECT_EQ(after.commands, "Print C6");
}

}  // namespace brush_dialogs_test
