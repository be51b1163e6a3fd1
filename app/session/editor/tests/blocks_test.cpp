// Copying and moving the selection to the caret by its kind (commands 6023 and
// 6024), with the texts and carets worked out by hand.
#include "session/editor/TerBlocks.h"
#include "session/editor/TerCommands.h"
#include "session/editor/tests/editor_test_support.h"

namespace editortest {
namespace {

// Each row of the table sets up a text, a selection and a caret in a fresh window, sends one copy
// or move command, and compares the resulting lines and the caret's line; the selection must be
// gone afterwards. A second test lowers the line capacity and checks that a copy that doesn't fit
// changes nothing.
class BlocksTest : public EditorTest {};

TEST_F(BlocksTest, CopyAndMoveByKind) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    // The selection runs from first:start to last:end, with the end column not included; rows of
    // whole lines give 0 for both columns.
    INT4 kind, first, start, last, end;
    INT4 caretLine, caretColumn;
    unsigned command;
    std::vector<std::string> after;
    INT4 afterLine;
  };
  // Moving "cd", a line end and "e" out of {"ab cd", "ef"} leaves "ab f"; put in at 0:0 they give
  // {"cd", "eab f"}. A caret at column 4 of "cd" is 2 past its end, so 2 blanks come before the
  // copied "ab".
  const Case cases[] = {
      {"lines copied below the caret's line", {"a", "b", "c", "d"}, BLOCK_LINES, 0, 0, 1, 0, 3, 0, ID_COPY_BLOCK,
       {"a", "b", "c", "d", "a", "b"}, 3},
      {"lines moved down", {"a", "b", "c", "d"}, BLOCK_LINES, 0, 0, 1, 0, 3, 0, ID_MOVE_BLOCK, {"c", "d", "a", "b"},
       1},
      {"lines moved up", {"a", "b", "c", "d"}, BLOCK_LINES, 2, 0, 3, 0, 0, 0, ID_MOVE_BLOCK, {"a", "c", "d", "b"}, 0},
      {"lines copied with the caret inside go below the block", {"a", "b", "c"}, BLOCK_LINES, 0, 0, 1, 0, 0, 0,
       ID_COPY_BLOCK, {"a", "b", "a", "b", "c"}, 0},
      {"characters onto their own line with the caret inside: nothing", {"hello world"}, BLOCK_CHARS, 0, 0, 0, 5, 0, 2,
       ID_COPY_BLOCK, {"hello world"}, 0},
      {"characters moved to the end of their line", {"hello world"}, BLOCK_CHARS, 0, 0, 0, 6, 0, 11, ID_MOVE_BLOCK,
       {"worldhello "}, 0},
      {"characters moved before themselves", {"ab cd", "ef"}, BLOCK_CHARS, 0, 3, 1, 1, 0, 0, ID_MOVE_BLOCK,
       {"cd", "eab f"}, 1},
      {"characters copied past a line's end pad it", {"ab", "cd"}, BLOCK_CHARS, 0, 0, 0, 2, 1, 4, ID_COPY_BLOCK,
       {"ab", "cd  ab"}, 1},
      {"columns copied at the caret's column", {"abcd", "efgh"}, BLOCK_COLUMNS, 0, 1, 1, 3, 0, 4, ID_COPY_BLOCK,
       {"abcdbc", "efghfg"}, 1},
      {"columns moved below, lines added at the end", {"abcd", "efgh", "ij"}, BLOCK_COLUMNS, 0, 0, 1, 2, 2, 2,
       ID_MOVE_BLOCK, {"cd", "gh", "ijab", "  ef"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND window = Create();
    // Set anew for each window, so that the command is not held back as in a read-only session.
    link.readOnly = 0;
    link.commands = 0;
    SetText(c.before, c.caretLine, c.caretColumn);
    Select(c.kind, c.first, c.start, c.last, c.end);
    Command(window, c.command);
    EXPECT_EQ(Lines(), c.after);
    EXPECT_EQ(Ter().CaretLine, c.afterLine);
    EXPECT_EQ(Ter().BlockKind, BLOCK_NONE);
    DestroyWindow(window);
  }
}

TEST_F(BlocksTest, ACopyPastTheCapacityIsRefusedWhole) {
  TerCreateParams p = Params();
  // Three lines and two copied ones would make 5, one more than the capacity.
  p.LineCapacity = 4;
  HWND window = Create(p);
  SetText({"a", "b", "c"}, 2, 0);
  Select(BLOCK_LINES, 0, 0, 1, 0);
  Command(window, ID_COPY_BLOCK);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Max lines exceeded..Copy NOT excecuted.");
  EXPECT_EQ(boxes.last().caption, "Block Size Error");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace editortest
