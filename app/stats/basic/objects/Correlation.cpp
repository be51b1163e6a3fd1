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

// The coefficient of columns a and b over the selected rows 1..m where both hold a
// value, shifted by their means for accuracy.
double Coefficient(const WorkVariable* a, const WorkVariable* b, double meanA, double meanB, INT4 m,
                   INT4& c, Flags& flags) {
  double sa = 0.0, sb = 0.0, saa = 0.0, sbb = 0.0, sab = 0.0;
  c = 0;
  for (INT4 row = 1; row <= m; ++row) {
    const double x = mValueAt(a, row), y = mValueAt(b, row);
    if (mIsMissingValue(x) || mIsMissingValue(y) || !mRowMaskTest(row)) continue;
    const double da = x - meanA, db = y - meanB;
    ++c;
    sa += da;
    sb += db;
    saa += da * da;
    sbb += db * db;
    sab += da * db;
  }
  if (c < 2) {
    flags.notEnoughData = true;
    return kMissingValue;
  }
  const double va = saa - sa * sa / c, vb = sbb - sb * sb / c;
  if (va <= 0.0 || vb <= 0.0) {
    flags.constantColumn = true;
    return kMissingValue;
  }
  return (sab - sa * sb / c) / (std::sqrt(vb) * std::sqrt(va));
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
    double sd = 0.0;
    mMeanStdDevInSubset(columns[i], means[i], sd);
    mat.at(i, i) = 1.0;
    if (mRowCount(columns[i]) == 0) flags.emptyColumn = true;
  }
  for (INT4 i = 1; i < n; ++i) {
    for (INT4 j = 0; j < i; ++j) {
      INT4 c = 0;
      double r = kMissingValue;
      if (mIsMissingValue(means[i]) || mIsMissingValue(means[j]))
        flags.notEnoughData = true;
      else
        r = Coefficient(columns[i], columns[j], means[i], means[j], m, c, flags);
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
      mUnknownSubcommand(__LINE__);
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
    REPERR(msg::kInsufficientStorage, kError);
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
  if (flags.emptyColumn) REPERR(msg::kNoDataInColumn, kNote);
  if (flags.notEnoughData) REPERR(msg::kNotEnoughData, kNote);
  if (flags.constantColumn) REPERR(msg::kAllValuesIdentical, kNote);
  return 1;
}
