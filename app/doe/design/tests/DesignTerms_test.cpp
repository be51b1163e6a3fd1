// Default term lists, the terms of a stored two-level factorial design and the
// positions of the leading design columns. Expected lists are worked out by hand:
// all crossings of the factor letters by order, the squares and two-factor
// interactions of a response-surface design, the column table by version text.
#include <gtest/gtest.h>

#include <cstring>

#include "doe/design/DesignCommandMarks.h"
#include "doe/design/DesignTerms.h"
#include "interp/DialogCommandFlag.h"
#include "worksheet/DOEHolder.h"

namespace designterms_test {

// Checks how term lists are built for each kind of design, where the leading worksheet columns
// lie, when a design may be analysed as a response surface, and how the marks of a design command
// are used up. The functions under test work on the shared current design and analysis settings,
// so the fixture resets them before each test. A test shapes the current design with Design, calls
// the function, and reads the result back through Names, Codes and InModel. The holder plays the
// worksheet's side and may store a different design from the current one.
class DesignTerms : public ::testing::Test {
 protected:
  // The current state outlives a test, so marks, terms or settings left by one would otherwise
  // reach the next.
  void SetUp() override {
    mDOECurrent() = DOECurrentState{};
    mDOEResetDesign(mDOECurrentDesign());
    mDOEHolderInit(&holder);
  }
  void TearDown() override { mDOEHolderFree(&holder); }

  // The kind is set first because the factor entry defaults depend on it. Runs, terms and version
  // text stay as they were, so a test that needs them must set them or build the term list
  // afterwards.
  void Design(UINT4 kind, UINT2 factors) {
    DOEDesign& d = mDOECurrentDesign();
    d.u4DesignKind = kind;
    d.u2Factors = factors;
    mDOEResetFactorEntries(d);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (INT4 i = 0; i < mDOECurrentDesign().i4Terms; ++i) names.push_back(mDOETermNameAt(holder, i));
    return names;
  }
  // Stops at i4Terms; codes stored beyond that count have to be read from ai4Term directly.
  std::vector<INT4> Codes() const {
    const DOEDesign& d = mDOECurrentDesign();
    return std::vector<INT4>(d.ai4Term, d.ai4Term + d.i4Terms);
  }
  // The length comes from the design's i4Terms, not from u4ModelTerms, so terms left out of the
  // model show up as 0.
  std::vector<UINT4> InModel() const {
    const auto& a = mDOECurrentAnalysis();
    return std::vector<UINT4>(a.abInModel, a.abInModel + mDOECurrentDesign().i4Terms);
  }

  DOEHolder holder;
};

TEST_F(DesignTerms, FullFactorialDefaultsByNumberOfFactors) {
  Design(kDOEFullFactorial, 3);
  mDOEInitTermList(holder, false);
  // Terms are ordered by the number of factors and then by letter, which gives 3 + 3 + 1 = 7 for
  // three factors.
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "AB", "AC", "BC", "ABC"}));
  EXPECT_EQ(Codes(), (std::vector<INT4>{1, 2, 3, 12, 13, 23, 123}));
  EXPECT_EQ(InModel(), std::vector<UINT4>(7, 1));
  EXPECT_EQ(mDOECurrentAnalysis().u4ModelTerms, 7u);

  Design(kDOEFullFactorial, 9);  // main effects and two-factor interactions: 9 + 36
  mDOEInitTermList(holder, false);
  ASSERT_EQ(mDOECurrentDesign().i4Terms, 45);
  EXPECT_EQ(mDOETermNameAt(holder, 8), "J");
  EXPECT_EQ(mDOETermNameAt(holder, 9), "AB");
  EXPECT_EQ(mDOETermNameAt(holder, 44), "HJ");

  Design(kDOEFullFactorial, 8);  // up to order 3: 8 + 28 + 56
  mDOEInitTermList(holder, false);
  EXPECT_EQ(mDOECurrentDesign().i4Terms, 92);
  EXPECT_EQ(mDOETermNameAt(holder, 91), "FGH");

  Design(kDOEFullFactorial, 16);  // main effects only
  mDOEInitTermList(holder, false);
  EXPECT_EQ(mDOECurrentDesign().i4Terms, 16);
  EXPECT_EQ(mDOETermNameAt(holder, 15), "Q");
}

