// Printing and saving the History and Info windows (see SessionTextWindows.h).
#include "session/SessionTextWindows.h"

#include <algorithm>
#include <cstring>

#include "compute/WindowSideState.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "session/SessionPrint.h"
#include "session/SessionSave.h"
#include "session/SessionShell.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// Prints or saves the text of the active History or Info window. Both commands find the edit
// control with ActiveTextWindow and read it through mEditControlLines. Printing then runs the
// dialog, opens the cancel box, derives the page layout from the printer's metrics, breaks the
// lines into rows and sends them page by page through TextJob; saving asks for a name and leaves
// the writing to mWriteTextLines. Once mStartAbort has run, a way out of mPrintTextWindow must
// call mEndAbort and delete the printer context.
constexpr const char* kDocumentName = "QUORVEX Print Window";
// Margins of the printed page in hundredths of an inch.
constexpr INT4 kLeftMargin = 63, kTopMargin = 63, kRightMargin = 127, kBottomMargin = 127;

void Tell(const char* text) { mMessageBox(text, mProgramTitle(), MB_OK | MB_ICONEXCLAMATION); }

// The active MDI child when it is the History or the Info window, with its edit
// control and the title of its cancel box; null otherwise.
struct TextWindow {
  HWND edit = nullptr;
  const char* title = nullptr;
};

TextWindow ActiveTextWindow(HWND owner) {
  HWND client = static_cast<HWND>(mGetMDIClient());
  // An MDI child's parent is the MDI client, so the owner can lead to it when none is recorded.
  if (!client && owner) client = GetParent(owner);
  const HWND active = client ? reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
  if (!active) return {};
  char name[32] = {};
  GetClassNameA(active, name, sizeof name);
  const char* title = std::strcmp(name, "Info") == 0      ? " Now printing Info window. "
                      : std::strcmp(name, "History") == 0 ? " Now printing History window. "
                                                          : nullptr;
  const HWND edit = title ? FindWindowExA(active, nullptr, "Edit", nullptr) : nullptr;
  if (!edit) return {};
  return {edit, title};
}

bool HasSelection(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start != end;
}

std::string EditLine(HWND edit, INT4 line) {
  // EM_LINELENGTH wants a character index, not a line number, so the line's first character is
  // looked up; it is negative for a line past the end.
  const LRESULT index = SendMessageA(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  if (index < 0) return {};
  const size_t length = static_cast<size_t>(SendMessageA(edit, EM_LINELENGTH, static_cast<WPARAM>(index), 0));
  // EM_GETLINE reads the buffer's size from its first WORD, so even an empty line needs room for
  // one: length 0 gives 3 bytes, length 10 gives 11. The message adds no terminating zero, so its
  // returned count sets the final size.
  std::string text(std::max<size_t>(length, sizeof(WORD)) + 1, '\0');
  *reinterpret_cast<WORD*>(text.data()) = static_cast<WORD>(text.size());
  const LRESULT got = SendMessageA(edit, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::max<LRESULT>(got, 0)));
  return text;
}

// The rows of one job with their page layout.
struct Layout {
  // The height and the line count serve as divisors, so they must stay at least 1.
  INT4 left = 0, top = 0, lineHeight = 1, linesPerPage = 1;
  size_t charsPerLine = 1;
};

// Prints rows as pages of linesPerPage rows; false when the job failed or was
// cancelled.
class TextJob {
 public:
  TextJob(HDC printer, const Layout& layout) : dc_(printer), layout_(layout) {}
  bool failed() const { return failed_; }

  // False means stop, for an error as well as for a cancel; only an error sets failed_, which lets
  // the caller show its message for errors alone.
  bool PrintPage(const std::vector<std::string>& rows, size_t first) {
    if (StartPage(dc_) <= 0) return Fail();
    const size_t last = std::min(rows.size(), first + static_cast<size_t>(layout_.linesPerPage));
    for (size_t r = first; r < last; ++r) {
      const std::string& row = rows[r];
      // Rows are placed relative to the page's first: row 125 on a page that starts at 120 lies
      // five line heights below the top.
      const INT4 y = layout_.top + static_cast<INT4>(r - first) * layout_.lineHeight;
      if (!TextOutA(dc_, layout_.left, y, row.data(), static_cast<int>(row.size()))) return Fail();
    }
    if (EndPage(dc_) <= 0) return Fail();
    return mPumpPrintingMessages() != 0;
  }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  HDC dc_;
  Layout layout_;
  bool failed_ = false;
};

