// Edit-box items and their checks: the scanner's items, through and colon
// constructs, the codes of refused items with the text they select, the checks of
// columns, constants and numbers against a filter, and the usage sentence.
#include "dialogs/TextBoxItems.h"

#include "dialogs/GeneratorContext.h"
#include "dialogs/ItemChecks.h"
#include "dialogs/tests/dialog_test_support.h"

namespace textboxitems_test {

class Items : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    dialogtest::DialogTest::SetUp();
    ASSERT_EQ(mClgBeginContext(-1), 1);
  }
  void TearDown() override {
    mClgFreeContext();
    dialogtest::DialogTest::TearDown();
  }
  // An input box of any number of items of the kinds given.
  static ClgTextFilter Input(bool columns, bool constants, bool matrices) {
    ClgTextFilter f;
    f.bColumns = columns;
    f.bConstants = constants;
    f.bMatrices = matrices;
    f.u4Flags = (matrices ? 1u : 0u) | (columns ? 2u : 0u) | (constants ? 4u : 0u);
    f.i2MaxItems = -1;
    f.bMustExist = true;
    f.bNumeric = true;
    f.bNonInteger = true;
    f.bText = true;
    f.bUnequalLengths = true;
    f.bDuplicates = true;
    f.bMissing = true;
    return f;
  }
  struct Parsed {
    INT4 code = 0, start = 0, length = 0;
    std::vector<ClgItem> items;
  };
  static Parsed Parse(const ClgTextFilter& f, std::string text) {
    mClgItemTable().clear();
    Parsed p;
    INT4 names[3] = {}, count = 0;
    p.code = mClgParseItems(f, text, names, count, true);
    p.start = mClgScanner().current().start;
    p.length = mClgScanner().current().length;
    p.items = mClgItemTable();
    return p;
  }
  // Checks the code a parse gave and, for a refusal, the part of the text it selects;
  // whether the text was accepted.
  static bool Accepted(const Parsed& p, INT4 code, INT4 start, INT4 length) {
    EXPECT_EQ(p.code, code);
    if (code == 0) return true;
    EXPECT_EQ(p.start, start);
    EXPECT_EQ(p.length, length);
    return false;
  }
};

TEST_F(Items, ThroughAndColonConstructsExpandIntoItems) {
  ClgTextFilter f = Input(true, true, false);
  Parsed p = Parse(f, "C1-C4");
  ASSERT_EQ(p.code, 0);
  ASSERT_EQ(p.items.size(), 4u);
  for (UINT2 i = 0; i < 4; ++i) EXPECT_EQ(p.items[i].number, i + 1);
  EXPECT_EQ(p.items[0].start, 0);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(p.items[i].start, 0xFFFF);
  p = Parse(f, "C4 - C1");
  ASSERT_EQ(p.items.size(), 4u);
  EXPECT_EQ(p.items[1].number, 3);
  EXPECT_EQ(p.items[3].number, 1);
  p = Parse(f, "Height-Weight");
  ASSERT_EQ(p.items.size(), 2u);
  EXPECT_EQ(p.items[1].number, 2);

  f.u4Flags |= 1u << kFltIncrements;
  p = Parse(f, "1:10/3");
  ASSERT_EQ(p.code, 0);
  std::vector<double> values;
  for (const ClgItem& item : p.items) values.push_back(item.value);
  EXPECT_EQ(values, (std::vector<double>{1, 4, 7, 10}));
  EXPECT_EQ(Parse(f, "1:10/0").code, 2);
  ClgTextFilter one = f;
  one.i2MaxItems = 1;
  EXPECT_EQ(Parse(one, "1:500").code, 2);  // the construct's values count against one item
  f.u4Flags &= ~(1u << kFltIncrements);
  EXPECT_EQ(Parse(f, "1:10").code, 42);  // no colons in this box
  f.u4Flags |= 1u << kFltColons;
  EXPECT_EQ(Parse(f, "10:1").code, 46);
}

