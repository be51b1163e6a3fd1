// OK of the design plot dialogs, from their rules: which plots must be set up,
// the response and factor counts of each plot, fitted means that must match the
// models of the last analyses, the axis checks against a response's model, the
// number and values of contour levels, scales given in the wrong order, and the
// overlaid plot's choice of 2 to 10 responses whose contour values stay with
// them.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "doe/design/ModelList.h"
#include "doe/dialogs/PlotAccept.h"
#include "worksheet/DOEHolder.h"

namespace plotaccept_test {

class PlotAccept : public ::testing::Test {
 protected:
  void SetUp() override {
    mDOECurrent() = DOECurrentState{};
    mDOEHolderInit(&holder);
  }
  void TearDown() override { mDOEHolderFree(&holder); }

  // A two-level design of `factors` factors (factor f from 10f to 10f + 10).
  void Factorial(UINT2 factors) {
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u2Factors = factors;
    mDOEResetFactorEntries(d);
    for (UINT2 f = 0; f < factors; ++f) d.aFactor[f].dLow = 10.0 * (f + 1), d.aFactor[f].dHigh = 10.0 * (f + 1) + 10;
  }
  // A central composite design of `factors` factors with its full quadratic terms.
  void Surface(UINT2 factors) {
    Factorial(factors);
    mDOECurrentDesign().u4DesignKind = kDOECentralComposite;
    mDOEFreshAnalysisSettings(mDOECurrentAnalysis(), 0);
    mDOEInitTermList(holder, true);
  }
  // A factorial model of the response holding the main effects of the factors.
  void FactorialModel(UINT4 response, std::set<INT4> factors) {
    DOEStoredModel m;
    m.responseColumn = response;
    for (INT4 f = 1; f <= mDOECurrentDesign().FactorEntries(); ++f) m.termWords.push_back(factors.count(f) ? 1 : 0);
    models.entries.push_back(m);
  }
  // A response-surface model of the response with every term made of the factors.
  void SurfaceModel(UINT4 response, std::set<INT4> factors) {
    const DOEDesign& d = mDOECurrentDesign();
    DOEStoredModel m;
    m.responseColumn = response;
    for (INT4 i = 0; i < d.i4Terms; ++i) {
      bool inside = true;
      for (INT4 f : mDOETermFactors(d.ai4Term[i])) inside = inside && factors.count(f) > 0;
      m.termWords.push_back(inside ? 1 : 0);
    }
    models.entries.push_back(m);
  }
  static DOEFactPlotSettings Fact(UINT4 kind) {
    DOEFactPlotSettings p;
    memset(&p, 0, sizeof p);
    p.u4PlotKind = kind;
    return p;
  }
  static DOERSPlotSettings RS(UINT4 kind) {
    DOERSPlotSettings p;
    memset(&p, 0, sizeof p);
    p.u4PlotKind = kind;
    return p;
  }
  static std::vector<bool> Chosen(size_t entries, std::set<size_t> factors) {
    std::vector<bool> v(entries, false);
    for (size_t f : factors) v[f - 1] = true;
    return v;
  }

