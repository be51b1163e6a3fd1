// The one-way analysis of variance command ONEW (see OneWayCommand.h).
#include "stats/anova/OneWayCommand.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ColumnSort.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/NumericUtils.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GroupPlots.h"
#include "interp/CommandKit.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "interp/CommandArguments.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ArgumentChecks.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/AnovaCommands.h"
#include "stats/anova/OneWayComparisons.h"
#include "stats/anova/OneWayTables.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {

// Reads and runs the analysis of variance of a numeric response column against a factor column.
// ONEWPARSE checks the arguments and fills the options from the subcommands; ONEWEXEC hands them
// to Run unless an error stands. Run turns the factor into whole-number codes, finds the levels in
// use, sums each level about a shift, and derives the table, residuals, comparisons and graphs
// from those sums. SUBSLEV, ONEWSUMS and ONEWFITS must agree on which rows count, and the
// ascending list from SUBSLEV fixes the order of the per-level arrays. Errors collect in shared
// state, so Run tests their count between steps.
void Assert(const char* location) { mAnovaInternalCheck(location); }

// Ties move away from zero on both sides: -2.5 gives -3, where floor(x + 0.5) alone would give -2.
double RoundHalfAway(double x) { return x < 0.0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

// The position (0-based) of code among the ascending levels, -1 when absent.
INT4 LevelIndex(const std::vector<INT4>& levels, INT4 code) {
  // The search needs an ascending list. With levels 2, 5, 7, code 5 gives 1, while code 4 lands on
  // the 5 and the equality test turns it into -1.
  const auto at = std::lower_bound(levels.begin(), levels.end(), code);
  return at != levels.end() && *at == code ? static_cast<INT4>(at - levels.begin()) : -1;
}

// The row is 1-based, while the data arrays are read at row - 1. SUBSLEV, ONEWSUMS, AOVOSS and
// ONEWFITS share this test, so a row outside the subset is left out of levels, sums and fits
// alike.
bool InSubset(INT4 row) { return mRowMaskTest(row) != 0; }

// ---------------------------------------------------------------- subcommands
const char kKeywords[] = "TUKEFISHDUNNMCB GDOTGBOXGHISGNORGFITGORDGVAR";
// One entry per four-character keyword, in the same order. Handle switches on the keyword's
// 1-based position, so a new keyword changes the string, this table, the count and the switch
// together.
const INT4 kPatterns[] = {111, 111, 11218, 1211, 0, 0, 0, 0, 0, 0, 1920};
constexpr INT4 kKeywordCount = 11;
constexpr INT4 kLineLimit = 5000;

// DUNN: the control level checked against the factor's kind, then the rate.
void ReadDunnett(OneWayOptions& o, WorkArea& WORK) {
  // Two arguments mean a rate followed by the control level; with one, the rate stays 0.05. Either
  // way the control is the last argument.
  const INT4 args = mArgCount();
  double rateArgument = 0.05;
  if (args == 2) {
    if (ISTXARG(1, WORK) == 1) {
      REPERK(msg::kNumericExpected, sev::kSevere);
      return;
    }
    rateArgument = ARGREAL(1, WORK);
  }
  const INT4 last = args;
  if (ISTXARG(last, WORK) != 1) {
    // A number suits both a numeric and a date/time factor, so only a text factor refuses it here.
    if (o.factorText) {
      mPutError("Dunnett control level must be text.");
      return;
    }
    const double value = ARGREAL(last, WORK);
    if (mIsMissingValue(value)) {
      mPutError("Missing value not allowed for control level.");
      return;
    }
    o.dunnettControlValue = value;
    o.dunnettControlIsText = false;
  } else if (o.factorDate) {
    // A date/time control given as text becomes a number here and is treated as a numeric control
    // from then on.
    double value = 0.0;
    if (TXARGDATE(last, value, WORK) <= 0) {
      mPutError("Invalid date/time value.");
      return;
    }
    o.dunnettControlValue = value;
    o.dunnettControlIsText = false;
  } else if (!o.factorText) {
    mPutError("Dunnett control level must be numeric.");
    return;
  } else {
    char text[120];
    INT4 got = 0;
    KTXGET(TXARGREF(last, WORK), 120, FSTRING{text, 120}, got, WORK);
    // The length is held at zero or above before the cast, since a negative one would become a
    // huge size_t.
    o.dunnettControlText.assign(text, static_cast<size_t>(std::max<INT4>(got, 0)));
    o.dunnettControlIsText = true;
  }
  // The control is already stored, but the method is switched on only once the rate is accepted;
  // the early returns above leave o.dunnett as it was.
  if (mReadErrorRate(true, rateArgument, o.dunnettRate)) o.dunnett = true;
}

void ReadMcb(OneWayOptions& o, WorkArea& WORK) {
  const INT4 args = mArgCount();
  double rate = 0.05;
  // The rate goes into a local, and the options are written only after both arguments pass, so a
  // refused MCB leaves the earlier settings alone.
  if (!mReadErrorRate(true, args == 2 ? ARGREAL(1, WORK) : 0.05, rate)) return;
  const INT4 best = ARGINT(args, WORK);
  if (mErrorCount() > 0) return;
  if (best != 1 && best != -1) {
    mPutError("Best indicator must be -1 or 1");
    return;
  }
  o.mcb = true;
  o.mcbRate = rate;
  o.mcbBest = best;
}

void Handle(OneWayOptions& o, INT4 keyword, WorkArea& WORK) {
  // Without an argument the rate falls back to 0.05 and ARGREAL is not called.
  const bool given = mArgCount() >= 1;
  switch (keyword) {
    case 1:
      if (mReadErrorRate(given, given ? ARGREAL(1, WORK) : 0.05, o.tukeyRate)) o.tukey = true;
      break;
    case 2:
      if (mReadErrorRate(given, given ? ARGREAL(1, WORK) : 0.05, o.fisherRate)) o.fisher = true;
      break;
    case 3: ReadDunnett(o, WORK); break;
    case 4: ReadMcb(o, WORK); break;
    case 5: o.dotplots = true; break;
    case 6: o.boxplots = true; break;
    // Keywords 7 to 11 are the residual graphs, passed on as 1 to 5. A keyword inserted ahead of
    // them shifts this offset.
    default: o.graphs.request(keyword - 6, o.rowCount, WORK); break;
  }
}

// ------------------------------------------------------------------ execution
struct Summary {
  std::vector<INT4> levels;  // group numbers present, ascending
  std::vector<INT4> counts;
  // These run parallel to levels. sums holds totals of y - shift until Run divides them by the
  // counts; after that it holds level means less the shift. lower and upper are overwritten by
  // ONEWDUNN and again by ONEWMCB, so their contents do not last between tables.
  std::vector<double> sums, squares, lower, upper;
};

// The control's position among the levels present (1..k), 0 when it is not one.
INT4 FindControl(const OneWayOptions& o, INT4 groups, const std::vector<INT4>& levels, WorkArea& WORK) {
  char text[120];
  // Blanks pad the fixed 120-character field, so the part beyond the copied text is defined.
  std::fill(std::begin(text), std::end(text), ' ');
  INT4 length = 0;
  if (o.dunnettControlIsText) {
    length = static_cast<INT4>(std::min<size_t>(o.dunnettControlText.size(), 120));
    std::copy_n(o.dunnettControlText.begin(), length, text);
    if (length == 0) length = 1;  // an empty text: no level
  }
  INT4 group = -1;
  FACLEV(1, FSTRING{text, 120}, length, o.dunnettControlValue, group, groups, WORK);
  // FACLEV answers for the factor's groups, while levels holds just those with usable rows. A
  // control in group 4 is refused when the levels present are 1, 2 and 5.
  const INT4 at = group > 0 ? LevelIndex(levels, group) : -1;
  if (at < 0) {
    mPutText("* ERROR * Control level for Dunnett's ");
    mPutText("is not one of the factor levels.");
    OUTFLUSH();
    REPERR(msg::kUnnumbered, sev::kSevere);
    return 0;
  }
  return at + 1;
}

void Run(OneWayOptions& o, WorkArea& WORK) {
  const INT4 N = o.rowCount;
  // The factor's groups and each row's level code (missing when it has none).
  const INT4 width = mFGetRCTextWidth(VT_COL, o.factorColumn, 0);
  INT4 L = 0, groups = 0;
  GRPNAM(mFGetRCAddress(VT_COL, o.factorColumn, 0), o.factorColumn, N, 0, nullptr, 0, 1, width, 0, nullptr, L,
         groups, WORK);
  if (mErrorCount() > 0) return;
  std::vector<double> codes(static_cast<size_t>(N));
  for (INT4 row = 1; row <= N; ++row) {
    INT4 level = 0;
    GRPCOL(o.factorColumn, row, level, groups, WORK);
    // The later passes skip a missing code, so a row without a group drops out of the whole
    // analysis.
    codes[row - 1] = level > 0 ? level : kMissingValue;
  }
  // A vector of its own, so storing residuals or fits in a worksheet column later cannot change
  // the values still being read.
  const std::vector<double> y = mColumnValues(o.responseColumn);

  Summary s;
  // There is one response, so it fills both value arguments and a row needs just its code and that
  // value.
  SUBSLEV(codes.data(), y.data(), y.data(), N, s.levels);
  const INT4 k = static_cast<INT4>(s.levels.size());
  if (k == 0) return;  // no level: message 3 is recorded
  // N is the full column length, missing rows included, so passing this test does not prove that
  // error degrees of freedom remain; the test on mse before the comparisons covers that.
  if (N <= k) REPERR(msg::kNotEnoughData, sev::kSevere);
  if (k == 1) REPERR(msg::kEmptyCell, sev::kSevere);
  if (mErrorCount() > 0) return;
  const INT4 control = o.dunnett ? FindControl(o, groups, s.levels, WORK) : 0;
  if (mErrorCount() > 0) return;

  double shift = 0.0, sd = 0.0;
  // The shift keeps digits when the squares are summed: 1000001 and 1000003 about 1000002 give
  // deviations -1 and 1. It need not be the exact mean of the rows used, because ONEWSS corrects
  // for any shift.
  MEANSD(o.responseColumn, 1, shift, sd, WORK);
  if (mErrorCount() > 0) return;

  s.counts.assign(k, 0);
  s.sums.assign(k, 0.0);
  s.squares.assign(k, 0.0);
  s.lower.assign(k, 0.0);
  s.upper.assign(k, 0.0);
  ONEWSUMS(y.data(), codes.data(), N, shift, s.levels, s.sums.data(), s.squares.data(), s.counts.data());
  if (mErrorCount() > 0) return;
  double errorSS = 0.0, factorSS = 0.0, totalSS = 0.0;
  ONEWSS(s.sums.data(), s.squares.data(), s.counts.data(), k, errorSS, factorSS, totalSS);
  // This must follow ONEWSS, which needs the totals. No count is zero, because each level was
  // found in a row that passes the same tests in ONEWSUMS.
  for (INT4 i = 0; i < k; ++i) s.sums[i] /= s.counts[i];

  // Residuals and fits are stored before anything is printed.
  const INT4 residualColumn = o.graphs.residualColumn, fitsColumn = o.graphs.fitsColumn;
  // A fits column is only looked at when there is a residual column too.
  if (residualColumn != 0) {
    COLALC(N, residualColumn, 0, 0, WORK);
    if (fitsColumn != 0) COLALC(N, fitsColumn, 0, 0, WORK);
    if (mErrorCount() > 0) return;
    double* residuals = mGetRCValuePtr(VT_COL, residualColumn);
    // With no fits column both pointers are the same array; ONEWFITS writes the fit first, so the
    // residual is what stays.
    double* fits = fitsColumn != 0 ? mGetRCValuePtr(VT_COL, fitsColumn) : residuals;
    ONEWFITS(y.data(), codes.data(), residuals, fits, N, s.sums.data(), s.levels, shift);
    if (mErrorCount() > 0) return;
  }

  PUTTITLE();
  double mse = 0.0;
  INT4 used = 0;
  ONEWTAB(errorSS, factorSS, totalSS, shift, s.counts.data(), k, o.responseColumn, o.factorColumn, mse, used);
  CICHART(s.squares.data(), s.sums.data(), s.counts.data(), s.levels.data(), k, shift, mse, used, s.lower.data(),
          s.upper.data(), kChartOneWay, WORK, groups, o.factorColumn);

  // Without error degrees of freedom there is nothing to compare.
  bool refusedComparison = false;
  if (!mIsMissingValue(mse)) {
    // The means handed over are still less the shift. The comparisons use only differences between
    // means, so the shift cancels.
    const OneWayLevels levels{k, used, mse, s.counts.data(), s.sums.data(), s.levels.data(), o.factorColumn, groups};
    // A refused method records its error; the next comparison still runs, and the
    // command counts the error once the comparisons are done.
    bool refused = false;
    // Clearing the count lets the next method start without the previous refusal, while the flag
    // remembers that one happened.
    auto next = [&refused] {
      if (mErrorCount() > 0) {
        refused = true;
        mErrorState().IERROR = 0;  // the held messages stay for the end of the command
        mErrorState().NOSTOR = 0;
      }
    };
    if (o.dunnett) ONEWDUNN(o.dunnettRate, levels, control, s.lower.data(), s.upper.data(), WORK);
    next();
    if (o.mcb) ONEWMCB(o.mcbRate, levels, o.mcbBest, s.lower.data(), s.upper.data(), WORK);
    next();
    if (o.tukey) ONEWTUKE(o.tukeyRate, levels, WORK);
    next();
    if (o.fisher) ONEWFISH(o.fisherRate, levels, WORK);
    next();
    refusedComparison = refused;
  }

  if (o.dotplots || o.boxplots) {
    const INT4 list[2] = {o.responseColumn, o.factorColumn};
    if (o.dotplots) GRPDOTPLOT(kGroupPlotByFactor, 2, list, WORK);
    if (o.boxplots) GRPBOXPLOT(kGroupPlotByFactor, 2, list, WORK);
  }
  // ONEWSS cuts a negative rounding remainder to exactly 0.0, which is what makes this equality
  // test meaningful.
  o.graphs.draw(o.responseColumn, errorSS == 0.0, "* NOTE * Cannot perform the Normal Score plot with MSE=0", WORK);
  // The count was cleared between methods, so the refusal is recorded again here, after the plots
  // and graphs have been requested.
  if (refusedComparison) REPERR(msg::kUnnumbered, sev::kSevere);
}

}  // namespace

