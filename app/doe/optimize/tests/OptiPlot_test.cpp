// The optimization plot record against a recording double of the graph window
// library's entries: the texts of its labels, the order of the drawing calls, the
// 20 points of each curve and each response's shared vertical range, the factor
// lines' positions, reset, rebuilt records and the program's exports.
//
// Expected texts follow the format rules by hand (decimals from the smallest power
// of ten that makes the value whole, fields from the digits before the point);
// curves are recomputed here from the model's coefficients written out in full.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "doe/optimize/MROptSearch.h"
#include "doe/optimize/OptiPlot.h"
#include "doe/optimize/OptiPlotExports.h"
#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/ProjectIndex.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/ProjectGraphItems.h"
#include "files/ui/ProjectWorkSpace.h"
#include "files/ui/tests/project_graph_test_support.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "qvxservice.h"

namespace {

using Lines = std::vector<std::string>;
using Values = std::vector<double>;

struct Subplot {
  INT4 first, m, k, r, j, n;
  double minimum, maximum, shown, predicted;
  Values x, y;
};

class Library : public GraphWindowLibrary {
 public:
  Lines calls;
  std::vector<Subplot> subplots;
  INT4 optiPlots = 1;
  std::function<void()> created;  // called when a plot window is made
  INT4 initialize() override { return 1; }
  INT4 createOptiPlot(double, double, INT4 a, INT4 b, INT4 c, INT4 d) override {
    calls.push_back("create " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                    std::to_string(d));
    if (optiPlots != 0 && created) created();
    return optiPlots;
  }
  void doneCreatingOptiPlot() override { calls.push_back("done"); }
  void showGraphWindow() override { calls.push_back("show"); }
  void optiSetDLabel(const char* text) override { calls.push_back(std::string("D ") + text); }
  void optiSetRespLabel(INT4 m, INT4 r, const char* name, const char* goal, const char* prediction,
                        const char* desirability) override {
    calls.push_back("resp " + std::to_string(m) + " " + std::to_string(r) + " " + name + "|" + goal + "|" +
                    prediction + "|" + desirability);
  }
  void optiSetFactLabel(INT4 j, const char* name, const char* low, const char* high, const char* shown) override {
    calls.push_back("fact " + std::to_string(j) + " " + name + "|" + low + "|" + high + "|" + shown);
  }
  void optiGenSubplot(INT4 first, INT4 m, INT4 k, INT4 r, INT4 j, INT4 n, double minimum, double maximum,
                      double shown, double predicted, const double* x, const double* y) override {
    calls.push_back("subplot " + std::to_string(r) + " " + std::to_string(j));
    subplots.push_back({first, m, k, r, j, n, minimum, maximum, shown, predicted, Values(x, x + n), Values(y, y + n)});
  }
  void clearOptiPlot() override { calls.push_back("clear"); }
};

TEST(OptiPlotFormats, Texts) {
  struct Case {
    std::string actual, expected;
  } cases[] = {
      {mOptiTargetLabel(50), "Targ: 50.0"},
      {mOptiTargetLabel(2.5), "Targ: 2.50"},
      {mOptiTargetLabel(-0.125), "Targ: -0.1250"},
      {mOptiDesirabilityText(1), "1.0000"},
      {mOptiDesirabilityText(0.8765432), "0.87654"},
      {mOptiDesirabilityText(0), "0.00000"},
      {mOptiPredictionText(12.3), "y = 12.30"},
      {"d = " + mOptiDesirabilityText(0.5), "d = 0.50000"},
      {mOptiFormatValue(10, 12), "10.0"},
      {mOptiFormatValue(90, 12), "90.0"},
      {mOptiFormatValue(57.25, 12), "57.250"},
      {mOptiFormatValue(-1, 12), "-1.0"},
      // A value below 1 keeps its 0 before the point.
      {mOptiFormatValue(0.4518, 12), "0.4518"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  EXPECT_EQ(mDecimalsToShow(7, 4), 1);
  EXPECT_EQ(mDecimalsToShow(2.5, 4), 2);
  EXPECT_EQ(mDecimalsToShow(2.125, 4), 4);
  EXPECT_EQ(mDecimalsToShow(2.12345, 4), 4);
  EXPECT_TRUE(mIsWholeValue(-3.00004));
  EXPECT_FALSE(mIsWholeValue(3.0001));
  EXPECT_FALSE(mIsWholeValue(3e9));  // its integer part does not fit 32 bits
}

class OptiPlotTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    drawingInstalled_.emplace(mGraphDrawing, mSetGraphDrawing, drawing_);
    libraryInstalled_.emplace(mGraphWindowLibrary, mSetGraphWindowLibrary, library_);
    mOptiPlotCurrent() = OptiPlotCurrent();
  }
  void TearDown() override {
    while (mGetCurOptiPtr()) mOptiPlotDestroy();
    libraryInstalled_.reset();
    drawingInstalled_.reset();
    worktest::WorkAreaTest::TearDown();
  }

  // An optimizer after a search, by hand: k factors over 10..90 and m responses,
  // response r = (r + 1) + x_0 + ... (linear in every factor, slope j + 1, plus a
  // square of factor 0 with coefficient 0.01); the best vertex 1 at 57.25 for every
  // factor.
  MROptimizer* Searched(INT4 k, INT4 m) {
    MROptimizer* o = mMROptInit();
    o->i4FactorCt = k;
    o->i4ResponseCt = m;
    o->i4TermCt = 1 + 2 * k + k * (k - 1) / 2;
    EXPECT_EQ(mMROptAllocate(*o), 1);
    for (INT4 j = 0; j < k; ++j) {
      o->i4FactorCols.push_back(j + 1);
      o->pFactorMin[j] = 10;
      o->pFactorMax[j] = 90;
      for (INT4 v = 0; v <= k; ++v) o->pVertexX[j][v] = v == 1 ? 57.25 : 20;
    }
    for (INT4 r = 0; r < m; ++r) {
      o->pResponseCols.push_back(Column(50 + r));
      o->i4Goal.push_back(r % 3 + 1);
      o->dTarget.push_back(50);
      o->dMinAccept.push_back(0);
      o->dMaxAccept.push_back(1000);
      o->dWeight.push_back(1);
      o->dImportance.push_back(1);
      o->pCoef[r][0] = r + 1;
      for (INT4 j = 0; j < k; ++j) o->pCoef[r][1 + j] = j + 1;
      o->pCoef[r][1 + k] = 0.01;
    }
    o->dImportanceSum = m;
    o->i4BestVertex = 1;
    for (INT4 v = 0; v <= k; ++v) {
      o->pVertexD[v] = v == 1 ? 0.8765432 : 0.5;
      for (INT4 r = 0; r < m; ++r) o->pVertexY[v][r] = 12.3, o->pVertexDes[v][r] = 0.5;
    }
    return o;
  }
  OptiPlot* Built(MROptimizer* o, MBOOL fresh) {
    OptiPlot* record = new OptiPlot(o);
    o->pPlot = record;
    EXPECT_TRUE(record->Build(fresh));
    return record;
  }

  grtest::RecordedDrawing drawing_;
  Library library_;
  std::optional<ServiceOverride<GraphDrawing>> drawingInstalled_;
  std::optional<ServiceOverride<GraphWindowLibrary>> libraryInstalled_;
};

TEST_F(OptiPlotTest, FirstDrawingInOrderWithItsTexts) {
  Numbers(1, {10, 90});
  Column(1)->mSetVariableName("Temp", 0);
  OptiPlot* plot = Built(Searched(2, 2), 1);
  EXPECT_EQ(mGetCurOptiPtr(), plot);
  const Lines expected = {
      "create 2 2 6 4",
      "D 0.87654",
      "resp 2 0 C50|Minimum|y = 12.30|d = 0.50000",
      "resp 2 1 C51|Targ: 50.0|y = 12.30|d = 0.50000",
      "fact 0 Temp|10.0|90.0|57.250",
      "fact 1 C2|10.0|90.0|57.250",
      "subplot 0 0",
      "subplot 0 1",
      "subplot 1 0",
      "subplot 1 1",
      "done",
      "show",
  };
  EXPECT_EQ(library_.calls, expected);
  // Response r along factor j, the other factor at 57.25: (r + 1) + sum of slopes
  // times values + 0.01 x_0^2. The 20 points run from 10 to 90 in steps of 80/19.
  for (const Subplot& s : library_.subplots) {
    EXPECT_EQ(s.first, 1);
    EXPECT_EQ(s.n, 20);
    ASSERT_EQ(s.x.size(), 20u);
    double low = 1e308, high = -1e308;
    for (INT4 j = 0; j < 2; ++j)
      for (INT4 p = 0; p < 20; ++p) {
        const double x = p * (80.0 / 19.0) + 10;
        const double x0 = j == 0 ? x : 57.25, x1 = j == 1 ? x : 57.25;
        const double y = (s.r + 1) + x0 + 2 * x1 + 0.01 * x0 * x0;
        low = std::min(low, y), high = std::max(high, y);
      }
    EXPECT_NEAR(s.minimum, low, 1e-9);
    EXPECT_NEAR(s.maximum, high, 1e-9);
    for (INT4 p = 0; p < 20; ++p) {
      EXPECT_NEAR(s.x[p], p * (80.0 / 19.0) + 10, 1e-12);
      const double x0 = s.j == 0 ? s.x[p] : 57.25, x1 = s.j == 1 ? s.x[p] : 57.25;
      EXPECT_NEAR(s.y[p], (s.r + 1) + x0 + 2 * x1 + 0.01 * x0 * x0, 1e-9);
    }
    EXPECT_EQ(s.shown, 57.25);
    EXPECT_EQ(s.predicted, 12.3);
  }
}

TEST_F(OptiPlotTest, SevenFactorsFiveResponses) {
  Built(Searched(7, 5), 1);
  EXPECT_EQ(library_.subplots.size(), 35u);
  EXPECT_EQ(library_.subplots[34].r, 4);
  EXPECT_EQ(library_.subplots[34].j, 6);
  INT4 visibleFactors = 0, factors = 0, visibleResponses = 0, responses = 0;
  mGetOptiPlotInfo(&visibleFactors, &factors, &visibleResponses, &responses);
  EXPECT_EQ(visibleFactors, 6);
  EXPECT_EQ(factors, 7);
  EXPECT_EQ(visibleResponses, 4);
  EXPECT_EQ(responses, 5);
}

// A response whose curves are all flat: its range is widened by a tenth of the
// value on each side, never handed over empty.
TEST_F(OptiPlotTest, FlatCurvesGetAWidenedRange) {
  MROptimizer* o = Searched(1, 1);
  o->pCoef[0] = {5, 0, 0};
  Built(o, 1);
  ASSERT_EQ(library_.subplots.size(), 1u);
  EXPECT_DOUBLE_EQ(library_.subplots[0].minimum, 4.5);
  EXPECT_DOUBLE_EQ(library_.subplots[0].maximum, 5.5);
}

// A factor that held one value everywhere: its range is widened by a tenth of the
// value on each side for the curve and for the line, so the middle of its column
// still means that value.
TEST_F(OptiPlotTest, EmptyFactorRangeIsWidened) {
  MROptimizer* o = Searched(1, 1);
  o->pFactorMin = {5};
  o->pFactorMax = {5};
  OptiPlot* plot = Built(o, 1);
  ASSERT_EQ(library_.subplots.size(), 1u);
  EXPECT_DOUBLE_EQ(library_.subplots[0].x.front(), 4.5);
  EXPECT_DOUBLE_EQ(library_.subplots[0].x.back(), 5.5);
  mUpdateOptiX(0, 0.5f);
  EXPECT_NEAR(plot->m_pdX[0], 5, 1e-6);
}

TEST_F(OptiPlotTest, MovingAFactorLine) {
  OptiPlot* plot = Built(Searched(2, 1), 1);
  struct Case {
    INT4 j;
    float position;
    double value;
  } cases[] = {{0, 0.05f, 10}, {0, 0.95f, 90}, {1, 1.05f, 10}, {1, 1.95f, 90}, {1, 1.5f, 50}};
  for (const Case& c : cases) {
    library_.calls.clear();
    mUpdateOptiX(c.j, c.position);
    // Single-precision positions: within a few units of 1e-7 of the range.
    EXPECT_NEAR(plot->m_pdX[c.j], c.value, 80 * 1e-6) << c.j << " " << c.position;
    EXPECT_EQ(plot->m_pdLinePos[c.j], static_cast<double>(c.position));
    EXPECT_EQ(library_.calls.front(), "clear");
  }
  // The other factor keeps its shown value; the composite is evaluated afresh.
  EXPECT_NEAR(plot->m_pdX[0], 90, 80 * 1e-6);
  EXPECT_EQ(plot->m_bMoved, 1);
}

TEST_F(OptiPlotTest, ResetOnlyAfterAMove) {
  OptiPlot* plot = Built(Searched(2, 1), 1);
  library_.calls.clear();
  mOptiPlotReset();
  EXPECT_TRUE(library_.calls.empty());
  mUpdateOptiX(0, 0.3f);
  library_.calls.clear();
  mOptiPlotReset();
  ASSERT_FALSE(library_.calls.empty());
  EXPECT_EQ(library_.calls.front(), "clear");
  EXPECT_EQ(plot->m_pdX[0], 57.25);
  EXPECT_EQ(plot->m_dCompDesir, 0.8765432);
  // The optimum's line position is kept, so a project saved now reopens there.
  EXPECT_NEAR(plot->m_pdLinePos[0], 0.05 + 0.9 * (57.25 - 10) / 80, 1e-12);
  library_.calls.clear();
  mOptiPlotReset();
  EXPECT_TRUE(library_.calls.empty());
}

TEST_F(OptiPlotTest, FreshRecordTakesReportedPositionsRebuiltDoesNot) {
  OptiPlot* fresh = Built(Searched(2, 1), 1);
  mSetOptiXVal(1, 1.25f);
  EXPECT_EQ(fresh->m_pdLinePos[1], 1.25);

  MROptimizer* o = Searched(2, 1);
  o->pPlotX = {0.5, 1.75};
  mMROptSetFactorLabel(*o, "Temp", 0);
  library_.calls.clear();
  OptiPlot* rebuilt = Built(o, 0);
  // First at the optimum, then moved to the stored lines and drawn again.
  EXPECT_EQ(library_.calls.back().rfind("subplot", 0), 0u);
  EXPECT_EQ(std::count(library_.calls.begin(), library_.calls.end(), "clear"), 1);
  EXPECT_NEAR(rebuilt->m_pdX[0], 50, 80 * 1e-6);
  EXPECT_NEAR(rebuilt->m_pdX[1], 10 + (0.75 - 0.05) / 0.9 * 80, 80 * 1e-6);
  EXPECT_EQ(rebuilt->m_ppszFactorLabels[0], "Temp");
  EXPECT_EQ(rebuilt->m_ppszFactorLabels[1], "");
  mSetOptiXVal(0, 0.3f);
  EXPECT_EQ(rebuilt->m_pdLinePos[0], 0.5);
  // It can be reset to the optimum at once.
  mOptiPlotReset();
  EXPECT_EQ(rebuilt->m_pdX[0], 57.25);

  // Two records: the one made current last takes the moves.
  mSetCurOptiPtr(fresh);
  mUpdateOptiX(0, 0.95f);
  EXPECT_NEAR(fresh->m_pdX[0], 90, 80 * 1e-6);
  EXPECT_EQ(rebuilt->m_pdX[0], 57.25);
}

TEST_F(OptiPlotTest, DestroyEmptiesTheCurrentPointer) {
  EXPECT_EQ(mGetCurOptiPtr(), nullptr);
  Built(Searched(1, 1), 1);
  EXPECT_NE(mGetCurOptiPtr(), nullptr);
  mOptiPlotDestroy();
  EXPECT_EQ(mGetCurOptiPtr(), nullptr);
  // The exports do nothing without a record.
  mUpdateOptiX(0, 0.5f);
  mOptiPlotReset();
  INT4 factors = -1;
  mGetOptiPlotInfo(nullptr, &factors, nullptr, nullptr);
  EXPECT_EQ(factors, -1);
}

TEST_F(OptiPlotTest, WindowNotCreatedDrawsNothing) {
  library_.optiPlots = 0;
  OptiPlot* record = new OptiPlot(Searched(2, 1));
  EXPECT_FALSE(record->Build(1));
  EXPECT_EQ(library_.calls, (Lines{"create 2 1 6 4"}));
  OptiPlot::Destroy(record);
  EXPECT_EQ(mGetCurOptiPtr(), nullptr);
}

// A stored plot reopened through a compound file's storage: the rebuilt record
// is current and shows the stored lines; a storage without the stream builds
// nothing.
TEST_F(OptiPlotTest, RestoredFromAStorage) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  IStorage* storage = nullptr;
  ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
                             &storage),
            S_OK);
  OptiPlot* saved = Built(Searched(2, 1), 1);
  mUpdateOptiX(1, 1.75f);
  EXPECT_EQ(saved->m_pOptimizer->mMROptWriteStorage(storage), 0);
  EXPECT_EQ(saved->m_pOptimizer->pPlotX, (Values{0.05 + 0.9 * (57.25 - 10) / 80, 1.75}));
  mOptiPlotDestroy();
  library_.calls.clear();
  ASSERT_EQ(OptiPlot::Restore(storage), 0);
  const OptiPlot* restored = static_cast<const OptiPlot*>(mGetCurOptiPtr());
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->m_bFresh, 0);
  EXPECT_NEAR(restored->m_pdX[1], 10 + (0.75 - 0.05) / 0.9 * 80, 80 * 1e-6);
  EXPECT_EQ(library_.calls.front(), "create 2 1 6 4");
  mOptiPlotDestroy();
  IStorage* empty = nullptr;
  ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
                             &empty),
            S_OK);
  EXPECT_NE(OptiPlot::Restore(empty), 0);
  EXPECT_EQ(mGetCurOptiPtr(), nullptr);
  empty->Release();
  storage->Release();
  CoUninitialize();
}

