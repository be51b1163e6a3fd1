// The Data window's Editor menu and its navigation (see EditorMenu.h).
#define QVX_MODULE "EditorMenu"

#include "dataedit/EditorMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/ColumnFormatDialogs.h"
#include "dataedit/ColumnOrderDialogs.h"
#include "dataedit/DataEditorColumns.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/EditorDialogs.h"
#include "dataedit/GridLayout.h"
#include "graph/elements/GraphElementServices.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/VariableRef.h"

namespace {

// Runs the Data window's Editor menu. One path reads the editor state and sets the labels, checks
// and grey state of the items; another takes a chosen id, calls the routine behind it and
// remembers the id when it opens a dialog. The moves to a next column, next row or brushed row
// work out a target and go through GoCollapsed, while the brushed-row search walks the rows in
// pieces and wraps round. The switch of the compressed display has the strictest order: the cell
// edit ends first, then the flag changes, then the grid is laid out again.
constexpr INT4 kColumnNumberOrName = 28;
enum : INT4 {
  kNextCell = 2005, kGoTo = 2010, kGoToActive = 2015, kNextBrushed = 2020, kPrevBrushed = 2025,
  kNumericFormat = 2030, kTextFormat = 2035, kDateFormat = 2040, kDescription = 2041, kWidths = 2042,
  kValueOrder = 2044, kDataFont = 2046, kLabelFont = 2048, kCompress = 2050, kEntryDirection = 2055,
  kInsertCells = 2060, kInsertRows = 2065, kInsertColumns = 2070, kMoveColumns = 2075, kEditCell = 2080,
  kClipSettings = 2085
};
// The items this menu enables and disables (2085 and 1073 are left alone).
constexpr INT4 kItems[] = {kNextCell,  kGoTo,          kGoToActive,    kNextBrushed, kPrevBrushed, kNumericFormat,
                           kTextFormat, kDateFormat,   kDescription,   kWidths,      kValueOrder,  kDataFont,
                           kLabelFont, kCompress,      kEntryDirection, kInsertCells, kInsertRows, kInsertColumns,
                           kMoveColumns, kEditCell};
// The items that change the worksheet or open a dialog: disabled while no menu
// command may run.
constexpr INT4 kNeedReady[] = {kNumericFormat, kTextFormat, kDateFormat,   kDescription, kWidths,
                               kValueOrder,    kDataFont,   kLabelFont,    kInsertCells, kInsertRows,
                               kInsertColumns, kMoveColumns, kEditCell};
// The commands that open a dialog: Edit Last Dialog repeats them.
constexpr INT4 kDialogCommands[] = {kGoTo,   kNumericFormat, kTextFormat, kDateFormat, kDescription, kWidths,
                                    kValueOrder, kDataFont,  kLabelFont,  kMoveColumns, kClipSettings};

void Enable(HMENU menu, INT4 id, bool on) {
  EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

// Only the string is in the mask, so the item's state and id stay as they are. The cast is needed
// because the structure's text field is not const, though setting an item only reads it.
void SetText(HMENU menu, INT4 id, const char* text) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = const_cast<char*>(text);
  SetMenuItemInfoA(menu, static_cast<UINT>(id), FALSE, &info);
}

// The three format items and Value Order by the selected columns' format types.
void UpdateFormatItems(HMENU menu, const DE& de) {
  // The corner may lie left of the anchor when a block is extended backwards, so the two are put
  // in order first.
  const INT4 c0 = std::min(de.i4AnchorCol, de.i4CornerCol), c1 = std::max(de.i4AnchorCol, de.i4CornerCol);
  bool allText = true, anyData = false, mixed = false;
  INT4 common = -1;
  for (INT4 c = std::max(c0, 1); c <= std::min(c1, kDEMaxColumns); ++c) {
    const INT4 type = mGetRCFormatType(VT_COL, c);
    const bool data = !mIsRCEmpty(VT_COL, c);
    // Empty columns take part in the allText test but not in the search for a common type.
    allText = allText && (type == 0 || type == 4);
    anyData = anyData || data;
    // A type 4 column counts as data yet does not decide the common type: types 0 and 4 together
    // give common 0, while 1 and 2 together count as mixed.
    if (!data || type == 4) continue;
    if (common < 0) common = type;
    else if (type != common) mixed = true;
  }
  Enable(menu, kValueOrder, allText);
  // Mixed types grey all three format items; a selection without data enables all three, since no
  // type rules any of them out.
  if (mixed || !anyData) {
    for (const INT4 id : {kNumericFormat, kTextFormat, kDateFormat}) Enable(menu, id, !mixed);
    return;
  }
  // Types 1 and 2 both lead to the numeric item. The result is 0 for other types and also when
  // common is still -1, which happens when the only columns with data are of type 4.
  const INT4 item = common == 0 ? kTextFormat : common == 1 || common == 2 ? kNumericFormat : common == 3 ? kDateFormat : 0;
  if (item == 0) return;  // another type keeps the items as they were
  for (const INT4 id : {kNumericFormat, kTextFormat, kDateFormat}) Enable(menu, id, id == item);
}

// Rows are asked of graph brushing in pieces, so that a long worksheet needs no
// flag per row at once.
constexpr INT4 kBrushPiece = 4096;

// The first brushed row in first..last going up (or down when backward); 0 when none.
INT4 FirstBrushed(INT4 first, INT4 last, bool backward) {
  // The flags are indexed relative to the start of the piece, so one buffer of kBrushPiece entries
  // serves every piece, including a shorter last one.
  std::vector<INT4> flags(kBrushPiece);
  const MHWND worksheet = mCGetCurrentWorksheetHandle();
  if (!backward) {
    // Rows 1 to 5000 are asked for as 1 to 4096 and then 4097 to 5000; the search stops at the
    // first piece that holds a brushed row.
    for (INT4 from = first; from <= last; from += kBrushPiece) {
      const INT4 to = std::min(last, from + kBrushPiece - 1);
      mGBGetBrushedRows(from, to, flags.data(), worksheet);
      for (INT4 row = from; row <= to; ++row)
        if (flags[static_cast<size_t>(row - from)]) return row;
    }
    return 0;
  }
  // Going down, pieces are cut from the end: 5000 to 905, then 904 to 1. Each is scanned from its
  // highest row, so the first hit is the nearest one.
  for (INT4 to = last; to >= first; to -= kBrushPiece) {
    const INT4 from = std::max(first, to - kBrushPiece + 1);
    mGBGetBrushedRows(from, to, flags.data(), worksheet);
    for (INT4 row = to; row >= from; --row)
      if (flags[static_cast<size_t>(row - from)]) return row;
  }
  return 0;
}

// A negative last row is turned into 0, which callers treat as a worksheet without rows.
INT4 LastDataRow() { return std::max(mReadCurrentDE().i4LastRow, 0); }

void GoCollapsed(INT4 column, INT4 row) {
  // The flag is raised before the move so that mDEGoToCell already finds it set.
  mCurrentDE()->bCollapseOnMove = MTRUE;
  mDEGoToCell(column, row);
}

void GoToBrushed(bool backward) {
  const DE& de = mReadCurrentDE();
  const INT4 row = mDENextBrushedRow(de.i4ActiveRow, backward ? MTRUE : MFALSE);
  // Row 0 means that nothing is brushed, and the active cell then stays where it is; otherwise the
  // column is kept.
  if (row > 0) GoCollapsed(de.i4ActiveCol, row);
}

std::string Trim(const std::string& text) {
  // Only spaces are removed at the front, while tabs and line ends are removed at the back as
  // well. Text made of spaces alone gives an empty string.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  size_t last = text.size();
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\r' ||
                          text[last - 1] == '\n'))
    --last;
  return text.substr(first, last - first);
}

}  // namespace