void SUBSLEV(const double* codes, const double* y1, const double* y2, const INT4& rows, std::vector<INT4>& levels) {
  levels.clear();
  bool lastMissing = false;
  for (INT4 row = 1; row <= rows; ++row) {
    if (!InSubset(row)) continue;
    const double code = codes[row - 1];
    // Set before the response values are looked at, so it tells whether the last subset row had a
    // missing code, whatever its values were.
    lastMissing = mIsMissingValue(code);
    if (lastMissing || mIsMissingValue(y1[row - 1]) || mIsMissingValue(y2[row - 1])) continue;
    const double rounded = RoundHalfAway(code);
    // Together the tests admit levels -10000 to 10000. Code 3.0005 becomes 3 and 3.002 is refused;
    // -10000.5 passes the range test but rounds to -10001 and fails the second. On refusal the
    // levels found so far stay in the list, so callers must check the error count.
    if (code < -10000.5 || code >= 10000.5 || std::fabs(code - rounded) > 0.0009) {
      REPERR(msg::kIllegalSubscript, sev::kSevere);
      return;
    }
    const INT4 level = static_cast<INT4>(rounded);
    const auto at = std::lower_bound(levels.begin(), levels.end(), level);
    // Inserting at the search position keeps the list ascending and distinct: codes 3, 1, 3 give
    // 3, then 1 3, then no change.
    if (at == levels.end() || *at != level) levels.insert(at, level);
  }
  if (levels.empty()) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
  } else if (levels.size() == 1) {
    mPutError("A subscript column has only one distinct value");
    if (lastMissing) REPERR(msg::kAllMissing, sev::kSevere);
  }
}

