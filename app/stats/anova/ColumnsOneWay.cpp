// AOVO: the one-way analysis of variance of levels held in separate columns. Each
// argument column is a level; the table and the interval chart are those of the
// one-way command, with column names as level labels. GDOT and GBOX draw the
// columns side by side.
#include <algorithm>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/NumericUtils.h"
#include "compute/VariableAccess.h"
#include "graph/engine/GroupPlots.h"
#include "interp/CommandKit.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterAccess.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"
#include "stats/anova/AnovaCommands.h"
#include "stats/anova/AnovaSubcommands.h"
#include "stats/anova/OneWayCommand.h"
#include "stats/anova/OneWayTables.h"
#include "worksheet/VariableRef.h"

namespace {

// Runs a one-way analysis of variance in which each argument column is one level. The columns are
// checked and summarized first, then the subcommands are read, and only after both succeed are the
// sums of squares, the table, the interval chart and the requested plots produced. The vectors run
// parallel by argument position, so a column given twice counts as two levels. Error counts left
// over from reading the subcommands are set aside during the output and added back at the end.
const char kKeywords[] = "GDOTGBOX";
const INT4 kPatterns[] = {0, 0};
constexpr INT4 kLineLimit = 10000;

}  // namespace

void AOVOEXEC(WorkArea& WORK) {
  const INT4 k = mArgCount();
  SHOWSESS();
  const auto fail = [](INT4 message) { REPERR(message, sev::kSevere); };
  if (k < 2) return fail(msg::kTooFewArguments);
  std::vector<INT4> columns, counts(k);
  std::vector<double> means, sds, lower(k), upper(k);
  std::vector<std::vector<double>> values;
  for (INT4 i = 1; i <= k; ++i) {
    if (mArgKind(i) != VT_COL) return fail(msg::kColumnExpected);
    const INT4 c = mArgRef(i);
    // The row count is tested before the valid count, so that an empty column and one holding only
    // missing values get different messages.
    if (mFGetRCRowCt(VT_COL, c, 0) == 0) return fail(msg::kNoDataInColumn);
    INT4 valid = 0, missing = 0;
    mFGetColStorage(VT_COL, c, valid, missing);
    if (valid == 0) return fail(msg::kAllMissing);
    double mean = 0.0, sd = 0.0;
    MEANSD(c, 1, mean, sd, WORK);
    columns.push_back(c);
    means.push_back(mean);
    sds.push_back(sd);
    values.push_back(mColumnValues(c));
    // Stops at the first column whose summary or copy raised an error, before any subcommand is
    // read.
    if (mErrorCount() > 0) return;
  }
  bool dotplots = false, boxplots = false;
  if (mSubcommandsFollow()) {
    bool tooMany = false;
    const SubcommandEnd end = mReadSubcommands(kKeywords, kPatterns, 2,
                                               [&](INT4 keyword) {
                                                 (keyword == 1 ? dotplots : boxplots) = true;
                                                 return SubcommandVerdict::kAccepted;
                                               },
                                               WORK, SubcommandPreset::kTables, {.lines = kLineLimit},
                                               {.pastLimit = [&tooMany] { tooMany = true; }});
    if (end == SubcommandEnd::kAbandoned) return;
    if (tooMany) {
      REPERR(msg::kImpossible, sev::kSevere);
      return;
    }
  }
  // An error on a subcommand line from a file is reported after the analysis.
  ErrorState& errors = mErrorState();
  // From here to the end nothing may return early, or the counts saved in this copy would be lost.
  const ErrorState pending = errors;
  errors.IERROR = 0;
  errors.NOSTOR = 0;
  double errorSS = 0.0, factorSS = 0.0, totalSS = 0.0;
  // The counts are still all zero here. This is the only call that receives them before the table
  // and the chart read them, so it has to come first.
  AOVOSS(values, counts.data(), errorSS, factorSS, totalSS);
  PUTTITLE();
  double mse = 0.0;
  INT4 N = 0;
  // Both mse and N go in as zero and are handed on to the chart, so the table must be made before
  // the chart.
  ONEWTAB(errorSS, factorSS, totalSS, 0.0, counts.data(), k, 0, 0, mse, N);
  CICHART(sds.data(), means.data(), counts.data(), columns.data(), k, 0.0, mse, N, lower.data(), upper.data(),
          kChartColumns, WORK, 0, 0);
  if (dotplots) GRPDOTPLOT(kGroupPlotColumns, k, columns.data(), WORK);
  if (boxplots) GRPBOXPLOT(kGroupPlotColumns, k, columns.data(), WORK);
  // Adding keeps both sources: one pending error and two from the analysis leave a count of 3.
  errors.IERROR += pending.IERROR;
  errors.NOSTOR += pending.NOSTOR;
}
