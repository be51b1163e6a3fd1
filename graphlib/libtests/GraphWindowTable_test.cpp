// The graph window table with real windows: a hidden frame with an MDI client as
// the host, graphs created through the engine's entries.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "qvxdraw.h"
#include "qvxgebook.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {

// Answers the TooManyGraphs wait by closing the oldest graph (as a user would).
struct ClosingPrompts : GraphPrompts {
  int waits = 0;
  bool retry(const char*) override { return false; }
  bool tooManyGraphs() override {
    ++waits;
    mGraphCloseOne((*mGraphWindowState().table)[0].hWnd, 1);
    return true;
  }
};

class GraphWindowTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    HINSTANCE self = GetModuleHandleA(nullptr);
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = &FrameProc;
    frameClass.hInstance = self;
    frameClass.lpszClassName = "GraphTestFrame";
    RegisterClassA(&frameClass);
    WNDCLASSA container{};
    container.style = CS_OWNDC | CS_DBLCLKS;
    container.lpfnWndProc = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(&ContainerWndProc));
    container.hInstance = self;
    container.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    container.lpszClassName = "GraphContainer";
    RegisterClassA(&container);
    ASSERT_EQ(mGraphRegisterWndClass(self, 1), 1);
    frame_ = CreateWindowExA(0, "GraphTestFrame", "host", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 900, nullptr, nullptr,
                             self, nullptr);
    CLIENTCREATESTRUCT ccs{};
    client_ = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 980, 850,
                              frame_, nullptr, self, &ccs);
    GETHUNKINFO info{};
    info.hWndClient = client_;
    info.hWndFrame = frame_;
    info.hResources = self;
    mGEThunkInit(&info);
    INT4 flag = 0;
    HM_INITIALIZE_HOOPS(&flag);
    ASSERT_EQ(flag, 1);
  }
  static LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefFrameProcA(w, client_, m, wp, lp);
  }
  void SetUp() override {
    mSetGraphPrompts(&prompts_);
    mGraphDiscardAll(true);
    mGraphLibraryState().maxGraphCt = 15;
    mGraphLibraryState().whenTooManyGraphs = 0;
    mSetGraphWindowPlacement(0, 0, 600, 600);
  }
  void TearDown() override {
    mGraphDiscardAll(true);
    mSetGraphPrompts(nullptr);
  }
  // Creates, finishes and shows a graph of the aspect; its window.
  static HWND Graph(double aspect) {
    const double width = 1, height = aspect;
    INT4 flag = 0;
    HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
    EXPECT_EQ(flag, 1);
    HWND window = static_cast<HWND>(mGraphWindowState().building);
    HM_DONE_CREATING_GRAPH();
    HM_SHOW_GRAPH_WINDOW();
    return window;
  }
  static bool Shown(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }
  static GRAPHWIN& Entry(INT4 i) { return (*mGraphWindowState().table)[static_cast<size_t>(i)]; }
  static inline HWND frame_ = nullptr, client_ = nullptr;
  ClosingPrompts prompts_;
};

TEST_F(GraphWindowTable, ContainerTakesTheGraphsAspect) {
  struct Case {
    double aspect;
    LONG width, height;
  } cases[] = {{0.75, 600, 450}, {2.0, 300, 600}};
  for (const Case& c : cases) {
    HWND window = Graph(c.aspect);
    RECT client{};
    GetClientRect(window, &client);
    ASSERT_EQ(client.right, 600);
    ASSERT_EQ(client.bottom, 600);
    HWND container = GetDlgItem(window, 101);
    ASSERT_NE(container, nullptr);
    RECT r{};
    GetClientRect(container, &r);
    EXPECT_EQ(r.right, c.width) << c.aspect;
    EXPECT_EQ(r.bottom, c.height) << c.aspect;
    EXPECT_EQ(mIsGraphWindow(window), 1);
  }
}

