// The numerical core of correspondence analysis (see CaCompute.h).
#include "stats/multivar/CaCompute.h"

#include <algorithm>
#include <cmath>

#include "compute/ColumnSort.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "qvxmessages.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "stats/multivar/steps/PcaCorrelation.h"
#include "worksheet/VariableRef.h"

namespace {


// The single-precision 1.0E-6 below which the total inertia and a supplementary
// total count as zero.
constexpr double kTiny = static_cast<double>(1.0e-6f);
// The eigenvalue below which a component is trivial.
constexpr double kTrivial = 1.0e-6;

// Zero-based place in a matrix stored column by column: row 1, column 2 of a matrix with 3 rows is
// at 1 + 2 * 3 = 7.
size_t At(INT4 i, INT4 j, INT4 rows) { return static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(rows); }

// Compares x with the nearest whole number: 3.2 gives trunc(3.7) = 3 and is refused, while a
// rounding error up to 1.0E-12 passes. The rounding suits x >= 0, for -1 would become trunc(-0.5)
// = 0, so callers test for negative values first.
bool Whole(double x) { return std::fabs(x - std::trunc(x + 0.5)) <= 1.0e-12; }

INT4 Rows(INT4 c) { return mFGetRCRowCt(VT_COL, c, 0); }
bool IsText(INT4 c) { return mFGetRCTextWidth(VT_COL, c, 0) > 0; }

// CONT: the input columns are the table's columns.
bool TableColumns(const CaOptions& o, INT4& I, INT4& J, std::vector<double>& N, WorkArea& WORK) {
  // Each input column is one table column, so the number of inputs fixes J.
  J = static_cast<INT4>(o.inputs.size());
  if (J < 2) {
    mPutError("Too few columns for contingency table");
    return false;
  }
  for (INT4 j = 0; j < J; ++j) {
    const INT4 c = o.inputs[static_cast<size_t>(j)];
    if (IsText(c)) {
      mPutError("Frequencies must be integers");
      return false;
    }
    // The first column sets the number of rows; the later ones must match it.
    if (j == 0) {
      I = Rows(c);
      if (I < 2) {
        mPutError("Contingency table must be at least 2*2");
        return false;
      }
    } else if (Rows(c) != I) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
    // Tested before the values are looked at, so that a missing value gets its own message rather
    // than that of a numeric test.
    if (mCaMissingCount(c) > 0) {
      mPutError("Cannot have missing values");
      return false;
    }
    const double* x = multivar::Column(c, WORK);
    for (INT4 i = 0; i < I; ++i) {
      if (x[i] < 0.0) {
        mPutError("Frequencies cannot be negative");
        return false;
      }
      if (!Whole(x[i])) {
        mPutError("Frequencies must be integers");
        return false;
      }
    }
  }
  // Copied in input order, which gives the column by column layout that At expects.
  N = CaColumns(o.inputs, I, WORK);
  return true;
}

// The categories of one or two crossed classifiers: their count and each
// observation's category (from 1). The level lists are given back afterwards.
bool Classify(const INT4* columns, INT4 crossed, INT4 n, INT4& categories, std::vector<INT4>& category,
              WorkArea& WORK) {
  // Remembers the top of the work area, so the level lists built below can be released together.
  const INT4 mark = WRKTOP(WORK);
  INT4 L[2] = {1, 1}, D[2] = {0, 0};
  for (INT4 k = 0; k < crossed; ++k) {
    // L receives the number of levels and D the handle by which GRPCOL finds the list again.
    GRPBLDC(columns[k], 0, L[k], D[k], WORK, WORK);
    if (Failed()) return false;
  }
  // Crossing counts every combination of levels, including those that do not occur. Such a
  // combination gives a row or column of zeros, which CATOTALS later refuses.
  categories = crossed == 2 ? L[0] * L[1] : L[0];
  category.assign(static_cast<size_t>(n), 0);
  for (INT4 row = 1; row <= n; ++row) {
    INT4 g[2] = {1, 1};
    for (INT4 k = 0; k < crossed; ++k) GRPCOL(columns[k], row, g[k], D[k], WORK);
    // The second classifier varies fastest: with 3 levels in the second, levels 2 and 1 give (2 -
    // 1) * 3 + 1 = 4.
    category[static_cast<size_t>(row - 1)] = crossed == 2 ? (g[0] - 1) * L[1] + g[1] : g[0];
  }
  // The categories are in the caller's vector by now, so the level lists are no longer needed.
  WRKSTP(mark, WORK);
  return !Failed();
}

// Classification columns: the counts of the row categories against the column
// categories.
bool Classifications(const CaOptions& o, INT4& I, INT4& J, std::vector<double>& N, WorkArea& WORK) {
  const INT4 count = static_cast<INT4>(o.inputs.size());
  // Two crossed row classifiers and one column classifier, for example, need exactly 3 input
  // columns.
  if (count != o.rowClassifiers + o.columnClassifiers) {
    mPutError("Wrong number of input columns");
    return false;
  }
  const INT4 n = Rows(o.inputs.front());
  for (INT4 c : o.inputs) {
    if (mCaMissingCount(c) > 0) {
      mPutError("Cannot have missing values");
      return false;
    }
    if (Rows(c) != n) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
  }
  std::vector<INT4> rowOf, columnOf;
  // The row classifiers come first among the inputs and the column classifiers follow, hence the
  // offset in the next call.
  if (!Classify(o.inputs.data(), o.rowClassifiers, n, I, rowOf, WORK)) return false;
  if (!Classify(o.inputs.data() + o.rowClassifiers, o.columnClassifiers, n, J, columnOf, WORK)) return false;
  // Can be tested only now, as the numbers of categories come from the data.
  if (I < 2 || J < 2) {
    mPutError("Contingency table must be at least 2*2");
    return false;
  }
  N.assign(static_cast<size_t>(I) * static_cast<size_t>(J), 0.0);
  // Each observation adds one to its cell. Categories count from 1 and At from 0: row category 2
  // and column category 3 with I = 2 go to 1 + 2 * 2 = 5.
  for (INT4 row = 0; row < n; ++row)
    N[At(rowOf[static_cast<size_t>(row)] - 1, columnOf[static_cast<size_t>(row)] - 1, I)] += 1.0;
  return true;
}

}  // namespace