// The fields of an optimizer that its stored form carries.
MROptimizer Copy(const MROptimizer& o) {
  MROptimizer copy;
  copy.pVertexX = o.pVertexX;
  copy.pCoef = o.pCoef;
  copy.pVertexD = o.pVertexD;
  copy.i4BestVertex = o.i4BestVertex;
  copy.ppFactorLabels = o.ppFactorLabels;
  copy.ppResponseLabels = o.ppResponseLabels;
  copy.pPlotX = o.pPlotX;
  return copy;
}

// The whole stream "MROptPlot" of a storage.
std::string PlotStream(IStorage* storage) {
  Held<IStream> stream;
  std::string bytes;
  if (FAILED(mOpenStreamRead(storage, "MROptPlot", stream.out()))) return bytes;
  char piece[512];
  for (ULONG got = 0; SUCCEEDED(stream->Read(piece, sizeof piece, &got)) && got > 0;) bytes.append(piece, got);
  return bytes;
}

// The optimization plot in a project file through the program's own graph steps
// (installed with the program's services): the plot window's optimizer is written
// under "Graphs" and read back into a new current record on open; a damaged plot
// is reported and the rest of the project loads.
class OptiPlotProjectTest : public OptiPlotTest {
 protected:
  void SetUp() override {
    OptiPlotTest::SetUp();
    useGraphs_.emplace(mGraphWindows, mSetGraphWindows, graphs_);
    useWindows_.emplace(mProjectWindows, mSetProjectWindows, windows_);
    mInstallProjectFiles();
    mGetWorkSpace()->mResetWorkSpace();
    // The graph library makes each new plot window the current graph.
    library_.created = [this] { graphs_.Add("", "", mGetCurOptiPtr()); };
    path_ = projectgraphs::TempProjectName("opp");
  }
  void TearDown() override {
    DeleteFileA(path_.c_str());
    mSetWorkSpace(nullptr);
    useWindows_.reset();
    useGraphs_.reset();
    OptiPlotTest::TearDown();
  }
  void SaveProject() {
    ASSERT_EQ(mSaveCompoundFile(path_, path_, [](IStorage* root) { return mGetWorkSpace()->mSaveProject(root, 4); })
                  .status,
              0);
  }
  void OpenProject() {
    while (mGetCurOptiPtr()) mOptiPlotDestroy();
    graphs_.graphs.clear();
    graphs_.order.clear();
    graphs_.current = nullptr;
    library_.calls.clear();
    mGetWorkSpace()->mResetWorkSpace();
    IStorage* root = nullptr;
    ASSERT_EQ(mOpenCompoundFile(mWidePath(path_), &root), S_OK);
    EXPECT_EQ(mGetWorkSpace()->mOpenProject(root), 0);
    root->Release();
  }
  // The plot's stream as the project file holds it.
  std::string StoredPlot() {
    IStorage* root = nullptr;
    EXPECT_EQ(mOpenCompoundFile(mWidePath(path_), &root), S_OK);
    std::string bytes;
    Held<IStorage> graphs, plot;
    if (SUCCEEDED(mOpenStorageRead(root, "Graphs", graphs.out())) &&
        SUCCEEDED(mOpenStorageRead(graphs.get(), "MRGraph_12", plot.out())))
      bytes = PlotStream(plot.get());
    plot.reset();
    graphs.reset();
    root->Release();
    return bytes;
  }

