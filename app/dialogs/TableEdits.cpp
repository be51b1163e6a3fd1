// Writing the cells of the active attribute table: one cell, a range of rows and the
// whole column, with the backups, row counts and defaults they share.
#include "dialogs/TableEdits.h"

#include <algorithm>
#include <cstdio>

#include "compute/VariableAccess.h"
#include "dialogs/DataDisplayRows.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableMessages.h"
#include "dialogs/TextBoxItems.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"

namespace {

// Row indexes from this value on are not tested for emptiness, so an edit that reaches them starts
// no default filling there.
inline constexpr UINT4 kMaxAnnotationRows = 400;

void Inconsistent(const char* what, INT4 line) { mAssert(what, "ClgTbl", static_cast<UINT4>(line), MFALSE, 0); }

bool Fixed(const ClgTable& t) { return (t.i2Style & TT_FIXED_ATTRIBUTES) != 0; }
bool Annotation(const ClgTable& t) { return (t.i2Style & TT_ANNOTATION_ELEMENT) != 0; }
bool DataDisplay(const ClgTable& t) { return (t.i2Style & TT_DATA_DISPLAY) != 0; }

// Entry check of the three setters. It gives null when there is no active table, the column index
// is out of range, or the column holds table handles, and the setters answer null with 0 before
// changing a cell.
ClgTable* EditableColumn(INT4 column) {
  ClgTable* t = mClgActiveTable();
  if (t == nullptr || column < 0 || static_cast<size_t>(column) >= t->columns.size()) {
    Inconsistent("active table and column", __LINE__);
    return nullptr;
  }
  if (t->columns[column].i2Class == SSFC_HANDLES) {
    Inconsistent("i2Class != SSFC_HANDLES", __LINE__);
    return nullptr;
  }
  if (Fixed(*t)) mClgTableBook().lastEdited = mClgTableBook().hActiveTable;
  return t;
}

// Which rows first to last (from 0, at most 400) of an annotation table are empty.
std::vector<char> EmptyRows(const ClgTable& t, UINT4 first, UINT4 last) {
  std::vector<char> empty;
  // An empty result makes FillEmptyRuns do nothing, which limits the default filling to annotation
  // tables.
  if (!Annotation(t)) return empty;
  // Element k stands for row first + k; FillEmptyRuns relies on the same offset.
  for (UINT4 r = first; r <= last && r < kMaxAnnotationRows; ++r) empty.push_back(mClgRowEmpty(static_cast<INT4>(r)) ? 1 : 0);
  return empty;
}

// Defaults for each run of rows that were empty before the edit.
void FillEmptyRuns(ClgTable& t, const std::vector<char>& empty, UINT4 first, INT4 column) {
  for (size_t k = 0; k < empty.size();) {
    if (!empty[k]) {
      ++k;
      continue;
    }
    // With first = 4 and flags 1, 1, 0, 1 the first run ends at k = 1 and fills rows 4 to 5; the
    // last flag is a run of its own and fills row 7.
    size_t end = k;
    while (end + 1 < empty.size() && empty[end + 1]) ++end;
    mClgFillRowDefaults(t, first + static_cast<UINT4>(k), first + static_cast<UINT4>(end), column);
    k = end + 1;
  }
}

// Writes values one per row from row i on, cut to the range i..j.
INT4 StoreValues(ClgTable& t, INT4 column, const std::vector<std::string>& values, UINT4 i, UINT4 j) {
  // The cells must exist up to row j before they are indexed. With i = 2, j = 4 and five values,
  // the first three go to rows 2, 3 and 4 and the rest are dropped; with fewer values than rows,
  // the remaining rows keep their text.
  mClgMakeCells(t, column, j);
  ClgTableColumn& c = t.columns[column];
  for (size_t k = 0; k < values.size() && i + k <= j; ++k) c.cells[i + k] = values[k];
  return mClgUpdateRows(t, column, j);
}

}  // namespace

