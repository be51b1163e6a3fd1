// The fitted model lists: one entry per response column holding the model of its
// last analysis; a response never analysed has no model.
#include <gtest/gtest.h>

#include <cstring>

#include "doe/design/DesignTerms.h"
#include "doe/design/ModelList.h"
#include "worksheet/DOEHolder.h"

namespace modellist_test {

class ModelList : public ::testing::Test {
 protected:
  void SetUp() override {
    mDOECurrent() = DOECurrentState{};
    mDOEHolderInit(&holder);
  }
  void TearDown() override { mDOEHolderFree(&holder); }
  // A 3-factor full factorial: terms A B C AB AC BC ABC, all in the model.
  void Factorial() {
    DOEDesign& d = mDOECurrentDesign();
    mDOEResetDesign(d);
    d.u2Factors = 3;
    d.u2Runs = 8;
    mDOEResetFactorEntries(d);
    mDOEFreshAnalysisSettings(mDOECurrentAnalysis(), 0);
    mDOEInitTermList(holder, false);
  }
  void Responses(std::initializer_list<UINT4> columns) {
    DOEAnalysisSettings& a = mDOECurrentAnalysis();
    a.u4Responses = 0;
    for (UINT4 c : columns) a.au4Response[a.u4Responses++] = c;
  }

  DOEHolder holder;
  DOEStoredModelList list;
};

TEST_F(ModelList, FactorialModelKeepsMainEffectFlagsAndTheTermsInIt) {
  Factorial();
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  a.abInModel[2] = 0;  // C out
  a.abInModel[4] = a.abInModel[5] = 0;  // AC and BC out
  a.bIncludeBlocks = 1;
  strcpy(a.szCovariates, "C12");
  Responses({8});
  ASSERT_EQ(mDOEModelListRecord(holder, list), MTRUE);
  const DOEStoredModel* m = mDOEModelListFind(&list, 8);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->termWords, (std::vector<UINT4>{1, 1, 0}));
  EXPECT_EQ(m->texts, (std::vector<std::string>{"A", "B", "C", "AB", "ABC"}));
  EXPECT_EQ(mDOEModelListTermFlag(&list, 8, 3), 0u);
  EXPECT_EQ(mDOEModelListTermFlag(&list, 8, 2), 1u);
  EXPECT_EQ(mDOEModelListBlocks(&list, 8), 1u);
  EXPECT_EQ(mDOEModelListCenterPt(&list, 8), 0u);
  EXPECT_EQ(mDOEModelListCovariates(&list, 8), "C12");
  EXPECT_EQ(mDOEModelListHasTwoFactors(&list, 8), MTRUE);
}

TEST_F(ModelList, SameResponseTwiceKeepsOneEntryWithTheSecondModel) {
  Factorial();
  Responses({8, 9});
  ASSERT_EQ(mDOEModelListRecord(holder, list), MTRUE);
  DOEAnalysisSettings& a = mDOECurrentAnalysis();
  a.abInModel[0] = 0;
  a.bIncludeCenterPt = 1;
  Responses({8});
  ASSERT_EQ(mDOEModelListRecord(holder, list), MTRUE);
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(mDOEModelListTermFlag(&list, 8, 1), 0u);
  EXPECT_EQ(mDOEModelListCenterPt(&list, 8), 1u);
  EXPECT_EQ(mDOEModelListTermFlag(&list, 9, 1), 1u);  // C9 keeps its own model
  EXPECT_EQ(mDOEModelListCenterPt(&list, 9), 0u);
}

// A response never analysed answers "no model", not entry 0's model.
TEST_F(ModelList, UnanalysedResponseHasNoModel) {
  Factorial();
  Responses({8});
  mDOECurrentAnalysis().bIncludeBlocks = 1;
  ASSERT_EQ(mDOEModelListRecord(holder, list), MTRUE);
  EXPECT_EQ(mDOEModelListFind(&list, 20), nullptr);
  EXPECT_EQ(mDOEModelListTermFlag(&list, 20, 1), 0u);
  EXPECT_EQ(mDOEModelListBlocks(&list, 20), 0u);
  EXPECT_EQ(mDOEModelListHasTwoFactors(&list, 20), MFALSE);
  EXPECT_EQ(mDOEModelListCovariates(&list, 20), "");
  EXPECT_EQ(mDOEModelListFind(nullptr, 8), nullptr);  // no list at all
}

TEST_F(ModelList, SurfaceModelKeepsEveryTermFlag) {
  DOEDesign& d = mDOECurrentDesign();
  mDOEResetDesign(d);
  d.u4DesignKind = kDOEBoxBehnken;
  d.u2Factors = 3;
  mDOEResetFactorEntries(d);
  mDOEFreshAnalysisSettings(mDOECurrentAnalysis(), 0);
  mDOEInitTermList(holder, true);  // A B C AA BB CC AB AC BC
  mDOECurrentAnalysis().abInModel[4] = 0;
  Responses({10});
  ASSERT_EQ(mDOEModelListRecord(holder, list), MTRUE);
  const DOEStoredModel* m = mDOEModelListFind(&list, 10);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->termWords, (std::vector<UINT4>{1, 1, 1, 1, 0, 1, 1, 1, 1}));
  EXPECT_TRUE(m->texts.empty());
}

TEST_F(ModelList, HundredAndFirstResponseTakesEntryZero) {
  Factorial();
  for (UINT4 r = 1; r <= 100; ++r) {
    Responses({r});
    ASSERT_EQ(mDOEModelListRecord(holder, list), MTRUE);
  }
  ASSERT_EQ(list.entries.size(), 100u);
  Responses({500});
  ASSERT_EQ(mDOEModelListRecord(holder, list), MTRUE);
  EXPECT_EQ(list.entries.size(), 100u);
  EXPECT_EQ(list.entries[0].responseColumn, 500u);
  EXPECT_EQ(mDOEModelListFind(&list, 1), nullptr);
}

}  // namespace modellist_test
