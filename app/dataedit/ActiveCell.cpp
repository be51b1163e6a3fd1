// The Data window's active cell and selection: going to a cell, moves by step and by
// page, extending the selection, stepping inside a block, ending and beginning cell
// edits and keeping the active cell on screen (see DataWindow.h).
#define QVX_MODULE "ActiveCell"

#include <algorithm>
#include <cstdio>
#include <string>

#include "compute/VariableAccess.h"
#include "dataedit/CellEdits.h"
#include "dataedit/DataWindow.h"
#include "dataedit/GridLayout.h"
#include "qvxbase.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/VariableNames.h"
#include "worksheet/VariableRef.h"

namespace {

// Moves the Data window's active cell and keeps the selection, held as an anchor and a corner
// cell, in step with it. Key moves run from mDEKeyMove through mDEMoveActive or mDEExtendStep to
// mDENextCell, which picks the target, and end in mDEGoToCell or mDEExtendTo. Before the active
// cell leaves, mDEEndCellEdit stores the pending text, and a failure there stops the move. The
// state lives in the current DE; the selection is changed there first, and the old one is then
// handed to mDERepaintSelectionChange to redraw the difference. On screen, row slot 1 holds the
// names row (row 0) and data rows start at slot 2.
constexpr INT4 kCategory = 16;
constexpr INT4 kNotValid = 1, kColumnNumber = 2, kRowNumber = 3, kNotVisible = 13, kNonNegativeInteger = 15,
               kPendingCommand = 17;

// May be null, so the drawing code tests it before use.
HWND Window() { return static_cast<HWND>(mCGetCurrentWorksheetHandle()); }
HWND Edit() { return static_cast<HWND>(mReadCurrentDE().hCellEdit); }

// The invalid-value message: the text in double quotes "is not a valid" noun.
void NotValidText(const char* value, INT4 noun) {
  // The noun is itself a message text, loaded first and then passed as the second argument of the
  // invalid-value message.
  char text[kDEMessageSize];
  mDELoadMessageText(text, kCategory, noun);
  mDESetMessageArgs(value, text, nullptr, nullptr);
  mDEShowMessage(kCategory, kNotValid);
}

void NotValid(INT4 value, INT4 noun) {
  char number[16];
  mDEFormatLong(value, number);
  NotValidText(number, noun);
}

// A cell the active cell or the corner may go to; else the message and false.
bool CheckCell(INT4 column, INT4 row) {
  // Columns count from 1, but row 0 is accepted because it is the names row. A hidden column is
  // refused only while the grid is compressed.
  if (column < 1 || column > kDEMaxColumns) {
    NotValid(column, kColumnNumber);
    return false;
  }
  if (row < 0 || row > kDEMaxRows) {
    NotValid(row, kRowNumber);
    return false;
  }
  if (mReadCurrentDE().bIsCompressed && mDEIsColHidden(column)) {
    mDESetMessageArgs(nullptr, nullptr, nullptr, nullptr);
    mDEShowMessage(kCategory, kNotVisible);
    return false;
  }
  return true;
}

// The block's bounds as the selection stands.
struct Bounds {
  INT4 c0, c1, r0, r1;
};
Bounds Block(const DE& de) {
  Bounds b{std::min(de.i4AnchorCol, de.i4CornerCol), std::max(de.i4AnchorCol, de.i4CornerCol),
           std::min(de.i4AnchorRow, de.i4CornerRow), std::max(de.i4AnchorRow, de.i4CornerRow)};
  // A block of whole rows ignores the anchor and corner columns. In a compressed grid it starts at
  // the first column shown, so stepping inside it does not land on a hidden one.
  if (de.bBlockingByRows) {
    b.c0 = de.bIsCompressed && de.i4FirstCol > 0 ? de.i4FirstCol : 1;
    b.c1 = kDEMaxColumns;
  }
  // Whole columns take in the names row, hence the lower bound 0 and not 1.
  if (de.bBlockingByCols) {
    b.r0 = 0;
    b.r1 = kDEMaxRows;
  }
  return b;
}

// Both parameters are copies because mDEStepCols changes its arguments: the column becomes the one
// reached, and a step count of 0 afterwards means that no step was made.
INT4 StepCol(INT4 column, INT4 steps) {
  mDEStepCols(column, steps);
  return column;
}

// Invalidates the cells of a block on screen, with its column headings when it is
// made of whole columns and its row labels when it is made of whole rows: the
// block's own kind, which for the old block of a change is not the present one.
void InvalidateBlock(const Bounds& b, bool byCols, bool byRows) {
  const DE& de = mReadCurrentDE();
  HWND window = Window();
  if (!window) return;
  for (INT4 s = 1; s < de.i4ColSlots; ++s) {
    const INT4 column = de.slotCols[s].col;
    if (column < b.c0 || column > b.c1) continue;
    // A block that starts above the top row is drawn from slot 2, the first data row; one that
    // starts at row 0 is drawn from slot 1. Drawing runs down to the last slot and not to b.r1, so
    // it may cover more than the block.
    const INT4 first = b.r0 == 0 ? 1 : std::max<INT4>(mDESlotOfRow(b.r0), b.r0 < de.i4TopRow ? 2 : 0);
    mDEInvalidateColumnSlot(s, std::max(first, 0), de.i4RowSlots - 1, byCols, b.r0 == 0);
  }
  if (byRows) {
    // The strip starts two row heights down, below the heading and names rows.
    RECT labels{0, 2 * de.i4RowHeight, de.i2RowLabelWidth, de.rcClient.bottom};
    InvalidateRect(window, &labels, TRUE);
  }
}

// Invalidates the cells of a range that are on screen (row 0 the names row), with
// the column headings when `headings` and the row labels when `labels`.
void InvalidateCells(const Bounds& b, bool headings, bool labels) {
  const DE& de = mReadCurrentDE();
  HWND window = Window();
  // InvalidateStrips relies on this test: a side on which nothing changed arrives as an empty
  // range, such as columns 2 to 1.
  if (!window || b.c0 > b.c1 || b.r0 > b.r1) return;
  // Turns rows into slots and cuts them to the screen. With top row 10, rows 8 to 12 give s0 =
  // max(0, 2) = 2 and s1 = 4.
  const INT4 s0 = std::max<INT4>(std::max<INT4>(b.r0, 1) - de.i4TopRow + 2, 2);
  const INT4 s1 = std::min<INT4>(b.r1 - de.i4TopRow + 2, de.i4RowSlots - 1);
  const bool rows = b.r1 >= 1 && s0 <= s1;
  for (INT4 s = 1; s < de.i4ColSlots; ++s) {
    const INT4 column = de.slotCols[s].col;
    // With no data row of the range on screen the first slot is passed as -1, which leaves just
    // the heading and the names cell to the two flags.
    if (column >= b.c0 && column <= b.c1) mDEInvalidateColumnSlot(s, rows ? s0 : -1, s1, headings, b.r0 == 0);
  }
  if (labels && rows) {
    RECT strip{0, s0 * de.i4RowHeight, de.i2RowLabelWidth, (s1 + 1) * de.i4RowHeight};
    InvalidateRect(window, &strip, TRUE);
  }
}

// Invalidates the strips between two extended blocks of the same kind: the columns
// added or removed on the left and the right, then the rows added or removed at the
// top and the bottom; the cells both blocks share are left alone.
void InvalidateStrips(const Bounds& a, const Bounds& b, bool byCols, bool byRows) {
  // The r values span both blocks while the c values are the shared columns. Growing C2-C4 to
  // C2-C6 over rows 1 to 3 gives shared columns 2 to 4, an empty left strip 2 to 1, a right strip
  // 5 to 6, and empty strips at the top and bottom.
  const INT4 r0 = std::min(a.r0, b.r0), r1 = std::max(a.r1, b.r1);
  const INT4 c0 = std::max(a.c0, b.c0), c1 = std::min(a.c1, b.c1);
  InvalidateCells(Bounds{std::min(a.c0, b.c0), c0 - 1, r0, r1}, byCols, false);
  InvalidateCells(Bounds{c1 + 1, std::max(a.c1, b.c1), r0, r1}, byCols, false);
  if (c0 > c1) return;  // no shared columns: the two strips hold both blocks
  InvalidateCells(Bounds{c0, c1, r0, std::max(a.r0, b.r0) - 1}, false, byRows);
  InvalidateCells(Bounds{c0, c1, std::min(a.r1, b.r1) + 1, r1}, false, byRows);
}

bool OnScreenRow(const DE& de, INT4 row) {
  // The names row stays in view however far the data is scrolled.
  if (row == 0) return true;
  const INT4 slot = mDESlotOfRow(row);
  return slot >= 2 && slot < de.i4FullRowSlots;
}
bool OnScreenCol(const DE& de, INT4 column) {
  const INT4 slot = mDESlotOfCol(column);
  // When not even one column fits wholly, the one in slot 1 counts as on screen, since no
  // scrolling could show more of it.
  return slot >= 1 && (slot < de.i4FullColSlots || (de.i4FullColSlots <= 1 && slot == 1));
}

}  // namespace

