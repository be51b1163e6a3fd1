// MPOL: median polish of a two-way layout. The observations are split into a
// common value, row and column effects and residuals by sweeping medians out of the
// rows and the columns in turn; nothing is printed but a note, the results are
// stored on request.
#include <algorithm>
#include <functional>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/Eda.h"
#include "stats/tables/EdaComputations.h"
#include "worksheet/VariableRef.h"

namespace {

// The smallest level must be 1: above 0.99 and not above 1.01, as single-precision
// constants.
constexpr double kLowestLevelLow = static_cast<double>(0.99F);
constexpr double kLowestLevelHigh = static_cast<double>(1.01F);

const char kKeywords[] = "ROWSCOLUITEREFFECOMPLEVE";
const INT4 kPatterns[] = {0, 0, 1116, 3347, 1120, 2944};
constexpr INT4 kKeywordCount = 6;
enum Keyword { kRows = 1, kColumns, kIterations, kEffects, kComparisons, kLevels };

struct MpolState : CommandOptions {
  INT4 y = 0, rowLevels = 0, columnLevels = 0;
  INT4 residuals = 0, fits = 0;  // 0 when not given
  INT4 start = 1;                // 1 rows first, 2 columns first
  INT4 iterations = 4;           // half-sweeps
  INT4 common = 0;               // stored constant of the common value; 0 without EFFECTS
  INT4 rowEffects = 0, columnEffects = 0;
  INT4 comparisons = 0;
  INT4 abandon = 0;
};

void SubcommandError() {
  const char text[] = "Error in subcommand - ignored";
  mPutError(text);
}

SubcommandVerdict Subcommand(MpolState& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kRows: s.start = 1; break;
    case kColumns: s.start = 2; break;
    case kIterations: s.iterations = ARGINT(1, WORK); break;
    case kEffects:
      if (mArgKind(1) == VT_CONST && mArgKind(2) == VT_COL && mArgKind(3) == VT_COL) {
        s.common = mArgRef(1);
        s.rowEffects = mArgRef(2);
        s.columnEffects = mArgRef(3);
      } else {
        SubcommandError();
      }
      break;
    case kComparisons: s.comparisons = mArgRef(1); break;
    case kLevels:
      mPutLine(" * LEVELS subcommand not yet installed");
      SubcommandError();
      break;
    default: break;
  }
  return mEdaLineTaken();
}

// Where each level's observations start in a buffer that holds them level by level:
// level l (from 1) has offsets[l - 1] .. offsets[l] - 1; one counting pass.
std::vector<INT4> Offsets(const INT4* level, INT4 n, INT4 levels) {
  std::vector<INT4> offsets(static_cast<size_t>(levels) + 1, 0);
  for (INT4 i = 0; i < n; ++i) ++offsets[static_cast<size_t>(level[i])];
  for (INT4 l = 1; l <= levels; ++l) offsets[static_cast<size_t>(l)] += offsets[static_cast<size_t>(l - 1)];
  return offsets;
}

bool Empty(const std::vector<INT4>& offsets, INT4 l) {
  return offsets[static_cast<size_t>(l)] == offsets[static_cast<size_t>(l - 1)];
}

// The median of v(0..k-1), reordering v: the value of SMEDIAN on the sorted values.
double Median(double* v, INT4 k) {
  if (k == 1) return v[0];
  if (k == 2) return (v[0] + v[1]) / 2.0;
  const INT4 half = k / 2;
  std::nth_element(v, v + half, v + k);
  const double high = v[half];
  if (k % 2 == 1) return high;
  return (*std::max_element(v, v + half) + high) / 2.0;
}

// One half-sweep: each non-empty level's median moves from its residuals into its
// effect. The residuals are dealt out to their levels and taken back in one pass
// each, in the order of the observations, so memory is read and written in
// sequence whatever the layout.
struct SweepScratch {
  std::vector<double> values;  // the residuals, level by level
  std::vector<INT4> next;
  std::vector<double> median;  // of each level
};