INT4 mClgSetCell(INT4 column, const std::string& text, bool bNoCheck, INT4 row, INT4& selStart, INT4& selLen) {
  // Set before the first return, so that the caller has defined selection values on each way out.
  selStart = 0;
  selLen = 32767;
  ClgTable* t = EditableColumn(column);
  if (t == nullptr || row < 1) return 0;
  std::string present;
  mClgGetCellText(column, row, present);
  // An unchanged text counts as success and leaves the backup and the changed flag alone.
  if (present == text) return 1;
  // Above this row count single cells and partial ranges are refused with a message; mClgSetColumn
  // has no such limit.
  if (t->u4RowCt > kClgMaxEditRows) {
    mClgTableMessage(kTblMsgWholeColumn, -1, -1);
    return 0;
  }
  // Clearing a cell of a table with fixed attributes is accepted but changes nothing.
  if (Fixed(*t) && text.empty()) return 1;
  const UINT4 i = static_cast<UINT4>(row - 1);
  // Taken before the store: once the text is in, the row no longer counts as empty and would miss
  // its defaults.
  const std::vector<char> empty = EmptyRows(*t, i, i);
  // Clearing a cell skips the check. A refused text returns before the backup, so the column stays
  // as it was.
  if (!bNoCheck && !text.empty() && !mClgCheckValue(column, text, t->columns[column], selStart, selLen)) return 0;
  mClgBackupColumn(*t, column);
  const INT4 result = mClgStoreText(*t, column, text, i, i);
  if (DataDisplay(*t)) mClgDiscardRowTables(*t, i, i);
  // Runs after the store, because the defaults go in through mClgSetCells, which tests the same
  // rows for emptiness again.
  FillEmptyRuns(*t, empty, i, column);
  return result;
}

// The two rows count from 1 and may come in either order; i and j are the same range from 0, ends
// included.
INT4 mClgSetCells(INT4 column, const std::string& text, bool bNoCheck, INT4 rowA, INT4 rowB) {
  ClgTable* t = EditableColumn(column);
  if (t == nullptr || rowA < 1 || rowB < 1) return 0;
  const UINT4 i = static_cast<UINT4>(std::min(rowA, rowB) - 1), j = static_cast<UINT4>(std::max(rowA, rowB) - 1);
  // Rows 1 to 5 of a five-row table give 4 - 0 + 1 = 5 and are stored as a whole column. The test
  // stands before the size limit, so a long table can still be changed this way.
  if (Fixed(*t) && j - i + 1 == t->u4RowCt) return mClgSetColumn(column, text, bNoCheck);
  if (t->u4RowCt > kClgMaxEditRows) {
    mClgTableMessage(kTblMsgWholeColumn, -1, -1);
    return 0;
  }
  const std::vector<char> empty = EmptyRows(*t, i, j);
  const INT4 cls = t->columns[column].i2Class;
  INT4 result = 1;
  // These classes, and any class under bNoCheck, take the text as typed in each row of the range.
  if (bNoCheck || cls == SSFC_VARIABLE || cls == SSFC_VALUE) {
    mClgBackupColumn(*t, column);
    result = mClgStoreText(*t, column, text, i, j);
  } else if (cls == SSFC_VALUES) {
    std::vector<std::string> values;
    INT4 worksheetColumn = 0;
    if (!mClgColumnValues(t->columns[column], text, values, worksheetColumn)) return 0;
    // A text that parses to no values is accepted without touching the column.
    if (values.empty()) return 1;
    mClgBackupColumn(*t, column);
    // One worksheet column is kept as typed in every row of the range.
    result = worksheetColumn > 0 ? mClgStoreText(*t, column, text, i, j) : StoreValues(*t, column, values, i, j);
  } else {
    Inconsistent("class takes typed values", __LINE__);
    return 0;
  }
  if (DataDisplay(*t)) mClgDiscardRowTables(*t, i, j);
  FillEmptyRuns(*t, empty, i, column);
  return result;
}

