// The pages of the life-data graphs as the scatter-plot drawer finds their layers
// when LTES and LTAB run: the items and attributes of each layer, the states
// each sets (log time axis, frame, legend), the shared fixed scales, and the
// values drawn. Survival and hazard values by hand: the problem 3 5 7 9 11 13 15
// censored at 7 and 13 has S = 6/7, 5/7, 15/28, 5/14, 0 at 3, 5, 9, 11, 15 and
// the empirical hazard 1/(n - d + 1) = 1/7, 1/6, 1/4, 1/3, 1 there. The
// annotation layer is read from the request LANNOT writes.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <span>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/tests/composition_capture_test_support.h"
#include "graph/engine/tests/sample_capture_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "stats/reliab/LifeGraphPages.h"
#include "stats/reliab/LifePlotSeam.h"
#include "stats/reliab/LifeRelationPage.h"
#include "worksheet/tests/session_state_test_support.h"

namespace life_graph_pages_test {

using compositiontest::CapturedGraph;
using compositiontest::CapturedItem;
using Lines = std::vector<std::string>;

double F(float v) { return static_cast<double>(v); }

// A layer as drawn, with the states the request does not carry.
struct Layer {
  CapturedGraph graph;
  INT4 xLog = 0, yLog = 0, noFrame = 0, noLegend = 0;
  double jitter[2] = {0, 0};
};

class LayerCapture : public GraphLayoutEngine {
 public:
  void drawPlot(INT4 panel) override {
    const graphopt::GraphOptionState& o = mGraphOptions();
    layers.push_back({compositiontest::CaptureGraph(panel), o.tick.logScale[0], o.tick.logScale[1],
                      o.switches.noFrame, o.legend.second[1], {o.other.plot[0], o.other.plot[1]}});
  }
  std::vector<Layer> layers;
};

// The session runs with the graph window library hosted, so that the layout
// pages open; the scatter-plot drawer is replaced by the capture.
class LifeGraphPagesTest : public samplecapture::SamplePlotTest {
 protected:
  void SetUp() override {
    samplecapture::SamplePlotTest::SetUp();
    use_.emplace(mGraphLayoutEngine, mSetGraphLayoutEngine, engine_);
  }
  void TearDown() override {
    use_.reset();
    samplecapture::SamplePlotTest::TearDown();
  }
  static Lines Run(const Lines& typed) {
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mTranscriptHost().SetFinalLine("STOP");
    MAINLOOP(Work());
    return mSessionTranscript();
  }
  static bool Shows(const Lines& lines, const std::string& text) {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  LayerCapture engine_;
  std::optional<ServiceOverride<GraphLayoutEngine>> use_;
};

const Lines kTwoProblems = {"SET C1", "3 5 7 9 11 13 15", "END", "SET C2", "1 1 0 1 1 0 1", "END",
                            "SET C3", "4 8 10 12 16 18 20", "END", "SET C4", "1 0 1 1 1 1 0", "END"};

Lines With(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void ExpectNear(std::span<const double> got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << what << " " << i;
}

// Every layer of a page has the fixed figure and data regions and the same scales.
void ExpectFixedGeometry(const std::vector<Layer>& layers) {
  ASSERT_FALSE(layers.empty());
  for (const Layer& l : layers) {
    const CapturedItem* figure = l.graph.Find(17);
    const CapturedItem* data = l.graph.Find(18);
    ASSERT_TRUE(figure && data);
    EXPECT_EQ(figure->fixed, (std::vector<double>{0, 1, 0, 1}));
    EXPECT_EQ(figure->List(112), (std::vector<double>{0}));
    EXPECT_EQ(data->fixed, (std::vector<double>{F(0.15f), F(0.80f), F(0.15f), F(0.82f)}));
    for (int a = 0; a < 2; ++a) {
      EXPECT_EQ(l.graph.userMin[a], layers[0].graph.userMin[a]);
      EXPECT_EQ(l.graph.userMax[a], layers[0].graph.userMax[a]);
      EXPECT_LT(l.graph.userMin[a], l.graph.userMax[a]);
    }
  }
  // One layer draws the frame.
  size_t frames = 0;
  for (const Layer& l : layers) frames += l.noFrame == 0 ? 1 : 0;
  EXPECT_EQ(frames, 1u);
}

// One problem, Weibull: the points layer (symbol 6, size 0.5, colour 1, no legend,
// no frame, log time axis), then the fitted line with the axes, the percent ticks
// and the grid.
TEST_F(LifeGraphPagesTest, OneProblemProbabilityPage) {
  Run(With(kTwoProblems, {"LTES C1;", "CENS C2;", "PPLO;", "BRIEF 0."}));
  ASSERT_FALSE(Failed());
  const std::vector<Layer>& L = engine_.layers;
  ASSERT_EQ(L.size(), 2u);
  ExpectFixedGeometry(L);
  const CapturedGraph& points = L[0].graph;
  EXPECT_EQ(points.window, "ProbPlot for C1");
  EXPECT_EQ(points.Codes(), (std::vector<INT4>{50, 17, 18}));
  EXPECT_EQ(points.Find(50)->fixed, (std::vector<double>{0, 0}));
  EXPECT_EQ(points.Find(50)->List(505), (std::vector<double>{6}));
  EXPECT_EQ(points.Find(50)->List(507), (std::vector<double>{0.5}));
  EXPECT_EQ(points.Find(50)->List(506), (std::vector<double>{1}));
  // The failures 3 5 9 11 15 (exact points of the modified Kaplan-Meier rule).
  ExpectNear(points.xs, {3, 5, 9, 11, 15}, "point times");
  EXPECT_EQ(L[0].xLog, 1);
  EXPECT_EQ(L[0].noFrame, 1);
  EXPECT_EQ(L[0].noLegend, 1);
  const CapturedGraph& line = L[1].graph;
  EXPECT_EQ(line.Codes(), (std::vector<INT4>{52, 17, 18, 26, 26, 28, 28, 30, 30}));
  EXPECT_EQ(line.Find(52)->List(103), (std::vector<double>{1}));
  EXPECT_EQ(line.Find(52)->List(104), (std::vector<double>{1}));
  EXPECT_EQ(line.Find(26, 0)->label, "Time to Failure");
  EXPECT_EQ(line.Find(26, 1)->label, "Percent");
  EXPECT_EQ(line.Find(28, 0)->fixed[1], 0);  // TICK 1 automatic
  // TICK 2 at the Weibull's main percents 1 2 3 5 10 20 ... 99 (15 ticks).
  EXPECT_EQ(line.Find(28, 1)->fixed[1], 15);
  EXPECT_EQ(line.Find(28, 1)->Option(1076), (std::vector<double>{F(-0.017f), 0}));
  EXPECT_EQ(line.Find(28, 1)->Option(281), (std::vector<double>{F(0.01f), F(0.005f)}));
  EXPECT_EQ(line.Find(30, 0)->List(103), (std::vector<double>{3}));
  EXPECT_EQ(line.Find(30, 1)->List(104), (std::vector<double>{14}));
  EXPECT_EQ(L[1].noFrame, 0);
  EXPECT_EQ(L[1].xLog, 1);
  // The time scale holds every point.
  EXPECT_LE(line.userMin[0], 3.0);
  EXPECT_GE(line.userMax[0], 15.0);
}

// Three problems: the points grouped by problem with the ten symbol types, five
// sizes and five colours and the legend; the lines grouped, solid, five colours,
// no legend; with CI the two bound layers.
TEST_F(LifeGraphPagesTest, SeveralProblemsProbabilityPage) {
  Run(With(kTwoProblems, {"SET C5", "2 6 9 12 14 19 25", "END", "SET C6", "1 1 1 0 1 1 1", "END", "LTES C1 C3 C5;",
                          "CENS C2 C4 C6;", "PPLO;", "CI;", "BRIEF 0."}));
  ASSERT_FALSE(Failed());
  const std::vector<Layer>& L = engine_.layers;
  ASSERT_EQ(L.size(), 4u);
  ExpectFixedGeometry(L);
  EXPECT_EQ(L[0].graph.window, "ProbPlot for C1-C5");
  const CapturedItem* symbols = L[0].graph.Find(50);
  ASSERT_TRUE(symbols);
  EXPECT_EQ(symbols->fixed[0], 1);  // one group column
  EXPECT_EQ(symbols->List(505), (std::vector<double>{6, 12, 16, 20, 23, 7, 13, 17, 21, 24}));
  EXPECT_EQ(symbols->List(507), (std::vector<double>{0.5, F(0.7f), F(0.7f), F(0.7f), F(0.7f)}));
  EXPECT_EQ(symbols->List(506), (std::vector<double>{1, 2, 4, 9, 12}));
  ASSERT_TRUE(L[0].graph.Find(19));
  EXPECT_EQ(L[0].graph.Find(19)->fixed, (std::vector<double>{kMissingValue, kMissingValue, kMissingValue, kMissingValue}));
  EXPECT_EQ(L[0].noLegend, 0);
  for (size_t k = 1; k < 4; ++k) {
    EXPECT_EQ(L[k].noLegend, 1) << k;
    EXPECT_EQ(L[k].graph.Find(19), nullptr) << k;
    const CapturedItem* line = L[k].graph.Find(52);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->fixed[0], 1);
    EXPECT_EQ(line->List(103), (std::vector<double>{1}));
    EXPECT_EQ(line->List(104), (std::vector<double>{1, 2, 4, 9, 12}));
  }
  // The bound layers draw the fitted percentiles' limits on the time axis, against
  // the line's quantiles: the lower limit lies below the fitted time.
  ASSERT_EQ(L[2].graph.xs.size(), L[1].graph.xs.size());
  EXPECT_EQ(L[2].graph.ys, L[1].graph.ys);
  for (size_t i = 0; i < L[1].graph.xs.size(); ++i) {
    EXPECT_LT(L[2].graph.xs[i], L[1].graph.xs[i]);
    EXPECT_GT(L[3].graph.xs[i], L[1].graph.xs[i]);
  }
}

// Kaplan-Meier survival with CI: the curve and both bounds drawn as steps on a
// linear time axis, the curve with the axes and no grid; one problem: no legend.
TEST_F(LifeGraphPagesTest, KaplanMeierSurvivalSteps) {
  Run(With(kTwoProblems, {"LTES C1;", "CENS C2;", "NOPA;", "KM;", "SPLO;", "CI;", "BRIEF 0."}));
  ASSERT_FALSE(Failed());
  const std::vector<Layer>& L = engine_.layers;
  ASSERT_EQ(L.size(), 3u);
  ExpectFixedGeometry(L);
  EXPECT_EQ(L[0].graph.window, "Nonparametric SurvPlot for C1");
  EXPECT_EQ(L[0].graph.Codes(), (std::vector<INT4>{52, 17, 18, 26, 26, 28, 28}));
  ExpectNear(L[0].graph.xs, {3, 5, 9, 11, 15}, "times");
  ExpectNear(L[0].graph.ys, {6.0 / 7, 5.0 / 7, 15.0 / 28, 5.0 / 14, 0.0}, "S");
  EXPECT_EQ(L[0].graph.Find(26, 1)->label, "Probability");
  for (const Layer& l : L) {
    ASSERT_FALSE(l.graph.Find(52)->Option(521).empty());
    EXPECT_EQ(l.graph.Find(52)->Option(521)[0], -1);
    EXPECT_EQ(l.xLog, 0);
    EXPECT_EQ(l.noLegend, 1);
  }
  // Greenwood at 9: se = (15/28) sqrt(1/(7 * 6) + 1/(6 * 5) + 1/(4 * 3)); limits
  // S -+ 1.959964 se. At 3 the upper limit 6/7 + 1.959964 (6/7) sqrt(1/42) = 1.116
  // is clipped to 1.
  const double z = 1.959963984540054, se = 15.0 / 28 * std::sqrt(1.0 / 42 + 1.0 / 30 + 1.0 / 12);
  EXPECT_NEAR(L[1].graph.ys[2], 15.0 / 28 - z * se, 1e-9);
  EXPECT_NEAR(L[2].graph.ys[2], 15.0 / 28 + z * se, 1e-9);
  EXPECT_EQ(L[2].graph.ys[0], 1.0);
  EXPECT_EQ(L[1].graph.xs, L[0].graph.xs);
}

// Empirical hazard of two problems: grouped curves with types 1 to 4 and the five
// colours, the legend on the curve layer, steps.
TEST_F(LifeGraphPagesTest, HazardOfTwoProblems) {
  Run(With(kTwoProblems, {"LTES C1 C3;", "CENS C2 C4;", "NOPA;", "KM;", "HPLO;", "BRIEF 0."}));
  ASSERT_FALSE(Failed());
  const std::vector<Layer>& L = engine_.layers;
  ASSERT_EQ(L.size(), 1u);
  ExpectFixedGeometry(L);
  const CapturedGraph& g = L[0].graph;
  EXPECT_EQ(g.window, "Nonparametric HazPlot for C1-C3");
  EXPECT_EQ(g.Codes(), (std::vector<INT4>{52, 17, 18, 19, 26, 26, 28, 28}));
  EXPECT_EQ(g.Find(52)->List(103), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(g.Find(52)->List(104), (std::vector<double>{1, 2, 4, 9, 12}));
  EXPECT_EQ(g.Find(26, 1)->label, "Rate");
  EXPECT_EQ(L[0].noLegend, 0);
  // Problem 1 first: 1/7, 1/6, 1/4, 1/3, 1; problem 2 (4 10 12 16 18 failing,
  // 8 and 20 censored): 1/7, 1/5, 1/4, 1/3, 1/2.
  ExpectNear(g.ys, {1.0 / 7, 1.0 / 6, 0.25, 1.0 / 3, 1.0, 1.0 / 7, 0.2, 0.25, 1.0 / 3, 0.5}, "hazard");
}

// HPLO with TURN in LTAB: the note, the parametric hazard page only (a smooth
// line), and PRTG with NOPL prints the tables and draws nothing.
TEST_F(LifeGraphPagesTest, TurnbullHazardNoteAndPrintedPoints) {
  const Lines data = {"SET C1", "0 10 10 20 20 30 40", "END", "SET C2", "10 20 20 30 30 40 50", "END"};
  const Lines out = Run(With(data, {"LTAB C1 C2;", "TURN;", "HPLO;", "BRIEF 0."}));
  EXPECT_TRUE(Shows(out, "* NOTE * Hazard plot not available with Turnbull method."));
  ASSERT_EQ(engine_.layers.size(), 1u);
  EXPECT_EQ(engine_.layers[0].graph.window, "Parametric HazPlot for C1");
  EXPECT_TRUE(engine_.layers[0].graph.Find(52)->Option(521).empty());
  engine_.layers.clear();
  qvxtest::FreshRecordsForTest();
  const Lines printed = Run(With(kTwoProblems, {"LTES C1;", "CENS C2;", "KM;", "SPLO;", "HPLO;", "PRTG;", "NOPL;",
                                                "BRIEF 0."}));
  EXPECT_TRUE(engine_.layers.empty());
  for (const char* title : {"Parametric Survival", "nonparametric Survival", "Parametric hazard", "nonparametric hazard"})
    EXPECT_TRUE(Shows(printed, title)) << title;
}

// With one problem the nonparametric survival page is annotated by the
// Kaplan-Meier mean 10.0714 (3 + 2(6/7) + 4(5/7) + 2(15/28) + 4(5/14)), median 11
// and IQR 15 - 5 also when a parametric graph is drawn beside it; the parametric
// page keeps the fitted distribution's characteristics.
TEST_F(LifeGraphPagesTest, NonparametricValuesBesideParametricGraphs) {
  struct Recorder : LifePlots {
    std::vector<LifePlotRequest> requests;
    std::vector<LifeProblemPlot> data;
    void LIFEPLOT(const LifePlotRequest& r, WorkArea&) override {
      requests.push_back(r);
      if (r.data) data = *r.data;
    }
  } recorder;
  ServiceOverride<LifePlots> plots(mLifePlots, mSetLifePlots, recorder);
  Run(With(kTwoProblems, {"LTES C1;", "CENS C2;", "KM;", "SPLO;", "BRIEF 0."}));
  ASSERT_EQ(recorder.requests.size(), 2u);
  EXPECT_EQ(recorder.requests[0].kind, kPlotParamSurvival);
  EXPECT_EQ(recorder.requests[1].kind, kPlotNpSurvival);
  EXPECT_EQ(recorder.requests[1].method, 1);
  EXPECT_EQ(recorder.requests[1].responses, (std::vector<INT4>{1}));
  EXPECT_EQ(recorder.requests[1].censoring.censColumns, (std::vector<INT4>{2}));
  ASSERT_EQ(recorder.data.size(), 1u);
  const LifeProblemPlot& d = recorder.data[0];
  EXPECT_NEAR(d.npMean, 3 + 2 * 6.0 / 7 + 4 * 5.0 / 7 + 2 * 15.0 / 28 + 4 * 5.0 / 14, 1e-9);
  EXPECT_EQ(d.npMedian, 11.0);
  EXPECT_EQ(d.npIqr, 10.0);
  EXPECT_TRUE(d.haveCharacteristics);
  ExpectNear(d.npSurvival.s, {6.0 / 7, 5.0 / 7, 15.0 / 28, 5.0 / 14, 0.0}, "S");
}

// LTAB's Turnbull survival page: for exact times 1 2 3 4 (start = end) the
// estimate is the empirical one, S = 3/4, 1/2, 1/4 at the upper ends of the first
// three innermost intervals, drawn as steps.
TEST_F(LifeGraphPagesTest, TurnbullSurvivalSteps) {
  Run({"SET C1", "1 2 3 4", "END", "SET C2", "1 2 3 4", "END", "LTAB C1 C2;", "TURN;", "NOPA;", "SPLO;", "BRIEF 0."});
  ASSERT_EQ(engine_.layers.size(), 1u);
  const CapturedGraph& g = engine_.layers[0].graph;
  EXPECT_EQ(g.window, "Nonparametric SurvPlot for C1");
  ExpectNear(g.xs, {1, 2, 3}, "times");
  ExpectNear(g.ys, {0.75, 0.5, 0.25}, "S");
  EXPECT_EQ(g.Find(52)->Option(521).at(0), -1);
}

// A multi-problem probability page needs a point in every problem: the note and
// no page; a page whose series are all empty is not drawn either.
TEST_F(LifeGraphPagesTest, PagesThatAreNotDrawn) {
  LifePage page;
  page.kind = 0;
  LifeSeries full;
  full.pointX = {1, 2}, full.pointY = {-1, 1}, full.lineX = {1, 2}, full.lineY = {-1, 1};
  page.series = {full, LifeSeries{}};
  page.labels = {"A", "B"};
  LIFEMPCMD(page, Work());
  EXPECT_FALSE(Failed());
  EXPECT_TRUE(engine_.layers.empty());
  EXPECT_TRUE(Shows(mSessionTranscript(), "* NOTE * When plotting multiple problems on a probability plot,"));
  EXPECT_TRUE(Shows(mSessionTranscript(), "       * each problem must have at least one plot point."));
  std::vector<LifeProblemPlot> plots(1);
  LifePlotRequest r;
  r.kind = kPlotParamSurvival;
  r.data = &plots;
  r.responses = {1};
  mLifePlots().LIFEPLOT(r, Work());
  EXPECT_FALSE(Failed());
  EXPECT_TRUE(engine_.layers.empty());
}

// A page the work area cannot hold is message 29 (severity 4) and no layer is
// drawn: 2,000 curve points need 500 + 6 x 2,000 words, and about 5,000 are left.
TEST_F(LifeGraphPagesTest, PageThatDoesNotFit) {
  LifePage page;
  page.kind = 4;
  LifeSeries s;
  for (int i = 0; i < 2000; ++i) s.lineX.push_back(i), s.lineY.push_back(1.0 - i / 2000.0);
  page.series = {s};
  INT4 index = 0;
  WRKGET(WRKFRE(Work()) - 5000, kWorkDoubles, index, Work());
  ASSERT_FALSE(Failed());
  LSURVPG(page, Work());
  EXPECT_TRUE(Failed());
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kInsufficientStorage);
  EXPECT_EQ(mErrorState().ERSEV[0], 4);
  EXPECT_TRUE(engine_.layers.empty());
}

// The annotation: window title, three title lines with their sizes and offsets,
// and one problem's table at x 0.815 (labels) and 0.91 (values).
TEST_F(LifeGraphPagesTest, Annotation) {
  LifePage page;
  page.window = "ProbPlot for C1";
  page.title = "Probability Plot for C1";
  page.method = "Weibull Distribution";
  page.censoring = "   ";
  page.series.resize(1);
  page.table = {{"Shape   ", " 2.0000", 0.78}, {"Scale   ", " 50.000", 0.75}};
  CAOPEN(-1, Work());
  LANNOT(page, Work());
  ASSERT_FALSE(Failed());
  std::vector<CapturedItem> items;
  for (const requesttest::Item& item : requesttest::Items(Work())) items.push_back(compositiontest::CaptureItem(Work(), item));
  CACLOSE(Work());
  ASSERT_EQ(items.size(), 7u);
  const struct {
    const char* text;
    double size, dy;
  } titles[] = {{"Probability Plot for C1", F(1.1f), F(-0.015f)}, {"Weibull Distribution", F(0.8f), F(-0.065f)},
                {" ", F(0.8f), F(-0.105f)}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i].code, 34);
    EXPECT_EQ(items[i].text, titles[i].text);
    EXPECT_EQ(items[i].List(1072), (std::vector<double>{titles[i].size}));
    EXPECT_EQ(items[i].Option(1076), (std::vector<double>{0, titles[i].dy}));
  }
  const struct {
    double x, y;
    const char* text;
  } texts[] = {{F(0.815f), 0.78, "Shape"}, {F(0.815f), 0.75, "Scale"}, {F(0.91f), 0.78, " 2.0000"},
               {F(0.91f), 0.75, " 50.000"}};
  for (size_t i = 0; i < 4; ++i) {
    const CapturedItem& t = items[3 + i];
    EXPECT_EQ(t.code, 45);
    EXPECT_EQ(t.fixed[0], texts[i].x);
    EXPECT_EQ(t.fixed[1], texts[i].y);
    EXPECT_EQ(t.text, texts[i].text);
    EXPECT_EQ(t.List(1072), (std::vector<double>{F(0.7f)}));
  }
}

