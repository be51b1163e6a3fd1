// CATE: each value of numeric columns assigned to the interval of strictly
// increasing cutpoints it falls in, storing the interval's number and, for a
// closed interval, its midpoint.
#include "stats/basic/procedures/Categorize.h"

#include <string_view>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/columns/ColumnOperands.h"
#include "stats/basic/procedures/SubcommandLines.h"

using namespace colcmd;

namespace {

constexpr INT4 kConflictingArguments = 54;
constexpr INT4 kSubcommandLineLimit = 30000;

constexpr char kKeywords[] = "CUTPCATEMIDP";
constexpr INT4 kKeywordCount = 3;
// Each: one or more columns, no value check.
constexpr INT4 kPatterns[kKeywordCount] = {1928, 1928, 1928};
enum Keyword : INT4 { kCutpoints = 4, kCategories = 5, kMidpoints = 6 };

void PrintNow(INT4 message) {
  const INT4 severity = sev::kSevere;
  REPERK(message, severity);
}

// The column arguments of the current line.
std::vector<INT4> ColumnArguments() {
  std::vector<INT4> columns;
  for (INT4 i = 1; i <= mArgCount(); ++i) columns.push_back(mArgRef(i));
  return columns;
}

// Takes the keyword just read; false when it was refused (its message printed).
bool TakeKeyword(CategorizeOptions& o, INT4 keyword) {
  if (keyword == kCutpoints) {
    const INT4 c = mArgRef(1);
    const INT4 n = Rows(c);
    if (n == 0) {
      PrintNow(msg::kNoDataInColumn);
      return false;
    }
    const double* x = ColumnValues(c, mWorkArea());
    for (INT4 r = 0; r < n; ++r)
      if (mIsMissingValue(x[r])) {
        PrintNow(msg::kImproperMissingData);
        return false;
      }
    o.cutpoints = c;
    return true;
  }
  if (mArgCount() != static_cast<INT4>(o.inputs.size())) {
    PrintNow(kConflictingArguments);
    return false;
  }
  (keyword == kCategories ? o.categories : o.midpoints) = ColumnArguments();
  return true;
}

void ReadSubcommands(CategorizeOptions& o, WorkArea& WORK) {
  mReadSubcommands(
      kKeywords, kPatterns, kKeywordCount,
      [&o](INT4 keyword) {
        if (TakeKeyword(o, keyword + kCutpoints - 1)) return SubcommandVerdict::kAccepted;
        // Typed at the terminal with more lines to follow, the line may be given again.
        const bool more = subc::LastChar() != '.';
        return mTypedAtTerminal() && more ? SubcommandVerdict::kRetype : SubcommandVerdict::kStop;
      },
      WORK, SubcommandPreset::kQuietHelp, {.lines = kSubcommandLineLimit});
}

bool ReadCommand(CategorizeOptions& o, WorkArea& WORK) {
  const INT4 n = mArgCount();
  if (n == 0) return Fail(msg::kTooFewArguments), false;
  for (INT4 i = 1; i <= n; ++i) {
    if (mArgKind(i) != kColumn) return Fail(msg::kColumnExpected), false;
    const INT4 c = mArgRef(i);
    if (mFGetRCTextWidth(kColumn, c, 0) > 0) return Fail(msg::kNumericExpected), false;
    if (Rows(c) == 0) return Fail(msg::kNoDataInColumn), false;
  }
  o.inputs = ColumnArguments();
  if (subc::LastChar() == ';') ReadSubcommands(o, WORK);
  return true;
}

}  // namespace

std::unique_ptr<CommandOptions> CATEPARSE(WorkArea& WORK) {
  return ParsedOptions(ReadCommand, WORK);
}

void CATEEXEC(WorkArea& WORK, CommandOptions& options) {
  const CategorizeOptions& o = mOptionsOf<CategorizeOptions>(options);
  if (o.cutpoints == 0) return mPutError("Specify some CUTPOINTS.");
  if (o.categories.empty() && o.midpoints.empty()) return mPutError("Specify storage for categorized data.");
  const INT4 m = Rows(o.cutpoints);
  {
    const double* c = ColumnValues(o.cutpoints, WORK);
    for (INT4 k = 1; k < m; ++k)
      if (!(c[k] > c[k - 1])) return mPutError("Cutpoints must be strictly increasing.");
  }

  for (size_t j = 0; j < o.inputs.size(); ++j) {
    const INT4 input = o.inputs[j];
    const INT4 length = Rows(input);
    // The inputs are read where they are now: a storage column may be an input.
    const double* x = ColumnValues(input, WORK);
    WRKCHK(2 * length, WORK);
    if (Failed()) return;
    const bool categories = !o.categories.empty(), midpoints = !o.midpoints.empty();
    if (categories && !PrepareColumn(length, o.categories[j], true, WORK)) return;
    if (midpoints && !PrepareColumn(length, o.midpoints[j], true, WORK)) return;
    const double* c = ColumnValues(o.cutpoints, WORK);
    double* category = categories ? ColumnValues(o.categories[j], WORK) : nullptr;
    double* midpoint = midpoints ? ColumnValues(o.midpoints[j], WORK) : nullptr;
    for (INT4 r = 0; r < length; ++r) {
      double k = kMissingValue, mid = kMissingValue;
      if (!mIsMissingValue(x[r])) {
        // The number of cutpoints at or below the value, by bisection.
        INT4 low = 0, high = m;
        while (low < high) {
          const INT4 half = (low + high) / 2;
          if (c[half] <= x[r])
            low = half + 1;
          else
            high = half;
        }
        k = low;
        if (low >= 1 && low < m) mid = (c[low - 1] + c[low]) / 2.0;
      }
      if (category) category[r] = k;
      if (midpoint) midpoint[r] = mid;
    }
  }
}
