// The test family's parse and execution (SIMPTESTPARSE, SIMPTESTEXEC) and the
// one-sample Z and t tests of the mean (ONESAMPOUT).
#include <algorithm>
#include <cmath>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/SamplePlots.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "qvxmessages.h"
#include "stats/anova/TTailProbability.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/DescribeHistogram.h"
#include "stats/basic/procedures/SimpleTests.h"
#include "stats/basic/procedures/SubcommandLines.h"

using namespace colcmd;
using namespace simptest;

namespace {

// Reads a test command into a TestOptions, runs it from there and prints the one-sample table.
// ReadCommand counts the numbers before the first column, checks the columns, lets
// TakeLeadingNumbers give those numbers their meaning by kind, and passes subcommands to
// TakeKeyword. SIMPTESTEXEC then switches on the kind, printing the table first and drawing graphs
// only if no error stands. RUNS is the exception: its columns are not copied into the options, so
// execution goes back to the command's arguments.
constexpr char kKeywords[] = "ALTEALT POOLGDOTGBOXGHIS";
constexpr INT4 kKeywordCount = 6;
// ALTE and ALT one number; the switches nothing.
constexpr INT4 kPatterns[kKeywordCount] = {1111, 1111, 0, 0, 0, 0};
// The numbers are the places of the four-character words in kKeywords, counted from 1, so this
// list, kKeywords and kPatterns must keep the same order: GDOT starts at character 12 and is
// number 12 / 4 + 1 = 4.
enum Keyword : INT4 { kAlte = 1, kAlt, kPool, kDotplot, kBoxplot, kHistogram };

// The bounds below which, or around 1 within which, TWOS reads its first number as
// the alternative: single-precision constants.
constexpr double kAlternativeBelow = static_cast<double>(0.0001f);
constexpr double kNearOneLow = static_cast<double>(0.9999f);
constexpr double kNearOneHigh = static_cast<double>(1.0001f);

// The alternative from argument i as a whole number; false (message recorded) when
// it cannot be read or lies outside -1 to 1.
bool ReadAlternative(INT4 i, TestOptions& o, WorkArea& WORK) {
  const INT4 alternative = ARGINT(i, WORK);
  if (Failed()) return false;
  if (alternative < -1 || alternative > 1) {
    Fail(msg::kIllegalArgument);
    return false;
  }
  o.alternative = alternative;
  return true;
}

// The leading numbers by kind; false once a message is recorded.
bool TakeLeadingNumbers(TestOptions& o, WorkArea& WORK) {
  switch (o.kind) {
    case TestOptions::kTTest:
      if (o.leading >= 1) o.mu0 = o.a1;
      if (mIsMissingValue(o.mu0)) return Fail(msg::kIllegalArgument), false;
      return o.leading < 2 || ReadAlternative(2, o, WORK);
    case TestOptions::kZTest:
      if (o.leading == 0) return Fail(msg::kIllegalSequence), false;
      // Sigma is the last leading number whatever their count, so it is read at position
      // o.leading: 2 alone is sigma, 5 2 is mu0 and sigma, and 5 1 2 is mu0, alternative and
      // sigma.
      o.sigma = ARGREAL(o.leading, WORK);
      if (o.leading >= 2) o.mu0 = o.a1;
      if (mIsMissingValue(o.mu0) || mIsMissingValue(o.sigma) || o.sigma <= 0.0) return Fail(msg::kIllegalArgument), false;
      return o.leading < 3 || ReadAlternative(2, o, WORK);
    case TestOptions::kTwoSample:
      if (o.leading == 0) return true;
      // TWOS takes its two numbers in either order, told apart by size: both 1 90 and 90 1 give
      // alternative 1 and level 90.
      if (o.a1 <= kAlternativeBelow || (kNearOneLow <= o.a1 && o.a1 <= kNearOneHigh)) {
        if (!ReadAlternative(1, o, WORK)) return false;
        if (o.leading == 2) o.level = o.a2;
        return true;
      }
      o.level = o.a1;
      return o.leading < 2 || ReadAlternative(2, o, WORK);
    case TestOptions::kTwoT:
      if (o.leading == 2) return Fail(msg::kIllegalSequence), false;
      if (o.leading == 1) o.level = o.a1;
      return true;
    default:
      // RUNS reads one K at most.
      if (o.leading == 2) return Fail(msg::kIllegalSequence), false;
      return true;
  }
}

// ALTE K: typed at the terminal a wrong value is ignored and may be typed again;
// elsewhere it cancels the command.
bool TakeKeyword(TestOptions& o, INT4 keyword, WorkArea& WORK) {
  switch (keyword) {
    case kAlte:
    case kAlt: {
      const INT4 alternative = ARGINT(1, WORK);
      if (!Failed() && alternative >= -1 && alternative <= 1) {
        o.alternative = alternative;
        return true;
      }
      // Nothing in the options has changed at this point, so an alternative given earlier stays in
      // force.
      if (subc::FromKeyboard()) {
        constexpr std::string_view text = "Subcommand in error -- subcommand ignored";
        mPutError(text);
        RESERR();
        return true;
      }
      constexpr std::string_view text = "Subcommand in error";
      mPutError(text);
      Fail(msg::kIllegalArgument);
      return false;
    }
    case kPool: o.pool = true; return true;
    case kDotplot: o.dotplot = true; return true;
    case kBoxplot: o.boxplot = true; return true;
    case kHistogram: o.histogram = true; return true;
    default: Check("SIMP01"); return false;
  }
}

// The heading of the table, with the decimals a fixed for all its rows.
INT4 Heading(const TestOptions& o, double mean, double se) {
  const bool z = o.kind == TestOptions::kZTest;
  const double x = std::max(std::fabs(mean), std::fabs(o.mu0));
  // Decimals follow the tighter limit: six significant digits of the larger of mean and mu0, three
  // of the standard error, and 8 at most. The width adds room for a point and a minus sign only
  // when needed: 2 digits before and 3 after give 2 + 3 + 1 + 1 = 7, or 8 for a negative mu0.
  const INT4 a = std::min({DecimalsFor(x, 6), DecimalsFor(se, 3), 8});
  const INT4 b = std::max(DigitsBefore(x, 6), DigitsBefore(se, 3));
  const INT4 w = b + a + 1 + (a > 0 ? 1 : 0) + (o.mu0 < 0.0 ? 1 : 0);
  OUTLINE();
  mPutText("Test of mu =");
  OUTREAL(o.mu0, w, a);
  mPutText(" vs mu ");
  mPutText(AlternativeText(o.alternative));
  OUTREAL(o.mu0, w, a);
  OUTLINE();
  if (z) {
    mPutText("The assumed sigma = ");
    OUTFIXED(o.sigma, 0, 3);
    OUTLINE();
  }
  OUTLINE();
  mPutText("Variable     N      Mean    StDev   SE Mean        ");
  mPutText(z ? "Z" : "T");
  mPutText("          P");
  OUTLINE();
  return a;
}

// ZTES and TTES share the plot routines and differ in the type codes and in sigma, which a t test
// passes as the missing value rather than the default 0 held in o.sigma.
void OneSampleGraphs(const TestOptions& o, WorkArea& WORK) {
  const bool z = o.kind == TestOptions::kZTest;
  const INT4 count = static_cast<INT4>(o.columns.size());
  const double level = 95.0, sigma = z ? o.sigma : kMissingValue;
  if (o.histogram) DESCHIST(count, o.columns.data(), 0, 0, z ? 1 : 2, level, o.mu0, sigma, WORK);
  if (o.dotplot) PLTONESMP(z ? 5 : 1, level, o.mu0, sigma, count, o.columns.data(), WORK);
  if (o.boxplot) PLTONESMP(z ? 6 : 2, level, o.mu0, sigma, count, o.columns.data(), WORK);
}

void TwoSampleGraphs(const TestOptions& o, WorkArea& WORK) {
  // One graph for each pair of columns.
  const INT4 kind = o.kind == TestOptions::kTwoT ? 1 : 2, two = 2;
  // Columns are taken two at a time; ReadCommand has refused an odd count, so none is left over.
  for (size_t i = 0; i + 1 < o.columns.size(); i += 2) {
    if (o.dotplot) PLTTWODOT(kind, two, &o.columns[i], WORK);
    if (o.boxplot) PLTTWOBOX(kind, two, &o.columns[i], WORK);
  }
}

// The command line and its subcommands; false when the command is not run.
bool ReadCommand(TestOptions& o, WorkArea& WORK) {
  o.kind = subc::WordIs("ZTES")   ? TestOptions::kZTest
           : subc::WordIs("TWOS") ? TestOptions::kTwoSample
           : subc::WordIs("TWOT") ? TestOptions::kTwoT
           : subc::WordIs("RUNS") ? TestOptions::kRuns
                                  : TestOptions::kTTest;
  const INT4 n = mArgCount();
  if (n == 0) return Fail(msg::kIllegalArgumentCount), false;
  const INT4 mostLeading = o.kind == TestOptions::kZTest ? 3 : 2;
  for (INT4 i = 1; i <= n && mArgKind(i) != kColumn; ++i) o.leading = i;
  if (o.leading > mostLeading || o.leading == n) return Fail(msg::kIllegalSequence), false;
  for (INT4 i = o.leading + 1; i <= n; ++i) {
    if (mArgKind(i) != kColumn) return Fail(msg::kColumnExpected), false;
    // TWOT's subscripts columns (every second one) may hold text.
    const bool subscripts = o.kind == TestOptions::kTwoT && (i - o.leading) % 2 == 0;
    // Places are counted after the leading numbers: with 95 C1 C2 the argument i = 3 gives 3 - 1 =
    // 2, even, so under TWOT C2 may hold text while C1 must be numeric.
    if (!subscripts && mFGetRCTextWidth(kColumn, mArgRef(i), 0) > 0) return Fail(msg::kNumericExpected), false;
  }
  // Must come before TakeLeadingNumbers, which uses a1 and a2 as already read; a third number is
  // fetched there for ZTES.
  if (o.leading >= 1) o.a1 = ARGREAL(1, WORK);
  if (o.leading >= 2) o.a2 = ARGREAL(2, WORK);
  if (Failed()) return false;
  if (!TakeLeadingNumbers(o, WORK)) return false;
  // RUNS keeps its arguments for the execution routine and reads no subcommand.
  if (o.kind == TestOptions::kRuns) return true;
  const INT4 columns = n - o.leading;
  if ((o.kind == TestOptions::kTwoSample || o.kind == TestOptions::kTwoT) && columns % 2 != 0)
    return Fail(msg::kIllegalSequence), false;
  for (INT4 i = o.leading + 1; i <= n; ++i) o.columns.push_back(mArgRef(i));
  return subc::LastChar() != ';' ||
         NotCancelled(mReadSubcommands(
             kKeywords, kPatterns, kKeywordCount,
             [&o, &WORK](INT4 keyword) {
               const INT4 endFlag = LineEndFlag();
               return LineVerdict(TakeKeyword(o, keyword, WORK), endFlag);
             },
             WORK, SubcommandPreset::kQuietHelp, kProcedureListLimit));
}

}  // namespace

