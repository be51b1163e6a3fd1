// The weighted factor from worksheet rows and its screening with notes (see
// WeightedFactor.h). The screening measures are REGRESS's (mRegressScreen); the
// lines and the removal from the caller's lists are this routine's own.
#include "stats/regress/WeightedFactor.h"

#include <cmath>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "kernels/KernelReports.h"
#include "kernels/LinearModelTolerances.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/RegressFit.h"
#include "worksheet/VariableRef.h"

namespace {

// Exactly six characters are copied from location, so it must have at least that many. Both names
// go out as blank-padded fields of fixed length, without the terminating zero.
void Assert(const char* location) {
  char module[] = "LINUTIL ";
  char where[7] = "      ";
  std::memcpy(where, location, 6);
  OUTASSERT(FSTRING{module, 8}, 8, FSTRING{where, 6}, 6);
}

// A line of the text before, the column's label without trailing blanks and the
// text after.
void LabelLine(const char* before, INT4 column, const char* after, WorkArea& WORK) {
  char label[9] = "        ";
  VARLBL(VT_COL, column, FSTRING{label, 8}, 0, 8, 1, -1, WORK, WORK);
  mPutText(before);
  OUTTRIM(label, 8);
  mPutText(after);
  OUTLINE();
}

}  // namespace

bool WLSFAC(const WeightedRows& rows, INT4 PF, WeightedFactor& f) {
  const INT4 K = rows.hasConstant;
  const INT4 P = K + static_cast<INT4>(rows.predictors.size());
  const INT4 lr = PF * (PF + 1) / 2;
  f.order = PF;
  f.R.assign(static_cast<size_t>(lr), 0.0);
  f.Z.assign(static_cast<size_t>(PF), 0.0);
  f.rho = 0.0;
  f.rowsUsed = 0;
  // x is as long as the factor's order, PF, but the loop fills only the model's P columns; those
  // beyond P start at 0 and are not assigned here. PF below P would write past the end of x.
  std::vector<double> x(static_cast<size_t>(PF), 0.0), c(static_cast<size_t>(PF)), s(static_cast<size_t>(PF));
  INT4 skipped = 0;
  for (INT4 i = 0; i < rows.rowCount; ++i) {
    double y = rows.response[i];
    bool skip = y == kMissingValue;
    // The constant is set anew for each row because the weighting below multiplies it by the root
    // of the previous row's weight.
    if (K == 1) x[0] = 1.0;
    // Reading stops at the first missing predictor. The values left half filled in x do no harm,
    // since the row is skipped and the next one used overwrites them.
    for (INT4 j = K; j < P && !skip; ++j) {
      x[static_cast<size_t>(j)] = rows.predictors[static_cast<size_t>(j - K)][i];
      skip = x[static_cast<size_t>(j)] == kMissingValue;
    }
    if (!skip && rows.weights != nullptr) {
      const double w = rows.weights[i];
      // Only rows complete so far get here, so a negative weight beside a missing response or
      // predictor is not reported.
      if (w != kMissingValue && w < 0.0) {
        const char* text = "Negative weight in row";
        mPutError(text);
        REPERR(msg::kImpossible, sev::kSevere);
        return false;
      }
      skip = w == kMissingValue || w == 0.0;
      if (!skip) {
        // Scaling the whole row by the root makes its squared residual count w times: a weight of
        // 4 doubles the row and so quadruples the square.
        const double root = std::sqrt(w);
        y *= root;
        for (INT4 j = 0; j < P; ++j) x[static_cast<size_t>(j)] *= root;
      }
    }
    if (skip) {
      ++skipped;
      continue;
    }
    ++f.rowsUsed;
    // Rotates the row into R and Z and gathers what is left of the response in rho; c and s are
    // work space for the rotations.
    CHUPD1(f.R.data(), lr, PF, x.data(), f.Z.data(), y, f.rho, c.data(), s.data());
  }
  if (f.rowsUsed + skipped != rows.rowCount) Assert("402200");
  // Rotations keep lengths, so rho squared plus the squares of Z is the weighted response's total
  // sum of squares.
  double total = f.rho * f.rho;
  for (double z : f.Z) total += z * z;
  // Squares are compared, hence the squared tolerance: a total of 4e6 gives a limit of 4e-18, and
  // a rho of up to 2e-9 becomes 0.
  if (1e-12 * 1e-12 * total >= f.rho * f.rho) f.rho = 0.0;
  return true;
}

