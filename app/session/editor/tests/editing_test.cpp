// Typing, Enter, Backspace, Delete, Tab and the line commands on real editor
// windows, driven by WM_CHAR and by keys through "TERACCTABLE". Every expected text
// and caret is worked out by hand from the editing rules: tab stops at 3, 7, 11, ...;
// a full line holds 298 characters; Enter keeps the leading blanks of the line it
// splits; a join drops the lower line's leading blanks and takes its font.
#include <cstdio>

#include "session/editor/TerServices.h"
#include "session/editor/TerState.h"
#include "session/editor/tests/editor_test_support.h"

namespace editortest {
namespace {

// One row of the table below: the text and caret to start from, the switches, the keys, and the
// text and caret they must lead to. An insertMode of 0 overtypes. An enterExecutes of 0 makes
// plain Enter break the line, which is why the Enter rows use it.
struct EditCase {
  const char* name;
  std::vector<std::string> before;
  INT4 line, column;
  INT4 insertMode;
  INT4 enterExecutes;
  std::string keys;  // typed characters; '\x7f' is the Delete key
  std::vector<std::string> after;
  INT4 caretLine, caretColumn;
};

// Exactly a full line, so one more character would pass the limit.
const std::string k298(298, 'a');

// Takes its text by value, so k298 itself stays unchanged; the position must lie inside the text.
std::string With(std::string text, size_t at, char c) {
  text[at] = c;
  return text;
}

class EditingTest : public EditorTest {};

TEST_F(EditingTest, KeySequencesGiveTheLinesAndCaretWorkedOutByHand) {
  // Tabs move the caret through 3, 7 and 11, and blanks are stored once a character follows: x
  // lands in column 11 and the caret in 12. In "a  b" the tab first skips to column 3, then opens
  // four blanks up to stop 7, six in all. An overtyped column 297 leaves the caret there, because
  // the line has no further column. Enter carries the indent of three down but puts the caret in
  // column 0.
  const std::vector<EditCase> cases = {
      {"three tabs on an empty line, then a character", {""}, 0, 0, 1, 1, "\t\t\tx", {"           x"}, 0, 12},
      {"tab stops from column 0", {""}, 0, 0, 1, 1, "\t", {""}, 0, 3},
      {"tab stops, second", {""}, 0, 0, 1, 1, "\t\t", {""}, 0, 7},
      {"tab in insert mode opens blanks up to the stop", {"ab"}, 0, 0, 1, 1, "\t", {"   ab"}, 0, 3},
      {"tab skips the blanks right of the caret first", {"a  b"}, 0, 1, 1, 1, "\t", {"a      b"}, 0, 7},
      {"insert into a full line drops the character", {k298}, 0, 10, 1, 1, "z", {k298}, 0, 10},
      {"overtype at column 297 replaces the last character", {k298}, 0, 297, 0, 1, "z", {With(k298, 297, 'z')}, 0,
       297},
      {"overtype inside a line", {"abc"}, 0, 1, 0, 1, "x", {"axc"}, 0, 2},
      {"typing past the end fills with blanks", {"ab"}, 0, 5, 1, 1, "x", {"ab   x"}, 0, 6},
      {"Enter inside an indented line keeps the indent", {"   abc def"}, 0, 7, 1, 0, "\r", {"   abc ", "   def"}, 1,
       0},
      {"Enter at the end of a line opens an empty one", {"abc"}, 0, 3, 1, 0, "\r", {"abc", ""}, 1, 0},
      {"Enter on a line of blanks only has no indent", {"   ", "x"}, 0, 1, 1, 0, "\r", {" ", "  ", "x"}, 1, 0},
      {"Backspace removes the character left of the caret", {"abc"}, 0, 2, 1, 1, "\b", {"ac"}, 0, 1},
      {"Backspace past the end only moves the caret", {"ab"}, 0, 5, 1, 1, "\b", {"ab"}, 0, 4},
      {"Backspace at column 0 joins without the lower line's leading blanks", {"ab", "   cd"}, 1, 0, 1, 1, "\b",
       {"abcd"}, 0, 2},
      {"Backspace at the start of the text does nothing", {"ab"}, 0, 0, 1, 1, "\b", {"ab"}, 0, 0},
      {"Delete removes the character at the caret", {"abc"}, 0, 1, 1, 1, "\x7f", {"ac"}, 0, 1},
      {"Delete at the end joins the next line", {"ab", "  cd", "e"}, 0, 2, 1, 1, "\x7f", {"abcd", "e"}, 0, 2},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    link.enter = c.enterExecutes;
    SetText(c.before, c.line, c.column);
    // The mode is kept outside the window's own state, so each case sets it and does not rely on
    // what the one before left.
    TerGlobals().InsertMode = c.insertMode;
    for (char k : c.keys) {
      // Delete has to arrive as a key press, while the other keys, Tab, Enter and Backspace among
      // them, arrive as characters.
      if (k == '\x7f')
        Key(window, VK_DELETE);
      else
        Char(window, k);
    }
    EXPECT_EQ(Lines(), c.after);
    EXPECT_EQ(Ter().CaretLine, c.caretLine);
    EXPECT_EQ(Ter().CaretColumn, c.caretColumn);
    // Keys without effect are silent too, such as the character dropped from a full line or
    // Backspace at the start of the text.
    EXPECT_EQ(platform.beeps, 0);
    DestroyWindow(window);
  }
}

// Text typed above the prompt, with the output editable, is put in the comment font. The typing
// font must be the I/O font again afterwards, or input at the prompt would look like a comment.
TEST_F(EditingTest, TypingOnAnEmptyLineAboveThePromptWritesAComment) {
  HWND window = Create();
  link.readOnly = 0;
  SetText({"", "QVX > "}, 0, 0);
  MarkPrompt(1, 6);
  Type(window, "\t\t\tx");
  EXPECT_EQ(Lines()[0], "           x");
  EXPECT_EQ(Ter().LineFontId[0], FONT_COMMENT);
  EXPECT_EQ(Ter().TypingFontId, FONT_IO);
  // Enter on the prompt line submits: to the end, input ready, a new line.
  Ter().CaretLine = 1;
  Ter().CaretColumn = 6;
  Type(window, "\r");
  EXPECT_EQ(link.inputReady, 1);
  EXPECT_EQ(Ter().LineFontId[1], FONT_IO);
}

// The joined line takes its font from the lower line although the upper line's text comes first,
// and the lower line loses its three leading blanks.
TEST_F(EditingTest, BackspaceAtColumnZeroTakesTheLowerLinesFont) {
  HWND window = Create();
  SetText({"ab", "   cd"}, 1, 0);
  Ter().LineFontId[0] = FONT_IO;
  Ter().LineFontId[1] = FONT_COMMENT;
  Char(window, '\b');
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd"}));
  EXPECT_EQ(Ter().LineFontId[0], FONT_COMMENT);
}

TEST_F(EditingTest, AJoinPastTheLineLimitIsRefusedWithItsBox) {
  HWND window = Create();
  link.readOnly = 0;
  // Together 200 + 99 = 299 characters, one more than a line holds. The join must be refused
  // before anything moves, so both lines are checked afterwards.
  SetText({std::string(200, 'a'), std::string(99, 'b')}, 0, 200);
  Key(window, VK_DELETE);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Line Too Long. Cannot Join.");
  EXPECT_EQ(Ter().LineCount, 2);
  EXPECT_EQ(Ter().LineLength[0], 200);
}

TEST_F(EditingTest, ThePromptIsProtected) {
  // A key press that must be refused: it beeps once and changes neither the text nor the caret.
  struct Refusal {
    const char* name;
    INT4 readOnly;
    INT4 line, column;
    char key;  // '\b' Backspace, '\x7f' Delete
  };
  const std::vector<Refusal> refusals = {
      {"Backspace at the input start", 1, 1, 6, '\b'},
      {"Backspace inside the prompt", 0, 1, 3, '\b'},
      {"Delete inside the prompt", 1, 1, 2, '\x7f'},
      {"Delete inside the prompt, output editable", 0, 1, 2, '\x7f'},
      {"Delete at the end of the line above joins onto the prompt line", 0, 0, 6, '\x7f'},
      {"Backspace in read-only output", 1, 0, 3, '\b'},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    HWND window = Create();
    link.readOnly = r.readOnly;
    SetText({"output", "QVX > abc"}, r.line, r.column);
    MarkPrompt(1, 6);
    // Cleared after the setup, so that the count below belongs to this one key.
    platform.beeps = 0;
    if (r.key == '\x7f')
      Key(window, VK_DELETE);
    else
      Char(window, r.key);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"output", "QVX > abc"}));
    EXPECT_EQ(Ter().CaretLine, r.line);
    EXPECT_EQ(Ter().CaretColumn, r.column);
    DestroyWindow(window);
  }
}

