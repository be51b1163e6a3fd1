// The column list of a model line and the ordered list match. Expected lists are
// worked by hand from the collection rule: columns standing as terms of their own
// in order of first appearance, then those written right before "(".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/SessionServices.h"
#include "stats/glm/SessionModelEnvironment.h"
#include "stats/regress/LogisticFit.h"
#include "stats/regress/ModelSetup.h"
#include "worksheet/tests/session_state_test_support.h"

namespace model_setup_test {

class FakeEnvironment : public ModelEnvironment {
 public:
  std::vector<std::string> printed;
  std::map<std::string, INT4> columns{{"Y", 1}, {"A", 2}, {"B", 3}, {"C", 4}, {"X", 7}};

  std::optional<std::string> NextLine() override { return std::nullopt; }
  INT4 LargestColumn() const override { return 1000; }
  INT4 LargestConstant() const override { return 10; }
  double ConstantValue(INT4) const override { return -1.234E+30; }
  INT4 FindName(std::string_view name, INT4& number) const override {
    const auto it = columns.find(std::string(name));
    if (it == columns.end()) return 0;
    number = it->second;
    return 3;
  }
  bool IsTextColumn(INT4) const override { return false; }
  void PrintLine(std::string_view text) override { printed.emplace_back(text); }
  void PrintError(std::string_view text) override { printed.push_back("* ERROR * " + std::string(text)); }
  void RecordError(INT4, INT4) override {}
};

struct Collected {
  bool ok;
  std::vector<INT4> columns;
  std::vector<std::string> printed;
};

// Reads the responses of `line` (a BLOG line) and collects the term columns.
Collected Collect(const std::string& line, INT4 maxColumns = kModelSetupMaxColumns) {
  FakeEnvironment env;
  ModelReader reader(env, 2);
  reader.MODTEXT(line, 5);
  std::vector<INT4> responses;
  bool repeated = false;
  reader.MODRESP(responses, repeated);
  Collected c;
  c.ok = MODELCOL(reader, env, c.columns, maxColumns, 1000);
  c.printed = env.printed;
  return c;
}

TEST(ModelSetup, ColumnsOfTheTermsInOrderOfFirstAppearance) {
  struct Case {
    const char* line;
    std::vector<INT4> columns;
  } cases[] = {
      {"BLOG Y = A B A*B", {2, 3}},
      {"BLOG Y = A*B", {}},
      {"BLOG Y = A B(A)", {2, 3}},
      {"BLOG Y = B A X A", {3, 2, 7}},
      {"BLOG Y = A*B C", {4}},
      {"BLOG Y = C7 C2 C2*C3 C3(C2)", {7, 2, 3}},
      {"BLOG Y = C4(C2) C3", {3, 4}},
  };
  for (const Case& k : cases) {
    const Collected c = Collect(k.line);
    EXPECT_TRUE(c.ok) << k.line;
    EXPECT_EQ(c.columns, k.columns) << k.line;
  }
}

TEST(ModelSetup, ALineNeedingMoreColumnsThanTheListHoldsIsRefused) {
  // Three terms fit a list of three; a fourth column is refused, not written past.
  EXPECT_TRUE(Collect("BLOG Y = A B C", 3).ok);
  const Collected c = Collect("BLOG Y = A B C X", 3);
  EXPECT_FALSE(c.ok);
  EXPECT_TRUE(c.columns.empty());
  ASSERT_EQ(c.printed.size(), 1u);
  EXPECT_EQ(c.printed[0], "* ERROR * Too many columns in the model.");
}

TEST(ModelSetup, OrderedMatchStopsAtTheFirstEntryOutOfOrder) {
  struct Case {
    std::vector<INT4> a, b, c, out;
  } cases[] = {
      {{5, 6, 7}, {5, 7}, {10, 20, 30}, {11, 31}},
      {{5, 6, 7}, {6, 7}, {10, 20, 30}, {21, 31}},
      // 7 comes before 5 in b: 5 is never reached after 7 in a, both stay unset.
      {{5, 6, 7}, {7, 5}, {10, 20, 30}, {31, -1}},
      {{5, 6, 7}, {6, 5}, {10, 20, 30}, {21, -1}},
  };
  for (const Case& k : cases) {
    std::vector<INT4> out(k.b.size(), -1);
    LMMATCH(k.a, k.b, k.c, out);
    EXPECT_EQ(out, k.out);
  }
}

TEST(ModelSetup, ListHas) {
  const std::vector<INT4> list{4, 9, 2};
  EXPECT_TRUE(LISTHAS(list, 9));
  EXPECT_FALSE(LISTHAS(list, 3));
  EXPECT_FALSE(LISTHAS({}, 3));
}

// A model line read against the worksheet: C1 to C3 hold 10 rows, C4 12 rows,
// C6 10 texts; C5 is empty.
class ModelLineTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
    const std::vector<double> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (INT4 c : {1, 2, 3}) MakeColumn(c, ten);
    MakeColumn(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Texts(6, {"a", "b", "a", "b", "a", "b", "a", "b", "a", "b"});
  }