std::unique_ptr<CommandOptions> SIMPTESTPARSE(WorkArea& WORK) {
  mErrorState().ERMODE = kPrinting;
  return ParsedOptions(ReadCommand, WORK);
}

void SIMPTESTEXEC(WorkArea& WORK, CommandOptions& options) {
  TestOptions& o = mOptionsOf<TestOptions>(options);
  SHOWSESS();
  switch (o.kind) {
    case TestOptions::kTTest:
    case TestOptions::kZTest:
      // As for the intervals, no graph follows a column the command refused.
      ONESAMPOUT(o, WORK);
      if (!Failed()) OneSampleGraphs(o, WORK);
      return;
    case TestOptions::kTwoSample:
    case TestOptions::kTwoT:
      TWOSAMPT(o, WORK);
      if (!Failed()) TwoSampleGraphs(o, WORK);
      return;
    default: {
      double K = kMissingValue;
      if (o.leading == 1) {
        K = ARGREAL(1, WORK);
        if (Failed()) return;
        // RUNSCMD takes the missing value as a sign that no K was given and would use each
        // column's mean, so a missing K typed by the user is refused here.
        if (mIsMissingValue(K)) return Fail(msg::kImproperMissingData);
      }
      RUNSCMD(K, WORK);
    }
  }
}