TEST_F(GraphWindowTable, FullTableAndItsPolicy) {
  mGraphLibraryState().maxGraphCt = 2;
  mGraphLibraryState().whenTooManyGraphs = 1;
  HWND first = Graph(1), second = Graph(1);
  // Entry 0 may not close by itself (indicator flag 5 is off): the user's wait frees it.
  HWND third = Graph(1);
  EXPECT_EQ(prompts_.waits, 1);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(Entry(0).hWnd, second);
  EXPECT_EQ(Entry(1).hWnd, third);
  // After the wait every entry may close by itself: the policy closes the oldest.
  Graph(1);
  EXPECT_EQ(prompts_.waits, 1);
  EXPECT_FALSE(IsWindow(second));
  // Lowering the limit below the count closes nothing.
  mGraphLibraryState().maxGraphCt = 1;
  EXPECT_EQ(mGraphCount(), 2);
  EXPECT_EQ(mGraphFindSlot(third), 0);
  EXPECT_EQ(mGraphCount(), 2);
}

// Answered instead of shown (a test host's answers) the wait is one prompt with the
// dialog's text: OK closes the oldest graph and the new one takes its place; Cancel
// makes the creation fail instead of waiting.
std::vector<std::string> g_prompts;
INT4 g_answer = IDOK;
INT4 AnswerPrompt(MHWND, const char* text, const char* caption, UINT4) {
  g_prompts.push_back(std::string(caption) + ": " + text);
  return g_answer;
}

TEST_F(GraphWindowTable, WaitAnsweredAsOnePrompt) {
  mSetGraphPromptAnswers(&AnswerPrompt);
  g_prompts.clear();
  mGraphLibraryState().maxGraphCt = 2;
  HWND first = Graph(1), second = Graph(1);
  g_answer = IDOK;
  HWND third = Graph(1);
  EXPECT_EQ(g_prompts, (std::vector<std::string>{
                           "Too Many Graphs: Too many graphs are open. Please close one or more of them. Then choose OK."}));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(Entry(0).hWnd, second);
  EXPECT_EQ(Entry(1).hWnd, third);
  g_answer = IDCANCEL;
  const double width = 1, height = 1;
  INT4 flag = -1;
  HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(g_prompts.size(), 2u);
  EXPECT_EQ(mGraphCount(), 2);
  mSetGraphPromptAnswers(nullptr);
}

TEST_F(GraphWindowTable, NumberedAndOpenSegments) {
  Graph(1);
  mDLOpenSegment("?Picture");
  mDLCreateSegment("seg1");
  mDLCreateSegment("seg2");
  INT4 found = 7, number = 42;
  HM_FIND_OPEN_SEGMENT(&found, &number);  // "?Picture" itself is no "seg" segment
  EXPECT_EQ(found, 0);
  EXPECT_EQ(number, 42);
  char parent[] = "?Picture", prefix[] = "seg";
  const INT4 parentLength = 8, prefixLength = 3;
  HM_NEXT_NUMBERED_SEGMENT({parent, parentLength}, &parentLength, {prefix, prefixLength}, &prefixLength);
  HM_FIND_OPEN_SEGMENT(&found, &number);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(number, 3);
  mDLCloseSegment();
  // In front of its siblings: drawn last.
  std::vector<std::string> children;
  char name[256];
  mDLBeginSegmentSearch("?Picture/*");
  while (mDLFindSegment(name, sizeof name)) children.push_back(name);
  mDLEndSegmentSearch();
  ASSERT_FALSE(children.empty());
  EXPECT_NE(children.back().find("/seg3"), std::string::npos) << children.back();
  mDLCloseSegment();
}

// The segment HM_NEXT_NUMBERED_SEGMENT opens under `owner` for `prefix`: the last
// part of its path (it is closed again).
std::string NextNumbered(const char* owner, const char* prefix) {
  std::string o(owner), x(prefix);
  const INT4 ownerLength = static_cast<INT4>(o.size()), prefixLength = static_cast<INT4>(x.size());
  HM_NEXT_NUMBERED_SEGMENT({o.data(), ownerLength}, &ownerLength, {x.data(), prefixLength}, &prefixLength);
  char path[257] = {};
  mDLBeginOpenSegmentSearch();
  mDLFindOpenSegment(path, 256);
  mDLEndOpenSegmentSearch();
  mDLCloseSegment();
  const std::string opened(path);
  return opened.substr(opened.rfind('/') + 1);
}

