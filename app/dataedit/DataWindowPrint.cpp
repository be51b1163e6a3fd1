// Printing the Data window (see DataWindowPrint.h): the range, the printer fonts,
// the document and its pages of column groups and row pages.
#define QVX_MODULE "DataWindowPrint"

#include "dataedit/DataWindowPrint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "compute/VariableAccess.h"
#include "dataedit/CellEdits.h"
#include "dataedit/ClipboardCommands.h"
#include "dataedit/ColumnCommands.h"
#include "dataedit/DataWindow.h"
#include "dataedit/DataWindowFrame.h"
#include "dataedit/PrintLayout.h"
#include "graph/elements/GraphElementServices.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/DataEditorAccess.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr char kDocumentName[] = "QUORVEX Print Window";
constexpr INT4 kLeftMargin = 63, kRightMargin = 63, kTopMargin = 127, kBottomMargin = 127;  // 0.1 mm
// Size of every cell text buffer, terminating zero included, so a cell shows at most 255
// characters; the formatting calls cut longer text.
constexpr INT4 kCellChars = 256;

// What one print needs, worked out once: the printer, its area and fonts, the
// range of columns and rows with their widths and brushed rows, the layout.
struct PrintJob {
  // The print dialog made this context. The job only borrows it, and ReleasePrinter deletes it
  // after printing.
  HDC dc = nullptr;
  INT4 left = 0, top = 0, width = 0, height = 0;  // the printable area
  DEPrintFontMetrics data, label;
  // Blank pixels inside a cell, across and down. lineLeading is how far grid lines are drawn above
  // the tops of their text lines.
  INT4 margin = 0, vMargin = 0, lineLeading = 0;
  // Copies of handles held by the worksheet's DE record, so the job must not delete them.
  HFONT dataFont = nullptr, labelFont = nullptr;
  // Parallel vectors: index i means the same column in all three, and the column groups hold
  // indexes into them. widths are in pixels, chars in characters.
  std::vector<INT4> columns, widths, chars;
  // As initialised, r1 is below r0, which is an empty range.
  INT4 r0 = 1, r1 = 0;
  // Set when the selection starts at row 0, the names row. The names are then printed even with
  // the names option off.
  bool namesFromSelection = false;
  DEPrintHeadings headings;
  DEPrintPageLayout layout;
  INT4 rowLabelWidth = 0;
  std::string title;
  std::vector<INT4> brushed;  // per row of the range, with row labels only
  INT4 justify = 0;
  bool rowLabels = false;
  // Either flag stops the page loops and makes PrintDocument abort the document. aborted comes
  // from the cancel check, failed from StartPage or EndPage.
  bool aborted = false, failed = false;
};

// Metrics are read from whichever font is selected in the context, so the font goes in for the
// call and the previous one is put back.
DEPrintFontMetrics Metrics(HDC dc, HFONT font) {
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  return DEPrintFontMetrics{tm.tmExternalLeading, tm.tmAveCharWidth, tm.tmHeight, tm.tmInternalLeading};
}

INT4 TextPixels(HDC dc, HFONT font, const char* text) {
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  SelectObject(dc, old);
  return size.cx;
}

void TrimRight(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
}

void CellText(INT4 column, INT4 row, char* buffer) {
  mDECellClipText(column, mIsRCText(VT_COL, column) != MFALSE, mGetRCRowCt(VT_COL, column), row, buffer,
                  kCellChars);
  // Trailing blanks would widen the measured text and push right-aligned values away from the
  // edge.
  TrimRight(buffer);
}

void ColumnLabel(INT4 column, char* buffer, size_t size) {
  std::snprintf(buffer, size, "C%ld", static_cast<long>(column));
}

