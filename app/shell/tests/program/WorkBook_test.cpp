// The workbook: titles and the counter, the worksheet limit, the current and the
// previous worksheet, temporary brackets, closing worksheets, the switch made while
// the message loop yields, and the save questions. Worksheets belong to real
// windows (popup STATIC windows) whose captions the tests read back.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "worksheet/FormatAccess.h"
#include "interp/InterpreterAccess.h"
#include "qvxconsts.h"
#include "compute/WindowServices.h"
#include "compute/WorksheetServices.h"
#include "dataedit/DataEditorServices.h"
#include "dialogs/DialogServices.h"
#include "files/store/FileStoreServices.h"
#include "files/ui/FileMenuServices.h"
#include "worksheet/tests/session_state_test_support.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"
#include "shell/ShellServices.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBookNotices.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetQuestions.h"
#include "shell/ProgramServices.h"

namespace {

// What the test doubles of the other subsystems saw, in order.
std::vector<std::string> g_events;
std::vector<MHWND> g_windows;  // every window a test made
INT4 g_dialogAnswer = IDNO;

MHWND NewWindow() {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  g_windows.push_back(window);
  return window;
}

// The data editor's part of creating a Data window: its creation adds a worksheet.
MHWND CreateDataWindowDouble() {
  g_events.push_back("create");
  MHWND window = NewWindow();
  mCAddWorksheet(window);
  return window;
}

std::string Caption(MHWND window) {
  char text[128] = "";
  GetWindowTextA(static_cast<HWND>(window), text, sizeof text);
  return text;
}

std::string Title(MHWND window) {
  Worksheet* worksheet = mCFindWorksheet(window);
  return worksheet ? worksheet->title : "(none)";
}

MHWND CurrentHandle() {
  Worksheet* current = mGetCurrentWorksheet();
  return current ? current->handle : nullptr;
}

MHWND PreviousHandle() {
  Worksheet* previous = mGetPrevCurrentWorksheet();
  EXPECT_EQ(previous ? previous->handle : nullptr, mGetWorkBook()->previousHandle);
  return previous ? previous->handle : nullptr;
}

// The shell's windows: Data windows are made by the data editor's double, the other
// notices are recorded.
class ShellWindowDoubles : public ShellWindowNotices {
 public:
  MHWND createDataWindow() override {
    return makesDataWindows ? CreateDataWindowDouble() : nullptr;
  }
  void historyAppendCommand(const char* text, INT4 length) override {
    g_events.push_back("history " + std::string(text, static_cast<size_t>(length)));
  }
  void infoSelectWorksheet(const char* title) override { g_events.push_back("select " + std::string(title)); }
  void resetMenuBar(MHWND window) override { g_events.push_back("menu " + Title(window)); }

  bool makesDataWindows = true;  // false: no Data window can be made
};

// The column marks and the column refresh are recorded.
class MarkedColumns : public WindowUpdates {
 public:
  void markColumnsInUse() override { g_events.push_back("mark"); }
};
class RefreshedColumns : public DataWindowColumnRefresh {
 public:
  void refreshDataWindowColumns(INT4 all) override { g_events.push_back("refresh " + std::to_string(all)); }
};

// Raising the main window is recorded; the save question is recorded and answered
// with g_dialogAnswer.
class RaisedMainWindow : public MainWindowRaise {
 public:
  void bringMainWindowToTop(MHWND window) override { g_events.push_back("top " + Title(window)); }
};
class AnsweredSaveQuestion : public WorksheetSaveQuestion {
 public:
  INT4 askSaveWorksheetChanges(INT4, INT4, INT4, INT4, INT4, INT4) override {
    g_events.push_back("ask " + std::string(mGetCurrentWorksheet()->title));
    return g_dialogAnswer;
  }
};

class WorkBookTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    mInstallProgramServices();  // the windows' captions are read back
    mSetMainWindowRaise(&raise_);  // over the frame's own raise, which the program installs
    mCDestroyWorkBook();
    g_events.clear();
    g_dialogAnswer = IDNO;
  }

  void TearDown() override {
    mSetInYieldLoop(MFALSE);
    mCDestroyWorkBook();
    for (MHWND window : g_windows) DestroyWindow(static_cast<HWND>(window));
    g_windows.clear();
  }

  // Opens a new worksheet for a new window, as the data editor does.
  static MHWND Open() {
    MHWND window = NewWindow();
    EXPECT_EQ(mCAddWorksheet(window), MTRUE);
    return window;
  }

  ShellWindowDoubles shell_;

 private:
  ServiceOverride<ShellWindowNotices> shellInstalled_{mShellWindowNotices, mSetShellWindowNotices, shell_};
  RaisedMainWindow raise_;
  ServiceOverride<MainWindowRaise> raiseInstalled_{mMainWindowRaise, mSetMainWindowRaise, raise_};
  AnsweredSaveQuestion question_;
  ServiceOverride<WorksheetSaveQuestion> questionInstalled_{mWorksheetSaveQuestion, mSetWorksheetSaveQuestion,
                                                            question_};
  MarkedColumns marks_;
  ServiceOverride<WindowUpdates> marksInstalled_{mWindowUpdates, mSetWindowUpdates, marks_};
  RefreshedColumns refresh_;
  ServiceOverride<DataWindowColumnRefresh> refreshInstalled_{mDataWindowColumnRefresh, mSetDataWindowColumnRefresh,
                                                             refresh_};
};

