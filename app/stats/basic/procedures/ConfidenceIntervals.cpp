// TINT and ZINT: the t and Z confidence intervals for the mean of each column,
// parsed, computed and printed in one pass (TZINTCMD), then the graphs asked for.
#include <cmath>
#include <vector>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "graph/engine/SamplePlots.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "kernels/Quantiles.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/DescribeHistogram.h"
#include "stats/basic/procedures/SimpleTests.h"
#include "stats/basic/procedures/SubcommandLines.h"

using namespace colcmd;
using namespace simptest;

namespace {

// The keywords are four letters each, run together; a word's place in the string is its number in
// Keyword, and kPatterns holds one entry per word, so all three must change together, along with
// the count of 3 given to mReadSubcommands.
constexpr char kKeywords[] = "GDOTGBOXGHIS";
constexpr INT4 kPatterns[] = {0, 0, 0};
enum Keyword : INT4 { kDotplot = 1, kBoxplot, kHistogram };

struct IntervalOptions {
  bool z = false;  // ZINT
  // In percent. A typed value below 1 is taken as a fraction and scaled in TZINTCMD before
  // anything is printed.
  double level = 95.0;
  // Stays 0 for TINT, which takes no sigma; ZINT must be given a positive one.
  double sigma = 0.0;
  std::vector<INT4> columns;
  bool dotplot = false, boxplot = false, histogram = false;
};

// The caption's spacing matches the field widths in Row (6, 10, 9 and 9), so a change to one needs
// the same change in the other.
void Heading(const IntervalOptions& o) {
  if (o.z) {
    OUTLINE();
    mPutText("The assumed sigma = ");
    OUTFIXED(o.sigma, 0, 3);
    OUTLINE();
  }
  OUTLINE();
  mPutText("Variable     N      Mean    StDev  SE Mean    ");
  OUTREAL(o.level, 7, 1);
  mPutText(" % CI");
  OUTLINE();
}

// The interval of one column with two or more values.
void Row(const IntervalOptions& o, INT4 column, INT4 n, WorkArea& WORK) {
  // The caller must ensure n is at least 2. For TINT at 95 percent with n = 25 and sd = 10, se is
  // 2, df is 24 and t is about 2.064, so the interval is the mean plus or minus about 4.13.
  double mean = 0.0, sd = 0.0;
  MeanAndSd(column, mean, sd, WORK);
  const double sigma = o.z ? o.sigma : sd;
  const double se = sigma / std::sqrt(static_cast<double>(n));
  // With 10000 degrees of freedom the t value is practically the normal one, about 1.96 at 95
  // percent, so ZINT shares the TCRIT call.
  const INT4 df = o.z ? 10000 : n - 1;
  const INT4 twoSided = 2;
  // The probability outside the interval, both tails together: 95 gives 0.05.
  const double p = 1.0 - o.level * 0.01;
  double t = 0.0;
  TCRIT(p, df, twoSided, t);
  // One number of decimals, at most 5, serves the whole row.
  const INT4 d = std::min({DecimalsFor(mean, 6), DecimalsFor(se, 3), 5});
  PutLabel(column, WORK);
  OUTINT(n, 6);
  OUTREAL(mean, 10, d);
  // This is the column's own deviation even for ZINT, where se comes from the assumed sigma
  // instead.
  OUTREAL(sd, 9, d);
  OUTREAL(se, 9, d);
  OUTSKIP(2);
  mPutText("(");
  OUTREAL(mean - t * se, 8, d);
  OUTCHAR(static_cast<char>(mFGetOutputListSeparator()));
  OUTREAL(mean + t * se, 8, d);
  mPutText(")");
  OUTLINE();
}

void Graphs(const IntervalOptions& o, WorkArea& WORK) {
  const INT4 count = static_cast<INT4>(o.columns.size());
  // TINT has no assumed sigma, so the missing value is passed in its place.
  const double mu0 = 0.0, sigma = o.z ? o.sigma : kMissingValue;
  if (o.histogram) DESCHIST(count, o.columns.data(), 0, 0, o.z ? 3 : 4, o.level, mu0, sigma, WORK);
  if (o.dotplot) PLTONESMP(o.z ? 7 : 3, o.level, mu0, sigma, count, o.columns.data(), WORK);
  if (o.boxplot) PLTONESMP(o.z ? 8 : 4, o.level, mu0, sigma, count, o.columns.data(), WORK);
}

}  // namespace

