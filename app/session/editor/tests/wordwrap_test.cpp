// Word-wrap mode on an editor created with it: the reflow when typing passes the
// right edge, a word wider than the line, the modification mark, and pasted lines
// made into paragraphs. The line widths come from the I/O font (Courier New, one
// width for every character): a line holds n characters while n x width stays
// below the text area's width.
#include <string>

#include "session/editor/TerBlocks.h"
#include "session/editor/TerCommands.h"
#include "session/editor/TerPrint.h"
#include "session/editor/TerWrap.h"
#include "session/editor/tests/editor_test_support.h"
#include "resources/tests/test_printer.h"

namespace editortest {
namespace {

const std::string kMark(1, '\x15');

class WordWrapTest : public EditorTest {
 protected:
  HWND CreateWrapped() {
    TerCreateParams p = Params();
    p.WordWrap = 1;
    HWND window = Create(p);
    link.readOnly = 0;
    link.commands = 0;
    return window;
  }
  // The characters a line holds before the next one reaches the right edge.
  static INT4 LineCharacters() {
    const INT4 width = Ter().TerFont[FONT_IO].CharWidth['a'];
    return (Ter().TerWinWidth - 1) / width;
  }
};

TEST_F(WordWrapTest, TypingPastTheRightEdgeMovesTheLastWordAndTheCaretToANewLine) {
  HWND window = CreateWrapped();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Ter().TerArg.ShowHorzBar, 0);
  const INT4 n = LineCharacters();
  ASSERT_GT(n, 10);
  const INT4 words = (n - 1) / 5;
  const INT4 last = n - 5 * words;  // 1 to 5 letters end the full line
  std::string start;
  for (INT4 i = 0; i < words; ++i) start += "abcd ";
  const std::string word(static_cast<size_t>(last), 'w');
  SetText({start + word + kMark}, 0, n);
  Char(window, 'Q');
  EXPECT_EQ(Lines(), (std::vector<std::string>{start, word + "Q" + kMark}));
  EXPECT_EQ(Ter().CaretLine, 1);
  EXPECT_EQ(Ter().CaretColumn, last + 1);  // still behind the Q
  // Right inside a wrapped line moves one column.
  Ter().CaretLine = 0;
  Ter().CaretColumn = 1;
  Key(window, VK_RIGHT);
  EXPECT_EQ(Ter().CaretLine, 0);
  EXPECT_EQ(Ter().CaretColumn, 2);
}

TEST_F(WordWrapTest, AWordWiderThanTheLineIsCutAtTheWidthAndTheReflowLeavesTheMarkAlone) {
  ASSERT_NE(CreateWrapped(), nullptr);
  const INT4 n = LineCharacters();
  const std::string wide(static_cast<size_t>(2 * n + 3), 'x');
  SetText({wide + kMark, "next" + kMark}, 0, 0);
  ASSERT_EQ(Ter().TextModified, 0);
  Ter().WrapRequest = 2;
  TerWrap(0, 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(static_cast<size_t>(n), 'x'),
                                               std::string(static_cast<size_t>(n), 'x'), "xxx" + kMark,
                                               "next" + kMark}));
  EXPECT_EQ(Ter().TextModified, 0);
  EXPECT_EQ(Ter().CaretLine, 0);
  EXPECT_EQ(Ter().CaretColumn, 0);
  // Joined again when the paragraph has room: two short lines become one.
  SetText({"ab ", "cd" + kMark}, 1, 1);
  Ter().WrapRequest = 2;
  TerWrap(1, 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ab cd" + kMark}));
  EXPECT_EQ(Ter().CaretLine, 0);
  EXPECT_EQ(Ter().CaretColumn, 4);  // still on the d
}

TEST_F(WordWrapTest, PastedShortLinesBecomeOneParagraphEach) {
  HWND window = CreateWrapped();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const char text[] = "ab\r\ncd\r\nef";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  std::memcpy(GlobalLock(block), text, sizeof text);
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  SetText({""});
  Command(window, ID_PASTE);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ab" + kMark, "cd" + kMark, "ef" + kMark}));
}

TEST_F(WordWrapTest, LineEndsAreMarkedAsParagraphEndsOrSoftBreaks) {
  ASSERT_NE(CreateWrapped(), nullptr);
  TerGlobals().PaintEnabled = 0;  // no reflow of the unmarked lines before they are marked
  // Width 8: "abc" and the next line's first word "defgh" (3 + 5) reach it, so
  // "abc" ends softly with a blank; "defgh ij" and "kl" (8 + 2) too. "kl" before the
  // word "m" and its mark (2 + 2) ends a paragraph, as do "x" before "yyyyyy"
  // (1 + 6) and the last line (6 + 0); a line that already ends a paragraph keeps
  // its one mark.
  SetText({"abc", "defgh ij", "kl", "m" + kMark, "x", "yyyyyy"});
  TerMarkLineEnds(8, 0, 5);
  TerGlobals().PaintEnabled = 1;
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc ", "defgh ij ", "kl" + kMark, "m" + kMark, "x" + kMark,
                                               "yyyyyy" + kMark}));
}

