// The analysis of variance of the response-surface regression by term groups (see
// SurfaceFit.h).
#include <algorithm>
#include <cstring>
#include <vector>

#include "doe/compute/SurfaceFit.h"
#include "interp/InternalCheck.h"
#include "kernels/PackedFactor.h"

namespace {

// Position of row j, column c (both from 1, j <= c) in an upper triangle packed column by column:
// column c starts after the c(c-1)/2 entries of the columns before it. At(2, 3) is 3 + 2 - 1 = 4,
// the fifth stored value.
size_t At(INT4 j, INT4 c) { return static_cast<size_t>(c) * static_cast<size_t>(c - 1) / 2 + static_cast<size_t>(j) - 1; }

// An internal check of this module failed: the line and message 63 (the command is
// abandoned).
void Assertion(const char* location) {
  char module[] = "RESPSURF";
  // Six characters and a terminating zero: the copy below takes exactly six, so location must hold
  // at least that many.
  char where[7] = {};
  std::memcpy(where, location, 6);
  OUTASSERT(FSTRING{module, 8}, 8, FSTRING{where, 6}, 6);
}

}  // namespace

// Finds Rx with Rx T = R one row at a time: row i of Rx, stood up as a column, solves the
// transposed system with row i of R on the right. All three are packed upper triangles, and only
// the leading pe columns of R are used.
bool RSTRANSR(const std::vector<double>& R, const std::vector<double>& T, INT4 pe, std::vector<double>& Rx) {
  Rx.assign(At(pe, pe) + 1, 0.0);
  const INT4 lt = static_cast<INT4>(T.size());
  std::vector<double> x(static_cast<size_t>(pe));
  static constexpr INT4 kTransposed = 2;
  for (INT4 i = 1; i <= pe; ++i) {
    std::fill(x.begin(), x.end(), 0.0);
    for (INT4 c = i; c <= pe; ++c) x[static_cast<size_t>(c - 1)] = R[At(i, c)];
    INT4 info = 0;
    TRISOL(kTransposed, T.data(), lt, pe, x.data(), info);
    if (info != 0) return Assertion("302500"), false;
    // Forward substitution keeps the leading zeros of the right side, so a nonzero before place i
    // means the result is not triangular and could not be packed.
    for (INT4 c = 1; c < i; ++c)
      if (x[static_cast<size_t>(c - 1)] != 0.0) return Assertion("302900"), false;
    for (INT4 c = i; c <= pe; ++c) Rx[At(i, c)] = x[static_cast<size_t>(c - 1)];
  }
  return true;
}

