// Copy, cut and paste through the real clipboard of the test display, the text
// insertion and column paste, the prompt texts kept out of pasted text, UNDO with
// its pair rule, and the Session text in a project stream. Expected texts, bytes
// and carets are worked out by hand from the editing rules (298 characters to a
// line at most; the room on a line is 298 - its length - 1).
#include <windows.h>

#include <cstring>

#include "session/editor/TerBlocks.h"
#include "session/editor/TerCommands.h"
#include "session/editor/TerStream.h"
#include "session/editor/tests/editor_test_support.h"

namespace editortest {
namespace {

// The tests put a text and a selection or caret into an editor window, send commands as a menu
// would, and compare lines, fonts, marks and message boxes with literal expectations. Clipboard
// contents are written and read through the system calls, so what other programs would receive is
// checked as well. The stream tests call the writer and reader directly on memory streams, using
// the bytes of one successful write both for the round trip and, cut short, as damaged input. The
// RTF test compares the text after joining its output lines, then checks separately where those
// lines end.
class ClipboardTest : public EditorTest {
 protected:
  // Places a plain text on the clipboard.
  static void PutText(const std::string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // One byte more than the text, because CF_TEXT must end with a zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // Once this succeeds the system owns the block, so it is not freed here.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
  }
  // The bytes of a clipboard format (empty when it is absent).
  static std::string Data(UINT format) {
    std::string bytes;
    if (!OpenClipboard(nullptr)) return bytes;
    if (HANDLE data = GetClipboardData(format)) {
      const auto* p = static_cast<const char*>(GlobalLock(data));
      // GlobalSize may exceed the size asked for, so bytes can follow the real data; callers
      // compare sizes with "at least" or cut at the first zero.
      bytes.assign(p, GlobalSize(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return bytes;
  }
  // Going through c_str() ends the text at its first zero and so drops any spare bytes of the
  // block.
  static std::string Text() { return Data(CF_TEXT).c_str(); }
  static INT4 Word(const std::string& bytes, size_t index) {
    INT4 word = 0;
    // Copied bytewise, since a std::string's data need not be aligned for an INT4; index counts
    // words, so index 2 reads bytes 8 to 11.
    std::memcpy(&word, bytes.data() + 4 * index, 4);
    return word;
  }
  static std::string UndoText() {
    // The string is copied while the handle is locked; the pointer must not be used after mUnlock.
    const std::string text = static_cast<const char*>(mLock(Ter().UndoText));
    mUnlock(Ter().UndoText);
    return text;
  }
  HWND Editable() {
    HWND window = Create();
    link.readOnly = 0;
    link.commands = 0;
    return window;
  }
};

TEST_F(ClipboardTest, CopyingOneEmptyLinePlacesAnEmptyTextAndABlockOfOneLine) {
  HWND window = Editable();
  SetText({"", "x"});
  Select(BLOCK_LINES, 0, 0, 0, 0);
  Command(window, ID_COPY);
  EXPECT_EQ(Text(), "");
  const std::string block = Data(Ter().PrivateClipFormat);
  // C = (0 + 2) + 1 = 3 bytes of text room; 2 x 1 + 3 + 120 = 125 bytes.
  ASSERT_GE(block.size(), 125u);
  // Five words of 4 bytes make a 20-byte head: the kind, the line count and three positions. The
  // text starts at 20, its 3 bytes of room end at 23, and the last position is one byte further,
  // at 24.
  EXPECT_EQ(Word(block, 0), BLOCK_LINES);
  EXPECT_EQ(Word(block, 1), 1);
  EXPECT_EQ(Word(block, 2), 20);
  EXPECT_EQ(Word(block, 3), 23);
  EXPECT_EQ(Word(block, 4), 24);
  EXPECT_EQ(block[20], '\0');
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "x"}));
}

TEST_F(ClipboardTest, CopyTakesEachKindOfSelectionAndCutDeletesIt) {
  struct Case {
    const char* name;
    INT4 kind, first, start, last, end;
    const char* text;
  };
  // The end column is not included: 0:2 to 2:1 gives "cd", "efgh" and "i". In the column case "m"
  // has nothing at column 2, so the text ends right after the line end that follows "kl".
  const Case cases[] = {
      {"characters on one line", BLOCK_CHARS, 0, 1, 0, 3, "bc"},
      {"characters over three lines", BLOCK_CHARS, 0, 2, 2, 1, "cd\r\nefgh\r\ni"},
      {"lines, widened to whole lines", BLOCK_LINES, 0, 2, 1, 1, "abcd\r\nefgh"},
      {"columns, short lines giving what they have", BLOCK_COLUMNS, 1, 2, 3, 4, "gh\r\nkl\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND window = Editable();
    SetText({"abcd", "efgh", "ijkl", "m"});
    Select(c.kind, c.first, c.start, c.last, c.end);
    Command(window, ID_COPY);
    EXPECT_EQ(Text(), c.text);
    DestroyWindow(window);
  }
  HWND window = Editable();
  SetText({"abcd", "efgh"});
  // The cut takes "bcd", the line end and "ef"; what remains, "a" and "gh", closes up into one
  // line.
  Select(BLOCK_CHARS, 0, 1, 1, 2);
  Command(window, ID_CUT);
  EXPECT_EQ(Text(), "bcd\r\nef");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"agh"}));
}

