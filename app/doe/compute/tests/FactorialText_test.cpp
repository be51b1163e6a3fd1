// The FFactorial reader's text layer: gathering lines, tokens, column lists and the
// echo with its markers. Expected lines are written from the messages' texts;
// marker columns are counted by hand on the echoed line, whose prompt ("QVX > ")
// is 6 characters wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doe/compute/FactorialText.h"
#include "doe/compute/tests/factorial_text_test_support.h"
#include "qvxconsts.h"

namespace factorialtext_test {

using Lines = std::vector<std::string>;
using Columns = std::vector<INT4>;

using FakeEnvironment = factorialtest::FakeEnvironment;

// Reads a command line's responses (the command word FFAC, keyword length 11) up
// to "=", and echoes pending markers as the command reader does.
struct Responses {
  bool ok = false;
  Columns columns;
  Lines printed;
  INT4 errors = 0;
};
Responses ReadResponses(const std::string& line, FakeEnvironment env = {}) {
  FactorialText reader(env);
  reader.Reset();
  Responses r;
  r.ok = reader.TERMLINE(line, 11) && reader.COLLIST(1, 25, FactorialText::kResponses, r.columns);
  if (reader.MarkersPending()) reader.TERMECHO();
  r.printed = env.printed;
  r.errors = env.errors;
  return r;
}

std::string Marker(size_t column, char code) { return std::string(column, ' ') + code; }

TEST(FactorialText, ResponseListsWithRangesAndRepeats) {
  struct Case {
    const char* line;
    Columns columns;
  };
  const Case cases[] = {
      {"FFAC C1 = C2", {1}},
      {"FFactorial C1 C4 = C2", {1, 4}},
      {"FFAC C3-C1 = C4", {3, 2, 1}},
      {"FFAC C2-C4 C7 = C1", {2, 3, 4, 7}},
      {"FFAC c5 - c6 = c1", {5, 6}},
  };
  for (const Case& c : cases) {
    const Responses r = ReadResponses(c.line);
    EXPECT_TRUE(r.ok) << c.line;
    EXPECT_EQ(r.columns, c.columns) << c.line;
    EXPECT_TRUE(r.printed.empty()) << c.line;
  }
  // A repeated column is dropped with the X note under it (the second C1 starts in
  // column 8 of the line, 14 of the echo).
  const Responses repeated = ReadResponses("FFAC C1 C1 = C2");
  EXPECT_TRUE(repeated.ok);
  EXPECT_EQ(repeated.columns, Columns{1});
  EXPECT_EQ(repeated.printed, (Lines{Marker(14, 'X'), "* NOTE  * Repeated column(s) at X ignored.", ""}));
  EXPECT_EQ(repeated.errors, 0);
}

TEST(FactorialText, RefusedResponseLists) {
  struct Case {
    const char* line;
    Lines printed;
  };
  const Case cases[] = {
      {"FFAC", {"* ERROR * Too few arguments or space missing.", ""}},
      {"FFAC ;", {"* ERROR * Too few arguments or space missing.", ""}},
      // A spelled-out keyword runs to its first blank: "FFACC1" is the keyword.
      {"FFACC1 = C2", {"* ERROR * Missing response.", ""}},
      {"FFAC C1 = C2*", {"* ERROR * Improper use of * at end", ""}},
      {"FFAC C1 = C2*.", {"* ERROR * Improper use of * at end", ""}},
      {"FFAC 5 = C2", {"* ERROR * Column(s) expected.", ""}},
      {"FFAC = C2", {"* ERROR * Missing response.", ""}},
      {"FFAC C1*C2 = C3", {"* ERROR * Illegal response name.", ""}},
      {"FFAC C1 C2*C3", {"* ERROR * Missing = .", ""}},
      {"FFAC C1--C3 = C4", {"* ERROR * Improper use of - .", ""}},
      {"FFAC C1 & C2 = C3", {"* ERROR * Improper use of & .", ""}},
      {"FFAC C1 ; C2 = C3", {"* ERROR * Improper use of ;", ""}},
      {"FFAC C1 .C2 = C3", {"* ERROR * Invalid format or improper use of .", ""}},
      {"FFAC C1 % C2 = C3", {"* ERROR * Improper use of %", ""}},
      {"FFAC C1\tC2 = C3", {"* ERROR * Improper use of non-printable characters.", ""}},
      {"FFAC C1-C26 = C30", {"* ERROR * Maximum number of response variables is 25", ""}},
      {"FFAC Yield = C2",
       {"* ERROR * Illegal variable name or undefined name or", "          improper use of quote.", ""}},
      // "-C1": the dash at the start; C1-C3-C5: the dash after a range.
      {"FFAC -C1 = C2", {Marker(11, 'T'), "* ERROR * Illegal dash at T."}},
      {"FFAC C1-C3-C5 = C6", {Marker(16, 'T'), "* ERROR * Illegal dash at T."}},
  };
  for (const Case& c : cases) {
    const Responses r = ReadResponses(c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_EQ(r.printed, c.printed) << c.line;
    EXPECT_EQ(r.errors, 1) << c.line;
  }
  FakeEnvironment text;
  text.textColumns = {2};
  const Responses r = ReadResponses("FFAC C1 C2 = C3", text);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.printed, (Lines{"* ERROR * Text data not accepted as input.", ""}));
}

// CKn names the column whose number stored constant n holds: a whole number from
// 1 to 1000, like a typed column number.
TEST(FactorialText, ColumnsNamedByStoredConstants) {
  struct Case {
    double value;
    INT4 column;  // 0: refused
  };
  const Case cases[] = {{7, 7}, {1000, 1000}, {7.5, 0}, {0, 0}, {-3, 0}, {1001, 0}, {kMissingValue, 0}};
  for (const Case& c : cases) {
    FakeEnvironment env;
    env.constants[5] = c.value;
    const Responses r = ReadResponses("FFAC CK5 = C2", env);
    EXPECT_EQ(r.ok, c.column != 0) << c.value;
    if (c.column != 0) {
      EXPECT_EQ(r.columns, Columns{c.column}) << c.value;
    } else {
      EXPECT_EQ(r.printed, (Lines{"* ERROR * Empty column or undefined stored constant.", ""})) << c.value;
    }
  }
  EXPECT_FALSE(ReadResponses("FFAC CK6 = C2").ok);  // K6 holds nothing
}

TEST(FactorialText, NamesQuotedAndInsideAMacro) {
  FakeEnvironment env;
  env.columnNames = {{"YIELD", 5}, {"HEAT TIME", 6}};
  EXPECT_EQ(ReadResponses("FFAC Yield 'Heat Time' = C2", env).columns, (Columns{5, 6}));
  // In a macro names are the macro's own and quoted names are refused.
  env.inMacro = true;
  env.macroNames = {{"Y", 9}};
  EXPECT_EQ(ReadResponses("FFAC y = C2", env).columns, Columns{9});
  EXPECT_EQ(ReadResponses("FFAC 'Heat Time' = C2", env).printed, (Lines{"* ERROR * No quoted variables in MACRO", ""}));
  EXPECT_FALSE(ReadResponses("FFAC Yield = C2", env).ok);
}

// Continuation lines: "&" joins the next line; the echo after a marker shows every
// line after its prompt, each with its marker line.
TEST(FactorialText, ContinuationLinesAndTheirEcho) {
  FakeEnvironment env;
  env.input = {"C2 C2 = C4"};
  const Responses r = ReadResponses("FFAC C1 &", env);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.columns, (Columns{1, 2}));
  // The repeated C2 is at column 3 of the second line, 9 after "CONT> ".
  EXPECT_EQ(r.printed, (Lines{"QVX > FFAC C1 &", "", "CONT> C2 C2 = C4", Marker(9, 'X'),
                              "* NOTE  * Repeated column(s) at X ignored.", ""}));

