// The command text of the design plot dialogs, written by hand from the rules: a
// factorial plot refits each response's last model storing its means in the
// highest free columns and calls its macro; a response-surface plot refits the
// response storing its quadratic in the highest free column and draws it with the
// hold values in the plot's units; the overlaid contour plot and the robust-design
// call follow their fixed subcommand order. The response optimizer refits each
// selected response into the scratch columns from C1000 down and writes its
// MROptimize command (the worked example of its rules and their edge cases).
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <set>

#include "doe/design/DesignTerms.h"
#include "doe/design/ModelList.h"
#include "doe/dialogs/AnalyzeCommandText.h"
#include "doe/dialogs/GeneratedText.h"
#include "doe/dialogs/MROptCommandText.h"
#include "doe/dialogs/PlotCommandText.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/DOEHolder.h"

namespace plottext_test {

// Columns C1 to lastColumn in use, and any listed beside them; no names.
class FakeSpace : public DOEColumnSpace {
 public:
  bool NameInUse(const std::string& name) override { return names.count(name) > 0; }
  INT4 LastColumnInUse() override { return lastInUse ? lastInUse : lastColumn; }
  INT4 LastMatrixInUse() override { return 0; }
  bool ColumnInUse(INT4 c) override { return c <= lastColumn || used.count(c) > 0; }
  std::set<INT4> used;
  std::set<std::string> names;
  INT4 lastColumn = 8;
  INT4 lastInUse = 0;  // when set, the last column in use the space reports
};

class PlotText : public ::testing::Test {
 protected:
  void SetUp() override {
    mDOECurrent() = DOECurrentState{};
    mDOEHolderInit(&holder);
  }
  void TearDown() override { mDOEHolderFree(&holder); }

  // A stored 3-factor full factorial (factors in C5 to C7, A from 10 to 20, B
  // from 0.5 to 1.5, C coded) analysed for C8 with A, B, C and AB in the model.
  void Factorial() {
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u2Factors = 3;
    d.u2Runs = 8;
    mDOEResetFactorEntries(d);
    d.aFactor[0].dLow = 10, d.aFactor[0].dHigh = 20;
    d.aFactor[1].dLow = 0.5, d.aFactor[1].dHigh = 1.5;
    strcpy(d.szVersion, kDOEVersion2);
    mDOEFreshAnalysisSettings(mDOECurrentAnalysis(), 0);
    mDOEInitTermList(holder, false);  // A B C AB AC BC ABC
    DOEAnalysisSettings& a = mDOECurrentAnalysis();
    for (INT4 i = 4; i < 7; ++i) a.abInModel[i] = 0;
    Analysed(8);
  }
  // A central composite design of 2 factors (C4 and C5, A from 10 to 20, B from
  // 100 to 200): terms A B AA BB AB, all in the model.
  void Surface() {
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u4DesignKind = kDOECentralComposite;
    d.u2Factors = 2;
    mDOEResetFactorEntries(d);
    d.aFactor[0].dLow = 10, d.aFactor[0].dHigh = 20;
    d.aFactor[1].dLow = 100, d.aFactor[1].dHigh = 200;
    mDOEFreshAnalysisSettings(mDOECurrentAnalysis(), 0);
    mDOEInitTermList(holder, true);
  }
  // Records the current analysis as the model of the response.
  void Analysed(UINT4 response) {
    DOEAnalysisSettings& a = mDOECurrentAnalysis();
    a.u4Responses = 1;
    a.au4Response[0] = response;
    const bool factorial = mDOECurrentDesign().u4DesignKind <= kDOEPlackettBurman;
    auto& list = factorial ? holder.factorialModels : holder.surfaceModels;
    if (!list) list = std::make_unique<DOEStoredModelList>();
    ASSERT_EQ(mDOEModelListRecord(holder, *list), MTRUE);
  }
  static DOEFactPlotSettings FactPlot(UINT4 kind, bool fitted) {
    DOEFactPlotSettings p;
    memset(&p, 0, sizeof p);
    p.u4PlotKind = kind;
    strcpy(p.szResponses, "C8");
    p.u4Responses = 1;
    p.u4ResponseCol[0] = 8;
    p.u4FactorsChosen = 2;
    p.bDrawPlot = 1;
    p.bFactorChosen[0] = p.bFactorChosen[1] = 1;
    p.bFittedMeans = fitted ? 1 : 0;
    return p;
  }
  static DOERSPlotSettings RSPlot() {
    DOERSPlotSettings p;
    memset(&p, 0, sizeof p);
    p.u2Response = 6;
    p.u2XFactor = 1;
    p.u2YFactor = 2;
    p.dHold[0] = 12.5;
    p.dHold[1] = 175;
    p.bDrawPlot = 1;
    return p;
  }

