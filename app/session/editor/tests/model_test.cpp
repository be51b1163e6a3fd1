// The text model: lines, text positions, the window slots; cursor movements and
// selections, with expected positions worked out by hand.
#include "session/editor/TerEditor.h"
#include "session/editor/tests/editor_test_support.h"

namespace editortest {
namespace {

// Drives real editor windows through direct model calls, sent keys and command ids, then compares
// the line, caret and block fields of Ter() with literal positions. Ter() gives the state of the
// current window, so a window has to be created or selected before SetText or Lines() is used. The
// cursor tests build on this: SetText places the caret, PressKeys sets the Shift or Ctrl state,
// and Key sends the message synchronously, so the result can be read on the next line. Block end
// columns are exclusive.
class ModelTest : public EditorTest {};

// An empty line has length 0 and a null LinePtr, so code that reads a line must look at its length
// before the pointer, as Lines() does.
TEST_F(ModelTest, ANewWindowHasOneEmptyLine) {
  ASSERT_NE(Create(), nullptr);
  EXPECT_EQ(Ter().LineCount, 1);
  EXPECT_EQ(Ter().LineLength[0], 0);
  EXPECT_EQ(Ter().LinePtr[0], nullptr);
  EXPECT_EQ(Ter().PromptLine, -1);
  EXPECT_EQ(Ter().FontCount, 3);
  EXPECT_EQ(Ter().ParaCount, 1);
}

TEST_F(ModelTest, LengthZeroFreesTheTextAndKeepsOnlyThePromptMark) {
  ASSERT_NE(Create(), nullptr);
  SetText({"abc"});
  Ter().LineMarks[0] = LM_TITLE | LM_PROMPT | LM_COMMAND;
  // The arguments are the line, its old length and its new length. All three marks are set
  // beforehand, so the check shows which one outlives the freed text.
  LineAlloc(0, 3, 0);
  EXPECT_EQ(Ter().LinePtr[0], nullptr);
  EXPECT_EQ(Ter().LineLength[0], 0);
  EXPECT_EQ(Ter().LineMarks[0], LM_PROMPT);
  EXPECT_EQ(LM_TITLE | LM_PROMPT | LM_COMMAND, 7);  // the marks are distinct bits
}

TEST_F(ModelTest, TextPositionsCountEachLineAndItsLineEnd) {
  ASSERT_NE(Create(), nullptr);
  SetText({"ab", "", "cde"});
  struct Position {
    INT4 line, column, pos;
  };
  // "ab" and its line end take 0..2, the empty line 3, "cde" starts at 4.
  const Position cases[] = {{0, 0, 0}, {0, 2, 2}, {1, 0, 3}, {2, 0, 4}, {2, 3, 7}};
  for (const Position& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << "," << c.column);
    EXPECT_EQ(TerLineToPos(c.line, c.column), c.pos);
    // Both start at -1, a value no case expects, so a call that left its outputs unset would fail
    // even for position 0.
    INT4 line = -1, column = -1;
    TerPosToLine(c.pos, line, column);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(column, c.column);
  }
  INT4 line = -1, column = -1;
  TerPosToLine(100, line, column);  // beyond the text: the end of the last line
  EXPECT_EQ(line, 2);
  EXPECT_EQ(column, 3);
}

TEST_F(ModelTest, ThePromptLineFollowsOpenedLinesAndIsSearchedAgainWhenTheSwitchChanged) {
  ASSERT_NE(Create(), nullptr);
  SetText({"a", "QVX > ", "out"});
  // Column 6 is the length of "QVX > ", so the input starts right after the prompt text and is
  // empty.
  MarkPrompt(1, 6);
  ASSERT_EQ(Ter().PromptLine, 1);
  TerMoveLines(0, 2, 'A');  // two lines opened above the prompt
  EXPECT_EQ(Ter().PromptLine, 3);
  TerMoveLines(4, 1, 'A');  // one below it
  EXPECT_EQ(Ter().PromptLine, 3);
  // The changed switch is seen at the next TerMoveLines, which is why a line is opened after each
  // change. While commands are off PromptLine is -1, but the LM_PROMPT mark stays on its line and
  // moves with it. The two lines opened at the top take the prompt from 3 to 5, where the renewed
  // search finds the mark.
  link.commands = 0;
  TerMoveLines(0, 1, 'A');
  EXPECT_EQ(Ter().PromptLine, -1);
  link.commands = 1;
  TerMoveLines(0, 1, 'A');
  EXPECT_EQ(Ter().PromptLine, 5);
  EXPECT_TRUE(Ter().LineMarks[5] & LM_PROMPT);
}

TEST_F(ModelTest, ANinthWindowIsRefusedAndClosingAllMakesAFirstWindow) {
  std::vector<HWND> windows;
  for (int i = 0; i < 8; ++i) {
    windows.push_back(Create());
    ASSERT_NE(windows.back(), nullptr);
    EXPECT_EQ(TerGlobals().FirstWindow, i == 0 ? 1 : 0);
  }
  // Create() returns null here because mTerCreate refuses the window, not because CreateWindowA
  // fails. The refused window is already in the fixture's list, so TearDown destroys it, and it
  // takes no slot.
  EXPECT_EQ(Create(), nullptr);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Cannot Open Any More Editor Windows.");
  EXPECT_EQ(TerSlotsInUse(), 8);
  // Each window keeps its own text.
  SendMessageA(windows[2], WM_CHAR, 'x', 1);
  SendMessageA(windows[5], WM_CHAR, 'y', 1);
  // Lines() reads only the current window, so each window must be selected before its text is
  // compared.
  TerSelectWindow(windows[2]);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"x"}));
  TerSelectWindow(windows[5]);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"y"}));
  for (HWND window : windows) DestroyWindow(window);
  EXPECT_EQ(TerSlotsInUse(), 0);
  // Overtype is set while no window is open, so the value 1 read below can only come from creating
  // a first window again.
  TerGlobals().InsertMode = 0;
  ASSERT_NE(Create(), nullptr);
  EXPECT_EQ(TerGlobals().FirstWindow, 1);
  EXPECT_EQ(TerGlobals().InsertMode, 1);  // the shared defaults are set anew
}

