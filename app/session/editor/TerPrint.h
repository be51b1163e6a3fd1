// The editor's printing of its text: the print dialog on the program's shared
// record, the page within the margins, the range (the whole text or the selection),
// the copies, lines longer than the page continued on the next row, page breaks,
// and the cancel box.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// Fills the shared print-dialog record for the window (pages 1 to 1 of 1 to 65535,
// one copy, a printer context returned, collated, the help button, and the
// selection offered when text is selected, else disabled) and runs the print dialog
// on it; the dialog's result.
INT4 TerPrintDialog(HWND window);

// Prints the current editor's text, or its selection when the dialog chose it.
// 1 when printing ran or was abandoned after the job started, 0 when it did not
// start (the dialog cancelled, no printer context, margins larger than the paper).
INT4 TerPrint();

// Ends the printer's page and starts the next; a failure of either sets the abort
// flag. 1 when both succeeded.
INT4 TerNextPage(HDC printer);
// The abort flag of the job: a page could not be ended or started.
bool TerPrintAborted();