// Unlike Backspace and Delete, a typed character inside the prompt is not refused. The caret first
// goes to the end of the input, so x follows "abc" and there is no beep.
TEST_F(EditingTest, TypingLeftOfTheInputStartGoesToTheEndOfTheInput) {
  HWND window = Create();
  SetText({"output", "QVX > abc"}, 1, 2);
  MarkPrompt(1, 6);
  Char(window, 'x');
  EXPECT_EQ(Lines(), (std::vector<std::string>{"output", "QVX > abcx"}));
  EXPECT_EQ(platform.beeps, 0);
}

TEST_F(EditingTest, WithTheCommandLanguageOffAndOutputReadOnlyTypingKeysBeep) {
  HWND window = Create();
  link.commands = 0;
  SetText({"one", "two"}, 0, 1);
  // Four characters here and the Delete key below make five refusals, one beep each.
  Type(window, "x\t\b\r");
  Key(window, VK_DELETE);
  EXPECT_EQ(platform.beeps, 5);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two"}));
  // Enter on the last line is not refused.
  Ter().CaretLine = 1;
  Ter().CaretColumn = 3;
  Char(window, '\r');
  EXPECT_EQ(platform.beeps, 5);
  EXPECT_EQ(Ter().LineCount, 3);
}

// Ctrl reverses what the switch says: Enter submits when exactly one of the two is on, and
// otherwise breaks the line.
TEST_F(EditingTest, EnterSubmitsByTheSwitchAndCtrl) {
  struct Submit {
    INT4 enterExecutes;
    bool ctrl;
    int inputReady;
  };
  const Submit cases[] = {{1, false, 1}, {1, true, 0}, {0, false, 0}, {0, true, 1}};
  for (const Submit& c : cases) {
    SCOPED_TRACE(testing::Message() << "Enter executes " << c.enterExecutes << ", Ctrl " << c.ctrl);
    HWND window = Create();
    link.enter = c.enterExecutes;
    link.inputReady = 0;
    // Column 8 lies inside the word "tally", so a split at the caret can be told apart from a
    // submit, which goes to the end first.
    SetText({"QVX > tally c1"}, 0, 8);
    MarkPrompt(0, 6);
    if (c.ctrl) {
      PressKeys({VK_CONTROL});
      Key(window, VK_RETURN);  // the Ctrl+Enter accelerator
    } else {
      Char(window, '\r');
    }
    // Lets go of Ctrl, so the next case does not start with it held down.
    PressKeys({});
    EXPECT_EQ(link.inputReady, c.inputReady);
    // Submitting moves to the end first; breaking the line splits it at the caret.
    const std::vector<std::string> expected =
        c.inputReady ? std::vector<std::string>{"QVX > tally c1", ""} : std::vector<std::string>{"QVX > ta", "lly c1"};
    EXPECT_EQ(Lines(), expected);
    DestroyWindow(window);
  }
}