TEST_F(ModelTest, SelectingAnUnknownWindowKeepsTheCurrentState) {
  HWND window = Create();
  SetText({"kept"});
  // This handle belongs to no window the test created. The selection is reported in one box, and
  // Ter() still refers to the earlier window.
  TerSelectWindow(reinterpret_cast<HWND>(0x1234));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().caption, "TER Internal Error");
  EXPECT_TRUE(TerIsCurrent(window));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"kept"}));
}

class CursorTest : public EditorTest {
 protected:
  // A window whose client area shows exactly `rows` rows of the I/O font.
  HWND CreateRows(INT4 rows) {
    HWND window = Create();
    const TEXTMETRICA& m = Ter().IoTextMetrics;
    // The font metrics belong to the window's state, so they can be read only after Create(). For
    // rows = 10 the client height requested is 11.5 line heights plus the scroll bar; ten of them
    // become text rows, as the page test asserts.
    const INT4 lineHeight = m.tmHeight + m.tmExternalLeading;
    // The client area lies inside the borders and the horizontal scroll bar.
    RECT client{0, 0, 500, (rows + 1) * lineHeight + lineHeight / 2 + GetSystemMetrics(SM_CYHSCROLL)};
    // AdjustWindowRect adds the borders but takes no account of scroll bars, even when their
    // styles are passed. That is why the height of the horizontal bar was added to the rectangle
    // by hand.
    AdjustWindowRect(&client, WS_POPUP | WS_VSCROLL | WS_HSCROLL, FALSE);
    SetWindowPos(window, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // The geometry is worked out anew after the resize, so that WindowRows fits the new height
    // before the text is painted and before a test pages through it.
    TerSetWindowGeometry();
    TerRepaint();
    return window;
  }
  static std::vector<std::string> Numbered(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
  }
};

// A page is WindowRows - 1 lines, which keeps one line of the old page in view. From 0 the top
// line goes to 9 and 18; the next step would give 27 but is held at 30 - 10 = 20. Page Up then
// gives 20 - 9 = 11. The caret starts on the top row and stays there throughout.
TEST_F(CursorTest, PageDownOverTenRowsMovesNineLines) {
  HWND window = CreateRows(10);
  ASSERT_EQ(Ter().WindowRows, 10);
  SetText(Numbered(30), 0, 0);
  Key(window, VK_NEXT);
  EXPECT_EQ(Ter().CaretLine, 9);
  EXPECT_EQ(Ter().TopLine, 9);
  Key(window, VK_NEXT);
  EXPECT_EQ(Ter().TopLine, 18);
  Key(window, VK_NEXT);  // the top line stops at LineCount - WindowRows
  EXPECT_EQ(Ter().TopLine, 20);
  EXPECT_EQ(Ter().CaretLine, 20);
  Key(window, VK_PRIOR);
  EXPECT_EQ(Ter().TopLine, 11);
  EXPECT_EQ(Ter().CaretLine, 11);
}

TEST_F(CursorTest, F2PutsTheNextTitleLineAtTheTop) {
  HWND window = CreateRows(10);
  SetText(Numbered(30), 2, 3);
  Ter().LineMarks[20] = LM_TITLE;
  Ter().LineMarks[5] = LM_TITLE;
  Command(window, 6100);
  EXPECT_EQ(Ter().TopLine, 5);
  EXPECT_EQ(Ter().CaretLine, 5);
  EXPECT_EQ(Ter().CaretColumn, 0);
  Command(window, 6100);
  EXPECT_EQ(Ter().TopLine, 20);
  Command(window, 6100);  // no title after it: nothing moves
  EXPECT_EQ(Ter().CaretLine, 20);
  Command(window, 6105);
  EXPECT_EQ(Ter().CaretLine, 5);
}

TEST_F(CursorTest, TheThumbAtFiftyGoesToTheMiddleLine) {
  HWND window = CreateRows(10);
  SetText(Numbered(30), 0, 0);
  // The high word of wParam carries the thumb position, which counts as a percentage of the lines:
  // 30 * 50 / 100 = 15.
  SendMessageA(window, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50), 0);
  EXPECT_EQ(Ter().CaretLine, 30 * 50 / 100);  // line 16 counted from 1
}

