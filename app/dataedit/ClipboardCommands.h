// Copy and Cut of the Data window's selected cells. The clipboard gets the cells
// in the data editor's own format (a block of typed column records, ClipBlocks.h)
// and as text: tab-separated cells, lines ended by CR LF, the names first when the
// names row is selected, numbers in their columns' display formats with the
// clipboard's missing-value text. Copy adds link data in the "Link" format.
#pragma once
#include <string>

#include "dataedit/ClipBlocks.h"
#include "qvxtypes.h"

// The text format of the rectangle: the names first when it starts at the names
// row, then one line per row; cells end with a tab, the line's last tab becoming
// CR LF.
std::string mDEBuildTextBlock(const DECellRect& r);
// One cell as the text format and the printed table write it: a text cell (text 1)
// without trailing blanks, a numeric cell in the column's display format with the
// clipboard's missing-value text; an empty text past the column's `rows`.
void mDECellClipText(INT4 column, bool text, INT4 rows, INT4 row, char* buffer, INT4 size);

// The DDE topic of a worksheet: "[" the file name (else the project's file name,
// else "Untitled") "]" and the title.
std::string mDEGetLinkTopic(const char* title, const char* fileName);
// The link data of the rectangle in the current worksheet, 512 bytes zero-filled:
// the service name, the topic and the item ("R1C1", "R1C1:R3C2", "C2" or "C1:C3"
// for whole columns), each ended by a zero byte.
std::string mDEBuildLinkBlock(const DECellRect& r);

// Copy also places the link data when the DDE preferences process external
// requests and Shift is not held.
void mDECopy();
// Copies, then deletes the selected cells (or whole columns) once both blocks are on
// the clipboard; Undo puts them back. Nothing is deleted when the clipboard did not
// take them.
void mDECut();
// Whether Clear can empty the selected cells (always: the Edit menu's own
// conditions decide).
MBOOL mDECanClear();
