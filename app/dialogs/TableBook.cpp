// The table book: creating, finding, opening, closing, activating and deleting the
// attribute tables of the open dialog, and the saved values of their sub-dialogs.
#include "dialogs/TableBook.h"

#include <algorithm>

#include "dialogs/DataDisplayRows.h"
#include "dialogs/DialogRun.h"
#include "dialogs/TableCells.h"
#include "qvxbase.h"

using clg::RecordView;

namespace {

inline constexpr UINT4 kListGrowth = 10;

void Inconsistent(const char* what, INT4 line) { mAssert(what, "ClgTbl", static_cast<UINT4>(line), MFALSE, 0); }

// The pointer goes into the list's own storage: use it at once, since adding or erasing an entry
// can invalidate it.
ClgTableBook::Entry* EntryOf(UINT4 hTable) {
  for (ClgTableBook::Entry& e : mClgTableBook().list)
    if (e.hTable == hTable) return &e;
  return nullptr;
}

// listCapacity is a figure kept beside the vector's own capacity. From 0, the first entry makes it
// 10 and the eleventh 20; it falls back to 0 only when the last table is deleted.
void AddToList(UINT4 hTable, UINT2 box) {
  ClgTableBook& book = mClgTableBook();
  if (book.list.size() + 1 > book.listCapacity) book.listCapacity += kListGrowth;
  book.list.push_back({hTable, false, box});
}

// A column initialised from its definition, before any cell is written.
ClgTableColumn ColumnFromDefinition(const ClgTable& t, long def) {
  ClgTableColumn c;
  c.record = t.record;
  c.def = def;
  c.i2Class = t.record.word(def + kColClass);
  c.u2Flags = t.record.uword(def + kColFlags);
  c.hasFilter = c.i2Class != SSFC_LIST && c.i2Class != SSFC_LABEL && c.i2Class != SSFC_HANDLES;
  if (c.hasFilter) mClgReadFilter(t.record, def + kColFilter, c.filter);
  // A label column with numbered rows stores no cells; it counts the shown rows from the start.
  // The table's rowsShown must therefore be set before its columns are built. Other columns start
  // empty with no rows.
  c.i2Storage = (c.i2Class == SSFC_LABEL && (c.u2Flags & kColNumberedRows)) ? STORE_ROWNUMBERS : STORE_EMPTY;
  c.u4RowCt = c.i2Storage == STORE_ROWNUMBERS ? t.rowsShown : 0;
  return c;
}

// Fills the default cells of a new table (its companion's first, the companion left
// as open or closed as it was).
void FillNewTable(UINT4 hTable) {
  // The callers have the table open and selected here. The earlier fillingRows value is put back
  // at the end, rather than false, so that a fill inside another fill does not end the outer one.
  ClgTable& t = *mClgTableRecord(hTable);
  ClgTableBook& book = mClgTableBook();
  const bool filling = book.fillingRows;
  book.fillingRows = true;
  if (const UINT4 hCompanion = mClgCompanionTable(t)) {
    ClgTable& c = *mClgTableRecord(hCompanion);
    const bool wasOpen = c.bOpen;
    // mClgOpenTable reports a table that is already open, so an open companion is closed first and
    // opened again after its fill.
    if (wasOpen) mClgCloseTable(hCompanion, 1);
    mClgOpenTable(hCompanion);
    mClgFillDefaultCells(hCompanion, 0, static_cast<INT4>(c.rowsShown) - 1);
    mClgCloseTable(hCompanion, 1);
    if (wasOpen) mClgOpenTable(hCompanion);
  }
  // The last row is inclusive: 100 shown rows are filled as 0 to 99.
  mClgFillDefaultCells(hTable, 0, static_cast<INT4>(t.rowsShown) - 1);
  book.fillingRows = filling;
}

}  // namespace

ClgTableBook& mClgTableBook() {
  static ClgTableBook book;
  return book;
}

