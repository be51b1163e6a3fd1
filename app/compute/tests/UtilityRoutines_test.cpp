// Text into arrays and upper-case names, the sorts of doubles and index vectors, the sort of a
// column's rows by its value order, index vectors, the grouping wrappers and the
// step of a scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/ColumnValueLists.h"
#include "compute/ErrorRecorder.h"
#include "compute/ColumnSort.h"
#include "compute/MergeSorts.h"
#include "compute/NameText.h"
#include "compute/NiceStep.h"
#include "compute/WorkIntegers.h"
#include "compute/tests/reported_checks_test_support.h"

namespace utility_routines_test {

using worktest::kMissing;

class UtilityRoutinesTest : public reporttest::ReportsTest {
 protected:
  static std::vector<INT4> Identity(INT4 n) {
    std::vector<INT4> index;
    for (INT4 i = 1; i <= n; ++i) index.push_back(i);
    return index;
  }
  static std::vector<INT4> SortColumn(INT4 c, std::vector<INT4> index, INT4 desc = 0, INT4 nocase = 0) {
    SORTCOL(c, static_cast<INT4>(index.size()), index.data(), desc, nocase, 0, Work(), Work());
    return index;
  }
  static std::vector<INT4> SortValues(INT4 c, std::vector<INT4> index, INT4 desc, INT4 nocase) {
    MSORTVAL(mGetRCAddress(VT_COL, c), static_cast<INT4>(index.size()), mGetRCTextWidth(VT_COL, c), index.data(),
             desc, nocase, 0, Work(), Work());
    return index;
  }
};

// ----------------------------------------------------------------------- texts

TEST_F(UtilityRoutinesTest, TextIntoAnArray) {
  char hello[] = "hello";
  char array[8] = "#######";
  TXTARR(FSTRING{hello, 5}, 5, array, 3);
  EXPECT_STREQ(array, "hel####");
  TXTARR(FSTRING{hello, 5}, 5, array, 7);  // past the text: blanks
  EXPECT_STREQ(array, "hello  ");
  ExpectClean();
  TXTARR(FSTRING{hello, 5}, 5, array, 0);
  EXPECT_STREQ(array, "hello  ");
  ExpectFirstCheck("UTILITY", "047900");
}

TEST_F(UtilityRoutinesTest, UpperCaseNames) {
  char abc[] = "abc";
  EXPECT_EQ(UPCHAR(FSTRING{abc, 3}, 3), 'A');
  EXPECT_STREQ(abc, "abc");

  char c1[] = "c1";
  UpperName name = UPNAME(FSTRING{c1, 2}, 2, 2);
  EXPECT_EQ(std::string(name.data(), name.size()), "C1" + std::string(29, ' '));

  char zero[] = {'a', 'b', '\0', 'c', 'd'};
  name = UPNAME(FSTRING{zero, 5}, 5, 5);
  EXPECT_EQ(std::string(name.data(), name.size()), "AB" + std::string(29, ' '));

  char shortText[] = "xy";
  name = UPNAME(FSTRING{shortText, 2}, 2, 10);  // never more than the text holds
  EXPECT_EQ(std::string(name.data(), name.size()), "XY" + std::string(29, ' '));
  ExpectClean();

  std::string longText(40, 'q');
  name = UPNAME(FSTRING{longText.data(), 40}, 40, 40);  // at most 31 characters
  EXPECT_EQ(std::string(name.data(), name.size()), std::string(31, 'Q'));
  ExpectFirstCheck("UTILITY", "153400");
}

// ---------------------------------------------------------------------- sorting

TEST_F(UtilityRoutinesTest, InsertionSortOfDoubles) {
  std::vector<double> a = {3, 1, 2};
  SORTD(a.data(), 3);
  EXPECT_EQ(a, (std::vector<double>{1, 2, 3}));
  std::vector<double> b = {kMissing, 5, 0.0, -0.0, -7};
  SORTD(b.data(), 5);
  EXPECT_EQ(b, (std::vector<double>{-7, 0, 0, 5, kMissing}));
  EXPECT_FALSE(std::signbit(b[1]));  // equal values keep their order
  EXPECT_TRUE(std::signbit(b[2]));
  std::vector<double> one = {4};
  SORTD(one.data(), 1);
  EXPECT_EQ(one[0], 4);
  ExpectClean();
  SORTD(one.data(), 0);
  ExpectFirstCheck("UTILITY", "060800");
}

TEST_F(UtilityRoutinesTest, MergeSortByIntegerKeysIsStable) {
  INT4 keys = 0;
  WRKGET(4, kWorkIntegers, keys, Work());
  const INT4 values[] = {2, 1, 2, 1};
  for (INT4 i = 1; i <= 4; ++i) Work().SetInt(keys + i, values[i - 1]);
  const INT4 top = WRKTOP(Work());
  std::vector<INT4> index = Identity(4);
  MSORTIX(keys, 4, index.data(), 0, Work(), Work());
  EXPECT_EQ(index, (std::vector<INT4>{2, 4, 1, 3}));
  index = Identity(4);
  MSORTIX(keys, 4, index.data(), 1, Work(), Work());
  EXPECT_EQ(index, (std::vector<INT4>{1, 3, 2, 4}));
  EXPECT_EQ(WRKTOP(Work()), top);  // the scratch vector went back
  ExpectClean();
}

TEST_F(UtilityRoutinesTest, MergeSortAgreesWithAStableSortOnManyKeys) {
  // Odd lengths exercise the remainder that is merged with a shorter run.
  for (INT4 n : {2, 3, 5, 37, 100}) {
    INT4 keys = 0;
    WRKGET(n, kWorkIntegers, keys, Work());
    std::vector<INT4> key(static_cast<size_t>(n) + 1);
    for (INT4 i = 1; i <= n; ++i) {
      key[static_cast<size_t>(i)] = (i * 7919) % 13 - 6;
      Work().SetInt(keys + i, key[static_cast<size_t>(i)]);
    }
    for (INT4 desc : {0, 1}) {
      std::vector<INT4> expected = Identity(n);
      std::stable_sort(expected.begin(), expected.end(), [&](INT4 a, INT4 b) {
        return desc ? key[static_cast<size_t>(a)] > key[static_cast<size_t>(b)]
                    : key[static_cast<size_t>(a)] < key[static_cast<size_t>(b)];
      });
      std::vector<INT4> index = Identity(n);
      MSORTIX(keys, n, index.data(), desc, Work(), Work());
      EXPECT_EQ(index, expected) << "n " << n << " desc " << desc;
    }
  }
  ExpectClean();
}

TEST_F(UtilityRoutinesTest, MergeSortByValuesWithTheRelativeTolerance) {
  // 1 + 1E-15 and 1 count as equal: within 1E-12 x 1 + t of each other.
  MakeColumn(1, {1.0 + 1E-15, 1.0, 3, -2, kMissing});
  EXPECT_EQ(SortValues(1, {1, 2}, 0, 0), (std::vector<INT4>{1, 2}));
  EXPECT_EQ(SortValues(1, {2, 1}, 1, 0), (std::vector<INT4>{2, 1}));
  EXPECT_EQ(SortValues(1, Identity(5), 0, 0), (std::vector<INT4>{4, 1, 2, 3, 5}));
  EXPECT_EQ(SortValues(1, Identity(5), 1, 0), (std::vector<INT4>{5, 3, 1, 2, 4}));
  ExpectClean();
}

// The order the tolerant merge sort defines, computed the plain way: bottom-up merges
// of runs of 1, 2, 4, ... rows, a later row going first only when the earlier row's key
// lies beyond it by more than 1E-12 of its size plus the column's tolerance. Near keys
// make the comparison intransitive, so the order depends on these very merges.
std::vector<INT4> TolerantMergeOrder(const std::vector<double>& key, std::vector<INT4> index, bool descending) {
  double big = 0.0;
  for (double v : key)
    if (v != kMissing) big = std::max(big, std::fabs(v));  // the missing value sets no scale
  const double tol = big * 1.0E-12 * static_cast<double>(0.01f);
  const auto second = [&](INT4 x, INT4 y) {
    const double a = key[static_cast<size_t>(x) - 1];
    const double b = key[static_cast<size_t>(y) - 1];
    const double ta = std::fabs(a) * 1.0E-12;
    return descending ? a + ta + tol < b : a - ta - tol > b;
  };
  const size_t n = index.size();
  std::vector<INT4> out(n);
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) out[k++] = second(index[i], index[j]) ? index[j++] : index[i++];
      while (i < mid) out[k++] = index[i++];
      while (j < hi) out[k++] = index[j++];
    }
    index.swap(out);
  }
  return index;
}

