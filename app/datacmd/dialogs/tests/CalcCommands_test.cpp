// The calculator family's texts without windows: the function catalogue, the help
// lines and the texts a chosen function or variable types, the calculator's LET text
// and variable lines, and the Subset Worksheet command text; the generated commands
// run in a session give the worksheet values worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "datacmd/dialogs/CalcCatalogue.h"
#include "datacmd/dialogs/LetCalcDialog.h"
#include "datacmd/dialogs/SubsetDialogs.h"
#include "datacmd/dialogs/tests/calc_test_support.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace calc_commands_test {

using calctest::CalcSessionTest;

std::vector<std::string> Descriptions(const CalcCategory& category) {
  std::vector<std::string> out;
  for (const CalcFunction& f : category.entries) out.push_back(f.description);
  return out;
}

const CalcFunction& Entry(const std::vector<CalcCategory>& catalogue, const std::string& description) {
  for (const CalcFunction& f : catalogue[0].entries)
    if (f.description == description) return f;
  ADD_FAILURE() << description;
  return catalogue[0].entries[0];
}

TEST(CalcCatalogue, NineCategoriesInTheirOrderAndSizes) {
  const std::vector<CalcCategory> catalogue = mBuildCalculatorCatalogue('.');
  const std::vector<std::pair<std::string, size_t>> expected = {
      {"All functions", 60}, {"Arithmetic", 11}, {"Column functions", 3}, {"Date/Time", 9}, {"Logarithm", 4},
      {"Statistics", 11},    {"Trigonometry", 8}, {"Row Statistics", 11}, {"Constants", 3}};
  ASSERT_EQ(catalogue.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(catalogue[i].name, expected[i].first);
    EXPECT_EQ(catalogue[i].entries.size(), expected[i].second) << expected[i].first;
  }
  // The fixed list order of "All functions", not sorted: its first and last entries,
  // and the row statistics between the entries they follow.
  const std::vector<std::string> all = Descriptions(catalogue[0]);
  EXPECT_EQ(all.front(), "Absolute value");
  EXPECT_EQ(all.back(), "When (from value)");
  const auto at = std::find(all.begin(), all.end(), "Sum");
  ASSERT_NE(at, all.end());
  EXPECT_EQ(std::vector<std::string>(at, at + 4),
            (std::vector<std::string>{"Sum", "Sum (rows)", "Sum of sq.", "Sum of sq. (rows)"}));
  EXPECT_EQ(Descriptions(catalogue[7]),
            (std::vector<std::string>{"Sum", "Mean", "Std. dev.", "Minimum", "Maximum", "Median", "Range", "Sum of sq.",
                                      "N total", "N nonmissing", "N missing"}));
  EXPECT_EQ(catalogue[7].entries[0].keyword, "RSUM");
  EXPECT_EQ(Descriptions(catalogue[4]), (std::vector<std::string>{"Log 10", "Antilog", "Natural log", "Exponentiate"}));
  EXPECT_EQ(Descriptions(catalogue[3]),
            (std::vector<std::string>{"Current time", "Now", "Today", "When (from text)", "When (from value)",
                                      "Date (from text)", "Date (from value)", "Time (from text)",
                                      "Time (from value)"}));
}

TEST(CalcCatalogue, ConstantsFollowTheOutputDecimalSeparator) {
  for (const char decimal : {'.', ','}) {
    const std::vector<CalcCategory> catalogue = mBuildCalculatorCatalogue(decimal);
    const std::string d(1, decimal);
    EXPECT_EQ(Descriptions(catalogue[8]),
              (std::vector<std::string>{"pi (3" + d + "141...)", "e (2" + d + "718...)", "Missing data code"}));
    EXPECT_EQ(catalogue[8].entries[0].keyword, "PI()");
    EXPECT_EQ(catalogue[8].entries[1].keyword, "E()");
  }
}