void mDEShowNotValid(const char* value, INT4 noun) { NotValidText(value, noun); }

// Needs the cell still marked active, so a caller that deactivates it must call this first. A cell
// scrolled off the screen has no slot and nothing is drawn.
void mDEInvalidateActiveCell(MBOOL erase) {
  const DE& de = mReadCurrentDE();
  HWND window = Window();
  if (!window || !de.bIsCellActive) return;
  const INT4 cs = mDESlotOfCol(de.i4ActiveCol), rs = de.i4ActiveRow == 0 ? 1 : mDESlotOfRow(de.i4ActiveRow);
  if (cs < 0 || rs < 0) return;
  const DERect r = mDECellRect(rs, cs, MFALSE, MTRUE, MTRUE);
  RECT rc{r.left, r.top, r.right, r.bottom};
  InvalidateRect(window, &rc, erase ? TRUE : FALSE);
}

// Call this after the DE holds the new selection; the arguments describe the one before.
void mDERepaintSelectionChange(INT4 oldAnchorCol, INT4 oldAnchorRow, INT4 oldCornerCol, INT4 oldCornerRow,
                               MBOOL oldByRows, MBOOL oldByCols) {
  DE* de = mCurrentDE();
  if (!de) return;
  // The copy keeps the compressed state and first column, so that Block works out the old bounds
  // under the same grid as the new ones.
  DE old = *de;
  old.i4AnchorCol = oldAnchorCol;
  old.i4AnchorRow = oldAnchorRow;
  old.i4CornerCol = oldCornerCol;
  old.i4CornerRow = oldCornerRow;
  old.bBlockingByRows = oldByRows;
  old.bBlockingByCols = oldByCols;
  const Bounds before = Block(old), now = Block(*de);
  if (before.c0 == now.c0 && before.c1 == now.c1 && before.r0 == now.r0 && before.r1 == now.r1 &&
      oldByRows == de->bBlockingByRows && oldByCols == de->bBlockingByCols)
    return;
  // Strips are enough only when the block keeps its kind. Changing from cells to whole columns
  // also changes the headings, so both blocks are then drawn in full.
  const bool sameKind = oldByRows == de->bBlockingByRows && oldByCols == de->bBlockingByCols;
  if (de->bBlockExtended && sameKind) {
    InvalidateStrips(before, now, de->bBlockingByCols, de->bBlockingByRows);
    return;
  }
  InvalidateBlock(before, oldByCols, oldByRows);
  // When the selection has shrunk to a single cell, only the old block is redrawn here; drawing
  // the new cell is left to the caller.
  if (de->bBlockExtended) InvalidateBlock(now, de->bBlockingByCols, de->bBlockingByRows);
}