TEST_F(UtilityRoutinesTest, MergeSortByValuesKeepsTheMergeOrderOfNearKeys) {
  // Chains of keys 4E-13 apart (each near its neighbour, not its neighbour's
  // neighbour), exact repeats, -0 beside 0, the missing value, wide magnitudes, and
  // rows handed over in an earlier key's order rather than 1..n.
  std::vector<std::vector<double>> cases;
  for (INT4 n : {2, 3, 7, 33, 100, 257}) {
    std::vector<double> v(static_cast<size_t>(n));
    for (INT4 i = 0; i < n; ++i) {
      const INT4 r = (i * 7919 + 13) % 31;
      v[static_cast<size_t>(i)] = r < 12   ? 1.0 + (r % 6) * 4.0E-13
                                  : r < 16 ? -3.0 - (r % 4) * 5.0E-12
                                  : r < 18 ? (r % 2 ? -0.0 : 0.0)
                                  : r < 20 ? kMissing
                                  : r < 24 ? 1.0E6 + (r % 4) * 3.0E-7
                                           : static_cast<double>(r) * 1.0E-9;
    }
    cases.push_back(v);
  }
  cases.push_back({1.0, std::nan(""), 0.5, 1.0, -2.0});  // a NaN is near every key
  for (const std::vector<double>& v : cases) {
    const INT4 n = static_cast<INT4>(v.size());
    MakeColumn(1, v);
    std::vector<INT4> handed = Identity(n);
    std::reverse(handed.begin(), handed.end());
    std::rotate(handed.begin(), handed.begin() + n / 3, handed.end());
    for (INT4 desc : {0, 1}) {
      for (const std::vector<INT4>& start : {Identity(n), handed}) {
        const INT4 top = WRKTOP(Work());
        EXPECT_EQ(SortValues(1, start, desc, 0), TolerantMergeOrder(v, start, desc != 0))
            << "n " << n << " desc " << desc;
        EXPECT_EQ(WRKTOP(Work()), top);
      }
    }
  }
  ExpectClean();
}

