// The life-data graph seam (see LifePlotSeam.h).
#include "stats/reliab/LifePlotSeam.h"

#include "qvxservice.h"

namespace {

constinit ServiceSlot<LifePlots> g_plots;

}  // namespace

LifePlots& mLifePlots() { return g_plots.get(); }
void mSetLifePlots(LifePlots* plots) { g_plots.install(plots); }
