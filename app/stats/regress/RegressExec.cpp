// REGRESS's execution routine (REGREXEC): the column checks and work arrays
// (REGSETUP), the fit loop of data pass and screening (REGACCUM, REGSCREEN), the
// solve, the storage targets (REGSTORE), then the printed summary, the row
// diagnostics, the predictions, the stored (X'X)^-1 and the residual plots; the
// scratch columns of the plots are deleted on every path.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/NumericUtils.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GraphEngineServices.h"
#include "graph/engine/ResidualPlots.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/ParsedCommand.h"
#include "kernels/LinearModelTolerances.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/RegressState.h"
#include "stats/regress/RegressionCommands.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {

// OUTASSERT gets two fixed-length fields, 8 characters for the module and 6 for the location. The
// memcpy takes six characters whatever they are, so location must hold at least six.
void Assert(const char* location) {
  char module[] = "REGRESS ";
  char where[7] = "      ";
  std::memcpy(where, location, 6);
  OUTASSERT(FSTRING{module, 8}, 8, FSTRING{where, 6}, 6);
}

// REGSETUP; false after an error.
bool Setup(RegressState& s) {
  const INT4 k = s.predictorCount;
  s.coefCount = k + s.hasConstant;
  const INT4 p = s.coefCount;
  const INT4 n = mFGetRCRowCt(VT_COL, s.response, 0);
  s.rowCount = n;
  if (n == 0) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return false;
  }
  // The count here includes rows that are masked or hold missing values, so passing it does not
  // promise enough usable rows; Screen repeats the test on the rows that entered the fit. With a
  // constant and four predictors p is 5, and a column of 4 rows stops here.
  if (n < 3 || n < p) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return false;
  }
  std::vector<INT4> checked = s.predictors;
  if (s.weightColumn != 0) checked.push_back(s.weightColumn);
  for (INT4 c : checked) {
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0) {
      REPERR(msg::kNoDataInColumn, sev::kSevere);
      return false;
    }
    if (rows != n) {
      REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
  }
  // Variance inflation is kept on only for a model with a constant and a predictor count other
  // than one; with a single predictor there is no other one to be correlated with.
  if (!(s.hasConstant == 1 && k != 1)) s.vif = 0;
  // Each predictor is compared with the response and with the predictors before it, so for the
  // list 2, 3, 2 the repeat is found at the third entry. The weight column takes no part in this
  // test.
  for (size_t i = 0; i < s.predictors.size(); ++i) {
    bool repeated = s.predictors[i] == s.response;
    for (size_t j = 0; j < i; ++j) repeated = repeated || s.predictors[j] == s.predictors[i];
    if (repeated) {
      mPutError("Column repeated");
      return false;
    }
  }
  return true;
}

// REGACCUM; false after an error.
bool Accumulate(RegressState& s, WorkArea& WORK) {
  const INT4 k = s.predictorCount;
  std::vector<double> centre(static_cast<size_t>(k)), scale(static_cast<size_t>(k));
  for (INT4 i = 0; i < k; ++i) {
    double mean = 0.0, sd = 0.0;
    MEANSD(s.predictors[static_cast<size_t>(i)], 1, mean, sd, WORK);
    if (mErrorCount() > 0) return false;
    // The floor keeps the data pass from dividing by zero for a constant column; such a column is
    // left for Screen to report and remove.
    if (sd <= 1e-12) sd = 1e-12;
    // Centring is undone later by adding sqrt(n) times the centre to the constant's row of the
    // factor. That holds only when the constant's column is all ones, so a model without a
    // constant, or with weights that multiply the ones by sqrt(w), is scaled but not centred.
    if (s.hasConstant == 1 && s.weightColumn == 0) {
      centre[static_cast<size_t>(i)] = mean;
      scale[static_cast<size_t>(i)] = sd;
    } else {
      centre[static_cast<size_t>(i)] = 0.0;
      // Without centring the scale is the size of the values about zero: mean 3 and deviation 4
      // give 5.
      scale[static_cast<size_t>(i)] = std::sqrt(mean * mean + sd * sd);
    }
  }
  RegressRows rows;
  rows.rowCount = s.rowCount;
  rows.response = regress::Column(s.response, WORK);
  for (INT4 c : s.predictors) rows.predictors.push_back(regress::Column(c, WORK));
  rows.weights = s.weightColumn != 0 ? regress::Column(s.weightColumn, WORK) : nullptr;
  rows.hasConstant = s.hasConstant;
  rows.rowSelected = mRowMaskTest;
  // The result is the number of the first row with a negative weight, or 0. After a negative
  // weight the factor covers just the rows before it and must not be used.
  const INT4 negative = mRegressDataPass(rows, centre, scale, s.factor);
  if (negative > 0) {
    mPutText("* ERROR * Negative weight in row ");
    OUTINT(negative, 0);
    OUTFLUSH();
    REPERR(msg::kUnnumbered, sev::kSevere);
    return false;
  }
  s.rowsUsed = s.factor.rowsUsed;
  return true;
}