// A relation page of one problem with two percentile lines (10% and 50%) on a log
// time axis, its failure points and the bounds of the second line only: the
// percentile layer draws the frame, the grid and the legend of the percentiles;
// the points are jittered (0, 0.0125); a time of 0 on a line is not drawn.
LifeRelationPage OneProblemRelation() {
  LifeRelationPage page;
  page.problems = 1, page.lines = 2;
  page.percentLabels = {"10%  ", "50%  "};
  page.lineTime = {{0.0, 20.0, 40.0}, {50.0, 100.0, 200.0}};
  page.lineStress = {{1, 2, 3}, {1, 2, 3}};
  page.lower = {{1, 1, 1}, {40.0, 80.0, 150.0}};
  page.upper = {{1, 1, 1}, {60.0, 130.0, 260.0}};
  page.failureTimes = true;
  page.failTime = {{45.0, 90.0}}, page.failStress = {{1, 2}};
  page.window = "RelPlot for C1", page.title = "Relation Plot for C1";
  page.method = "Weibull Distribution", page.censoring = "Complete Data";
  page.xLabel = "Stress", page.yLabel = "Time to Failure";
  page.ranges = {0.5, 3.5, 10.0, 1000.0};
  page.timeLog = true;
  page.confidence = true, page.singleBound = 1, page.boundLine = 2;
  page.lineColours = {1, 2}, page.lineTypes = {1, 2};
  page.labels = {"C1"};
  page.jitter = 0.0125;
  return page;
}

