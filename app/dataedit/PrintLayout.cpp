// The arithmetic of a printed Data window (see PrintLayout.h).
#include "dataedit/PrintLayout.h"

#include <algorithm>
#include <cstdio>

namespace {
// Clears the lowest bit, so widths are rounded down: 57 becomes 56 and 56 stays.
INT4 Even(INT4 width) { return width & ~1; }
}  // namespace

INT4 mDEPrintMargin(INT4 dataAveCharWidth) { return std::max<INT4>(dataAveCharWidth / 2, 2); }

INT4 mDEPrintPitch(const DEPrintFontMetrics& data, const DEPrintFontMetrics& label) {
  const DEPrintFontMetrics& line = data.height > label.height ? data : label;
  return line.externalLeading + line.height + line.internalLeading + 1;
}

// A title, column labels and names with the names option on and no grid lines give 2 + 1 + 1 + 1 =
// 5.
INT4 mDEPrintHeadingLines(const DEPrintHeadings& headings) {
  INT4 lines = headings.title ? 2 : 0;
  if (headings.colLabels) ++lines;
  if (headings.names) ++lines;
  if (headings.namesOption && !headings.gridLines) ++lines;
  return lines;
}

INT4 mDEPrintRowLabelChars(INT4 lastRow, bool rowLabels) {
  if (!rowLabels) return 0;
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(lastRow));
  return std::max<INT4>(length + 1, 3);
}

bool mDEPrintLayout(INT4 pitch, INT4 printableHeight, const DEPrintHeadings& headings, INT4 rows, INT4 lastRow,
                    bool rowLabels, DEPrintPageLayout& layout) {
  layout = DEPrintPageLayout{};
  // At least 1, so that the division below is defined.
  layout.pitch = std::max<INT4>(pitch, 1);
  layout.linesPerPage = printableHeight / layout.pitch;
  layout.headingLines = mDEPrintHeadingLines(headings);
  layout.rowsPerPage = layout.linesPerPage - layout.headingLines;
  // Also keeps the next division from a zero divisor. On this return rowPages and rowLabelChars
  // are still 0.
  if (layout.rowsPerPage < 1) return false;
  // Rounds up: at 20 rows per page, 40 rows give 39 / 20 + 1 = 2 pages and 41 give 3.
  layout.rowPages = rows <= 0 ? 0 : (rows - 1) / layout.rowsPerPage + 1;
  layout.rowLabelChars = mDEPrintRowLabelChars(lastRow, rowLabels);
  return true;
}

std::string mDEPrintCutTitle(const std::string& title, INT4 printableWidth, INT4 labelAveCharWidth) {
  if (labelAveCharWidth <= 0) return title;
  // A negative printable width counts as 0 and leaves an empty title.
  const size_t fits = static_cast<size_t>(std::max<INT4>(printableWidth / labelAveCharWidth, 0));
  return title.size() > fits ? title.substr(0, fits) : title;
}

// Seven characters of 7 pixels with margin 3 give 49 + 6 + 2 = 57, made even as 56.
INT4 mDEPrintColWidth(INT4 chars, INT4 charWidth, INT4 margin) { return Even(chars * charWidth + 2 * margin + 2); }

INT4 mDEPrintRowLabelWidth(INT4 chars, INT4 charWidth, INT4 fontHeight, INT4 margin) {
  return Even(chars * charWidth + 2 * margin + charWidth / 2 + 1 + (fontHeight / 3 + 8) + 1);
}

std::vector<DEPrintColumnGroup> mDEPrintColumnGroups(const std::vector<INT4>& widths, INT4 rowLabelWidth,
                                                     INT4 printableWidth) {
  std::vector<DEPrintColumnGroup> groups;
  size_t next = 0;
  while (next < widths.size()) {
    // Each group takes its first column without a width test, so the loop advances even when that
    // column is too wide. Widths 100, 100, 100 with 40 for row labels and 250 printable reach 240
    // after two columns, giving groups 0 to 1 and 2 to 2.
    DEPrintColumnGroup group{next, next};
    INT4 running = rowLabelWidth + widths[next];
    while (group.last + 1 < widths.size() && running + widths[group.last + 1] <= printableWidth)
      running += widths[++group.last];
    groups.push_back(group);
    next = group.last + 1;
  }
  return groups;
}

INT4 mDEPrintDrawnWidth(INT4 width, INT4 rowLabelWidth, INT4 printableWidth) {
  // Matters for a column too wide for the page, which stands alone in its group and is cut to the
  // space left.
  return std::min(width, printableWidth - rowLabelWidth);
}
