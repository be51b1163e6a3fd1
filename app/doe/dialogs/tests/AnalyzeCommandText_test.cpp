// The command text of accepted analyse-design dialogs, written by hand from the
// rules: the Name line of the storage columns from the first free column and
// suffix, the analysis command with the responses in command form, the selected
// terms as crossed columns and the subcommands in their fixed order.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "doe/design/DesignTerms.h"
#include "doe/dialogs/AnalyzeCommandText.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/DOEHolder.h"

namespace analyzetext_test {

// A worksheet of named columns with a last column and matrix in use.
class FakeSpace : public DOEColumnSpace {
 public:
  // The lookup ignores case by turning the asked name into capitals, so a test must fill names
  // with capitals only.
  bool NameInUse(const std::string& name) override {
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return names.count(upper) > 0;
  }
  INT4 LastColumnInUse() override { return lastColumn; }
  INT4 LastMatrixInUse() override { return lastMatrix; }
  std::set<std::string> names;
  // With 9 as the last column in use, storage columns start at C10 unless a test moves it.
  INT4 lastColumn = 9, lastMatrix = 0;
};

class AnalyzeText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current state is shared by all tests and changed through references, so each test starts
    // by replacing it.
    mDOECurrent() = DOECurrentState{};
    mDOEHolderInit(&holder);
    // A stored 3-factor full factorial: C1 StdOrder, C2 RunOrder, C3 CenterPt,
    // C4 Blocks, factors in C5 to C7; its default terms all in the model.
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u2Factors = 3;
    d.u2Runs = 8;
    mDOEResetFactorEntries(d);
    strcpy(d.szVersion, kDOEVersion2);
    mDOEFreshAnalysisSettings(mDOECurrentAnalysis(), 0);
    mDOEInitTermList(holder, false);
    Responses("C8", 1);
  }
  void TearDown() override { mDOEHolderFree(&holder); }

  // Sets the text and the count separately, without parsing. The number of fit columns in the Name
  // line follows the count.
  void Responses(const char* text, UINT4 count) {
    DOEAnalysisSettings& a = mDOECurrentAnalysis();
    strcpy(a.szResponses, text);
    a.u4Responses = count;
  }
  // Builds the text and returns the Name line in front of the command, so one comparison covers
  // both and their order. A refused build fails the test here.
  std::string All() {
    std::string name, command;
    EXPECT_TRUE(mDOEAnalyzeCommandText(holder, name, command));
    return name + command;
  }

  DOEHolder holder;
  FakeSpace space;
  // Declared after space because it is built from it. Members are destroyed in reverse order, so
  // the override goes before the object it refers to.
  ServiceOverride<DOEColumnSpace> installed{mDOEColumnSpace, mSetDOEColumnSpace, space};
};

TEST_F(AnalyzeText, FactorialWithFitsAndResiduals) {
  // No FITS or RESI name is in use, so both get suffix 1, in the first two free columns C10 and
  // C11.
  mDOECurrentAnalysis().bStoreFits = 1;
  mDOECurrentAnalysis().bStoreResids = 1;
  EXPECT_EQ(All(),
            "Name C10 'FITS1' C11 'RESI1'\n"
            "FFactorial C8 = C5 C6 C7 C5*C6 C5*C7 C6*C7 C5*C6*C7;\n"
            "  InUnit 1;\n"
            "  Levels -1 1 -1 1 -1 1;\n"
            "  CTPT C3;\n"
            "  RType 1;\n"
            "  Brief 2;\n"
            "  Alias;\n"
            "  Fits 'FITS1';\n"
            "  Residuals 'RESI1'.\n");
}

TEST_F(AnalyzeText, ThreeResponsesTakeTheRangeForm) {
  Responses("C8-C10 Yield", 3);
  // FITS1 is taken, so the three fit columns are numbered from 2. They fill C12 to C14 after the
  // last column 11, and HI1 follows in C15.
  space.names = {"YIELD", "FITS1"};
  space.lastColumn = 11;
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  a.bStoreFits = 1;
  a.bStoreHi = 1;
  // Results display 1 gives Brief 0, and alias display 1 leaves out the Alias line.
  a.u4ResultsDisplay = 1;
  a.u4AliasDisplay = 1;
  a.bIncludeBlocks = 1;
  a.bIncludeCenterPt = 1;
  // The seven terms run A, B, C, AB, AC, BC, ABC, so indexes 3 to 6 are the interactions.
  for (INT4 i = 3; i < 7; ++i) a.abInModel[i] = 0;  // main effects only
  const std::string text = All();
  EXPECT_EQ(text,
            "Name C12 'FITS2' C13 'FITS3' C14 'FITS4' C15 'HI1'\n"
            "FFactorial C8 - C10 'Yield' = C5 C6 C7;\n"
            "  InUnit 1;\n"
            "  Levels -1 1 -1 1 -1 1;\n"
            "  CTPT C3;\n"
            "  Blocks C4;\n"
            "  FitC;\n"
            "  RType 1;\n"
            "  Brief 0;\n"
            "  Fits 'FITS2' - 'FITS4';\n"
            "  Hi 'HI1'.\n");
}

