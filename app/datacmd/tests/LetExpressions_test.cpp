// LET expressions on numbers: the code the translator makes, operator precedence and
// associativity, and every function and operator on a few values, each against a
// value worked out by hand or with a second method (noted where it is not obvious).
#include <cmath>
#include <utility>

#include "let_test_support.h"
#include "datacmd/LetLanguage.h"

namespace {

using lettest::kMissing;
using lettest::LetTest;

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

class LetExpressionTest : public LetTest {};

// The postfix code of two statements, translated by hand.
TEST_F(LetExpressionTest, TranslatesToPostfixCode) {
  struct Case {
    const char* statement;
    std::vector<std::pair<INT4, double>> code;  // type and value
  };
  const Case cases[] = {
      {"LET C3 = SQRT(C1) + 2 * K1",
       {{LT_COL, 3}, {LT_COL, 1}, {LT_FUNC, 3}, {LT_NUM, 2}, {LT_CON, 1}, {LT_MULOP, 1}, {LT_ADDOP, 1}, {LT_ASSIGN, 1}, {LT_END, 1}}},
      {"LET C2(5) = RMEAN(C1, K2)",
       {{LT_COL, 2}, {LT_NUM, 5}, {LT_LPAREN, 1}, {LT_ARGMARK, 0}, {LT_COL, 1}, {LT_CON, 2}, {LT_COMMA, 1},
        {LT_ROWFUNC, 5}, {LT_ASSIGN, 1}, {LT_END, 1}}},
  };
  for (const Case& c : cases) {
    SetLine(c.statement);
    mLetState() = LetState{};
    mLetState().scanWidth = 160;
    LetTable tokens, code;
    LETPARSE(tokens, Work());
    LETXLAT(tokens, code);
    ASSERT_EQ(mLetState().totalErrors, 0) << c.statement;
    ASSERT_EQ(code.count, static_cast<INT4>(c.code.size())) << c.statement;
    for (size_t k = 0; k < c.code.size(); ++k) {
      EXPECT_EQ(code.entries[k].type, c.code[k].first) << c.statement << " entry " << k;
      EXPECT_EQ(code.entries[k].value, c.code[k].second) << c.statement << " entry " << k;
    }
  }
}

// Precedence from loosest to tightest: OR; AND; comparisons; + -; * /; unary NOT and
// negation; **; all binary operators to the left.
TEST_F(LetExpressionTest, PrecedenceAndAssociativity) {
  struct Case {
    const char* expression;
    double expected;
  };
  const Case cases[] = {
      {"2 ** 3 ** 2", 64},      // (2 ** 3) ** 2
      {"-2 ** 2", -4},          // -(2 ** 2)
      {"-2 ** 2 + 1", -3},
      {"2 + 3 * 4", 14},
      {"(2 + 3) * 4", 20},
      {"1 + 2 * 3 ** 2", 19},
      {"2 * 3 ** 2", 18},
      {"10 - 4 - 3", 3},
      {"100 / 10 / 5", 2},
      {"8 / 2 * 4", 16},
      {"-3 * -2", 6},
      {"4 - -2", 6},
      {"2 + 3 = 5", 1},         // comparisons bind looser than +
      {"1 < 2 < 3", 1},         // (1 < 2) < 3
      {"3 > 2 > 1", 0},         // (3 > 2) > 1 is 1 > 1
      {"NOT 0 = 1", 1},         // (NOT 0) = 1
      {"NOT 1 = 1", 0},
      {"1 OR 0 AND 0", 1},      // AND binds tighter than OR
      {"(1 OR 0) AND 0", 0},
      {"0 AND 1 OR 1", 1},
      {"1 = 1 AND 2 = 3", 0},
      {"5 == 5", 1},
      {"5 <> 4", 1},
      {"5 ~= 5", 0},
      {"5 >= 5", 1},
      {"4 <= 3", 0},
      {"~1", 0},
      {"1 | 0", 1},
      {"1 & 0", 0},
      {"3 GT 2", 1},
      {"3 LT 2", 0},
      {"3 EQ 3", 1},
      {"1.5E2 + .5", 150.5},
  };
  for (const Case& c : cases) {
    Let(std::string("LET K1 = ") + c.expression);
    ASSERT_FALSE(Failed()) << c.expression;
    EXPECT_NEAR(Constant(1), c.expected, 1e-13 * std::fabs(c.expected)) << c.expression;
  }
}

// Each function and operator on single values: the result, and the warning it
// records (0 for none).
TEST_F(LetExpressionTest, FunctionsAndOperatorsOnValues) {
  struct Case {
    const char* expression;
    double expected;
    INT4 warning;
  };
  const Case cases[] = {
      {"ABS(-2.5)", 2.5, 0},
      {"ABSOLUTE(3)", 3, 0},
      {"SIGN(-3)", -1, 0},
      {"SIGN(1E-13)", 0, 0},
      {"SIGN(2)", 1, 0},
      {"SQRT(16)", 4, 0},
      {"SQRT(-1)", kMissing, 8},
      {"LOG(1)", 0, 0},
      {"LOGE(7.38905609893065)", 2, 0},  // e squared
      {"LOG(0)", kMissing, 15},
      {"LOG(-2)", kMissing, 8},
      {"LOGT(1000)", 3, 0},
      {"EXP(0)", 1, 0},
      {"EXPO(1)", kE, 0},
      {"EXP(86)", kMissing, 15},
      {"EXP(-87)", 0, 0},
      {"ANTILOG(2)", 100, 0},
      {"SIN(0)", 0, 0},
      {"SINE(823550)", kMissing, 15},
      {"COS(0)", 1, 0},
      {"TAN(0.7853981633974483)", 1, 0},  // tan(pi/4)
      {"TAN(1.5707963267948966)", kMissing, 15},  // pi/2: the cosine is below 2E-5
      {"ASIN(1)", kPi / 2, 0},
      {"ASIN(0.5)", 0.5235987755982989, 0},  // pi/6
      {"ASIN(1.5)", kMissing, 15},
      {"ACOS(-1)", kPi, 0},
      {"ACOS(0.5)", 1.0471975511965979, 0},  // pi/3
      {"ACOS(0)", kPi / 2, 0},
      {"ATAN(1)", kPi / 4, 0},
      {"GAMMA(5)", 24, 0},
      {"GAMMA(0.5)", 1.7724538509055159, 0},  // sqrt(pi)
      {"GAMMA(-1)", kMissing, 15},
      {"LNGAMMA(10)", 12.801827480081469, 0},  // ln(9!) = ln 362880
      {"LNGAMMA(-0.5)", kMissing, 15},          // gamma(-0.5) is negative
      {"RADIANS(180)", kPi, 0},
      {"DEGREES(PI())", 180, 0},
      {"PI()", kPi, 0},
      {"E()", kE, 0},
      {"MISS()", kMissing, 0},
      {"NUMB(\"12.5\")", 12.5, 0},
      {"ATON(\" -3 \")", -3, 0},
      {"NUMB(\"1e3\")", 1000, 0},
      {"NUMB(\"abc\")", kMissing, 33},
      {"NUMB(\"12abc\")", kMissing, 33},
      {"SQRT('*')", kMissing, 0},
      {"-'*'", kMissing, 0},
      {"NOT '*'", kMissing, 0},
      {"NOT 0", 1, 0},
      {"NOT 2", 0, 0},
      {"'*' + 1", kMissing, 0},
      {"1 / 0", kMissing, 15},
      {"0 ** 0", 1, 0},
      {"0 ** (-1)", kMissing, 15},
      {"(-8) ** (1/3)", kMissing, 8},
      {"(-2) ** 3", -8, 0},
      {"10 ** 400", kMissing, 15},
      {"10 ** (-400)", 0, 0},
      {"MOD(7, -3)", 1, 0},
      {"MOD(-7, 3)", -1, 0},
      {"MOD(5, 0)", kMissing, 15},
      {"IGAM(1, 1)", 0.6321205588285577, 0},  // 1 - exp(-1); the integral is good to 1E-8
      {"IGAM(0, 2)", 0, 0},
      {"IGAM(1, 0)", kMissing, 0},
      {"ROUND(2.5)", 3, 0},
      {"ROUND(-2.5)", -3, 0},
      {"ROUND(1234.5678, 2)", 1234.57, 0},
      {"ROUND(1234, -2)", 1200, 0},
      {"ROUND(3E9)", kMissing, 0},
      {"ROUND(5, -40)", kMissing, 15},  // ten to the -40 is 0: the division fails
      {"CEIL(2.1)", 3, 0},
      {"CEIL(1.234, 2)", 1.24, 0},
      {"FLOOR(-2.1)", -3, 0},
      {"FLOOR(-1.234, 1)", -1.3, 0},
  };
  for (const Case& c : cases) {
    Let(std::string("LET K1 = ") + c.expression);
    ASSERT_FALSE(Failed()) << c.expression;
    const double got = Constant(1);
    if (c.expected == kMissing || c.expected == 0) EXPECT_EQ(got, c.expected) << c.expression;
    else EXPECT_NEAR(got, c.expected, (c.expression[0] == 'I' ? 1e-8 : 1e-12) * std::fabs(c.expected)) << c.expression;
    const std::vector<INT4> problems = Problems();
    if (c.warning == 0) EXPECT_TRUE(problems.empty()) << c.expression;
    else EXPECT_EQ(problems, std::vector<INT4>{c.warning}) << c.expression;
  }
}

// The one-argument functions over a column, and the column functions.
TEST_F(LetExpressionTest, ColumnAndOrderFunctions) {
  Fill(1, {3, 1, kMissing, 3});
  struct Case {
    const char* expression;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"RANK(C1)", {2.5, 1, kMissing, 2.5}},
      {"SORT(C1)", {1, 3, 3, kMissing}},
      {"ORDER(C1)", {1, 3, 3, kMissing}},
      {"LAG(C1)", {kMissing, 3, 1, kMissing}},
      {"PARS(C1)", {3, 4, kMissing, kMissing}},
      {"PARP(C1)", {3, 3, kMissing, kMissing}},
      {"NSCOR(C1(2))", {0}},  // one value: 4.91 (0.5 ** 0.14 - 0.5 ** 0.14)
      {"C1 * 2", {6, 2, kMissing, 6}},
      {"C1 > 2", {1, 0, kMissing, 1}},
      {"C1 = C1", {1, 1, 1, 1}},  // the missing value equals itself
  };
  for (const Case& c : cases) {
    Let(std::string("LET C2 = ") + c.expression);
    ASSERT_FALSE(Failed()) << c.expression;
    EXPECT_EQ(Column(2), c.expected) << c.expression;
  }