  DOEHolder holder;
  FakeSpace space;
  ServiceOverride<DOEColumnSpace> installed{mDOEColumnSpace, mSetDOEColumnSpace, space};
};

// The refit keeps the analysed model: the interactions left out of it (AC, BC,
// ABC) stay out; the means go to the highest free column and are erased after.
// The refit gives the levels of every factor of its model (C's -1 1 too, though
// the plot shows A and B only): FFactorial refuses a LEVELS list shorter than
// the model's factors.
TEST_F(PlotText, MainEffectsWithFittedMeans) {
  Factorial();
  DOEFactPlotSettings plot = FactPlot(0, true);
  plot.bYMin = 1;
  plot.dYMin = 2.25;
  strcpy(plot.szTitle, "Main");
  const auto texts = mDOEGLMCommandTexts(holder, "%FFMain ", plot);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0],
            "FFactorial C8 = C5 C6 C7 C5*C6;\n"
            "  Means C5 C6;\n"
            "  InUnit 1;\n"
            "  Levels 10 20 0.5 1.5 -1 1;\n"
            "  CTPT C3;\n"
            "  SMeans C1000;\n"
            "  Brief 0.\n");
  EXPECT_EQ(texts[1],
            "%FFMain C5 C6;\n"
            "  Resp C8;\n"
            "  LSMeans C1000;\n"
            "  InUnit 1;\n"
            "  Levels 10 20 0.5 1.5 -1 1;\n"
            "  CTPT C3;\n"
            "  YMin 2.25;\n"
            "  Title \"Main\".\n"
            "Erase C1000.\n");
}

// A factorial model's terms continue on a new line after " &" before a term that
// would pass 80 characters: after 61 characters, C5 C6 C7 C5*C6 reach 76 and
// C5*C7 would reach 82.
TEST_F(PlotText, LongFactorialModelLineIsContinued) {
  Factorial();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  for (INT4 i = 4; i < 7; ++i) a.abInModel[i] = 1;
  Analysed(8);
  DOECommandText text;
  text.Put(std::string(60, 'x') + " ");
  ASSERT_TRUE(mDOEModelListWriteTerms(text, holder, holder.factorialModels.get(), 8));
  EXPECT_EQ(text.Text(), std::string(60, 'x') + " C5 C6 C7 C5*C6 &\nC5*C7 C6*C7 C5*C6*C7;\n");
  DOECommandText none;
  EXPECT_FALSE(mDOEModelListWriteTerms(none, holder, holder.factorialModels.get(), 9));
  EXPECT_EQ(none.Text(), "");
}

TEST_F(PlotText, MeansSubcommandByPlotKind) {
  Factorial();
  space.used = {1000};  // the means go to the next free column down
  const struct {
    UINT4 kind;
    const char* means;
  } cases[] = {
      {0, "  Means C5 C6;\n"},
      {1, "  Means ( C5 C6 )2;\n"},
      {2, "  Means C5*C6;\n"},
  };
  for (const auto& c : cases) {
    const auto texts = mDOEGLMCommandTexts(holder, "%FFInt ", FactPlot(c.kind, true));
    ASSERT_EQ(texts.size(), 2u) << c.kind;
    EXPECT_NE(texts[0].find(c.means), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("  SMeans C999;\n"), std::string::npos) << texts[0];
  }
}

