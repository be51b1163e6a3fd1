// The stand-in of the dialogs not built yet (see LaterDesignDialogs.h).
#include "doe/dialogs/LaterDesignDialogs.h"

#include <cstring>

#include "doe/dialogs/FactPlotDialogs.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<DOELaterDialogs> g_later;
}  // namespace

std::unique_ptr<DOEDialog> DOELaterDialogs::Make(const char* templateName, MROptSettings*) {
  if (std::strcmp(templateName, "FactPlot") == 0) return std::make_unique<DOEFactPlotDialog>(false);
  if (std::strcmp(templateName, "FactPlotGen") == 0) return std::make_unique<DOEFactPlotDialog>(true);
  return nullptr;
}
MBOOL DOELaterDialogs::BuildOptimizerCommands(const MROptSettings&, bool) { return MFALSE; }

DOELaterDialogs& mDOELaterDialogs() { return g_later.get(); }
void mSetDOELaterDialogs(DOELaterDialogs* dialogs) { g_later.install(dialogs); }
