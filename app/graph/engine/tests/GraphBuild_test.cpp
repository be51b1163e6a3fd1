// Graph begin and finish with a recorded graph window library and drawing: the
// save mode, one window and one figure for an overlaid graph shown once, the
// legend's corner, an interrupt between panels, an error that cancels the window,
// the missing fonts, and the optimization plot the library cannot make yet.
#include "graph/engine/layout/GraphBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/WindowSideState.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/Views.h"
#include "graph/engine/layout/GraphFileCommands.h"
#include "graph/engine/layout/GraphPause.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "graph/engine/tools/TextTools.h"
#include "graph/engine/tools/TrueTypeFonts.h"
#include "interp/InterpreterAccess.h"
#include "interp/CommandCycle.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionFiles.h"
#include "interp/tests/output_test_support.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"

namespace graph_build_test {

using Lines = std::vector<std::string>;

// The library's side of a graph: what was asked of it, in order. The numbered
// segment it makes is left open, as the library leaves it.
class Library : public GraphWindowLibrary {
 public:
  explicit Library(grtest::RecordedDrawing& drawing) : drawing_(drawing) {}
  Lines calls;
  INT4 figures = 0;
  void aspectRatio(INT4& w, INT4& h) override { w = h = 600; }
  INT4 openWindowedParent() override {
    drawing_.open.push_back("windowed parent");
    return 1;
  }
  void nextNumberedSegment(std::string_view, std::string_view prefix) override {
    drawing_.openSegment(std::string(prefix) + std::to_string(++figures));
  }
  INT4 initialize() override { return calls.push_back("initialize"), 1; }
  INT4 createGraphWindow(double width, double height) override {
    calls.push_back("create " + grtest::Number(width) + " " + grtest::Number(height));
    return 1;
  }
  INT4 createOptiPlot(double, double, INT4 a, INT4 b, INT4 c, INT4 d) override {
    calls.push_back("optiplot " + std::to_string(a) + std::to_string(b) + std::to_string(c) + std::to_string(d));
    return optiPlots;
  }
  INT4 optiPlots = 0;  // 1: the library makes optimization plot windows
  void doneCreatingGraph() override { calls.push_back("done"); }
  void doneCreatingOptiPlot() override { calls.push_back("done optiplot"); }
  void showGraphWindow() override { calls.push_back("show"); }
  void cancelGraph() override { calls.push_back("cancel"); }
  INT4 shouldPauseForGraph() override { return pauseForGraphs; }
  void noteGraphicsPause() override { calls.push_back("note pause"); }
  INT4 pauseForGraphs = 0;

 private:
  grtest::RecordedDrawing& drawing_;
};

class Fonts : public TrueTypeFonts {
 public:
  Lines names = {"Arial"};
  INT4 mGetTrueTypePosition(std::string_view name) override {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<INT4>(it - names.begin());
  }
  std::string mGetTrueTypeName(INT4) override { return {}; }
};

class Waits : public GraphPauseWait {
 public:
  INT4 keys = 0;
  std::vector<INT4> timed;
  void waitForKey() override { ++keys; }
  void waitFor(INT4 milliseconds) override { timed.push_back(milliseconds); }
};

class GraphBuildTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    drawingInstalled_.emplace(mGraphDrawing, mSetGraphDrawing, drawing_);
    libraryInstalled_.emplace(mGraphWindowLibrary, mSetGraphWindowLibrary, library_);
    fontsInstalled_.emplace(mTrueTypeFonts, mSetTrueTypeFonts, fonts_);
    waitsInstalled_.emplace(mGraphPauseWait, mSetGraphPauseWait, waits_);
    grtest::PlotCommand();
  }
  void TearDown() override {
    waitsInstalled_.reset();
    fontsInstalled_.reset();
    libraryInstalled_.reset();
    drawingInstalled_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  static void Command(const char* word) {
    char text[4];
    std::copy(word, word + 4, text);
    SETCMDN(FSTRING{text, 4}, 4);
    mSetGraphCommandWord(word);
  }
  // One panel drawn: its begin and finish.
  static void Panel(INT4 k) {
    mGraphOptions().panel = k;
    GBEGIN(mWorkArea());
    GFINISH(mWorkArea());
  }
  INT4 Count(const std::string& call) const {
    return static_cast<INT4>(std::count(drawing_.calls.begin(), drawing_.calls.end(), call));
  }
  INT4 Polygons() const {
    return static_cast<INT4>(std::count_if(drawing_.calls.begin(), drawing_.calls.end(),
                                           [](const std::string& c) { return c.rfind("polygon", 0) == 0; }));
  }

  grtest::RecordedDrawing drawing_;
  Library library_{drawing_};
  Fonts fonts_;
  Waits waits_;
  std::optional<ServiceOverride<GraphDrawing>> drawingInstalled_;
  std::optional<ServiceOverride<GraphWindowLibrary>> libraryInstalled_;
  std::optional<ServiceOverride<TrueTypeFonts>> fontsInstalled_;
  std::optional<ServiceOverride<GraphPauseWait>> waitsInstalled_;
};