// Null for a handle that is not in the map. The tables are held by pointer, so a record stays
// where it is while other tables are created or deleted.
ClgTable* mClgTableRecord(UINT4 hTable) {
  auto& tables = mClgTableBook().tables;
  const auto it = tables.find(hTable);
  return it == tables.end() ? nullptr : it->second.get();
}

ClgTable* mClgActiveTable() { return mClgTableRecord(mClgTableBook().hActiveTable); }

// The record names the companion by box number, a negative one meaning none. The result is also 0
// while no table for that box is in the list, so of two companions the one created first finds
// nothing yet.
UINT4 mClgCompanionTable(const ClgTable& t) {
  const INT2 box = t.boxWord(kTblCompanion);
  if (box < 0) return 0;
  for (const ClgTableBook::Entry& e : mClgTableBook().list)
    if (e.box == static_cast<UINT2>(box) && e.hTable != 0) return e.hTable;
  return 0;
}

// Builds the table completely before registering it: a column count below 1 or a definition
// reaching past the record returns 0 with no handle used and no entry in the map or list.
UINT4 mClgCreateTable(const RecordView& record, long box, UINT2 boxNumber) {
  ClgTableBook& book = mClgTableBook();
  auto table = std::make_unique<ClgTable>();
  ClgTable& t = *table;
  t.record = record;
  t.box = box;
  t.boxNumber = boxNumber;
  const INT2 stored = t.boxWord(kTblColumnCount);
  t.i2Style = t.boxWord(kTblStyle);
  if (stored < 1 || !record.hasWord(box + kTblColumnPositions + stored - 1)) return 0;
  // A data-display table has one column more than its record defines, the handles column appended
  // below: 4 stored columns give 5.
  t.columnCount = static_cast<UINT2>(stored + ((t.i2Style & TT_DATA_DISPLAY) ? 1 : 0));
  // The count boxes are taken over once; countBoxesExist keeps a further data-display table from
  // appending them again until mClgFreeAllTables clears them.
  if ((t.i2Style & TT_DATA_DISPLAY) && !book.countBoxesExist && t.boxWord(kTblCountBoxCount) != 0) {
    const INT2 k = t.boxWord(kTblCountBoxCount), at = t.boxWord(kTblCountBoxes);
    book.countBoxesExist = true;
    for (INT2 i = 0; i < k; ++i) {
      book.countBoxes.push_back(record.word(box + at + i));
      book.countBoxCounts.push_back(0);
    }
  }
  t.emissionEntry = t.boxWord(kTblEmissionEntry);
  t.growable = !(t.i2Style & TT_FIXED_ATTRIBUTES);
  // A growable table shows 100 rows with none in use; one with fixed attributes has 8 rows, all in
  // use from the start.
  t.rowsShown = t.growable ? 100 : 8;
  t.u4RowCt = t.growable ? 0 : 8;
  for (INT2 i = 0; i < stored; ++i) {
    // Column positions are word offsets counted from the box's kTblColumnCount word, not from the
    // start of the box.
    const long def = box + kTblColumnCount + t.boxWord(kTblColumnPositions + i);
    if (!record.hasWord(def + kColDefaultItem)) return 0;
    t.columns.push_back(ColumnFromDefinition(t, def));
  }
  if (t.i2Style & TT_DATA_DISPLAY) {
    ClgTableColumn handles;
    handles.i2Class = SSFC_HANDLES;
    handles.record = record;
    handles.def = t.columns.back().def;  // the sub-table column has no definition of its own
    t.columns.push_back(handles);
  }
  const UINT4 hTable = book.nextHandle++;
  // Only the owning pointer moves into the map; the table itself stays in place, so the reference
  // t remains good below.
  book.tables.emplace(hTable, std::move(table));
  AddToList(hTable, boxNumber);
  if (t.i2Style & TT_FIXED_ATTRIBUTES) {
    book.currentAttribute = hTable;
    book.currentAttributeBox = boxNumber;
  }
  if (t.i2Style & TT_GRAPH_VARIABLES) book.graphVariables = hTable;
  if (t.i2Style & TT_DATA_DISPLAY) book.dataDisplay = hTable;
  // The order matters: opening comes before selecting, because mClgOpenTable reports a table that
  // is already active. Deselecting then brings back the table that was active before, and the new
  // one is left closed.
  mClgOpenTable(hTable);
  if (t.i2Style & TT_GRAPH_VARIABLES) mClgRecountGraphs(false, -1);
  mClgSelectTable(hTable, 1);
  FillNewTable(hTable);
  mClgSelectTable(hTable, 0);
  mClgCloseTable(hTable, 1);
  return hTable;
}