  // NSCOR: p = (r - 0.375) / (n + 0.25), 4.91 (p ** 0.14 - (1 - p) ** 0.14), the
  // constants in single precision; ranks 2.5, 1, 2.5 of n = 3.
  Let("LET C2 = NSCOR(C1)");
  const double a = static_cast<double>(0.14f), f = static_cast<double>(4.91f);
  auto score = [&](double r) {
    const double p = (r - 0.375) / 3.25;
    return f * (std::pow(p, a) - std::pow(1 - p, a));
  };
  const std::vector<double> scores = Column(2);
  ASSERT_EQ(scores.size(), 4u);
  EXPECT_DOUBLE_EQ(scores[0], score(2.5));
  EXPECT_DOUBLE_EQ(scores[1], score(1));
  EXPECT_EQ(scores[2], kMissing);

  Fill(3, {1, 2, kMissing, 4, 8});
  struct Statistic {
    const char* function;
    double expected;
  };
  const Statistic statistics[] = {
      {"COUNT", 5}, {"N", 4},   {"NMISS", 1}, {"SUM", 15},  {"MEAN", 3.75}, {"AVERAGE", 3.75},
      {"SSQ", 85},  {"MAX", 8}, {"MIN", 1},   {"MEDIAN", 3}, {"STDEV", 3.095695936834452},  // sqrt(28.75 / 3)
      {"STD", 3.095695936834452},
  };
  for (const Statistic& s : statistics) {
    Let(std::string("LET K2 = ") + s.function + "(C3)");
    ASSERT_FALSE(Failed()) << s.function;
    EXPECT_NEAR(Constant(2), s.expected, 1e-12) << s.function;
  }
  // Negative values only, an odd count, and a column sorted into itself.
  Fill(5, {-5, kMissing, -2, -9});
  const Statistic negatives[] = {{"MAX", -2}, {"MIN", -9}, {"MEDIAN", -5}};
  for (const Statistic& s : negatives) {
    Let(std::string("LET K2 = ") + s.function + "(C5)");
    EXPECT_EQ(Constant(2), s.expected) << s.function;
  }
  Let("LET C5 = SORT(C5)");
  EXPECT_EQ(Column(5), (std::vector<double>{-9, -5, -2, kMissing}));
  Fill(4, {kMissing, kMissing});
  Let("LET K2 = SUM(C4)");
  EXPECT_EQ(Constant(2), 0);
  Let("LET K2 = MEAN(C4)");
  EXPECT_EQ(Constant(2), kMissing);
  Let("LET K2 = COUNT(C4)");
  EXPECT_EQ(Constant(2), 2);
}