TEST_F(PlotText, DataMeansNeedNoFitAndNoFreeColumn) {
  Factorial();
  DOEFactPlotSettings plot = FactPlot(1, false);
  plot.bFullMatrix = 1;
  const auto texts = mDOEGLMCommandTexts(holder, "%FFInt ", plot);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0],
            "%FFInt C5 C6;\n"
            "  Resp C8;\n"
            "  InUnit 1;\n"
            "  Levels 10 20 0.5 1.5 -1 1;\n"
            "  CTPT C3;\n"
            "  Full.\n");
}

// A response that was never analysed has no model: nothing is built, rather than
// refitting it with another response's model.
TEST_F(PlotText, ResponseWithoutModelBuildsNothing) {
  Factorial();
  DOEFactPlotSettings plot = FactPlot(0, true);
  plot.u4ResponseCol[0] = 9;
  EXPECT_TRUE(mDOEGLMCommandTexts(holder, "%FFMain ", plot).empty());
  Surface();
  DOERSPlotSettings rs = RSPlot();
  EXPECT_TRUE(mDOERSPlotCommandTexts(holder, "RSContour", rs).empty());
}

TEST_F(PlotText, ContourInCodedUnits) {
  Surface();
  Analysed(6);
  DOERSPlotSettings plot = RSPlot();
  plot.bCoded = 1;
  plot.u4ContourMode = 1;
  strcpy(plot.szContourLevels, "5");
  plot.bBlackLines = 1;
  plot.bXMin = 1;
  plot.dXMin = -1;
  strcpy(plot.szTitle, "Yield");
  const auto texts = mDOERSPlotCommandTexts(holder, "RSContour", plot);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0],
            "RSRegress C6 = C4 C5 C4*C4 C5*C5 C4*C5;\n"
            "  Quadratic C1000;\n"
            "Brief 0.\n");
  // Hold values coded: 1 - 2 (20 - 12.5) / 10 = -0.5 and 1 - 2 (200 - 175) / 100 = 0.5.
  EXPECT_EQ(texts[1],
            "RSContour C6 C1000;\n"
            "  Hold -0.5 0.5;\n"
            "  NLevels 5;\n"
            "  Connect;\n"
            "  Type 1;\n"
            "  Color 1;\n"
            "  Minimum 1 -1;\n"
            "  Single C4 C5;\n"
            "  Title \"Yield\".\n");
  EXPECT_EQ(mDOECurrent().marks.plotColumn, 1000);
  EXPECT_EQ(mDOECurrent().marks.contourUnits, kDOECoded);
}

// Hold settings of factors 8 and up come from beside the record: a 9-factor
// central composite design (every factor from 0 to 10) whose model holds the terms
// of A, H and J; the record holds A at 1, the values beside it H at 8.5 and J at
// 9.5. A block written without them holds H and J at the middle, 5.
TEST_F(PlotText, HoldSettingsPastTheSeventhFactor) {
  DOEDesign& d = mDOECurrentDesign();
  mDOEResetDesign(d);
  d.u4DesignKind = kDOECentralComposite;
  d.u2Factors = 9;
  mDOEResetFactorEntries(d);
  for (int f = 0; f < 9; ++f) d.aFactor[f].dLow = 0, d.aFactor[f].dHigh = 10;
  mDOEFreshAnalysisSettings(mDOECurrentAnalysis(), 0);
  mDOEInitTermList(holder, true);
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  for (INT4 i = 0; i < d.i4Terms; ++i) {
    bool inside = true;
    for (INT4 f : mDOETermFactors(d.ai4Term[i])) inside = inside && (f == 1 || f == 8 || f == 9);
    a.abInModel[i] = inside ? 1 : 0;
  }
  Analysed(20);
  space.lastColumn = 20;
  DOERSPlotSettings plot = RSPlot();
  plot.u2Response = 20;
  plot.dHold[0] = 1;
  plot.u2XFactor = 1;
  plot.u2YFactor = 8;
  const auto with = mDOERSPlotCommandTexts(holder, "RSContour", plot, {8.5, 9.5});
  ASSERT_EQ(with.size(), 2u);
  EXPECT_NE(with[1].find("  Hold 1 8.5 9.5;\n"), std::string::npos) << with[1];
  const auto without = mDOERSPlotCommandTexts(holder, "RSContour", plot);
  ASSERT_EQ(without.size(), 2u);
  EXPECT_NE(without[1].find("  Hold 1 5 5;\n"), std::string::npos) << without[1];
  // The block keeps them after the record and gives them back.
  const DOEBlock block = mDOERSPlotBlock(plot, {8.5, 9.5});
  EXPECT_EQ(block.size(), sizeof(DOERSPlotSettings) + 16);
  EXPECT_EQ(mDOERSPlotExtraHold(block), (std::vector<double>{8.5, 9.5}));
  EXPECT_DOUBLE_EQ(mDOERSPlotHold(mDOERSPlotFromBytes(block), mDOERSPlotExtraHold(block), 9, -1), 9.5);
  EXPECT_DOUBLE_EQ(mDOERSPlotHold(plot, {}, 9, -1), -1);
}

