// CTAB: the coded table. The values of a column are laid out in a two-way table by
// row and column subscripts, and each cell shows by one character where its value
// lies against the hinges and fences of all the data.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"
#include "stats/tables/Eda.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kLowestSubscriptLow = static_cast<double>(0.99F);
constexpr double kLowestSubscriptHigh = static_cast<double>(1.01F);
constexpr INT4 kNarrowestTable = 75;

const char kKeywords[] = "LEVEMAX MAXIMIN MINIEXTR";
const INT4 kPatterns[] = {2944, 0, 0, 0, 0, 0};
constexpr INT4 kKeywordCount = 6;
enum Mode { kExtreme = 1, kLargest, kSmallest };

struct CtabState : CommandOptions {
  INT4 data = 0, rows = 0, columns = 0;
  INT4 mode = kExtreme;
  INT4 abandon = 0;
};

SubcommandVerdict Subcommand(CtabState& s, INT4 keyword, WorkArea&) {
  switch (keyword) {
    case 1:
      mPutLine(" * LEVELS subcommand not installed");
      mPutLine(" * Subcommand ignored");
      break;
    case 2:
    case 3: s.mode = kLargest; break;
    case 4:
    case 5: s.mode = kSmallest; break;
    default: s.mode = kExtreme; break;
  }
  return mEdaLineTaken();
}

// The number of levels of a subscript column (its largest value, rounded), or 0
// after message 32 when its smallest value is not 1 or a value is not a whole
// number from 1 to 10000.
INT4 Subscripts(INT4 c, const std::vector<double>& x, WorkArea& WORK) {
  double smallest = 0.0, largest = 0.0;
  CMINMX(c, smallest, largest, WORK);
  INT4 whole = 0;
  if (smallest > kLowestSubscriptLow && smallest <= kLowestSubscriptHigh)
    NDECML(whole, static_cast<INT4>(x.size()), x.data(), 1.0, largest);
  if (whole != 1) {
    REPERR(msg::kIllegalSubscript, sev::kSevere);
    return 0;
  }
  return static_cast<INT4>(largest + 0.5);
}

char Code(double v, double lower, double upper, double step) {
  if (v < lower - 2.0 * step) return 'M';
  if (v < lower - step) return '=';
  if (v < lower) return '-';
  if (v <= upper) return '.';
  if (v <= upper + step) return '+';
  if (v <= upper + 2.0 * step) return '#';
  return 'P';
}

// CTABDRW: fills the table (each cell keeps one value by the mode) and prints it,
// in blocks of as many columns as the output width holds (two characters a cell).
void Draw(const std::vector<double>& x, const std::vector<INT4>& irow, const std::vector<INT4>& icol, INT4 nrow,
          INT4 ncol, INT4 mode) {
  if (nrow < 1 || ncol < 1) return mEdaCheck("333400");
  std::vector<double> sorted(x);
  double median = 0.0, lower = 0.0, upper = 0.0, lowAdjacent = 0.0, highAdjacent = 0.0, step = 0.0;
  mEdaCharGraphs().boxStatistics(sorted.data(), static_cast<INT4>(sorted.size()), median, lower, upper, lowAdjacent,
                                 highAdjacent, step);
  if (mErrorCount() > 0) return;
  const size_t cells = static_cast<size_t>(nrow) * static_cast<size_t>(ncol);
  std::vector<double> table(cells, 0.0);
  std::vector<char> filled(cells, 0);
  for (size_t i = 0; i < x.size(); ++i) {
    const size_t cell = static_cast<size_t>(irow[i] - 1) * static_cast<size_t>(ncol) + static_cast<size_t>(icol[i] - 1);
    const double v = x[i];
    double& t = table[cell];
    const bool take = !filled[cell] || (mode == kExtreme && std::fabs(v) > std::fabs(t)) ||
                      (mode == kLargest && v > t) || (mode == kSmallest && v < t);
    if (take) t = v;
    filled[cell] = 1;
  }
  const INT4 perBlock = std::max<INT4>(1, mOutputLine().OutputWidth / 2);
  for (INT4 first = 1; first <= ncol; first += perBlock) {
    const INT4 last = std::min(ncol, first + perBlock - 1);
    for (INT4 r = 1; r <= nrow; ++r) {
      for (INT4 c = first; c <= last; ++c) {
        const size_t cell = static_cast<size_t>(r - 1) * static_cast<size_t>(ncol) + static_cast<size_t>(c - 1);
        OUTCHAR(filled[cell] ? Code(table[cell], lower, upper, step) : ' ');
        OUTSKIP(1);
      }
      OUTLINE();
    }
    OUTLINE();
  }
}

}  // namespace

std::unique_ptr<CommandOptions> CTABPARSE(WorkArea& WORK) {
  auto options = std::make_unique<CtabState>();
  CtabState& s = *options;
  mErrorState().ERMODE = 3;
  if (!mEdaColumnArguments(3, 3, sev::kError, s.abandon))
    return nullptr;
  s.data = mArgRef(1);
  s.rows = mArgRef(2);
  s.columns = mArgRef(3);
  if (mSubcommandsFollow())
    s.abandon = mSubcommandsAborted(mReadSubcommands(
        kKeywords, kPatterns, kKeywordCount, [&s, &WORK](INT4 keyword) { return Subcommand(s, keyword, WORK); }, WORK,
        SubcommandPreset::kTables));
  if (s.abandon || mErrorCount() > 0) return nullptr;
  return options;
}

void CTABEXEC(WorkArea& WORK, CommandOptions& options) {
  const CtabState& s = mOptionsOf<CtabState>(options);
  SHOWSESS();
  const INT4 width = mOutputLine().OutputWidth;
  mEdaGrid(1, width > kNarrowestTable ? width : kNarrowestTable);
  if (mErrorCount() > 0) return;
  const std::vector<double> x = mEdaColumn(s.data);
  const std::vector<double> rowValues = mEdaColumn(s.rows);
  const std::vector<double> columnValues = mEdaColumn(s.columns);
  if (x.size() < 3) return REPERR(msg::kNotEnoughData, sev::kSevere);
  if (rowValues.empty() || columnValues.empty()) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  if (rowValues.size() != x.size() || columnValues.size() != x.size()) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  const INT4 nrow = Subscripts(s.rows, rowValues, WORK);
  if (nrow == 0) return;
  const INT4 ncol = Subscripts(s.columns, columnValues, WORK);
  if (ncol == 0) return;
  if (mEdaAnyMissing(x) || mEdaAnyMissing(rowValues) || mEdaAnyMissing(columnValues)) {
    mPutLine(" * Missing data not allowed in CTABLE");
    return REPERR(msg::kImpossible, sev::kSevere);
  }
  // The table takes the room of the larger of its cells and the values.
  const double cells = std::max(static_cast<double>(nrow) * ncol, static_cast<double>(x.size()));
  if (cells + static_cast<double>(x.size()) > static_cast<double>(WRKAVL())) return REPERR(msg::kInsufficientStorage, sev::kSevere);
  std::vector<INT4> irow(x.size()), icol(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    irow[i] = static_cast<INT4>(rowValues[i] + 0.5);
    icol[i] = static_cast<INT4>(columnValues[i] + 0.5);
  }
  PUTTITLE();
  Draw(x, irow, icol, nrow, ncol, s.mode);
}
