// CORR: Pearson correlations of every pair of a list of columns, each from the rows
// in which both columns hold a value, with two-sided P-values; printed as one line
// (two columns) or as a lower triangle in blocks, or stored whole in a matrix.
//
// The row subset is honoured throughout: the means and the sums both run over the
// selected rows, as COVA's do. Rows past the end of a shorter column count as
// missing.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputBridge.h"
#include "interp/OutputLine.h"
#include "stats/basic/BasicStatHandlers.h"
#include "stats/basic/distrib/ProbabilityUtilities.h"
#include "stats/basic/objects/ObjectCommands.h"
#include "worksheet/RowMask.h"
#include "worksheet/SystemConstants.h"
#include "worksheet/WorkVariable.h"

using namespace objcmd;

namespace {

constexpr INT4 kLabelWidth = 8;
constexpr INT4 kMostPerBlock = 20;
// The line the consistency check of an unknown subcommand names: fixed, so that
// the check reads the same whatever the source around it.
constexpr UINT4 kUnknownSubcommandLine = 171;

struct Flags {
  bool emptyColumn = false, notEnoughData = false, constantColumn = false;
};

struct Matrix {
  INT4 n = 0;
  std::vector<double> r;     // n x n, column-major
  std::vector<INT4> count;   // complete pairs behind each coefficient
  double& at(INT4 i, INT4 j) { return r[static_cast<size_t>(j) * n + i]; }
  INT4& countAt(INT4 i, INT4 j) { return count[static_cast<size_t>(j) * n + i]; }
};

// The sums behind one coefficient: of the pairs where both columns hold a value on
// a selected row, the shifted values' sums, squares and cross products.
struct PairSums {
  INT4 c = 0;
  double sa = 0.0, sb = 0.0, saa = 0.0, sbb = 0.0, sab = 0.0;
};

// The coefficient from a pair's sums: missing for fewer than 2 pairs or a column
// without variation among them.
double Coefficient(const PairSums& s, Flags& flags) {
  const INT4 c = s.c;
  if (c < 2) {
    flags.notEnoughData = true;
    return kMissingValue;
  }
  const double va = s.saa - s.sa * s.sa / c, vb = s.sbb - s.sb * s.sb / c;
  if (va <= 0.0 || vb <= 0.0) {
    flags.constantColumn = true;
    return kMissingValue;
  }
  return (s.sab - s.sa * s.sb / c) / (std::sqrt(vb) * std::sqrt(va));
}


// The mean of the column's present values on the selected rows, as
// mMeanStdDevInSubset gives it (the same sum in the same order), in one pass over
// the storage when the subset leaves none of the column's rows out.
double Mean(const WorkVariable* column) {
  INT4 rows = 0;
  const double* values = column && !mIsTextColumn(column) ? column->cmVarData.mColumnValues(1, rows) : nullptr;
  if (!values || mRowMaskCount(rows) != rows) {
    double mean = kMissingValue, sd = 0.0;
    mMeanStdDevInSubset(column, mean, sd);
    return mean;
  }
  INT4 n = 0;
  double sum = 0.0;
  for (INT4 i = 0; i < rows; ++i) {
    if (mIsMissingValue(values[i])) continue;
    ++n;
    sum += values[i];
  }
  return n < 1 ? kMissingValue : sum / n;
}

// The sum of the products of two runs of values, in four independent sums.
double Dot(const double* a, const double* b, INT4 count) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  INT4 r = 0;
  for (; r + 4 <= count; r += 4) {
    s0 += a[r] * b[r];
    s1 += a[r + 1] * b[r + 1];
    s2 += a[r + 2] * b[r + 2];
    s3 += a[r + 3] * b[r + 3];
  }
  for (; r < count; ++r) s0 += a[r] * b[r];
  return (s0 + s1) + (s2 + s3);
}