// Clears each role in the book that names the handle before the record goes, so that none of them
// leads to a deleted table. An unknown handle is ignored.
void mClgDeleteTable(UINT4 hTable) {
  ClgTableBook& book = mClgTableBook();
  ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) return;
  if (book.graphVariables == hTable) book.graphVariables = 0;
  if (book.dataDisplay == hTable) book.dataDisplay = 0;
  if (book.currentAttribute == hTable) {
    book.currentAttribute = 0;
    book.currentAttributeBox = kNoTableBox;
  }
  if (book.lastEdited == hTable) book.lastEdited = 0;
  if (book.hActiveTable == hTable) book.hActiveTable = 0;
  // The attribute tables of its rows (a data-display table's) go with it.
  std::vector<UINT4> rowTables;
  // The row handles are copied out first, since erasing the table destroys its columns. They are
  // deleted after it, and one that is already gone ends at the null check above.
  for (const ClgTableColumn& c : t->columns)
    if (c.i2Storage == STORE_HANDLES)
      for (UINT4 h : c.handles)
        if (h != 0 && h != hTable) rowTables.push_back(h);
  book.tables.erase(hTable);
  std::erase_if(book.list, [hTable](const ClgTableBook::Entry& e) { return e.hTable == hTable; });
  if (book.list.empty()) book.listCapacity = 0;
  for (UINT4 h : rowTables) mClgDeleteTable(h);
}

void mClgFreeAllTables() {
  ClgTableBook& book = mClgTableBook();
  // One deletion can remove several entries, the row tables included, so the loop looks at the
  // list's end afresh each time instead of counting through it.
  book.stack.clear();
  book.hActiveTable = 0;
  while (!book.list.empty()) mClgDeleteTable(book.list.back().hTable);
  book.countBoxesExist = false;
  book.countBoxes.clear();
  book.countBoxCounts.clear();
}

// What a reset means depends on the kind: fixed attributes get their defaults applied, annotation
// tables have their rows in use refilled, and the current graph-variables and data-display tables
// are emptied and filled anew. Other tables are left alone.
void mClgResetTable(UINT4 hTable) {
  ClgTableBook& book = mClgTableBook();
  ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) return;
  if (t->i2Style & TT_FIXED_ATTRIBUTES) {
    mClgApplyAttributeDefaults(hTable);
    return;
  }
  // An annotation table: the default cells of its rows in use (the rows the table's
  // window has selected are all of them while no window shows it).
  if (t->i2Style & TT_ANNOTATION_ELEMENT) {
    if (t->u4RowCt > 0) mClgFillDefaultCells(hTable, 0, static_cast<INT4>(t->u4RowCt) - 1);
    return;
  }
  if (hTable != book.graphVariables && hTable != book.dataDisplay) return;
  // Starts at 1: the first column keeps its contents.
  for (size_t c = 1; c < t->columns.size(); ++c) {
    ClgTableColumn& col = t->columns[c];
    col.cells.clear();
    col.handles.clear();
    col.backup.reset();
    col.i2Storage = STORE_EMPTY;
    col.u4RowCt = 0;
  }
  const bool wasOpen = t->bOpen;
  if (!wasOpen) mClgOpenTable(hTable);
  // Recounted after the columns are emptied, so that the fill does not start from the old row
  // count.
  mClgRecountRows(hTable);
  mClgSelectTable(hTable, 1);
  FillNewTable(hTable);
  mClgSelectTable(hTable, 0);
  if (!wasOpen) mClgCloseTable(hTable, 1);
}

