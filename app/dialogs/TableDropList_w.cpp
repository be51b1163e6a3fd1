// The attribute table window's drop lists, type-ahead and pick list, and the services
// the dialog engine calls on table windows (see TableWindow.h).
#include <windows.h>

#include <algorithm>

#include "dialogs/ColumnValueDialog.h"
#include "dialogs/DataDisplayRows.h"
#include "dialogs/DialogRun.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableWindow.h"
#include "dialogs/TableWindowParts.h"
#include "graph/engine/tools/TrueTypeFonts.h"

using namespace clg;

namespace {

HWND H(MHWND w) { return static_cast<HWND>(w); }
constexpr size_t kMaxTypedText = 127;

std::string EditorLine(HWND editor) {
  // EM_GETLINE reads the buffer's capacity from its first word and writes no closing null, so the
  // length comes from the returned count, held within 0 to 127.
  char text[kMaxTypedText + 1] = {};
  *reinterpret_cast<WORD*>(text) = static_cast<WORD>(kMaxTypedText);
  const LRESULT n = SendMessageA(editor, EM_GETLINE, 0, reinterpret_cast<LPARAM>(text));
  return std::string(text, static_cast<size_t>(std::clamp<LRESULT>(n, 0, kMaxTypedText)));
}

// After a value is stored in the active cell: on to the column the active column's
// word 7 names, one row down with its flag 4 (no move when there is no row below).
void MoveOnAfterStore(HWND window, ClgTableWidget& w) {
  const INT4 next = mClgTableDropNextColumn(w, w.activeColumn);
  if (next < 0) return;
  INT4 row = w.activeRow;
  // Rows count from 1, so rowCount is the last row: with 5 rows, row 4 moves to 5, while from row
  // 5 the active cell does not move at all, not even to the next column.
  if (mClgWidgetColumnFlags(w, w.activeColumn) & 4) {
    if (row + 1 > w.rowCount) return;
    ++row;
  }
  mClgScrollToCell(next, row, window);
  mClgMoveActiveCell(next, row, window);
}

// Stores a chosen value in the rows a choice applies to.
void StoreChoice(HWND window, ClgTableWidget& w, const std::string& value, bool noCheck) {
  // When the active cell lies outside the selected column, the choice goes to that one cell. A
  // refused value returns before the move, so the active cell stays where it is.
  if (w.selColumn < 0 || w.selColumn != w.activeColumn) {
    if (!mClgSetWidgetCell(window, w.activeColumn, value, noCheck, w.activeRow)) return;
    SendMessageA(H(w.editor), EM_SETSEL, 0, -1);
    MoveOnAfterStore(window, w);
    return;
  }
  INT4 first = 0, last = 0;
  bool whole = false;
  mClgChoiceRows(w, first, last, whole);
  // The cell calls below take no table handle and work on the selected table, so everything up to
  // the matching call with 0 must stay between the two.
  mClgSelectTable(w.hTable, 1);
  if (whole) mClgSetColumn(w.activeColumn, value, noCheck);
  else mClgSetCells(w.activeColumn, value, noCheck, first, last);
  // The text is read back from the table rather than taken from value, so the editor shows what
  // the cell really holds. The row count is renewed too, as storing may have changed it.
  std::string text;
  mClgGetCellText(w.activeColumn, w.activeRow, text);
  w.rowCount = static_cast<INT4>(mClgShownRowCt(w.hTable));
  mClgSelectTable(w.hTable, 0);
  InvalidateRect(window, nullptr, FALSE);
  SetWindowTextA(H(w.editor), text.c_str());
  SendMessageA(H(w.editor), EM_SETSEL, 0, -1);
}

}  // namespace

INT4 mClgTableDropNextColumn(const ClgTableWidget& w, INT4 column) {
  const INT4 next = w.record.word(mClgWidgetColumnDef(w, column) + kColNext);
  // With row labels, column 0 is no target, so a word of 0 there means no move; without them 0 is
  // a valid column. Anything outside the range becomes -1.
  return next >= (w.rowLabels ? 1 : 0) && next < mClgTableColumnCount(w) ? next : -1;
}