// The lines to print: the chosen pages, the selection, or all.
std::vector<std::string> PrintedLines(HWND edit, const PRINTDLGA& record, INT4 linesPerPage) {
  // A selection takes precedence over a page range; if nothing is selected any more, the whole
  // text is used.
  if ((record.Flags & PD_SELECTION) && HasSelection(edit)) return mEditControlLines(edit, true);
  std::vector<std::string> lines = mEditControlLines(edit, false);
  if (record.Flags & PD_PAGENUMS) {
    const INT4 count = static_cast<INT4>(lines.size());
    const INT4 pages = (count - 1) / linesPerPage + 1;
    INT4 from = record.nFromPage, to = record.nToPage;
    if (from > to) std::swap(from, to);
    to = std::min(to, pages);
    const INT4 first = std::clamp((from - 1) * linesPerPage, 0, count);
    const INT4 last = std::clamp(to * linesPerPage, first, count);
    lines = std::vector<std::string>(lines.begin() + first, lines.begin() + last);
  }
  return lines;
}

}  // namespace

// At 600 dots per inch a margin of 63 is 63 * 600 / 100 = 378 pixels. Width and height can fall to
// zero or below on a small page, so the caller must raise what it derives from them.
void SessionShellCalls::printableArea(HDC printer, INT4 leftMargin, INT4 topMargin, INT4 rightMargin,
                                      INT4 bottomMargin, INT4& left, INT4& top, INT4& width, INT4& height) {
  const INT4 dpiX = GetDeviceCaps(printer, LOGPIXELSX), dpiY = GetDeviceCaps(printer, LOGPIXELSY);
  left = leftMargin * dpiX / 100;
  top = topMargin * dpiY / 100;
  width = GetDeviceCaps(printer, HORZRES) - (leftMargin + rightMargin) * dpiX / 100;
  height = GetDeviceCaps(printer, VERTRES) - (topMargin + bottomMargin) * dpiY / 100;
}

// Breaks at the last blank that fits and drops that blank; a word longer than the width is cut at
// the width. "one two three" gives "one two" and "three" at width 7, but "one", "two" and "three"
// at width 6.
std::vector<std::string> mBreakPrintedLine(std::string_view line, size_t width) {
  std::vector<std::string> rows;
  // A width of 0 could take nothing off the line, and the loop would not end.
  width = std::max<size_t>(width, 1);
  // An empty line still has to take up a row on the page.
  if (line.empty()) return {" "};
  while (line.size() > width) {
    size_t end = width;
    size_t next = width;
    if (line[width] != ' ') {
      const size_t blank = line.find_last_of(' ', width - 1);
      // Breaking at a blank in column 0 would produce an empty row.
      if (blank != std::string_view::npos && blank >= 1) {
        end = blank;
        next = blank + 1;
      }
    } else {
      next = width + 1;
    }
    rows.emplace_back(line.substr(0, end));
    line.remove_prefix(next);
  }
  // Nothing remains when the dropped blank was the line's last character, and no extra row is
  // added then.
  if (!line.empty() || rows.empty()) rows.emplace_back(line);
  return rows;
}