// Works column by column: counts, mean and deviation, statistic, P, then one row. An empty or
// all-missing column ends the table at once, while a single value or, for TTES, identical values
// only skip that column.
void ONESAMPOUT(const TestOptions& o, WorkArea& WORK) {
  const bool z = o.kind == TestOptions::kZTest;
  bool headed = false;
  INT4 a = 0;
  for (const INT4 column : o.columns) {
    const Counts c = ColumnCounts(column);
    if (c.n < 2) {
      if (c.n + c.missing == 0) return REPERR(msg::kNoDataInColumn, sev::kSevere);
      if (c.n == 0) return REPERR(msg::kAllMissing, sev::kSevere);
      REPERR(msg::kNotEnoughData, sev::kSevere);
      continue;
    }
    double mean = 0.0, s = 0.0;
    MeanAndSd(column, mean, s, WORK);
    // A zero deviation would make se zero and leave T a division by zero; ZTES divides by the
    // given sigma instead and goes on.
    if (!z && (mIsMissingValue(s) || s == 0.0)) {
      REPERR(msg::kAllValuesIdentical, sev::kSevere);
      continue;
    }
    if (mIsMissingValue(s)) s = 0.0;  // a constant column under ZTES
    // With sigma 2, 16 values, mean 11 and mu0 10 under ZTES, se is 2 / 4 = 0.5 and T is 1 / 0.5 =
    // 2.
    const double se = (z ? o.sigma : s) / std::sqrt(static_cast<double>(c.n));
    const double T = (mean - o.mu0) / se;
    // The t test has n - 1 degrees of freedom, at least 1 as n is 2 or more here; ZTES passes a
    // fixed 1000 whatever the count.
    const double df = z ? 1000.0 : c.n - 1.0;
    double P = kMissingValue;
    CDFSEL(T, df, o.alternative, P);
    // The title waits for the first usable column, so none is printed if every column is skipped.
    // That column's mean and se also set the decimals of the rows after it.
    if (!headed) {
      PUTTITLE();
      a = Heading(o, mean, se);
      headed = true;
    }
    PutLabel(column, WORK);
    OUTINT(c.n, 6);
    OUTREAL(mean, 10, a);
    OUTREAL(s, 9, a);
    OUTREAL(se, 10, a);
    OUTREAL(T, 9, 2);
    OUTSKIP(1);
    // P gets the decimals that two significant digits need, kept within 2 to 4: a need of 6 prints
    // 4, a need of 1 prints 2.
    OUTREAL(P, 10, std::clamp(DecimalsFor(P, 2), 2, 4));
    OUTLINE();
  }
  OUTLINE();
}
