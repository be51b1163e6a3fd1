// Term labels of the balanced and regression-type tables: the Source column's
// width (the longest label, between 8 and the output width less 43, or less 53 for
// the regression-type commands) and labels wrapped at the left margin and filled
// to the width plus 2 (plus 1). The lines are worked by hand from those rules with
// the output width 79; "|" marks where the filled label ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "stats/glm/GlmTables.h"
#include "worksheet/tests/session_state_test_support.h"

namespace term_labels_test {

using Lines = std::vector<std::string>;

class TermLabels : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();
    mTranscriptHost().QueueLine("NAME C2 'FACTORAA' C3 'FACTORBB' C4 'FACTORCC' C5 'FACTORDD' C6 'FACTOREE'");
    mTranscriptHost().SetFinalLine("STOP");
    MAINLOOP(Work());
  }

  // The lines AOVTERMLBL writes for the term, then "|".
  static Lines Label(const ModelTerms& model, const ModelTerm& term, INT4 width, INT4 kind) {
    const size_t before = mSessionTranscript().size();
    AOVTERMLBL(model, term, width, kind);
    OUTTEXT(1, "|");
    OUTLINE();
    return Lines(mSessionTranscript().begin() + static_cast<std::ptrdiff_t>(before), mSessionTranscript().end());
  }
};

ModelTerm Term(INT4 crossed, INT4 all, std::vector<INT4> digits = {}) {
  ModelTerm t;
  t.crossed = crossed;
  t.all = all;
  t.digits = std::move(digits);
  return t;
}

TEST_F(TermLabels, WidthsAndWrappedLabels) {
  ModelTerms five;
  five.factors = {2, 3, 4, 5, 6};
  five.terms = {Term(31, 31)};
  // The five names crossed take 44 characters: 36 are left for ANOVA, 26 for the
  // regression-type commands.
  EXPECT_EQ(AOVSRCW(five, 1), 36);
  EXPECT_EQ(AOVSRCW(five, 3), 26);
  EXPECT_EQ(Label(five, five.terms[0], 36, 1),
            (Lines{"FACTORAA*FACTORBB*FACTORCC*FACTORDD*", "FACTOREE" + std::string(30, ' ') + "|"}));
  EXPECT_EQ(Label(five, five.terms[0], 26, 3),
            (Lines{"FACTORAA*FACTORBB*FACTORCC", "*FACTORDD*FACTOREE" + std::string(9, ' ') + "|"}));

  // B nested in A; an unnamed column C7 alone is short, the width stays 8.
  ModelTerms nested;
  nested.factors = {2, 3};
  nested.terms = {Term(2, 2), Term(1, 3)};
  EXPECT_EQ(AOVSRCW(nested, 1), 18);
  EXPECT_EQ(Label(nested, nested.terms[1], 18, 1), (Lines{"FACTORBB(FACTORAA)  |"}));
  ModelTerms single;
  single.factors = {7};
  single.terms = {Term(1, 1)};
  EXPECT_EQ(AOVSRCW(single, 2), 8);
  EXPECT_EQ(Label(single, single.terms[0], 8, 2), (Lines{"C7" + std::string(8, ' ') + "|"}));

  // A covariate power names the covariate twice in kind 3 only.
  ModelTerms covariate;
  covariate.factors = {2};
  covariate.covariates = {3};
  covariate.terms = {Term(1, 1, {100000000}), Term(0, 0, {200000000})};
  EXPECT_EQ(AOVSRCW(covariate, 3), 17);
  EXPECT_EQ(Label(covariate, covariate.terms[0], 26, 3), (Lines{"FACTORAA*FACTORBB" + std::string(10, ' ') + "|"}));
  EXPECT_EQ(Label(covariate, covariate.terms[1], 26, 3), (Lines{"FACTORBB*FACTORBB" + std::string(10, ' ') + "|"}));
  EXPECT_EQ(Label(covariate, covariate.terms[0], 8, 1), (Lines{"FACTORAA  |"}));
}

}  // namespace term_labels_test
