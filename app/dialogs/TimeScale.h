// The time scale of a time-series graph dialog: before its scale or stamp sub-dialog
// opens (or before a dialog without a window is generated), the scale sub-dialog and
// its table are reshaped for the scale chosen in the main dialog (Index, Calendar,
// Clock or Stamp): the unit columns are named and given their ranges, the unit boxes
// shown or hidden, and the table kept only while the scale stays the same.
#pragma once
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "qvxtypes.h"

// The fixed boxes of a time-series dialog and of its scale and stamp sub-dialogs:
// ClgRecord.h.

// The units of a scale item's text ("Yr Qtr Month" style): at most three words of at
// most seven letters, "Yr" read as "Year".
std::vector<std::string> mClgTimeUnits(const std::string& itemText);

// Prepares the sub-dialog the time-scale button (a box of the running dialog's record)
// opens; stamp becomes true when the stamp sub-dialog is to open rather than the scale
// sub-dialog. 1, or 0 for a button that does not name a scale sub-dialog followed by
// a stamp sub-dialog.
INT4 mClgSetTimeScale(INT4 button, bool& stamp);
