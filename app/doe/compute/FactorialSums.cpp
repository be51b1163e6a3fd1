// The least-squares solution of the factorial analysis (see FactorialSums.h).
#include "doe/compute/FactorialSums.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "kernels/PackedFactor.h"
#include "qvxconsts.h"

namespace {

// Fits the kept model columns to the responses by least squares and splits each response's
// variation among the sources. FFSOLVE walks the usable runs, has KEPTROW cut the full model row
// to the layout's columns, rotates the centred rows into a packed triangular factor and then
// undoes the centring in it. On a full pass SumsOfSquares reads the sums from that factor, with
// pure error from FFPUREERR, before the coefficients are solved and the standard errors scaled by
// the residual mean square. SumsOfSquares then also sets q, on which the later steps rely.
constexpr double kSameCovariate = 1.0e-12;

// The upper triangle is stored column by column, with 1-based indices and i at most j: (1,1) is 0,
// (1,2) is 1, (2,2) is 2 and (1,3) is 3. Trailing columns can therefore be dropped by cutting the
// tail.
size_t Packed(INT4 i, INT4 j) { return static_cast<size_t>(j) * static_cast<size_t>(j - 1) / 2 + static_cast<size_t>(i - 1); }

bool Used(const FactorialRuns& d, INT4 i) {
  const double s = d.status[static_cast<size_t>(i)];
  return s == 0.0 || s == -1.0;
}

// The squared residual norm of response r from the factor's response part.
double ResidualSquare(const FactorialFit& fit, INT4 r) {
  // In mode 1 T holds a single value per response; otherwise it is a packed triangle whose column
  // r + 1 holds what the model leaves of response r.
  if (fit.Mode() == 1) return fit.T[static_cast<size_t>(r)] * fit.T[static_cast<size_t>(r)];
  double sum = 0.0;
  for (INT4 i = 1; i <= r + 1; ++i) sum += fit.T[Packed(i, r + 1)] * fit.T[Packed(i, r + 1)];
  return sum;
}

// The sources and their degrees of freedom, in the order of the fit's columns
// from position 2 on.
std::vector<INT4> SourceSizes(const FactorialLayout& layout, bool blocked) {
  // A source is listed even when its size is zero, because SourceLabel names sources by position;
  // dropping an order with no kept term would shift the labels after it.
  std::vector<INT4> sizes;
  if (layout.covariates > 0) sizes.push_back(layout.covariates);
  if (blocked) sizes.push_back(static_cast<INT4>(layout.blockColumns.size()));
  for (INT4 k = 1; k <= layout.maxOrder; ++k)
    sizes.push_back(static_cast<INT4>(std::count(layout.termOrders.begin(), layout.termOrders.end(), k)));
  if (layout.centre == 1) sizes.push_back(1);
  return sizes;
}

void SumsOfSquares(const FactorialRuns& d, const FactorialLayout& layout, const FactorialFit& fit, INT4 p,
                   FactorialSolution& out) {
  const INT4 nz = fit.NZ;
  const bool blocked = d.blocks > 1;
  const std::vector<INT4> sizes = SourceSizes(layout, blocked);
  const INT4 s = static_cast<INT4>(sizes.size());
  out.sources = s;
  out.df.assign(static_cast<size_t>(s + 5), 0);
  out.seq.assign(static_cast<size_t>(nz), std::vector<double>(static_cast<size_t>(s + 5), 0.0));
  out.adj = out.seq;
  out.ms = out.seq;
  const auto z = [&fit](const std::vector<double>& Z, INT4 pos, INT4 r) {
    const double v = Z[static_cast<size_t>(r) * static_cast<size_t>(fit.P) + static_cast<size_t>(pos - 1)];
    return v * v;
  };
  // The curvature within the residual: the centre-point column, last in the fit.
  INT4 q = p;
  std::vector<double> within(static_cast<size_t>(nz), 0.0), beyond(static_cast<size_t>(nz), 0.0);
  INT4 withinDF = 0;
  // This column is last, so q stops one short of it. With fewer runs than columns it gets no
  // degree of freedom, and its square goes to `beyond`, which still counts in the residual.
  if (layout.centre == -1) {
    if (out.n >= q) withinDF = 1;
    for (INT4 r = 0; r < nz; ++r) (withinDF == 1 ? within : beyond)[static_cast<size_t>(r)] = z(fit.Z, q, r);
    --q;
  }
  const size_t R = static_cast<size_t>(s);
  INT4 residualDF = out.n - 1;
  for (INT4 i = 0, pos = 2; i < s; pos += sizes[static_cast<size_t>(i)], ++i) {
    out.df[static_cast<size_t>(i)] = sizes[static_cast<size_t>(i)];
    residualDF -= sizes[static_cast<size_t>(i)];
    // The factor was built in model order, so a source's squared entries in Z are what it adds to
    // the sources before it.
    for (INT4 r = 0; r < nz; ++r)
      for (INT4 k = 0; k < sizes[static_cast<size_t>(i)]; ++k) out.seq[static_cast<size_t>(r)][static_cast<size_t>(i)] += z(fit.Z, pos + k, r);
  }
  // Adjusted sums: each source moved to the end of columns 2..q by left circular
  // shifts of a working copy; after the last source every column is back.
  std::vector<double> Rw = fit.R, Zw = fit.Z, C(fit.C.size() + static_cast<size_t>(p)), S(C.size());
  const INT4 LR = static_cast<INT4>(Rw.size()), two = 2;
  for (INT4 i = 0; i < s; ++i) {
    const INT4 m = sizes[static_cast<size_t>(i)];
    if (m == 0) continue;
    // The source at column 2 goes to the end in m left shifts, which brings the next source to
    // column 2. Nothing needs moving when one source fills the whole range. With sizes 3, 3 and 1
    // the shifts add up to q - 1 = 7, a full turn.
    if (m < q - 1) CHSHFT(two, two, q, m, Rw.data(), LR, fit.P, Zw.data(), nz, C.data(), S.data());
    for (INT4 r = 0; r < nz; ++r) {
      double sum = 0.0;
      for (INT4 k = q - m + 1; k <= q; ++k) sum += z(Zw, k, r);
      out.adj[static_cast<size_t>(r)][static_cast<size_t>(i)] = sum;
      out.ms[static_cast<size_t>(r)][static_cast<size_t>(i)] = sum / m;
    }
  }
  std::vector<double> pure;
  const INT4 pureDF = FFPUREERR(d, pure);
  out.df[R + kResidualRow] = residualDF;
  out.df[R + kCurvatureWithinRow] = withinDF;
  out.df[R + kPureErrorRow] = pureDF;
  // Example: 8 distinct corner runs and 3 like centre runs with 7 terms leave 11 - 1 - 7 = 3
  // residual degrees of freedom. One for curvature and 2 for pure error then leave none for lack
  // of fit.
  out.df[R + kLackOfFitRow] = residualDF - withinDF - pureDF;
  out.df[R + kTotalRow] = out.n - 1;
  for (INT4 r = 0; r < nz; ++r) {
    std::vector<double>& seq = out.seq[static_cast<size_t>(r)];
    // The curvature column took part in the fit, so its square is missing from the factor's
    // residual and is added back.
    const double residual = ResidualSquare(fit, r) + within[static_cast<size_t>(r)] + beyond[static_cast<size_t>(r)];
    seq[R + kResidualRow] = residual;
    seq[R + kCurvatureWithinRow] = within[static_cast<size_t>(r)];
    seq[R + kPureErrorRow] = pureDF > 0 ? pure[static_cast<size_t>(r)] : 0.0;
    seq[R + kLackOfFitRow] = std::max(residual - within[static_cast<size_t>(r)] - seq[R + kPureErrorRow], 0.0);
    double total = residual;
    for (INT4 i = 0; i < s; ++i) total += seq[static_cast<size_t>(i)];
    seq[R + kTotalRow] = total;
    for (INT4 row = kResidualRow; row <= kPureErrorRow; ++row) {
      const size_t at = R + static_cast<size_t>(row);
      out.adj[static_cast<size_t>(r)][at] = seq[at];
      out.ms[static_cast<size_t>(r)][at] = out.df[at] > 0 ? seq[at] / out.df[at] : 0.0;
    }
    out.adj[static_cast<size_t>(r)][R + kTotalRow] = total;
  }
  out.q = q;
}

}  // namespace

