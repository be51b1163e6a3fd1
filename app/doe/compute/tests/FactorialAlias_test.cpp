// The confounding check after the cube-point pass, on designs whose aliases are
// known by hand: a ±1 column of M runs has length s = sqrt(M) in the factor, and two
// identical (or opposite) columns meet at |R| = s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doe/compute/FactorialAlias.h"
#include "doe/compute/tests/factorial_text_test_support.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"

namespace factorialalias_test {

using Lines = std::vector<std::string>;
using Values = std::vector<double>;
using Status = std::vector<INT4>;

// A model of the factors C2, C3, ... (named A, B, ...) over coded runs.
struct Design {
  FactorialModel model;
  FactorialRuns runs;
  FactorialFit fit;
  AliasCheck check;
  Lines printed;

  Design(const char* line, const std::vector<Values>& factors, INT4 blocks = 0, std::vector<INT4> blockGroup = {}) {
    factorialtest::FakeEnvironment env;
    FactorialText reader(env);
    reader.Reset();
    EXPECT_TRUE(FFACMODEL(reader, line, model)) << line;
    const size_t n = factors[0].size();
    runs.runs = static_cast<INT4>(n);
    runs.factorValues = factors;
    runs.textFactor.assign(factors.size(), false);
    runs.factorGroups.assign(factors.size(), {});
    runs.levels.assign(factors.size(), {-1, 1});
    runs.uncodedLevels = runs.levels;
    runs.blocks = blocks;
    runs.blockGroup = std::move(blockGroup);
    Values y;
    for (size_t i = 0; i < n; ++i) y.push_back(static_cast<double>((i * 7) % 5));
    runs.responses = {y};
    runs.responseOffsets = {0};
    runs.status.assign(n, 0.0);
    runs.terms = &model.terms;
    for (const FactorialTerm& t : model.terms) {
      check.mainEffect.push_back(t.factors == 1);
      std::string name;
      for (size_t f = 0; f < model.factors.size(); ++f)
        if (FactorialTermHas(t, static_cast<INT4>(f) + 1, static_cast<INT4>(model.factors.size())))
          name += (name.empty() ? "" : "*") + std::string(1, static_cast<char>('A' + model.factors[f] - 2));
      check.names.push_back(name);
    }
    check.blocks = blocks;
    check.cubeRuns = static_cast<INT4>(n);
    check.tol = static_cast<double>(1.0e-4f);
    check.tolFix1 = static_cast<double>(0.01f);
    check.tol2 = static_cast<double>(2.0e-7f);
    check.tolFix2 = static_cast<double>(2.0e-6f);
    check.print = [this](std::string_view text) { printed.emplace_back(text); };
  }
  void Check() {
    FITCUBE(runs, 0, fit);
    ALIASCHK(check, fit);
  }
};

// The 2^3 full factorial in standard order and the fourth column D = ABC.
const Values kA{-1, 1, -1, 1, -1, 1, -1, 1}, kB{-1, -1, 1, 1, -1, -1, 1, 1}, kC{-1, -1, -1, -1, 1, 1, 1, 1};
Values Product(const Values& x, const Values& y, double sign = 1) {
  Values p;
  for (size_t i = 0; i < x.size(); ++i) p.push_back(sign * x[i] * y[i]);
  return p;
}
const Values kABC = Product(Product(kA, kB), kC);

const Lines kHeader{"", "Alias Information for Terms in the Model.", "Totally confounded terms were removed from the analysis.", ""};
Lines WithHeader(std::initializer_list<std::string> lists) {
  Lines l = kHeader;
  l.insert(l.end(), lists);
  return l;
}

TEST(FactorialAlias, TotallyConfoundedTermsAreRemoved) {
  struct Case {
    const char* line;
    Values d;
    Status status;
    Lines printed;
  };
  const Case cases[] = {
      // The half fraction I = ABCD: ABC is D, and ABCD is constant.
      {"FFAC C1 = C2 C3 C4 C5 C2*C3*C4", kABC, {0, 0, 0, 0, 0, 5}, WithHeader({"D + A*B*C"})},
      {"FFAC C1 = C2 C3 C4 C5 C2*C3*C4*C5", kABC, {0, 0, 0, 0, 0, 1}, WithHeader({"I + A*B*C*D"})},
      // D = -ABC: the columns are opposite.
      {"FFAC C1 = C2 C3 C4 C5 C2*C3*C4", Product(kABC, Values(8, 1.0), -1), {0, 0, 0, 0, 0, 5}, WithHeader({"D + A*B*C"})},
  };
  for (const Case& c : cases) {
    Design d(c.line, {kA, kB, kC, c.d});
    d.Check();
    EXPECT_FALSE(d.check.error) << c.line;
    EXPECT_FALSE(d.check.nonOrthogonal) << c.line;
    EXPECT_EQ(d.check.termStatus, c.status) << c.line;
    EXPECT_EQ(d.check.columns, 5) << c.line;
    EXPECT_EQ(d.printed, c.printed) << c.line;
  }
}

// A full factorial in two blocks on ABC: the interaction goes with the blocks; a
// factor that is the block refuses the analysis.
TEST(FactorialAlias, TermsConfoundedWithBlocks) {
  std::vector<INT4> groups;
  for (const double v : kABC) groups.push_back(v < 0 ? 1 : 2);
  Design d("FFAC C1 = C2 C3 C4 C2*C3 C2*C3*C4", {kA, kB, kC}, 2, groups);
  d.Check();
  EXPECT_FALSE(d.check.error);
  // Constant, block, A, B, C, AB, ABC: ABC takes the block's place number 2.
  EXPECT_EQ(d.check.termStatus, (Status{0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(d.printed, WithHeader({"Blocks + A*B*C"}));

  std::vector<INT4> byA;
  for (const double v : kA) byA.push_back(v < 0 ? 1 : 2);
  Design f("FFAC C1 = C2 C3", {kA, kB}, 2, byA);
  f.Check();
  EXPECT_TRUE(f.check.error);
  EXPECT_EQ(f.printed, (Lines{"* ERROR * Factor A is confounded with blocks", "          No calculations were done."}));
}

TEST(FactorialAlias, RefusedAndPartlyConfoundedDesigns) {
  Design equal("FFAC C1 = C2 C3 C4", {kA, kB, kA});
  equal.Check();
  EXPECT_TRUE(equal.check.error);
  EXPECT_EQ(equal.printed, (Lines{"* ERROR * Factors C and A are totally confounded.", "          No calculations were done."}));

  // One run missing: the columns are no longer orthogonal.
  Design unbalanced("FFAC C1 = C2 C3 C4 C2*C3", {kA, kB, kC});
  unbalanced.runs.status[7] = kMissingValue;
  unbalanced.check.cubeRuns = 7;
  unbalanced.Check();
  EXPECT_TRUE(unbalanced.check.nonOrthogonal);
  EXPECT_FALSE(unbalanced.check.error);
  EXPECT_EQ(unbalanced.check.termStatus, (Status(5, 0)));
  EXPECT_TRUE(unbalanced.printed.empty());

  // Told not to remove, the check reports the aliasing as non-orthogonality.
  Design kept("FFAC C1 = C2 C3 C4 C5 C2*C3*C4", {kA, kB, kC, kABC});
  kept.check.noRemoval = true;
  kept.Check();
  EXPECT_TRUE(kept.check.nonOrthogonal);
  EXPECT_EQ(kept.check.columns, 6);
  EXPECT_TRUE(kept.printed.empty());
}

// Covariates are moved behind the terms and left out of the examination; the
// status keeps that order.
TEST(FactorialAlias, CovariatesAreNotExamined) {
  Design d("FFAC C1 = C2 C3 C4 C5 C2*C3*C4", {kA, kB, kC, kABC});
  d.runs.covariates = {{0.3, 1.2, 0.8, 2.0, 1.1, 0.2, 1.7, 0.9}};
  d.runs.covariateCentres = {0};
  d.check.covariates = 1;
  d.Check();
  EXPECT_EQ(d.check.termStatus, (Status{0, 0, 0, 0, 0, 5, 0}));
  EXPECT_EQ(d.check.columns, 6);
  EXPECT_EQ(d.check.examined, 5);
  EXPECT_EQ(d.printed, WithHeader({"D + A*B*C"}));
}

// A list breaks before a name when fewer than 9 columns of the width remain.
TEST(FactorialAlias, LongListsBreak) {
  Design d("FFAC C1 = C2 C3 C4 C5 C2*C3*C4", {kA, kB, kC, kABC});
  d.check.outputWidth = 12;
  d.Check();
  EXPECT_EQ(d.printed, WithHeader({"D + ", "A*B*C"}));
}

const char kNote[] = "* NOTE * This design is not orthogonal.";
const char kNoCalculations[] = "          No calculations were done.";

// Three runs of the 2^2 design: AB = -1 - A - B cannot be estimated; with B = A the
// factor itself cannot.
TEST(FactorialAlias, ScreeningOfANonOrthogonalDesign) {
  Design d("FFAC C1 = C2 C3 C2*C3", {{-1, 1, -1, 1}, {-1, -1, 1, 1}});
  d.runs.status[3] = kMissingValue;
  d.check.cubeRuns = 3;
  d.Check();
  EXPECT_TRUE(d.check.nonOrthogonal);
  ESTCHECK(d.check, d.fit, d.runs, 0, 0, 3);
  EXPECT_FALSE(d.check.error);
  EXPECT_EQ(d.check.termStatus, (Status{0, 0, 0, -1}));
  EXPECT_EQ(d.check.columns, 3);
  EXPECT_EQ(d.printed, (Lines{"", kNote, "", "The following terms cannot be estimated and were removed:", "A*B"}));

  Design same("FFAC C1 = C2 C3", {{-1, 1, -1}, {-1, 1, -1}});
  same.Check();
  ESTCHECK(same.check, same.fit, same.runs, 0, 0, 3);
  EXPECT_TRUE(same.check.error);
  EXPECT_EQ(same.printed,
            (Lines{"", kNote, "* ERROR * Factor B        is highly correlated with other terms.", kNoCalculations}));
}

TEST(FactorialAlias, CovariatesThatCannotBeEstimated) {
  // Four runs cannot carry the constant, A, B, AB and a covariate.
  Design full("FFAC C1 = C2 C3 C2*C3", {{-1, 1, -1, 1}, {-1, -1, 1, 1}});
  full.runs.covariates = {{0.5, 1.5, 0.2, 0.9}};
  full.runs.covariateCentres = {0};
  full.check.covariates = 1;
  full.Check();
  ESTCHECK(full.check, full.fit, full.runs, 0, 0, 4);
  EXPECT_TRUE(full.check.error);
  EXPECT_EQ(full.printed, (Lines{"* ERROR * Too many terms. No df are left to estimate covariates.",
                                 "           No calculations were done."}));

  // A covariate equal to a factor.
  Design twin("FFAC C1 = C2 C3", {kA, kB});
  twin.runs.covariates = {kA};
  twin.runs.covariateCentres = {0};
  twin.check.covariates = 1;
  twin.check.covariateNames = {"X"};
  twin.Check();
  EXPECT_FALSE(twin.check.nonOrthogonal);
  ESTCHECK(twin.check, twin.fit, twin.runs, 0, 0, 8);
  EXPECT_TRUE(twin.check.error);
  EXPECT_EQ(twin.printed, (Lines{"* ERROR * Covariate X        is highly correlated with other terms.",
                                 "        No calculations were done."}));
}

// The 2^2 design with two centre points and the centre-point term: the centre pass
// completes the fit of R's lm(c(10,14,11,19,16,15) ~ A + B + A:B + ct).
TEST(FactorialAlias, CentrePointsCompleteTheFit) {
  Design d("FFAC C1 = C2 C3 C2*C3", {{-1, 1, -1, 1, 0, 0}, {-1, -1, 1, 1, 0, 0}});
  d.runs.responses = {{10, 14, 11, 19, 16, 15}};
  d.runs.status = {0, 0, 0, 0, -1, -1};
  d.runs.fitc = d.check.fitc = true;
  d.check.cubeRuns = 4;
  d.Check();
  EXPECT_FALSE(d.check.nonOrthogonal);
  ESTCHECK(d.check, d.fit, d.runs, 0, 2, 6);
  EXPECT_FALSE(d.check.error);
  EXPECT_TRUE(d.printed.empty());
  Values b(d.fit.Z.begin(), d.fit.Z.begin() + d.fit.P);
  INT4 info = 0;
  TRISOL(1, d.fit.R.data(), static_cast<INT4>(d.fit.R.size()), d.fit.P, b.data(), info);
  const Values expected{13.5, 3, 1.5, 1, 2};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(b[i], expected[i], 1e-9 * 20) << i;
}

}  // namespace factorialalias_test
