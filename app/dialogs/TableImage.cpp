// The stored image of the table book (see TableImage.h).
#include "dialogs/TableImage.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "dialogs/DataDisplayRows.h"
#include "dialogs/GroupLabels.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TextBoxItems.h"

using clg::RecordView;

namespace {

constexpr INT4 kHeader = 7;            // N, T, C, graphs, points, cycling flag, K
constexpr INT4 kTableHeader = 6;       // rows, saved values, columns, two time-scale words, parent
constexpr INT4 kMostRows = 1000000;    // more rows than any table holds: a damaged image

// Writing ----------------------------------------------------------------------------

class Writer {
 public:
  explicit Writer(ClgTableImage& image) : image_(image) {}
  // Returns the index of the value just written, which is how records refer to one another.
  INT4 put(INT4 value) {
    image_.integers.push_back(value);
    return static_cast<INT4>(image_.integers.size()) - 1;
  }
  // Holds zeros until set fills them in; used where values are known only after later parts have
  // been written.
  INT4 reserve(INT4 count) {
    const INT4 at = static_cast<INT4>(image_.integers.size());
    image_.integers.resize(image_.integers.size() + static_cast<size_t>(count), 0);
    return at;
  }
  void set(INT4 at, INT4 value) { image_.integers[static_cast<size_t>(at)] = value; }
  // Returns the text's offset. The closing NUL is what Reader::text looks for.
  INT4 text(const std::string& s) {
    const INT4 at = static_cast<INT4>(image_.texts.size());
    image_.texts.insert(image_.texts.end(), s.begin(), s.end());
    image_.texts.push_back('\0');
    return at;
  }
  // No terminator is added, so the caller has to store the size as well.
  INT4 raw(const std::vector<char>& block) {
    const INT4 at = static_cast<INT4>(image_.texts.size());
    image_.texts.insert(image_.texts.end(), block.begin(), block.end());
    return at;
  }