void mClgResetTables() {
  ClgTableBook& book = mClgTableBook();
  // Walking from the end means that erasing entry i shifts only entries already visited.
  for (size_t i = book.list.size(); i-- > 0;) {
    const UINT4 h = book.list[i].hTable;
    if (h == book.graphVariables || h == book.dataDisplay)
      mClgResetTable(h);
    else
      mClgDeleteTable(h);
  }
}

UINT4 mClgFindTable(UINT2 boxNumber) {
  const ClgTableBook& book = mClgTableBook();
  // The current attribute table comes before any other entry with the same box number; after it,
  // the earliest entry in the list wins.
  if (book.currentAttribute != 0 && book.currentAttributeBox == boxNumber) return book.currentAttribute;
  for (const ClgTableBook::Entry& e : book.list)
    if (e.box == boxNumber) return e.hTable;
  return 0;
}

UINT2 mClgTableBoxNumber(UINT4 hTable) {
  const ClgTable* t = mClgTableRecord(hTable);
  return t ? t->boxNumber : kNoTableBox;
}

// The open state is kept in the record and in the list entry, and both have to change together.
// The result is 0 only for an unknown handle; a table already open or active is reported but still
// gives 1.
INT4 mClgOpenTable(UINT4 hTable) {
  ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) return 0;
  if (mIsTableActive(hTable) || t->bOpen) Inconsistent("!active && !open", __LINE__);
  t->bOpen = true;
  if (ClgTableBook::Entry* e = EntryOf(hTable)) e->open = true;
  return 1;
}

// With bKeep 0 the columns that have a backup go back to it; otherwise the edits stay and the
// backups are dropped. Either way no backup outlives the close.
void mClgCloseTable(UINT4 hTable, INT4 bKeep) {
  ClgTableBook& book = mClgTableBook();
  ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) return;
  bool restored = false;
  for (ClgTableColumn& c : t->columns) {
    if (!c.backup) continue;
    if (bKeep == 0) restored = mClgRestoreColumn(c) || restored;
    c.backup.reset();
  }
  // Restored columns may have other row counts, so the table's count is worked out again.
  if (bKeep == 0 && restored) mClgRecountRows(hTable);
  // Saved sub-dialog values are refreshed from the live boxes only if the table already had some,
  // the edits are kept and a refresh is pending.
  if (!t->statusValues.empty() && bKeep != 0 && book.statusRefreshPending) {
    const ClgDialogRun& run = mClgDialogRun();
    // The block has two unused leading bytes, two bytes per box with the low one first, then the
    // texts. An edit box's value is the offset of its text: after a first text "ab", stored with
    // its NUL, the second starts at 3.
    std::vector<uint8_t> block(2 + 2 * t->statusValues.size(), 0);
    std::vector<uint8_t> texts;
    for (size_t i = 0; i < t->statusValues.size(); ++i) {
      const size_t b = t->statusFirstBox + i;
      UINT2 v = b < run.values.size() ? run.values[b] : 0;
      if (mClgRunIsEditBox(static_cast<INT4>(b)) && b < run.texts.size()) {
        v = static_cast<UINT2>(texts.size());
        texts.insert(texts.end(), run.texts[b].begin(), run.texts[b].end());
        texts.push_back(0);
      }
      block[2 + 2 * i] = static_cast<uint8_t>(v & 0xFF);
      block[3 + 2 * i] = static_cast<uint8_t>(v >> 8);
    }
    block.insert(block.end(), texts.begin(), texts.end());
    mClgTakeTableStatus(hTable, block, t->statusFirstBox, static_cast<UINT2>(t->statusValues.size()), t->statusDialog);
  }
  book.statusRefreshPending = false;
  t->bOpen = false;
  if (ClgTableBook::Entry* e = EntryOf(hTable)) e->open = false;
}

