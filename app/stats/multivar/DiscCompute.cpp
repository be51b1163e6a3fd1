// The numerical core of DISC: priors, means and the covariance factors built one
// row at a time (DISCSTAT) with their screen (DISCCOLL), the linear (DISCLIN) and
// quadratic (DISCQUAD) rules with leave-one-out by downdating a copied factor, the
// classification rule and the count tables (DISCTALY).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/GuardedMath.h"
#include "kernels/KernelReports.h"
#include "kernels/LinpackRoutines.h"
#include "kernels/PackedFactor.h"
#include "stats/multivar/DiscState.h"
#include "stats/multivar/steps/MultivarSupport.h"

namespace {


// The screen's bounds, single-precision values as the linear-model screen holds them.
constexpr double kCollinear = static_cast<double>(1.0E-4f);
constexpr double kCorrelated = static_cast<double>(0.01f);
constexpr double kConstant = static_cast<double>(2.0E-7f);
constexpr double kConstantWarning = static_cast<double>(2.0E-6f);
constexpr double kLowSum = static_cast<double>(0.9999f);
constexpr double kHighSum = static_cast<double>(1.0001f);
constexpr double kZeroSum = static_cast<double>(1.0E-6f);

size_t Z(INT4 v) { return static_cast<size_t>(v); }

// Scratch of one run: the rotations of DCHUD and DCHDD (and of a second factor
// updated beside the first), vectors and a factor.
struct Scratch {
  explicit Scratch(INT4 p)
      : c(Z(p)), s(Z(p)), c2(Z(p)), s2(Z(p)), d(Z(p)), e(Z(p)), factor(Z(p) * Z(p)), screen(p) {}
  std::vector<double> c, s, c2, s2, d, e, factor;
  DiscScreenScratch screen;
  double dummy[1] = {0.0};
};

void Singular() { mPutError("Covariance matrix singular"); }

// z'z for R'z = d, d overwritten by z; false (and the error line) when R has a
// zero on its diagonal.
bool Distance(const double* R, INT4 p, double* d, double& value) {
  INT4 info = 0;
  DTRSL(R, p, p, d, 11, info);
  if (info != 0) return Singular(), false;
  value = 0.0;
  for (INT4 k = 0; k < p; ++k) value += d[k] * d[k];
  return true;
}

// R'z = b and R x = b in place, R upper triangular with a nonzero diagonal (the
// order of operations of DTRSL's jobs 11 and 01). The loops over rows call these
// rather than DTRSL, which checks the diagonal and hands control to the window
// system at every call; they hand it over once per block of rows (RowYield).
void ForwardSolve(const double* R, INT4 p, double* b) {
  for (INT4 j = 0; j < p; ++j) {
    const double* col = R + Z(j) * Z(p);
    double dot = 0.0;
    for (INT4 k = 0; k < j; ++k) dot += col[k] * b[k];
    b[j] = (b[j] - dot) / col[j];
  }
}

void BackSolve(const double* R, INT4 p, double* b) {
  for (INT4 j = p - 1; j >= 0; --j) {
    const double* col = R + Z(j) * Z(p);
    b[j] /= col[j];
    for (INT4 k = 0; k < j; ++k) b[k] -= b[j] * col[k];
  }
}

void RowYield(INT4 i) {
  if ((i & 1023) == 1023) KernelYield();
}

// True when R has no zero on its diagonal: the loops over rows test once what
// Distance tests at every row.
bool NonzeroDiagonal(const double* R, INT4 p) {
  for (INT4 k = 0; k < p; ++k)
    if (R[Z(k) + Z(k) * Z(p)] == 0.0) return false;
  return true;
}

// ln |R'R| as the sum of ln R(k, k)^2, so that a determinant beyond the range of
// doubles still has its logarithm.
double LogDeterminant(const double* R, INT4 p) {
  double sum = 0.0;
  for (INT4 k = 0; k < p; ++k) {
    const double rkk = R[Z(k) + Z(k) * Z(p)];
    sum += SAFELOG(rkk * rkk);
  }
  return sum;
}

void Scale(double* R, INT4 p, double divisor) {
  for (size_t e = 0; e < Z(p) * Z(p); ++e) R[e] /= divisor;
}

// S = R'R, both triangles.
void Product(const double* R, INT4 p, double* S) {
  for (INT4 a = 0; a < p; ++a)
    for (INT4 b = a; b < p; ++b) {
      double sum = 0.0;
      for (INT4 k = 0; k <= a; ++k) sum += R[Z(k) + Z(a) * Z(p)] * R[Z(k) + Z(b) * Z(p)];
      S[Z(a) + Z(b) * Z(p)] = S[Z(b) + Z(a) * Z(p)] = sum;
    }
}

// Adds row d to two upper-triangular factors of order p at once, a group's A and the
// pooled B, each exactly as DCHUD adds it (the same rotations in the same order),
// with the rotations of A in cA, sA and of B in cB, sB. Each factor's rotations
// form one chain, every step waiting on the one before; the two chains are
// independent, so that going through them side by side one hides the other's wait.
void AddRowToBoth(double* A, double* B, INT4 p, const double* d, double* cA, double* sA, double* cB, double* sB) {
  for (INT4 j = 0; j < p; ++j) {
    double* a = A + Z(j) * Z(p);
    double* b = B + Z(j) * Z(p);
    double xa = d[j], xb = d[j];
    for (INT4 i = 0; i < j; ++i) {
      const double ta = cA[i] * a[i] + sA[i] * xa;
      xa = cA[i] * xa - sA[i] * a[i];
      a[i] = ta;
      const double tb = cB[i] * b[i] + sB[i] * xb;
      xb = cB[i] * xb - sB[i] * b[i];
      b[i] = tb;
    }
    ROTGEN(a[j], xa, cA[j], sA[j]);
    ROTGEN(b[j], xb, cB[j], sB[j]);
  }
}

double PriorTerm(const DiscRun& r, INT4 j) { return r.priorsGiven ? -2.0 * SAFELOG(r.prior[Z(j)]) : 0.0; }

double X(const DiscRun& r, INT4 i, INT4 k) { return r.x[Z(k)][i]; }

// The screen's message for predictor k (from 0), with its lead-in.
void ScreenMessage(const DiscOptions& o, const DiscRun& r, INT4 k, bool constant, INT4 group, INT4 observation,
                   WorkArea& WORK) {
  if (group == 0 && observation == 0) {
    mPutText("After subtracting group means, ");
    if (!constant) OUTLINE();
  } else if (group == 0) {
    mPutText("After subtracting group means and");
    mPutText(" removing observation");
    OUTINT(observation, 5);
    mPutText(", ");
    OUTLINE();
  } else if (observation != 0) {
    mPutText("After removing observation");
    OUTINT(observation, 5);
    mPutText(", ");
    OUTLINE();
  }
  multivar::Label(o.predictors[Z(k)], WORK);
  mPutText(constant ? "is essentially constant" : "is highly correlated with other predictors");
  if (group != 0) {
    std::string cell = r.label[Z(group - 1)];
    cell.resize(std::max<size_t>(cell.size(), 8), ' ');
    mPutText(" in group ");
    mPutText(cell.c_str());
  }
  OUTLINE();
}

}  // namespace