void ONEWSUMS(const double* y, const double* codes, const INT4& rows, const double& shift,
              const std::vector<INT4>& levels, double* sums, double* squares, INT4* counts) {
  const size_t k = levels.size();
  std::fill(sums, sums + k, 0.0);
  std::fill(squares, squares + k, 0.0);
  std::fill(counts, counts + k, 0);
  // Codes are small whole numbers: a direct table from code to level position
  // keeps the pass over the rows free of searches.
  const INT4 lowest = levels.front(), highest = levels.back();
  // Levels 2, 5, 7 give the table 0, -1, -1, 1, -1, 2, where -1 marks a code that is no level. The
  // limits in SUBSLEV keep it to at most 20001 entries for its lists.
  std::vector<INT4> position(static_cast<size_t>(highest - lowest + 1), -1);
  for (size_t i = 0; i < k; ++i) position[static_cast<size_t>(levels[i] - lowest)] = static_cast<INT4>(i);
  for (INT4 row = 1; row <= rows; ++row) {
    const double code = codes[row - 1], value = y[row - 1];
    if (mIsMissingValue(code) || mIsMissingValue(value) || !InSubset(row)) continue;
    const INT4 level = static_cast<INT4>(RoundHalfAway(code));
    const INT4 i = level < lowest || level > highest ? -1 : position[static_cast<size_t>(level - lowest)];
    // The level list must come from these same rows; a code outside it means the two passes
    // disagree. The sums are then incomplete.
    if (i < 0) {
      Assert("005100");
      return;
    }
    const double d = value - shift;
    sums[i] += d;
    squares[i] += d * d;
    ++counts[i];
  }
}

