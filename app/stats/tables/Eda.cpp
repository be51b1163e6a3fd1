// What the exploratory-analysis commands share (see Eda.h).
#include "stats/tables/Eda.h"

#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/InterpreterAccess.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "qvxservice.h"
#include "stats/tables/Nonparm.h"
#include "worksheet/VariableRef.h"

namespace {

// Sorts paired vectors, takes medians of sorted data, copies worksheet columns and checks column
// arguments for the exploratory commands. Character-graph work goes through g_charGraphs, the slot
// that mSetEdaCharGraphs fills and mEdaCharGraphs reads. Bad arguments are recorded with REPERR, a
// bad vector length in SORT2 with mEdaCheck.
constexpr INT4 kWidestGrid = 130;

constinit ServiceSlot<EdaCharGraphs> g_charGraphs;

}  // namespace

// For odd K both indexes meet: K = 5 reads X[2] twice, while K = 4 averages X[1] and X[2]. K must
// be at least 1, since K = 0 would read X[-1].
double SMEDIAN(const double* X, const INT4& K) { return (X[K - K / 2 - 1] + X[K / 2]) / 2.0; }

void SORT2(double* X, double* Y, const INT4& N) {
  if (N < 1) return mEdaCheck("165800");
  // A stable sort of the positions by X, then both vectors put in that order: the
  // order straight insertion gives, in n log n.
  std::vector<INT4> order(static_cast<size_t>(N));
  for (INT4 i = 0; i < N; ++i) order[static_cast<size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [X](INT4 a, INT4 b) { return X[a] < X[b]; });
  // Both vectors are gathered in copies first, because writing in place would overwrite values
  // still to be read.
  std::vector<double> x(static_cast<size_t>(N)), y(static_cast<size_t>(N));
  for (INT4 i = 0; i < N; ++i) {
    x[static_cast<size_t>(i)] = X[order[static_cast<size_t>(i)]];
    y[static_cast<size_t>(i)] = Y[order[static_cast<size_t>(i)]];
  }
  std::copy(x.begin(), x.end(), X);
  std::copy(y.begin(), y.end(), Y);
}

void mEdaSort(double* x, INT4 n) {
  if (n > 1) std::sort(x, x + n);
}

void mEdaCheck(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("EDA     "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

std::vector<double> mEdaColumn(INT4 c) {
  const INT4 n = mFGetRCRowCt(VT_COL, c, 0);
  // An empty column returns here, before its value pointer is asked for.
  if (n < 1) return {};
  const double* values = mGetRCValuePtr(VT_COL, c);
  return std::vector<double>(values, values + n);
}

bool mEdaAnyMissing(const std::vector<double>& x) {
  return std::any_of(x.begin(), x.end(), [](double v) { return v >= kMissingValue; });
}

SubcommandVerdict mEdaLineTaken() {
  // A failure on a line that does not end in a period still gives kAccepted, so this verdict does
  // not stop the list there.
  return Failed() && subc::LastChar() == '.' ? SubcommandVerdict::kStop : SubcommandVerdict::kAccepted;
}

bool mEdaColumnArguments(INT4 fewest, INT4 most, INT4 severity, INT4& abandon) {
  const INT4 args = mArgCount();
  // A wrong count leaves message nonzero, so the loop below does not run and one error is
  // reported.
  INT4 message = args < fewest || args > most ? msg::kIllegalArgumentCount : 0;
  for (INT4 i = 1; i <= args && message == 0; ++i)
    if (mArgKind(i) != VT_COL) message = msg::kColumnExpected;
  if (message == 0) return true;
  REPERR(message, severity);
  abandon = 1;
  return false;
}

void EdaCharGraphs::gridWidth(INT4, INT4&) { REPERR(msg::kImpossible, sev::kSevere); }
void EdaCharGraphs::boxStatistics(double*, INT4, double&, double&, double&, double&, double&, double&) {
  REPERR(msg::kImpossible, sev::kSevere);
}
EdaCharGraphs& mEdaCharGraphs() { return g_charGraphs.get(); }
void mSetEdaCharGraphs(EdaCharGraphs* graphs) { g_charGraphs.install(graphs); }

void mEdaGrid(INT4 start, INT4 width) {
  // width is a local copy, so neither this cut nor a change made by gridWidth reaches the caller.
  width = std::min(width, kWidestGrid);
  mEdaCharGraphs().gridWidth(start, width);
}