TEST_F(PlotText, SurfaceInUncodedUnitsFromTheHolder) {
  Surface();
  Analysed(6);
  DOERSPlotSettings plot = RSPlot();
  plot.u4PlotKind = 1;
  plot.u4ContourMode = 2;
  strcpy(plot.szContourLevels, "1 2 3");
  plot.u2WireColor = 1;
  plot.u2SurfaceColor = 4;
  plot.bAllPairs = 1;
  plot.bLineTypes = 1;
  holder.plots[4] = mDOERSPlotBytes(plot);
  const auto texts = mDOEPlotCommandTexts(holder);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1],
            "RSSurface C6 C1000;\n"
            "  Hold 12.5 175;\n"
            "  Levels 1 2 3;\n"
            "  Surface;\n"
            "  EColor 1;\n"
            "  Color 4;\n"
            "  AllPairs.\n");
  EXPECT_TRUE(mDOECurrent().marks.surface);
  EXPECT_FALSE(mDOECurrent().marks.contour);
  EXPECT_EQ(mDOECurrent().marks.surfaceUnits, kDOEUncoded);
}

TEST_F(PlotText, NoFreeColumnQueuesNothing) {
  Surface();
  Analysed(6);
  space.lastColumn = 1000;
  qvxtest::PromptRecorder boxes;
  EXPECT_TRUE(mDOERSPlotCommandTexts(holder, "RSContour", RSPlot()).empty());
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Not enough free columns available.  Erase unnecessary columns and try again.");
}

TEST_F(PlotText, OverlaidContourOfTwoResponses) {
  Surface();
  Analysed(6);
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  a.abInModel[1] = a.abInModel[3] = a.abInModel[4] = 0;  // C7: A and AA only
  Analysed(7);
  DOERSPlotSettings plot = RSPlot();
  plot.u4PlotKind = 2;
  plot.u4Responses = 2;
  plot.u4ResponseCol[0] = 6;
  plot.u4ResponseCol[1] = 7;
  plot.dLowContour[0] = 1, plot.dHighContour[0] = 2;
  plot.dLowContour[1] = 3.5, plot.dHighContour[1] = 4;
  plot.bYMax = 1;
  plot.dYMax = 180;
  const auto texts = mDOEOverlaidContourTexts(holder, plot);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "RSRegress C6 = C4 C5 C4*C4 C5*C5 C4*C5;\n  Quadratic C9;\n  Brief 0.\n");
  EXPECT_EQ(texts[1], "RSRegress C7 = C4 C4*C4;\n  Quadratic C10;\n  Brief 0.\n");
  EXPECT_EQ(texts[2],
            "%OverCont;\n"
            "  Response C6 C7;\n"
            "  Quadratic C9 - C10;\n"
            "  Factors C4 C5;\n"
            "  Lv1 1 2;\n"
            "  Lv2 3.5 4;\n"
            "  Hold 12.5 175;\n"
            "  Single C4 C5;\n"
            "  YMaximum 180;\n"
            "  CleanUp.\n");
}

