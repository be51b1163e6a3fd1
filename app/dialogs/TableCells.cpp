// Reading and writing the cells of the active attribute table (see TableCells.h).
#include "dialogs/TableCells.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "dialogs/TableEdits.h"
#include "dialogs/TableMessages.h"
#include "graph/engine/tools/TrueTypeFonts.h"
#include "qvxbase.h"
#include "worksheet/DataEditorCells.h"
#include "worksheet/VariableRef.h"

namespace {

// Turns every text-bearing storage kind of a column into cell text, and tests or fills cells on
// top of that. mClgCellTextOf is the plain reader, and mClgGetCellText is the same read on the
// active table. Item texts come from the dialog record through mClgColumnItems and are compared or
// returned as the user sees them, which ties keyword matching to the default texts. Functions
// without a table argument work on the active table, so the right one must be selected first. Row
// numbers start at 1 for cell texts but at 0 for mClgRowEmpty, the default entries and the
// sub-table handles.
void Inconsistent(const char* what, INT4 line) { mAssert(what, "ClgTbl", static_cast<UINT4>(line), MFALSE, 0); }

// An empty text counts as blank too, since all_of holds on an empty range.
bool Blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// Row r (from 0) of a worksheet column read cyclically; a column with no rows reads
// as the empty text.
std::string WorksheetCell(INT4 column, UINT4 i) {
  const INT4 length = mGetRCRowCt(VT_COL, column);
  if (length <= 0) return "";
  // Rows wrap round the column's length: with 5 rows, i = 7 gives 7 % 5 + 1 = row 3.
  const INT4 row = static_cast<INT4>(i % static_cast<UINT4>(length)) + 1;
  char buffer[kClgCellSize + 1] = {};
  if (mIsRCText(VT_COL, column)) {
    mGetColCellText(column, row, nullptr, buffer, kClgCellSize);
    std::string text(buffer);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  INT4 length2 = 0;
  mDEFormatNumericCell(column, row, 0, buffer, &length2, kClgCellSize);
  return buffer;
}

// The text of an item as the user sees it: leading ampersands, digits and blanks
// skipped when the column asks for it, every ampersand dropped.
std::string ShownItem(const std::string& item, bool skipLeading) {
  // With skipLeading "&1 Red" becomes "Red", but an item of digits alone, such as "10", becomes
  // empty.
  size_t at = 0;
  if (skipLeading)
    while (at < item.size() && (item[at] == '&' || item[at] == ' ' || std::isdigit(static_cast<unsigned char>(item[at])))) ++at;
  std::string out;
  for (size_t i = at; i < item.size(); ++i)
    if (item[i] != '&') out += item[i];
  return out;
}

}  // namespace

bool mClgEqualNoCase(const std::string& a, const std::string& b) {
  // The size test comes first because std::equal walks b for as long as a lasts.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y)); });
}

// A class other than the three handled here leaves count at 0 and yields no items.
ClgColumnItems mClgColumnItems(const ClgTableColumn& c) {
  ClgColumnItems items;
  const clg::RecordView& r = c.record;
  INT2 count = 0, at = 0;
  if (c.i2Class == SSFC_LIST) {
    count = r.word(c.def + kColListCount);
    at = r.word(c.def + kColListItems);
  } else if (c.i2Class == SSFC_VALUES || c.i2Class == SSFC_VALUE) {
    // A non-zero alternative count replaces the ordinary items altogether; the two lists are not
    // joined.
    const bool alternative = r.word(c.def + kColAltItemCount) != 0;
    count = r.word(c.def + (alternative ? kColAltItemCount : kColItemCount));
    at = r.word(c.def + (alternative ? kColAltItems : kColItems));
    items.first = r.word(c.def + kColFirstItem);
    for (INT2 i = 0; i < count; ++i) {
      std::string text = mClgRecordPoolText(r, r.word(c.def + at + i));
      // A value list ends at its first empty text, even when count is larger. The list class below
      // keeps empty texts, so positions there match the record.
      if (text.empty()) break;
      items.texts.push_back(std::move(text));
    }
    return items;
  }
  for (INT2 i = 0; i < count; ++i) items.texts.push_back(mClgRecordPoolText(r, r.word(c.def + at + i)));
  return items;
}

INT4 mClgForEachColumn(const ClgTable& t) {
  for (size_t c = 0; c < t.columns.size(); ++c)
    if (t.columns[c].i2Class != SSFC_HANDLES && (t.columns[c].u2Flags & kColForEach)) return static_cast<INT4>(c);
  return -1;
}

std::string mClgCellTextOf(const ClgTable& t, INT4 column, INT4 row) {
  if (column < 0 || static_cast<size_t>(column) >= t.columns.size() || row < 1) return "";
  const ClgTableColumn& c = t.columns[column];
  const UINT4 i = static_cast<UINT4>(row - 1);
  // The row count limits the shared kinds as well: one value over 3 rows reads as empty in row 4.
  if (i >= c.u4RowCt) return "";
  switch (c.i2Storage) {
    case STORE_EMPTY: return "";
    // With 3 values, row 5 has i = 4 and shows the value at index 1.
    case STORE_CYCLE: return c.cells.empty() ? "" : c.cells[i % c.cells.size()];
    case STORE_WORKSHEET: return WorksheetCell(c.worksheetColumn, i);
    case STORE_CELLS: return i < c.cells.size() ? c.cells[i] : "";
    case STORE_ONE: return c.cells.empty() ? "" : c.cells[0];
    default: Inconsistent("storage holds texts", __LINE__); return "";
  }
}

void mClgGetCellText(INT4 column, INT4 row, std::string& buffer) {
  const ClgTable* t = mClgActiveTable();
  buffer = t ? mClgCellTextOf(*t, column, row) : "";
}

void mClgColumnDefaultText(const ClgTableColumn& c, INT4 item, std::string& buffer) {
  // Clearing first means that item -2, an invalid item and one past the list all give the empty
  // text.
  buffer.clear();
  if (item == -2) return;
  if (item == -1) {
    buffer = "Auto";
    return;
  }
  if (item < 0) {
    Inconsistent("item >= -2", __LINE__);
    return;
  }
  const ClgColumnItems items = mClgColumnItems(c);
  if (static_cast<size_t>(item) < items.texts.size()) buffer = ShownItem(items.texts[item], (c.u2Flags & kColSkipLeading) != 0);
}

// Sets number only when it returns true. Outer blanks are ignored and the text is compared with
// the shown form, so " red " matches the item "&Red".
bool mClgMatchKeyword(const ClgTableColumn& c, const std::string& text, INT4& number) {
  if ((c.u2Flags & kColNoMatch) || text.empty()) return false;
  const size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  const std::string typed = text.substr(b, text.find_last_not_of(' ') - b + 1);
  const ClgColumnItems items = mClgColumnItems(c);
  for (size_t i = 0; i < items.texts.size(); ++i) {
    if (!mClgEqualNoCase(ShownItem(items.texts[i], (c.u2Flags & kColSkipLeading) != 0), typed)) continue;
    number = static_cast<INT4>(i) + items.first;
    // Applied after items.first is added: 0 to 3 become 10 to 13, and anything higher becomes 2.
    if (c.u2Flags & kColMapFirstFour) number = number <= 3 ? number + 10 : 2;
    return true;
  }
  if (c.u2Flags & kColFonts) {
    const INT4 p = mTrueTypeFonts().mGetTrueTypePosition(typed);
    if (p >= 0) {
      // Fonts are numbered after the items: with first = 1 and 2 items, the font at position 0
      // gets 3.
      number = items.first + p + static_cast<INT4>(items.texts.size());
      return true;
    }
  }
  return false;
}

// Tries the keywords, then "Auto", then the filter. Without a filter an unmatched text, the empty
// one included, shows a message and selects the whole text.
bool mClgCheckValue(INT4 column, const std::string& text, const ClgTableColumn& c, INT4& selStart, INT4& selLen) {
  (void)column;
  INT4 number = 0;
  if (mClgMatchKeyword(c, text, number)) return true;
  if (c.record.word(c.def + kColDefaultItem) == -1 && mClgEqualNoCase(text, "Auto")) return true;
  if (!c.hasFilter) {
    mClgTableMessage(kTblMsgNotKeyword, -1, -1);
    selStart = 0;
    selLen = 32767;
    return false;
  }
  std::string scanned = text;
  INT4 count = 0;
  return mClgCheckText(c.filter, scanned, false, selStart, selLen, count) == 0;
}

bool mClgCellEmpty(const ClgTableColumn& c, INT4 row) {
  if (row < 1 || static_cast<UINT4>(row) > c.u4RowCt) return true;
  // Cycles, worksheet references and single values fill every row within the count, whatever their
  // text.
  if (c.i2Storage != STORE_CELLS) return false;
  const size_t i = static_cast<size_t>(row - 1);
  const std::string& cell = i < c.cells.size() ? c.cells[i] : std::string();
  // Blanks are content in a text column but count as empty in other classes.
  return c.i2Class == SSFC_TEXT ? cell.empty() : Blank(cell);
}

bool mClgRowEmpty(INT4 row) {
  const ClgTable* t = mClgActiveTable();
  if (t == nullptr) return true;
  // Column 0 is not looked at, here or in the companion, so a row with only that cell filled is
  // empty.
  for (size_t c = 1; c < t->columns.size(); ++c)
    if (t->columns[c].i2Class != SSFC_HANDLES && !mClgCellEmpty(t->columns[c], row + 1)) return false;
  if (const ClgTable* companion = mClgTableRecord(mClgCompanionTable(*t)))
    for (size_t c = 1; c < companion->columns.size(); ++c)
      if (!mClgCellEmpty(companion->columns[c], row + 1)) return false;
  return true;
}

// Wider than mClgCellEmpty: "Auto" counts as unset, and a single value is examined too, at index 0
// for every row.
bool mClgCellUnset(const ClgTableColumn& c, INT4 row) {
  if (row < 1 || static_cast<UINT4>(row) > c.u4RowCt) return true;
  if (c.i2Storage != STORE_CELLS && c.i2Storage != STORE_ONE) return false;
  const size_t i = c.i2Storage == STORE_ONE ? 0 : static_cast<size_t>(row - 1);
  const std::string& cell = i < c.cells.size() ? c.cells[i] : std::string();
  if (c.i2Class == SSFC_TEXT) return cell.empty() || mClgEqualNoCase(cell, "Auto");
  return mClgEqualNoCase(cell, "Auto") || Blank(cell);
}

// A default item of -2 makes the empty text the default.
bool mClgCellIsDefault(const ClgTableColumn& c, const std::string& text) {
  std::string def;
  mClgColumnDefaultText(c, c.record.word(c.def + kColDefaultItem), def);
  return mClgEqualNoCase(text, def);
}

bool mClgCellDefaultOrEmpty(const ClgTableColumn& c, const std::string& text) {
  if (c.i2Class == SSFC_TEXT) return text.empty() || mClgCellIsDefault(c, text);
  return mClgCellIsDefault(c, text) || Blank(text);
}

void mClgFillDefaultCells(UINT4 hTable, INT4 firstRow, INT4 lastRow) {
  ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) return;
  // mClgSetCell writes to the active table, so this one is selected for the loop and released by
  // the matching call at the end.
  mClgSelectTable(hTable, 1);
  const INT2 count = t->boxWord(kTblDefaultCount), at = t->boxWord(kTblDefaults);
  for (INT2 e = 0; e < count; ++e) {
    // Entries are three words each, row, column and item: entry 2 starts at word at + 6.
    const INT2 row = t->record.word(t->box + at + 3 * e), column = t->record.word(t->box + at + 3 * e + 1);
    const INT2 item = t->record.word(t->box + at + 3 * e + 2);
    if (row < firstRow || row > lastRow || column < 0 || static_cast<size_t>(column) >= t->columns.size()) continue;
    std::string text;
    mClgColumnDefaultText(t->columns[column], item, text);
    INT4 s = 0, l = 0;
    // Entry rows start at 0 and cell rows at 1, hence row + 1.
    mClgSetCell(column, text, true, row + 1, s, l);
  }
  mClgSelectTable(hTable, 0);
}

