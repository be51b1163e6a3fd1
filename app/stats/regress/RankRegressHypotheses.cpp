// RREG's hypothesis tests (RRHYPO): each matrix H states H (b_2..b_p) = 0 and is
// tested by refitting the model reduced to the null space of H0 = [0 | H]
// (RRREDUCE, RRECHEL) and comparing dispersions, or by quadratic forms (QFORMH);
// and their tables (RRANOVA).
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "stats/regress/QuadraticForm.h"
#include "stats/regress/RankRegress.h"
#include "stats/regress/RegressRoutines.h"
#include "worksheet/VariableRef.h"

namespace {

size_t Z(INT4 i) { return static_cast<size_t>(i - 1); }
INT4 Packed(INT4 i, INT4 j) { return j * (j - 1) / 2 + i - 1; }

// H0 = [0 | H], r x p, column after column.
std::vector<double> FullWidth(const RankRegState& s, INT4 matrix, INT4& r) {
  const INT4 p = s.coefCount;
  r = mFGetRCRowCt(VT_MAT, matrix, 0);
  const double* h = mWorkArea().Words(mFGetRCAddress(VT_MAT, matrix, 0) + 1);
  std::vector<double> h0(static_cast<size_t>(r * p), 0.0);
  for (INT4 j = 2; j <= p; ++j)
    for (INT4 i = 1; i <= r; ++i) h0[Z(i) + Z(j) * static_cast<size_t>(r)] = h[Z(i) + Z(j - 1) * static_cast<size_t>(r)];
  return h0;
}

// RRECHEL: the columns of M (p x c) brought to reduced column echelon form; an
// entry within rounding of the column's largest counts as zero.
void RRECHEL(std::vector<double>& M, INT4 p, INT4 c) {
  auto at = [&](INT4 i, INT4 j) -> double& { return M[Z(i) + Z(j) * static_cast<size_t>(p)]; };
  double largest = 0.0;
  for (double v : M) largest = std::max(largest, std::fabs(v));
  const double negligible = 1e-12 * largest;
  INT4 row = 1;
  for (INT4 col = 1; col <= c && row <= p; ++col) {
    INT4 pivotRow = 0, pivotCol = 0;
    for (INT4 i = row; i <= p && pivotRow == 0; ++i)
      for (INT4 j = col; j <= c; ++j)
        if (std::fabs(at(i, j)) > negligible) {
          pivotRow = i, pivotCol = j;
          break;
        }
    if (pivotRow == 0) return;
    for (INT4 i = 1; i <= p; ++i) std::swap(at(i, col), at(i, pivotCol));
    const double pivot = at(pivotRow, col);
    if (pivot != 1.0)
      for (INT4 i = 1; i <= p; ++i) at(i, col) /= pivot;
    at(pivotRow, col) = 1.0;
    for (INT4 j = 1; j <= c; ++j) {
      if (j == col) continue;
      const double f = at(pivotRow, j);
      if (f == 0.0) continue;
      for (INT4 i = 1; i <= p; ++i) at(i, j) -= f * at(i, col);
      at(pivotRow, j) = 0.0;
    }
    row = pivotRow + 1;
  }
}

// RRREDUCE: the null-space basis of H0 (into s.basis, p x pRed), the reduced
// factor, its residual norm and least-squares coefficients; false when H0 is not
// of full rank. The basis comes from plane rotations of H0's columns that leave
// H0 basis = [L | 0] with L lower triangular.
bool RRREDUCE(RankRegState& s, const std::vector<double>& h0, INT4 r, double& rhoRed, std::vector<double>& bRed) {
  const INT4 p = s.coefCount;
  std::vector<double> w = h0, q(static_cast<size_t>(p * p), 0.0);
  for (INT4 i = 1; i <= p; ++i) q[Z(i) + Z(i) * static_cast<size_t>(p)] = 1.0;
  auto rotate = [&](std::vector<double>& m, INT4 rows, INT4 a, INT4 b, double c, double sn) {
    for (INT4 i = 1; i <= rows; ++i) {
      double& u = m[Z(i) + Z(a) * static_cast<size_t>(rows)];
      double& v = m[Z(i) + Z(b) * static_cast<size_t>(rows)];
      const double nu = c * u + sn * v;
      v = c * v - sn * u;
      u = nu;
    }
  };
  for (INT4 i = 1; i <= r; ++i)
    for (INT4 j = i + 1; j <= p; ++j) {
      double a = w[Z(i) + Z(i) * static_cast<size_t>(r)], b = w[Z(i) + Z(j) * static_cast<size_t>(r)], c = 1.0, sn = 0.0;
      if (b == 0.0) continue;
      ROTGEN(a, b, c, sn);
      rotate(w, r, i, j, c, sn);
      rotate(q, p, i, j, c, sn);
    }
  // The full-rank test on L' (packed upper triangle).
  std::vector<double> lt(static_cast<size_t>(r * (r + 1) / 2));
  for (INT4 j = 1; j <= r; ++j)
    for (INT4 i = 1; i <= j; ++i) lt[static_cast<size_t>(Packed(i, j))] = w[Z(j) + Z(i) * static_cast<size_t>(r)];
  INT4 flag = 0;
  SINGCHK(lt.data(), static_cast<INT4>(lt.size()), r, flag);
  if (flag != 0) return false;
  const INT4 c = p - r;
  s.pRed = c;
  s.basis.assign(q.begin() + static_cast<std::ptrdiff_t>(r) * p, q.end());
  RRECHEL(s.basis, p, c);
  // The reduced factor from the rows of R M with qty as responses.
  const INT4 lr = c * (c + 1) / 2;
  s.redR.assign(static_cast<size_t>(lr), 0.0);
  std::vector<double> zRed(static_cast<size_t>(c), 0.0), row(static_cast<size_t>(c)), cs(row.size()), sn(row.size());
  rhoRed = s.factor.rho;
  for (INT4 i = 1; i <= p; ++i) {
    for (INT4 j = 1; j <= c; ++j) {
      double sum = 0.0;
      for (INT4 l = i; l <= p; ++l) sum += s.factor.R[static_cast<size_t>(Packed(i, l))] * s.basis[Z(l) + Z(j) * static_cast<size_t>(p)];
      row[Z(j)] = sum;
    }
    CHUPD1(s.redR.data(), lr, c, row.data(), zRed.data(), s.factor.Z[Z(i)], rhoRed, cs.data(), sn.data());
  }
  double total = rhoRed * rhoRed;
  for (double z : zRed) total += z * z;
  if (1e-12 * 1e-12 * total >= rhoRed * rhoRed) rhoRed = 0.0;
  bRed = zRed;
  INT4 info = 0;
  TRISOL(1, s.redR.data(), lr, c, bRed.data(), info);
  std::vector<double> inverse = s.redR;
  PPINV(inverse.data(), lr, c);
  s.redCdiag.assign(static_cast<size_t>(c), 0.0);
  for (INT4 j = 1; j <= c; ++j) s.redCdiag[Z(j)] = inverse[static_cast<size_t>(Packed(j, j))];
  return true;
}

// RRLCOMB: the reduced model's slopes as combinations of the predictors, one
// column per "LC" row of the reduced history (basis columns 2..pRed; the first
// basis column is the constant's own direction, which no slope touches). Blocks
// as wide as the line allows; one number of decimals for the whole table, those
// showing its largest entry with 5 significant digits, at most 4.
void RRLCOMB(const RankRegState& s, WorkArea& WORK) {
  const INT4 p = s.coefCount, k = s.pRed - 1;
  double largest = 0.0;
  for (INT4 c = 2; c <= s.pRed; ++c)
    for (INT4 i = 2; i <= p; ++i) largest = std::max(largest, std::fabs(s.basis[Z(i) + Z(c) * static_cast<size_t>(p)]));
  const INT4 decimals = std::min<INT4>(4, regress::Decimals(largest, 5));
  const INT4 perBlock = std::max<INT4>(1, (mOutputLine().OutputWidth - 10) / 11);
  OUTLINE();
  mPutText("Linear combinations of the predictors in the reduced model");
  for (INT4 first = 1; first <= k; first += perBlock) {
    const INT4 last = std::min(k, first + perBlock - 1);
    OUTPAGE(p + 1);
    OUTLINE();
    OUTSKIP(10);
    for (INT4 j = first; j <= last; ++j) {
      OUTSKIP(1);
      mPutText("LC....");
      OUTINT(j, 4);
    }
    OUTLINE();
    for (INT4 i = 2; i <= p; ++i) {
      OUTSKIP(2);
      rankreg::Label(s.predictors[Z(i - 1)], WORK);
      for (INT4 j = first; j <= last; ++j) {
        OUTSKIP(1);
        OUTREAL(s.basis[Z(i) + Z(j + 1) * static_cast<size_t>(p)], 10, decimals);
      }
      OUTLINE();
    }
  }
}

void ReducedTests(RankRegState& s, WorkArea& WORK) {
  const INT4 m = mRankRows(s);
  for (size_t h = 0; h < s.hypMatrix.size(); ++h) {
    INT4 r = 0;
    const std::vector<double> h0 = FullWidth(s, s.hypMatrix[h], r);
    double rhoRed = 0.0;
    std::vector<double> bRed;
    if (!RRREDUCE(s, h0, r, rhoRed, bRed)) {
      s.hypStatus[h] = -2;
      continue;
    }
    s.hypLS[h] = rhoRed * rhoRed;
    s.redS = rhoRed / std::sqrt(static_cast<double>(m - s.pRed));
    double D = 0.0;
    INT4 status = 0;
    RRITER(s, static_cast<INT4>(h + 1), bRed, D, status);
    s.hypRank[h] = D;
    s.hypStatus[h] = status;
    if (mErrorCount() > 0) return;
    if (s.stepLevel == 2 && s.pRed != 1) RRLCOMB(s, WORK);
  }
}

void QuadraticForms(RankRegState& s) {
  const INT4 p = s.coefCount;
  const INT4 lr = static_cast<INT4>(s.factor.R.size());
  for (size_t h = 0; h < s.hypMatrix.size(); ++h) {
    INT4 r = 0;
    const std::vector<double> h0 = FullWidth(s, s.hypMatrix[h], r);
    std::vector<double> lt(static_cast<size_t>(p * r));
    for (INT4 i = 1; i <= r; ++i)
      for (INT4 j = 1; j <= p; ++j) lt[Z(j) + Z(i) * static_cast<size_t>(p)] = h0[Z(i) + Z(j) * static_cast<size_t>(r)];
    INT4 flag = 0;
    QFORMH(s.factor.R.data(), lr, lt.data(), p, r, s.beta.data(), s.hypRank[h], flag);
    s.hypStatus[h] = flag;
    QFORMH(s.factor.R.data(), lr, lt.data(), p, r, s.lsBeta.data(), s.hypLS[h], flag);
  }
}


// One table row: label, the two values (or one), r, the denominator, m - p, F.
void Row(const char* label, const double* first, const double* second, INT4 valueDecimals, INT4 r, double den,
         INT4 denDecimals, INT4 dfe, double F, bool quad) {
  mPutText(label);
  OUTREAL(*first, 10, valueDecimals);
  if (second != nullptr) {
    OUTSKIP(2);
    OUTREAL(*second, 10, valueDecimals);
    OUTSKIP(1);
  } else {
    OUTSKIP(1);
  }
  OUTINT(r, 3);
  OUTSKIP(quad ? 2 : 1);
  OUTREAL(den, 10, denDecimals);
  OUTSKIP(1);
  OUTINT(dfe, 4);
  OUTSKIP(5);
  OUTREAL(F, 7, 2);
  OUTLINE();
}

double Ratio(double num, double den) { return den == 0.0 ? kMissingValue : num / den; }

}  // namespace

