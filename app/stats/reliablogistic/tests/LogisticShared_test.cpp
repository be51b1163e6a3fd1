// The small routines the logistic regressions share with the reliability
// commands: the probability clamp, the total check, the lines on unused cases and
// on diverging fits, and the coefficient table's decimals. Expected lines and
// values are worked by hand from the rules in the header.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/tests/output_test_support.h"
#include "stats/glm/ModelReader.h"
#include "stats/reliablogistic/FitMessages.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "stats/reliablogistic/LogisticShared.h"
#include "stats/reliablogistic/ReferenceValues.h"

namespace logistic_shared_test {

using Lines = std::vector<std::string>;

class LogisticSharedTest : public outtest::OutputTest {};

TEST(LogisticShared, ProbabilitiesAreKeptOffZeroAndOne) {
  struct Case {
    double in, out;
  } cases[] = {
      {0.5, 0.5},
      {1.0, 1.0 - 1e-12},
      {1.0 - 1e-13, 1.0 - 1e-12},
      {0.0, 1e-12},
      {1e-12, 1e-12},
      {2e-12, 2e-12},
      {-0.25, 1e-12},
  };
  for (const Case& c : cases) {
    double p = c.in;
    PCLAMP(p);
    EXPECT_EQ(p, c.out) << c.in;
  }
}

TEST(LogisticShared, CoefficientDecimals) {
  // With 10 significant digits: 0.5 needs 10 decimals (e = 0), 0.05 needs 11
  // (e = 1), 0.0012 needs 12 (e = 2, capped at 6); above 1 at most 4.
  struct Case {
    double v;
    INT4 decimals;
  } cases[] = {
      {0.5, 4}, {-0.5, 4}, {0.05, 5}, {0.0012, 6}, {2.5, 4}, {-12.25, 4}, {123456789012.0, 0},
  };
  for (const Case& c : cases) {
    INT4 decimals = -1;
    LIFEDEC(c.v, 10, decimals);
    EXPECT_EQ(decimals, c.decimals) << c.v;
  }
}

TEST_F(LogisticSharedTest, CasesNotUsedAreCounted) {
  struct Case {
    INT4 used, rows, frequency;
    Lines shown;
  } cases[] = {
      {20, 20, 0, {}},
      {18, 20, 0, {"   18 cases were used", "    2 cases contained missing values", ""}},
      {18, 20, 1,
       {"   18 cases were used", "    2 cases contained missing values",
        "      or was a case with zero frequency.", ""}},
  };
  for (const Case& c : cases) {
    Reset();
    INT4 difference = -1;
    CASESLINE(c.used, c.rows, c.frequency, difference);
    EXPECT_EQ(difference, c.rows - c.used);
    EXPECT_EQ(Shown(), c.shown) << c.used;
  }
}

TEST_F(LogisticSharedTest, DivergenceHintNamesTheIteration) {
  MLITERHINT(0);
  EXPECT_TRUE(Shown().empty());
  MLITERHINT(7);
  EXPECT_EQ(Shown(), (Lines{"        * Set the maximum number of iterations less than 7",
                            "        * to see the last defined solution."}));
}

TEST_F(LogisticSharedTest, TotalAboveTheLargestCountEndsTheCommand) {
  EXPECT_TRUE(NOBSCHK(2147483647.0));
  EXPECT_FALSE(Failed());
  EXPECT_FALSE(NOBSCHK(2147483648.0));
  EXPECT_TRUE(Failed());
  EXPECT_EQ(Shown(), (Lines{"* ERROR * Total number of observations must be < = 2147483647."}));
}

TEST_F(LogisticSharedTest, LinesOfTheFailedFitsOfTheReliabilityCommands) {
  MLFITCTX(0);
  MLFITCTX(1);
  MLFITCTX(2);
  MLFITCTX(3);
  MLSTOREHINT(0);
  EXPECT_EQ(Shown(), (Lines{"For fitted line in probability plot for standardized residuals",
                            "For fitted line in exponential probability plot for Cox-Snell residuals",
                            "       * Try storing the values and use parametric distribution analysis."}));
}

class StoredConstantTest : public worktest::WorkAreaTest {};

TEST_F(StoredConstantTest, OnlyANamedConstantReceivesTheValue) {
  STORELOGL(0, 1.5);
  STORELOGL(3, -41.25);
  double value = 0.0;
  EXPECT_TRUE(mGetConstValue(3, value));
  EXPECT_EQ(value, -41.25);
}

// A command of four response values (listed 1..4) and one unnested factor of
// three levels whose values are their level numbers; column 1 is the response,
// column 2 the factor, column 3 neither.
class FourValues : public ReferenceContext {
 public:
  bool FormAllows(INT4) const override { return true; }
  bool ResponseAllowed() const override { return true; }
  bool KindMatches(INT4, bool) const override { return true; }
  bool IsResponse(INT4 column) const override { return column == 1; }
  INT4 FactorOf(INT4 column) const override { return column == 2 ? 1 : 0; }
  bool Nested(INT4) const override { return false; }
  INT4 ResponseLevels() const override { return 4; }
  INT4 LevelOf(INT4 factor, const ReferencePair& pair) const override {
    const INT4 v = static_cast<INT4>(pair.value);
    return v >= 1 && v <= (factor == 0 ? 4 : 3) ? v : 0;
  }
};

TEST_F(LogisticSharedTest, ReferencePairsSetTheOrderAndTheLevel) {
  // The given value first, the others in reverse listed order; a later pair for
  // the same column wins.
  const FourValues context;
  ReferenceResult r;
  ASSERT_TRUE(REFLEVEL({{1, false, "", 2.0}}, 3, 1, context, r));
  EXPECT_TRUE(r.responseSet);
  EXPECT_EQ(r.order, (std::vector<INT4>{2, 4, 3, 1}));
  EXPECT_EQ(r.factorLevel, (std::vector<INT4>{0}));
  ASSERT_TRUE(REFLEVEL({{2, false, "", 3.0}, {1, false, "", 4.0}, {2, false, "", 2.0}}, 1, 1, context, r));
  EXPECT_EQ(r.order, (std::vector<INT4>{4, 3, 2, 1}));
  EXPECT_EQ(r.factorLevel, (std::vector<INT4>{2}));
  ASSERT_TRUE(REFLEVEL({}, 1, 1, context, r));
  EXPECT_FALSE(r.responseSet);

  // A column that is neither: the ordinal command names factors only.
  Reset();
  EXPECT_FALSE(REFLEVEL({{3, false, "", 1.0}}, 2, 1, context, r));
  EXPECT_EQ(Shown(), Lines{"* ERROR * A reference column must be a factor column."});
}

// The factor answers every model-based command gives: factors C3, C5, C7 (bits 4, 2,
// 1 by the rule "factor k of n has the bit 2^(n - k)"), terms A, B, C(B) and A*B. Only
// C is written crossed within another factor, so it alone is nested.
TEST(LogisticShared, ModelFactorsAreNumberedAndNestedByTheModelTerms) {
  struct Context : ModelReferenceContext {
    using ModelReferenceContext::ModelReferenceContext;
    bool FormAllows(INT4) const override { return true; }
    bool ResponseAllowed() const override { return true; }
    bool KindMatches(INT4, bool) const override { return true; }
    bool IsResponse(INT4) const override { return false; }
    INT4 ResponseLevels() const override { return 0; }
    INT4 LevelOf(INT4, const ReferencePair&) const override { return 0; }
  };
  ModelTerms model;
  model.factors = {3, 5, 7};
  for (const auto& [crossed, all] : std::vector<std::pair<INT4, INT4>>{{4, 4}, {2, 2}, {1, 1 | 2}, {4 | 2, 4 | 2}}) {
    ModelTerm t;
    t.crossed = crossed;
    t.all = all;
    model.terms.push_back(t);
  }
  const Context context(model);
  const struct {
    INT4 column, factor;
  } columns[] = {{3, 1}, {5, 2}, {7, 3}, {4, 0}, {1, 0}};
  for (const auto& c : columns) EXPECT_EQ(context.FactorOf(c.column), c.factor) << "C" << c.column;
  EXPECT_FALSE(context.Nested(1));
  EXPECT_FALSE(context.Nested(2));
  EXPECT_TRUE(context.Nested(3));
}

}  // namespace logistic_shared_test