TEST_F(WordWrapTest, AReflowKeepsEachLinesWidthForTheAlignmentOfARightAlignedParagraph) {
  ASSERT_NE(CreateWrapped(), nullptr);
  TerWindowState& t = Ter();
  const INT4 w = t.TerFont[FONT_IO].CharWidth['a'];
  const INT4 n = LineCharacters();
  // A right-aligned paragraph of words of 4 letters, two lines long: the first line
  // breaks after a blank, which counts as nothing, nor does the final mark.
  t.ParaCount = 2;
  t.TerPara[1] = TerParaEntry{0, 0, 0, 0, PF_RIGHT};
  const INT4 words = (n + 1) / 5 + 2;
  std::string text;
  for (INT4 i = 0; i < words; ++i) text += "abcd ";
  text.back() = '\x15';
  SetText({text}, 0, 0);
  t.LineParaId[0] = 1;
  t.WrapRequest = 2;
  TerWrap(0, 1);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  const INT4 firstWords = static_cast<INT4>(lines[0].size()) / 5;
  EXPECT_EQ(lines[0].size() % 5, 0u);  // whole words, each with its blank
  EXPECT_EQ(TerLineWidth(0), (5 * firstWords - 1) * w);
  EXPECT_EQ(TerLineWidth(1), (5 * (words - firstWords) - 1) * w);
  // The rows stand at the right edge by these widths.
  TerRepaint();
  EXPECT_EQ(t.RowIndent[0], t.TerWinWidth - (5 * firstWords - 1) * w);
  // A line whose text changed since is measured again.
  t.LineLength[1] -= 2;  // the mark and a letter
  EXPECT_EQ(TerLineWidth(1), (5 * (words - firstWords) - 2) * w);
}

// Printed in word-wrap mode, a paragraph refills to the printer's width: words of
// four letters and a blank, as many to a row as fit without their last blank; a
// right-aligned paragraph's rows are shifted right by blanks.
TEST_F(WordWrapTest, PrintingRefillsParagraphsToThePrintersWidth) {
  using namespace testprinter;
  if (!InstallTestPrinter()) GTEST_SKIP() << "no PostScript printer could be added to the prefix";
  std::remove(kOutput);
  ASSERT_NE(CreateWrapped(), nullptr);
  TerWindowState& t = Ter();
  t.ParaCount = 2;
  t.TerPara[1] = TerParaEntry{0, 0, 0, 0, PF_RIGHT};
  std::string words;
  for (int i = 0; i < 60; ++i) words += "abcd ";
  words.back() = '\x15';
  TerGlobals().PaintEnabled = 0;  // the window's own reflow is not what is printed
  SetText({words, "wxyz" + kMark});
  t.LineParaId[1] = 1;
  TerGlobals().PaintEnabled = 1;
  // The printer's character width and the page's width within half-inch margins.
  const HDC dc = CreateDCA(nullptr, kPrinter, nullptr, nullptr);
  const HFONT font = CreateFontA(-(10 * GetDeviceCaps(dc, LOGPIXELSY) / 72), 0, 0, 0, 400, 0, 0, 0,
                                 DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
  const HGDIOBJ old = SelectObject(dc, font);
  INT cw = 1;
  GetCharWidth32A(dc, 'a', 'a', &cw);
  const int width = GetDeviceCaps(dc, HORZRES) - GetDeviceCaps(dc, LOGPIXELSX);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  const int perRow = (width + cw) / (5 * cw);  // 5k - 1 characters fit the width
  ASSERT_LT(perRow, 60);
  link.printer = kPrinter;
  EXPECT_EQ(TerPrint(), 1);
  link.printer = nullptr;
  const Pages pages = PrintedPages();
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> expected;
  for (int left = 60; left > 0; left -= perRow) {
    std::string row;
    for (int i = 0; i < std::min(left, perRow); ++i) row += i ? " abcd" : "abcd";
    expected.push_back(row);
  }
  expected.push_back(std::string(static_cast<size_t>((width - 4 * cw) / cw), ' ') + "wxyz");
  EXPECT_EQ(pages[0], expected);
  std::remove(kOutput);
}

}  // namespace
}  // namespace editortest
