// Pieces of the logistic fit. Link values and starting constants from R:
//   plogis, pnorm, 1 - exp(-exp(t)); dlogis, dnorm, exp(t) exp(-exp(t)); qlogis,
//   qnorm, log(-log(1 - c)) of the cumulative proportions.
// The binary fits against R's glm(y ~ x, binomial(link)) on x = 1..20,
//   y = 0 0 0 1 0 0 1 0 0 1 1 0 1 1 0 1 1 1 1 1 (converged to 1e-14). The fit stops at
//   a 1e-4 relative change; the steps use the expected information, which for the
//   logit is Newton's (quadratic: coefficients to 1e-6 relative) and for the other
//   links Fisher scoring (linear: the last change of about 1e-4 leaves errors of
//   some 1e-6, checked to 1e-5). Standard errors belong to the information before
//   the last step: 1e-4 relative.
// The convergence cases use values exact in binary where the test is at its edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interp/tests/output_test_support.h"
#include "stats/regress/IterationControl.h"
#include "stats/regress/LogisticFit.h"

namespace logistic_fit_test {

using Lines = std::vector<std::string>;

TEST(LogisticFit, LinkFunctionsAndDensities) {
  struct Case {
    INT4 link;
    double t, F, f;
  } cases[] = {
      {1, 0.7, 0.668187772168166161, 0.221712873293109097},
      {2, 0.7, 0.758036347776926966, 0.312253933366761272},
      {3, 0.7, 0.866513203341916172, 0.268809398181777348},
      {2, -2.3, 0.010724110021675811, 0.028327037741601186},
      {3, -2.3, 0.095396763140385699, 0.090694474555450488},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(LinkCdf(c.link, c.t), c.F, 1e-15) << c.link << " " << c.t;
    EXPECT_NEAR(LinkDensity(c.link, c.t), c.f, 1e-15) << c.link << " " << c.t;
  }
}

TEST(LogisticFit, StartingConstantsAreTheLinkOfTheCumulativeProportions) {
  struct Case {
    INT4 link;
    std::vector<double> counts, constants;
  } cases[] = {
      {1, {11, 9}, {0.20067069546215141}},
      {2, {11, 9}, {0.12566134685507413}},
      {3, {11, 9}, {-0.22501067302940858}},
      {1, {5, 3, 12}, {-1.09861228866810978, -0.40546510810816427}},
      {2, {5, 3, 12}, {-0.67448975019608171, -0.25334710313579978}},
      {3, {5, 3, 12}, {-1.24589932370723822, -0.67172699209212194}},
  };
  for (const Case& c : cases) {
    const std::vector<double> a = CumulativeStartConstants(c.link, c.counts);
    ASSERT_EQ(a.size(), c.constants.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], c.constants[i], 1e-14) << c.link << " " << i;
  }
}

// The cells keep the counts as they were given, up to the largest total the
// pattern builders let through, and a pattern's trials are their sum.
TEST(LogisticFit, CellsKeepTheirCounts) {
  LogisticCells cells;
  cells.k = 3;
  cells.add({0.5}, {2147483647.0, 0.0, 0.0});
  cells.add({1.5}, {7.0, 0.0, 12.0});
  ASSERT_EQ(cells.patterns(), 2u);
  EXPECT_EQ(std::vector<double>(cells.counts(0).begin(), cells.counts(0).end()),
            (std::vector<double>{2147483647.0, 0.0, 0.0}));
  EXPECT_EQ(cells.trials(0), 2147483647.0);
  EXPECT_EQ(cells.counts(1)[2], 12.0);
  EXPECT_EQ(cells.trials(1), 19.0);
  EXPECT_EQ(cells.row(1)[0], 1.5);
}

