// REGRESS's lack-of-fit tests run through the interpreter on typed lines.
//
// Expected values from R: the pure-error rows from
// anova(lm(y ~ x, weights = w), lm(y ~ factor(x), weights = w)); the data-subsetting
// tests from the formulas transcribed in R, the extended fits by qr() of
// cbind(1, X, z, z * x_i, z * x_others) (z = x_i > mean(x_i)) and the outer test
// by hatvalues() of the weighted lm and lm on the inner rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "qvxbase.h"
#include "worksheet/tests/session_state_test_support.h"

namespace lack_of_fit_test {

using Lines = std::vector<std::string>;

class LackOfFitTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
  }

  // Each run starts with an empty Session text.
  static Lines Run(const Lines& typed) {
    mTranscriptHost().Clear();
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mTranscriptHost().SetFinalLine("STOP");
    MAINLOOP(Work());
    return mSessionTranscript();
  }
};

Lines Set(INT4 column, const std::string& values) { return {"SET C" + std::to_string(column), values, "END"}; }

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The lines of `want` appear one after the other in `got`.
bool HasRun(const Lines& got, const Lines& want) {
  for (size_t i = 0; i + want.size() <= got.size(); ++i) {
    size_t j = 0;
    while (j < want.size() && got[i + j] == want[j]) ++j;
    if (j == want.size()) return true;
  }
  return false;
}