// The number is one more than the owner's children whose names begin with the
// prefix (lower case), whoever made, deleted, renamed or moved them. Each
// expected name is that count worked by hand over the children listed after it.
TEST_F(GraphWindowTable, NumberedSegmentsCountTheOwnersChildrenAsTheyAre) {
  Graph(1);
  struct Step {
    const char* action;  // "" none, "create", "delete", "rename" (path to path2), "flush"
    const char* path;
    const char* path2;
    const char* prefix;
    const char* expected;
  } steps[] = {
      {"", "", "", "symbol", "symbol1"},  // symbol1
      {"", "", "", "symbol", "symbol2"},  // symbol1 symbol2
      // Another prefix does not count: symbol1-3 axis1.
      {"create", "?Picture/o/axis1", "", "symbol", "symbol3"},
      // A child made elsewhere whose name begins with the prefix counts: 1 2 3 symbolic -> 5.
      {"create", "?Picture/o/symbolic", "", "symbol", "symbol5"},
      // Deleted: symbol1 3 5 symbolic -> 4 children, symbol5 (which exists) again.
      {"delete", "?Picture/o/symbol2", "", "symbol", "symbol5"},
      // Renamed away: symbol3 5 symbolic -> symbol4.
      {"rename", "?Picture/o/symbol1", "?Picture/o/frame1", "symbol", "symbol4"},
      // Renamed into the prefix: symbol3 4 5 symbolic symbolaxis -> symbol6.
      {"rename", "?Picture/o/axis1", "?Picture/o/symbolaxis", "symbol", "symbol6"},
      // A prefix first asked now: no child begins with "axis" any more.
      {"", "", "", "axis", "axis1"},
      // Moved to another owner: symbol4 5 6 symbolic symbolaxis -> symbol6 again.
      {"rename", "?Picture/o/symbol3", "?Picture/elsewhere/symbol3", "symbol", "symbol6"},
      // Names are lower case, the prefix too: symbol4-7 symbolic symbolaxis -> symbol7.
      {"create", "?Picture/o/SYMBOL7", "", "Symbol", "symbol7"},
      // The children of another owner are not counted.
      {"create", "?Picture/elsewhere/symbol8", "", "symbol", "symbol7"},
      // Every child flushed: none left.
      {"flush", "?Picture/o", "", "symbol", "symbol1"},
      {"", "", "", "axis", "axis1"},
      // Brought to front (unlinked and linked again): still counted once.
      {"front", "?Picture/o/symbol1", "", "symbol", "symbol2"},
  };
  for (const Step& s : steps) {
    const std::string action = s.action;
    if (action == "create") mDLCreateSegment(s.path);
    if (action == "delete") mDLDeleteSegment(s.path);
    if (action == "rename") mDLRenameSegment(s.path, s.path2);
    if (action == "flush") mDLFlushContents(s.path, "segments");
    if (action == "front") mDLBringToFront(s.path);
    EXPECT_EQ(NextNumbered("?Picture/o", s.prefix), s.expected) << action << " " << s.path << " " << s.prefix;
  }
  // More prefixes than the owner keeps counts for: each is still counted. After
  // a1 ... l1 every prefix has one child: a2, l2.
  const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
  for (const char* letter : letters) EXPECT_EQ(NextNumbered("?Picture/n", letter), std::string(letter) + "1");
  EXPECT_EQ(NextNumbered("?Picture/n", "a"), "a2");
  EXPECT_EQ(NextNumbered("?Picture/n", "l"), "l2");
  mDLDeleteSegment("?Picture/n/a1");
  EXPECT_EQ(NextNumbered("?Picture/n", "a"), "a2");  // a2 is left: 1 + 1
  EXPECT_EQ(NextNumbered("?Picture/n", "k"), "k2");
}

