// The numerical core of multiple correspondence analysis (see McaCompute.h).
#include "stats/multivar/McaCompute.h"

#include "compute/ColumnSort.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "stats/multivar/CaCompute.h"
#include "stats/multivar/steps/MultivarSupport.h"
#include "worksheet/VariableRef.h"

namespace {


// Turns worksheet columns into an indicator matrix and derives the totals, the Burt table and the
// category inertias from it. MCAINPUT checks missing values and lengths, then lets Indicators or
// Categories fill Z. MCATOTALS refuses sums that are not above zero, which keeps the masses that
// MCADECOMP divides by from being zero. Matrices are flat arrays addressed through At, so the row
// count passed must be the one the matrix was built with.
size_t At(INT4 i, INT4 j, INT4 rows) { return static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(rows); }

bool Refuse(const char* text) {
  mPutError(text);
  return false;
}

// Indicator columns: zeros and ones, copied as they stand.
bool Indicators(const std::vector<INT4>& list, INT4 I, INT4& J, std::vector<double>& Z, WorkArea& WORK) {
  J = static_cast<INT4>(list.size());
  if (J < 2) return Refuse("Too few indicator columns");
  for (INT4 c : list) {
    if (mFGetRCTextWidth(VT_COL, c, 0) > 0) return Refuse("Indicators must be 0 or 1");
    const double* x = multivar::Column(c, WORK);
    for (INT4 i = 0; i < I; ++i)
      if (x[i] != 0.0 && x[i] != 1.0) return Refuse("Indicators must be 0 or 1");
  }
  // Copied only after every column has passed, so a refused list leaves Z as it was.
  Z = CaColumns(list, I, WORK);
  return true;
}

// Categorical columns: one indicator column for each category. The level lists
// are given back afterwards.
bool Categories(const std::vector<INT4>& list, INT4 I, INT4& J, std::vector<double>& Z, WorkArea& WORK) {
  const INT4 mark = WRKTOP(WORK);
  std::vector<INT4> levels(list.size()), lists(list.size());
  J = 0;
  // The levels of all columns are counted first, since Z must be sized before a cell is set.
  for (size_t v = 0; v < list.size(); ++v) {
    GRPBLDC(list[v], 0, levels[v], lists[v], WORK, WORK);
    if (Failed()) return false;
    J += levels[v];
  }
  if (J < 2) {
    WRKSTP(mark, WORK);
    return Refuse("Too few categories");
  }
  Z.assign(static_cast<size_t>(I) * static_cast<size_t>(J), 0.0);
  INT4 first = 0;
  for (size_t v = 0; v < list.size(); ++v) {
    for (INT4 row = 1; row <= I; ++row) {
      INT4 g = 0;
      GRPCOL(list[v], row, g, lists[v], WORK);
      // g counts from 1, and `first` is the number of categories in the earlier columns. With 2
      // and 3 levels and I = 10, row 4 at level 3 of the second column sets column 2 + 3 - 1 = 4,
      // element 3 + 4 * 10 = 43.
      Z[At(row - 1, first + g - 1, I)] = 1.0;
    }
    first += levels[v];
  }
  WRKSTP(mark, WORK);
  return !Failed();
}

}  // namespace

bool MCAINPUT(bool indicator, const std::vector<INT4>& list, INT4 rows, INT4& J, INT4& I, std::vector<double>& Z,
              WorkArea& WORK) {
  I = rows;
  for (size_t k = 0; k < list.size(); ++k) {
    const INT4 c = list[k];
    if (mCaMissingCount(c) > 0) return Refuse("Cannot have missing values");
    const INT4 length = mFGetRCRowCt(VT_COL, c, 0);
    if (k == 0 && rows == 0) {
      I = length;
      if (I < 2) return Refuse("Must have at least 2 rows");
    } else if (length != I) {
      return Refuse("Columns must be of equal length");
    }
  }
  return indicator ? Indicators(list, I, J, Z, WORK) : Categories(list, I, J, Z, WORK);
}

bool MCATOTALS(bool rowSwitch, INT4 I, INT4 J, const double* Z, double* rowTotals, double* columnTotals,
               double& total) {
  if (rowSwitch) {
    total = 0.0;
    for (INT4 i = 0; i < I; ++i) {
      double sum = 0.0;
      for (INT4 j = 0; j < J; ++j) sum += Z[At(i, j, I)];
      // The negated test also refuses a NaN sum.
      if (!(sum > 0.0)) return Refuse("Row total is zero");
      // Exact comparison works because sums of zeros and ones are whole numbers, held exactly in a
      // double.
      if (i > 0 && sum != rowTotals[0]) return Refuse("Row totals do not match");
      rowTotals[i] = sum;
      total += sum;
    }
  }
  for (INT4 j = 0; j < J; ++j) {
    double sum = 0.0;
    for (INT4 i = 0; i < I; ++i) sum += Z[At(i, j, I)];
    if (!(sum > 0.0)) return Refuse("Column total is zero");
    columnTotals[j] = sum;
  }
  return true;
}

void MCABURT(INT4 I, INT4 J, const double* Z, double* B) {
  for (INT4 j2 = 0; j2 < J; ++j2)
    for (INT4 j1 = 0; j1 < J; ++j1) {
      // With zeros and ones this counts the rows that fall in both categories; on the diagonal it
      // equals the column total.
      double sum = 0.0;
      for (INT4 i = 0; i < I; ++i) sum += Z[At(i, j1, I)] * Z[At(i, j2, I)];
      B[At(j1, j2, J)] = sum;
    }
}

bool MCADECOMP(INT4 I, INT4 J, double n, const double* Z, const double* r, const double* c, McaSolution& s) {
  if (!CADECOMP(I, J, n, Z, r, c, s.axes)) return false;
  s.T = s.axes.counted;
  s.shares.assign(static_cast<size_t>(J), 0.0);
  for (INT4 j = 0; j < J; ++j) {
    double inertia = 0.0;
    for (INT4 i = 0; i < I; ++i) {
      const double rc = r[i] * c[j], x = Z[At(i, j, I)] / n - rc;
      // With Z the 2 x 2 identity and n = 2, rc is 0.25 and x is 0.25 or -0.25, so each category
      // sums to 0.25 + 0.25 = 0.5 before the division by T.
      inertia += x * x / rc;
    }
    s.shares[static_cast<size_t>(j)] = inertia / s.T;
  }
  return true;
}