// Drops the block and puts anchor and corner on the active cell. The old state is copied first
// because the repaint needs the bounds that are overwritten here.
void mDECollapseSelection() {
  DE* de = mCurrentDE();
  if (!de) return;
  const DE old = *de;
  const bool wasExtended = de->bBlockExtended;
  de->i4AnchorCol = de->i4CornerCol = de->i4ActiveCol;
  de->i4AnchorRow = de->i4CornerRow = de->i4ActiveRow;
  de->bBlockExtended = de->bBlockingByRows = de->bBlockingByCols = MFALSE;
  if (wasExtended)
    mDERepaintSelectionChange(old.i4AnchorCol, old.i4AnchorRow, old.i4CornerCol, old.i4CornerRow, old.bBlockingByRows,
                              old.bBlockingByCols);
}

// Returns true when no cell is active any more, also if none was to begin with. With accept false
// the pending text is dropped without being stored.
MBOOL mDEEndCellEdit(MBOOL accept) {
  DE* de = mCurrentDE();
  if (!de || !de->bIsCellActive) return MTRUE;
  if (de->bCellChangePending) {
    // If the value cannot be stored, the cell stays active with its change still pending and is
    // scrolled into view, so the user can correct it.
    if (accept && !mDECellOperation(de->i4ActiveCol, de->i4ActiveRow, replaceOp)) {
      mDEEnsureVisible(de->i4ActiveCol, de->i4ActiveRow);
      return MFALSE;
    }
    de = mCurrentDE();
    if (accept) {
      // The stored value may change the column's heading, its format and the data
      // extent: the grid is laid out again and the column drawn anew.
      mDERelayout(MFALSE);
      if (const INT4 slot = mDESlotOfCol(de->i4ActiveCol); slot >= 1)
        mDEInvalidateColumnSlot(slot, 0, de->i4RowSlots - 1, MTRUE, MTRUE);
    }
    de->bCellChangePending = MFALSE;
    de->bEditMode = MFALSE;
    mDEShowCaret(MFALSE);
  }
  // Must come before bIsCellActive is cleared, or mDEInvalidateActiveCell would return without
  // drawing.
  mDEInvalidateActiveCell(MTRUE);
  de->bIsCellActive = MFALSE;
  de->i4ActiveColSlot = de->i4ActiveRowSlot = -1;
  // The position is lost from here on, so callers that want to come back must save column and row
  // beforehand, as mDEAcceptAndReselect does.
  de->i4ActiveCol = de->i4ActiveRow = -1;
  return MTRUE;
}