TEST_F(GraphBuildTest, OneGraphIsBuiltShownAndClosed) {
  grtest::WriteRequest({}, 1, mWorkArea());
  Panel(1);
  // The page is square: the window is 1 by 1.
  EXPECT_EQ(library_.calls, (Lines{"initialize", "create 1 1", "done", "show"}));
  EXPECT_EQ(library_.figures, 1);
  // The figure box and the data box; the legend laid out no row, so it has no box.
  EXPECT_EQ(Polygons(), 2);
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
  EXPECT_EQ(mGraphBuild().windowCreated, 1);
  EXPECT_TRUE(drawing_.open.empty());
  EXPECT_EQ(mErrorState().IERROR, 0);
  // The library is started once in the program's run.
  library_.calls.clear();
  Panel(1);
  EXPECT_EQ(library_.calls, (Lines{"create 1 1", "done", "show"}));
}

TEST_F(GraphBuildTest, SaveModeOfAGraphOfSeveralPanels) {
  struct Case {
    const char* what;
    const char* command;
    INT4 panels, overlay;
    INT4 expected;
  };
  const Case cases[] = {
      {"two panels", "PLOT", 2, 0, 2},
      {"one panel", "PLOT", 1, 0, 1},
      {"two overlaid panels", "PLOT", 2, 1, 1},
      {"a command beginning with LA", "LAYO", 2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grtest::WriteRequest({}, c.panels, mWorkArea());
    Command(c.command);
    mGraphBuild().saveMode = 1;
    mGraphOptions().switches.overlay = c.overlay;
    mGraphOptions().panel = 1;
    GBEGIN(mWorkArea());
    EXPECT_EQ(mGraphBuild().saveMode, c.expected);
    GLAYCANCEL();
  }
  // On a layout page the page is saved as a whole.
  mGraphOptions().switches.layoutPageOpen = 1;
  Command("PLOT");
  mGraphBuild().saveMode = 2;
  GBEGIN(mWorkArea());
  EXPECT_EQ(mGraphBuild().saveMode, 1);
}

TEST_F(GraphBuildTest, OverlaidPanelsMakeOneFigureShownOnce) {
  grtest::WriteRequest({}, 3, mWorkArea());
  mGraphOptions().switches.overlay = 1;
  Panel(1);
  Panel(2);
  EXPECT_EQ(library_.calls, (Lines{"initialize", "create 1 1"}));
  EXPECT_EQ(mGraphBuild().windowOpen, 1);
  Panel(3);
  EXPECT_EQ(library_.calls, (Lines{"initialize", "create 1 1", "done", "show"}));
  EXPECT_EQ(library_.figures, 1);
  EXPECT_EQ(Count("open Region/Figure Box"), 2);  // drawn, then ordered
  EXPECT_EQ(Count("open Region/Data Box"), 2);
  EXPECT_EQ(Polygons(), 2);  // the figure box and the data box: no legend rows
  EXPECT_EQ(Count("front Region/Figure Box"), 1);
  EXPECT_EQ(mGraphOptions().switches.overlay, 0);
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
  EXPECT_TRUE(drawing_.open.empty());
}

TEST_F(GraphBuildTest, TheLegendStartsBesideTheDataRegion) {
  grtest::WriteRequest({}, 1, mWorkArea());
  mGraphOptions().panel = 1;
  GBEGIN(mWorkArea());
  const graphopt::LegendOptions& legend = mGraphOptions().legend;
  // 0.8 and 0.02 as single-precision values.
  const double x = 0.800000011920929 + 0.019999999552965164, y = 0.800000011920929;
  EXPECT_EQ(legend.region[0], x);
  EXPECT_EQ(legend.region[1], y);
  EXPECT_EQ(std::vector<double>(legend.five, legend.five + 4), (std::vector<double>{x, x, y, y}));
  EXPECT_EQ(mGraphOptions().other.layoutCounters[0], 1);
  EXPECT_EQ(mGraphBuild().legendPanel, 1);
  GLAYCANCEL();

  // A LEGEND item with its region (x-min, x-max, y-min, y-max), size and offset:
  // the corner is its upper left.
  mGraphOptions() = graphopt::GraphOptionState{};
  grtest::WriteRequest({{19, {0.6, 0.9, 0.1, 0.5}, {{1072, 1, 0}, {1076, 0.01, 0.02}}}}, 1, mWorkArea());
  GBEGIN(mWorkArea());
  EXPECT_EQ(legend.region[0], 0.6);
  EXPECT_EQ(legend.region[1], 0.5);
  EXPECT_EQ(legend.labelOffset[0], 0.01);
  EXPECT_EQ(legend.labelOffset[1], 0.02);
  GLAYCANCEL();
}

TEST_F(GraphBuildTest, AnInterruptBetweenPanelsLeavesNoWindow) {
  grtest::WriteRequest({}, 2, mWorkArea());
  mGraphOptions().switches.overlay = 1;
  Panel(1);
  ASSERT_EQ(mGraphBuild().windowOpen, 1);
  ASSERT_FALSE(drawing_.open.empty());
  mSetCancelRequested(MTRUE);  // the user's Ctrl+Break
  EXPECT_EQ(GCANCELCHK(), 1);
  EXPECT_EQ(library_.calls, (Lines{"initialize", "create 1 1", "cancel"}));
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
  EXPECT_TRUE(drawing_.open.empty());
  EXPECT_GT(mErrorState().IERROR, 0);
  EXPECT_EQ(mErrorState().NOSTOR, 0);  // severity 3: no message of its own
  // Nothing is drawn or shown for the next panel.
  drawing_.calls.clear();
  Panel(2);
  EXPECT_TRUE(drawing_.calls.empty());
  EXPECT_EQ(std::count(library_.calls.begin(), library_.calls.end(), "show"), 0);
}

TEST_F(GraphBuildTest, AnErrorCancelsTheWindow) {
  grtest::WriteRequest({}, 1, mWorkArea());
  mGraphOptions().panel = 1;
  GBEGIN(mWorkArea());
  REPERR(msg::kInsufficientStorage, sev::kSevere);  // a drawer failed
  GFINISH(mWorkArea());
  EXPECT_EQ(library_.calls, (Lines{"initialize", "create 1 1", "cancel"}));
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
  EXPECT_TRUE(drawing_.open.empty());
  EXPECT_EQ(waits_.keys, 0);
}

// A page of a composition: one window made at CALAYBEG, the graphs drawn into it
// without being shown, the page shown at CALAYEND. An error inside a page cancels
// the page and ends layout mode, so that no later graph draws into it.
TEST_F(GraphBuildTest, APageOfGraphsAndAnErrorInsideIt) {
  grtest::WriteRequest({}, 1, mWorkArea());
  CALAYBEG(mWorkArea());
  EXPECT_EQ(mGraphOptions().switches.layoutPageOpen, 1);
  EXPECT_EQ(mCommandCycle().layout, 1);
  Panel(1);
  Panel(1);
  EXPECT_EQ(library_.calls, (Lines{"initialize", "create 1 1"}));
  CALAYEND(mWorkArea());
  EXPECT_EQ(library_.calls, (Lines{"initialize", "create 1 1", "done", "show"}));
  EXPECT_EQ(mGraphOptions().switches.layoutPageOpen, 0);
  EXPECT_EQ(mCommandCycle().layout, 0);
  EXPECT_TRUE(drawing_.open.empty());

  library_.calls.clear();
  CALAYBEG(mWorkArea());
  mGraphOptions().panel = 1;
  GBEGIN(mWorkArea());
  REPERR(msg::kInsufficientStorage, sev::kSevere);  // a drawer failed
  GFINISH(mWorkArea());
  EXPECT_EQ(library_.calls, (Lines{"create 1 1", "cancel"}));
  EXPECT_EQ(mGraphOptions().switches.layoutPageOpen, 0);
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
  EXPECT_TRUE(drawing_.open.empty());
  CALAYEND(mWorkArea());
  EXPECT_EQ(library_.calls, (Lines{"create 1 1", "cancel"}));
}

TEST_F(GraphBuildTest, AnErrorInAnOverlaidPanelEndsTheOverlay) {
  // The later panels of the command draw nothing after an error, so the failing
  // panel's finish is the last: whichever panel fails, nothing stays open.
  for (INT4 failing : {1, 2}) {
    SCOPED_TRACE(failing);
    grtest::ResetGraphBuild();
    library_.calls.clear();
    mErrorState() = {};
    grtest::WriteRequest({}, 3, mWorkArea());
    mGraphOptions().switches.overlay = 1;
    for (INT4 k = 1; k < failing; ++k) Panel(k);
    mGraphOptions().panel = failing;
    GBEGIN(mWorkArea());
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    GFINISH(mWorkArea());
    EXPECT_EQ(std::count(library_.calls.begin(), library_.calls.end(), "cancel"), 1);
    EXPECT_EQ(std::count(library_.calls.begin(), library_.calls.end(), "show"), 0);
    EXPECT_EQ(mGraphOptions().switches.overlay, 0);
    EXPECT_EQ(mGraphBuild().windowOpen, 0);
    EXPECT_TRUE(drawing_.open.empty());
  }
}

TEST_F(GraphBuildTest, WithoutTrueTypeFontsNoWindowIsMade) {
  fonts_.names = {"Symbol"};
  grtest::WriteRequest({}, 1, mWorkArea());
  Panel(1);
  EXPECT_EQ(mSessionTranscript(), (Lines{"* ERROR * Install at least one of the TrueType fonts",
                                         "        * Arial, Courier New, or Times New Roman."}));
  EXPECT_EQ(library_.calls, (Lines{"initialize", "cancel"}));
  EXPECT_EQ(mGraphBuild().windowCreated, 0);
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
}

TEST_F(GraphBuildTest, TimedPauseAndThePauseTheLibraryAsksFor) {
  grtest::WriteRequest({}, 1, mWorkArea());
  mGraphBuild().pauseSetting = 3;
  Panel(1);
  EXPECT_EQ(waits_.timed, std::vector<INT4>{3000});
  EXPECT_EQ(library_.calls.back(), "note pause");
  // Setting 0: nothing unless the library asks; then the pause-mode note and an
  // answer line, which is read and not used.
  mGraphBuild().pauseSetting = 0;
  library_.calls.clear();
  Panel(1);
  EXPECT_EQ(library_.calls, (Lines{"create 1 1", "done", "show"}));
  EXPECT_TRUE(mSessionTranscript().empty());
  library_.pauseForGraphs = 1;
  outtest::TypedLines typed({"anything"});
  Panel(1);
  const Lines& shown = mSessionTranscript();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "* NOTE * Entering graphics pause mode.");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Press ENTER to continue."), shown.end());
  EXPECT_EQ(outtest::TypedLines::Left(), 0u);
  EXPECT_EQ(waits_.timed.size(), 1u);
}