SurfaceAnova RSANOVSS(const SurfaceFitData& d, const SurfaceFit& fit, INT4 pureDf, const std::vector<double>& pureSS) {
  const INT4 pe = fit.pe, r = static_cast<INT4>(fit.rho.size());
  const bool blocks = d.B > 1;
  // The groups of the model as written, whether or not the screening kept their columns.
  const std::vector<INT4> kinds = RSTERMKIND(d);
  const bool squares = std::count(kinds.begin(), kinds.end(), kRsSquare) > 0;
  const bool interactions = std::count(kinds.begin(), kinds.end(), kRsInteraction) > 0;
  SurfaceAnova a;
  // The linear group is counted even when it has no columns, so K runs from 1 to 4.
  const INT4 K = (blocks ? 1 : 0) + 1 + (squares ? 1 : 0) + (interactions ? 1 : 0);
  a.K = K;
  // Table row, from 1, of a term kind. With blocks, squares and interactions K is 4 and the rows
  // are 1 blocks, 2 linear, 3 squares, 4 interactions; without squares the interactions move up to
  // row 3, which is again K.
  const auto rowOf = [&](INT4 kind) {
    if (kind == kRsConstant) return 1;
    if (kind == kRsLinear) return blocks ? 2 : 1;
    if (kind == kRsSquare) return blocks ? 3 : 2;
    return K;
  };
  // The kind of the column at place c of the factor.
  const auto kindAt = [&fit](INT4 c) { return fit.status[static_cast<size_t>(fit.order[static_cast<size_t>(c - 1)] - 1)]; };
  // After the K group rows come residual, lack of fit, pure error and total, at indices K to K +
  // 3.
  const size_t rows = static_cast<size_t>(K) + 4;
  const INT4 totalDf = static_cast<INT4>(d.responses[0].size()) - 1;
  a.df.assign(rows, 0);
  a.df[static_cast<size_t>(K)] = a.df[static_cast<size_t>(K + 3)] = totalDf;
  a.df[static_cast<size_t>(K + 2)] = pureDf;
  a.seq.assign(static_cast<size_t>(r), std::vector<double>(rows, 0.0));
  a.adj = a.seq;
  // Starts at 2 because the first column is the constant, already taken out of the total's degrees
  // of freedom. Each further column moves one degree from the residual to its group.
  for (INT4 c = 2; c <= pe; ++c) {
    const size_t g = static_cast<size_t>(rowOf(kindAt(c)) - 1);
    ++a.df[g];
    --a.df[static_cast<size_t>(K)];
    for (INT4 m = 0; m < r; ++m) a.seq[static_cast<size_t>(m)][g] += fit.Rotated(static_cast<size_t>(m), c) * fit.Rotated(static_cast<size_t>(m), c);
  }
  a.df[static_cast<size_t>(K + 1)] = a.df[static_cast<size_t>(K)] - pureDf;

  // The factor of the estimable model columns in data units: R T^-1, sharing the
  // rotated responses.
  std::vector<double> Rx;
  // T is triangular, so the leading columns span the same spaces as before and the rotated
  // responses still hold; the sequential sums above need no second pass.
  if (!RSTRANSR(fit.R, fit.T, pe, Rx)) return a;
  std::vector<double> Ze(static_cast<size_t>(pe) * static_cast<size_t>(r));
  for (INT4 m = 0; m < r; ++m)
    for (INT4 c = 1; c <= pe; ++c)
      Ze[static_cast<size_t>(m) * static_cast<size_t>(pe) + static_cast<size_t>(c - 1)] = fit.Rotated(static_cast<size_t>(m), c);
  std::vector<double> C(static_cast<size_t>(pe) + 1), S(static_cast<size_t>(pe) + 1);
  for (INT4 g = 1; g <= K; ++g) {
    const INT4 df = a.df[static_cast<size_t>(g - 1)];
    // A group whose columns were all screened out keeps its zeros.
    if (df <= 0) continue;
    // The group's columns moved, from the last backwards, to the end of the block.
    std::vector<double> R = Rx, Z = Ze;
    static constexpr INT4 kFirstToEnd = 2, kOne = 1;
    // Going backwards, a shift at c renumbers only the places after c, so kindAt still fits the
    // places to come. With pe = 5 and the group at 3 and 4, the order becomes 1 2 3 5 4, then 1 2
    // 5 4 3.
    for (INT4 c = pe; c >= 2; --c)
      if (rowOf(kindAt(c)) == g && c < pe)
        CHSHFT(kFirstToEnd, c, pe, kOne, R.data(), static_cast<INT4>(R.size()), pe, Z.data(), r, C.data(), S.data());
    // With the group last, its df rotated values hold what it adds to a model that already has the
    // other groups.
    for (INT4 m = 0; m < r; ++m)
      for (INT4 c = pe - df + 1; c <= pe; ++c) {
        const double z = Z[static_cast<size_t>(m) * static_cast<size_t>(pe) + static_cast<size_t>(c - 1)];
        a.adj[static_cast<size_t>(m)][static_cast<size_t>(g - 1)] += z * z;
      }
  }
  for (INT4 m = 0; m < r; ++m) {
    std::vector<double>& seq = a.seq[static_cast<size_t>(m)];
    const double pure = pureSS.empty() ? 0.0 : pureSS[static_cast<size_t>(m)];
    // The residual takes in the rotated values of the removed columns.
    double residual = fit.rho[static_cast<size_t>(m)] * fit.rho[static_cast<size_t>(m)];
    for (INT4 c = pe + 1; c <= fit.p; ++c) residual += fit.Rotated(static_cast<size_t>(m), c) * fit.Rotated(static_cast<size_t>(m), c);
    double total = residual;
    for (INT4 g = 0; g < K; ++g) total += seq[static_cast<size_t>(g)];
    // Rounding noise of an exact fit counts as zero; the total was summed before and keeps it.
    if (residual < total * 1e-24) residual = 0.0;
    seq[static_cast<size_t>(K)] = residual;
    seq[static_cast<size_t>(K + 1)] = residual - pure;
    seq[static_cast<size_t>(K + 2)] = pure;
    seq[static_cast<size_t>(K + 3)] = total;
    std::vector<double>& adj = a.adj[static_cast<size_t>(m)];
    for (size_t g = static_cast<size_t>(K); g < rows; ++g) adj[g] = seq[g];
    // The fit worked on scaled responses, and sums of squares go back to data units by the square
    // of the scale.
    const double scale = fit.responseScale[static_cast<size_t>(m)] * fit.responseScale[static_cast<size_t>(m)];
    for (size_t g = 0; g < rows; ++g) seq[g] *= scale, adj[g] *= scale;
  }
  return a;
}