TEST_F(WorkBookTest, NewWorksheetsAreTitledByTheCounterAndBecomeCurrent) {
  MHWND a = Open();
  EXPECT_EQ(g_events, std::vector<std::string>{"select Worksheet 1"});  // the first one is selected
  MHWND b = Open();
  MHWND c = Open();
  EXPECT_EQ(Title(a), "Worksheet 1");
  EXPECT_EQ(Title(c), "Worksheet 3");
  EXPECT_EQ(mCGetWorksheetCount(), 3);
  EXPECT_EQ(mCGetWorksheetCounter(), 3);
  EXPECT_EQ(CurrentHandle(), c);
  EXPECT_EQ(PreviousHandle(), b);
  EXPECT_EQ(mCIsCurrentWorksheet(c), MTRUE);
  EXPECT_EQ(mCIsCurrentWorksheet(b), MFALSE);
  EXPECT_EQ(mCIsWorksheetListChanging(), MTRUE);
  mCEndWorksheetListChange();
  EXPECT_EQ(mCIsWorksheetListChanging(), MFALSE);

  // The current worksheet's window shows " ***" behind its title, the others their title.
  EXPECT_EQ(Caption(c), "Worksheet 3 ***");
  EXPECT_EQ(Caption(a), "Worksheet 1");
  EXPECT_EQ(Caption(b), "Worksheet 2");

  // Found by title without regard to case, and by handle.
  EXPECT_EQ(mCFindWorksheetByTitle("WORKSHEET 2"), b);
  EXPECT_EQ(mCFindWorksheetByTitle("Worksheet 4"), nullptr);
  EXPECT_EQ(mGetWorksheetFromHandle(a), mCFindWorksheet(a));
  EXPECT_EQ(mGetWorkBook()->mGetWorksheetHandleOf(mCFindWorksheet(b)), b);
  EXPECT_EQ(mCWorksheetExists(NewWindow()), MFALSE);

  // A project sets the counter: the next worksheet follows it.
  mCSetWorksheetCounter(7);
  MHWND d = Open();
  EXPECT_EQ(Title(d), "Worksheet 8");
  EXPECT_EQ(Caption(d), "Worksheet 8 ***");
  EXPECT_EQ(Caption(c), "Worksheet 3");

  // Adding a listed window only switches to it.
  EXPECT_EQ(mCAddWorksheet(a), MTRUE);
  EXPECT_EQ(mCGetWorksheetCount(), 4);
  EXPECT_EQ(CurrentHandle(), a);
  EXPECT_EQ(Caption(a), "Worksheet 1 ***");
}

TEST_F(WorkBookTest, UniqueTitleProposals) {
  Open();
  Open();  // counter 2: a duplicate gets "[W1]"
  char out[WS_FILE_NAME_SIZE];
  struct Case {
    std::string proposal, expected;
  } cases[] = {
      {"worksheet 1", "worksheet 1[W1]"},  // titles compared without regard to case
      {"Data", "Data"},
      {std::string(200, 'x'), std::string(145, 'x')},  // cut to 145 characters
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.proposal);
    INT4 length = mGetWorkBook()->mMakeUniqueWorksheetTitle(out, c.proposal.c_str());
    EXPECT_EQ(std::string(out), c.expected);
    EXPECT_EQ(length, static_cast<INT4>(c.expected.size()));
  }
}

