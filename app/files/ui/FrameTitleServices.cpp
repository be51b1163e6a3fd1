// Names for the statistical side (see FrameTitleServices.h).
#include "files/ui/FrameTitleServices.h"

#include "worksheet/CurrentWorksheet.h"

namespace {
FrameTitleHooks g_hooks;
}  // namespace

FrameTitleHooks& mFrameTitleHooks() { return g_hooks; }

MBOOL mWorksheetHasFileName() {
  const char* name = mGetCurrentWorksheetFileName();
  return name && *name ? MTRUE : MFALSE;
}

void mSetFrameTitle() {
  if (g_hooks.setFrameTitle) g_hooks.setFrameTitle();
}
