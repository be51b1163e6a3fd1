// The attribute sub-dialog of a data-display row (see AttributeDialogs.h).
#include "dialogs/AttributeDialogs.h"

#include <algorithm>
#include <string>

#include "dialogs/ClgRecord.h"
#include "dialogs/DataDisplayRows.h"
#include "dialogs/GroupLabels.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableCells.h"
#include "dialogs/TableMessages.h"
#include "dialogs/TextBoxItems.h"

using namespace clg;

namespace {

// Prepares the attribute sub-dialog for one data-display row. A row is first checked for
// completeness. Its attribute table is then looked up by the handle kept in the display's last
// column, or created with row labels, defaults and that handle stored back. The layout step then
// rewrites words of the dialog record itself, so the record must stay writable and keep its size
// while it is used. The table book carries the outcome to the rest of the dialog: the current
// attribute table, its box and the last edited table. The refused-table path reuses only the
// layout step.
constexpr UINT4 kMostAttributeRows = 32000;

// The box table starts with its count word, hence the 1 added; the dialog table below has no such
// word. Both give word positions, not bytes.
long BoxAt(const RecordView& r, INT4 box) { return r.word(r.word(kHdrBoxTable) + 1 + box); }
long DescriptorAt(const RecordView& r, INT4 dialog) { return r.word(r.word(kHdrDialogTable) + dialog); }

// The saved values of a sub-dialog from the record's defaults: a value per box (an
// edit box's the offset of its text), then the texts.
std::vector<uint8_t> DefaultsOf(const RecordView& r, INT4 first, INT4 last) {
  // The two leading bytes are left zero here; the box values follow directly after them.
  std::vector<uint8_t> block(2, 0);
  std::string texts;
  const long defaults = r.word(kHdrDefaults);
  // Texts start after the leading word and one word for each box of the whole record, not just
  // this sub-dialog. Defaults at word 100 with 20 boxes put them at byte 200 + 2 + 40 = 242.
  const long textsAt = 2 * defaults + 2 + 2L * r.word(r.word(kHdrBoxTable));
  for (INT4 b = first; b <= last; ++b) {
    UINT2 v = r.uword(defaults + 1 + b);
    if (r.word(BoxAt(r, b) + kBoxKind) == CLG_EDIT) {
      std::string text;
      for (size_t at = static_cast<size_t>(textsAt) + v; at < r.bytes() && r.data()[at] != 0; ++at) text += static_cast<char>(r.data()[at]);
      // The offset is rebased to the new text area: with a first text "AB" the next edit box gets
      // 3, past the two letters and the zero. The loop above also stops at the record's end.
      v = static_cast<UINT2>(texts.size());
      texts += text;
      texts += '\0';
    }
    block.push_back(static_cast<uint8_t>(v & 0xFF));
    block.push_back(static_cast<uint8_t>(v >> 8));
  }
  block.insert(block.end(), texts.begin(), texts.end());
  return block;
}

}  // namespace

