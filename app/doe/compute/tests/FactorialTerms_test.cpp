// The FFactorial model language: factor lists, term tables and the term lists of
// MEAN and CUBE. Expected factor sets are worked by hand from the encoding: with k
// factors (k <= 15) factor p of the list is 2^(k-p), so with C2, C3, C4 as
// factors C2 = 4, C3 = 2, C4 = 1 and C2*C3 = 6. Marker columns are counted on the
// echoed line after its 6-character prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doe/compute/FactorialTerms.h"
#include "doe/compute/tests/factorial_text_test_support.h"

namespace factorialterms_test {

using Lines = std::vector<std::string>;
using Codes = std::vector<INT4>;
using FakeEnvironment = factorialtest::FakeEnvironment;

struct Read {
  bool ok = false;
  FactorialModel model;
  Codes words;  // word 1 of each term
  Lines printed;
  INT4 errors = 0;
};

Read ReadModel(const std::string& line) {
  FakeEnvironment env;
  FactorialText reader(env);
  reader.Reset();
  Read r;
  r.ok = FFACMODEL(reader, line, r.model);
  for (const FactorialTerm& t : r.model.terms) r.words.push_back(t.words[0]);
  r.printed = env.printed;
  r.errors = env.errors;
  return r;
}

std::string Marker(size_t column, char code) { return std::string(column, ' ') + code; }

TEST(FactorialTerms, ModelsAndTheirTermTables) {
  struct Case {
    const char* line;
    Codes factors;
    Codes words;
    INT4 maxOrder;
  };
  const Case cases[] = {
      {"FFAC C1 = C2 C3 C2*C3", {2, 3}, {2, 1, 3}, 2},
      {"FFAC C1 = C2|C3|C4", {2, 3, 4}, {4, 2, 1, 6, 5, 3, 7}, 3},
      {"FFAC C1 = C2!C3!C4", {2, 3, 4}, {4, 2, 1, 6, 5, 3, 7}, 3},
      {"FFAC C1 = (C2 C3 C4)2", {2, 3, 4}, {4, 2, 1, 6, 5, 3}, 2},
      {"FFAC C1 = (C2-C4)3", {2, 3, 4}, {4, 2, 1, 6, 5, 3, 7}, 3},
      {"FFAC C1 = C2-C5", {2, 3, 4, 5}, {8, 4, 2, 1}, 1},
      {"FFAC C1 = C5-C2", {5, 4, 3, 2}, {8, 4, 2, 1}, 1},
      // Main effects first as written, then each order by descending factor set.
      {"FFAC C1 = C3*C2 C2 C3", {3, 2}, {1, 2, 3}, 2},
      // Factors C3, C4, C2 in order of appearance: C3 = 4, C4 = 2, C2 = 1.
      {"FFAC C1 = C3*C4 C2*C4 C2*C3 C2 C3 C4", {3, 4, 2}, {1, 4, 2, 6, 5, 3}, 2},
      // A, B, C, D = 8, 4, 2, 1: AB AC AD BC BD CD, then ABC ABD ACD BCD, ABCD.
      {"FFAC C1 = C2|C3|C4|C5", {2, 3, 4, 5}, {8, 4, 2, 1, 12, 10, 9, 6, 5, 3, 14, 13, 11, 7, 15}, 4},
      {"FFAC C1 = C5 C2-C4 C2*C5", {5, 2, 3, 4}, {8, 4, 2, 1, 12}, 2},
  };
  for (const Case& c : cases) {
    const Read r = ReadModel(c.line);
    EXPECT_TRUE(r.ok) << c.line;
    EXPECT_EQ(r.model.factors, c.factors) << c.line;
    EXPECT_EQ(r.words, c.words) << c.line;
    EXPECT_EQ(r.model.maxOrder, c.maxOrder) << c.line;
    EXPECT_TRUE(r.printed.empty()) << c.line;
  }
  // One term alone names a model column.
  EXPECT_EQ(ReadModel("FFAC C1 = C9").model.modelColumn, 9);
  EXPECT_EQ(ReadModel("FFAC C1 = C9 C10").model.modelColumn, 0);
}

// Beyond 15 factors the set takes a second word: C2 to C16 are positions 1 to 15
// (C2 = 2^14 in word 1), C17 and C18 positions 16 and 17 (2 and 1 in word 2).
// Order 2 sorts by word 1 first: C2*C18 before C17*C18.
TEST(FactorialTerms, FactorSetsOfMoreThanFifteenFactors) {
  const Read r = ReadModel("FFAC C1 = C2-C18 C17*C18 C2*C18");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.model.terms.size(), 19u);
  EXPECT_EQ(r.model.terms[0].words, (std::array<INT4, 4>{16384, 0, 0, 0}));
  EXPECT_EQ(r.model.terms[16].words, (std::array<INT4, 4>{0, 1, 0, 0}));
  EXPECT_EQ(r.model.terms[17].words, (std::array<INT4, 4>{16384, 1, 0, 0}));
  EXPECT_EQ(r.model.terms[18].words, (std::array<INT4, 4>{0, 3, 0, 0}));
}