  DOEHolder holder;
  DOEStoredModelList models;
};

// A checked plot that was never set up is refused, main effects before
// interaction before cube; a general full factorial has no cube to refuse.
TEST_F(PlotAccept, CheckedPlotsMustBeSetUp) {
  Factorial(3);
  DOEFactPlotSettings main = Fact(0), inter = Fact(1), cube = Fact(2);
  struct Case {
    std::array<bool, 3> checked;
    UINT4 mainChosen, interChosen;
    bool general;
    const char* message;
  } cases[] = {
      {{true, true, true}, 0, 0, false, "The main effects plot has not been set up."},
      {{false, true, true}, 0, 0, false, "The interaction plot has not been set up."},
      {{true, true, true}, 1, 2, false, "The cube plot has not been set up."},
      {{true, true, true}, 1, 2, true, ""},
      {{false, false, false}, 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    main.u4FactorsChosen = c.mainChosen;
    inter.u4FactorsChosen = c.interChosen;
    cube.bDrawPlot = 0;
    const DOEEntryResult r = mDOEFactPlotMainAccept({&main, &inter, &cube}, c.checked, c.general, false, &models);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.ok, *c.message == 0);
    EXPECT_EQ(cube.bDrawPlot, c.checked[2] && !c.general ? 1u : 0u) << "the cube box counts only outside a general full factorial";
  }
}

// The factor counts of each plot with data and fitted means.
TEST_F(PlotAccept, FactorCountsOfEachPlot) {
  Factorial(9);
  FactorialModel(10, {1, 2, 3, 4});
  struct Case {
    UINT4 kind;
    bool fitted;
    std::set<size_t> factors;
    const char* message;
  } cases[] = {
      {1, false, {1}, "You must select between 2 and 15 factors."},
      {1, false, {1, 2}, ""},
      {2, false, {1, 2, 3, 4}, ""},
      {2, true, {1, 2, 3, 4}, "You must select between 2 and 3 factors."},
      {2, true, {1, 2, 3}, ""},
      {2, false, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "You must select between 2 and 8 factors."},
      {0, false, {}, "You must select between 1 and 50 factors."},
      {0, true, {5}, "The factor E:Name5 is not in model."},
  };
  std::vector<std::string> items;
  for (int f = 1; f <= 9; ++f) items.push_back(mDOEFactorLetter(f).substr(0, 1) + ":Name" + std::to_string(f));
  for (const Case& c : cases) {
    DOEFactPlotSettings p = Fact(c.kind);
    const DOEEntryResult r = mDOEFactPlotSetupAccept(p, {10}, "C10", Chosen(9, c.factors), c.fitted, &models, items);
    EXPECT_EQ(r.message, c.message) << c.kind << " " << c.factors.size();
    if (r.ok) {
      EXPECT_EQ(p.u4FactorsChosen, c.factors.size());
      EXPECT_EQ(p.u4Responses, 1u);
      EXPECT_STREQ(p.szResponses, "C10");
    }
  }
}

// Responses: a cube needs none, the others one; with fitted means all responses'
// models must use the same factors, and a later refit can make the main dialog
// refuse a record it once accepted, the cube's too.
TEST_F(PlotAccept, ResponsesAndFittedModels) {
  Factorial(3);
  FactorialModel(10, {1, 2, 3});
  FactorialModel(11, {1, 2, 3});
  FactorialModel(12, {1, 2});
  DOEFactPlotSettings cube = Fact(2);
  EXPECT_TRUE(mDOEFactPlotSetupAccept(cube, {}, "", Chosen(3, {1, 2, 3}), false, &models, {}).ok);
  DOEFactPlotSettings main = Fact(0);
  EXPECT_EQ(mDOEFactPlotSetupAccept(main, {}, "", Chosen(3, {1}), false, &models, {}).message,
            "At least one response column must be selected.");
  EXPECT_EQ(mDOEFactPlotSetupAccept(main, {10, 12}, "C10 C12", Chosen(3, {1}), true, &models, {}).message,
            "The models for the selected responses do not use the same factors.");
  ASSERT_TRUE(mDOEFactPlotSetupAccept(main, {10, 11}, "C10 C11", Chosen(3, {1, 3}), true, &models, {}).ok);
  cube.u4Responses = 1, cube.u4ResponseCol[0] = 10;
  ASSERT_TRUE(mDOEFactPlotSetupAccept(cube, {10}, "C10", Chosen(3, {1, 2, 3}), true, &models, {}).ok);
  DOEFactPlotSettings inter = Fact(1);
  EXPECT_TRUE(mDOEFactPlotMainAccept({&main, &inter, &cube}, {true, false, true}, false, true, &models).ok);
  EXPECT_EQ(main.bFittedMeans, 1u);
  EXPECT_EQ(cube.bFittedMeans, 1u);
  // C10 refitted without C: both records now name a factor the model lacks.
  models.entries[0].termWords = {1, 1, 0};
  EXPECT_EQ(mDOEFactPlotMainAccept({&main, &inter, &cube}, {true, false, true}, false, true, &models).message,
            "The main effects plot contains invalid responses and/or factors.");
  EXPECT_EQ(mDOEFactPlotMainAccept({&main, &inter, &cube}, {false, false, true}, false, true, &models).message,
            "The cube plot contains invalid responses and/or factors.");
  // Data means never look at the models, and clear the fitted flags.
  EXPECT_TRUE(mDOEFactPlotMainAccept({&main, &inter, &cube}, {true, false, true}, false, false, &models).ok);
  EXPECT_EQ(main.bFittedMeans, 0u);
}

TEST_F(PlotAccept, FactorialYScale) {
  struct Case {
    const char *low, *high;
    const char* message;
    UINT4 bYMin, bYMax;
  } cases[] = {
      {"10", "10", "The maximum Y scale must be greater than the mininum.", 0, 0},
      {"10", "9.5", "The maximum Y scale must be greater than the mininum.", 0, 0},
      {"", "", "", 0, 0},
      {"10", "", "", 1, 0},
      {"", "-3", "", 0, 1},
      {"1", "1.5", "", 1, 1},
      {"abc", "", "Please enter a number.", 0, 0},
  };
  for (const Case& c : cases) {
    DOEFactPlotSettings p = Fact(1);
    const DOEEntryResult r = mDOEFactPlotOptionsAccept(p, c.low, c.high, true, "My title");
    EXPECT_EQ(r.message, c.message) << c.low << "," << c.high;
    if (!r.ok) continue;
    EXPECT_EQ(p.bYMin, c.bYMin);
    EXPECT_EQ(p.bYMax, c.bYMax);
    EXPECT_EQ(p.bFullMatrix, 1u);
    EXPECT_STREQ(p.szTitle, "My title");
  }
}

// First defaults: the middle of each factor's levels (factor f from 10f to
// 10f + 10, so 10f + 5), factors 8 and 9 beside the record, a black wireframe
// on a white surface; nothing written past the record's seven hold values.
TEST_F(PlotAccept, FirstDefaultsHoldTheMiddle) {
  Surface(9);
  DOERSPlotSettings p = RS(0);
  p.dXMin = 123;
  std::vector<double> extra;
  mDOERSPlotSetDefaults(p, extra);
  for (int f = 0; f < 7; ++f) EXPECT_DOUBLE_EQ(p.dHold[f], 10.0 * (f + 1) + 5) << f;
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_DOUBLE_EQ(extra[0], 85);
  EXPECT_DOUBLE_EQ(extra[1], 95);
  EXPECT_DOUBLE_EQ(p.dXMin, 123);
  EXPECT_EQ(p.u2WireColor, 1u);
  EXPECT_EQ(p.u2SurfaceColor, 0u);
  EXPECT_EQ(p.bDefaultsSet, 1u);
}

// The main and setup dialogs against a response's model of A, B and their
// squares (C left out) and one of A alone.
TEST_F(PlotAccept, SurfaceAxesAgainstTheModel) {
  Surface(3);
  SurfaceModel(10, {1, 2});
  SurfaceModel(11, {1});
  DOERSPlotSettings contour = RS(0), surface = RS(1);
  EXPECT_EQ(mDOERSPlotMainAccept(contour, surface, true, false, &models).message, "The contour plot has not been set up.");
  contour.u2Response = 10;
  EXPECT_EQ(mDOERSPlotMainAccept(contour, surface, true, true, &models).message, "The surface plot has not been set up.");
  surface.u2Response = 11;
  EXPECT_EQ(mDOERSPlotMainAccept(contour, surface, true, true, &models).message,
            "The model for the selected response does not contain two or more factors.");
  EXPECT_TRUE(mDOERSPlotMainAccept(contour, surface, true, false, &models).ok);
  struct Case {
    UINT4 response;
    bool allPairs;
    INT4 x, y;
    const char* message;
  } cases[] = {
      {11, false, 0, 1, "The model for the selected response does not contain two or more factors."},
      {10, false, 1, 1, "Factors for the X axis and the Y axis must be different."},
      {10, false, 2, 1, "The model for the selected response does not contain the X Axis factor."},
      {10, false, 0, 2, "The model for the selected response does not contain the Y Axis factor."},
      {10, true, 1, 1, ""},
      {10, false, 1, 0, ""},
  };
  for (const Case& c : cases) {
    DOERSPlotSettings p = RS(0);
    const DOEEntryResult r = mDOERSPlotSetupAccept(p, c.response, c.allPairs, c.x, c.y, true, &models);
    EXPECT_EQ(r.message, c.message) << c.x << " " << c.y;
    if (!r.ok) continue;
    EXPECT_EQ(p.u2Response, c.response);
    EXPECT_EQ(p.bAllPairs, c.allPairs ? 1u : 0u);
    EXPECT_EQ(p.bCoded, 1u);
    if (!c.allPairs) {
      EXPECT_EQ(p.u2XFactor, 2u);
      EXPECT_EQ(p.u2YFactor, 1u);
    }
  }
}

TEST_F(PlotAccept, ContourLevels) {
  struct Case {
    UINT4 mode;
    const char* number;
    const char* values;
    const char* message;
  } cases[] = {
      {1, "0", "", "Please enter an integer greater than or equal to 1 and less than or equal to 15."},
      {1, "16", "", "Please enter an integer greater than or equal to 1 and less than or equal to 15."},
      {1, "", "", "Please enter a positive integer."},
      {1, "15", "", ""},
      {2, "", "1 2 three 4", "three is not a numeric value."},
      {2, "", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "You must select between 1 and 15 values."},
      {2, "", "   ", "You must select between 1 and 15 values."},
      {2, "", "2.5", ""},
      {0, "7", "x", ""},
  };
  for (const Case& c : cases) {
    DOERSPlotSettings p = RS(0);
    const DOEEntryResult r = mDOEContourLevelsAccept(p, c.mode, c.number, c.values, true, false);
    EXPECT_EQ(r.message, c.message) << c.number << "|" << c.values;
    if (!r.ok) continue;
    EXPECT_EQ(p.u4ContourMode, c.mode);
    EXPECT_STREQ(p.szContourLevels, c.mode == 1 ? c.number : c.mode == 2 ? c.values : "");
    EXPECT_EQ(p.bLineTypes, 1u);
    EXPECT_EQ(p.bBlackLines, 0u);
  }
  // The refused word is selected where it first stands in the text.
  const DOEValuesCheck word = mDOEContourValuesCheck("10 1e 20 1e");
  EXPECT_EQ(word.message, "1e is not a numeric value.");
  EXPECT_EQ(word.selStart, 3u);
  EXPECT_EQ(word.selEnd, 5u);
}

TEST_F(PlotAccept, SurfaceScales) {
  struct Case {
    bool defineX;
    const char *xMin, *xMax;
    const char* message;
    UINT4 bXMin, bXMax;
  } cases[] = {
      {true, "5", "5", "The maximum X scale must be greater than the mininum.", 0, 0},
      {true, "5", "", "", 1, 0},
      {false, "5", "5", "", 0, 0},
      {true, "1", "2", "", 1, 1},
  };
  for (const Case& c : cases) {
    DOERSPlotSettings p = RS(0);
    const DOEEntryResult r = mDOERSOptionsAccept(p, c.defineX, c.xMin, c.xMax, true, "", "", "T");
    EXPECT_EQ(r.message, c.message);
    if (!r.ok) continue;
    EXPECT_EQ(p.bXMin, c.bXMin);
    EXPECT_EQ(p.bXMax, c.bXMax);
    EXPECT_EQ(p.bYMin, 0u);
    EXPECT_STREQ(p.szTitle, "T");
  }
  DOERSPlotSettings p = RS(0);
  EXPECT_EQ(mDOERSOptionsAccept(p, false, "", "", true, "3", "1", "").message,
            "The maximum Y scale must be greater than the mininum.");
}

// Responses C10 to C20 with models of A and B, C21 of C alone.
TEST_F(PlotAccept, OverlaidResponsesAndTheirContourValues) {
  Surface(3);
  for (UINT4 r = 10; r <= 20; ++r) SurfaceModel(r, {1, 2});
  SurfaceModel(21, {3});
  SurfaceModel(22, {2, 3});
  DOERSPlotSettings p = RS(2);
  std::array<bool, kDOEOverlaidResponses> set{};
  bool needed = false;
  EXPECT_EQ(mDOEOverlaidReadSelection(p, {10}, 0, 1, set, needed, &models).message,
            "You must select between 2 and 10 response columns.");
  std::vector<UINT4> eleven;
  for (UINT4 r = 10; r <= 20; ++r) eleven.push_back(r);
  EXPECT_EQ(mDOEOverlaidReadSelection(p, eleven, 0, 1, set, needed, &models).message,
            "You must select between 2 and 10 response columns.");
  EXPECT_EQ(mDOEOverlaidReadSelection(p, {10, 21}, 0, 1, set, needed, &models).message,
            "The model for the selected response does not contain two or more factors.");
  EXPECT_EQ(mDOEOverlaidReadSelection(p, {10, 11}, 0, 0, set, needed, &models).message,
            "Factors for the X axis and the Y axis must be different.");
  EXPECT_EQ(mDOEOverlaidReadSelection(p, {10, 11}, 2, 1, set, needed, &models).message,
            "The model for the selected response does not contain the X Axis factor.");
  // C is in C22's model only: one response holding the factor is enough.
  ASSERT_TRUE(mDOEOverlaidReadSelection(p, {10, 22}, 2, 1, set, needed, &models).ok);
  EXPECT_TRUE(needed);
  ASSERT_TRUE(mDOEOverlaidReadSelection(p, {10, 11}, 0, 1, set, needed, &models).ok);
  EXPECT_TRUE(needed);
  EXPECT_EQ(p.u4Responses, 2u);
  EXPECT_EQ(p.u2XFactor, 1u);
  EXPECT_EQ(p.u2YFactor, 2u);
  // The contours: a low equal to its high is refused on the high edit; empty too.
  const DOEContoursAccept equal = mDOEOverlaidContoursAccept(p, {"1", "3"}, {"2", "3"});
  EXPECT_EQ(equal.result.message, "High values must be greater than low values.");
  EXPECT_EQ(equal.row, 1u);
  EXPECT_TRUE(equal.high);
  const DOEContoursAccept empty = mDOEOverlaidContoursAccept(p, {"", "3"}, {"2", "4"});
  EXPECT_EQ(empty.result.message, "Please enter a number.");
  EXPECT_FALSE(empty.high);
  ASSERT_TRUE(mDOEOverlaidContoursAccept(p, {"1", "3"}, {"2", "4.5"}).result.ok);
  set[0] = set[1] = true;
  // C12 added: C11 keeps its values (now the third response), C12 needs its own.
  ASSERT_TRUE(mDOEOverlaidReadSelection(p, {10, 11, 12}, 0, 1, set, needed, &models).ok);
  EXPECT_TRUE(needed);
  EXPECT_DOUBLE_EQ(p.dLowContour[0], 1);
  EXPECT_DOUBLE_EQ(p.dHighContour[1], 4.5);
  EXPECT_TRUE(set[0] && set[1]);
  EXPECT_FALSE(set[2]);
  EXPECT_DOUBLE_EQ(p.dLowContour[2], 0);
  // Dropping C12 again: every remaining response has its values.
  ASSERT_TRUE(mDOEOverlaidReadSelection(p, {10, 11}, 0, 1, set, needed, &models).ok);
  EXPECT_FALSE(needed);
  EXPECT_FALSE(set[2]);
}

}  // namespace plotaccept_test