TEST_F(Items, RefusedItemsGiveTheirCodeAndTheTextToSelect) {
  ClgTextFilter in = Input(true, true, true);
  ClgTextFilter out = in;
  out.bMustExist = false;
  const struct {
    const char* text;
    bool output;
    INT4 code, start, length;
  } cases[] = {
      {"C1-K1", false, 40, 0, 5},    {"C1-5", false, 41, 0, 4},       {"New-C5", true, 38, 0, 3},
      {"'abc", true, 5, 0, 4},       {"C0", false, 11, 1, 1},         {"C1001", false, 11, 1, 4},
      {"M101", false, 11, 0, 4},     {"123456789012345678901", false, 7, 0, 21},
      {"1.2.3", false, 9, 0, 5},     {"12a", false, 8, 0, 3},         {"C1 ?", false, 6, 3, 1},
      {"C1 C9", false, 31, 3, 2},    {"Nobody", false, 37, 0, 6},     {"C1-C2-C3", false, 57, 0, 0},
      {"'*x'", true, 12, 1, 1},      {"' a'", true, 36, 1, 1},        {"''", true, 35, 0, 2},
      {"- C1", false, 39, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed p = Parse(c.output ? out : in, c.text);
    EXPECT_EQ(p.code, c.code);
    if (c.code != 57) {
      EXPECT_EQ(p.start, c.start);
      EXPECT_EQ(p.length, c.length);
    }
  }
  EXPECT_EQ(Parse(out, "'A*B'").code, 0);  // a name: the star is not first
  const Parsed missing = Parse(in, "'*'");
  ASSERT_EQ(missing.items.size(), 1u);
  EXPECT_EQ(missing.items[0].value, 1.23456E+30);
}

// A model box's text is free (its terms are written as typed), but each name in it is
// checked as an item of the box's column filter: the operators of a model ("*", the
// parentheses of nesting, "|", "-" and "!") only part the names, a column may stand in
// several terms, and a refused name is selected where it was typed. A free-text box
// that is no model is not read at all.
TEST_F(Items, AModelBoxChecksTheNamesBetweenItsOperators) {
  ClgTextFilter model = Input(true, false, false);
  model.u4Flags |= (1u << kFltFreeText) | (1u << kFltModelTerms);
  model.bDuplicates = false;  // the model's own repeats are allowed all the same
  const struct {
    const char* text;
    INT4 code, start, length;
    size_t items;
  } cases[] = {
      {"C1 C2 C1*C2", 0, 0, 0, 4},          {"Height Weight(C4)", 0, 0, 0, 3},
      {"'Height'*C4 C4|C2 - C2*C4", 0, 0, 0, 6}, {"C1 C2!", 0, 0, 0, 2},
      {"C1 XYZ*C2", 37, 3, 3, 0},           {"C1 C2(XYZ)", 37, 6, 3, 0},
      {"C1*C9", 31, 3, 2, 0},               {"C1(C2 Nobody)", 37, 6, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed p = Parse(model, c.text);
    if (Accepted(p, c.code, c.start, c.length)) {
      EXPECT_EQ(p.items.size(), c.items);
    }
  }
  ClgTextFilter free = model;
  free.u4Flags &= ~(1u << kFltModelTerms);
  EXPECT_EQ(Parse(free, "XYZ*Nobody").code, 0);
}

// A literal box that asks for date/time values takes only texts that read as dates
// or times (and, in a list, the ":" between them); any literal box marks the strings
// that do.
TEST_F(Items, ADateTimeBoxTakesOnlyDatesAndTimes) {
  const struct {
    const char* text;
    bool dateBox, list;
    INT4 code, start, length;
    INT4 firstDate;  // the first item's date mark, when the text is taken
  } cases[] = {
      {"1/1/2000", true, false, 0, 0, 0, 1},
      {"1/1/2000 8:00", true, false, 0, 0, 0, 1},
      {"soon", true, false, 6, 0, 4, 0},
      {"1/1/2000 25:00", true, false, 6, 0, 14, 0},
      {"soon", false, false, 0, 0, 0, 0},
      {"1/1/2000", false, false, 0, 0, 0, 1},
      {"1/1/2000 : 1/5/2000", true, true, 0, 0, 0, 1},
      {"'1/1/2000 8:00' 1/2/2000", true, true, 0, 0, 0, 1},
      {"1/1/2000 later", true, true, 6, 9, 5, 0},
      {"1/1/2000 ':'", true, true, 6, 9, 3, 0},
      {"later 1/1/2000", false, true, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ClgTextFilter f;
    f.bLiteral = true;
    f.u4Flags = (1u << kFltLiteral) | (c.dateBox ? 1u << kFltDateTime : 0u);
    f.i2MaxItems = c.list ? -1 : 1;
    const Parsed p = Parse(f, c.text);
    if (Accepted(p, c.code, c.start, c.length)) {
      ASSERT_FALSE(p.items.empty());
      EXPECT_EQ(p.items[0].date, c.firstDate);
    }
  }
}

TEST_F(Items, CountsOfItemsAgainstTheBoxsLimits) {
  ClgTextFilter f = Input(true, false, false);
  f.i2MinItems = 1;
  f.i2MaxItems = 2;
  Parsed p = Parse(f, "  ");
  EXPECT_EQ(p.code, 3);
  EXPECT_EQ(p.start, 2);  // the caret at the end of the text
  f.u4Flags |= 1u << kFltOptional;
  EXPECT_EQ(Parse(f, "").code, 0);
  p = Parse(f, "C1 C2  C3");
  EXPECT_EQ(p.code, 2);
  EXPECT_EQ(p.start, 5);  // from the blanks before the third item
  f.bDuplicates = false;
  EXPECT_EQ(Parse(f, "C1 'Height'").code, 4);
  ClgTextFilter mixed = Input(true, true, false);
  EXPECT_EQ(Parse(mixed, "C1 K1").code, 47);
  mixed.bMixed = true;
  EXPECT_EQ(Parse(mixed, "C1 K1").code, 0);
}

// A box that refuses mixed data types marks every item, the first included, and
// counts a quoted string as a text: beside a text column or another string it
// passes, beside a number or a numeric column it is a second type (C4 holds texts,
// C1 numbers).
TEST_F(Items, AQuotedStringIsATextInTheMixingCheck) {
  ClgTextFilter f = Input(true, true, false);
  f.u4Flags |= 1u << kFltNoMixedTypes;
  f.bMixed = true;
  const struct {
    const char* text;
    INT4 code;
  } cases[] = {
      {"\"abc\" \"def\"", 0}, {"C4 \"abc\"", 0}, {"\"abc\" C4", 0},
      {"\"abc\" 5", 66},       {"C1 \"abc\"", 66}, {"5 C4", 66}, {"1 2", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Parse(f, c.text).code, c.code);
  }
}

TEST_F(Items, NumbersAndConstantsAreCheckedAgainstTheBounds) {
  ClgTextFilter f = Input(false, true, false);
  f.bNonInteger = false;
  const struct {
    const char* text;
    INT4 code;
  } integers[] = {{"2.005", 0}, {"2.02", 23}, {"3000000000", 19}, {"K2", 16}, {"K1", 23}, {"*", 0}};
  for (const auto& c : integers) EXPECT_EQ(Parse(f, c.text).code, c.code) << c.text;
  f.bMissing = false;
  EXPECT_EQ(Parse(f, "*").code, 18);
  f.bNonInteger = true;
  f.fMinimum = 0.0f;
  f.i2MinimumMode = 0;
  EXPECT_EQ(Parse(f, "0").code, 21);
  EXPECT_EQ(Parse(f, "0.001").code, 0);
  f.i2MinimumMode = 1;
  EXPECT_EQ(Parse(f, "0").code, 0);
  f.fMinimum = 0.1f;  // compared as a 32-bit float: 0.1 is equal, not below
  EXPECT_EQ(Parse(f, "0.1").code, 0);
  ClgTextFilter columns = Input(true, false, false);
  columns.bText = false;
  EXPECT_EQ(Parse(columns, "C4").code, 29);
  columns.bMissing = false;
  MakeColumn(6, {1.23456E+30, 1.23456E+30});
  mSetRCMissingCt(3, 6, 2);
  mClgFreeContext();
  mClgBeginContext(-1);
  EXPECT_EQ(Parse(columns, "C6").code, 32);
  mSetRCMissingCt(3, 6, -1);  // never counted: passes
  EXPECT_EQ(Parse(columns, "C6").code, 0);
}

TEST_F(Items, TheWarningNamesTheBoxTheItemAndWhatTheBoxTakes) {
  ClgTextFilter f = Input(true, false, false);
  f.i2MinItems = 1;
  f.i2MaxItems = 3;
  f.bText = false;
  f.bUnequalLengths = false;
  f.bDuplicates = false;
  f.bNonInteger = false;
  f.pszName = "Variables";
  EXPECT_EQ(mClgUsageText(f), "\nUse at least 1 and at most 3 distinct numeric columns of equal length.");
  std::string text = "C1 " + std::string(40, 'x');
  INT4 count = 0, start = 0, length = 0;
  dialogtest::Boxes().clear();
  EXPECT_EQ(mClgParseTextReport(f, text, count, start, length), 34);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(length, 40);
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);  // the name's first letter upper-cased as it was read
  EXPECT_EQ(dialogtest::Boxes()[0], "Quorvex: Invalid Variables.\n\nThis name is more than 31 characters long: \"X" + std::string(29, 'x') +
                                        "...\".\n\nUse at least 1 and at most 3 distinct numeric columns of equal length.");
  ClgTextFilter k = Input(false, true, false);
  k.i2MaxItems = 1;
  k.bText = false;
  k.bNonInteger = false;
  k.fMinimum = 1;
  k.i2MinimumMode = 1;
  k.fMaximum = 10;
  k.i2MaximumMode = 0;
  EXPECT_EQ(mClgUsageText(k), "\nUse a single integer constant >= 1 and < 10.");
}

TEST_F(Items, TheNameIndexSortsUpperCasedNames) {
  mClgFreeContext();
  ASSERT_TRUE(mSetRCNameChecked(3, 1, "b"));
  ASSERT_TRUE(mSetRCNameChecked(3, 2, "A"));
  ASSERT_TRUE(mSetRCNameChecked(3, 3, "c"));
  ASSERT_TRUE(mSetRCNameChecked(2, 1, "B2"));
  ASSERT_EQ(mClgBeginContext(-1), 1);
  const ClgContext& c = mClgContext();
  std::vector<std::string> order;
  for (UINT2 i : c.index) order.push_back(mClgUpperCopy(c.names[i].name));
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "B2", "C"}));
  bool found = false;
  INT4 kind = 0;
  UINT2 number = 0;
  mClgFindName("a", found, kind, number);
  EXPECT_TRUE(found);
  EXPECT_EQ(kind, KIND_COLUMN);
  EXPECT_EQ(number, 2);
  mClgFindName("b2", found, kind, number);
  EXPECT_TRUE(found);
  EXPECT_EQ(kind, KIND_CONSTANT);
  EXPECT_EQ(number, 1);
  mClgFindName("Z", found, kind, number);
  EXPECT_FALSE(found);
}

}  // namespace textboxitems_test
