// The stand-in of the dialogs not built yet (see LaterDesignDialogs.h).
#include "doe/dialogs/LaterDesignDialogs.h"

#include <string_view>

#include "doe/dialogs/MROptCommandText.h"
#include "doe/dialogs/OptimizerDialogs.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<DOELaterDialogs> g_later;
}  // namespace

std::unique_ptr<DOEDialog> DOELaterDialogs::Make(const char* templateName, MROptSettings* optimizer) {
  if (optimizer && std::string_view(templateName) == "MROPT2") return std::make_unique<MROptDialog>(*optimizer);
  return nullptr;
}
MBOOL DOELaterDialogs::BuildOptimizerCommands(const MROptSettings& settings, bool custom) {
  mMROptBuildCommands(settings, custom ? MTRUE : MFALSE);
  return MTRUE;
}

DOELaterDialogs& mDOELaterDialogs() { return g_later.get(); }
void mSetDOELaterDialogs(DOELaterDialogs* dialogs) { g_later.install(dialogs); }
