// The correlation or covariance matrix of complete rows (see PcaCorrelation.h).
#include "stats/multivar/steps/PcaCorrelation.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "kernels/EigenKernels.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {


void NearlyConstant(INT4 column, WorkArea& WORK) {
  char label[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{label, 8}, 0, 8, 1, -1, WORK, WORK);
  mPutText("* ERROR * ");
  OUTTRIM(label, 8);
  mPutText(" is nearly zero or nearly constant.");
  OUTFLUSH();
  REPERR(msg::kImpossible, sev::kSevere);
}

}  // namespace

void PCACORR(double* means, double* scales, double* A, INT4& missingRows, const INT4* dataIndex,
             const INT4* columns, const INT4& n, const INT4& p, const INT4& kind, WorkArea& WORK) {
  const size_t np = static_cast<size_t>(p);
  std::vector<const double*> x(np);
  for (size_t j = 0; j < np; ++j) x[j] = WORK.Words(dataIndex[j]);
  for (size_t j = 0; j < np; ++j) means[j] = 0.0;
  missingRows = 0;
  // A row is complete when none of its p values is missing.
  const auto complete = [&](INT4 i) {
    for (size_t j = 0; j < np; ++j)
      if (x[j][i] == kMissingValue) return false;
    return true;
  };
  for (INT4 i = 0; i < n; ++i) {
    if (!complete(i)) {
      ++missingRows;
      continue;
    }
    for (size_t j = 0; j < np; ++j) means[j] += x[j][i];
  }
  const INT4 m = n - missingRows;
  if (m < 2) {
    const char* text = "Must have at least two nonmissing rows.";
    mPutError(text);
    return;
  }
  for (size_t j = 0; j < np; ++j) means[j] /= m;
  for (size_t j = 0; j < np; ++j) scales[j] = 0.0;
  for (size_t k = 0; k < np * np; ++k) A[k] = 0.0;
  std::vector<double> d(np);
  // Without missing rows the second pass tests none; with them it tests again
  // rather than keep a mask of n rows.
  for (INT4 i = 0; i < n; ++i) {
    if (missingRows != 0 && !complete(i)) continue;
    for (size_t j = 0; j < np; ++j) d[j] = x[j][i] - means[j];
    // Lower triangle and diagonal: A(j, k) for k <= j sits at j + k p.
    for (size_t k = 0; k < np; ++k) {
      const double dk = d[k];
      double* column = A + k * np;
      for (size_t j = k; j < np; ++j) column[j] += dk * d[j];
    }
  }
  for (size_t j = 0; j < np; ++j) {
    const double sjj = A[j + j * np];
    if (kind == 1) {
      const double level = means[j] * means[j] * m;
      if (level + sjj < 1e-30 || sjj < 2e-7 * level) {
        NearlyConstant(columns[j], WORK);
        return;
      }
      scales[j] = std::sqrt(sjj);
    }
    for (size_t k = 0; k <= j; ++k) {
      double& a = A[j + k * np];
      // The correlation of a column with itself is 1 exactly, not sjj / sqrt(sjj)^2.
      a = kind != 1 ? a / (m - 1) : k == j ? 1.0 : a / (scales[k] * scales[j]);
      A[k + j * np] = a;
    }
  }
}

bool mSymmetricEigen(const double* A, INT4 p, double* d, double* V) {
  std::vector<double> e(static_cast<size_t>(p));
  TRED2(p, p, A, d, e.data(), V);
  INT4 code = 0;
  TQL2(p, p, d, e.data(), V, code);
  return code == 0;
}