TEST(LogisticFit, ConvergenceIsStrictAndRelativeAboveOneHundredth) {
  struct Case {
    double tolL, Lnew, Lold;
    std::vector<double> previous, step;
    INT4 convL, convB;
  } cases[] = {
      {1e-4, -10.0005, -10.0, {0.5, 0.005}, {1e-5, 5e-7}, 1, 1},
      {0.25, -5.0, -4.0, {0.5}, {0.0}, 0, 1},      // a change of exactly the tolerance
      {0.25, -4.5, -4.0, {0.5}, {0.0}, 1, 1},
      {1e-4, 0.00505, 0.005, {0.5}, {0.0}, 1, 1},  // absolute below 0.01: 5e-5
      {1e-4, 0.0053, 0.005, {0.5}, {0.0}, 0, 1},
      {1e-4, -10.0, -10.0, {0.5}, {1e-4}, 1, 0},   // relative step 2e-4
      {1e-4, -10.0, -10.0, {0.0078125}, {1e-4}, 1, 0},  // absolute step of exactly 1e-4
  };
  for (const Case& c : cases) {
    INT4 conv = -1, convL = -1, convB = -1;
    NRCONV(c.tolL, c.Lnew, c.Lold, c.previous.data(), c.step.data(), static_cast<INT4>(c.step.size()), 1e-4, conv,
           convL, convB);
    EXPECT_EQ(convL, c.convL) << c.Lnew << " " << c.Lold;
    EXPECT_EQ(convB, c.convB) << c.Lnew << " " << c.Lold;
    EXPECT_EQ(conv, c.convL && c.convB ? 1 : 0);
  }
  // Absolute changes only in mode 0.
  const std::vector<double> previous{1000.0}, step{0.05};
  INT4 convB = -1;
  PARCONV(0, 1, previous.data(), step.data(), 1e-4, convB);
  EXPECT_EQ(convB, 0);
  PARCONV(1, 1, previous.data(), step.data(), 1e-4, convB);
  EXPECT_EQ(convB, 1);
}

class LogisticFitTest : public outtest::OutputTest {};

TEST_F(LogisticFitTest, HeadingOnlyBeforeStepZero) {
  ITERLINE(0, -13.4567);
  ITERLINE(3, -2.5);
  EXPECT_EQ(Shown(), (Lines{"", "Step  Log-Likelihood", "   0         -13.457", "   3          -2.500"}));
}

TEST_F(LogisticFitTest, DivergenceAndTheIterationLimit) {
  const Lines hint{"        * Set the maximum number of iterations less than 3",
                   "        * to see the last defined solution."};
  const auto join = [](Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* what;
    INT4 textMode, context;
    double Lold, Lnew, Lref;
    bool start;
    INT4 t, limit, decreases, convL, convB;
    INT4 stop, decreasesAfter;
    bool failed;
    Lines shown;
  } cases[] = {
      {"diverging at once", 0, 0, -10, -1e6, -20, false, 3, 20, 0, 0, 0, 0, 0, true,
       join({"* ERROR * Algorithm is diverging.", "        * Try specifying starting values."}, hint)},
      {"diverging, starting values", 1, 0, -10, -1e6, -20, true, 3, 20, 0, 0, 0, 0, 0, true,
       join({"* ERROR * Newton-Raphson algorithm is diverging.",
             "        * Try specifying different starting values."}, hint)},
      {"diverging, reliability fit", 0, 1, -10, -1e6, -20, false, 3, 20, 0, 0, 0, 0, 0, true,
       {"For fitted line in probability plot for standardized residuals", "* ERROR * Algorithm is diverging.",
        "        * Try storing the values and use parametric distribution analysis."}},
      {"goes on", 0, 0, -10, -9.5, -20, false, 2, 5, 0, 0, 1, 0, 0, false, {}},
      {"small fall not counted", 0, 0, -10, -10.5, -20, false, 2, 5, 3, 0, 0, 0, 3, false, {}},
      {"at the limit", 0, 0, -10, -9.5, -20, false, 5, 5, 0, 0, 1, 1, 0, false,
       {"* NOTE * Algorithm has not converged after 5 iterations.",
        "       * Convergence has not been reached for the ", "       * log-likelihood criterion.",
        "       * The results may not be reliable. ", "       * Try increasing the maximum number of iterations."}},
      {"fourth large fall above the reference", 1, 0, -10, -12, -12.5, false, 2, 20, 3, 0, 0, 1, 4, false,
       {"* NOTE * Newton-Raphson algorithm has not converged after 20 iterations.",
        "       * Convergence has not been reached for either the ",
        "       * log-likelihood or the parameter estimates criterion.",
        "       * The results may not be reliable. ", "       * Try increasing the maximum number of iterations."}},
      {"fourth large fall to the reference", 0, 0, -10, -12, -11, true, 3, 20, 3, 0, 0, 0, 4, true,
       join({"* ERROR * Algorithm is diverging.", "        * Try specifying different starting values."}, hint)},
  };
  for (const Case& c : cases) {
    Reset();
    INT4 decreases = c.decreases, stop = -1;
    const INT4 userStart = c.start ? 1 : 0;
    NRCHECK(c.textMode, c.context, c.Lold, c.Lnew, c.Lref, userStart, c.t, c.limit, decreases, stop, c.convL,
            c.convB);
    EXPECT_EQ(stop, c.stop) << c.what;
    EXPECT_EQ(decreases, c.decreasesAfter) << c.what;
    EXPECT_EQ(Failed(), c.failed) << c.what;
    EXPECT_EQ(Shown(), c.shown) << c.what;
  }
}

