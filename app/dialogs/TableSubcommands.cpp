// The subcommands of a graph dialog's tables (see TableSubcommands.h).
#include "dialogs/TableSubcommands.h"

#include <cstdio>

#include "dialogs/CommandEmitter.h"
#include "dialogs/CommandGenerator.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TextBoxItems.h"
#include "qvxbase.h"

namespace {

// Walks a table by rows or by columns and appends the matching subcommand text to the command. The
// entry point finds the table of a box, picks one emitter by the table's style bits, and runs the
// optional token boxes before and after it. A display row can call the entry point again for the
// attribute table its handle names, so that those attributes directly follow their element.
// Results are added up on the way out, and a cell or column that writes nothing adds 0. Rows count
// from 1, as do positions in the emission order.
constexpr INT4 kSlot = 2;

void Inconsistent(const char* what, INT4 line) { mAssert(what, "ClgTbl", static_cast<UINT4>(line), MFALSE, 0); }

// An empty text counts as blank; a tab does not.
bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

struct Reduction {
  const char* element;
  const char* name;
  const char* further;  // the subcommand that follows the row's element ("" none)
};
// Elements that share a name are told apart by the further subcommand: "CI Box" gives "Box" and
// later "CI", while "IQRange Box" gives "Box" alone.
constexpr Reduction kReductions[] = {
    {"Median Connect", "Connect", ""},
    {"Individual Symbol", "Symbol", ";\n    Individual"},
    {"Median Symbol", "Symbol", ""},
    {"Outlier Symbol", "Symbol", ";\n    Outlier"},
    {"CI Box", "Box", ";\n    CI"},
    {"IQRange Box", "Box", ""},
    {"Range Box", "Box", ";\n    Range"},
};

const Reduction* ReductionOf(const std::string& element) {
  for (const Reduction& r : kReductions)
    if (mClgEqualNoCase(element, r.element)) return &r;
  return nullptr;
}

std::string Keyword(const ClgTable& t, INT4 column) { return mClgRecordPoolText(t.record, t.defWord(column, kColKeyword)); }

INT4 Add(const std::string& text) { return mClgAddToken(kSlot, text.c_str()); }

// A cell of variables: the separator and the names through the column's filter.
INT4 EmitVariables(const ClgTable& t, INT4 column, INT4 row, const char* separator) {
  const std::string text = mClgCellTextOf(t, column, row);
  // Tested before the separator is added, so a blank cell leaves no stray space or "*" in the
  // command.
  if (Blank(text)) return 0;
  return Add(separator) + mClgAddVariableList(text, t.columns[column].filter);
}

// A list cell that differs from its default: the keyword, then the value.
INT4 EmitListCell(const ClgTable& t, INT4 column, INT4 row, bool reduce) {
  const ClgTableColumn& c = t.columns[column];
  std::string text = mClgCellTextOf(t, column, row);
  std::string def;
  mClgColumnDefaultText(c, t.defWord(column, kColDefaultItem), def);
  // The full name is compared, before any reduction: "Median Symbol" and "Individual Symbol" both
  // reduce to "Symbol" and could no longer be told apart.
  if (text.empty() || mClgEqualNoCase(text, def)) return 0;
  if (reduce) text = mClgReducedElementName(text);
  return Add(Keyword(t, column)) + Add(text);
}

// One value of an attribute: its item number when it names an item, else the text.
INT4 EmitValue(const ClgTableColumn& c, const std::string& value) {
  INT4 number = 0;
  if (mClgMatchKeyword(c, value, number)) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
    return mClgAddVariableList(text, c.filter);
  }
  return mClgAddVariableList(value, c.filter);
}

// A token box of the table, run with the box values saved with the table.
INT4 EmitTokenBox(INT4 box) {
  ClgGeneration& g = mClgGeneration();
  const bool was = g.tableMode;
  g.tableMode = true;
  const INT4 result = mClgRunTokenProgram(box);
  // Put back to its earlier value rather than cleared, so a call made with the mode already on
  // leaves it on.
  g.tableMode = was;
  return result;
}