// Reads the element, for-each and grouping cells of the row and tests them in a fixed order, so
// that one reason is reported at a time. A display without a grouping column is refused with no
// message from here.
bool mClgRowComplete(INT4 row) {
  const ClgTableBook& book = mClgTableBook();
  const ClgTable* d = mClgTableRecord(book.dataDisplay);
  if (d == nullptr || d->columns.size() <= kClgGroupingColumn) return false;
  const INT4 each = mClgForEachColumn(*d);
  // Column 1 stands in unless a flagged column is found; with several flagged, the last one wins.
  // The handle column is passed over. mClgEditRowAttributes repeats this search and must agree
  // with it.
  INT4 element = 1;
  for (size_t c = 0; c < d->columns.size(); ++c)
    if (d->columns[c].i2Class != SSFC_HANDLES && (d->columns[c].u2Flags & kColElement)) element = static_cast<INT4>(c);
  const std::string elementText = mClgCellTextOf(*d, element, row), eachText = mClgCellTextOf(*d, each, row);
  const std::string grouping = mClgCellTextOf(*d, kClgGroupingColumn, row);
  // The display is selected while messages and the text check run, and every branch falls through
  // to the matching call with 0 below; an early return in between would skip that.
  mClgSelectTable(book.dataDisplay, 1);
  bool complete = true;
  const bool blankGrouping = grouping.find_first_not_of(' ') == std::string::npos;
  if (elementText.empty() || eachText.empty() || (mClgEqualNoCase(eachText, "Group") && blankGrouping)) {
    mClgTableMessage(kTblMsgCompleteRow, -1, -1);
    complete = false;
  } else if (mClgEqualNoCase(eachText, "Point") && book.pointCount < 1) {
    mClgTableMessage(kTblMsgVariablesForPoints, -1, -1);
    complete = false;
  } else if (mClgEqualNoCase(eachText, "Group")) {
    // The check gets a copy, since the cell text is const; only its result of 0 counts as
    // complete.
    std::string scanned = grouping;
    INT4 start = 0, length = 0, count = 0;
    complete = mClgCheckText(d->columns[kClgGroupingColumn].filter, scanned, false, start, length, count) == 0;
  } else if (mClgEqualNoCase(eachText, "Graph") && book.graphCount == 0) {
    mClgTableMessage(kTblMsgVariablesForGraphs, -1, -1);
    complete = false;
  }
  mClgSelectTable(book.dataDisplay, 0);
  return complete;
}

