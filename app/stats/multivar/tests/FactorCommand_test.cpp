// FACT run through the interpreter's command cycle, and the run as the general
// linear model calls it, against R 4.2.2:
// - principal components: eigen(cor(X)) (loadings sqrt(lambda) v, coefficients
//   L(i, k) / lambda_k), prcomp(X, scale. = TRUE)$x[, k] / sdev[k] for the scores;
// - maximum likelihood: factanal(covmat = R, factors = m, rotation = "none"), the
//   loadings within 3e-3 and the uniquenesses at factanal's minimum within 1e-4
//   (the iteration stops once the function changes by less than 1e-6 or an exact
//   Newton step changes no log unique variance by 0.005; see the table below),
//   and with MAXI 1 the loadings at the
//   starting values psi^2 = 1 / diag(solve(R)) evaluated in R, within 1e-10;
// - R's ability.cov as cov2cor(ability.cov$cov), written here as literals.
// Loadings, coefficients and scores are compared up to the sign of each factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/MultivariatePlots.h"
#include "interp/ParsedCommand.h"
#include "stats/multivar/steps/FactorOptions.h"
#include "stats/multivar/steps/FactorRoutines.h"
#include "multivar_test_support.h"
#include "qvxconsts.h"

namespace factor_command_test {

using mvtest::Concat;
using mvtest::ExpectEqualUpToSign;
using mvtest::Lines;

class FactorTest : public mvtest::CommandTest {};

const Lines kData = {"SET C1", "4 7 5 8 6 3 9 5 6 7 4 8", "END", "SET C2", "5 6 6 9 5 4 8 4 7 8 3 7", "END",
                     "SET C3", "2 3 8 4 6 7 3 9 5 2 6 4", "END", "SET C4", "3 2 7 5 7 6 2 8 4 3 7 3", "END"};

// cov2cor(ability.cov$cov), its upper triangle made symmetric, as columns C31-C36
// copied into M1.
const Lines kAbility = {
    "SET C31", "1 0.46626493273403985 0.55166319018047727 0.34032498923219517 0.57647992570257489 0.51440579085110538", "END",
    "SET C32", "0.46626493273403985 1 0.57243636149390931 0.19309918420086850 0.26292287051090163 0.23927660846773327", "END",
    "SET C33", "0.55166319018047727 0.57243636149390931 1 0.44509013738289194 0.35402518420309442 0.35647150598289662", "END",
    "SET C34", "0.34032498923219517 0.19309918420086850 0.44509013738289194 1 0.18396445048119475 0.21883698156044565", "END",
    "SET C35", "0.57647992570257489 0.26292287051090163 0.35402518420309442 0.18396445048119475 1 0.79137785884679546", "END",
    "SET C36", "0.51440579085110538 0.23927660846773327 0.35647150598289662 0.21883698156044565 0.79137785884679546 1", "END",
    "COPY C31-C36 M1"};

std::vector<double> Part(const std::vector<double>& v, size_t from, size_t count) {
  return std::vector<double>(v.begin() + static_cast<std::ptrdiff_t>(from), v.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// R: e <- eigen(cor(X)); e$values, e$vectors; prcomp(X, scale. = TRUE)$x.
const std::vector<double> kLambda = {3.0042071277794378, 0.7396008833895474, 0.1617322190141622, 0.0944597698168484};
const std::vector<std::vector<double>> kVectors = {
    {-0.486363722950868, -0.501484555226849, 0.496412126618623, 0.515304347364038},
    {-0.541949625033936, -0.466084610124111, -0.537823724793090, -0.446991477749541},
    {0.642337513613704, -0.707042983401995, 0.167874408168947, -0.243538336424671},
    {0.239046965108350, -0.177111819753484, -0.660408074358262, 0.689455674498737}};
const std::vector<double> kFirstScores = {0.246213483753934,  1.322998940593030,  -1.455025604241697, 1.470303847095621,
                                          -1.034168591429356, -2.067070785912541, 2.385978191154765,  -2.445584723314049,
                                          0.429266227711842,  1.840682359596536,  -2.097147841991090, 1.403554496983006};

TEST_F(FactorTest, PrincipalComponentsWithAllFactorsReproduceTheMatrix) {
  Run(Concat({kData, {"FACT C1-C4;", "LOAD C11-C14;", "COEF C15-C18;", "SCOR C21-C24;", "RESI M2;", "BRIEF 0."}}));
  for (size_t k = 0; k < 4; ++k) {
    std::vector<double> loading(4), coef(4);
    for (size_t i = 0; i < 4; ++i) {
      loading[i] = std::sqrt(kLambda[k]) * kVectors[k][i];
      coef[i] = loading[i] / kLambda[k];
    }
    ExpectEqualUpToSign(Column(11 + static_cast<INT4>(k)), loading, 1e-10, "loading " + std::to_string(k + 1));
    ExpectEqualUpToSign(Column(15 + static_cast<INT4>(k)), coef, 1e-10, "coefficient " + std::to_string(k + 1));
  }
  std::vector<double> scores = kFirstScores;
  for (double& x : scores) x /= std::sqrt(kLambda[0]);
  ExpectEqualUpToSign(Column(21), scores, 1e-10, "scores of factor 1");
  const std::vector<double> residual = Matrix(2);
  ASSERT_EQ(residual.size(), 16u);
  for (double r : residual) EXPECT_NEAR(r, 0.0, 1e-13);
}

// Scores into the data columns themselves: every factor's scores are formed from
// the data before any is stored.
TEST_F(FactorTest, ScoresMayReplaceTheirOwnData) {
  Run(Concat({kData, {"FACT C1-C4;", "NFAC 2;", "SCOR C1 C2;", "BRIEF 0."}}));
  std::vector<double> scores = kFirstScores;
  for (double& x : scores) x /= std::sqrt(kLambda[0]);
  ExpectEqualUpToSign(Column(1), scores, 1e-10, "scores of factor 1");
  // R: prcomp(X, scale. = TRUE)$x[, 2] / sdev[2].
  std::vector<double> second = {-1.870651970235659, -0.717837919434452, 0.886412570182824, 1.173716212784748,
                                0.462450277680728,  -0.635771521327380, 0.366862534572011, 0.822363451581527,
                                0.116311884674834,  -0.243601289225964, -0.622250176325736, 0.261995945072520};
  for (double& x : second) x /= std::sqrt(kLambda[1]);
  ExpectEqualUpToSign(Column(2), second, 1e-10, "scores of factor 2");
}

// A row with a missing value leaves the analysis and gets the missing value as its
// score; the other rows' scores are those of the complete rows. R, with row 5 of C2
// missing and X the complete rows: prcomp(X, scale. = TRUE)$x[, k] / sdev[k].
TEST_F(FactorTest, ScoresOfARowWithAMissingValueAreMissing) {
  Run(Concat({kData, {"LET C2(5) = '*'", "FACT C1-C4;", "NFAC 2;", "SCOR C21 C22;", "BRIEF 0."}}));
  const std::vector<std::vector<double>> complete = {
      {0.093552404189967, 0.697250303257610, -0.873187536758950, 0.757016730108782, -1.204919699718358,
       1.284931724210803, -1.426126665658297, 0.188500947699003, 0.975074535619757, -1.227234498690736,
       0.735141755740421},
      {-2.045419750727222, -0.801519807261589, 1.085949175245504, 1.367565393126191, -0.620543396681203,
       0.404872916064331, 0.992686561017217, 0.188845991106101, -0.235830665738343, -0.638382819153147,
       0.301776403002159}};
  for (INT4 k = 0; k < 2; ++k) {
    std::vector<double> got = Column(21 + k);
    ASSERT_EQ(got.size(), 12u);
    EXPECT_EQ(got[4], kMissingValue) << "factor " << k + 1;
    got.erase(got.begin() + 4);
    ExpectEqualUpToSign(got, complete[static_cast<size_t>(k)], 1e-10, "scores of factor " + std::to_string(k + 1));
  }
}

// R: psi <- sqrt(1 / diag(solve(R))); W <- diag(psi) %*% solve(R) %*% diag(psi);
// the two smallest eigenvalues g and their vectors V: L = psi V sqrt(1 / g - 1).
TEST_F(FactorTest, OneMaximumLikelihoodIterationGivesTheLoadingsOfTheStartingValues) {
  const Lines typed = Concat({kAbility, {"FACT;", "CORR M1;", "ML;", "NFAC 2;", "MAXI 1;", "LOAD C11 C12;", "BRIEF 0."}});
  const Lines out = Run(typed);
  const std::vector<double> first = {-0.73566644712031470, -0.48276791491490956, -0.61311308750579296,
                                     -0.36740050405446545, -0.80999536242588288, -0.78935325918016530};
  const std::vector<double> second = {0.18144023945275703, 0.44220022225413969, 0.46729340538365194,
                                      0.30624152526545551, -0.28720033206890355, -0.29153039126971125};
  ExpectEqualUpToSign(Column(11), first, 1e-10, "factor 1");
  ExpectEqualUpToSign(Column(12), second, 1e-10, "factor 2");
  EXPECT_GT(Column(11)[0], 0.0);  // all six negative: turned round
}

// R: factanal(covmat = ability.cov, factors = 2, rotation = "none").
TEST_F(FactorTest, MaximumLikelihoodEqualsFactanal) {
  Run(Concat({kAbility, {"FACT;", "CORR M1;", "ML;", "NFAC 2;", "LOAD C11 C12;", "BRIEF 0."}}));
  ExpectEqualUpToSign(Column(11), {0.6475139372, 0.3474150299, 0.4710586970, 0.2530071801, 0.9640676235, 0.8153989538},
                      3e-3, "factor 1");
  ExpectEqualUpToSign(Column(12), {0.3542607977, 0.5384887553, 0.7482810418, 0.4081257904, -0.1346564113, -0.0391234170},
                      3e-3, "factor 2");
}

// Maximum likelihood with one to three factors: the uniquenesses 1 - h_i against
// factanal's at its minimum. R 4.2.2:
//   f <- factanal(covmat = R, factors = m, rotation = "none",
//                 control = list(nstart = 1, opt = list(factr = 10, pgtol = 0)))
//   f$uniquenesses; R[upper.tri(R)] for the matrix
// with R = cor(na.omit(X)) for X the eight columns of a generated sample of 150
// rows (3 with a missing value), and R = Harman74.cor$cov[1:p, 1:p]. Written by
// columns of the upper triangle. The iteration stops once a step of exact Newton
// changes no log uniqueness by 0.005 (or the function by less than 1e-6); the
// step before is then quadratically small, and every uniqueness lies within 1e-4
// of the minimum's (the cut-short Newton of the second derivative with m on its
// diagonal stopped 5.2e-3 short on the generated sample's fifth variable).
struct MlCase {
  const char* name;
  INT4 p, m;
  std::vector<double> upper, uniquenesses;
};

const MlCase kMlCases[] = {
    {"generated sample",
     8, 3,
     {0.58079896045115942, 0.52384488918227279, 0.48935417577201296, 0.2575475825347523, 0.28344503858847275,
      0.11918493651409552, 0.39542319654992092, 0.44968887767394389, 0.19688093787260297, 0.65996169987752573,
      -0.023687063209722737, -0.032049850717340123, 0.23151362875549239, 0.01268907700785476, -0.019439230411549407,
      0.11293398780555197, 0.22889075021223057, 0.48087057103755049, -0.0028230383805946625, -0.0089415736264226164,
      0.5977561545817105, 0.27129289025893411, 0.22994122564787867, 0.41981565976346263, 0.23753587849030172,
      0.23427066360357085, 0.30555102843568788, 0.41836134878097669},
     {0.3841140757, 0.4433667936, 0.3684029876, 0.4639069759, 0.1687545313, 0.4860262522, 0.2217210984,
      0.6790815689}},
    {"Harman74 1:12",
     12, 3,
     {0.318, 0.403, 0.317, 0.468, 0.230, 0.305, 0.321, 0.285, 0.247, 0.227, 0.335, 0.234, 0.268, 0.327,
      0.622, 0.304, 0.157, 0.223, 0.335, 0.656, 0.722, 0.332, 0.157, 0.382, 0.391, 0.578, 0.527, 0.619,
      0.326, 0.195, 0.184, 0.325, 0.723, 0.714, 0.685, 0.532, 0.116, 0.057, -0.075, 0.099, 0.311, 0.203,
      0.246, 0.285, 0.170, 0.308, 0.150, 0.091, 0.110, 0.344, 0.353, 0.232, 0.300, 0.280, 0.484, 0.314,
      0.145, 0.140, 0.160, 0.215, 0.095, 0.181, 0.271, 0.113, 0.585, 0.428},
     {0.4679254718, 0.8096430701, 0.5975384157, 0.6726111465, 0.3412867863, 0.3088479909, 0.3060872494,
      0.4872110167, 0.2649253010, 0.2197435645, 0.6302298925, 0.4355776497}},
    {"Harman74 1:9",
     9, 2,
     {0.318, 0.403, 0.317, 0.468, 0.230, 0.305, 0.321, 0.285, 0.247, 0.227, 0.335, 0.234, 0.268, 0.327,
      0.622, 0.304, 0.157, 0.223, 0.335, 0.656, 0.722, 0.332, 0.157, 0.382, 0.391, 0.578, 0.527, 0.619,
      0.326, 0.195, 0.184, 0.325, 0.723, 0.714, 0.685, 0.532},
     {0.5118404957, 0.8066311051, 0.6311515236, 0.6344941679, 0.3546748333, 0.3204840959, 0.2961606081,
      0.4978311256, 0.2717657903}},
    {"Harman74 1:6",
     6, 1,
     {0.318, 0.403, 0.317, 0.468, 0.230, 0.305, 0.321, 0.285, 0.247, 0.227, 0.335, 0.234, 0.268, 0.327, 0.622},
     {0.6373980213, 0.8031114066, 0.7595575581, 0.7335030676, 0.5570399100, 0.5162749816}},
};

// The SET lines of the matrix's columns C101... (a value to a line) and its copy
// into M1.
Lines MatrixLines(const MlCase& c) {
  std::vector<double> R(static_cast<size_t>(c.p * c.p), 1.0);
  size_t next = 0;
  for (INT4 j = 1; j < c.p; ++j)
    for (INT4 i = 0; i < j; ++i) R[static_cast<size_t>(i + j * c.p)] = R[static_cast<size_t>(j + i * c.p)] = c.upper[next++];
  Lines lines;
  for (INT4 j = 0; j < c.p; ++j) {
    lines.push_back("SET C" + std::to_string(101 + j));
    for (INT4 i = 0; i < c.p; ++i) {
      char number[32];
      std::snprintf(number, sizeof number, "%.17g", R[static_cast<size_t>(i + j * c.p)]);
      lines.push_back(number);
    }
    lines.push_back("END");
  }
  lines.push_back("COPY C101-C" + std::to_string(100 + c.p) + " M1");
  return lines;
}

TEST_F(FactorTest, MaximumLikelihoodReachesFactanalsMinimum) {
  for (const MlCase& c : kMlCases) {
    SCOPED_TRACE(c.name);
    std::string load = "LOAD";
    for (INT4 k = 1; k <= c.m; ++k) load += " C" + std::to_string(10 + k);
    Run(Concat({MatrixLines(c), {"FACT;", "CORR M1;", "ML;", "NFAC " + std::to_string(c.m) + ";", load + ";", "BRIEF 0."}}));
    std::vector<double> h(static_cast<size_t>(c.p), 0.0);
    for (INT4 k = 1; k <= c.m; ++k) {
      const std::vector<double> L = Column(10 + k);
      ASSERT_EQ(L.size(), h.size());
      for (size_t i = 0; i < h.size(); ++i) h[i] += L[i] * L[i];
    }
    for (size_t i = 0; i < h.size(); ++i) EXPECT_NEAR(1.0 - h[i], c.uniquenesses[i], 1e-4) << "variable " << i + 1;
  }
}

// C5 = C1 + C2 + noise of 0.02 at most: its unique variance runs to the bound, and
// its communality comes out near 1.
TEST_F(FactorTest, AVariableNearACombinationOfOthersIsAHeywoodCase) {
  const Lines out = Run({"SET C1", "3 5 2 8 6 4 7 5 9 6 3 7 4 8 5", "END", "SET C2", "4 2 6 5 7 3 8 4 6 9 5 3 7 6 2", "END",
                         "SET C3", "5 6 4 9 8 4 9 6 9 8 5 6 6 9 4", "END", "SET C4", "2 3 1 5 4 2 4 3 6 4 2 4 3 5 3", "END",
                         "LET C5 = C1 + C2", "SET C6", "0.01 -0.02 0.015 0 -0.01 0.02 -0.015 0.01 0 0.005 -0.005 0.01 -0.01 0.02 -0.02",
                         "END", "LET C5 = C5 + C6", "FACT C1-C5;", "ML;", "NFAC 2;", "LOAD C11 C12."});
  EXPECT_TRUE(Contains(out, "* NOTE * Heywood case"));
  const std::vector<double> a = Column(11), b = Column(12);
  ASSERT_EQ(a.size(), 5u);
  EXPECT_GT(a[4] * a[4] + b[4] * b[4], 0.99);
}

// The general linear model's one-factor fit of a 4 x 4 correlation matrix:
// R: factanal(covmat = cov2cor(ability.cov$cov)[1:4, 1:4], factors = 1).
TEST_F(FactorTest, TheGeneralLinearModelsEntryPrintsNothingAndFillsTheLoadingColumn) {
  // The caller's matrix: the upper-left 4 x 4 block; its loading column C40.
  Run(Concat({kAbility, {"COPY C31-C34 C41-C44", "DELETE 5:6 C41-C44", "COPY C41-C44 M3", "LET C40 = 0"}}));
  const size_t before = mSessionTranscript().size();
  FactorOptions o;
  FACTDEF(o);
  o.method = 4;
  o.m = 1;
  o.brief = 0;
  o.loadings = {40};
  o.inputMatrix = 3;
  mParsedCommand().TitleNumber = 0;
  RESERR();
  FACTRUN(o, Work());
  EXPECT_FALSE(Failed());
  EXPECT_EQ(mSessionTranscript().size(), before);
  ExpectEqualUpToSign(Column(40), {0.6485982327, 0.6457468466, 0.8789347374, 0.4784867102}, 2e-3, "loadings");
}

// The scree plot gets every eigenvalue, the score plot the first two factors'
// scores (in scratch columns given back), the loading plot the first two factors'
// loadings with the variables.
TEST_F(FactorTest, PlotsAreHandedTheirValues) {
  mMultivariatePlotRecord().clear();
  Run(Concat({kData, {"FACT C1-C4;", "NFAC 2;", "LOAD C11 C12;", "GSCR;", "GSCO;", "GLOA;", "BRIEF 0."}}));
  const std::vector<MultivariatePlotRequest>& r = mMultivariatePlotRecord();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].plot, MultivariatePlotRequest::Plot::Scree);
  EXPECT_EQ(r[0].xLabel, "Factor Number");
  ASSERT_EQ(r[0].x.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(r[0].x[i], kLambda[i], 1e-12);
  EXPECT_EQ(r[1].plot, MultivariatePlotRequest::Plot::Score);
  EXPECT_EQ(r[1].graphTitle, "Score Plot of C1-C4");
  EXPECT_EQ(r[1].xLabel, "First Factor");
  ASSERT_EQ(r[1].x.size(), 12u);
  EXPECT_NEAR(std::fabs(r[1].x[0]), kFirstScores[0] / std::sqrt(kLambda[0]), 1e-10);
  EXPECT_EQ(r[2].plot, MultivariatePlotRequest::Plot::Loading);
  EXPECT_EQ(r[2].windowTitle, "Load Plot of C1-C4");
  EXPECT_EQ(r[2].graphTitle, "Loading Plot of C1-C4");
  EXPECT_EQ(r[2].x, Column(11));
  EXPECT_EQ(r[2].y, Column(12));
  EXPECT_EQ(r[2].variables, (std::vector<INT4>{1, 2, 3, 4}));
  for (INT4 c = 500; c <= 505; ++c) EXPECT_EQ(mGetRCRowCt(VT_COL, c), 0) << "C" << c;
}

// Two factors, threshold 0: variable 2's larger loading 0.9 is not dominant on
// factor 1, so factor 1 places nobody; factor 2 places 2, then 3 (0.2 against
// 0.1), then 1.
TEST(FactorSortedOrder, FollowsTheDominantLoadings) {
  const std::vector<double> L = {0.3, 0.9, 0.0, 0.1, 0.95, 0.2};
  std::vector<INT4> order;
  mFactorSortedOrder(L, 3, 2, 0.0, order);
  EXPECT_EQ(order, (std::vector<INT4>{2, 3, 1}));
}

}  // namespace factor_command_test
