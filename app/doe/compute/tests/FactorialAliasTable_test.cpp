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

// A table of the given columns (X's columns in order; the constant first).
struct Table {
  AliasTableInput in;
  Lines printed;
  Table(INT4 factors, const std::vector<Values>& columns, std::vector<Factors> columnFactors) {
    in.factors = in.order = factors;
    for (size_t r = 0; r < columns[0].size(); ++r) {
      std::vector<double> row;
      for (const Values& c : columns) row.push_back(c[r]);
      in.X.push_back(row);
    }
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

// Coded values a hair below 1 (levels 0.1 and 0.3 coded in floating point) count
// as 1 on both sides of the comparison.
TEST(FactorialAliasTable, NearlyWholeCodedValues) {
  Values a = kA, d = Times(Times(kA, kB), kC);
  for (double& v : a) v *= 0.9999999999999999;
  for (double& v : d) v *= 0.9999999999999999;
  Table t(4, {kOne, a, kB, kC, d}, {{}, {1}, {2}, {3}, {4}});
  t.in.order = 1;
  EXPECT_EQ(t.Run(), (Lines{"Alias Structure (up to order 1)", "", "I", "A", "B", "C", "D", ""}));
}

}  // namespace factorialaliastable_test