// Call this before each change to the cell's text; false means that the change must not be made.
// Only the first call of an edit sets the state up, later ones find the change pending.
MBOOL mDEBeginCellChange(MBOOL scroll) {
  DE* de = mCurrentDE();
  if (!de) return MFALSE;
  if (!de->bIsCellActive) mAssert("mGetIsCellActive( )", QVX_MODULE, __LINE__, MFALSE, 0);
  if (!mDECanEditWorksheet()) {
    mDESetMessageArgs(nullptr, nullptr, nullptr, nullptr);
    mDEShowMessage(kCategory, kPendingCommand);
    return MFALSE;
  }
  if (scroll) mDEEnsureVisible(de->i4ActiveCol, de->i4ActiveRow);
  if (!de->bCellChangePending) {
    // Placeholder text is emptied so that the first character typed replaces it instead of being
    // added to it.
    if (de->bPlaceholderText && Edit()) SetWindowTextA(Edit(), "");
    de->bPlaceholderText = MFALSE;
    de->bCellChangePending = MTRUE;
    de->bEditMode = MTRUE;
    mDEShowCaret(MTRUE);
  }
  return MTRUE;
}

void mDEEnsureVisible(INT4 column, INT4 row) {
  const DE& de = mReadCurrentDE();
  // A block of whole columns has no row worth scrolling to, and one of whole rows no column, so
  // that direction counts as visible.
  const bool rowOn = de.bBlockingByCols || OnScreenRow(de, row);
  const bool colOn = de.bBlockingByRows || OnScreenCol(de, column);
  if (rowOn && colOn) return;
  INT4 top = de.i4TopRow, left = de.i4LeftCol;
  // Scrolls just far enough to bring a lower row into the last full slot. With i4FullRowSlots 12,
  // row 50 gives top row 41, and 50 - 41 + 2 is slot 11.
  if (!rowOn) top = row < de.i4TopRow ? row : row - de.i4FullRowSlots + 3;
  if (!colOn) left = column < de.i4LeftCol ? column : mDEPageLeftCol(column);
  mDEScrollTo(left, std::max<INT4>(top, 1));
}

