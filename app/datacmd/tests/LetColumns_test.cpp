// LET on columns: lengths of results, one-row operands, entries and their stores,
// text values, display formats after a store, temporaries, DTYP and CHAR, and the
// limits of the operand stack.
#include <string>

#include "datacmd/LetLanguage.h"
#include "worksheet/FormatAccess.h"
#include "compute/VariableLabels.h"
#include "interp/MacroArgumentServices.h"
#include "let_test_support.h"
#include "qvxservice.h"
#include "worksheet/DateTimeEntry.h"
#include "interp/CommandCycle.h"

namespace {

using lettest::kMissing;
using lettest::LetTest;

class LetColumnTest : public LetTest {};

TEST_F(LetColumnTest, LengthsOfResults) {
  Fill(1, {1, 2, 3, 4, 5});
  Fill(2, {10, 20, 30});
  Let("LET K1 = 100");

  Let("LET C3 = C1 + C2");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Column(3), (std::vector<double>{11, 22, 33}));
  EXPECT_EQ(Problems(), std::vector<INT4>{4});
  ASSERT_GE(Shown().size(), 4u);
  EXPECT_EQ(Shown()[2], "*** Unequal column lengths during operation");
  EXPECT_EQ(Shown()[3], "    Result has shorter length");

  Let("LET C3 = C1 + K1");
  EXPECT_EQ(Column(3), (std::vector<double>{101, 102, 103, 104, 105}));
  EXPECT_TRUE(Problems().empty());

  Let("LET C3 = K1 + 2");  // a one-row value gives the column one row
  EXPECT_EQ(Column(3), std::vector<double>{102});
  Let("LET C3 = 5");
  EXPECT_EQ(Column(3), std::vector<double>{5});

  Let("LET C3 = C1(2) * C2");  // one entry stands for every row
  EXPECT_EQ(Column(3), (std::vector<double>{20, 40, 60}));
}

// A column stored from a result knows its missing count, as a count of its values
// finds it, without a pass of its own; a value beyond the big-value limit (1e18)
// leaves the count unknown, so that the next command's pass turns the value into
// the missing value and says so.
TEST_F(LetColumnTest, MissingCountOfAStoredResult) {
  Fill(1, {1, kMissing, -4, 9, 0.25, kMissing});
  const struct {
    const char* statement;
    INT4 missing;  // -1: not known
  } cases[] = {
      {"LET C2 = SQRT(C1)", 3},                    // the two missing rows and SQRT(-4)
      {"LET C2 = C1*2 + SQRT(ABSO(C1))", 2},       // arithmetic last
      {"LET C2 = C1 > 0", 2},                      // a comparison last
      {"LET C2 = SORT(C1)", 2},
      {"LET C2 = LOGE(C1)", 3},
      {"LET C2 = C1 * C1 * C1 * 1E17", -1},        // 729e17 is beyond the limit
      {"LET C2 = SORT(-ABSO(C1) * 2E17)", -1},     // only -1.8e18, which sorts first, is beyond
      {"LET C2 = SORT(ABSO(C1) * 2E17)", -1},      // only 1.8e18, which sorts last
      {"LET C2 = C1 * 1E17", 2},                   // 9e17 is within it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    Let(c.statement);
    ASSERT_FALSE(Failed());
    EXPECT_EQ(mGetRCMissingCt(VT_COL, 2), c.missing);
    INT4 valid = 0, missing = 0, converted = 0;
    mCountColValues(2, MFALSE, valid, missing, converted);  // the pass, which converts
    if (c.missing >= 0) {
      EXPECT_EQ(missing, c.missing);
      EXPECT_EQ(converted, 0);
    } else {
      EXPECT_GT(converted, 0);
    }
  }
}

