// RREG's argument reader (RREGPARSE), the checks before any computation
// (RRCHECK) and the execution routine (RREGEXEC), which runs the steps of the fit,
// the tests, the storage and the printed output in turn.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/MainLoop.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionSwitches.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "kernels/LinearModelTolerances.h"
#include "kernels/PackedFactor.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/regress/RankRegress.h"
#include "stats/regress/RegressRoutines.h"
#include "stats/regress/RegressionCommands.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSubcommandLineLimit = 30000;
constexpr size_t kHypothesisLimit = 10;
constexpr INT4 kLastStepLevel = 2;

// A keyword's code is its place in this string, so WILC is 1 and DATA is 19. The string, kPatterns
// and the Keyword values must keep the same order. The assertions below check only the lengths, so
// two swapped entries would still compile and send a line to the wrong case.
constexpr char kKeywords[] = "WILCWINSNORMPSEURESICOEFFITSSEFIHYPOITERTOLEWINDLEHMSTARSTEPQFORSECONOEQDATA";
constexpr INT4 kPatterns[] = {0,    1110, 0,    1120, 1120, 1120, 1120, 1120, 1930, 1315,
                              1413, 110,  110,  1120, 115,  0,    1120, 0,    115};
constexpr INT4 kKeywordCount = 19;
static_assert(sizeof kKeywords - 1 == 4 * kKeywordCount);
static_assert(sizeof kPatterns / sizeof kPatterns[0] == kKeywordCount);

enum Keyword {
  kWilc = 1, kWins, kNorm, kPseu, kResi, kCoef, kFits, kSefi, kHypo, kIter, kTole, kWind, kLehm, kStar, kStep,
  kQfor, kSeco, kNoeq, kData
};

// Zero predictors means the line could not be used. The count p goes into two fields because the
// screening may later lower coefCount, while parsedCoefCount keeps the number that the starting
// values were given for.
bool ReadCommandLine(RankRegState& s, WorkArea& WORK) {
  const INT4 k = regress::ReadResponseAndPredictors(0, s.response, s.predictors, WORK);
  if (k == 0) return false;
  s.coefCount = s.parsedCoefCount = k + 1;
  return true;
}

// A storage keyword: its column, its values counted once per keyword.
void Storage(RankRegState& s, INT4& target, INT4 words) {
  // The words are added only while the target is still 0. Giving RESI twice replaces the column
  // but counts its n values once.
  if (target == 0) s.storeWords += words;
  target = mArgRef(1);
}

