// The data-display rows and their attribute tables (see DataDisplayRows.h).
#include "dialogs/DataDisplayRows.h"

#include <algorithm>
#include <cstdio>

#include "compute/VariableAccess.h"
#include "dialogs/GroupLabels.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableEdits.h"
#include "dialogs/TableWindow.h"
#include "dialogs/TextBoxItems.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr UINT4 kBoxOkCancelStop = 0x1 | 0x10;
constexpr INT4 kAnswerOk = 1;
constexpr INT4 kBackgroundColumn = 3;

struct ElementName {
  const char* name;
  INT4 kind;
};
// Several names share one kind, and names are compared without regard to case. A name missing here
// is reported as inconsistent by mClgElementKind.
constexpr ElementName kElements[] = {
    {"Symbol", kElementSymbol},        {"Individual Symbol", kElementSymbol}, {"Median Symbol", kElementSymbol},
    {"Outlier Symbol", kElementSymbol}, {"Connect", kElementConnect},         {"Median Connect", kElementConnect},
    {"Area", kElementArea},            {"Project", kElementProject},          {"Bar", kElementBar},
    {"Lowess", kElementLowess},        {"IQRange Box", kElementBox},          {"CI Box", kElementBox},
    {"Range Box", kElementBox},
};

void Inconsistent(const char* what, INT4 line) { mAssert(what, "ClgTbl", static_cast<UINT4>(line), MFALSE, 0); }

// Empty text counts as blank too, but only spaces are ignored: a tab is content.
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The first column flagged as holding elements, or -1. The column of table handles is passed over
// before its flags are looked at.
INT4 ElementColumn(const ClgTable& t) {
  for (size_t c = 0; c < t.columns.size(); ++c)
    if (t.columns[c].i2Class != SSFC_HANDLES && (t.columns[c].u2Flags & kColElement)) return static_cast<INT4>(c);
  return -1;
}

// What the rows of the data-display table hold that the new counts concern.
struct RowFacts {
  bool group = false, point = false, pointTable = false, graphTable = false;
};
// Reads the for-each text of every row and whether the row owns an attribute table. Without a
// display table or a for-each column all facts stay false, so no question arises.
RowFacts FactsOf(const ClgTable* display) {
  RowFacts f;
  if (display == nullptr) return f;
  const INT4 forEach = mClgForEachColumn(*display);
  if (forEach < 0) return f;
  const ClgTableColumn& handles = display->columns.back();
  for (UINT4 r = 1; r <= display->u4RowCt; ++r) {
    const std::string each = mClgCellTextOf(*display, forEach, static_cast<INT4>(r));
    // Handles are indexed from 0 and rows from 1. The list can be shorter than the table, and a
    // missing or zero handle means the row has no table.
    const bool hasTable = handles.i2Storage == STORE_HANDLES && r - 1 < handles.handles.size() && handles.handles[r - 1] != 0;
    if (mClgEqualNoCase(each, "Group")) f.group = true;
    if (mClgEqualNoCase(each, "Point")) {
      f.point = true;
      f.pointTable = f.pointTable || hasTable;
    }
    if (mClgEqualNoCase(each, "Graph")) f.graphTable = f.graphTable || hasTable;
  }
  return f;
}

// The questions the new counts call for.
struct Questions {
  bool a = false, b = false, c = false, d = false;
};
// Compares the new counts with those still in the book, so it must run before they are replaced. A
// point count of -1 means the graphs differ in length. Going from one graph of 20 points to two of
// 20 and 30 gives 2 and -1: Group rows then raise a, Point rows c, Point rows with tables b, and
// Graph rows with tables d.
Questions QuestionsFor(INT4 graphs, INT4 points) {
  const ClgTableBook& book = mClgTableBook();
  const RowFacts f = FactsOf(mClgTableRecord(book.dataDisplay));
  Questions q;
  q.a = points == -1 && book.pointCount != -1 && f.group;
  q.b = book.pointCount > 0 && points != book.pointCount && f.pointTable;
  q.c = graphs > 1 && book.graphCount < 2 && f.point;
  q.d = book.graphCount > 0 && graphs != book.graphCount && f.graphTable;
  return q;
}