INT4 EmitGraphVariables(const ClgTable& t, INT4 r) {
  const size_t n = t.columns.size();
  INT4 result = 0;
  // The count includes column 0, which is not written. Cells C1 and C2 of a three-column table
  // give a space, C1, "*" and C2.
  if (n == 2 || n == 3) {
    result += EmitVariables(t, 1, r, " ");
    if (n == 3) result += EmitVariables(t, 2, r, "*");
  } else if (n == 4) {
    // Column 3 decides for the whole row: when it is blank, a function and variable already filled
    // in are not written either.
    if (Blank(mClgCellTextOf(t, 3, r))) return 0;
    const std::string function = mClgCellTextOf(t, 1, r), variable = mClgCellTextOf(t, 2, r);
    if (!Blank(variable)) {
      // Sum and C1 give "Sum( C1 ) *"; without a function, "C1 *".
      const std::string piece = Blank(function) ? variable : function + "( " + variable + " )";
      result += Add(" ") + Add(piece + " *");
    }
    result += EmitVariables(t, 3, r, " ");
  } else {
    Inconsistent("graph-variables columns", __LINE__);
  }
  return result;
}

INT4 EmitDisplayRow(const ClgTable& t, INT4 r) {
  INT4 result = EmitListCell(t, 1, r, true);
  // The grouping variables in column 3 count only while column 2 reads "Group"; otherwise they are
  // ignored.
  if (mClgEqualNoCase(mClgCellTextOf(t, 2, r), "Group")) result += EmitVariables(t, 3, r, " ");
  // The further subcommand has to come after the grouping variables, because its leading ";" ends
  // the subcommand they belong to.
  if (const Reduction* reduction = ReductionOf(mClgCellTextOf(t, 1, r)); reduction && reduction->further[0])
    result += Add(reduction->further);
  const ClgTableColumn& handles = t.columns.back();
  const size_t i = static_cast<size_t>(r - 1);
  // The handles sit in the last column, indexed from 0, so row 1 uses handle 0 of the list. A zero
  // handle means the row has no attributes to add.
  if (handles.i2Storage == STORE_HANDLES && i < handles.handles.size() && handles.handles[i] != 0) {
    const UINT4 hAttributes = handles.handles[i];
    ClgTableBook& book = mClgTableBook();
    // The book's current attribute table is set before the nested call, so it is already in place
    // while that table's subcommands are written.
    book.currentAttribute = hAttributes;
    book.currentAttributeBox = mClgTableBoxNumber(hAttributes);
    result += mClgTableSubcommands(book.currentAttributeBox);
  }
  return result;
}

// The column at position p (from 1) of the table's emission order (-1 outside it).
INT4 EmittedColumn(const ClgTable& t, INT4 p) {
  if (p < 1 || static_cast<size_t>(p) >= t.columns.size()) return -1;
  // The record can hold several column orders; emissionEntry picks the one to use, and its stored
  // position is relative to the column count word.
  const long list = t.box + kTblColumnCount + t.boxWord(kTblColumnPositions + t.emissionEntry);
  const INT4 c = t.record.word(list + p - 1);
  // A column number outside the table also gives -1, so callers must test the result before
  // indexing with it.
  return c >= 0 && static_cast<size_t>(c) < t.columns.size() ? c : -1;
}

INT4 EmitAttributeColumn(const ClgTable& t, INT4 column) {
  const ClgTableColumn& c = t.columns[column];
  if (!c.changed) return 0;
  const bool perRow = c.i2Storage == STORE_CELLS, one = c.i2Storage == STORE_ONE;
  // "Auto" in the first cell drops the whole column, keyword included, but only for these two
  // kinds of storage.
  if ((perRow || one) && !c.cells.empty() && mClgEqualNoCase(c.cells[0], "Auto")) return 0;
  if (c.i2Storage != STORE_CYCLE && c.i2Storage != STORE_WORKSHEET && !perRow && !one) {
    Inconsistent("attribute storage", __LINE__);
    return 0;
  }
  INT4 result = Add(Keyword(t, column));
  if (c.i2Storage == STORE_WORKSHEET) return result + Add(" ") + mClgAddVariableList(c.cells.empty() ? "" : c.cells[0], c.filter);
  // A per-row column stops at its row count even if it holds more cells; the other kinds write all
  // their cells.
  const size_t count = perRow ? c.u4RowCt : c.cells.size();
  for (size_t i = 0; i < count && i < c.cells.size(); ++i) result += Add(" ") + EmitValue(c, c.cells[i]);
  return result;
}

// Whether a partner column counts as default at row r.
bool PartnerDefault(const ClgTable& t, INT4 p, INT4 r) {
  // The position is used as an index without a test, so the caller must already know that it names
  // a column.
  const UINT2 flags = t.columns[EmittedColumn(t, p)].u2Flags;
  INT4 partner = -1;
  if (flags & kColPairedNext) partner = EmittedColumn(t, p + 1);
  if (flags & kColPairedPrevious) partner = EmittedColumn(t, p - 1);
  // Without a partner the answer is true, which leaves the decision to the column's own value.
  if (partner < 0) return true;
  return mClgCellDefaultOrEmpty(t.columns[partner], mClgCellTextOf(t, partner, r));
}