void TZINTCMD(WorkArea& WORK) {
  mErrorState().ERMODE = kPrinting;
  IntervalOptions o;
  o.z = subc::WordIs("ZINT");
  const INT4 n = mArgCount();
  if (n == 0) return Fail(msg::kIllegalArgumentCount);
  // The leading numbers are the arguments before the first column.
  INT4 leading = 0;
  // Stops at the first column, leaving in leading the number of arguments before it.
  for (INT4 i = 1; i <= n && mArgKind(i) != kColumn; ++i) {
    if (i == 4) return Fail(msg::kIllegalSequence);
    leading = i;
  }
  // Numbers without a column are refused as the tests refuse them.
  if (leading == n) return Fail(msg::kIllegalSequence);
  for (INT4 i = leading + 1; i <= n; ++i) {
    if (mArgKind(i) != kColumn) return Fail(msg::kColumnExpected);
    o.columns.push_back(mArgRef(i));
  }
  const double a1 = leading >= 1 ? ARGREAL(1, WORK) : 0.0;
  const double a2 = leading >= 2 ? ARGREAL(2, WORK) : 0.0;
  if (Failed()) return;
  if (leading == 0 && o.z) return Fail(msg::kIllegalSequence);
  // ZINT 90 2.5 C1 sets level 90 and sigma 2.5; with a single number, ZINT takes it as sigma and
  // keeps level 95, while TINT takes it as the level.
  if (leading == 2) {
    if (!o.z) return Fail(msg::kIllegalSequence);
    o.level = a1;
    o.sigma = a2;
  } else if (leading != 0) {
    (o.z ? o.sigma : o.level) = a1;
  }
  if (mIsMissingValue(o.level) || mIsMissingValue(o.sigma) || o.level <= 0.0 || o.level >= 100.0 || (o.z && o.sigma <= 0.0))
    return Fail(msg::kIllegalArgument);
  // The handler only records the graphs; they are drawn after the table.
  const auto handler = [&o](INT4 keyword) {
    const INT4 endFlag = LineEndFlag();
    if (keyword == kDotplot) o.dotplot = true;
    if (keyword == kBoxplot) o.boxplot = true;
    if (keyword == kHistogram) o.histogram = true;
    return LineVerdict(true, endFlag);
  };
  const bool goOn =
      subc::LastChar() != ';' || NotCancelled(mReadSubcommands(kKeywords, kPatterns, 3, handler, WORK,
                                                               SubcommandPreset::kQuietHelp, kProcedureListLimit));
  if (!goOn || Failed()) return;
  SHOWSESS();
  // Turns 0.95 into 95, while 1 itself still means one percent. The range check above keeps the
  // result under 100.
  if (o.level < 1.0) o.level *= 100.0;
  bool headed = false, skipped = false;
  for (const INT4 column : o.columns) {
    const Counts c = ColumnCounts(column);
    if (c.n >= 2) {
      PUTTITLE();
      if (!headed) Heading(o);
      headed = true;
      Row(o, column, c.n, WORK);
      continue;
    }
    if (c.n + c.missing == 0) {
      REPERR(msg::kNoDataInColumn, sev::kSevere);
      skipped = true;
    } else if (c.n == 0) {
      // An all-missing column ends the command here, so later columns and the graphs are not
      // reached.
      return REPERR(msg::kAllMissing, sev::kSevere);
    } else {
      REPERR(msg::kNotEnoughData, sev::kSevere);
      skipped = true;
    }
  }
  OUTLINE();
  // Graphs passes the whole column list, so one column without enough data suppresses every graph.
  if (!skipped) Graphs(o, WORK);
}