 private:
  ClgTableImage& image_;
};

// The position of a table in the list (-1 for none).
INT4 DirectoryIndex(UINT4 hTable) {
  // Handles are saved as list positions, because a restore creates the tables anew with new
  // handles. Reading turns a position back through the list of created tables, which has the same
  // order.
  const auto& list = mClgTableBook().list;
  for (size_t i = 0; i < list.size(); ++i)
    if (hTable != 0 && list[i].hTable == hTable) return static_cast<INT4>(i);
  return -1;
}

// Each record starts with storage kind, row count and changed flag; what follows depends on the
// kind. ReadColumn reads the same positions, so a change here needs one there.
INT4 WriteColumn(Writer& w, const ClgTableColumn& c) {
  const INT4 at = w.put(c.i2Storage);
  w.put(static_cast<INT4>(c.u4RowCt));
  w.put(c.changed ? 1 : 0);
  // Missing cells are written as empty texts, so the number of texts agrees with the count stored
  // beside them.
  auto cell = [&c](size_t i) { return i < c.cells.size() ? c.cells[i] : std::string(); };
  switch (c.i2Storage) {
    case STORE_CYCLE: {
      w.put(static_cast<INT4>(c.cells.size()));
      const INT4 first = static_cast<INT4>(w.text(cell(0)));
      // The texts lie one after another, so the offset of the first and the count are enough to
      // find them all.
      for (size_t i = 1; i < c.cells.size(); ++i) w.text(c.cells[i]);
      w.put(first);
      break;
    }
    case STORE_WORKSHEET:
      w.put(c.worksheetColumn);
      w.put(w.text(cell(0)));
      break;
    case STORE_CELLS: {
      // One text is written even without rows, which gives the record a valid offset to store. The
      // count comes from the row count in the record's second word.
      const INT4 first = c.u4RowCt > 0 ? w.text(cell(0)) : w.text("");
      for (size_t i = 1; i < c.u4RowCt; ++i) w.text(cell(i));
      w.put(first);
      break;
    }
    case STORE_ONE: w.put(w.text(cell(0))); break;
    case STORE_HANDLES:
      w.put(static_cast<INT4>(c.u4RowCt));
      for (size_t i = 0; i < c.u4RowCt; ++i) w.put(DirectoryIndex(i < c.handles.size() ? c.handles[i] : 0));
      break;
    case STORE_GROUPLABELS:
      // Only the grouping columns: their distinct values are listed again on restore.
      w.put(static_cast<INT4>(c.u4RowCt));
      w.put(static_cast<INT4>(c.groupLabels.size()));
      for (const ColumnDistinctValues& g : c.groupLabels) w.put(g.column);
      break;
    default: break;
  }
  return at;
}

// Returns where the table's header starts. After the header comes one word for each column with
// the position of its record.
INT4 WriteTable(Writer& w, UINT4 hTable) {
  const ClgTableReading reading(hTable);
  const ClgTable& t = *mClgTableRecord(hTable);
  // Reserved first, since the column records and saved values are appended behind it and their
  // positions are not yet known.
  const INT4 at = w.reserve(kTableHeader + static_cast<INT4>(t.columns.size()));
  for (size_t k = 0; k < t.columns.size(); ++k) w.set(at + kTableHeader + static_cast<INT4>(k), WriteColumn(w, t.columns[k]));
  // Stays -1 when there are no saved values, which ReadTable takes as nothing to read.
  INT4 status = -1;
  if (!t.statusValues.empty()) {
    status = w.put(static_cast<INT4>(t.statusValues.size()));
    w.put(t.statusFirstBox);
    w.put(t.statusDialog);
    std::vector<char> block;
    for (UINT2 v : t.statusValues) {
      // Each value takes two bytes, low byte first, and the texts follow in the same block; the
      // stored count tells where they begin.
      block.push_back(static_cast<char>(v & 0xFF));
      block.push_back(static_cast<char>(v >> 8));
    }
    block.insert(block.end(), t.statusTexts.begin(), t.statusTexts.end());
    w.put(static_cast<INT4>(block.size()));
    w.put(w.raw(block));
  }
  // The order must match the header indexes used in ReadTable.
  const INT4 header[kTableHeader] = {static_cast<INT4>(t.u4RowCt), status, static_cast<INT4>(t.columns.size()),
                                     t.timeScaleKind, t.timeScaleSubKind, static_cast<INT4>(t.parentRow)};
  for (INT4 i = 0; i < kTableHeader; ++i) w.set(at + i, header[i]);
  return at;
}

// Reading ----------------------------------------------------------------------------

// Every read of the image is checked against the integers and texts it has.
class Reader {
 public:
  explicit Reader(const ClgTableImage& image) : image_(image) {}
  // An index outside the image gives no value instead of reading past the end, so callers can
  // follow stored positions before they have been checked.
  std::optional<INT4> at(INT4 index) const {
    if (index < 0 || static_cast<size_t>(index) >= image_.integers.size()) return std::nullopt;
    return image_.integers[static_cast<size_t>(index)];
  }
  // The NUL-ended text at an offset; none when it does not end inside the texts.
  std::optional<std::string> text(INT4 offset) const {
    if (offset < 0 || static_cast<size_t>(offset) >= image_.texts.size()) return std::nullopt;
    const char* begin = image_.texts.data() + offset;
    const void* end = std::memchr(begin, '\0', image_.texts.size() - static_cast<size_t>(offset));
    if (end == nullptr) return std::nullopt;
    return std::string(begin, static_cast<const char*>(end));
  }
  // count consecutive texts from an offset.
  bool texts(INT4 offset, INT4 count, std::vector<std::string>& out) const {
    out.clear();
    // Each text takes at least its NUL, so a count above the number of characters cannot be right.
    if (count < 0 || static_cast<size_t>(count) > image_.texts.size()) return false;
    for (INT4 i = 0; i < count; ++i) {
      const std::optional<std::string> s = text(offset);
      if (!s) return false;
      // Steps over the text and its NUL: "ab" at offset 0 puts the next text at offset 3.
      offset += static_cast<INT4>(s->size()) + 1;
      out.push_back(*s);
    }
    return true;
  }
  bool block(INT4 offset, INT4 size, std::vector<char>& out) const {
    // Added as size_t, so that two large INT4 values do not overflow in the sum.
    if (offset < 0 || size < 0 || static_cast<size_t>(offset) + static_cast<size_t>(size) > image_.texts.size()) return false;
    out.assign(image_.texts.begin() + offset, image_.texts.begin() + offset + size);
    return true;
  }