// The characters the column's name, label and every value need in the printer fonts.
INT4 FullCharsNeeded(const PrintJob& job, INT4 column) {
  char text[kCellChars];
  ColumnLabel(column, text, sizeof text);
  // The label and the name are each measured in the font PrintPage draws them with.
  INT4 pixels = std::max(TextPixels(job.dc, job.labelFont, text), TextPixels(job.dc, job.dataFont, mGetRCName(VT_COL, column)));
  const INT4 rows = mGetRCRowCt(VT_COL, column);
  // The data font stays selected for the whole loop instead of being swapped for each cell.
  const HGDIOBJ old = SelectObject(job.dc, job.dataFont);
  // Runs over all rows of the column, not just the printed range, so the width does not depend on
  // the selection.
  for (INT4 row = 1; row <= rows; ++row) {
    CellText(column, row, text);
    SIZE size{};
    GetTextExtentPoint32A(job.dc, text, static_cast<int>(std::strlen(text)), &size);
    pixels = std::max<INT4>(pixels, size.cx);
  }
  SelectObject(job.dc, old);
  // At least 1, so the division below cannot be by zero. The result is rounded up: 65 pixels at 8
  // per character give (65 + 7) / 8 = 9.
  const INT4 aw = std::max<INT4>(job.data.aveCharWidth, 1);
  return (pixels + aw - 1) / aw;
}

// The range: the selection when it was chosen, else every column in use (empty
// ones stepped over) and rows 1 to the last.
void ChooseRange(PrintJob& job, bool selection, const DECellRect& sel, const DE& de) {
  if (selection) {
    // A next column below 1 ends the loop, as does one past the selection.
    for (INT4 c = sel.c0; c >= 1 && c <= sel.c1; c = mDENextColumn(c, 1)) job.columns.push_back(c);
    job.r0 = sel.r0;
    job.r1 = sel.r1;
    // Row 0 holds no data, so the range starts at row 1. A selection of row 0 alone gives rows 1
    // to 0: no data lines.
    if (job.r0 == 0) {
      job.r0 = 1;
      job.namesFromSelection = true;
    }
    return;
  }
  for (INT4 c = de.i4FirstCol; c >= 1 && c <= de.i4LastCol; c = mDENextColumn(c, 2)) job.columns.push_back(c);
  job.r0 = 1;
  job.r1 = de.i4LastRow;
}

// Print widths and characters of every column, once per print.
void MeasureColumns(PrintJob& job) {
  // Needs the data font's metrics and the margin, so PrintDocument sets those first. Entries are
  // appended in the order of job.columns to keep the vectors parallel.
  for (const INT4 column : job.columns) {
    INT4 chars = mGetRCWidth(VT_COL, column);
    INT4 width = mDEPrintColWidth(chars, job.data.aveCharWidth, job.margin);
    if (mGetRCAutoWiden(VT_COL, column)) {
      const INT4 needed = FullCharsNeeded(job, column);
      const INT4 wider = mDEPrintColWidth(needed, job.data.aveCharWidth, job.margin);
      // Auto-widening can only enlarge a column. chars changes together with width because
      // LargestWidth derives the cutting limit from it.
      if (wider > width) {
        width = wider;
        chars = needed;
      }
    }
    job.widths.push_back(width);
    job.chars.push_back(chars);
  }
}

// Used for the label and name lines only; data values are aligned by column type whatever the
// setting. Any setting other than 1 to 3 follows the type too.
UINT Alignment(const PrintJob& job, INT4 column) {
  switch (job.justify) {
    case 1: return DT_LEFT;
    case 2: return DT_CENTER;
    case 3: return DT_RIGHT;
    default: return mIsRCText(VT_COL, column) ? DT_LEFT : DT_RIGHT;
  }
}

INT4 LineTop(const PrintJob& job, INT4 line) { return job.top + line * job.layout.pitch; }

// The widest text a column shows uncut: its characters, half a character more and one pixel. 10
// characters at 8 pixels give 80 + 4 + 1 = 85.
INT4 LargestWidth(const PrintJob& job, size_t index) {
  return job.chars[index] * job.data.aveCharWidth + job.data.aveCharWidth / 2 + 1;
}