TEST_F(LifeGraphPagesTest, RelationPageOfOneProblem) {
  LRELPG(OneProblemRelation(), Work());
  ASSERT_FALSE(Failed());
  const std::vector<Layer>& L = engine_.layers;
  ASSERT_EQ(L.size(), 4u);
  ExpectFixedGeometry(L);
  const CapturedGraph& lines = L[0].graph;
  EXPECT_EQ(lines.window, "RelPlot for C1");
  EXPECT_EQ(lines.Codes(), (std::vector<INT4>{52, 17, 18, 19, 26, 26, 28, 28, 30, 30}));
  EXPECT_EQ(lines.Find(52)->fixed[0], 1);  // grouped by percentile
  EXPECT_EQ(lines.Find(52)->List(103), (std::vector<double>{1, 2}));
  EXPECT_EQ(lines.Find(52)->List(104), (std::vector<double>{1, 2}));
  EXPECT_EQ(L[0].noLegend, 0);
  EXPECT_EQ(L[0].yLog, 1);
  EXPECT_EQ(L[0].xLog, 0);
  ExpectNear(lines.xs, {1, 2, 3, 1, 2, 3}, "stress");
  ExpectNear(lines.ys, {kMissingValue, 20, 40, 50, 100, 200}, "time");
  const CapturedGraph& points = L[1].graph;
  EXPECT_EQ(points.Find(50)->List(505), (std::vector<double>{6}));
  ExpectNear(points.ys, {45, 90}, "failures");
  EXPECT_EQ(L[1].jitter[0], 0.0);
  EXPECT_EQ(L[1].jitter[1], 0.0125);
  EXPECT_EQ(L[1].noLegend, 1);
  // Only the 50% line has bounds.
  ExpectNear(L[2].graph.ys, {40, 80, 150}, "lower");
  ExpectNear(L[3].graph.ys, {60, 130, 260}, "upper");
  ExpectNear(L[2].graph.xs, {1, 2, 3}, "bound stress");
}

