// What the statistical side asks of the data editor's windows (see DataWindowServices.h).
#include "dataedit/DataWindowServices.h"

#include "dataedit/DataEditorServices.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {
DataWindowHooks g_hooks;
}  // namespace

DataWindowHooks& mDataWindowHooks() { return g_hooks; }

void mDERedrawDataWindow(MBOOL relayout) {
  if (g_hooks.redrawDataWindow) g_hooks.redrawDataWindow(relayout);
}

void mDECloseDataWindows() {
  if (g_hooks.closeDataWindows) g_hooks.closeDataWindows();
}

void mSetCurrentWorksheetName(const char* path, const char* title, MBOOL) {
  if (!mGetCurrentWorksheet()) return;
  mSetCurrentWorksheetFileName(path ? path : "");
  mSetCurrentWorksheetTitle(title ? title : "");
  mShowCurrentWorksheetStatus();
}