void Sweep(const INT4* level, INT4 n, const std::vector<INT4>& offsets, INT4 levels, double* effect, double* resid,
           SweepScratch& w) {
  w.next.assign(offsets.begin(), offsets.end() - 1);
  for (INT4 i = 0; i < n; ++i) w.values[static_cast<size_t>(w.next[static_cast<size_t>(level[i] - 1)]++)] = resid[i];
  w.median.assign(static_cast<size_t>(levels), 0.0);
  for (INT4 l = 1; l <= levels; ++l) {
    const INT4 first = offsets[static_cast<size_t>(l - 1)];
    const INT4 k = offsets[static_cast<size_t>(l)] - first;
    if (k == 0) continue;
    const double m = Median(w.values.data() + first, k);
    effect[l - 1] += m;
    w.median[static_cast<size_t>(l - 1)] = m;
  }
  for (INT4 i = 0; i < n; ++i) resid[i] -= w.median[static_cast<size_t>(level[i] - 1)];
}

// The median of the effects of non-empty levels, subtracted from them; the effects of
// empty levels become 0.
double Centre(const std::vector<INT4>& b, INT4 levels, double* effect) {
  std::vector<double> used;
  used.reserve(static_cast<size_t>(levels));
  for (INT4 l = 1; l <= levels; ++l)
    if (!Empty(b, l)) used.push_back(effect[l - 1]);
  const double m = Median(used.data(), static_cast<INT4>(used.size()));
  for (INT4 l = 1; l <= levels; ++l) effect[l - 1] = Empty(b, l) ? 0.0 : effect[l - 1] - m;
  return m;
}

// The largest level of a level column, or 0 after message 32 when its smallest is not 1.
INT4 CheckLowest(INT4 c, double& largest, WorkArea& WORK) {
  double smallest = 0.0;
  CMINMX(c, smallest, largest, WORK);
  if (smallest > kLowestLevelLow && smallest <= kLowestLevelHigh) return 1;
  REPERR(msg::kIllegalSubscript, sev::kSevere);
  return 0;
}

bool Whole(const std::vector<double>& x, double largest) {
  INT4 whole = 0;
  NDECML(whole, static_cast<INT4>(x.size()), x.data(), 1.0, largest);
  if (whole == 1) return true;
  REPERR(msg::kIllegalSubscript, sev::kSevere);
  return false;
}

std::vector<INT4> Levels(const std::vector<double>& x) {
  std::vector<INT4> level(x.size());
  for (size_t i = 0; i < x.size(); ++i) level[i] = static_cast<INT4>(x[i] + 0.5);
  return level;
}

// Prepares column c for n values; false when an error is pending afterwards.
bool Prepare(INT4 c, INT4 n, WorkArea& WORK) {
  if (c == 0) return true;
  COLALC(n, c, 0, 1, WORK);
  return mErrorCount() == 0;
}

void Store(INT4 c, const double* values, INT4 n) {
  if (c != 0) std::copy(values, values + n, mGetRCValuePtr(VT_COL, c));
}

}  // namespace

void MPSWEEP(const double* Y, const INT4* IROW, const INT4* ICOL, const INT4& N, const INT4& NR, const INT4& NC,
             double& COMMON, double* ROWEFF, double* COLEFF, double* RESID, const INT4& ITER, const INT4& START) {
  std::copy(Y, Y + N, RESID);
  std::fill(ROWEFF, ROWEFF + NR, 0.0);
  std::fill(COLEFF, COLEFF + NC, 0.0);
  // A level with no observations is known from its empty bucket, not from its
  // effect's value, so a real effect can take any value.
  const std::vector<INT4> rows = Offsets(IROW, N, NR);
  const std::vector<INT4> columns = Offsets(ICOL, N, NC);
  SweepScratch scratch;
  scratch.values.resize(static_cast<size_t>(N));
  bool rowSweep = START != 2;
  for (INT4 s = 0; s < ITER; ++s, rowSweep = !rowSweep) {
    if (rowSweep)
      Sweep(IROW, N, rows, NR, ROWEFF, RESID, scratch);
    else
      Sweep(ICOL, N, columns, NC, COLEFF, RESID, scratch);
  }
  COMMON = Centre(rows, NR, ROWEFF);
  COMMON += Centre(columns, NC, COLEFF);
}

void MPCOMP(const INT4* IROW, const INT4* ICOL, const INT4& N, const double* ROWEFF, const double* COLEFF,
            const double& COMMON, double* COMP) {
  for (INT4 i = 0; i < N; ++i)
    COMP[i] = COMMON == 0.0 ? kMissingValue : ROWEFF[IROW[i] - 1] * COLEFF[ICOL[i] - 1] / COMMON;
}