TEST_F(ClipboardTest, PromptTextsAreStrippedOnAndBelowThePromptLineAndKeptAbove) {
  char text[] = "%QVX > let k1=1\r\nQVX > print k1\r\nSUBC> %DATA> DATA> x";
  EXPECT_EQ(TerStripPromptTexts(text), static_cast<INT4>(std::strlen("let k1=1\r\nprint k1\r\nx")));
  EXPECT_STREQ(text, "let k1=1\r\nprint k1\r\nx");
  // One pass over the text would leave "%QVX > a"; the expected "a" needs the search to be
  // repeated after a removal.
  char joined[] = "%Q%QVX > VX > a";  // removing the inner prompt makes another
  TerStripPromptTexts(joined);
  EXPECT_STREQ(joined, "a");
  INT4 offset = -1;
  // "CONT>" stands earlier, at 3, yet the text found is the one at 11, the length of "ab CONT> c
  // ": table order decides, not position.
  EXPECT_EQ(TerFindPromptText("ab CONT> c QVX > ", offset), 6);  // "QVX > " comes first in the table
  EXPECT_EQ(offset, 11);

  HWND window = Create();
  link.readOnly = 0;
  SetText({"above", "QVX > "}, 1, 6);
  MarkPrompt(1, 6);
  PutText("QVX > let k1=1\r\n%QVX > print k1");
  Command(window, ID_PASTE);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"above", "QVX > let k1=1", "print k1"}));
  Ter().CaretLine = 0;
  Ter().CaretColumn = 5;
  Command(window, ID_PASTE);
  EXPECT_EQ(Lines()[0], "aboveQVX > let k1=1");
  EXPECT_EQ(Lines()[1], "%QVX > print k1");
}

TEST_F(ClipboardTest, ALongPastedLineContinuesOnANewLine) {
  HWND window = Editable();
  const std::string line(290, 'a');
  SetText({line}, 0, 290);
  PutText("0123456789ABCDEFGHIJ");
  Command(window, ID_PASTE);
  // The room is 298 - 290 - 1 = 7 characters; the other 13 start a new line.
  EXPECT_EQ(Lines(), (std::vector<std::string>{line + "0123456", "789ABCDEFGHIJ"}));
  EXPECT_EQ(Ter().CaretLine, 1);
  EXPECT_EQ(Ter().CaretColumn, 13);
}

TEST_F(ClipboardTest, PastedLinesSplitTheCaretLineAndTheirFontsAndTitleMarksComeAlong) {
  HWND window = Editable();
  SetText({"xy", "z"});
  Ter().LineFontId[1] = FONT_TITLE;
  Ter().LineMarks[1] = LM_TITLE;
  Select(BLOCK_LINES, 0, 0, 1, 0);
  Command(window, ID_COPY);
  // Without this the paste would replace the selected lines instead of being inserted at the
  // caret.
  Ter().BlockKind = BLOCK_NONE;
  Ter().CaretLine = 1;
  Ter().CaretColumn = 1;
  Command(window, ID_PASTE);  // from the menu: the private block with its fonts
  EXPECT_EQ(Lines(), (std::vector<std::string>{"xy", "zxy", "z"}));
  EXPECT_EQ(Ter().LineFontId[2], FONT_TITLE);
  EXPECT_TRUE(Ter().LineMarks[2] & LM_TITLE);
  EXPECT_EQ(Ter().CaretLine, 2);
  EXPECT_EQ(Ter().CaretColumn, 1);
}

