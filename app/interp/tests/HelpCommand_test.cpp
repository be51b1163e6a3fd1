// The HELP command: the help key built from the line, the note when a graphics
// command belongs to the other graphics mode, and the key handed to the shell's
// help-topic lookup; HELP alone at a subcommand prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "interp/DispatchSwitches.h"
#include "interp/HelpCommand.h"
#include "interp/InterpreterShell.h"
#include "interp/tests/output_test_support.h"
#include "interp/SessionSwitches.h"

namespace {

using outtest::Lines;

// The keys handed to the help-topic lookup.
class HelpKeys final : public InterpreterShell {
 public:
  void showHelpTopic(const char* key, INT4 length) override { keys.emplace_back(key, static_cast<size_t>(length)); }
  std::vector<std::string> keys;
};

class HelpCommandTest : public outtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    mSetInterpreterShell(&keys_);
  }
  void TearDown() override { mSetInterpreterShell(nullptr); }

  // Runs HELP on the line at the level, with professional graphics on or off; the
  // key handed on and the Session lines printed.
  std::string Help(const std::string& line, INT4 professional, INT4 level = 0) {
    Reset();
    keys_.keys.clear();
    ParsedCommand& pc = mParsedCommand();
    std::copy(line.begin(), line.end(), pc.InputLine.begin());
    pc.InputEnd = static_cast<INT4>(line.size());
    mSessionSwitches().ProfessionalGraphics = professional;
    CMDHELP(level);
    EXPECT_EQ(keys_.keys.size(), 1u) << line;
    return keys_.keys.empty() ? std::string() : keys_.keys.front();
  }

  HelpKeys keys_;
};

const Lines kNoLines = {};
const Lines kUseStandard = {"", "Use the GSTD command to switch to Standard Graphics before ",
                            "using this command or subcommand.", ""};
const Lines kUseProfessional = {"", "Use the GPRO command to switch to Professional Graphics before ",
                                "using this command or subcommand.", ""};

TEST_F(HelpCommandTest, KeysAndGraphicsModeNotes) {
  struct Case {
    const char* line;
    INT4 professional;
    const char* key;
    const Lines& shown;
  } cases[] = {
      {"HELP", 1, "        ", kNoLines},
      {"? regress", 1, "REGR    ", kNoLines},
      {"HELP REGRESS", 1, "REGR    ", kNoLines},
      {"  help   regress  ", 0, "REGR    ", kNoLines},
      // The second word, after any characters that are not word characters.
      {"HELP PLOT; TITLE", 0, "PLOTTITL", kNoLines},
      {"HELP %ANOVA", 1, "%ANO    ", kNoLines},
      {"HELP %ANOVA", 0, "%ANO    ", kUseProfessional},
      // A "+" before a word ends the search.
      {"HELP + PLOT", 1, "        ", kNoLines},
      {"HELP REGR + PLOT", 1, "REGR    ", kNoLines},
      // A command of both graph tables: the professional form's topic while
      // professional graphics are on.
      {"HELP PLOT", 1, "_PLO    ", kNoLines},
      {"HELP HISTOGRAM C1", 1, "_HISC1  ", kNoLines},
      {"HELP PLOT", 0, "PLOT    ", kNoLines},
      // CONT counts as a word of both tables.
      {"HELP CONTOUR", 1, "_CON    ", kNoLines},
      // A character graph while professional graphics are on.
      {"HELP LPLOT", 1, "LPLO    ", kUseStandard},
      {"HELP LPLOT", 0, "LPLO    ", kNoLines},
      // A professional graph or one of its words while standard graphics are on.
      {"HELP LAYOUT", 0, "LAYO    ", kUseProfessional},
      {"HELP TITLE", 0, "TITL    ", kUseProfessional},
      {"? d", 0, "D       ", kUseProfessional},
      {"HELP LAYOUT", 1, "LAYO    ", kNoLines},
      // GPRO and GSTD switch the mode themselves.
      {"HELP GPRO", 0, "GPRO    ", kNoLines},
      {"HELP GSTD", 0, "GSTD    ", kNoLines},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Help(c.line, c.professional), c.key) << c.line;
    EXPECT_EQ(Shown(), c.shown) << c.line;
  }
}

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
  EXPECT_EQ(Help("HELP SUBCOMMANDS", 1, 1), "SUBC    ");
  EXPECT_EQ(Help("HELP", 1, 0), "        ");
}

TEST_F(HelpCommandTest, ProfessionalWordTable) {
  for (const char* word : {"%ANO", "%XSC", "AREA", "BAR ", "D   ", "HH  ", "YEAR", "Y   ", "TITL", "MM  "})
    EXPECT_EQ(GKEYWORD(word), 1) << word;
  for (const char* word : {"REGR", "BARS", "    ", "ZZZZ", "%AAA", "DAT "}) EXPECT_EQ(GKEYWORD(word), 0) << word;
}

TEST_F(HelpCommandTest, WordCharacters) {
  for (char c : std::string("aZ09-%")) EXPECT_EQ(ISWORDCH(c), 1) << c;
  for (char c : std::string(" +;.,'_?")) EXPECT_EQ(ISWORDCH(c), 0) << c;
}

}  // namespace
