// CPLO: the condensed plot. Each line stands for a class of y values and each
// position for a class of x values; the digit at a point's position tells where in
// its line's class the point's y lies, so few lines show what a scatter plot needs
// many lines for.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/NiceStep.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/SessionSwitches.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/tables/Eda.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kFewestPoints = 5;
constexpr double kNice[] = {1, 1.5, 2, 2.5, 3, 4, 5, 7, 10};
constexpr INT4 kNiceCount = 9;
// Class numbers must stay well inside the integers that label and place the points.
constexpr double kLargestClass = 2.0E9;

const char kKeywords[] = "LINECHARXBOUYBOU";
const INT4 kPatterns[] = {1116, 1116, 2211, 2211};
constexpr INT4 kKeywordCount = 4;
enum Keyword { kLines = 1, kCharacters, kXBounds, kYBounds };

struct CploState : CommandOptions {
  INT4 y = 0, x = 0;
  INT4 lines = 10, characters = 10;
  double xlo = 0.0, xhi = 0.0, ylo = 0.0, yhi = 0.0;  // 0 and 0: no bounds given
  INT4 abandon = 0;
};

SubcommandVerdict Subcommand(CploState& s, INT4 keyword, WorkArea& WORK) {
  bool taken = false;
  if (keyword == kLines || keyword == kCharacters) {
    const INT4 k = ARGINT(1, WORK);
    if (keyword == kLines && k >= 5 && k <= 40) {
      s.lines = k;
      taken = true;
    } else if (keyword == kCharacters && k <= 10) {
      s.characters = k;
      taken = true;
    }
  } else {
    const double a = ARGREAL(1, WORK);
    const double b = ARGREAL(2, WORK);
    if (b > a) {
      (keyword == kXBounds ? s.xlo : s.ylo) = a;
      (keyword == kXBounds ? s.xhi : s.yhi) = b;
      taken = true;
    }
  }
  if (taken) return mEdaLineTaken();
  mPutLine(" * Subcommand in error - ignored");
  if (mTypedAtTerminal()) return mEdaLineTaken();
  REPERR(msg::kIllegalArgument, sev::kSevere);
  return SubcommandVerdict::kStop;
}

// x (1 + 1e-12) truncated toward zero, in double precision (INTRND's rule).
double Whole(double x) { return std::trunc(x * (1.0 + 1.0E-12)); }
// The largest and the smallest whole number not beyond q, with the same tolerance: a
// quotient such as 3 / 0.1, a hair below 30, counts as 30.
double Floor(double q) { return std::floor(q + 1.0E-12 * std::fabs(q)); }
double Ceil(double q) { return std::ceil(q - 1.0E-12 * std::fabs(q)); }

// The range of values to show: the adjacent values when they differ, else the
// smallest and largest; false when those are equal too.
bool Range(std::vector<double> v, double& low, double& high) {
  double median = 0.0, lowerHinge = 0.0, upperHinge = 0.0, step = 0.0;
  mEdaCharGraphs().boxStatistics(v.data(), static_cast<INT4>(v.size()), median, lowerHinge, upperHinge, low, high,
                                 step);
  if (high > low) return true;
  low = v.front();
  high = v.back();
  return high > low;
}

void Heading(const char* axis, double from, double to, double step) {
  OUTSKIP(15);
  mPutText(axis);
  OUTREAL(from, 12, 6);
  mPutText(" to ");
  OUTREAL(to, 12, 6);
  mPutText("  step ");
  OUTREAL(step, 12, 6);
  OUTLINE();
}

// One line of the plot, composed in columns 1 to the grid's right limit.
class PlotLine {
 public:
  explicit PlotLine(INT4 right) : text_(static_cast<size_t>(right), ' ') {}
  void put(INT4 column, char c) { text_[static_cast<size_t>(column - 1)] = c; }
  void send() {
    INT4 last = static_cast<INT4>(text_.size());
    while (last > 0 && text_[static_cast<size_t>(last - 1)] == ' ') --last;
    mPutText(std::string_view(text_.data(), static_cast<size_t>(last)));
    OUTLINE();
    std::fill(text_.begin(), text_.end(), ' ');
  }

 private:
  std::vector<char> text_;
};