TEST_F(ClipboardTest, APastePastTheCapacityKeepsWhatFitted) {
  TerCreateParams p = Params();
  p.LineCapacity = 4;
  HWND window = Create(p);
  link.readOnly = 0;
  link.commands = 0;
  // The first of the six pasted lines joins "a", and three more fill the capacity of 4; "5" and
  // "6" are left out, while the earlier ones stay.
  SetText({"a"}, 0, 1);
  PutText("1\r\n2\r\n3\r\n4\r\n5\r\n6");
  Command(window, ID_PASTE);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a1", "2", "3", "4"}));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Max lines exceeded in session window..Copy NOT complete.");
  EXPECT_EQ(boxes.last().caption, "Block Size Error");
}

TEST_F(ClipboardTest, AColumnBlockPastesAtOneColumnOfSuccessiveLinesAndLeavesNothingToUndo) {
  HWND window = Editable();
  SetText({"abcd", "efgh", "ij"});
  Select(BLOCK_COLUMNS, 0, 1, 1, 3);
  Command(window, ID_COPY);
  Ter().BlockKind = BLOCK_NONE;
  Ter().CaretLine = 1;
  Ter().CaretColumn = 3;
  // The first paste is declined, to show that answering No leaves the text untouched.
  boxes.Answer(IDNO);
  Command(window, ID_PASTE);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  boxes.Answer(IDYES);
  Command(window, ID_PASTE);
  EXPECT_EQ(boxes.last().text, "You won't be able to undo this block paste.  Continue with the paste?");
  // The block is "bc" over "fg". At column 3 "efgh" becomes "efg", "bc", "h"; "ij" is only 2 long,
  // so one blank fills it up before "fg".
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd", "efgbch", "ij fg"}));
  Ter().CaretLine = 2;
  Ter().CaretColumn = 1;
  boxes.Answer(IDYES);
  Command(window, ID_PASTE);  // at the last line: lines are added below it
  // At 2:1 "bc" goes into "ij fg" after the "i". There is no line below for "fg", so one is added
  // and filled with one blank up to column 1.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd", "efgbch", "ibcj fg", " fg"}));
  // Drops the boxes of the pastes, so that the count of 1 below is the UNDO message alone.
  boxes.clear();
  Command(window, ID_UNDO);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "UNDO Buffer Empty");
  EXPECT_EQ(boxes.last().caption, "UNDO Not Available");
}

TEST_F(ClipboardTest, ThreeUndosAfterTypingRemoveRestoreAndFindNothing) {
  HWND window = Editable();
  SetText({"ab"}, 0, 1);
  Char(window, 'x');
  EXPECT_EQ(Lines()[0], "axb");
  Command(window, ID_UNDO);
  EXPECT_EQ(Lines()[0], "ab");
  // The second UNDO reverses the first and puts the "x" back; after that the record is used up, so
  // a third finds nothing and leaves the text as it is.
  Command(window, ID_UNDO);
  EXPECT_EQ(Lines()[0], "axb");
  EXPECT_TRUE(boxes.prompts().empty());
  Command(window, ID_UNDO);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "UNDO Buffer Empty");
  EXPECT_EQ(Lines()[0], "axb");
}

