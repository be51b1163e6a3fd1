// The rules of the design modifications on columns in memory: new block names and
// numbers, replicated, folded and axial runs, the random permutation and the new
// run orders. Expected values are worked by hand from the rules.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "doe/dialogs/ModifyRuns.h"

namespace modifyruns_test {

// The missing value code used by the tests. It goes into Design as the missing field, so a test
// can put kMiss in a column and expect the rules to recognise that row as having no value, rather
// than to count with a huge number.
constexpr double kMiss = 1.23456E+30;

// Numeric column data. The text flag is left alone here, while Texts below sets it, and that flag
// separates the two kinds of column.
DOEColumnData Numbers(INT4 column, std::vector<double> values) {
  DOEColumnData c;
  c.column = column;
  c.values = std::move(values);
  return c;
}
DOEColumnData Texts(INT4 column, std::vector<std::string> texts) {
  DOEColumnData c;
  c.column = column;
  c.text = true;
  c.width = 8;
  c.texts = std::move(texts);
  return c;
}

// Both ends are included, so Range(1, 8) has eight values and a start above the end gives an empty
// vector. Adding 1 is exact for the whole numbers used here, so the results can be compared with
// EXPECT_EQ.
std::vector<double> Range(double from, double to) {
  std::vector<double> v;
  for (double x = from; x <= to; ++x) v.push_back(x);
  return v;
}

// A design of N runs in standard and run order 1 to N, one block, no factors.
DOEDesignColumns Design(size_t N) {
  DOEDesignColumns d;
  d.missing = kMiss;
  d.runs = N;
  d.stdOrder = Numbers(1, Range(1, static_cast<double>(N)));
  d.runOrder = Numbers(2, Range(1, static_cast<double>(N)));
  d.blocks = Numbers(4, std::vector<double>(N, 1.0));
  // The smallest and largest values are stored beside the columns and are not worked out from
  // them. A test that replaces column values must also set these fields when the rule under test
  // counts on from them, as the tests with blocksMax = 2 do.
  d.stdMin = 1;
  d.stdMax = d.runMax = static_cast<double>(N);
  d.blocksMax = 1;
  return d;
}

// The 2 x 2 factorial in coded units: A = -1 1 -1 1, B = -1 -1 1 1, CenterPt 1.
DOEDesignColumns TwoByTwo() {
  DOEDesignColumns d = Design(4);
  d.centerPt = Numbers(3, {1, 1, 1, 1});
  // A changes fastest, so each row is a distinct corner. Reversing A, B or both therefore gives a
  // different column pattern in each case.
  d.factors = {Numbers(5, {-1, 1, -1, 1}), Numbers(6, {-1, -1, 1, 1})};
  return d;
}

// Uniform numbers handed out from a list, in order.
DOEUniforms Scripted(std::vector<double> draws) {
  // The position is held through a shared pointer so that copies of the returned function go on
  // through the same list instead of each starting again. It also lets the lambda advance the
  // position without being mutable.
  auto next = std::make_shared<size_t>(0);
  return [draws, next](INT4 n, double* out) {
    // at() throws when more numbers are requested than the script holds, so drawing too often
    // fails the test. The order of the requests matters too, because each number is handed out
    // once.
    for (INT4 i = 0; i < n; ++i) out[i] = draws.at((*next)++);
  };
}

TEST(ModifyBlockNames, CounterFollowsTheLastNewBlockNameAndSkipsNamesInUse) {
  struct Case {
    std::vector<std::string> inUse;
    std::vector<std::string> expected;
  };
  // In the first case the last new block name is NewBlock3, so the counter goes on at 4. NewBlock2
  // is free but is not handed out, and the plain NewBlock is already in use.
  const Case cases[] = {
      {{"NewBlock", "NewBlock3"}, {"NewBlock4", "NewBlock5"}},
      {{"B1", "B2"}, {"NewBlock", "NewBlock2", "NewBlock3"}},
      // NewBlock9 then NewBlock: the counter starts again at 2; NewBlock9 is skipped.
      {{"NewBlock9", "NewBlock"},
       {"NewBlock2", "NewBlock3", "NewBlock4", "NewBlock5", "NewBlock6", "NewBlock7", "NewBlock8", "NewBlock10"}},
      {{}, {"NewBlock", "NewBlock2"}},
      {{"NewBlock1"}, {"NewBlock", "NewBlock2"}},      // 1 is below 2: the counter stays 2
      {{"NewBlockA", "NewBlock 7"}, {"NewBlock", "NewBlock2"}},  // not only digits
      {{"NewBlock2"}, {"NewBlock", "NewBlock3"}},      // NewBlock2 is in use
  };
  for (const Case& c : cases) {
    DOENewBlockNames names(c.inUse);
    std::vector<std::string> got;
    // One object supplies all the names of a case, because the counter has to carry on from one
    // call to the next.
    for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(names.Next());
    EXPECT_EQ(got, c.expected) << "first in use: " << (c.inUse.empty() ? "none" : c.inUse[0]);
  }
}

TEST(ModifyReplicate, EightRunsTwoReplicatesContinueStandardAndRunOrder) {
  DOEDesignColumns d = Design(8);
  // The count is of added copies, not of the total: 8 runs with 2 replicates give 8 + 2 x 8 = 24.
  ASSERT_TRUE(mDOEReplicateRuns(d, 2));
  EXPECT_EQ(d.runs, 24u);
  EXPECT_EQ(d.stdOrder.values, Range(1, 24));
  EXPECT_EQ(d.runOrder.values, Range(1, 24));
  // One block 1: the replicates are blocks 2 and 3.
  EXPECT_EQ(d.blocks.values[8], 2);
  EXPECT_EQ(d.blocks.values[23], 3);
}

TEST(ModifyReplicate, StandardOrderFromZeroStepsByItsRange) {
  DOEDesignColumns d = Design(8);
  d.stdOrder.values = Range(0, 7);
  d.stdMin = 0;
  d.stdMax = 7;
  // The three results fit the largest value cut to a whole number, plus one when the smallest is
  // 0: 7 + 1 = 8 from zero, but 8 for 1 to 8. The last case shows that a smallest value of 5 does
  // not reduce the step to the width of the range.
  EXPECT_EQ(mDOEStdOrderStep(7, 0), 8);
  EXPECT_EQ(mDOEStdOrderStep(8, 1), 8);
  EXPECT_EQ(mDOEStdOrderStep(8.5, 5), 8);  // truncated toward zero
  ASSERT_TRUE(mDOEReplicateRuns(d, 1));
  // Each copied row adds the step 8 to its own standard order, so 0 to 7 becomes 8 to 15. A step
  // of 7 would give the value 7 twice.
  EXPECT_EQ(std::vector<double>(d.stdOrder.values.begin() + 8, d.stdOrder.values.end()), Range(8, 15));
}

TEST(ModifyReplicate, NumericBlocksTakeNewNumbersPerReplicateAndMissingStays) {
  DOEDesignColumns d = Design(3);
  d.blocks.values = {1, 2, kMiss};
  d.blocksMax = 2;
  ASSERT_TRUE(mDOEReplicateRuns(d, 2));
  // Each replicate moves the block numbers up by the largest one, 2: blocks 1 and 2 become 3 and
  // 4, then 5 and 6. The missing code is copied without any addition.
  EXPECT_EQ(d.blocks.values, (std::vector<double>{1, 2, kMiss, 3, 4, kMiss, 5, 6, kMiss}));
}

TEST(ModifyReplicate, TextBlocksAndTextFactorsAreCarriedOver) {
  DOEDesignColumns d = Design(3);
  d.blocks = Texts(4, {"B1", "B2", ""});
  d.factors = {Texts(5, {"Low", "High", "Low"}), Numbers(6, {-1, 1, 0})};
  d.centerPt = Numbers(3, {1, 1, 0});
  ASSERT_TRUE(mDOEReplicateRuns(d, 2));
  // Each replicate gives every named block a fresh name, and the names continue across replicates,
  // so two blocks and two replicates use four names. An empty block stays empty and uses up no
  // name.
  EXPECT_EQ(d.blocks.texts,
            (std::vector<std::string>{"B1", "B2", "", "NewBlock", "NewBlock2", "", "NewBlock3", "NewBlock4", ""}));
  EXPECT_EQ(d.factors[0].texts, (std::vector<std::string>{"Low", "High", "Low", "Low", "High", "Low", "Low", "High", "Low"}));
  EXPECT_EQ(d.factors[1].values, (std::vector<double>{-1, 1, 0, -1, 1, 0, -1, 1, 0}));
  EXPECT_EQ(d.centerPt.values, (std::vector<double>{1, 1, 0, 1, 1, 0, 1, 1, 0}));
}

TEST(ModifyReplicate, MoreThan65535RunsIsRefusedWithNothingChanged) {
  DOEDesignColumns d = Design(21846);  // 3 x 21846 = 65538
  ASSERT_FALSE(mDOEReplicateRuns(d, 2));
  EXPECT_EQ(d.runs, 21846u);
  // The column length is checked as well as the run count: the limit has to be tested before any
  // column grows, or a refusal would leave columns longer than runs says.
  EXPECT_EQ(d.stdOrder.values.size(), 21846u);
  DOEDesignColumns e = Design(21845);  // 3 x 21845 = 65535 is allowed
  EXPECT_TRUE(mDOEReplicateRuns(e, 2));
}

TEST(ModifyFold, AllFactorsOrOneFactorReversedCentrePointsCopied) {
  struct Case {
    INT4 fold;
    std::vector<double> a, b;
  };
  // The fold is -1 for all factors, otherwise the zero-based index of the one factor to reverse.
  // With fold 1, B's second half is 1 1 -1 -1 while A repeats -1 1 -1 1.
  const Case cases[] = {
      {-1, {-1, 1, -1, 1, 1, -1, 1, -1}, {-1, -1, 1, 1, 1, 1, -1, -1}},
      {1, {-1, 1, -1, 1, -1, 1, -1, 1}, {-1, -1, 1, 1, 1, 1, -1, -1}},
      {0, {-1, 1, -1, 1, 1, -1, 1, -1}, {-1, -1, 1, 1, -1, -1, 1, 1}},
  };
  for (const Case& c : cases) {
    DOEDesignColumns d = TwoByTwo();
    ASSERT_TRUE(mDOEFoldRuns(d, c.fold, {}));
    EXPECT_EQ(d.factors[0].values, c.a) << c.fold;
    EXPECT_EQ(d.factors[1].values, c.b) << c.fold;
    EXPECT_EQ(d.stdOrder.values, Range(1, 8));
    EXPECT_EQ(d.runOrder.values, Range(1, 8));
  }
  DOEDesignColumns d = TwoByTwo();
  // The last row is turned into a centre point: CenterPt 0 and both factors 0. Its folded copy,
  // row 7, must still be marked as one.
  d.centerPt.values = {1, 1, 1, 0};
  d.factors[0].values[3] = 0;
  d.factors[1].values[3] = 0;
  ASSERT_TRUE(mDOEFoldRuns(d, -1, {}));
  EXPECT_EQ(d.centerPt.values, (std::vector<double>{1, 1, 1, 0, 1, 1, 1, 0}));
  // Reversing the sign of 0 may give a negative zero, which compares equal to 0, so this holds
  // whether the value is negated or copied.
  EXPECT_EQ(d.factors[0].values[7], 0);
  EXPECT_EQ(d.factors[1].values[7], 0);
}

TEST(ModifyFold, BlocksGetNewNumbersOrNamesAndATextFactorSwapsItsLevels) {
  DOEDesignColumns d = TwoByTwo();
  d.blocks.values = {1, 1, 2, 2};
  d.blocksMax = 2;
  ASSERT_TRUE(mDOEFoldRuns(d, -1, {}));
  EXPECT_EQ(d.blocks.values, (std::vector<double>{1, 1, 2, 2, 3, 3, 4, 4}));

  DOEDesignColumns t = TwoByTwo();
  t.blocks = Texts(4, {"B1", "B2", "B1", ""});
  t.factors[1] = Texts(6, {"low", "Low", "HIGH", "High"});
  // The level pairs are matched to the factors by position, so numeric A gets a blank pair. Levels
  // are found without regard to case, and the folded rows take the spelling of the pair: low
  // becomes High and HIGH becomes Low.
  ASSERT_TRUE(mDOEFoldRuns(t, -1, {{"", ""}, {"Low", "High"}}));
  EXPECT_EQ(t.blocks.texts, (std::vector<std::string>{"B1", "B2", "B1", "", "NewBlock", "NewBlock2", "NewBlock", ""}));
  EXPECT_EQ(t.factors[1].texts, (std::vector<std::string>{"low", "Low", "HIGH", "High", "High", "High", "Low", "Low"}));
  // Folded on A only, the text factor B keeps its level.
  DOEDesignColumns u = TwoByTwo();
  u.factors[1] = Texts(6, {"Low", "Low", "High", "High"});
  ASSERT_TRUE(mDOEFoldRuns(u, 0, {{"", ""}, {"Low", "High"}}));
  EXPECT_EQ(u.factors[1].texts, (std::vector<std::string>{"Low", "Low", "High", "High", "Low", "Low", "High", "High"}));
}

TEST(ModifyFold, StandardOrderContinuesAfterItsLargestValue) {
  DOEDesignColumns d = TwoByTwo();
  d.stdOrder.values = {3, 1, 4, 2};
  d.runOrder.values = {2, 4, 1, 3};
  ASSERT_TRUE(mDOEFoldRuns(d, -1, {}));
  // The two orders continue differently. Standard order keeps its pattern and adds 4 to each
  // value, so 3 1 4 2 gives 7 5 8 6. Run order is simply counted on from the largest value, giving
  // 5 6 7 8 whatever the order of the original rows.
  EXPECT_EQ(d.stdOrder.values, (std::vector<double>{3, 1, 4, 2, 7, 5, 8, 6}));
  EXPECT_EQ(d.runOrder.values, (std::vector<double>{2, 4, 1, 3, 5, 6, 7, 8}));
}

// Three factors, 8 factorial points and 2 centre points in standard order.
DOEDesignColumns ThreeFactors() {
  DOEDesignColumns d = Design(10);
  // CenterPt is 1 for the eight factorial points and 0 for the two centre points, where all three
  // factors are 0.
  d.centerPt = Numbers(3, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0});
  d.factors = {Numbers(5, {-1, 1, -1, 1, -1, 1, -1, 1, 0, 0}), Numbers(6, {-1, -1, 1, 1, -1, -1, 1, 1, 0, 0}),
               Numbers(7, {-1, -1, -1, -1, 1, 1, 1, 1, 0, 0})};
  return d;
}