void KEPTROW(const FactorialRuns& d, const FactorialLayout& layout, INT4 units, INT4 i, std::vector<double>& row,
             std::vector<double>& centring, std::vector<double>& y, FactorialRowWork& work) {
  std::vector<double>& fullRow = work.fullRow;
  std::vector<double>& fullCentring = work.fullCentring;
  const double s = d.status[static_cast<size_t>(i)];
  MODELROW(d, units, s == -1.0, i, fullCentring, fullRow, y, work);
  const INT4 c = static_cast<INT4>(d.covariates.size());
  const INT4 blockColumns = d.blocks > 1 ? d.blocks - 1 : 0;
  std::vector<size_t>& at = work.at;
  at.clear();
  // The full row holds the constant, covariates, b - 1 block columns, terms and, last, the centre
  // column. With one covariate and three blocks, block column 1 is at 1 + 1 + 1 = 3 and term 0 at
  // 1 + 1 + 2 = 4.
  for (INT4 k = 0; k <= c; ++k) at.push_back(static_cast<size_t>(k));
  for (const INT4 b : layout.blockColumns) at.push_back(static_cast<size_t>(1 + c + b));
  for (const INT4 t : layout.terms) at.push_back(static_cast<size_t>(1 + c + blockColumns + t));
  if (layout.centre != 0) at.push_back(fullRow.size() - 1);
  row.clear();
  centring.clear();
  for (const size_t k : at) {
    row.push_back(fullRow[k]);
    centring.push_back(fullCentring[k]);
  }
}