// LOGE and EXPO over a column, row by row, against R's log and exp (R 4.2 on
// the same doubles) to 1e-15 relative: near 1, at the ends of the range, and in
// between.
TEST_F(LetExpressionTest, LogarithmAndExponentialAgainstR) {
  struct Pair {
    double x, expected;
  };
  const std::vector<Pair> logs = {
      {1e-300, -690.77552789821368}, {0.001, -6.9077552789821368}, {0.5, -0.69314718055994529},
      {0.999999, -1.0000005000290891e-06}, {1.000001, 9.9999949991806676e-07}, {2, 0.69314718055994529},
      {10, 2.3025850929940459}, {12345.678, 9.4210613212918322}, {1e25, 57.564627324851145}};
  const std::vector<Pair> exps = {
      {-85, 1.2160992992528256e-37}, {-1, 0.36787944117144233}, {-1e-10, 0.99999999989999999},
      {1e-10, 1.0000000001},        {0.5, 1.6487212707001282},  {1, 2.7182818284590451},
      {10, 22026.465794806718},     {40, 2.3538526683702e+17}};
  for (const auto& [function, table] : {std::pair{"LOGE", &logs}, std::pair{"EXPO", &exps}}) {
    std::vector<double> x;
    for (const Pair& p : *table) x.push_back(p.x);
    MakeColumn(1, x);
    Let(std::string("LET C2 = ") + function + "(C1)");
    ASSERT_FALSE(Failed()) << function;
    const std::vector<double> got = Column(2);
    ASSERT_EQ(got.size(), table->size()) << function;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], (*table)[i].expected, 1e-15 * std::fabs((*table)[i].expected)) << function << " " << x[i];
  }
}

