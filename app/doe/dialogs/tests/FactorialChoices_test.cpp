// What "Designs..." of the Factorial Designs dialog does to the design record before
// the sub-dialog opens, what the two-level sub-dialog's OK stores, and the block
// counts it offers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "doe/dialogs/FactorialChoices.h"

namespace {

std::unique_ptr<DOEDesign> Fresh() {
  auto d = std::make_unique<DOEDesign>();
  mDOEResetDesign(*d);
  return d;
}

// A valid two-level design of k factors with its choices made.
std::unique_ptr<DOEDesign> Valid(UINT4 kind, UINT2 k) {
  auto d = Fresh();
  d->u4DesignKind = kind;
  d->u2Factors = k;
  mDOEResetFactorEntries(*d, k);
  d->bDesignValid = 1;
  d->u2DesignSel = 2;
  d->u4CenterPts = 3;
  d->u2Replicates = 2;
  d->u2Blocks = 4;
  d->u4Fold = 1;
  d->u4DisplayOrder = 1;
  d->u4Units = 1;
  std::strcpy(d->aFactor[0].szName, "Temp");
  return d;
}

TEST(FactorialChoices, TheSameKindAndCountKeepTheDesign) {
  auto d = Valid(kDOEFullFactorial, 5);
  bool initialised = false;
  EXPECT_TRUE(mDOEApplyFactorialChoices(*d, kDOEFullFactorial, 5, initialised));
  EXPECT_EQ(d->bDesignValid, 1u);
  EXPECT_EQ(d->u4CenterPts, 3u);
  EXPECT_EQ(d->u2Blocks, 4);
  // Display order and units are cleared all the same.
  EXPECT_EQ(d->u4DisplayOrder, 0u);
  EXPECT_EQ(d->u4Units, 0u);
}

TEST(FactorialChoices, AnotherCountClearsTheDesignAndDefaultsTheNewEntries) {
  auto d = Valid(kDOEFullFactorial, 3);
  std::strcpy(d->aFactor[4].szName, "old");  // beyond the old count: becomes E
  bool initialised = false;
  EXPECT_TRUE(mDOEApplyFactorialChoices(*d, kDOEFractional, 6, initialised));
  EXPECT_TRUE(initialised);
  EXPECT_EQ(d->bDesignValid, 0u);
  EXPECT_EQ(d->u4DesignKind, static_cast<UINT4>(kDOEFractional));
  EXPECT_EQ(d->u2Factors, 6);
  EXPECT_EQ(d->u2Runs, 8);  // the smallest power of two above 6
  EXPECT_EQ(d->u4CenterPts, 0u);
  EXPECT_EQ(d->u2Replicates, 0);
  EXPECT_EQ(d->u2Blocks, 1);
  EXPECT_EQ(d->u4Fold, 0u);
  EXPECT_STREQ(d->aFactor[0].szName, "Temp");  // the named factor stays
  EXPECT_STREQ(d->aFactor[4].szName, "E");
  EXPECT_DOUBLE_EQ(d->aFactor[5].dLow, -1.0);
  EXPECT_DOUBLE_EQ(d->aFactor[5].dHigh, 1.0);
}

TEST(FactorialChoices, AChangeOfFamilyLeavesTheEntriesUninitialised) {
  auto d = Valid(kDOEFullFactorial, 3);
  bool initialised = true;
  EXPECT_TRUE(mDOEApplyFactorialChoices(*d, kDOEGeneralFactorial, 4, initialised));
  EXPECT_FALSE(initialised);
  EXPECT_STREQ(d->aFactor[0].szName, "Temp");
  EXPECT_EQ(d->u4Results, 0u);
  EXPECT_EQ(d->bAliasOrderGiven, 0u);
}

TEST(FactorialChoices, TheAliasOrderIsCappedByTheNewCount) {
  struct Case {
    UINT2 k, order, capped;
  };
  const Case cases[] = {{5, 9, 5}, {7, 9, 7}, {8, 9, 4}, {10, 9, 4}, {11, 9, 3}, {15, 2, 2}};
  for (const Case& c : cases) {
    auto d = Valid(kDOEFullFactorial, 3);
    d->bAliasOrderGiven = 1;
    d->u2AliasOrder = c.order;
    bool initialised = false;
    mDOEApplyFactorialChoices(*d, kDOEFullFactorial, c.k, initialised);
    EXPECT_EQ(d->u2AliasOrder, c.capped) << c.k;
  }
}

TEST(FactorialChoices, WithoutAValidDesignTheRecordStartsAfresh) {
  auto d = Fresh();
  d->u4CenterPts = 9;
  d->u2Factors = 4;
  bool initialised = true;
  EXPECT_FALSE(mDOEApplyFactorialChoices(*d, kDOEPlackettBurman, 9, initialised));
  EXPECT_FALSE(initialised);
  EXPECT_EQ(d->u4CenterPts, 0u);
  EXPECT_EQ(d->u4DesignKind, static_cast<UINT4>(kDOEPlackettBurman));
  EXPECT_EQ(d->u2Factors, 9);
  EXPECT_EQ(d->u2Runs, 12);  // the smallest multiple of 4 above 9
}

TEST(FactorialChoices, TheSubDialogsOkMakesTheDesignValid) {
  auto d = Fresh();
  d->u2Factors = 4;
  bool initialised = false;
  mDOEApplyFactorialChoices(*d, kDOEFullFactorial, 4, initialised);
  DOETwoLevelChoice choice;
  choice.designRow = 1;
  choice.runs = 16;
  choice.replicates = 2;
  choice.centerPoints = 3;
  choice.blocksRow = 2;
  choice.blocks = 4;
  mDOEStoreTwoLevelChoice(*d, choice, initialised);
  EXPECT_EQ(d->bDesignValid, 1u);
  EXPECT_EQ(d->u2Runs, 16);
  EXPECT_EQ(d->u2DesignSel, 1);
  EXPECT_EQ(d->u2Replicates, 2);
  EXPECT_EQ(d->u4CenterPts, 3u);
  EXPECT_EQ(d->u2Blocks, 4);
  EXPECT_EQ(d->u2BlocksSel, 2);
  // A fresh design's entries got their letters and levels.
  EXPECT_STREQ(d->aFactor[3].szName, "D");
  EXPECT_DOUBLE_EQ(d->aFactor[3].dLow, -1.0);
  EXPECT_EQ(d->aFactor[4].szName[0], '\0');  // beyond the factors: untouched
}

TEST(FactorialChoices, BlockCountsDivideReplicatesTimesTheMostBlocks) {
  // Four factors in 16 runs allow 8 blocks; with 2 replicates 16 divides into 1, 2, 4, 8, 16.
  EXPECT_EQ(mDOEBlockChoices(4, 16, 2), (std::vector<INT4>{1, 2, 4, 8, 16}));
  EXPECT_EQ(mDOEBlockChoices(4, 16, 1), (std::vector<INT4>{1, 2, 4, 8}));
  // Three replicates of 4 blocks: 12 has divisors 1, 2, 3, 4, 6, 12.
  EXPECT_EQ(mDOEBlockChoices(3, 8, 3), (std::vector<INT4>{1, 2, 3, 4, 6, 12}));
  // 64 blocks of 7 factors in 128 runs, ten replicates: 640's divisors up to 100.
  EXPECT_EQ(mDOEBlockChoices(7, 128, 10),
            (std::vector<INT4>{1, 2, 4, 5, 8, 10, 16, 20, 32, 40, 64, 80}));
}

TEST(FactorialChoices, KindLimits) {
  EXPECT_EQ(mDOEFactorialMostFactors(kDOEFullFactorial), 15);
  EXPECT_EQ(mDOEFactorialMostFactors(kDOEFractional), 15);
  EXPECT_EQ(mDOEFactorialMostFactors(kDOEPlackettBurman), 47);
  EXPECT_EQ(mDOEFactorialMostFactors(kDOEGeneralFactorial), 9);
  EXPECT_TRUE(mDOEBothTwoLevel(kDOEFullFactorial, kDOEFractional));
  EXPECT_FALSE(mDOEBothTwoLevel(kDOEFractional, kDOEPlackettBurman));
}

}  // namespace