TEST(FactorialTerms, RepeatedTermsAreDroppedWithANote) {
  // The second C2*C3 (written from column 22, 28 of the echo) is marked.
  const Read r = ReadModel("FFAC C1 = C2 C3 C3*C2 C2*C3");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.words, (Codes{2, 1, 3}));
  EXPECT_EQ(r.printed, (Lines{Marker(28, 'X'), "* NOTE  * Repeated term(s) at X ignored.", ""}));
  EXPECT_EQ(r.errors, 0);
}

TEST(FactorialTerms, RefusedModels) {
  struct Case {
    const char* line;
    Lines printed;
  };
  const Case cases[] = {
      {"FFAC C1 =", {"* ERROR * Arguments needed after = .", ""}},
      {"FFAC C1", {"* ERROR * = and arguments needed.", ""}},
      {"FFAC C1 C2", {"* ERROR * Missing = .", ""}},
      {"FFAC C1 = ;", {"* ERROR * Arguments or columns missing after = .", ""}},
      {"FFAC C1 = (C2 C3", {"* ERROR * Improper use of parentheses.", ""}},
      {"FFAC C1 = C2)2", {"* ERROR * Improper use of parentheses.", ""}},
      {"FFAC C1 = ()2", {"* ERROR * Improper use of parentheses.", ""}},
      {"FFAC C1 = ((C2 C3)2)2", {"* ERROR * Improper use of parentheses.", ""}},
      {"FFAC C1 = (C2 C3) C4", {"* ERROR * Positive integer expected after ).", ""}},
      {"FFAC C1 = (C2 C3)0", {"* ERROR * Positive integer expected after ).", ""}},
      {"FFAC C1 = (C2 C3)3", {"* ERROR * Integer specifying order of interactions is too large.", ""}},
      {"FFAC C1 = C2*C3|C4", {"* ERROR * Only main effects may appear with | (or !).", ""}},
      {"FFAC C1 = C2 -*C3", {"* ERROR * Improper use of *.", ""}},
      {"FFAC C1 = C2-C4-C6", {"* ERROR * Improper use of - .", ""}},
      {"FFAC C1 = C2 = C3", {"* ERROR * Improper use of =", ""}},
      {"FFAC C1 = C2 3", {"* ERROR * Improper use of 3", ""}},
      {"FFAC C1 = | C2", {"* ERROR * Improper use of | or !", ""}},
      {"FFAC C1 = C2-C62", {"* ERROR * Maximum number of factors = 60", ""}},
      // 8 columns to order 7: 8 + 28 + 56 + 70 + 56 + 28 + 8 = 254 terms; the
      // chain of 8 gives 255.
      {"FFAC C1 = (C2 C3 C4 C5 C6 C7 C8 C9)7", {"* ERROR * Maximum number of terms = 127", ""}},
      {"FFAC C1 = C2|C3|C4|C5|C6|C7|C8|C9", {"* ERROR * Maximum number of terms = 127", ""}},
      // C2*C2: the second C2 (column 13, 19 of the echo); C1 = C1 C2: the response.
      {"FFAC C1 = C2*C2", {Marker(19, 'T'), "* ERROR * Illegal interaction term at T."}},
      {"FFAC C1 = C1 C2", {Marker(16, 'T'), "* ERROR * T has already been used as response."}},
  };
  for (const Case& c : cases) {
    const Read r = ReadModel(c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_EQ(r.printed, c.printed) << c.line;
    EXPECT_EQ(r.errors, 1) << c.line;
  }
}

// MEAN and CUBE lists against the model C1 = C2|C3|C4 (terms 1 to 7: C2, C3, C4,
// C2*C3, C2*C4, C3*C4, C2*C3*C4) or the main effects C1 = C2 C3 C4 (terms 1 to 3).
TEST(FactorialTerms, MeanAndCubeTermLists) {
  struct Case {
    const char* model;
    const char* line;
    INT4 mode;
    bool ok;
    Codes list;
    Lines printed;
  };
  const char* full = "FFAC C1 = C2|C3|C4";
  const char* mains = "FFAC C1 = C2 C3 C4";
  const Case cases[] = {
      {full, "MEAN C2 C3*C2;", 1, true, {1, 4}, {}},
      {full, "MEANS C2|C3.", 1, true, {1, 2, 4}, {}},
      {full, "MEAN (C2 C3 C4)2", 1, true, {1, 2, 3, 4, 5, 6}, {}},
      {full, "CUBE C2*C3 C2*C3*C4", 2, true, {4, 7}, {}},
      {mains, "MEAN C2*C3 C4", 1, true, {-4, 3}, {"* NOTE  * Terms not in model will be ignored.", ""}},
      {full, "CUBE C2", 2, false, {99}, {"* ERROR * Terms can be only 2 or 3 way interactions."}},
      {mains, "CUBE C2*C3", 2, false, {99}, {"* ERROR * All terms must be in model."}},
      {full, "MEAN C2 C9", 1, false, {99}, {"* ERROR * All terms must be in the model."}},
      // The response C1 at column 8 of the line, 14 of the echo.
      {full, "MEAN C2 C1", 1, false, {99}, {Marker(14, 'T'), "* ERROR * T has already been used as response."}},
  };
  for (const Case& c : cases) {
    FakeEnvironment env;
    FactorialText reader(env);
    reader.Reset();
    FactorialModel model;
    ASSERT_TRUE(FFACMODEL(reader, c.model, model)) << c.model;
    Codes list{99};
    EXPECT_EQ(FFACTLIST(reader, c.line, c.mode, model, list), c.ok) << c.line;
    EXPECT_EQ(list, c.list) << c.line;
    EXPECT_EQ(env.printed, c.printed) << c.line;
  }
  // A CUBE term of order 4 is refused.
  FakeEnvironment env;
  FactorialText reader(env);
  reader.Reset();
  FactorialModel model;
  ASSERT_TRUE(FFACMODEL(reader, "FFAC C1 = C2|C3|C4|C5", model));
  Codes list;
  EXPECT_FALSE(FFACTLIST(reader, "CUBE C2*C3*C4*C5", 2, model, list));
  EXPECT_EQ(env.printed, Lines{"* ERROR * Terms can be only 2 or 3 way interactions."});
}

// Interaction codes of a model column: the digits give the factor numbers, a "1"
// starting a two-digit factor where the rules say so.
TEST(FactorialTerms, ModelColumnCodes) {
  struct Case {
    double code;
    INT4 k;
    Codes factors;  // empty: refused
  };
  const Case cases[] = {
      {12, 3, {1, 2}},     {23, 3, {2, 3}},       {123, 3, {1, 2, 3}}, {12.9, 3, {1, 2}},
      {112, 12, {1, 12}},  {-1112, 12, {11, 12}}, {-12, 12, {12}},     {10, 10, {10}},
      {1011, 11, {10, 11}}, {1112, 12, {11, 12}}, {11, 11, {11}},   {19, 9, {1, 9}},
      {21, 3, {}},         {32, 3, {}},           {14, 3, {}},         {1, 3, {}},
      {0, 3, {}},          {102, 12, {}},         {1000000, 15, {}},   {-1, 3, {}},
  };
  for (const Case& c : cases) {
    Codes factors;
    EXPECT_EQ(ModelColumnCode(c.code, c.k, factors), !c.factors.empty()) << c.code;
    if (!c.factors.empty()) {
      EXPECT_EQ(factors, c.factors) << c.code;
    }
  }
}

struct ColumnRead {
  bool ok = false;
  FactorialModel model;
  Lines printed;
  INT4 errors = 0;
};

// Reads "FFAC C1 = C9" with C9 holding `values`.
ColumnRead ReadModelColumn(std::vector<double> values, bool text = false) {
  FakeEnvironment env;
  env.columns[9] = std::move(values);
  if (text) env.textColumns = {9};
  FactorialText reader(env);
  reader.Reset();
  ColumnRead r;
  EXPECT_TRUE(FFACMODEL(reader, "FFAC C1 = C9", r.model));
  EXPECT_EQ(r.model.modelColumn, 9);
  r.ok = MODELCOL(reader, r.model, {});
  r.printed = env.printed;
  r.errors = env.errors;
  return r;
}

TEST(FactorialTerms, ModelColumns) {
  // k = 3, blocks in C5, factors C2 C3 C4 (4, 2, 1) and the codes 12 13 23 123.
  const ColumnRead r = ReadModelColumn({3, 5, 2, 3, 4, 12, 13, 23, 123});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.model.factors, (Codes{2, 3, 4}));
  EXPECT_EQ(r.model.blockColumn, 5);
  EXPECT_EQ(r.model.maxOrder, 3);
  Codes words, orders;
  for (const FactorialTerm& t : r.model.terms) {
    words.push_back(t.words[0]);
    orders.push_back(t.factors);
  }
  EXPECT_EQ(words, (Codes{4, 2, 1, 6, 5, 3, 7}));
  EXPECT_EQ(orders, (Codes{1, 1, 1, 2, 2, 2, 3}));
  EXPECT_TRUE(r.printed.empty());
  // A number of factors within 1e-8 of a whole number counts as whole.
  EXPECT_TRUE(ReadModelColumn({2 + 5e-9, 0, 2, 3}).ok);
}