// Takes back the storage kind, row count, changed flag, cells and worksheet column; the other
// members keep their present values. The backup is used up by this, so a second call returns
// false.
bool mClgRestoreColumn(ClgTableColumn& c) {
  if (!c.backup) return false;
  std::shared_ptr<ClgTableColumn> old = std::move(c.backup);
  c.i2Storage = old->i2Storage;
  c.u4RowCt = old->u4RowCt;
  c.changed = old->changed;
  c.cells = std::move(old->cells);
  c.worksheetColumn = old->worksheetColumn;
  return true;
}

// Selections nest, and each push needs a matching pop with the same handle. With table 3 active,
// pushing 7 stores 3 and makes 7 active; popping 7 makes 3 active again.
void mClgSelectTable(UINT4 hTable, INT4 bPush) {
  ClgTableBook& book = mClgTableBook();
  if (bPush != 0) {
    if (book.stack.size() >= TBL_MAX_STACK) {
      Inconsistent("stack < TBL_MAX_STACK", __LINE__);
      return;
    }
    book.stack.push_back(book.hActiveTable);
    book.hActiveTable = hTable;
    return;
  }
  if (book.hActiveTable != hTable) Inconsistent("hTable == hActiveTable", __LINE__);
  if (book.stack.empty()) {
    Inconsistent("stack > 0", __LINE__);
    book.hActiveTable = 0;
    return;
  }
  book.hActiveTable = book.stack.back();
  book.stack.pop_back();
}

bool mIsTableActive(UINT4 hTable) { return hTable != 0 && mClgTableBook().hActiveTable == hTable; }

// Sets the active table without the stack. It refuses to replace another active table, and
// switching off a table that is not active does nothing.
void mClgSetActiveTable(UINT4 hTable, INT4 bOn) {
  ClgTableBook& book = mClgTableBook();
  if (bOn != 0) {
    if (book.hActiveTable != 0 && book.hActiveTable != hTable) {
      Inconsistent("!hActiveTable || hActiveTable == hTable", __LINE__);
      return;
    }
    book.hActiveTable = hTable;
  } else if (book.hActiveTable == hTable) {
    book.hActiveTable = 0;
  }
}

UINT4 mClgShownRowCt(UINT4 hTable) {
  const ClgTable* t = mClgTableRecord(hTable);
  return t ? t->rowsShown : 0;
}

// Reads the active table, so the caller has to select one first; without one, or for a column out
// of range, the count is 0.
UINT4 mClgColumnRowCt(INT4 column) {
  const ClgTable* t = mClgActiveTable();
  if (t == nullptr || column < 0 || static_cast<size_t>(column) >= t->columns.size()) return 0;
  return t->columns[column].u4RowCt;
}

UINT2 mClgGroupVariableCt() {
  const ClgTable* t = mClgActiveTable();
  return t && !t->columns.empty() ? t->columns[0].groupVariables : 1;
}

namespace {
UINT4 RowsOfColumns(const ClgTable& t) {
  UINT4 rows = 0;
  for (const ClgTableColumn& c : t.columns)
    if (c.i2Storage < STORE_ROWNUMBERS) rows = std::max(rows, c.u4RowCt);
  return rows;
}
}  // namespace

// The longest column of the table and its companion decides, and both get the same count: 3 and 5
// rows here with 7 in the companion give 7 for each. A table that cannot grow never falls below
// its present count.
void mClgRecountRows(UINT4 hTable) {
  ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) return;
  UINT4 rows = RowsOfColumns(*t);
  ClgTable* companion = mClgTableRecord(mClgCompanionTable(*t));
  if (companion != nullptr) rows = std::max(rows, RowsOfColumns(*companion));
  if (!t->growable) rows = std::max(rows, t->u4RowCt);
  t->u4RowCt = rows;
  if (companion != nullptr) companion->u4RowCt = rows;
}