// Returns 0 for no handle; table handles are numbered from 1.
UINT4 mClgGetRowHandle(INT4 column, INT4 row) {
  const ClgTable* t = mClgActiveTable();
  if (t == nullptr || column < 0 || static_cast<size_t>(column) >= t->columns.size() || row < 0) return 0;
  const ClgTableColumn& c = t->columns[column];
  if (c.i2Storage != STORE_HANDLES || static_cast<UINT4>(row) >= c.u4RowCt) return 0;
  return static_cast<size_t>(row) < c.handles.size() ? c.handles[row] : 0;
}

INT4 mClgSetRowHandle(INT4 column, INT4 row, UINT4 handle) {
  ClgTable* t = mClgActiveTable();
  if (t == nullptr || column < 0 || static_cast<size_t>(column) >= t->columns.size() || row < 0) return 0;
  ClgTableColumn& c = t->columns[column];
  if (c.i2Class != SSFC_HANDLES || (c.i2Storage != STORE_EMPTY && c.i2Storage != STORE_HANDLES)) {
    Inconsistent("handle column", __LINE__);
    return 0;
  }
  // The first handle stored turns an empty column into a handle column.
  c.i2Storage = STORE_HANDLES;
  // Skipped rows get handle 0: storing at row 3 of an empty column makes 4 entries, the first
  // three 0.
  if (c.handles.size() < static_cast<size_t>(row) + 1) c.handles.resize(static_cast<size_t>(row) + 1, 0);
  c.handles[row] = handle;
  // The count only grows here, so storing 0 clears a handle but keeps its row.
  c.u4RowCt = std::max(c.u4RowCt, static_cast<UINT4>(row) + 1);
  return 1;
}