TEST_F(PlotText, RobustDesignCall) {
  Factorial();
  strcpy(mDOECurrentAnalysis().szResponses, "C9-C10");
  std::vector<unsigned char> description(kDOEDefinitionSize, 0);
  auto word = [&description](size_t i, UINT4 v) { memcpy(description.data() + 4 * i, &v, 4); };
  word(0, 3);    // an array
  word(1, 1);    // nominal is best, first form
  word(696, 1);  // signal-to-noise graph
  word(700, 1);  // store signal-to-noise ratios
  word(701, 1);  // and means
  strcpy(reinterpret_cast<char*>(description.data() + 224), "C1 C2");
  holder.customDefinition = description;
  space.lastColumn = 10;
  const auto texts = mDOERobustCommandTexts(holder);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0],
            "Name C11 'SNRA1' C12 'MEAN1'\n"
            "%Robust;\n"
            "  Response C9 - C10;\n"
            "  Inner C1 C2;\n"
            "  NOM1;\n"
            "  GSN;\n"
            "  SNRatio 'SNRA1';\n"
            "  Means 'MEAN1'.\n");
}

// Memory that runs out while generated text is built: "Out of memory." is shown,
// the answer is 0 and the marks the build had set are put back; a build that
// finishes answers its own answer and keeps its marks.
TEST(GeneratedTextGuard, MemoryRunningOutShowsTheMessageAndPutsTheMarksBack) {
  mDOECurrent() = DOECurrentState{};
  mDOECurrent().marks.rsFit = true;
  qvxtest::PromptRecorder boxes;
  const MBOOL refused = mDOEBuildGuarded([]() -> MBOOL {
    mDOECurrent().marks.contour = true;
    mDOECurrent().marks.plotColumn = 1000;
    throw std::bad_alloc();
  });
  EXPECT_EQ(refused, MFALSE);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Out of memory.");
  const DOEMarks& marks = mDOECurrent().marks;
  EXPECT_TRUE(marks.rsFit);
  EXPECT_FALSE(marks.contour);
  EXPECT_EQ(marks.plotColumn, 0);

  const MBOOL built = mDOEBuildGuarded([] {
    mDOECurrent().marks.surface = true;
    return MTRUE;
  });
  EXPECT_EQ(built, MTRUE);
  EXPECT_TRUE(mDOECurrent().marks.surface);
  EXPECT_EQ(boxes.count(), 1u);
  mDOECurrent() = DOECurrentState{};
}

// ------------------------------------------------------ the optimizer's text

// The optimizer's worked example: C7 maximized (lower 50, target 80) and C8 on
// target 10 within 8 to 12, weights and importances 1, the desirability stored
// and the optimization plot on, in a central composite design (factors C4 and
// C5) whose responses were analysed with every term.
class OptimizeText : public PlotText {
 protected:
  void SetUp() override {
    PlotText::SetUp();
    Surface();
    Analysed(7);
    Analysed(8);
    settings.responses.push_back(Goal(7, 3, "50", "80", ""));
    settings.responses.push_back(Goal(8, 2, "8", "10", "12"));
    settings.i4ResponseCount = 2;
    settings.bStoreDesirability = 1;
    settings.bOptimizationPlot = 1;
  }
  static MROptResponse Goal(UINT4 column, INT4 goal, const char* lower, const char* target, const char* upper) {
    MROptResponse r = mMROptResponseDefaults(column, "");
    r.i4Goal = goal;
    mMROptSetText(r.szLower, lower);
    mMROptSetText(r.szTarget, target);
    mMROptSetText(r.szUpper, upper);
    return r;
  }
  MROptCommandTexts Build(MBOOL custom = MFALSE) { return mMROptCommandTexts(holder, settings, custom); }
  static bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

  MROptSettings settings;
};

// The worked example's MROptimize command up to its last required subcommand.
const std::string kExampleCommand =
    "MROptimize C7 C8;\n"
    "  Quadratics C1000 C999;\n"
    "  Goal 3 2;\n"
    "  Minaccept 50 8;\n"
    "  Target 80 10;\n"
    "  Maxaccept 80 12;\n"
    "  UTWeight 1 1;\n"
    "  Importance 1 1";