void mDEShowActiveCell() {
  const DE& de = mReadCurrentDE();
  if (de.bIsCellActive) mDEEnsureVisible(de.i4ActiveCol, de.i4ActiveRow);
}

MBOOL mDEGoToCell(INT4 column, INT4 row) {
  DE* de = mCurrentDE();
  if (!de) return MFALSE;
  // bCollapseOnMove holds for one move: it is read and cleared at once, so a move that is refused
  // below does not leave it set for the next one.
  const bool collapse = de->bCollapseOnMove;
  de->bCollapseOnMove = MFALSE;
  const DE old = *de;
  const auto finish = [&] {
    de = mCurrentDE();
    // Without an extended block the selection is the active cell; inside one (Enter
    // and Tab stepping through it) the selection stays.
    if (!de->bBlockExtended) {
      de->i4AnchorCol = de->i4CornerCol = de->i4ActiveCol;
      de->i4AnchorRow = de->i4CornerRow = de->i4ActiveRow;
    }
    mDERepaintSelectionChange(old.i4AnchorCol, old.i4AnchorRow, old.i4CornerCol, old.i4CornerRow,
                              old.bBlockingByRows, old.bBlockingByCols);
    return MTRUE;
  };
  // Going to the cell that is already active does not end its edit; only the selection and the
  // scroll position are brought up to date.
  if (de->bIsCellActive && de->i4ActiveCol == column && de->i4ActiveRow == row) {
    if (collapse) de->bBlockExtended = de->bBlockingByRows = de->bBlockingByCols = MFALSE;
    mDEEnsureVisible(column, row);
    return finish();
  }
  // The target is checked before the edit ends, so a refused move leaves the pending text as it
  // was.
  if (!CheckCell(column, row)) return MFALSE;
  if (de->bIsCellActive && !mDEEndCellEdit(MTRUE)) return MFALSE;
  de = mCurrentDE();
  de->bEditMode = MFALSE;
  mDEShowCaret(MFALSE);
  if (collapse) de->bBlockExtended = de->bBlockingByRows = de->bBlockingByCols = MFALSE;
  if (de->bIsCompressed) mDECompressedCol(column);
  de->bIsCellActive = MTRUE;
  de->i4ActiveCol = column;
  de->i4ActiveRow = row;
  mDEPlaceCellEdit();
  mDELoadCellEdit(0);
  mDEInvalidateActiveCell(MTRUE);
  // Scrolling can move the cell to another place, so the edit control is placed and loaded again
  // afterwards.
  mDEEnsureVisible(column, row);
  mDEPlaceCellEdit();
  mDELoadCellEdit(0);
  return finish();
}

