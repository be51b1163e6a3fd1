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
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/SubcommandLines.h"

using namespace colcmd;

namespace {

constexpr INT4 kImpossible = 24;
constexpr INT4 kMissingData = 50;
constexpr INT4 kInvalidData = 88;
constexpr INT4 kTooLarge = 99;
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

void ErrorLine(std::string_view text) { OUTERROR(static_cast<INT4>(text.size()), text.data()); }

double RoundHalfAway(double x) { return x < 0.0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

// YATE: only for a 2 by 2 table.
bool TakeYates(ChiSquareOptions& o, INT4 endFlag) {
  if (o.rows != 2 || o.columnsUsed != 2) {
    ErrorLine("The Yates correction is for 2 by 2 tables only.");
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
  OUTTEXT(kWidth, text);
}

void PutDecimalZero() {
  const char tail[2] = {static_cast<char>(mFGetOutputDecimal()), '0'};
  OUTTEXT(2, tail);
}

bool ReadCommand(ChiSquareOptions& o, WorkArea& WORK) {
  ARGCOLS(2, 100);
  if (Failed()) return false;
  const INT4 n = GETNARG();
  for (INT4 i = 1; i <= n; ++i) o.columns.push_back(ArgNumber(i));
  ARGSAMELEN(o.rows, n, o.columns.data());
  if (Failed()) return false;
  o.columnsUsed = n;
  const INT4 w = GETOWID();
  if (14 + 9 * n > w) {
    o.columnsUsed = (w - 14) / 9;
    Put(" * Number of columns used reduced to");
    OUTINT(o.columnsUsed, 2);
    OUTLINE();
    OUTLINE();
  }
  for (const INT4 c : o.columns) {
    const double* x = ColumnValues(c, WORK);
    if (std::any_of(x, x + o.rows, IsMissing)) return Fail(kMissingData), false;
  }
  return subc::LastChar() != ';' ||
         ReadSubcommandLines(kKeywords, kPatterns, 1, WORK, [&o](INT4, INT4 endFlag) { return TakeYates(o, endFlag); });
}

}  // namespace

std::unique_ptr<CommandOptions> CHISPARSE(WorkArea& WORK) {
  mErrorState().ERMODE = kPrinting;
  return ParsedOptions(ReadCommand, WORK);
}

void CHISEXEC(WorkArea& WORK, CommandOptions& options) {
  const ChiSquareOptions& o = mOptionsOf<ChiSquareOptions>(options);
  const INT4 R = o.rows, C = o.columnsUsed;
  // The counts, column by column.
  std::vector<double> count(static_cast<size_t>(R) * static_cast<size_t>(C));
  for (INT4 j = 0; j < C; ++j) {
    const double* x = ColumnValues(o.columns[static_cast<size_t>(j)], WORK);
    for (INT4 i = 0; i < R; ++i) {
      if (std::fabs(x[i]) > kLargestCount) return Fail(kTooLarge);
      const double y = RoundHalfAway(x[i]);
      if (y < -0.01 || std::fabs(y - x[i]) > 0.01) return Fail(kInvalidData);
      count[static_cast<size_t>(j) * R + i] = y + 0.0;  // -0 becomes 0
    }
  }
  const auto at = [&](INT4 i, INT4 j) { return count[static_cast<size_t>(j) * R + i]; };

  // The margins (CHISTOTALS).
  std::vector<double> rowTotal(static_cast<size_t>(R), 0.0), columnTotal(static_cast<size_t>(C), 0.0);
  double grand = 0.0;
  for (INT4 j = 0; j < C; ++j)
    for (INT4 i = 0; i < R; ++i) {
      rowTotal[i] += at(i, j);
      columnTotal[j] += at(i, j);
      grand += at(i, j);
    }
  const INT4 nonzeroRows = static_cast<INT4>(std::count_if(rowTotal.begin(), rowTotal.end(), [](double t) { return t > 0; }));
  const INT4 nonzeroColumns =
      static_cast<INT4>(std::count_if(columnTotal.begin(), columnTotal.end(), [](double t) { return t > 0; }));
  if (nonzeroRows < 2) return ErrorLine("Must have at least two nonzero rows.");
  if (nonzeroColumns < 2) return ErrorLine("Must have at least two nonzero columns.");
  const bool zeroMargin = nonzeroRows < R || nonzeroColumns < C;

  SHOWSESS();
  PUTTITLE();
  OUTLINE();
  if (zeroMargin) {
    Put("Skipping rows and/or columns filled with zeros.");
    OUTLINE();
    OUTLINE();
  }
  OUTPAGE(4 * R + 7);
  Put("Expected counts are printed below observed counts");
  OUTLINE();
  OUTLINE();
  OUTSKIP(5);
  for (INT4 j = 0; j < C; ++j) {
    if (columnTotal[j] <= 0) continue;
    OUTSKIP(1);
    PutLabel(o.columns[static_cast<size_t>(j)], WORK);
  }
  OUTSKIP(4);
  Put("Total");
  OUTLINE();

  // The body (CHISPRINT): observed and expected counts of the nonzero rows.
  INT4 zeroExpected = 0, belowOne = 0, belowFive = 0;
  const auto expected = [&](INT4 i, INT4 j) { return rowTotal[i] * columnTotal[j] / grand; };
  for (INT4 i = 0; i < R; ++i) {
    if (rowTotal[i] <= 0) continue;
    OUTINT(i + 1, 5);
    for (INT4 j = 0; j < C; ++j) {
      if (columnTotal[j] <= 0) continue;
      OUTSKIP(1);
      OUTREAL(at(i, j), 8, 0);
    }
    OUTSKIP(1);
    OUTREAL(rowTotal[i], 8, 0);
    OUTLINE();
    OUTSKIP(5);
    for (INT4 j = 0; j < C; ++j) {
      if (columnTotal[j] <= 0) continue;
      const double e = expected(i, j);
      zeroExpected += e <= 0.0;
      belowOne += e <= kBelowOne;
      belowFive += e <= kBelowFive;
      OUTSKIP(1);
      OUTREAL(e, 8, 2);
    }
    OUTLINE();
    OUTLINE();
  }
  Put("Total");
  for (INT4 j = 0; j < C; ++j) {
    if (columnTotal[j] <= 0) continue;
    OUTSKIP(1);
    OUTREAL(columnTotal[j], 8, 0);
  }
  OUTSKIP(1);
  OUTREAL(grand, 8, 0);
  OUTLINE();
  OUTLINE();
  if (zeroExpected > 0) {
    ErrorLine("Some expected frequencies zero");
    REPERR(kImpossible, 3);
    return;
  }

  // The contributions, one line per nonzero row. The continuity correction never
  // raises a contribution: a difference below one half contributes nothing.
  if (o.yates) {
    Put("Using the Yates continuity correction,");
    OUTLINE();
  }
  OUTPAGE(R + 2);
  INT4 lastRow = 0, lastColumn = 0;
  for (INT4 i = 0; i < R; ++i)
    for (INT4 j = 0; j < C; ++j)
      if (rowTotal[i] > 0 && columnTotal[j] > 0) lastRow = i, lastColumn = j;
  double statistic = 0.0;
  bool first = true;
  for (INT4 i = 0; i < R; ++i) {
    if (rowTotal[i] <= 0) continue;
    Put(first ? "Chi-Sq =" : "        ");
    first = false;
    for (INT4 j = 0; j < C; ++j) {
      if (columnTotal[j] <= 0) continue;
      const double e = expected(i, j);
      const double d = o.yates ? std::max(0.0, std::fabs(at(i, j) - e) - 0.5) : at(i, j) - e;
      const double contribution = d * d / e;
      statistic += contribution;
      OUTREAL(contribution, 7, 3);
      if (i == lastRow && j == lastColumn) {
        Put(" = ");
        OUTREAL(statistic, 0, 3);
      } else {
        Put(" +");
      }
    }
    OUTLINE();
  }
  const INT4 df = (nonzeroRows - 1) * (nonzeroColumns - 1);
  Put("DF = ");
  OUTINT(df, 0);
  if (belowOne == 0) {
    Put(", P-Value = ");
    OUTREAL(UPTAIL1(df, statistic), 0, 3);
  }
  OUTLINE();
  if (belowOne > 0) {
    Put("* WARNING * ");
    OUTINT(belowOne, 0);
    Put(" cells with expected counts less than 1");
    PutDecimalZero();
    OUTLINE();
    Put("          * Chi-Square approximation probably invalid");
    OUTLINE();
  }
  if (belowFive > 0) {
    OUTINT(belowFive, 0);
    Put(" cells with expected counts less than 5");
    PutDecimalZero();
    OUTLINE();
  }
  OUTLINE();
}