std::vector<std::string> mEditControlLines(HWND edit, bool selection) {
  std::vector<std::string> lines;
  const INT4 count = static_cast<INT4>(SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  if (!selection) {
    for (INT4 line = 0; line < count; ++line) lines.push_back(EditLine(edit, line));
    return lines;
  }
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  if (start == end) return lines;
  const INT4 first = static_cast<INT4>(SendMessageA(edit, EM_LINEFROMCHAR, start, 0));
  const INT4 last = static_cast<INT4>(SendMessageA(edit, EM_LINEFROMCHAR, end, 0));
  const size_t startColumn = start - static_cast<DWORD>(SendMessageA(edit, EM_LINEINDEX, first, 0));
  const size_t endColumn = end - static_cast<DWORD>(SendMessageA(edit, EM_LINEINDEX, last, 0));
  for (INT4 line = first; line <= last; ++line) {
    std::string text = EditLine(edit, line);
    if (line == last) text.resize(std::min(text.size(), endColumn));
    // What precedes the selection becomes blanks, so the selected text keeps its column:
    // characters 6 to 10 of "alpha beta" give six blanks and "beta".
    if (line == first) std::fill_n(text.begin(), std::min(text.size(), startColumn), ' ');
    lines.push_back(std::move(text));
  }
  return lines;
}

void mPrintTextWindow(HWND owner) {
  const TextWindow window = ActiveTextWindow(owner);
  if (!window.edit) {
    Tell(" Cannot print this Window. ");
    return;
  }
  PRINTDLGA& record = mSharedPrintDlg();
  // The record is shared, so the fields are set afresh for each job rather than taken over from an
  // earlier one.
  record.lStructSize = sizeof record;
  record.hwndOwner = owner;
  record.nFromPage = record.nToPage = record.nMinPage = 1;
  record.nMaxPage = 65535;
  record.nCopies = 1;
  record.Flags = PD_RETURNDC | PD_COLLATE | PD_SHOWHELP | (HasSelection(window.edit) ? PD_SELECTION : PD_NOSELECTION);
  if (!mPrintSetupDialog(owner, record)) return;
  const HDC printer = record.hDC;
  record.hDC = nullptr;  // the job owns the context and deletes it
  if (!printer) return;

  mStartAbort(owner, printer, window.title);
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = kDocumentName;
  if (StartDocA(printer, &doc) <= 0) {
    mEndAbort();
    DeleteDC(printer);
    return;
  }
  TEXTMETRICA metrics{};
  GetTextMetricsA(printer, &metrics);
  Layout layout;
  INT4 width = 0, height = 0;
  mSessionShellCalls().printableArea(printer, kLeftMargin, kTopMargin, kRightMargin, kBottomMargin, layout.left,
                                     layout.top, width, height);
  layout.lineHeight = std::max<INT4>(metrics.tmHeight + metrics.tmExternalLeading, 1);
  layout.linesPerPage = std::max<INT4>(height / layout.lineHeight, 1);
  // The pixel width becomes a count of average characters: 3660 pixels at 60 each give 61.
  layout.charsPerLine = static_cast<size_t>(std::max<INT4>(width / std::max<LONG>(metrics.tmAveCharWidth, 1), 1));

  std::vector<std::string> rows;
  for (const std::string& line : PrintedLines(window.edit, record, layout.linesPerPage))
    for (std::string& row : mBreakPrintedLine(line, layout.charsPerLine)) rows.push_back(std::move(row));
  const size_t pageRows = static_cast<size_t>(layout.linesPerPage);
  // Rounds up, so 125 rows at 60 per page make 3 pages. No rows is a case of its own, because the
  // unsigned 0 - 1 would wrap.
  const size_t pages = rows.empty() ? 0 : (rows.size() - 1) / pageRows + 1;
  const INT4 copies = std::max<INT4>(record.nCopies, 1);
  const bool collate = (record.Flags & PD_COLLATE) != 0;

  // Collated: the whole range once per copy; otherwise each page copies times.
  TextJob job(printer, layout);
  bool going = true;
  // Two copies of three pages come out as 1 2 3 1 2 3 when collated, otherwise as 1 1 2 2 3 3.
  // Each loop tests going, so one failed or cancelled page ends them all.
  for (INT4 pass = 0; going && pass < (collate ? copies : 1); ++pass)
    for (size_t page = 0; going && page < pages; ++page)
      for (INT4 copy = 0; going && copy < (collate ? 1 : copies); ++copy) going = job.PrintPage(rows, page * pageRows);
  if (job.failed()) Tell("Error occurred while printing.");
  // A cancelled job is dropped without a message, as failed() stays false for it.
  if (!going) {
    AbortDoc(printer);
  } else if (EndDoc(printer) <= 0) {
    Tell("Error occurred while printing.");
  }
  mEndAbort();
  DeleteDC(printer);
  if (owner) SetFocus(owner);
}

void mSaveTextWindow(HWND owner) {
  const TextWindow window = ActiveTextWindow(owner);
  if (!window.edit) {
    Tell(" Cannot print this Window. ");
    Tell(" Invalid window ");
    return;
  }
  std::string file;
  // Keeps the system from showing its own box for a drive that is not ready while the dialog is
  // open. The old mode is restored before the result is tested, so cancelling restores it too.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  const bool chosen =
      mSessionShellCalls().chooseSaveFile(owner, mProgramString(IDS_TEXT_FILE_FILTER), "TXT", file);
  SetErrorMode(previousMode);
  if (!chosen) return;
  mWriteTextLines(file, mEditControlLines(window.edit, HasSelection(window.edit)));
}