// A matrix plot: the finish of a cell only brings the page segments drawn so far to
// the front; the final call orders, shows and closes.
TEST_F(GraphBuildTest, MatrixPlotCellsAndItsFinalCall) {
  grtest::WriteRequest({{18, {0.1, 0.9, 0.1, 0.9}, {}}}, 1, mWorkArea());
  mItemLoaderContext().matrixPlot = 1;
  GBEGIN(mWorkArea());
  EXPECT_EQ(Polygons(), 1);  // the figure box; each cell draws its own data box
  EXPECT_EQ(mGraphBuild().matrixDataItems[1], 1);
  EXPECT_EQ(mGraphBuild().matrixDataItems[0], mGraphCore().header + 4);
  GFINISH(mWorkArea());
  EXPECT_EQ(Count("open Region/Legend Box"), 1);  // at the first cell
  EXPECT_EQ(Count("front Region/Figure Box"), 0);
  EXPECT_EQ(library_.calls, (Lines{"initialize", "create 1 1"}));
  EXPECT_EQ(mGraphOptions().other.layoutCounters[1], 1);  // the page segments ordered
  EXPECT_EQ(mGraphBuild().windowOpen, 1);
  mGraphBuild().matrixPhase = 2;
  GFINISH(mWorkArea());
  EXPECT_EQ(Count("open Region/Legend Box"), 2);  // ordered, not drawn again
  EXPECT_EQ(Count("front Region/Figure Box"), 1);
  EXPECT_EQ(library_.calls, (Lines{"initialize", "create 1 1", "done", "show"}));
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
  EXPECT_TRUE(drawing_.open.empty());
}

