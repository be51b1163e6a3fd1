// The WHERE condition: one integer flag per row from a LET condition.
#include <climits>
#include <cstring>

#include "datacmd/LetCommand.h"
#include "let_test_support.h"

namespace {

using lettest::kMissing;
using lettest::LetTest;

class LetWhereTest : public LetTest {
 protected:
  // Runs the condition with room for `capacity` flags; the flags written.
  static std::vector<INT4> Where(std::string condition, INT4 capacity, INT4& count) {
    mErrorState() = ErrorState{};
    mSessionClearTranscript();
    std::vector<INT4> flags(static_cast<size_t>(capacity) + 1, 12345);
    count = capacity;
    LETWHERE(FSTRING{condition.data(), static_cast<INT4>(condition.size())}, static_cast<INT4>(condition.size()),
             flags.data(), count, Work());
    flags.resize(count > 0 ? static_cast<size_t>(count) : 0);
    return flags;
  }
};

TEST_F(LetWhereTest, FlagsFromTheCondition) {
  Fill(1, {3, 7, kMissing, 9});
  Fill(2, {0.5, 2.7, -1.2, 3e9, -3e9, kMissing});
  INT4 count = 0;
  struct Case {
    const char* condition;
    INT4 capacity;
    std::vector<INT4> flags;
  };
  const Case cases[] = {
      {"C1 > 5", 10, {0, 1, 0, 1}},  // the comparison with a missing value is missing: 0
      {"C1 > 5", 2, {0, 1}},         // no more flags than room for them
      {"C2", 10, {0, 2, -1, INT_MAX, INT_MIN, 0}},  // truncated; beyond the integer range the range's end
      {"K1 > 0", 10, {1}},
      {"C1 > 5 AND C1 < 8", 10, {0, 1, 0, 0}},
  };
  Let("LET K1 = 2");
  for (const Case& c : cases) {
    const std::vector<INT4> flags = Where(c.condition, c.capacity, count);
    EXPECT_EQ(count, static_cast<INT4>(c.flags.size())) << c.condition;
    EXPECT_EQ(flags, c.flags) << c.condition;
  }
  // The scratch column is given back.
  for (INT4 k = 500; k <= 1000; ++k) EXPECT_FALSE(mIsRCInUse(VT_COL, k)) << k;
}

TEST_F(LetWhereTest, FailedCondition) {
  Fill(1, {1, 2});
  INT4 count = 0;
  Where("C1 = \"a\"", 10, count);
  EXPECT_EQ(count, -1);
  EXPECT_TRUE(Failed());
  ASSERT_GE(Shown().size(), 3u);
  EXPECT_EQ(Shown()[0], "QVX > WHERE C1 = \"a\"");
  EXPECT_EQ(Shown()[2], "*** Function requires a numerical argument.");
}

// A condition longer than the last line read is scanned to its end.
TEST_F(LetWhereTest, LongConditionIsScannedWhole) {
  Fill(1, {1, 2});
  const std::string condition = "C1" + std::string(300, ' ') + "> 1";
  mParsedCommand().InputWidth = 160;
  INT4 count = 0;
  const std::vector<INT4> flags = Where(condition, 10, count);
  EXPECT_EQ(flags, (std::vector<INT4>{0, 1}));
}

}  // namespace
