// NEST: the fully nested analysis of variance of one or more responses. Reads the
// argument line (responses, "=", factors from the outermost inward), leaves out
// the rows with a missing value, sorts the rows into the hierarchy, adds the
// replicates as the innermost source "Error" when some cell of all factors holds
// more than one row, and prints per response the analysis of variance (with F
// tests when the design is balanced), the variance components and the expected
// mean squares.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include "compute/ColumnSort.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "kernels/TailProbabilities.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "stats/anova/AnovaCommands.h"
#include "stats/anova/AnovaSubcommands.h"
#include "stats/anova/MissingPatternWarning.h"
#include "stats/anova/NestedAnova.h"
#include "stats/anova/OneWayTables.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kMaxFactors = 9;
constexpr INT4 kMaxResponses = 50;
constexpr INT4 kLabel = 8;
constexpr INT4 kTermsPerLine = 5;
// A mean square below this share of the total mean square counts as zero.
constexpr double kZeroShare = 1e-12;
// Factor values closer than this are the same level.
constexpr double kSameValue = 1e-12;

struct NestInput {
  std::vector<INT4> responses, factors;
};

// The argument checks; false when the command ends.
bool ReadArguments(NestInput& in) {
  const ParsedCommand& pc = mParsedCommand();
  const INT4 n = mArgCount();
  const auto fail = [](INT4 message) {
    REPERR(message, sev::kSevere);
    return false;
  };
  if (n == 0) return fail(msg::kIllegalArgumentCount);
  for (INT4 i = 1; i <= n; ++i)
    if (mArgKind(i) != VT_COL) return fail(msg::kColumnExpected);
  const INT4 rows = mFGetRCRowCt(VT_COL, mArgRef(1), 0);
  if (rows <= 1) return fail(msg::kNotEnoughData);
  for (INT4 i = 2; i <= n; ++i)
    if (mFGetRCRowCt(VT_COL, mArgRef(i), 0) != rows) return fail(msg::kColumnLengthsNotEqual);
  for (INT4 i = 1; i <= n; ++i)
    for (INT4 j = 1; j < i; ++j)
      if (mArgRef(i) == mArgRef(j)) return fail(msg::kColumnRepeated);
  if (pc.EqualsCount == 0) {
    mPutError("No equal sign.");
    return false;
  }
  const INT4 r = pc.EqualsArg, f = n - r;
  const char* problem = f > kMaxFactors       ? "Maximum number of factors = 9."
                        : f < 1               ? "No factors."
                        : r > kMaxResponses   ? "Maximum number of responses = 50."
                        : r == 0              ? "No response."
                                              : nullptr;
  if (problem != nullptr) {
    mPutError(problem);
    return false;
  }
  for (INT4 i = 1; i <= n; ++i) (i <= r ? in.responses : in.factors).push_back(mArgRef(i));
  for (const INT4 c : in.responses)
    if (mFGetRCTextWidth(VT_COL, c, 0) > 0) return fail(msg::kIllegalTextUse);
  return true;
}

// A factor's values: a numeric column as it is, a text column as the numbers of
// its levels (missing for a row without a level).
std::vector<double> FactorValues(INT4 column, WorkArea& WORK) {
  if (mFGetRCTextWidth(VT_COL, column, 0) == 0) return mColumnValues(column);
  const INT4 rows = mFGetRCRowCt(VT_COL, column, 0);
  const INT4 allRows = 0, multiplier = 1, noCodes = 0;
  INT4 L = 0, groups = 0;
  GRPNAM(mFGetRCAddress(VT_COL, column, 0), column, rows, allRows, nullptr, 0, multiplier,
         mFGetRCTextWidth(VT_COL, column, 0), noCodes, nullptr, L, groups, WORK);
  std::vector<double> codes(static_cast<size_t>(rows), kMissingValue);
  if (mErrorCount() > 0) return codes;
  for (INT4 row = 1; row <= rows; ++row) {
    INT4 level = 0;
    GRPCOL(column, row, level, groups, WORK);
    if (level > 0 && level <= L) codes[static_cast<size_t>(row - 1)] = level;
  }
  return codes;
}