TEST_F(GraphWindowTable, ShowCancelAndPause) {
  HWND window = Graph(1);
  EXPECT_TRUE(Shown(window));
  HM_SHOW_GRAPH_WINDOW();  // a second show changes nothing
  EXPECT_TRUE(Shown(window));
  EXPECT_EQ(L_SHOULD_PAUSE_FOR_GRAPH(), 0);
  // Cancel without a window being built closes only the open segments.
  mDLOpenSegment("?Picture");
  mDLOpenSegment("scratch");
  HM_CANCEL_GRAPH();
  INT4 open = -1;
  mDLBeginOpenSegmentSearch();
  mDLShowOpenSegmentCount(&open);
  mDLEndOpenSegmentSearch();
  EXPECT_EQ(open, 0);
  EXPECT_TRUE(IsWindow(window));
  // Cancel while building closes the new window without asking.
  const double w = 1, h = 1;
  INT4 flag = 0;
  HM_CREATE_GRAPH_WINDOW(&w, &h, &flag);
  ASSERT_EQ(flag, 1);
  HWND building = static_cast<HWND>(mGraphWindowState().building);
  EXPECT_EQ(L_SHOULD_PAUSE_FOR_GRAPH(), 0);
  EXPECT_EQ(mAnyGraphsToClose(), 1);
  HM_CANCEL_GRAPH();
  EXPECT_FALSE(IsWindow(building));
  EXPECT_EQ(mGraphCount(), 1);
}

// -------------------------------------------------------------- editor books
GEBOOK& BookOf(HWND window) {
  const GRAPHWIN* entry = mGraphEntryOf(window);
  static GEBOOK none{};
  if (!entry || !entry->hGEBook) {
    ADD_FAILURE() << "the window has no book";
    return none;
  }
  auto* book = static_cast<GEBOOK*>(mLock(entry->hGEBook));
  mUnlock(entry->hGEBook);  // a movable block of this platform stays where it is
  return *book;
}

TEST_F(GraphWindowTable, EveryGraphWindowHasABookUntilItCloses) {
  HWND first = Graph(1), second = Graph(1);
  EXPECT_EQ(BookOf(first).hWnd, GetDlgItem(first, 101)) << "the book draws in the container";
  EXPECT_EQ(BookOf(second).hWnd, GetDlgItem(second, 101));
  EXPECT_NE(&BookOf(first), &BookOf(second));
  EXPECT_EQ(mGetActiveBook(), nullptr) << "building a graph leaves no book active";
  mGEActivateBook(mGraphEntryOf(second)->hGEBook, 1);
  mGraphCloseOne(first, 1);
  EXPECT_EQ(mGetActiveBook(), mGraphEntryOf(second)->hGEBook);
  mGraphCloseOne(second, 1);
  EXPECT_EQ(mGetActiveBook(), nullptr);
  EXPECT_EQ(mGEGetMode(), -1);
}

TEST_F(GraphWindowTable, FinishingAGraphPreparesItsBook) {
  struct Case {
    double aspect;
    const char* version;  // nullptr: the graph carries none
    INT2 canBrush;        // -1: no symbol points
    INT4 editable, brushable;
    float scale;          // sqrt(aspect) below 1, else sqrt(1 / aspect)
  } cases[] = {
      {0.75, "5", -1, 1, 0, 0.8660254F},
      {2.0, "5", 1, 1, 1, 0.70710678F},
      {1.0, "5", 0, 1, 0, 1.0F},
      {1.0, "4", 1, 1, 1, 1.0F},
      {1.0, "3.9", 1, 0, 0, 1.0F},
      {1.0, nullptr, 1, 0, 0, 1.0F},  // read as 1.0
  };
  for (const Case& c : cases) {
    const double width = 1, height = c.aspect;
    INT4 flag = 0;
    HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
    ASSERT_EQ(flag, 1);
    HWND window = static_cast<HWND>(mGraphWindowState().building);
    if (c.version) {
      mDLOpenSegment("?Picture");
      mDLSetUserOptions((std::string("GraphicsVersion = ") + c.version).c_str());
      mDLCloseSegment();
    } else {
      mDLUnsetUserOptionOf("?Picture", "GraphicsVersion");
    }
    if (c.canBrush >= 0) {
      mDLOpenSegment("?Picture/Figure1/Object/Data/Symbol1/Points");
      mSetUserInteger("CanBrush", c.canBrush);
      mDLCloseSegment();
    }
    HM_DONE_CREATING_GRAPH();
    HM_SHOW_GRAPH_WINDOW();
    const GEBOOK& book = BookOf(window);
    const std::string what = std::to_string(c.aspect) + " " + (c.version ? c.version : "none");
    EXPECT_EQ(book.bEditable, c.editable) << what;
    EXPECT_EQ(book.bBrushable, c.brushable) << what;
    EXPECT_FLOAT_EQ(book.fSizeScale, c.scale) << what;
    EXPECT_FLOAT_EQ(book.textDefaults.fSize, 0.041175004F * c.scale) << what;
    EXPECT_EQ(mGetActiveBook(), nullptr) << what;
  }
}