// The column's count is brought up to date before it is read.
INT4 mCaMissingCount(INT4 c) {
  mFUpdateColMissingCt(c);
  return mFGetRCMissingCt(VT_COL, c, 0);
}

// Puts the columns one after another, so value i of the j-th listed column is at i + j * length.
// Each column must hold at least length values; the input and supplementary checks establish this
// beforehand.
std::vector<double> CaColumns(const std::vector<INT4>& list, INT4 length, WorkArea& WORK) {
  std::vector<double> values;
  values.reserve(list.size() * static_cast<size_t>(length));
  for (INT4 c : list) {
    const double* x = multivar::Column(c, WORK);
    values.insert(values.end(), x, x + length);
  }
  return values;
}

bool CAINPUT(const CaOptions& o, INT4& I, INT4& J, std::vector<double>& N, WorkArea& WORK) {
  return o.table ? TableColumns(o, I, J, N, WORK) : Classifications(o, I, J, N, WORK);
}

// Kind 1 checks rows and any other kind columns, which changes the messages but not the tests. An
// empty list passes.
bool CASUPCHK(INT4 kind, const std::vector<INT4>& list, INT4 length, WorkArea& WORK) {
  const bool rows = kind == 1;
  const auto fail = [](const char* text) {
    mPutError(text);
    return false;
  };
  const char* integers = rows ? "Supplementary row must contain integers" : "Supplementary column must contain integers";
  for (INT4 c : list) {
    // The length is settled before the loop below reads that many values.
    if (Rows(c) != length) return fail(rows ? "Wrong length of a supplementary row" : "Wrong length of a supplementary column");
    if (mCaMissingCount(c) > 0)
      return fail(rows ? "Cannot have missing values in supplementary row" : "Cannot have missing values in supplementary col");
    if (IsText(c)) return fail(integers);
    const double* x = multivar::Column(c, WORK);
    double total = 0.0;
    for (INT4 i = 0; i < length; ++i) {
      if (x[i] < 0.0)
        return fail(rows ? "Supplementary row cannot have negative value" : "Supplementary column cannot have negative value");
      if (!Whole(x[i])) return fail(integers);
      total += x[i];
    }
    // CaPlaceSupplementary divides by this total, so a point made of zeros cannot be placed.
    if (total < kTiny) return fail(rows ? "Supplementary row total is zero" : "Supplementary column total is zero");
  }
  return true;
}