void AOVOSS(const std::vector<std::vector<double>>& columns, INT4* counts, double& errorSS, double& factorSS,
            double& totalSS) {
  const INT4 k = static_cast<INT4>(columns.size());
  double total = 0.0;
  INT4 n = 0;
  for (const std::vector<double>& y : columns)
    for (INT4 row = 1; row <= static_cast<INT4>(y.size()); ++row)
      if (!mIsMissingValue(y[row - 1]) && InSubset(row)) {
        total += y[row - 1];
        ++n;
      }
  // A first pass over the columns finds the common mean, because ONEWSS can combine the levels
  // only if they were all summed about the same shift.
  const double shift = n > 0 ? total / n : 0.0;
  // Each column is one level: its rows all carry the code 1.
  const std::vector<INT4> level = {1};
  std::vector<double> sums(k), squares(k), codes;
  for (INT4 i = 0; i < k; ++i) {
    const std::vector<double>& y = columns[i];
    codes.assign(y.size(), 1.0);
    // Each call fills a single element of the three arrays, as the level list has one entry.
    ONEWSUMS(y.data(), codes.data(), static_cast<INT4>(y.size()), shift, level, &sums[i], &squares[i], &counts[i]);
  }
  ONEWSS(sums.data(), squares.data(), counts, k, errorSS, factorSS, totalSS);
}

