// The alias structure of known designs, worked by hand from their defining
// relations: the half fraction I = ABCD (D = ABC) has A = BCD, AB = CD and so on;
// a full factorial blocked on ABC has ABC with the blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doe/compute/FactorialAliasTable.h"
#include "qvxconsts.h"

namespace factorialaliastable_test {

using Lines = std::vector<std::string>;
using Values = std::vector<double>;
using Factors = std::vector<INT4>;

const Values kA{-1, 1, -1, 1, -1, 1, -1, 1}, kB{-1, -1, 1, 1, -1, -1, 1, 1}, kC{-1, -1, -1, -1, 1, 1, 1, 1};

Values Times(const Values& x, const Values& y, double sign = 1) {
  Values p;
  for (size_t i = 0; i < x.size(); ++i) p.push_back(sign * x[i] * y[i]);
  return p;
}

// Per run, the values of the given columns.
std::vector<Values> Rows(const std::vector<Values>& columns) {
  std::vector<Values> rows;
  for (size_t r = 0; r < columns[0].size(); ++r) {
    Values row;
    for (const Values& c : columns) row.push_back(c[r]);
    rows.push_back(row);
  }
  return rows;
}

// A table of the given columns (X's columns in order; the constant first). The
// factors' coded values are A, B, C and D = ABC unless a test sets others.
struct Table {
  std::vector<Values> rows;
  AliasTableInput in;
  Lines printed;
  Table(INT4 factors, const std::vector<Values>& columns, std::vector<Factors> columnFactors) {
    in.factors = in.order = factors;
    rows = Rows(columns);
    in.X = &rows;
    const std::vector<Values> codes{kA, kB, kC, Times(Times(kA, kB), kC)};
    in.factorCodes = Rows(std::vector<Values>(codes.begin(), codes.begin() + factors));
    in.weights.assign(columns[0].size(), 0.0);
    in.columnFactors = std::move(columnFactors);
    in.factorLabels = {"A", "B", "C", "D"};
    in.print = [this](std::string_view t) { printed.emplace_back(t); };
  }
  Lines Run() {
    FFALIAS(in);
    return printed;
  }
};

const Values kOne(8, 1.0);

TEST(FactorialAliasTable, FullFactorialShowsEachTermAlone) {
  Table t(3, {kOne, kA, kB, kC, Times(kA, kB), Times(Times(kA, kB), kC)}, {{}, {1}, {2}, {3}, {1, 2}, {1, 2, 3}});
  EXPECT_EQ(t.Run(), (Lines{"Alias Structure", "", "I", "A", "B", "C", "A*B", "A*B*C", ""}));
}

TEST(FactorialAliasTable, HalfFractions) {
  const Values abc = Times(Times(kA, kB), kC);
  const std::vector<Factors> terms{{}, {1}, {2}, {3}, {4}, {1, 2}, {1, 3}, {2, 3}};
  Table half(4, {kOne, kA, kB, kC, abc, Times(kA, kB), Times(kA, kC), Times(kB, kC)}, terms);
  // BC's column meets AD first: candidates of one order go in lexicographic order.
  EXPECT_EQ(half.Run(), (Lines{"Alias Structure", "", "I + A*B*C*D", "A + B*C*D", "B + A*C*D", "C + A*B*D",
                               "D + A*B*C", "A*B + C*D", "A*C + B*D", "A*D + B*C", ""}));
  // D = -ABC: I = -ABCD.
  Table minus(4, {kOne, kA, kB, kC, Times(abc, kOne, -1), Times(kA, kB), Times(kA, kC), Times(kB, kC)}, terms);
  minus.in.factorCodes = Rows({kA, kB, kC, Times(abc, kOne, -1)});
  EXPECT_EQ(minus.Run(), (Lines{"Alias Structure", "", "I - A*B*C*D", "A - B*C*D", "B - A*C*D", "C - A*B*D",
                                "D - A*B*C", "A*B - C*D", "A*C - B*D", "-A*D + B*C", ""}));
  // Up to order 2; labels cut at their first blank.
  Table two(4, {kOne, kA, kB, kC, abc, Times(kA, kB), Times(kA, kC), Times(kB, kC)}, terms);
  two.in.order = 2;
  two.in.factorLabels = {"Temp C", "B", "C", "D"};
  EXPECT_EQ(two.Run(), (Lines{"Alias Structure (up to order 2)", "", "I", "Temp", "B", "C", "D", "Temp*B + C*D",
                              "Temp*C + B*D", "Temp*D + B*C", ""}));
}

TEST(FactorialAliasTable, BlocksConfoundedWithTheHighestInteraction) {
  // Two blocks on ABC: the block column is -ABC in effect coding.
  const Values block = Times(Times(Times(kA, kB), kC), kOne, -1);
  Table t(3, {kOne, block, kA, kB, kC, Times(kA, kB)}, {{}, {}, {1}, {2}, {3}, {1, 2}});
  t.in.blockLevels = 2;
  EXPECT_EQ(t.Run(), (Lines{"Alias Structure", "", "I", "Blocks = A*B*C", "A", "B", "C", "A*B", ""}));
  Table low(3, {kOne, block, kA, kB, kC, Times(kA, kB)}, {{}, {}, {1}, {2}, {3}, {1, 2}});
  low.in.blockLevels = 2;
  low.in.order = 2;
  EXPECT_EQ(low.Run(), (Lines{"Alias Structure (up to order 2)", "", "I", "Blocks = ", "A", "B", "C", "A*B", ""}));
}

TEST(FactorialAliasTable, PartialConfoundingPrintsANote) {
  Values a = kA;
  a[0] = 1;  // one run changed: A agrees with the constant on 5 runs of 8
  Table t(3, {kOne, a, kB, kC}, {{}, {1}, {2}, {3}});
  EXPECT_EQ(t.Run(), (Lines{"", "* NOTE * There is partial confounding, no alias table was printed."}));
  Table flagged(3, {kOne, kA, kB, kC}, {{}, {1}, {2}, {3}});
  flagged.in.nonOrthogonal = true;
  EXPECT_EQ(flagged.Run(), (Lines{"", "* NOTE * There is partial confounding, no alias table was printed."}));
}

// A covariate column is not judged, but its values are rounded with the rest:
// values too large for the compact comparison (beyond 127) take the column by
// column one, values within it the compact one, with the same outcome. Expected
// by hand: A, B and C are orthogonal and no product of two or three of them is a
// column; with A changed in one run it agrees with the constant on 5 of 8 runs.
TEST(FactorialAliasTable, CovariateOfAnySizeLeavesTheOutcome) {
  Values a = kA;
  a[0] = 1;
  const Lines full{"Alias Structure", "", "I", "A", "B", "C", ""};
  const Lines partial{"", "* NOTE * There is partial confounding, no alias table was printed."};
  struct Case {
    Values covariate, a;
    Lines expected;
  };
  const std::vector<Case> cases{
      {{150, 300, 450, 600, 750, 900, 1050, 1e6}, kA, full},
      {{1.5, 2.5, 0.5, 3, 2, 1, 0.25, 4}, kA, full},
      {{150, 300, 450, 600, 750, 900, 1050, 1e6}, a, partial},
      {{1.5, 2.5, 0.5, 3, 2, 1, 0.25, 4}, a, partial},
  };
  for (const Case& c : cases) {
    Table t(3, {kOne, c.covariate, c.a, kB, kC}, {{}, {}, {1}, {2}, {3}});
    t.in.covariates = 1;
    t.in.factorCodes = Rows({c.a, kB, kC});
    EXPECT_EQ(t.Run(), c.expected) << c.covariate[0] << " " << c.a[0];
  }
}

// Coded values a hair below 1 (levels 0.1 and 0.3 coded in floating point) count
// as 1 on both sides of the comparison.
TEST(FactorialAliasTable, NearlyWholeCodedValues) {
  Values a = kA, d = Times(Times(kA, kB), kC);
  for (double& v : a) v *= 0.9999999999999999;
  for (double& v : d) v *= 0.9999999999999999;
  Table t(4, {kOne, a, kB, kC, d}, {{}, {1}, {2}, {3}, {4}});
  t.in.factorCodes = Rows({a, kB, kC, d});
  t.in.order = 1;
  EXPECT_EQ(t.Run(), (Lines{"Alias Structure (up to order 1)", "", "I", "A", "B", "C", "D", ""}));
}

// The aliases of a term are found by the factors it is made of, wherever its
// column stands and whether or not every main effect is in the model. Expected
// lines by hand from the generators: with D = ABC (I = ABCD) A = BCD, B = ACD,
// C = ABD, D = ABC, AB = CD, AC = BD, AD = BC; with D = -ABC every one of these
// pairs changes sign.
TEST(FactorialAliasTable, TermsFoundByTheirFactors) {
  const Values abc = Times(Times(kA, kB), kC), minusAbc = Times(abc, kOne, -1);
  const Values block = Times(abc, kOne, -1);  // two blocks on ABC, effect coded
  struct Case {
    const char* model;
    INT4 factors, order, blockLevels;
    std::vector<Values> codes, columns;
    std::vector<Factors> columnFactors;
    std::vector<std::string> labels;
    Lines expected;
  };
  const std::vector<Case> cases{
      {"2x2, factors listed as C3 C2, terms C3*C2 C2 C3 sorted by order", 2, 2, 0,
       {kA, kB},
       {kOne, kB, kA, Times(kA, kB)},
       {{}, {2}, {1}, {1, 2}},
       {"C3", "C2"},
       {"Alias Structure", "", "I", "C2", "C3", "C3*C2", ""}},
      {"half fraction, main effects in reverse order, then A*B", 4, 4, 0,
       {kA, kB, kC, abc},
       {kOne, abc, kC, kB, kA, Times(kA, kB)},
       {{}, {4}, {3}, {2}, {1}, {1, 2}},
       {"A", "B", "C", "D"},
       {"Alias Structure", "", "I + A*B*C*D", "D + A*B*C", "C + A*B*D", "B + A*C*D", "A + B*C*D", "A*B + C*D", ""}},
      {"half fraction lacking A: B C D B*C; A's candidates meet no column alone", 4, 4, 0,
       {kA, kB, kC, abc},
       {kOne, kB, kC, abc, Times(kB, kC)},
       {{}, {2}, {3}, {4}, {2, 3}},
       {"A", "B", "C", "D"},
       {"Alias Structure", "", "I + A*B*C*D", "B + A*C*D", "C + A*B*D", "D + A*B*C", "A*D + B*C", ""}},
      {"half fraction D = -ABC lacking D: A B C", 4, 4, 0,
       {kA, kB, kC, minusAbc},
       {kOne, kA, kB, kC},
       {{}, {1}, {2}, {3}},
       {"A", "B", "C", "D"},
       {"Alias Structure", "", "I - A*B*C*D", "A - B*C*D", "B - A*C*D", "C - A*B*D", ""}},
      {"full 2^3 lacking B: A C A*B", 3, 3, 0,
       {kA, kB, kC},
       {kOne, kA, kC, Times(kA, kB)},
       {{}, {1}, {3}, {1, 2}},
       {"A", "B", "C"},
       {"Alias Structure", "", "I", "A", "C", "A*B", ""}},
      {"full 2^3 lacking B, up to order 1: A*B keeps its own label", 3, 1, 0,
       {kA, kB, kC},
       {kOne, kA, kC, Times(kA, kB)},
       {{}, {1}, {3}, {1, 2}},
       {"A", "B", "C"},
       {"Alias Structure (up to order 1)", "", "I", "A", "C", "A*B", ""}},
      {"blocks on ABC, main effects C B A", 3, 3, 2,
       {kA, kB, kC},
       {kOne, block, kC, kB, kA},
       {{}, {}, {3}, {2}, {1}},
       {"A", "B", "C"},
       {"Alias Structure", "", "I", "Blocks = A*B*C", "C", "B", "A", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Table t(c.factors, c.columns, c.columnFactors);
    t.in.order = c.order;
    t.in.blockLevels = c.blockLevels;
    t.in.factorCodes = Rows(c.codes);
    t.in.factorLabels = c.labels;
    EXPECT_EQ(t.Run(), c.expected);
  }
}

}  // namespace factorialaliastable_test
