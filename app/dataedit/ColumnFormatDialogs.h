// The column dialogs of the Data window's Editor menu: the numeric, text and
// date/time format dialogs and the column widths dialog, with the parts they share
// (heading, width fields, final update) and the F1 hook every column dialog uses.
//
// The columns acted on are the selected columns (from the smaller to the larger of
// the anchor's and the corner's columns); the dialog shows the active column's
// settings. Each dialog is modal, owned by the current worksheet's Data window.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

void mDENumericFormatDialog();   // "Numeric Column Format" (command 2030)
void mDETextFormatDialog();      // "Text Column Format" (command 2035)
void mDEDateTimeFormatDialog();  // "Date/Time Column Format" (command 2040)
// "Column Widths" (command 2042): nothing without an active cell.
void mDEColumnWidthsDialog();

// While installed, F1 in any control of a dialog posts the Help command (9999) to
// the control's parent. One hook for the program; install and remove pair up.
void mDEInstallHelpKeyHook();
void mDERemoveHelpKeyHook();
// The hook for the lifetime of the object (one dialog).
class DEHelpKeyScope {
 public:
  DEHelpKeyScope() { mDEInstallHelpKeyHook(); }
  ~DEHelpKeyScope() { mDERemoveHelpKeyHook(); }
  DEHelpKeyScope(const DEHelpKeyScope&) = delete;
  DEHelpKeyScope& operator=(const DEHelpKeyScope&) = delete;
};

// The columns a column dialog acts on: from the smaller to the larger of the
// anchor's and the corner's columns; active is the column whose settings it shows.
struct DEColumnSelection {
  INT4 first = 0, last = 0, active = 0;
};
DEColumnSelection mDESelectedColumns();

// Reads a number field of at most 19 characters: not all digits, or beyond 32 bits,
// gives the "non-negative integer" message; outside lo .. hi the message with the
// text and the noun (message code). 1 when value holds a number in range.
MBOOL mDEReadNumberField(HWND dialog, int id, INT4 lo, INT4 hi, INT4 noun, INT4& value);

// The common opening of the format dialogs: centred, the heading ("Format for C%ld"
// with " (name)", or "Format for selected columns"), the width edit and the width
// radio buttons for the column.
void mDEInitFormatDialog(HWND dialog, INT4 column);
// Applies the dialog's width fields to one column: 1 when they were valid; widened
// when the column now widens automatically, widthChanged when a fixed width changed.
MBOOL mDEApplyColumnWidthFields(HWND dialog, INT4 column, MBOOL& widened, MBOOL& widthChanged);
// The common end for one changed column (repaint, the dialog's end, the active
// cell's text reloaded, the Info window asked to repaint).
void mDEEndFormatDialog(HWND dialog, INT4 column, MBOOL repaint, MBOOL widthChanged);
