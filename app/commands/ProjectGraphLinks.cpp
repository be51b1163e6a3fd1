// The optimization plot's steps of a project save and open (see ProjectGraphLinks.h).
#include "commands/ProjectGraphLinks.h"

#include "doe/optimize/OptiPlotProject.h"
#include "files/ui/ProjectGraphItems.h"

namespace {

class OptimizerGraphSteps final : public ProjectGraphSteps {
 public:
  bool hasOptimizer(MHWND window) override { return mOptiPlotOptimizer(window) != nullptr; }
  INT4 saveOptiPlot(IStorage* storage, MHWND window) override { return mSaveProjectGraphs(storage, window); }
  INT4 loadOptiPlot(IStorage* storage) override { return mLoadProjectGraphs(storage); }
};
OptimizerGraphSteps g_steps;

}  // namespace

void mInstallProjectGraphLinks() { mSetProjectGraphSteps(&g_steps); }