// MAX and MIN of columns longer than a few rows: the extreme in any row (the first,
// one in the middle, the last, past every whole group of sixteen), missing values
// that never count, and a column with none present. Of two extremes that compare
// equal, 0 and -0, the first in row order is the result.
TEST_F(LetExpressionTest, ColumnExtremesInAnyRow) {
  struct Case {
    std::vector<double> values;
    double max, min;
  };
  const double m = kMissing;
  const Case cases[] = {
      {{9, 3, m, 4, 7, 2, 8, 6, 5, 1, 2, 3, 4, 5, 6, 7, 8, 2, 3}, 9, 1},
      {{3, 4, 2, 5, m, 6, 4, 3, 5, 4, 2, 17, m, 4, 5, 6, 2, 3, 4, -1}, 17, -1},
      {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, -3, 11}, 11, -3},
      {{m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m}, m, m},
      {{m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, m, 2.5}, 2.5, 2.5},
  };
  for (const Case& c : cases) {
    MakeColumn(1, c.values);
    Let("LET K1 = MAX(C1)");
    Let("LET K2 = MIN(C1)");
    EXPECT_EQ(Constant(1), c.max) << c.values.size();
    EXPECT_EQ(Constant(2), c.min) << c.values.size();
  }
  // The extreme in each row in turn of a column of three groups of sixteen and a few
  // rows more, beside a missing value: every running extreme and both rows of a pair.
  for (size_t row = 0; row < 51; ++row) {
    std::vector<double> values(51);
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i % 5);
    values[(row + 1) % values.size()] = m;
    values[row] = row % 2 == 0 ? 40.0 : -40.0;
    MakeColumn(1, values);
    Let("LET K1 = MAX(C1)");
    Let("LET K2 = MIN(C1)");
    EXPECT_EQ(Constant(1), row % 2 == 0 ? 40.0 : 4.0) << "row " << row;
    EXPECT_EQ(Constant(2), row % 2 == 0 ? 0.0 : -40.0) << "row " << row;
  }
  std::vector<double> zeros(20, -1.0);
  zeros[3] = -0.0;
  zeros[12] = 0.0;
  MakeColumn(1, zeros);
  Let("LET K1 = MAX(C1)");
  EXPECT_TRUE(std::signbit(Constant(1)));
  std::swap(zeros[3], zeros[12]);
  MakeColumn(1, zeros);
  Let("LET K1 = MAX(C1)");
  EXPECT_FALSE(std::signbit(Constant(1)));
}