// Also used for the chi-square distances and relative inertias. The column sums are formed in the
// same pass as the row sums, and the grand total is added up from the rows. All three results are
// set even when a zero total makes it return false.
bool CATOTALS(INT4 I, INT4 J, const double* table, double* rowTotals, double* columnTotals, double& total) {
  std::fill(rowTotals, rowTotals + I, 0.0);
  for (INT4 j = 0; j < J; ++j) {
    double sum = 0.0;
    for (INT4 i = 0; i < I; ++i) {
      sum += table[At(i, j, I)];
      rowTotals[i] += table[At(i, j, I)];
    }
    columnTotals[j] = sum;
  }
  total = 0.0;
  for (INT4 i = 0; i < I; ++i) total += rowTotals[i];
  // Written as a negated comparison so that a total that is not a number is refused as well. Rows
  // are tested before columns, which decides the message when both have a zero.
  for (INT4 i = 0; i < I; ++i)
    if (!(rowTotals[i] > 0.0)) {
      mPutError("Row total cannot be zero");
      return false;
    }
  for (INT4 j = 0; j < J; ++j)
    if (!(columnTotals[j] > 0.0)) {
      mPutError("Column total cannot be zero");
      return false;
    }
  return true;
}

void CAPROFILE(INT4 kind, INT4 rows, INT4 columns, const double* table, const double* divisors, double* result) {
  for (INT4 j = 0; j < columns; ++j)
    for (INT4 i = 0; i < rows; ++i) result[At(i, j, rows)] = table[At(i, j, rows)] / divisors[kind == 1 ? i : j];
}

bool CAEXPECT(INT4 I, INT4 J, const double* N, const double* r, const double* c, double n, double* E, double* D,
              double* C, double* R, double& T) {
  T = 0.0;
  for (INT4 j = 0; j < J; ++j)
    for (INT4 i = 0; i < I; ++i) {
      const size_t ij = At(i, j, I);
      // With masses 0.25 and 0.4 and n = 200 the expected count is 20. An observed 26 then gives D
      // = 6, C = 36 / 20 = 1.8 and R = 0.009, which is added to T.
      E[ij] = r[i] * c[j] * n;
      D[ij] = N[ij] - E[ij];
      C[ij] = D[ij] * D[ij] / E[ij];
      R[ij] = C[ij] / n;
      T += R[ij];
    }
  // A table whose rows are proportional has no inertia to split up, and the division below would
  // fail. The negated test also refuses a T that is not a number.
  if (!(T > kTiny)) {
    mPutError("Inertia is zero, analysis is impossible");
    return false;
  }
  // Needs a second pass because T is complete only after the last cell. With T = 0.045, the 0.009
  // above becomes a share of 0.2.
  for (INT4 j = 0; j < J; ++j)
    for (INT4 i = 0; i < I; ++i) R[At(i, j, I)] /= T;
  return true;
}

// Sizes the results itself, so d and Z may come in empty. CADECOMP relies on the eigenvalues being
// in ascending order and on eigenvector k being column k of Z.
bool CaEigen(INT4 J, const std::vector<double>& A, std::vector<double>& d, std::vector<double>& Z) {
  d.assign(static_cast<size_t>(J), 0.0);
  Z.assign(static_cast<size_t>(J) * static_cast<size_t>(J), 0.0);
  if (mSymmetricEigen(A.data(), J, d.data(), Z.data())) return true;
  REPERR(msg::kImpossible, sev::kSevere);
  return false;
}

