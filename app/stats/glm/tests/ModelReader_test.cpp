// The model reader: model text to term table, or to the echo, marker lines and
// messages a user sees. Expected term codes are worked by hand from the bit rule:
// factor k of n factors is the bit 2^(n - k), so with A, B, C as factors 1 to 3
// A = 4, B = 2, C = 1. Marker columns are counted on the echoed line, whose prompt
// ("QVX > ") is 6 characters wide.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "stats/glm/ModelReader.h"
#include "stats/glm/tests/model_environment_test_support.h"

namespace model_reader_test {

using FakeEnvironment = glmtest::FakeModelEnvironment;

struct Parsed {
  bool abandoned = false;
  std::vector<INT4> responses;
  std::vector<INT4> factors;
  std::vector<INT4> crossed;  // term table column 1
  std::vector<INT4> all;      // column 2
  std::vector<INT4> number;   // column 6
  std::vector<std::string> printed;
};

// Reads a model line of the given kind (0: after ANOVA, 1: ANCOVA, 2: GLM).
Parsed Read(INT4 kind, const std::string& line, std::vector<INT4> covariates = {},
            std::vector<std::string> continuation = {}) {
  FakeEnvironment env;
  env.input = std::move(continuation);
  ModelReader reader(env, kind);
  reader.Model().covariates = std::move(covariates);
  // The first GLM parse echoes its notes; ANOVA and ANCOVA always do.
  reader.SetFirstParse(kind == 2);
  reader.MODLINE(line, kind == 0 ? 6 : kind == 1 ? 7 : 4);
  Parsed p;
  p.abandoned = reader.Abandoned();
  p.responses = reader.Model().responses;
  p.factors = reader.Model().factors;
  for (const ModelTerm& t : reader.Model().terms) {
    p.crossed.push_back(t.crossed);
    p.all.push_back(t.all);
    p.number.push_back(t.number);
  }
  p.printed = env.printed;
  return p;
}

std::string MarkerLine(size_t column, char letter) { return std::string(column, ' ') + letter; }

using Codes = std::vector<INT4>;
using Lines = std::vector<std::string>;

TEST(ModelReader, TermCodesOfAcceptedModels) {
  struct Case {
    INT4 kind;
    const char* line;
    Codes factors;
    Codes crossed;
    Codes all;
  };
  const Case cases[] = {
      // C2 is factor 1 of 2 (bit 2), C3 factor 2 (bit 1).
      {2, "GLM C1 = C2 C3 C2*C3", {2, 3}, {2, 1, 3}, {2, 1, 3}},
      {2, "GLM C1 = A|B|C", {2, 3, 4}, {4, 2, 1, 6, 5, 3, 7}, {4, 2, 1, 6, 5, 3, 7}},
      {2, "GLM C1 = A!B!C - A*B*C", {2, 3, 4}, {4, 2, 1, 6, 5, 3}, {4, 2, 1, 6, 5, 3}},
      {2, "GLM C1 = A B C A*B A*C B*C A*B*C", {2, 3, 4}, {4, 2, 1, 6, 5, 3, 7}, {4, 2, 1, 6, 5, 3, 7}},
      // B stands before "(" so it follows A in the factor list: A = 2, B = 1.
      {2, "GLM C1 = A B(A)", {2, 3}, {2, 1}, {2, 3}},
      // B*C gains B's nesting factor A (A = 4, B = 1 as nested, C = 2).
      {2, "GLM C1 = A B(A) C A*C B*C", {2, 4, 3}, {4, 1, 2, 6, 3}, {4, 5, 2, 6, 7}},
      // The nesting of a nesting factor is added: C(B) with B(A) becomes C(A B).
      {0, "ANOVA C1 = A B(A) C(B)", {2, 3, 4}, {4, 2, 1}, {4, 6, 7}},
      // Written with "+" and a range of responses.
      {2, "GLM C1 = +A + B", {2, 3}, {2, 1}, {2, 1}},
  };
  for (const Case& c : cases) {
    const Parsed p = Read(c.kind, c.line);
    EXPECT_FALSE(p.abandoned) << c.line;
    EXPECT_EQ(p.factors, c.factors) << c.line;
    EXPECT_EQ(p.crossed, c.crossed) << c.line;
    EXPECT_EQ(p.all, c.all) << c.line;
    EXPECT_TRUE(p.printed.empty()) << c.line << ": " << (p.printed.empty() ? "" : p.printed[0]);
  }
}

TEST(ModelReader, BalancedKindsOrderTermsByOrderButGlmKeepsTheWrittenOrder) {
  const Parsed balanced = Read(0, "ANOVA C1 = A*B A B");
  EXPECT_EQ(balanced.crossed, (Codes{2, 1, 3}));
  EXPECT_EQ(balanced.number, (Codes{2, 3, 1}));
  const Parsed glm = Read(2, "GLM C1 = A*B A B");
  EXPECT_EQ(glm.crossed, (Codes{3, 2, 1}));
  EXPECT_EQ(glm.number, (Codes{1, 2, 3}));
}

TEST(ModelReader, RefusedModelsShowTheirMessageAndMarkers) {
  struct Case {
    INT4 kind;
    const char* line;
    Lines printed;
  };
  const Case cases[] = {
      {2, "GLM C1 = A B C A|B*C", {"* ERROR * Only main effects may appear with | (or !)"}},
      // B stands only before "(" and A only inside: A is no factor.
      {2, "GLM C1 = B(A)", {"* ERROR * Model is not hierarchical."}},
      {2, "GLM C1 = A(B) B(A)", {"* ERROR * Model is inconsistent."}},
      {2, "GLM C1 = A - B", {"* ERROR * Improper use of -."}},
      {2, "GLM C1 = A # B", {"* ERROR * Improper use of #"}},
      {2, "GLM C1 = A \t B", {"* ERROR * Improper use of non-printable characters."}},
      {2, "GLM C1 = A B(A)*C", {"* ERROR * Improper use of *."}},
      {2, "GLM C1 = A B(A", {"* ERROR * Improper use of parentheses."}},
      {2, "GLM C1 = A Q", {"* ERROR * Illegal variable name or undefined name or", "          improper use of quote."}},
      {2, "GLM C1 C2", {"* ERROR * Missing = ."}},
      {2, "GLM C1", {"* ERROR * = and arguments needed."}},
      {2, "GLM C1 =", {"* ERROR * Arguments or columns missing after = ."}},
      {2, "GLM = A", {"* ERROR * Missing responses."}},
      {2, "GLM C1 = A*", {"* ERROR * Improper use of * at end."}},
      {2, "GLM", {"* ERROR * Too few arguments or space missing."}},
      // Seventeen members would make 2^17 - 1 terms.
      {2, "GLM C1 = C2|C3|C4|C5|C6|C7|C8|C9|C10|C11|C12|C13|C14|C15|C16|C17|C18",
       {"* ERROR * Too many terms in model."}},
      // Markers stand under the offending column of the echoed line: in "ANOVA C1 =
      // A*B" A is the 12th character, echoed at column 17.
      {0, "ANOVA C1 = A*B", {MarkerLine(17, 'T'), "* ERROR * Illegal term at T."}},
      {0, "ANOVA C1 = A A*B", {MarkerLine(21, 'T'), "* ERROR * Illegal term at T."}},
      // The mark stands at the term's previous column token, the first A of A*A.
      {0, "ANOVA C1 = A A*A", {MarkerLine(19, 'T'), "* ERROR * Illegal interaction term at T."}},
      {0, "ANOVA C1 = A B(A) A*B", {MarkerLine(26, 'T'), "* ERROR * Illegal interaction term at T."}},
      // Under the last column of A*B*C: A*B, A*C and B*C are missing.
      {2, "GLM C1 = A B C A*B*C", {MarkerLine(25, 'I'), "* ERROR * Model is non-hierarchical at I."}},
      {2, "GLM C1 = A C1", {MarkerLine(17, 'T'), "* ERROR * T has already been used as response."}},
      {2, "GLM -C1 = A", {MarkerLine(10, 'T'), "* ERROR * Illegal dash at T."}},
      {2, "GLM C1-C2 - C3 = A", {MarkerLine(16, 'T'), "* ERROR * Illegal dash at T."}},
  };
  for (const Case& c : cases) {
    const Parsed p = Read(c.kind, c.line);
    EXPECT_TRUE(p.abandoned) << c.line;
    EXPECT_EQ(p.printed, c.printed) << c.line;
  }
}

// A marker error asks for the error box (shown when its mode is on); a note does not.
TEST(ModelReader, MarkerErrorsAskForTheErrorBox) {
  const std::pair<const char*, INT4> cases[] = {{"GLM C1 = A B C A*B*C", 1}, {"GLM C1 = A A", 0}, {"GLM C1 = A", 0}};
  for (const auto& [line, boxes] : cases) {
    FakeEnvironment env;
    ModelReader reader(env, 2);
    reader.SetFirstParse(true);
    reader.MODLINE(line, 4);
    EXPECT_EQ(env.errorBoxes, boxes) << line;
  }
}

TEST(ModelReader, RepeatsAreNotedAndDropped) {
  const Parsed term = Read(2, "GLM C1 = A A");
  EXPECT_FALSE(term.abandoned);
  EXPECT_EQ(term.crossed, (Codes{1}));
  EXPECT_EQ(term.printed, (Lines{MarkerLine(17, 'X'), "* NOTE  * Repeated term at X ignored.", ""}));

  const Parsed column = Read(0, "ANOVA C1 C1 = A");
  EXPECT_FALSE(column.abandoned);
  EXPECT_EQ(column.responses, (Codes{1}));
  EXPECT_EQ(column.printed, (Lines{MarkerLine(15, 'X'), "* NOTE  * Repeated column at X ignored.", ""}));
}

TEST(ModelReader, ColumnRangesRunEitherWay) {
  EXPECT_EQ(Read(2, "GLM C11-C13 = A").responses, (Codes{11, 12, 13}));
  EXPECT_EQ(Read(2, "GLM C13-C11 = A").responses, (Codes{13, 12, 11}));
  const Parsed p = Read(2, "GLM C11-C61 = A");
  EXPECT_TRUE(p.abandoned);
  EXPECT_EQ(p.printed, (Lines{"* ERROR * Maximum number of response variables is 50"}));
}

TEST(ModelReader, CovariatesEnterTermsAsPowers) {
  // X is covariate 1; A the only factor (bit 1).
  const Parsed square = Read(2, "GLM C1 = A X*X", {7});
  EXPECT_FALSE(square.abandoned);
  EXPECT_EQ(square.crossed, (Codes{0, 1, 0}));  // X inserted in front, then A, X*X
  EXPECT_EQ(square.printed, Lines{});

  const Parsed cube = Read(2, "GLM C1 = A X*X*X", {7});
  EXPECT_TRUE(cube.abandoned);
  EXPECT_EQ(cube.printed, (Lines{MarkerLine(21, 'I'), "* ERROR * Model is non-hierarchical at I."}));

  const Parsed inside = Read(2, "GLM C1 = A B(X)", {7});
  EXPECT_EQ(inside.printed, (Lines{"* ERROR * Covariates cannot appear inside parentheses."}));
}

TEST(ModelReader, ContinuationLinesAreEchoedWithTheirMarkers) {
  // "C A*B*C": the last C is the 7th character of the continuation line.
  const Parsed p = Read(2, "GLM C1 = A B &", {}, {"C A*B*C"});
  EXPECT_TRUE(p.abandoned);
  EXPECT_EQ(p.printed, (Lines{"QVX > GLM C1 = A B &", "CONT> C A*B*C", MarkerLine(12, 'I'),
                              "* ERROR * Model is non-hierarchical at I."}));

  // Twenty lines are gathered; a twenty-first is refused.
  const std::vector<std::string> eighteen(18, "&");
  std::vector<std::string> twenty = eighteen;
  twenty.push_back("B");
  EXPECT_EQ(Read(2, "GLM C1 = A &", {}, twenty).crossed, (Codes{2, 1}));
  std::vector<std::string> twentyOne(19, "&");
  twentyOne.push_back("B");
  EXPECT_EQ(Read(2, "GLM C1 = A &", {}, twentyOne).printed, (Lines{"* ERROR * Too many lines."}));
}

TEST(ModelReader, NumbersInANumericMode) {
  FakeEnvironment env;
  env.constants[3] = 0.25;
  ModelReader reader(env, 2);
  reader.SetNumericMode(true);
  reader.MODTEXT("TOLERANCE .5 K3 -2", 10);
  reader.MODTOKEN();
  // Each fraction digit is scaled by 0.1 in single precision.
  EXPECT_EQ(reader.Number(), 5 * 0.10000000149011612);
  reader.MODTOKEN();
  EXPECT_EQ(reader.Number(), 0.25);
  reader.MODTOKEN();
  EXPECT_EQ(reader.Number(), -2.0);
  EXPECT_EQ(reader.TokenValue(), ModelReader::kTokenNumber);
  reader.MODTOKEN();
  EXPECT_TRUE(reader.EndReached());

  ModelReader undefined(env, 2);
  undefined.SetNumericMode(true);
  undefined.MODTEXT("TOLE K4", 10);
  undefined.MODTOKEN();
  EXPECT_EQ(env.printed.back(), "* ERROR * Undefined stored constant.");
}

TEST(ModelReader, ColumnsThroughStoredConstantsAndLongWords) {
  FakeEnvironment env;
  env.constants[1] = 12;
  env.constants[2] = 1001;
  ModelReader reader(env, 2);
  std::vector<INT4> columns;
  reader.MODTEXT("COVARIATES CK1 C3", 11);
  reader.MODCOLS(true, columns, true);
  EXPECT_EQ(columns, (Codes{12, 3}));

  ModelReader refused(env, 2);
  refused.MODTEXT("COVA CK2", 11);
  refused.MODCOLS(true, columns, true);
  EXPECT_EQ(env.printed.back(), "* ERROR * Empty column or undefined stored constant.");

  ModelReader text(env, 2);
  text.MODTEXT("COVA C99", 11);
  text.MODCOLS(true, columns, true);
  EXPECT_TRUE(text.Abandoned());
  EXPECT_EQ(env.recorded.back(), 193);
}

// Inside a local macro names are the macro's own (letters, digits and ".", at
// most 8 characters), resolved by the macro's tables.
TEST(ModelReader, NamesOfALocalMacro) {
  struct Case {
    const char* line;
    bool abandoned;
    Codes responses;
    Codes factors;
    Lines printed;
  };
  const Case cases[] = {
      {"GLM Y.1 Y.2 = FAC.", false, {11, 12}, {2}, {}},
      {"GLM Y.1 = FAC LONGNAME1", true, {11}, {}, {"* ERROR * Illegal variable name."}},
      // A name the macro does not know, or one beyond the worksheet's limits.
      {"GLM Y.1 = NOSUCH", true, {11}, {},
       {"* ERROR * Illegal variable name or undefined name or", "          improper use of quote."}},
      {"GLM Y.1 = FAR", true, {11}, {},
       {"* ERROR * Illegal variable name or undefined name or", "          improper use of quote."}},
      {"GLM Y.1 = KON", true, {11}, {}, {"* ERROR * Improper use of constant."}},
  };
  for (const Case& c : cases) {
    FakeEnvironment env;
    env.localMacro = true;
    env.macroNames = {{"Y.1", {3, 11}}, {"Y.2", {3, 12}}, {"FAC", {3, 2}}, {"FAR", {3, 101}}, {"KON", {2, 1}}};
    ModelReader reader(env, 2);
    reader.SetFirstParse(true);
    reader.MODLINE(c.line, 4);
    EXPECT_EQ(reader.Abandoned(), c.abandoned) << c.line;
    EXPECT_EQ(reader.Model().responses, c.responses) << c.line;
    EXPECT_EQ(reader.Model().factors, c.factors) << c.line;
    EXPECT_EQ(env.printed, c.printed) << c.line;
  }
}

// XMATRIX names its matrix by a macro name too; a macro's matrices are numbered
// at most 500 even where the worksheet has more.
TEST(ModelReader, MatrixOfALocalMacro) {
  struct Case {
    INT4 number;
    INT4 stored;
    Lines printed;
  };
  const Case cases[] = {
      {3, 3, {}},
      {500, 500, {}},
      {501, 0, {"* ERROR * Illegal variable name or undefined name or", "          improper use of quote."}},
  };
  for (const Case& c : cases) {
    FakeEnvironment env;
    env.largestMatrix = 1000;
    env.localMacro = true;
    env.macroNames = {{"XM", {4, c.number}}};
    ModelReader reader(env, 2);
    reader.SetMatrixMode(true);
    reader.MODTEXT("XMAT XM.", 8);
    reader.MODTOKEN();
    EXPECT_EQ(reader.MatrixNumber(), c.stored) << c.number;
    EXPECT_EQ(env.printed, c.printed) << c.number;
  }
}

}  // namespace model_reader_test
