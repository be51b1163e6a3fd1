// CHIS: the Pearson chi-square test of a two-way table of counts held in columns
// (one column per table column): observed and expected counts with the margins,
// the contributions, the statistic, its degrees of freedom and P-value, and the
// warnings about small expected counts; YATE asks for the continuity correction of
// a 2 by 2 table.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "kernels/TailProbabilities.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/SubcommandLines.h"

using namespace colcmd;

namespace {

constexpr INT4 kPrinting = 3;
constexpr double kLargestCount = 2147000000.0;
// The single-precision bounds of the small expected counts.
constexpr double kBelowOne = static_cast<double>(0.99f);
constexpr double kBelowFive = static_cast<double>(4.99f);

constexpr char kKeywords[] = "YATE";
constexpr INT4 kPatterns[] = {0};

struct ChiSquareOptions : CommandOptions {
  INT4 rows = 0;
  INT4 columnsUsed = 0;
  std::vector<INT4> columns;  // every argument column
  bool yates = false;
};

double RoundHalfAway(double x) { return x < 0.0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

// YATE: only for a 2 by 2 table.
bool TakeYates(ChiSquareOptions& o, INT4 endFlag) {
  if (o.rows != 2 || o.columnsUsed != 2) {
    mPutError("The Yates correction is for 2 by 2 tables only.");
    return TypedAgain(endFlag);
  }
  o.yates = true;
  return true;
}

void PutLabel(INT4 column, WorkArea& WORK) {
  constexpr INT4 kWidth = 8;
  char text[kWidth];
  const INT4 unused = 0, width = kWidth, nameOrNumber = 1, right = 1;
  VARLBL(kColumn, column, FSTRING{text, kWidth}, unused, width, nameOrNumber, right, WORK, WORK);
  mPutText(std::string_view(text, kWidth));
}

void PutDecimalZero() {
  const char tail[2] = {static_cast<char>(mFGetOutputDecimal()), '0'};
  mPutText(std::string_view(tail, 2));
}

// The table of counts (R rows by the C columns used) with its margins; a row or
// column whose total is zero is skipped everywhere.
struct CountTable {
  INT4 R = 0, C = 0;
  std::vector<double> count;  // column by column
  std::vector<double> rowTotal, columnTotal;
  double grand = 0.0;
  INT4 nonzeroRows = 0, nonzeroColumns = 0;
  double At(INT4 i, INT4 j) const { return count[static_cast<size_t>(j) * R + i]; }
  double Expected(INT4 i, INT4 j) const { return rowTotal[i] * columnTotal[j] / grand; }
};

// The counts, column by column: each a whole number (to 0.01) from 0 to the
// largest count. False after the error.
bool ReadCounts(const ChiSquareOptions& o, CountTable& t, WorkArea& WORK) {
  const INT4 R = t.R = o.rows, C = t.C = o.columnsUsed;
  t.count.assign(static_cast<size_t>(R) * static_cast<size_t>(C), 0.0);
  for (INT4 j = 0; j < C; ++j) {
    const double* x = ColumnValues(o.columns[static_cast<size_t>(j)], WORK);
    for (INT4 i = 0; i < R; ++i) {
      if (std::fabs(x[i]) > kLargestCount) return Fail(msg::kValueTooLarge), false;
      const double y = RoundHalfAway(x[i]);
      if (y < -0.01 || std::fabs(y - x[i]) > 0.01) return Fail(msg::kInvalidData), false;
      t.count[static_cast<size_t>(j) * R + i] = y + 0.0;  // -0 becomes 0
    }
  }
  return true;
}

// The margins (CHISTOTALS) and the number of nonzero rows and columns.
void Totals(CountTable& t) {
  t.rowTotal.assign(static_cast<size_t>(t.R), 0.0);
  t.columnTotal.assign(static_cast<size_t>(t.C), 0.0);
  for (INT4 j = 0; j < t.C; ++j)
    for (INT4 i = 0; i < t.R; ++i) {
      t.rowTotal[i] += t.At(i, j);
      t.columnTotal[j] += t.At(i, j);
      t.grand += t.At(i, j);
    }
  const auto positive = [](double total) { return total > 0; };
  t.nonzeroRows = static_cast<INT4>(std::count_if(t.rowTotal.begin(), t.rowTotal.end(), positive));
  t.nonzeroColumns = static_cast<INT4>(std::count_if(t.columnTotal.begin(), t.columnTotal.end(), positive));
}

// The title, the note on skipped rows and columns, and the head of the table: the
// labels of the nonzero columns.
void PrintHeading(const ChiSquareOptions& o, const CountTable& t, WorkArea& WORK) {
  SHOWSESS();
  PUTTITLE();
  OUTLINE();
  if (t.nonzeroRows < t.R || t.nonzeroColumns < t.C) {
    mPutText("Skipping rows and/or columns filled with zeros.");
    OUTLINE();
    OUTLINE();
  }
  OUTPAGE(4 * t.R + 7);
  mPutText("Expected counts are printed below observed counts");
  OUTLINE();
  OUTLINE();
  OUTSKIP(5);
  for (INT4 j = 0; j < t.C; ++j) {
    if (t.columnTotal[j] <= 0) continue;
    OUTSKIP(1);
    PutLabel(o.columns[static_cast<size_t>(j)], WORK);
  }
  OUTSKIP(4);
  mPutText("Total");
  OUTLINE();
}

// How many expected counts are zero, below one and below five.
struct SmallExpected {
  INT4 zero = 0, belowOne = 0, belowFive = 0;
};

// The body (CHISPRINT): observed and expected counts of the nonzero rows, then the
// column totals.
SmallExpected PrintBody(const CountTable& t) {
  SmallExpected small;
  for (INT4 i = 0; i < t.R; ++i) {
    if (t.rowTotal[i] <= 0) continue;
    OUTINT(i + 1, 5);
    for (INT4 j = 0; j < t.C; ++j) {
      if (t.columnTotal[j] <= 0) continue;
      OUTSKIP(1);
      OUTREAL(t.At(i, j), 8, 0);
    }
    OUTSKIP(1);
    OUTREAL(t.rowTotal[i], 8, 0);
    OUTLINE();
    OUTSKIP(5);
    for (INT4 j = 0; j < t.C; ++j) {
      if (t.columnTotal[j] <= 0) continue;
      const double e = t.Expected(i, j);
      small.zero += e <= 0.0;
      small.belowOne += e <= kBelowOne;
      small.belowFive += e <= kBelowFive;
      OUTSKIP(1);
      OUTREAL(e, 8, 2);
    }
    OUTLINE();
    OUTLINE();
  }
  mPutText("Total");
  for (INT4 j = 0; j < t.C; ++j) {
    if (t.columnTotal[j] <= 0) continue;
    OUTSKIP(1);
    OUTREAL(t.columnTotal[j], 8, 0);
  }
  OUTSKIP(1);
  OUTREAL(t.grand, 8, 0);
  OUTLINE();
  OUTLINE();
  return small;
}

// The contributions, one line per nonzero row, the last followed by their sum; the
// sum is returned. The continuity correction never raises a contribution: a
// difference below one half contributes nothing.
double PrintContributions(const ChiSquareOptions& o, const CountTable& t) {
  if (o.yates) {
    mPutText("Using the Yates continuity correction,");
    OUTLINE();
  }
  OUTPAGE(t.R + 2);
  INT4 lastRow = 0, lastColumn = 0;
  for (INT4 i = 0; i < t.R; ++i)
    for (INT4 j = 0; j < t.C; ++j)
      if (t.rowTotal[i] > 0 && t.columnTotal[j] > 0) lastRow = i, lastColumn = j;
  double statistic = 0.0;
  bool first = true;
  for (INT4 i = 0; i < t.R; ++i) {
    if (t.rowTotal[i] <= 0) continue;
    mPutText(first ? "Chi-Sq =" : "        ");
    first = false;
    for (INT4 j = 0; j < t.C; ++j) {
      if (t.columnTotal[j] <= 0) continue;
      const double e = t.Expected(i, j);
      const double d = o.yates ? std::max(0.0, std::fabs(t.At(i, j) - e) - 0.5) : t.At(i, j) - e;
      const double contribution = d * d / e;
      statistic += contribution;
      OUTREAL(contribution, 7, 3);
      if (i == lastRow && j == lastColumn) {
        mPutText(" = ");
        OUTREAL(statistic, 0, 3);
      } else {
        mPutText(" +");
      }
    }
    OUTLINE();
  }
  return statistic;
}

// The degrees of freedom and, unless an expected count is below one, the P-value;
// then the warnings about small expected counts.
void PrintTest(const CountTable& t, double statistic, const SmallExpected& small) {
  const INT4 df = (t.nonzeroRows - 1) * (t.nonzeroColumns - 1);
  mPutText("DF = ");
  OUTINT(df, 0);
  if (small.belowOne == 0) {
    mPutText(", P-Value = ");
    OUTREAL(UPTAIL1(df, statistic), 0, 3);
  }
  OUTLINE();
  if (small.belowOne > 0) {
    mPutText("* WARNING * ");
    OUTINT(small.belowOne, 0);
    mPutText(" cells with expected counts less than 1");
    PutDecimalZero();
    OUTLINE();
    mPutText("          * Chi-Square approximation probably invalid");
    OUTLINE();
  }
  if (small.belowFive > 0) {
    OUTINT(small.belowFive, 0);
    mPutText(" cells with expected counts less than 5");
    PutDecimalZero();
    OUTLINE();
  }
  OUTLINE();
}

bool ReadCommand(ChiSquareOptions& o, WorkArea& WORK) {
  ARGCOLS(2, 100);
  if (Failed()) return false;
  const INT4 n = mArgCount();
  for (INT4 i = 1; i <= n; ++i) o.columns.push_back(mArgRef(i));
  ARGSAMELEN(o.rows, n, o.columns.data());
  if (Failed()) return false;
  o.columnsUsed = n;
  const INT4 w = GETOWID();
  if (14 + 9 * n > w) {
    o.columnsUsed = (w - 14) / 9;
    mPutText(" * Number of columns used reduced to");
    OUTINT(o.columnsUsed, 2);
    OUTLINE();
    OUTLINE();
  }
  for (const INT4 c : o.columns) {
    const double* x = ColumnValues(c, WORK);
    if (std::any_of(x, x + o.rows, mIsMissingValue)) return Fail(msg::kImproperMissingData), false;
  }
  return subc::LastChar() != ';' ||
         NotCancelled(mReadSubcommands(
             kKeywords, kPatterns, 1,
             [&o](INT4) {
               const INT4 endFlag = LineEndFlag();
               return LineVerdict(TakeYates(o, endFlag), endFlag);
             },
             WORK, SubcommandPreset::kQuietHelp, kProcedureListLimit));
}

}  // namespace

std::unique_ptr<CommandOptions> CHISPARSE(WorkArea& WORK) {
  mErrorState().ERMODE = kPrinting;
  return ParsedOptions(ReadCommand, WORK);
}

void CHISEXEC(WorkArea& WORK, CommandOptions& options) {
  const ChiSquareOptions& o = mOptionsOf<ChiSquareOptions>(options);
  CountTable t;
  if (!ReadCounts(o, t, WORK)) return;
  Totals(t);
  if (t.nonzeroRows < 2) return mPutError("Must have at least two nonzero rows.");
  if (t.nonzeroColumns < 2) return mPutError("Must have at least two nonzero columns.");
  PrintHeading(o, t, WORK);
  const SmallExpected small = PrintBody(t);
  if (small.zero > 0) {
    mPutError("Some expected frequencies zero");
    REPERR(msg::kImpossible, sev::kError);
    return;
  }
  const double statistic = PrintContributions(o, t);
  PrintTest(t, statistic, small);
}