 private:
  const ClgTableImage& image_;
};

// Whether a value still passes the column's check, without a message.
bool StillValid(const ClgTableColumn& c, const std::string& text) {
  INT4 number = 0;
  // Empty cells and the column's keywords pass without a filter.
  if (text.empty() || mClgMatchKeyword(c, text, number)) return true;
  if (c.record.word(c.def + kColDefaultItem) == -1 && mClgEqualNoCase(text, "Auto")) return true;
  if (!c.hasFilter) return false;
  std::string scanned = text;
  INT4 start = 0, length = 0, count = 0;
  // Checked on a copy, because the check takes a text it can change.
  return mClgCheckText(c.filter, scanned, true, start, length, count) == 0;
}

// A table that does not fit is dropped and the rest of the image is still used; damage gives up
// the whole image.
enum class ColumnRead { kFits, kDoesNotFit, kDamaged };

// Group labels fit while the owning data-display row names the same grouping columns
// and their distinct values still make as many groups as the table has rows; the
// labels are then listed again.
bool GroupsStillFit(const ClgTable& t, ClgTableColumn& c, const std::vector<UINT2>& stored) {
  const ClgTable* d = mClgTableRecord(mClgTableBook().dataDisplay);
  // The parent row must exist in the data display. That table's rows and cells are read here, so
  // its own record has to be restored before this one.
  if (d == nullptr || d->columns.size() <= kClgGroupingColumn || t.parentRow >= d->u4RowCt) return false;
  std::vector<UINT2> columns;
  const std::string cell = mClgCellTextOf(*d, kClgGroupingColumn, static_cast<INT4>(t.parentRow) + 1);
  if (!mClgGroupingColumns(d->columns[kClgGroupingColumn], cell, columns) || columns != stored) return false;
  UINT4 groups = 0;
  // t.u4RowCt must already hold the stored count, which ReadTable sets before it reads the
  // columns.
  return mClgTakeGroupLabels(c, columns, groups) && groups == t.u4RowCt;
}

// Fills a column of a newly created table from its record. Each position, count and offset comes
// from the image and is checked before it is used.
ColumnRead ReadColumn(const Reader& r, INT4 at, const ClgTable& t, ClgTableColumn& c, const std::vector<UINT4>& created) {
  const auto kind = r.at(at), rows = r.at(at + 1), changed = r.at(at + 2);
  if (!kind || !rows || !changed || *kind < STORE_EMPTY || *kind > STORE_POINTNUMBERS || *rows < 0 || *rows > kMostRows)
    return ColumnRead::kDamaged;
  c.i2Storage = *kind;
  c.u4RowCt = static_cast<UINT4>(*rows);
  c.changed = *changed != 0;
  c.cells.clear();
  c.handles.clear();
  switch (*kind) {
    case STORE_CYCLE: {
      const auto n = r.at(at + 3), first = r.at(at + 4);
      if (!n || !first || !r.texts(*first, *n, c.cells)) return ColumnRead::kDamaged;
      // The values must still suit the dialog as it is now, for instance after worksheet columns
      // have changed. Damage has already been ruled out at this point.
      for (const std::string& v : c.cells)
        if (!StillValid(c, v)) return ColumnRead::kDoesNotFit;
      return ColumnRead::kFits;
    }
    case STORE_WORKSHEET: {
      const auto column = r.at(at + 3), offset = r.at(at + 4);
      const std::optional<std::string> text = offset ? r.text(*offset) : std::nullopt;
      if (!column || !text || *column < 0 || *column > 0xFFFF) return ColumnRead::kDamaged;
      c.worksheetColumn = static_cast<UINT2>(*column);
      c.cells.push_back(*text);
      return StillValid(c, *text) ? ColumnRead::kFits : ColumnRead::kDoesNotFit;
    }
    // These texts are not checked against the column here; for the graph variables
    // RevalidateGraphVariables does so later.
    case STORE_CELLS: {
      const auto first = r.at(at + 3);
      return first && r.texts(*first, *rows, c.cells) ? ColumnRead::kFits : ColumnRead::kDamaged;
    }
    case STORE_ONE: {
      const auto offset = r.at(at + 3);
      const std::optional<std::string> text = offset ? r.text(*offset) : std::nullopt;
      if (!text) return ColumnRead::kDamaged;
      c.cells.push_back(*text);
      return ColumnRead::kFits;
    }
    case STORE_HANDLES: {
      const auto count = r.at(at + 3);
      // The count repeats the row count, and a difference between the two means a damaged record.
      if (!count || *count != *rows) return ColumnRead::kDamaged;
      for (INT4 i = 0; i < *count; ++i) {
        const auto index = r.at(at + 4 + i);
        if (!index || *index < -1 || *index >= static_cast<INT4>(created.size())) return ColumnRead::kDamaged;
        // Position -1 means no table and becomes handle 0. All tables exist by now, so a row can
        // refer to one whose record comes later.
        c.handles.push_back(*index < 0 ? 0 : created[static_cast<size_t>(*index)]);
      }
      return ColumnRead::kFits;
    }
    case STORE_GROUPLABELS: {
      const auto count = r.at(at + 3), groups = r.at(at + 4);
      if (!count || !groups || *count != *rows || *groups < 0 || *groups > static_cast<INT4>(kMostGroupingColumns))
        return ColumnRead::kDamaged;
      std::vector<UINT2> stored;
      for (INT4 i = 0; i < *groups; ++i) {
        const auto column = r.at(at + 5 + i);
        if (!column || *column < 1 || *column > 0xFFFF) return ColumnRead::kDamaged;
        stored.push_back(static_cast<UINT2>(*column));
      }
      return GroupsStillFit(t, c, stored) ? ColumnRead::kFits : ColumnRead::kDoesNotFit;
    }
    // Point rows fit only the present points.
    case STORE_POINTNUMBERS:
      return static_cast<INT4>(t.u4RowCt) == mClgTableBook().pointCount ? ColumnRead::kFits : ColumnRead::kDoesNotFit;
    default: return ColumnRead::kFits;
  }
}

// Restores one table from its record; kDamaged stops the restore.
ColumnRead ReadTable(const Reader& r, INT4 at, UINT4 hTable, const std::vector<UINT4>& created) {
  ClgTable& t = *mClgTableRecord(hTable);
  INT4 header[kTableHeader] = {};
  // The whole header is read and checked before the table is changed.
  for (INT4 i = 0; i < kTableHeader; ++i) {
    const auto v = r.at(at + i);
    if (!v) return ColumnRead::kDamaged;
    header[i] = *v;
  }
  // The column count comes from the dialog's record when the table is created, so a different
  // stored count means that the image does not belong to it.
  if (header[0] < 0 || header[0] > kMostRows || header[2] != static_cast<INT4>(t.columns.size()) || header[3] < 0 ||
      header[3] > 0xFFFF || header[4] < 0 || header[4] > 0xFFFF || header[5] < 0 || header[5] > kMostRows)
    return ColumnRead::kDamaged;
  const ClgTableReading reading(hTable);
  // Set before the columns are read, because group labels and point rows are compared with this
  // count.
  t.u4RowCt = static_cast<UINT4>(header[0]);
  t.rowsShown = std::max(t.rowsShown, t.u4RowCt);
  t.timeScaleKind = static_cast<UINT2>(header[3]);
  t.timeScaleSubKind = static_cast<UINT2>(header[4]);
  t.parentRow = static_cast<UINT4>(header[5]);
  ColumnRead result = ColumnRead::kFits;
  for (size_t k = 0; k < t.columns.size(); ++k) {
    const auto column = r.at(at + kTableHeader + static_cast<INT4>(k));
    if (!column) return ColumnRead::kDamaged;
    const ColumnRead read = ReadColumn(r, *column, t, t.columns[k], created);
    if (read == ColumnRead::kDamaged) return read;
    // Reading goes on after a column that does not fit, so that damage in a later column is still
    // found.
    if (read == ColumnRead::kDoesNotFit) result = read;
  }
  // A negative position means that no values were saved for this table.
  if (header[1] >= 0) {
    const auto count = r.at(header[1]), first = r.at(header[1] + 1), dialog = r.at(header[1] + 2);
    const auto size = r.at(header[1] + 3), offset = r.at(header[1] + 4);
    std::vector<char> raw;
    // The block must hold at least two bytes for each value; what is left over belongs to the
    // texts.
    if (!count || !first || !dialog || !size || !offset || *count < 0 || *count > 0xFFFF || *first < 0 ||
        *first > 0xFFFF || *dialog < 0 || *dialog > 0xFFFF || *size < 2 * *count || !r.block(*offset, *size, raw))
      return ColumnRead::kDamaged;
    // Two zero bytes that the image does not store go in front of the saved block before it is
    // handed over.
    std::vector<uint8_t> block(2, 0);
    block.insert(block.end(), raw.begin(), raw.end());
    mClgTakeTableStatus(hTable, block, static_cast<UINT2>(*first), static_cast<UINT2>(*count), static_cast<UINT2>(*dialog));
    // A saved text offset outside the texts would read past them later.
    for (UINT2 v : t.statusValues)
      if (v > t.statusTexts.size()) return ColumnRead::kDamaged;
  }
  return result;
}

// The data-display row of a dropped attribute table starts again for each "Graph".
void RevertRow(UINT4 parentRow) {
  const UINT4 hDisplay = mClgTableBook().dataDisplay;
  ClgTable* display = mClgTableRecord(hDisplay);
  // A parent row outside the data display owns nothing there to revert.
  if (display == nullptr || parentRow >= display->u4RowCt) return;
  // mClgSetCell writes to the active table, so the data display is opened and selected for the
  // edit, then released in reverse order.
  mClgOpenTable(hDisplay);
  mClgSelectTable(hDisplay, 1);
  // The handle goes first: mClgSetCell discards the row's attribute table through it and would
  // otherwise delete the dropped table a second time.
  mClgSetRowHandle(static_cast<INT4>(display->columns.size()) - 1, static_cast<INT4>(parentRow), 0);
  INT4 start = 0, length = 0;
  mClgSetCell(3, "", false, static_cast<INT4>(parentRow) + 1, start, length);
  mClgSetCell(2, "Graph", false, static_cast<INT4>(parentRow) + 1, start, length);
  mClgSelectTable(hDisplay, 0);
  mClgCloseTable(hDisplay, 1);
}

// Cells of the graph variables that no longer pass their check are cleared, and the
// graphs and points counted again.
void RevalidateGraphVariables() {
  const UINT4 h = mClgTableBook().graphVariables;
  ClgTable* t = mClgTableRecord(h);
  if (t == nullptr) return;
  mClgOpenTable(h);
  mClgSelectTable(h, 1);
  // Stands while the cells are being cleared and must be reset before the final count.
  mClgTableBook().revalidating = true;
  // Rows are walked from the last to the first, because clearing the last row can shorten the
  // table; walking down, the next row still lies within it.
  for (size_t k = 1; k < t->columns.size(); ++k)
    for (UINT4 row = t->u4RowCt; row >= 1; --row) {
      const std::string text = mClgCellTextOf(*t, static_cast<INT4>(k), static_cast<INT4>(row));
      if (!text.empty() && !StillValid(t->columns[k], text)) {
        INT4 start = 0, length = 0;
        // The check is skipped, as an empty text is written.
        mClgSetCell(static_cast<INT4>(k), "", true, static_cast<INT4>(row), start, length);
      }
    }
  mClgTableBook().revalidating = false;
  mClgRecountGraphs(false, -1);
  mClgSelectTable(h, 0);
  mClgCloseTable(h, 1);
}

// Works in two passes, first creating all tables and then filling them. It changes the book as it
// goes, so after a false result the caller has to clear what was built.
bool Restore(const RecordView& record, const ClgTableImage& image) {
  const Reader r(image);
  const auto n = r.at(0), t = r.at(1), c = r.at(2), graphs = r.at(3), points = r.at(4), flag = r.at(5), k = r.at(6);
  if (!n || !t || !c || !graphs || !points || !flag || !k) return false;
  // Both stored sizes must agree with the image, and the header, count boxes and directory must
  // lie inside it: one count box and two tables need 7 + 2 + 4 = 13 integers. The unchecked reads
  // of those parts below depend on this.
  if (*n != static_cast<INT4>(image.integers.size()) || *t != static_cast<INT4>(image.texts.size()) || *c < 0 ||
      *k < 0 || static_cast<long long>(kHeader) + 2LL * *k + 2LL * *c > *n)
    return false;
  ClgTableBook& book = mClgTableBook();
  for (INT4 i = 0; i < *k; ++i) {
    book.countBoxes.push_back(*r.at(kHeader + i));
    book.countBoxCounts.push_back(*r.at(kHeader + *k + i));
  }
  book.countBoxesExist = *k > 0;
  const INT4 directory = kHeader + 2 * *k;
  const long boxTable = record.word(clg::kHdrBoxTable);
  std::vector<UINT4> created;
  // All tables are created before any is read, so that stored positions can be turned into handles
  // whatever the order.
  for (INT4 i = 0; i < *c; ++i) {
    const INT4 box = *r.at(directory + 2 * i + 1);
    // The box number must exist in the dialog's record and still be a table box there; otherwise
    // the image does not match the dialog.
    if (box < 0 || box >= record.word(boxTable)) return false;
    const long at = record.word(boxTable + 1 + box);
    if (record.word(at + clg::kBoxKind) != clg::CLG_TABLE) return false;
    const UINT4 h = mClgCreateTable(record, at, static_cast<UINT2>(box));
    if (h == 0) return false;
    created.push_back(h);
  }
  // The counts must be in place before the tables are read, as point rows are compared with
  // pointCount.
  book.graphCount = static_cast<INT2>(*graphs);
  book.pointCount = *points;
  book.cycleByGraph = *flag != 0;
  // Tables that do not fit are collected and deleted only after all have been read, since each
  // deletion also edits the data display.
  std::vector<UINT4> dropped;
  for (INT4 i = 0; i < *c; ++i) {
    const ColumnRead read = ReadTable(r, *r.at(directory + 2 * i), created[static_cast<size_t>(i)], created);
    if (read == ColumnRead::kDamaged) return false;
    if (read == ColumnRead::kDoesNotFit) dropped.push_back(created[static_cast<size_t>(i)]);
  }
  for (UINT4 h : dropped) {
    const ClgTable* t = mClgTableRecord(h);
    if (t == nullptr) continue;  // gone with the data-display table that held it
    // Copied now, because the table's record is not to be used once it has been deleted.
    const UINT4 parent = t->parentRow;
    mClgDeleteTable(h);
    RevertRow(parent);
  }
  // Comes last, when the stored cells are in place, and brings the graph and point counts in line
  // with what is left.
  RevalidateGraphVariables();
  return true;
}

}  // namespace