TEST_F(LetColumnTest, EntriesAndTheirStores) {
  Fill(1, {1, 2, 3});
  Let("LET C1(10) = 7");
  EXPECT_EQ(Column(1), (std::vector<double>{1, 2, 3, kMissing, kMissing, kMissing, kMissing, kMissing, kMissing, 7}));
  Let("LET C1(2) = C1(10) * 2");  // in place
  EXPECT_EQ(Column(1)[1], 14);
  Let("LET K1 = 3");
  Let("LET C1(K1) = 0");
  EXPECT_EQ(Column(1)[2], 0);

  // An entry beyond the end of a numeric column reads as missing.
  Let("LET K2 = C1(20) + 1");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Constant(2), kMissing);

  // Subscripts that are not positive whole numbers are refused with the value shown.
  struct Case {
    const char* statement;
    const char* text;
  };
  const Case bad[] = {
      {"LET C1(0) = 1", "*** Subscript at S equals 0.0000"},
      {"LET C1(2.5) = 1", "*** Subscript at S equals 2.5000"},
      {"LET K2 = C1('*')", "*** Subscript at S equals -1.0000"},
      {"LET K2 = C1(-3)", "*** Subscript at S equals -3.0000"},
  };
  for (const Case& c : bad) {
    const std::vector<double> before = Column(1);
    Let(c.statement);
    EXPECT_TRUE(Failed()) << c.statement;
    EXPECT_EQ(Problems(), std::vector<INT4>{12}) << c.statement;
    ASSERT_GE(Shown().size(), 4u);
    EXPECT_EQ(Shown()[2], c.text);
    EXPECT_EQ(Shown()[3], "    Subscripts must be positive integers");
    EXPECT_EQ(Column(1), before) << c.statement;
  }
  Let("LET C1(C1) = 1");
  EXPECT_EQ(Problems(), std::vector<INT4>{25});

  Let("LET K3 = C1");
  EXPECT_EQ(Problems(), std::vector<INT4>{23});
  Let("LET C2(1) = 4");
  Let("LET K3 = C2");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Constant(3), 4);
  Let("LET C1(2) = C2 + C1");
  EXPECT_EQ(Problems(), std::vector<INT4>{23});
}

TEST_F(LetColumnTest, TextValues) {
  Let("LET C1(2) = \"abc\"");  // an empty column becomes a text column; row 1 blank
  EXPECT_FALSE(Failed());
  EXPECT_EQ(mGetRCRowCt(VT_COL, 1), 2);
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), 3);
  EXPECT_EQ(Text(1, 1), "");
  EXPECT_EQ(Text(1, 2), "abc");

  Let("LET C1(1) = \"a longer text\"");  // the column widens
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 1), 13);
  EXPECT_EQ(Text(1, 1), "a longer text");
  EXPECT_EQ(Text(1, 2), "abc");
  Let("LET C1(1) = 5");
  EXPECT_EQ(Problems(), std::vector<INT4>{38});

  Fill(2, {1, 2});
  Let("LET C2(2) = \"x\"");
  EXPECT_EQ(Problems(), std::vector<INT4>{39});
  EXPECT_EQ(Column(2), (std::vector<double>{1, 2}));

  Let("LET C3 = C1");  // a whole text column
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 3), 13);
  EXPECT_EQ(Text(3, 2), "abc");
  Let("LET K1 = \"say \"\"hi\"\"\"");
  Let("LET C4 = K1");  // a text constant on the right is its text
  EXPECT_EQ(Text(4, 1), "say \"hi\"");
  Let("LET C5 = \"\"");  // an empty literal is one blank
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 5), 1);
  Let("LET K2 = N(C1) + 10 * NMISS(C1)");
  EXPECT_EQ(Constant(2), 2);

  Let("LET C6 = C1 = \"abc\"");
  EXPECT_EQ(Column(6), (std::vector<double>{0, 1}));
}

// A one-row text operand stands for every row while the result is written: its
// storage must not be taken over by the result.
TEST_F(LetColumnTest, OneRowTextTemporaryStaysReadable) {
  Let("LET C1(3) = \"5\"");
  Let("LET C1(1) = \"5\"");
  Let("LET C1(2) = \"7\"");
  Let("LET C2 = CHAR(5) = C1");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Column(2), (std::vector<double>{1, 0, 1}));
  Let("LET C2 = C1 <> CHAR(5)");
  EXPECT_EQ(Column(2), (std::vector<double>{0, 1, 0}));

  // The same with a one-word missing value for an entry beyond a column's end.
  Fill(3, {1, 2, 3});
  Let("LET C4 = C3(9) = C3 + 0");
  EXPECT_EQ(Column(4), (std::vector<double>{0, 0, 0}));
}

TEST_F(LetColumnTest, NumbersAsText) {
  Fill(1, {1, 2.5, -3, kMissing});
  Let("LET C2 = CHAR(C1)");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(mGetRCTextWidth(VT_COL, 2), 4);  // one digit, a point and one decimal, a sign
  EXPECT_EQ(Text(2, 1), " 1.0");
  EXPECT_EQ(Text(2, 2), " 2.5");
  EXPECT_EQ(Text(2, 3), "-3.0");
  EXPECT_EQ(Text(2, 4), "");
  Let("LET C3 = NUMB(C2)");
  EXPECT_EQ(Column(3), (std::vector<double>{1, 2.5, -3, kMissing}));
  Let("LET K1 = NUMB(C1)");
  EXPECT_EQ(Problems(), std::vector<INT4>{34});
  Let("LET C3 = SQRT(C2)");
  EXPECT_EQ(Problems(), std::vector<INT4>{37});
  EXPECT_EQ(mLetState().records[0].count, 4);
}