std::vector<std::string> mClgTableDropItems(const ClgTableWidget& w, INT4 column) {
  std::vector<std::string> items;
  const long def = mClgWidgetColumnDef(w, column);
  const INT4 cls = mClgWidgetColumnClass(w, column);
  INT2 count = 0, at = 0;
  // The item offsets are relative to the column definition. A class not handled here leaves the
  // count at 0, and mClgShowDropList then opens no menu.
  if (cls == SSFC_LIST) {
    count = w.record.word(def + kColListCount);
    at = w.record.word(def + kColListItems);
  } else if (cls == SSFC_VALUES || cls == SSFC_VALUE) {
    count = w.record.word(def + kColItemCount);
    at = w.record.word(def + kColItems);
  }
  for (INT2 i = 0; i < count; ++i) items.push_back(mClgRecordPoolText(w.record, w.record.word(def + at + i)));
  return items;
}

std::vector<std::string> mClgTablePickItems(const ClgTableWidget& w, INT4 column) {
  std::vector<std::string> items;
  if (mClgWidgetColumnFlags(w, column) & kColFonts) {
    // The number of fonts is not known beforehand; the first empty name ends the list.
    for (INT4 i = 0;; ++i) {
      std::string name = mTrueTypeFonts().mGetTrueTypeName(i);
      if (name.empty()) break;
      items.push_back(std::move(name));
    }
    return items;
  }
  const INT4 cls = mClgWidgetColumnClass(w, column);
  if (cls != SSFC_VALUES && cls != SSFC_VALUE) return items;
  const long def = mClgWidgetColumnDef(w, column);
  const INT2 count = w.record.word(def + kColAltItemCount), at = w.record.word(def + kColAltItems);
  for (INT2 i = 0; i < count; ++i) items.push_back(mClgRecordPoolText(w.record, w.record.word(def + at + i)));
  return items;
}

std::vector<bool> mClgTableAllowedItems(const ClgTableWidget& w, INT4 column, size_t count) {
  INT4 first = 0, last = 0;
  bool whole = false;
  mClgChoiceRows(w, first, last, whole);
  std::vector<bool> allowed;
  // The choices are worked out for the selected table, so it is selected just for this call.
  // Callers treat an item beyond the end of the result as allowed.
  mClgSelectTable(w.hTable, 1);
  mClgChoicesForRows(column, first, last, static_cast<INT4>(count), allowed);
  mClgSelectTable(w.hTable, 0);
  return allowed;
}

void* mClgTableDropMenu(MHWND window) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return nullptr;
  const std::vector<std::string> items = mClgTableDropItems(*w, w->activeColumn);
  const std::vector<bool> allowed = mClgTableAllowedItems(*w, w->activeColumn, items.size());
  HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < items.size(); ++i) {
    // An empty item becomes a separator but keeps its place in the numbering, because
    // mClgDropListCommand finds the item as id - 1. The items "A", "" and "B" give the ids 1 and
    // 3.
    if (items[i].empty()) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT grey = i < allowed.size() && !allowed[i] ? MF_GRAYED : 0;
    AppendMenuA(menu, MF_STRING | grey, i + 1, items[i].c_str());
  }
  return menu;
}