// Replaces the column's storage as a whole instead of writing row by row, so the cost does not
// grow with the rows. The table's own row count is left as it is.
INT4 mClgSetColumn(INT4 column, const std::string& text, bool bNoCheck) {
  ClgTable* t = EditableColumn(column);
  if (t == nullptr) return 0;
  ClgTableColumn& c = t->columns[column];
  if (c.i2Class == SSFC_TEXT) {
    Inconsistent("i2Class != SSFC_TEXT", __LINE__);
    return 0;
  }
  std::vector<std::string> values;
  INT4 worksheetColumn = 0;
  // Only a checked column of several values is parsed; otherwise the text is kept once under
  // STORE_ONE.
  const bool typed = !bNoCheck && c.i2Class == SSFC_VALUES;
  if (typed && !mClgColumnValues(c, text, values, worksheetColumn)) return 0;
  if (typed && values.empty()) return 1;
  mClgBackupColumn(*t, column);
  // The old row count is needed below to discard the row tables, and c.u4RowCt is overwritten
  // before that.
  const UINT4 held = c.u4RowCt;
  // A table without rows is treated as having one; otherwise the unsigned subtraction would wrap
  // around.
  const std::vector<char> empty = EmptyRows(*t, 0, std::max<UINT4>(t->u4RowCt, 1) - 1);
  c.handles.clear();
  if (!typed) {
    c.i2Storage = STORE_ONE;
    c.cells.assign(1, text);
    c.u4RowCt = std::max<UINT4>(t->u4RowCt, 1);
  } else if (worksheetColumn > 0) {
    c.i2Storage = STORE_WORKSHEET;
    c.worksheetColumn = static_cast<UINT2>(worksheetColumn);
    c.cells.assign(1, text);
    c.u4RowCt = t->u4RowCt;
  } else {
    // Only the typed values are held, for instance three cells for ten rows, while u4RowCt still
    // says ten. Code that indexes cells by row must therefore go through mClgMakeCells first.
    c.i2Storage = STORE_CYCLE;
    c.cells = values;
    c.u4RowCt = t->u4RowCt;
  }
  if (DataDisplay(*t) && held > 0) mClgDiscardRowTables(*t, 0, held - 1);
  FillEmptyRuns(*t, empty, 0, column);
  return 1;
}

// Must run before the column is written, since it copies the present contents. An existing backup
// is normally kept, so it still shows the state before the first change.
void mClgBackupColumn(ClgTable& t, INT4 column) {
  ClgTableColumn& c = t.columns[column];
  const bool wasChanged = c.changed;
  c.changed = true;
  // mClgCycleByDefault looks at the active table and not at t, so the answer fits t only while t
  // is the active one.
  if (Fixed(t) && mClgCycleByDefault() && t.columns.size() > 1) t.columns[1].changed = true;
  if ((c.u2Flags & kColGovernsBackground) && t.columns.size() > 3) t.columns[3].changed = true;
  if (c.backup) {
    // While the graph-variables table is active the backup is renewed at each call, so there it
    // holds the state before the latest edit.
    if (mClgTableBook().graphVariables != mClgTableBook().hActiveTable) return;
    c.backup.reset();
  }
  // Storage kinds from STORE_HANDLES upward get no backup; such a column is only marked as
  // changed.
  if (c.i2Storage >= STORE_HANDLES) return;
  auto backup = std::make_shared<ClgTableColumn>();
  backup->record = c.record;
  backup->def = c.def;
  backup->i2Class = c.i2Class;
  backup->u2Flags = c.u2Flags;
  backup->hasFilter = c.hasFilter;
  backup->filter = c.filter;
  backup->u2MaxChars = c.u2MaxChars;
  backup->groupVariables = c.groupVariables;
  backup->i2Storage = c.i2Storage;
  backup->u4RowCt = c.u4RowCt;
  // The flag from before this call; c.changed is already true here.
  backup->changed = wasChanged;
  backup->cells = c.cells;
  backup->worksheetColumn = c.worksheetColumn;
  c.backup = std::move(backup);
}