void mDEUpdateMenu(HMENU menu, MBOOL ready) {
  const DE& de = mReadCurrentDE();
  if (!de.bWindowActive) {
    for (const INT4 id : kItems) Enable(menu, id, false);
    return;
  }
  const bool active = de.bIsCellActive != 0;
  SetText(menu, kNextCell, de.i4EntryDirection == 1 ? "&Next Row\tCtrl+Enter" : "&Next Column\tCtrl+Enter");
  Enable(menu, kNextCell, active && de.i4ActiveCol < kDEMaxColumns);
  Enable(menu, kGoTo, true);
  Enable(menu, kGoToActive, active);
  // Starting from row 0 searches the whole worksheet, so the answer is above 0 exactly when some
  // row is brushed. Both directions wrap, so one test serves both items.
  const bool brushed = mDENextBrushedRow(0, MFALSE) > 0;
  Enable(menu, kNextBrushed, brushed);
  Enable(menu, kPrevBrushed, brushed);
  if (active) {
    UpdateFormatItems(menu, de);
  } else {
    for (const INT4 id : {kNumericFormat, kTextFormat, kDateFormat, kValueOrder}) Enable(menu, id, false);
  }
  SetText(menu, kEditCell, de.bEditMode ? "Accept &Cell Changes\tAlt+Enter" : "Edit the Active &Cell\tAlt+Enter");
  Enable(menu, kDescription, true);
  Enable(menu, kWidths, true);
  // An unfinished cell change blocks the inserts and the column move; each item then also needs
  // its own permission.
  const bool editable = active && !de.bCellChangePending && mDECanEditWorksheet();
  Enable(menu, kInsertCells, editable && mDECanInsertCells());
  Enable(menu, kInsertRows, editable && mDECanInsertRows());
  Enable(menu, kInsertColumns, editable && mDECanInsertColumns());
  Enable(menu, kMoveColumns, editable && mDECanMoveColumns());
  Enable(menu, kCompress, !de.bCellChangePending);
  CheckMenuItem(menu, kCompress, MF_BYCOMMAND | (de.bIsCompressed ? MF_CHECKED : MF_UNCHECKED));
  for (const INT4 id : {kEntryDirection, kDataFont, kLabelFont}) Enable(menu, id, true);
  // This has to come last, because it overrides items that the lines above may have enabled.
  if (!ready)
    for (const INT4 id : kNeedReady) Enable(menu, id, false);
}