TEST_F(ClipboardTest, UndoOfPastesPutsTheTextBack) {
  {
    SCOPED_TRACE("lines pasted inside a line");
    HWND window = Editable();
    SetText({"xy"}, 0, 1);
    PutText("ab\r\ncd");
    Command(window, ID_PASTE);
    // The line is split at column 1: "x" takes "ab", and "cd" takes the remaining "y".
    EXPECT_EQ(Lines(), (std::vector<std::string>{"xab", "cdy"}));
    Command(window, ID_UNDO);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"xy"}));
    Command(window, ID_UNDO);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"xab", "cdy"}));
    DestroyWindow(window);
  }
  {
    SCOPED_TRACE("a text ending with a line end pasted at column 0");
    HWND window = Editable();
    SetText({"", "x"});
    PutText("ab\r\n");
    Command(window, ID_PASTE);
    // The final line end splits at column 0, so the empty line that was there stays below "ab".
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ab", "", "x"}));
    Command(window, ID_UNDO);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "x"}));
    DestroyWindow(window);
  }
  {
    SCOPED_TRACE("a paste over a selection: the pair rule");
    HWND window = Editable();
    SetText({"hello", "world"});
    Select(BLOCK_CHARS, 0, 2, 1, 3);
    PutText("Y");
    Command(window, ID_PASTE);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"heYld"}));
    // Such a paste is a deletion and an insertion; one UNDO has to reverse both, which leaves no
    // half of the pair pending.
    Command(window, ID_UNDO);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"hello", "world"}));
    EXPECT_EQ(Ter().UndoPairPending, 0);
    DestroyWindow(window);
  }
  {
    SCOPED_TRACE("a paste over a column selection restores no older record");
    HWND window = Editable();
    SetText({"abc", "def"}, 0, 0);
    Char(window, 'q');  // an older record
    // Takes the "q" out again, so the text is back at "abc" while a record that could bring it
    // back remains.
    Command(window, ID_UNDO);
    Select(BLOCK_COLUMNS, 0, 1, 1, 2);
    PutText("Z");
    Command(window, ID_PASTE);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"aZc", "df"}));
    // Only the "Z" goes. The deleted columns "b" and "e" don't come back, and neither does the
    // older "q", which would show if UNDO went on to the record before.
    Command(window, ID_UNDO);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ac", "df"}));
  }
}

TEST_F(ClipboardTest, UndoOfOvertypingPutsBackOnlyTheCharacter) {
  HWND window = Editable();
  SetText({"abc"}, 0, 1);
  // InsertMode belongs to the globals, not to the window, so the test switches it back itself once
  // the character is typed.
  TerGlobals().InsertMode = 0;
  Char(window, 'Z');
  TerGlobals().InsertMode = 1;
  EXPECT_EQ(Lines()[0], "aZc");
  Command(window, ID_UNDO);
  EXPECT_EQ(Lines()[0], "abc");
}

// The bytes a stream received.
std::string StreamBytes(IStream* stream) {
  STATSTG info{};
  stream->Stat(&info, STATFLAG_NONAME);
  std::string bytes(static_cast<size_t>(info.cbSize.QuadPart), '\0');
  LARGE_INTEGER zero{};
  // The read starts at the first byte wherever the writer stopped, and the second seek leaves the
  // stream ready for a reader.
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG got = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  return bytes;
}

IStream* StreamOf(const std::string& bytes) {
  IStream* stream = nullptr;
  // TRUE lets the stream free its memory at the last Release, so callers need only release it.
  CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  LARGE_INTEGER zero{};
  // Writing left the position at the end, where a reader would find no data.
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  return stream;
}

TEST_F(ClipboardTest, OneEmptyLineIsStoredAsLevelZeroNOneZeroByteLOneFlagAndFont) {
  ASSERT_NE(Editable(), nullptr);
  IStream* stream = StreamOf("");
  EXPECT_GE(TerWriteTextToStream(stream, 0), 0);
  // The length is given because the data holds zeros, at which a plain literal would end: 4 bytes
  // of level, 4 of text size, 1 of text, 4 of line count, then one flag and one font byte make 15.
  const std::string expected("\0\0\0\0" "\1\0\0\0" "\0" "\1\0\0\0" "\0" "\0", 15);
  EXPECT_EQ(StreamBytes(stream), expected);
  stream->Release();
}