TEST_F(DesignTerms, ResponseSurfaceDefaults) {
  Design(kDOEBoxBehnken, 3);
  mDOEInitTermList(holder, false);
  // Main effects come first, then the squares as doubled digits, then the two-factor interactions.
  EXPECT_EQ(Codes(), (std::vector<INT4>{1, 2, 3, 11, 22, 33, 12, 13, 23}));
  EXPECT_EQ(InModel(), std::vector<UINT4>(9, 1));  // no two-level design in the worksheet: squares selected

  // A worksheet holding a two-level design of 3 numeric factors analysed as a
  // response surface: squares are left out unless asked for.
  DOEDesign twoLevel;
  mDOEResetDesign(twoLevel);
  twoLevel.u2Factors = 3;
  mDOEResetFactorEntries(twoLevel);
  // The holder stores its design as a byte image, so it can keep the two-level design while the
  // current design becomes a central composite one.
  holder.design = mDOEDesignBytes(twoLevel);
  Design(kDOECentralComposite, 3);
  mDOEInitTermList(holder, false);
  // The zeros at the fourth to sixth places are the squares; they stay in the term list and are
  // only left out of the model.
  EXPECT_EQ(InModel(), (std::vector<UINT4>{1, 1, 1, 0, 0, 0, 1, 1, 1}));
  mDOEInitTermList(holder, true);
  EXPECT_EQ(InModel(), std::vector<UINT4>(9, 1));

  Design(kDOECentralComposite, 10);
  mDOEInitTermList(holder, true);
  EXPECT_EQ(mDOECurrentDesign().ai4Term[8], 9);
  // A factor number of two digits is coded as a negative number: the tenth main effect is -10,
  // while the ninth is still 9.
  EXPECT_EQ(mDOECurrentDesign().ai4Term[9], -10);
  EXPECT_EQ(mDOETermName(mDOECurrentDesign().ai4Term[19]), "KK");  // the tenth square
  EXPECT_EQ(mDOECurrentDesign().i4Terms, 10 + 10 + 45);
}

TEST_F(DesignTerms, PlackettBurmanNamesItsFactors) {
  Design(kDOEPlackettBurman, 11);
  mDOEInitTermList(holder, false);
  EXPECT_EQ(mDOECurrentDesign().i4Terms, 11);
  EXPECT_EQ(mDOETermNameAt(holder, 10), "L");
}

TEST_F(DesignTerms, StoredFactorialTerms) {
  Design(kDOEFullFactorial, 7);
  // 128 runs are the full factorial of 7 factors (2 to the 7th), the case in which the
  // seven-factor term is appended.
  mDOECurrentDesign().u2Runs = 128;
  mDOECurrent().marks.factorialStore = true;
  // Codes arrive as doubles and lose their fraction, so 123.9 becomes 123. The count is 7 main
  // effects, 3 given terms and the appended one.
  EXPECT_EQ(mDOESetFactorialTerms(holder, {12.0, 123.9, -1011.0}), 11);
  EXPECT_EQ(Codes(), (std::vector<INT4>{1, 2, 3, 4, 5, 6, 7, 12, 123, -1011, 1234567}));
  EXPECT_EQ(mDOETermNameAt(holder, 8), "ABC");
  EXPECT_EQ(mDOETermNameAt(holder, 9), "KL");
  EXPECT_EQ(mDOETermNameAt(holder, 10), "ABCDEFG");
  EXPECT_FALSE(mDOECurrent().marks.factorialStore);
  EXPECT_EQ(mDOECurrentAnalysis().u4ModelTerms, 11u);
  // The field that counts axial centre points in a central composite design receives the number of
  // terms here.
  EXPECT_EQ(mDOECurrentDesign().u4AxialCenterPts, 11u);

  mDOECurrentDesign().u2Runs = 64;  // 7 factors in 64 runs: no ABCDEFG appended
  // The list is rebuilt on each call: with no codes given, only the 7 main effects remain of the
  // former 11 terms.
  EXPECT_EQ(mDOESetFactorialTerms(holder, {}), 7);
}

