// The text search and the replacement at the caret, with expected carets and
// texts worked out by hand: a search that is not the first starts one character
// from the caret; matches never span two lines.
#include "session/editor/TerSearch.h"
#include "session/editor/tests/editor_test_support.h"

namespace editortest {
namespace {

// Checks three ways of working on found text: TerSearchNext from the caret, TerFindText between
// given positions, and TerReplaceFound on the text at the caret. The searches report success as 1
// and put the caret on the first character of the match, and TerSearchNext also selects it.
// Replacement depends on the link's read-only switch and on the prompt line, so tests set these
// before calling it.
class SearchTest : public EditorTest {};

TEST_F(SearchTest, NextOccurrenceByDirectionCaseAndFirstSearch) {
  struct Case {
    const char* name;
    std::vector<std::string> text;
    INT4 line, column;
    const char* pattern;
    INT4 matchCase;
    char direction;
    INT4 first;
    INT4 found, caretLine, caretColumn;
  };
  // In the backward case "ab ab ab" has matches at 0, 3 and 6; the one at 6 ends at column 8,
  // right of caret 7, so 3 is found. The last case shows that a failed search may still move the
  // caret.
  const Case cases[] = {
      {"the first search finds the match at the caret", {"abc abc"}, 0, 0, "abc", 0, 'F', 1, 1, 0, 0},
      {"a later search finds the following match", {"abc abc"}, 0, 0, "abc", 0, 'F', 0, 1, 0, 4},
      {"a later search past the last match fails", {"abc abc"}, 0, 4, "abc", 0, 'F', 0, 0, 0, 4},
      {"no match across a line end", {"xab", "cdy"}, 0, 0, "abcd", 0, 'F', 1, 0, 0, 0},
      {"without match case ABC is found", {"xx ABC Abc abc"}, 0, 0, "abc", 0, 'F', 1, 1, 0, 3},
      {"with match case only abc", {"xx ABC Abc abc"}, 0, 0, "abc", 1, 'F', 1, 1, 0, 11},
      {"with match case the pattern keeps its case", {"xx ABC Abc abc"}, 0, 0, "Abc", 1, 'F', 1, 1, 0, 7},
      {"forward onto a later line", {"nothing", "", "  here"}, 0, 3, "here", 0, 'F', 0, 1, 2, 2},
      {"backward: the last match wholly left of the caret", {"ab ab ab"}, 0, 7, "ab", 0, 'B', 0, 1, 0, 3},
      {"backward onto the line above", {"ab x", "yy"}, 1, 1, "ab", 0, 'B', 0, 1, 0, 0},
      {"a failed backward search from column 0 stays on the line above", {"xyzw", "ab"}, 1, 0, "q", 0, 'B', 0, 0,
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND window = Create();
    SetText(c.text, c.line, c.column);
    // The pattern needs a writable buffer, because a search without match case lowers it in place.
    // The length is unchanged, so the block's end can still be worked out from c.pattern.
    char pattern[64];
    std::strcpy(pattern, c.pattern);
    EXPECT_EQ(TerSearchNext(pattern, c.matchCase, c.direction, c.first), c.found);
    EXPECT_EQ(Ter().CaretLine, c.caretLine);
    EXPECT_EQ(Ter().CaretColumn, c.caretColumn);
    if (c.found) {
      EXPECT_EQ(Ter().BlockKind, BLOCK_CHARS);
      EXPECT_EQ(Ter().BlockFirstLine, c.caretLine);
      EXPECT_EQ(Ter().BlockStartColumn, c.caretColumn);
      EXPECT_EQ(Ter().BlockEndColumn, c.caretColumn + static_cast<INT4>(std::strlen(c.pattern)));
    } else {
      EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);
    }
    // Eleven cases do not fit in the eight window slots, so each window is closed before the next
    // is created.
    DestroyWindow(window);
  }
  char upper[] = "ABC";
  ASSERT_NE(Create(), nullptr);
  SetText({"abc"});
  TerSearchNext(upper, 0, 'F', 1);
  EXPECT_STREQ(upper, "abc");  // lowered in the caller's buffer
  char empty[] = "";
  EXPECT_EQ(TerSearchNext(empty, 0, 'F', 1), 0);
}

TEST_F(SearchTest, SearchesBetweenPositionsStopAtTheirEnds) {
  ASSERT_NE(Create(), nullptr);
  SetText({"ab ab", "ab ab"});
  // 'R' forward from (0,1) to (1,2): the match at (1,3) ends past column 2.
  EXPECT_EQ(TerFindText("ab", 'R', 0, 1, 0, 1, 1, 2), 1);
  EXPECT_EQ(Ter().CaretColumn, 3);
  EXPECT_EQ(TerFindText("ab", 'R', 0, 1, 1, 1, 1, 2), 0);
  // 'S' backward from (1,4) to (0,1): the match at (0,0) starts before column 1.
  EXPECT_EQ(TerFindText("ab", 'S', 0, 1, 0, 2, 0, 1), 0);
  // The match covers columns 3 and 4, so 'S' accepts one that reaches over its starting column.
  // The backward search from the caret, in the test above, skips such a match.
  EXPECT_EQ(TerFindText("ab", 'S', 0, 1, 1, 4, 0, 1), 1);
  EXPECT_EQ(Ter().CaretLine, 1);
  EXPECT_EQ(Ter().CaretColumn, 3);
  EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);  // without select nothing is selected
  Ter().CaretLine = 1;
  EXPECT_EQ(TerFindText("ab", 'E', 0, 1, 0, 0, 0, 0), 1);  // the whole text from its start
  EXPECT_EQ(Ter().CaretLine, 0);
  EXPECT_EQ(Ter().CaretColumn, 0);
}

// The caret ends on the last character put in, at column + replacement length - 1: 1 + 3 - 1 = 3
// for "xyz", and 1 + 0 - 1 = 0 when the text is only removed. A following search, which starts one
// character further, thus begins right after the replacement.
TEST_F(SearchTest, ReplacingAtTheCaret) {
  struct Case {
    const char* line;
    INT4 column;
    const char* found;
    const char* replacement;
    const char* after;
    INT4 caret;
  };
  const Case cases[] = {
      {"cabd", 1, "ab", "xyz", "cxyzd", 3},
      {"xabcx", 1, "abc", "Q", "xQx", 1},
      {"xabcx", 1, "ABC", "def", "xdefx", 3},
      {"xabcx", 1, "abc", "", "xx", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + std::string(" ") + c.replacement);
    HWND window = Create();
    // The link starts with read-only output, under which the last test's replacement is refused,
    // so it is switched off for this text without a prompt.
    link.readOnly = 0;
    SetText({c.line}, 0, c.column);
    char found[16];
    std::strcpy(found, c.found);
    EXPECT_EQ(TerReplaceFound(found, c.replacement, 0, 0, 0), 1);
    EXPECT_EQ(Lines()[0], c.after);
    EXPECT_EQ(Ter().CaretColumn, c.caret);
    EXPECT_EQ(Ter().TextModified, 1);
    DestroyWindow(window);
  }
  // A full line keeps its limit.
  ASSERT_NE(Create(), nullptr);
  link.readOnly = 0;
  SetText({std::string(298, 'a')}, 0, 296);
  char found[] = "aa";
  // Two characters replaced by four would make 296 + 4 = 300. The line stays at 298, so only the
  // first two of the new characters fit.
  TerReplaceFound(found, "bbbb", 0, 0, 1);
  EXPECT_EQ(Lines()[0], std::string(296, 'a') + "bb");
}

TEST_F(SearchTest, NoReplacementWhereOutputIsReadOnly) {
  ASSERT_NE(Create(), nullptr);
  SetText({"abc", "QVX > "}, 0, 0);
  MarkPrompt(1, 6);
  char found[] = "ab";
  EXPECT_EQ(TerReplaceFound(found, "x", 0, 0, 1), 0);
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_EQ(Lines()[0], "abc");
}

}  // namespace
}  // namespace editortest
