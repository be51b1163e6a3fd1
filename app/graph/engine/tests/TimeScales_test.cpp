// The time scale's rules: which units go together, the values each list and
// START may hold, TDISPLAY's rows and the display codes they give, which START
// value each graph's units take, where a series starts, the axis ids of the
// frame subcommands and the labels of time positions.
#include "graph/engine/scale/TimeScales.h"
#include "graph/engine/scale/TimeScaleTicks.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "graph/engine/options/GraphOptionState.h"
#include "qvxmessages.h"

namespace time_scales_test {

using timescale::Unit;

class TimeScalesTest : public worktest::WorkAreaTest {
 protected:
  // A run of values in the work area (count word first, the values after it).
  static INT4 Run(const std::vector<double>& values) {
    INT4 b = 0;
    WRKGET(static_cast<INT4>(values.size()), kWorkDoubles, b, Work());
    Work().SetWord(b, static_cast<double>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) Work().SetWord(b + 1 + static_cast<INT4>(i), values[i]);
    return b;
  }
  static void Give(Unit unit, const std::vector<double>& list = {}) {
    TimeUnitRecord& r = mTimeScale().units[unit];
    r.given = 1;
    r.listCount = static_cast<INT4>(list.size());
    r.list = list.empty() ? 0 : Run(list);
  }
  static void Start(const std::vector<double>& values) {
    TimeValueList& s = mTimeScale().start;
    s.given = 1;
    s.count = static_cast<INT4>(values.size());
    s.values = Run(values);
  }
  static void Display(const std::vector<double>& values) {
    TimeValueList& s = mTimeScale().display;
    s.given = 1;
    s.count = static_cast<INT4>(values.size());
    s.values = Run(values);
  }
  static INT4 Combination() {
    INT4 error = 0, count = 0;
    GTSUNITS(error, count);
    return error;
  }
  static void Clear() { mTimeScale() = TimeScaleState{}; }
  // Graph k's start position with its START slots set.
  static double StartPosition(INT4 k, INT4 graphs) {
    GTSSTART(k, Work());
    return GTSSTARTPOS(k, graphs, Work());
  }
};

using U = timescale::Unit;
constexpr U kI = timescale::kIndex, kS = timescale::kSecond, kMi = timescale::kMinute, kH = timescale::kHour,
            kD = timescale::kDay, kMo = timescale::kMonth, kQ = timescale::kQuarter, kY = timescale::kYear,
            kT = timescale::kTime;

TEST_F(TimeScalesTest, UnitsGoTogetherOnlyAsNeighbours) {
  struct Case {
    std::vector<U> units;
    INT4 error;
  };
  const Case cases[] = {
      {{kI}, 0},           {{kT}, 0},          {{kY}, 0},           {{kS, kMi}, 0},       {{kMo, kY}, 0},
      {{kQ, kY}, 0},       {{kD, kMo}, 0},     {{kH, kY}, 121},     {{kI, kY}, 121},      {{kT, kD}, 121},
      {{kS, kH}, 121},     {{kD, kMo, kY}, 0}, {{kMo, kQ, kY}, 0},  {{kMi, kH, kD}, 0},   {{kS, kMi, kH}, 0},
      {{kH, kD, kMo}, 121}, {{kD, kQ, kY}, 121}, {{kS, kMi, kH, kD}, 121},
  };
  for (const Case& c : cases) {
    Clear();
    for (U u : c.units) Give(u);
    EXPECT_EQ(Combination(), c.error) << c.units.size() << " units, first " << c.units[0];
  }
  // TIME refuses START and TDISPLAY.
  Clear();
  Give(kT);
  Start({1});
  EXPECT_EQ(Combination(), msg::kTimeSeriesCombination);
  Clear();
  Give(kT);
  Display({11});
  EXPECT_EQ(Combination(), msg::kTimeSeriesCombination);
}

TEST_F(TimeScalesTest, ListsMustLieInTheUnitsRangeAndAscend) {
  struct Case {
    U unit;
    std::vector<double> values;
    INT4 fault;
  };
  const Case cases[] = {
      {kS, {0, 15, 30, 45}, 0},  {kS, {0, 30, 15}, 150}, {kS, {0, 60}, 2},     {kMi, {59, 59}, 0},
      {kH, {0, 23}, 0},          {kH, {24}, 2},          {kD, {0}, 2},         {kD, {1, 31}, 0},
      {kMo, {1, 4, 7, 10}, 0},   {kMo, {13}, 2},         {kQ, {0}, 2},         {kQ, {1, 4}, 0},
      {kY, {0}, 2},              {kY, {1999, 2000}, 0},  {kI, {-5, 0, 10}, 0}, {kI, {5, 5}, 150},
      {kI, {5, 10, 15}, 0},      {kY, {2000, 1999}, 150},
  };
  for (const Case& c : cases)
    EXPECT_EQ(mTimeListFault(c.unit, c.values), c.fault) << c.unit << " first " << c.values[0];
}

TEST_F(TimeScalesTest, StartValuesMustFitTheirUnits) {
  struct Case {
    std::vector<U> units;
    std::vector<double> monthList;
    std::vector<double> start;
    INT4 graphs, fault;
  };
  const Case cases[] = {
      {{kMo, kY}, {1, 4, 7, 10}, {4, 1995}, 1, 0},
      {{kMo, kY}, {1, 4, 7, 10}, {5, 1995}, 1, 123},  // 5 is not listed
      {{kMo, kQ, kY}, {}, {5, 3, 1990}, 1, 123},     // May lies in quarter 2
      {{kMo, kQ, kY}, {}, {5, 2, 1990}, 1, 0},
      {{kD, kMo, kY}, {}, {29, 2, 1900}, 1, 123},    // 1900 is no leap year
      {{kD, kMo, kY}, {}, {29, 2, 2000}, 1, 0},
      {{kD, kMo, kY}, {}, {31, 4, 2000}, 1, 123},
      {{kD, kMo, kY}, {}, {1, 13, 2000}, 1, 123},
      {{kD, kMo}, {}, {29, 2}, 1, 123},              // no year: February has 28 days
      {{kH, kD}, {}, {1, 24}, 1, 123},             // day 1, hour 24
      {{kS, kMi}, {}, {59, 59}, 1, 0},
      {{kY}, {}, {0}, 1, 123},
      {{kY}, {}, {1990, 1995}, 2, 0},                // one value per graph
      {{kY}, {}, {1990, 1995}, 3, 124},
      {{kMo, kY}, {}, {1, 1990, 2}, 1, 124},
      {{}, {}, {101}, 1, 0},                         // INDEX's start without a unit
      {{kI}, {}, {-7}, 1, 0},
  };
  for (const Case& c : cases) {
    Clear();
    for (U u : c.units) Give(u, u == kMo ? c.monthList : std::vector<double>{});
    EXPECT_EQ(mTimeStartFault(c.start, c.graphs, Work()), c.fault) << c.start[0] << " " << c.units.size();
  }
}

TEST_F(TimeScalesTest, DisplayRowsMustExistOnTheScale) {
  struct Case {
    std::vector<U> units;
    std::vector<double> rows;
    INT4 fault;
  };
  const Case cases[] = {
      {{kY}, {11}, 0},          {{kY}, {12}, 152},      {{kMo, kY}, {13}, 152}, {{kMo, kY}, {11, 12}, 0},
      {{kD, kMo, kY}, {13}, 0}, {{kD, kMo, kY}, {14}, 152}, {{}, {11}, 0},
  };
  for (const Case& c : cases) {
    Clear();
    for (U u : c.units) Give(u);
    EXPECT_EQ(mTimeDisplayFault(c.rows), c.fault) << c.units.size() << " units, row " << c.rows[0];
  }
}

TEST_F(TimeScalesTest, DisplayCodesByUnitCountAndTdisplay) {
  Give(kMo);
  Give(kY);
  GTSLEVELS(Work());
  EXPECT_EQ(mTimeScale().units[kMo].level, 11);
  EXPECT_EQ(mTimeScale().units[kY].level, 12);
  Display({12});
  GTSLEVELS(Work());
  EXPECT_EQ(mTimeScale().units[kMo].level, -11);
  EXPECT_EQ(mTimeScale().units[kY].level, 12);

  Clear();
  Give(kD);
  Give(kMo);
  Give(kY);
  Display({11, 13});
  GTSLEVELS(Work());
  EXPECT_EQ(mTimeScale().units[kD].level, 11);
  EXPECT_EQ(mTimeScale().units[kMo].level, -12);
  EXPECT_EQ(mTimeScale().units[kY].level, 13);

  // No unit: INDEX is the scale; listing 11 shows its single row.
  Clear();
  GTSLEVELS(Work());
  EXPECT_EQ(mTimeScale().units[kI].level, 1);
  Clear();
  Give(kQ);
  Display({11});
  GTSLEVELS(Work());
  EXPECT_EQ(mTimeScale().units[kQ].level, 1);
}

TEST_F(TimeScalesTest, EachGraphTakesItsGroupOfStartValues) {
  Give(kD);
  Give(kMo);
  Give(kY);
  Start({1, 1, 2000, 15, 6, 2001});
  GTSSTART(2, Work());
  const struct {
    U unit;
    double value;
  } expected[] = {{kD, 15}, {kMo, 6}, {kY, 2001}};
  for (const auto& e : expected) {
    double value = 0;
    INT4 index = -1;
    GTSUNITVAL(2, timescale::StartSlot(e.unit), 0, 0, -1, value, index, Work());
    EXPECT_EQ(value, e.value) << e.unit;
    EXPECT_EQ(index, 0);
  }
  // A unit without a START value takes the default.
  Clear();
  Give(kMo, {1, 4, 7, 10});
  Give(kY);
  GTSSTART(1, Work());
  double value = 0;
  INT4 index = 0;
  GTSUNITVAL(1, timescale::StartSlot(kMo), 4, mTimeScale().units[kMo].list, 1, value, index, Work());
  EXPECT_EQ(value, 1);
  EXPECT_EQ(index, 1);
}

TEST_F(TimeScalesTest, MonthListStartGivesItsIndex) {
  Give(kMo, {1, 4, 7, 10});
  Give(kY);
  Start({4, 1995});
  GTSSTART(1, Work());
  double value = 0;
  INT4 index = 0;
  const TimeUnitRecord& month = mTimeScale().units[kMo];
  GTSUNITVAL(1, timescale::StartSlot(kMo), month.listCount, month.list, 1, value, index, Work());
  EXPECT_EQ(value, 4);
  EXPECT_EQ(index, 2);
  // Four listed months a year: (1995 - 1) * 4 + 2.
  EXPECT_EQ(GTSSTARTPOS(1, 1, Work()), 7978);
}

// Start positions worked by hand from the units' cycles and the calendar.
TEST_F(TimeScalesTest, StartPositionsCountTheSmallestUnit) {
  struct Case {
    std::vector<U> units;
    std::vector<double> firstList;  // list of the first unit given
    std::vector<double> start;
    double position;
  };
  const Case cases[] = {
      {{kY}, {}, {1998}, 1998},
      {{kY}, {}, {}, 1900},
      {{kS}, {}, {}, 0},
      {{kI}, {}, {101}, 101},
      {{kS, kMi}, {}, {30, 2}, 1742},                     // minute 30, second 2: 29 * 60 + 2
      {{kS, kMi}, {0, 15, 30, 45}, {2, 30}, 7},           // second 30 listed third: (2 - 1) * 4 + 3
      {{kMo, kY}, {}, {11, 1998}, 1997 * 12 + 11},
      {{kQ, kY}, {}, {3, 2000}, 1999 * 4 + 3},
      {{kMo, kQ}, {}, {5, 2}, 5},                         // (2 - 1) * 3 + 2
      {{kD, kMo}, {}, {30, 1}, 30},
      {{kD, kMo}, {}, {1, 3}, 60},                        // 31 + 28 + 1
      {{kMo, kQ, kY}, {}, {5, 2, 1990}, (1989 * 4 + 2) * 3 + 2},
      {{kS, kMi, kH}, {}, {5, 4, 3}, ((5 - 1) * 60 + 4) * 60 + 3},  // hour, minute, second
      {{kMi, kH, kD}, {}, {5, 4, 3}, ((5 - 1) * 24 + 4) * 60 + 3},  // day, hour, minute
      {{kD, kMo, kY}, {1, 15}, {15, 2, 2000}, ((2000 - 1) * 12 + 2) * 2 + 2},
      {{kD, kMo, kY}, {}, {30, 1, 2000}, 2451574},        // Julian day, R: as.Date + 2440588
  };
  for (const Case& c : cases) {
    Clear();
    for (size_t i = 0; i < c.units.size(); ++i) Give(c.units[i], i == 0 ? c.firstList : std::vector<double>{});
    if (!c.start.empty()) Start(c.start);
    EXPECT_EQ(StartPosition(1, 1), c.position) << c.units.size() << " units, first " << c.units[0];
  }
}

TEST_F(TimeScalesTest, DayScalesWithListedYearsOrMonthsCountTheirDays) {
  // Listed years 1999 and 2000: all of 1999, January and February of 2000, the day.
  Give(kD);
  Give(kMo);
  Give(kY, {1999, 2000});
  Start({1, 3, 2000});
  EXPECT_EQ(StartPosition(1, 1), 365 + 31 + 29 + 1);

  // Only January and February listed, two graphs: the later one counts the listed
  // months of 1999, from the earliest start year.
  Clear();
  Give(kD);
  Give(kMo, {1, 2});
  Give(kY);
  Start({10, 2, 2000, 1, 1, 1999});
  EXPECT_EQ(StartPosition(1, 2), 31 + 28 + 31 + 10);
  EXPECT_EQ(StartPosition(2, 2), 1);
}

TEST_F(TimeScalesTest, AxisIdsOfTheFrameSubcommands) {
  struct Case {
    INT4 units, id, result, error;
  };
  constexpr Case kCases[] = {
      {1, 1, 1, 0},  {1, 2, 2, 0}, {1, 11, 1, 0},  {1, 12, 12, 2}, {2, 1, 1, 2},  {2, 11, 11, 0},
      {2, 12, 12, 0}, {2, 13, 13, 2}, {3, 13, 13, 0}, {3, 3, 3, 2},  {2, -4, -4, 0}, {0, 11, 1, 0},
  };
  const std::vector<U> scales[] = {{}, {kY}, {kMo, kY}, {kD, kMo, kY}};
  for (const Case& c : kCases) {
    Clear();
    for (U u : scales[c.units]) Give(u);
    INT4 id = c.id, error = -1;
    GTSAXISID(id, error);
    EXPECT_EQ(id, c.result) << c.units << " units, id " << c.id;
    EXPECT_EQ(error, c.error) << c.units << " units, id " << c.id;
  }
  // With TRANSPOSE the value axis is 1 whatever the scale.
  Clear();
  Give(kMo);
  Give(kY);
  mGraphOptions().switches.transpose = 1;
  INT4 id = 1, error = -1;
  GTSAXISID(id, error);
  EXPECT_EQ(error, 0);
}

TEST_F(TimeScalesTest, IndexLabelsCountFromTheOffsetAndCycleThroughTheList) {
  mTimeScale().indexOffset = 101;
  EXPECT_EQ(GTSINDEXLAB(1, Work()), 101);
  EXPECT_EQ(GTSINDEXLAB(30, Work()), 130);
  Give(kI, {5, 10, 15});
  mTimeScale().indexOffset = 1;
  const double expected[] = {5, 10, 15, 5, 10, 15, 5};
  for (INT4 p = 1; p <= 7; ++p) EXPECT_EQ(GTSINDEXLAB(p, Work()), expected[p - 1]) << p;
}

TEST_F(TimeScalesTest, LabelOfAPositionIsThatOfTheLastScalePositionNotBeyondIt) {
  TimeScaleState& s = mTimeScale();
  Give(kY);
  s.units[kY].labels = Run({1998, 1999, 2000, 2001});
  s.positionCount = 4;
  s.positions = Run({1, 3, 15, 27});
  s.currentCode = 69;
  const struct {
    double p, label;
  } cases[] = {{0, 1998}, {1, 1998}, {2, 1998}, {3, 1999}, {14, 1999}, {15, 2000}, {27, 2001}, {40, 2001}};
  for (const auto& c : cases) EXPECT_EQ(GTSLABVAL(c.p, Work()), c.label) << c.p;
  INT4 count = 0, labels = 0;
  GTSUNITSTATE(count, labels);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(labels, s.units[kY].labels);
  // A code of no unit has no label and stops the command.
  s.currentCode = 28;
  EXPECT_EQ(GTSLABVAL(3, Work()), 0);
  GTSUNITSTATE(count, labels);
  EXPECT_TRUE(Failed());
}

TEST_F(TimeScalesTest, StampLabelsOnlyForRowsTheColumnHas) {
  MakeColumn(3, {36526, 36527, 36528});
  TimeScaleState& s = mTimeScale();
  Give(kT);
  s.stampColumn = 3;
  s.currentCode = 74;
  EXPECT_EQ(GTSLABVAL(1, Work()), 36526);
  EXPECT_EQ(GTSLABVAL(3, Work()), 36528);
  EXPECT_EQ(GTSLABVAL(4, Work()), kMissingValue);
  EXPECT_EQ(GTSLABVAL(0, Work()), kMissingValue);
}

// Expected ticks from the second computation of the scale search,
// gscale_reference.py, with 4 to 11 ticks and the time scale's margins.
TEST_F(TimeScalesTest, NiceTicksOfIndexScalesDropMarginsForUserEndsAndStart) {
  struct Case {
    double rangeMin, rangeMax;  // user MIN and MAX of axis 1 (missing: none)
    bool start;
    double low, high;
    INT4 ticks;
    double first, last, step;
  };
  const Case cases[] = {
      {kMissingValue, kMissingValue, false, 1, 30, 4, 0, 30, 10},
      {1, kMissingValue, false, 1, 30, 4, 2, 32, 10},
      {kMissingValue, 30, false, 1, 30, 4, 0, 30, 10},
      {kMissingValue, kMissingValue, true, 1, 30, 6, 5, 30, 5},
      {kMissingValue, kMissingValue, false, 1, 1000000, 6, 0, 1000000, 200000},
  };
  for (const Case& c : cases) {
    Clear();
    mGraphOptions().regions.rangeMin[0] = c.rangeMin;
    mGraphOptions().regions.rangeMax[0] = c.rangeMax;
    if (c.start) Start({1});
    const ScaleResult r = GTSNICE(c.low, c.high);
    EXPECT_EQ(r.ticks, c.ticks) << c.high << " " << c.start;
    EXPECT_NEAR(r.tmin, c.first, 1e-9) << c.high;
    EXPECT_NEAR(r.tmax, c.last, 1e-9) << c.high;
    EXPECT_NEAR(r.step, c.step, 1e-9) << c.high;
  }
}

TEST_F(TimeScalesTest, TickPositionsOnTheTimeAxis) {
  graphopt::TickOptions& tick = mGraphOptions().tick;
  const auto kept = [&](INT4 n) {
    INT4 count = -1, position = -1;
    GTSTICKSIN(n, count, position, Work());
    std::vector<double> v;
    for (INT4 i = 1; i <= count; ++i) v.push_back(Work().Word(position + i));
    return std::make_pair(v, position);
  };
  tick.positionIndex = Run({1, 3, 15, 27});
  tick.positionCount = 4;
  EXPECT_EQ(kept(30), std::make_pair(std::vector<double>{1, 3, 15, 27}, tick.positionIndex));  // the item's own
  EXPECT_EQ(kept(20).first, (std::vector<double>{1, 3, 15}));
  tick.positionIndex = Run({0, 40});
  tick.positionCount = 2;
  EXPECT_TRUE(kept(30).first.empty());

  // A TICK without positions takes the scale's own; one with positions keeps them.
  TimeScaleState& s = mTimeScale();
  s.positionCount = 3;
  s.positions = Run({1, 13, 25});
  tick.positionCount = 0;
  GTSTICKDEF();
  EXPECT_EQ(tick.positionCount, 3);
  EXPECT_EQ(tick.positionIndex, s.positions);
  EXPECT_EQ(s.defaultTicks, 1);
  tick.positionCount = 2;
  tick.positionIndex = Run({2, 4});
  GTSTICKDEF();
  EXPECT_EQ(tick.positionCount, 2);
  EXPECT_EQ(s.defaultTicks, 0);
}

// ------------------------------------------------------------ ticks of the rows

struct Row {
  std::vector<double> positions, labels;
};
Row RowOf(U unit, INT4 n, bool lowerDrawn, double scaleMin = 1, double scaleMax = 1) {
  TimeTickSetting setting;
  setting.positions = n;
  setting.lowerDrawn = lowerDrawn;
  setting.scaleMin = scaleMin;
  setting.scaleMax = scaleMax;
  GTSSTART(1, mWorkArea());
  GTSLEVELS(mWorkArea());
  const TimeTicks t = mTimeScaleTicks(unit, setting, mWorkArea());
  return {t.positions, t.labels};
}
std::vector<double> Range(double first, double last) {
  std::vector<double> v;
  for (double x = first; x <= last; ++x) v.push_back(x);
  return v;
}

// 30 monthly observations from November 1998: every position a month tick
// (November, December, January, ...), year ticks where January falls.
TEST_F(TimeScalesTest, MonthsAndYearsOfMonthlyData) {
  Give(kMo);
  Give(kY);
  Start({11, 1998});
  const Row months = RowOf(kMo, 30, false);
  EXPECT_EQ(months.positions, Range(1, 30));
  std::vector<double> expected;
  for (INT4 i = 0; i < 30; ++i) expected.push_back((10 + i) % 12 + 1);
  EXPECT_EQ(months.labels, expected);
  const Row years = RowOf(kY, 30, true);
  EXPECT_EQ(years.positions, (std::vector<double>{1, 3, 15, 27}));
  EXPECT_EQ(years.labels, (std::vector<double>{1998, 1999, 2000, 2001}));
}

TEST_F(TimeScalesTest, ListedSecondsAndQuartersTickTheHigherUnitAfterAFixedSpan) {
  Give(kS, {0, 15, 30, 45});
  Give(kMi);
  const Row minutes = RowOf(kMi, 10, true);
  EXPECT_EQ(minutes.positions, (std::vector<double>{1, 5, 9}));
  EXPECT_EQ(minutes.labels, (std::vector<double>{0, 1, 2}));
  const Row seconds = RowOf(kS, 6, false);
  EXPECT_EQ(seconds.labels, (std::vector<double>{0, 15, 30, 45, 0, 15}));

  // Quarters from the third of 2000: year ticks at 1, then 3 (2001) and 7.
  Clear();
  Give(kQ);
  Give(kY);
  Start({3, 2000});
  EXPECT_EQ(RowOf(kQ, 10, false).labels, (std::vector<double>{3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));
  const Row years = RowOf(kY, 10, true);
  EXPECT_EQ(years.positions, (std::vector<double>{1, 3, 7}));
  EXPECT_EQ(years.labels, (std::vector<double>{2000, 2001, 2002}));
}

// Daily data from 30 January: February begins at position 3 and March at 31 in
// 1900 (the default year, no leap day) or at 32 in 2000.
TEST_F(TimeScalesTest, DaysWalkTheCalendar) {
  Give(kD);
  Give(kMo);
  Start({30, 1});
  Row months = RowOf(kMo, 40, true);
  EXPECT_EQ(months.positions, (std::vector<double>{1, 3, 31}));
  EXPECT_EQ(months.labels, (std::vector<double>{1, 2, 3}));
  const Row days = RowOf(kD, 5, false);
  EXPECT_EQ(days.labels, (std::vector<double>{30, 31, 1, 2, 3}));

  Clear();
  Give(kD);
  Give(kMo);
  Give(kY);
  Start({30, 1, 2000});
  months = RowOf(kMo, 40, true);
  EXPECT_EQ(months.positions, (std::vector<double>{1, 3, 32}));
  EXPECT_EQ(RowOf(kY, 40, true).positions, (std::vector<double>{1}));

  // Only January and February listed: after 28 February 1999 comes 1 January 2000.
  Clear();
  Give(kD);
  Give(kMo, {1, 2});
  Give(kY);
  Start({30, 1, 1999});
  months = RowOf(kMo, 35, true);
  EXPECT_EQ(months.positions, (std::vector<double>{1, 3, 31}));
  EXPECT_EQ(months.labels, (std::vector<double>{1, 2, 1}));
  const Row years = RowOf(kY, 35, true);
  EXPECT_EQ(years.positions, (std::vector<double>{1, 31}));
  EXPECT_EQ(years.labels, (std::vector<double>{1999, 2000}));
}

// Nice ticks from gscale_reference.py: 101..130 with START (no margins) gives
// 105 to 130 by 5; 1..9 gives 1 to 9 by 1; 1..5 gives 1 to 5 by 1.
TEST_F(TimeScalesTest, IndexAndStampScalesGetNiceTicks) {
  Give(kI);
  Start({101});
  const Row index = RowOf(kI, 30, false, 1, 30);
  EXPECT_EQ(index.positions, (std::vector<double>{5, 10, 15, 20, 25, 30}));
  EXPECT_EQ(index.labels, (std::vector<double>{105, 110, 115, 120, 125, 130}));

  Clear();
  Give(kI, {5, 10, 15});
  const Row cycled = RowOf(kI, 9, false, 1, 9);
  EXPECT_EQ(cycled.positions, Range(1, 9));
  EXPECT_EQ(cycled.labels, (std::vector<double>{5, 10, 15, 5, 10, 15, 5, 10, 15}));

  // A stamp column of three rows on an axis of five positions: no label past row 3.
  Clear();
  MakeColumn(4, {36526, 36557, 36586});
  Give(kT);
  mTimeScale().stampColumn = 4;
  const Row stamps = RowOf(kT, 5, false, 1, 5);
  EXPECT_EQ(stamps.positions, Range(1, 5));
  EXPECT_EQ(stamps.labels, (std::vector<double>{36526, 36557, 36586, kMissingValue, kMissingValue}));
}

}  // namespace time_scales_test
