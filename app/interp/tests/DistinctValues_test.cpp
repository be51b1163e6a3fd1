// The distinct values of a column as the window side lists them: the levels in the
// grouping commands' order, each written as the column shows it, and the quiet
// section in which the group limits neither ask nor refuse.
#include "compute/DistinctValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "interp/GroupLimits.h"
#include "interp/tests/group_test_support.h"
#include "test_support.h"

namespace {

using grouptest::GroupTest;
using grouptest::kMissing;

class DistinctValuesTest : public GroupTest {
 protected:
  static std::vector<std::string> Labels(INT4 c) {
    ColumnDistinctValues values;
    mFindColumnDistinctValues(c, values);
    return values.labels;
  }
};

TEST_F(DistinctValuesTest, LevelsAreSortedAndWrittenAsTheColumnShowsThem) {
  MakeColumn(1, {3, 1, 2, 3, 1});
  MakeColumn(2, {2.5, -1, 2.5, 10});          // one decimal for every value
  MakeColumn(3, {7, kMissing, 7, kMissing});  // the missing value a level of its own, last
  MakeTextColumn(4, {"pear", "apple", "pear", "fig"});
  MakeTextColumn(5, {"  b", "a"});  // a text keeps its leading blanks
  const struct {
    INT4 column;
    std::vector<std::string> labels;
  } cases[] = {
      {1, {"1", "2", "3"}},
      {2, {"-1.0", "2.5", "10.0"}},
      {3, {"7", "*"}},
      {4, {"apple", "fig", "pear"}},
      {5, {"  b", "a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Labels(c.column), c.labels) << "C" << c.column;
  ColumnDistinctValues text;
  EXPECT_TRUE(mFindColumnDistinctValues(5, text));
  EXPECT_TRUE(text.keepLeading);
  ExpectClean();
}

TEST_F(DistinctValuesTest, AnEmptyOrMissingColumnHasNoValuesAndTheWorkAreaIsLeftAsItWas) {
  MakeColumn(1, {1, 2});
  const INT4 top = WRKTOP(Work());
  ColumnDistinctValues values;
  EXPECT_TRUE(mFindColumnDistinctValues(1, values));
  EXPECT_EQ(WRKTOP(Work()), top);
  for (INT4 c : {0, 7, -1}) {
    EXPECT_FALSE(mFindColumnDistinctValues(c, values)) << c;
    EXPECT_TRUE(values.labels.empty());
    EXPECT_EQ(values.column, c);
  }
  ExpectClean();
}

TEST_F(DistinctValuesTest, AQuietSectionNeitherAsksNorRefusesManyGroups) {
  std::vector<double> many;
  for (INT4 i = 1; i <= 1200; ++i) many.push_back(i);
  MakeColumn(1, many);
  qvxtest::PromptRecorder prompts;
  mQuietDistinct(1);
  ColumnDistinctValues values;
  EXPECT_TRUE(mFindColumnDistinctValues(1, values));
  EXPECT_EQ(values.labels.size(), 1200u);
  EXPECT_EQ(values.labels.back(), "1200");
  mQuietDistinct(0);
  EXPECT_EQ(prompts.count(), 0u);
  ExpectClean();
  // Outside the section the session's maximum of 1000 groups refuses the listing.
  EXPECT_FALSE(mFindColumnDistinctValues(1, values));
  EXPECT_TRUE(values.labels.empty());
  EXPECT_EQ(mErrorState().ERNUM[0], 24);
}

}  // namespace