TEST_F(WorkBookTest, FiveWorksheetsAtMost) {
  for (int i = 0; i < 4; ++i) Open();
  EXPECT_EQ(mCheckWorksheetLimit(), MTRUE);
  EXPECT_TRUE(mSessionTranscript().empty());

  Open();
  EXPECT_EQ(mCheckWorksheetLimit(), MFALSE);
  const std::vector<std::string> expected = {
      "* ERROR * Maximum number of worksheets is 5; command cannot be completed.",
      "        * Close one or more worksheets and try again.", ""};
  EXPECT_EQ(mSessionTranscript(), expected);
  EXPECT_EQ(mCGetWorksheetCount(), 5);
}

TEST_F(WorkBookTest, NestedTemporaryBracketsRestoreInTurn) {
  MHWND a = Open();
  MHWND b = Open();
  MHWND c = Open();
  ASSERT_EQ(mCMakeWorksheetCurrent(a), MTRUE);
  struct Widths : DefaultVariableFormat {
    std::vector<INT4> set;
    void setDefaultFormatWidth(INT4 width) override { set.push_back(width); }
  } format;
  ServiceOverride installed(mDefaultVariableFormat, mSetDefaultVariableFormat, format);
  const std::vector<INT4>& widths = format.set;
  mCFindWorksheet(a)->editorState.i4DefaultColWidth = 10;
  mCFindWorksheet(b)->editorState.i4DefaultColWidth = 11;
  mCFindWorksheet(c)->editorState.i4DefaultColWidth = 12;

  struct Step {
    MHWND handle;
    MBOOL make;
    MHWND current;
    MBOOL temp;
  } steps[] = {
      {b, MTRUE, b, MTRUE},
      {c, MTRUE, c, MTRUE},
      {c, MFALSE, b, MTRUE},
      {b, MFALSE, a, MFALSE},
  };
  for (const Step& s : steps) {
    mCSetTempCurrentWorksheet(s.handle, s.make);
    EXPECT_EQ(CurrentHandle(), s.current);
    EXPECT_EQ(mCIsTempCurrentWorksheet(), s.temp);
    // The real current worksheet stays current for captions and the workbook.
    EXPECT_EQ(mGetWorkBook()->currentHandle, a);
    EXPECT_EQ(Caption(a), "Worksheet 1 ***");
    EXPECT_EQ(Caption(b), "Worksheet 2");
    EXPECT_EQ(Caption(c), "Worksheet 3");
  }
  // Each worksheet made current handed its default column width over.
  EXPECT_EQ(widths, (std::vector<INT4>{11, 12, 11, 10}));
}

TEST_F(WorkBookTest, BracketAroundTheCurrentWorksheetChangesNothing) {
  MHWND a = Open();
  MHWND b = Open();
  ASSERT_EQ(mCMakeWorksheetCurrent(a), MTRUE);
  ASSERT_EQ(PreviousHandle(), b);

  mCSetTempCurrentWorksheet(a, MTRUE);
  EXPECT_EQ(CurrentHandle(), a);
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MFALSE);
  mCSetTempCurrentWorksheet(a, MFALSE);
  EXPECT_EQ(CurrentHandle(), a);
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MFALSE);
  EXPECT_EQ(PreviousHandle(), b);

  // The bracket is over: a new one starts afresh.
  mCSetTempCurrentWorksheet(b, MTRUE);
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MTRUE);
  mCSetTempCurrentWorksheet(b, MFALSE);
  EXPECT_EQ(CurrentHandle(), a);
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MFALSE);
}

// A bracket on the real current worksheet holding a bracket on another one: ending
// the inner bracket gives the outer one back the worksheet it bracketed.
TEST_F(WorkBookTest, InnerBracketEndsInsideABracketOnTheCurrentWorksheet) {
  MHWND a = Open();
  MHWND b = Open();
  ASSERT_EQ(mCMakeWorksheetCurrent(a), MTRUE);
  mCSetTempCurrentWorksheet(a, MTRUE);
  mCSetTempCurrentWorksheet(b, MTRUE);
  EXPECT_EQ(CurrentHandle(), b);
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MTRUE);
  mCSetTempCurrentWorksheet(b, MFALSE);
  EXPECT_EQ(CurrentHandle(), a);
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MFALSE);
  mCSetTempCurrentWorksheet(a, MFALSE);
  EXPECT_EQ(CurrentHandle(), a);
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MFALSE);
}

