// The Data window of a worksheet: an MDI child of class "Dedit" whose handle is the
// worksheet's handle, drawing its own grid over the worksheet's columns, with one
// single-line edit control (identifier 101) that always sits on the active cell.
//
// Every routine here acts on the current worksheet's editor state (DE); a window
// handler first makes its own worksheet temporarily current (DETempCurrent) and
// ends that state before it returns.
#pragma once
#include <windows.h>

#include "qvxtypes.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DataEditorState.h"
#include "worksheet/WorkBook.h"

constexpr INT4 kDECellEditId = 101;  // the in-cell edit control's identifier

// Makes the window's worksheet temporarily current for the lifetime of the object
// (nothing for a window without a worksheet: one not yet created or already gone).
class DETempCurrent {
 public:
  explicit DETempCurrent(HWND window) : window_(mCWorksheetExists(window) ? window : nullptr) {
    if (window_) mCSetTempCurrentWorksheet(window_, MTRUE);
  }
  ~DETempCurrent() {
    if (window_) mCSetTempCurrentWorksheet(window_, MFALSE);
  }
  DETempCurrent(const DETempCurrent&) = delete;
  DETempCurrent& operator=(const DETempCurrent&) = delete;

 private:
  HWND window_;
};

// ------------------------------------------------------------- the window
LRESULT CALLBACK mDEWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Called by the frame's message loop before accelerators: Ctrl+C, V, X and Z become
// the Data window's commands 4020, 4030, 4025 and 4005 while its cell is in edit
// mode; 1 when the message was turned into a command.
MBOOL mDEEditModeAccelerator(const MSG* message);
// The window size that holds a client area of the given size.
SIZE mDEMinTrackSize(SIZE client);
// The current worksheet's Data window (its handle); null without a worksheet.
HWND mDEWindow();

// ------------------------------------------------------ set-up and layout
// Creation-time reset of the grid state, ending in mDECreateWindow.
void mDEResetGrid();
// One-time set-up of a new Data window: working values, fonts and metrics, the
// clipboard format, the in-cell edit control, the scroll ranges, the first layout.
void mDECreateWindow();
// Full re-initialisation of the current worksheet's Data window.
void mDEReinitWindow();
// Re-creates the fonts from the font settings and re-measures the grid.
void mDEApplyFonts();
void mDECreateDataFont();
void mDECreateLabelFont();
// A font for the screen from a point size, style bits (1 underline, 2 bold, 4 italic,
// 8 strikeout) and a face name.
HFONT mDECreateScreenFont(INT4 style, INT4 size, const char* face, INT4 pitchAndFamily);
// The same at the vertical resolution of a device (the screen's or a printer's).
HFONT mDECreateDeviceFont(HDC dc, INT4 style, INT4 size, const char* face, INT4 pitchAndFamily);
// The font commands: the common font dialog (sizes 4 to 48 points) for the data or
// the label font; a new choice replaces the font and re-measures the grid.
void mDESelectDataFont();
void mDESelectLabelFont();
// Runs the font dialog from the settings; on OK the settings become the choice and
// the result is the new screen font (printFont a second one for the printer); 0 when
// cancelled, the settings unchanged.
HFONT mDEChooseFont(INT4& size, char* face, INT4& style, INT4 pitchAndFamily, HFONT& printFont);
// The settings of a chosen font: whole points (tenths dropped), the face, and the
// style bits bold 2 (weight 700 or more), underline 1, italic 4 (strikeout dropped).
void mDEFontChoice(INT4 pointTenths, const LOGFONTA& font, INT4& size, char* face, INT4& style);
// Derives the grid's metrics from the two screen fonts.
void mDEMeasureGrid();
// Recomputes the rectangles (when asked), the layout and the scroll bars, and
// places the edit control on the active cell.
void mDERelayout(MBOOL withRectangles);
// Makes (column, row) the left column and top row, moving the pixels on screen.
void mDEScrollTo(INT4 column, INT4 row);
// Places the in-cell edit control on the active cell (far off screen when the cell
// is not on screen).
void mDEPlaceCellEdit();
// Invalidates one column's cells, name and heading on screen.
void mDEInvalidateColumnSlot(INT4 slot, INT4 firstRowSlot, INT4 lastRowSlot, MBOOL withLabel, MBOOL withName);
// Installs the grid services that the rest of the program calls (repaints, column
// positions, the cell editor's placement, widths and measurements in the window's
// fonts) on the real windows.
void mInstallDataWindowGrid();
void mInstallDataWindowCells();

// Redraws at once the row labels of the worksheet's Data window, where the brushed
// rows are marked (the brushed rows changed); nothing for a worksheet that is not
// open.
void mDERefreshBrushedRows(MHWND worksheet);