void PredictorLine(const char* before, INT4 column, const char* after) {
  mPutText(before);
  OUTVNAME(VT_COL, column, 0, 0, 0, mWorkArea());
  mPutText(after);
  OUTLINE();
}

// REGSCREEN; returns 1 when a predictor was removed (another pass follows), 0 when
// all stay, -1 after an error.
INT4 Screen(RegressState& s) {
  const INT4 p = s.coefCount;
  // Setup counted all rows; this counts those left after the mask, missing values and zero
  // weights. It also keeps the error degrees of freedom, rowsUsed - p, from going negative later.
  if (s.rowsUsed < p) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return -1;
  }
  mRegressScreen(s.factor, s.hasConstant, mLinearModelTolerances(), s.screen);
  for (const ScreenNote& note : s.screen.notes) {
    // Note positions are 1-based coefficient positions that include the constant. With a constant,
    // position 2 is predictors[0] (2 - 1 - 1); without one, position 1 is. The notes are printed
    // before the erase below, while the positions still fit the list.
    const INT4 column = s.predictors[static_cast<size_t>(note.position - s.hasConstant - 1)];
    switch (note.event) {
      case ScreenEvent::kNearlyConstant: PredictorLine("* NOTE * ", column, " is nearly constant"); break;
      case ScreenEvent::kHighlyCorrelated:
        PredictorLine("* NOTE * ", column, " is highly correlated with other  predictor variables");
        break;
      case ScreenEvent::kAllZero: PredictorLine("* ", column, " has all values = 0"); break;
      case ScreenEvent::kConstant: PredictorLine("* ", column, " is (essentially) constant"); break;
      case ScreenEvent::kCollinear:
        OUTLINE();
        PredictorLine("* ", column, " is highly correlated with other X variables");
        break;
    }
  }
  // The diagonal's sign is checked only when every predictor stays, because a removal leads to
  // another pass with a new factor and a new diagonal.
  if (s.screen.removePosition == 0) {
    if (s.screen.negativeDiagonal) Assert("145400");
    return 0;
  }
  const size_t gone = static_cast<size_t>(s.screen.removePosition - s.hasConstant - 1);
  PredictorLine("* ", s.predictors[gone], " has been removed from the equation");
  OUTLINE();
  if (s.predictorCount <= 1) {
    mPutError("All variables eliminated from equation");
    return -1;
  }
  // The list and both counts must shrink together: the next pass sizes its arrays from
  // predictorCount and fills its rows from predictors.
  s.predictors.erase(s.predictors.begin() + static_cast<std::ptrdiff_t>(gone));
  --s.predictorCount;
  --s.coefCount;
  // The flag stays set through later passes and makes Run leave out REGPRED.
  s.predictorRemoved = true;
  if (!s.predictions.empty()) {
    mPutText("* NOTE * No predictions will be done");
    OUTLINE();
    mPutText("         Rerun with extra variables removed");
    OUTLINE();
  }
  return 1;
}

