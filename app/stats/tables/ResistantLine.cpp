// RLIN: the resistant line. The pairs are sorted by x and split into thirds; the
// slope makes the median residuals of the outer thirds equal (a safeguarded secant
// search), the level is the median residual. Prints the slope, the level and the
// half-slope ratio; stores residuals, fits and coefficients on request.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/Eda.h"
#include "stats/tables/Nonparm.h"
#include "stats/tables/EdaComputations.h"
#include "worksheet/VariableRef.h"

namespace {

// Fits a line that outlying points hardly move, in three stages. RLINEPARSE turns the arguments
// into an RlinState; RLINEEXEC has Prepare build two sets of data, full columns in row order and
// compacted complete pairs; RLFIT fits the pairs and Output applies the line to the full columns.
// RLFIT sorts its pairs in place, so the full columns are the only ones that still match worksheet
// rows when residuals are stored. RLFIT hands its errors back in the result, and RLINEEXEC records
// them.
constexpr INT4 kFewestRows = 6, kFewestPairs = 5;
// Serves as the smallest x distance used as a divisor, the limit below which the left half-slope
// counts as level, and the relative part of the search tolerance.
constexpr double kTiny = 1.0E-12;

const char kKeywords[] = "MAXIBRIE";
const INT4 kPatterns[] = {1116, 1115};
constexpr INT4 kKeywordCount = 2;

struct RlinState : CommandOptions {
  INT4 y = 0, x = 0, residuals = 0, fits = 0, coefficients = 0;
  // Limit on counted trial slopes. The starting slope and the whole bracketing phase together
  // count as 2, so a value of 2 or less leaves no room for refinement.
  INT4 maxi = 10;
  // At 0 the title and result are suppressed but columns are still stored; 1 or more prints the
  // result; 4 or more also traces the search.
  INT4 level = 2;  // output level of the command
  INT4 abandon = 0;
};

SubcommandVerdict Subcommand(RlinState& s, INT4 keyword, WorkArea& WORK) {
  const INT4 k = ARGINT(1, WORK);
  if (keyword == 1)
    s.maxi = k;
  else
    s.level = k;
  return mEdaLineTaken();
}

// MEDRNG: the median of X(I1..I2), sorted in the scratch S.
double MEDRNG(const double* X, INT4 I1, INT4 I2, double* S) {
  // Positions count from 1 and both ends are included: I1 = 4, I2 = 7 gives k = 4 and copies X[3]
  // to X[6]. The copy is needed because sorting in place would break the pairing with x.
  const INT4 k = I2 - I1 + 1;
  std::copy(X + I1 - 1, X + I2, S);
  mEdaSort(S, k);
  return SMEDIAN(S, k);
}

// RLRDIF: R(i) = Y(i) - B X(i); the median of R(R1..M) less that of R(1..L1).
double RLRDIF(const double* X, const double* Y, INT4 M, double* R, INT4 L1, INT4 R1, double B, double* S) {
  // Because the pairs are in x order, raising B lowers the right residuals at least as much as the
  // left ones. The difference therefore never increases with B, and its zero is the slope sought.
  for (INT4 i = 0; i < M; ++i) R[i] = Y[i] - B * X[i];
  return MEDRNG(R, R1, M, S) - MEDRNG(R, 1, L1, S);
}

void TraceLine(INT4 k, double slope) {
  mPutText(" Slope ");
  OUTINT(k, 3);
  mPutText(" = ");
  OUTREAL(slope, 12, 6);
  OUTLINE();
}

void StraightnessCheck(double left, double right, double ratio) {
  mPutText(" Straightness check - Left half-slope = ");
  OUTREAL(left, 12, 6);
  OUTLINE();
  OUTSKIP(21);
  mPutText("Right half-slope = ");
  OUTREAL(right, 12, 6);
  mPutText(" Ratio = ");
  OUTREAL(ratio, 7, 3);
  OUTLINE();
  OUTLINE();
}

bool Positive(double d) { return d >= 0.0; }  // the sign of a D, 0 counting as positive

// RLINPREP: the checks and the complete pairs; false when an error is pending.
bool Prepare(const RlinState& s, std::vector<double>& y, std::vector<double>& x, std::vector<double>& X,
             std::vector<double>& Y) {
  mEdaGrid(1, mOutputLine().OutputWidth);
  if (mErrorCount() > 0) return false;
  if (s.y == s.x) {
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return false;
  }
  y = mEdaColumn(s.y);
  x = mEdaColumn(s.x);
  // This counts rows, missing ones included, while the later test counts complete pairs. Six rows
  // with one incomplete pass both; with two incomplete, only 4 pairs remain and the second test
  // refuses them.
  if (y.size() < static_cast<size_t>(kFewestRows)) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return false;
  }
  if (x.empty()) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return false;
  }
  if (x.size() != y.size()) {
    REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
    return false;
  }
  for (size_t i = 0; i < y.size(); ++i) {
    if (y[i] < kMissingValue && x[i] < kMissingValue) {
      X.push_back(x[i]);
      Y.push_back(y[i]);
    }
  }
  if (X.size() < static_cast<size_t>(kFewestPairs)) {
    REPERR(msg::kNotEnoughData, sev::kSevere);
    return false;
  }
  return true;
}