  // Twenty lines are read; the twenty-first is refused.
  FakeEnvironment twenty;
  for (int i = 0; i < 18; ++i) twenty.input.push_back("C1 &");
  twenty.input.push_back("C1 = C2");
  EXPECT_TRUE(ReadResponses("FFAC C1 &", twenty).ok);
  FakeEnvironment more;
  for (int i = 0; i < 19; ++i) more.input.push_back("C1 &");
  more.input.push_back("C1 = C2");
  const Responses refused = ReadResponses("FFAC C1 &", more);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.printed, (Lines{"* ERROR * Too many lines.", ""}));
}

// A subcommand's storage list (keyword length 5 for FITS, 3 for HI) and how its
// last line ends.
TEST(FactorialText, StorageListsAndTheirEnding) {
  struct Case {
    const char* line;
    INT4 keyword;
    Columns columns;
    INT4 ending;
  };
  const Case cases[] = {
      {"FITS C5-C7;", 5, {5, 6, 7}, 0}, {"fits c9 c8.", 5, {9, 8}, 1},
      {"FITS C9 C8", 5, {9, 8}, -1},    {"HI C3.", 3, {3}, 1},
      {"RESIDUALS C4 C4;", 10, {4}, 0},
  };
  for (const Case& c : cases) {
    FakeEnvironment env;
    env.textColumns = {9};  // storage takes any column
    FactorialText reader(env);
    reader.Reset();
    reader.SetMainLine(false);
    Columns columns{99};
    ASSERT_TRUE(reader.TERMLINE(c.line, c.keyword)) << c.line;
    EXPECT_TRUE(reader.COLLIST(0, 25, FactorialText::kStorage, columns)) << c.line;
    EXPECT_EQ(columns, c.columns) << c.line;
    EXPECT_EQ(reader.EndCharacter(), c.ending) << c.line;
  }
  // A failed list keeps what the caller held; off the main line no empty line follows.
  FakeEnvironment env;
  FactorialText reader(env);
  reader.Reset();
  reader.SetMainLine(false);
  Columns columns{99};
  ASSERT_TRUE(reader.TERMLINE("FITS C1 = C2.", 5));
  EXPECT_FALSE(reader.COLLIST(0, 25, FactorialText::kStorage, columns));
  EXPECT_EQ(columns, Columns{99});
  EXPECT_EQ(env.printed, Lines{"* ERROR * Improper use of = ."});
  EXPECT_FALSE(reader.TERMLINE("HI", 3));
  EXPECT_FALSE(reader.TERMLINE("HI .", 3));
}

