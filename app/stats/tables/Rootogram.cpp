// ROOT: the suspended rootogram. The bin counts of a sample (raw values binned
// automatically or by given boundaries, or frequencies) are compared with the
// counts of a normal distribution fitted by the hinges: counts, raw and double-root
// residuals and, on a wide line, a bar for each double-root residual.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "compute/ArrayTextRoutines.h"
#include "compute/CharacterServices.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/Eda.h"
#include "stats/tables/EdaComputations.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr double kSpreadOfHinges = 0.7412898443291327;  // sigma of a normal over its fourth spread
constexpr INT4 kWideOutput = 65;
constexpr INT4 kMostBins = 10000;

const char kKeywords[] = "BOUNDRRSFITTCOUNFREQMEANSTDE";
const INT4 kPatterns[] = {1120, 1120, 1120, 1120, 1220, 1111, 1113};
constexpr INT4 kKeywordCount = 7;
enum Keyword { kBoundaries = 1, kResiduals, kFits, kCounts, kFrequencies, kMean, kStdev };

struct RootState : CommandOptions {
  INT4 data = 0, boundaries = 0;
  INT4 storeBoundaries = 0, storeResiduals = 0, storeFits = 0, storeCounts = 0;
  INT4 frequencies = 0, frequencyBoundaries = 0;
  double mean = 0.0, stdev = 0.0;  // stdev 0: not given
  bool meanGiven = false;
  INT4 abandon = 0;
};

SubcommandVerdict Subcommand(RootState& s, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kBoundaries: s.storeBoundaries = mArgRef(1); break;
    case kResiduals: s.storeResiduals = mArgRef(1); break;
    case kFits: s.storeFits = mArgRef(1); break;
    case kCounts: s.storeCounts = mArgRef(1); break;
    case kFrequencies:
      s.frequencies = mArgRef(1);
      s.frequencyBoundaries = mArgCount() >= 2 ? mArgRef(2) : 0;
      break;
    case kMean:
      s.mean = ARGREAL(1, WORK);
      s.meanGiven = true;
      break;
    default: s.stdev = ARGREAL(1, WORK); break;
  }
  return mEdaLineTaken();
}

// ROOTNCHK: the rows of column c (missing values included); message 3 when it has
// none, 18 when fewer than `fewest` are present.
INT4 RowsChecked(const std::vector<double>& x, INT4 fewest) {
  if (x.empty()) {
    REPERR(msg::kNoDataInColumn, sev::kSevere);
    return 0;
  }
  const auto present = std::count_if(x.begin(), x.end(), [](double v) { return v < kMissingValue; });
  if (present < fewest) REPERR(msg::kNotEnoughData, sev::kSevere);
  return static_cast<INT4>(x.size());
}

// Given boundaries: none missing (message 50), strictly increasing (message 24).
bool BoundariesUsable(const std::vector<double>& b) {
  if (mEdaAnyMissing(b)) {
    REPERR(msg::kImproperMissingData, sev::kSevere);
    return false;
  }
  for (size_t j = 1; j < b.size(); ++j) {
    if (!(b[j] > b[j - 1])) {
      REPERR(msg::kImpossible, sev::kSevere);
      return false;
    }
  }
  return true;
}