// Afterwards cells[0] to cells[j] can be indexed. Existing per-row cells are only lengthened; any
// other storage is spelled out row by row.
void mClgMakeCells(ClgTable& t, INT4 column, UINT4 j) {
  ClgTableColumn& c = t.columns[column];
  if (c.i2Storage == STORE_CELLS) {
    if (c.cells.size() < j + 1) c.cells.resize(j + 1);
    return;
  }
  // With a count of 2 and j = 5 this makes six cells, the first two filled and the rest empty. The
  // count becomes 5, and mClgUpdateRows then raises it to 6 for the written row.
  const UINT4 rows = std::max(c.u4RowCt, j);
  std::vector<std::string> cells(rows + 1);
  // Read into a separate vector, since mClgCellTextOf still needs the old storage and cells while
  // the rows are copied.
  for (UINT4 r = 0; r < c.u4RowCt; ++r) cells[r] = mClgCellTextOf(t, column, static_cast<INT4>(r + 1));
  c.cells = std::move(cells);
  c.i2Storage = STORE_CELLS;
  c.u4RowCt = rows;
}

INT4 mClgStoreText(ClgTable& t, INT4 column, const std::string& text, UINT4 i, UINT4 j) {
  ClgTableColumn& c = t.columns[column];
  // A column that already holds this one text for its rows keeps its compact storage; only the row
  // counts are updated.
  if (!(c.i2Storage == STORE_ONE && !c.cells.empty() && c.cells[0] == text)) {
    mClgMakeCells(t, column, j);
    for (UINT4 r = i; r <= j; ++r) c.cells[r] = text;
  }
  return mClgUpdateRows(t, column, j);
}

INT4 mClgUpdateRows(ClgTable& t, INT4 column, UINT4 j) {
  ClgTableBook& book = mClgTableBook();
  ClgTableColumn& c = t.columns[column];
  // Without growth the column's count only rises to take in row j; clearing cells never lowers it.
  if (!t.growable) {
    c.u4RowCt = std::max(c.u4RowCt, j + 1);
  } else if (j + 1 == c.u4RowCt && mClgCellEmpty(c, static_cast<INT4>(j + 1))) {
    UINT4 last = j;
    while (last > 0 && mClgCellEmpty(c, static_cast<INT4>(last))) --last;
    c.u4RowCt = last;
    if (c.i2Storage == STORE_CELLS) c.cells.resize(last);
    // A column with no rows left returns to the empty storage kind instead of keeping an empty
    // cell list.
    if (last == 0) {
      c.cells.clear();
      c.i2Storage = STORE_EMPTY;
    }
    // Only a reference is at hand, so the table's handle is found by comparing addresses.
    for (auto& [h, table] : book.tables)
      if (table.get() == &t) mClgRecountRows(h);
  } else {
    c.u4RowCt = std::max(c.u4RowCt, j + 1);
    t.u4RowCt = std::max(t.u4RowCt, j + 1);
    // A companion table keeps the same number of rows as its partner.
    if (ClgTable* companion = mClgTableRecord(mClgCompanionTable(t))) companion->u4RowCt = t.u4RowCt;
  }
  const ClgTable* variables = mClgTableRecord(book.graphVariables);
  if (variables != &t) return 1;
  // A change of the graph variables stands only when the user accepts what it does
  // to the data-display rows; no question is asked while a table is being built.
  bool accepted = true;
  mClgRecountGraphs(!book.fillingRows, column, &accepted);
  return accepted ? 1 : 0;
}

