// The censored maximum-likelihood fit.
//
// Expected values: R 4.2 survival::survreg on the same data (Surv(t, d) right
// censored, with case weights, and Surv(s, e, type = "interval2") for left,
// interval and exact data): coef, scale, vcov (Var sigma = sigma^2 Var(log sigma),
// Cov(mu, sigma) = sigma Cov(mu, log sigma)), and the log-likelihood plus
// sum w ln t over the exact observations (20 and 30 in the start/end data) for the log-time distributions (the fit
// reports the log-likelihood of the transformed times). Tolerance 1e-6 relative:
// both iterations stop at a tolerance; the estimates agree to far more.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "stats/reliab/MaxLikelihood.h"
#include "interp/SessionServices.h"

namespace maxlikelihood_test {

class MaxLikelihoodTest : public worktest::WorkAreaTest {};

// The data sets of the table: 0 right censored, 1 the same with frequencies, 2
// start/end data (left, interval, exact and right censored).
struct DataSet {
  std::vector<double> y1, y2, w;
  std::vector<INT4> kinds;
};

double G(INT4 dist, double t) {
  const INT4 base = mLifeLogBase(dist);
  return base == 1 ? std::log(t) : base == 10 ? std::log10(t) : t;
}

DataSet Make(INT4 set, INT4 dist) {
  const double t[] = {19, 23, 28, 31, 36, 40, 45, 52, 60, 71};
  const double w[] = {1, 2, 1, 1, 3, 1, 1, 2, 1, 1};
  DataSet d;
  if (set < 2) {
    for (int i = 0; i < 10; ++i) {
      d.y1.push_back(G(dist, t[i]));
      d.y2.push_back(d.y1.back());
      d.w.push_back(set == 1 ? w[i] : 1.0);
      d.kinds.push_back(i < 8 ? kCensExact : kCensRight);
    }
    return d;
  }
  // s = (NA 10 20 25 30 35 40 50 55 60), e = (15 18 20 33 30 45 NA 58 NA 70)
  const double s[] = {0, 10, 20, 25, 30, 35, 40, 50, 55, 60};
  const double e[] = {15, 18, 20, 33, 30, 45, 0, 58, 0, 70};
  const INT4 k[] = {kCensLeft, kCensInterval, kCensExact, kCensInterval, kCensExact,
                    kCensInterval, kCensRight, kCensInterval, kCensRight, kCensInterval};
  for (int i = 0; i < 10; ++i) {
    // (20, 20] is exact in the R data: interval2 with equal ends.
    const INT4 kind = (i == 2) ? kCensExact : k[i];
    d.y1.push_back(kind == kCensLeft ? 0.0 : G(dist, s[i]));
    d.y2.push_back(kind == kCensRight || kind == kCensExact ? d.y1.back() : G(dist, e[i]));
    d.w.push_back(1.0);
    d.kinds.push_back(kind);
  }
  return d;
}

MLObservations Obs(const DataSet& d) {
  MLObservations o;
  o.nObs = static_cast<INT4>(d.y1.size());
  o.y1 = d.y1.data();
  o.y2 = d.y2.data();
  o.kinds = d.kinds.data();
  o.freqs = d.w.data();
  return o;
}

MLRequest Request(INT4 dist) {
  MLRequest q;
  q.dist = dist;
  q.scaleFlag = dist == kLdExponential || dist == kLdExtremeValue1 ? 0 : 1;
  q.n = 1 + q.scaleFlag;
  q.tolLogLik = q.tolParam = 1e-10;
  q.maxIter = 50;
  return q;
}

struct FitCase {
  INT4 set, dist;
  double mu, sigma, logLik, varMu, varSigma, cov;
};

// R: survreg fits (see the file's head); rows printed by sprintf('%.12g').
const FitCase kFits[] = {
    {0, 6, 3.88743036607, 0.446217675017, -8.76737515739, 0.0250426867002, 0.0163140805585, -0.00158458207466},
    {1, 6, 3.82943514601, 0.399753763869, -10.5605500876, 0.0136602075789, 0.00832642969671, -0.00169066196278},
    {2, 6, 3.78802303394, 0.543846670116, -16.9268921804, 0.0375570715529, 0.0293727971633, -0.00301016180801},
    {0, 8, 3.92444552535, 1, -11.5191346927, 0.124999999991, 0, 0},
    {1, 8, 3.82864139648, 1, -15.8134914358, 0.0833333333324, 0, 0},
    {2, 8, 3.7879812873, 1, -18.3685317685, 0.125411775235, 0, 0},
    {0, 2, 3.67349505899, 0.483836712248, -7.73015660595, 0.0247272962638, 0.0163794806935, 0.0024496157744},
    {1, 2, 3.63515595014, 0.425348019717, -9.11990462613, 0.0133298426408, 0.00818423723177, 0.000827448496179},
    {2, 2, 3.51972588902, 0.680867420794, -17.1821929962, 0.050710705946, 0.0388162600859, 0.00299306578661},
    {0, 5, 3.65013819751, 0.288275296002, -7.82803741157, 0.0254709543307, 0.00713147698108, 0.00109318916775},
    {1, 5, 3.61938447474, 0.250508965839, -9.20990189255, 0.0135915813064, 0.00358245066757, 0.000312960721347},
    {2, 5, 3.54304145069, 0.415431544902, -17.3180358609, 0.0546767658811, 0.0169829631587, 0.000460012035986},
    {0, 7, 51.6693576109, 19.7625663587, -38.9217721671, 49.2391359365, 29.8225899373, -3.53600602033},
    {1, 7, 48.7571637774, 17.7629263481, -55.7629144858, 27.0924704719, 15.0773646589, -3.47086898083},
    {2, 7, 47.4197849675, 19.3934945619, -23.7500563507, 48.6074823887, 33.9629694088, -4.36797918973},
    {0, 1, 42.3910128317, 19.2369476672, -37.3014572567, 38.9385486865, 26.1769888323, 3.79773287422},
    {1, 1, 40.484580095, 16.6777334329, -53.293226547, 20.4295748687, 12.6953163993, 1.22935276954},
    {2, 1, 37.9660571027, 21.8693360882, -23.5321495233, 52.5018206524, 38.817646643, 3.6227428377},
    {0, 4, 40.2865697595, 11.2187453218, -37.2749206729, 38.3534227098, 11.0230490141, 2.82384833833},
    {1, 4, 38.7442419954, 9.55169441118, -53.1282939022, 19.5654702429, 5.29234992282, 1.05213709611},
    {2, 4, 37.6857978802, 13.5519502743, -23.7535981794, 59.7243597863, 17.5327938969, 2.67799197852},
    // Lognormal base 10: the base-e fit divided by ln 10; log-likelihood + sum ln(t ln 10).
    {0, 3, 1.59537863342, 0.210127614272, -1.05789704397, 0.00466385731083, 0, 0},
};

void ExpectRel(double actual, double expected, double tol, const FitCase& c, const char* what) {
  EXPECT_NEAR(actual, expected, tol * std::fabs(expected) + 1e-9)
      << what << " of set " << c.set << " distribution " << c.dist;
}

TEST_F(MaxLikelihoodTest, FitsAgreeWithSurvreg) {
  for (const FitCase& c : kFits) {
    const DataSet d = Make(c.set, c.dist);
    MLRequest q = Request(c.dist);
    q.shift = c.set == 0 ? 0.2 : 0.0;  // the censored fraction changes the path only
    MLDamping damping;
    MLEstimate e;
    e.theta = {c.dist == 6 || c.dist == 8 || c.dist == 2 || c.dist == 5 ? 3.5 : c.dist == 3 ? 1.5 : 40.0};
    if (q.scaleFlag == 1) e.theta.push_back(c.dist == 3 ? 0.3 : c.dist < 7 && c.dist != 1 && c.dist != 4 ? 0.6 : 15.0);
    MLFIT(q, Obs(d), damping, e);
    ASSERT_EQ(mErrorState().IERROR, 0) << "set " << c.set << " distribution " << c.dist;
    ExpectRel(e.theta[0], c.mu, 1e-6, c, "mu");
    ExpectRel(e.logLik, c.logLik, 1e-6, c, "log-likelihood");
    ExpectRel(e.varCov[0], c.varMu, 1e-5, c, "Var mu");
    if (q.scaleFlag == 1 && c.varSigma != 0) {
      ExpectRel(e.theta[1], c.sigma, 1e-6, c, "sigma");
      ExpectRel(e.varCov[2], c.varSigma, 1e-5, c, "Var sigma");
      ExpectRel(e.varCov[1], c.cov, 1e-5, c, "Cov");
    }
  }
}

// The information of DERIVCORE is minus the Hessian of LOGLIKCORE and the score
// its gradient: central differences over family x censoring kind x scale held or
// estimated x shift 0 and 0.3.
TEST_F(MaxLikelihoodTest, InformationIsMinusTheHessianOfTheLogLikelihood) {
  for (INT4 dist : {kLdNormal, kLdLogistic, kLdExtremeValue, kLdExtremeValue1}) {
    for (INT4 kind : {kCensExact, kCensLeft, kCensRight, kCensInterval}) {
      for (double shift : {0.0, 0.3}) {
        const std::vector<double> y1 = {-0.4, 0.3, 1.1}, y2 = {0.2, 0.9, 2.0}, w = {1, 2, 3};
        const std::vector<INT4> kinds(3, kind);
        MLObservations o{3, y1.data(), y2.data(), kinds.data(), w.data(), nullptr};
        MLRequest q = Request(dist);
        const INT4 n = q.n;
        // Evaluate in the shifted parameters phi = (mu + shift sigma, sigma).
        const double phi[2] = {0.1 + (n == 2 ? shift * 0.8 : 0.0), 0.8};
        auto ll = [&](double a, double b) {
          double th[2] = {a - (n == 2 ? shift * b : 0.0), b}, l = 0;
          INT4 st = 0;
          LOGLIKCORE(q, o, th, l, st);
          return l;
        };
        double theta[2] = {0.1, 0.8}, g[2] = {}, info[3] = {};
        DERIVCORE(q, o, theta, shift, g, info);
        const double h = 1e-4;
        const double gm = (ll(phi[0] + h, phi[1]) - ll(phi[0] - h, phi[1])) / (2 * h);
        const double hmm = (ll(phi[0] + h, phi[1]) - 2 * ll(phi[0], phi[1]) + ll(phi[0] - h, phi[1])) / (h * h);
        EXPECT_NEAR(g[0], gm, 1e-6 * (1 + std::fabs(gm))) << dist << " " << kind << " " << shift;
        EXPECT_NEAR(info[0], -hmm, 1e-5 * (1 + std::fabs(hmm))) << dist << " " << kind << " " << shift;
        if (n < 2) continue;
        const double gs = (ll(phi[0], phi[1] + h) - ll(phi[0], phi[1] - h)) / (2 * h);
        const double hss = (ll(phi[0], phi[1] + h) - 2 * ll(phi[0], phi[1]) + ll(phi[0], phi[1] - h)) / (h * h);
        const double hms = (ll(phi[0] + h, phi[1] + h) - ll(phi[0] + h, phi[1] - h) - ll(phi[0] - h, phi[1] + h) +
                            ll(phi[0] - h, phi[1] - h)) / (4 * h * h);
        EXPECT_NEAR(g[1], gs, 1e-6 * (1 + std::fabs(gs))) << dist << " " << kind << " " << shift;
        EXPECT_NEAR(info[2], -hss, 1e-5 * (1 + std::fabs(hss))) << dist << " " << kind << " " << shift;
        EXPECT_NEAR(info[1], -hms, 1e-5 * (1 + std::fabs(hms))) << dist << " " << kind << " " << shift;
      }
    }
  }
}

// A right-censored unit nine standard deviations out keeps a log-likelihood; an
// interval with equal ends has none.
TEST_F(MaxLikelihoodTest, TailsKeepTheLogLikelihoodAndEmptyIntervalsHaveNone) {
  const std::vector<double> y1 = {0.0, 9.0}, y2 = {0.0, 9.0}, w = {1, 1};
  const std::vector<INT4> kinds = {kCensExact, kCensRight};
  MLObservations o{2, y1.data(), y2.data(), kinds.data(), w.data(), nullptr};
  MLRequest q = Request(kLdNormal);
  double theta[2] = {0.0, 1.0}, l = 0.0;
  INT4 status = 1;
  LOGLIKCORE(q, o, theta, l, status);
  EXPECT_EQ(status, 0);
  // R: dnorm(0, log = TRUE) + pnorm(9, lower = FALSE, log = TRUE)
  EXPECT_NEAR(l, -0.918938533204673 - 43.6281491133321, 1e-9);
  const std::vector<INT4> interval = {kCensInterval, kCensInterval};
  const std::vector<double> e = {0.0, 9.0};
  MLObservations bad{2, y1.data(), e.data(), interval.data(), w.data(), nullptr};
  LOGLIKCORE(q, bad, theta, l, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(l, kMissingValue);
}

}  // namespace maxlikelihood_test