TEST_F(WorkBookTest, BracketOnAClosedWindowIsReported) {
  MHWND a = Open();
  MHWND stranger = NewWindow();
  qvxtest::PromptRecorder prompts;
  mCSetTempCurrentWorksheet(stranger, MTRUE);
  EXPECT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("WorkBook"), std::string::npos);
  EXPECT_EQ(CurrentHandle(), a);
  mCSetTempCurrentWorksheet(stranger, MFALSE);
  EXPECT_EQ(CurrentHandle(), a);
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MFALSE);
}

TEST_F(WorkBookTest, ClosingTheCurrentWorksheetMakesThePreviousOneCurrent) {
  MHWND a = Open();
  MHWND b = Open();
  MHWND c = Open();
  MHWND d = Open();  // list a b c d, current d, previous c

  EXPECT_EQ(mCRemoveWorksheet(d), MTRUE);
  EXPECT_EQ(CurrentHandle(), c);
  EXPECT_EQ(PreviousHandle(), b);  // the neighbour before c
  EXPECT_EQ(Caption(c), "Worksheet 3 ***");
  EXPECT_EQ(mCGetWorksheetCount(), 3);
  EXPECT_EQ(mCWorksheetExists(d), MFALSE);

  // Current a, previous b: closing a makes b current. The one before b in the list
  // is gone with a, so the new previous is the one after it, c.
  ASSERT_EQ(mCMakeWorksheetCurrent(b), MTRUE);
  ASSERT_EQ(mCMakeWorksheetCurrent(a), MTRUE);
  ASSERT_EQ(PreviousHandle(), b);
  EXPECT_EQ(mCRemoveWorksheet(a), MTRUE);
  EXPECT_EQ(CurrentHandle(), b);
  EXPECT_EQ(PreviousHandle(), c);

  // Closing the previous (not current) worksheet picks the current one's neighbour.
  MHWND e = Open();  // list b c e, current e, previous b
  ASSERT_EQ(PreviousHandle(), b);
  EXPECT_EQ(mCRemoveWorksheet(b), MTRUE);
  EXPECT_EQ(CurrentHandle(), e);
  EXPECT_EQ(PreviousHandle(), c);

  // Closing another worksheet leaves current and previous alone; an unknown window is refused.
  MHWND f = Open();  // list c e f, current f, previous e
  EXPECT_EQ(mCRemoveWorksheet(c), MTRUE);
  EXPECT_EQ(CurrentHandle(), f);
  EXPECT_EQ(PreviousHandle(), e);
  EXPECT_EQ(mCRemoveWorksheet(NewWindow()), MFALSE);
  EXPECT_EQ(mCGetWorksheetCount(), 2);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "create"), 0);
}

TEST_F(WorkBookTest, ClosingTheLastWorksheetOpensANewOneUnlessShuttingDown) {
  MHWND a = Open();
  g_events.clear();
  EXPECT_EQ(mCRemoveWorksheet(a), MTRUE);
  ASSERT_EQ(mCGetWorksheetCount(), 1);
  MHWND fresh = CurrentHandle();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Title(fresh), "Worksheet 2");
  EXPECT_EQ(Caption(fresh), "Worksheet 2 ***");
  EXPECT_EQ(PreviousHandle(), nullptr);
  const std::vector<std::string> expected = {"create", "select Worksheet 2", "top Worksheet 2",
                                             "history Current worksheet: Worksheet 2"};
  EXPECT_EQ(g_events, expected);
  EXPECT_EQ(mWorksheetChangedSincePrint(), MFALSE);  // announced in the History window

  // At shutdown closing the last worksheet opens none.
  mCSetWorkBookClosing();
  g_events.clear();
  EXPECT_EQ(mCRemoveWorksheet(fresh), MTRUE);
  EXPECT_EQ(mCGetWorksheetCount(), 0);
  EXPECT_EQ(mGetCurrentWorksheet(), nullptr);
  EXPECT_EQ(mGetPrevCurrentWorksheet(), nullptr);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(WorkBookTest, NoReplacementWindowLeavesNoWorksheetCurrent) {
  MHWND a = Open();
  shell_.makesDataWindows = false;  // no Data window can be made
  EXPECT_EQ(mCRemoveWorksheet(a), MFALSE);
  EXPECT_EQ(mGetCurrentWorksheet(), nullptr);
  EXPECT_EQ(mCGetWorksheetCount(), 0);
}