TEST_F(UtilityRoutinesTest, MergeSortByValuesOfLongColumnsKeepsTheMergeOrder) {
  // Columns long enough for the sort's bucket passes: spread values, many ties of
  // whole numbers, values crowded near one end by far ones (the missing value and
  // 1E10, an infinity), a NaN, near chains, and -0 beside 0; each against the plain
  // merge order, both ways, from rows 1..n and from a shuffle.
  unsigned state = 12345;
  const auto draw = [&state] {  // a small linear congruential generator, in [0, 1)
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFFFF) / 16777216.0;
  };
  const auto check = [&](size_t n, size_t kinds) {
    std::vector<std::vector<double>> cases(kinds, std::vector<double>(n));
    for (size_t i = 0; i < n; ++i) {
      const double u = draw();
      cases[0][i] = 2.0e6 * u - 1.0e6;
      if (kinds == 1) continue;
      cases[1][i] = std::floor(40.0 * u) + 1.0;
      cases[2][i] = i % 97 == 0 ? kMissing : i % 89 == 0 ? 1.0E10 : u;
      cases[3][i] = i == n / 2 ? HUGE_VAL : std::floor(1000.0 * u);
      cases[4][i] = i == n / 3 ? std::nan("") : u;
      cases[5][i] = std::floor(300.0 * u) + static_cast<double>(i % 3) * 4.0E-13;
      cases[6][i] = i % 5 == 0 ? (i % 2 ? -0.0 : 0.0) : u - 0.5;
    }
    std::vector<INT4> shuffled = Identity(static_cast<INT4>(n));
    for (size_t i = n - 1; i > 0; --i)
      std::swap(shuffled[i], shuffled[static_cast<size_t>(draw() * static_cast<double>(i + 1))]);
    for (size_t k = 0; k < kinds; ++k) {
      WRKPK0(Work());  // the last case's column given up
      MakeColumn(1, cases[k]);
      for (INT4 desc : {0, 1}) {
        for (const std::vector<INT4>& start : {Identity(static_cast<INT4>(n)), shuffled}) {
          const INT4 top = WRKTOP(Work());
          EXPECT_EQ(SortValues(1, start, desc, 0), TolerantMergeOrder(cases[k], start, desc != 0))
              << "n " << n << " case " << k << " desc " << desc;
          EXPECT_EQ(WRKTOP(Work()), top);
        }
      }
    }
  };
  check(2000, 7);
  // A work area so full that the column and the sort's four vectors (about 4n words
  // beside the last column's n, given up only at the next pack) leave no room for
  // the bucket bounds (about n words more): the sort takes the other way.
  WRKPK0(Work());
  check(static_cast<size_t>(WRKLIM(Work()) - WRKTOP(Work())) * 2 / 9, 1);
  ExpectClean();
}