// Works out the target of a step or page without moving anything but the scroll position. The
// column is held within the worksheet; the row has only a lower bound, and one past kDEMaxRows is
// reported by CheckCell.
void mDENextCell(INT4 column, INT4 row, MBOOL across, MBOOL backward, MBOOL byPage, MBOOL notRepeating,
                 INT4& columnOut, INT4& rowOut) {
  // A page is measured from what the window shows, so the active cell is brought into view before
  // the slots are read.
  if (byPage) mDEShowActiveCell();
  const DE& de = mReadCurrentDE();
  columnOut = column;
  rowOut = row;
  if (across) {
    if (byPage) {
      INT4 target = column;
      if (backward) {
        const INT4 first = de.slotCols[std::min<INT4>(1, de.i4ColSlots - 1)].col;
        // The first press goes to the leftmost column on screen, and a press from there goes a
        // page further.
        target = column == first ? mDEPageLeftCol(column) : first;
        if (target >= column) target = StepCol(column, -1);
      } else {
        const INT4 lastSlot = de.i4FullColSlots >= 2 ? de.i4FullColSlots - 1 : de.i4ColSlots - 1;
        const INT4 lastVisible = de.slotCols[std::max<INT4>(lastSlot, 1)].col;
        if (column < lastVisible) {
          target = lastVisible;
        } else {
          // The column that would be the last wholly visible one with this one leftmost.
          const INT4 width = de.rcCells.right - de.rcCells.left;
          // Adds up widths until the next column no longer fits. With 300 pixels and columns of
          // 100 each, column 5 takes in 6 and 7, and 8 would make 400, so the target is 7.
          INT4 c = column, used = mDEColPixelWidth(c);
          for (;;) {
            INT4 next = c, one = 1;
            mDEStepCols(next, one);
            if (one == 0 || used + mDEColPixelWidth(next) > width) break;
            used += mDEColPixelWidth(next);
            c = next;
          }
          target = c;
        }
        // A column as wide as the window leaves the target where it was; one plain step keeps the
        // key from getting stuck.
        if (target <= column) target = StepCol(column, 1);
      }
      columnOut = target;
    } else {
      columnOut = StepCol(column, backward ? -1 : 1);
    }
  } else if (byPage) {
    // With i4FullRowSlots 12 and top row 1, page is 9 and the last visible row 10. From row 5 the
    // move goes to row 10, and from row 10 to row 19.
    const INT4 page = std::max<INT4>(de.i4FullRowSlots - 3, 1);
    const INT4 lastVisible = de.i4TopRow + page;
    if (!backward) rowOut = row == lastVisible ? row + page : std::max(lastVisible, row + 1);
    else if (row > 0) rowOut = row == de.i4TopRow ? row - page : de.i4TopRow;
  } else {
    rowOut = row + (backward ? -1 : 1);
  }
  columnOut = std::clamp<INT4>(columnOut, 1, kDEMaxColumns);
  // From a data row the names row is reached only by a single step up on a fresh key press. A held
  // Up key stops at row 1.
  const bool stayOnData = row >= 1 && (byPage || !backward || !notRepeating);
  rowOut = std::max<INT4>(rowOut, stayOnData ? 1 : 0);
}

void mDEMoveActive(MBOOL across, MBOOL backward, MBOOL byPage, MBOOL notRepeating) {
  const DE& de = mReadCurrentDE();
  if (!de.bIsCellActive) return;
  if (Edit()) InvalidateRect(Edit(), nullptr, TRUE);
  INT4 column = 0, row = 0;
  mDENextCell(de.i4ActiveCol, de.i4ActiveRow, across, backward, byPage, notRepeating, column, row);
  // The cell is at the edge. Its edit is ended here, which also deactivates it, so that
  // mDEGoToCell takes its full path and activates it again.
  if (column == de.i4ActiveCol && row == de.i4ActiveRow) {
    mMessageBeep(64);
    mDEShowActiveCell();
    if (!mDEEndCellEdit(MTRUE)) return;
  }
  mDEGoToCell(column, row);
}