TEST_F(LetExpressionTest, RowFunctionsOverColumnsOfDifferentLengths) {
  Fill(1, {1, 2, 3, 4, 5});
  Fill(2, {10, kMissing, 30});
  struct Case {
    const char* expression;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"RSUM(C1, C2)", {11, 2, 33, 4, 5}},
      {"RCOUNT(C1, C2)", {2, 2, 2, 1, 1}},
      {"RN(C1, C2)", {2, 1, 2, 1, 1}},
      {"RNMISS(C1, C2)", {0, 1, 0, 0, 0}},
      {"RMEAN(C1, C2, 3)", {14.0 / 3, 2.5, 12, 3.5, 4}},
      {"RMIN(C1, C2)", {1, 2, 3, 4, 5}},
      {"RMAX(C1, C2)", {10, 2, 30, 4, 5}},
      {"RRANGE(C1, C2)", {9, kMissing, 27, kMissing, kMissing}},
      {"RSSQ(C1, C2)", {101, 4, 909, 16, 25}},
      {"RMEDIAN(C1, C2, 7)", {7, 4.5, 7, 5.5, 6}},
      {"RSTDEV(C1, 3)", {std::sqrt(2.0), std::sqrt(0.5), 0, std::sqrt(0.5), std::sqrt(2.0)}},
      {"RSUM(C1 * 0, 1)", {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Let(std::string("LET C3 = ") + c.expression);
    ASSERT_FALSE(Failed()) << c.expression;
    const std::vector<double> got = Column(3);
    ASSERT_EQ(got.size(), c.expected.size()) << c.expression;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12) << c.expression << " row " << i;
  }
}

// Numeric comparisons use a tolerance relative to the values; texts compare exactly
// with case after padding with blanks.
TEST_F(LetExpressionTest, ComparisonsAndLogic) {
  Fill(1, {1, kMissing, kMissing, 0});
  Fill(2, {1 + 1e-14, kMissing, 1, 1});
  struct Case {
    const char* expression;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"C1 = C2", {1, 1, 0, 0}},
      {"C1 > C2", {0, kMissing, kMissing, 0}},
      {"C1 OR C2", {1, kMissing, 1, 1}},
      {"C1 AND C2", {1, kMissing, kMissing, 0}},
      {"C1 OR 0", {1, kMissing, kMissing, 0}},
  };
  for (const Case& c : cases) {
    Let(std::string("LET C3 = ") + c.expression);
    ASSERT_FALSE(Failed()) << c.expression;
    EXPECT_EQ(Column(3), c.expected) << c.expression;
  }
  struct TextCase {
    const char* expression;
    double expected;
  };
  const TextCase texts[] = {
      {"\"abc\" = \"ABC\"", 0}, {"\"abc\" = \"abc   \"", 1}, {"\"abc\" < \"abd\"", 1},
      {"\"b\" >= \"a\"", 1},    {"\"abc\" <> \"abc\"", 0},
  };
  for (const TextCase& t : texts) {
    Let(std::string("LET K1 = ") + t.expression);
    ASSERT_FALSE(Failed()) << t.expression;
    EXPECT_EQ(Constant(1), t.expected) << t.expression;
  }
}

}  // namespace