TEST_F(CursorTest, MovementsByKey) {
  struct Move {
    const char* name;
    std::vector<std::string> text;
    INT4 line, column;
    int key;
    bool ctrl;
    INT4 caretLine, caretColumn;
  };
  // Word movements go to the first character of a word. In "ab cd ef" the words start at 0, 3 and
  // 6, so Ctrl+Left from 7, inside "ef", stops at 6, the start of that same word.
  const std::vector<Move> moves = {
      {"left within a line", {"abc"}, 0, 2, VK_LEFT, false, 0, 1},
      {"left at column 0 goes to the end of the line above", {"abc", "de"}, 1, 0, VK_LEFT, false, 0, 3},
      {"left at the start of the text", {"abc"}, 0, 0, VK_LEFT, false, 0, 0},
      {"right at the end goes to the next line", {"abc", "de"}, 0, 3, VK_RIGHT, false, 1, 0},
      {"right at the end of the last line", {"abc"}, 0, 3, VK_RIGHT, false, 0, 3},
      {"down keeps the column under the caret", {"abcdef", "abcdef"}, 0, 4, VK_DOWN, false, 1, 4},
      {"down onto a shorter line is cut to its length", {"abcdef", "ab"}, 0, 4, VK_DOWN, false, 1, 2},
      {"up on the first line", {"abc", "d"}, 0, 1, VK_UP, false, 0, 1},
      {"home", {"abc"}, 0, 2, VK_HOME, false, 0, 0},
      {"end", {"abc"}, 0, 0, VK_END, false, 0, 3},
      {"end on an empty line", {""}, 0, 0, VK_END, false, 0, 0},
      {"ctrl+end", {"abc", "defg"}, 0, 0, VK_END, true, 1, 4},
      {"ctrl+home", {"abc", "defg"}, 1, 2, VK_HOME, true, 0, 0},
      {"next word on the line", {"ab  cd ef"}, 0, 0, VK_RIGHT, true, 0, 4},
      {"next word on a later line", {"ab", "  cd"}, 0, 1, VK_RIGHT, true, 1, 2},
      {"next word: none left goes to the end", {"ab  "}, 0, 1, VK_RIGHT, true, 0, 4},
      {"previous word", {"ab cd ef"}, 0, 7, VK_LEFT, true, 0, 6},
      {"previous word reaching column 0", {"abc de"}, 0, 2, VK_LEFT, true, 0, 0},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    HWND window = Create();
    SetText(m.text, m.line, m.column);
    PressKeys(m.ctrl ? std::initializer_list<int>{VK_CONTROL} : std::initializer_list<int>{});
    Key(window, m.key);
    PressKeys({});
    EXPECT_EQ(Ter().CaretLine, m.caretLine);
    EXPECT_EQ(Ter().CaretColumn, m.caretColumn);
    EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);
    // There are more cases than the eight window slots, so each case must give its slot back
    // before the next one creates a window.
    DestroyWindow(window);
  }
}