// One line of the group's cells: text(index) gives each column's text.
template <typename TextOf, typename AlignOf>
void DrawColumnsLine(const PrintJob& job, const DEPrintColumnGroup& group, INT4 line, HFONT font, TextOf textOf,
                     AlignOf alignOf) {
  // Selected before the loop because mDEPrintCellText measures and draws with the context's
  // current font.
  SelectObject(job.dc, font);
  INT4 x = job.left + job.rowLabelWidth;
  for (size_t i = group.first; i <= group.last; ++i) {
    // DrawGridLines makes the same call for its edges, so the vertical lines fall exactly between
    // the cells.
    const INT4 drawn = mDEPrintDrawnWidth(job.widths[i], job.rowLabelWidth, job.width);
    const RECT cell{x, LineTop(job, line), x + drawn, LineTop(job, line + 1)};
    char text[kCellChars];
    textOf(job.columns[i], text);
    mDEPrintCellText(text, cell, alignOf(job.columns[i]), true, job.margin, job.dc, job.vMargin,
                     LargestWidth(job, i), false);
    x += drawn;
  }
}

void DrawGridLines(const PrintJob& job, const DEPrintColumnGroup& group, INT4 firstHeading, INT4 dataStart,
                   INT4 endLine) {
  // Starts with the left edge of the first column; each column then adds its right edge, so n
  // columns give n + 1 edges.
  std::vector<INT4> edges{job.left + job.rowLabelWidth};
  for (size_t i = group.first; i <= group.last; ++i)
    edges.push_back(edges.back() + mDEPrintDrawnWidth(job.widths[i], job.rowLabelWidth, job.width));
  const INT4 right = edges.back();
  const auto y = [&](INT4 line) { return LineTop(job, line) - job.lineLeading; };
  // endLine is the line after the last one printed; including it draws the bottom border.
  for (INT4 line = firstHeading; line <= endLine; ++line) {
    // Above the data the row label area stays open, so heading lines start at the first column.
    // From dataStart on they start at the left margin.
    MoveToEx(job.dc, line < dataStart ? job.left + job.rowLabelWidth : job.left, y(line), nullptr);
    LineTo(job.dc, right, y(line));
  }
  // The outer left edge runs beside data rows only, and is left out when the page has none.
  if (dataStart < endLine) {
    MoveToEx(job.dc, job.left, y(dataStart), nullptr);
    LineTo(job.dc, job.left, y(endLine));
  }
  for (const INT4 x : edges) {
    MoveToEx(job.dc, x, y(firstHeading), nullptr);
    LineTo(job.dc, x, y(endLine));
  }
}

