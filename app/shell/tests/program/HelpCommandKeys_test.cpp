// The HELP command with the program's command tables: the help key built from the
// line, and the note when a graphics command belongs to the other graphics mode.
#include <gtest/gtest.h>

#include "interp/tests/help_command_test_support.h"
#include "interp/tests/output_test_support.h"

namespace {

using helptest::HelpCommandTest;
using outtest::Lines;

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

}  // namespace