TEST_F(ClipboardTest, ACompressedStreamRoundTripsBeforeTheWindowsText) {
  ASSERT_NE(Editable(), nullptr);
  SetText({"Title line", "", "x = 1"});
  Ter().LineFontId[0] = FONT_TITLE;
  Ter().LineMarks[0] = LM_TITLE;
  IStream* stream = StreamOf("");
  EXPECT_GE(TerWriteTextToStream(stream, 1), 0);
  const std::string bytes = StreamBytes(stream);
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(Word(bytes, 0), 1);
  // The second word is the size of the compressed block, which is everything after the two words,
  // 8 bytes.
  EXPECT_EQ(static_cast<size_t>(Word(bytes, 1)), bytes.size() - 8);
  stream->Release();

  SetText({"QVX > "}, 0, 6);
  link.commands = 1;
  IStream* reading = StreamOf(bytes);
  EXPECT_EQ(TerReadTextFromStream(reading), 0);
  reading->Release();
  // The stored text goes in front of the window's own, so its last line "x = 1" runs on into the
  // prompt, whose line moves from 0 to 2.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Title line", "", "x = 1QVX > "}));
  EXPECT_EQ(Ter().LineFontId[0], FONT_TITLE);
  EXPECT_TRUE(Ter().LineMarks[0] & LM_TITLE);
  EXPECT_EQ(Ter().PromptLine, 2);

  // Damaged streams insert nothing: a wrong line count, a length past the data,
  // a compressed block cut short.
  const std::string plainOne("\0\0\0\0" "\5\0\0\0" "a\r\nb" "\0", 13);
  const std::string cases[] = {
      plainOne + std::string("\1\0\0\0" "\0\0", 6),  // L = 1 for two lines
      std::string("\0\0\0\0" "\xff\xff\0\0" "ab", 10),
      bytes.substr(0, bytes.size() - 3),
  };
  for (const std::string& damaged : cases) {
    // A fresh text for each case, so that even a partial insertion would show.
    SetText({"kept"});
    IStream* in = StreamOf(damaged);
    EXPECT_NE(TerReadTextFromStream(in), 0);
    in->Release();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"kept"}));
  }
}

// The RTF placed on the clipboard, its output lines joined.
std::string JoinedLines(const std::string& rtf) {
  std::string joined;
  // The copy through c_str() stops at the zero that ends the RTF. Line breaks may be dropped
  // because RTF gives bare ones no meaning, so the comparison does not depend on where the writer
  // wraps.
  for (char c : std::string(rtf.c_str()))
    if (c != '\r' && c != '\n') joined += c;
  return joined;
}

TEST_F(ClipboardTest, RtfOfTheCopiedSelection) {
  HWND window = Editable();
  // The expected header lists three fonts, so another number would make the comparisons below
  // meaningless.
  ASSERT_EQ(Ter().FontCount, 3);
  SetText({""});
  Select(BLOCK_LINES, 0, 0, 0, 0);
  Command(window, ID_COPY);
  const UINT rtf = TerGlobals().RtfClipFormat;
  // Header, font table (no family codes: "fnil"), a colour table of black only, the
  // margins of 0.5 inch, font 0 against none (its background differs from the
  // window's), paragraph 0, and the one line's "par".
  const std::string header =
      "{\\rtf1 \\ansi{\\fonttbl{\\f0 \\fnil Courier New;}{\\f1 \\fnil Arial;}{\\f2 \\fnil Times New Roman;}}"
      "{\\colortbl ;}\\margl720 \\margr720 \\margt720 \\margb720 \\f0 \\cb0 \\fs20 \\pard ";
  EXPECT_EQ(JoinedLines(Data(rtf)), header + "\\par}");

  SetText({"{x}", "a\tb", "Title"});
  Ter().LineFontId[2] = FONT_TITLE;
  Select(BLOCK_LINES, 0, 0, 2, 0);
  Command(window, ID_COPY);
  const std::string all = Data(rtf).c_str();
  // Braces are escaped and the tab becomes a control word. The title line switches to font 1,
  // bold, at \fs24, which is 12 points since RTF counts in half points; the last line's "par" is
  // followed directly by the closing brace.
  EXPECT_EQ(JoinedLines(all), header + "\\{x\\}\\par a\\tab b\\par \\f1 \\fs24 \\b Title\\par}");
  // The output line ends before each escaped brace.
  const size_t open = all.find("\\{x");
  ASSERT_NE(open, std::string::npos);
  EXPECT_EQ(all.substr(open - 2, 2), "\r\n");
  const size_t close = all.find("\\}");
  EXPECT_EQ(all.substr(close - 2, 2), "\r\n");
  // Measures the output lines that end with CR LF, without counting those two characters.
  for (size_t start = 0, end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2)
    EXPECT_LE(end - start, 150u);
}

}  // namespace
}  // namespace editortest