TEST(ModifyAxial, DefaultAlphaIsTheFourthRootOfTheFactorialPoints) {
  DOEDesignColumns d = ThreeFactors();
  const double alpha = mDOEDefaultAlpha(d);
  // Only the 8 rows with CenterPt 1 count. Taking all 10 runs would give about 1.778.
  EXPECT_NEAR(alpha, 1.6817928305074290, 1e-15);  // 8^(1/4) = 2^(3/4)
  ASSERT_TRUE(mDOEAxialRuns(d, alpha, 0));
  EXPECT_EQ(d.runs, 16u);
  const std::vector<double> a(d.factors[0].values.begin() + 10, d.factors[0].values.end());
  const std::vector<double> b(d.factors[1].values.begin() + 10, d.factors[1].values.end());
  const std::vector<double> c(d.factors[2].values.begin() + 10, d.factors[2].values.end());
  // Each factor in turn gets a low and a high run while the others stay at 0, so three factors add
  // 2 x 3 = 6 runs to the 10.
  EXPECT_EQ(a, (std::vector<double>{-alpha, alpha, 0, 0, 0, 0}));
  EXPECT_EQ(b, (std::vector<double>{0, 0, -alpha, alpha, 0, 0}));
  EXPECT_EQ(c, (std::vector<double>{0, 0, 0, 0, -alpha, alpha}));
  EXPECT_EQ(d.stdOrder.values, Range(1, 16));
  EXPECT_EQ(d.runOrder.values, Range(1, 16));
  // Axial runs carry CenterPt 1 although most of their factors are 0; only added centre points get
  // 0.
  EXPECT_EQ(std::vector<double>(d.centerPt.values.begin() + 10, d.centerPt.values.end()), std::vector<double>(6, 1.0));
  EXPECT_EQ(std::vector<double>(d.blocks.values.begin() + 10, d.blocks.values.end()), std::vector<double>(6, 2.0));
}

