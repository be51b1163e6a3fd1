// What the statistical side asks of the data editor's windows (see DataWindowServices.h).
#include "dataedit/DataWindowServices.h"

#include "dataedit/DataEditorServices.h"
#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {
constinit ServiceSlot<DataWindows> g_windows;
}  // namespace

DataWindows& mDataWindows() { return g_windows.get(); }
void mSetDataWindows(DataWindows* windows) { g_windows.install(windows); }

void mDERedrawDataWindow(MBOOL relayout) { mDataWindows().redrawDataWindow(relayout); }
void mDECloseDataWindows() { mDataWindows().closeDataWindows(); }

void mSetCurrentWorksheetName(const char* path, const char* title, MBOOL) {
  if (!mGetCurrentWorksheet()) return;
  mSetCurrentWorksheetFileName(path ? path : "");
  mSetCurrentWorksheetTitle(title ? title : "");
  mShowCurrentWorksheetStatus();
}
