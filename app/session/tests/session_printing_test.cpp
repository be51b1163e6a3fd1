// Printing the Session window and the History and Info windows on a printer that
// the test adds to the test prefix: Wine's PostScript driver with a small PPD in
// the prefix's driver folder, its port a file. The print dialog is answered by the
// test (the printer's context, the copies, all or the selection); the printed
// pages and rows are read back from the PostScript file (its "%%Page:" lines and
// the glyphs drawn on each baseline).
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qvxservice.h"
#include "session/SessionPrint.h"
#include "session/SessionShell.h"
#include "session/SessionTextWindows.h"
#include "session/tests/session_test_support.h"
#include "resources/tests/test_printer.h"
#include "test_support.h"

namespace session_printing_test {

using namespace testprinter;

// Answers the print dialog with the test printer's context, as the user set it up.
class PrinterAnswers : public SessionShellCalls {
 public:
  INT4 copies = 1;
  bool selection = false;  // the selection chosen rather than all
  bool collate = true;
  // The text windows' printable area, when set: this many characters of the
  // printer's font per row and rows per page.
  INT4 rowCharacters = 0, pageRows = 0;
  // The file the save dialog gives (none: cancelled), and the filter it was shown.
  std::string saveAs;
  std::string filter;
  bool chooseSaveFile(HWND, const char* shownFilter, const char*, std::string& file) override {
    filter = shownFilter;
    file = saveAs;
    return !saveAs.empty();
  }
  bool printDialog(PRINTDLGA& record, DWORD& error) override {
    error = 0;
    record.hDC = CreateDCA(nullptr, kPrinter, nullptr, nullptr);
    record.nCopies = static_cast<WORD>(copies);
    record.Flags &= ~static_cast<DWORD>(PD_SELECTION | PD_PAGENUMS | PD_COLLATE);
    if (selection) record.Flags |= PD_SELECTION;
    if (collate) record.Flags |= PD_COLLATE;
    return record.hDC != nullptr;
  }
  void printableArea(HDC printer, INT4 l, INT4 t, INT4 r, INT4 b, INT4& left, INT4& top, INT4& width,
                     INT4& height) override {
    SessionShellCalls::printableArea(printer, l, t, r, b, left, top, width, height);
    if (rowCharacters == 0) return;
    TEXTMETRICA m{};
    GetTextMetricsA(printer, &m);
    width = rowCharacters * m.tmAveCharWidth + m.tmAveCharWidth / 2;
    height = pageRows * (m.tmHeight + m.tmExternalLeading) + 1;
  }
};

class PrintingTest : public sessiontest::SessionWindowTest {
 protected:
  void SetUp() override {
    SessionWindowTest::SetUp();
    if (!InstallTestPrinter()) GTEST_SKIP() << "no PostScript printer could be added to the prefix";
    std::remove(kOutput);
  }
  void TearDown() override {
    std::remove(kOutput);
    SessionWindowTest::TearDown();
  }
  // Prints the Session window as its Print Window command does.
  void PrintSession() {
    SendMessageA(session_, WM_COMMAND, 1020, 0);
  }
  // The Session font's character width and line height on the printer, and the
  // page's usable width and height within half-inch margins.
  struct Page {
    int charWidth, lineHeight, width, height;
  };
  static Page SessionPage() {
    const HDC dc = CreateDCA(nullptr, kPrinter, nullptr, nullptr);
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const HFONT font = CreateFontA(-(10 * dpiY / 72), 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                   FIXED_PITCH, "Courier New");
    const HGDIOBJ old = SelectObject(dc, font);
    INT width = 0;
    GetCharWidth32A(dc, 'a', 'a', &width);
    TEXTMETRICA m{};
    GetTextMetricsA(dc, &m);
    Page page{width, static_cast<int>(m.tmHeight), GetDeviceCaps(dc, HORZRES) - dpiX,
              GetDeviceCaps(dc, VERTRES) - dpiY};
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return page;
  }
  PrinterAnswers printer;
  ServiceOverride<SessionShellCalls> installed{mSessionShellCalls, mSetSessionShellCalls, printer};
  qvxtest::PromptRecorder boxes;
};

// "n" and the number.
std::string ShortLine(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "n%d", i);
  return text;
}

