// DISC through the interpreter's command cycle: what it stores (FITS, LDF), the
// complete-row rule, text group columns and the PRED observations. Expected values
// from R 4.2.2 with MASS (groups 10, 20, 30 of five rows, X = the columns below):
//   fit <- lda(X, g, prior = rep(1/3, 3)); predict(fit)$class, lda(..., CV = TRUE)
//   for the cross-validated classes; solve(S) %*% m_j and -m_j' S^-1 m_j / 2 for the
//   functions; predict(fit, newdata) and mahalanobis(x, m_j, S) for PRED (and the
//   same with qda and + log(det(S_j)) under QUAD), printed to 3 decimals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/WorkText.h"
#include "qvxconsts.h"
#include "multivar_test_support.h"

namespace disc_command_test {

using mvtest::Concat;
using mvtest::Lines;

class DiscCommandTest : public mvtest::CommandTest {
 protected:
  static std::string TextCell(INT4 c, INT4 row) {
    const INT4 width = mFGetRCTextWidth(VT_COL, c, 0);
    std::string text(static_cast<size_t>(width), ' ');
    TXTGET(row, c, width, FSTRING{text.data(), width}, Work());
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // The `count` lines that follow the `occurrence`-th (from 0) line equal to `first`.
  static Lines After(const Lines& all, const std::string& first, size_t count, int occurrence = 0) {
    for (size_t k = 0; k < all.size(); ++k)
      if (all[k] == first && occurrence-- == 0)
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                     all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), k + 1 + count)));
    return {};
  }
};

const Lines kData = {"SET C1", "10 10 10 10 10 20 20 20 20 20 30 30 30 30 30", "END",
                     "SET C2", "2.0 3.1 2.5 3.6 2.8 4.9 5.6 4.4 6.0 5.1 7.2 6.5 8.1 7.0 5.4", "END",
                     "SET C3", "5.1 4.2 6.0 5.5 4.8 3.0 3.9 2.6 3.3 4.4 6.1 5.2 6.8 5.9 4.0", "END"};