  projectgraphs::FakeGraphLibrary graphs_;
  projectgraphs::GraphProjectWindows windows_{graphs_, [this] { return Open()->handle; }};
  std::optional<ServiceOverride<GraphWindows>> useGraphs_;
  std::optional<ServiceOverride<ProjectWindows>> useWindows_;
  std::string path_;
};

TEST_F(OptiPlotProjectTest, APlotComesBackFromAProjectFile) {
  OptiPlot* saved = Built(Searched(2, 1), 1);  // its window is the library's new graph
  ASSERT_EQ(graphs_.order.size(), 1u);
  graphs_.graphs[graphs_.order[0]].title = "MRGraph 1";
  mUpdateOptiX(1, 1.75f);
  SaveProject();
  EXPECT_EQ(mGetWorkSpace()->mProjectMessages(), Lines{});
  const std::string stored = StoredPlot();
  ASSERT_FALSE(stored.empty());
  // The stream is the optimizer's own stored form, written the same way alone.
  IStorage* alone = nullptr;
  ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
                             &alone),
            S_OK);
  EXPECT_EQ(saved->m_pOptimizer->mMROptWriteStorage(alone), 0);
  EXPECT_EQ(PlotStream(alone), stored);
  alone->Release();
  const MROptimizer before = Copy(*saved->m_pOptimizer);

  OpenProject();
  EXPECT_EQ(mGetWorkSpace()->mProjectMessages(), Lines{});
  const OptiPlot* restored = static_cast<const OptiPlot*>(mGetCurOptiPtr());
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->m_bFresh, 0);
  EXPECT_EQ(library_.calls.front(), "create 2 1 6 4");
  EXPECT_NEAR(restored->m_pdX[1], 10 + (0.75 - 0.05) / 0.9 * 80, 80 * 1e-6);  // the moved line
  ASSERT_EQ(graphs_.order.size(), 1u);
  EXPECT_EQ(graphs_.graphs[graphs_.order[0]].title, "MRGraph 1");
  // The restored optimizer holds what was saved; the line positions pass through
  // the library's single-precision positions when the rebuilt lines are moved.
  const MROptimizer& after = *restored->m_pOptimizer;
  EXPECT_EQ(after.pVertexX, before.pVertexX);
  EXPECT_EQ(after.pCoef, before.pCoef);
  EXPECT_EQ(after.pVertexD, before.pVertexD);
  EXPECT_EQ(after.i4BestVertex, before.i4BestVertex);
  EXPECT_EQ(after.ppFactorLabels, before.ppFactorLabels);
  EXPECT_EQ(after.ppResponseLabels, before.ppResponseLabels);
  ASSERT_EQ(after.pPlotX.size(), before.pPlotX.size());
  for (size_t j = 0; j < after.pPlotX.size(); ++j) EXPECT_NEAR(after.pPlotX[j], before.pPlotX[j], 1e-6);
}