TEST_F(GraphWindowTable, AGraphKeepsTheWorksheetItBelongsTo) {
  HWND window = Graph(1);
  EXPECT_EQ(mGetAssociate(window), nullptr) << "this host names no current worksheet";
  HWND worksheet = reinterpret_cast<HWND>(0x5678);
  EXPECT_EQ(mSetAssociate(window, worksheet), 1);
  EXPECT_EQ(mGetAssociate(window), worksheet);
  EXPECT_EQ(BookOf(window).hDEwnd, worksheet);
  mGraphMakeCurrent(window);
  EXPECT_EQ(mGetAssociate(nullptr), worksheet);
  EXPECT_EQ(mSetAssociate(nullptr, worksheet), 0);
  mGraphCloseOne(window, 1);
  EXPECT_EQ(mGetAssociate(nullptr), nullptr);
  EXPECT_EQ(mGetAssociate(window), nullptr);
}

TEST_F(GraphWindowTable, AResetOfTheDrawingSystemRebuildsTheEditorStyles) {
  mGraphResetDrawingSystem();
  ASSERT_EQ(mDLShowExistenceOf("?Style Library/quorvex/handle", "self"), 1);
  ASSERT_EQ(mDLShowExistenceOf("?Style Library/quorvex/ghost", "self"), 1);
  mDLOpenSegment("?Style Library/quorvex/handle");
  char symbol[16] = {};
  qd_show_marker_symbol(symbol, sizeof symbol);
  mDLCloseSegment();
  EXPECT_STREQ(symbol, "[*]");
  // A graph made after the reset builds its book's segments on the new styles.
  HWND window = Graph(1);
  EXPECT_EQ(mDLShowExistenceOf("?Picture/handle", "self"), 1);
  EXPECT_NE(BookOf(window).kGhostSeg, 0);
}

// A book that cannot be allocated: the assertion box, and the graph is made and
// shown without one (it cannot be edited) and closes as any other.
MHANDLE RefuseBooks(size_t size) {
  return size == sizeof(GEBOOK) ? nullptr : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
}

TEST_F(GraphWindowTable, AGraphWhoseBookCannotBeMadeIsShownWithoutIt) {
  const QVXPROMPTHOOK previousPrompt = qvxSetPromptHook(&AnswerPrompt);
  const QVXSYSALLOCHOOK previousAlloc = qvxSetSysAllocHook(&RefuseBooks);
  g_prompts.clear();
  g_answer = IDOK;
  HWND window = Graph(0.5);
  qvxSetSysAllocHook(previousAlloc);
  qvxSetPromptHook(previousPrompt);
  ASSERT_EQ(g_prompts.size(), 1u);
  EXPECT_NE(g_prompts[0].find("pgraphwin[nIndex].hGEBook != NULL"), std::string::npos) << g_prompts[0];
  ASSERT_NE(mGraphEntryOf(window), nullptr);
  EXPECT_EQ(mGraphEntryOf(window)->hGEBook, nullptr);
  EXPECT_TRUE(Shown(window));
  EXPECT_EQ(mSetAssociate(window, window), 1);
  EXPECT_EQ(mGetAssociate(window), nullptr);
  EXPECT_EQ(mGraphCloseOne(window, 1), 1);
  EXPECT_EQ(mGraphCount(), 0);
}

}  // namespace