// DISCCOLL: screens factor F of one covariance matrix; false after a failure (the
// error lines written, the command stopped).
bool mDiscScreen(const DiscOptions& o, const DiscRun& r, const double* F, INT4 group, INT4 observation,
                 WorkArea& WORK) {
  DiscScreenScratch scratch(o.p);
  return mDiscScreen(o, r, F, group, observation, scratch, WORK);
}

DiscScreenScratch::DiscScreenScratch(INT4 p)
    : packed(Z(p) * Z(p + 1) / 2), cdiag(Z(p)), work(Z(p)), ss(Z(p)), status(Z(p)) {}

bool mDiscScreen(const DiscOptions& o, const DiscRun& r, const double* F, INT4 group, INT4 observation,
                 DiscScreenScratch& w, WorkArea& WORK) {
  const INT4 p = o.p;
  for (INT4 j = 0; j < p; ++j)
    for (INT4 i = 0; i <= j; ++i) w.packed[Z(j) * Z(j + 1) / 2 + Z(i)] = F[Z(i) + Z(j) * Z(p)];
  INT4 failing = 0, code = 0;
  const INT4 leading = 0, length = static_cast<INT4>(w.packed.size());
  COLLCHK(leading, p, w.packed.data(), length, kCollinear, kCorrelated, kConstant, kConstantWarning, failing, code,
          w.status.data(), w.cdiag.data(), w.work.data(), w.ss.data());
  if (code != 0) {
    mPutError(" ");
    ScreenMessage(o, r, failing - 1, code == 1, group, observation, WORK);
    mPutText("Calculations for discriminant analysis");
    mPutText(" cannot be done.");
    OUTLINE();
    return false;
  }
  for (INT4 k = 0; k < p; ++k)
    if (w.status[Z(k)] == 3) ScreenMessage(o, r, k, false, group, observation, WORK);
  return true;
}