TEST(ModifyAxial, FaceCentredWithCentrePointsAndReplicatedAlpha) {
  DOEDesignColumns d = ThreeFactors();
  ASSERT_TRUE(mDOEAxialRuns(d, 1.0, 3));
  EXPECT_EQ(d.runs, 19u);
  EXPECT_EQ(std::vector<double>(d.centerPt.values.begin() + 10, d.centerPt.values.end()),
            (std::vector<double>{1, 1, 1, 1, 1, 1, 0, 0, 0}));
  for (const DOEColumnData& f : d.factors)
    for (size_t r = 16; r < 19; ++r) EXPECT_EQ(f.values[r], 0);
  // Row 12 is the first axial run of the second factor: 10 original runs plus the two runs of the
  // first.
  EXPECT_EQ(d.factors[1].values[12], -1);
  // 16 factorial points: alpha 2.
  DOEDesignColumns twice = Design(16);
  twice.centerPt = Numbers(3, std::vector<double>(16, 1.0));
  EXPECT_DOUBLE_EQ(mDOEDefaultAlpha(twice), 2.0);
}

TEST(ModifyAxial, OneNewBlockNumberOrName) {
  DOEDesignColumns d = ThreeFactors();
  d.blocks.values = {1, 1, 1, 1, 2, 2, 2, 2, 1, 2};
  d.blocksMax = 2;
  ASSERT_TRUE(mDOEAxialRuns(d, 1.0, 1));
  // The six axial runs and the one centre point share a single new block, the largest number 2
  // plus 1, unlike a fold or a replicate, which gives a new block for each old one.
  EXPECT_EQ(std::vector<double>(d.blocks.values.begin() + 10, d.blocks.values.end()), std::vector<double>(7, 3.0));
  DOEDesignColumns t = ThreeFactors();
  t.blocks = Texts(4, {"B1", "B1", "B1", "B1", "B2", "B2", "B2", "B2", "B1", "B2"});
  ASSERT_TRUE(mDOEAxialRuns(t, 1.0, 0));
  EXPECT_EQ(std::vector<std::string>(t.blocks.texts.begin() + 10, t.blocks.texts.end()), std::vector<std::string>(6, "NewBlock"));
  DOEDesignColumns big = Design(65530);
  big.factors = {Numbers(5, std::vector<double>(65530, 1.0)), Numbers(6, std::vector<double>(65530, 1.0))};
  EXPECT_FALSE(mDOEAxialRuns(big, 1.0, 2));  // 65530 + 4 + 2 > 65535
  // The total would be 65536, one over the limit, and the refusal must again leave the columns at
  // their old length.
  EXPECT_EQ(big.factors[0].values.size(), 65530u);
}