TEST_F(DesignTerms, GeneralFactorialDefaultTerms) {
  Design(kDOEGeneralFactorial, 3);
  mDOESetDefaultTerms(holder);
  EXPECT_EQ(mDOECurrentDesign().i4Terms, 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  const DOEDesign& d = mDOECurrentDesign();
  // The interaction codes are stored past i4Terms, which is 3, so seven entries are compared
  // directly; Codes would return only the first three.
  EXPECT_EQ(std::vector<INT4>(d.ai4Term, d.ai4Term + 7), (std::vector<INT4>{1, 2, 3, 12, 13, 23, 123}));
  const auto& a = mDOECurrentAnalysis();
  EXPECT_EQ(std::vector<UINT4>(a.abInModel, a.abInModel + 7), (std::vector<UINT4>{1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(a.u4ModelTerms, 3u);
}

TEST_F(DesignTerms, LeadingColumnsByVersionAndKind) {
  const struct {
    UINT4 kind;
    bool version;
    bool twoLevelInWorksheet;
    INT4 blocks, firstFactor;
    bool centerPtKept = false;
  } cases[] = {
      {kDOEFullFactorial, false, false, 3, 4},   {kDOEGeneralFactorial, false, false, 3, 4},
      {kDOEFullFactorial, true, false, 4, 5},    {kDOEPlackettBurman, true, false, 4, 5},
      {kDOECentralComposite, true, false, 3, 4}, {kDOECentralComposite, true, true, 4, 5},
      {kDOECentralComposite, false, true, 3, 4},
      // A response-surface design that kept its CenterPt column (axial points
      // added to a two-level design); an old record has no such column anyway.
      {kDOECentralComposite, true, false, 4, 5, true}, {kDOEBoxBehnken, true, false, 4, 5, true},
      {kDOECentralComposite, false, false, 3, 4, true},
  };
  for (const auto& c : cases) {
    mDOEHolderFree(&holder);
    holder.bCenterPtColumn = c.centerPtKept;
    if (c.twoLevelInWorksheet) {
      DOEDesign twoLevel;
      mDOEResetDesign(twoLevel);
      twoLevel.u2Factors = 3;
      mDOEResetFactorEntries(twoLevel);
      holder.design = mDOEDesignBytes(twoLevel);
    }
    Design(c.kind, 3);
    // Design leaves the version text alone, so the one from the previous case has to be cleared
    // here.
    memset(mDOECurrentDesign().szVersion, 0, 16);
    if (c.version) strcpy(mDOECurrentDesign().szVersion, kDOEVersion2);
    EXPECT_EQ(mDOEGetBlocksCol(holder), c.blocks) << c.kind << " " << c.version;
    EXPECT_EQ(mDOEGetFirstFactorCol(holder), c.firstFactor) << c.kind << " " << c.version;
    // Code 23 names factors 2 and 3, which lie one and two columns after the first factor: C6*C7
    // when that is C5.
    EXPECT_EQ(mDOETermColumns(holder, 23), "C" + std::to_string(c.firstFactor + 1) + "*C" + std::to_string(c.firstFactor + 2));
  }
  EXPECT_EQ(mDOEGetStdOrderCol(holder), 1);
  EXPECT_EQ(mDOEGetRunOrderCol(holder), 2);
  // This relies on the state left by the last case, whose first factor is in C4, so A and C are C4
  // and C6.
  EXPECT_EQ(mDOETermNameColumns(holder, "AC"), "C4*C6");
}

TEST_F(DesignTerms, TextFactorOrTooManyFactorsIsNoResponseSurface) {
  DOEDesign design;
  mDOEResetDesign(design);
  design.u2Factors = 3;
  mDOEResetFactorEntries(design);
  design.aFactor[1].u4LevelType = 1;
  holder.design = mDOEDesignBytes(design);
  EXPECT_EQ(mDOECanAnalyzeAsRS(holder), MFALSE);
  design.aFactor[1].u4LevelType = 0;
  design.u2Factors = 8;
  // Added factors count towards the limit: 8 + 2 is refused, while 8 + 1 below is accepted. The
  // refusals are tested first because a yes, once given, is kept.
  design.u2AddFactors = 2;
  holder.design = mDOEDesignBytes(design);
  EXPECT_EQ(mDOECanAnalyzeAsRS(holder), MFALSE);
  design.u2AddFactors = 1;
  holder.design = mDOEDesignBytes(design);
  EXPECT_EQ(mDOECanAnalyzeAsRS(holder), MTRUE);
  holder.design = mDOEDesignBytes(DOEDesign{});  // the yes is remembered
  EXPECT_EQ(mDOECanAnalyzeAsRS(holder), MTRUE);
}

TEST_F(DesignTerms, NoBlocksMarkIsTakenOnce) {
  DesignCommandMarks marks;
  const struct {
    bool mark;
    UINT4 store;
    bool answer;
  } cases[] = {{false, 1, false}, {true, 1, true}, {true, 0, false}};
  mClgSetFromDialog(MTRUE);  // the command runs from generated text
  for (const auto& c : cases) {
    mDOECurrent().marks.noBlocks = c.mark;
    mDOECurrentDesign().bStoreDesign = c.store;
    // The answer is true only when both the mark and bStoreDesign are set. The third case shows
    // that the mark is used up even when the answer is false.
    EXPECT_EQ(marks.takeStoreDesignFlag(), c.answer);
    EXPECT_FALSE(mDOECurrent().marks.noBlocks);
    EXPECT_FALSE(marks.takeStoreDesignFlag());
  }
  // A typed command finds the marks clear and leaves them clear.
  mClgSetFromDialog(MFALSE);
  mDOECurrent().marks.noBlocks = true;
  mDOECurrent().marks.factorialStore = true;
  EXPECT_FALSE(marks.takeStoreDesignFlag());
  EXPECT_FALSE(marks.factorialStorePending());
  mClgSetFromDialog(MTRUE);
  // Back in dialog mode the mark is still gone, so the typed command cleared it and did not merely
  // ignore it.
  EXPECT_FALSE(marks.factorialStorePending());
  mDOECurrentDesign().u2TotalRuns = 17;
  EXPECT_EQ(marks.totalRunsForBlocks(), 17);
}

}  // namespace designterms_test