  struct Read {
    bool ok;
    ModelLineColumns line;
    std::vector<std::string> shown;
  };

  Read ReadLine(const std::string& line, bool textAllowed = true, bool unequal = false) {
    const size_t before = mSessionTranscript().size();
    SessionModelEnvironment env(Work());
    ModelReader reader(env, 2);
    Read r;
    r.ok = MODELRD(reader, env, line, textAllowed, unequal, kModelSetupMaxColumns, 32000, r.line);
    const auto& all = mSessionTranscript();
    r.shown.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    return r;
  }
};

TEST_F(ModelLineTest, ResponsesAndModelColumns) {
  const Read r = ReadLine("BLOG C1 = C2 C3 C2*C3");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.line.responses, (std::vector<INT4>{1}));
  EXPECT_EQ(r.line.rows, 10);
  EXPECT_EQ(r.line.columns, (std::vector<INT4>{2, 3}));
  EXPECT_EQ(r.line.textWidths, (std::vector<INT4>{0}));
  EXPECT_TRUE(r.shown.empty());

  const Read t = ReadLine("OLOG C6 = C2");
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.line.textWidths, (std::vector<INT4>{1}));
}

TEST_F(ModelLineTest, ErrorLinesEndTheCommand) {
  struct Case {
    const char* line;
    bool textAllowed;
    const char* shown;
  } cases[] = {
      {"BLOG C1 C1 = C2", true, "* ERROR * Repeated column."},
      {"BLOG C1 =", true, "* ERROR * Arguments needed after = ."},
      {"BLOG C1 C2", true, "* ERROR * = and arguments needed."},
      {"BLOG C6 = C2", false, "* ERROR * Variable(s) cannot be a text column."},
  };
  for (const Case& c : cases) {
    RESERR();
    const Read r = ReadLine(c.line, c.textAllowed);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_TRUE(Failed()) << c.line;
    ASSERT_FALSE(r.shown.empty()) << c.line;
    EXPECT_EQ(r.shown.front(), c.shown) << c.line;
  }
}

TEST_F(ModelLineTest, LengthsOfResponsesAndModelColumns) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"BLOG C1 C4 = C2", "Column lengths not equal."},
      {"BLOG C1 = C2 C4", "Column lengths not equal."},
      {"BLOG C1 = C2 C5", "No data in column."},
      {"BLOG C5 = C2", "No data in column."},
  };
  for (const Case& c : cases) {
    RESERR();
    const Read r = ReadLine(c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_TRUE(Failed()) << c.line;
    bool found = false;
    for (const std::string& l : r.shown) found = found || l.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << c.line;
  }
  // Responses only, of unequal lengths, when the caller allows them.
  RESERR();
  const Read r = ReadLine("BLOG C1 C4", true, true);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.line.rowCounts, (std::vector<INT4>{10, 12}));
}

// The coefficients and their standard errors stored into columns.
TEST_F(ModelLineTest, CoefficientsAndStandardErrorsAreStored) {
  LOGSTCOEF(8, 9, {1.5, -0.25}, 0, {4.0, 0.0625}, Work());
  EXPECT_EQ(ColumnValues(8), (std::vector<double>{1.5, -0.25}));
  EXPECT_EQ(ColumnValues(9), (std::vector<double>{2.0, 0.25}));
  // No variances: the standard-error column is left alone.
  LOGSTCOEF(10, 11, {3.0}, 1, {1.0}, Work());
  EXPECT_EQ(ColumnValues(10), (std::vector<double>{3.0}));
  EXPECT_TRUE(ColumnValues(11).empty());
}