// RLINOUT: the printed result and the stored columns.
void Output(const RlinState& s, const RlineFit& fit, const std::vector<double>& y, const std::vector<double>& x,
            WorkArea& WORK) {
  if (s.level >= 1) {
    if (!fit.converged) {
      mPutLine(" * NOTE * Algorithm did not converge");
      OUTSKIP(11);
      mPutText("Slope is between ");
      OUTREAL(fit.low, 12, 4);
      mPutText(" and ");
      OUTREAL(fit.high, 12, 4);
      OUTLINE();
    } else {
      mPutText(" Slope   = ");
      OUTREAL(fit.slope, 12, 4);
      mPutText(" Level = ");
      OUTREAL(fit.level, 12, 4);
      mPutText(" Half-slope ratio = ");
      OUTREAL(fit.ratio, 7, 3);
      OUTLINE();
    }
  }
  // An unconverged fit has no single slope, so nothing is stored. Fits and coefficients can only
  // be given after a residual column, so testing that one covers all three.
  if (!fit.converged || s.residuals == 0) return;
  const INT4 n = static_cast<INT4>(y.size());
  COLALC(n, s.residuals, 0, 1, WORK);
  if (mErrorCount() > 0) return;
  if (s.fits != 0) {
    COLALC(n, s.fits, 0, 1, WORK);
    if (mErrorCount() > 0) return;
  }
  // Pointers are taken only after both columns are prepared, since preparing one may move another.
  // The data come from the vectors, so an output column may also be a data column.
  double* residuals = mGetRCValuePtr(VT_COL, s.residuals);
  double* fits = s.fits != 0 ? mGetRCValuePtr(VT_COL, s.fits) : nullptr;
  for (INT4 i = 0; i < n; ++i) {
    const double xi = x[static_cast<size_t>(i)];
    const double yi = y[static_cast<size_t>(i)];
    // A fit needs only x: a row with x present and y missing gets a fitted value but a missing
    // residual.
    const double f = xi < kMissingValue ? fit.level + fit.slope * xi : kMissingValue;
    residuals[i] = xi < kMissingValue && yi < kMissingValue ? yi - f : kMissingValue;
    if (fits) fits[i] = f;
  }
  if (s.coefficients == 0) return;
  COLALC(2, s.coefficients, 0, 0, WORK);
  if (mErrorCount() > 0) return;
  double* coefficients = mGetRCValuePtr(VT_COL, s.coefficients);
  coefficients[0] = fit.level;
  coefficients[1] = fit.slope;
}

}  // namespace

