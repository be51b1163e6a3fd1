// What the text-file commands ask of the windows above them (see TextFileWindows.h).
#include "files/ui/TextFileWindows.h"

#include "files/ui/Notices.h"

#include <windows.h>

#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/WorksheetPreferences.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"

namespace {
// Constant initialisation means the slot is ready before any dynamic initialiser runs, so start-up
// order doesn't matter.
constinit ServiceSlot<TextFileWindows> g_windows;
}  // namespace

void TextFileWindows::setCurrentWorksheetName(const char* path, const char* title) {
  // Without a current worksheet there is nothing to name. Null arguments below become empty texts,
  // which replace the old path or title.
  if (!mGetCurrentWorksheet()) return;
  mSetCurrentWorksheetFileName(path ? path : "");
  mSetCurrentWorksheetTitle(title ? title : "");
}

void TextFileWindows::closeWorksheetWindow(MHWND window) {
  if (window) mCRemoveWorksheet(window);
}

INT4 TextFileWindows::addDataNotice() { return mShowNotice(kAddDataNotice); }

INT4 TextFileWindows::showNotice(const NoticeInfo& notice) {
  // Just IDOK counts as agreement; any other result, such as Esc closing the box, goes on as a
  // Cancel.
  const bool ok = mMessageBox(notice.text, mProgramTitle(), MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
  return mNoticeAnswer(notice, ok, false);
}

TextFileWindows& mTextFileWindows() { return g_windows.get(); }
void mSetTextFileWindows(TextFileWindows* windows) { g_windows.install(windows); }