TEST_F(OptimizeText, TheWorkedExample) {
  const MROptCommandTexts built = Build();
  EXPECT_EQ(built.scratch, (std::vector<INT4>{1000, 999}));
  ASSERT_EQ(built.texts.size(), 3u);
  EXPECT_EQ(built.texts[0], "RSRegress C7 = C4 C5 C4*C4 C5*C5 C4*C5;\n  Quadratic C1000;\n  Brief 0.\n");
  EXPECT_EQ(built.texts[1], "RSRegress C8 = C4 C5 C4*C4 C5*C5 C4*C5;\n  Quadratic C999;\n  Brief 0.\n");
  EXPECT_EQ(built.texts[2], "Name C9 'DESIR1'.\n" + kExampleCommand + ";\n  DStore 'DESIR1';\n  OptiPlot.\n");
  EXPECT_TRUE(built.optimizerCommand);
}

// Without storage there is no Name line, no DStore and no DESIR name at all; with
// no plot and no start either, Importance carries the period. DESIR1 taken gives
// DESIR2.
TEST_F(OptimizeText, TheLastSubcommandCarriesThePeriod) {
  settings.bStoreDesirability = 0;
  settings.bOptimizationPlot = 0;
  settings.bContourPlot = 1;  // no desirability to plot
  const MROptCommandTexts bare = Build();
  ASSERT_EQ(bare.texts.size(), 3u);
  EXPECT_EQ(bare.texts[2], kExampleCommand + ".\n");
  settings.bStoreDesirability = 1;
  settings.bContourPlot = 0;
  space.names = {"DESIR1"};
  const MROptCommandTexts second = Build();
  ASSERT_EQ(second.texts.size(), 3u);
  EXPECT_TRUE(Has(second.texts[2], "Name C9 'DESIR2'.\n"));
  EXPECT_TRUE(Has(second.texts[2], "  Importance 1 1;\n  DStore 'DESIR2'.\n"));
}

// A minimize goal sends its target as the minimum acceptable value and its upper
// value as the maximum; a maximize goal its lower value and its target. The
// values go out as typed.
TEST_F(OptimizeText, BoundsByGoal) {
  settings.responses[0] = Goal(7, 1, "", "60", "70.50");
  settings.responses[1] = Goal(8, 3, "-1e2", "+3", "99");
  mMROptSetText(settings.responses[1].szWeight, "0.1");
  mMROptSetText(settings.responses[1].szImportance, "10");
  const std::string text = Build().texts.at(2);
  EXPECT_TRUE(Has(text, "  Goal 1 3;\n  Minaccept 60 -1e2;\n  Target 60 +3;\n  Maxaccept 70.50 +3;\n"
                        "  UTWeight 1 0.1;\n  Importance 1 10;\n"))
      << text;
}

// Blocks only for the response whose model has them: the design's Blocks column
// (C3), or the custom design's own (word 52 of its description).
TEST_F(OptimizeText, BlocksOnlyForAModelWithBlocks) {
  holder.surfaceModels->entries[1].firstOption = 1;  // C8's model has blocks
  const MROptCommandTexts built = Build();
  ASSERT_EQ(built.texts.size(), 3u);
  EXPECT_FALSE(Has(built.texts[0], "Blocks"));
  EXPECT_EQ(built.texts[1], "RSRegress C8 = C4 C5 C4*C4 C5*C5 C4*C5;\n  Blocks C3;\n  Quadratic C999;\n  Brief 0.\n");
}

// Starting values of factors that no selected model holds are left out: both
// models here hold A only.
TEST_F(OptimizeText, StartLeavesOutFactorsNoModelHolds) {
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  a.abInModel[1] = a.abInModel[3] = a.abInModel[4] = 0;  // A and AA
  Analysed(7);
  Analysed(8);
  settings.bStartValues = 1;
  settings.startValues = {"0.5", "-0.25"};
  const std::string text = Build().texts.at(2);
  EXPECT_TRUE(Has(text, "  Importance 1 1;\n  Start 0.5;\n  DStore 'DESIR1';\n")) << text;
  settings.bStartValues = 0;
  EXPECT_FALSE(Has(Build().texts.at(2), "Start"));
}