// A program without the upper layers' side installed (the worksheet model's own
// default notices and questions): the shell's, the data editor's and the dialogs'
// services are never reached, no replacement Data window is made, a worksheet's
// changes are not saved (No) and the project lets Stop go on.
TEST_F(WorkBookTest, WithoutTheUpperLayersTheWorkbookTellsAndAsksNoWindow) {
  WorkBookNotices noNotices;
  ServiceOverride notices(mWorkBookNotices, mSetWorkBookNotices, noNotices);
  WorksheetQuestions noQuestions;
  ServiceOverride questions(mWorksheetQuestions, mSetWorksheetQuestions, noQuestions);
  class RecordedProjectQuestion : public ProjectSaveQuestion {
   public:
    INT4 querySaveProject(const char*) override {
      g_events.push_back("project");
      return 0;
    }
  } project;
  ServiceOverride projectInstalled(mProjectSaveQuestion, mSetProjectSaveQuestion, project);

  MHWND a = Open();
  Open();
  EXPECT_EQ(mAskSaveWorksheetCallback(mCFindWorksheet(a)), IDNO);
  EXPECT_EQ(mCQuerySaveOnStop(), 1);
  EXPECT_EQ(mCRemoveWorksheet(a), MTRUE);
  EXPECT_EQ(mCRemoveWorksheet(CurrentHandle()), MFALSE);  // no Data window to replace it
  EXPECT_EQ(mCGetWorksheetCount(), 0);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(WorkBookTest, SwitchDuringTheYieldLoopIsCompletedAfterTheCommand) {
  MHWND a = Open();
  MHWND b = Open();  // current b
  Worksheet* sheetA = mCFindWorksheet(a);
  sheetA->needsLoad = MTRUE;
  g_events.clear();

  mSetInYieldLoop(MTRUE);
  EXPECT_EQ(mCMakeWorksheetCurrent(a), MTRUE);
  EXPECT_EQ(CurrentHandle(), a);  // current for reading at once
  EXPECT_EQ(PreviousHandle(), b);
  EXPECT_EQ(Caption(a), "Worksheet 1 ***");
  EXPECT_EQ(Caption(b), "Worksheet 2");
  EXPECT_EQ(sheetA->needsLoad, MTRUE);  // no values moved
  EXPECT_TRUE(g_events.empty());
  mSetInYieldLoop(MFALSE);

  EXPECT_EQ(mCCompletePendingSwitch(), MTRUE);
  const std::vector<std::string> expected = {"mark", "refresh 1", "select Worksheet 1", "menu Worksheet 1"};
  EXPECT_EQ(g_events, expected);
  EXPECT_EQ(CurrentHandle(), a);
  EXPECT_EQ(sheetA->needsLoad, MFALSE);  // loaded now
  EXPECT_EQ(sheetA->editorState.reload, MTRUE);

  // Completed once: the next command finds nothing pending.
  g_events.clear();
  EXPECT_EQ(mCCompletePendingSwitch(), MTRUE);
  EXPECT_TRUE(g_events.empty());

  // Switching back to the already current worksheet during the loop drops the pending switch.
  mSetInYieldLoop(MTRUE);
  mCMakeWorksheetCurrent(b);
  mCMakeWorksheetCurrent(b);
  mSetInYieldLoop(MFALSE);
  g_events.clear();
  EXPECT_EQ(mCCompletePendingSwitch(), MTRUE);
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(CurrentHandle(), b);

  // A window without a worksheet changes nothing, during the loop too: the current
  // worksheet does not become pending (its values would be read from its own stores).
  mSetInYieldLoop(MTRUE);
  EXPECT_EQ(mCMakeWorksheetCurrent(NewWindow()), MFALSE);
  mSetInYieldLoop(MFALSE);
  EXPECT_EQ(mCCompletePendingSwitch(), MTRUE);
  EXPECT_TRUE(g_events.empty());
}

// A worksheet closed while its switch is pending is forgotten as pending: completing
// the switch after the command must not reach the destroyed worksheet.
TEST_F(WorkBookTest, ClosingAWorksheetWhoseSwitchIsPendingForgetsTheSwitch) {
  MHWND a = Open();
  MHWND b = Open();
  mCSetWorkBookClosing();  // no replacement window
  mSetInYieldLoop(MTRUE);
  mCMakeWorksheetCurrent(a);               // pending a, previous b
  EXPECT_EQ(mCRemoveWorksheet(b), MTRUE);  // previous gone: a has no neighbour
  EXPECT_EQ(PreviousHandle(), nullptr);
  EXPECT_EQ(mCRemoveWorksheet(a), MTRUE);  // the pending worksheet itself
  mSetInYieldLoop(MFALSE);
  EXPECT_EQ(mGetCurrentWorksheet(), nullptr);
  g_events.clear();
  EXPECT_EQ(mCCompletePendingSwitch(), MTRUE);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(WorkBookTest, ThreeModifiedWorksheetsAnsweredNoCloseWithoutFurtherQuestions) {
  for (int i = 0; i < 3; ++i) mCFindWorksheet(Open())->mSetWorksheetModified(MTRUE);
  g_events.clear();
  qvxtest::PromptRecorder prompts;
  prompts.Answer(IDNO);
  EXPECT_EQ(mGetWorkBook()->mAskSaveAllWorksheets(mAskSaveWorksheetCallback), MTRUE);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "Save worksheets before closing?");
  EXPECT_EQ(prompts.last().caption, mProgramTitle());
  EXPECT_EQ(prompts.last().style & 0xF, static_cast<UINT4>(MB_YESNOCANCEL));
  EXPECT_TRUE(g_events.empty());  // no worksheet was asked about

  prompts.Answer(IDCANCEL);
  EXPECT_EQ(mGetWorkBook()->mAskSaveAllWorksheets(mAskSaveWorksheetCallback), MFALSE);
  EXPECT_TRUE(g_events.empty());

  // Yes: every worksheet is asked about in list order, each made current first.
  prompts.Answer(IDYES);
  EXPECT_EQ(mGetWorkBook()->mAskSaveAllWorksheets(mAskSaveWorksheetCallback), MTRUE);
  const std::vector<std::string> expected = {"ask Worksheet 1", "ask Worksheet 2", "ask Worksheet 3"};
  EXPECT_EQ(g_events, expected);
  EXPECT_EQ(prompts.count(), 3u);
}

TEST_F(WorkBookTest, FewModifiedWorksheetsAreAskedAboutOneByOne) {
  MHWND a = Open();
  Open();
  mCFindWorksheet(a)->mSetWorksheetModified(MTRUE);
  qvxtest::PromptRecorder prompts;

  // The function is asked again for the same worksheet while it answers 0.
  static std::vector<INT4> answers;
  static std::vector<std::string> asked;
  answers = {0, 0, IDNO, IDNO};
  asked.clear();
  auto scripted = [](Worksheet* worksheet) {
    asked.push_back(worksheet->title);
    INT4 answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };
  EXPECT_EQ(mGetWorkBook()->mAskSaveAllWorksheets(scripted), MTRUE);
  EXPECT_EQ(prompts.count(), 0u);  // one modified worksheet: no general question
  EXPECT_EQ(asked, (std::vector<std::string>{"Worksheet 1", "Worksheet 1", "Worksheet 1", "Worksheet 2"}));

  // Cancel ends the round.
  answers = {IDCANCEL, IDNO};
  asked.clear();
  EXPECT_EQ(mGetWorkBook()->mAskSaveAllWorksheets(scripted), MFALSE);
  EXPECT_EQ(asked, (std::vector<std::string>{"Worksheet 1"}));
  EXPECT_EQ(mGetWorkBook()->mAnyWorksheetModified(), MTRUE);
  EXPECT_EQ(mGetWorkBook()->mClearAllWorksheetsModified(), 0);
  EXPECT_EQ(mGetWorkBook()->mAnyWorksheetModified(), MFALSE);
}

TEST_F(WorkBookTest, WorksheetCommandIsRecognisedWithoutRegardToCase) {
  struct Case {
    const char* word;
    MBOOL pending;
  } cases[] = {{"WORK", MTRUE}, {"work", MTRUE}, {"WORD", MFALSE}, {"WO", MFALSE}, {"", MFALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // The word of the command being run, not the graph engine's word.
    std::string word = c.word;
    const INT4 length = static_cast<INT4>(word.size());
    SETCMDN(FSTRING{word.data(), length}, length);
    mSetGraphCommandWord("WORK");
    EXPECT_EQ(mIsWorksheetCommandPending(), c.pending);
  }
}

}  // namespace
