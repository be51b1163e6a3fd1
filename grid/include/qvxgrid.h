// qvxgrid: the table control library. One window class, "TableControl": a grid of
// one-line text cells in columns under a row of column labels, with a vertical scroll
// bar when the rows do not fit, that a dialog places among its controls and drives by
// the private messages below (or by the exported functions that send them). The
// control's only notification to its parent is TBLN_DBLCLK.
#pragma once
#include <windows.h>

#include <cstddef>

#include "qvxtypes.h"

// The library's .def file names every export and its ordinal; the objects carry no
// export directives of their own, so every linker numbers the exports the same.
#define QVXGRID_API extern "C"

#define TABLECONTROL_CLASS "TableControl"

// The caller's set-up record: eight signed 32-bit fields. The control copies
// iSizeOfStructure bytes of it (at most the eight fields); fields beyond the copied
// bytes count as 0. The three sizes are computed when 0 or less.
struct TABLEINIT {
  INT4 iSizeOfStructure;
  INT4 iColumnCt;
  INT4 iVisibleColumnCt;
  INT4 iRowCt;
  INT4 iVisibleRowCt;  // rows shown, the label row included
  INT4 iRowHeight;     // height of the label row
  INT4 iColumnHeight;  // height of each column's cell area
  INT4 iColumnWidth;
};
static_assert(sizeof(TABLEINIT) == 32);

// Filled by TBLM_GETACTIVECELL.
struct TABLECELL {
  INT4 iColumn;
  INT4 iRow;
};

// lParam of the two get-text messages: the buffer length in bytes and the buffer.
// The address was a 32-bit word once; in memory it is pointer-sized.
struct TABLEBUFFER {
  INT4 iLength;
  char* pBuffer;
};

// Column style bits.
#define TBLS_READONLY 1  // never active: no editing, no highlight
#define TBLS_DIGITS 2    // only decimal digits may be typed
#define TBLS_COMBOBOX 4  // the active cell is edited with a drop-down list of choices

// Navigation codes (wParam of TBLM_NAVIGATE).
#define TBLNAV_UP 0
#define TBLNAV_DOWN 1
#define TBLNAV_PAGEUP 2
#define TBLNAV_PAGEDOWN 3
#define TBLNAV_RIGHT 4
#define TBLNAV_LEFT 5
#define TBLNAV_HOME 6
#define TBLNAV_END 7
#define TBLNAV_GOTOROW 8  // a column's own move to a given row, never sent

// Private messages. Where wParam carries a cell, the column is in the high 16 bits
// and the row in the low 16 bits, each an unsigned 16-bit number.
#define TBLM_ACTIVATE (WM_USER + 316)
#define TBLM_NAVIGATE (WM_USER + 317)
#define TBLM_INIT (WM_USER + 330)
#define TBLM_SETCOLUMNSTYLE (WM_USER + 331)
#define TBLM_SETCOLUMNSTRING (WM_USER + 332)
#define TBLM_GETCOLUMNSTRING (WM_USER + 333)
#define TBLM_SETCOLTEXTLIMIT (WM_USER + 334)
#define TBLM_GETCOLTEXTLIMIT (WM_USER + 335)
#define TBLM_SETCOLCELLBKCOLOR (WM_USER + 336)
#define TBLM_SETCOLUMNWIDTH (WM_USER + 337)
#define TBLM_GETCOLUMNWIDTH (WM_USER + 338)
#define TBLM_INVALIDATE (WM_USER + 339)
#define TBLM_GETACTIVECELL (WM_USER + 340)
#define TBLM_SETCOMBOBOXCHOICES (WM_USER + 341)
#define TBLM_COMBOSELCHANGED (WM_USER + 342)
#define TBLM_SETCOLLABELTEXT (WM_USER + 360)
#define TBLM_GETCOLLABELTEXT (WM_USER + 361)
#define TBLM_SETFOCUS (WM_USER + 362)

// Notification code (high word of WM_COMMAND's wParam) of a double click in a cell.
#define TBLN_DBLCLK 5

// Registers "TableControl" for the caller's module instance; nonzero on success.
QVXGRID_API INT4 mTableControlRegister(HINSTANCE instance);
QVXGRID_API INT4 mTableControlUnregister(HINSTANCE instance);
// Each of these sends one message to the control and returns its result.
QVXGRID_API INT4 mTableControlInit(HWND window, const TABLEINIT* init);
QVXGRID_API INT4 mTableControlInvalidate(HWND window);
QVXGRID_API INT4 mTableControlGetActiveCell(HWND window, TABLECELL* cell);
QVXGRID_API INT4 mTableControlSetFocus(HWND window, INT4 column, INT4 row);
QVXGRID_API INT4 mTableControlSetColumnString(HWND window, INT4 column, INT4 row, const char* text);
QVXGRID_API INT4 mTableControlSetComboboxChoices(HWND window, INT4 column, const char* choices);
QVXGRID_API INT4 mTableControlSetColCellBkColor(HWND window, INT4 column, INT4 row, INT4 colour);
QVXGRID_API INT4 mTableControlGetColumnString(HWND window, INT4 column, INT4 row, char* buffer, INT4 length);
QVXGRID_API INT4 mTableControlSetColLabelText(HWND window, INT4 column, const char* text);
QVXGRID_API INT4 mTableControlGetColLabelText(HWND window, INT4 column, char* buffer, INT4 length);
QVXGRID_API INT4 mTableControlSetColTextLimit(HWND window, INT4 column, INT4 limit);
QVXGRID_API INT4 mTableControlGetColTextLimit(HWND window, INT4 column);
QVXGRID_API INT4 mTableControlSetColumnStyle(HWND window, INT4 column, INT4 style);
QVXGRID_API INT4 mTableControlSetColumnWidth(HWND window, INT4 column, INT4 width);
QVXGRID_API INT4 mTableControlGetColumnWidth(HWND window, INT4 column);