std::unique_ptr<CommandOptions> MPOLPARSE(WorkArea& WORK) {
  auto options = std::make_unique<MpolState>();
  MpolState& s = *options;
  if (!mEdaColumnArguments(3, 5, sev::kSevere, s.abandon)) return nullptr;
  const INT4 args = mArgCount();
  s.y = mArgRef(1);
  s.rowLevels = mArgRef(2);
  s.columnLevels = mArgRef(3);
  if (args >= 4) s.residuals = mArgRef(4);
  if (args >= 5) s.fits = mArgRef(5);
  if (mSubcommandsFollow())
    s.abandon = mSubcommandsAborted(mReadSubcommands(
        kKeywords, kPatterns, kKeywordCount, [&s, &WORK](INT4 keyword) { return Subcommand(s, keyword, WORK); }, WORK,
        SubcommandPreset::kTables));
  if (s.abandon || mErrorCount() > 0) return nullptr;
  return options;
}

void MPOLEXEC(WorkArea& WORK, CommandOptions& options) {
  const MpolState& s = mOptionsOf<MpolState>(options);
  mPutLine(" This version of RAREDOR does not display any results.");
  mPutLine(" Store the results and use Display Data and Cross Tabulation.");
  mEdaGrid(1, mOutputLine().OutputWidth);
  if (mErrorCount() > 0) return;
  // Every input is copied before any storage column is prepared, so a storage column
  // that is also an input gives the result of the input's values.
  const std::vector<double> y = mEdaColumn(s.y);
  const std::vector<double> rowValues = mEdaColumn(s.rowLevels);
  const std::vector<double> columnValues = mEdaColumn(s.columnLevels);
  const INT4 n = static_cast<INT4>(y.size());
  if (n == 0 || rowValues.empty() || columnValues.empty()) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  if (rowValues.size() != y.size() || columnValues.size() != y.size()) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  double rowLargest = 0.0, columnLargest = 0.0;
  if (!CheckLowest(s.rowLevels, rowLargest, WORK) || !CheckLowest(s.columnLevels, columnLargest, WORK)) return;
  if (!Whole(rowValues, rowLargest) || !Whole(columnValues, columnLargest)) return;
  if (mEdaAnyMissing(y) || mEdaAnyMissing(rowValues) || mEdaAnyMissing(columnValues)) {
    mPutLine(" * Missing data not allowed in RAREDOR");
    return REPERR(msg::kImpossible, sev::kSevere);
  }
  const INT4 NR = static_cast<INT4>(rowLargest + 0.5);
  const INT4 NC = static_cast<INT4>(columnLargest + 0.5);
  const std::vector<INT4> irow = Levels(rowValues);
  const std::vector<INT4> icol = Levels(columnValues);
  if (!Prepare(s.comparisons, n, WORK) || !Prepare(s.residuals, n, WORK) || !Prepare(s.fits, n, WORK)) return;
  if (s.common != 0 && (!Prepare(s.rowEffects, NR, WORK) || !Prepare(s.columnEffects, NC, WORK))) return;
  std::vector<double> rowEffects(static_cast<size_t>(NR)), columnEffects(static_cast<size_t>(NC));
  std::vector<double> resid(static_cast<size_t>(n));
  double common = 0.0;
  MPSWEEP(y.data(), irow.data(), icol.data(), n, NR, NC, common, rowEffects.data(), columnEffects.data(),
          resid.data(), s.iterations, s.start);
  Store(s.residuals, resid.data(), n);
  if (s.common != 0) {
    Store(s.rowEffects, rowEffects.data(), NR);
    Store(s.columnEffects, columnEffects.data(), NC);
    mFSetConstValue(s.common, common);
  }
  if (s.fits != 0) {
    double* fits = mGetRCValuePtr(VT_COL, s.fits);
    for (INT4 i = 0; i < n; ++i) fits[i] = y[static_cast<size_t>(i)] - resid[static_cast<size_t>(i)];
  }
  if (s.comparisons != 0) {
    MPCOMP(irow.data(), icol.data(), n, rowEffects.data(), columnEffects.data(), common,
           mGetRCValuePtr(VT_COL, s.comparisons));
  }
}