TEST_F(LogisticFitTest, BinaryFitsAgreeWithGlm) {
  const double y[] = {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1};
  LogisticCells cells;
  for (int i = 0; i < 20; ++i) {
    cells.add({double(i + 1)}, {y[i], 1.0 - y[i]});  // the event first
  }
  struct Case {
    INT4 link;
    double a, b, seA, seB, loglik, tol;
  } cases[] = {
      {1, -2.504319676416, 0.267820895120, 1.284343689079, 0.118414131195, -9.893105968635, 1e-6},
      {2, -1.5231515022194, 0.1628238375618, 0.7205028549929, 0.0648994927005, -9.8359401594243, 1e-5},
      {3, -2.1917765782693, 0.1821282477115, 0.9623897297874, 0.0736394383938, -9.7766842907269, 1e-5},
  };
  for (const Case& c : cases) {
    LogisticFitRun fit;
    fit.link = c.link;
    const std::vector<double> counts{11, 9};
    fit.coef = {CumulativeStartConstants(c.link, counts)[0], 0.0};
    const double lstart = CumulativeLoglik(cells, c.link, fit.coef);
    ASSERT_TRUE(CumulativeNewtonRaphson(cells, lstart, fit)) << c.link;
    EXPECT_EQ(fit.failedColumn, 0);
    EXPECT_NEAR(fit.coef[0], c.a, c.tol * std::fabs(c.a)) << c.link;
    EXPECT_NEAR(fit.coef[1], c.b, c.tol * std::fabs(c.b)) << c.link;
    EXPECT_NEAR(std::sqrt(fit.var[0]), c.seA, 1e-4 * c.seA) << c.link;
    EXPECT_NEAR(std::sqrt(fit.var[1]), c.seB, 1e-4 * c.seB) << c.link;
    EXPECT_NEAR(fit.loglik, c.loglik, 1e-9) << c.link;
    EXPECT_TRUE(Shown().empty());

    // Started from the screen's factor at the same values and the known
    // log-likelihood, the fit is the same to the last bit.
    LogisticFitRun again;
    again.link = c.link;
    again.coef = {CumulativeStartConstants(c.link, counts)[0], 0.0};
    ASSERT_EQ(LOGSCREEN(cells, 1, c.link, again.coef, again.tol, again.startFactor, again.startRhs), 0) << c.link;
    again.startLoglikKnown = true;
    again.startLoglik = lstart;
    ASSERT_TRUE(CumulativeNewtonRaphson(cells, lstart, again)) << c.link;
    EXPECT_EQ(again.coef, fit.coef) << c.link;
    EXPECT_EQ(again.var, fit.var) << c.link;
    EXPECT_EQ(again.factor, fit.factor) << c.link;
    EXPECT_EQ(again.loglik, fit.loglik) << c.link;
    EXPECT_EQ(again.iterations, fit.iterations) << c.link;
  }
}