// A line of 200 letters in the Session font: each row holds the characters that
// start before the page's width is used up; a page takes the rows that fit.
TEST_F(PrintingTest, ALongSessionLineContinuesOnTheNextRowsAndLinesFillPages) {
  ASSERT_TRUE(mSessionSelectEditor());
  std::string line;
  for (int i = 0; i < 200; ++i) line.push_back(static_cast<char>('a' + i % 26));
  const Page page = SessionPage();
  const size_t perRow = static_cast<size_t>((page.width + page.charWidth - 1) / page.charWidth);
  ASSERT_LT(perRow, line.size());
  const int rowsPerPage = page.height / page.lineHeight;
  // The long line, then enough short lines to run over the first page.
  std::string text = line + "\n";
  for (int i = 0; i < rowsPerPage; ++i) text.append(ShortLine(i)).push_back('\n');
  TerAppendText(text.c_str(), 0);
  PrintSession();
  const Pages pages = PrintedPages();
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> rows = pages[0];
  rows.insert(rows.end(), pages[1].begin(), pages[1].end());
  const size_t longRows = (line.size() + perRow - 1) / perRow;
  ASSERT_GE(rows.size(), longRows);
  for (size_t r = 0; r < longRows; ++r) EXPECT_EQ(rows[r], line.substr(r * perRow, perRow)) << r;
  EXPECT_EQ(pages[0].size(), static_cast<size_t>(rowsPerPage));  // the empty last line prints no glyphs
  EXPECT_EQ(rows[longRows], "n0");
  EXPECT_EQ(rows.back(), ShortLine(rowsPerPage - 1));
  EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(PrintingTest, TwoCopiesOfASelectionEachStartAPageAndTheSelectionIsRemoved) {
  ASSERT_TRUE(mSessionSelectEditor());
  TerAppendText("0123456789\nabcdefghij\nklmnopqrst\n", 0);
  SelectCharacters(0, 3, 1, 5);
  printer.selection = true;
  printer.copies = 2;
  PrintSession();
  // The first line from its fourth character, the second up to its fifth.
  const Pages pages = PrintedPages();
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& rows : pages) EXPECT_EQ(rows, (std::vector<std::string>{"3456789", "abcde"}));
  ASSERT_TRUE(mSessionSelectEditor());
  EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);
}

TEST_F(PrintingTest, AJobCancelledFromTheCancelBoxIsAbandoned) {
  ASSERT_TRUE(mSessionSelectEditor());
  TerAppendText("one\ntwo\nthree\n", 0);
  // Cancel is pressed as soon as the cancel box is made.
  static HWND s_box = nullptr;
  s_box = nullptr;
  const HHOOK hook = SetWindowsHookExA(
      WH_CBT,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (code == HCBT_CREATEWND) {
          char name[64] = {};
          GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
          if (std::string(name) == "QvxPrintCancelBox") {
            s_box = reinterpret_cast<HWND>(wParam);
            PostMessageA(s_box, WM_COMMAND, IDCANCEL, 0);
          }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
      },
      nullptr, GetCurrentThreadId());
  PrintSession();
  UnhookWindowsHookEx(hook);
  EXPECT_NE(s_box, nullptr);
  EXPECT_EQ(mPrintCancelBox(), nullptr);
  EXPECT_TRUE(PrintedPages().empty());
  EXPECT_TRUE(IsWindowEnabled(session_));
  EXPECT_TRUE(IsWindowEnabled(frame_));
}

// ------------------------------------------------------------ History and Info

TEST(PrintedLineBreaks, ALineBreaksAtTheWidthOrAtItsLastBlankBeforeIt) {
  const struct {
    const char* line;
    size_t width;
    std::vector<std::string> rows;
  } cases[] = {
      {"", 5, {" "}},
      {"abcde", 5, {"abcde"}},
      {"abc defgh", 5, {"abc", "defgh"}},       // the character at the width is not a blank
      {"abcde fgh", 5, {"abcde", "fgh"}},       // it is: the break is there
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},  // no blank: at the width
      {" bcdefg", 4, {" bcd", "efg"}},          // a blank only at the first character
  };
  for (const auto& c : cases) EXPECT_EQ(mBreakPrintedLine(c.line, c.width), c.rows) << c.line;
}