MBOOL mDEDoMenuCommand(INT4 command) {
  const DE& de = mReadCurrentDE();
  switch (command) {
    case kNextCell:
      if (de.i4EntryDirection == 1) mDEMoveToNextRow();
      else mDEMoveToNextColumn();
      break;
    case kGoTo: mDEGoToDialog(); break;
    case kGoToActive: mDEShowActiveCell(); break;
    case kNextBrushed: GoToBrushed(false); break;
    case kPrevBrushed: GoToBrushed(true); break;
    case kDataFont: mDESelectDataFont(); break;
    case kLabelFont: mDESelectLabelFont(); break;
    case kCompress: mDESetCompressed(de.bIsCompressed ? MFALSE : MTRUE, MTRUE); break;
    case kEntryDirection: mDEChangeEntryDirection(de.i4EntryDirection == 1 ? 0 : 1); break;
    case kInsertCells: mDEInsertCells(); break;
    case kInsertRows: mDEInsertRows(); break;
    case kInsertColumns: mDEInsertColumns(); break;
    case kMoveColumns: mDEMoveColumnsCommand(); break;
    case kEditCell: mDEEditActiveCell(); break;
    case kClipSettings: mDEClipSettingsDialog(); break;
    case kNumericFormat: mDENumericFormatDialog(); break;
    case kTextFormat: mDETextFormatDialog(); break;
    case kWidths: mDEColumnWidthsDialog(); break;
    case kDescription: mDEColumnDescriptionDialog(); break;
    case kValueOrder: mDEValueOrderDialog(); break;
    case kDateFormat: mDEDateTimeFormatDialog(); break;
    default:
      // An unknown id leaves here, before the last-dialog record is touched.
      return MFALSE;
  }
  // The id is recorded after the dialog has returned, whether or not the user accepted it.
  if (std::find(std::begin(kDialogCommands), std::end(kDialogCommands), command) != std::end(kDialogCommands))
    mDataWindowFrame().setLastDialog(command);
  return MTRUE;
}

MBOOL mDECanUndo() {
  const DE& de = mReadCurrentDE();
  return (de.bIsCellActive && de.bCellChangePending) || de.i4UndoKind != 0 ? MTRUE : MFALSE;
}

void mDEMoveToNextColumn() {
  const DE& de = mReadCurrentDE();
  // At column 1000 there is no next column, so the active cell does not move.
  if (!de.bIsCellActive || de.i4ActiveCol >= kDEMaxColumns) return;
  INT4 column = de.i4ActiveCol + 1;
  if (de.bIsCompressed) {
    while (column < kDEMaxColumns && mDEIsColHidden(column)) ++column;
  }
  GoCollapsed(column, 1);
}

void mDEMoveToNextRow() {
  const DE& de = mReadCurrentDE();
  if (!de.bIsCellActive) return;
  INT4 column = 1;
  // mDECompressedCol asserts that the display is compressed, hence the test. When column 1 is
  // hidden it yields the first displayed column to the right.
  if (de.bIsCompressed) mDECompressedCol(column);
  GoCollapsed(column, mReadCurrentDE().i4ActiveRow + 1);
}