// The desirability's plots, the Y axis's factor column first.
TEST_F(OptimizeText, ContourAndSurfacePlotsOfTheStoredDesirability) {
  settings.bOptimizationPlot = 0;
  settings.bContourPlot = settings.bSurfacePlot = 1;
  settings.i4ContourX = 0, settings.i4ContourY = 1;
  settings.i4SurfaceX = 1, settings.i4SurfaceY = 0;
  const std::string text = Build().texts.at(2);
  const std::string plots =
      "  DStore 'DESIR1'.\n"
      "ContourPlot 'DESIR1'*C5*C4;\n"
      "  Connect;\n"
      "  Color 1 2 9 4;\n"
      "  Type 1 1 1 1 2 2 2 2;\n"
      "  NLevel 8;\n"
      "  Irregular;\n"
      "  NMesh 1 35;\n"
      "  NMesh 2 35.\n"
      "SurfacePlot 'DESIR1'*C4*C5;\n"
      "  Surface;\n"
      "  Irregular;\n"
      "  NMesh 1 35;\n"
      "  NMesh 2 35.\n";
  ASSERT_GE(text.size(), plots.size());
  EXPECT_EQ(text.substr(text.size() - plots.size()), plots);
}

// A custom design's factors stand where its description puts them (A in C9, B in
// C6): Start lists the values in ascending column order, the plots' axes and the
// Blocks column come from the description.
TEST_F(OptimizeText, CustomDesignColumns) {
  DOEBlock description(kDOEDefinitionSize, 0);
  auto word = [&description](size_t i, UINT4 v) { memcpy(description.data() + 4 * i, &v, 4); };
  word(2, 9);
  word(3, 6);
  word(52, 12);
  holder.customDefinition = description;
  mDOECurrent().custom = true;
  holder.surfaceModels->entries[0].firstOption = 1;
  settings.bStartValues = 1;
  settings.startValues = {"1.5", "-2"};
  settings.bContourPlot = 1;
  settings.i4ContourX = 0, settings.i4ContourY = 1;
  const MROptCommandTexts built = Build(MTRUE);
  ASSERT_EQ(built.texts.size(), 3u);
  EXPECT_TRUE(Has(built.texts[0], "  Blocks C12;\n")) << built.texts[0];
  EXPECT_TRUE(Has(built.texts[2], "  Start -2 1.5;\n")) << built.texts[2];
  EXPECT_TRUE(Has(built.texts[2], "ContourPlot 'DESIR1'*C6*C9;\n")) << built.texts[2];
}

// C1000 down to C1 all in use: the message and no text at all. No column left
// for the desirability: the message, the refits alone and no optimizer command.
TEST_F(OptimizeText, TooFewFreeColumns) {
  const struct {
    const char* what;
    INT4 lastColumn, lastInUse;
    size_t texts;
  } cases[] = {
      {"every column in use", 1000, 0, 0},
      {"one free column for two responses", 999, 0, 0},
      {"no column after those in use", 8, 1000, 2},
  };
  for (const auto& c : cases) {
    space.lastColumn = c.lastColumn;
    space.lastInUse = c.lastInUse;
    qvxtest::PromptRecorder boxes;
    const MROptCommandTexts built = Build();
    EXPECT_EQ(built.texts.size(), c.texts) << c.what;
    EXPECT_FALSE(built.optimizerCommand) << c.what;
    for (const std::string& t : built.texts) EXPECT_TRUE(Has(t, "RSRegress")) << c.what;
    ASSERT_EQ(boxes.count(), 1u) << c.what;
    EXPECT_EQ(boxes.last().text, "Not enough free columns available.  Erase unnecessary columns and try again.");
  }
}

// Only the selected records among the first i4ResponseCount take part.
TEST_F(OptimizeText, OnlySelectedRecordsTakePart) {
  settings.responses.insert(settings.responses.begin() + 1, Goal(6, 2, "1", "2", "3"));
  settings.responses[1].bSelected = 0;
  settings.i4ResponseCount = 3;
  const MROptCommandTexts built = Build();
  ASSERT_EQ(built.texts.size(), 3u);
  EXPECT_EQ(built.scratch, (std::vector<INT4>{1000, 999}));
  EXPECT_TRUE(Has(built.texts[2], "MROptimize C7 C8;\n")) << built.texts[2];
}

}  // namespace plottext_test
