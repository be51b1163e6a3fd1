// What the statistical side asks of the data editor's windows (see DataWindowServices.h).
#include "dataedit/DataWindowServices.h"

#include <string>

#include "dataedit/DataEditorServices.h"
#include "links/LinkOwners.h"
#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookWindows.h"

namespace {
constinit ServiceSlot<DataWindows> g_windows;
}  // namespace

DataWindows& mDataWindows() { return g_windows.get(); }
void mSetDataWindows(DataWindows* windows) { g_windows.install(windows); }

void mDERedrawDataWindow(MBOOL relayout) { mDataWindows().redrawDataWindow(relayout); }
void mDECloseDataWindows() { mDataWindows().closeDataWindows(); }

void mSetCurrentWorksheetName(const char* path, const char* title, MBOOL notify) {
  if (!mGetCurrentWorksheet()) return;
  const std::string oldTitle = mGetCurrentWorksheetTitle();
  mSetCurrentWorksheetFileName(path ? path : "");
  mSetCurrentWorksheetTitle(title ? title : "");
  mShowCurrentWorksheetStatus();
  // The caption carries the current worksheet's mark only when this worksheet is
  // the current one, not merely temporarily current (a rename from Manage
  // Worksheets).
  Worksheet* worksheet = mGetCurrentWorksheet();
  std::string caption = mGetCurrentWorksheetTitle();
  if (worksheet->handle == mGetWorkBook()->currentHandle) caption += " ***";
  mWorkBookWindows().setCaption(worksheet->handle, caption.c_str());
  if (notify && oldTitle != mGetCurrentWorksheetTitle()) mLinksWorksheetRenamed(mGetCurrentWorksheetTitle(), oldTitle.c_str());
}
