// The two-way analysis of variance command TWOW (see TwoWayCommand.h).
#include "stats/anova/TwoWayCommand.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnSort.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/Quantiles.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/AnovaCommands.h"
#include "stats/anova/AnovaTable.h"
#include "stats/anova/OneWayTables.h"
#include "worksheet/RowMask.h"
#include "worksheet/VariableRef.h"

namespace {

// Parses and runs the two-way analysis of variance for a balanced design. TWOWPARSE fills a
// TwoWayOptions, and TWOWEXEC passes it to Run unless the command was refused. Run maps both
// factors to 0-based levels, then calls TWOWSUMS and TWOWSS, which fill one shared TwoWaySums with
// cell and margin totals taken about the shift c0. The order matters: TWOWSS needs the cells,
// TWOWTAB supplies the mse and error degrees of freedom for TWOWMEANS, and TWOWFITS needs the
// margins. Errors travel through the recorded error count, which Run tests between steps.
void Assert(const char* location) { mAnovaInternalCheck(location); }

// Seven keywords of four letters run together. Their order fixes the numbers that Handle receives:
// ADDI is 1, MEAN is 2 and the five graph keywords are 3 to 7, so a change here must be matched
// there and in kPatterns.
const char kKeywords[] = "ADDIMEANGHISGNORGFITGORDGVAR";
const INT4 kPatterns[] = {0, 11220, 0, 0, 0, 0, 1920};
constexpr INT4 kKeywordCount = 7;
constexpr INT4 kLineLimit = 10000;

void Handle(TwoWayOptions& o, INT4 keyword, bool& failed, WorkArea& WORK) {
  switch (keyword) {
    case 1: o.additive = true; break;
    case 2:
      // MEAN accepts only the two factor columns of this command; each one named switches on its
      // own table of means.
      for (INT4 i = 1; i <= mArgCount(); ++i) {
        const INT4 c = mArgRef(i);
        if (c == o.rowFactor) {
          o.rowMeans = true;
        } else if (c == o.columnFactor) {
          o.columnMeans = true;
        } else {
          mPutError("Illegal subcommand");
          failed = true;
        }
      }
      break;
    // Keywords 3 to 7 become graph numbers 1 to 5.
    default: o.graphs.request(keyword - 2, mFGetRCRowCt(VT_COL, o.responseColumn, 0), WORK); break;
  }
}

// A factor's level lists: each row's level position (0-based, -1 when it has none)
// and the group numbers of the levels in order.
struct Factor {
  INT4 groups = 0;
  std::vector<INT4> rowLevel;
  // Maps a level position back to its group number, which mLevelLabel needs to print the level's
  // label.
  std::vector<INT4> groupNumbers;
};

// Builds the level list of a column and renumbers the groups that occur in its rows without gaps.
// If the list has groups 1 to 3 but no row falls in group 2, groupNumbers is {1, 3} and rows of
// group 3 get position 1. After an error the vectors are empty, so the caller must test the error
// count first.
Factor Levels(INT4 column, INT4 rows, WorkArea& WORK) {
  Factor f;
  INT4 L = 0;
  const INT4 width = mFGetRCTextWidth(VT_COL, column, 0);
  GRPNAM(mFGetRCAddress(VT_COL, column, 0), column, rows, 0, nullptr, 0, 1, width, 0, nullptr, L, f.groups, WORK);
  if (mErrorCount() > 0) return f;
  std::vector<INT4> group(static_cast<size_t>(rows));
  // Group numbers start at 1, so index 0 stays unused; -1 marks a group not yet seen in a row.
  std::vector<INT4> position(static_cast<size_t>(L + 1), -1);
  for (INT4 row = 1; row <= rows; ++row) {
    INT4 g = 0;
    GRPCOL(column, row, g, f.groups, WORK);
    group[row - 1] = g;
    if (g > 0 && g <= L) position[g] = 0;
  }
  // Numbering in a second pass keeps the levels in group order rather than in the order in which
  // rows happen to show them.
  for (INT4 g = 1; g <= L; ++g) {
    if (position[g] < 0) continue;
    position[g] = static_cast<INT4>(f.groupNumbers.size());
    f.groupNumbers.push_back(g);
  }
  f.rowLevel.resize(static_cast<size_t>(rows));
  for (INT4 row = 0; row < rows; ++row) f.rowLevel[row] = group[row] > 0 && group[row] <= L ? position[group[row]] : -1;
  return f;
}

void Run(TwoWayOptions& o, WorkArea& WORK) {
  SHOWSESS();
  const INT4 N = mFGetRCRowCt(VT_COL, o.responseColumn, 0);
  const INT4 nA = mFGetRCRowCt(VT_COL, o.rowFactor, 0), nB = mFGetRCRowCt(VT_COL, o.columnFactor, 0);
  // The missing count is brought up to date before the next line relies on it.
  mFUpdateColMissingCt(o.responseColumn);
  if (mFGetRCMissingCt(VT_COL, o.responseColumn, 0) == N) return REPERR(msg::kAllMissing, sev::kSevere);
  if (N == 0 || nA == 0 || nB == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  if (nA != N || nB != N) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  const Factor B = Levels(o.columnFactor, N, WORK);
  if (mErrorCount() > 0) return;
  const Factor A = Levels(o.rowFactor, N, WORK);
  if (mErrorCount() > 0) return;
  // A factor with one level would have 0 degrees of freedom, and so would the interaction.
  if (A.groupNumbers.size() <= 1 || B.groupNumbers.size() <= 1) {
    return mPutError("A subscript column has only one distinct value");
  }
  const std::vector<double> y = mColumnValues(o.responseColumn);
  // The shift: the mean of the rows where the response and both factors are present.
  double c0 = 0.0;
  INT4 complete = 0;
  for (INT4 row = 0; row < N; ++row) {
    // The row mask is not consulted here although TWOWSUMS does test it. The shift need only lie
    // near the data, because meanDeviation later makes up the difference from the mean of the rows
    // used.
    if (mIsMissingValue(y[row]) || A.rowLevel[row] < 0 || B.rowLevel[row] < 0) continue;
    c0 += y[row];
    ++complete;
  }
  if (complete == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  c0 /= complete;

  TwoWaySums sums;
  sums.kA = static_cast<INT4>(A.groupNumbers.size());
  sums.kB = static_cast<INT4>(B.groupNumbers.size());
  TWOWSUMS(y.data(), A.rowLevel.data(), B.rowLevel.data(), N, c0, sums);
  TWOWSS(sums);
  // TWOWSS reports an empty or unequal cell only through the error count, and leaves its margins
  // and sums of squares unset.
  if (mErrorCount() > 0) return;
  // The storage columns are prepared only once the design is accepted: a refused
  // command leaves the user's columns as they were.
  const INT4 residualColumn = o.graphs.residualColumn, fitsColumn = o.graphs.fitsColumn;
  if (residualColumn != 0) {
    COLALC(N, residualColumn, 0, 0, WORK);
    if (fitsColumn != 0) COLALC(N, fitsColumn, 0, 0, WORK);
    if (mErrorCount() > 0) return;
  }
  // All sums are about c0, so the true mean is the shift plus the mean deviation that TWOWSS
  // found.
  const double grandMean = c0 + sums.meanDeviation;

  PUTTITLE();
  double mse = 0.0;
  INT4 errorDf = 0;
  TWOWTAB(sums, o.additive, o.responseColumn, o.rowFactor, o.columnFactor, mse, errorDf);
  // With equal cells, each row level rests on n * kB observations and each column level on n * kA.
  if (o.rowMeans)
    TWOWMEANS(sums.rowTotals, sums.n * sums.kB, A.groups, A.groupNumbers, c0, grandMean, o.rowFactor, mse, errorDf,
              WORK);
  if (o.columnMeans)
    TWOWMEANS(sums.columnTotals, sums.n * sums.kA, B.groups, B.groupNumbers, c0, grandMean, o.columnFactor, mse,
              errorDf, WORK);
  if (residualColumn != 0) {
    double* residuals = mGetRCValuePtr(VT_COL, residualColumn);
    // Without a fits column both pointers name the residual column. That works because TWOWFITS
    // writes the fit of a row before its residual, which then replaces it.
    double* fits = fitsColumn != 0 ? mGetRCValuePtr(VT_COL, fitsColumn) : residuals;
    TWOWFITS(y.data(), A.rowLevel.data(), B.rowLevel.data(), N, sums, c0, o.additive, residuals, fits);
  }
  o.graphs.draw(o.responseColumn, mse == 0.0, "* Note * Cannot perform the Normal Score plot with MSE=0", WORK);
}

}  // namespace

// Needs kA and kB set and levels counted from 0. Rows without a level, without a response or
// excluded by the row mask are skipped.
void TWOWSUMS(const double* y, const INT4* rowLevels, const INT4* columnLevels, const INT4& rows, const double& c0,
              TwoWaySums& sums) {
  const size_t cells = static_cast<size_t>(sums.kA) * sums.kB;
  sums.cellCounts.assign(cells, 0);
  sums.cellSums.assign(cells, 0.0);
  sums.cellSquares.assign(cells, 0.0);
  for (INT4 row = 1; row <= rows; ++row) {
    const INT4 a = rowLevels[row - 1], b = columnLevels[row - 1];
    const double value = y[row - 1];
    if (a < 0 || b < 0 || mIsMissingValue(value) || !mRowMaskTest(row)) continue;
    // Cells are stored row level by row level: with kB = 3, a = 1 and b = 2 the index is 5. TWOWSS
    // and TWOWFITS use the same layout.
    const size_t cell = static_cast<size_t>(a) * sums.kB + b;
    // Deviations from a central value keep the squares small, so less precision is lost when the
    // correction term is subtracted later.
    const double d = value - c0;
    ++sums.cellCounts[cell];
    sums.cellSums[cell] += d;
    sums.cellSquares[cell] += d * d;
  }
}

void TWOWSS(TwoWaySums& s) {
  const INT4 kA = s.kA, kB = s.kB;
  s.n = s.cellCounts.empty() ? 0 : s.cellCounts[0];
  // A separate first pass, so that a design with both an empty cell and unequal counts is reported
  // as having an empty cell.
  for (const INT4 count : s.cellCounts) {
    if (count <= 0) return REPERR(msg::kEmptyCell, sev::kSevere);
  }
  for (const INT4 count : s.cellCounts) {
    if (count != s.n) return REPERR(msg::kUnbalancedDesign, sev::kSevere);
  }
  s.rowTotals.assign(kA, 0.0);
  s.rowSquares.assign(kA, 0.0);
  s.columnTotals.assign(kB, 0.0);
  s.columnSquares.assign(kB, 0.0);
  double G = 0.0, Q = 0.0, C = 0.0;
  for (INT4 a = 0; a < kA; ++a) {
    for (INT4 b = 0; b < kB; ++b) {
      const size_t cell = static_cast<size_t>(a) * kB + b;
      const double sum = s.cellSums[cell];
      G += sum;
      Q += s.cellSquares[cell];
      C += sum * sum;
      s.rowTotals[a] += sum;
      s.rowSquares[a] += s.cellSquares[cell];
      s.columnTotals[b] += sum;
      s.columnSquares[b] += s.cellSquares[cell];
    }
  }
  // CT is the correction for the mean. Take two levels each, n = 1 and cell sums 1, 2 / 3, 6: G =
  // 12, CT = 144 / 4 = 36 and Q = 50, so the total is 14, rows 90 / 2 - 36 = 9, columns 80 / 2 -
  // 36 = 4, error 0 and interaction 1.
  const double n = s.n, N = n * kA * kB, CT = G * G / N;
  double rowSum = 0.0, columnSum = 0.0;
  for (const double t : s.rowTotals) rowSum += t * t;
  for (const double t : s.columnTotals) columnSum += t * t;
  s.totalSS = Q - CT;
  s.errorSS = Q - C / n;
  s.rowSS = rowSum / (n * kB) - CT;
  s.columnSS = columnSum / (n * kA) - CT;
  s.interactionSS = s.totalSS - s.columnSS - s.rowSS - s.errorSS;
  // Runs after the subtraction above, so the interaction is formed from the unclipped sums;
  // rounding may leave any of them slightly negative.
  for (double* ss : {&s.totalSS, &s.errorSS, &s.rowSS, &s.columnSS, &s.interactionSS}) *ss = std::max(*ss, 0.0);
  s.meanDeviation = G / N;
}

void TWOWTAB(const TwoWaySums& s, bool additive, INT4 responseColumn, INT4 rowFactor, INT4 columnFactor,
             double& mse, INT4& errorDf) {
  WorkArea& WORK = mWorkArea();
  OUTLINE();
  mPutAnovaHeading(responseColumn, "Source        DF        SS        MS        F        P", WORK);
  const INT4 rowDf = s.kA - 1, columnDf = s.kB - 1, interactionDf = rowDf * columnDf;
  errorDf = (s.n - 1) * s.kA * s.kB;
  double errorSS = s.errorSS;
  // With one observation per cell the error has no degrees of freedom of its own, so the
  // interaction serves as error, just as it does in the additive model. For 3 by 4 levels and n =
  // 1 this gives 0 + 6 = 6; for n = 2 it gives 12, or 18 when additive.
  const bool interactionRow = !additive && s.n != 1;
  if (!interactionRow) {
    errorDf += interactionDf;
    errorSS += s.interactionSS;
  }
  // The caller receives this mean square and errorDf after any pooling, so the intervals of
  // TWOWMEANS rest on the same error term as the F tests.
  mse = mAnovaMeanSquare(errorSS, errorDf);
  const INT4 d = std::min({mAnovaDecimals(mse, 3), mAnovaDecimals(s.totalSS, 7), 7});
  constexpr AnovaTableLayout kLayout{9, 2, 7};
  constexpr INT4 kLabelWidth = 11, kDfWidth = 5;
  const auto factorRow = [&](std::string_view source, INT4 df, double ss) {
    const double ms = mAnovaMeanSquare(ss, df);
    mPutAnovaFactor(kLayout, d, {source, kLabelWidth, df, kDfWidth}, ss, ms, mAnovaTest(ms, mse, df, errorDf));
  };
  char label[11];
  // mColumnLabel fills only the first 8 characters; the other 3 must be blank because the row
  // prints all 11.
  std::fill(label, label + 11, ' ');
  mColumnLabel(rowFactor, label, WORK);
  factorRow({label, 11}, rowDf, s.rowSS);
  std::fill(label, label + 11, ' ');
  mColumnLabel(columnFactor, label, WORK);
  factorRow({label, 11}, columnDf, s.columnSS);
  if (interactionRow) factorRow("Interaction", interactionDf, s.interactionSS);
  mPutAnovaError(kLayout, d, {"Error      ", kLabelWidth, errorDf, kDfWidth}, errorSS, mse);
  mPutAnovaTotal(kLayout, d, {"Total      ", kLabelWidth, s.n * s.kA * s.kB - 1, kDfWidth}, s.totalSS);
  OUTLINE();
}

// Prints the means of one factor with their 95% intervals. totals holds sums about c0 over m
// observations each, and groupNumbers must list the levels in the same order.
void TWOWMEANS(const std::vector<double>& totals, INT4 m, INT4 groups, const std::vector<INT4>& groupNumbers,
               double c0, double grandMean, INT4 factorColumn, double mse, INT4 errorDf, WorkArea& WORK) {
  const INT4 k = static_cast<INT4>(totals.size());
  std::vector<double> means(k);
  for (INT4 i = 0; i < k; ++i) means[i] = c0 + totals[i] / m;
  double t = 0.0;
  // errorDf is at least 1 here: Run refuses factors with a single level, so the interaction has
  // degrees of freedom to pool, and without pooling n is at least 2.
  TCRIT(0.05, errorDf, 2, t);
  // Every level has the same m, so one half-width serves them all, unlike CICHART with its
  // separate counts.
  const double se = std::sqrt(mse / m), h = t * se;
  const double low = std::min(grandMean, *std::min_element(means.begin(), means.end())) - h;
  const double high = std::max(grandMean, *std::max_element(means.begin(), means.end())) + h;
  const double M = std::max(-low, high);
  const INT4 d = std::min(std::max(mAnovaDecimals(M, 3), mAnovaDecimals(se, 2)), mAnovaDecimals(M, 6));
  // The label and mean take 23 columns before the chart. An output width of 60 gives 35 positions,
  // a width of 80 the limit 42.
  const INT4 W = std::clamp(mOutputLine().OutputWidth - 25, 25, 42);
  double step = 0.0, g = 0.0;
  INT4 n = 0;
  CISCALE(low, high, W, step, g, n);
  // The tick labels get at least as many decimals as the printed means.
  const INT4 dt = std::max(d, mAnovaDecimals(10.0 * step, 2));

  OUTPAGE(k + 4);
  OUTSKIP(23);
  mPutText("Individual 95% CI");
  OUTLINE();
  char label[8];
  mColumnLabel(factorColumn, label, WORK);
  OUTCHARS(label, 8);
  mPutText("        Mean   ");
  mChartAxis(W, n);
  OUTLINE();
  INT4 format[kColumnFormatWords] = {};
  COLFMT(factorColumn, format, WORK);
  for (INT4 i = 0; i < k; ++i) {
    mLevelLabel(format, factorColumn, groups, groupNumbers[i], label, 8, kAlignLeft, true, WORK);
    OUTCHARS(label, 8);
    OUTSKIP(2);
    OUTREAL(means[i], 10, d);
    const INT4 lower = mChartPosition(means[i] - h, step, g, n), upper = mChartPosition(means[i] + h, step, g, n);
    // The half-width is not negative, so reversed ends mean that the scale or the numbers are
    // unusable; the table stops before this interval is drawn.
    if (upper < lower) {
      Assert("183300");
      return;
    }
    mChartInterval(23, lower, mChartPosition(means[i], step, g, n), upper);
    OUTLINE();
  }
  OUTSKIP(23);
  mChartAxis(W, n);
  OUTLINE();
  // The first tick stands at output column n + 24, where the 8-column label field starting at n +
  // 17 ends.
  mChartTickLabels(n + 17, mChartTicks(W, n), g, step, dt);
  OUTLINE();
  OUTLINE();
}

void TWOWFITS(const double* y, const INT4* rowLevels, const INT4* columnLevels, const INT4& rows,
              const TwoWaySums& s, double c0, bool additive, double* residuals, double* fits) {
  const double grand = c0 + s.meanDeviation;
  // Must agree with the pooling rule in TWOWTAB: cell means are fitted just when the interaction
  // has its own row there.
  const bool cellMeans = s.n > 1 && !additive;
  for (INT4 row = 1; row <= rows; ++row) {
    double fit = kMissingValue, residual = kMissingValue;
    const INT4 a = rowLevels[row - 1], b = columnLevels[row - 1];
    if (a >= 0 && b >= 0 && mRowMaskTest(row)) {
      if (cellMeans) {
        fit = c0 + s.cellSums[static_cast<size_t>(a) * s.kB + b] / s.n;
      } else {
        // Row mean plus column mean less the grand mean. With c0 = 10 and the cell sums 1, 2 / 3,
        // 6 at n = 1, the first cell gets 11.5 + 12 - 13 = 10.5, and its response 11 leaves a
        // residual of 0.5.
        fit = c0 + s.rowTotals[a] / (s.n * s.kB) + c0 + s.columnTotals[b] / (s.n * s.kA) - grand;
      }
      // A row with both levels but no response still gets a fit; only its residual stays missing.
      if (!mIsMissingValue(y[row - 1])) residual = y[row - 1] - fit;
    }
    fits[row - 1] = fit;
    residuals[row - 1] = residual;
  }
}

// ------------------------------------------------------------------ the command

namespace {

bool CheckArguments(TwoWayOptions& o) {
  const INT4 args = mArgCount();
  const auto fail = [](INT4 message) {
    REPERR(message, sev::kSevere);
    return false;
  };
  // The count is checked before any argument is read, since the first three are taken without
  // further tests.
  if (args < 3) return fail(msg::kTooFewArguments);
  if (args > 5) return fail(msg::kIllegalArgumentCount);
  for (INT4 i = 1; i <= args; ++i)
    if (mArgKind(i) != VT_COL) return fail(msg::kColumnExpected);
  o.responseColumn = mArgRef(1);
  // Only the response has to be numeric; this width test is not applied to the factors, which may
  // be text.
  if (mFGetRCTextWidth(VT_COL, o.responseColumn, 0) != 0) return fail(msg::kIllegalTextUse);
  o.rowFactor = mArgRef(2);
  o.columnFactor = mArgRef(3);
  if (args >= 4) o.graphs.residualColumn = mArgRef(4);
  if (args >= 5) o.graphs.fitsColumn = mArgRef(5);
  return true;
}

}  // namespace

// The options are returned even when the command is refused: the execution gives
// back the scratch columns of its residual graphs in any case.
std::unique_ptr<CommandOptions> TWOWPARSE(WorkArea& WORK) {
  auto options = std::make_unique<TwoWayOptions>();
  TwoWayOptions& o = *options;
  if (!CheckArguments(o)) {
    // Clears a response column noted before the refusal, so that TWOWEXEC does not take the
    // command as ready to run.
    o = TwoWayOptions{};
    return options;
  }
  if (!mSubcommandsFollow()) return options;
  bool lineFailed = false;  // a keyword refused a line from a file
  bool tooMany = false;
  const auto handler = [&](INT4 keyword) {
    bool failed = false;
    Handle(o, keyword, failed, WORK);
    if (!failed) return SubcommandVerdict::kAccepted;
    // At the terminal the user may type the line again. A line from a file cannot be corrected, so
    // reading stops and the failure is reported once the reader has returned.
    if (mTypedAtTerminal()) return SubcommandVerdict::kRetype;
    lineFailed = true;
    return SubcommandVerdict::kStop;
  };
  const SubcommandEnd end =
      mReadSubcommands(kKeywords, kPatterns, kKeywordCount, handler, WORK, SubcommandPreset::kTables,
                       {.lines = kLineLimit}, {.pastLimit = [&tooMany] { tooMany = true; }});
  if (end == SubcommandEnd::kAbandoned) o.abandoned = true;
  // Going past kLineLimit lines counts as an internal error, and the command is given up.
  if (tooMany) {
    Assert("111100");
    o.abandoned = true;
  }
  if (lineFailed) {
    REPERR(msg::kImpossible, sev::kSevere);
    o.abandoned = true;
  }
  return options;
}

void TWOWEXEC(WorkArea& WORK, CommandOptions& options) {
  TwoWayOptions& o = mOptionsOf<TwoWayOptions>(options);
  // Run needs a command that was not abandoned, no recorded error and a response column.
  if (!o.abandoned && mErrorCount() == 0 && o.responseColumn != 0) Run(o, WORK);
  o.graphs.release();
}