// Finds l1, the last position of the left group, and r1, the first of the right group, in
// ascending X. Equal x values are kept in one group, so the groups can be unequal. Returns 0 or a
// message number.
INT4 mRlineThirds(const double* X, const INT4& M, INT4& l1, INT4& r1) {
  const auto x = [X](INT4 i) { return X[i - 1]; };
  const INT4 m = M;
  // For m = 9 both terms are x(5); for m = 10 they are x(6) and x(5), giving the usual median in
  // either case.
  const double medx = (x(m / 2 + 1) + x(m - m / 2)) / 2.0;
  // L and R become the nearest positions on each side whose x differs from the median, so a block
  // tied at the median stays out of the outer groups.
  INT4 L = 0;
  for (INT4 i = m / 2; i >= 1 && L == 0; --i)
    if (x(i) != medx) L = i;
  INT4 R = 0;
  for (INT4 i = m - m / 2 + 1; i <= m && R == 0; ++i)
    if (x(i) != medx) R = i;
  // When one half is entirely tied at the median, that tied block has to serve as the outer group
  // on its side; otherwise the side would be empty.
  if (R == 0) {
    if (L == 0) return msg::kAllValuesIdentical;
    R = L + 1;
  } else if (L == 0) {
    L = R - 1;
  }
  // Gives 3 for m = 9 or 10 and 4 for m = 11. With x = 1 2 3 3 5 6 7 8 9, L is 4 and the left
  // group first ends at 3, then grows to 4 to take in the second 3; the right group starts at 7.
  const INT4 t = (m + 1) / 3;
  l1 = L;
  if (L >= t) {
    l1 = t;
    while (l1 < m && x(l1 + 1) == x(t)) ++l1;
  }
  r1 = R;
  if (R < m - t + 1) {
    r1 = m - t + 1;
    while (r1 > 1 && x(r1 - 1) == x(m - t + 1)) --r1;
  }
  const INT4 nL = l1;
  const INT4 nR = m - r1 + 1;
  const INT4 nM = m - nL - nR;
  // Two groups of at most 2 are accepted only as 2-3-2, which seven distinct x values give. Six
  // distinct values split 2-2-2 and are refused.
  if (nL <= 2 && nR <= 2) return nL == 2 && nM == 3 && nR == 2 ? 0 : msg::kImpossible;
  // A single small outer group absorbs the middle one, leaving no middle group and hence no
  // half-slope ratio.
  if (nL <= 2) l1 = r1 - 1;
  if (nR <= 2) r1 = l1 + 1;
  return 0;
}