std::string Dump(const Lines& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

bool Mentions(const Lines& got, const std::string& text) {
  for (const std::string& l : got)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

struct PureCase {
  const char* name;
  const char* x;
  const char* y;
  const char* weights;  // nullptr: none
  Lines expected;
};

TEST_F(LackOfFitTest, PureErrorRowsAndMessages) {
  const PureCase cases[] = {
      // Five pairs: SSE 1.439 splits into 0.694 (3 df) and 0.745 (5 df); F 1.5526, P 0.31075.
      {"pairs", "1 1 2 2 3 3 4 4 5 5", "2.1 2.5 3.9 3.3 4.4 4.9 4.6 5.2 5.4 6.0", nullptr,
       {"  Lack of Fit      3       0.694       0.231      1.55    0.311",
        "  Pure Error       5       0.745       0.149"}},
      // The same with weights: pure error 1.023333 (5 df, rows counted), lack of fit
      // 0.696667, F 1.1346, P 0.41935.
      {"weighted", "1 1 2 2 3 3 4 4 5 5", "2.1 2.5 3.9 3.3 4.4 4.9 4.6 5.2 5.4 6.0", "1 2 1 3 2 1 1 2 2 1",
       {"  Lack of Fit      3       0.697       0.232      1.13    0.419",
        "  Pure Error       5       1.023       0.205"}},
      // Four rows stand alone: lack of fit 0.443301 (5 df), pure error 0.45 (3 df).
      {"code 4", "1 1 2 3 4 4 5 6 6 7", "1.2 1.6 2.9 3.1 4.8 4.1 5.2 6.6 6.1 6.9", nullptr,
       {"  Lack of Fit      5       0.443       0.089      0.59    0.717",
        "  Pure Error       3       0.450       0.150"}},
      {"code 1", "1 2 3 4 5", "1.2 1.9 3.4 3.9 5.3", nullptr, {"No replicates. Cannot do pure error test.", ""}},
      {"code 2", "1 1 2 2", "1.0 1.4 2.2 2.5", nullptr,
       {"The number of distinct predictor combinations equals the ",
        "number of parameters. No degrees of freedom for lack of fit.", "", "Cannot do pure error test.", ""}},
      {"code 3", "1 1 2 2 3 3", "1 1 3 3 2 2", nullptr,
       {"Sum of squares for pure error is (nearly) zero.", "Cannot do pure error test.", ""}},
      {"code 3, all zero", "1 1 2 2 3 3", "0 0 0 0 0 0", nullptr,
       {"Sum of squares for pure error is (nearly) zero.", "Cannot do pure error test.", ""}},
      // A key of 0 takes only 0; values within a relative 1e-12 of a key join it.
      // Pure error 0.045 + 0.125 over 2 df (SS decimals 4 from MSR 4.0).
      {"near keys", "0 1E-20 1 1.0000000000001 2 2", "1.0 1.3 2.1 2.4 2.9 3.4", nullptr,
       {"  Pure Error       2      0.1700      0.0850"}},
  };
  for (const PureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Lines typed = Concat({Set(1, c.y), Set(2, c.x)});
    if (c.weights != nullptr) {
      typed = Concat({typed, Set(3, c.weights), {"REGRESS C1 1 C2;", "WEIGHT C3;", "PURE."}});
    } else {
      typed = Concat({typed, {"REGRESS C1 1 C2;", "PURE."}});
    }
    const Lines got = Run(typed);
    EXPECT_TRUE(HasRun(got, c.expected)) << Dump(got);
  }
}

TEST_F(LackOfFitTest, CodeFourCountsTheRowsWithoutReplicates) {
  const Lines got = Run(Concat({Set(1, "1.2 1.6 2.9 3.1 4.8 4.1 5.2 6.6 6.1 6.9"), Set(2, "1 1 2 3 4 4 5 6 6 7"),
                                {"REGRESS C1 1 C2;", "PURE."}}));
  EXPECT_TRUE(HasRun(got, {"Total              9      36.665", "", "4 rows with no replicates", ""})) << Dump(got);
}

struct XlofCase {
  const char* name;
  Lines data;      // SET lines
  Lines command;   // the REGRESS lines
  Lines expected;  // the lack-of-fit lines, in order
};

// The predictors of the two-predictor sets and their errors.
const char* const kX1 = "1:12";
const char* const kX2 = "3 1 4 1 5 9 2 6 5 3 5 8";
// y = x1 + e with the two outer rows at each end moved by 1.5 towards the middle.
const char* const kOuterY = "2.8 3.3 3.1 3.6 5.2 6.0 6.9 8.3 8.7 10.2 9.4 10.6";

TEST_F(LackOfFitTest, DataSubsettingTests) {
  const XlofCase cases[] = {
      // Curvature in x1: P1 = 5 x 8.74e-5 = 0.000437; x2's tests and the outer test
      // (P 0.757) are above 0.1.
      {"curvature",
       Concat({Set(1, "8.24 6.14 6.64 4.84 6.54 7.74 6.04 8.44 8.64 9.94 11.94 15.04"), Set(2, kX1), Set(3, kX2)}),
       {"REGRESS C1 2 C2 C3;", "XLOF."},
       {"", "Lack of fit test", "Possible curvature in variable C2 (P-Value = 0.000)",
        "Overall lack of fit test is significant at P = 0.000"}},
      // An interaction above the middle of x1: x1's P1 0.000457 and P2 0.001756,
      // x2's P2 0.053980; the outer P 0.455.
      {"interaction",
       Concat({Set(1, "3.7 3.1 4.8 3.9 6.2 7.7 10.2 22.5 21.2 17.1 25.4 39.3"), Set(2, kX1), Set(3, kX2)}),
       {"REGRESS C1 2 C2 C3;", "XLOF."},
       {"", "Lack of fit test", "Possible curvature in variable C2 (P-Value = 0.000)",
        "Possible interactions with variable C2 (P-Value = 0.002)",
        "Possible interactions with variable C3 (P-Value = 0.054)",
        "Overall lack of fit test is significant at P = 0.000"}},
      // Only the outer rows miss the line: 8 inner rows, F 11.1645, P 2 x 0.00606.
      {"outer", Concat({Set(1, kOuterY), Set(2, kX1)}),
       {"REGRESS C1 1 C2;", "XLOF."},
       {"Possible lack of fit at outer X-values       (P-Value = 0.012)",
        "Overall lack of fit test is significant at P = 0.012"}},
      // The same with weights: the weighted leverage (R's hatvalues) leaves 6 inner
      // rows, F 24.1217, P 0.008372 (the weight counted twice would give 0.076).
      {"weighted outer", Concat({Set(1, kOuterY), Set(2, kX1), Set(3, "1 1 1 2 2 1 1 2 2 1 1 1")}),
       {"REGRESS C1 1 C2;", "WEIGHT C3;", "XLOF."},
       {"Possible lack of fit at outer X-values       (P-Value = 0.008)",
        "Overall lack of fit test is significant at P = 0.008"}},
      // A straight line with noise: the smallest P is 1.34 (x2's curvature).
      {"none", Concat({Set(1, "3.7 3.1 4.8 3.9 6.2 7.7 6.0 8.1 7.7 8.1 8.9 10.5"), Set(2, kX1), Set(3, kX2)}),
       {"REGRESS C1 2 C2 C3;", "XLOF."},
       {"", "No evidence of lack of fit (P > 0.1)"}},
      // n = 2p + 1: one error degree of freedom; P1 1.004, outer P 1.72.
      {"n = 2p + 1", Concat({Set(1, "1.1 2.3 2.8 4.5 4.9"), Set(2, "1:5")}),
       {"REGRESS C1 1 C2;", "XLOF."},
       {"", "No evidence of lack of fit (P > 0.1)"}},
      // x2 takes two values: only x1 is tested (P1 0.002145; outer P 0.147).
      {"two-valued predictor",
       Concat({Set(1, "7.34 6.14 5.44 4.84 5.04 5.34 5.44 6.94 7.14 9.34 10.44 12.94"), Set(2, kX1),
               Set(3, "0 1 0 1 0 1 0 1 0 1 0 1")}),
       {"REGRESS C1 2 C2 C3;", "XLOF."},
       {"", "Lack of fit test", "Possible curvature in variable C2 (P-Value = 0.002)",
        "Overall lack of fit test is significant at P = 0.002"}},
      {"noconstant", Concat({Set(1, kOuterY), Set(2, kX1)}),
       {"REGRESS C1 1 C2;", "NOCONSTANT;", "XLOF."},
       {"* No lack of fit test with NOCONSTANT"}},
      {"n = 2p", Concat({Set(1, "1.1 2.3 2.8 4.5"), Set(2, "1:4")}),
       {"REGRESS C1 1 C2;", "XLOF."},
       {"* Not enough data for lack of fit test"}},
  };
  for (const XlofCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines got = Run(Concat({c.data, c.command}));
    EXPECT_TRUE(HasRun(got, c.expected)) << Dump(got);
  }
}

TEST_F(LackOfFitTest, AnExactFitPrintsNothing) {
  const Lines got = Run(Concat({Set(1, "2 4 6 8 10 12"), Set(2, "1:6"), {"REGRESS C1 1 C2;", "XLOF."}}));
  EXPECT_FALSE(Mentions(got, "lack of fit")) << Dump(got);
  EXPECT_FALSE(Mentions(got, "Lack of fit")) << Dump(got);
}

TEST_F(LackOfFitTest, TheVerdictUsesTheOutputDecimalCharacter) {
  const char before = mGetOutputDecimal();
  mSetOutputDecimal(',');
  const Lines got = Run(Concat({Set(1, "3.7 3.1 4.8 3.9 6.2 7.7 6.0 8.1 7.7 8.1 8.9 10.5"), Set(2, kX1),
                                Set(3, kX2), {"REGRESS C1 2 C2 C3;", "BRIEF 0;", "XLOF."}}));
  mSetOutputDecimal(before);
  EXPECT_TRUE(HasRun(got, {"", "No evidence of lack of fit (P > 0,1)"})) << Dump(got);
}

}  // namespace lack_of_fit_test
