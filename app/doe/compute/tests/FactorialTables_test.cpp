// The factorial analysis's printed tables, from fits set up by hand: every
// expected line is composed here from the layout the tables follow (the Term
// column, then fields of fixed widths) and from values worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doe/compute/tests/printed_lines_test_support.h"
#include "doe/compute/FactorialTables.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "qvxconsts.h"

namespace factorialtables_test {

using Lines = std::vector<std::string>;

std::string Blanks(size_t n) { return std::string(n, ' '); }
// A field right-aligned in w columns.
std::string F(const std::string& text, size_t w) { return Blanks(w > text.size() ? w - text.size() : 0) + text; }

class FactorialTablesTest : public doetest::PrintedLinesTest {};

// A fit with two sources (main effects, 2-way interactions) and the five rows after them.
FactorialSolution Fit(std::vector<double> coef, std::vector<double> se, std::vector<INT4> df, std::vector<double> seq,
                      std::vector<double> ms) {
  FactorialSolution f;
  f.sources = static_cast<INT4>(df.size()) - 5;
  f.q = static_cast<INT4>(coef.size());
  f.coef = {coef};
  f.se = {se};
  f.df = df;
  f.seq = {seq};
  f.adj = {seq};
  f.ms = {ms};
  return f;
}

FactorialTableInput Input(const FactorialSolution& fit, std::vector<std::vector<std::string>> terms) {
  FactorialTableInput in;
  in.response = "Yield";
  in.terms = std::move(terms);
  in.maxOrder = 2;
  in.fit = &fit;
  return in;
}

// A saturated 2^2 design: no residual degrees of freedom, so no StDev Coef, T and
// P columns, and no F or P in the analysis of variance.
TEST_F(FactorialTablesTest, ASaturatedFitHasNoTests) {
  const FactorialSolution fit = Fit({13.5, 3.0, 1.5, 1.0}, {0, 0, 0, 0}, {2, 1, 0, 0, 0, 0, 3},
                                    {45, 4, 0, 0, 0, 0, 49}, {22.5, 4, 0, 0, 0, 0, 0});
  const FactorialTableInput in = Input(fit, {{"A"}, {"B"}, {"A", "B"}});
  // Coefficient decimals: 13.5 with six digits wants 4, 1 with four wants 3.
  const Lines expected{"Estimated Effects and Coefficients for Yield (coded units)",
                       "",
                       "Term" + Blanks(4) + "     Effect      Coef",
                       "Constant" + Blanks(11) + F("13.500", 10),
                       "A       " + F("6.000", 11) + " " + F("3.000", 9),
                       "B       " + F("3.000", 11) + " " + F("1.500", 9),
                       "A*B     " + F("2.000", 11) + " " + F("1.000", 9),
                       ""};
  EXPECT_EQ(Shown([&] { FFACEFFECTS(0, in, {}); }), expected);
  // Sums: 49 wants 4 decimals, 4 wants 3.
  const Lines anova{"Analysis of Variance for Yield (coded units)",
                    "",
                    "Source                DF      Seq SS     Adj SS     Adj MS      F      P",
                    "Main Effects       " + F("2", 5) + " " + F("45.000", 11) + " " + F("45.000", 10) + " " + F("22.500", 10) +
                        " " + "     *      *",
                    "2-Way Interactions " + F("1", 5) + " " + F("4.000", 11) + " " + F("4.000", 10) + " " + F("4.000", 10) +
                        " " + "     *      *",
                    "Residual Error         0       0.000      0.000      0.000",
                    "Total                  3      49.000",
                    ""};
  EXPECT_EQ(Shown([&] { FFACANOVA(in); }), anova);
}

// Three blocks: "Block  1" and then the number alone ending in column 8; a
// standard error of 0 gives stars for T and P; the P values are those of the t
// distribution with 4 degrees of freedom (t = 2: 0.116; t = 8: 0.001).
TEST_F(FactorialTablesTest, BlockRowsAndAZeroStandardError) {
  const FactorialSolution fit = Fit({10.0, 0.5, -0.25, 2.0, 8.0}, {0.25, 0.25, 0.25, 1.0, 0.0}, {2, 2, 4, 0, 0, 0, 8},
                                    {1, 2, 4, 0, 0, 0, 7}, {0.5, 1, 1, 0, 0, 0, 0});
  FactorialTableInput in = Input(fit, {{"A"}, {"B"}});
  in.hasBlocks = true;
  in.blockLevels = 3;
  in.blockColumns = 2;
  in.maxOrder = 1;
  const Lines shown = Shown([&] { FFACEFFECTS(0, in, {}); });
  ASSERT_EQ(shown.size(), 9u);
  // Coefficients: 10 with six digits wants 4 decimals, -0.25 with four wants 4.
  // Standard errors: 1 wants 5 and 0.25 wants 4 (the 0 is left out).
  EXPECT_EQ(shown[2], "Term" + Blanks(4) + "     Effect      Coef  StDev Coef       T      P");
  EXPECT_EQ(shown[3], "Constant" + Blanks(11) + F("10.0000", 10) + " " + F("0.2500", 11) + " " + F("40.00", 7) + " " + F("0.000", 6));
  EXPECT_EQ(shown[4], "Block  1" + Blanks(11) + F("0.5000", 10) + " " + F("0.2500", 11) + " " + F("2.00", 7) + " " + F("0.116", 6));
  EXPECT_EQ(shown[5], Blanks(7) + "2" + Blanks(11) + F("-0.2500", 10) + " " + F("0.2500", 11) + " " + F("-1.00", 7) + " " +
                          F("0.374", 6));
  EXPECT_EQ(shown[6], "A       " + F("4.0000", 11) + " " + F("2.0000", 9) + " " + F("1.0000", 11) + " " + F("2.00", 7) + " " +
                          F("0.116", 6));
  EXPECT_EQ(shown[7], "B       " + F("16.0000", 11) + " " + F("8.0000", 9) + " " + F("0.0000", 11) + " " + "      *      *");
  // Two blocks: one row "Block".
  in.blockLevels = 2;
  in.blockColumns = 1;
  const FactorialSolution two = Fit({10.0, 0.5, 2.0, 8.0}, {0.25, 0.25, 1.0, 1.0}, {1, 2, 4, 0, 0, 0, 7},
                                    {1, 2, 4, 0, 0, 0, 7}, {1, 1, 1, 0, 0, 0, 0});
  in.fit = &two;
  EXPECT_EQ(Shown([&] { FFACEFFECTS(0, in, {}); })[4].substr(0, 8), "Block   ");
}

// Labels longer than the widest Term column (26) go on over lines: a "*" that no
// longer fits starts the next line; the numbers follow the last one.
TEST_F(FactorialTablesTest, LongTermLabelsWrap) {
  const FactorialSolution fit = Fit({1.0, 0.5}, {0.1, 0.1}, {0, 1, 2, 0, 0, 0, 3}, {0, 1, 2, 0, 0, 0, 3}, {0, 1, 1, 0, 0, 0, 0});
  FactorialTableInput in = Input(fit, {{"Temperat", "Pressure", "Catalyst", "Duration"}});
  in.maxOrder = 4;
  const Lines shown = Shown([&] { FFACEFFECTS(1, in, {1.0, 0.5}); });
  const Lines expected{"Estimated Coefficients for Yield using data in uncoded units",
                       "",
                       "Term" + Blanks(22) + "      Coef",
                       "Constant" + Blanks(18) + F("1.0000", 10),
                       "Temperat*Pressure*Catalyst",
                       "*Duration" + Blanks(17) + F("0.5000", 10),
                       ""};
  EXPECT_EQ(shown, expected);
}

// Curvature within the residual, lack of fit and pure error below the residual
// error; their F values by hand: curvature 90 / ((30 + 60) / 9) = 9.00, lack of
// fit 30 / (60 / 6 x 3) = 1.00 (P from R: pf(9, 1, 9) = 0.015, pf(1, 3, 6) = 0.455).
TEST_F(FactorialTablesTest, ResidualBreakdown) {
  const FactorialSolution fit = Fit({50, 5}, {1, 1}, {1, 0, 10, 1, 3, 6, 11}, {400, 0, 180, 90, 30, 60, 580},
                                    {400, 0, 18, 90, 10, 10, 0});
  FactorialTableInput in = Input(fit, {{"A"}});
  const Lines shown = Shown([&] { FFACANOVA(in); });
  // Decimals: 580 with six digits wants 3, 30 with four wants 2.
  const Lines expected{"Analysis of Variance for Yield (coded units)",
                       "",
                       "Source                DF      Seq SS     Adj SS     Adj MS      F      P",
                       "Main Effects           1      400.00     400.00     400.00  22.22  0.001",
                       "Residual Error        10      180.00     180.00      18.00",
                       "  Curvature            1       90.00      90.00      90.00   9.00  0.015",
                       "  Lack of Fit          3       30.00      30.00      10.00   1.00  0.455",
                       "  Pure Error           6       60.00      60.00      10.00",
                       "Total                 11      580.00",
                       ""};
  EXPECT_EQ(shown, expected);
}

TEST_F(FactorialTablesTest, UnusualObservationsByLevel) {
  FactorialTableInput in;
  in.response = "Yield";
  const std::vector<double> y{10.5, kMissingValue, 12.25};
  std::vector<UnusualRow> rows(3, UnusualRow{0, 0, 0, 0, 0, 0, 0, 0});
  rows[0] = UnusualRow{10.0, 0.5, 0.2, 0.25, 2.5, 0, 0, 0, true, false};
  rows[2] = UnusualRow{12.0, 0.25, 0.95, 0.5, 1.0, 0, 0, 0, false, true};
  // Decimals: 12.25 with six significant digits wants 4.
  const std::string head = "Obs   " + F("Yield", 8) + "        Fit  StDev Fit   Residual   St Resid";
  const std::string one = F("1", 3) + F("10.5000", 11) + F("10.0000", 11) + F("0.2500", 11) + F("0.5000", 11) + F("2.50", 11) + "R";
  const std::string three = F("3", 3) + F("12.2500", 11) + F("12.0000", 11) + F("0.5000", 11) + F("0.2500", 11) + F("1.00", 11) + " X";
  const Lines notes{"", "R denotes an observation with a large standardized residual", "",
                    "X denotes an observation whose X value gives it large influence.", ""};
  Lines level2{"Unusual Observations for Yield", "", head, one, three};
  level2.insert(level2.end(), notes.begin(), notes.end());
  EXPECT_EQ(Shown([&] { FFACUNUSUALPRINT(in, y, rows, 2); }), level2);
  EXPECT_TRUE(Shown([&] { FFACUNUSUALPRINT(in, y, rows, 0); }).empty());
  // Level 3 lists every row with a response, flagged or not.
  rows[2].xFlag = false;
  const std::string plain = three.substr(0, three.size() - 2);
  const Lines level3{"Observations for Yield", "", head, one, plain, "",
                     "R denotes an observation with a large standardized residual", ""};
  EXPECT_EQ(Shown([&] { FFACUNUSUALPRINT(in, y, rows, 3); }), level3);
}

}  // namespace factorialtables_test
