// The contour picture of a mesh: checks, Akima's node derivatives and the walk
// over the cells (see ContourTrace.h; one cell in ContourCell.cpp).
#include "graph/elements/ContourTrace.h"

#include <cstring>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ContourCell.h"
#include "graph/elements/Gridding.h"
#include "graph/engine/EngineAssert.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"

namespace {

size_t At(INT4 oneBased) { return static_cast<size_t>(oneBased - 1); }

// Slopes of a sequence extended by two on each side: entry k + 1 holds slope k
// for k = -1 .. n + 1 (slope k between points k and k + 1).
std::vector<double> ExtendedSlopes(const std::vector<double>& m) {
  const size_t n = m.size() + 1;  // points
  std::vector<double> e(n + 3);
  for (size_t k = 1; k < n; ++k) e[k + 1] = m[k - 1];
  if (n == 2) {
    e[0] = e[1] = e[3] = e[4] = e[2];
    return e;
  }
  e[1] = 2 * e[2] - e[3];                // slope 0
  e[0] = 2 * e[1] - e[2];                // slope -1
  e[n + 1] = 2 * e[n] - e[n - 1];        // slope n
  e[n + 2] = 2 * e[n + 1] - e[n];        // slope n + 1
  return e;
}

// Akima's weights of the slopes left and right of node i (1-based) of an extended
// slope list.
void Weights(const std::vector<double>& e, size_t i, double& left, double& right) {
  const double m1 = e[i - 1], m2 = e[i], m3 = e[i + 1], m4 = e[i + 2];  // slopes i-2 .. i+1
  const double w2 = std::fabs(m4 - m3), w3 = std::fabs(m2 - m1);
  if (w2 + w3 == 0.0) {
    left = right = 0.5;
    return;
  }
  left = w2 / (w2 + w3);
  right = w3 / (w2 + w3);
}

// The error line and message 63 of a sequence that is not strictly increasing.
bool Increasing(std::span<const double> v, INT4 n, const char* identical, const char* outOfSequence) {
  for (INT4 k = 1; k < n; ++k) {
    const double d = v[At(k)] - v[At(k + 1)];
    if (d < 0.0) continue;
    const char* text = d == 0.0 ? identical : outOfSequence;
    mPutError(text);
    REPERR(msg::kSystemError, sev::kSevere);
    return false;
  }
  return true;
}


}  // namespace

ContourNodeSlopes ContourAkimaSlopes(std::span<const double> X, INT4 NX, std::span<const double> Y, INT4 NY,
                                     std::span<const double> Z, INT4 LDZ) {
  const size_t nx = static_cast<size_t>(NX), ny = static_cast<size_t>(NY);
  const auto z = [&](size_t i, size_t j) { return Z[j * static_cast<size_t>(LDZ) + i]; };
  // Extended x slopes of every row, and the weights of every node in x.
  std::vector<std::vector<double>> rowSlopes(ny);
  for (size_t j = 0; j < ny; ++j) {
    std::vector<double> m(nx - 1);
    for (size_t i = 0; i + 1 < nx; ++i) m[i] = (z(i + 1, j) - z(i, j)) / (X[i + 1] - X[i]);
    rowSlopes[j] = ExtendedSlopes(m);
  }
  std::vector<std::vector<double>> columnSlopes(nx);
  for (size_t i = 0; i < nx; ++i) {
    std::vector<double> m(ny - 1);
    for (size_t j = 0; j + 1 < ny; ++j) m[j] = (z(i, j + 1) - z(i, j)) / (Y[j + 1] - Y[j]);
    columnSlopes[i] = ExtendedSlopes(m);
  }
  // Mixed slopes: the y slopes of the extended x slopes, extended in y; entry
  // [k + 1][l + 1] for x slope k and y slope l.
  std::vector<std::vector<double>> mixed(nx + 3);
  for (size_t k = 0; k < nx + 3; ++k) {
    std::vector<double> m(ny - 1);
    for (size_t j = 0; j + 1 < ny; ++j) m[j] = (rowSlopes[j + 1][k] - rowSlopes[j][k]) / (Y[j + 1] - Y[j]);
    mixed[k] = ExtendedSlopes(m);
  }
  ContourNodeSlopes s;
  s.zx.assign(nx * ny, 0.0);
  s.zy.assign(nx * ny, 0.0);
  s.zxy.assign(nx * ny, 0.0);
  for (size_t j = 0; j < ny; ++j)
    for (size_t i = 0; i < nx; ++i) {
      double xl = 0, xr = 0, yb = 0, ya = 0;
      Weights(rowSlopes[j], i + 1, xl, xr);
      Weights(columnSlopes[i], j + 1, yb, ya);
      // Node i (0-based) lies between x slopes i - 1 (left) and i (right), at
      // entries i + 1 and i + 2 of the extended lists.
      s.zx[j * nx + i] = xl * rowSlopes[j][i + 1] + xr * rowSlopes[j][i + 2];
      s.zy[j * nx + i] = yb * columnSlopes[i][j + 1] + ya * columnSlopes[i][j + 2];
      s.zxy[j * nx + i] = xl * yb * mixed[i + 1][j + 1] + xr * yb * mixed[i + 2][j + 1] +
                          xl * ya * mixed[i + 1][j + 2] + xr * ya * mixed[i + 2][j + 2];
    }
  return s;
}

void GCONTSRF(std::span<const double> X, INT4 NX, std::span<const double> Y, INT4 NY, std::span<const double> Z,
              INT4 LDZ, std::span<const double> LEVELS, std::span<const INT4> BANDS, INT4 NLEV, INT4 MODE,
              ContourPieces& out) {
  if (NX < 2) {
    mGraphAssert("GCONTCAL", "245200");
    return;
  }
  if (NY < 2) {
    mGraphAssert("GCONTCAL", "245400");
    return;
  }
  if (!Increasing(X, NX, "Identical X values.", "X values out of sequence.")) return;
  if (!Increasing(Y, NY, "Identical Y values.", "Y values out of sequence.")) return;
  if (NLEV < 1) {
    mGraphAssert("GCONTCAL", "248400");
    return;
  }
  if (!Increasing(LEVELS, NLEV, "Identical Z values.", "Z values out of sequence.")) return;
  const ContourNodeSlopes s = ContourAkimaSlopes(X, NX, Y, NY, Z, LDZ);
  const size_t nx = static_cast<size_t>(NX);
  ContourCellState state;
  // Corner k (0-based) of cell (i, j) is node (i - di[k], j - dj[k]).
  static constexpr size_t di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
  for (size_t j = 1; j < static_cast<size_t>(NY); ++j) {
    state.previousSide2.clear();
    for (size_t i = 1; i < nx; ++i) {
      if (GraphComputationFault()) return;
      ContourCorners c;
      for (int k = 0; k < 4; ++k) {
        const size_t ni = i - di[k], nj = j - dj[k];
        c.x[k] = X[ni];
        c.y[k] = Y[nj];
        c.z[k] = Z[nj * static_cast<size_t>(LDZ) + ni];
        c.zx[k] = s.zx[nj * nx + ni];
        c.zy[k] = s.zy[nj * nx + ni];
        c.zxy[k] = s.zxy[nj * nx + ni];
      }
      GCCELL(c, LEVELS, BANDS, NLEV, MODE, i == 1, state, out);
      if (state.stop || Failed() || GraphComputationFault()) return;
    }
    GCQFLUSH(BANDS, state, out);
    if (GraphComputationFault()) return;
  }
}