// An ordinal fit against MASS::polr(y ~ x, method) on x = 1..20,
// y = 1 1 2 1 1 2 1 3 2 2 1 3 2 3 3 2 3 3 3 3: its cut points are the constants and
// its slope is minus ours; coefficients to 1e-5 relative (scoring converges
// linearly here). polr's standard errors come from the observed information; ours
// from the expected one, so the expected values are sqrt(diag(solve(I))) with
// I = sum over cells of d d' / P computed in R at polr's estimates (d the
// derivatives of the cell probability): 1e-4 relative.
TEST_F(LogisticFitTest, OrdinalFitsAgreeWithPolr) {
  const int y[] = {1, 1, 2, 1, 1, 2, 1, 3, 2, 2, 1, 3, 2, 3, 3, 2, 3, 3, 3, 3};
  LogisticCells cells;
  cells.k = 3;
  for (int i = 0; i < 20; ++i) {
    std::vector<double> counts(3, 0.0);
    counts[static_cast<size_t>(y[i] - 1)] = 1.0;
    cells.add({double(i + 1)}, counts);
  }
  struct Case {
    INT4 link;
    double a1, a2, minusB, se1, se2, seB, loglik;
  } cases[] = {
      {1, 2.319867652992, 4.728214416197, 0.374836048852, 1.145734677129, 1.588814719456, 0.124495797935,
       -14.270583108971},
      {2, 1.4204161333156, 2.8209233627882, 0.2254809952046, 0.6461677755516, 0.8505096469676, 0.0663020562099,
       -14.1073461935759},
  };
  for (const Case& c : cases) {
    LogisticFitRun fit;
    fit.link = c.link;
    const std::vector<double> counts{6, 6, 8};
    const std::vector<double> start = CumulativeStartConstants(c.link, counts);
    fit.coef = {start[0], start[1], 0.0};
    ASSERT_TRUE(CumulativeNewtonRaphson(cells, CumulativeLoglik(cells, c.link, fit.coef), fit)) << c.link;
    EXPECT_NEAR(fit.coef[0], c.a1, 1e-5 * c.a1) << c.link;
    EXPECT_NEAR(fit.coef[1], c.a2, 1e-5 * c.a2) << c.link;
    EXPECT_NEAR(-fit.coef[2], c.minusB, 1e-5 * c.minusB) << c.link;
    EXPECT_NEAR(std::sqrt(fit.var[0]), c.se1, 1e-4 * c.se1) << c.link;
    EXPECT_NEAR(std::sqrt(fit.var[1]), c.se2, 1e-4 * c.se2) << c.link;
    EXPECT_NEAR(std::sqrt(fit.var[2]), c.seB, 1e-4 * c.seB) << c.link;
    EXPECT_NEAR(fit.loglik, c.loglik, 1e-8) << c.link;
  }
}