TEST_F(DiscCommandTest, StoresGroupValuesAndFunctions) {
  Run(Concat({kData, {"DISC C1 C2 C3;", "FITS C20 C21;", "XVAL;", "LDF C22-C24;", "BRIEF 0."}}));
  // Row 15 is put into group 20 by both rules.
  const std::vector<double> fits = {10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 30, 30, 30, 30, 20};
  EXPECT_EQ(Column(20), fits);
  EXPECT_EQ(Column(21), fits);
  // Constant first, then the coefficients of C2 and C3.
  const std::vector<std::vector<double>> ldf = {{-18.6896221487338, -0.231577633772177, 7.427277670318304},
                                                {-23.4200055264870, 9.185021437421453, -0.268052448144616},
                                                {-41.4821378591103, 10.37847522440212, 2.13848306844822}};
  for (INT4 j = 0; j < 3; ++j) {
    const std::vector<double> got = Column(22 + j);
    ASSERT_EQ(got.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(got[k], ldf[static_cast<size_t>(j)][k], 1e-10 * std::fabs(ldf[j][k]));
  }
}

TEST_F(DiscCommandTest, IncompleteRowsAreLeftOutAndStoredAsMissing) {
  // Row 16 lacks its group, row 17 a predictor: 15 rows used, as in the example.
  const Lines data = {"SET C1", "10 10 10 10 10 20 20 20 20 20 30 30 30 30 30 * 20", "END",
                      "SET C2", "2.0 3.1 2.5 3.6 2.8 4.9 5.6 4.4 6.0 5.1 7.2 6.5 8.1 7.0 5.4 3 3", "END",
                      "SET C3", "5.1 4.2 6.0 5.5 4.8 3.0 3.9 2.6 3.3 4.4 6.1 5.2 6.8 5.9 4.0 5 *", "END",
                      "SET C21", "7 7 7", "END"};
  const Lines out = Run(Concat({data, {"DISC C1 C2 C3;", "FITS C20 C21;", "BRIEF 1."}}));
  EXPECT_TRUE(Contains(out, "   15 cases used   2 cases contain missing values"));
  EXPECT_TRUE(Contains(out, "* NOTE * Cross-validated fit was not calculated"));
  const std::vector<double> fits = {10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 30, 30, 30, 30, 20, kMissingValue,
                                    kMissingValue};
  EXPECT_EQ(Column(20), fits);
  EXPECT_EQ(Column(21), (std::vector<double>{7, 7, 7}));  // left as it was
}

TEST_F(DiscCommandTest, TextGroupsFollowTheirOrderForPriorsLabelsAndFits) {
  // "lo" is group 10's rows, "mid" 20's, "hi" 30's: alphabetical order makes the
  // groups hi, lo, mid, so PRIO 0.5 0.2 0.3 gives 30 the prior 0.5, 10 0.2 and 20
  // 0.3: lda(prior = c(.2, .3, .5)) puts row 15 into 20 (0.815 against 0.185).
  const Lines data = {"TSET C1",
                      "\"lo\" \"lo\" \"lo\" \"lo\" \"lo\" \"mid\" \"mid\" \"mid\" \"mid\" \"mid\" \"hi\" \"hi\" \"hi\" \"hi\" \"hi\"",
                      "END",
                      kData[3], kData[4], kData[5], kData[6], kData[7], kData[8]};
  const Lines out = Run(Concat({data, {"DISC C1 C2 C3;", "PRIO 0.5 0.2 0.3;", "FITS C20;", "BRIEF 1."}}));
  EXPECT_EQ(After(out, "Predictors:  C2  C3  ", 4),
            (Lines{"", "Group       hi       lo      mid", "Count        5        5        5",
                   "Prior    0.500    0.200    0.300"}));
  for (INT4 i = 1; i <= 15; ++i) {
    const char* want = i <= 5 ? "lo" : i <= 10 || i == 15 ? "mid" : "hi";
    EXPECT_EQ(TextCell(20, i), want) << "row " << i;
  }
}

TEST_F(DiscCommandTest, PredictsEachObservationOfEachSet) {
  const Lines header = {" Observation  Pred Group  From Group Sqrd Distnc Probability"};
  struct Case {
    const char* method;
    Lines expected;  // after the heading and its empty line
  };
  // Set 1: (3, 5); set 2: C30 (C31) = 3, 6, *, 7 with 4.5, the third observation skipped.
  const std::vector<Case> cases = {
      {"linear",
       Concat({{"Set number  1", ""}, header,
               {"           1          10", "                                  10       0.222       1.000",
                "                                  20      30.136       0.000",
                "                                  30      35.035       0.000"},
               {"Set number  2", ""}, header,
               {"           1          10", "                                  10       1.396       1.000",
                "                                  20      23.615       0.000",
                "                                  30      30.920       0.000", "           2          20",
                "                                  10      35.998       0.000",
                "                                  20       1.718       0.518",
                "                                  30       1.862       0.482", "           4          30",
                "                                  10      58.790       0.000",
                "                                  20       5.676       0.246",
                "                                  30       3.433       0.754"}})},
      {"quadratic",
       Concat({{"Set number  1", ""}, header,
               {"           1          10", "                                  10      -1.660       1.000",
                "                                  20      28.001       0.000",
                "                                  30     871.339       0.000"},
               {"Set number  2", ""}, header,
               {"           1          10", "                                  10      -0.919       1.000",
                "                                  20      22.148       0.000",
                "                                  30     641.935       0.000", "           2          30",
                "                                  10      26.309       0.000",
                "                                  20       0.862       0.334",
                "                                  30      -0.520       0.666", "           4          20",
                "                                  10      46.542       0.000",
                "                                  20       6.633       1.000",
                "                                  30     110.238       0.000"}})},
  };
  // FITS into the PRED column: the observations were taken when PRED was read.
  const Lines out = Run(Concat({kData, {"SET C30", "3 6 * 7", "END", "SET C31", "3 6 * 7", "END"},
                                 {"DISC C1 C2 C3;", "PRED 3 5;", "PRED C30 4.5;", "FITS C30;", "BRIEF 0."},
                                 {"DISC C1 C2 C3;", "PRED 3 5;", "PRED C31 4.5;", "QUAD;", "BRIEF 0."}}));
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    EXPECT_EQ(After(out, "Prediction for Test Observations", c.expected.size() + 1, static_cast<int>(k)),
              Concat({{""}, c.expected}))
        << c.method;
  }
}

TEST_F(DiscCommandTest, AnEleventhPredictionSetIsRefused) {
  Lines typed = Concat({kData, {"DISC C1 C2 C3;"}});
  for (int k = 0; k < 11; ++k) typed.push_back("PRED 3 5;");
  typed.push_back("BRIEF 0.");
  const Lines out = Run(typed);
  EXPECT_TRUE(Contains(out, "* ERROR * Only 10 PREDICT subcommands allowed."));
  EXPECT_TRUE(Contains(out, "Set number 10"));
  EXPECT_FALSE(Contains(out, "Set number 11"));
}

}  // namespace disc_command_test
