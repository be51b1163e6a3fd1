// Opening a new worksheet, resetting the current worksheet's variables and
// restarting the session (see WorksheetReset.h).
#define QVX_MODULE "WSReset"
#include "session/WorksheetReset.h"

#include <cstring>

#include "compute/ColumnStorage.h"
#include "interp/CommandKit.h"
#include "qvxconsts.h"
#include "compute/VariableAccess.h"
#include "compute/WindowServices.h"
#include "compute/WorkArea.h"
#include "compute/WorksheetServices.h"
#include "files/store/FileStoreServices.h"
#include "files/ui/FileMenuServices.h"
#include "graph/elements/GraphElementServices.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/SessionStart.h"
#include "links/DdeServices.h"
#include "qvxbase.h"
#include "interp/SessionServices.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookNotices.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kMissingConstant = 998;
constexpr INT4 kEConstant = 999;
constexpr INT4 kPiConstant = 1000;
constexpr INT4 kLongestCommandText = 13;

// Erases every variable of the kind from the lowest to the highest number in use.
void EraseAll(INT4 kind) {
  const INT4 first = mGetFirstVarID(kind);
  const INT4 last = mGetLastVarID(kind);
  for (INT4 number = first; number <= last; ++number) mEraseVariable(kind, number);
}

}  // namespace

MBOOL mOpenNewWorksheet() {
  if (!mCheckWorksheetLimit()) return MFALSE;
  MHWND window = mWorkBookNotices().createDataWindow();
  if (!window) return MFALSE;
  mBringMainWindowToTop(window);
  mClearWorksheetFileName();
  return MTRUE;
}

INT4 mFOpenNewWorksheet(const INT4&) { return mOpenNewWorksheet(); }

void mResetWorksheetVariables() {
  // Only while the work area holds the current worksheet's values: erasing and
  // compacting in any other state would work on another worksheet's storage.
  if (mCIsTempCurrentWorksheet() != MFALSE || mInYieldLoop() != MFALSE) {
    mAssert("mCIsTempCurrentWorksheet( ) == MFALSE && mInYieldLoop() == MFALSE", QVX_MODULE, __LINE__, MFALSE, 0);
    return;
  }
  mBrushIndicatorOff();
  EraseAll(VT_COL);
  EraseAll(VT_CONST);
  mSetConstValue(kPiConstant, GETPI());
  mSetConstValue(kEConstant, GETE());
  mSetConstValue(kMissingConstant, kMissingValue);
  WRKPK0(mWorkArea());
  mDdeRestart();
  mFRefreshDataSettings();
  mSetSessionPendingReset(MTRUE);
}

INT4 mFRestartSession(const INT4&) {
  if (!mQuerySaveProject("")) return 0;
  INITSESS(mWorkArea());
  RESTIO();
  return 1;
}

void CANNOT(FSTRING, const INT4& length, INT4& proceed) {
  if (length > kLongestCommandText) mBookCheck("292400");
  if (mQuerySaveProject("Stop.\r\n")) {
    proceed = 1;
    return;
  }
  static const char kCancelled[] = "* NOTE * Command cancelled.";
  mPutText(kCancelled);
  OUTFLUSH();
  proceed = 0;
}