void RRHYPO(RankRegState& s, WorkArea& WORK) {
  const size_t count = s.hypMatrix.size();
  s.hypRank.assign(count, 0.0);
  s.hypLS.assign(count, 0.0);
  s.hypStatus.assign(count, 0);
  if (s.predictorRemoved) {
    s.hypStatus[0] = -3;
    return;
  }
  if (s.quadForm == 1) {
    QuadraticForms(s);
    return;
  }
  ReducedTests(s, WORK);
  RRDISP(s, 0, s.beta);
}

void RRANOVA(const RankRegState& s, WorkArea& WORK) {
  if (s.hypStatus.empty()) return;
  if (s.hypStatus[0] == -3) {
    OUTLINE();
    mPutText("* NOTE * One or more predictors dropped. No hypotheses tested.");
    OUTFLUSH();
    return;
  }
  const INT4 m = mRankRows(s), p = s.coefCount, dfe = m - p;
  const double rho2 = s.factor.rho * s.factor.rho;
  const double denR = s.quadForm == 1 ? s.tau * s.tau : s.tau / 2.0;
  const double denL = rho2 / dfe;
  const INT4 denDecimals = std::max(regress::Decimals(denR, 4), regress::Decimals(denL, 4));
  for (size_t h = 0; h < s.hypMatrix.size(); ++h) {
    const INT4 status = s.hypStatus[h];
    const INT4 r = mFGetRCRowCt(VT_MAT, s.hypMatrix[h], 0);
    OUTLINE();
    OUTPAGE(status == -2 ? 2 : 5);
    mPutText("ANOVA for hypothesis matrix ");
    char label[9] = "        ";
    VARLBL(VT_MAT, s.hypMatrix[h], FSTRING{label, 8}, 0, 8, 1, -1, WORK, WORK);
    mPutText(std::string_view(label, 8));
    if (status == -2) {
      OUTLINE();
      mPutText("Hypothesis matrix not full rank - not tested");
      OUTLINE();
      continue;
    }
    if (s.fullStatus == -1 || status == -1) mPutText(" ** Iterations did not converge **");
    OUTLINE();
    if (s.quadForm == 1) {
      const INT4 d = std::max(regress::Decimals(s.hypRank[h], 4), regress::Decimals(s.hypLS[h], 4));
      mPutText("          Quad form  DF     F Denom   DF    Approx F");
      OUTLINE();
      Row("Rank     ", &s.hypRank[h], nullptr, d, r, denR, denDecimals, dfe, Ratio(s.hypRank[h], r * s.tau * s.tau), true);
      Row("Least-Sq ", &s.hypLS[h], nullptr, d, r, denL, denDecimals, dfe, Ratio(s.hypLS[h], r * denL), true);
      continue;
    }
    const INT4 d = std::max(regress::Decimals(s.hypRank[h] - s.dispersion, 4), regress::Decimals(s.hypLS[h] - rho2, 4));
    OUTSKIP(15);
    mPutText("Dispersion");
    OUTLINE();
    mPutText("         Reduced model  Full model  DF    F Denom   DF    Approx F");
    OUTLINE();
    Row("Rank     ", &s.hypRank[h], &s.dispersion, d, r, denR, denDecimals, dfe,
        Ratio(s.hypRank[h] - s.dispersion, r * denR), false);
    Row("Least-sq ", &s.hypLS[h], &rho2, d, r, denL, denDecimals, dfe, Ratio(s.hypLS[h] - rho2, r * denL), false);
  }
}
