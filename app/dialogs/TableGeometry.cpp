// The attribute table window's geometry, cut texts and type-ahead (see TableWindow.h).
#include <algorithm>
#include <cctype>

#include "dialogs/TableWindow.h"
#include "dataedit/NumberText.h"

using namespace clg;

namespace {
// Cuts toward zero: 27 scaled by 1.25 is 33.75 and gives 33. Sums of scaled parts can thus be
// smaller than the scaled sum.
INT4 Scaled(INT4 v, double f) { return static_cast<INT4>(v * f); }
UINT2 Style(const ClgTableWidget& w) { return w.record.uword(w.box + kTblStyle); }

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
// Drops each ampersand, doubled ones too: "&Red" becomes "Red".
std::string WithoutAmpersands(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '&') out += c;
  return out;
}
}  // namespace

// The record stores column positions relative to the word with the column count, hence the two
// additions. The column index is not checked here.
long mClgWidgetColumnDef(const ClgTableWidget& w, INT4 column) {
  return w.box + kTblColumnCount + w.record.word(w.box + kTblColumnPositions + column);
}
INT4 mClgWidgetColumnClass(const ClgTableWidget& w, INT4 column) { return w.record.word(mClgWidgetColumnDef(w, column) + kColClass); }
UINT2 mClgWidgetColumnFlags(const ClgTableWidget& w, INT4 column) { return w.record.uword(mClgWidgetColumnDef(w, column) + kColFlags); }
INT4 mClgTableColumnCount(const ClgTableWidget& w) { return static_cast<INT4>(w.columnWidths.size()); }

bool mClgColumnHasDropList(const ClgTableWidget& w, INT4 column) {
  const INT4 c = mClgWidgetColumnClass(w, column);
  return c == SSFC_LIST || c == SSFC_VALUES || c == SSFC_VALUE;
}
// Variable columns show a button only with flag 0x10; text, label and handle columns show none.
bool mClgColumnShowsButton(const ClgTableWidget& w, INT4 column) {
  const INT4 c = mClgWidgetColumnClass(w, column);
  if (c == SSFC_TEXT || c == SSFC_LABEL || c == SSFC_HANDLES) return false;
  return c != SSFC_VARIABLE || (mClgWidgetColumnFlags(w, column) & 0x10);
}

// Derives pixel sizes from the record and the scale. It must run before mClgPlaceTableAreas, which
// uses the column widths and the window size set here.
void mClgMeasureTableWidget(ClgTableWidget& w, INT4 vScrollWidth, INT4 hScrollHeight) {
  const ClgTableScale& s = w.scale;
  const UINT2 style = Style(w);
  w.rowHeight = Scaled(20, s.fy);
  w.margin = Scaled(3, s.fx);
  w.headerHeight = (style & kClgTableTallHeader) ? Scaled(34, s.sy) : Scaled(27, s.sy);
  // The stored columns (a data-display table's sub-table column is not shown).
  const INT4 stored = w.record.word(w.box + kTblColumnCount);
  w.columnWidths.clear();
  w.rowLabels = stored > 0 && mClgWidgetColumnClass(w, 0) == SSFC_LABEL;
  INT4 labels = 0;
  std::vector<INT4> labelPixels;
  for (size_t g = 0; g < w.labelWidths.size(); ++g) {
    labelPixels.push_back(Scaled(w.labelWidths[g], s.sx));
    // The first label part counts one unit more for the window width than for the cells. Parts 30
    // and 20 at scale 1.5 give cells of 45 + 30 = 75 but a labels total of 46 + 30 = 76.
    labels += Scaled(w.labelWidths[g] + (g == 0 ? 1 : 0), s.sx);
  }
  for (INT4 c = 0; c < stored; ++c) {
    const INT4 word = w.record.word(mClgWidgetColumnDef(w, c) + kColWidth);
    if (c == 0 && w.rowLabels) {
      INT4 cells = 0;
      for (INT4 p : labelPixels) cells += p;
      w.columnWidths.push_back(w.labelWidths.empty() ? Scaled(word, s.sx) : cells);
    } else {
      w.columnWidths.push_back(Scaled(word, s.fx));
    }
  }
  // The window's size before the frame's two pixels: the header, the rows shown and,
  // below the last row's grid line, one pixel more for the frame's bottom line (the
  // header's scaled height alone, whatever the system font, so that the frame never
  // lies on that grid line and the last row never looks cut off).
  w.height = w.headerHeight + w.record.word(w.box + kTblVisibleRows) * w.rowHeight + 2 +
             ((style & kClgTableHScroll) ? hScrollHeight : 0);
  // With a horizontal scroll bar the window keeps the box's own width, and columns may lie beyond
  // its edge; otherwise the width follows from the columns.
  if (style & kClgTableHScroll) {
    w.width = Scaled(w.record.word(w.box + kBoxW), s.fx);
  } else {
    INT4 width = 0;
    if (stored > 0) {
      const INT4 word = w.record.word(mClgWidgetColumnDef(w, 0) + kColWidth);
      // The extra unit is added before scaling. Widths 50 and 40 at scale 1 with a 17-pixel scroll
      // bar give 51 + 40 + 18 = 109.
      width = w.rowLabels ? (w.labelWidths.empty() ? Scaled(word + 1, s.sx) : labels) : Scaled(word + 1, s.fx);
    }
    for (INT4 c = 1; c < stored; ++c) width += w.columnWidths[static_cast<size_t>(c)];
    if (style & kClgTableVScroll) width += vScrollWidth + 1;
    w.width = width;
  }
}