// One keyword's line (code k of the table); false when its values are refused.
bool Apply(RankRegState& s, INT4 k, WorkArea& WORK) {
  const INT4 n = mFGetRCRowCt(VT_COL, s.response, 0);
  switch (k) {
    // Plain Wilcoxon scores are the Winsorized ones with gamma 0, so this also cancels an earlier
    // WINS line.
    case kWilc: s.scoreFamily = 1, s.gamma = 0.0; break;
    case kWins: {
      const double g = ARGREAL(1, WORK);
      // An error from reading the value returns first, so the sign test below does not add a
      // second message. The upper limit of gamma is left to RRCHECK, which knows the method for
      // tau as well.
      if (mErrorCount() > 0) return false;
      if (g < 0.0) {  // a negative proportion gives no score constant
        REPERR(msg::kIllegalArgument, sev::kSevere);
        return false;
      }
      s.scoreFamily = 1, s.gamma = g;
      break;
    }
    case kNorm: s.scoreFamily = 2; break;
    case kPseu: Storage(s, s.pseudoColumn, n); break;
    case kResi: Storage(s, s.residColumn, n); break;
    case kCoef: Storage(s, s.coefColumn, s.coefCount); break;
    case kFits: Storage(s, s.fitsColumn, n); break;
    case kSefi: Storage(s, s.seFitsColumn, n); break;
    case kSeco: Storage(s, s.seCoefColumn, s.coefCount); break;
    case kHypo:
      // A later HYPO line replaces the list of an earlier one instead of adding to it. Matrices
      // after the tenth are dropped with a note, and the command still runs.
      s.hypMatrix.clear();
      for (INT4 i = 1; i <= mArgCount() && s.hypMatrix.size() < kHypothesisLimit; ++i) s.hypMatrix.push_back(mArgRef(i));
      if (mArgCount() > static_cast<INT4>(kHypothesisLimit))
        mPutForcedLine("* NOTE * Only 10 hypotheses can be tested");
      break;
    case kIter:
      s.maxIter = ARGINT(1, WORK);
      if (mArgCount() >= 2) s.maxSteps = ARGINT(2, WORK);
      if (mArgCount() >= 3) s.goldenSteps = ARGINT(3, WORK);
      // With no line search there is no bracket to refine. RRITER then takes one step per
      // iteration and accepts it even if the dispersion rises.
      if (s.maxSteps == 0) s.goldenSteps = 0;
      break;
    case kTole: {
      s.dispTol = ARGREAL(1, WORK);
      if (mArgCount() >= 2) s.coefTol = ARGREAL(2, WORK);
      // These tolerances live outside the command's state. RREGPARSE resets them before the
      // subcommands are read, so values given here replace the reset ones for the factor and the
      // screening.
      LinearModelTolerances& t = mLinearModelTolerances();
      if (mArgCount() >= 3) t.collinear = ARGREAL(3, WORK);
      if (mArgCount() >= 4) t.constant = ARGREAL(4, WORK);
      break;
    }
    case kWind:
      s.tauMethod = 1;
      if (mArgCount() >= 1) s.shapeFactor = ARGREAL(1, WORK);
      break;
    case kLehm:
      if (mArgCount() >= 1) {
        const double t = ARGREAL(1, WORK);
        if (mErrorCount() > 0) return false;
        if (t <= 0.0) {  // a t-value of 0 or less gives no interval for tau
          REPERR(msg::kIllegalArgument, sev::kSevere);
          return false;
        }
        // The interval is kept symmetric: an argument of 2 gives tLower = -2 here and tUpper = 2
        // below. Without an argument the bounds already held stay in force.
        s.tLower = -t;
      }
      s.tauMethod = 2;
      s.tUpper = -s.tLower;
      break;
    case kStar: s.startColumn = mArgRef(1); break;
    case kStep:
      // STEP without an argument asks for level 1, the history of the full model only.
      s.stepLevel = mArgCount() >= 1 ? ARGINT(1, WORK) : 1;
      if (mErrorCount() > 0) return false;
      // The history knows the levels 0 (none), 1 (full model) and 2 (every model);
      // the reader has refused a negative one.
      if (s.stepLevel > kLastStepLevel) {
        REPERR(msg::kArgumentTooLarge, sev::kSevere);
        return false;
      }
      break;
    case kQfor: s.quadForm = 1; break;
    case kNoeq: s.equationLevel = 0; break;
    case kData: s.dataLevel = mArgCount() >= 1 ? ARGINT(1, WORK) : 2; break;
    default: break;
  }
  return mErrorCount() == 0;
}

// A line in error typed at the keyboard before the list's last line is forgotten;
// any other error ends the reading and the command is not run.
void ReadSubcommands(RankRegState& s, WorkArea& WORK) {
  const auto keyword = [&](INT4 k) {
    if (Apply(s, k, WORK)) return SubcommandVerdict::kAccepted;
    // Only typed input gets a second chance. In a batch run, or when the line ended the list with
    // a period, the verdict stops the reading and skipExecution is set below.
    if (!mTypedAtTerminal() || subc::LastChar() == '.') return SubcommandVerdict::kStop;
    ERFLUSH();
    RESERR();
    return SubcommandVerdict::kAccepted;
  };
  if (mReadSubcommands(kKeywords, kPatterns, kKeywordCount, keyword, WORK, SubcommandPreset::kRegression,
                       {kSubcommandLineLimit, msg::kSystemError}) != SubcommandEnd::kDone)
    s.skipExecution = true;
}

// Check 5: the starting values.
void CheckStart(const RankRegState& s) {
  // Errors are counted from here so that the closing line appears only when one of these checks
  // failed. The length is compared only for a column without missing values.
  const INT4 before = mErrorCount();
  const INT4 rows = mFGetRCRowCt(VT_COL, s.startColumn, 0);
  if (rows == 0) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
  } else {
    const double* v = regress::Column(s.startColumn, mWorkArea());
    if (std::find(v, v + rows, kMissingValue) != v + rows) REPERR(msg::kImproperMissingData, sev::kSevere);
    // One value per coefficient is needed, the constant first: three predictors need four values.
    // This is p before the screening, so Start compares again once predictors may have been
    // removed.
    if (mErrorCount() == before && rows != s.coefCount) mPutError("Incorrect number of starting values");
  }
  if (mErrorCount() > before) mPutError("Starting values unusable");
}

void PhiPrimeLines() {
  mPutForcedLine("* ERROR * Gamma is too close to 1.0, making phi-prime essentially zero");
  mPutForcedLine("        * The window estimate of scale cannot be used");
  REPERR(msg::kUnnumbered, sev::kSevere);
}

}  // namespace