// ------------------------------------------------------------ painting
void mDEOnPaint(HWND window);
void mDEDrawGridLines(HDC dc, INT4 c0, INT4 r0, INT4 c1, INT4 r1);
void mDEDrawLabels(HDC dc, INT4 c0, INT4 r0, INT4 c1, INT4 r1);
void mDEDrawNamesRow(HDC dc, INT4 c0, INT4 r0, INT4 c1, INT4 r1);
void mDEDrawCornerArrow(HDC dc);
void mDEDrawCells(HDC dc, INT4 c0, INT4 r0, INT4 c1, INT4 r1);
// Whether a cell is drawn highlighted (column or row 0 stand for "no column" and
// "no row" of the headings).
MBOOL mDEIsCellHighlighted(INT4 column, INT4 row);
// Whether the text fits the column in the data font.
MBOOL mDETextFits(HDC dc, const char* text, INT4 column);
// Cuts a text too wide for `pixels` in the device context's font: as many characters
// as fit in the width less two ">" widths, plus one, the last two made ">>".
void mDECutTextToWidth(HDC dc, char* text, INT4 pixels);
// Characters needed for a text (and, with heading, for the column's heading).
INT4 mDECharsForText(HDC dc, const char* text, INT4 column, MBOOL withHeading);
INT4 mDECharsForPixels(INT4 pixels, INT4 charWidth, INT4 margin, INT4 columnPixels);
// The column's heading: "C" and its number, "-T" for a text column, "-D" for a
// date/time column.
void mDEColumnHeading(INT4 column, char* buffer, INT4 size);
// Widens the columns whose contents did not fit at the last paint.
void mDEApplyPendingWidths();

// ------------------------------------------------ active cell and selection
MBOOL mDEGoToCell(INT4 column, INT4 row);
void mDEMoveActive(MBOOL across, MBOOL backward, MBOOL byPage, MBOOL notRepeating);
void mDEKeyMove(MBOOL across, MBOOL backward, MBOOL extend, MBOOL byPage, MBOOL repeating);
void mDEExtendStep(MBOOL across, MBOOL backward, MBOOL byPage, MBOOL notRepeating);
MBOOL mDEExtendTo(INT4 column, INT4 row);
void mDEStepInBlock(MBOOL across, MBOOL backward);
void mDENextCell(INT4 column, INT4 row, MBOOL across, MBOOL backward, MBOOL byPage, MBOOL notRepeating,
                 INT4& columnOut, INT4& rowOut);
void mDECollapseSelection();
// Anchor and corner become the cell, the active cell stays; the extension and the
// whole rows or columns end. 0 (with the message) for a cell that cannot be selected.
MBOOL mDESelectFrom(INT4 column, INT4 row);
// Moves the active cell to the nearest cell of the selected block when it lies
// outside it (only while a block is extended or blocked, unless forced).
void mDEClampActiveToSelection(MBOOL force);
MBOOL mDEIsMultiCellSelection();
// In compressed display, moves the active cell off a hidden column to the nearest
// displayed one (left first).
void mDEFixActiveColCompressed();
// Accepts a pending cell change and goes to the same cell again; when the value is
// refused the Data window comes to the front, the change still pending, and the
// result is 0.
MBOOL mDEAcceptAndReselect();
// Restores the frame when it is minimised, restores a minimised Data window of the
// current worksheet, activates it and scrolls its active cell into view.
void mDEShowDataWindow();
// Whether the text is made of the digits 0 to 9 only (and not empty); otherwise the
// invalid-value message naming a "non-negative integer".
MBOOL mDEIsNonNegativeInteger(const char* text);
// The invalid-value message (1): the value in double quotes "is not a valid" and
// the noun of message code `noun` (2 column number, 3 row number, 15 non-negative
// integer, 28 column number or column name).
void mDEShowNotValid(const char* value, INT4 noun);
// The value as "%ld" writes it, into a buffer of at least 16 characters.
void mDEFormatLong(INT4 value, char* buffer);
MBOOL mDEEndCellEdit(MBOOL accept);
MBOOL mDEBeginCellChange(MBOOL scroll);
void mDEEnsureVisible(INT4 column, INT4 row);
void mDEShowActiveCell();
void mDEInvalidateActiveCell(MBOOL erase);
// Redraws what a change of the selection altered.
void mDERepaintSelectionChange(INT4 oldAnchorCol, INT4 oldAnchorRow, INT4 oldCornerCol, INT4 oldCornerRow,
                               MBOOL oldByRows, MBOOL oldByCols);
void mDEHitTest(INT4 x, INT4 y, INT4& colSlot, INT4& rowSlot);
MBOOL mDEColumnBorderHit(INT4 x, INT4 y, INT4& colSlot, RECT& zone);
void mDEMouseCells(WPARAM keys, INT4 x, INT4 y);
void mDEMouseRowLabels(WPARAM keys, INT4 x, INT4 y);
void mDEMouseColLabels(WPARAM keys, INT4 x, INT4 y);
void mDEDragColumnBorder(INT4 colSlot);

// ----------------------------------------------------------- handlers
void mDEOnSize(HWND window, INT4 width, INT4 height);
void mDEOnScroll(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void mDEScrollStep(UINT message, INT4 code);
void mDEOnLeftButton(HWND window, INT4 x, INT4 y, WPARAM keys);
void mDEOnSetCursor(HWND window, INT4 x, INT4 y);

// ------------------------------------------------------- in-cell editor
LRESULT CALLBACK mDECellEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void mDEShowCaret(MBOOL show);
void mDEPassKeyToEdit(HWND window, UINT message, WPARAM key, LPARAM keyData);
// The edit control's procedure before the data editor subclassed it.
WNDPROC& mDECellEditPrevious();

// ---------------------------------------------------------- drag loops
// Captures the mouse for a drag in the window and runs the loop until the left
// button is released, the capture is lost or Escape is pressed; step gets the point
// in client coordinates and whether Shift is held after each mouse move.
template <class Step>
void mDEDragLoop(HWND window, Step step);
void mDEDragLoopRun(HWND window, void (*step)(void*, POINT, MBOOL), void* context);
template <class Step>
void mDEDragLoop(HWND window, Step step) {
  mDEDragLoopRun(
      window, [](void* context, POINT point, MBOOL shift) { (*static_cast<Step*>(context))(point, shift); }, &step);
}
