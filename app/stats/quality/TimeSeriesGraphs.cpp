// The ARIMA graphs' drawer (see TimeSeriesGraphs.h).
#include "stats/quality/TimeSeriesGraphs.h"

#include "qvxservice.h"

namespace {
constinit ServiceSlot<TimeSeriesGraphDrawer> g_graphDrawer;
}  // namespace

TimeSeriesGraphDrawer& mTimeSeriesGraphDrawer() { return g_graphDrawer.get(); }
void mSetTimeSeriesGraphDrawer(TimeSeriesGraphDrawer* drawer) { g_graphDrawer.install(drawer); }

void TSGRAPH(const TimeSeriesGraphRequest& request) { mTimeSeriesGraphDrawer().draw(request); }
