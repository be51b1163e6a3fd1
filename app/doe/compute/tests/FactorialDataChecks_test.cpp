// The data checks of the factorial analysis on small designs written out by hand:
// levels, units, botched designs, centre points and blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doe/compute/FactorialDataChecks.h"
#include "qvxconsts.h"

namespace factorialdatachecks_test {

using Lines = std::vector<std::string>;
using Values = std::vector<double>;
using Pairs = std::vector<std::pair<double, double>>;

struct Check {
  FactorialDataCheck c;
  Lines printed;
  explicit Check(const std::vector<Values>& factors) {
    INT4 n = 1;
    for (const Values& v : factors) {
      CheckColumn column;
      column.values = v;
      column.label = "C" + std::to_string(++n);
      c.factors.push_back(column);
    }
    c.weights.assign(factors[0].size(), 0.0);
    c.line = [this](std::string_view t) { printed.emplace_back(t); };
    c.error = [this](std::string_view t) { printed.push_back("* ERROR * " + std::string(t)); };
  }
  bool RunAll() { return FFLEVELCHECK(c) && FFUNITS(c) && FFCENTER(c); }
};

DesignLevel Number(double v) { return {false, v, {}}; }
DesignLevel Text(const char* t) { return {true, 0.0, t}; }

const Values kA{-1, 1, -1, 1, -1, 1, -1, 1}, kB{-1, -1, 1, 1, -1, -1, 1, 1}, kC{-1, -1, -1, -1, 1, 1, 1, 1};

TEST(FactorialDataChecks, CodedAndNaturalUnits) {
  Check coded({kA, kB, kC});
  ASSERT_TRUE(coded.RunAll());
  EXPECT_EQ(coded.c.inunit, 0);
  EXPECT_FALSE(coded.c.botched);
  EXPECT_FALSE(coded.c.notCoded);
  EXPECT_EQ(coded.c.levelTable, (Pairs(3, {-1, 1})));
  EXPECT_TRUE(coded.c.uncodedTable.empty());
  EXPECT_EQ(coded.c.centreRows, 0);

  Values natural;
  for (const double v : kA) natural.push_back(150 + 50 * v);
  Check uncoded({natural, kB});
  ASSERT_TRUE(uncoded.RunAll());
  EXPECT_EQ(uncoded.c.inunit, 1);
  EXPECT_EQ(uncoded.c.uncodedTable, (Pairs{{100, 200}, {-1, 1}}));
  EXPECT_EQ(uncoded.c.levelTable, uncoded.c.uncodedTable);

  // Coded data said to be in LEVE's natural units do not match them.
  Check told({kA, kB});
  told.c.inunit = 1;
  told.c.levels = {Number(100), Number(200), Number(-1), Number(1)};
  ASSERT_TRUE(told.RunAll());
  EXPECT_TRUE(told.c.unitsNote);
  EXPECT_TRUE(told.c.botched);
}

TEST(FactorialDataChecks, CentrePointsWithoutACentrePointColumn) {
  Check d({{-1, 1, -1, 1, 0, 0}, {-1, -1, 1, 1, 0, 0}});
  ASSERT_TRUE(d.RunAll());
  EXPECT_TRUE(d.c.mayHoldCentre);
  EXPECT_EQ(d.c.centreRows, 2);
  EXPECT_EQ(d.c.weights, (Values{0, 0, 0, 0, -1, -1}));
  EXPECT_EQ(d.c.fitc, -1);  // the curvature stays in the residual

  Check odd({{-1, 1, -1, 1, 0, 0}, {-1, -1, 1, 1, 0, 1}});
  EXPECT_FALSE(odd.RunAll());
  EXPECT_EQ(odd.printed, Lines{"* ERROR * Center points do not match."});

  // Natural units whose middle level misses the midpoint by rounding alone.
  Check midpoint({{100000.1, 100000.3, 100000.1, 100000.3, 100000.2}, {-1, -1, 1, 1, 0}});
  ASSERT_TRUE(midpoint.RunAll());
  EXPECT_FALSE(midpoint.c.botched);
  EXPECT_EQ(midpoint.c.centreRows, 1);
}

TEST(FactorialDataChecks, RefusedData) {
  struct Case {
    std::vector<Values> factors;
    Lines printed;
  };
  const Case cases[] = {
      {{{-1, 0.5, 1, -1}, {-1, 1, -1, 1}}, {"* ERROR * Botched data case; must have INUNIT."}},
      {{{2, 2, 2, 2}, {-1, 1, -1, 1}}, {"* ERROR * All values in factor C2 are the same.", "          No calculations were done."}},
  };
  for (const Case& c : cases) {
    Check d(c.factors);
    EXPECT_FALSE(d.RunAll());
    EXPECT_EQ(d.printed, c.printed);
  }
  Check reversed({kA, kB});
  reversed.c.inunit = 1;
  reversed.c.levels = {Number(20), Number(10), Number(-1), Number(1)};
  EXPECT_FALSE(reversed.RunAll());
  EXPECT_EQ(reversed.printed, Lines{"* ERROR * Low - high levels reversed."});

  Check fitc({kA, kB});
  fitc.c.fitc = 1;
  EXPECT_FALSE(fitc.RunAll());
  EXPECT_EQ(fitc.printed, Lines{"* ERROR * No centerpoint rows to fit."});
}

TEST(FactorialDataChecks, CentrePointColumns) {
  Check d({{-1, 1, -1, 1, 0, 0}, {-1, -1, 1, 1, 0, 0}});
  d.c.hasCtpt = true;
  d.c.ctpt = {1, 1, 1, 1, 0, 0};
  ASSERT_TRUE(d.RunAll());
  EXPECT_EQ(d.c.centreRows, 2);
  EXPECT_FALSE(d.c.botched);

  // A row marked as a centre point whose factors are not at their middle.
  Check wrong({{-1, 1, -1, 1, 0, 0}, {-1, -1, 1, 1, 0, 0}});
  wrong.c.hasCtpt = true;
  wrong.c.inunit = 0;
  wrong.c.ctpt = {0, 1, 1, 1, 0, 1};
  ASSERT_TRUE(wrong.RunAll());
  EXPECT_TRUE(wrong.c.botched);
  EXPECT_TRUE(wrong.c.centreNote);

  Check flag({kA, kB});
  flag.c.hasCtpt = true;
  flag.c.ctpt = {1, 1, 2, 1, 1, 1, 1, 1};
  EXPECT_FALSE(flag.RunAll());
  EXPECT_EQ(flag.printed, Lines{"* ERROR * Centerpoint flag must be 0 or 1."});

  Check many({{-1, 0, 0}, {1, 0, 0}});
  many.c.hasCtpt = true;
  many.c.inunit = 0;
  many.c.ctpt = {1, 0, 0};
  EXPECT_FALSE(many.RunAll());
  EXPECT_EQ(many.printed.back(), "* ERROR * Too many centerpoints.");
}

TEST(FactorialDataChecks, Blocks) {
  const auto blocked = [](Values groups) {
    Check d({{-1, 1, -1, 1, 0, 0}, {-1, -1, 1, 1, 0, 0}});
    d.c.hasBlocks = true;
    d.c.blocks.values = std::move(groups);
    return d;
  };
  Check one = blocked({1, 1, 1, 1, 1, 1});
  ASSERT_TRUE(one.RunAll());
  EXPECT_FALSE(one.c.hasBlocks);
  EXPECT_EQ(one.c.blockLevels, 0);

  Check two = blocked({1, 2, 2, 1, 1, 2});
  ASSERT_TRUE(two.RunAll());
  EXPECT_EQ(two.c.blockLevels, 2);

  // The centre points alone in the second block.
  Check centres = blocked({1, 1, 1, 1, 2, 2});
  EXPECT_FALSE(centres.RunAll());
  EXPECT_EQ(centres.printed, Lines{"* ERROR * A block contains only center points. "});

  Values rows;
  for (int i = 0; i < 65; ++i) rows.push_back(i % 2 ? 1 : -1);
  Check wide({rows, rows});
  wide.c.factors[1].values[0] = 1;  // not the same as the first factor
  wide.c.hasBlocks = true;
  for (int i = 0; i < 65; ++i) wide.c.blocks.values.push_back(i);
  EXPECT_FALSE(FFLEVELCHECK(wide.c));
  EXPECT_EQ(wide.printed, Lines{"* ERROR * Number of blocks must not exceed 64."});
}

// A numeric factor's levels: its distinct values over the usable rows, ascending,
// however many there are and in whatever order the rows hold them.
TEST(FactorialDataChecks, LevelsAscendingOverUsableRows) {
  Values many, manyLevels;  // 70 levels, the rows from the largest down, each twice
  for (int i = 69; i >= 0; --i) many.insert(many.end(), {i * 0.5, i * 0.5});
  for (int i = 0; i < 70; ++i) manyLevels.push_back(i * 0.5);
  Values sixtyFour, sixtyFourLevels;  // 64 levels: as many as a short list takes
  for (int i = 0; i < 64; ++i) sixtyFour.push_back((i * 37) % 64 - 10);
  for (int i = 0; i < 64; ++i) sixtyFourLevels.push_back(i - 10);
  const struct {
    const char* name;
    Values column;
    std::vector<bool> unusable;  // by row; rows past its end are usable
    Values levels;
  } cases[] = {
      {"two", {1, -1, 1, -1}, {}, {-1, 1}},
      {"centre last", {-1, 1, -1, 1, 0}, {}, {-1, 0, 1}},
      {"natural units", {200, 100, 150, 100, 200}, {}, {100, 150, 200}},
      {"unusable rows left out", {5, -1, 1, 7, -1}, {true, false, false, true}, {-1, 1}},
      {"one level", {2, 2, 2}, {}, {2}},
      {"negative and tiny", {-1e-300, 1e300, -1e300, 1e-300, -1e-300}, {}, {-1e300, -1e-300, 1e-300, 1e300}},
      {"64 levels", sixtyFour, {}, sixtyFourLevels},
      {"70 levels", many, {}, manyLevels},
  };
  for (const auto& c : cases) {
    Check d({c.column});
    for (size_t r = 0; r < c.unusable.size(); ++r)
      if (c.unusable[r]) d.c.weights[r] = kMissingValue;
    FFLEVELCHECK(d.c);
    ASSERT_EQ(d.c.factorLevels.size(), c.levels.size() == 1 ? 0u : 1u) << c.name;
    if (c.levels.size() > 1) {
      EXPECT_EQ(d.c.factorLevels[0].values, c.levels) << c.name;
    }
  }
  // A zero of each sign is one level, zero.
  for (const Values& column : {Values{0.0, -0.0, 1, -1}, Values{-0.0, 1, 0.0, -1}}) {
    Check d({column});
    ASSERT_TRUE(FFLEVELCHECK(d.c));
    ASSERT_EQ(d.c.factorLevels[0].values.size(), 3u);
    EXPECT_EQ(d.c.factorLevels[0].values[1], 0.0);
  }
}

// Text levels given in LEVE in the other order than the data's sorted levels are
// matched and swapped.
TEST(FactorialDataChecks, TextLevelsMatchedToLeve) {
  Check d({kA, kB});
  d.c.factors[0].text = true;
  for (const double v : kA) d.c.factors[0].texts.push_back(v < 0 ? "Low" : "High");
  d.c.inunit = 1;
  d.c.levels = {Text("Low"), Text("High"), Number(-1), Number(1)};
  ASSERT_TRUE(FFLEVELCHECK(d.c)) << ::testing::PrintToString(d.printed);
  EXPECT_EQ(d.c.factorLevels[0].texts, (std::vector<std::string>{"Low", "High"}));

  d.c.levels = {Text("Cold"), Text("Hot"), Number(-1), Number(1)};
  EXPECT_FALSE(FFLEVELCHECK(d.c));
  EXPECT_EQ(d.printed, (Lines{"* ERROR * When a design is in uncoded form, a text factor column in the",
                              "          worksheet must match the levels specified for the design."}));
}

}  // namespace factorialdatachecks_test