TEST_F(EditingTest, LineCommandsInsertDeleteSplitAndJoin) {
  HWND window = Create();
  link.readOnly = 0;
  SetText({"one", "two", "three"}, 1, 1);
  Command(window, 6015);  // insert after
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two", "", "three"}));
  EXPECT_EQ(Ter().CaretLine, 1);
  // The new line pushes "two" down by one, and CaretLine has to go from 1 to 2 to stay with it.
  Command(window, 6016);  // insert before: the caret stays on its text
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "", "two", "", "three"}));
  EXPECT_EQ(Ter().CaretLine, 2);
  // The caret is still in column 1, so "two" becomes "t" and "wo", and the caret goes to the start
  // of the lower part.
  Command(window, 6018);  // split at the caret, no indent
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "", "t", "wo", "", "three"}));
  EXPECT_EQ(Ter().CaretLine, 3);
  EXPECT_EQ(Ter().CaretColumn, 0);
  // A join works on the caret's line and the one below it, so the caret goes back up to "t" first.
  Ter().CaretLine = 2;
  Command(window, 6019);  // join
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "", "two", "", "three"}));
  Ter().CaretLine = 4;
  Command(window, 6017);  // delete the last line: the caret goes to the line before
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "", "two", ""}));
  EXPECT_EQ(Ter().CaretLine, 3);
  // The undo record holds the removed line with its line end.
  EXPECT_EQ(Ter().UndoKind, 'D');
  EXPECT_STREQ(static_cast<const char*>(mLock(Ter().UndoText)), "three\r\n");
  mUnlock(Ter().UndoText);
}