// The sums of every pair of columns over the selected rows 1..m, each column read
// once from its storage. The rows go in blocks small enough that the block's
// shifted values of all columns stay in the cache while every pair is summed. In a
// block where every column holds a value on every row and all rows are selected, a
// pair needs only its cross products (the sums and squares are the columns' own);
// otherwise each pair keeps to the rows where both hold a value.
void PairwiseSums(const CDLVariableList& columns, const std::vector<double>& means, INT4 m,
                  std::vector<PairSums>& sums) {
  const INT4 n = static_cast<INT4>(columns.size());
  std::vector<const double*> values(static_cast<size_t>(n), nullptr);
  std::vector<INT4> stored(static_cast<size_t>(n), 0);
  for (INT4 i = 0; i < n; ++i)
    if (!mIsTextColumn(columns[i]) && !mIsMissingValue(means[i]))
      values[i] = columns[i]->cmVarData.mColumnValues(1, stored[i]);
  const bool subset = mRowMaskCount(m) != m;  // some of the rows 1..m are not selected

  const INT4 block = std::max<INT4>(64, 16384 / n);
  std::vector<double> shifted(static_cast<size_t>(n) * block);
  std::vector<unsigned char> holds(static_cast<size_t>(n) * block), selected(static_cast<size_t>(block), 1);
  std::vector<double> sum(static_cast<size_t>(n)), squares(static_cast<size_t>(n));
  for (INT4 first = 0; first < m; first += block) {
    const INT4 count = std::min(block, m - first);
    if (subset)
      for (INT4 r = 0; r < count; ++r) selected[r] = mRowMaskTest(first + r + 1) ? 1 : 0;
    bool complete = true;
    for (INT4 i = 0; i < n; ++i) {
      double* d = &shifted[static_cast<size_t>(i) * block];
      unsigned char* h = &holds[static_cast<size_t>(i) * block];
      const INT4 present = values[i] ? std::clamp(stored[i] - first, 0, count) : 0;
      double s = 0.0, ss = 0.0;
      INT4 held = 0;
      for (INT4 r = 0; r < present; ++r) {
        const double x = values[i][first + r];
        const bool ok = !mIsMissingValue(x) && selected[r] != 0;
        h[r] = ok ? 1 : 0;
        d[r] = ok ? x - means[i] : 0.0;
        s += d[r];
        ss += d[r] * d[r];
        held += ok ? 1 : 0;
      }
      for (INT4 r = present; r < count; ++r) {
        h[r] = 0;
        d[r] = 0.0;
      }
      sum[i] = s;
      squares[i] = ss;
      if (held != count) complete = false;
    }
    for (INT4 i = 1; i < n; ++i) {
      const double* di = &shifted[static_cast<size_t>(i) * block];
      const unsigned char* hi = &holds[static_cast<size_t>(i) * block];
      for (INT4 j = 0; j < i; ++j) {
        const double* dj = &shifted[static_cast<size_t>(j) * block];
        PairSums& p = sums[static_cast<size_t>(i) * n + j];
        if (complete) {
          p.c += count;
          p.sa += sum[i];
          p.sb += sum[j];
          p.saa += squares[i];
          p.sbb += squares[j];
          p.sab += Dot(di, dj, count);
          continue;
        }
        const unsigned char* hj = &holds[static_cast<size_t>(j) * block];
        for (INT4 r = 0; r < count; ++r) {
          if (!(hi[r] & hj[r])) continue;
          const double da = di[r], db = dj[r];
          ++p.c;
          p.sa += da;
          p.sb += db;
          p.saa += da * da;
          p.sbb += db * db;
          p.sab += da * db;
        }
      }
    }
  }
}

// The two-sided P-value of the coefficient r of c pairs: missing for a missing r,
// an r of plus or minus 1, or fewer than 3 pairs.
double PValue(double r, INT4 c) {
  if (mIsMissingValue(r) || std::fabs(r) >= 1.0 - 1e-12 || c - 2 <= 0) return kMissingValue;
  const double t = std::sqrt(static_cast<double>(c - 2)) * r / std::sqrt(1.0 - r * r);
  return mTDistPValue(t, c - 2, 0);
}

void Compute(const CDLVariableList& columns, Matrix& mat, Flags& flags) {
  const INT4 n = mat.n;
  INT4 m = 0;
  for (const WorkVariable* c : columns)
    if ((m = mRowCount(c)) != 0) break;
  std::vector<double> means(static_cast<size_t>(n));
  for (INT4 i = 0; i < n; ++i) {
    means[i] = Mean(columns[i]);
    mat.at(i, i) = 1.0;
    if (mRowCount(columns[i]) == 0) flags.emptyColumn = true;
  }
  std::vector<PairSums> sums(static_cast<size_t>(n) * n);
  PairwiseSums(columns, means, m, sums);
  for (INT4 i = 1; i < n; ++i) {
    for (INT4 j = 0; j < i; ++j) {
      INT4 c = 0;
      double r = kMissingValue;
      if (mIsMissingValue(means[i]) || mIsMissingValue(means[j])) {
        flags.notEnoughData = true;
      } else {
        const PairSums& s = sums[static_cast<size_t>(i) * n + j];
        r = Coefficient(s, flags);
        c = s.c;
      }
      mat.at(i, j) = mat.at(j, i) = r;
      mat.countAt(i, j) = mat.countAt(j, i) = c;
    }
  }
}