RlineFit RLFIT(double* X, double* Y, const INT4& M, double* R, double* S, const INT4& MAXI, const INT4& TRACE) {
  RlineFit fit;
  // Each y moves with its x. From here X is ascending, so SMEDIAN can read its ranges directly,
  // while ranges of Y must go through MEDRNG.
  SORT2(X, Y, M);
  INT4 l1 = 0, r1 = 0;
  fit.error = mRlineThirds(X, M, l1, r1);
  if (fit.error != 0) return fit;
  const bool middle = r1 - l1 > 1;
  const double xL = SMEDIAN(X, l1);
  const double xR = SMEDIAN(X + r1 - 1, M - r1 + 1);
  const double yL = MEDRNG(Y, 1, l1, S);
  const double yR = MEDRNG(Y, r1, M, S);
  double dx = xR - xL;
  if (std::fabs(dx) < kTiny) dx = dx < 0.0 ? -kTiny : kTiny;
  fit.ratio = kMissingValue;
  if (middle) {
    const double xM = SMEDIAN(X + l1, r1 - l1 - 1);
    const double yM = MEDRNG(Y, l1 + 1, r1 - 1, S);
    fit.leftSlope = xM != xL ? (yM - yL) / (xM - xL) : 0.0;
    fit.rightSlope = xR != xM ? (yR - yM) / (xR - xM) : 0.0;
    // A nearly level left half would make the quotient meaningless, so the ratio is given as 0.
    // Without a middle group it stays missing.
    const bool level = std::fabs(fit.leftSlope) <= kTiny;
    fit.ratio = level ? 0.0 : fit.rightSlope / fit.leftSlope;
    if (TRACE && !level) StraightnessCheck(fit.leftSlope, fit.rightSlope, fit.ratio);
  }
  const auto D = [&](double b) { return RLRDIF(X, Y, M, R, l1, r1, b, S); };
  const double b0 = (yR - yL) / dx;
  const double d0 = D(b0);
  // One unit of slope changes the residual gap by roughly dx, so d0 / dx is the correction to try
  // first: a gap of 2 over a distance of 4 gives 0.5. A zero d0 gives a zero step, and the loop
  // below ends at once as exact.
  const double delta = d0 / dx;
  if (TRACE) TraceLine(1, b0);
  // Bracketing: steps that double until D changes sign. A step that leaves the
  // numbers (only data of absurd range do that) ends the fit as impossible rather
  // than running for ever.
  double a = b0, fa = d0;
  double b = b0, fb = d0;
  bool exact = false;
  // Steps are measured from b0, not from the last trial: with delta 0.5 the trials are b0 + 0.5,
  // b0 + 1, b0 + 2. On a sign change the zero lies between the last two, a and b.
  for (double step = delta;; step *= 2.0) {
    a = b;
    fa = fb;
    b = b0 + step;
    if (!std::isfinite(b)) {
      fit.error = msg::kImpossible;
      return fit;
    }
    fb = D(b);
    if (fb == 0.0) {
      exact = true;
      break;
    }
    if (Positive(fb) != Positive(fa)) break;
  }
  INT4 k = 2;
  if (exact) {
    fit.converged = true;
  } else {
    if (TRACE) TraceLine(k, b);
    // From here b is the best estimate, a the previous one, and c the end of the bracket where D
    // has the opposite sign to b. d is the latest step and e the one before it.
    double c = a, fc = fa;
    double d = b - a, e = d;
    for (;;) {
      // Keeps the smaller |D| at b, so that the result and the next step start from the better
      // end.
      if (std::fabs(fc) < std::fabs(fb)) {
        a = b;
        b = c;
        c = a;
        fa = fb;
        fb = fc;
        fc = fa;
      }
      // Checked before the tolerance, so reaching the limit counts as not converged and returns
      // the bracket, with no slope or level set.
      if (MAXI <= k) {
        // The slope lies between b and c, whose D differ in sign (a is the previous
        // trial and often equals c, which would report an empty range).
        fit.low = std::min(b, c);
        fit.high = std::max(b, c);
        return fit;
      }
      // The absolute part, 5.0E-5, dominates for ordinary slopes; the relative part takes over
      // only for huge ones, adding 2.0E-4 at a slope of 1.0E8.
      const double tol = 2.0 * kTiny * std::fabs(b) + 5.0E-5;
      const double xm = (c - b) / 2.0;
      if (std::fabs(xm) <= tol || fb == 0.0) break;
      // Interpolates for the zero as p / q. With a = c = 1, fa = 4, b = 3, fb = -2: xm = -1, s =
      // -0.5, p = 1 and q = -1.5, so the step is -0.667 and b becomes 2.333, where the straight
      // line through both points crosses zero.
      const double s = fb / fa;
      double p = 2.0 * xm * s;
      double q = 1.0 - s;
      if (p > 0.0) q = -q;
      p = std::fabs(p);
      // The interpolated step is taken only if it covers less than about three quarters of the way
      // to c and less than half of the step e. Otherwise the bracket is halved, so progress cannot
      // stall.
      if (2.0 * p < 3.0 * xm * q - std::fabs(tol * q) && p < std::fabs(e * q / 2.0)) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
      a = b;
      fa = fb;
      // A step shorter than tol is lengthened to tol towards c, so each trial really moves.
      b += std::fabs(d) > tol ? d : (xm < 0.0 ? -tol : tol);
      ++k;
      if (TRACE) TraceLine(k, b);
      fb = D(b);
      // The quotient is positive when the new D has the same sign as at c. The previous estimate a
      // then has the opposite sign and replaces c, which keeps the zero bracketed.
      if (fb * fc / std::fabs(fc) > 0.0) {
        c = a;
        fc = fa;
        d = e = b - a;
      }
    }
    fit.converged = true;
  }
  fit.slope = b;
  // The level uses the residuals of all M pairs, not just the outer groups.
  for (INT4 i = 0; i < M; ++i) S[i] = Y[i] - b * X[i];
  mEdaSort(S, M);
  fit.level = SMEDIAN(S, M);
  return fit;
}