// Parses the text with the column's filter and writes each item out again as a text of its own. A
// false result covers both a column without a filter and a text that does not parse.
bool mClgColumnValues(const ClgTableColumn& c, const std::string& text, std::vector<std::string>& values,
                      INT4& worksheetColumn) {
  values.clear();
  worksheetColumn = 0;
  if (!c.hasFilter) return false;
  // The parser leaves its items in this shared table, so entries from an earlier parse must be
  // gone first.
  mClgItemTable().clear();
  std::string scanned = text;
  INT4 names[3] = {}, count = 0;
  if (mClgParseItems(c.filter, scanned, names, count, false) != 0) return false;
  const std::vector<ClgItem> items = mClgItemTable();
  for (const ClgItem& item : items) {
    const INT4 kind = item.kind == KIND_COLUMN ? VT_COL : item.kind == KIND_CONSTANT ? VT_CONST : item.kind == KIND_MATRIX ? VT_MAT : 0;
    if (item.cls == CLASS_NUMBER) {
      char number[40];
      // Up to 15 significant digits without trailing zeros: 0.5 gives "0.5" and 1234567 stays
      // "1234567".
      std::snprintf(number, sizeof number, "%.15G", item.value);
      values.emplace_back(number);
    } else if (kind != 0) {
      const std::string name = mGetRCName(kind, item.number);
      const char letter = kind == VT_COL ? 'C' : kind == VT_CONST ? 'K' : 'M';
      // An unnamed column 5 becomes "C5"; a named one is written by its quoted name.
      values.push_back(name.empty() ? letter + std::to_string(item.number) : mClgQuotedName(name, false, false));
    } else if (item.start < scanned.size()) {
      // Positions refer to the scanned text, which the parser may alter, and not to the text
      // passed in.
      values.push_back(scanned.substr(item.start, item.length));
    }
  }
  // Set only when one column is the whole entry. For two columns it stays 0, and their names are
  // ordinary values.
  if (items.size() == 1 && items[0].kind == KIND_COLUMN) worksheetColumn = items[0].number;
  return true;
}

void mClgFillRowDefaults(ClgTable& t, UINT4 first, UINT4 last, INT4 skipColumn) {
  auto fill = [first, last](ClgTable& table, INT4 skip) {
    // Column 0 is never given a default; neither are the skipped column and those holding handles.
    for (size_t k = 1; k < table.columns.size(); ++k) {
      if (static_cast<INT4>(k) == skip || table.columns[k].i2Class == SSFC_HANDLES) continue;
      std::string text;
      mClgColumnDefaultText(table.columns[k], table.record.word(table.columns[k].def + kColDefaultItem), text);
      if (!text.empty()) mClgSetCells(static_cast<INT4>(k), text, true, static_cast<INT4>(first + 1), static_cast<INT4>(last + 1));
    }
  };
  fill(t, skipColumn);
  if (const UINT4 hCompanion = mClgCompanionTable(t)) {
    // mClgSetCells writes to the active table, so the companion has to be selected while its
    // defaults are filled in, and released afterwards.
    mClgSelectTable(hCompanion, 1);
    fill(*mClgTableRecord(hCompanion), -1);
    mClgSelectTable(hCompanion, 0);
  }
}

void mClgDiscardRowTables(ClgTable& t, UINT4 first, UINT4 last) {
  // The handles are expected in the last column, so the table must have at least one column.
  ClgTableColumn& handles = t.columns.back();
  if (handles.i2Storage != STORE_HANDLES) return;
  for (UINT4 r = first; r <= last && r < handles.handles.size(); ++r) {
    if (handles.handles[r] != 0) mClgDeleteTable(handles.handles[r]);
    // Set to 0, which means no table, so that a later call does not delete the same table twice.
    handles.handles[r] = 0;
  }
}

bool mClgCycleByDefault() {
  const ClgTable* t = mClgActiveTable();
  if (t == nullptr || (t->i2Style & TT_NO_DEFAULT_CYCLE) || t->columns.empty()) return false;
  // The storage kind of the first column tells what the rows stand for, and with it whether
  // attributes cycle.
  switch (t->columns[0].i2Storage) {
    case STORE_GROUPLABELS: return true;
    case STORE_GRAPHNUMBERS: return mClgTableBook().cycleByGraph;
    default: return false;
  }
}