TEST_F(AnalyzeText, LevelsOfTheSelectedFactorsAndBriefByResults) {
  DOEDesign& d = mDOECurrentDesign();
  d.u4Units = kDOECoded;
  // Only factors A and C get levels here, as B is in no selected term and must not show up in the
  // Levels line.
  d.aFactor[0].dLow = 10;
  d.aFactor[0].dHigh = 20;
  // Level type 1 makes the levels text, which the command writes between double quotes instead of
  // as numbers.
  d.aFactor[2].u4LevelType = 1;
  strcpy(d.aFactor[2].szLow, "Low");
  strcpy(d.aFactor[2].szHigh, "High");
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  // C is not selected as a main effect, yet its levels are expected because AC uses it: Levels
  // lists 10 20 for A and "Low" "High" for C.
  for (INT4 i = 0; i < 7; ++i) a.abInModel[i] = i == 0 || i == 4;  // A and AC: factors A and C
  a.u4AliasDisplay = 2;
  a.u2AliasOrderSel = 2;
  a.bNormalEffects = 1;
  a.dEffectsAlpha = 0.05;
  a.u4ResidualType = 2;
  const struct {
    UINT4 results;
    const char* brief;
  } cases[] = {{0, "  Brief 2;\n"}, {1, "  Brief 0;\n"}, {3, "  Brief 1;\n"}, {4, "  Brief 3;\n"}, {2, "  Brief 3;\n"}};
  // Results 2 and 4 share Brief 3. The Alias line comes last in each case, so it carries the
  // closing period.
  for (const auto& c : cases) {
    a.u4ResultsDisplay = c.results;
    EXPECT_EQ(All(),
              std::string("FFactorial C8 = C5 C5*C7;\n"
                          "  InUnit 0;\n"
                          "  Levels 10 20 \"Low\" \"High\";\n"
                          "  CTPT C3;\n"
                          "  GEffects 0.05;\n"
                          "  RType 3;\n") +
                  c.brief + "  Alias 2.\n");
  }
  d.u4DesignKind = kDOEPlackettBurman;  // no Brief, no Alias
  EXPECT_EQ(All().find("Brief"), std::string::npos);
}

TEST_F(AnalyzeText, ResponseSurfaceSetsTheFitMark) {
  DOEDesign& d = mDOECurrentDesign();
  d.u4DesignKind = kDOECentralComposite;
  memset(d.szVersion, 0, sizeof d.szVersion);  // no CenterPt column: factors from C4
  d.u2Factors = 2;
  // The term list is rebuilt after the factor count changes, this time with the surface terms: A,
  // B, AA, BB, AB become C4 C5 C4*C4 C5*C5 C4*C5.
  mDOEInitTermList(holder, true);
  mDOECurrentAnalysis().szCovariates[0] = 0;
  strcpy(mDOECurrentAnalysis().szCovariates, "Temp");
  space.names = {"TEMP"};
  EXPECT_EQ(All(), "RSRegress C8 = C4 C5 C4*C4 C5*C5 C4*C5;\n  Covariates 'Temp';\n  RType 1;\n  Brief 2.\n");
  // Building the text has a side effect: a surface command also sets this mark in the current
  // state. The refused factorial command in the next test leaves it unset.
  EXPECT_TRUE(mDOECurrent().marks.rsFit);
}

TEST_F(AnalyzeText, SuffixesQuotesAndFreeColumns) {
  // The second argument is how many suffixes in a row must be free. With FITS1 taken the pair 2
  // and 3 is the first that fits. With only FITS2 taken, 1 is free but the pair 1 and 2 is not, so
  // the answer is 3.
  space.names = {"FITS1"};
  EXPECT_EQ(mDOEFirstFreeSuffix("FITS", 2), 2);
  EXPECT_EQ(mDOEFirstFreeSuffix("RESI", 2), 1);
  space.names = {"FITS2"};
  EXPECT_EQ(mDOEFirstFreeSuffix("FITS", 2), 3);
  // Names that read as C, K or M with a number need quotes, as do names with a leading digit, a
  // blank or a dash. "C" and "Cx" have no number after the letter and stay bare.
  const struct {
    const char* name;
    MBOOL quotes;
  } names[] = {{"Yield", 0}, {"C12", 1}, {"k3", 1}, {"M1", 1}, {"Cx", 0}, {"2nd", 1}, {"My name", 1}, {"A-B", 1}, {"C", 0}};
  for (const auto& n : names) EXPECT_EQ(mDOENameNeedsQuotes(n.name), n.quotes) << n.name;

  qvxtest::PromptRecorder boxes;
  // Two columns after 998 are 999 and 1000, which just fit, so no message is shown. From 1000 on
  // even one fits column is refused.
  space.lastColumn = 998;
  EXPECT_EQ(mDOEFindFreeColumns(2), 999);
  EXPECT_EQ(boxes.count(), 0u);
  space.lastColumn = 1000;
  mDOECurrentAnalysis().bStoreFits = 1;
  std::string name, command;
  EXPECT_FALSE(mDOEAnalyzeCommandText(holder, name, command));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Not enough free columns available.  Erase unnecessary columns and try again.");
  EXPECT_TRUE(command.empty());
  EXPECT_FALSE(mDOECurrent().marks.rsFit);
  // For matrices the limit is 100, and a failed search returns 0 besides showing its message.
  space.lastMatrix = 100;
  EXPECT_EQ(mDOEFindFreeMatrices(1), 0);
  EXPECT_EQ(boxes.last().text, "Not enough free matrices available.  Erase unnecessary columns and try again.");
}

}  // namespace analyzetext_test