TEST(ModifyPermute, PositionsOrderedByTheirDrawsTakeTheValuesInTurn) {
  // Draws 0.5 0.1 0.9 0.3: positions in order 1, 3, 0, 2 take a, b, c, d.
  std::vector<double> v{10, 20, 30, 40};
  // Position 1 takes 10, position 3 takes 20, position 0 takes 30 and position 2 takes 40. Reading
  // the order the other way round, as the source of each place, would give 20 40 10 30, so this
  // case tells the two apart.
  mDOEPermute(v, Scripted({0.5, 0.1, 0.9, 0.3}));
  EXPECT_EQ(v, (std::vector<double>{30, 10, 40, 20}));
  // Equal draws keep their draw order: the identity.
  std::vector<double> w{1, 2, 3};
  // Ties need a stable order; otherwise the same draws could give different results.
  mDOEPermute(w, Scripted({0.25, 0.25, 0.25}));
  EXPECT_EQ(w, (std::vector<double>{1, 2, 3}));
}

TEST(ModifyRandomize, WholeDesignGivesEachBlockAConsecutiveRangeOfRunOrders) {
  DOEDesignColumns d = Design(8);
  d.blocks.values = {1, 2, 1, 2, 1, 2, 1, 2};
  // Block order: draws 0.7 0.2 put block 2 (position 1) first: it takes 1 to 4.
  // Its rows 2 4 6 8 draw 0.4 0.3 0.2 0.1: reversed, 4 3 2 1. Block 1 then takes
  // 5 to 8, rows 1 3 5 7 drawing 0.1 0.2 0.3 0.4: in order.
  mDOERandomizeRunOrders(d, -1, Scripted({0.7, 0.2, 0.4, 0.3, 0.2, 0.1, 0.1, 0.2, 0.3, 0.4}));
  EXPECT_EQ(d.runOrder.values, (std::vector<double>{5, 4, 6, 3, 7, 2, 8, 1}));
}