TEST_F(UtilityRoutinesTest, MergeSortByValuesOfColumnsBeyondTheCachesKeepsTheMergeOrder) {
  // More than 2^18 keys: the first bucket pass takes 2048 buckets and each goes one
  // level down. A work area large enough for the column and the sort's vectors
  // replaces the fixture's small one.
  mReleaseWorkArea();
  mSetWorksheetSizePreference(3000000);
  ASSERT_EQ(mSetupWorkArea(), MTRUE);
  StartSession();
  const size_t n = 300007;
  unsigned state = 168;
  const auto draw = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFFFF) / 16777216.0;
  };
  std::vector<std::vector<double>> cases(3, std::vector<double>(n));
  for (size_t i = 0; i < n; ++i) {
    const double u = draw();
    cases[0][i] = 2.0e6 * u - 1.0e6;                                            // spread
    cases[1][i] = std::floor(5000.0 * u) + (i % 7 == 0 ? 0.5 : 0.0);            // many ties
    cases[2][i] = i % 101 == 0 ? kMissing : std::floor(300.0 * u) + static_cast<double>(i % 3) * 4.0E-13;  // near chains
  }
  for (size_t k = 0; k < cases.size(); ++k) {
    WRKPK0(Work());
    MakeColumn(1, cases[k]);
    for (INT4 desc : {0, 1}) {
      const std::vector<INT4> start = Identity(static_cast<INT4>(n));
      EXPECT_EQ(SortValues(1, start, desc, 0), TolerantMergeOrder(cases[k], start, desc != 0))
          << "case " << k << " desc " << desc;
    }
  }
  ExpectClean();
}

TEST_F(UtilityRoutinesTest, MergeSortByTextWithAndWithoutCase) {
  MakeTextColumn(1, {"abc", "ABC", "b"});
  const INT4 start = mGetRCAddress(VT_COL, 1);
  INT4 sign = 0;
  TXTCMP(start, 3, 3, 1, 2, 0, sign, Work());  // the comparison's own verdict on abc and ABC
  ASSERT_TRUE(sign == 1 || sign == -1);
  EXPECT_EQ(SortValues(1, {1, 2, 3}, 0, 1), (std::vector<INT4>{1, 2, 3}));
  EXPECT_EQ(SortValues(1, {2, 1, 3}, 0, 1), (std::vector<INT4>{2, 1, 3}));
  const std::vector<INT4> byCase = sign > 0 ? std::vector<INT4>{2, 1, 3} : std::vector<INT4>{1, 2, 3};
  EXPECT_EQ(SortValues(1, {1, 2, 3}, 0, 0), byCase);
  EXPECT_EQ(SortValues(1, {1, 2, 3}, 1, 1), (std::vector<INT4>{3, 1, 2}));
  ExpectClean();
}

// -------------------------------------------------------- a column's rows in order

TEST_F(UtilityRoutinesTest, ColumnRowsFollowTheValueOrder) {
  MakeColumn(1, {5, 3, 4});
  EXPECT_EQ(SortColumn(1, Identity(3)), (std::vector<INT4>{2, 3, 1}));

  // Orders are set before the rows are stored.
  MakeTextColumn(2, {"pear", "apple", "fig"});
  EXPECT_EQ(SortColumn(2, Identity(3)), (std::vector<INT4>{2, 3, 1}));  // alphabetical
  EXPECT_EQ(SortColumn(2, Identity(3), 1), (std::vector<INT4>{1, 3, 2}));
  const char* order[] = {"pear", "fig", "apple"};
  mSetColTextOrder(4, order, 3);
  MakeTextColumn(4, {"pear", "apple", "fig"});
  EXPECT_EQ(SortColumn(4, Identity(3)), (std::vector<INT4>{1, 3, 2}));

  // By first appearance: b before a; a blank row has no level and goes last.
  mSetColOrderKind(3, 1);
  MakeTextColumn(3, {"b", "a", "b", "", "a"});
  EXPECT_EQ(SortColumn(3, Identity(5)), (std::vector<INT4>{1, 3, 2, 5, 4}));
  EXPECT_FALSE(mRCExists(VT_COL, 500));  // the scratch column was given up
  ExpectClean();
}