// A group's columns must be factors of the model (C2 to C4 here; C1 the response).
TEST(FactorialText, GroupColumnsMustBeFactors) {
  struct Case {
    const char* text;
    bool ok;
    Columns columns;
    Lines printed;
  };
  const Case cases[] = {
      {"MEAN C2 C3)", true, {2, 3}, {}},
      {"MEAN C4-C2)", true, {4, 3, 2}, {}},
      {"MEAN C2 C9)", false, {}, {"* ERROR * All terms must be in the model."}},
      {"MEAN C2 C3", false, {}, {"* ERROR * Illegal use of parentheses."}},
      {"MEAN C2*C3)", false, {}, {"* ERROR * Illegal use of parentheses."}},
      // The response is marked under C1, column 8 of the line, 14 of the echo.
      {"MEAN C2 C1)", false, {}, {Marker(14, 'T'), "* ERROR * T has already been used as response."}},
  };
  for (const Case& c : cases) {
    FakeEnvironment env;
    FactorialText reader(env);
    reader.Reset();
    reader.SetMainLine(false);
    reader.Responses() = {1};
    reader.Factors() = {2, 3, 4};
    Columns columns;
    ASSERT_TRUE(reader.TERMLINE(c.text, 6)) << c.text;
    EXPECT_EQ(reader.COLLIST(0, 60, FactorialText::kGroup, columns), c.ok) << c.text;
    EXPECT_EQ(columns, c.columns) << c.text;
    if (reader.MarkersPending()) reader.TERMECHO();
    EXPECT_EQ(env.printed, c.printed) << c.text;
  }
}

TEST(FactorialText, TokensOfTheModelLanguage) {
  FakeEnvironment env;
  FactorialText reader(env);
  reader.Reset();
  ASSERT_TRUE(reader.TERMLINE("FFAC C1 = (C2 C3)2 C4|C5!C6 C7*C8 -;", 11));
  struct Token {
    INT4 kind;
    INT4 value;
  };
  const INT4 col = FactorialText::kColumn, op = FactorialText::kOperator, num = FactorialText::kInteger;
  const std::vector<Token> expected = {{col, 1}, {op, '='}, {op, '('}, {col, 2}, {col, 3}, {op, ')'},
                                       {num, 2}, {col, 4},  {op, '|'}, {col, 5}, {op, '!'}, {col, 6},
                                       {col, 7}, {op, '*'}, {col, 8},  {op, '-'}, {op, ';'}};
  for (const Token& t : expected) {
    INT4 value = 0;
    EXPECT_EQ(reader.TERMTOKEN(value), t.kind);
    EXPECT_EQ(value, t.value);
    EXPECT_FALSE(reader.EndReached());
  }
  INT4 value = 0;
  reader.TERMTOKEN(value);
  EXPECT_TRUE(reader.EndReached());
  EXPECT_FALSE(reader.Error());
  EXPECT_TRUE(env.printed.empty());
}

}  // namespace factorialtext_test