// Asks one question; whether the user chose OK.
bool Ask(UINT4 id) { return mMessageBox(mProgramString(id), mProgramTitle(), kBoxOkCancelStop) == kAnswerOk; }

// Asks the questions in their order while the answers are OK; whether any was asked
// and whether all answers were OK.
bool AskAll(const Questions& q, bool& asked) {
  asked = false;
  bool askB = q.b;
  if (q.c) {
    asked = true;
    askB = false;
    if (!Ask(IDS_TBL_ASK_POINTS_GRAPHS)) return false;
  }
  if (q.a) {
    asked = true;
    askB = false;
    if (!Ask(IDS_TBL_ASK_GROUPS_POINTS)) return false;
  }
  if (askB) {
    asked = true;
    if (!Ask(IDS_TBL_ASK_POINT_COUNT)) return false;
  }
  if (q.d) {
    asked = true;
    if (!Ask(IDS_TBL_ASK_GRAPH_COUNT)) return false;
  }
  return true;
}

// Clears one cell of the data-display table (row from 1).
void ClearCell(ClgTable& display, INT4 column, UINT4 row) {
  // A column that is absent or a cell already empty is left untouched. The store call counts rows
  // from 0, hence row - 1.
  if (column < 0 || static_cast<size_t>(column) >= display.columns.size()) return;
  if (mClgCellTextOf(display, column, static_cast<INT4>(row)).empty()) return;
  mClgStoreText(display, column, "", row - 1, row - 1);
}

// The rows of the data-display table lose what the accepted counts no longer allow.
void ApplyToRows(const Questions& q) {
  // Group and Point entries that are no longer possible are cleared together with their tables.
  // For b and d only the tables go, since they were built for the old number of points or graphs,
  // and the row keeps its text.
  ClgTable* display = mClgTableRecord(mClgTableBook().dataDisplay);
  if (display == nullptr) return;
  const INT4 forEach = mClgForEachColumn(*display);
  if (forEach < 0) return;
  for (UINT4 r = display->u4RowCt; r >= 1; --r) {
    // Read before anything is cleared, so the tests below see the row as it was.
    const std::string each = mClgCellTextOf(*display, forEach, static_cast<INT4>(r));
    const bool group = mClgEqualNoCase(each, "Group"), point = mClgEqualNoCase(each, "Point");
    const bool graph = mClgEqualNoCase(each, "Graph");
    bool drop = false;
    if (q.a && group) {
      ClearCell(*display, kClgGroupingColumn, r);
      ClearCell(*display, forEach, r);
      drop = true;
    }
    if (q.c && point) {
      ClearCell(*display, forEach, r);
      drop = true;
    }
    drop = drop || (q.b && point) || (q.d && graph);
    if (drop) mClgDiscardRowTables(*display, r - 1, r - 1);
  }
}

// Puts the changed column of the graph-variables table back as it was before the
// change, and has the table's window show it again: its editor still holds the
// refused text, which would otherwise stay on screen and be stored by the next
// move or read by the dialog's check. No window shows a table being built.
void RestoreColumn(INT4 column) {
  const ClgTableBook& book = mClgTableBook();
  const UINT4 hVariables = book.graphVariables;
  ClgTable* t = mClgTableRecord(hVariables);
  if (t == nullptr || column < 0 || static_cast<size_t>(column) >= t->columns.size()) return;
  // Rows are recounted only if there was a backup to put back.
  if (mClgRestoreColumn(t->columns[column])) mClgRecountRows(hVariables);
  if (!book.fillingRows) mClgReloadTableEditor(t->boxNumber);
}

// Steps shared by both recounts: the questions, then the new counts and the rows, or
// on Cancel nothing. The result is 1 when nothing was asked.
INT4 Settle(bool bPrompt, INT4 graphs, INT4 points, bool& accepted) {
  // Without prompting the change counts as accepted, and the rows are trimmed without asking. A
  // refusal leaves the book's counts and the rows as they were.
  ClgTableBook& book = mClgTableBook();
  const Questions q = QuestionsFor(graphs, points);
  bool asked = false;
  accepted = bPrompt ? AskAll(q, asked) : true;
  if (accepted) {
    book.graphCount = graphs;
    book.pointCount = points;
    ApplyToRows(q);
  }
  return asked ? 0 : 1;
}

}  // namespace