// A nominal fit against nnet::multinom(y ~ x) (reltol = abstol = 1e-14, standard
// errors from its Hessian) on the ordinal data above, value 1 the reference event.
// The logit is canonical, so the expected information is the observed one and the
// steps are Newton's: coefficients to 1e-5 relative, standard errors to 1e-4.
TEST_F(LogisticFitTest, NominalFitAgreesWithMultinom) {
  const int y[] = {1, 1, 2, 1, 1, 2, 1, 3, 2, 2, 1, 3, 2, 3, 3, 2, 3, 3, 3, 3};
  LogisticCells cells;
  cells.k = 3;
  for (int i = 0; i < 20; ++i) {
    std::vector<double> counts(3, 0.0);
    counts[static_cast<size_t>(y[i] - 1)] = 1.0;
    cells.add({double(i + 1)}, counts);
  }
  LogisticFitRun fit;
  fit.coef = {0.0, 0.0, std::log(8.0 / 6.0), 0.0};  // ln(n(value l + 1) / n(value 1))
  ASSERT_TRUE(NominalNewtonRaphson(cells, NominalLoglik(cells, fit.coef), fit));
  const double coef[] = {-2.01966275978, 0.287155127451, -5.91201814825, 0.618025149361};
  const double se[] = {1.407640274097, 0.183890108895, 2.571244458666, 0.246086812952};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(fit.coef[i], coef[i], 1e-5 * std::fabs(coef[i])) << i;
    EXPECT_NEAR(std::sqrt(fit.var[i]), se[i], 1e-4 * se[i]) << i;
  }
  EXPECT_NEAR(fit.loglik, -14.1794579629, 1e-8);
}

// Two collinear covariates (the second twice the first) fail the screen of the
// information matrix: the warning, no variances, no error.
TEST_F(LogisticFitTest, CollinearCovariatesFailTheScreen) {
  const double y[] = {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1};
  LogisticCells cells;
  for (int i = 0; i < 20; ++i) {
    cells.add({double(i + 1), 2.0 * (i + 1)}, {y[i], 1.0 - y[i]});
  }
  for (const bool start : {false, true}) {
    Reset();
    LogisticFitRun fit;
    fit.startGiven = start;
    fit.coef = {0.2006706954621514, 0.0, 0.0};
    EXPECT_TRUE(CumulativeNewtonRaphson(cells, CumulativeLoglik(cells, 1, fit.coef), fit));
    EXPECT_NE(fit.failedColumn, 0);
    EXPECT_EQ(fit.var, std::vector<double>(3, 1.23456E+30));
    EXPECT_FALSE(Failed());
    EXPECT_EQ(Shown(), (Lines{"* WARNING * Problems fitting model.",
                              "          * Variance/Covariance matrix of estimated coefficients",
                              "          * does not exist at current iteration.",
                              std::string("          * Try using a different model or ") +
                                  (start ? "different starting estimates." : "starting estimates."),
                              "          * The current results are displayed and may not be reliable.", ""}));
  }
}

// With no iterations the estimates are the starting values and the variances come
// from the information there: at a = logit(0.55), b = 0 every p(1 - p) is 0.2475,
// so the information is 0.2475 [20 210; 210 2870] and, inverted by hand,
// var(a) = 2870 / (0.2475 x 13300), var(b) = 20 / (0.2475 x 13300).
TEST_F(LogisticFitTest, NoIterationsKeepTheStartingValues) {
  const double y[] = {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1};
  LogisticCells cells;
  for (int i = 0; i < 20; ++i) {
    cells.add({double(i + 1)}, {y[i], 1.0 - y[i]});
  }
  LogisticFitRun fit;
  fit.maxIterations = 0;
  fit.startGiven = true;
  fit.coef = {std::log(0.55 / 0.45), 0.0};
  ASSERT_TRUE(CumulativeNewtonRaphson(cells, CumulativeLoglik(cells, 1, fit.coef), fit));
  EXPECT_EQ(fit.coef, (std::vector<double>{std::log(0.55 / 0.45), 0.0}));
  EXPECT_NEAR(fit.var[0], 2870.0 / (0.2475 * 13300.0), 1e-12);
  EXPECT_NEAR(fit.var[1], 20.0 / (0.2475 * 13300.0), 1e-14);
  EXPECT_TRUE(Shown().empty());
}