// ROOTBINS: a start and a round width (1, 2, 4 or 5 times a power of ten; 1 for
// whole numbers over a range up to 20) that cut the data into NBINS bins. Worked in
// double precision, so data far from zero with a tiny range do not leave the
// integers; false after message 24 when the bins would still be absurdly many.
bool AutomaticBins(const std::vector<double>& x, INT4 c, double& start, double& width, INT4& nbins, WorkArea& WORK) {
  double xmin = 0.0, xmax = 0.0;
  CMINMX(c, xmin, xmax, WORK);
  INT4 whole = 0;
  NDECML(whole, static_cast<INT4>(x.size()), x.data(), xmin, xmax);
  const double range = xmax - xmin;
  width = range / (1.5 * std::log10(static_cast<double>(x.size())) + 4.0);
  const double least = 0.0001 * std::max({-xmin, xmax, 0.0001});
  if (width < least) width = least;
  const double e = std::trunc(std::log10(width) + 15.0) - 15.0;
  const double power = std::pow(10.0, e);
  double d = std::trunc(width / power);
  if (d == 0.0) d = 1.0;
  if (d == 3.0) d = 2.0;
  if (d > 5.0) d = 5.0;
  width = d * power;
  if (whole == 1 && range <= static_cast<double>(20.01F)) width = 1.0;
  const double s = xmin + 0.499 * width;
  double i = std::trunc(s / width);
  if (s < 0.0) i -= 1.0;
  start = i * width - 0.5 * width;
  const double bins = std::trunc((xmax - start) / width + 3.0001);
  if (!(bins >= 2.0 && bins <= kMostBins)) {
    REPERR(msg::kImpossible, sev::kSevere);
    return false;
  }
  nbins = static_cast<INT4>(bins);
  return true;
}

// ROOTCNT: each value present goes to the first bin whose upper boundary lies above
// it (a value equal to a boundary to the bin above it).
void CountValues(const std::vector<double>& x, const std::vector<double>& b, std::vector<double>& count) {
  std::fill(count.begin(), count.end(), 0.0);
  INT4 present = 0;
  for (double v : x) {
    if (v >= kMissingValue) continue;
    ++present;
    count[static_cast<size_t>(std::upper_bound(b.begin(), b.end(), v) - b.begin())] += 1.0;
  }
  if (present < 3) REPERR(msg::kNotEnoughData, sev::kError);
}

// ROOTFIT: the mean and standard deviation (given, or from the hinges of the binned
// data), the fitted counts and the double-root residuals. A hinge in an open bin
// leaves the fits and residuals missing after message 24.
void Fit(const std::vector<double>& b, const std::vector<double>& count, const RootState& s,
         std::vector<double>& fitted, std::vector<double>& drres) {
  const INT4 nbins = static_cast<INT4>(count.size());
  const auto B = [&b](INT4 j) { return b[static_cast<size_t>(j - 1)]; };
  const auto C = [&count](INT4 j) { return count[static_cast<size_t>(j - 1)]; };
  double total = 0.0;
  for (double c : count) total += c;
  double mean = s.mean, sd = s.stdev;
  if (sd == 0.0) {
    const double h = (1.0 + std::trunc((1.0 + total) / 2.0)) / 2.0;
    bool open = true;
    double lower = 0.0, upper = 0.0;
    if (h > C(1)) {
      double c = C(1);
      for (INT4 j = 2; j <= nbins - 1; ++j) {
        if (c + C(j) >= h) {
          lower = B(j - 1) + (h - c - 0.5) * (B(j) - B(j - 1)) / C(j);
          open = false;
          break;
        }
        c += C(j);
      }
    }
    if (!open && h > C(nbins)) {
      open = true;
      double c = C(nbins);
      for (INT4 j = nbins - 1; j >= 2; --j) {
        if (c + C(j) >= h) {
          upper = B(j) - (h - c - 0.5) * (B(j) - B(j - 1)) / C(j);
          open = false;
          break;
        }
        c += C(j);
      }
    } else {
      open = true;
    }
    mean = (lower + upper) / 2.0;
    sd = kSpreadOfHinges * (upper - lower);
    if (open || !(sd > 0.0)) {
      // A spread of 0 would divide by zero below; it is as impossible as an open bin.
      if (open) mPutLine(" * ERROR * Hinge in open bin");
      REPERR(msg::kImpossible, sev::kSevere);
      std::fill(fitted.begin(), fitted.end(), kMissingValue);
      std::fill(drres.begin(), drres.end(), kMissingValue);
      return;
    }
  }
  double before = 0.0;
  for (INT4 j = 1; j <= nbins; ++j) {
    const double p = j < nbins ? ROOTNORM((B(j) - mean) / sd) : 1.0;
    fitted[static_cast<size_t>(j - 1)] = (p - before) * total;
    before = p;
  }
  for (INT4 j = 1; j <= nbins; ++j) {
    const double f = std::sqrt(1.0 + 4.0 * fitted[static_cast<size_t>(j - 1)]);
    drres[static_cast<size_t>(j - 1)] = C(j) == 0.0 ? 1.0 - f : std::sqrt(2.0 + 4.0 * C(j)) - f;
  }
}