std::unique_ptr<CommandOptions> RLINEPARSE(WorkArea& WORK) {
  auto options = std::make_unique<RlinState>();
  RlinState& s = *options;
  mErrorState().ERMODE = 3;
  // The session's level is the default; it must be set before the subcommands are read so that
  // BRIEF can override it.
  s.level = mOutputLine().BriefLevel;
  const auto fail = [&](INT4 message) {
    REPERR(message, sev::kError);
    s.abandon = 1;
  };
  const INT4 args = mArgCount();
  if (args < 2 || args > 6) return fail(msg::kIllegalArgumentCount), nullptr;
  std::vector<INT4> kinds, values;
  for (INT4 i = 1; i <= args; ++i) {
    if (i == 2 && mArgKind(2) <= VT_CONST) {
      // A number as the second argument stands for the one predictor and is dropped.
      if (ARGINT(2, WORK) != 1) return fail(msg::kIllegalArgument), nullptr;
      continue;
    }
    kinds.push_back(mArgKind(i));
    values.push_back(mArgRef(i));
  }
  for (INT4 kind : kinds)
    if (kind != VT_COL) return fail(msg::kColumnExpected), nullptr;
  // Six columns, or a single one once the number is dropped, are not a command form.
  if (kinds.size() == 6 || kinds.size() < 2) return fail(msg::kIllegalArgumentCount), nullptr;
  s.y = values[0];
  s.x = values[1];
  // Storage columns are positional: residuals, fits, coefficients. Asking for a later one requires
  // naming those before it.
  if (values.size() >= 3) {
    s.residuals = values[2];
    mErrorState().ERMODE = 4;
  }
  if (values.size() >= 4) s.fits = values[3];
  if (values.size() >= 5) s.coefficients = values[4];
  if (mSubcommandsFollow())
    s.abandon = mSubcommandsAborted(mReadSubcommands(
        kKeywords, kPatterns, kKeywordCount, [&s, &WORK](INT4 keyword) { return Subcommand(s, keyword, WORK); }, WORK,
        SubcommandPreset::kTables));
  // Unlike mNonparmParse, an abandoned parse returns no options here.
  if (s.abandon || mErrorCount() > 0) return nullptr;
  return options;
}

void RLINEEXEC(WorkArea& WORK, CommandOptions& options) {
  const RlinState& s = mOptionsOf<RlinState>(options);
  // Has to precede PUTTITLE, which is called only once Prepare has accepted the data.
  if (s.level == 0) mParsedCommand().TitleNumber = 0;
  SHOWSESS();
  std::vector<double> y, x, X, Y;
  if (!Prepare(s, y, x, X, Y)) return;
  const INT4 m = static_cast<INT4>(X.size());
  std::vector<double> R(static_cast<size_t>(m)), S(static_cast<size_t>(m));
  PUTTITLE();
  const RlineFit fit = RLFIT(X.data(), Y.data(), m, R.data(), S.data(), s.maxi, s.level >= 4 ? 1 : 0);
  if (mErrorCount() > 0) return;
  if (fit.error != 0) return REPERR(fit.error, sev::kSevere);
  Output(s, fit, y, x, WORK);
}
