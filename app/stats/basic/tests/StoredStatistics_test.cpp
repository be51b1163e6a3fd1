// STAT's group storage where the transcript does not reach: a text BY column's
// level numbers, labels and values, and group storage asked for without BY
// columns. Expected values by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stats/basic/tests/command_session_test_support.h"

namespace {

class StoredStatisticsTest : public stattest::CommandSessionTest {
 protected:
  // A text column's values without their trailing blanks.
  std::vector<std::string> TextValues(INT4 c) {
    std::vector<std::string> values;
    for (INT4 r = 1; r <= Column(c)->cmVarData.mGetRowCt(); ++r) {
      char text[81] = {};
      Column(c)->cmVarData.mGetTextValue(r, 1, text, sizeof text);
      std::string value = text;
      value.erase(value.find_last_not_of(' ') + 1);
      values.push_back(value);
    }
    return values;
  }
};

// The BY values a b a c form the groups a (rows 1 and 3), b (row 2) and c (row 4):
// means 2, 5 and 4 of the response 1 5 3 4.
TEST_F(StoredStatisticsTest, GroupsOfATextByColumn) {
  RunCommand({"SET C1", "1 5 3 4", "END"});
  Texts(2, {"a", "b", "a", "c"});
  RunCommand({"STAT C1;", "BY C2;", "MEAN C11;", "GIDS C12;", "GLABELS C13;", "GVALUES C14."});
  EXPECT_EQ(Values(11), (std::vector<double>{2, 5, 4}));
  EXPECT_EQ(Values(12), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(TextValues(13), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(TextValues(14), (std::vector<std::string>{"a", "b", "c"}));
}

// Without BY columns the group storage is dropped with a note and the statistics
// are of all rows: the mean of 1 5 3 4 is 3.25.
TEST_F(StoredStatisticsTest, GroupStorageWithoutByColumnsIsDropped) {
  const stattest::Lines session =
      Run({"SET C1", "1 5 3 4", "END", "STAT C1;", "MEAN C11;", "GIDS C12;", "GVALUES C13."});
  const auto shown = [&](const char* line) {
    return std::find(session.begin(), session.end(), line) != session.end();
  };
  EXPECT_TRUE(shown("* NOTE * No grouping information will be stored because"));
  EXPECT_TRUE(shown("       * there are no BY variables."));
  EXPECT_EQ(Values(11), (std::vector<double>{3.25}));
  EXPECT_EQ(Values(12), (std::vector<double>{}));
  EXPECT_EQ(Values(13), (std::vector<double>{}));
}

}  // namespace