// Finds the singular value decomposition of the standardized residuals S through the eigenvalues
// of S'S. These eigenvalues are the principal inertias, and the eigenvectors lead to the column
// coordinates and, through S, to the row coordinates.
bool CADECOMP(INT4 I, INT4 J, double n, const double* N, const double* r, const double* c, CaSolution& s) {
  std::vector<double> S(static_cast<size_t>(I) * static_cast<size_t>(J));
  for (INT4 j = 0; j < J; ++j)
    for (INT4 i = 0; i < I; ++i) {
      const double rc = r[i] * c[j];
      // The square of this value is the cell's part of the total inertia: 0.13 observed against
      // 0.1 expected gives 0.03 / 0.316 = 0.095, whose square is 0.009.
      S[At(i, j, I)] = (N[At(i, j, I)] / n - rc) / std::sqrt(rc);
    }
  // The order is J whichever side of the table is larger, so the work grows with the number of
  // columns.
  std::vector<double> A(static_cast<size_t>(J) * static_cast<size_t>(J));
  for (INT4 j2 = 0; j2 < J; ++j2)
    for (INT4 j1 = 0; j1 < J; ++j1) {
      double sum = 0.0;
      for (INT4 i = 0; i < I; ++i) sum += S[At(i, j1, I)] * S[At(i, j2, I)];
      A[At(j1, j2, J)] = sum;
    }
  std::vector<double> d, Z;
  if (!CaEigen(J, A, d, Z)) return false;
  // Counts the components from the largest eigenvalue at the end of d downwards and stops at the
  // first one below kTrivial.
  INT4 K = 0;
  s.counted = 0.0;
  while (K < J && d[static_cast<size_t>(J - 1 - K)] >= kTrivial) s.counted += d[static_cast<size_t>(J - 1 - K++)];
  // Centring by the masses makes one of the J dimensions empty, so at most J - 1 components can be
  // real.
  if (K == J) K = J - 1;
  // Inertia spread over components each too small to count leaves none to show.
  if (K == 0) {
    mPutError("Inertia is zero, analysis is impossible");
    return false;
  }
  s.K = K;
  s.lambda.assign(static_cast<size_t>(K), 0.0);
  s.F.assign(static_cast<size_t>(I) * static_cast<size_t>(K), 0.0);
  s.Rs = s.F;
  s.G.assign(static_cast<size_t>(J) * static_cast<size_t>(K), 0.0);
  s.Cs = s.G;
  for (INT4 k = 0; k < K; ++k) {
    // Component k is the k-th from the end of the ascending eigenvalues: with J = 4, component 0
    // uses entry 3. Each lambda kept is at least kTrivial, so dividing by its root is possible.
    const double lambda = d[static_cast<size_t>(J - 1 - k)], root = std::sqrt(lambda);
    const double* z = Z.data() + At(0, J - 1 - k, J);
    s.lambda[static_cast<size_t>(k)] = lambda;
    for (INT4 i = 0; i < I; ++i) {
      // S times the eigenvector is the singular value times the left vector, so dividing by the
      // root gives the left vector itself. Taking it from the same z keeps the signs of rows and
      // columns matched on each axis.
      double u = 0.0;
      for (INT4 j = 0; j < J; ++j) u += S[At(i, j, I)] * z[j];
      const double standard = u / root / std::sqrt(r[i]);
      s.Rs[At(i, k, I)] = standard;
      s.F[At(i, k, I)] = standard * root;
    }
    for (INT4 j = 0; j < J; ++j) {
      const double standard = z[j] / std::sqrt(c[j]);
      s.Cs[At(j, k, J)] = standard;
      // Principal coordinates are the standard ones scaled by the root of the inertia, as for the
      // rows above.
      s.G[At(j, k, J)] = standard * root;
    }
  }
  return true;
}