// DTYP classifies a single variable by its data and format; any other argument by
// its values.
TEST_F(LetColumnTest, DataTypes) {
  Fill(1, {1, 2, kMissing});
  Fill(2, {1.5, 2});
  Let("LET C3(1) = \"t\"");
  struct Case {
    const char* argument;
    double expected;
  };
  const Case cases[] = {
      {"C1", 2}, {"C2", 1}, {"C3", 4}, {"C9", 10}, {"\"x\"", 0}, {"C1 + 0.5", 1}, {"C1 * 2", 2}, {"K1", 2},
  };
  Let("LET K1 = 4");
  for (const Case& c : cases) {
    Let(std::string("LET K2 = DTYP(") + c.argument + ")");
    ASSERT_FALSE(Failed()) << c.argument;
    EXPECT_EQ(Constant(2), c.expected) << c.argument;
  }
}

TEST_F(LetColumnTest, DisplayFormatsAfterAStore) {
  Fill(1, {35869, 35870});
  TimeFormatRecord record{};
  mTimeFormatPackDefault(&record);
  mSetRCFormatType(VT_COL, 1, 3);
  mSetRCDateFmt(VT_COL, 1, &record);
  Let("LET C2 = C1");
  EXPECT_EQ(mGetRCFormatType(VT_COL, 2), 3);
  Let("LET C2 = C1 + 0");
  EXPECT_NE(mGetRCFormatType(VT_COL, 2), 3);

  // The default date format reads month/day/year.
  Let("LET K1 = \"3/15/1998\"");
  Let("LET C5 = DATE(K1)");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Column(5), std::vector<double>{35869});  // days from 30 December 1899
  EXPECT_EQ(mGetRCFormatType(VT_COL, 5), 3);
  Let("LET C6 = WHEN(\"not a date\")");
  EXPECT_EQ(Problems(), std::vector<INT4>{36});
  EXPECT_EQ(Column(6), std::vector<double>{kMissing});
}

// The operand stack holds 30 operands: a statement that would pile up more is
// refused with "Expression too complicated" instead of running past it. The target,
// the argument mark and 28 arguments fill it.
TEST_F(LetColumnTest, OperandStackDepthIsChecked) {
  std::string arguments = "1";
  for (int k = 2; k <= 28; ++k) arguments += ",1";
  Let("LET K1 = RSUM(" + arguments + ")");
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Constant(1), 28);
  Let("LET K1 = RSUM(" + arguments + ",1)");
  EXPECT_TRUE(Failed());
  EXPECT_EQ(Problems(), std::vector<INT4>{26});
  ASSERT_GE(Shown().size(), 3u);
  EXPECT_EQ(Shown()[2], "*** Expression too complicated");

  // The translator refuses more than 10 pending operators of one kind.
  std::string nested = "1";
  for (int k = 0; k < 10; ++k) nested = "1+(" + nested + ")";
  Let("LET K1 = " + nested);
  EXPECT_EQ(Constant(1), 11);
  Let("LET K1 = 1+(" + nested + ")");
  EXPECT_EQ(Problems(), std::vector<INT4>{26});
}

// Names the macro language resolves (here through a test's stand-in) are variables;
// a column named like a function is the function only before a "(".
TEST_F(LetColumnTest, NamesOfVariables) {
  struct WidthIsC2 : MacroArgumentResolver {
    void resolveName(const char* line, INT4 lineEnd, INT4& position, INT4& kind, INT4& number) override {
      if (std::string(line, static_cast<size_t>(lineEnd)) != "width")
        return MacroArgumentResolver::resolveName(line, lineEnd, position, kind, number);
      kind = VT_COL;
      number = 2;
    }
  } macro;
  Fill(1, {4, 9});
  {
    ServiceOverride installed(mMacroArgumentResolver, mSetMacroArgumentResolver, macro);
    mCommandCycle().macroKind = 1;  // a local macro's names
    Let("LET width = SQRT(C1)");
    mCommandCycle().macroKind = 0;
  }
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Column(2), (std::vector<double>{2, 3}));

  Fill(3, {1, 2, 3});
  ASSERT_EQ(mSetRCNameChecked(VT_COL, 3, "Sum"), MTRUE);
  Let("LET C4 = Sum");
  EXPECT_EQ(Column(4), (std::vector<double>{1, 2, 3}));
  Let("LET C4 = Sum(C1)");
  EXPECT_EQ(Column(4), std::vector<double>{13});
  Let("LET C4 = 'Sum' * 2");
  EXPECT_EQ(Column(4), (std::vector<double>{2, 4, 6}));
}

}  // namespace