INT4 FFPUREERR(const FactorialRuns& d, std::vector<double>& ss) {
  const size_t nz = d.responses.size();
  struct Point {
    std::vector<double> covariates;
    double count = 0.0;
    std::vector<double> sum, squares;
  };
  // Runs alike in every factor, block and centre mark share a bucket; within it
  // the covariates tell the points apart.
  std::map<std::vector<double>, std::vector<Point>> buckets;
  INT4 n = 0, points = 0;
  std::vector<double> key, cov;  // the run's, their room kept from run to run
  for (INT4 i = 0; i < d.runs; ++i) {
    if (!Used(d, i)) continue;
    ++n;
    const size_t run = static_cast<size_t>(i);
    key.clear();
    for (size_t f = 0; f < d.factorValues.size(); ++f)
      key.push_back(d.textFactor[f] ? d.factorGroups[f][run] : d.factorValues[f][run]);
    key.push_back(d.blocks > 1 ? d.blockGroup[run] : 0);
    key.push_back(d.status[run]);
    cov.clear();
    for (const std::vector<double>& c : d.covariates) cov.push_back(c[run]);
    std::vector<Point>& bucket = buckets[key];
    // A run is compared with the first run of a point, whose covariates stand for the whole point.
    auto same = [&cov](const Point& p) {
      for (size_t k = 0; k < cov.size(); ++k)
        if (std::fabs(p.covariates[k] - cov[k]) > kSameCovariate) return false;
      return true;
    };
    auto it = std::find_if(bucket.begin(), bucket.end(), same);
    if (it == bucket.end()) {
      bucket.push_back({cov, 0.0, std::vector<double>(nz, 0.0), std::vector<double>(nz, 0.0)});
      it = bucket.end() - 1;
      ++points;
    }
    it->count += 1.0;
    for (size_t r = 0; r < nz; ++r) {
      const double dev = d.responses[r][run] - d.responseOffsets[r];
      it->sum[r] += dev;
      it->squares[r] += dev * dev;
    }
  }
  ss.assign(nz, 0.0);
  // Deviations 1, 2 and 3 at one point have sum 6 and squares 14, giving 14 - 36 / 3 = 2 on 2
  // degrees of freedom. A point with a single run adds nothing to either.
  for (const auto& [key, bucket] : buckets)
    for (const Point& p : bucket)
      for (size_t r = 0; r < nz; ++r) ss[r] += p.squares[r] - p.sum[r] * p.sum[r] / p.count;
  return n - points;
}