// The bar of a double-root residual in positions 1 to 32 (one character is 0.2),
// hung from the zero line between positions 16 and 17.
void Bar(double d) {
  char bar[33];
  std::fill(bar, bar + 33, ' ');
  const auto at = [&bar](INT4 p, char c) { bar[p] = c; };
  at(6, '.');
  at(27, '.');
  if (d != 0.0) {
    const INT4 k = static_cast<INT4>(std::min(std::ceil(5.0 * std::fabs(d)), 99.0));
    if (d > 0.0) {
      const INT4 end = std::min(16 + k, 31);
      for (INT4 p = 17; p <= end; ++p) at(p, '+');
      if (k > 15) at(32, '*');
    } else {
      const INT4 begin = std::max(17 - k, 2);
      for (INT4 p = begin; p <= 16; ++p) at(p, '-');
      if (k > 15) at(1, '*');
    }
  }
  INT4 last = 32;
  while (bar[last] == ' ') --last;
  mPutText(std::string_view(bar + 1, static_cast<size_t>(last)));
}

// ROOTPRNT: the narrow table, or the wide one with the rootogram.
void Print(const std::vector<double>& count, const std::vector<double>& fitted, const std::vector<double>& drres) {
  const bool wide = mOutputLine().OutputWidth >= kWideOutput;
  mPutLine(wide ? "  Bin       Count     RawRes    DRRes         Suspended Rootogram"
                : "Bin           Count       RawRes    DRRes");
  OUTLINE();
  for (size_t j = 0; j < count.size(); ++j) {
    const double raw = count[j] - fitted[j];
    OUTINT(static_cast<INT4>(j + 1), wide ? 5 : 6);
    OUTREAL(count[j], wide ? 12 : 13, 1);
    OUTREAL(raw, wide ? 11 : 13, 1);
    OUTREAL(drres[j], 9, 2);
    if (wide) {
      OUTSKIP(3);
      Bar(drres[j]);
    }
    OUTLINE();
  }
  if (!wide) return;
  OUTLINE();
  mPutText(" In display, value of one character is ");
  OUTCHAR(static_cast<char>(mFGetOutputDecimal()));
  mPutText("2              OO");
  OUTLINE();
  OUTLINE();
}

// Prepares storage column c for n values and copies them in; false when an error
// is pending afterwards.
bool Store(INT4 c, const std::vector<double>& values, WorkArea& WORK) {
  if (c == 0) return true;
  COLALC(static_cast<INT4>(values.size()), c, 0, 1, WORK);
  if (mErrorCount() > 0) return false;
  std::copy(values.begin(), values.end(), mGetRCValuePtr(VT_COL, c));
  return true;
}

}  // namespace

double ROOTNORM(const double& Z) {
  const double a = std::fabs(Z);
  double q = 0.0;
  if (a <= 5.5) {
    q = 0.5 * std::exp(-a * ((83.0 * a + 351.0) * a + 562.0) / (165.0 * a + 703.0));
  } else if (a <= 10.5) {
    q = 0.5 * std::sqrt(2.0 / std::numbers::pi) * std::exp(-a * a / 2.0 - 0.94 / (a * a)) / a;
  }
  return Z > 0.0 ? 1.0 - q : q;
}