void mDEChangeEntryDirection(INT4 direction) {
  DE* de = mCurrentDE();
  if (!de || de->i4EntryDirection == direction) return;
  de->i4EntryDirection = direction;
  if (HWND window = mDEWindow()) {
    const DERect corner = mDECellRect(0, 0, MFALSE, MTRUE, MFALSE);
    const RECT r{corner.left, corner.top, corner.right, corner.bottom};
    InvalidateRect(window, &r, TRUE);
  }
}

void mDESetCompressed(MBOOL on, MBOOL allowed) {
  const DE& de = mReadCurrentDE();
  // Both flags are reduced to true or false before comparing, so different nonzero values count as
  // the same state.
  if ((de.bIsCompressed != 0) == (on != 0) || de.bCellChangePending || !allowed) return;
  // These are copies because de refers to the live state, which ending the edit or the new layout
  // may change.
  const INT4 column = de.i4ActiveCol, row = de.i4ActiveRow;
  bool ended = false;
  // The active column is about to be hidden, so its edit must end first; if that is refused, the
  // display stays as it was. mDEIsColUnused is asked because mDEIsColHidden still answers no while
  // the flag is off.
  if (on && de.bIsCellActive && mDEIsColUnused(column)) {
    if (!mDEEndCellEdit(MTRUE)) return;
    ended = true;
  }
  DE* state = mCurrentDE();
  state->bIsCompressed = on ? MTRUE : MFALSE;
  if (on) {
    INT4 left = state->i4LeftCol;
    // The left column may itself be hidden now. This must follow the change of the flag, on which
    // mDECompressedCol depends.
    mDECompressedCol(left);
    mCurrentDE()->i4LeftCol = left;
  }
  mDERelayout(MTRUE);
  if (HWND window = mDEWindow()) InvalidateRect(window, nullptr, TRUE);
  // The active cell is placed again only after the layout, in the same row and in the nearest
  // displayed column.
  if (ended) {
    INT4 shown = column;
    mDECompressedCol(shown);
    GoCollapsed(shown, row);
  }
}

void mDEEditActiveCell() {
  if (HWND edit = static_cast<HWND>(mReadCurrentDE().hCellEdit))
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1 | (1 << 29));  // Enter with Alt held
}

INT4 mDENextBrushedRow(INT4 row, MBOOL backward) {
  const INT4 last = LastDataRow();
  if (last < 1) return 0;
  if (!backward) {
    // With last row 10, brushed rows 3 and 8 and a start at 8, rows 9 to 10 give nothing and the
    // second search, 1 to 8, gives 3. That search includes the starting row, so a single brushed
    // row finds itself.
    const INT4 after = row < last ? FirstBrushed(std::max(row + 1, 1), last, false) : 0;
    return after ? after : FirstBrushed(1, std::min(std::max(row, 1), last), false);
  }
  // Backward from row 3 with the same rows brushed, 1 to 2 give nothing and the search from 10
  // down to 3 gives 8. A start beyond the last row is cut to the last row.
  const INT4 before = row > 1 ? FirstBrushed(1, std::min(row - 1, last), true) : 0;
  return before ? before : FirstBrushed(std::max(row, 1), last, true);
}

MBOOL mDEParseColumnRef(const char* text, INT4& column) {
  const std::string typed = Trim(text ? text : "");
  std::string digits = typed;
  if (!digits.empty() && (digits[0] == 'C' || digits[0] == 'c')) digits.erase(0, 1);
  // At most nine digits are accepted, which keeps std::stoi within range. "C12" and "12" both give
  // 12; "1001" is too large for a column and goes on to be tried as a name.
  if (!digits.empty() && digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string::npos) {
    const INT4 number = std::stoi(digits);
    if (number >= 1 && number <= kDEMaxColumns) {
      column = number;
      return MTRUE;
    }
  }
  std::string name;
  for (const char c : typed)
    if (c != '\'') name += c;
  // Trimmed a second time because the apostrophes may have enclosed spaces: "' Sales '" becomes
  // "Sales".
  name = Trim(name);
  INT4 kind = 0, number = 0;
  // A name that belongs to something other than a column is refused like an unknown one, and
  // column is left unchanged.
  if (!name.empty() && mFindVarByName(name.c_str(), kind, number) && kind == VT_COL) {
    column = number;
    return MTRUE;
  }
  mDEShowNotValid(typed.c_str(), kColumnNumberOrName);
  return MFALSE;
}
