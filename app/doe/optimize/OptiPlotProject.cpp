// The optimization plot in a project file (see OptiPlotProject.h).
#include "doe/optimize/OptiPlotProject.h"

#include "doe/optimize/MROptimizer.h"
#include "doe/optimize/OptiPlot.h"
#include "graphlib/GraphLibraryServices.h"

MROptimizer* mOptiPlotOptimizer(MHWND window) {
  GraphWindows& library = mGraphWindows();
  if (!window || library.isOptiPlot(window) == 0) return nullptr;
  const auto* record = static_cast<const OptiPlot*>(library.optiPlotRecord(window));
  return record ? record->m_pOptimizer : nullptr;
}

INT4 mSaveProjectGraphs(IStorage* storage, MHWND window) {
  MROptimizer* optimizer = mOptiPlotOptimizer(window);
  if (!optimizer) return 1;
  return optimizer->mMROptWriteStorage(storage);
}

INT4 mLoadProjectGraphs(IStorage* storage) {
  // OptiPlot::Restore reads the stream before it builds anything, and destroys the
  // record again when its window cannot be opened.
  return OptiPlot::Restore(storage);
}