void Label(INT4 column, WorkArea& WORK) {
  char label[kLabel + 3];
  mColumnLabel(column, label, WORK);
  mPutText(std::string_view(label, kLabel));
}

// The printed name of source i (1 = innermost); 0 columns stand for "Error".
void SourceLabel(const std::vector<INT4>& sourceColumns, INT4 i, WorkArea& WORK) {
  const INT4 column = sourceColumns[sourceColumns.size() - static_cast<size_t>(i)];
  if (column == 0) return mPutText("Error   ");
  Label(column, WORK);
}

void NESTPRINT(INT4 response, const std::vector<INT4>& sourceColumns, const NestFit& fit, bool balanced,
               WorkArea& WORK) {
  const INT4 S = static_cast<INT4>(sourceColumns.size());
  OUTLINE();
  mPutText("Analysis of Variance for ");
  char label[kLabel + 3];
  mColumnLabel(response, label, WORK);
  OUTTRIM(label, kLabel);
  OUTLINE();
  OUTLINE();
  mPutText("Source     DF             SS           MS");
  if (balanced) mPutText("       F       P");
  OUTLINE();
  const double zero = kZeroShare * (fit.totalDf > 0 ? fit.totalSS / fit.totalDf : 0.0);
  bool zeroDenominator = false;
  for (INT4 i = S; i >= 1; --i) {
    SourceLabel(sourceColumns, i, WORK);
    OUTINT(fit.df[i], 5);
    OUTREAL(fit.ss[i], 15, 4);
    OUTREAL(fit.ms[i], 13, 4);
    if (balanced && i > 1) {
      if (fit.ms[i - 1] > zero) {
        const double F = fit.ms[i] / fit.ms[i - 1];
        OUTREAL(F, 8, 3);
        OUTREAL(UPTAIL2(fit.df[i], fit.df[i - 1], F), 8, 3);
      } else {
        mPutText("      **      **");
        zeroDenominator = true;
      }
    }
    OUTLINE();
  }
  mPutText("Total   ");
  OUTINT(fit.totalDf, 5);
  OUTREAL(fit.totalSS, 15, 4);
  OUTLINE();
  OUTLINE();
  if (zeroDenominator) {
    mPutText("** Denominator of F-test is zero.");
    OUTLINE();
  }
  OUTLINE();

  mPutText("Variance Components");
  OUTLINE();
  OUTLINE();
  mPutText("Source      Var Comp.   % of Total       StDev");
  OUTLINE();
  double positive = 0.0;
  bool negative = false;
  for (INT4 i = 1; i <= S; ++i)
    if (fit.components[i] > 0.0) positive += fit.components[i];
  for (INT4 i = S; i >= 1; --i) {
    const double v = fit.components[i];
    SourceLabel(sourceColumns, i, WORK);
    OUTREAL(v, 12, 3);
    negative = negative || v < 0.0;
    mPutText(v < 0.0 ? "*     " : "      ");
    const double shown = std::max(v, 0.0);
    OUTREAL(positive > 0.0 ? 100.0 * shown / positive : 0.0, 8, 2);
    OUTSKIP(2);
    OUTREAL(std::sqrt(shown), 10, 3);
    OUTLINE();
  }
  mPutText("Total  ");
  OUTREAL(positive, 13, 3);
  OUTSKIP(15);
  OUTREAL(std::sqrt(positive), 11, 3);
  OUTLINE();
  OUTLINE();
  if (negative) {
    mPutText("* Value is negative, and is estimated by zero.");
    OUTLINE();
  }
  OUTLINE();

  mPutText("Expected Mean Squares");
  OUTLINE();
  OUTLINE();
  for (INT4 p = 1; p <= S; ++p) {
    OUTINT(p, 2);
    OUTSKIP(1);
    SourceLabel(sourceColumns, S - p + 1, WORK);
    INT4 written = 0;
    for (INT4 k = S; k >= p; --k, ++written) {
      if (written == kTermsPerLine) {
        OUTLINE();
        OUTSKIP(10);
        mPutText("+");
      } else if (written > 0) {
        mPutText(" +");
      }
      OUTREAL(fit.ems[S - p + 1][S - k + 1], 6, 2);
      mPutText("(");
      OUTINT(k, k < 10 ? 1 : 2);  // source 10 widens its field
      mPutText(")");
    }
    OUTLINE();
  }
  OUTLINE();
}

