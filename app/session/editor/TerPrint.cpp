// The editor's printing (see TerPrint.h).
#include "session/editor/TerPrint.h"

#include <algorithm>
#include <vector>

#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"
#include "session/editor/TerWrap.h"

namespace {

bool g_abort = false;

constexpr const char* kDocumentName = "QUORVEX Print Window";

// The part of a line to print: columns first to last (inclusive).
struct LineRange {
  INT4 line, first, last;
};

// The lines of the range: the selection when the dialog chose it, else the whole
// text. Empty when a chosen selection holds nothing.
std::vector<LineRange> PrintRange(bool selection) {
  const TerWindowState& t = Ter();
  std::vector<LineRange> range;
  if (!selection) {
    for (INT4 line = 0; line < t.LineCount; ++line) range.push_back({line, 0, t.LineLength[line] - 1});
    return range;
  }
  if (!TerCheckBlock()) return range;
  for (INT4 line = t.BlockFirstLine; line <= t.BlockLastLine; ++line) {
    INT4 first = 0, last = t.LineLength[line] - 1;
    if (t.BlockKind == BLOCK_COLUMNS) {
      first = t.BlockStartColumn;
      last = t.BlockEndColumn - 1;
    } else if (t.BlockKind == BLOCK_CHARS) {
      if (line == t.BlockFirstLine) first = t.BlockStartColumn;
      if (line == t.BlockLastLine) {
        // A selection that ends at column 0 holds nothing of its last line.
        if (t.BlockEndColumn == 0 && line > t.BlockFirstLine) break;
        last = t.BlockEndColumn - 1;
      }
    }
    range.push_back({line, first, std::min(last, t.LineLength[line] - 1)});
  }
  return range;
}

// One job on a printer context.
class PrintJob {
 public:
  enum Outcome { kPrinted, kCancelled, kPageFailed };

  PrintJob(HDC printer, INT4 x0, INT4 y0, INT4 width, INT4 lastY)
      : dc_(printer), x0_(x0), y0_(y0), width_(width), lastY_(lastY), y_(y0) {}

  // Prints the range once, from the top of a new page.
  Outcome PrintCopy(const std::vector<LineRange>& range) {
    y_ = y0_;
    if (StartPage(dc_) <= 0) return kPageFailed;
    if (Ter().TerArg.WordWrap) {
      const LineRange &first = range.front(), &last = range.back();
      if (TerPrintWrapped(dc_, first.line, first.first, last.line, last.last, x0_, y0_, width_, lastY_) < 0)
        return kCancelled;
    } else {
      for (const LineRange& part : range) {
        if (!PrintLine(part) || !mEditorSessionLink().shouldPrintingContinue()) return kCancelled;
      }
    }
    EndPage(dc_);
    return kPrinted;
  }

 private:
  // A new page when a row of this height would end below the last usable y (a row
  // taller than the page is printed on a page of its own); false when the cancel
  // box was used.
  bool RoomFor(INT4 height) {
    if (y_ + height - 1 <= lastY_ || y_ == y0_) return true;
    TerNextPage(dc_);
    y_ = y0_;
    return mEditorSessionLink().shouldPrintingContinue() != 0;
  }

  // Prints a line's part in pieces of as many characters as start before the
  // page's width is used up; false when cancelled.
  bool PrintLine(const LineRange& part) {
    const TerWindowState& t = Ter();
    const INT4 height = TerLineHeight(part.line, nullptr);
    if (part.last < part.first) {  // an empty line only takes its row
      if (!RoomFor(height)) return false;
      y_ += height;
      return true;
    }
    const INT4 fontId = t.LineFontId[part.line];
    const TerFontEntry& font = t.TerFont[fontId];
    const char* text = t.LinePtr[part.line];
    for (INT4 column = part.first; column <= part.last;) {
      INT4 end = column, used = 0;
      while (end <= part.last && used < width_) used += font.CharWidth[static_cast<unsigned char>(text[end++])];
      if (!RoomFor(height)) return false;
      // Blanks at the piece's start are not drawn; the text starts after them.
      INT4 x = x0_, from = column;
      while (from < end && text[from] == ' ') x += font.CharWidth[static_cast<unsigned char>(text[from++])];
      if (from < end) Draw(fontId, x, text + from, end - from);
      y_ += height;
      column = end;
    }
    return true;
  }