void mClgShowDropList(MHWND window) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return;
  HMENU menu = static_cast<HMENU>(mClgTableDropMenu(window));
  // A column without items opens no list: an empty menu would show nothing and
  // still hold the mouse, so the next click would only close it.
  if (GetMenuItemCount(menu) <= 0) {
    DestroyMenu(menu);
    w->pressed = 0;
    mClgPaintDropButtonNow(window, w->activeColumn);
    return;
  }
  ClgTableRect b;
  mClgDropButtonRect(*w, w->activeColumn, b);
  POINT corner{b.left, b.bottom};
  ClientToScreen(H(window), &corner);
  // Without TPM_RETURNCMD the choice reaches the window as a WM_COMMAND message carrying the
  // item's id, not as the return value.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, corner.x, corner.y, 0, H(window), nullptr);
  // Messages are handled while the menu is up, so the window may have lost its table; the widget
  // is locked again instead of using the old pointer.
  if ((w = mClgLockTableWidget(window)) != nullptr) {
    w->pressed = 0;
    mClgPaintDropButtonNow(window, w->activeColumn);
  }
  DestroyMenu(menu);
}

void mClgDropListCommand(MHWND window, INT4 item) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return;
  const std::vector<std::string> items = mClgTableDropItems(*w, w->activeColumn);
  // Only an item of the list that is open, and one the rows allow, is taken.
  if (item < 1 || static_cast<size_t>(item) > items.size() || items[static_cast<size_t>(item) - 1].empty()) return;
  const std::vector<bool> allowed = mClgTableAllowedItems(*w, w->activeColumn, items.size());
  if (static_cast<size_t>(item) <= allowed.size() && !allowed[static_cast<size_t>(item) - 1]) return;
  std::string t = items[static_cast<size_t>(item) - 1];
  ClgTableWindows& tw = mClgTableWindows();
  const RecordView header(mClgDialogRun().record);
  // Two items are commands recognised by how they begin: "&More" opens the pick list and "&Use "
  // the column-value dialog. Any other item is itself the value to store.
  if (t.rfind("&More", 0) == 0) {
    // Must be set before make_dialog, since mClgFillPickList learns from pickWindow which table's
    // items to list. The -1 keeps an earlier pick from being taken for a new one.
    tw.pickWindow = window;
    tw.pickedIndex = -1;
    make_dialog(header.word(kHdrPickList));
    // The dialog has run to its end here, so the widget is locked again before use. A negative
    // index means Cancel or no current item.
    if ((w = mClgLockTableWidget(window)) == nullptr || tw.pickedIndex < 0) return;
    // Built by the same function that filled the list box, so the index fits as long as the list
    // box keeps the order in which items were added; sorting it would pick the wrong item.
    const std::vector<std::string> picks = mClgTablePickItems(*w, w->activeColumn);
    if (static_cast<size_t>(tw.pickedIndex) >= picks.size()) return;
    t = picks[static_cast<size_t>(tw.pickedIndex)];
    SetFocus(H(w->editor));
  } else if (t.rfind("&Use ", 0) == 0) {
    INT4 first = 0, last = 0;
    bool whole = false;
    mClgChoiceRows(*w, first, last, whole);
    // The table is selected only while the value dialog is prepared, and released before the
    // dialog itself runs.
    mClgSelectTable(w->hTable, 1);
    mClgPrepareValueDialog(mClgDialogRun().record, w->activeColumn, first, last, whole);
    mClgSelectTable(w->hTable, 0);
    mClgTakePreparedChoices();
    // Cleared beforehand, because mClgEndTableSubDialog leaves the flag as it is when the dialog
    // has no enabled edit box.
    tw.entryGiven = false;
    tw.entryText.clear();
    make_dialog(header.word(kHdrColumnValue));
    if ((w = mClgLockTableWidget(window)) == nullptr || !tw.entryGiven || tw.entryText.empty()) return;
    const std::string value = tw.entryText;
    tw.entryText.clear();
    // Text the user typed is stored with checking on, whereas an item taken from a list goes in
    // below with noCheck set.
    StoreChoice(H(window), *w, value, false);
    return;
  }
  StoreChoice(H(window), *w, mClgChosenItemValue(t, mClgWidgetColumnFlags(*w, w->activeColumn)), true);
}