// The start stays at (0,2), where the caret was when Shift went down. Two steps right bring the
// caret to column 4, and Down keeps that column, which is also the end of "ghij".
TEST_F(CursorTest, ShiftWithACursorKeyExtendsACharacterSelection) {
  HWND window = Create();
  SetText({"abcdef", "ghij"}, 0, 2);
  PressKeys({VK_SHIFT});
  Key(window, VK_RIGHT);
  Key(window, VK_RIGHT);
  Key(window, VK_DOWN);
  PressKeys({});
  EXPECT_EQ(Ter().BlockKind, BLOCK_CHARS);
  EXPECT_EQ(Ter().BlockFirstLine, 0);
  EXPECT_EQ(Ter().BlockStartColumn, 2);
  EXPECT_EQ(Ter().BlockLastLine, 1);
  EXPECT_EQ(Ter().BlockEndColumn, 4);
  Key(window, VK_LEFT);  // without Shift the selection goes
  EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);
}

TEST_F(CursorTest, WordSelection) {
  struct Word {
    const char* text;
    INT4 caret;
    INT4 start, end;  // -1: no selection
  };
  const Word words[] = {
      {"ab cd", 1, 0, 3},    // the first word and the blank after it
      {"ab cd", 3, 3, 5},    // the last word to the line's end
      {"  ab cd", 0, 2, 5},  // only blanks left: the word right of the caret
      {"   ", 1, -1, -1},    // blanks only: nothing
      {"", 0, -1, -1},       // an empty line: nothing
  };
  for (const Word& w : words) {
    SCOPED_TRACE(testing::Message() << '"' << w.text << "\" at " << w.caret);
    HWND window = Create();
    SetText({w.text}, 0, w.caret);
    // The click point is (0,0) in every case, yet "ab cd" gives different words for carets 1 and
    // 3: the word is chosen from the caret, not from the mouse position.
    SendMessageA(window, WM_LBUTTONDBLCLK, 0, 0);
    if (w.start < 0) {
      EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);
    } else {
      EXPECT_EQ(Ter().BlockKind, BLOCK_CHARS);
      EXPECT_EQ(Ter().BlockStartColumn, w.start);
      EXPECT_EQ(Ter().BlockEndColumn, w.end);
      EXPECT_EQ(Ter().CaretColumn, w.end);
    }
    DestroyWindow(window);
  }
}

TEST_F(CursorTest, TheLineBlockCommandStartsExtendsAndEnds) {
  HWND window = CreateRows(10);
  SetText(Numbered(5), 1, 0);
  Command(window, 6022);
  EXPECT_EQ(Ter().BlockKind, BLOCK_LINES);
  Key(window, VK_DOWN);  // a cursor key without Shift removes the selection
  EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);
  Command(window, 6022);
  PressKeys({VK_SHIFT});
  Key(window, VK_DOWN);
  Key(window, VK_DOWN);
  PressKeys({});
  EXPECT_EQ(Ter().BlockKind, BLOCK_LINES);
  EXPECT_EQ(Ter().BlockFirstLine, 2);
  EXPECT_EQ(Ter().BlockLastLine, 4);
  Command(window, 6022);  // extension stops
  EXPECT_EQ(Ter().BlockExtending, 0);
  Command(window, 6022);  // the selection goes
  EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);
}

TEST_F(CursorTest, SelectAllCoversTheText) {
  HWND window = Create();
  SetText({"ab", "cde"}, 0, 0);
  PressKeys({VK_CONTROL});
  Key(window, 'A');
  PressKeys({});
  EXPECT_EQ(Ter().BlockKind, BLOCK_CHARS);
  EXPECT_EQ(Ter().BlockLastLine, 1);
  EXPECT_EQ(Ter().BlockEndColumn, 3);
}

}  // namespace
}  // namespace editortest