// One deletion more than there are lines: the third meets a text that is already a single empty
// line. The line count must never reach 0, as the caret needs a line to stand on.
TEST_F(EditingTest, EveryLineDeletedLeavesOneEmptyLine) {
  HWND window = Create();
  link.readOnly = 0;
  SetText({"a", "b"}, 0, 0);
  Command(window, 6017);
  Command(window, 6017);
  Command(window, 6017);
  EXPECT_EQ(Ter().LineCount, 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{""}));
}

// A single record is looked at after each edit, and it describes the latest one: 'I' for inserted,
// 'D' for deleted and 'R' for replaced text. Positions count from the start of the whole text,
// with a line end counting as one.
TEST_F(EditingTest, UndoRecordsOfTypingBackspaceAndDelete) {
  HWND window = Create();
  link.readOnly = 0;
  SetText({"ab", "cdef"}, 1, 2);
  // Text positions: line 1 starts at 3 ("ab" and its line end).
  Char(window, 'x');
  EXPECT_EQ(Ter().UndoKind, 'I');
  EXPECT_EQ(Ter().UndoStartPos, 5);
  EXPECT_EQ(Ter().UndoAvailable, 1);
  Char(window, '\b');
  EXPECT_EQ(Ter().UndoKind, 'D');
  // The removed x stood at position 5, where the caret is again after Backspace.
  EXPECT_EQ(Ter().UndoStartPos, 5);
  EXPECT_STREQ(static_cast<const char*>(mLock(Ter().UndoText)), "x");
  mUnlock(Ter().UndoText);
  Ter().CaretColumn = 0;
  Key(window, VK_DELETE);
  EXPECT_STREQ(static_cast<const char*>(mLock(Ter().UndoText)), "c");
  mUnlock(Ter().UndoText);
  EXPECT_EQ(Ter().UndoStartPos, 3);
  TerGlobals().InsertMode = 0;
  // After the two deletions the line reads "def" with the caret in column 0, so Z replaces d. The
  // record keeps the old character, which is what an undo would have to put back.
  Char(window, 'Z');  // overtyping 'd' records it
  EXPECT_EQ(Ter().UndoKind, 'R');
  EXPECT_STREQ(static_cast<const char*>(mLock(Ter().UndoText)), "d");
  mUnlock(Ter().UndoText);
  EXPECT_EQ(Lines()[1], "Zef");
}

TEST_F(EditingTest, TheDumpAppendsLengthsAndText) {
  HWND window = Create();
  SetText({"ab", "", "cde"}, 0, 0);
  // The dump appends to its file, so one left over from an earlier run would come before the
  // expected text.
  std::remove("ter.out");
  Command(window, 6046);
  FILE* file = std::fopen("ter.out", "rb");
  ASSERT_NE(file, nullptr);
  // Filled with zeros and read one byte short of its size, so the text always ends in a zero.
  char text[64] = {};
  std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  std::remove("ter.out");
  // Each line is its length in two places followed by its text, with nothing between the lines;
  // the empty line leaves just " 0".
  EXPECT_STREQ(text, " 2ab 0 3cde");
}

}  // namespace
}  // namespace editortest
