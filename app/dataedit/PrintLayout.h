// The arithmetic of a printed Data window: line pitch and lines per page, heading
// lines, data rows per page and row pages, the row-label column, column print
// widths and the column groups that fit the page width. No device is needed, so
// the page counts can be worked out (and checked) from font metrics alone.
//
// The heading lines and the data rows of a page are counted with one rule, the one
// the pages are printed by: every line takes the full pitch, the title takes its
// line and a blank one, the column labels and the names a line each, and a blank
// line follows the names when the names option is on without grid lines. So no
// table ends with a page of headings only and no rows are left unprinted.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// The metrics of one printer font that the layout uses.
struct DEPrintFontMetrics {
  INT4 externalLeading = 0;
  INT4 aveCharWidth = 0;
  INT4 height = 0;
  INT4 internalLeading = 0;
};

// What the page shows above the data.
struct DEPrintHeadings {
  bool title = false;       // a non-empty title
  bool colLabels = false;   // "C1", "C2", ...
  bool names = false;       // the names line (the option, or a selection from the names row)
  bool namesOption = false; // the names option itself
  bool gridLines = false;
};

struct DEPrintPageLayout {
  INT4 pitch = 0;         // pixels per line
  INT4 linesPerPage = 0;
  INT4 headingLines = 0;  // the lines above the first data line
  INT4 rowsPerPage = 0;
  INT4 rowPages = 0;
  INT4 rowLabelChars = 0;  // 0 without row labels
};

// The horizontal print margin: half the data font's average character width, at
// least 2 pixels.
INT4 mDEPrintMargin(INT4 dataAveCharWidth);
// The pitch comes from the font with the larger height (the label font on equal
// heights): external leading + height + internal leading + 1.
INT4 mDEPrintPitch(const DEPrintFontMetrics& data, const DEPrintFontMetrics& label);
// The lines above the data on every page.
INT4 mDEPrintHeadingLines(const DEPrintHeadings& headings);
// Characters of the row-label column for a last row number: its digits + 1, at
// least 3 (99 gives 3, 1000 gives 5); 0 without row labels.
INT4 mDEPrintRowLabelChars(INT4 lastRow, bool rowLabels);
// The page grid of `rows` rows ending at row `lastRow`; false when no data row fits a
// page under the headings ("Page too short for data").
bool mDEPrintLayout(INT4 pitch, INT4 printableHeight, const DEPrintHeadings& headings, INT4 rows, INT4 lastRow,
                    bool rowLabels, DEPrintPageLayout& layout);
// The title cut to the label-font characters that fit the printable width.
std::string mDEPrintCutTitle(const std::string& title, INT4 printableWidth, INT4 labelAveCharWidth);

// A column's print width for its width in characters: characters * character width
// + 2 * margin + 2, made even.
INT4 mDEPrintColWidth(INT4 chars, INT4 charWidth, INT4 margin);
// The row-label column: characters * character width + 2 * margin + character width
// / 2 + 1 + (font height / 3 + 8) + 1, made even.
INT4 mDEPrintRowLabelWidth(INT4 chars, INT4 charWidth, INT4 fontHeight, INT4 margin);

// One group of columns printed side by side: indices first to last (inclusive) of
// the range's columns.
struct DEPrintColumnGroup {
  size_t first = 0;
  size_t last = 0;
};
// The groups: columns are added while the row-label width plus their print widths
// stay within the printable width; at least one column per group.
std::vector<DEPrintColumnGroup> mDEPrintColumnGroups(const std::vector<INT4>& widths, INT4 rowLabelWidth,
                                                     INT4 printableWidth);
// A column's drawn width: its print width, at most the printable width less the
// row-label width.
INT4 mDEPrintDrawnWidth(INT4 width, INT4 rowLabelWidth, INT4 printableWidth);