// The design of a model with two factors, their interaction and a covariate, on
// eight rows of which row 8 is not used: A (C12) takes 10, 20, 30 (and 40 only in
// row 8), B (C13) 1 and 2, X (C14) the covariate. With reference coding (the
// first level has no coefficient) the columns are A=20, A=30, B=2, A=20*B=2,
// A=30*B=2 (the last factor of a product running fastest, one column here), X.
class DesignTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
    MakeColumn(11, {0, 1, 0, 1, 1, 0, 1, 0});
    MakeColumn(12, {10, 20, 30, 10, 20, 30, 30, 40});
    MakeColumn(13, {1, 1, 1, 2, 2, 2, 1, 2});
    MakeColumn(14, {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5});
  }

  // Reads `line`, the terms with C14 as the covariate, and makes the design.
  bool Make(const std::string& line, LinearDesign& design, INT4 kind = 1, INT4 constantsPlusOne = 2) {
    SessionModelEnvironment env(Work());
    ModelReader reader(env, 2);
    ModelLineColumns read;
    if (!MODELRD(reader, env, line, true, false, kModelSetupMaxColumns, 32000, read)) return false;
    std::vector<INT4> covariates;
    for (const INT4 c : read.columns)
      if (c == 14) covariates.push_back(c);
    if (!LMTERMS(env, read.lines, covariates, design.model)) return false;
    for (const INT4 f : design.model.factors) design.data.factors.push_back(ColumnValues(f));
    for (const INT4 c : design.model.covariates) design.data.covariates.push_back(ColumnValues(c));
    return LMDESIGN(kind, false, constantsPlusOne, std::vector<INT4>{1, 2, 3, 4, 5, 6, 7}, design);
  }
};

TEST_F(DesignTest, ReferenceCodedRowsOfFactorsInteractionAndCovariate) {
  LinearDesign design;
  ASSERT_TRUE(Make("BLOG C11 = C12 C13 C12*C13 C14", design));
  EXPECT_EQ(design.model.factors, (std::vector<INT4>{12, 13}));
  // Two constants' worth of columns before the terms: one constant column for a
  // binary fit, then 2 + 1 + 2 + 1 term columns.
  EXPECT_EQ(design.columnsPerTerm, (std::vector<INT4>{1, 2, 1, 2, 1}));
  EXPECT_EQ(design.designColumns, 7);
  struct Case {
    INT4 row;
    std::vector<double> x;
  } cases[] = {
      {1, {0, 0, 0, 0, 0, 0.5}},
      {2, {1, 0, 0, 0, 0, 1.5}},
      {4, {0, 0, 1, 0, 0, 3.5}},
      {5, {1, 0, 1, 1, 0, 4.5}},
      {6, {0, 1, 1, 0, 1, 5.5}},
  };
  for (const Case& c : cases) {
    std::vector<double> x;
    LMXROW(0, {}, c.row, design, x);
    EXPECT_EQ(x, c.x) << c.row;
  }
  // Mode 1 takes the covariate from the caller.
  std::vector<double> x;
  LMXROW(1, {9.25}, 6, design, x);
  EXPECT_EQ(x, (std::vector<double>{0, 1, 1, 0, 1, 9.25}));
  // Levels come from the used rows only: 40 (row 8) is no level of A.
  EXPECT_EQ(design.run.levels[0].values, (std::vector<double>{10, 20, 30}));
}

TEST_F(DesignTest, ColumnsBeforeTheTermsByKind) {
  struct Case {
    INT4 kind, constantsPlusOne;
    std::vector<INT4> list;
    INT4 columns;
  } cases[] = {
      {2, 4, {1, 1, 1, 2, 1}, 6},  // ordinal with three constants
      {3, 3, {1, 2, 1}, 5},        // nominal: one entry for the constants
  };
  for (const Case& c : cases) {
    LinearDesign design;
    ASSERT_TRUE(Make("OLOG C11 = C12 C14", design, c.kind, c.constantsPlusOne)) << c.kind;
    EXPECT_EQ(design.columnsPerTerm, c.list) << c.kind;
    EXPECT_EQ(design.designColumns, c.columns) << c.kind;
  }
}