ClgTableReading::ClgTableReading(UINT4 hTable) : hTable_(hTable) {
  ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) return;
  // Remembers whether this object did the opening, so that the destructor leaves a table that was
  // already open as it was.
  opened_ = !t->bOpen && mClgOpenTable(hTable) != 0;
  const UINT4 hCompanion = mClgCompanionTable(*t);
  if (const ClgTable* c = mClgTableRecord(hCompanion); c != nullptr && !c->bOpen && mClgOpenTable(hCompanion) != 0)
    hCompanion_ = hCompanion;
  mClgSelectTable(hTable, 1);
}

ClgTableReading::~ClgTableReading() {
  if (mClgTableRecord(hTable_) == nullptr) return;
  // Undoes the constructor in reverse, deselecting before closing. Closing with bKeep 0 also puts
  // back any column that still has a backup.
  mClgSelectTable(hTable_, 0);
  if (opened_) mClgCloseTable(hTable_, 0);
  if (hCompanion_) mClgCloseTable(hCompanion_, 0);
}

void mClgTakeTableStatus(UINT4 hTable, const std::vector<uint8_t>& block, UINT2 firstBox, UINT2 boxCount, UINT2 dialog) {
  ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) return;
  const size_t head = 2 + 2 * static_cast<size_t>(boxCount);
  // A block too short for its values is refused and the earlier status stays. For 3 boxes the head
  // is 8 bytes, and the texts begin there.
  if (block.size() < head) return;
  t->statusValues.assign(boxCount, 0);
  for (size_t i = 0; i < boxCount; ++i)
    t->statusValues[i] = static_cast<UINT2>(block[2 + 2 * i] | (block[3 + 2 * i] << 8));
  t->statusTexts.assign(block.begin() + static_cast<long>(head), block.end());
  // The texts always end in a NUL, so any offset inside them yields a terminated string.
  if (t->statusTexts.empty() || t->statusTexts.back() != 0) t->statusTexts.push_back(0);
  t->statusFirstBox = firstBox;
  t->statusDialog = dialog;
}

namespace {
// The table whose saved values the status readers use: the active table, else the
// last attribute table edited.
const ClgTable* StatusTable() {
  const ClgTable* t = mClgActiveTable();
  return t ? t : mClgTableRecord(mClgTableBook().lastEdited);
}
}  // namespace

UINT2 mClgStatusValue(INT4 box) {
  const ClgTable* t = StatusTable();
  if (t == nullptr || box < t->statusFirstBox) return 0;
  // The saved values begin at statusFirstBox: if that is 5, box 7 reads index 2. Boxes before the
  // first or past the last give 0.
  const size_t i = static_cast<size_t>(box - t->statusFirstBox);
  return i < t->statusValues.size() ? t->statusValues[i] : 0;
}

INT4 mClgStatusText(INT4 box, std::string& buffer) {
  buffer = mClgStatusTextAddress(mClgStatusValue(box));
  return static_cast<INT4>(buffer.size());
}

// The address points into the table's own texts and holds only until its status is taken again or
// the table is deleted.
const char* mClgStatusTextAddress(UINT2 offset) {
  const ClgTable* t = StatusTable();
  if (t == nullptr || offset >= t->statusTexts.size()) return "";
  return t->statusTexts.data() + offset;
}

// When the setting really changes, the fixed-attribute tables whose row in the data-display table
// has "Graph" in its for-each column get all their columns marked as changed; the other tables are
// not touched.
void mClgSetCycleByGraph(bool bOn) {
  ClgTableBook& book = mClgTableBook();
  if (book.cycleByGraph == bOn) return;
  book.cycleByGraph = bOn;
  const ClgTable* display = mClgTableRecord(book.dataDisplay);
  if (display == nullptr) return;
  for (auto& [h, t] : book.tables) {
    if (!(t->i2Style & TT_FIXED_ATTRIBUTES) || display->columns.empty()) continue;
    const INT4 forEach = mClgForEachColumn(*display);
    if (forEach < 0) continue;
    const std::string each = mClgCellTextOf(*display, forEach, static_cast<INT4>(t->parentRow) + 1);
    if (mClgEqualNoCase(each, "Graph"))
      for (ClgTableColumn& c : t->columns) c.changed = true;
  }
}