// Goes from the row's element to a sub-dialog, then to a table, then to a layout. The sub-dialog
// number is filled in before the later checks, so it means something only when the result is true.
bool mClgEditRowAttributes(std::vector<uint8_t>& record, INT4 row, INT4& subDialog) {
  ClgTableBook& book = mClgTableBook();
  const UINT4 hDisplay = book.dataDisplay;
  const ClgTable* d = mClgTableRecord(hDisplay);
  if (d == nullptr || row < 1 || !mClgRowComplete(row)) return false;
  const RecordView r(record);
  INT4 element = 1;
  for (size_t c = 0; c < d->columns.size(); ++c)
    if (d->columns[c].i2Class != SSFC_HANDLES && (d->columns[c].u2Flags & kColElement)) element = static_cast<INT4>(c);
  const std::string each = mClgCellTextOf(*d, mClgForEachColumn(*d), row);
  INT4 kind = 0;
  if (!mClgElementKind(mClgCellTextOf(*d, element, row), *d, kind, subDialog)) return false;
  if (subDialog < 0 || subDialog >= r.word(kHdrDialogCount)) return false;
  const long desc = DescriptorAt(r, subDialog);
  const INT4 first = r.word(desc + kDescFirst), last = r.word(desc + kDescLast), tableBox = first + kAttributeTable;
  // The table's place is tested against the last box first, so the kind is not read from a box of
  // the next dialog.
  if (tableBox > last || r.word(BoxAt(r, tableBox) + kBoxKind) != CLG_TABLE) return false;
  const bool graphRows = mClgEqualNoCase(each, "Graph"), pointRows = mClgEqualNoCase(each, "Point");
  const bool groupRows = mClgEqualNoCase(each, "Group");
  if (!graphRows && !pointRows && !groupRows) return false;

  const INT4 handleColumn = static_cast<INT4>(d->columns.size()) - 1;
  // Rows count from 1 but handles from 0. A handle of 0, or a handle list shorter than the row,
  // means that no table exists yet.
  const UINT4 held = d->columns.back().i2Storage == STORE_HANDLES && static_cast<size_t>(row - 1) < d->columns.back().handles.size()
                         ? d->columns.back().handles[static_cast<size_t>(row - 1)]
                         : 0;
  // A new table's rows: one per graph, per point, or per group of the grouping
  // columns' distinct values. More than the sub-dialog can show is refused before
  // a table is made for them.
  ClgTableColumn labels;
  UINT4 rows = 0;
  if (held == 0) {
    std::vector<UINT2> grouping;
    if (groupRows) {
      const ClgTableColumn& cell = d->columns[kClgGroupingColumn];
      if (!mClgGroupingColumns(cell, mClgCellTextOf(*d, kClgGroupingColumn, row), grouping) ||
          !mClgTakeGroupLabels(labels, grouping, rows))
        return false;
    } else {
      // A negative count is raised to 0 before the cast; cast directly, -1 would become 4294967295
      // rows.
      rows = static_cast<UINT4>(std::max(0, graphRows ? book.graphCount : book.pointCount));
      labels.i2Storage = graphRows ? STORE_GRAPHNUMBERS : STORE_POINTNUMBERS;
    }
    if (rows > kMostAttributeRows) {
      mClgTableMessage(kTblMsgTooManyGroups, -1, -1);
      return false;
    }
  }
  UINT4 h = held;
  if (h == 0) {
    h = mClgCreateTable(r, BoxAt(r, tableBox), static_cast<UINT2>(tableBox));
    if (h == 0) return false;
    mClgSelectTable(hDisplay, 1);
    // Storing the handle is what lets the next call for this row find the same table instead of
    // making another.
    mClgSetRowHandle(handleColumn, row - 1, h);
    mClgSelectTable(hDisplay, 0);
  }
  ClgTable& t = *mClgTableRecord(h);
  mClgOpenTable(h);
  if (held == 0) {
    t.columns[0].i2Storage = labels.i2Storage;
    // Taken before the labels are moved out; the row count goes to both the label column and the
    // table so that they agree.
    t.columns[0].groupVariables = labels.groupVariables;
    t.columns[0].groupLabels = std::move(labels.groupLabels);
    t.columns[0].u4RowCt = rows;
    t.rowsShown = t.u4RowCt = rows;
    t.parentRow = static_cast<UINT4>(row - 1);
    mClgTakeTableStatus(h, DefaultsOf(r, first, last), static_cast<UINT2>(first), static_cast<UINT2>(last - first + 1),
                        static_cast<UINT2>(subDialog));
  }
  // Done for a found table too, because the record holds a single set of positions and sizes for
  // the sub-dialog, whichever row's table it shows.
  mClgLayoutAttributeDialog(record, t.u4RowCt, subDialog, t.columns[0].i2Storage, t.columns[0].groupVariables);
  if (held == 0) mClgApplyAttributeDefaults(h);
  book.currentAttribute = h;
  book.currentAttributeBox = static_cast<UINT2>(tableBox);
  mClgCloseTable(h, 1);
  // A new table's count was tested before it was made; this covers a table found again.
  if (t.u4RowCt > kMostAttributeRows) {
    mClgTableMessage(kTblMsgTooManyGroups, -1, -1);
    return false;
  }
  book.statusRefreshPending = true;
  book.lastEdited = h;
  return true;
}

