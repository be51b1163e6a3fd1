// Window and worksheet services for the statistical side: column marks, the data
// window's refresh, the Info window's repaint request and questions about open
// worksheets (see WindowServices.h).
#include "compute/WindowServices.h"

#include <string>

#include "compute/DataWindowNotices.h"
#include "compute/ProgramWindows.h"
#include "compute/VariableAccess.h"
#include "compute/WindowSideState.h"
#include "compute/WorksheetServices.h"
#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/ExistingVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookWindows.h"
#include "worksheet/WorkVariable.h"

namespace {

constinit ServiceSlot<WindowUpdates> g_updates;

constexpr INT4 kMaxTitleLength = 260;

// The field's characters without trailing blanks, at most 260 of them.
std::string Title(FSTRING text, INT4 length) {
  if (!text.ptText || length <= 0) return std::string();
  std::string s(text.ptText, static_cast<size_t>(length));
  const size_t end = s.find_last_not_of(' ');
  s.erase(end == std::string::npos ? 0 : end + 1);
  if (static_cast<INT4>(s.size()) > kMaxTitleLength) s.resize(kMaxTitleLength);
  return s;
}

}  // namespace

WindowUpdates& mWindowUpdates() { return g_updates.get(); }
void mSetWindowUpdates(WindowUpdates* updates) { g_updates.install(updates); }

// ------------------------------------------------ column marks and data window

void mFMarkColumnsInUse() { mWindowUpdates().markColumnsInUse(); }

void WindowUpdates::markColumnsInUse() {
  // A column already marked is left as it is: marking it again changes nothing.
  mForEachExistingRCVariable(VT_COL, mGetFirstColID(), mGetLastColID(), [](INT4 c) {
    WorkVariable* column = mFindRCVariable(VT_COL, c);
    if (column->updateMark != MTRUE && !mIsMacroLocalVar(VT_COL, c)) column->mSetVariableUpdateMark(MTRUE);
  });
}

void mFClearColumnMark(const INT4& c) {
  if (!mIsMacroLocalVar(VT_COL, c)) mSetRCMark(VT_COL, c, MFALSE);
}

void mFNoteColumnChanged(const INT4& c) {
  if (!mIsMacroLocalVar(VT_COL, c)) mDataWindowNotices().columnChanged(c);
}

void mFRefreshDataWindow(const INT4& full) {
  // The column refresh itself shows the wait cursor when it processes every column.
  mRefreshDataWindowColumns(full);
  mDataWindowNotices().redrawDataWindow(full ? MTRUE : MFALSE);
}

void mFRefreshDataSettings() { mDataWindowNotices().applySettings(); }

void mFRequestInfoRepaint() { mWindowUpdates().requestInfoRepaint(); }

void WindowUpdates::requestInfoRepaint() {
  const MHWND info = mGetInfoWindow();
  if (!info) {
    mWindowSideFlags().infoRepaintPending = MFALSE;
    return;
  }
  if (mWindowSideFlags().infoRepaintPending) return;
  if (mProgramWindows().infoIsWorksheetSelected(mGetCurrentWorksheetTitle()) != 1) return;
  mWindowSideFlags().infoRepaintPending = MTRUE;
  mWorkBookWindows().repaint(info);
}

void WindowUpdates::bringToTop(MHWND window) { mWorkBookWindows().bringToTop(window); }

void mFClearInfoRepaintRequest() { mWindowSideFlags().infoRepaintPending = MFALSE; }
void mFSetInfoRepaintPending() { mWindowSideFlags().infoRepaintPending = MTRUE; }
MBOOL mFInfoRepaintPending() { return mWindowSideFlags().infoRepaintPending; }

// ------------------------------------------------------------------ worksheets

INT4 mFTakeWorksheetEdited() {
  if (!mGetCurrentWorksheet()) return 0;
  const MBOOL edited = mGetWorksheetEditedFlag();
  mSetWorksheetEditedFlag(MFALSE);
  return edited ? 1 : 0;
}

INT4 mFIsWorksheetOpen(FSTRING text, const INT4& length) {
  return mCFindWorksheetByTitle(Title(text, length).c_str()) ? 1 : 0;
}

INT4 mFIsCurrentWorksheet(FSTRING text, const INT4& length) {
  const MHWND handle = mCFindWorksheetByTitle(Title(text, length).c_str());
  return handle && mCIsCurrentWorksheet(handle) ? 1 : 0;
}

void mFClearWorksheetModified() {
  if (Worksheet* worksheet = mGetCurrentWorksheet()) worksheet->mClearWorksheetModified();
}