TEST_F(GraphBuildTest, PageSegmentsComeToTheFrontWhenTheyExist) {
  // The page number right-justified in five columns after "Seg".
  drawing_.existing = {"?Picture/Seg    3"};
  const Lines visible = {"open ?Picture", "visibility on", "close"};
  GSEGFRONT(12);
  EXPECT_EQ(drawing_.calls, visible);
  drawing_.calls.clear();
  GSEGFRONT(3);
  EXPECT_EQ(drawing_.calls, (Lines{"open ?Picture", "visibility on", "close", "front ?Picture/Seg    3",
                                   "open ?Picture/Seg    3", "visibility on", "close"}));
}

TEST_F(GraphBuildTest, TheKeyPauseWaitsOnceAfterTheGraphIsShown) {
  grtest::WriteRequest({}, 1, mWorkArea());
  mGraphBuild().pauseSetting = -1;
  Panel(1);
  EXPECT_EQ(waits_.keys, 1);
  EXPECT_EQ(library_.calls.back(), "note pause");
  // Not when commands are not read interactively.
  mOutputLine().Interactive = MFALSE;
  Panel(1);
  EXPECT_EQ(waits_.keys, 1);
}

// The window of an optimization plot has no "grid", a frame and no brushing
// options; otherwise its picture starts as a graph's.
TEST_F(GraphBuildTest, GraphAndOptimizationPlotWindows) {
  GOPENGRAPHWIN();
  const Lines graph = drawing_.calls;
  drawing_.calls.clear();
  library_.optiPlots = 1;
  EXPECT_EQ(GOPTIBEGIN(1, 2, 3, 4), 0);
  const Lines plot = drawing_.calls;
  const auto has = [](const Lines& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  };
  EXPECT_TRUE(has(graph, "open grid"));
  EXPECT_FALSE(has(plot, "open grid"));
  EXPECT_TRUE(has(graph, "frame off"));
  EXPECT_TRUE(has(plot, "frame on"));
  for (const char* option : {"option CanBrush =         0", "option BrushRows =         0"}) {
    EXPECT_TRUE(has(graph, option));
    EXPECT_FALSE(has(plot, option));
  }
  Lines common = graph;
  common.erase(std::remove_if(common.begin(), common.end(),
                              [&](const std::string& c) {
                                return c == "open grid" || c == "close" || c == "frame off" ||
                                       c.find("Brush") != std::string::npos;
                              }),
               common.end());
  Lines rest = plot;
  rest.erase(std::remove_if(rest.begin(), rest.end(), [](const std::string& c) { return c == "frame on"; }),
             rest.end());
  EXPECT_EQ(rest, common);
  EXPECT_EQ(library_.calls, (Lines{"create 1 1", "initialize", "optiplot 1234"}));
  EXPECT_EQ(GOPTIEND(), 0);
  EXPECT_EQ(library_.calls, (Lines{"create 1 1", "initialize", "optiplot 1234", "done optiplot", "show"}));
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
}