TEST_F(UtilityRoutinesTest, TextsOutsideTheUserOrderGoLastAndTheRestStillSort) {
  const char* order[] = {"A", "B"};
  mSetColTextOrder(1, order, 2);
  MakeTextColumn(1, {"x", "B", "A", "B"});
  EXPECT_EQ(SortColumn(1, Identity(4)), (std::vector<INT4>{3, 2, 4, 1}));
  ExpectClean();
}

// ---------------------------------------------------------------- index vectors

TEST_F(UtilityRoutinesTest, IndexVectors) {
  const INT4 top = WRKTOP(Work());
  INT4 index = -5;
  IDXVEC(0, index, Work(), Work());
  EXPECT_EQ(index, -5);
  EXPECT_EQ(WRKTOP(Work()), top);

  IDXVEC(3, index, Work(), Work());
  for (INT4 i = 1; i <= 3; ++i) EXPECT_EQ(Work().Int(index + i), i);

  MakeColumn(2, {9, 8, 7, 6});
  INT4 n = 0;
  IDXCOL(2, index, n, Work(), Work());
  EXPECT_EQ(n, 4);
  EXPECT_EQ(Work().Int(index + 4), 4);
  ExpectClean();
}

TEST_F(UtilityRoutinesTest, GroupingWrappersUseTheColumnsStorage) {
  MakeColumn(4, {2, 1, 2, kMissing});
  INT4 L = 0, D = 0;
  GRPBLDC(4, 0, L, D, Work(), Work());
  ASSERT_EQ(L, 2);
  const INT4 expected[] = {2, 1, 2, 0};
  for (INT4 row = 1; row <= 4; ++row) {
    INT4 level = 99;
    GRPCOL(4, row, level, D, Work());
    EXPECT_EQ(level, expected[row - 1]);
  }
  ExpectClean();
  INT4 level = 99;
  GRPCOL(1001, 1, level, D, Work());
  ExpectFirstCheck("UTILITY", "113400");
}

// ------------------------------------------------------------------------ scales

TEST_F(UtilityRoutinesTest, NiceSteps) {
  const std::vector<double> graphs = {1, 2, 5, 10};
  const std::vector<double> tables = {1, 1.5, 2, 2.5, 3, 4, 5, 7, 10};
  struct Case {
    const std::vector<double>* nice;
    double xmin, xmax;
    INT4 nwant, zeroflag;
    double mant, pow10, step;
    INT4 nticks;
  } cases[] = {
      // d = 2: step 2 gives 6 ticks, more than 5; step 5 gives 0, 5, 10.
      {&graphs, 0, 10, 5, 0, 5, 1, 5, 3},
      // The finer table: 2.5 gives 0, 2.5, ..., 10 (5 ticks).
      {&tables, 0, 10, 5, 0, 2.5, 1, 2.5, 5},
      // d = 2.5 starts at 5; ticks 0 and 5 (INTRND truncates -0.6 to 0) and one for zero.
      {&graphs, -3, 7, 4, 1, 5, 1, 5, 3},
      // d = 50 starts at 5 x 10; steps 50 and 100 give 4 and 3 ticks with the zero tick,
      // so the table starts again at 1 x 100 (3 ticks), then 2 x 100 gives 2.
      {&graphs, -100, 0, 2, 1, 2, 100, 200, 2},
  };
  for (const Case& c : cases) {
    INT4 nticks = 0;
    double mant = 0, pow10 = 0, step = 0;
    NICESTEP(c.xmax, c.xmin, c.nice->data(), static_cast<INT4>(c.nice->size()), c.nwant, c.zeroflag, nticks, mant,
             pow10, step);
    EXPECT_EQ(mant, c.mant) << c.xmin << " " << c.xmax;
    EXPECT_EQ(pow10, c.pow10) << c.xmin << " " << c.xmax;
    EXPECT_EQ(step, c.step) << c.xmin << " " << c.xmax;
    EXPECT_EQ(nticks, c.nticks) << c.xmin << " " << c.xmax;
  }
  ExpectClean();

  INT4 nticks = -1;
  double mant = -1, pow10 = -1, step = -1;
  NICESTEP(5.0, 5.0, graphs.data(), 4, 5, 0, nticks, mant, pow10, step);
  ExpectFirstCheck("UTILITY", "161200");
  EXPECT_EQ(nticks, -1);
  EXPECT_EQ(step, -1);
}

}  // namespace utility_routines_test