std::string mClgTypeAhead(MHWND window, char ch, bool deleted) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return {};
  const std::vector<std::string> items = mClgTableDropItems(*w, w->activeColumn);
  const std::vector<bool> allowed = mClgTableAllowedItems(*w, w->activeColumn, items.size());
  // Completion uses the same items and allowed rows as the menu, so typing and choosing follow one
  // rule.
  return mClgTypeAheadText(EditorLine(H(w->editor)), ch, deleted, items, allowed);
}

void mClgFillPickList(MHWND dialog, MHWND list) {
  (void)dialog;
  // Works on the window noted by mClgDropListCommand, not on the dialog passed in; if that window
  // has no table any more, the list stays empty.
  ClgTableWidget* w = mClgLockTableWidget(mClgTableWindows().pickWindow);
  if (!w || !list) return;
  for (const std::string& item : mClgTablePickItems(*w, w->activeColumn))
    SendMessageA(H(list), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

MHWND mClgTableWindowOf(INT4 box) {
  if (box < 0 || box >= kMaxBoxes) return nullptr;
  MHWND window = mClgDialogWindows().box[static_cast<size_t>(box)];
  // The lock doubles as the test that the box is a table, so callers can loop over boxes of every
  // kind and skip those that give nullptr.
  return mClgLockTableWidget(window) ? window : nullptr;
}

void mClgRefreshTableCells(INT4 box, INT4 c1, INT4 c2, INT4 r1, INT4 r2, bool bScroll) {
  MHWND window = mClgTableWindowOf(box);
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return;
  // Scrolling comes first, because the first visible column and row read below depend on it.
  if (bScroll) {
    if (w->vScroll) SendMessageA(H(window), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, r1), 0);
    if (w->hScroll) SendMessageA(H(window), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c1), 0);
  }
  // A range that begins before the visible part is cut to it: with first column 3, columns 1 to 5
  // become 3 to 5. This gives mClgTableCellRect a visible corner to measure.
  if (c1 < w->firstColumn && c2 >= w->firstColumn) c1 = w->firstColumn;
  if (r1 < w->firstRow && r2 >= w->firstRow) r1 = w->firstRow;
  ClgTableRect a, b;
  if (mClgTableCellRect(*w, c1, r1, a) && mClgTableCellRect(*w, c2, r2, b)) {
    // InvalidateRect leaves out the right and bottom edges of the rectangle, hence one more pixel
    // on each.
    RECT r{a.left, a.top, b.right + 1, b.bottom + 1};
    InvalidateRect(H(window), &r, FALSE);
  }
  if (w->activeColumn >= c1 && w->activeColumn <= c2 && w->activeRow >= r1 && w->activeRow <= r2) mClgReloadTableEditor(box);
}

void mClgReloadTableEditor(INT4 box) {
  ClgTableWidget* w = mClgLockTableWidget(mClgTableWindowOf(box));
  if (!w) return;
  mClgSelectTable(w->hTable, 1);
  std::string text;
  mClgGetCellText(w->activeColumn, w->activeRow, text);
  w->rowCount = static_cast<INT4>(mClgShownRowCt(w->hTable));
  mClgSelectTable(w->hTable, 0);
  SetWindowTextA(H(w->editor), text.c_str());
  // The caret goes to the end of the text with nothing selected; mClgReloadAllTableEditors selects
  // the whole text afterwards.
  SendMessageA(H(w->editor), EM_SETSEL, text.size(), text.size());
}

void mClgReloadAllTableEditors() {
  for (INT4 b = 0; b < kMaxBoxes; ++b) {
    ClgTableWidget* w = mClgLockTableWidget(mClgTableWindowOf(b));
    if (!w) continue;
    mClgReloadTableEditor(b);
    SendMessageA(H(w->editor), EM_SETSEL, 0, -1);
  }
}