// REGSTORE; false after an error.
bool Store(RegressState& s, WorkArea& WORK) {
  const INT4 n = s.rowCount, p = s.coefCount;
  mErrorState().ERMODE = 4;
  // The diagnostic columns need a place for every worksheet row, used or not, since REGDIAG writes
  // them by row number without checking their length.
  for (INT4 c : {s.fitsColumn, s.sresColumn, s.resiColumn, s.tresColumn, s.hiColumn, s.cookColumn, s.dfitColumn})
    if (c != 0) COLALC(n, c, 0, 0, WORK);
  // Here p is the count after screening, so a removed predictor leaves no gap among the stored
  // coefficients.
  for (INT4 c : {s.coefColumn, s.secoColumn})
    if (c != 0) COLALC(p, c, 0, 0, WORK);
  for (INT4 m : {s.xpxiMatrix, s.rmatMatrix})
    if (m != 0) MATALC(p, p, m, 0, 0, WORK);
  if (mErrorCount() > 0) return false;
  const RegressSolution& sol = s.solution;
  auto fill = [&](INT4 c, const std::vector<double>& values, const char* location) {
    if (c == 0) return;
    // The copy below writes one value per coefficient, so the column must be exactly p long.
    if (mFGetRCRowCt(VT_COL, c, 0) != p) Assert(location);
    std::copy(values.begin(), values.end(), regress::Column(c, WORK));
  };
  fill(s.coefColumn, sol.coefficients, "181600");
  fill(s.secoColumn, sol.stdErrors, "182300");
  const INT4 dfe = s.rowsUsed - p;
  // With as many coefficients as rows there is no error variance, and both constants become
  // missing instead of a division by zero. With 10 rows, 3 coefficients and an error sum of
  // squares of 28, they are 4 and 2.
  if (s.mseConstant != 0) mFSetConstValue(s.mseConstant, dfe == 0 ? kMissingValue : sol.ssError / dfe);
  if (s.stdeConstant != 0) mFSetConstValue(s.stdeConstant, dfe == 0 ? kMissingValue : std::sqrt(sol.ssError / dfe));
  if (s.rmatMatrix != 0) {
    double* m = WORK.Words(mFGetRCAddress(VT_MAT, s.rmatMatrix, 0) + 1);
    // Here i is the column of the packed factor and j its row. For p = 3, element (2,3) is read
    // from 3*2/2 + 2 - 1 = 4 and written to (2-1) + (3-1)*3 = 7. Places below the diagonal are not
    // in the packed form and are set to 0.
    for (INT4 i = 1; i <= p; ++i)
      for (INT4 j = 1; j <= p; ++j)
        m[(j - 1) + (i - 1) * p] = j <= i ? s.factor.R[static_cast<size_t>(i) * (i - 1) / 2 + j - 1] : 0.0;
  }
  return true;
}

// Step 12: the residual plots.
void Plots(RegressState& s, WorkArea& WORK) {
  if (s.plotColumnsMissing) {
    mPutText("* NOTE * No free column for the residual plots; they are not drawn");
    OUTLINE();
  }
  const INT4 type = s.residualType;
  // The plots read whichever residual column the type selects, so REGDIAG must have filled it
  // before; it may be a scratch column that REGREXEC frees afterwards.
  const INT4 r = type == 2 ? s.sresColumn : type == 3 ? s.tresColumn : s.resiColumn;
  const INT4 kind = 1;
  if (s.plotHist) RESHIST(kind, r, s.response, type, WORK);
  if (s.plotNormal) {
    // The exact comparison works because mRegressSolve sets the error sum of squares to 0.0 when
    // what is left is only rounding.
    if (s.solution.ssError == 0.0) {
      mPutText("* NOTE * Cannot perform the Normal Score plot with MSE=0");
      OUTLINE();
      OUTLINE();
      return;
    }
    RESNORM(kind, r, s.response, type, WORK);
  }
  if (s.plotFits) RESFITS(kind, r, s.fitsColumn, s.response, type, WORK);
  if (s.plotOrder) {
    const INT4 order = 0;
    RESORDER(kind, r, s.response, type, order, WORK);
  }
  if (s.plotVars) {
    const INT4 count = static_cast<INT4>(s.plotVarList.size());
    RESVAR(kind, r, s.response, count, s.plotVarList.data(), type, WORK);
  }
}