// Two problems: the lines grouped by problem, then percentile; the legend layer
// last (scales fixed at -10, grouped by problem, their first lines' types and
// colours); the "Percentiles" table in the annotation. Without a failure point in
// a problem the note and no page; wrong attribute arrays abandon the command.
TEST_F(LifeGraphPagesTest, RelationPageOfTwoProblems) {
  LifeRelationPage page = OneProblemRelation();
  page.problems = 2;
  page.lineTime.insert(page.lineTime.end(), {{30.0, 60.0, 90.0}, {70.0, 140.0, 280.0}});
  page.lineStress.insert(page.lineStress.end(), {{1, 2, 3}, {1, 2, 3}});
  page.lower.insert(page.lower.end(), {{1, 1, 1}, {60.0, 120.0, 240.0}});
  page.upper.insert(page.upper.end(), {{1, 1, 1}, {80.0, 160.0, 320.0}});
  page.failTime.push_back({70.0}), page.failStress.push_back({3});
  page.lineColours = {1, 1, 2, 2}, page.lineTypes = {1, 2, 1, 2};
  page.labels = {"C1", "C3"};
  page.tableX[0] = 0.82, page.tableX[1] = 0.9;
  for (int i = 0; i < 6; ++i) page.tableY[i] = 0.5 + 0.03 * i;
  LRELPG(page, Work());
  ASSERT_FALSE(Failed());
  const std::vector<Layer>& L = engine_.layers;
  ASSERT_EQ(L.size(), 5u);
  EXPECT_EQ(L[0].graph.Find(52)->fixed[0], 2);
  EXPECT_EQ(L[0].noLegend, 1);
  EXPECT_EQ(L[1].noLegend, 0);
  EXPECT_EQ(L[1].graph.Find(50)->List(505).size(), 10u);
  ExpectNear(L[2].graph.ys, {40, 80, 150, 60, 120, 240}, "lower of both problems");
  const Layer& legend = L[4];
  EXPECT_EQ(legend.graph.Codes(), (std::vector<INT4>{52, 18, 19}));
  EXPECT_EQ(legend.graph.Find(52)->List(103), (std::vector<double>{1, 1}));
  EXPECT_EQ(legend.graph.Find(52)->List(104), (std::vector<double>{1, 2}));
  for (int a = 0; a < 2; ++a) {
    EXPECT_EQ(legend.graph.userMin[a], -10.0);
    EXPECT_EQ(legend.graph.userMax[a], -10.0);
  }
  EXPECT_EQ(legend.noLegend, 0);
  EXPECT_EQ(legend.noFrame, 1);

  CAOPEN(-1, Work());
  LRANNOT(page, Work());
  std::vector<CapturedItem> items;
  for (const requesttest::Item& item : requesttest::Items(Work())) items.push_back(compositiontest::CaptureItem(Work(), item));
  CACLOSE(Work());
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[3].text, "Percentiles");
  EXPECT_EQ(items[3].fixed[1], page.tableY[5]);
  EXPECT_EQ(items[4].text, "10%");
  EXPECT_EQ(items[5].text, "50%");
  EXPECT_EQ(items[5].fixed[0], 0.82);
  EXPECT_EQ(items[5].fixed[1], page.tableY[1]);

  engine_.layers.clear();
  page.failTime[1].clear();
  LRELPG(page, Work());
  EXPECT_FALSE(Failed());
  EXPECT_TRUE(engine_.layers.empty());
  EXPECT_TRUE(Shows(mSessionTranscript(), "* NOTE * When plotting failure times on a relation plot,"));
  EXPECT_TRUE(Shows(mSessionTranscript(), "       * interval censored observation."));
  page.failTime[1] = {70.0};
  page.lineTypes.pop_back();
  LRELPG(page, Work());
  EXPECT_TRUE(Failed());
  EXPECT_TRUE(engine_.layers.empty());
}

}  // namespace life_graph_pages_test