void mClgGetTableSelection(INT4 box, INT4& column, INT4& firstRow, INT4& lastRow, bool& bWhole) {
  // A column of -1 with rows 0 is the answer for a box without a table window, and also when no
  // column is selected the column stays negative.
  column = -1;
  firstRow = lastRow = 0;
  bWhole = false;
  ClgTableWidget* w = mClgLockTableWidget(mClgTableWindowOf(box));
  if (!w) return;
  column = w->selColumn;
  // If the active cell is outside the selected column, the rows come down to the active row alone,
  // the same case StoreChoice treats as a single cell.
  if (w->activeColumn != w->selColumn) {
    firstRow = lastRow = w->activeRow;
    return;
  }
  firstRow = w->selFirst;
  lastRow = w->selLast;
  // A negative first row marks the whole column as selected, so firstRow and lastRow are no usable
  // range then.
  bWhole = w->selFirst < 0;
}

INT4 mClgLastTableBox() { return mClgTableWindows().lastFocusBox; }

INT4& mClgPickedIndex() { return mClgTableWindows().pickedIndex; }
std::string& mClgEntryText() { return mClgTableWindows().entryText; }

void mClgTableVarList(MHWND window, ClgTableWidget& w) {
  // A variable column without its own drop list takes its variables from the
  // dialog's list; any other column lets the list go.
  const HWND dialog = GetParent(H(window));
  if (!dialog || !mClgDialogWindows().tables) return;
  if (mClgWidgetColumnClass(w, w.activeColumn) == SSFC_VARIABLE && !(mClgWidgetColumnFlags(w, w.activeColumn) & 0x10))
    mClgFillVarList(dialog, w.boxNumber);
  else
    mClgReleaseVarList(dialog);
}

void mClgStoreEditorInCell(MHWND window) {
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return;
  const HWND editor = H(w->editor);
  // Remembers whether the table was made active here, so that only this call's own activation is
  // undone at the end and a table already active stays so.
  const bool activated = !mIsTableActive(w->hTable);
  if (activated) mClgSetActiveTable(w->hTable, 1);
  const int n = GetWindowTextLengthA(editor);
  // One extra character makes room for the null GetWindowTextA writes; the resize below removes it
  // again.
  std::string text(static_cast<size_t>(n) + 1, '\0');
  GetWindowTextA(editor, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  const bool stored = mClgSetWidgetCell(window, w->activeColumn, text, false, w->activeRow) != 0;
  if (stored) {
    // The text now matches the cell, so the editor no longer counts as modified. This comes before
    // the move to the next cell.
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
    MoveOnAfterStore(H(window), *w);
  }
  // Runs after the possible move, so the variable list suits the column that is active now; it
  // also runs when the value was refused.
  mClgTableVarList(window, *w);
  if (activated) mClgSetActiveTable(w->hTable, 0);
  if (!stored) {
    // A refused value keeps the focus on the cell with its faulty part selected.
    SetFocus(editor);
    return;
  }
  // After a successful store the focus goes to the table window rather than the editor, with the
  // editor's whole text selected.
  SendMessageA(editor, EM_SETSEL, 0, -1);
  SetFocus(H(window));
}

long mClgEditorColumnFilter(INT4 box) {
  MHWND window = mClgTableWindowOf(box);
  ClgTableWidget* w = mClgLockTableWidget(window);
  if (!w) return -1;
  RECT r{};
  GetWindowRect(H(w->editor), &r);
  // The column is found from where the editor stands, not from activeColumn. GetWindowRect gives
  // screen coordinates, so the centre is converted before the hit test: edges at 100 and 180 give
  // 140 on the screen.
  POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ScreenToClient(H(window), &centre);
  INT4 column = -1, row = -1;
  mClgTableHitTest(*w, centre.x, centre.y, column, row);
  if (column < 0 || mClgWidgetColumnClass(*w, column) == SSFC_LIST) return -1;
  // The result is the place of the filter word in the record, not its value; -1 stands for no
  // table, no column under the editor, or a list column.
  return mClgWidgetColumnDef(*w, column) + kColFilter;
}