// One page of a group: headings, the data lines from row `first`, grid lines.
void PrintPage(PrintJob& job, const DEPrintColumnGroup& group, INT4 first) {
  DataWindowFrame& frame = mDataWindowFrame();
  // No page was opened, so this returns without reaching EndPage.
  if (StartPage(job.dc) <= 0) {
    job.failed = true;
    return;
  }
  SetBkMode(job.dc, TRANSPARENT);
  INT4 line = 0;
  if (job.headings.title) {
    SelectObject(job.dc, job.labelFont);
    const RECT r{job.left, LineTop(job, 0), job.left + job.width, LineTop(job, 1)};
    mDEPrintCellText(job.title.c_str(), r, DT_CENTER | DT_VCENTER, false, job.margin, job.dc, 0, 0, true);
    line = 2;
  }
  const INT4 firstHeading = line;
  const auto align = [&](INT4 column) { return Alignment(job, column); };
  if (job.headings.colLabels) {
    DrawColumnsLine(job, group, line++, job.labelFont,
                    [](INT4 column, char* text) { ColumnLabel(column, text, kCellChars); }, align);
  }
  if (job.headings.names) {
    DrawColumnsLine(job, group, line++, job.dataFont,
                    [](INT4 column, char* text) { std::snprintf(text, kCellChars, "%s", mGetRCName(VT_COL, column)); },
                    align);
  }
  if (job.headings.namesOption && !job.headings.gridLines) ++line;
  const INT4 dataStart = line;
  // Stops at a full page or the last row. line then stands just past the last row, which is where
  // DrawGridLines puts the bottom border.
  for (INT4 row = first; line < job.layout.linesPerPage && row <= job.r1; ++row, ++line) {
    if (job.rowLabels) {
      SelectObject(job.dc, job.labelFont);
      const RECT r{job.left, LineTop(job, line), job.left + job.rowLabelWidth, LineTop(job, line + 1)};
      // brushed is filled only when row labels are on, so it may be indexed only inside this
      // branch.
      if (job.brushed[static_cast<size_t>(row - job.r0)]) mDEPrintBrushMark(job.dc, r);
      char number[32];
      std::snprintf(number, sizeof number, "%*ld", static_cast<int>(job.layout.rowLabelChars), static_cast<long>(row));
      mDEPrintCellText(number, r, DT_RIGHT, true, job.margin, job.dc, job.vMargin, 0, true);
    }
    DrawColumnsLine(job, group, line, job.dataFont, [row](INT4 column, char* text) { CellText(column, row, text); },
                    [](INT4 column) -> UINT { return mIsRCText(VT_COL, column) ? DT_LEFT : DT_RIGHT; });
  }
  // Checked once per page. A cancelled page is still finished with EndPage, and PrintPages stops
  // afterwards.
  if (!frame.shouldPrintingContinue()) job.aborted = true;
  if (job.headings.gridLines) DrawGridLines(job, group, firstHeading, dataStart, line);
  const int ended = EndPage(job.dc);
  if (ended <= 0) {
    job.failed = true;
    if (ended == SP_OUTOFDISK)
      mMessageBox(mProgramString(IDS_DE_OUT_OF_DISK), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
  }
}

// All pages of one copy, or of every copy when they are not collated.
void PrintPages(PrintJob& job, INT4 copiesOfEachPage) {
  const std::vector<DEPrintColumnGroup> groups = mDEPrintColumnGroups(job.widths, job.rowLabelWidth, job.width);
  // At least one page, so a range without data rows still prints its headings.
  const INT4 pages = std::max<INT4>(job.layout.rowPages, 1);
  // All row pages of one column group come out before the next group starts. With r0 = 1 and 50
  // rows per page, the pages start at rows 1, 51, 101.
  for (const DEPrintColumnGroup& group : groups) {
    for (INT4 page = 0; page < pages; ++page) {
      // Innermost, so uncollated copies come out as 1, 1, 2, 2.
      for (INT4 copy = 0; copy < copiesOfEachPage; ++copy) {
        PrintPage(job, group, job.r0 + page * job.layout.rowsPerPage);
        if (job.failed || job.aborted) return;
      }
    }
  }
}

void ReleasePrinter(PRINTDLGA& record) {
  if (record.hDC) DeleteDC(record.hDC);
  // The record is shared and outlives this print. Clearing the handle keeps a later print from
  // using the deleted context.
  record.hDC = nullptr;
}

// Sets the job up on the printer and prints it; the document is ended or aborted.
void PrintDocument(PrintJob& job, PRINTDLGA& record) {
  DataWindowFrame& frame = mDataWindowFrame();
  DE* de = mCurrentDE();
  // Both calls delete the old fonts and store new handles in the DE record, so the handles are
  // read only afterwards.
  mDECreatePrintDataFont(job.dc);
  mDECreatePrintLabelFont(job.dc);
  job.dataFont = static_cast<HFONT>(de->hPrintDataFont);
  job.labelFont = static_cast<HFONT>(de->hPrintLabelFont);
  // Making the fonts left the stock system font selected, so this is what each exit puts back. The
  // worksheet's fonts are then out of the context before it is deleted.
  const HGDIOBJ oldFont = SelectObject(job.dc, job.dataFont);
  // From here on each way out must call endAbort.
  frame.startAbort(frame.frameWindow(), job.dc, mProgramString(IDS_DE_NOW_PRINTING));
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = kDocumentName;
  if (StartDocA(job.dc, &doc) <= 0) {
    frame.endAbort();
    SelectObject(job.dc, oldFont);
    return;
  }
  job.data = Metrics(job.dc, job.dataFont);
  job.label = Metrics(job.dc, job.labelFont);
  job.margin = mDEPrintMargin(job.data.aveCharWidth);
  // Leading of the taller font; at equal heights the label font's is used.
  job.lineLeading = (job.data.height > job.label.height ? job.data : job.label).externalLeading;
  frame.printableArea(job.dc, kLeftMargin, kRightMargin, kTopMargin, kBottomMargin, job.left, job.top, job.width,
                      job.height);
  const INT4 pitch = mDEPrintPitch(job.data, job.label);
  // The document is already open at this point, so giving up needs AbortDoc as well as endAbort.
  if (!mDEPrintLayout(pitch, job.height, job.headings, job.r1 - job.r0 + 1, job.r1, job.rowLabels, job.layout)) {
    mMessageBox(mProgramString(IDS_DE_PAGE_TOO_SHORT), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    AbortDoc(job.dc);
    frame.endAbort();
    SelectObject(job.dc, oldFont);
    return;
  }
  // The title stays cut to the page in the dialog afterwards.
  mDEPrintTitle() = mDEPrintCutTitle(mDEPrintTitle(), job.width, job.label.aveCharWidth);
  job.title = mDEPrintTitle();
  // At least 2 pixels. A leading of 6 gives 6 with grid lines and 3 without; a leading of 1 gives
  // 2 either way.
  job.vMargin = std::max<INT4>(de->bPrintGridLines ? job.data.externalLeading : job.data.externalLeading / 2, 2);
  job.rowLabelWidth = mDEPrintRowLabelWidth(job.layout.rowLabelChars, job.label.aveCharWidth, job.label.height,
                                            job.margin);
  if (job.rowLabels) {
    // One zeroed entry per row, so row r is at index r - r0. An empty range leaves the vector
    // empty and the lookup is skipped.
    job.brushed.assign(static_cast<size_t>(std::max<INT4>(job.r1 - job.r0 + 1, 0)), 0);
    if (!job.brushed.empty()) mGBGetBrushedRows(job.r0, job.r1, job.brushed.data(), mCGetCurrentWorksheetHandle());
  }
  MeasureColumns(job);
  const INT4 copies = std::max<INT4>(record.nCopies, 1);
  // Collated copies repeat the whole run of pages; otherwise PrintPages repeats each page in
  // place.
  if (record.Flags & PD_COLLATE) {
    for (INT4 copy = 0; copy < copies && !job.failed && !job.aborted; ++copy) PrintPages(job, 1);
  } else {
    PrintPages(job, copies);
  }
  // Asked once more so that a cancel after the last page's check still discards the document.
  if (!job.failed && !job.aborted && frame.shouldPrintingContinue())
    EndDoc(job.dc);
  else
    AbortDoc(job.dc);
  frame.endAbort();
  SelectObject(job.dc, oldFont);
}

void ReplacePrintFont(HDC printer, MHANDLE& held, INT4 style, INT4 size, const char* face, INT4 pitchAndFamily) {
  // GDI must not delete a font that is selected in a context, so a stock font takes its place
  // first.
  SelectObject(printer, GetStockObject(SYSTEM_FONT));
  if (held) DeleteObject(static_cast<HFONT>(held));
  held = mDECreatePrinterFont(printer, style, size, face, pitchAndFamily);
  if (!held) mAssert("newFont", QVX_MODULE, __LINE__, MFALSE, 0);
}

}  // namespace

std::string& mDEPrintTitle() {
  static std::string title;  // one title for every worksheet, for the program's life
  return title;
}

HFONT mDECreatePrinterFont(HDC printer, INT4 style, INT4 size, const char* face, INT4 pitchAndFamily) {
  return mDECreateDeviceFont(printer, style, size, face, pitchAndFamily);
}

void mDECreatePrintDataFont(HDC printer) {
  if (DE* de = mCurrentDE())
    ReplacePrintFont(printer, de->hPrintDataFont, de->i4DataFontStyle, de->i4DataFontSize, de->szDataFontFace, 18);
}

void mDECreatePrintLabelFont(HDC printer) {
  if (DE* de = mCurrentDE())
    ReplacePrintFont(printer, de->hPrintLabelFont, de->i4LabelFontStyle, de->i4LabelFontSize, de->szLabelFontFace, 34);
}

void mDEPrintCellText(const char* text, RECT rect, UINT flags, bool inner, INT4 margin, HDC dc, INT4 vMargin,
                      INT4 largestWidth, bool noShortening) {
  // Works on a copy because the cutting below changes the text in place.
  char shown[kCellChars];
  std::snprintf(shown, sizeof shown, "%s", text);
  if (!noShortening) {
    SIZE size{};
    // Measures in the font selected in dc, so the caller must select the drawing font beforehand.
    GetTextExtentPoint32A(dc, shown, static_cast<int>(std::strlen(shown)), &size);
    if (size.cx > largestWidth) mDECutTextToWidth(dc, shown, largestWidth);
  }
  if (inner) {
    rect.left += margin;
    rect.right -= margin + 1;
    rect.top += vMargin;
    rect.bottom -= 1;
  }
  // DT_NOPREFIX prints an ampersand as itself instead of underlining the next character.
  DrawTextA(dc, shown, -1, &rect, flags | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

void mDEPrintBrushMark(HDC dc, const RECT& rect) {
  const COLORREF colour = GetSysColor(COLOR_WINDOWTEXT);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  // The same figure, h - 2 * d, serves as height and width, so the mark is a circle whatever the
  // division drops. With h = 20, d is 6 and the mark is 8 by 8.
  const INT4 h = rect.bottom - rect.top, d = h / 3;
  Ellipse(dc, rect.left + 8, rect.top + d, rect.left + 8 + (h - 2 * d), rect.bottom - d);
  // The pen and brush must be out of the context before they are deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

INT4 mDEPrintSetup(HWND window) {
  // The record is shared, so the fields set here are overwritten each time. The caller reads the
  // context, copies and flags back from the same record.
  PRINTDLGA& record = mDataWindowFrame().sharedPrintDialog();
  record.lStructSize = sizeof record;
  record.hwndOwner = window;
  record.nFromPage = record.nToPage = 1;
  record.nMinPage = 1;
  record.nMaxPage = 65535;
  record.nCopies = 1;
  record.Flags = PD_RETURNDC | PD_COLLATE | PD_NOPAGENUMS | PD_SHOWHELP |
                 (mDEIsMultiCellSelection() ? PD_SELECTION : PD_NOSELECTION);
  return mDataWindowFrame().printSetupDialog(window, record);
}

void mDEPrint() {
  DE* de = mCurrentDE();
  HWND window = static_cast<HWND>(mCGetCurrentWorksheetHandle());
  if (!de || !window) return;
  // Refreshes the extent in the DE record; the empty check and ChooseRange both rely on it.
  mDEGetDataExtent(de->i4LastCol, de->i4FirstCol, de->i4LastRow, de->i4ColsInUse);
  if (de->i4LastRow <= 0) {
    mMessageBox(mProgramString(IDS_DE_NO_DATA_TO_PRINT), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The selection is taken before the dialogs open, and the print uses that state.
  const DECellRect selection = mDEGetSelectionRect();
  const bool block = mDEIsMultiCellSelection() != MFALSE;
  if (!mDEPrintOptionsDialog(MTRUE)) return;
  const INT4 chosen = mDEPrintSetup(window);
  PRINTDLGA& record = mDataWindowFrame().sharedPrintDialog();
  if (!chosen || !record.hDC) return;
  // Fetched again, since the dialogs have run in between.
  de = mCurrentDE();
  PrintJob job;
  job.dc = record.hDC;
  // The selection is printed only if a block was selected beforehand and the dialog came back with
  // Selection chosen.
  ChooseRange(job, block && (record.Flags & PD_SELECTION), selection, *de);
  job.rowLabels = de->bPrintRowLabels != MFALSE;
  job.justify = de->i4PrintJustify;
  job.headings.title = !mDEPrintTitle().empty();
  job.headings.colLabels = de->bPrintColLabels != MFALSE;
  job.headings.namesOption = de->bPrintColNames != MFALSE;
  // Kept apart from namesOption because the blank line under the names depends on the option
  // alone.
  job.headings.names = job.headings.namesOption || job.namesFromSelection;
  job.headings.gridLines = de->bPrintGridLines != MFALSE;
  // With no columns no document is started, but the context must still be released below.
  // PrintDocument's early returns end up there too.
  if (!job.columns.empty()) PrintDocument(job, record);
  ReleasePrinter(record);
}

void mDEPrintWindowCommand() {
  mDataWindowFrame().setDialogHelp("Print Window");
  mDEPrint();
  mDataWindowFrame().clearDialogHelp();
}
