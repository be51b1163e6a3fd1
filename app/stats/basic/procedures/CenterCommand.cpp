// CENT: each input column standardized, centred, scaled or mapped linearly onto a
// range into its output column (which may be the input itself), over the rows of
// the current subset; other rows become missing.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/ErrorRecorder.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/BadColumnNotes.h"
#include "stats/basic/procedures/SimpleTests.h"

using namespace colcmd;
using namespace simptest;

namespace {

constexpr INT4 kLineLimit = 1000;
constexpr double kTiny = 1e-12;

constexpr char kKeywords[] = "LOCASCALMINMMINI";
constexpr INT4 kKeywordCount = 4;
// Any number of numbers or stored constants.
constexpr INT4 kPatterns[kKeywordCount] = {918, 918, 918, 918};
enum Keyword : INT4 { kLocation = 4, kScale, kMinmax, kMini };

// How LOCA or SCAL was given.
enum Given : INT4 { kNotGiven = -1, kNoValue = 0, kOneValue = 1, kList = 2 };

struct CenterOptions : CommandOptions {
  INT4 pairs = 0;
  std::vector<INT4> columns;  // inputs, then outputs
  Given location = kNotGiven, scale = kNotGiven;
  double locationValue = 0.0, scaleValue = 0.0;
  std::vector<double> locations, scales;  // one per pair
  double minimum = 0.0, maximum = 0.0;
  bool minmax = false;
};

// What a subcommand came to: taken; refused with an error line (typed at the
// terminal, it can be typed again); failed with a message (the command is cancelled).
enum class Taken { kYes, kErrorLine, kFailed };

// Takes LOCA or SCAL.
Taken TakeLocationOrScale(CenterOptions& o, bool isLocation, WorkArea& WORK) {
  if (o.minmax) {
    OUTFLUSH();
    mPutError("Minmax incompatible with location/scale");
    return Taken::kErrorLine;
  }
  Given& state = isLocation ? o.location : o.scale;
  const INT4 count = mArgCount();
  if (count == 0) {
    state = kNoValue;
    return Taken::kYes;
  }
  if (count == 1) {
    const double v = ARGREAL(1, WORK);
    if (Failed()) return Taken::kFailed;
    if (mIsMissingValue(v)) return Fail(msg::kImproperMissingData), Taken::kFailed;
    if (!isLocation && v == 0.0) return Fail(msg::kIllegalArgument), Taken::kFailed;
    state = kOneValue;
    (isLocation ? o.locationValue : o.scaleValue) = v;
    return Taken::kYes;
  }
  if (count == o.pairs) {
    std::vector<double>& list = isLocation ? o.locations : o.scales;
    list.assign(static_cast<size_t>(count), 0.0);
    for (INT4 i = 1; i <= count; ++i) list[static_cast<size_t>(i - 1)] = ARGREAL(i, WORK);
    if (Failed()) return Taken::kFailed;
    state = kList;
    return Taken::kYes;
  }
  mPutText(" * Error in subcommand *  0,1, or");
  OUTINT(o.pairs, 3);
  mPutText(" arguments required");
  OUTFLUSH();
  return Taken::kErrorLine;
}

// Takes MINM (MINI).
Taken TakeMinmax(CenterOptions& o, WorkArea& WORK) {
  if (o.location != kNotGiven || o.scale != kNotGiven) {
    OUTFLUSH();
    mPutError("Minmax incompatible with location/scale");
    return Taken::kErrorLine;
  }
  const INT4 count = mArgCount();
  if (count == 0) {
    o.minmax = true;
    o.minimum = -1.0;
    o.maximum = 1.0;
    return Taken::kYes;
  }
  if (count != 2) {
    mPutError("0 or 2 arguments required in subcommand");
    return Taken::kErrorLine;
  }
  const double low = ARGREAL(1, WORK), high = ARGREAL(2, WORK);
  if (Failed()) return Taken::kFailed;
  if (mIsMissingValue(low) || mIsMissingValue(high)) return Fail(msg::kImproperMissingData), Taken::kFailed;
  if (high + kTiny <= low) {
    mPutError("Min > max in subcommand");
    return Taken::kErrorLine;
  }
  o.minmax = true;
  o.minimum = low;
  o.maximum = high;
  return Taken::kYes;
}

// The subcommand lines. Typed at the terminal a faulty line is ignored and reading
// goes on (also after a line that ended with a period) so that it can be typed
// again; elsewhere it cancels the command. False when the command is cancelled.
bool ReadCenterSubcommands(CenterOptions& o, WorkArea& WORK) {
  // Past the line limit the command is cancelled without a message.
  const SubcommandEnd end = mReadSubcommands(
      kKeywords, kPatterns, kKeywordCount,
      [&o, &WORK](INT4 keyword) {
        const INT4 result = keyword + kLocation - 1;
        const Taken taken = result == kMinmax || result == kMini ? TakeMinmax(o, WORK)
                                                                 : TakeLocationOrScale(o, result == kLocation, WORK);
        if (taken == Taken::kYes) return SubcommandVerdict::kAccepted;
        // An error line typed at the terminal: reading goes on even after a period.
        if (taken == Taken::kErrorLine && mTypedAtTerminal()) return SubcommandVerdict::kGoOn;
        return SubcommandVerdict::kStop;
      },
      WORK, SubcommandPreset::kQuietHelp, {kLineLimit, kListJustEnds});
  return end == SubcommandEnd::kDone && !mSubcommandLimitReached();
}

// The transformation of one pair.
enum Mode : INT4 { kStandardize = 1, kLocationScale = 2, kRange = 3, kSameValue = 4 };

Mode ModeOf(const CenterOptions& o) {
  if (o.minmax) return std::fabs(o.maximum - o.minimum) < kTiny ? kSameValue : kRange;
  if (o.scale == kNoValue || (o.location == kNotGiven && o.scale == kNotGiven)) return kStandardize;
  return kLocationScale;
}

double PairValue(Given given, double one, const std::vector<double>& list, INT4 pair) {
  return given == kList ? list[static_cast<size_t>(pair)] : one;
}

enum class Usable { kEmpty, kInsufficient, kGood };

Usable Classify(INT4 column, Mode mode, WorkArea& WORK) {
  const Counts c = ColumnCounts(column);
  if (c.n + c.missing == 0) return Usable::kEmpty;
  const bool needsSpread = mode == kStandardize || mode == kRange;
  if (c.n == 0 || (c.n == 1 && needsSpread)) return Usable::kInsufficient;
  if (!needsSpread) return Usable::kGood;
  double low = 0.0, high = 0.0;
  CMINMS(column, low, high, WORK);
  return high - low > kTiny ? Usable::kGood : Usable::kInsufficient;
}

// The results of one pair into out (the input's rows); false when every row is
// missing because the column has no spread (the column is then listed).
bool Transform(const CenterOptions& o, Mode mode, INT4 pair, INT4 column, double* out, WorkArea& WORK) {
  const INT4 n = Rows(column);
  std::fill(out, out + n, kMissingValue);
  double location = 0.0, scale = 1.0, factor = 1.0, low = 0.0, high = 0.0;
  if (mode == kStandardize || mode == kLocationScale) {
    const bool meanLocation =
        o.location == kNoValue || (o.location == kNotGiven && o.scale == kNotGiven);
    double mean = kMissingValue, sd = kMissingValue;
    if (mode == kStandardize || meanLocation) MeanAndSd(column, mean, sd, WORK);
    if (mode == kStandardize && (mIsMissingValue(sd) || sd < kTiny)) return false;
    location = meanLocation ? mean : o.location == kNotGiven ? 0.0 : PairValue(o.location, o.locationValue, o.locations, pair);
    scale = mode == kStandardize ? sd : o.scale == kNotGiven ? 1.0 : PairValue(o.scale, o.scaleValue, o.scales, pair);
    // A missing or zero value given in a list leaves the pair's output missing.
    if (mIsMissingValue(location) || mIsMissingValue(scale) || scale == 0.0) return true;
  } else if (mode == kRange) {
    CMINMS(column, low, high, WORK);
    if (std::fabs(high - low) < kTiny) return false;
    factor = (o.maximum - o.minimum) / (high - low);
  }
  const double* x = ColumnValues(column, WORK);
  const SelectedRows selected(n);
  for (INT4 r = 1; r <= n; ++r) {
    const double v = x[r - 1];
    if (!selected(r) || mIsMissingValue(v)) continue;
    out[r - 1] = mode == kRange      ? (v - low) * factor + o.minimum
                 : mode == kSameValue ? o.minimum
                                     : (v - location) / scale;
  }
  return true;
}

}  // namespace

