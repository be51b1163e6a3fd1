// BY groups of the program's own commands: SORT's BY names sort keys and DESC's is
// read by the command itself, so neither forms groups, and UNSTACK groups by the
// codes of the grouping service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "interp/tests/subcommand_test_support.h"

namespace {

using subcommandtest::ByGroupsTest;
using subcommandtest::Outcome;

TEST_F(ByGroupsTest, NothingBuilt) {
  MakeColumn(3, {1, 1, 1, 1, 1, 1});
  struct Case {
    const char* command;
    const char* line;
    INT4 pattern;
  } cases[] = {
      {"TEST", "BY C1 C2 C1 C2 C1 C2.", 11920},  // six columns
      {"SORT", "BY C1.", 11920},
      {"DESC", "BY C1.", 11920},
      {"TEST", "BY C1.", -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.line);
    Reset();
    SUBCINIT();
    Command(c.command);
    EXPECT_EQ(By(c.line, c.pattern), (Outcome{4, 0, 1}));
    EXPECT_EQ(mParsedCommand().ByColumnCount, 0);
    EXPECT_EQ(mErrorState().IERROR, 0);
  }
}

// UNSTACK groups by the codes of the grouping service, missing where it gives none.
TEST_F(ByGroupsTest, UnstackUsesGroupCodes) {
  // Levels 3 (rows 3, 5) and 5 (rows 1, 4); rows 2 and 6 are missing and have no group.
  MakeColumn(1, {5, grammartest::kMissing, 3, 5, 3, grammartest::kMissing});
  Command("UNST");
  EXPECT_EQ(By("BY C1."), (Outcome{4, 0, 1}));
  const ParsedCommand& pc = mParsedCommand();
  EXPECT_NE(pc.ByValues[0], mFGetRCAddress(VT_COL, 1, 0));
  EXPECT_EQ(Order(), (std::vector<INT4>{3, 5, 1, 4, 2, 6}));
  EXPECT_EQ(Sizes(), (std::vector<INT4>{2, 2, 2}));
}

}  // namespace