// Complete separation (x <= 10 all non-events): the log-likelihood climbs towards 0
// while the slope grows without bound; the fit must end in the divergence error or
// the iteration-limit note, never in silent convergence.
TEST_F(LogisticFitTest, CompleteSeparationIsReported) {
  LogisticCells cells;
  for (int i = 1; i <= 20; ++i) {
    cells.add({double(i)}, i > 10 ? std::vector<double>{1, 0} : std::vector<double>{0, 1});
  }
  LogisticFitRun fit;
  fit.coef = {0.0, 0.0};
  const double lstart = CumulativeLoglik(cells, 1, fit.coef);
  CumulativeNewtonRaphson(cells, lstart, fit);
  ASSERT_FALSE(Shown().empty());
  EXPECT_TRUE(Shown()[0] == "* ERROR * Algorithm is diverging." ||
              Shown()[0].rfind("* NOTE * Algorithm has not converged after ", 0) == 0)
      << Shown()[0];
}

}  // namespace logistic_fit_test

namespace logistic_fit_test {

// The screen's pass gives the log-likelihood at its coefficients: the same sum,
// to the bit, as the separate pass over the cells (the second method), for the
// three links of a binary and an ordinal model and for the nominal model, with
// cells of 0 counts and patterns of several trials; and a sub-model fit, whose
// first factor's pass now gives its starting log-likelihood, ends where the
// fit from the same start with that log-likelihood given does.
TEST_F(LogisticFitTest, TheScreenGivesTheLoglikOfTheSeparatePass) {
  LogisticCells binary, ordinal;
  ordinal.k = 3;
  const double counts[][3] = {{2, 0, 1}, {0, 3, 0}, {1, 1, 4}, {0, 0, 2}, {5, 2, 0}, {1, 0, 0}, {0, 2, 3}};
  for (size_t i = 0; i < std::size(counts); ++i) {
    const std::vector<double> x{0.5 * static_cast<double>(i) - 1.0, static_cast<double>((i * 3) % 5)};
    binary.add(x, {counts[i][0], counts[i][1]});
    ordinal.add(x, {counts[i][0], counts[i][1], counts[i][2]});
  }
  struct Case {
    const LogisticCells* cells;
    INT4 kind, link;
    std::vector<double> coef;
  } cases[] = {
      {&binary, 1, 1, {0.3, -0.7, 0.2}},        {&binary, 1, 2, {-0.1, 0.4, -0.3}},
      {&binary, 1, 3, {0.2, 0.1, 0.05}},        {&ordinal, 2, 1, {-0.8, 0.9, 0.3, -0.2}},
      {&ordinal, 2, 3, {-0.5, 0.6, -0.1, 0.4}}, {&ordinal, 3, 1, {0.2, -0.3, 0.1, -0.4, 0.5, 0.2}},
  };
  const double tol[4] = {1e-18, 1e-16, 2e-21, 2e-20};
  for (const Case& c : cases) {
    std::vector<double> factor, rhs;
    double fromScreen = 0.0;
    ASSERT_EQ(LOGSCREEN(*c.cells, c.kind, c.link, c.coef, tol, factor, rhs, &fromScreen), 0) << c.kind << c.link;
    const double separate = c.kind == 3 ? NominalLoglik(*c.cells, c.coef) : CumulativeLoglik(*c.cells, c.link, c.coef);
    EXPECT_EQ(fromScreen, separate) << c.kind << c.link;
    EXPECT_LT(separate, 0.0) << c.kind << c.link;
  }
  // The sub-model of the constant and the second slope, from the same start.
  const LogisticSubModel sub{3, {1, 3}};
  LogisticFitRun fused, given;
  fused.coef = given.coef = {0.1, 0.0};
  given.startLoglikKnown = true;
  given.startLoglik = SubModelLoglik(binary, 1, 1, sub, given.coef);
  ASSERT_TRUE(SubModelNewtonRaphson(binary, 1, sub, given.startLoglik, fused));
  ASSERT_TRUE(SubModelNewtonRaphson(binary, 1, sub, given.startLoglik, given));
  EXPECT_EQ(fused.coef, given.coef);
  EXPECT_EQ(fused.var, given.var);
  EXPECT_EQ(fused.loglik, given.loglik);
  EXPECT_EQ(fused.iterations, given.iterations);
}

}  // namespace logistic_fit_test
