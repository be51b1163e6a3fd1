// The automatic format's memo followed one stored value at a time: wherever it says
// it can follow, its scan equals a full scan of the rows (the second method); where
// one value cannot tell the result it says so. Exponents worked out by hand: 1.5,
// 2.25 and 10 are multiples of 10^-2 and not of 10^-1; 0.125 of 10^-3.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "qvxconsts.h"
#include "worksheet/ColumnDisplay.h"

namespace {

constexpr INT4 kLowest = -7;

ColumnFormatScan Scan(const std::vector<double>& values) {
  return mScanColumnForFormat(values.data(), static_cast<INT4>(values.size()), nullptr, kLowest);
}

// Grows a column from `start` by the values, one store each (the missing value
// fills a gap), following the memo. The index of the first store it could not
// follow, or -1; every followed scan is checked against the full scan.
int FollowAll(std::vector<double> column, const std::vector<double>& added) {
  ColumnFormatMemo memo = mFormatMemo(Scan(column), static_cast<INT4>(column.size()), 0);
  for (size_t i = 0; i < added.size(); ++i) {
    column.push_back(added[i]);
    if (!mFollowFormatMemo(memo, column.data(), static_cast<INT4>(column.size()), static_cast<INT4>(column.size()),
                           kMissingValue, added[i], kLowest))
      return static_cast<int>(i);
    const ColumnFormatScan full = Scan(column);
    EXPECT_EQ(memo.scan.minimum, full.minimum) << "after value " << i;
    EXPECT_EQ(memo.scan.maximum, full.maximum) << "after value " << i;
    EXPECT_EQ(memo.scan.decimalExponent, full.decimalExponent) << "after value " << i;
  }
  return -1;
}

TEST(ColumnFormatMemoTest, FollowsValuesAsAFullScanFindsThem) {
  struct Case {
    const char* name;
    std::vector<double> start, added;
  };
  const double m = kMissingValue;
  const Case cases[] = {
      {"from empty", {}, {1.5, 2.25, 10}},
      {"more decimals, then a sign", {1, 2}, {2.5, 0.125, m, -3}},
      {"a larger magnitude that leaves the exponent", {0.125, 2}, {1000000, 7}},
      {"zeros first", {0, 0}, {0, 0.5, 0}},
      {"missing values only", {m, m}, {m, 4}},
      {"the row of a K1 * 2 loop", {2, 4, 6}, {8, 10, 12, 14, 16, 18, 20, 22}},
      {"tenths to the floor", {0.1}, {0.01, 0.001, 1e-8, 3}},
      {"negative only", {-0.5}, {-0.25, -100}},
  };
  for (const Case& c : cases) EXPECT_EQ(FollowAll(c.start, c.added), -1) << c.name;
}

TEST(ColumnFormatMemoTest, ExponentsByHand) {
  ColumnFormatMemo memo = mFormatMemo(Scan({}), 0, 0);
  std::vector<double> column;
  const double values[] = {1.5, 2.25, 10};
  for (double v : values) {
    column.push_back(v);
    ASSERT_TRUE(mFollowFormatMemo(memo, column.data(), static_cast<INT4>(column.size()),
                                  static_cast<INT4>(column.size()), kMissingValue, v, kLowest));
  }
  EXPECT_EQ(memo.scan.decimalExponent, -2);
  EXPECT_EQ(memo.scan.minimum, 1.5);
  EXPECT_EQ(memo.scan.maximum, 10);
  column.push_back(0.125);
  ASSERT_TRUE(mFollowFormatMemo(memo, column.data(), 4, 4, kMissingValue, 0.125, kLowest));
  EXPECT_EQ(memo.scan.decimalExponent, -3);
}

// Row `row` (from 1) of the column overwritten by `value`: whether the memo could
// follow, its scan checked against the full scan when it did.
bool Overwrite(std::vector<double> column, INT4 row, double value) {
  ColumnFormatMemo memo = mFormatMemo(Scan(column), static_cast<INT4>(column.size()), 0);
  const double old = column[static_cast<size_t>(row - 1)];
  column[static_cast<size_t>(row - 1)] = value;
  if (!mFollowFormatMemo(memo, column.data(), static_cast<INT4>(column.size()), row, old, value, kLowest))
    return false;
  const ColumnFormatScan full = Scan(column);
  EXPECT_EQ(memo.scan.minimum, full.minimum);
  EXPECT_EQ(memo.scan.maximum, full.maximum);
  EXPECT_EQ(memo.scan.decimalExponent, full.decimalExponent);
  return true;
}

TEST(ColumnFormatMemoTest, OverwritesAValueOnlyWhereItsLeavingChangesNothing) {
  // 1, 2.5, 3, 10: exponent -1 (2.5 fails at 10^0); 3 and 2 pass at 10^0.
  EXPECT_TRUE(Overwrite({1, 2.5, 3, 10}, 3, 2));
  EXPECT_TRUE(Overwrite({1, 2.5, 3, 10}, 3, 0.25));  // the exponent falls to -2
  EXPECT_FALSE(Overwrite({1, 2.5, 3, 10}, 2, 2));     // 2.5 held the exponent down
  EXPECT_TRUE(Overwrite({1, 2.5, 3.5, 10}, 2, 2));    // 3.5 still holds it at -1
  EXPECT_TRUE(Overwrite({1, 2.5, 3.5, 10}, 3, 0.5));  // and 2.5 with 0.5
  EXPECT_FALSE(Overwrite({1, 2.5, 3, 10}, 1, 2));     // the smallest leaves
  EXPECT_FALSE(Overwrite({1, 2.5, 3, 10}, 4, 2));     // the largest leaves
  EXPECT_TRUE(Overwrite({1, 1, 2.5, 10}, 1, 2));      // another 1 stays the smallest
  EXPECT_TRUE(Overwrite({1, 2.5, 10, 10}, 3, -1));    // another 10 stays the largest
  EXPECT_TRUE(Overwrite({1, 2.5, 3, 10}, 3, kMissingValue));
}

// One memo followed over many stores into the middle of a column, as a macro loop
// does turn by turn: each followed scan equals a full scan; where the memo gives up
// it is made anew from a full scan, as the next format choice does.
class MiddleStores {
 public:
  explicit MiddleStores(std::vector<double> column) : column_(std::move(column)) { Rescan(); }