INT4 mDiscClassify(const double* d, INT4 g, double* prob) {
  INT4 best = 0;
  for (INT4 j = 1; j < g; ++j)
    if (d[j] < d[best]) best = j;
  double sum = 0.0;
  for (INT4 j = 0; j < g; ++j) {
    const double above = d[j] - d[best];
    // The nearest group's own term is e^-0, 1 exactly (a distance that is not a
    // number goes the long way, as before).
    prob[j] = j == best && above == 0.0 ? 1.0 : above > 40.0 ? 0.0 : SAFEEXP(-0.5 * above);
    sum += prob[j];
  }
  for (INT4 j = 0; j < g; ++j) prob[j] /= sum;
  return best + 1;
}

namespace {

bool Priors(const DiscOptions& o, DiscRun& r) {
  r.priorsGiven = !o.priors.empty();
  if (!r.priorsGiven) {
    r.prior.assign(Z(r.g), 1.0 / r.g);
    return true;
  }
  double sum = 0.0;
  for (double v : o.priors) {
    if (!(v > 0.0)) return mPutError("Priors must be positive"), false;
    sum += v;
  }
  if (sum < kLowSum || sum > kHighSum) {
    mPutText("* NOTE * Priors will be normalized to sum ");
    mPutText("to one");
    OUTLINE();
  }
  if (sum <= kZeroSum) return mPutError("Sum of priors is zero"), false;
  r.prior.clear();
  for (double v : o.priors) r.prior.push_back(v / sum);
  return true;
}

void Means(const DiscOptions& o, DiscRun& r) {
  const INT4 p = o.p;
  r.overallMean.assign(Z(p), 0.0);
  r.means.assign(Z(p) * Z(r.g), 0.0);
  for (INT4 i = 0; i < r.n; ++i) {
    const INT4 c = r.group[Z(i)];
    if (c == 0) continue;
    for (INT4 k = 0; k < p; ++k) {
      r.overallMean[Z(k)] += X(r, i, k);
      r.means[Z(k) + Z(c - 1) * Z(p)] += X(r, i, k);
    }
  }
  for (INT4 k = 0; k < p; ++k) r.overallMean[Z(k)] /= r.N;
  for (INT4 j = 0; j < r.g; ++j)
    for (INT4 k = 0; k < p; ++k) r.means[Z(k) + Z(j) * Z(p)] /= r.count[Z(j)];
}

}  // namespace

bool DISCSTAT(const DiscOptions& o, DiscRun& r, WorkArea& WORK) {
  if (!Priors(o, r)) return false;
  Means(o, r);
  const INT4 p = o.p, g = r.g;
  const size_t pp = Z(p) * Z(p);
  r.groupFactor.assign(pp * Z(g), 0.0);
  r.groupCov.assign(pp * Z(g), 0.0);
  r.factor.assign(pp, 0.0);
  r.cov.assign(pp, 0.0);
  Scratch w(p);
  for (INT4 i = 0; i < r.n; ++i) {
    const INT4 c = r.group[Z(i)];
    if (c == 0) continue;
    for (INT4 k = 0; k < p; ++k) w.d[Z(k)] = X(r, i, k) - r.means[Z(k) + Z(c - 1) * Z(p)];
    AddRowToBoth(r.groupFactor.data() + Z(c - 1) * pp, r.factor.data(), p, w.d.data(), w.c.data(), w.s.data(),
                 w.c2.data(), w.s2.data());
    RowYield(i);
  }
  for (INT4 j = 0; j < g; ++j) {
    double* Rj = r.groupFactor.data() + Z(j) * pp;
    Scale(Rj, p, std::sqrt(r.count[Z(j)] - 1.0));
    if (o.method == 2 && !mDiscScreen(o, r, Rj, j + 1, 0, WORK)) return false;
    Product(Rj, p, r.groupCov.data() + Z(j) * pp);
  }
  Scale(r.factor.data(), p, std::sqrt(static_cast<double>(r.N - g)));
  if (!mDiscScreen(o, r, r.factor.data(), 0, 0, WORK)) return false;
  Product(r.factor.data(), p, r.cov.data());
  return !Failed();
}

