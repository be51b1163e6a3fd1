// The HELP command: the check of the graphics mode, the key handed to the shell's
// help-topic lookup for HELP alone at a subcommand prompt, and the word tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "interp/DispatchSwitches.h"
#include "interp/HelpCommand.h"
#include "interp/tests/help_command_test_support.h"
#include "interp/tests/output_test_support.h"
#include "interp/SessionSwitches.h"
#include "interp/ParsedCommand.h"

namespace {

using helptest::HelpCommandTest;

// GCHKMODE is given a word other than the command word, here LPLO against HELP, so a check that
// stored its argument or left the mode switched would show in the fields compared afterwards.
TEST_F(HelpCommandTest, TheCheckLeavesTheCommandAndTheModeAsTheyWere) {
  ParsedCommand& pc = mParsedCommand();
  Reset();
  std::memcpy(pc.CommandWord.data(), "HELP", 4);
  pc.CommandTable = 2;
  pc.CommandEntry = 47;
  mSessionSwitches().ProfessionalGraphics = 1;
  char word[4] = {'L', 'P', 'L', 'O'};
  GCHKMODE(word);
  EXPECT_EQ(std::string(pc.CommandWord.data(), 4), "HELP");
  EXPECT_EQ(pc.CommandTable, 2);
  EXPECT_EQ(pc.CommandEntry, 47);
  EXPECT_EQ(mSessionSwitches().ProfessionalGraphics, 1);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(HelpCommandTest, HelpAloneAtASubcommandPromptAsksForHelpOnHelp) {
  EXPECT_EQ(Help("HELP", 1, 1), "HELPINSU");
  // The topic is cut to four characters and padded with blanks to the key's eight: SUBCOMMANDS
  // gives "SUBC    ".
  EXPECT_EQ(Help("HELP SUBCOMMANDS", 1, 1), "SUBC    ");
  // With the last argument 0, HELP alone yields a key of eight blanks.
  EXPECT_EQ(Help("HELP", 1, 0), "        ");
}

TEST_F(HelpCommandTest, ProfessionalWordTable) {
  // Table words are four characters wide, so shorter ones carry trailing blanks.
  for (const char* word : {"%ANO", "%XSC", "AREA", "BAR ", "D   ", "HH  ", "YEAR", "Y   ", "TITL", "MM  "})
    EXPECT_EQ(GKEYWORD(word), 1) << word;
  // Near misses count as absent: BARS does not match "BAR ".
  for (const char* word : {"REGR", "BARS", "    ", "ZZZZ", "%AAA", "DAT "}) EXPECT_EQ(GKEYWORD(word), 0) << word;
}

TEST_F(HelpCommandTest, WordCharacters) {
  for (char c : std::string("aZ09-%")) EXPECT_EQ(ISWORDCH(c), 1) << c;
  for (char c : std::string(" +;.,'_?")) EXPECT_EQ(ISWORDCH(c), 0) << c;
}

}  // namespace