class TextWindowTest : public PrintingTest {
 protected:
  // An MDI child of the class, holding an edit control with the text, made active.
  HWND Open(const char* className, const char* text) {
    static bool registered = false;
    if (!registered) {
      for (const char* name : {"Info", "History", "Other"}) {
        WNDCLASSA c{};
        c.lpfnWndProc = DefMDIChildProcA;
        c.hInstance = GetModuleHandleA(nullptr);
        c.lpszClassName = name;
        RegisterClassA(&c);
      }
      registered = true;
    }
    MDICREATESTRUCTA mcs{};
    mcs.szClass = className;
    mcs.szTitle = className;
    mcs.hOwner = GetModuleHandleA(nullptr);
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    const HWND window =
        reinterpret_cast<HWND>(SendMessageA(client_, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    edit_ = CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, 0, 0, 300, 200,
                            window, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    return window;
  }
  HWND edit_ = nullptr;
};

TEST_F(TextWindowTest, ATwoHundredCharacterLineAtEightyPerRowBreaksAtBlanks) {
  // Twenty words of nine letters (the last of ten) with blanks between: 200
  // characters, blanks at columns 9, 19, ... 189. At 80 per row the character at
  // column 80 is a letter, so the rows break at the blanks before 80 and 160.
  std::vector<std::string> words;
  for (int i = 0; i < 20; ++i) words.emplace_back(i == 19 ? 10 : 9, static_cast<char>('a' + i));
  const auto join = [&](int from, int to) {
    std::string s;
    for (int i = from; i < to; ++i) s += (i > from ? " " : "") + words[static_cast<size_t>(i)];
    return s;
  };
  const std::string line = join(0, 20);
  ASSERT_EQ(line.size(), 200u);
  const HWND history = Open("History", (line + "\r\nnext").c_str());
  printer.rowCharacters = 80;
  printer.pageRows = 50;
  mPrintTextWindow(history);
  const Pages pages = PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{join(0, 8), join(8, 16), join(16, 20), "next"}));
}

TEST_F(TextWindowTest, CopiesCollatedOrNotAndASelection) {
  const HWND info = Open("Info", "r1\r\nr2\r\nr3");
  printer.rowCharacters = 40;
  printer.pageRows = 2;  // two pages: r1 r2, r3
  printer.copies = 2;
  printer.collate = true;
  mPrintTextWindow(info);
  using Rows = std::vector<std::string>;
  EXPECT_EQ(PrintedPages(), (Pages{Rows{"r1", "r2"}, Rows{"r3"}, Rows{"r1", "r2"}, Rows{"r3"}}));
  std::remove(kOutput);
  printer.collate = false;
  mPrintTextWindow(info);
  EXPECT_EQ(PrintedPages(), (Pages{Rows{"r1", "r2"}, Rows{"r1", "r2"}, Rows{"r3"}, Rows{"r3"}}));
  // A selection from the second character of r1 to the first of r3: the first line
  // blanked before it, the last cut after it.
  std::remove(kOutput);
  printer.copies = 1;
  printer.selection = true;
  SendMessageA(edit_, EM_SETSEL, 1, 9);
  mPrintTextWindow(info);
  EXPECT_EQ(PrintedPages(), (Pages{Rows{" 1", "r2"}, Rows{"r"}}));
}

TEST_F(TextWindowTest, SavingWritesTheTextOrTheSelectionWithCarriageReturnAndLineFeed) {
  const HWND history = Open("History", "r1\r\nr2\r\nr3");
  const auto saved = [&] {
    std::ifstream in("qvx_history_save.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  printer.saveAs = "qvx_history_save.txt";
  mSaveTextWindow(history);
  EXPECT_EQ(saved(), "r1\r\nr2\r\nr3\r\n");
  EXPECT_EQ(printer.filter.rfind("Text Files (*.TXT)|*.txt|", 0), 0u);
  SendMessageA(edit_, EM_SETSEL, 1, 9);
  mSaveTextWindow(history);
  EXPECT_EQ(saved(), " 1\r\nr2\r\nr\r\n");
  std::remove("qvx_history_save.txt");
  EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(TextWindowTest, OnlyTheHistoryAndInfoWindowsArePrintedOrSaved) {
  const HWND other = Open("Other", "text");
  mPrintTextWindow(other);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, " Cannot print this Window. ");
  EXPECT_TRUE(PrintedPages().empty());
  boxes.clear();
  mSaveTextWindow(other);
  ASSERT_EQ(boxes.count(), 2u);
  EXPECT_EQ(boxes.prompts()[0].text, " Cannot print this Window. ");
  EXPECT_EQ(boxes.prompts()[1].text, " Invalid window ");
}

}  // namespace session_printing_test