namespace {

void Allocate(const DiscOptions& o, DiscRun& r) {
  const size_t gn = Z(r.g) * Z(r.n);
  r.D2.assign(gn, 0.0);
  r.P.assign(gn, 0.0);
  r.pred.assign(Z(r.n), 0);
  r.G.assign(Z(r.g) * Z(r.g), 0.0);
  if (o.xval) {
    r.XD2.assign(gn, 0.0);
    r.XP.assign(gn, 0.0);
    r.xpred.assign(Z(r.n), 0);
  }
}

// d = x_i - (n_c m_c - x_i) / (n_c - 1), row i's distance to the mean of its own
// group without it.
void OwnGroupDifference(const DiscRun& r, INT4 p, INT4 i, INT4 c, double* d) {
  const double nc = r.count[Z(c - 1)];
  for (INT4 k = 0; k < p; ++k) {
    const double x = X(r, i, k);
    d[k] = x - (nc * r.means[Z(k) + Z(c - 1) * Z(p)] - x) / (nc - 1.0);
  }
}

// The factor of W without row i: F_W downdated by (x_i - m_c) sqrt(n_c / (n_c - 1)),
// screened, then divided by `divisor`; false after an error.
bool LeaveOut(const DiscOptions& o, const DiscRun& r, const std::vector<double>& FW, INT4 i, INT4 c, INT4 group,
              double divisor, Scratch& w, WorkArea& WORK) {
  const INT4 p = o.p;
  const double nc = r.count[Z(c - 1)];
  const double weight = std::sqrt(nc / (nc - 1.0));
  for (INT4 k = 0; k < p; ++k) w.d[Z(k)] = (X(r, i, k) - r.means[Z(k) + Z(c - 1) * Z(p)]) * weight;
  w.factor = FW;
  INT4 info = 0;
  const INT4 none = 0;
  DCHDD(w.factor.data(), p, p, w.d.data(), w.dummy, p, none, w.dummy, w.dummy, w.c.data(), w.s.data(), info);
  if (info != 0) return mPutError("Cross-validation cannot be done"), false;
  if (!mDiscScreen(o, r, w.factor.data(), group, i + 1, w.screen, WORK)) return false;
  Scale(w.factor.data(), p, divisor);
  return true;
}

// The linear discriminant functions into the function table; false after an error.
bool Functions(const DiscOptions& o, DiscRun& r) {
  const INT4 p = o.p, g = r.g;
  const size_t rows = Z(p) + 1;
  r.functions.assign(rows * Z(g), 0.0);
  std::vector<double> z(Z(p)), inverse = r.factor;
  for (INT4 j = 0; j < g; ++j) {
    const double* mj = r.means.data() + Z(j) * Z(p);
    std::copy(mj, mj + p, z.begin());
    double value = 0.0;
    if (!Distance(r.factor.data(), p, z.data(), value)) return false;
    r.functions[Z(j) * rows + Z(p)] = -0.5 * value + (r.priorsGiven ? SAFELOG(r.prior[Z(j)]) : 0.0);
  }
  double det[2] = {0.0, 0.0};
  DPODI(inverse.data(), p, p, det, 1);
  for (INT4 a = 0; a < p; ++a)
    for (INT4 b = 0; b < a; ++b) inverse[Z(a) + Z(b) * Z(p)] = inverse[Z(b) + Z(a) * Z(p)];
  for (INT4 j = 0; j < g; ++j)
    for (INT4 a = 0; a < p; ++a) {
      double sum = 0.0;
      for (INT4 b = 0; b < p; ++b) sum += inverse[Z(a) + Z(b) * Z(p)] * r.means[Z(b) + Z(j) * Z(p)];
      r.functions[Z(j) * rows + Z(a)] = sum;
    }
  return true;
}

// Resubstitution by the linear rule: with z = R^-T (x_i - overall mean) solved once
// per row and w_j = R^-T (m_j - overall mean) once per group, D2(j, i) = |z - w_j|^2,
// the distance (x_i - m_j)' S^-1 (x_i - m_j); centring on the overall mean keeps the
// difference free of cancellation. False after an error.
bool LinearResubstitution(const DiscOptions& o, DiscRun& r, Scratch& w) {
  const INT4 p = o.p, g = r.g;
  const double* R = r.factor.data();
  std::vector<double> centred(Z(p) * Z(g)), prior(Z(g));
  for (INT4 j = 0; j < g; ++j) {
    double* wj = centred.data() + Z(j) * Z(p);
    for (INT4 k = 0; k < p; ++k) wj[k] = r.means[Z(k) + Z(j) * Z(p)] - r.overallMean[Z(k)];
    double unused = 0.0;
    if (!Distance(R, p, wj, unused)) return false;
    prior[Z(j)] = PriorTerm(r, j);
  }
  for (INT4 i = 0; i < r.n; ++i) {
    if (r.group[Z(i)] == 0) continue;
    for (INT4 k = 0; k < p; ++k) w.d[Z(k)] = X(r, i, k) - r.overallMean[Z(k)];
    ForwardSolve(R, p, w.d.data());
    RowYield(i);
    double* D = r.D2.data() + Z(i) * Z(g);
    for (INT4 j = 0; j < g; ++j) {
      const double* wj = centred.data() + Z(j) * Z(p);
      double sum = 0.0;
      for (INT4 k = 0; k < p; ++k) sum += (w.d[Z(k)] - wj[k]) * (w.d[Z(k)] - wj[k]);
      D[j] = sum + prior[Z(j)];
    }
    r.pred[Z(i)] = mDiscClassify(D, g, r.P.data() + Z(i) * Z(g));
  }
  return true;
}

// Leave-one-out by the linear rule. With R the factor of W, the pooled sums of
// squares and products, row i of group c leaves W - v v', v = (x_i - m_c)
// sqrt(n_c / (n_c - 1)). With y = R^-T v and alpha = 1 - y'y (the downdate fails
// when alpha <= 0), (W - v v')^-1 = W^-1 + W^-1 v v' W^-1 / alpha, so a distance
// b' (W - v v')^-1 b is |a|^2 + (a'y)^2 / alpha with a = R^-T b; and the screen's
// quantities of the downdated factor follow from W's: the column sums of squares
// W_kk - v_k^2 and the diagonal of the inverse C_kk + q_k^2 / alpha, q = R^-1 y.
// One triangular solve per row gives every a: z = R^-T (x_i - overall mean) less
// the group means' images R^-T (m_j - overall mean). A row whose screen is not
// clearly passed (every column's share at least twice the warning bound) takes
// the downdated factor itself (LeaveOut), so that the screen's messages and
// refusals are those of that factor.
class LinearLeaveOut {
 public:
  LinearLeaveOut(const DiscRun& r, INT4 p, const std::vector<double>& FW)
      : r_(r), p_(p), R_(FW), images_(Z(p) * Z(r.g)), inverse_(Z(p)), sums_(Z(p)), z_(Z(p)), y_(Z(p)), q_(Z(p)) {
    for (INT4 j = 0; j < r.g; ++j) {
      double* mj = images_.data() + Z(j) * Z(p);
      for (INT4 k = 0; k < p; ++k) mj[k] = r.means[Z(k) + Z(j) * Z(p)] - r.overallMean[Z(k)];
      ForwardSolve(FW.data(), p, mj);
    }
    std::vector<double> C = FW;
    double det[2] = {0.0, 0.0};
    DPODI(C.data(), p, p, det, 1);
    for (INT4 k = 0; k < p; ++k) {
      inverse_[Z(k)] = C[Z(k) + Z(k) * Z(p)];
      for (INT4 i = 0; i <= k; ++i) sums_[Z(k)] += FW[Z(i) + Z(k) * Z(p)] * FW[Z(i) + Z(k) * Z(p)];
    }
  }