bool RRCHECK(RankRegState& s, WorkArea&) {
  const INT4 n = mFGetRCRowCt(VT_COL, s.response, 0);
  const INT4 k = static_cast<INT4>(s.predictors.size());
  s.rowCount = n;
  if (n == 0) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return false;
  }
  // This counts all rows, including those with missing values. LeastSquaresFactor applies the
  // stricter test on the complete rows, which are known only after the factor is formed.
  if (n <= 2 || n < s.coefCount) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return false;
  }
  for (INT4 c : s.predictors) {
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    if (rows == 0 || rows != n) {
      REPERR(rows == 0 ? msg::kNoDataInColumn : msg::kColumnLengthsNotEqual, sev::kSevere);
      return false;
    }
  }
  // Each predictor is compared with the response and with the predictors after it. Earlier pairs
  // were already covered, so every pair is tested once.
  for (size_t i = 0; i < s.predictors.size(); ++i) {
    bool repeated = s.predictors[i] == s.response;
    for (size_t j = i + 1; j < s.predictors.size(); ++j) repeated = repeated || s.predictors[j] == s.predictors[i];
    if (repeated) {
      mPutError("Column repeated on command line");
      return false;
    }
  }
  // The loop goes on after a bad matrix so that the faults of all matrices are reported together.
  // The error count after the loop then ends the command. A matrix has one column per predictor
  // and none for the constant.
  for (INT4 h : s.hypMatrix) {
    const INT4 r = mFGetRCRowCt(VT_MAT, h, 0), c = mFGetRCColCt(VT_MAT, h, 0);
    if (r * c == 0) {
      REPERR(msg::kNoDataInMatrix, sev::kSevere);
      continue;
    }
    if (r > k) {
      mPutError("Number of rows in hypothesis matrix");
      mPutError("must not exceed number of predictors");
    }
    if (c != k) {
      mPutError("Number of columns in hypothesis matrix");
      mPutError("must equal number of predictors");
    }
  }
  if (mErrorCount() > 0) return false;
  if (s.startColumn != 0) {
    CheckStart(s);
    if (mErrorCount() > 0) return false;
  }
  if (s.maxIter == 0) {
    // Without a pass through its loop RRITER would leave the status at 1, which means neither
    // converged nor failed.
    s.maxIter = 1;
    mPutForcedLine("* NOTE * Must take at least one step");
  }
  if (mSessionSwitches().ConstantTerm == 0) mPutForcedLine("* NOTE * RREG ignores the noconstant command");
  if (s.scoreFamily == 1) {
    if (s.gamma > 1.0) {
      mPutError("Gamma must not exceed 1.0");
      return false;
    }
    // At this bound a single middle rank keeps a nonzero score slope. For n = 9 the bound is 8/10:
    // with gamma 0.8, ranks 1 to 4 and 6 to 9 are flat and only rank 5 has a slope. The cast
    // prevents an integer division, which would give 0.
    if (s.tauMethod == 1 && s.gamma > static_cast<double>(n - 1) / (n + 1)) {
      PhiPrimeLines();
      return false;
    }
  }
  if (s.tauMethod == 1 && s.shapeFactor == kMissingValue) {
    mPutError("Shape factor is undefined");
    return false;
  }
  // LEHM stores the negated argument, so a missing t-value shows up here as the negated missing
  // code.
  if (s.tauMethod == 2 && s.tLower == -kMissingValue) {
    mPutError("T-Value for scale estimate is undefined");
    return false;
  }
  return true;
}

void RRBIND(RankRegState& s, WorkArea& WORK) {
  s.y = regress::Column(s.response, WORK);
  // The list is rebuilt from the predictors still in the model, so that x[j - 2] is the column of
  // coefficient j for j from 2 to p. Direction and RRDISP rely on this pairing.
  s.x.clear();
  for (INT4 c : s.predictors) s.x.push_back(regress::Column(c, WORK));
}

std::unique_ptr<CommandOptions> RREGPARSE(WorkArea& WORK) {
  auto options = std::make_unique<RankRegState>();
  RankRegState& s = *options;
  mErrorState().ERMODE = 3;
  const INT4 brief = mOutputLine().BriefLevel;
  // The brief level supplies the defaults and replaces those of the struct. Level 2 gives equation
  // level 2 and data level 1. This must come before the subcommands, where NOEQ and DATA override
  // it.
  s.equationLevel = brief;
  s.dataLevel = brief - 1;
  mResetLinearModelTolerances();
  if (!ReadCommandLine(s, WORK)) return nullptr;
  s.rowCount = mFGetRCRowCt(VT_COL, s.response, 0);
  if (mSubcommandsFollow()) ReadSubcommands(s, WORK);
  // A null result tells the caller that there is nothing to execute.
  if (mErrorCount() > 0 || s.skipExecution) return nullptr;
  return options;
}

