// ACF and PACF store their K values (R: acf and pacf, lag.max = 3) and nothing when
// a check fails; LAG and DIFF leave their outputs as they were after a refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/basic/tests/command_session_test_support.h"

namespace timeseriescommands_test {

using stattest::Lines;

class TimeSeriesCommandsTest : public stattest::CommandSessionTest {};

TEST_F(TimeSeriesCommandsTest, StoredCorrelations) {
  RunCommand({"SET C1", "3.1 4.5 2.2 5.0 6.1 4.4 3.9 5.5 6.0 4.8 5.2 6.3", "END"});
  RunCommand({"ACF C1 C2"});
  RunCommand({"PACF C1 C3"});
  const double acf[] = {0.0989552238805970, -0.0704477611940298, 0.1634328358208955};
  const double pacf[] = {0.0989552238805970, -0.0810333875052865, 0.1819523613729457};
  ASSERT_EQ(Values(2).size(), 3u);
  ASSERT_EQ(Values(3).size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(Values(2)[k], acf[k], 1e-12) << k + 1;
    EXPECT_NEAR(Values(3)[k], pacf[k], 1e-12) << k + 1;
  }
}

TEST_F(TimeSeriesCommandsTest, NothingStoredAfterARefusal) {
  RunCommand({"SET C1", "2 2 2 2 2", "END"});
  RunCommand({"SET C4", "3.1 4.5 * 2.2 5.0 6.1", "END"});
  RunCommand({"SET C2", "7 8", "END"});
  for (const char* line : {"ACF C1 C2", "PACF C1 C2", "ACF C4 C2", "LAG 5 C1 C2", "DIFF 5 C1 C2"}) {
    RunCommand({line});
    EXPECT_EQ(Values(2), (std::vector<double>{7, 8})) << line;
  }
}

}  // namespace timeseriescommands_test