void ONEWSS(const double* sums, const double* squares, const INT4* counts, const INT4& k, double& errorSS,
            double& factorSS, double& totalSS) {
  double n = 0.0, G = 0.0, T = 0.0, B = 0.0;
  for (INT4 i = 0; i < k; ++i) {
    n += counts[i];
    G += sums[i];
    T += squares[i];
    // Each count must be above zero. Values 1, 3 and 5, 7 about shift 4 have sums -4 and 4 and
    // squares 10 and 10, so T is 20, G is 0 and B is 8 + 8 = 16.
    B += sums[i] * sums[i] / counts[i];
  }
  // Continuing those numbers, the total is 20, the error 4 and the factor 16. Subtraction can
  // leave a tiny negative value, hence the floor at zero.
  totalSS = std::max(T - G * G / n, 0.0);
  errorSS = std::max(T - B, 0.0);
  factorSS = std::max(totalSS - errorSS, 0.0);
}

void ONEWFITS(const double* y, const double* codes, double* residuals, double* fits, const INT4& rows,
              const double* meanDeviations, const std::vector<INT4>& levels, const double& shift) {
  for (INT4 row = 1; row <= rows; ++row) {
    // Both start as missing, so a row left out of the analysis overwrites whatever the column held
    // before.
    double fit = kMissingValue, residual = kMissingValue;
    const double code = codes[row - 1], value = y[row - 1];
    if (!mIsMissingValue(code) && !mIsMissingValue(value) && InSubset(row)) {
      const INT4 i = LevelIndex(levels, static_cast<INT4>(RoundHalfAway(code)));
      if (i < 0) {
        Assert("014000");
        return;
      }
      // With shift 4 and mean deviation -2, a value of 3 has fit 2 and residual 1.
      fit = meanDeviations[i] + shift;
      residual = value - fit;
    }
    fits[row - 1] = fit;
    residuals[row - 1] = residual;
  }
}