  // Row i's distances to the g groups without it into D (prior terms excluded);
  // false when the row needs the downdated factor.
  bool Distances(INT4 i, INT4 c, double* D) {
    const INT4 p = p_;
    const double nc = r_.count[Z(c - 1)], k = nc / (nc - 1.0), root = std::sqrt(k);
    for (INT4 a = 0; a < p; ++a) z_[Z(a)] = X(r_, i, a) - r_.overallMean[Z(a)];
    ForwardSolve(R_.data(), p, z_.data());
    RowYield(i);
    const double* mc = images_.data() + Z(c - 1) * Z(p);
    double yy = 0.0;
    for (INT4 a = 0; a < p; ++a) {
      y_[Z(a)] = q_[Z(a)] = (z_[Z(a)] - mc[a]) * root;
      yy += y_[Z(a)] * y_[Z(a)];
    }
    const double alpha = 1.0 - yy;
    if (!(alpha > 0.0)) return false;
    BackSolve(R_.data(), p, q_.data());
    for (INT4 a = 0; a < p; ++a) {
      const double v = (X(r_, i, a) - r_.means[Z(a) + Z(c - 1) * Z(p)]) * root;
      const double sum = sums_[Z(a)] - v * v, diagonal = inverse_[Z(a)] + q_[Z(a)] * q_[Z(a)] / alpha;
      if (!(sum > 2.0 * kTinySum && 1.0 / (diagonal * sum) > 2.0 * kCorrelated)) return false;
    }
    const double scale = static_cast<double>(r_.N - r_.g - 1);
    for (INT4 j = 0; j < r_.g; ++j) {
      const double* mj = images_.data() + Z(j) * Z(p);
      const double own = j == c - 1 ? k : 1.0;
      double aa = 0.0, ay = 0.0;
      for (INT4 a = 0; a < p; ++a) {
        const double e = (z_[Z(a)] - mj[a]) * own;
        aa += e * e;
        ay += e * y_[Z(a)];
      }
      D[j] = scale * (aa + ay * ay / alpha);
    }
    return true;
  }