  // Stores value at row (from 1); whether the memo followed it.
  bool Store(INT4 row, double value) {
    const double old = column_[static_cast<size_t>(row - 1)];
    column_[static_cast<size_t>(row - 1)] = value;
    const INT4 rows = static_cast<INT4>(column_.size());
    if (!mFollowFormatMemo(memo_, column_.data(), rows, row, old, value, kLowest)) {
      Rescan();
      return false;
    }
    const ColumnFormatScan full = Scan(column_);
    EXPECT_EQ(memo_.scan.minimum, full.minimum) << "row " << row << " value " << value;
    EXPECT_EQ(memo_.scan.maximum, full.maximum) << "row " << row << " value " << value;
    EXPECT_EQ(memo_.scan.decimalExponent, full.decimalExponent) << "row " << row << " value " << value;
    return true;
  }
  const ColumnFormatScan& scan() const { return memo_.scan; }

 private:
  void Rescan() { memo_ = mFormatMemo(Scan(column_), static_cast<INT4>(column_.size()), 0); }
  std::vector<double> column_;
  ColumnFormatMemo memo_;
};

TEST(ColumnFormatMemoTest, FollowsStoresIntoTheMiddleOfAColumn) {
  // Rows 1, 2, ..., 1000; row k of the upper half takes 2k: every old value lies
  // inside the range, nine in ten are no multiple of 10 and hold the exponent at 0.
  std::vector<double> rows(1000);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<double>(i + 1);
  MiddleStores column(rows);
  for (INT4 k = 501; k <= 999; ++k) ASSERT_TRUE(column.Store(k, 2.0 * k)) << "row " << k;
  EXPECT_EQ(column.scan().minimum, 1);
  EXPECT_EQ(column.scan().maximum, 1998);
  EXPECT_EQ(column.scan().decimalExponent, 0);

  // A missing value in the middle, a number over it, and a missing value over a
  // missing value.
  EXPECT_TRUE(column.Store(300, kMissingValue));
  EXPECT_TRUE(column.Store(300, 7));
  EXPECT_TRUE(column.Store(301, kMissingValue));
  EXPECT_TRUE(column.Store(301, kMissingValue));
  // A wider number lowers the exponent to -3 (2.125 is no multiple of 10^-2); it
  // alone holds it there, so overwriting it cannot be followed: the exponent rises.
  EXPECT_TRUE(column.Store(400, 2.125));
  EXPECT_EQ(column.scan().decimalExponent, -3);
  EXPECT_FALSE(column.Store(400, 400));
  EXPECT_EQ(column.scan().decimalExponent, 0);
  // Two wider numbers: the first leaving is followed, the second is not.
  EXPECT_TRUE(column.Store(401, 2.5));
  EXPECT_TRUE(column.Store(402, 3.5));
  EXPECT_EQ(column.scan().decimalExponent, -1);
  EXPECT_TRUE(column.Store(401, 401));
  EXPECT_EQ(column.scan().decimalExponent, -1);
  EXPECT_FALSE(column.Store(402, 402));
  EXPECT_EQ(column.scan().decimalExponent, 0);
  // A magnitude so large that the tolerance grows past the residue of the value
  // holding the exponent one place above it: 1.00000003 holds it at -7 against a
  // largest magnitude of 2 (its residue 3E-8 at 10^-6, the tolerance 1E-13), and
  // counts as whole against 1E7 (tolerance 5E-7): the memo gives up.
  MiddleStores tiny({1, 1.25, 1.00000003, 2});
  EXPECT_EQ(tiny.scan().decimalExponent, -7);
  EXPECT_FALSE(tiny.Store(2, 1e7));
  EXPECT_EQ(tiny.scan().decimalExponent, 0);
}

TEST(ColumnFormatMemoTest, FillsAColumnMadeOfZeros) {
  // A column of zeros filled row by row with halves: each old value is the
  // smallest, and the largest while every row is 0, but others stay equal to it.
  MiddleStores column(std::vector<double>(1000, 0.0));
  for (INT4 k = 1; k <= 999; ++k) ASSERT_TRUE(column.Store(k, 0.5 * k)) << "row " << k;
  EXPECT_EQ(column.scan().minimum, 0);
  EXPECT_EQ(column.scan().maximum, 499.5);
  EXPECT_EQ(column.scan().decimalExponent, -1);
  // The last zero leaving takes the smallest with it.
  EXPECT_FALSE(column.Store(1000, 600));
  EXPECT_EQ(column.scan().minimum, 0.5);
}

TEST(ColumnFormatMemoTest, GivesUpWhereOneValueCannotTell) {
  // 1 + 3E-8 is no multiple of 10^-7 against a largest magnitude of about 1 (the
  // tolerance 5E-14), but is one against 1E7 (tolerance 5E-7): the exponent of the
  // other rows would rise.
  EXPECT_EQ(FollowAll({1, 1.00000003}, {10000000}), 0);
  // A column whose every value lies below 10^-7, the lowest place asked for.
  EXPECT_EQ(FollowAll({}, {1e-9}), 0);
  // A value at the big-value limit.
  EXPECT_EQ(FollowAll({1}, {kSystemConstants.BIG}), 0);
  // No memo kept: nothing to follow.
  ColumnFormatMemo none;
  const double v = 1;
  EXPECT_FALSE(mFollowFormatMemo(none, &v, 1, 1, kMissingValue, v, kLowest));
}

}  // namespace
