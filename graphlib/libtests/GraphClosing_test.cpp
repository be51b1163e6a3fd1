// Closing graphs: the save question and when it is asked, the questions before all
// graphs close, discarding all graphs, and closing a window while its graph is built.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "GraphClosing.h"
#include "GraphTestHost.h"

namespace {
using graphtest::GraphHost;

TEST(GraphSaveQuestion, AskedByThePreferenceAndTheGraphsFlags) {
  // PromptBeforeClose 0: when not saved since created or edited (dirty or edited);
  // 1: when edited since created or saved; 2: never.
  struct Case {
    INT4 preference, dirty, edited;
    bool asked;
  } cases[] = {
      {0, 0, 0, false}, {0, 1, 0, true},  {0, 0, 1, true},  {0, 1, 1, true},
      {1, 0, 0, false}, {1, 1, 0, false}, {1, 0, 1, true},  {1, 1, 1, true},
      {2, 0, 0, false}, {2, 1, 0, false}, {2, 0, 1, false}, {2, 1, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mGraphNeedsSavePrompt(c.preference, c.dirty, c.edited), c.asked)
        << c.preference << ' ' << c.dirty << ' ' << c.edited;
}

TEST(GraphSaveQuestion, TextsByProjectModeWithinTheirLength) {
  EXPECT_EQ(mGraphSaveQuestion("Scatterplot of Y vs X", 0), "Save changes to \"Scatterplot of Y vs X\"?");
  EXPECT_EQ(mGraphSaveQuestion("G", 1),
            "The graph \"G\" will be removed from the project. This action cannot be undone. Would you like to "
            "save it in a separate file?");
  const std::string title(300, 't');
  for (INT4 mode : {0, 1}) {
    const std::string text = mGraphSaveQuestion(title, mode);
    EXPECT_EQ(text.size(), 255U) << mode;
    EXPECT_EQ(text.back(), mode ? '?' : '?');
  }
}

// The questions answered from a list (Cancel when it runs out), every text kept,
// Save Graph As giving the scripted name or cancelled.
struct Answers : graphtest::ScriptedPrompts {
  std::deque<INT4> answers;
  std::vector<std::string> asked;
  INT4 saves = 0;
  INT4 message(MHWND, const char* text, const char*, UINT4) override {
    asked.emplace_back(text);
    if (answers.empty()) return IDCANCEL;
    const INT4 a = answers.front();
    answers.pop_front();
    return a;
  }
  bool saveGraphFileName(MHWND owner, const char* title, std::string& name, INT4& type) override {
    ++saves;
    return ScriptedPrompts::saveGraphFileName(owner, title, name, type);
  }
};

class GraphClosing : public GraphHost {
 protected:
  void SetUp() override {
    GraphHost::SetUp();
    mSetGraphPrompts(&answers_);
    saved_ = mGraphLibraryState();
    mGraphLibraryState().confirmCloseAll = false;
  }
  void TearDown() override {
    mGraphLibraryState().promptBeforeClose = saved_.promptBeforeClose;
    mGraphLibraryState().confirmCloseAll = saved_.confirmCloseAll;
    mSetGraphPrompts(nullptr);
    GraphHost::TearDown();
  }
  // Graphs titled by the names, oldest first; each dirty as a new graph is.
  std::vector<HWND> Graphs(std::initializer_list<const char*> titles) {
    std::vector<HWND> windows;
    for (const char* title : titles) {
      windows.push_back(Graph(0.75));
      SetWindowTextA(windows.back(), title);
    }
    return windows;
  }
  static std::string Save(const char* title) { return "Save changes to \"" + std::string(title) + "\"?"; }
  static std::string Remove(const char* title) {
    return "The graph \"" + std::string(title) +
           "\" will be removed from the project. This action cannot be undone. Would you like to save it in a "
           "separate file?";
  }
  Answers answers_;
  GraphLibraryState saved_;
};

TEST_F(GraphClosing, AGraphNeverEditedClosesWithoutAQuestionWhenOnlyEditsCount) {
  mGraphLibraryState().promptBeforeClose = 1;
  HWND g = Graphs({"A"})[0];
  SendMessageA(g, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(g));
  EXPECT_TRUE(answers_.asked.empty());
}

TEST_F(GraphClosing, CancelKeepsTheGraphNoClosesItYesSavesItFirst) {
  mGraphLibraryState().promptBeforeClose = 0;
  std::vector<HWND> g = Graphs({"A", "B", "C"});
  answers_.answers = {IDCANCEL};
  SendMessageA(g[0], WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(g[0]));
  EXPECT_EQ(mGraphCount(), 3);
  EXPECT_EQ(answers_.asked, (std::vector<std::string>{Remove("A")}));

  answers_.asked.clear();
  answers_.answers = {IDNO};
  SendMessageA(g[0], WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(g[0]));
  EXPECT_EQ(mGraphCount(), 2);

  // Yes with the save dialog cancelled asks again; then Yes with a name saves.
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string file = std::string(temp) + "qvxclose_" + std::to_string(GetCurrentProcessId()) + ".qxg";
  DeleteFileA(file.c_str());
  answers_.asked.clear();
  answers_.cancel = true;
  answers_.answers = {IDYES};
  SendMessageA(g[1], WM_CLOSE, 0, 0);  // Yes, the dialog cancelled, then Cancel (the list ran out)
  EXPECT_TRUE(IsWindow(g[1]));
  EXPECT_EQ(answers_.asked, (std::vector<std::string>{Remove("B"), Remove("B")}));
  answers_.cancel = false;
  answers_.saveName = file;
  answers_.answers = {IDYES};
  SendMessageA(g[1], WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(g[1]));
  EXPECT_NE(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
  DeleteFileA(file.c_str());
  EXPECT_FALSE(mGraphLibraryState().fileDialogWarmUp);
}

TEST_F(GraphClosing, TwoGraphsAreAskedNewestFirstWithoutTheSummaryQuestion) {
  mGraphLibraryState().promptBeforeClose = 0;
  Graphs({"A", "B"});
  answers_.answers = {IDNO, IDNO};
  EXPECT_EQ(L_OK_TO_CLOSE_ALL_GRAPHS(), 1);
  EXPECT_EQ(answers_.asked, (std::vector<std::string>{Save("B"), Save("A")}));
  // Asking closes nothing.
  EXPECT_EQ(mGraphCount(), 2);
}

TEST_F(GraphClosing, ThreeGraphsFirstAskWhetherToSaveAtAll) {
  mGraphLibraryState().promptBeforeClose = 0;
  Graphs({"A", "B", "C"});
  struct Case {
    std::deque<INT4> answers;
    INT4 result;
    std::vector<std::string> asked;
  } cases[] = {
      {{IDCANCEL}, 0, {"Save graphs before closing?"}},
      {{IDNO}, 1, {"Save graphs before closing?"}},
      {{IDYES, IDNO, IDCANCEL}, 0, {"Save graphs before closing?", Save("C"), Save("B")}},
      {{IDYES, IDNO, IDNO, IDNO}, 1, {"Save graphs before closing?", Save("C"), Save("B"), Save("A")}},
  };
  for (Case& c : cases) {
    answers_.asked.clear();
    answers_.answers = c.answers;
    EXPECT_EQ(mOKToCloseAllGraphs(0), c.result);
    EXPECT_EQ(answers_.asked, c.asked);
  }
}

TEST_F(GraphClosing, CloseAllAsksFirstAndCancelKeepsEveryGraph) {
  mGraphLibraryState().promptBeforeClose = 2;
  mGraphLibraryState().confirmCloseAll = true;
  std::vector<HWND> g = Graphs({"A", "B"});
  answers_.answers = {IDCANCEL};
  EXPECT_EQ(mDiscardAllGraphWindows(1, 1, 1), 0);
  EXPECT_EQ(answers_.asked, (std::vector<std::string>{"Close all graphs?"}));
  EXPECT_EQ(mGraphCount(), 2);
  // Project mode 0 (the program's own question before a project closes) does not ask it.
  answers_.asked.clear();
  EXPECT_EQ(mOKToCloseAllGraphs(0), 1);
  EXPECT_TRUE(answers_.asked.empty());
  answers_.answers = {IDOK};
  EXPECT_EQ(mDiscardAllGraphWindows(1, 1, 1), 1);
  EXPECT_EQ(mGraphCount(), 0);
  EXPECT_FALSE(IsWindow(g[0]) || IsWindow(g[1]));
  EXPECT_EQ(mGetCurrentGraphHandle(), nullptr);
}

// The frame's commands, seen on their way to the frame's own procedure.
std::vector<WPARAM> g_frameCommands;
WNDPROC g_frameProc = nullptr;
LRESULT CALLBACK WatchFrame(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND) g_frameCommands.push_back(wp);
  return CallWindowProcA(g_frameProc, w, m, wp, lp);
}

TEST_F(GraphClosing, ClosingTheWindowBeingBuiltAsksTheProgramToCancelTheBuild) {
  mGraphLibraryState().promptBeforeClose = 0;
  HWND shown = Graphs({"A"})[0];
  const double width = 1, height = 0.75;
  INT4 flag = 0;
  HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
  ASSERT_EQ(flag, 1);
  HWND building = static_cast<HWND>(mGraphWindowState().building);
  g_frameCommands.clear();
  g_frameProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchFrame)));
  // Another graph's Close is ignored while a graph is built; the one being built
  // raises the program's cancel (its toolbar's Cancel command).
  SendMessageA(shown, WM_CLOSE, 0, 0);
  EXPECT_TRUE(g_frameCommands.empty());
  SendMessageA(building, WM_CLOSE, 0, 0);
  SetWindowLongPtrA(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProc));
  EXPECT_EQ(g_frameCommands, (std::vector<WPARAM>{11031}));
  EXPECT_TRUE(IsWindow(shown));
  EXPECT_TRUE(answers_.asked.empty());
  // The window goes when the engine cancels the graph, without a question.
  EXPECT_EQ(mGraphCount(), 2);
  HM_CANCEL_GRAPH();
  EXPECT_FALSE(IsWindow(building));
  EXPECT_EQ(mGraphCount(), 1);
  EXPECT_TRUE(answers_.asked.empty());
}

TEST_F(GraphClosing, DiscardingAllKeepsTheGraphBeingBuilt) {
  mGraphLibraryState().promptBeforeClose = 0;
  std::vector<HWND> g = Graphs({"A", "B"});
  const double width = 1, height = 0.75;
  INT4 flag = 0;
  HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
  ASSERT_EQ(flag, 1);
  HWND building = static_cast<HWND>(mGraphWindowState().building);
  answers_.answers = {IDNO, IDNO};
  EXPECT_EQ(mDiscardAllGraphWindows(1, 1, 0), 1);
  // Only the two finished graphs were asked about and closed.
  EXPECT_EQ(answers_.asked, (std::vector<std::string>{Save("B"), Save("A")}));
  EXPECT_EQ(mGraphCount(), 1);
  EXPECT_TRUE(IsWindow(building));
  EXPECT_EQ((*mGraphWindowState().table)[0].hWnd, building);
  EXPECT_EQ(mAnyGraphsToClose(), 0);
  HM_CANCEL_GRAPH();
  EXPECT_EQ(mGraphCount(), 0);
}

}  // namespace