// ------------------------------------------------------------------ the command

namespace {

// The command line's checks; false after recording the failure.
bool CheckArguments(OneWayOptions& o) {
  const INT4 args = mArgCount();
  const auto fail = [](INT4 message) {
    REPERR(message, sev::kSevere);
    return false;
  };
  if (args < 2) return fail(msg::kTooFewArguments);
  if (args >= 5) return fail(msg::kIllegalArgumentCount);
  for (INT4 i = 1; i <= args; ++i)
    if (mArgKind(i) != VT_COL) return fail(msg::kColumnExpected);
  o.responseColumn = mArgRef(1);
  o.factorColumn = mArgRef(2);
  if (mFGetRCTextWidth(VT_COL, o.responseColumn, 0) != 0) return fail(msg::kNumericExpected);
  if (args >= 3) o.graphs.residualColumn = mArgRef(3);
  if (args >= 4) o.graphs.fitsColumn = mArgRef(4);
  const INT4 responseRows = mFGetRCRowCt(VT_COL, o.responseColumn, 0);
  const INT4 factorRows = mFGetRCRowCt(VT_COL, o.factorColumn, 0);
  // The missing count is refreshed before it is compared with the row count.
  mFUpdateColMissingCt(o.responseColumn);
  // An empty response also stops here, as 0 equals 0, so it is reported as all missing before the
  // lengths are compared.
  if (mFGetRCMissingCt(VT_COL, o.responseColumn, 0) == responseRows) return fail(msg::kAllMissing);
  if (factorRows == 0) return fail(msg::kNoDataInColumn);
  if (factorRows != responseRows) return fail(msg::kColumnLengthsNotEqual);
  o.rowCount = factorRows;
  o.factorText = mFGetRCTextWidth(VT_COL, o.factorColumn, 0) > 0;
  o.factorDate = !o.factorText && mIsRCDateTime(VT_COL, o.factorColumn);
  return true;
}

}  // namespace

// The options are returned even when the command is refused: the execution gives
// back the scratch columns of its residual graphs in any case.
std::unique_ptr<CommandOptions> ONEWPARSE(WorkArea& WORK) {
  auto options = std::make_unique<OneWayOptions>();
  OneWayOptions& o = *options;
  o.dunnettControlValue = kMissingValue;
  if (!CheckArguments(o)) {
    // Column 0 is the mark by which ONEWEXEC skips the run. The graphs are reset because arguments
    // 3 and 4 may already have been stored when a later check failed.
    o.responseColumn = 0;
    o.graphs = ResidualGraphs{};
    return options;
  }
  if (!mSubcommandsFollow()) return options;
  // Past the line limit message 24; an error left pending from a file is reported
  // after the command.
  const SubcommandEnd end = mReadSubcommands(kKeywords, kPatterns, kKeywordCount,
                                             [&](INT4 keyword) {
                                               // The verdict is the same even when Handle records
                                               // an error, so reading goes on and ONEWEXEC refuses
                                               // to run because of the error count.
                                               Handle(o, keyword, WORK);
                                               return SubcommandVerdict::kAccepted;
                                             },
                                             WORK, SubcommandPreset::kTables, {.lines = kLineLimit, .message = msg::kImpossible});
  if (end == SubcommandEnd::kAbandoned) o.abandoned = true;
  return options;
}

void ONEWEXEC(WorkArea& WORK, CommandOptions& options) {
  OneWayOptions& o = mOptionsOf<OneWayOptions>(options);
  if (!o.abandoned && mErrorCount() == 0 && o.responseColumn != 0) {
    SHOWSESS();
    Run(o, WORK);
  }
  // Outside the condition on purpose: columns claimed while reading graph subcommands are given
  // back even when Run was skipped or returned early.
  o.graphs.release();
}