// The help line of a chosen function: "value" shown as column_or_constant, "text"
// between double quotes, the note of SSQ after the call form.
TEST(CalcCatalogue, HelpLines) {
  const std::vector<CalcCategory> catalogue = mBuildCalculatorCatalogue('.');
  const struct {
    const char* description;
    const char* line;
  } cases[] = {
      {"Round", "ROUND(number,num_digits)"},
      {"When (from value)", "WHEN(column_or_constant)"},
      {"When (from text)", "WHEN(\"text\")"},
      {"Date (from text)", "DATE(\"text\")"},
      {"Sum of sq.", "SSQ(number) ( uncorrected ) "},
      {"Sum of sq. (rows)", "RSSQ(number,number,...) ( uncorrected ) "},
      {"pi (3.141...)", "PI()"},
      {"Incomplete gamma", "IGAMMA(limit,shape)"},
  };
  for (const auto& c : cases) EXPECT_EQ(mCalcHelpLine(Entry(catalogue, c.description)), c.line) << c.description;
}

// The text a function types and the first argument it selects: the selection when
// shorter than 128 characters, the placeholders otherwise; "text" between quotes.
TEST(CalcCatalogue, FunctionTextsAndTheirSelectedArgument) {
  const std::vector<CalcCategory> catalogue = mBuildCalculatorCatalogue('.');
  const std::string s127(127, 'x'), s128(128, 'x');
  const struct {
    const char* description;
    std::string selection, text;
    size_t start, length;
  } cases[] = {
      {"Round", "", "ROUND(number,num_digits)", 6, 6},
      {"Square root", "C1", "SQRT(C1)", 5, 2},
      {"Round", "C1 + C2", "ROUND(C1 + C2,num_digits)", 6, 7},
      {"Date (from text)", "", "DATE(\"text\")", 6, 4},
      {"When (from value)", "", "WHEN(value)", 5, 5},
      {"Now", "", "NOW()", 0, 0},
      {"Now", "C1", "NOW()", 0, 0},
      {"Sum (rows)", "", "RSUM(number,number,...)", 5, 6},
      {"Square root", s127, "SQRT(" + s127 + ")", 5, 127},
      {"Square root", s128, "SQRT(number)", 5, 6},
  };
  for (const auto& c : cases) {
    const CalcInsertText t = mCalcFunctionText(Entry(catalogue, c.description), c.selection);
    EXPECT_EQ(t.text, c.text) << c.description;
    EXPECT_EQ(t.argumentStart, c.start) << c.description;
    EXPECT_EQ(t.argumentLength, c.length) << c.description;
  }
}

