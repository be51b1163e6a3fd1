// Printing and saving the History and Info windows: plain text windows whose text
// is an edit control. Their window procedures call these for Print Window and
// Save Window As; the active MDI child must be one of the two.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

// Prints the active text window (History or Info): the print dialog on the shared
// record, then the whole text, the chosen pages or the selection, each line longer
// than a row broken at the width or at its last blank before it, with the copies
// collated or not as chosen. Any other active window: " Cannot print this Window. ".
void mPrintTextWindow(HWND owner);
// Saves the active History or Info window's text, or its selection, as a text file
// (filter string 5077, default extension "TXT"), each line followed by carriage
// return and line feed.
void mSaveTextWindow(HWND owner);

// The rows of a printed line at `width` characters per row: a row ends at the
// width or, when the character at the width is not a blank, at the last blank
// before it (one after the first character); the blank at a break is not printed.
// An empty line is one blank row.
std::vector<std::string> mBreakPrintedLine(std::string_view line, size_t width);

// The lines of an edit control, or those of its selection: the first blanked up to
// the selection's start column, the last cut at its end column. Empty when
// `selection` is asked and nothing is selected.
std::vector<std::string> mEditControlLines(HWND edit, bool selection);