void mDEExtendStep(MBOOL across, MBOOL backward, MBOOL byPage, MBOOL notRepeating) {
  const DE& de = mReadCurrentDE();
  // Whole rows already cover all columns and whole columns all rows, so there is nothing to extend
  // in that direction.
  if ((across && de.bBlockingByRows) || (!across && de.bBlockingByCols)) return;
  INT4 column = 0, row = 0;
  // Steps from the corner; the active cell and the anchor stay.
  mDENextCell(de.i4CornerCol, de.i4CornerRow, across, backward, byPage, notRepeating, column, row);
  mDEExtendTo(column, row);
}

void mDEKeyMove(MBOOL across, MBOOL backward, MBOOL extend, MBOOL byPage, MBOOL repeating) {
  DE* de = mCurrentDE();
  if (!de) return;
  if (!extend) {
    // Tells mDEGoToCell to drop the block, which it would otherwise keep.
    de->bCollapseOnMove = MTRUE;
    mDEMoveActive(across, backward, byPage, repeating ? MFALSE : MTRUE);
  } else {
    mDEExtendStep(across, backward, byPage, repeating ? MFALSE : MTRUE);
  }
  if ((de = mCurrentDE())) de->bAutoWidthPending = MFALSE;
}

MBOOL mDEExtendTo(INT4 column, INT4 row) {
  DE* de = mCurrentDE();
  if (!de) return MFALSE;
  if (de->bBlockExtended && de->i4CornerCol == column && de->i4CornerRow == row) {
    mDEEnsureVisible(column, row);
    return MTRUE;
  }
  if (!CheckCell(column, row)) return MFALSE;
  const DE old = *de;
  if (!de->bBlockExtended) {
    de->bBlockExtended = MTRUE;
    de->i4CornerCol = de->i4AnchorCol;
    de->i4CornerRow = de->i4AnchorRow;
  }
  de->i4CornerCol = column;
  de->i4CornerRow = row;
  mDEEnsureVisible(column, row);
  de = mCurrentDE();
  // Slots are looked up after mDEEnsureVisible, since scrolling changes them.
  de->i4CornerColSlot = mDESlotOfCol(column);
  de->i4CornerRowSlot = row == 0 ? 1 : mDESlotOfRow(row);
  mDERepaintSelectionChange(old.i4AnchorCol, old.i4AnchorRow, old.i4CornerCol, old.i4CornerRow, old.bBlockingByRows,
                            old.bBlockingByCols);
  return MTRUE;
}

// Moves the active cell through the block and wraps at its edges. Across in C2-C3, rows 1 to 2, C3
// row 1 goes to C2 row 2, and C3 row 2 goes back to C2 row 1.
void mDEStepInBlock(MBOOL across, MBOOL backward) {
  const DE& de = mReadCurrentDE();
  const Bounds b = Block(de);
  INT4 column = de.i4ActiveCol, row = de.i4ActiveRow;
  const auto stepCol = [&](bool back) -> bool {  // true when it wrapped
    if (!back && column < b.c1) {
      // A step can jump over hidden columns and past the block's edge, so the result is held at
      // the edge.
      column = std::min(StepCol(column, 1), b.c1);
      return false;
    }
    if (back && column > b.c0) {
      column = std::max(StepCol(column, -1), b.c0);
      return false;
    }
    column = back ? b.c1 : b.c0;
    return true;
  };
  const auto stepRow = [&](bool back) -> bool {
    if (!back && row < b.r1) {
      ++row;
      return false;
    }
    if (back && row > b.r0) {
      --row;
      return false;
    }
    row = back ? b.r1 : b.r0;
    return true;
  };
  if (across) {
    if (stepCol(backward)) stepRow(backward);
  } else {
    if (stepRow(backward)) stepCol(backward);
  }
  mDEGoToCell(column, row);
}

