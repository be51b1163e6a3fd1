// The dialogs of the define-custom, modify, plot and optimizer commands (see
// LaterDesignDialogs.h).
#include "doe/dialogs/LaterDesignDialogs.h"

#include <string_view>

#include "doe/dialogs/MROptCommandText.h"
#include "doe/dialogs/OptimizerDialogs.h"
#include "doe/dialogs/CustomDesignDialogs.h"
#include "doe/dialogs/FactPlotDialogs.h"
#include "doe/dialogs/ModifyDialogs.h"
#include "doe/dialogs/OverlaidContourDialogs.h"
#include "doe/dialogs/SurfacePlotDialogs.h"
#include "qvxservice.h"

namespace {
// constinit makes the compiler insist on static initialization, so the slot is ready before any
// dynamic initializer could ask for it.
constinit ServiceSlot<DOELaterDialogs> g_later;
}  // namespace

// A null name is read as empty, since a string_view must not be built from null. It matches no
// template and answers nullptr, like any unknown name.
std::unique_ptr<DOEDialog> DOELaterDialogs::Make(const char* name, MROptSettings* optimizer) {
  const std::string_view template_(name ? name : "");
  // Without settings to edit, "MROPT2" matches nothing further down and also gives nullptr.
  if (optimizer && template_ == "MROPT2") return std::make_unique<MROptDialog>(*optimizer);
  // The three templates share one class, which is told the template's name.
  if (template_ == "UserDesignFactors" || template_ == "UserDesignRS" || template_ == "UserDesignMixture")
    return std::make_unique<DOECustomDesignDialog>(name);
  if (template_ == "ModifyFFDesign" || template_ == "ModifyRSDesign" || template_ == "ModifyMixDesign")
    return std::make_unique<DOEModifyDialog>(name);
  if (template_ == "FactPlot") return std::make_unique<DOEFactPlotDialog>(false);
  if (template_ == "FactPlotGen") return std::make_unique<DOEFactPlotDialog>(true);
  if (template_ == "RSPlot") return std::make_unique<DOERSPlotDialog>();
  if (template_ == "RSPlotOptimize") return std::make_unique<DOEOverlaidContourDialog>();
  return nullptr;
}
MBOOL DOELaterDialogs::BuildOptimizerCommands(const MROptSettings& settings, bool custom) {
  // The builder returns nothing, so the answer is MTRUE even when no command was queued.
  mMROptBuildCommands(settings, custom ? MTRUE : MFALSE);
  return MTRUE;
}

DOELaterDialogs& mDOELaterDialogs() { return g_later.get(); }
void mSetDOELaterDialogs(DOELaterDialogs* dialogs) { g_later.install(dialogs); }
