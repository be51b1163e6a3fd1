// What the design plot dialogs share (see PlotDialogShared.h).
#include "doe/dialogs/PlotDialogShared.h"

#include "doe/design/NumberText.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

DOEHolder* mDOEPlotHolder() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? &worksheet->designHolder : nullptr;
}

// Answers true when the OK was refused, so the caller can stop there; an accepted result shows
// nothing and answers false.
bool mDOEPlotRefused(DOEDialog& dialog, const DOEEntryResult& result) {
  if (result.ok) return false;
  mDOEShowMessageText(dialog.hDlg, result.message);
  return true;
}

// Any nonzero flag counts as given, so a given 0 still shows as a number.
std::string mDOEPlotShownNumber(UINT4 given, double value) { return given ? mDOEFormatNumber(value, {value}) : std::string(); }