TEST(ModifyRandomize, OneBlockPermutesOnlyItsOwnRunOrders) {
  DOEDesignColumns d = Design(6);
  d.runOrder.values = {3, 1, 5, 2, 9, 4};
  d.blocks.values = {1, 2, 1, 2, 1, 2};
  // Block 1 (position 0) holds 3, 5, 9 in rows 1, 3, 5; draws 0.9 0.5 0.1 reverse them.
  mDOERandomizeRunOrders(d, 0, Scripted({0.9, 0.5, 0.1}));
  EXPECT_EQ(d.runOrder.values, (std::vector<double>{9, 1, 5, 2, 3, 4}));
}

TEST(ModifyRandomize, MissingAndEmptyBlocksFormBlocksOfTheirOwn) {
  DOEDesignColumns d = Design(4);
  // Block positions follow first appearance, not size: the missing code is a very large number,
  // yet its block is position 0 because it stands in the first row.
  d.blocks.values = {kMiss, 1, kMiss, 1};
  // Blocks: missing (position 0) then 1; order draws 0.1 0.2 keep that order, so
  // the missing block's rows 1 and 3 take 1 and 2 (draws 0.6 0.5: reversed), block
  // 1's rows 2 and 4 take 3 and 4 (draws 0.5 0.6: in order).
  mDOERandomizeRunOrders(d, -1, Scripted({0.1, 0.2, 0.6, 0.5, 0.5, 0.6}));
  EXPECT_EQ(d.runOrder.values, (std::vector<double>{2, 3, 1, 4}));
  // The empty text is the first block: its rows 1 and 3 swap 1 and 3.
  DOEDesignColumns t = Design(3);
  t.blocks = Texts(4, {"", "B", ""});
  mDOERandomizeRunOrders(t, 0, Scripted({0.9, 0.1}));
  EXPECT_EQ(t.runOrder.values, (std::vector<double>{3, 2, 1}));
}

TEST(ModifyRandomize, BlocksAreCountedExactlySoTheCursorStaysInItsArray) {
  // Two blocks differing by less than 1E-12 stay two blocks of one row each.
  DOEDesignColumns d = Design(2);
  d.blocks.values = {1.0, 1.0 + 1e-13};
  // The draws 0.2 0.1 put the second block first, so row 2 runs first. Taken as one block, the
  // rows would draw 0.1 and 0.5 and keep the order 1 2.
  mDOERandomizeRunOrders(d, -1, Scripted({0.2, 0.1, 0.5, 0.5}));
  EXPECT_EQ(d.runOrder.values, (std::vector<double>{2, 1}));
}

}  // namespace modifyruns_test
