// Names for the statistical side (see FrameTitleServices.h).
#include "files/ui/FrameTitleServices.h"

#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"

namespace {
// Answers whether the current worksheet has a file name, taking null like empty text, and passes
// frame title requests to whichever FrameWindowTitle is installed in the slot.
constinit ServiceSlot<FrameWindowTitle> g_title;
}  // namespace

FrameWindowTitle& mFrameWindowTitle() { return g_title.get(); }
void mSetFrameWindowTitle(FrameWindowTitle* title) { g_title.install(title); }

MBOOL mWorksheetHasFileName() {
  const char* name = mGetCurrentWorksheetFileName();
  return name && *name ? MTRUE : MFALSE;
}

void mSetFrameTitle() { mFrameWindowTitle().setFrameTitle(); }