std::unique_ptr<CommandOptions> ROOTPARSE(WorkArea& WORK) {
  auto options = std::make_unique<RootState>();
  RootState& s = *options;
  mErrorState().ERMODE = 3;
  if (!mEdaColumnArguments(0, 2, sev::kSevere, s.abandon)) return nullptr;
  const INT4 args = mArgCount();
  if (args >= 1) s.data = mArgRef(1);
  if (args >= 2) s.boundaries = mArgRef(2);
  if (mSubcommandsFollow()) {
    s.abandon = mSubcommandsAborted(mReadSubcommands(
        kKeywords, kPatterns, kKeywordCount, [&s, &WORK](INT4 keyword) { return Subcommand(s, keyword, WORK); }, WORK,
        SubcommandPreset::kTables));
    if (s.abandon) return nullptr;
  }
  if (s.meanGiven != (s.stdev != 0.0)) {
    mPutLine(" * ERROR - If either mean or standard deviation is specified,");
    mPutLine("          both must be specified.");
    return REPERR(msg::kUnnumbered, sev::kSevere), nullptr;
  }
  if (s.data != 0 && s.frequencies != 0) mPutLine(" * NOTE - Data on the main command will be ignored");
  if (s.data == 0 && s.frequencies == 0) {
    mPutLine(" * ERROR - You must either give data or frequencies");
    return REPERR(msg::kUnnumbered, sev::kSevere), nullptr;
  }
  if (s.abandon || mErrorCount() > 0) return nullptr;
  return options;
}

void ROOTEXEC(WorkArea& WORK, CommandOptions& options) {
  const RootState& s = mOptionsOf<RootState>(options);
  SHOWSESS();
  // Every input is read before any storage column is prepared, so a storage column
  // that is also an input gives the result of the input's values.
  std::vector<double> b, count;
  std::vector<double> data;
  if (s.frequencies != 0) {
    count = mEdaColumn(s.frequencies);
    const INT4 nbins = RowsChecked(count, 3);
    if (mErrorCount() > 0) return;
    if (mEdaAnyMissing(count)) return REPERR(msg::kImproperMissingData, sev::kSevere);
    double total = 0.0;
    for (double c : count) {
      if (c < 0.0) return REPERR(msg::kImpossible, sev::kSevere);
      total += c;
    }
    if (total < 3.0) return REPERR(msg::kImpossible, sev::kSevere);
    if (s.frequencyBoundaries != 0) {
      b = mEdaColumn(s.frequencyBoundaries);
      if (static_cast<INT4>(b.size()) != nbins - 1) return REPERR(msg::kImpossible, sev::kSevere);
      if (!BoundariesUsable(b)) return;
    } else {
      for (INT4 j = 0; j < nbins - 1; ++j) b.push_back(j);
    }
  } else {
    data = mEdaColumn(s.data);
    if (RowsChecked(data, 2) == 0 || mErrorCount() > 0) return;
    INT4 nbins = 0;
    if (s.boundaries != 0) {
      b = mEdaColumn(s.boundaries);
      if (RowsChecked(b, 2) == 0 || mErrorCount() > 0 || !BoundariesUsable(b)) return;
      nbins = static_cast<INT4>(b.size()) + 1;
    } else {
      double start = 0.0, width = 0.0;
      if (!AutomaticBins(data, s.data, start, width, nbins, WORK)) return;
      for (INT4 j = 1; j <= nbins - 1; ++j) b.push_back(start + (j - 1) * width);
    }
    count.assign(static_cast<size_t>(nbins), 0.0);
    CountValues(data, b, count);
    if (mErrorCount() > 0) return;
  }
  // The storage is prepared before the fit, so the boundaries and counts stay
  // stored when the fit fails; its fits and residuals are then missing values.
  if (!Store(s.storeBoundaries, b, WORK) || !Store(s.storeCounts, count, WORK)) return;
  std::vector<double> fitted(count.size(), kMissingValue), drres(count.size(), kMissingValue);
  if (!Store(s.storeFits, fitted, WORK) || !Store(s.storeResiduals, drres, WORK)) return;
  Fit(b, count, s, fitted, drres);
  for (const auto& [c, values] : {std::pair{s.storeFits, &fitted}, std::pair{s.storeResiduals, &drres}})
    if (c != 0) std::copy(values->begin(), values->end(), mGetRCValuePtr(VT_COL, c));
  if (mErrorCount() > 0) return;
  OUTPAGE(static_cast<INT4>(count.size()) + 4);
  PUTTITLE();
  Print(count, fitted, drres);
}