// CPLOTDRW: the plot of the pairs; 19 when a range is empty, 24 when the scale
// would number its classes beyond the integers, else 0.
INT4 Draw(const std::vector<double>& y, const std::vector<double>& x, INT4 L, INT4 C, const CploState& s, INT4 width) {
  if (L == 0 || C == 0) L = C = 10;
  const INT4 right = width + 1;
  double xlow = s.xlo, xhigh = s.xhi;
  if (!(s.xhi > s.xlo)) {
    std::vector<double> xs(x);
    std::sort(xs.begin(), xs.end());
    if (!Range(xs, xlow, xhigh)) return msg::kAllValuesIdentical;
  }
  INT4 classes = 0;
  double nice = 0.0, power = 0.0, xstep = 0.0;
  NICESTEP(xhigh, xlow, kNice, kNiceCount, mSessionSwitches().CharGraphWidth + 1, 0, classes, nice, power, xstep);
  if (mErrorCount() > 0) return 0;
  std::vector<double> ys(y), xs(x);
  SORT2(ys.data(), xs.data(), static_cast<INT4>(ys.size()));
  double ylow = s.ylo, yhigh = s.yhi;
  if (!(s.yhi > s.ylo) && !Range(ys, ylow, yhigh)) return msg::kAllValuesIdentical;
  double ynice = 0.0, ypower = 0.0, ystep = 0.0;
  INT4 yclasses = 0;
  NICESTEP(yhigh, ylow, kNice, kNiceCount, L, 1, yclasses, ynice, ypower, ystep);
  if (mErrorCount() > 0) return 0;
  L = yclasses;
  if (ynice == 10.0) {
    ynice = 1.0;
    ypower *= 10.0;
  }
  const double classLimit = std::max({std::fabs(yhigh / ystep), std::fabs(ylow / ystep), std::fabs(xlow / xstep),
                                      std::fabs(xhigh / xstep)});
  if (!(classLimit < kLargestClass)) return msg::kImpossible;
  const double itop = Ceil(yhigh / ystep);
  const double ytop = itop * ystep;
  const double ybottom = Floor(ylow / ystep) * ystep;
  const double xleft = Floor(xlow / xstep) * xstep;
  const double xright = Ceil(xhigh / xstep) * xstep;

  OUTSKIP(15);
  OUTINT(L, 3);
  mPutText(" line ,");
  OUTINT(C, 3);
  mPutText(" character plot");
  OUTLINE();
  Heading(" y from ", ybottom, ytop, ystep);
  Heading(" x from ", xleft, xright, xstep);
  OUTLINE();
  OUTLINE();

  PlotLine line(right);
  INT4 j = 0;
  double k = 0.0, v = 0.0;
  bool negative = false;
  INT4 lastColumn = 0;
  const auto begin = [&]() {
    ++j;
    k = itop - j;
    if (j == 1) {
      negative = ytop <= 0.0;
      v = negative ? itop : itop - 1;
    } else if (v == 0.0 && !negative) {
      negative = true;  // the negative zero line
    } else {
      v -= 1.0;
    }
    line.put(1, negative ? '-' : '+');
    const double label = Whole(std::fabs(ynice * v) * 10.0);
    if (label == 0.0) {
      line.put(4, '0');
      line.put(5, '0');
      // The zero line with room below it is marked at both ends of the grid; the
      // mark belongs to this line alone.
      if (j <= L - 3 && C > 1) {
        for (INT4 c = 7; c <= 11; ++c) line.put(c, '-');
        for (INT4 c = right - 5; c <= right; ++c) line.put(c, '-');
      }
    } else {
      INT4 value = static_cast<INT4>(label);
      for (INT4 c = 5; c >= 2 && value > 0; --c, value /= 10) line.put(c, static_cast<char>('0' + value % 10));
    }
    line.put(6, ')');
    lastColumn = 0;
  };
  begin();
  for (size_t i = ys.size(); i-- > 0;) {
    const double q = ys[i] / ystep;
    const double t = Whole(q);
    while (!(t > k || (t == k && q >= 0.0) || j >= L)) {
      line.send();
      begin();
    }
    const double d = std::trunc(std::fabs(q - v) * C);
    char mark = d <= 9.0 ? static_cast<char>('0' + static_cast<INT4>(d)) : (j >= L ? 'M' : 'P');
    INT4 column = 0;
    if (xs[i] < xleft) {
      column = 7;
      mark = d > 9.0 ? '*' : 'L';
    } else if (xs[i] > xright) {
      column = right;
      mark = d > 9.0 ? '*' : 'R';
    } else {
      column = std::min<INT4>(7 + static_cast<INT4>(Whole((xs[i] - xleft) / xstep)), right);
    }
    if (column == lastColumn) continue;
    line.put(column, mark);
    lastColumn = column;
  }
  line.send();
  return 0;
}

}  // namespace

std::unique_ptr<CommandOptions> CPLOTPARSE(WorkArea& WORK) {
  auto options = std::make_unique<CploState>();
  CploState& s = *options;
  mErrorState().ERMODE = 3;
  if (!mEdaColumnArguments(2, 2, sev::kSevere, s.abandon)) return nullptr;
  s.y = mArgRef(1);
  s.x = mArgRef(2);
  if (mSubcommandsFollow()) {
    const SubcommandEnd end = mReadSubcommands(
        kKeywords, kPatterns, kKeywordCount, [&s, &WORK](INT4 keyword) { return Subcommand(s, keyword, WORK); },
        WORK, SubcommandPreset::kTables);
    s.abandon = mSubcommandsAborted(end);
    // A list still going on at the line limit: the command cannot be carried out.
    if (end == SubcommandEnd::kDone && mSubcommandLimitReached()) REPERR(msg::kImpossible, sev::kError);
  }
  if (s.abandon || mErrorCount() > 0) return nullptr;
  return options;
}

void CPLOTEXEC(WorkArea&, CommandOptions& options) {
  const CploState& s = mOptionsOf<CploState>(options);
  SHOWSESS();
  INT4 width = std::min({mOutputLine().OutputWidth, 130, mSessionSwitches().CharGraphWidth + 7});
  mEdaGrid(2, width);
  if (mErrorCount() > 0) return;
  const std::vector<double> y = mEdaColumn(s.y);
  const std::vector<double> x = mEdaColumn(s.x);
  if (mEdaAnyMissing(y) || mEdaAnyMissing(x)) {
    mPutLine(" * Preliminary version of CPLOT -");
    mPutLine("   Missing data not allowed");
    return REPERR(msg::kImpossible, sev::kError);
  }
  if (y.empty() || x.empty()) return REPERR(msg::kNoDataInColumn, sev::kSevere);
  if (y.size() < static_cast<size_t>(kFewestPoints)) return REPERR(msg::kNotEnoughData, sev::kSevere);
  if (y.size() != x.size()) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  PUTTITLE();
  const INT4 flag = Draw(y, x, s.lines, s.characters, s, width);
  if (flag != 0) REPERR(flag, flag == msg::kAllValuesIdentical ? sev::kError : sev::kSevere);
}