// Also puts the view back to its start: first row, first column after the labels, nothing
// selected. Scroll position and selection from before are lost.
void mClgPlaceTableAreas(ClgTableWidget& w) {
  const INT4 left = w.rowLabels && !w.columnWidths.empty() ? w.columnWidths[0] : 0;
  w.focus = 0;
  w.pressed = 0;
  w.table = {left, 1, w.width, w.height};
  w.below = {1, w.headerHeight, w.width, w.height};
  w.whole = {0, 0, w.width, w.height - 1};
  w.cells = {left, w.headerHeight, w.width, w.height};
  w.activeColumn = w.rowLabels ? 1 : 0;
  w.activeRow = 1;
  w.firstColumn = w.rowLabels ? 1 : 0;
  w.firstRow = 1;
  // A negative column means no selection; mClgChoiceRows tests for this.
  w.selColumn = -1;
  w.selFirst = w.selLast = 0;
}

bool mClgTableCellRect(const ClgTableWidget& w, INT4 column, INT4 row, ClgTableRect& rect) {
  const INT4 count = mClgTableColumnCount(w);
  if (column < w.firstColumn || column >= count) return false;
  INT4 left = w.cells.left;
  for (INT4 c = w.firstColumn; c < column; ++c) left += w.columnWidths[static_cast<size_t>(c)];
  rect.left = left;
  rect.right = left + w.columnWidths[static_cast<size_t>(column)];
  if (row == 0) {
    rect.top = w.table.top - 1;
    rect.bottom = rect.top + w.headerHeight;
  } else {
    // With table.top 1, a header of 27, rows of 20 and firstRow 3, row 5 has its top at 0 + 27 + 2
    // * 20 = 67 and its bottom at 87.
    rect.top = w.table.top - 1 + w.headerHeight + (row - w.firstRow) * w.rowHeight;
    rect.bottom = rect.top + w.rowHeight;
  }
  return true;
}

// The last column that fits entirely. The first column shown is returned even when it is itself
// too wide.
INT4 mClgLastVisibleColumn(const ClgTableWidget& w) {
  INT4 last = w.firstColumn;
  ClgTableRect r;
  for (INT4 c = w.firstColumn; c < mClgTableColumnCount(w) && mClgTableCellRect(w, c, 1, r); ++c) {
    if (r.right > w.cells.right) break;
    last = c;
  }
  return last;
}

INT4 mClgLastVisibleRow(const ClgTableWidget& w) {
  INT4 last = w.firstRow;
  for (INT4 row = w.firstRow; row <= w.rowCount; ++row) {
    // The same arithmetic as in mClgTableCellRect; the two must be changed together.
    const INT4 bottom = w.table.top - 1 + w.headerHeight + (row - w.firstRow + 1) * w.rowHeight;
    if (bottom > w.cells.bottom) break;
    last = row;
  }
  return last;
}

