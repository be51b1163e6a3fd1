// Seams for the correspondence-analysis maps (see CaPlots.h).
#include "stats/multivar/CaPlots.h"

#include "interp/CommandsNotBuilt.h"

void CAROWPLOT(const CaPlotData&, WorkArea&) { mCommandNotBuilt("CAROWPLOT"); }
void CACOLPLOT(const CaPlotData&, WorkArea&) { mCommandNotBuilt("CACOLPLOT"); }
void CASYMPLOT(const CaPlotData&, WorkArea&) { mCommandNotBuilt("CASYMPLOT"); }
void CAAROWPLOT(const CaPlotData&, WorkArea&) { mCommandNotBuilt("CAAROWPLOT"); }
void CAACOLPLOT(const CaPlotData&, WorkArea&) { mCommandNotBuilt("CAACOLPLOT"); }