// Steps 3 to 12; false when the command stopped with an error.
bool Run(RegressState& s, WorkArea& WORK) {
  if (!Setup(s)) return false;
  if (s.brief > 0) SHOWSESS();
  // Every further pass rebuilds the factor from the data with one predictor fewer. Screen reports
  // an error instead of removing the last one, so k predictors need at most k passes.
  for (;;) {
    if (!Accumulate(s, WORK)) return false;
    PUTTITLE();
    const INT4 again = Screen(s);
    if (again < 0 || mErrorCount() > 0) return false;
    if (again == 0) break;
  }
  // The inverse diagonal is complete only after a screening that removed nothing, which is the one
  // way out of the loop that leads here.
  mRegressSolve(s.factor, s.hasConstant, s.screen.inverseDiagonal, s.solution);
  if (!Store(s, WORK)) return false;
  if (s.brief >= 1) {
    if (s.weightColumn != 0) {
      OUTLINE();
      mPutText("Weighted analysis using weights in ");
      OUTVNAME(VT_COL, s.weightColumn, 0, 0, 0, WORK);
      OUTLINE();
    }
    REGEQN(s, WORK);
    REGCOEF(s, WORK);
    REGANOVA(s, WORK);
  }
  // This must follow Store, which allocates the columns it fills, and precede Plots, which reads
  // them.
  REGDIAG(s, WORK);
  if (mErrorCount() > 0) return false;
  if (!s.predictions.empty() && !s.predictorRemoved) REGPRED(s, WORK);
  if (mErrorCount() > 0) return false;
  if (s.xpxiMatrix != 0) REGXPXI(s, WORK);
  if (s.xlof) {
    // Starting at 1 means the lack-of-fit tests run only if LOFCHECK clears it.
    INT4 skip = 1;
    LOFCHECK(s, skip);
    if (skip == 0) {
      double minP = 1.0;
      LOFCURV(s, minP, WORK);
      LOFOUTER(s, minP, WORK);
    }
  }
  Plots(s, WORK);
  return true;
}

}  // namespace

void REGREXEC(WorkArea& WORK, CommandOptions& options) {
  RegressState& s = mOptionsOf<RegressState>(options);
  ParsedCommand& pc = mParsedCommand();
  if (mErrorCount() == 0 && !s.skipExecution) {
    if (s.brief == 0) pc.TitleNumber = 0;
    // The result is not needed: the scratch columns below are freed whether the run succeeded,
    // failed or was skipped.
    Run(s, WORK);
  }
  // Columns without a scratch flag hold requested storage and are kept. The flags are cleared
  // afterwards so that a column is not freed twice.
  if (s.fitsScratch) CAFREECOL(s.fitsColumn);
  if (s.sresScratch) CAFREECOL(s.sresColumn);
  if (s.resiScratch) CAFREECOL(s.resiColumn);
  if (s.tresScratch) CAFREECOL(s.tresColumn);
  s.fitsScratch = s.sresScratch = s.resiScratch = s.tresScratch = 0;
  if (s.brief >= 1) OUTLINE();
}

void REGXPXI(const RegressState& s, WorkArea& WORK) {
  const INT4 p = s.coefCount;
  // PPINVF gets a writable pointer, so it works on a copy and the factor in s stays intact for
  // later steps. The copy holds p(p+1)/2 words, 6 for p = 3.
  std::vector<double> r = s.factor.R;
  const INT4 lr = static_cast<INT4>(r.size());
  PPINVF(r.data(), lr, p, WORK.Words(mFGetRCAddress(VT_MAT, s.xpxiMatrix, 0) + 1));
}
