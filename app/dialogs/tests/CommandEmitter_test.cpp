// The command-text emitter: line breaks at 70 columns, the input-width command, the
// too-long refusal, quoted strings and Name commands, each case worked out by hand
// from the column counts.
#include "dialogs/CommandEmitter.h"

#include <gtest/gtest.h>

#include "dialogs/CommandTextSlots.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/tests/dialog_test_support.h"
#include "interp/ParsedCommand.h"

namespace commandemitter_test {

// Feeds pieces of command text to the emitter and compares the text slots, column counts and
// message boxes with values worked out by hand. Ordinary pieces go to slot 2, Name commands to
// slot 1 and the input-width command to slot 0. The generation state and the parsed command are
// shared between tests, so SetUp binds an empty generator, frees the slots and puts the width back
// to 80 before a test sets its own columns and flags.
class Emitter : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    dialogtest::DialogTest::SetUp();
    mClgBindGenerator({}, {});
    for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
    mParsedCommand().InputWidth = 80;
  }
  static ClgGeneration& G() { return mClgGeneration(); }
};

// A piece moves to a continued line when column, reserve and length together exceed 70. The
// reserve is 2, the width of " &", for an open piece and 0 for one ending in a line feed: at
// column 65, "abc;" gives 69 and stays, while "abcd" gives 71, moves to column 4 and ends at 8.
TEST_F(Emitter, BreaksLinesAndWidensTheInputAsTheColumnsRequire) {
  const std::string p74(74, 'a'), p75(75, 'b');
  struct Case {
    const char* what;
    INT4 width, column;
    bool noWrap;
    std::string piece;
    std::string slot2, slot0;
    INT4 columnAfter;
    bool warned;
  } cases[] = {
      // 10 + 0 + 75 > 70: continued; 4 + 0 + 75 <= 80: no input-width command.
      {"a closed 75-character line at width 80", 80, 10, false, p74 + ".\n", " &\n    " + p74 + ".\n", "", 0, false},
      // 4 + 2 + 75 = 81 > 80: the input is widened to 160 and said so.
      {"a 75-character piece at width 80", 80, 10, false, p75, " &\n    " + p75, "IW 160.\n", 79, true},
      {"65 columns and a closed four-character piece", 80, 65, false, "abc;\n", "abc;\n", "", 0, false},
      {"65 columns and a four-character piece", 80, 65, false, "abcd", " &\n    abcd", "", 8, false},
      {"160 columns without wrapping", 160, 0, true, std::string(160, 'c'), std::string(160, 'c'), "", 160, false},
      // Without wrapping, 90 > 80: widened, and the line goes on unbroken.
      {"90 columns without wrapping at width 80", 80, 0, true, std::string(90, 'd'), std::string(90, 'd'), "IW 160.\n", 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case needs a fresh state: an earlier one has already widened the input, yet the last
    // expects the width command in slot 0 again.
    SetUp();
    mParsedCommand().InputWidth = c.width;
    G().bNoWrap = c.noWrap;
    G().lineColumn[2] = c.column;
    dialogtest::Boxes().clear();
    EXPECT_EQ(mClgAddToken(2, c.piece.c_str()), 0);
    EXPECT_EQ(mClgCommandText(2), c.slot2);
    EXPECT_EQ(mClgCommandText(0), c.slot0);
    EXPECT_EQ(G().lineColumn[2], c.columnAfter);
    EXPECT_EQ(dialogtest::Boxes().size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(dialogtest::Boxes()[0], "Quorvex: Restoring default input width.");
    }
  }
}

TEST_F(Emitter, LaterPiecesOfAWidenedCommandAreMeasuredAgainst160) {
  mClgAddToken(2, std::string(75, 'b').c_str());  // 0 + 2 + 75 > 70: continued, widened
  ASSERT_TRUE(G().bWideInput);
  EXPECT_EQ(G().lineColumn[0], 8);  // the finishing step ends slot 0 with a line end
  // The column returns to 0 so the next sum starts afresh, while bWideInput stays set and keeps
  // 160 as the limit.
  G().lineColumn[2] = 0;
  mClgFreeCommandText(2);
  mClgAddToken(2, std::string(100, 'e').c_str());  // 0 + 2 + 100 > 70: continued; 106 <= 160
  EXPECT_EQ(mClgCommandText(2), " &\n    " + std::string(100, 'e'));
  EXPECT_EQ(mClgCommandText(0), "IW 160.\n");  // said once
}

TEST_F(Emitter, ACommandTooLongForTheSessionIsRefusedAndNothingMoreWritten) {
  mParsedCommand().InputWidth = 160;
  G().bNoWrap = true;
  EXPECT_EQ(mClgAddToken(2, std::string(161, 'f').c_str()), 1);
  EXPECT_TRUE(G().abort);
  EXPECT_EQ(mClgCommandText(2), "");
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_EQ(dialogtest::Boxes()[0],
            "Quorvex: This dialog would generate too long of a session command.\n\nTry using column numbers instead of names, "
            "doing this command in more than one step, or restructuring your data.");
  // One character would fit by itself; it is refused because the earlier failure has ended the
  // generation.
  EXPECT_EQ(mClgAddToken(2, "x"), 1);
  EXPECT_EQ(mClgCommandText(2), "");
}

// A text counts as already quoted when separate quotes open and close it, so a lone quote is
// doubled and enclosed, giving four.
TEST_F(Emitter, QuotedStringsDoubleTheirQuotesAndAreNotQuotedTwice) {
  const struct {
    const char* text;
    char quote;
    const char* written;
  } cases[] = {{"ab\"c", '"', "\"ab\"\"c\""}, {"\"abc\"", '"', "\"abc\""}, {"\"", '"', "\"\"\"\""},
               {"it's", '\'', "'it''s'"},    {"", '"', "\"\""}};
  for (const auto& c : cases) {
    mClgFreeCommandText(2);
    G().lineColumn[2] = 0;
    EXPECT_EQ(mClgAddQuotedString(c.text, c.quote), 0);
    EXPECT_EQ(mClgCommandText(2), c.written) << c.text;
    EXPECT_EQ(G().lineColumn[2], static_cast<INT4>(std::string(c.written).size()));
  }
  mClgFreeCommandText(2);
  G().lineColumn[2] = 66;  // 66 + 2 + 5 > 70: a quoted string is continued like any piece
  mClgAddQuotedString("abc", '"');
  EXPECT_EQ(mClgCommandText(2), " &\n    \"abc\"");
}

// Slot 0 must stay empty too, so that no width command is left behind for a command that was given
// up.
TEST_F(Emitter, APieceNoContinuedLineCanHoldEndsTheGeneration) {
  EXPECT_EQ(mClgAddToken(2, std::string(156, 'g').c_str()), 1);  // 4 + 2 + 156 > 160
  EXPECT_TRUE(G().abort);
  EXPECT_EQ(mClgCommandText(2), "");
  EXPECT_EQ(mClgCommandText(0), "");
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_EQ(dialogtest::Boxes()[0].substr(0, 67), "Quorvex: This dialog would generate too long of a session command.\n");
}

TEST_F(Emitter, The501stNameEntryStartsANewNameCommand) {
  for (INT4 i = 1; i <= 501; ++i) mClgAddNameEntry(1, i, "x");
  const std::string& names = mClgCommandText(1);
  EXPECT_EQ(names.substr(0, 17), "Name c1 = 'x' c2 ");
  size_t commands = 0;
  // The entries' own name is just x, so each hit marks the start of a command; 501 entries at 500
  // to a command give two.
  for (size_t at = names.find("Name"); at != std::string::npos; at = names.find("Name", at + 1)) ++commands;
  EXPECT_EQ(commands, 2u);
  const std::string last = "\nName c501 = 'x'";
  ASSERT_GE(names.size(), last.size());
  EXPECT_EQ(names.substr(names.size() - last.size()), last);
  EXPECT_NE(names.find("c500 = 'x'\n"), std::string::npos);  // the 500th ends the first command
}

TEST_F(Emitter, FreeTextSplitsAtPunctuationKeepingQuotedNames) {
  G().bNoWrap = false;
  // The blank inside the quotes does not split the name. At 13 characters the text stays below 70,
  // so the pieces join up again without a continuation mark.
  mClgAddSplitText("C1 C2 'a b'+x");
  EXPECT_EQ(mClgCommandText(2), "C1 C2 'a b'+x");  // pieces: C1, " C2", " 'a b'", "+x"
}

}  // namespace commandemitter_test
