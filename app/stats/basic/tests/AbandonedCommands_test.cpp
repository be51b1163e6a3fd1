// A command whose subcommands end in ABORT is abandoned by its parse routine: the
// execution never runs, so nothing is stored; the same lines ended by END store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/basic/tests/command_session_test_support.h"

namespace {

class AbandonedCommandsTest : public stattest::CommandSessionTest {};

TEST_F(AbandonedCommandsTest, AbortStoresNothingWhereEndStores) {
  struct Case {
    const char* command;
    const char* subcommand;
    std::vector<double> stored;  // C9 after END, by hand from C1 = 1 2 3 4, C2 = 3 4 5 6
  } cases[] = {
      {"STAT C1;", "MEAN C9;", {2.5}},
      {"KSTW C1 C2;", "ECDF C9 C10 C11;", {1, 2, 3, 4, 5, 6}},  // the pooled distinct values
      {"CENT C1 C9;", "MINMAX 0 3;", {0, 1, 2, 3}},             // 1 to 4 onto 0 to 3
      {"CDF C1 C9;", "UNIFORM 0 4;", {0.25, 0.5, 0.75, 1}},  // (x - 0) / 4
  };
  RunCommand({"SET C1", "1 2 3 4", "END"});
  RunCommand({"SET C2", "3 4 5 6", "END"});
  for (const Case& c : cases) {
    for (const std::string ending : {"ABORT", "END"}) {
      RunCommand({"ERASE C9-C11"});
      RunCommand({c.command, c.subcommand, ending});
      const std::vector<double> expected = ending == "END" ? c.stored : std::vector<double>{};
      EXPECT_EQ(Values(9), expected) << c.command << " " << ending;
    }
  }
}

}  // namespace