TEST(CalcCatalogue, VariableLinesAndTheTextAChoiceTypes) {
  EXPECT_EQ(mCalcVariableLine('C', 12, ""), "C12   ");
  EXPECT_EQ(mCalcVariableLine('K', 1000, "pi"), "K1000 pi");
  const struct {
    const char* line;
    const char* text;
  } cases[] = {
      {"C12   ", "C12"},          {"C12", "C12"},           {"C1    Total", "Total"},
      {"C2    Net sales", "'Net sales'"}, {"C3    K5", "'K5'"}, {"C4    2nd", "'2nd'"},
      {"K1000 Rate", "Rate"},     {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(mCalcVariableText(c.line), c.text) << '"' << c.line << '"';
}

TEST(SubsetCommandText, LinesByRowChoice) {
  SubsetRequest rows;
  rows.rowMode = 3;
  rows.rowNumbers = "1:5 8";
  rows.name = "First rows";
  EXPECT_EQ(mSubsetCommandText(rows),
            "Subset;\n  Rows 1:5 8;\n  Name \"First rows\";\n  NoMatrices;\n  NoConstants;\n  Include.\n");
  SubsetRequest brushed;
  brushed.rowMode = 2;
  brushed.include = false;
  EXPECT_EQ(mSubsetCommandText(brushed), "Subset;\n  Brushed;\n  NoMatrices;\n  NoConstants;\n  Exclude.\n");
  SubsetRequest picked = rows;
  picked.columns = "C1 C3";
  picked.name.clear();
  EXPECT_EQ(mSubsetCommandText(picked),
            "Subset;\n  Rows 1:5 8;\n  Columns C1 C3;\n  NoMatrices;\n  NoConstants;\n  Include.\n");
  // A lone double quote is doubled so that it cannot end the quoted condition; a pair
  // already doubled stays a pair.
  const struct {
    const char* condition;
    const char* where;
  } quotes[] = {
      {"C1 > 5", "  Where \"C1 > 5\";\n"},
      {"C2 = \"a", "  Where \"C2 = \"\"a\";\n"},
      {"C2 = \"\"a\"\"", "  Where \"C2 = \"\"a\"\"\";\n"},
      {"\"", "  Where \"\"\"\";\n"},
  };
  for (const auto& q : quotes) {
    SubsetRequest match;
    match.condition = q.condition;
    EXPECT_EQ(mSubsetCommandText(match), std::string("Subset;\n") + q.where + "  NoMatrices;\n  NoConstants;\n  Include.\n")
        << q.condition;
  }
}

TEST(SubsetCommandText, PickedColumnsAndSettings) {
  std::string columns = "x";
  EXPECT_EQ(mSubsetPickedColumns({}, columns), 1);
  EXPECT_EQ(columns, "");
  EXPECT_EQ(mSubsetPickedColumns({"C1      Height        5", "C3      Weight        5"}, columns), 0);
  EXPECT_EQ(columns, "C1 C3");
  EXPECT_EQ(mSubsetPickedColumns({"C1      Height        5", "C12                   15"}, columns), 2);
  EXPECT_EQ(mSubsetPickedColumns({"C12                   15"}, columns), 0);
  EXPECT_EQ(columns, "C12");

  SubsetSettings settings;
  EXPECT_EQ(settings.SetCondition(" C1 >\r\n 5 \n"), 1);
  EXPECT_EQ(settings.condition, "C1 >   5");
  EXPECT_EQ(settings.SetCondition(nullptr), 0);
  EXPECT_EQ(settings.condition, "C1 >   5");
  for (const INT2 bad : {0, 4, -1}) EXPECT_EQ(settings.SetRowMode(bad), 0);
  EXPECT_EQ(settings.SetRowMode(3), 1);
  settings.include = 0;
  settings.Reset();
  EXPECT_EQ(settings.rowMode, 1);
  EXPECT_EQ(settings.include, 1);
  EXPECT_EQ(settings.condition, "");
}

TEST_F(CalcSessionTest, LetTextHeadsByResult) {
  const std::string e = "C1 + C2";
  const struct {
    const char* result;
    std::string text;
  } cases[] = {
      {"C3", "Let C3 = C1 + C2"},
      {"c3", "Let c3 = C1 + C2"},  // the letter as typed
      {"M100", "Let M100 = C1 + C2"},
      {"K1000", "Let K1000 = C1 + C2"},
      {"Total", "Let 'Total' = C1 + C2"},  // an existing name
      {"'Total'", "Let 'Total' = C1 + C2"},
      {"'C3'", "Name C5 = 'C3'\nLet 'C3' = C1 + C2"},  // between apostrophes: a name
      {"C1001", "Name C5 = 'C1001'\nLet 'C1001' = C1 + C2"},
      {"M101", "Name C5 = 'M101'\nLet 'M101' = C1 + C2"},
      {"K1001", "Name C5 = 'K1001'\nLet 'K1001' = C1 + C2"},
      {"C0", "Name C5 = 'C0'\nLet 'C0' = C1 + C2"},
      {"Sales", "Name C5 = 'Sales'\nLet 'Sales' = C1 + C2"},
  };
  for (const auto& c : cases) EXPECT_EQ(mLetCalcCommandText(c.result, e), c.text) << c.result;
  EXPECT_EQ(mLetCalcResultName("'Total'"), "Total");
  EXPECT_EQ(mLetCalcResultName("'"), "");
  EXPECT_EQ(mLetCalcResultName("Total"), "Total");
}

// The head "Let C1 = " has 9 characters: up to 126 with the expression the text is
// one line, past it the expression follows the continuation mark on a line of its own.
TEST_F(CalcSessionTest, LongExpressionsGoOnALineOfTheirOwn) {
  const std::string fits = "C1" + std::string(111, ' ') + "+ C3";  // 117 characters
  ASSERT_EQ(fits.size(), 117u);
  EXPECT_EQ(mLetCalcCommandText("C1", fits), "Let C1 = " + fits);
  const std::string longer = "C1" + std::string(114, ' ') + "+ C3";  // 120 characters
  EXPECT_EQ(mLetCalcCommandText("C1", longer), "Let C1 = &\n" + longer);
  // Run as typed: C6 = C1 + C3 = 6 7 8 9.
  RunText(mLetCalcCommandText("C6", "C1" + std::string(120, ' ') + "+ C3"));
  EXPECT_EQ(Values(6), (std::vector<double>{6, 7, 8, 9}));
}

// The texts run in the session: a new name goes to C5, the next free column.
TEST_F(CalcSessionTest, GeneratedLetCommandsComputeTheWorksheetValues) {
  RunText(mLetCalcCommandText("Double", "C1 * 2"));
  EXPECT_EQ(Values(5), (std::vector<double>{2, 4, 6, 8}));
  char name[40] = {};
  mGetRCNameBuf(3, 5, sizeof name, name, 2, 0);
  EXPECT_STREQ(name, "Double");
  RunText(mLetCalcCommandText("Total", "Total / 10 + C3"));
  EXPECT_EQ(Values(2), (std::vector<double>{6, 7, 8, 9}));
  RunText(mLetCalcCommandText("c3", "C1 ** 2"));
  EXPECT_EQ(Values(3), (std::vector<double>{1, 4, 9, 16}));
  RunText(mLetCalcCommandText("'C3'", "C4 - C1"));  // a new column named C3
  EXPECT_EQ(Values(5), (std::vector<double>{0, -1, -2, -3}));
}

// Columns then constants; the predefined K998 to K1000 only while they hold another
// value than the missing value, e and pi.
TEST_F(CalcSessionTest, VariableLinesListColumnsAndConstants) {
  mFSetConstValue(1, 5.0);
  mFSetConstValue(999, mGetConstsXE());
  mFSetConstValue(1000, mGetConstsXPi());
  EXPECT_EQ(mLetCalcVariableLines(),
            (std::vector<std::string>{"C1    ", "C2    Total", "C3    ", "C4    ", "K1    "}));
  EXPECT_EQ(mLetCalcVariableLines(false), (std::vector<std::string>{"C1    ", "C2    Total", "C3    ", "C4    "}));
  mFSetConstValue(999, mGetConstsXPi());
  mFSetConstValue(1000, 3.0);
  mFSetConstValue(998, mGetConstsXMiss());
  EXPECT_EQ(mLetCalcVariableLines(),
            (std::vector<std::string>{"C1    ", "C2    Total", "C3    ", "C4    ", "K1    ", "K999  ", "K1000 "}));
}

// The Subset text run in the session makes the new worksheet: rows 2 to 3 of C1 and C2.
TEST_F(CalcSessionTest, GeneratedSubsetCommandMakesTheWorksheet) {
  SubsetRequest rows;
  rows.rowMode = 3;
  rows.rowNumbers = "2:3";
  rows.name = "Middle";
  EXPECT_TRUE(mSubsetColumnsOfEqualLength());
  RunText(mSubsetCommandText(rows));
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "Middle");
  EXPECT_EQ(Values(1), (std::vector<double>{2, 3}));
  EXPECT_EQ(Values(2), (std::vector<double>{20, 30}));
  SubsetRequest match;
  match.condition = "C1 > 2 And Total <> 40";
  match.include = false;
  match.name = "Low";
  RunText(mSubsetCommandText(match));  // rows 3 (C1 = 3, Total 30) excluded
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "Low");
  EXPECT_EQ(Values(1), (std::vector<double>{1, 2, 4}));
  EXPECT_EQ(Values(2), (std::vector<double>{10, 20, 40}));
}

}  // namespace calc_commands_test
