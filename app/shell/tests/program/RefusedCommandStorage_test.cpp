// Every command that stores into columns named by the user, driven with data it
// refuses: a refused command stores nothing, so the storage columns keep the
// values they held before (three 7s). Each case names the word of its row in the
// command table, which must be a built command, and its refusal shows as an
// error line.
//
// The data: C1 1..6; C2 the factor 1 1 1 2 2 2; C3 1 1 2 1 2 2, which with C2
// makes cells of 2, 1, 1 and 2 rows (unbalanced); C4 all missing; C5 all 5 (one
// level, a constant predictor, equal level values); C6 four values, not the six
// level codes of three factors; C7 1 1 1 1 2 2, which with C2 leaves cell (1, 2)
// empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <cstring>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/tests/typed_session_test_support.h"
#include "worksheet/VariableRef.h"

namespace {

using Lines = std::vector<std::string>;

struct Refusal {
  const char* name;  // the test's name
  const char* word;  // the command's word in the command table
  Lines lines;
  std::vector<INT4> storage;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

const Refusal kRefusals[] = {
    {"TwowayUnbalanced", "TWOW", {"TWOWAY C1 C2 C3 C20 C21"}, {20, 21}},
    {"TwowayEmptyCell", "TWOW", {"TWOWAY C1 C2 C7 C20 C21"}, {20, 21}},
    {"OnewayOneLevel", "ONEW", {"ONEWAY C1 C5 C20 C21"}, {20, 21}},
    {"OnewayAllMissing", "ONEW", {"ONEWAY C4 C2 C20 C21"}, {20, 21}},
    {"RegressAllMissing", "REGR", {"REGRESS C4 1 C1 C20 C21"}, {20, 21}},
    {"RegressConstantPredictor", "REGR", {"REGRESS C1 1 C5 C20 C21"}, {20, 21}},
    {"Arima", "ARIM", {"ARIMA 1 0 0 C4 C20 C21"}, {20, 21}},
    {"Acf", "ACF", {"ACF C4 C20"}, {20}},
    {"Pacf", "PACF", {"PACF C4 C20"}, {20}},
    {"Nscores", "NSCO", {"NSCORES C4 C20"}, {20}},
    {"Rank", "RANK", {"RANK C4 C20"}, {20}},
    {"Cdf", "CDF", {"CDF C4 C20"}, {20}},
    {"Rline", "RLIN", {"RLINE C4 C1 C20 C21"}, {20, 21}},
    {"Rsmooth", "RSMO", {"RSMOOTH C4 C20 C21"}, {20, 21}},
    {"Glm", "GLM", {"GLM C4 = C2;", "FITS C20;", "RESIDUALS C21."}, {20, 21}},
    {"AnovaUnbalanced", "ANOV", {"ANOVA C1 = C2 C3;", "FITS C20;", "RESIDUALS C21."}, {20, 21}},
    {"Pca", "PCA", {"PCA C4 C1;", "SCORES C20 C21."}, {20, 21}},
    {"Factor", "FACT", {"FACTOR C4 C1;", "SCORES C20 C21."}, {20, 21}},
    {"Discriminant", "DISC", {"DISCRIMINANT C2 = C4 C1;", "FITS C20."}, {20}},
    {"Rreg", "RREG", {"RREG C4 1 C1;", "RESIDUALS C20."}, {20}},
    {"Rsreg", "RSRE", {"RSREG C4 = C1 C2;", "FITS C20."}, {20}},
    {"Mixreg", "MIXR", {"MIXREG C4 = C1 C2;", "FITS C20."}, {20}},
    {"Lreg", "LREG", {"LREG C4 = C1;", "RESIDUALS C20."}, {20}},
    {"MedianPolish", "MPOL", {"MPOLISH C4 C2 C3 C20"}, {20}},
    {"Kmeans", "KMEA", {"KMEANS C4 C1;", "MEMBERSHIP C20."}, {20}},
    {"ClusterObservations", "CLUO", {"CLUOBS C4 C1;", "MEMBERSHIP C20."}, {20}},
    {"BinaryLogistic", "BLOG", {"BLOGISTIC C4 = C1;", "PRESIDUALS C20."}, {20}},
    {"LagPastTheColumn", "LAG", {"LAG 10 C1 C20"}, {20}},
    {"DifferencesPastTheColumn", "DIFF", {"DIFFERENCES 10 C1 C20"}, {20}},
    {"FactorialFewObservations", "FFAC", {"FFACTORIAL C4 = C2 C3;", "FITS C20."}, {20}},
    {"BbdesignLevelCount", "BBDE", {"BBDE 3;", "LEVELS C6;", "XMATRIX C20-C22."}, {20, 21, 22}},
    {"CcdesignEqualLevels", "CCDE", {"CCDE 3;", "LEVELS C5;", "XMATRIX C20-C22."}, {20, 21, 22}},
};

const Lines kData = {"SET C1", "1 2 3 4 5 6",  "END", "SET C2", "1 1 1 2 2 2", "END", "SET C3",
                     "1 1 2 1 2 2", "END", "SET C4", "* * * * * *", "END", "SET C5", "5 5 5 5 5 5",
                     "END", "SET C6", "1 2 3 4", "END", "SET C7", "1 1 1 1 2 2", "END"};

bool BuiltCommand(const char* word) {
  for (const CommandTableRow& row : mCommandTable())
    if (std::strcmp(row.word, word) == 0 && row.built) return true;
  return false;
}

std::vector<double> Values(INT4 column) {
  const INT4 rows = mGetRCRowCt(VT_COL, column);
  if (rows <= 0) return {};
  const double* p = mWorkArea().Words(mGetRCAddress(VT_COL, column) + 1);
  return std::vector<double>(p, p + rows);
}

class RefusedCommandStorage : public sessiontest::TypedSessionTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedCommandStorage, KeepsTheStorageColumns) {
  const Refusal& r = GetParam();
  ASSERT_TRUE(BuiltCommand(r.word)) << r.word;
  Lines typed = kData;
  for (const INT4 c : r.storage) typed.insert(typed.end(), {"SET C" + std::to_string(c), "7 7 7", "END"});
  typed.insert(typed.end(), r.lines.begin(), r.lines.end());
  const Lines transcript = Run(typed);
  EXPECT_TRUE(std::any_of(transcript.begin(), transcript.end(),
                          [](const std::string& line) { return line.rfind("* ERROR *", 0) == 0; }))
      << r.lines.front();
  for (const INT4 c : r.storage) EXPECT_EQ(Values(c), (std::vector<double>{7, 7, 7})) << r.lines.front() << ": C" << c;
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedCommandStorage, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