void PrintPair(const CDLVariableList& columns, Matrix& mat, bool pValues) {
  const std::string text =
      "Correlation of " + mColumnLabel(columns[0]) + " and " + mColumnLabel(columns[1]) + " = ";
  mStreamPutText(text.c_str());
  mPutReal(mat.at(1, 0), 0, 3);
  if (pValues) {
    mStreamPutListSeparator();
    mStreamPutText(" P-Value = ");
    mStreamPutReal(PValue(mat.at(1, 0), mat.countAt(1, 0)), 5, 3);
  }
  mStreamEndLine();
  mStreamEndLine();
}

void PrintTriangle(const CDLVariableList& columns, Matrix& mat, bool pValues) {
  const INT4 n = mat.n;
  const INT4 perBlock = std::max(1, std::min(mStreamGetOutputWidth() / 9, kMostPerBlock));
  // Matrix columns 1..n-1 and rows 2..n, counted from 1 here.
  for (INT4 c0 = 1; c0 <= n - 1; c0 += perBlock) {
    const INT4 c1 = std::min(n - 1, c0 + perBlock - 1);
    mStreamPage(n - c0 + 3);
    mStreamEndLine();
    mStreamSkip(6);
    for (INT4 j = c0; j <= c1; ++j) {
      mStreamSkip(1);
      mStreamPutText(mFit(mColumnLabel(columns[j - 1]), kLabelWidth, true).c_str());
    }
    mStreamEndLine();
    for (INT4 i = c0 + 1; i <= n; ++i) {
      const INT4 last = std::min(c1, i - 1);
      mStreamPutText(mFit(mColumnLabel(columns[i - 1]), kLabelWidth, false).c_str());
      for (INT4 j = c0; j <= last; ++j) {
        if (j > c0) mStreamSkip(2);
        mStreamPutReal(mat.at(i - 1, j - 1), 7, 3);
      }
      mStreamEndLine();
      if (pValues) {
        mStreamSkip(kLabelWidth);
        for (INT4 j = c0; j <= last; ++j) {
          if (j > c0) mStreamSkip(2);
          mStreamPutReal(PValue(mat.at(i - 1, j - 1), mat.countAt(i - 1, j - 1)), 7, 3);
        }
        mStreamEndLine();
      }
      if (i < n) mStreamEndLine();
    }
  }
  mStreamEndLine();
  if (pValues) {
    mPutLine("Cell Contents: Correlation");
    mStreamSkip(15);
    mPutLine("P-Value");
    mStreamEndLine();
  }
}

}  // namespace

INT4 mCorrelationCommand(CDLQVXCommand& command) {
  CDLVariableList columns;
  mCDLGetColumns(command.vecInputs, 0, columns);
  bool pValues = true;
  for (const auto& child : command.lstChildren) {
    if (mIsSubcommand(*child, "NOPVALUES"))
      pValues = false;
    else
      mUnknownSubcommand(kUnknownSubcommandLine);
  }
  WorkVariable* output = command.vecOutputs.empty() ? nullptr : mCDLGetSubArgObject(command, 0);
  Matrix mat;
  mat.n = static_cast<INT4>(columns.size());
  if (mat.n < 2) return 0;
  try {
    const size_t cells = static_cast<size_t>(mat.n) * static_cast<size_t>(mat.n);
    mat.r.assign(cells, 0.0);
    mat.count.assign(cells, 0);
  } catch (const std::bad_alloc&) {
    REPERR(msg::kInsufficientStorage, sev::kSevere);
    return 0;
  }
  Flags flags;
  Compute(columns, mat, flags);
  if (output) {
    mStoreNumbers(output, mat.n, mat.n, mat.r.data());
  } else {
    mBeginPrintout();
    if (mat.n == 2)
      PrintPair(columns, mat, pValues);
    else
      PrintTriangle(columns, mat, pValues);
  }
  if (flags.emptyColumn) REPERR(msg::kNoDataInColumn, sev::kNote);
  if (flags.notEnoughData) REPERR(msg::kNotEnoughData, sev::kNote);
  if (flags.constantColumn) REPERR(msg::kAllValuesIdentical, sev::kNote);
  return 1;
}