  void Draw(INT4 fontId, INT4 x, const char* text, INT4 count) {
    const TerFontEntry& font = Ter().TerFont[fontId];
    if (font.style & FS_PICTURE) {  // one stretched copy of the picture per character cell
      const HDC memory = TerGlobals().hMemDC;
      if (!font.hBM || !memory) return;
      const HGDIOBJ old = SelectObject(memory, font.hBM);
      for (INT4 i = 0; i < count; ++i)
        StretchBlt(dc_, x + i * font.CharWidth[0], y_, font.CharWidth[0], font.Height, memory, 0, 0, font.bmWidth,
                   font.bmHeight, SRCCOPY);
      SelectObject(memory, old);
      return;
    }
    SelectObject(dc_, font.hFont);
    SetTextColor(dc_, font.TextColor);
    SetBkMode(dc_, TRANSPARENT);
    std::vector<INT> dx(static_cast<size_t>(count));
    for (INT4 i = 0; i < count; ++i) dx[static_cast<size_t>(i)] = font.CharWidth[static_cast<unsigned char>(text[i])];
    ExtTextOutA(dc_, x, y_, 0, nullptr, text, static_cast<UINT>(count), dx.data());
  }

  HDC dc_;
  INT4 x0_, y0_, width_, lastY_;
  INT4 y_;
};

}  // namespace

INT4 TerNextPage(HDC printer) {
  bool ok = EndPage(printer) > 0;
  ok = ok && StartPage(printer) > 0;
  if (!ok) g_abort = true;
  return ok ? 1 : 0;
}

bool TerPrintAborted() { return g_abort; }

INT4 TerPrintDialog(HWND window) {
  const TerWindowState& t = Ter();
  EditorSessionLink& link = mEditorSessionLink();
  PRINTDLGA& record = link.printRecord();
  record.lStructSize = sizeof record;
  record.hwndOwner = window;
  record.nFromPage = record.nToPage = record.nMinPage = 1;
  record.nMaxPage = 65535;
  record.nCopies = 1;
  record.Flags = PD_SHOWHELP | PD_RETURNDC | PD_COLLATE | (t.BlockKind != BLOCK_NONE ? PD_SELECTION : PD_NOSELECTION);
  return link.printSetupDialog(window, record);
}

INT4 TerPrint() {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  EditorSessionLink& link = mEditorSessionLink();
  const HWND window = t.hTerWnd;
  if (!TerPrintDialog(window)) return 0;
  PRINTDLGA& record = link.printRecord();
  const HDC printer = record.hDC;
  record.hDC = nullptr;  // the job owns the context and deletes it
  if (!printer) {
    mMessageBox("Cannot initialize printing", "Device Context Error", MB_OK);
    return 0;
  }
  const INT4 dpiX = GetDeviceCaps(printer, LOGPIXELSX), dpiY = GetDeviceCaps(printer, LOGPIXELSY);
  const INT4 width = GetDeviceCaps(printer, HORZRES) - static_cast<INT4>((g.LeftMargin + g.RightMargin) * dpiX);
  const INT4 height = GetDeviceCaps(printer, VERTRES) - static_cast<INT4>((g.TopMargin + g.BottomMargin) * dpiY);
  if (width < 1 || height < 1) {
    mMessageBox("Margin too Big, or the Paper too Small.", "Margin/Paper Size Error", MB_OK);
    DeleteDC(printer);
    return 0;
  }
  const INT4 x0 = static_cast<INT4>(dpiX * g.LeftMargin), y0 = static_cast<INT4>(dpiY * g.TopMargin);
  const std::vector<LineRange> range = PrintRange((record.Flags & PD_SELECTION) != 0);
  if (range.empty()) {
    DeleteDC(printer);
    return 1;
  }
  link.startAbort(window, printer, "Now printing Session window.");
  g_abort = false;
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = kDocumentName;
  bool screenFonts = true;
  if (StartDocA(printer, &doc) <= 0) {
    mMessageBox("Unable to Start the Print Job", nullptr, MB_OK);
  } else {
    EnableWindow(window, FALSE);
    TerRecreateFonts(printer);
    screenFonts = false;
    PrintJob job(printer, x0, y0, width, y0 + height - 1);
    PrintJob::Outcome outcome = PrintJob::kPrinted;
    for (INT4 copy = 0; copy < std::max<INT4>(record.nCopies, 1) && outcome == PrintJob::kPrinted; ++copy)
      outcome = job.PrintCopy(range);
    if (outcome == PrintJob::kPageFailed) mMessageBox("Unable to Start the Print Job", nullptr, MB_OK);
    // A cancelled or failed job is abandoned rather than ended.
    if (outcome == PrintJob::kPrinted) EndDoc(printer);
    else AbortDoc(printer);
  }
  if (!screenFonts) TerRecreateFonts(t.hTerDC);
  EnableWindow(window, TRUE);
  link.endAbort();
  DeleteDC(printer);
  t.BlockKind = BLOCK_NONE;
  TerRepaint();
  return 1;
}