TEST(FactorialTerms, RefusedModelColumns) {
  struct Case {
    std::vector<double> values;
    Lines printed;  // empty: a numbered message alone
  };
  std::vector<double> many = {2, 0, 2, 3};
  many.resize(130, 12);  // 128 terms
  const Case cases[] = {
      {{}, {}},                                   // no data
      {{2.5, 0, 2, 3}, {}},                       // not a whole number of factors
      {{2, 0, 2, 1001}, {}},                      // no column number
      {{2, -1, 2, 3}, {}},
      {{16, 0, 2, 3}, {"* ERROR * Too many factors."}},
      {{1, 0, 2}, {"* ERROR * Too few factors."}},
      {{3, 0, 2, 3}, {"* ERROR * Factor and term number do not match."}},
      {many, {"* ERROR * Too many terms to fit in the model."}},
      {{2, 1, 2, 3}, {"* ERROR * Blocking column is already used."}},
      {{2, 3, 2, 3}, {"* ERROR * Blocking column is already used."}},
      {{2, 0, 2, 3e9}, {"* ERROR * Wrong code in model column."}},
      {{3, 0, 2, 3, 4, 21}, {"* ERROR * Wrong code in model column."}},
      {{2, 0, 2, 1}, {"Column C1       is already used."}},
      {{2, 0, 2, 2}, {"Column C2       is already used."}},
  };
  for (const Case& c : cases) {
    const ColumnRead r = ReadModelColumn(c.values);
    EXPECT_FALSE(r.ok) << c.values.size();
    EXPECT_EQ(r.printed, c.printed) << c.values.size();
    EXPECT_EQ(r.errors, 1) << c.values.size();
  }
  EXPECT_EQ(ReadModelColumn({2, 0, 2, 3}, true).printed, Lines{"* ERROR * Too few factors."});
}

}  // namespace factorialterms_test