 private:
  static constexpr double kTinySum = 1e-30;  // the screen's all-zero bound
  const DiscRun& r_;
  INT4 p_;
  const std::vector<double>& R_;
  std::vector<double> images_, inverse_, sums_, z_, y_, q_;
};

// Resubstitution by the quadratic rule, every group at once: D2(j, i) = |z|^2 +
// terms[j] for R_j'z = x_i - m_j, with the arithmetic of ForwardSolve and Distance
// for each pair. One row's g solves are independent chains of divisions, so they
// go side by side: the factors and the row's vectors are held with the g groups'
// entries next to one another, element k of group j at k g + j. The caller has
// made sure that every factor's diagonal is nonzero.
void QuadraticResubstitution(DiscRun& r, INT4 p, const std::vector<double>& terms) {
  const INT4 g = r.g;
  const size_t pp = Z(p) * Z(p), G = Z(g);
  std::vector<double> factors(pp * G), means(Z(p) * G), b(Z(p) * G), dot(G);
  for (INT4 j = 0; j < g; ++j) {
    const double* Rj = r.groupFactor.data() + Z(j) * pp;
    for (size_t e = 0; e < pp; ++e) factors[e * G + Z(j)] = Rj[e];
    for (INT4 k = 0; k < p; ++k) means[Z(k) * G + Z(j)] = r.means[Z(k) + Z(j) * Z(p)];
  }
  for (INT4 i = 0; i < r.n; ++i) {
    if (r.group[Z(i)] == 0) continue;
    for (INT4 k = 0; k < p; ++k) {
      const double x = X(r, i, k);
      double* bk = b.data() + Z(k) * G;
      const double* mk = means.data() + Z(k) * G;
      for (size_t j = 0; j < G; ++j) bk[j] = x - mk[j];
    }
    for (INT4 k = 0; k < p; ++k) {
      const double* col = factors.data() + Z(k) * Z(p) * G;
      std::fill(dot.begin(), dot.end(), 0.0);
      for (INT4 m = 0; m < k; ++m) {
        const double* Rm = col + Z(m) * G;
        const double* bm = b.data() + Z(m) * G;
        for (size_t j = 0; j < G; ++j) dot[j] += Rm[j] * bm[j];
      }
      double* bk = b.data() + Z(k) * G;
      const double* Rk = col + Z(k) * G;
      for (size_t j = 0; j < G; ++j) bk[j] = (bk[j] - dot[j]) / Rk[j];
    }
    RowYield(i);
    double* D = r.D2.data() + Z(i) * G;
    std::fill(D, D + G, 0.0);
    for (INT4 k = 0; k < p; ++k) {
      const double* bk = b.data() + Z(k) * G;
      for (size_t j = 0; j < G; ++j) D[j] += bk[j] * bk[j];
    }
    for (size_t j = 0; j < G; ++j) D[j] += terms[j];
  }
}

}  // namespace