// Without `full`, the fields df, seq, adj, ms and se are left as they came in, so ResidualDF and
// ResidualSS have meaning only after a full pass into the same object. A false return can leave
// `out` partly filled.
bool FFSOLVE(const FactorialRuns& d, const FactorialLayout& layout, INT4 units, bool full, FactorialSolution& out,
             const FactorialFit* rotated) {
  const INT4 p = layout.Columns();
  const INT4 nz = static_cast<INT4>(d.responses.size());
  FactorialFit fit;
  if (rotated)
    fit = *rotated;
  else
    fit.Clear(p, nz);
  std::vector<double> row, centring, y, centres(static_cast<size_t>(p), 0.0);
  FactorialRowWork work;
  FactorialRowBlock block(fit);
  out.n = 0;
  out.X.assign(static_cast<size_t>(d.runs), {});
  for (INT4 i = 0; i < d.runs; ++i) {
    if (!Used(d, i)) continue;
    KEPTROW(d, layout, units, i, row, centring, y, work);
    out.X[static_cast<size_t>(i)] = row;
    // One vector serves for the correction after the loop, so the centring must be the same for
    // each used run.
    centres = centring;
    ++out.n;
    if (rotated) continue;
    for (size_t k = 0; k < row.size(); ++k) row[k] -= centring[k];
    block.Add(row.data(), y);
  }
  block.Flush();
  // The factor of the centred columns becomes that of the uncentred ones.
  const double root = std::sqrt(static_cast<double>(out.n));
  // Shifting a column changes only its part along the constant column, whose diagonal is root n,
  // so the first row of R moves and Z stays. With 4 runs, a centre of 2.5 adds 2 * 2.5 = 5.
  for (INT4 j = 2; j <= p; ++j) fit.R[Packed(1, j)] += root * centres[static_cast<size_t>(j - 1)];
  if (full) {
    SumsOfSquares(d, layout, fit, p, out);
  } else {
    out.q = layout.centre == -1 ? p - 1 : p;
  }
  const INT4 q = out.q;
  out.R.assign(fit.R.begin(), fit.R.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(q) * (q + 1) / 2));
  for (std::vector<double>& x : out.X)
    if (!x.empty()) x.resize(static_cast<size_t>(q));
  const INT4 LR = static_cast<INT4>(out.R.size());
  out.coef.assign(static_cast<size_t>(nz), {});
  for (INT4 r = 0; r < nz; ++r) {
    std::vector<double> b(fit.Z.begin() + static_cast<std::ptrdiff_t>(r) * p,
                          fit.Z.begin() + static_cast<std::ptrdiff_t>(r) * p + q);
    INT4 info = 0;
    const INT4 solve = 1;
    TRISOL(solve, out.R.data(), LR, q, b.data(), info);
    if (info != 0) return false;
    // The fit used responses less their offsets, and such a shift touches the constant alone.
    b[0] += d.responseOffsets[static_cast<size_t>(r)];
    out.coef[static_cast<size_t>(r)] = std::move(b);
  }
  if (!full) return true;
  // Standard errors: the diagonal of (R'R)^-1 from R'z = e_j, scaled by each
  // response's error mean square.
  std::vector<double> diagonal(static_cast<size_t>(q), 0.0);
  for (INT4 j = 0; j < q; ++j) {
    std::vector<double> e(static_cast<size_t>(q), 0.0);
    e[static_cast<size_t>(j)] = 1.0;
    INT4 info = 0;
    const INT4 transposed = 2;
    TRISOL(transposed, out.R.data(), LR, q, e.data(), info);
    // Element j of the diagonal is the squared length of this solution, so no inverse has to be
    // formed.
    for (const double v : e) diagonal[static_cast<size_t>(j)] += v * v;
  }
  out.se.assign(static_cast<size_t>(nz), std::vector<double>(static_cast<size_t>(q), 0.0));
  const INT4 residualDF = out.ResidualDF();
  for (INT4 r = 0; r < nz; ++r) {
    // The standard errors then stay 0, and FFACEFFECTS leaves the test columns out.
    if (residualDF <= 0) continue;
    const double mse = out.ResidualSS(static_cast<size_t>(r)) / residualDF;
    for (INT4 j = 0; j < q; ++j) out.se[static_cast<size_t>(r)][static_cast<size_t>(j)] = std::sqrt(mse * diagonal[static_cast<size_t>(j)]);
  }
  return true;
}