// The length of the first column or constant in the text: a column's row count, or 1 for a
// constant, with other kinds of item skipped. The result is -1 without a filter, when the text
// does not parse or when neither kind occurs. The shared item table is cleared and refilled, so a
// caller must not rely on its earlier contents.
INT4 mClgFirstVariableLength(const ClgTableColumn& c, const std::string& text) {
  if (!c.hasFilter) return -1;
  mClgItemTable().clear();
  std::string scanned = text;
  INT4 names[3] = {}, count = 0;
  if (mClgParseItems(c.filter, scanned, names, count, false) != 0) return -1;
  for (const ClgItem& item : mClgItemTable()) {
    if (item.kind == KIND_COLUMN) return mGetRCRowCt(VT_COL, item.number);
    if (item.kind == KIND_CONSTANT) return 1;
  }
  return -1;
}

INT4 mClgElementKindOf(const std::string& element) {
  for (const ElementName& e : kElements)
    if (mClgEqualNoCase(element, e.name)) return e.kind;
  return kElementNone;
}

// The elements that mClgChoicesForRows does not let a row combine with "Point".
bool mClgIsLineElement(INT4 kind) { return kind == kElementArea || kind == kElementConnect || kind == kElementLowess; }

// Finds the element in the column's item list to get the sub-dialog that edits it. On failure the
// sub-dialog stays -1, though the kind may already be set, so callers must look at the result.
bool mClgElementKind(const std::string& element, const ClgTable& display, INT4& kind, INT4& subDialog) {
  kind = mClgElementKindOf(element);
  subDialog = -1;
  if (kind == kElementNone) {
    Inconsistent("element name", __LINE__);
    return false;
  }
  const INT4 column = ElementColumn(display);
  if (column < 0) return false;
  const ClgTableColumn& c = display.columns[column];
  const ClgColumnItems items = mClgColumnItems(c);
  const INT2 at = display.defWord(column, kColListItems);
  for (size_t i = 0; i < items.texts.size(); ++i) {
    std::string shown;
    mClgColumnDefaultText(c, static_cast<INT4>(i), shown);
    if (!mClgEqualNoCase(shown, element)) continue;
    // The sub-dialog numbers follow the item offsets, one per item.
    subDialog = display.defWord(column, at + static_cast<long>(items.texts.size() + i));
    return true;
  }
  return false;
}

// Each row with any text is a graph, and the point count is the length the rows share. Three rows
// of lengths 20, 20 and 30 give 3 graphs and -1 points. The result is 0 if the user was asked
// something and 1 otherwise; whether the change stands is told only through accepted, which may be
// null. During revalidation nothing is counted.
INT4 mClgRecountGraphs(bool bPrompt, INT4 changedColumn, bool* accepted) {
  const ClgTable* t = mClgTableRecord(mClgTableBook().graphVariables);
  bool ok = true;
  if (accepted) *accepted = true;
  if (t == nullptr || mClgTableBook().revalidating) return 1;
  INT4 graphs = 0, points = 0;
  bool found = false;
  for (UINT4 r = 1; r <= t->u4RowCt; ++r) {
    bool any = false, lengthTaken = false;
    // Column 0 holds the row labels, so it does not make a row count as filled.
    for (size_t c = 1; c < t->columns.size(); ++c) {
      const ClgTableColumn& col = t->columns[c];
      if (col.i2Class == SSFC_HANDLES) continue;
      const std::string text = mClgCellTextOf(*t, static_cast<INT4>(c), static_cast<INT4>(r));
      if (Blank(text)) continue;
      any = true;
      if (lengthTaken || col.i2Class != SSFC_VARIABLE) continue;
      // Only the first variable cell of a row gives the row's length.
      lengthTaken = true;
      const INT4 length = mClgFirstVariableLength(col, text);
      // A row whose length is unknown still counts as a graph but has no say in the number of
      // points.
      if (length < 0) continue;
      if (!found) {
        points = length;
        found = true;
      } else if (points != -1 && length != points) {
        // Once -1, it stays so for the remaining rows, even if a later one matches an earlier
        // length.
        points = -1;
      }
    }
    if (any) ++graphs;
  }
  const INT4 result = Settle(bPrompt, graphs, points, ok);
  if (accepted) *accepted = ok;
  if (ok) {
    // The change stands; a later edit backs the column up afresh. Without any
    // question the backup stays for the dialog's Cancel.
    ClgTable* v = mClgTableRecord(mClgTableBook().graphVariables);
    if ((result == 0 || !bPrompt) && changedColumn >= 0 && static_cast<size_t>(changedColumn) < v->columns.size())
      v->columns[changedColumn].backup.reset();
  } else {
    // The counts need no undoing, because Settle stores them only on acceptance.
    RestoreColumn(changedColumn);
  }
  return result;
}