// The layout commands' graphs are not ordered by the finish; only ENDL as the
// command being run skips the legend box.
TEST_F(GraphBuildTest, LayoutCommandWordsAtTheFinish) {
  struct Case {
    const char* graphWord;
    const char* commandWord;
    bool ordered, legendBox;
  };
  const Case cases[] = {
      {"PLOT", "PLOT", true, true},
      {"LAYO", "PLOT", false, true},
      {"ENDL", "PLOT", false, true},
      {"PLOT", "ENDL", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.graphWord) + " " + c.commandWord);
    grtest::ResetGraphBuild();
    grtest::WriteRequest({}, 1, mWorkArea());
    GBEGIN(mWorkArea());
    drawing_.calls.clear();
    mSetGraphCommandWord(c.graphWord);
    char word[4];
    std::copy(c.commandWord, c.commandWord + 4, word);
    SETCMDN(FSTRING{word, 4}, 4);
    GFINISH(mWorkArea());
    EXPECT_EQ(Count("front Region/Figure Box"), c.ordered ? 1 : 0);
    EXPECT_EQ(Count("open Region/Legend Box"), (c.legendBox ? 1 : 0) + (c.ordered ? 1 : 0));
  }
}

// With figure clipping the figure region is a clipping region of its own; without
// it the figure box is drawn in the whole figure (region 1).
TEST_F(GraphBuildTest, FigureClipping) {
  const grtest::Item figure{17, {0.1, 0.9, 0.2, 0.7}, {}};
  for (INT4 clipping : {1, 0}) {
    SCOPED_TRACE(clipping);
    grtest::ResetGraphBuild();
    grtest::WriteRequest({figure}, 1, mWorkArea());
    mGraphOptions().switches.figureClipping = clipping;
    GBEGIN(mWorkArea());
    const ClipRegionTable& t = mClipRegions();
    if (clipping == 1) {
      ASSERT_EQ(t.current, 2);
      EXPECT_EQ(std::vector<double>({t.x0[1], t.x1[1], t.y0[1], t.y1[1]}), std::vector<double>({0.1, 0.9, 0.2, 0.7}));
    } else {
      EXPECT_EQ(t.current, 1);
    }
    GLAYCANCEL();
  }
}