void COLLSCR(INT4 K, INT4& P, std::vector<INT4>& LABCOL, std::vector<const double*>& XLIST, INT4 PREDFLAG,
             INT4 NUSED, const std::vector<double>& R, std::vector<double>& CDIAG, std::vector<double>& SS,
             std::vector<double>* VIF, INT4& IFAIL, WorkArea& WORK) {
  IFAIL = 0;
  // On this return IFAIL is 0 and CDIAG, SS and VIF are untouched, so only the recorded error
  // tells the caller that nothing was screened.
  if (NUSED < P) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return;
  }
  RegressFactor f;
  f.p = P;
  // Packing by columns puts the factor of the first P columns in the first P(P+1)/2 elements, so R
  // may come from a factor of higher order. The screening gets a copy.
  f.R.assign(R.begin(), R.begin() + P * (P + 1) / 2);
  ScreenOutcome out;
  mRegressScreen(f, K, mLinearModelTolerances(), out);
  CDIAG = out.inverseDiagonal;
  SS.assign(static_cast<size_t>(P), 0.0);
  for (INT4 j = K + 1; j <= P; ++j) {
    double sum = 0.0;
    // Leaving out the first K rows of R takes the constant's share away. With K = 1 and j = 3,
    // elements 4 and 5 are squared and added, while element 3, the constant's row, is passed over.
    for (INT4 i = K + 1; i <= j; ++i) sum += R[static_cast<size_t>(j * (j - 1) / 2 + i - 1)] * R[static_cast<size_t>(j * (j - 1) / 2 + i - 1)];
    SS[static_cast<size_t>(j - 1)] = sum;
  }
  if (VIF != nullptr) *VIF = out.vifs;
  // Positions count the constant but LABCOL does not: with K = 1, position 3 is LABCOL[1]. The
  // labels must be written before the erase below shifts the list.
  auto column = [&](INT4 j) { return LABCOL[static_cast<size_t>(j - K - 1)]; };
  for (const ScreenNote& note : out.notes) {
    const INT4 c = column(note.position);
    switch (note.event) {
      case ScreenEvent::kNearlyConstant: LabelLine("* NOTE * ", c, " is nearly constant", WORK); break;
      case ScreenEvent::kHighlyCorrelated:
        LabelLine("* NOTE * ", c, " is highly correlated with other predictor variables", WORK);
        break;
      case ScreenEvent::kAllZero: LabelLine("* ", c, " has all values = 0", WORK); break;
      case ScreenEvent::kConstant: LabelLine("* ", c, " is (essentially) constant", WORK); break;
      case ScreenEvent::kCollinear:
        OUTLINE();
        LabelLine("* ", c, " is highly correlated with other X variables", WORK);
        break;
    }
  }
  if (out.removePosition == 0) {
    if (out.negativeDiagonal) Assert("442400");
    KernelYield();
    return;
  }
  IFAIL = 1;
  const INT4 gone = out.removePosition;
  LabelLine("* ", column(gone), " has been removed from the equation", WORK);
  OUTLINE();
  const INT4 predictors = static_cast<INT4>(LABCOL.size());
  // The last predictor stays in LABCOL and XLIST and P keeps its value; IFAIL is already 1.
  if (predictors <= 1) {
    const char* text = "All variables eliminated from equation";
    mPutError(text);
    return;
  }
  // Both lists lose the same index, which keeps labels and data in step. R, CDIAG, SS and VIF
  // still describe the columns before the removal.
  LABCOL.erase(LABCOL.begin() + (gone - K - 1));
  XLIST.erase(XLIST.begin() + (gone - K - 1));
  --P;
  if (PREDFLAG > 0) {
    mPutText("* NOTE * No predictions will be done");
    OUTLINE();
    mPutText("         Rerun with extra variables removed");
    OUTLINE();
  }
  KernelYield();
}

// A pair is dropped as a whole and the sum is not rescaled for it: 1, missing, 3 against 2, 5, 4
// gives 2 + 12 = 14.
double DOTMIS(const INT4& N, const double* X, const double* Y) {
  double sum = 0.0;
  for (INT4 i = 0; i < N; ++i)
    if (X[i] != kMissingValue && Y[i] != kMissingValue) sum += X[i] * Y[i];
  return sum;
}
