// The term lists of the linear-model subcommands, read against a model already
// parsed: model term numbers, constants of the signed error parts, the notes of
// repeated requests and the messages of refused lists. With the model line
// C1 = A B A*B the terms are numbered 1 (A), 2 (B), 3 (A*B) as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/glm/ModelReader.h"
#include "stats/glm/tests/model_environment_test_support.h"

namespace model_term_lists_test {

using Lines = std::vector<std::string>;
using Numbers = std::vector<INT4>;

// A reader that has read the GLM model line `model` (with the covariates given).
struct Session {
  // The reader is built from env, and members are initialised in declaration order, so env has to
  // stay declared above reader.
  glmtest::FakeModelEnvironment env;
  ModelReader reader{env, 2};
  explicit Session(const std::string& model = "GLM C1 = A B A*B;", std::vector<INT4> covariates = {}) {
    // Covariates go in before the model line is read, because the reader consults them while
    // parsing: with {7} set, X in "C1 = A X" becomes a covariate term instead of a factor.
    reader.Model().covariates = std::move(covariates);
    reader.MODLINE(model, 4);
    // A constructor cannot use the fatal ASSERT macros, so a model that fails to parse is reported
    // here and the test body still runs.
    EXPECT_FALSE(reader.Abandoned()) << model;
    // Drops whatever the model line printed, so the first Printed() call shows the subcommand's
    // output alone.
    env.printed.clear();
  }
  // The lines printed since the last call.
  Lines Printed() {
    Lines p = env.printed;
    env.printed.clear();
    return p;
  }
};

TEST(ModelTermLists, MeansListsNameModelTerms) {
  struct Case {
    const char* model;
    std::vector<INT4> covariates;
    const char* line;
    bool ok;
    Numbers numbers;
    Lines printed;
  };
  // The T marker of the last case is counted on the echoed line: 6 characters of prompt plus the 6
  // of "MEANS " put C1 at column 12.
  const Case cases[] = {
      {"GLM C1 = A B A*B;", {}, "MEANS A*B;", true, {3}, {}},
      {"GLM C1 = A B A*B;", {}, "MEANS B A", true, {2, 1}, {}},
      {"GLM C1 = A B A*B;", {}, "MEANS C", false, {}, {"* ERROR * All terms must be in model."}},
      // A nested term may be named without its nesting; other nesting is refused.
      {"GLM C1 = A B(A);", {}, "MEANS B", true, {2}, {}},
      {"GLM C1 = A B C(A);", {}, "MEANS C(B)", false, {}, {"* ERROR * All terms must be in model."}},
      {"GLM C1 = A X;", {7}, "MEANS X", false, {}, {"* ERROR * All terms may not contain covariates."}},
      {"GLM C1 = A B A*B;", {}, "MEANS C1", false, {}, {std::string(12, ' ') + "T",
                                                       "* ERROR * T has already been used as response."}},
  };
  for (const Case& c : cases) {
    Session s(c.model, c.covariates);
    // 99 is no term number of these models, so finding it afterwards shows that a refused list was
    // neither cleared nor partly filled.
    Numbers numbers{99};
    const bool ok = s.reader.MODMEANS(c.line, 6, numbers);
    EXPECT_EQ(ok, c.ok) << c.line;
    // A refused list leaves the earlier one.
    EXPECT_EQ(numbers, c.ok ? c.numbers : Numbers{99}) << c.line;
    EXPECT_EQ(s.Printed(), c.printed) << c.line;
  }
}

TEST(ModelTermLists, RandomTermsAreSingleFactorsOfTheModel) {
  // The terms are numbered A 1, B(A) 2, C 3 and A*C 4, so "B(A) C" must give 2 and 3.
  Session s("GLM C1 = A B(A) C A*C;");
  RandomTerms random;
  ASSERT_TRUE(s.reader.RANDREAD("RANDOM B(A) C", random));
  EXPECT_EQ(random.terms, (Numbers{2, 3}));
  // A = 4, C = 2, B = 1 (B stands before "(", after the main effects).
  EXPECT_EQ(random.crossed, (Numbers{1, 2}));
  // The second code adds the nesting factors to the first: B(A) is 1 + 4 = 5, while C has no
  // nesting and stays 2.
  EXPECT_EQ(random.all, (Numbers{5, 2}));
  // A*C is term 4 of the model, so it is refused for being an interaction and not for being
  // unknown. It is read into the filled object to show that the earlier terms survive.
  EXPECT_FALSE(s.reader.RANDREAD("RANDOM A*C", random));
  EXPECT_EQ(s.Printed(), (Lines{"* ERROR * Main effects expected."}));
  EXPECT_EQ(random.terms, (Numbers{2, 3}));
}

TEST(ModelTermLists, TestsReadTheirErrorParts) {
  struct Case {
    const char* line;
    Lines printed;
  };
  const Case refused[] = {
      {"TEST A / B", {"* ERROR * Missing + or -."}},
      {"TEST A + B", {"* ERROR * Improper use of +."}},
      {"TEST A", {"* ERROR *  / expected."}},
      {"TEST A /", {"* ERROR * Argument(s) expected after /."}},
      {"TEST / + B", {"* ERROR * Arguments needed before / ."}},
      {"TEST A / + 2", {"* ERROR * Term from model expected after constant."}},
      {"TEST A / + 2*", {"* ERROR * Improper use of * at end."}},
      {"TEST A / + 2*.", {"* ERROR * Term from model expected after *."}},
      {"TEST A / + ERROR B", {"* ERROR * No term allowed after word error."}},
      {"TEST A / + C", {"* ERROR * All terms must be in model."}},
      {"TEST A / + 1.2.3*B", {"* ERROR * Invalid format or improper use of decimal separator."}},
      {"TEST A / + #B", {"* ERROR * Invalid symbol after + or - or /."}},
      {"TEST A / + B +", {"* ERROR * Improper use of + or -."}},
      // K2 holds the missing value, K3 was never set, K11 lies beyond the last.
      {"TEST A / + K2*B", {"* ERROR * Constant contains missing value."}},
      {"TEST A / + K3*B", {"* ERROR * Undefined stored constant."}},
      {"TEST A / + K11*B", {"* ERROR * Illegal stored constant."}},
  };
  for (const Case& c : refused) {
    // A new session for every line keeps the abandon state and messages of one refusal out of the
    // next case.
    Session s;
    s.env.constants[2] = 1.23456E+30;
    ModelRequests requests;
    EXPECT_FALSE(s.reader.MODTESTS(c.line, false, requests)) << c.line;
    EXPECT_TRUE(requests.tests.empty()) << c.line;
    EXPECT_EQ(s.Printed(), c.printed) << c.line;
  }

  Session s;
  s.env.constants[1] = 0.5;
  s.env.constantNames["HALF"] = 1;
  ModelRequests requests;
  // In "2*A*B" the first * joins the constant to the term and the second crosses the factors. K1
  // and HALF both reach constant 1, so each contributes 0.5, here with a minus sign.
  ASSERT_TRUE(s.reader.MODTESTS("TEST A B / + 2*A*B - K1*B - HALF * A*B + ERROR", false, requests));
  const TestRequest& t = requests.tests[0];
  EXPECT_EQ(t.tested.terms.size(), 2u);
  EXPECT_EQ(t.tested.terms[0].number, 1);
  EXPECT_EQ(t.tested.terms[1].number, 2);
  // A*B appears twice: 2 - 0.5.
  ASSERT_EQ(t.error.terms.size(), 2u);
  // Repeated error terms are merged at their first position, so A*B (3) comes before B (2)
  // although its last part is written after B.
  EXPECT_EQ(t.error.terms[0].number, 3);
  EXPECT_EQ(t.error.terms[0].coefficient, 1.5);
  EXPECT_EQ(t.error.terms[1].number, 2);
  EXPECT_EQ(t.error.terms[1].coefficient, -0.5);
  EXPECT_TRUE(t.error.errorWord);
  // ERROR written without a constant takes the sign alone as its coefficient, here +1.
  EXPECT_EQ(t.error.errorCoefficient, 1.0);
  // B on both sides of "/" is noted and kept.
  EXPECT_EQ(s.Printed(), (Lines{"* NOTE  * Same term appears on both sides of /.", ""}));

  // One request is already stored, so four more fill the limit of five and the next one is
  // refused. Identical TEST lines are all kept, unlike repeated MANOVA lines.
  for (int i = 1; i < 5; ++i) ASSERT_TRUE(s.reader.MODTESTS("TEST A / + B", false, requests));
  EXPECT_FALSE(s.reader.MODTESTS("TEST A / + B", false, requests));
  EXPECT_EQ(s.Printed(), (Lines{"* ERROR * The subcommand can only be repeated 5 times."}));
  EXPECT_EQ(requests.tests.size(), 5u);
}

TEST(ModelTermLists, ManovaRequestsReplaceOrYieldToEarlierOnes) {
  const Lines manovaError = {"* ERROR * The error term on MANOVA must be a single",
                             "          term from the model."};
  struct Step {
    const char* line;
    bool ok;
    Lines printed;
    std::vector<Numbers> tested;  // the requests kept afterwards
  };
  // Among requests with the same error term, one whose tested terms are already covered is
  // ignored, and a wider one displaces the narrower. MANOVA without terms keeps an empty list and
  // displaces {1, 2}. The note's number is the position in the kept list plus earlier drops: 1 + 1
  // gives "2th".
  const std::vector<std::vector<Step>> scripts = {
      {{"MANOVA A B", true, {}, {{1, 2}}},
       {"MANOVA A", true, {"* NOTE  * Repeated subcommand. Ignored.", ""}, {{1, 2}}}},
      {{"MANOVA A", true, {}, {{1}}},
       {"MANOVA A B", true, {"* NOTE  * 1th manova subcommand ignored.", ""}, {{1, 2}}},
       // Another error term keeps both; the earlier drop counts in the next note.
       {"MANOVA A / + A*B", true, {}, {{1, 2}, {1}}},
       {"MANOVA", true, {"* NOTE  * 2th manova subcommand ignored.", ""}, {{1}, {}}},
       {"MANOVA.", true, {"* NOTE  * Repeated subcommand. Ignored.", ""}, {{1}, {}}}},
      {{"MANOVA A / + B + A*B", false, manovaError, {}},
       {"MANOVA A / 2*B", false, manovaError, {}},
       {"MANOVA A / + ERROR + B", false, {"* ERROR * No term allowed after word error."}, {}},
       {"MANOVA / + B", false, {"* ERROR * Argument(s) expected before /."}, {}},
       {"MANOVA A / + ERROR", true, {}, {{1}}}},
  };
  for (const auto& script : scripts) {
    Session s;
    // The requests live through the whole script, since each step's outcome depends on what
    // earlier steps left.
    ModelRequests requests;
    for (const Step& step : script) {
      EXPECT_EQ(s.reader.MODTESTS(step.line, true, requests), step.ok) << step.line;
      // A refused step may leave the reader abandoned; resetting it lets the following step be
      // judged by itself.
      s.reader.ClearAbandon();
      EXPECT_EQ(s.Printed(), step.printed) << step.line;
      std::vector<Numbers> tested;
      // Error terms are not compared directly; they show in whether a request joins the list or
      // displaces another.
      for (const ManovaRequest& r : requests.manova) tested.push_back(r.tested);
      EXPECT_EQ(tested, step.tested) << step.line;
    }
  }
}

TEST(ModelTermLists, XmatrixNamesOneMatrix) {
  struct Case {
    const char* line;
    INT4 matrix;
    Lines printed;
  };
  const Case cases[] = {
      {"XMATRIX M3.", 3, {}},
      {"XMAT M3 M4", 0, {"* ERROR * Illegal symbol or more than one matrix."}},
      {"XMAT M101", 0, {"* ERROR * Illegal matrix number."}},
  };
  for (const Case& c : cases) {
    Session s;
    // Matrix mode must be on before the token is read; the same name M3 is refused at the end of
    // this test, where the mode is off.
    s.reader.SetMatrixMode(true);
    s.reader.MODTEXT(c.line, 8);
    // A single call also checks what follows the name: "M3 M4" is refused here and leaves the
    // number at 0, not 3.
    s.reader.MODTOKEN();
    EXPECT_EQ(s.reader.MatrixNumber(), c.matrix) << c.line;
    EXPECT_EQ(s.Printed(), c.printed) << c.line;
  }
  Session s;
  Numbers numbers;
  s.reader.MODMEANS("MEANS M3", 6, numbers);
  EXPECT_EQ(s.Printed(), (Lines{"* ERROR * Improper use of matrix."}));
}

}  // namespace model_term_lists_test