std::unique_ptr<CommandOptions> CENTPARSE(WorkArea& WORK) {
  mErrorState().ERMODE = kStoring;
  const INT4 n = mArgCount();
  if (n == 0 || n % 2 != 0) return Fail(msg::kIllegalArgumentCount), nullptr;
  for (INT4 i = 1; i <= n; ++i)
    if (mArgKind(i) != kColumn) return Fail(msg::kColumnExpected), nullptr;
  if (Failed()) return nullptr;
  auto options = std::make_unique<CenterOptions>();
  CenterOptions& o = *options;
  o.pairs = n / 2;
  for (INT4 i = 1; i <= n; ++i) o.columns.push_back(mArgRef(i));
  if (subc::LastChar() == ';' && !ReadCenterSubcommands(o, WORK)) return nullptr;
  if (Failed()) return nullptr;
  return options;
}

void CENTEXEC(WorkArea& WORK, CommandOptions& options) {
  const CenterOptions& o = mOptionsOf<CenterOptions>(options);
  const Mode mode = ModeOf(o);
  const bool typed = subc::FromKeyboard();
  ColumnNoteList empty, insufficient;
  INT4 firstGood = -1;
  // Typed, the pass stops at the first good column; elsewhere every column must be
  // good.
  for (INT4 i = 0; i < o.pairs; ++i) {
    const Usable u = Classify(o.columns[static_cast<size_t>(i)], mode, WORK);
    if (u == Usable::kGood) {
      if (firstGood < 0) firstGood = i;
      if (typed) break;
      continue;
    }
    (u == Usable::kEmpty ? empty : insufficient).Add(o.columns[static_cast<size_t>(i)]);
    if (!typed) {
      BADCOLNOTES(empty, insufficient, true, WORK);
      return REPERR(msg::kImpossible, sev::kSevere);
    }
  }
  if (firstGood < 0) {
    BADCOLNOTES(empty, insufficient, true, WORK);
    if (!typed) REPERR(msg::kImpossible, sev::kSevere);
    return;
  }
  // The lists go on from the first pass: a typed command may have listed pairs
  // before the first good one, which the second pass does not list again.
  // The inputs' rows, taken before any output changes them (an output may be a
  // later pair's input).
  std::vector<INT4> rows(static_cast<size_t>(o.pairs));
  INT4 total = 0;
  for (INT4 i = 0; i < o.pairs; ++i) total += rows[static_cast<size_t>(i)] = Rows(o.columns[static_cast<size_t>(i)]);
  Scratch results(std::max(total, INT4{1}), kWorkDoubles, WORK);
  if (!results.ok()) return;
  INT4 at = 0;
  for (INT4 i = 0; i < o.pairs; ++i) {
    const INT4 column = o.columns[static_cast<size_t>(i)];
    const INT4 n = rows[static_cast<size_t>(i)];
    double* out = results.doubles() + at;
    at += n;
    const Counts c = ColumnCounts(column);
    const bool listed = i >= firstGood;
    if (n == 0) {
      if (listed) empty.Add(column);
      continue;
    }
    const bool needsSpread = mode == kStandardize || mode == kRange;
    if (i < firstGood || c.n == 0 || (c.n == 1 && needsSpread)) {
      std::fill(out, out + n, kMissingValue);
      if (listed) insufficient.Add(column);
      continue;
    }
    if (!Transform(o, mode, i, column, out, WORK)) insufficient.Add(column);
  }
  at = 0;
  for (INT4 i = 0; i < o.pairs; ++i) {
    const INT4 n = rows[static_cast<size_t>(i)];
    const INT4 output = o.columns[static_cast<size_t>(o.pairs + i)];
    if (!PrepareColumn(n, output, false, WORK)) return;
    if (n > 0) std::copy_n(results.doubles() + at, n, ColumnValues(output, WORK));
    at += n;
  }
  if (empty.count > 0 || insufficient.count > 0) BADCOLNOTES(empty, insufficient, false, WORK);
}