bool mClgSaveTables(ClgTableImage& image) {
  image = ClgTableImage{};
  const ClgTableBook& book = mClgTableBook();
  if (book.list.empty()) return false;
  Writer w(image);
  // The first two integers are the sizes of the two parts. They are written as -1 and set at the
  // end, when the sizes are known.
  w.put(-1);
  w.put(-1);
  w.put(static_cast<INT4>(book.list.size()));
  w.put(static_cast<INT2>(book.graphCount));
  w.put(book.pointCount);
  w.put(book.cycleByGraph ? 1 : 0);
  w.put(static_cast<INT4>(book.countBoxes.size()));
  for (INT4 b : book.countBoxes) w.put(b);
  for (INT4 count : book.countBoxCounts) w.put(count);
  // Two integers for each table: the position of its record and its box number. Restore reads them
  // in the same order.
  const INT4 directory = w.reserve(2 * static_cast<INT4>(book.list.size()));
  const std::vector<ClgTableBook::Entry> list = book.list;
  for (size_t i = 0; i < list.size(); ++i) {
    w.set(directory + 2 * static_cast<INT4>(i), WriteTable(w, list[i].hTable));
    w.set(directory + 2 * static_cast<INT4>(i) + 1, list[i].box);
  }
  // Nothing may be added to the image after this, or the stored sizes would no longer agree with
  // it.
  w.set(0, static_cast<INT4>(image.integers.size()));
  w.set(1, static_cast<INT4>(image.texts.size()));
  return true;
}