TEST_F(OptiPlotProjectTest, ADamagedPlotIsReportedAndTheRestLoads) {
  Built(Searched(2, 1), 1);
  graphs_.graphs[graphs_.order.at(0)].title = "MRGraph 1";
  worksheet_->mSetWorksheetTitle("Runs");
  MakeColumn(1, {4, 5});
  SaveProject();
  // The plot's stream cut to half its length.
  IStorage* root = nullptr;
  const std::wstring wide = mWidePath(path_);
  ASSERT_EQ(StgOpenStorage(wide.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
  {
    Held<IStorage> graphs, plot;
    Held<IStream> stream;
    ASSERT_EQ(mOpenOrCreateStorage(root, "Graphs", graphs.out()), S_OK);
    ASSERT_EQ(mOpenOrCreateStorage(graphs.get(), "MRGraph_12", plot.out()), S_OK);
    ASSERT_EQ(mOpenOrCreateStream(plot.get(), "MROptPlot", stream.out()), S_OK);
    STATSTG stat{};
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    ULARGE_INTEGER half;
    half.QuadPart = stat.cbSize.QuadPart / 2;
    ASSERT_EQ(stream->SetSize(half), S_OK);
  }
  root->Release();

  OpenProject();
  EXPECT_EQ(mGetWorkSpace()->mProjectMessages(),
            Lines{"* ERROR * Error attempting to open or read Graphics file. MRGraph 1"});
  EXPECT_EQ(mGetCurOptiPtr(), nullptr);
  EXPECT_TRUE(graphs_.order.empty());  // no window
  EXPECT_STREQ(mGetCurrentWorksheet()->title, "Runs");
  EXPECT_EQ(ColumnValues(1), (Values{4, 5}));
}

// A plot window whose record has no optimizer is left out without a message.
TEST_F(OptiPlotProjectTest, APlotWindowWithoutARecordIsLeftOut) {
  graphs_.graphs[graphs_.Add("MRGraph 1", "", nullptr)].optiPlot = true;
  SaveProject();
  EXPECT_EQ(mGetWorkSpace()->mProjectMessages(), Lines{});
  EXPECT_EQ(StoredPlot(), "");
}

}  // namespace
