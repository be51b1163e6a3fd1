// The passes of the multivariate tests through their entry, with hand-made packed
// SSCP blocks of a balanced design: which error each term is tested against, which
// notes replace a test, and which matrices are printed. A heading's s and n show
// the degrees of freedom chosen: s = min(p, q), n = (dfE - p - 1) / 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/TranscriptHost.h"
#include "multivar_test_support.h"
#include "stats/multivar/steps/Manova.h"

namespace manova_test {

using mvtest::Lines;

class ManovaTest : public mvtest::CommandTest {
 protected:
  void SetUp() override {
    mvtest::CommandTest::SetUp();
    Run({"NAME C1 'A' C2 'B' C3 'Y1' C4 'Y2'"});
    mTranscriptHost().Clear();
  }

  // Two responses, model A B A*B (df 1, 2, 2, residual 12); E of A*B and of the
  // residual positive definite, H of each term nonzero.
  static ManovaInput Balanced() {
    ManovaInput in;
    in.kind = ManovaCaller::kBalanced;
    in.p = 2;
    in.responses = {3, 4};
    in.factors = {1, 2};
    in.terms = {{2, 2, {}}, {1, 1, {}}, {3, 3, {}}};
    in.df = {1, 2, 2, 12};
    in.blocks = {{4.0, 1.0, 2.0}, {3.0, 0.0, 5.0}, {2.0, 0.5, 1.0}, {6.0, 1.0, 4.0}};
    return in;
  }

