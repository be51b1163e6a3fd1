// QFORMH (see QuadraticForm.h): v = L c; each row l_i of L solved through R' z_i = l_i';
// the D x D factor F of Z Z' = L (R'R)^-1 L' built by adding the P columns of Z as
// rows; then Q = |w|^2 with F' w = v.
#include "stats/regress/QuadraticForm.h"

#include <vector>

#include "kernels/PackedFactor.h"

void QFORMH(const double* R, const INT4& LR, const double* LT, const INT4& P, const INT4& D, const double* C, double& Q,
            INT4& FLAG) {
  const size_t p = static_cast<size_t>(P), d = static_cast<size_t>(D);
  std::vector<double> v(d, 0.0), z(p * d);
  for (size_t i = 0; i < d; ++i) {
    for (size_t l = 0; l < p; ++l) {
      v[i] += LT[l + i * p] * C[l];
      z[l + i * p] = LT[l + i * p];
    }
    INT4 info = 0;
    TRISOL(2, R, LR, P, z.data() + i * p, info);
  }
  const INT4 lf = D * (D + 1) / 2;
  std::vector<double> F(static_cast<size_t>(lf), 0.0), row(d), cs(d), sn(d), unused(d, 0.0);
  double rho = 0.0;
  for (size_t l = 0; l < p; ++l) {
    for (size_t i = 0; i < d; ++i) row[i] = z[l + i * p];
    CHUPD1(F.data(), lf, D, row.data(), unused.data(), 0.0, rho, cs.data(), sn.data());
  }
  SINGCHK(F.data(), lf, D, FLAG);
  Q = 0.0;
  if (FLAG != 0) return;
  INT4 info = 0;
  TRISOL(2, F.data(), lf, D, v.data(), info);
  for (double w : v) Q += w * w;
}