// Places points that had no part in the decomposition. x holds them one after another, each of the
// given length; standard and masses belong to the other side of the table, and standard must have
// at least q columns.
CaSupplementary CaPlaceSupplementary(const std::vector<double>& x, INT4 count, INT4 length, INT4 q,
                                     const std::vector<double>& standard, const double* masses,
                                     const std::vector<double>& lambda, double n) {
  CaSupplementary p;
  p.count = count;
  p.mass.assign(static_cast<size_t>(count), 0.0);
  p.inertia = p.mass;
  p.principal.assign(static_cast<size_t>(count) * static_cast<size_t>(q), 0.0);
  p.standard = p.principal;
  for (INT4 t = 0; t < count; ++t) {
    const double* xt = x.data() + At(0, t, length);
    double total = 0.0;
    for (INT4 i = 0; i < length; ++i) total += xt[i];
    double inertia = 0.0;
    for (INT4 i = 0; i < length; ++i) {
      // The counts expected if the point followed the average profile. Masses of 0.5 and 0.5 and
      // counts 14 and 6 give 10 and 10, a sum of 1.6 + 1.6 = 3.2, and with n = 100 the inertia
      // 0.032 and the mass 0.2.
      const double expected = masses[i] * total;
      inertia += (xt[i] - expected) * (xt[i] - expected) / expected;
    }
    p.mass[static_cast<size_t>(t)] = total / n;
    p.inertia[static_cast<size_t>(t)] = inertia / n;
    for (INT4 k = 0; k < q; ++k) {
      double f = 0.0;
      // The principal coordinate is the average of the other side's standard coordinates weighted
      // by the point's profile; the same formula applied to an active point returns its own
      // coordinate.
      for (INT4 i = 0; i < length; ++i) f += xt[i] / total * standard[At(i, k, length)];
      p.principal[At(t, k, count)] = f;
      p.standard[At(t, k, count)] = f / std::sqrt(lambda[static_cast<size_t>(k)]);
    }
  }
  return p;
}

// Column m of the list receives component m, so the list must not be longer than the number of
// components in either coordinate array. With 4 active and 2 supplementary points each stored
// column has 6 rows.
bool CASTORESUP(INT4 active, INT4 supplementary, const std::vector<INT4>& list, const double* activeCoordinates,
                const double* supplementaryCoordinates, WorkArea& WORK) {
  std::vector<double> values(static_cast<size_t>(active + supplementary));
  for (size_t m = 0; m < list.size(); ++m) {
    const INT4 k = static_cast<INT4>(m);
    std::copy_n(activeCoordinates + At(0, k, active), active, values.begin());
    // Without supplementary points their array is not touched, which lets CASTORE pass a null
    // pointer.
    if (supplementary > 0)
      std::copy_n(supplementaryCoordinates + At(0, k, supplementary), supplementary, values.begin() + active);
    // A failure ends the loop, but the components before it have already been stored.
    if (!multivar::StoreColumn(list[m], values.data(), active + supplementary, WORK)) return false;
  }
  return true;
}

bool CASTORE(INT4 points, const std::vector<INT4>& list, const double* coordinates, WorkArea& WORK) {
  return CASTORESUP(points, 0, list, coordinates, nullptr, WORK);
}

bool CASAVETAB(const std::vector<INT4>& list, INT4 I, INT4 J, const double* N, WorkArea& WORK) {
  // More columns than needed are accepted: with 5 listed and J = 3 the first three are written and
  // the others are left alone.
  if (static_cast<INT4>(list.size()) < J) {
    mPutError("Too few columns to save contingency table");
    return false;
  }
  // N is stored column by column, so each table column can be passed directly by its starting
  // address.
  for (INT4 j = 0; j < J; ++j)
    if (!multivar::StoreColumn(list[static_cast<size_t>(j)], N + At(0, j, I), I, WORK)) return false;
  return true;
}