void Run(const NestInput& in, WorkArea& WORK) {
  const INT4 rows = mFGetRCRowCt(VT_COL, in.responses[0], 0);
  std::vector<std::vector<double>> y, factors;
  for (const INT4 c : in.responses) y.push_back(mColumnValues(c));
  for (const INT4 c : in.factors) {
    factors.push_back(FactorValues(c, WORK));
    if (mErrorCount() > 0) return;
  }
  // The rows used: no response and no factor missing. A row missing in some
  // responses only, with usable factors, shows a differing missing pattern.
  std::vector<INT4> index;
  bool differingPattern = false;
  for (INT4 row = 0; row < rows; ++row) {
    const auto missingAt = [row](const std::vector<double>& v) { return mIsMissingValue(v[static_cast<size_t>(row)]); };
    const bool factorMissing = std::any_of(factors.begin(), factors.end(), missingAt);
    const INT4 absent = static_cast<INT4>(std::count_if(y.begin(), y.end(), missingAt));
    if (absent > 0 && absent < static_cast<INT4>(y.size()) && !factorMissing) differingPattern = true;
    if (absent == 0 && !factorMissing) index.push_back(row + 1);
  }
  // Sort by the last factor first and by the first factor last; each sort keeps
  // the order of equal values, so the rows end grouped by the factors in turn.
  const INT4 n = static_cast<INT4>(index.size());
  for (size_t j = in.factors.size(); j-- > 0 && n > 0;) {
    const INT4 ascending = 0, withCase = 0, unused = 0;
    SORTCOL(in.factors[j], n, index.data(), ascending, withCase, unused, WORK, WORK);
    if (mErrorCount() > 0) return;
  }
  // The sources from the outermost inward, in sorted row order, with the
  // replicate numbers when some cell of all factors holds more than one row.
  std::vector<std::vector<double>> sources(factors.size(), std::vector<double>(static_cast<size_t>(n)));
  for (size_t j = 0; j < factors.size(); ++j)
    for (INT4 p = 0; p < n; ++p) sources[j][p] = factors[j][static_cast<size_t>(index[p] - 1)];
  std::vector<double> replicate(static_cast<size_t>(n), 1.0);
  bool replicated = false;
  for (INT4 p = 1; p < n; ++p) {
    bool same = true;
    for (size_t j = 0; same && j < sources.size(); ++j) same = std::fabs(sources[j][p] - sources[j][p - 1]) <= kSameValue;
    if (!same) continue;
    replicate[p] = replicate[p - 1] + 1.0;
    replicated = true;
  }
  std::vector<INT4> sourceColumns = in.factors;
  if (replicated) {
    sources.push_back(std::move(replicate));
    sourceColumns.push_back(0);
  }
  NestStructure structure;
  NESTSTRUCT(sources, structure);
  const INT4 S = structure.sources;
  for (INT4 a = S - 1; a >= 0; --a)
    if (structure.cells[a] <= structure.cells[a + 1])
      return mPutError("No degrees of freedom for factor.");
  const bool balanced = NESTBAL(structure);

  SHOWSESS();
  PUTTITLE();
  if (differingPattern && y.size() > 1) MISSWRN();
  std::vector<double> values(static_cast<size_t>(n));
  for (size_t r = 0; r < y.size(); ++r) {
    for (INT4 p = 0; p < n; ++p) values[p] = y[r][static_cast<size_t>(index[p] - 1)];
    NestFit fit;
    if (!NESTCALC(values, structure, fit)) {
      OUTASSERT(FSTRING{const_cast<char*>("NEST    "), 8}, 8, FSTRING{const_cast<char*>("384500"), 6}, 6);
      return;
    }
    NESTPRINT(in.responses[r], sourceColumns, fit, balanced, WORK);
  }
}

}  // namespace

void NESTEXEC(WorkArea& WORK) {
  NestInput in;
  if (!ReadArguments(in)) return;
  Run(in, WORK);
}