  // The lines that say what was done: headings, notes and error descriptions.
  static Lines Outline() {
    Lines kept;
    for (const std::string& l : mTranscriptHost().Lines())
      for (const char* lead : {"MANOVA for", "* NOTE *", "         T", "         D", "These tests", "SSCP Matrix", "EIGEN",
                               "Partial", "The error", "* ERROR *"})
        if (l.rfind(lead, 0) == 0) {
          kept.push_back(l);
          break;
        }
    return kept;
  }
};

TEST_F(ManovaTest, ExpectedMeanSquareErrorsTermByTerm) {
  // Every term (mode 1) in the EMS order B, A, A*B: B has no error term, A is
  // tested against A*B (dfE 2), A*B against the residual (dfE 12).
  ManovaInput all = Balanced();
  all.randomFactors = true;
  all.termOrder = {2, 1, 3};
  all.emsError = {3, 0, 4};
  all.requests = {ManovaRequestData{}};
  MANOVA(all, Work());
  EXPECT_FALSE(Failed());
  EXPECT_EQ(Outline(), (Lines{"* NOTE * The MANOVA tests for B cannot be done.",
                              "         There is no appropriate error term.",
                              "MANOVA for A                    s =  1    m =  0.0    n =    -0.5",
                              "These tests use error term = A*B",
                              "MANOVA for A*B                  s =  2    m = -0.5    n =     4.5",
                              "These tests use error term = Error"}));
  // The listed terms (mode 2) in their listed order; with SSCP an error matrix
  // equal to the previous one is printed once.
  mTranscriptHost().Clear();
  ManovaInput listed = Balanced();
  listed.randomFactors = true;
  listed.termOrder = {1, 2, 3};
  listed.emsError = {3, 3, 4};
  listed.requests = {ManovaRequestData{{2, 1}, {}, false, {}}};
  listed.sscp = true;
  MANOVA(listed, Work());
  EXPECT_EQ(Outline(), (Lines{"MANOVA for B                    s =  2    m = -0.5    n =    -0.5",
                              "These tests use error term = A*B", "SSCP Matrix for B", "SSCP Matrix for Error = A*B",
                              "MANOVA for A                    s =  1    m =  0.0    n =    -0.5",
                              "These tests use error term = A*B", "SSCP Matrix for A"}));
}

TEST_F(ManovaTest, OwnErrorTermsAndTheResidual) {
  struct Case {
    const char* name;
    std::vector<ManovaRequestData> requests;
    bool sscp;
    Lines outline;
  };
  const std::vector<Case> cases = {
      // No request: every term against the residual, no error line; the error
      // matrix once, after the first term's.
      {"all terms, residual", {ManovaRequestData{}}, false,
       {"MANOVA for A                    s =  1    m =  0.0    n =     4.5",
        "MANOVA for B                    s =  2    m = -0.5    n =     4.5",
        "MANOVA for A*B                  s =  2    m = -0.5    n =     4.5"}},
      {"SSCP without a request", {}, true,
       {"SSCP Matrix for A", "SSCP Matrix for Error", "SSCP Matrix for B", "SSCP Matrix for A*B"}},
      // A named error term with its coefficient, the residual named with one.
      {"A against 2 A*B", {ManovaRequestData{{1}, {3}, false, {2.0}}}, false,
       {"MANOVA for A                    s =  1    m =  0.0    n =    -0.5",
        "These tests use error term =   2.00*A*B"}},
      {"A against 0.5 Error", {ManovaRequestData{{1}, {}, true, {0.5}}}, true,
       {"MANOVA for A                    s =  1    m =  0.0    n =     4.5",
        "These tests use error term =   0.50*Error", "SSCP Matrix for A", "SSCP Matrix for Error =   0.50*Error"}},
      // The error has 1 degree of freedom for 2 responses: one note naming the
      // first listed term, nothing tested.
      {"too few error df", {ManovaRequestData{{2, 3}, {1}, false, {1.0}}}, false,
       {"* NOTE * The MANOVA tests for B cannot be done.",
        "         Degrees of freedom for error is less than the number of responses."}},
  };
  for (const Case& c : cases) {
    mTranscriptHost().Clear();
    RESERR();
    ManovaInput in = Balanced();
    in.requests = c.requests;
    in.sscp = c.sscp;
    MANOVA(in, Work());
    EXPECT_FALSE(Failed()) << c.name;
    EXPECT_EQ(Outline(), c.outline) << c.name;
  }
}

TEST_F(ManovaTest, MatricesAndPartialCorrelations) {
  // E = [6 1; 1 4]: partial correlation 1 / sqrt(24) = 0.20412; H of A = [4 1; 1 2].
  // Each column shows its largest value with 6 significant digits and its
  // smallest with 4, the fewer decimals of the two: 1 with 4 digits, 3 decimals.
  ManovaInput in = Balanced();
  in.terms.resize(1);
  in.df = {1, 12};
  in.blocks = {{4.0, 1.0, 2.0}, {6.0, 1.0, 4.0}};
  in.sscp = in.partial = true;
  MANOVA(in, Work());
  EXPECT_EQ(mTranscriptHost().Lines(),
            (Lines{"SSCP Matrix for A", "", "          Y1        Y2      ", "Y1           4.000     1.000",
                   "Y2           1.000     2.000", "", "", "SSCP Matrix for Error", "",
                   "          Y1        Y2      ", "Y1           6.000     1.000", "Y2           1.000     4.000", "", "",
                   "Partial Correlations for the Error SSCP Matrix", "", "          Y1        Y2      ",
                   "Y1         1.00000   0.20412", "Y2         0.20412   1.00000", "", ""}));
}

TEST_F(ManovaTest, CollinearErrorMatrix) {
  // E = [1 2; 2 4] has rank 1.
  for (bool sscp : {false, true}) {
    mTranscriptHost().Clear();
    RESERR();
    ManovaInput in = Balanced();
    in.blocks[3] = {1.0, 2.0, 4.0};
    in.terms.resize(1);
    in.df = {1, 12};
    in.blocks.erase(in.blocks.begin() + 1, in.blocks.begin() + 3);
    in.requests = {ManovaRequestData{}};
    in.sscp = sscp;
    MANOVA(in, Work());
    EXPECT_TRUE(Failed());
    Lines want = {"* ERROR * The error matrix is collinear. MANOVA cannot be done.", "The error matrix is Error"};
    if (sscp) want.insert(want.end(), {"SSCP Matrix for A", "SSCP Matrix for Error"});
    EXPECT_EQ(Outline(), want) << sscp;
  }
}

TEST_F(ManovaTest, TermsNamedFromTheirCodes) {
  // Factors A, B, Y1 (bits 4, 2, 1 of 3) and the covariate Y2: B(A) has its own
  // bit 2 within 6; Y1(A B) 1 within 7; A*Y2*Y2 the covariate's digit 2 (the first
  // of its group, weight 10^8).
  ManovaInput in;
  in.kind = ManovaCaller::kBalanced;
  in.p = 1;
  in.responses = {3};
  in.factors = {1, 2, 3};
  in.covariates = {4};
  in.terms = {{2, 6, {}}, {1, 7, {}}, {4, 4, {200000000}}};
  in.df = {1, 1, 1, 5};
  in.blocks = {{1.0}, {1.0}, {1.0}, {2.0}};
  in.sscp = true;
  MANOVA(in, Work());
  EXPECT_EQ(Outline(), (Lines{"SSCP Matrix for B(A)", "SSCP Matrix for Error", "SSCP Matrix for Y1(A B)",
                              "SSCP Matrix for A*Y2*Y2"}));
}

}  // namespace manova_test