// Column and row are found independently, so either can be -1 while the other is valid. Row 0 is
// the header.
void mClgTableHitTest(const ClgTableWidget& w, INT4 x, INT4 y, INT4& column, INT4& row) {
  column = -1;
  row = -1;
  if (x >= w.table.left && x < w.table.right) {
    ClgTableRect r;
    for (INT4 c = w.firstColumn; c < mClgTableColumnCount(w) && mClgTableCellRect(w, c, 1, r); ++c)
      if (x >= r.left && x < r.right) {
        column = c;
        break;
      }
  }
  if (y < w.table.top || y >= w.table.bottom) return;
  if (y < w.cells.top) {
    row = 0;
    return;
  }
  const INT4 first = w.table.top - 1 + w.headerHeight;
  // With first = 27, rows of 20 and firstRow 3, y = 70 gives 3 + 43 / 20 = 5. The result is not
  // limited to rowCount, so a point below the last row yields a larger number.
  if (y >= first && w.rowHeight > 0) row = w.firstRow + (y - first) / w.rowHeight;
}

// Removes one character at a time from the end until the rest fits together with ">>". When
// nothing fits, ">>" is returned all the same.
std::string mClgCutCellText(const std::string& text, const std::function<bool(const std::string&)>& fits) {
  if (fits(text)) return text;
  std::string body = text;
  while (!body.empty()) {
    body.pop_back();
    if (fits(body + ">>")) return body + ">>";
  }
  return ">>";
}

bool mClgCellAlignsRight(const std::string& text, INT4 columnClass) {
  double value = 0;
  return columnClass != SSFC_TEXT && !text.empty() && mDEParseNumber(text.c_str(), value);
}

// Compares without regard to case and returns the item's own spelling. For "re" plus "d", a single
// match such as "Red" comes back whole; "Red" and "Reddish" both match, and only the common "Red"
// is returned. No match gives an empty text.
std::string mClgTypeAheadText(const std::string& typed, char ch, bool deleted, const std::vector<std::string>& items,
                              const std::vector<bool>& allowed) {
  std::string text = typed.substr(0, 127);
  const size_t n = text.size() + 1;
  if (!deleted) text += ch;
  text = Upper(text);
  INT4 matches = 0;
  std::string last;
  for (size_t i = 0; i < items.size(); ++i) {
    // Items beyond the end of the allowed list count as allowed.
    if (i < allowed.size() && !allowed[i]) continue;
    const std::string plain = WithoutAmpersands(items[i]);
    if (plain.empty()) continue;
    if (Upper(plain.substr(0, n)) != text) continue;
    ++matches;
    last = plain;
  }
  if (matches == 0) return {};
  return matches == 1 ? last : last.substr(0, n);
}

void mClgChoiceRows(const ClgTableWidget& w, INT4& firstRow, INT4& lastRow, bool& whole) {
  whole = false;
  if (w.selColumn >= 0 && w.selColumn == w.activeColumn) {
    // A negative selFirst stands for the whole column; at least row 1 is returned even for a table
    // without rows.
    if (w.selFirst < 0) {
      whole = true;
      firstRow = 1;
      lastRow = std::max(w.rowCount, 1);
    } else {
      // A selection made upward has selFirst below selLast in the table, so the ends are put in
      // order.
      firstRow = std::min(w.selFirst, w.selLast);
      lastRow = std::max(w.selFirst, w.selLast);
    }
    return;
  }
  firstRow = lastRow = w.activeRow;
}

std::string mClgChosenItemValue(const std::string& item, UINT2 columnFlags) {
  std::string value = WithoutAmpersands(item);
  if (!(columnFlags & kColSkipLeading)) return value;
  std::string kept;
  size_t i = 0;
  // Up to the first letter, digits and blanks are dropped and other signs kept: "3 -Solid 2"
  // becomes "-Solid 2". Digits after the first letter stay.
  for (; i < value.size() && !std::isalpha(static_cast<unsigned char>(value[i])); ++i)
    if (!std::isdigit(static_cast<unsigned char>(value[i])) && value[i] != ' ') kept += value[i];
  return kept + value.substr(i);
}