namespace {

// Step 5: the least-squares factor, rebuilt while the screening removes a
// predictor; false after an error.
bool LeastSquaresFactor(RankRegState& s, WorkArea& WORK) {
  // Each pass takes the pointers, forms the factor and screens it. When the screening drops a
  // predictor, both the pointers and the factor describe the old model, so the loop starts again
  // until a screening passes with nothing removed.
  for (;;) {
    RRBIND(s, WORK);
    WeightedRows rows;
    rows.rowCount = s.rowCount;
    rows.response = s.y;
    rows.predictors = s.x;
    const INT4 p = s.coefCount;
    if (!WLSFAC(rows, p, s.factor) || mErrorCount() > 0) return false;
    std::vector<double> ss;
    INT4 fail = 0;
    std::vector<const double*> data = s.x;
    COLLSCR(1, s.coefCount, s.predictors, data, 0, s.factor.rowsUsed, s.factor.R, s.cdiag, ss, nullptr, fail, WORK);
    if (mErrorCount() > 0) return false;
    if (fail == 0) break;
    s.predictorRemoved = true;
  }
  // No residual degrees of freedom leave S undefined.
  if (s.factor.rowsUsed <= s.coefCount) {
    // With m = p the divisor sqrt(m - p) would be 0, both for S in Start and for the
    // Hodges-Lehmann tau in RRTAU.
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return false;
  }
  return true;
}

// Steps 7 to 9: least-squares coefficients, the start, S.
void Start(RankRegState& s) {
  const INT4 p = s.coefCount;
  // Z holds the rotated response, and solving R b = Z in place turns the copy into the
  // least-squares coefficients. They are kept apart from beta, which the iterations change.
  s.lsBeta = s.factor.Z;
  INT4 info = 0;
  const INT4 lr = static_cast<INT4>(s.factor.R.size());
  TRISOL(1, s.factor.R.data(), lr, p, s.lsBeta.data(), info);
  // After a removal the given values no longer line up with the coefficients, so the whole start
  // is dropped and not just the value of the removed predictor.
  if (s.startColumn != 0 && p != s.parsedCoefCount) {
    mPutForcedLine("* NOTE * Number of starting values does not equal number of coefficients");
    mPutForcedLine("         Least-squares start used instead");
    s.startColumn = 0;
  }
  if (s.startColumn != 0) {
    const double* v = regress::Column(s.startColumn, mWorkArea());
    s.beta.assign(v, v + p);
  } else {
    s.beta = s.lsBeta;
  }
  const INT4 m = mRankRows(s);
  // With rho = 6, m = 20 and p = 4, S is 6 / 4 = 1.5. RRITER uses it as the first step length,
  // because its search direction carries no scale of its own.
  s.S = s.factor.rho / std::sqrt(static_cast<double>(m - p));
}

// The order of the calls matters. RRSCORES needs the complete row count from the factor, RRITER
// needs the scores and the S and beta set by Start, and RRTAU reads the residuals and their order
// as the last full-model RRDISP left them. A reduced-model RRDISP overwrites those, so the
// hypotheses come after RRTAU.
bool Run(RankRegState& s, WorkArea& WORK) {
  SHOWSESS();
  if (!RRCHECK(s, WORK)) return false;
  PUTTITLE();
  if (!LeastSquaresFactor(s, WORK)) return false;
  if (!RRSCORES(s) || mErrorCount() > 0) return false;
  Start(s);
  RRITER(s, 0, s.beta, s.dispersion, s.fullStatus);
  // Failure to converge is not an error: fullStatus records it and the run goes on from the last
  // coefficients. Only recorded errors or a false return from RRTAU end the command here.
  if (mErrorCount() > 0 || !RRTAU(s) || mErrorCount() > 0) return false;
  if (!s.hypMatrix.empty()) RRHYPO(s, WORK);
  if (mErrorCount() > 0) return false;
  if (s.storeWords > 0) {
    mErrorState().ERMODE = 4;
    if (!RRSTORE(s, WORK)) return false;
  }
  if (mOutputLine().BriefLevel > 0 || s.equationLevel > 1) {
    if (s.equationLevel > 1) RREQN(s, WORK);
    if (mOutputLine().BriefLevel > 0) RRTABLE(s, WORK);
  }
  if (!s.hypMatrix.empty()) RRANOVA(s, WORK);
  // Row storage is written by RROBS, so it has to run when such a column was asked for, even if
  // the listing itself is switched off.
  const bool rows = s.pseudoColumn || s.residColumn || s.fitsColumn || s.seFitsColumn;
  if (rows || s.dataLevel != 0) RROBS(s, WORK);
  return true;
}

}  // namespace

void RREGEXEC(WorkArea& WORK, CommandOptions& options) {
  RankRegState& s = mOptionsOf<RankRegState>(options);
  // The result of Run is not needed here, since errors are already held by the recorder.
  if (mErrorCount() > 0 || s.skipExecution) return;
  Run(s, WORK);
}