TEST_F(GraphBuildTest, TheOptimizationPlotWindowCannotBeMadeYet) {
  // The graph window library has no optimization plot window: message 24.
  EXPECT_GT(GOPTIBEGIN(1, 2, 3, 4), 0);
  EXPECT_EQ(mErrorState().ERNUM[0], 24);
  EXPECT_GT(mErrorState().NOSTOR, 0);
  EXPECT_EQ(mGraphBuild().windowOpen, 0);
  EXPECT_EQ(GOPTIEND(), mErrorState().IERROR);
  EXPECT_EQ(std::count(library_.calls.begin(), library_.calls.end(), "show"), 0);
}

}  // namespace graph_build_test

namespace graph_build_test {

std::string FileText(const char* name) {
  std::ifstream f(name, std::ios::binary);
  return f.is_open() ? std::string(std::istreambuf_iterator<char>(f), {}) : std::string("(none)");
}

TEST_F(GraphBuildTest, GraphFilesSavedAtTheFinish) {
  mInstallEngineGraphFileNames();
  // Two panels not overlaid: each is saved to a file of its own with its number
  // ("gbt_two" keeps 5 characters before the number).
  grtest::WriteRequest({}, 2, mWorkArea());
  Command("PLOT");
  for (INT4 k = 1; k <= 2; ++k) {
    mGraphOptions().panel = k;
    GRESETOPT();
    if (k == 1) {
      mGraphBuild().saveMode = 1;
      mGraphFileRequest().saveNamed = 1;
      mGraphFileRequest().saveName = "gbt_two";
    }
    Panel(k);
  }
  EXPECT_EQ(Count("write gbt_t001.QXG"), 1);
  EXPECT_EQ(Count("write gbt_t002.QXG"), 1);
  EXPECT_EQ(mSessionTranscript(), (Lines{"Saving graphics file: gbt_t001.QXG", "Saving graphics file: gbt_t002.QXG"}));
  std::remove("gbt_t001.QXG");
  std::remove("gbt_t002.QXG");

  // A write that fails: the disk error, the old file as it was, a new one gone.
  drawing_.written = 0;
  { std::ofstream("gbt_old.QXG") << "old"; }
  for (const char* name : {"gbt_old", "gbt_new"}) {
    SCOPED_TRACE(name);
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
    grtest::WriteRequest({}, 1, mWorkArea());
    mGraphOptions().panel = 1;
    GRESETOPT();
    mGraphBuild().saveMode = 1;
    mGraphFileRequest().saveNamed = 1;
    mGraphFileRequest().saveName = name;
    mGraphFileRequest().replaceMode = 2;
    Panel(1);
    EXPECT_EQ(mSessionTranscript(), Lines{"* ERROR * The disk may be full."});
    EXPECT_GT(mErrorState().IERROR, 0);
  }
  EXPECT_EQ(FileText("gbt_old.QXG"), "old");
  EXPECT_EQ(FileText("gbt_new.QXG"), "(none)");
  std::remove("gbt_old.QXG");
  mSetGraphFileOpened(nullptr);
}

}  // namespace graph_build_test