MBOOL mDESelectFrom(INT4 column, INT4 row) {
  DE* de = mCurrentDE();
  if (!de || !CheckCell(column, row)) return MFALSE;
  const DE old = *de;
  de->i4AnchorCol = de->i4CornerCol = column;
  de->i4AnchorRow = de->i4CornerRow = row;
  de->bBlockExtended = de->bBlockingByRows = de->bBlockingByCols = MFALSE;
  // The new anchor cell is drawn here because mDERepaintSelectionChange draws only the old block
  // when none is extended.
  const INT4 cs = mDESlotOfCol(column), rs = row == 0 ? 1 : mDESlotOfRow(row);
  if (HWND window = Window(); window && cs >= 1 && rs >= 1) {
    const DERect r = mDECellRect(rs, cs, MFALSE, MTRUE, MTRUE);
    RECT rc{r.left, r.top, r.right, r.bottom};
    InvalidateRect(window, &rc, TRUE);
  }
  mDERepaintSelectionChange(old.i4AnchorCol, old.i4AnchorRow, old.i4CornerCol, old.i4CornerRow, old.bBlockingByRows,
                            old.bBlockingByCols);
  return MTRUE;
}

void mDEClampActiveToSelection(MBOOL force) {
  const DE& de = mReadCurrentDE();
  if (!force && !de.bBlockExtended && !de.bBlockingByRows && !de.bBlockingByCols) return;
  const Bounds b = Block(de);
  // Without an active cell the position is -1, which clamps to the block's first column and row;
  // mDEGoToCell then activates that cell.
  const INT4 c = std::clamp(de.i4ActiveCol, b.c0, b.c1), r = std::clamp(de.i4ActiveRow, b.r0, b.r1);
  if (c != de.i4ActiveCol || r != de.i4ActiveRow || !de.bIsCellActive) mDEGoToCell(c, r);
}

MBOOL mDEIsMultiCellSelection() {
  const DE& de = mReadCurrentDE();
  return de.i4AnchorCol != de.i4CornerCol || de.i4AnchorRow != de.i4CornerRow ? MTRUE : MFALSE;
}

MBOOL mDEAcceptAndReselect() {
  const DE& de = mReadCurrentDE();
  if (!de.bCellChangePending || !de.bIsCellActive) return MTRUE;
  // Saved because mDEEndCellEdit resets the position to -1.
  const INT4 column = de.i4ActiveCol, row = de.i4ActiveRow;
  if (!mDEEndCellEdit(MTRUE)) {
    mDEShowDataWindow();
    return MFALSE;
  }
  mDEGoToCell(column, row);
  return MTRUE;
}

void mDEShowDataWindow() {
  HWND window = Window();
  HWND client = window ? GetParent(window) : nullptr;
  if (!client) return;
  // Works from the outside in: the frame is restored, then the Data window, and then it is
  // activated, so that the cell is scrolled to in a window of its final size.
  if (HWND frame = GetParent(client); frame && IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
  if (IsIconic(window)) SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(window), 0);
  SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  mDEShowActiveCell();
}

// Accepts digits alone: an empty or null text, "+5" and "1.0" are refused with the message. The
// size of the number is not checked.
MBOOL mDEIsNonNegativeInteger(const char* text) {
  const std::string value = text ? text : "";
  const bool digits = !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) NotValidText(value.c_str(), kNonNegativeInteger);
  return digits ? MTRUE : MFALSE;
}

// The buffer must hold at least 16 characters.
void mDEFormatLong(INT4 value, char* buffer) { std::snprintf(buffer, 16, "%ld", static_cast<long>(value)); }

// Moves the active cell off a column that the compressed grid hides, to the column
// mDECompressedCol gives, and drops any block on the way.
void mDEFixActiveColCompressed() {
  const DE& de = mReadCurrentDE();
  if (!de.bIsCellActive || !de.bIsCompressed || !mDEIsColHidden(de.i4ActiveCol)) return;
  INT4 column = de.i4ActiveCol;
  mDECompressedCol(column);
  if (DE* d = mCurrentDE()) d->bCollapseOnMove = MTRUE;
  mDEGoToCell(column, de.i4ActiveRow);
}