bool DISCLIN(const DiscOptions& o, DiscRun& r, WorkArea& WORK) {
  const INT4 p = o.p, g = r.g;
  Allocate(o, r);
  Scratch w(p);
  const double* R = r.factor.data();
  if (!LinearResubstitution(o, r, w)) return false;
  if (o.xval) {
    std::vector<double> FW = r.factor;
    Scale(FW.data(), p, 1.0 / std::sqrt(static_cast<double>(r.N - g)));
    const double divisor = std::sqrt(static_cast<double>(r.N - g - 1));
    LinearLeaveOut fast(r, p, FW);
    for (INT4 i = 0; i < r.n; ++i) {
      const INT4 c = r.group[Z(i)];
      if (c == 0) continue;
      double* D = r.XD2.data() + Z(i) * Z(g);
      if (fast.Distances(i, c, D)) {
        for (INT4 j = 0; j < g; ++j) D[j] += PriorTerm(r, j);
        r.xpred[Z(i)] = mDiscClassify(D, g, r.XP.data() + Z(i) * Z(g));
        continue;
      }
      if (!LeaveOut(o, r, FW, i, c, 0, divisor, w, WORK)) return false;
      std::vector<double>& d = w.e;
      for (INT4 j = 0; j < g; ++j) {
        if (j == c - 1)
          OwnGroupDifference(r, p, i, c, d.data());
        else
          for (INT4 k = 0; k < p; ++k) d[Z(k)] = X(r, i, k) - r.means[Z(k) + Z(j) * Z(p)];
        if (!Distance(w.factor.data(), p, d.data(), D[j])) return false;
        D[j] += PriorTerm(r, j);
      }
      r.xpred[Z(i)] = mDiscClassify(D, g, r.XP.data() + Z(i) * Z(g));
    }
  }
  for (INT4 j = 0; j < g; ++j)
    for (INT4 k = 0; k < g; ++k) {
      for (INT4 a = 0; a < p; ++a) w.d[Z(a)] = r.means[Z(a) + Z(j) * Z(p)] - r.means[Z(a) + Z(k) * Z(p)];
      double& G = r.G[Z(j) + Z(k) * Z(g)];
      if (!Distance(R, p, w.d.data(), G)) return false;
      G += PriorTerm(r, j);
    }
  return Functions(o, r) && !Failed();
}