INT4 EmitAnnotationColumn(const ClgTable& t, INT4 p, INT4 r) {
  const INT4 column = EmittedColumn(t, p);
  if (column < 0) return 0;
  const ClgTableColumn& c = t.columns[column];
  const std::string text = mClgCellTextOf(t, column, r);
  switch (c.i2Class) {
    case SSFC_VALUE:
      // Paired values are written together: if one is at its default but its partner is not, both
      // are written. With both at default, the keyword alone is written for a column flagged
      // kColAlwaysEmit, otherwise nothing.
      if (PartnerDefault(t, p, r) && mClgCellDefaultOrEmpty(c, text))
        return (c.u2Flags & kColAlwaysEmit) ? Add(Keyword(t, column)) + Add(" ") : 0;
      return Add(Keyword(t, column)) + Add(" ") + EmitValue(c, text);
    case SSFC_TEXT: {
      // The flag matters only for an empty text; a text equal to the default is left out with or
      // without it.
      if (text.empty() ? !(c.u2Flags & kColAlwaysEmit) : mClgCellIsDefault(c, text)) return 0;
      INT4 result = Add(Keyword(t, column));
      if (c.filter.i2MaxItems == 1) return result + Add(" ") + mClgAddQuotedString(text.c_str(), '"');
      return result + mClgAddStringList(text, c.filter);
    }
    case SSFC_LIST: return EmitListCell(t, column, r, false);
    case SSFC_VARIABLE: return EmitVariables(t, column, r, " ");
    default: Inconsistent("annotation column class", __LINE__); return 0;
  }
}

INT4 EmitAnnotationRow(const ClgTable& t, INT4 r) {
  INT4 result = 0;
  for (INT4 p = 1; static_cast<size_t>(p) < t.columns.size(); ++p) result += EmitAnnotationColumn(t, p, r);
  // The companion's columns for the same row follow the table's own. The selection made with 1 is
  // undone with 0 after the loop, so a return added in between would leave it in force.
  const UINT4 hCompanion = mClgCompanionTable(t);
  if (const ClgTable* companion = mClgTableRecord(hCompanion)) {
    mClgSelectTable(hCompanion, 1);
    for (INT4 p = 1; static_cast<size_t>(p) < companion->columns.size(); ++p) result += EmitAnnotationColumn(*companion, p, r);
    mClgSelectTable(hCompanion, 0);
  }
  return result;
}

}  // namespace

// A name not in the list comes back unchanged.
std::string mClgReducedElementName(const std::string& element) {
  const Reduction* r = ReductionOf(element);
  return r ? r->name : element;
}

INT4 mClgTableSubcommands(INT4 box) {
  const UINT4 hTable = mClgFindTable(static_cast<UINT2>(box));
  const ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) {
    Inconsistent("table of the box", __LINE__);
    return 0;
  }
  // Held in a named local so that it lasts until the function returns, through all the emitters
  // below.
  const ClgTableReading reading(hTable);
  const INT4 rows = static_cast<INT4>(t->u4RowCt);
  INT4 result = 0;
  const INT2 before = t->boxWord(kTblTokenBefore), after = t->boxWord(kTblTokenAfter);
  // A negative number means no token box. A table without rows runs neither this one nor the one
  // after.
  if (before >= 0 && rows > 0) result += EmitTokenBox(before);
  // The style bits are tested in this order and the first match wins, so a table is written in one
  // way only.
  if (t->i2Style & TT_GRAPH_VARIABLES) {
    for (INT4 r = 1; r <= rows; ++r) result += EmitGraphVariables(*t, r);
  } else if (t->i2Style & TT_DATA_DISPLAY) {
    for (INT4 r = 1; r <= rows; ++r) result += EmitDisplayRow(*t, r);
  } else if (t->i2Style & TT_FIXED_ATTRIBUTES) {
    // This style goes by column, not by row; positions that name no column are skipped.
    for (INT4 p = 1; static_cast<size_t>(p) < t->columns.size(); ++p)
      if (const INT4 c = EmittedColumn(*t, p); c >= 0) result += EmitAttributeColumn(*t, c);
  } else if (t->i2Style & TT_ANNOTATION_ELEMENT) {
    for (INT4 r = 1; r <= rows; ++r) result += EmitAnnotationRow(*t, r);
  } else {
    Inconsistent("table style", __LINE__);
  }
  if (after >= 0 && rows > 0) result += EmitTokenBox(after);
  return result;
}
