// The stand-in of the dialogs not built yet (see LaterDesignDialogs.h).
#include "doe/dialogs/LaterDesignDialogs.h"

#include <cstring>

#include "doe/dialogs/ModifyDialogs.h"
#include "qvxservice.h"

namespace {
constinit ServiceSlot<DOELaterDialogs> g_later;
}  // namespace

std::unique_ptr<DOEDialog> DOELaterDialogs::Make(const char* templateName, MROptSettings*) {
  for (const char* modify : {"ModifyFFDesign", "ModifyRSDesign", "ModifyMixDesign"})
    if (templateName && std::strcmp(templateName, modify) == 0) return std::make_unique<DOEModifyDialog>(templateName);
  return nullptr;
}
MBOOL DOELaterDialogs::BuildOptimizerCommands(const MROptSettings&, bool) { return MFALSE; }

DOELaterDialogs& mDOELaterDialogs() { return g_later.get(); }
void mSetDOELaterDialogs(DOELaterDialogs* dialogs) { g_later.install(dialogs); }