bool mClgRestoreTables(const RecordView& record, const ClgTableImage& image) {
  // A restore works only on an empty book and leaves existing tables untouched.
  if (!mClgTableBook().list.empty()) return false;
  if (Restore(record, image)) return true;
  // A failed restore may have created tables and set counts already, so the tables are freed and
  // the book starts afresh.
  mClgFreeAllTables();
  mClgTableBook() = ClgTableBook{};
  return false;
}

// Integers first, four bytes each with the low byte first, then the texts: 258 is written as 2, 1,
// 0, 0. The order does not depend on the machine.
std::vector<uint8_t> mClgImageBytes(const ClgTableImage& image) {
  std::vector<uint8_t> bytes;
  bytes.reserve(image.integers.size() * 4 + image.texts.size());
  for (INT4 v : image.integers) {
    const UINT4 u = static_cast<UINT4>(v);
    for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<uint8_t>((u >> s) & 0xFF));
  }
  bytes.insert(bytes.end(), image.texts.begin(), image.texts.end());
  return bytes;
}

bool mClgImageFromBytes(const std::vector<uint8_t>& bytes, ClgTableImage& image) {
  image = ClgTableImage{};
  auto integer = [&bytes](size_t i) {
    UINT4 u = 0;
    for (int s = 0; s < 4; ++s) u |= static_cast<UINT4>(bytes[4 * i + static_cast<size_t>(s)]) << (8 * s);
    return static_cast<INT4>(u);
  };
  // The two sizes take eight bytes and have to be there before they can be read.
  if (bytes.size() < 8) return false;
  const INT4 n = integer(0), t = integer(1);
  // The sizes must account for the bytes exactly: 10 integers and 5 characters need 45 bytes. A
  // file cut short or with something added is refused.
  if (n < 2 || t < 0 || static_cast<size_t>(n) > bytes.size() / 4 ||
      static_cast<size_t>(n) * 4 + static_cast<size_t>(t) != bytes.size())
    return false;
  for (INT4 i = 0; i < n; ++i) image.integers.push_back(integer(static_cast<size_t>(i)));
  image.texts.assign(bytes.begin() + 4L * n, bytes.end());
  return true;
}