// Stores the new count of one box and takes the product over all count boxes as the number of
// graphs: counts of 2 and 3 make 6. The point count is used as given. An unknown box is reported
// and changes nothing.
INT4 mClgSetGraphCounts(bool bPrompt, INT4 n, INT4 p, INT4 box, bool* accepted) {
  ClgTableBook& book = mClgTableBook();
  if (accepted) *accepted = true;
  const auto it = std::find(book.countBoxes.begin(), book.countBoxes.end(), box);
  if (it == book.countBoxes.end()) {
    Inconsistent("count box", __LINE__);
    return 1;
  }
  const size_t index = static_cast<size_t>(it - book.countBoxes.begin());
  const INT4 before = book.countBoxCounts[index];
  book.countBoxCounts[index] = n;
  INT4 graphs = 1;
  for (INT4 count : book.countBoxCounts) graphs *= count;
  bool ok = true;
  const INT4 result = Settle(bPrompt, graphs, p, ok);
  // The box's count was replaced before the question, because the product needs it, so a refusal
  // has to put it back.
  if (!ok) book.countBoxCounts[index] = before;
  if (accepted) *accepted = ok;
  return result;
}

// Starts with every choice enabled and withdraws those that conflict with the selected rows or the
// current counts. Columns that do not depend on rows keep them all, and so does an invalid column.
void mClgChoicesForRows(INT4 column, INT4 firstRow, INT4 lastRow, INT4 n, std::vector<bool>& enabled) {
  enabled.assign(static_cast<size_t>(std::max(n, 0)), true);
  const ClgTable* t = mClgActiveTable();
  if (t == nullptr || column < 0 || static_cast<size_t>(column) >= t->columns.size()) return;
  const ClgTableColumn& c = t->columns[column];
  if (!(c.u2Flags & kColDependsOnRows)) return;
  // The rows may come in either order and are clamped to the table; an empty table gives an empty
  // range, so the loops do not run.
  const INT4 a = std::max(1, std::min(firstRow, lastRow));
  const INT4 b = std::min(static_cast<INT4>(t->u4RowCt), std::max(firstRow, lastRow));
  const INT4 element = ElementColumn(*t), forEach = mClgForEachColumn(*t);
  const ClgTableBook& book = mClgTableBook();
  auto withdraw = [&enabled](size_t item) {
    if (item < enabled.size()) enabled[item] = false;
  };
  // This branch and the next keep the same rule from both sides: a line element withdraws item 2
  // here, and a row set to "Point" withdraws the line elements there. One such row in the range is
  // enough.
  if (c.u2Flags & kColForEach) {
    if (book.pointCount == -1) withdraw(1);
    if (n == 3 && book.graphCount > 1) withdraw(2);
    for (INT4 r = a; r <= b; ++r)
      if (mClgIsLineElement(mClgElementKindOf(mClgCellTextOf(*t, element, r)))) withdraw(2);
  } else if (c.u2Flags & kColElement) {
    bool point = false;
    for (INT4 r = a; r <= b; ++r) point = point || mClgEqualNoCase(mClgCellTextOf(*t, forEach, r), "Point");
    if (!point) return;
    for (INT4 i = 0; i < n; ++i) {
      std::string shown;
      mClgColumnDefaultText(c, i, shown);
      if (mClgIsLineElement(mClgElementKindOf(shown))) withdraw(static_cast<size_t>(i));
    }
  }
}