void mClgLayoutAttributeDialog(std::vector<uint8_t>& record, UINT4 rows, INT4 subDialog, INT4 labelKind, INT4 groups) {
  const RecordView r(record);
  const long desc = DescriptorAt(r, subDialog);
  const INT4 f = r.word(desc + kDescFirst), last = r.word(desc + kDescLast);
  if (f + kAttributeLastBox > last) return;
  const long tableAt = BoxAt(r, f + kAttributeTable);
  const UINT4 hTable = mClgFindTable(static_cast<UINT2>(f + kAttributeTable));
  ClgTable* t = mClgTableRecord(hTable);
  if (t == nullptr) return;
  // 1. Widths: the row labels, then every column; scroll bars as the size needs.
  const INT4 labelWidth = labelKind == STORE_GROUPLABELS ? 94 * groups : 60;
  // The label width is written before the widths are summed. Two grouping columns give 188 units;
  // graph or point numbers give 60.
  SetRecordWord(record, t->columns[0].def + kColWidth, labelWidth);
  INT4 w = 1;
  for (const ClgTableColumn& c : t->columns)
    if (c.i2Class != SSFC_HANDLES) w += r.word(c.def + kColWidth);
  // More than eight rows need 17 units for the scroll bar, added before the limit of 550 is
  // tested, so it can itself bring on horizontal scrolling.
  if (rows > 8) w += 17;
  const bool horizontal = w > 550;
  w = std::min(w, 550);
  // 2. Height.
  const INT4 shown = static_cast<INT4>(std::min<UINT4>(rows, 8));
  // Three ordinary rows give 60 + 28 = 88; eight or more tall rows with horizontal scrolling give
  // 160 + 35 + 16 = 211.
  const INT4 h = shown * 20 + ((t->i2Style & TT_TALL_ROWS) ? 35 : 28) + (horizontal ? 16 : 0);
  // 3. Everything below the table moves to 20 units under it (the table's own top
  // counted, so that a table placed below its caption does not run under the buttons).
  const INT4 below = r.word(BoxAt(r, last == f + 4 ? f + 4 : f + 5) + kBoxY);
  // A table at 30 with height 88 and the next box at 100 gives a shift of 38, which puts that box
  // at 138. The shift is relative to present positions, so boxes already in place get 0.
  const INT4 s = r.word(tableAt + kBoxY) + h + 20 - below;
  for (INT4 b = f; b <= last; ++b)
    if (b != f + kAttributeTable) SetRecordWord(record, BoxAt(r, b) + kBoxY, r.word(BoxAt(r, b) + kBoxY) + s);
  // 4. The sub-dialog's size and the two boxes at its right.
  const INT4 width = std::max(w + 20, 500);
  // These two sit side by side at the right edge, 10 units apart: at width 500 and 80 units each,
  // they start at 320 and 410. The first's place counts its own width twice, so it relies on both
  // being equally wide.
  const long one = BoxAt(r, f + 1), two = BoxAt(r, f + 2);
  SetRecordWord(record, desc + kDescWidth, width);
  SetRecordWord(record, desc + kDescHeight, r.word(one + kBoxY) + r.word(one + kBoxH) + 10);
  SetRecordWord(record, one + kBoxX, width - 10 - 2 * r.word(one + kBoxW) - 10);
  SetRecordWord(record, two + kBoxX, width - 10 - r.word(two + kBoxW));
  // 5. The table box itself.
  SetRecordWord(record, tableAt + kBoxW, w);
  SetRecordWord(record, tableAt + kBoxH, h);
  SetRecordWord(record, tableAt + kTblVisibleRows, shown);
  UINT2 style = r.uword(tableAt + kTblStyle);
  // Both scroll bits are cleared first, so a table that has shrunk loses the bars it needed
  // before.
  style = static_cast<UINT2>((style & ~(1u | 64u)) | (horizontal ? 1u : 0u) | (rows > 8 ? 64u : 0u));
  SetRecordWord(record, tableAt + kTblStyle, style);
  t->i2Style = style;
}

void mClgRelayoutRefusedTable(std::vector<uint8_t>& record, INT4 box) {
  // Box numbers are narrowed to 16 bits below; without this test 65536 would look up box 0.
  if (box < 0 || box > 0xFFFF) return;
  const ClgTable* t = mClgTableRecord(mClgFindTable(static_cast<UINT2>(box)));
  if (t == nullptr || !(t->i2Style & TT_FIXED_ATTRIBUTES) || t->columns.empty()) return;
  // The attribute sub-dialog whose fourth box is the table.
  const RecordView r(record);
  for (INT4 d = 0; d < r.word(kHdrDialogCount); ++d)
    if (r.word(DescriptorAt(r, d) + kDescFirst) + 3 == box) {
      mClgLayoutAttributeDialog(record, t->u4RowCt, d, t->columns[0].i2Storage, t->columns[0].groupVariables);
      return;
    }
}