TEST_F(DesignTest, ContinuationLinesAreReadAgainFromTheFirstReading) {
  std::vector<std::string> lines{"BLOG C11 = C12 &", "  C14"};
  SessionModelEnvironment env(Work());
  ModelTerms model;
  ASSERT_TRUE(LMTERMS(env, lines, {14}, model));
  EXPECT_EQ(model.factors, (std::vector<INT4>{12}));
  EXPECT_EQ(model.covariates, (std::vector<INT4>{14}));
  EXPECT_EQ(model.terms.size(), 2u);
}

TEST_F(DesignTest, AFactorWithOneLevelAmongTheUsedRowsEndsTheCommand) {
  MakeColumn(15, {7, 7, 7, 7, 7, 7, 7, 8});
  LinearDesign design;
  const size_t before = mSessionTranscript().size();
  EXPECT_FALSE(Make("BLOG C11 = C15", design));
  EXPECT_TRUE(Failed());
  ASSERT_GT(mSessionTranscript().size(), before);
  EXPECT_EQ(mSessionTranscript()[before], "* ERROR * Must have at least 2 factor levels.");
}

TEST_F(DesignTest, FactorInformationListsTheLevelsOfTheUsedRows) {
  LinearDesign design;
  ASSERT_TRUE(Make("BLOG C11 = C12 C13 C14", design));
  const size_t before = mSessionTranscript().size();
  LMFINFO(design);
  const auto& all = mSessionTranscript();
  const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"Factor Information", "Factor   Levels Values", "C12           3 10 20 30",
                                             "C13           2 1 2", ""}));
}

// Factor values asked for by a command: a numeric factor A (levels 10, 20, 2.5)
// and a text factor B (levels "low", "high"). A number matches a numeric level
// exactly; a text matches a level's text, a numeric level written in its
// shortest form, trailing blanks aside.
TEST_F(DesignTest, LevelsOfRequestedFactorValues) {
  LinearDesign design;
  design.run.levels.resize(2);
  design.run.levels[0].values = {10, 20, 2.5};
  design.run.levels[1].values = {1, 2};
  design.run.levels[1].texts = {"low", "high"};
  const auto number = [](double v) { return RequestedLevel{false, v, {}}; };
  const auto text = [](const char* t) { return RequestedLevel{true, 0.0, t}; };
  std::vector<std::vector<INT4>> positions;
  ASSERT_TRUE(LMFLEVEL(design, {{number(10), text("high")}, {text("2.5"), text("low  ")}, {text("20"), text("high")}},
                       positions));
  EXPECT_EQ(positions, (std::vector<std::vector<INT4>>{{1, 2}, {3, 1}, {2, 2}}));
  EXPECT_FALSE(Failed());
  // Values that are no level: a text not among the texts, a text that reads as
  // a level but is not written so, a number asked of a text factor, a number
  // near but not at a level.
  const std::vector<std::vector<RequestedLevel>> refused[] = {
      {{number(10), text("mid")}}, {{text("2.50"), text("low")}}, {{number(20), number(1)}}, {{number(10.000001), text("low")}}};
  for (const auto& request : refused) {
    RESERR();
    const size_t before = mSessionTranscript().size();
    EXPECT_FALSE(LMFLEVEL(design, request, positions));
    EXPECT_TRUE(Failed());
    ASSERT_GT(mSessionTranscript().size(), before);
    EXPECT_EQ(mSessionTranscript()[before], "* ERROR * Factor value not in data.");
  }
}

TEST(ModelSetup, ARowIsMissingWhenAPredictorOrAResponseIs) {
  const std::vector<double> x{1.0, 1.23456e30, 2.0, 3.0};
  const std::vector<double> y{0.0, 1.0, 1.23456e30, 1.0};
  const std::vector<std::string> t{"a", "b", "c", "  "};
  struct Case {
    INT4 row;
    bool numeric, text, missing;
  } cases[] = {
      {1, true, true, false}, {2, true, false, true}, {3, true, false, true},
      {3, false, true, false}, {4, false, true, true}, {4, true, false, false},
  };
  for (const Case& c : cases) {
    RowValues v;
    v.predictors.push_back(x);
    if (c.numeric) v.numericResponses.push_back(y);
    if (c.text) v.textResponses.push_back(&t);
    EXPECT_EQ(LMROWMIS(c.row, v), c.missing) << c.row << c.numeric << c.text;
  }
}

}  // namespace model_setup_test
