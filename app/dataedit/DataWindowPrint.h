// Printing the current worksheet's Data window as a table: the options dialog, the
// printer dialog with copies and the selection, then pages of column groups and
// row pages under the printing cancel box (the layout: PrintLayout.h). The printer
// services (dialog, cancel box, printable area) come through the frame
// (DataWindowFrame.h).
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "qvxtypes.h"

// File > Print Window for the current worksheet (command 1020 and Manage
// Worksheets' Print): "No Data To Print" for an empty worksheet; otherwise the
// options, the printer dialog and the pages.
void mDEPrint();
// File > Print Window for the current worksheet (command 1020): mDEPrint under the
// dialog help topic "Print Window", cleared again afterwards.
void mDEPrintWindowCommand();
// "Data Window Print Options" over the frame; the grid-lines box is enabled only
// when gridEnabled is 1. 1 for OK (the options and the title stored), 0 for Cancel.
INT4 mDEPrintOptionsDialog(MBOOL gridEnabled);
// Fills the shared print-dialog record (the window as owner, pages 1 to 1 within 1
// to 65535, one copy, a device context, collation, no page numbers, Help, and the
// selection choice only when a block of more than one cell is selected) and runs
// the printer dialog on it; the dialog's result.
INT4 mDEPrintSetup(HWND window);
// The title all worksheets print with, for the life of the program (at most 80
// characters; a print may leave it cut to the page's width).
std::string& mDEPrintTitle();

// A printer font made from the settings at the printer's resolution; the Data
// window's two printer fonts replaced by new ones for this printer (the old ones
// selected out of the context and deleted).
HFONT mDECreatePrinterFont(HDC printer, INT4 style, INT4 size, const char* face, INT4 pitchAndFamily);
void mDECreatePrintDataFont(HDC printer);
void mDECreatePrintLabelFont(HDC printer);

// Draws one print cell: unless noShortening, a text wider than largestWidth is cut
// to what fits less two ">" widths, plus one character, its last two made ">>";
// with inner the rectangle shrinks by the margin across and vMargin down, and its
// right and bottom move in by 1. flags are DrawText's alignment flags.
void mDEPrintCellText(const char* text, RECT rect, UINT flags, bool inner, INT4 margin, HDC dc, INT4 vMargin,
                      INT4 largestWidth, bool noShortening);
// The brushing mark on paper: a filled ellipse in the window-text colour, 8 pixels
// from the rectangle's left edge.
void mDEPrintBrushMark(HDC dc, const RECT& rect);