bool DISCQUAD(const DiscOptions& o, DiscRun& r, WorkArea& WORK) {
  const INT4 p = o.p, g = r.g;
  const size_t pp = Z(p) * Z(p);
  Allocate(o, r);
  Scratch w(p);
  // When every factor's diagonal squares to a positive number, neither the
  // logarithm of a determinant nor a solve can fail: every row's distances to all
  // the groups are formed at once, before the groups' own steps below. Otherwise
  // each group's rows are taken in its own step, so that a failure comes after the
  // messages of the groups before it.
  bool together = true;
  for (INT4 j = 0; j < g && together; ++j)
    for (INT4 k = 0; k < p && together; ++k) {
      const double rkk = r.groupFactor[Z(j) * pp + Z(k) + Z(k) * Z(p)];
      together = rkk * rkk > 0.0;
    }
  if (together) {
    std::vector<double> terms(Z(g));
    for (INT4 j = 0; j < g; ++j) terms[Z(j)] = LogDeterminant(r.groupFactor.data() + Z(j) * pp, p) + PriorTerm(r, j);
    QuadraticResubstitution(r, p, terms);
  }
  for (INT4 j = 0; j < g; ++j) {
    const double* Rj = r.groupFactor.data() + Z(j) * pp;
    const double logDet = LogDeterminant(Rj, p);
    if (Failed()) return false;
    const double* mj = r.means.data() + Z(j) * Z(p);
    // Every row has a distance: the factor's diagonal is tested once, and the
    // distance is Distance's, |z|^2 for R'z = x_i - m_j.
    if (!NonzeroDiagonal(Rj, p)) return Singular(), false;
    const double term = logDet + PriorTerm(r, j);
    for (INT4 i = 0; i < r.n && !together; ++i) {
      if (r.group[Z(i)] == 0) continue;
      for (INT4 k = 0; k < p; ++k) w.d[Z(k)] = X(r, i, k) - mj[k];
      ForwardSolve(Rj, p, w.d.data());
      RowYield(i);
      double D = 0.0;
      for (INT4 k = 0; k < p; ++k) D += w.d[Z(k)] * w.d[Z(k)];
      r.D2[Z(j) + Z(i) * Z(g)] = D + term;
    }
    if (o.xval) {
      std::vector<double> FW(Rj, Rj + pp);
      const double nj = r.count[Z(j)];
      Scale(FW.data(), p, 1.0 / std::sqrt(nj - 1.0));
      const double divisor = std::sqrt(nj - 2.0);
      std::vector<double>& d = w.e;
      for (INT4 i = 0; i < r.n; ++i) {
        const INT4 c = r.group[Z(i)];
        if (c == 0) continue;
        double& XD = r.XD2[Z(j) + Z(i) * Z(g)];
        if (c != j + 1) {
          XD = r.D2[Z(j) + Z(i) * Z(g)];
          continue;
        }
        if (!LeaveOut(o, r, FW, i, c, j + 1, divisor, w, WORK)) return false;
        const double leftLogDet = LogDeterminant(w.factor.data(), p);
        if (Failed()) return false;
        OwnGroupDifference(r, p, i, c, d.data());
        if (!Distance(w.factor.data(), p, d.data(), XD)) return false;
        XD += leftLogDet + PriorTerm(r, j);
      }
    }
    for (INT4 k = 0; k < g; ++k) {
      for (INT4 a = 0; a < p; ++a) w.d[Z(a)] = mj[a] - r.means[Z(a) + Z(k) * Z(p)];
      double& G = r.G[Z(j) + Z(k) * Z(g)];
      if (!Distance(Rj, p, w.d.data(), G)) return false;
      G += logDet + PriorTerm(r, j);
    }
  }
  for (INT4 i = 0; i < r.n; ++i) {
    if (r.group[Z(i)] == 0) continue;
    r.pred[Z(i)] = mDiscClassify(r.D2.data() + Z(i) * Z(g), g, r.P.data() + Z(i) * Z(g));
    if (o.xval) r.xpred[Z(i)] = mDiscClassify(r.XD2.data() + Z(i) * Z(g), g, r.XP.data() + Z(i) * Z(g));
  }
  return !Failed();
}

void DISCTALY(const DiscOptions& o, DiscRun& r) {
  const INT4 g = r.g;
  const auto tally = [&](std::vector<INT4>& table, const std::vector<INT4>& put) {
    table.assign(Z(g) * Z(g), 0);
    for (INT4 t = 0; t < g; ++t) table[Z(t) + Z(t) * Z(g)] = r.count[Z(t)];
    for (INT4 i = 0; i < r.n; ++i) {
      const INT4 t = r.group[Z(i)], k = put[Z(i)];
      if (t == 0 || k == t) continue;
      --table[Z(t - 1) + Z(t - 1) * Z(g)];
      ++table[Z(t - 1) + Z(k - 1) * Z(g)];
    }
  };
  tally(r.C, r.pred);
  if (o.xval) tally(r.XC, r.xpred);
}
