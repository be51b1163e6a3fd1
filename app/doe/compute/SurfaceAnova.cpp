// The analysis of variance of the response-surface regression by term groups (see
// SurfaceFit.h).
#include <algorithm>
#include <vector>

#include "doe/compute/SurfaceFit.h"
#include "kernels/PackedFactor.h"

namespace {

size_t At(INT4 j, INT4 c) { return static_cast<size_t>(c) * static_cast<size_t>(c - 1) / 2 + static_cast<size_t>(j) - 1; }

// The inverse of a packed upper-triangular matrix, by back substitution.
std::vector<double> Inverse(const std::vector<double>& U, INT4 p) {
  std::vector<double> V(U.size(), 0.0);
  for (INT4 c = 1; c <= p; ++c) {
    V[At(c, c)] = 1.0 / U[At(c, c)];
    for (INT4 j = c - 1; j >= 1; --j) {
      double s = 0.0;
      for (INT4 l = j + 1; l <= c; ++l) s += U[At(j, l)] * V[At(l, c)];
      V[At(j, c)] = -s / U[At(j, j)];
    }
  }
  return V;
}

// The kind of model column c: 1 constant or block, 2 linear, 3 square, 4 interaction.
INT4 Kind(const SurfaceFitData& d, INT4 c) {
  const INT4 blockColumns = d.B > 0 ? d.B - 1 : 0;
  if (c <= 1 + blockColumns) return 1;
  const size_t t = static_cast<size_t>(c - 2 - blockColumns);
  return d.second[t] == 0 ? 2 : d.second[t] == d.first[t] ? 3 : 4;
}

}  // namespace

SurfaceAnova RSANOVSS(const SurfaceFitData& d, const SurfaceFit& fit, INT4 pureDf, const std::vector<double>& pureSS) {
  const INT4 p = fit.p, r = static_cast<INT4>(fit.rho.size());
  const bool blocks = d.B > 1;
  bool squares = false, interactions = false;
  for (INT4 c = 2; c <= p; ++c) {
    squares = squares || Kind(d, c) == 3;
    interactions = interactions || Kind(d, c) == 4;
  }
  SurfaceAnova a;
  const INT4 K = (blocks ? 1 : 0) + 1 + (squares ? 1 : 0) + (interactions ? 1 : 0);
  a.K = K;
  const auto rowOf = [&](INT4 kind) {
    if (kind == 1) return 1;
    if (kind == 2) return blocks ? 2 : 1;
    if (kind == 3) return blocks ? 3 : 2;
    return K;
  };
  const size_t rows = static_cast<size_t>(K) + 4;
  const INT4 totalDf = static_cast<INT4>(d.responses[0].size()) - 1;
  a.df.assign(rows, 0);
  a.df[static_cast<size_t>(K)] = a.df[static_cast<size_t>(K + 3)] = totalDf;
  a.df[static_cast<size_t>(K + 2)] = pureDf;
  a.seq.assign(static_cast<size_t>(r), std::vector<double>(rows, 0.0));
  a.adj = a.seq;
  for (INT4 c = 2; c <= p; ++c) {
    const size_t g = static_cast<size_t>(rowOf(Kind(d, c)) - 1);
    ++a.df[g];
    --a.df[static_cast<size_t>(K)];
    for (INT4 m = 0; m < r; ++m) {
      const double z = fit.Z[static_cast<size_t>(m) * static_cast<size_t>(p) + static_cast<size_t>(c - 1)];
      a.seq[static_cast<size_t>(m)][g] += z * z;
    }
  }
  a.df[static_cast<size_t>(K + 1)] = a.df[static_cast<size_t>(K)] - pureDf;

  // The factor of the model columns in data units: R T^-1, sharing the rotated responses.
  const std::vector<double> Tinv = Inverse(RSTRANSM(d, fit), p);
  std::vector<double> Rx(fit.R.size(), 0.0);
  for (INT4 c = 1; c <= p; ++c)
    for (INT4 i = 1; i <= c; ++i) {
      double s = 0.0;
      for (INT4 l = i; l <= c; ++l) s += fit.R[At(i, l)] * Tinv[At(l, c)];
      Rx[At(i, c)] = s;
    }
  std::vector<double> C(static_cast<size_t>(p) + 1), S(static_cast<size_t>(p) + 1);
  for (INT4 g = 1; g <= K; ++g) {
    const INT4 df = a.df[static_cast<size_t>(g - 1)];
    if (df <= 0) continue;
    // The group's columns moved, from the last backwards, to the end of the block.
    std::vector<double> R = Rx, Z = fit.Z;
    static constexpr INT4 kFirstToEnd = 2, kOne = 1;
    for (INT4 c = p; c >= 2; --c)
      if (rowOf(Kind(d, c)) == g && c < p)
        CHSHFT(kFirstToEnd, c, p, kOne, R.data(), static_cast<INT4>(R.size()), p, Z.data(), r, C.data(), S.data());
    for (INT4 m = 0; m < r; ++m)
      for (INT4 c = p - df + 1; c <= p; ++c) {
        const double z = Z[static_cast<size_t>(m) * static_cast<size_t>(p) + static_cast<size_t>(c - 1)];
        a.adj[static_cast<size_t>(m)][static_cast<size_t>(g - 1)] += z * z;
      }
  }
  for (INT4 m = 0; m < r; ++m) {
    std::vector<double>& seq = a.seq[static_cast<size_t>(m)];
    const double pure = pureSS.empty() ? 0.0 : pureSS[static_cast<size_t>(m)];
    double residual = fit.rho[static_cast<size_t>(m)] * fit.rho[static_cast<size_t>(m)];
    double total = residual;
    for (INT4 g = 0; g < K; ++g) total += seq[static_cast<size_t>(g)];
    if (residual < total * 1e-24) residual = 0.0;
    seq[static_cast<size_t>(K)] = residual;
    seq[static_cast<size_t>(K + 1)] = residual - pure;
    seq[static_cast<size_t>(K + 2)] = pure;
    seq[static_cast<size_t>(K + 3)] = total;
    std::vector<double>& adj = a.adj[static_cast<size_t>(m)];
    for (size_t g = static_cast<size_t>(K); g < rows; ++g) adj[g] = seq[g];
    const double scale = fit.responseScale[static_cast<size_t>(m)] * fit.responseScale[static_cast<size_t>(m)];
    for (size_t g = 0; g < rows; ++g) seq[g] *= scale, adj[g] *= scale;
  }
  return a;
}