// Fills a new attribute table with its defaults. The table is selected first because the column
// and cell setters work on the active table, and deselected at the end.
bool mClgApplyAttributeDefaults(UINT4 hTable) {
  ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) return false;
  mClgSelectTable(hTable, 1);
  const bool cycle = mClgCycleByDefault();
  UINT4 cycleLength = 0;
  for (size_t k = 1; k < t->columns.size(); ++k) {
    ClgTableColumn& c = t->columns[k];
    const INT4 column = static_cast<INT4>(k);
    if (k == 1 && cycle) {
      const ClgColumnItems items = mClgColumnItems(c);
      // Item 0 is left out of the cycle, and the cycle is no longer than the table: 10 rows and 5
      // items give the 4 cells of items 1 to 4.
      const size_t m = std::min<size_t>(t->u4RowCt, items.texts.empty() ? 0 : items.texts.size() - 1);
      mClgBackupColumn(*t, column);
      c.i2Storage = STORE_CYCLE;
      c.cells.clear();
      for (size_t i = 1; i <= m; ++i) {
        std::string shown;
        mClgColumnDefaultText(c, static_cast<INT4>(i), shown);
        c.cells.push_back(shown);
      }
      if (c.cells.empty()) c.i2Storage = STORE_EMPTY;
      // The column counts as filled for all rows although it stores only one cycle; with no cells
      // it is marked empty instead.
      c.u4RowCt = c.cells.empty() ? 0 : t->u4RowCt;
      cycleLength = static_cast<UINT4>(c.cells.size());
      continue;
    }
    std::string text;
    mClgColumnDefaultText(c, t->defWord(column, kColDefaultItem), text);
    mClgSetColumn(column, text, true);
  }
  if (cycle && t->columns.size() > kBackgroundColumn && (t->columns[1].u2Flags & kColGovernsBackground)) {
    mClgSetColumn(kBackgroundColumn, "White", true);
    // Without a cycle there is no period to mark, and every row stays white.
    if (cycleLength > 0) {
      // Black marks the row where each cycle starts, rows 1, 5 and 9 for a cycle of 4 in 10 rows.
      // The test above also keeps the loop finite, as a step of 0 would never end it.
      INT4 s = 0, l = 0;
      for (UINT4 r = 1; r <= t->u4RowCt; r += cycleLength) mClgSetCell(kBackgroundColumn, "Black", true, static_cast<INT4>(r), s, l);
    }
  }
  // The defaults do not count as changes by the user.
  for (ClgTableColumn& c : t->columns) c.changed = false;
  mClgSelectTable(hTable, 0);
  return true;
}

// Row 0 asks for the header and rows from 1 for their labels. How column 0 is stored decides the
// wording, and group labels get the wider column of 94. Without an active table, or with an
// unexpected storage, the label is empty.
void mClgGetRowLabel(UINT4 row, INT4 groupColumn, std::string& buffer, INT4& width) {
  buffer.clear();
  width = 60;
  const ClgTable* t = mClgActiveTable();
  if (t == nullptr || t->columns.empty()) return;
  const ClgTableBook& book = mClgTableBook();
  const char* header = "";
  switch (t->columns[0].i2Storage) {
    case STORE_ROWNUMBERS:
      // Plain row numbers mean graphs in one table and items in the other; any other table gets an
      // empty header.
      header = book.hActiveTable == book.graphVariables ? "Graph" : book.hActiveTable == book.dataDisplay ? "Item" : "";
      break;
    case STORE_GRAPHNUMBERS: header = "Graph"; break;
    case STORE_POINTNUMBERS: header = "Point"; break;
    case STORE_GROUPLABELS:
      width = 94;
      buffer = row == 0 ? mClgGroupHeader(t->columns[0], groupColumn) : mClgGroupLabel(t->columns[0], row, groupColumn);
      return;
    default: Inconsistent("row-label storage", __LINE__); return;
  }
  if (row == 0) {
    buffer = header;
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(row));
  buffer = text;
}
