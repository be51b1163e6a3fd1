// The subcommand lines of TSPLOT typed at the SUBC> prompt: the time-scale
// subcommands and their refusals (a refused unit's record is cleared, the others
// stay as they were), LOGSCALE, the items written into the request, and the
// series aligned on a shared time axis. Messages and expected values are worked
// by hand from the subcommand rules.
#include <gtest/gtest.h>

#include "graph/engine/model/ModelParser.h"
#include "graph/engine/plot/TimeSeriesCommand.h"
#include "graph/engine/tests/plot_subcommands_test_support.h"
#include "graph/engine/scale/TimeScales.h"

namespace time_series_subcommands_test {

using plotsubtest::Case;
using plotsubtest::kIgnored;
using plotsubtest::Lines;
using plotsubtest::O;
using plotsubtest::Error;

namespace ts = timescale;

class TimeSeriesSubcommands : public plotsubtest::PlotSubcommands {
 protected:
  void TearDown() override {
    GTSRESET();
    PlotSubcommands::TearDown();
  }
  // The command line with the typed lines, read as graph 1 reads them.
  static Lines TsPlot(const std::string& command, const Lines& typed) {
    Fresh();
    GTSRESET();
    INT4 wordBlank = 0;
    SetLine(command, 0, wordBlank);
    GMODPARSE(Work(), Work());
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    GTSPLOT(1, Work());
    return Messages();
  }
  static const TimeUnitRecord& UnitRecord(ts::Unit u) { return mTimeScale().units[u]; }
  // The unit's start value for graph 1 and its list index.
  static std::pair<double, INT4> StartOf(ts::Unit u) {
    const TimeUnitRecord& r = UnitRecord(u);
    double value = 0;
    INT4 index = 0;
    GTSUNITVAL(1, ts::StartSlot(u), r.listCount, r.list, -1, value, index, Work());
    return {value, index};
  }
  static std::vector<std::vector<double>> ItemsOf(INT4 code) {
    std::vector<std::vector<double>> found;
    for (const requesttest::Item& item : requesttest::Items(Work()))
      if (item.code == code) found.push_back(item.words);
    return found;
  }
};

const std::string kRange = Error("One or more of the START subcommand parameters are out of range.");
const std::string kCount = Error("Too many or too few START subcommand parameters were specified.");
const std::string kOrder = Error("TSPLOT constants must be specified in ascending order.");
const std::string kCombination = Error("Illegal combination of time series subcommands");
const std::string kIllegal = Error("Illegal argument.");

TEST_F(TimeSeriesSubcommands, TimeUnitsStartAndTheirRefusals) {
  const auto given = [](ts::Unit u) { return UnitRecord(u).given; };
  plotsubtest::RunCases(
      {
          {{"MONTH 1 4 7 10;", "YEAR;", "START 4 1995."},
           {},
           [&] {
             EXPECT_EQ(UnitRecord(ts::kMonth).listCount, 4);
             EXPECT_EQ(StartOf(ts::kMonth), std::make_pair(4.0, 2));
             EXPECT_EQ(StartOf(ts::kYear), std::make_pair(1995.0, 0));
           }},
          {{"MONTH;", "QUARTER;", "YEAR;", "START 5 3 1990;", "END"},
           {kRange, kIgnored},
           [] { EXPECT_EQ(mTimeScale().start.given, 0); }},
          {{"M;", "Q;", "Y;", "START 5 2 1990."}, {}, [] { EXPECT_EQ(mTimeScale().start.count, 3); }},
          {{"DAY;", "MONTH;", "YEAR;", "START 29 2 1900;", "END"}, {kRange, kIgnored}, nullptr},
          {{"D;", "M;", "Y;", "START 29 2 2000."}, {}, [] { EXPECT_EQ(StartOf(ts::kDay).first, 29); }},
          {{"YEAR;", "START 1 2;", "END"}, {kCount, kIgnored}, nullptr},
          // The second SECOND is refused and clears the record; YEAR stays.
          {{"SECOND 0 15 30 45;", "SECOND 0 30 15;", "END"},
           {kOrder, kIgnored},
           [&] { EXPECT_EQ(given(ts::kSecond), 0); }},
          {{"YEAR;", "HOUR;", "END"},
           {kCombination, kIgnored},
           [&] {
             EXPECT_EQ(given(ts::kYear), 1);
             EXPECT_EQ(given(ts::kHour), 0);
           }},
          {{"MONTH;", "YEAR;", "TDISPLAY 13;", "END"},
           {Error("Invalid time-unit scale id."), kIgnored},
           [] { EXPECT_EQ(mTimeScale().display.given, 0); }},
          {{"YEAR;", "TDISPLAY 11."}, {}, [&] { EXPECT_EQ(UnitRecord(ts::kYear).level, 1); }},
          {{"SYMBOL;", "YEAR;", "END"},
           {Error("Time unit subcommands must be specified"), "        * before related graphics subcommands.",
            kIgnored},
           [&] { EXPECT_EQ(given(ts::kYear), 0); }},
          {{"MONTH 13;", "END"}, {kIllegal, kIgnored}, [&] { EXPECT_EQ(given(ts::kMonth), 0); }},
          {{"INDEX 5 5;", "END"}, {kOrder, kIgnored}, nullptr},
          {{"I 5 10 15."}, {}, [&] { EXPECT_EQ(UnitRecord(ts::kIndex).listCount, 3); }},
          // The units take constants only and TIME a column: the argument patterns
          // refuse the other kind before the readers see it.
          {{"YEAR C1;", "END"},
           {Error("Argument is a column, but a constant was expected."), kIgnored},
           [&] { EXPECT_EQ(given(ts::kYear), 0); }},
          {{"TIME 1;", "END"}, {Error("Argument is a constant, but a column was expected."), kIgnored}, nullptr},
          {{"YEAR 0;", "END"}, {Error("One or more arguments too small."), kIgnored}, nullptr},
          {{"TIME C1;", "END"},
           {Error("A date/time column must be specified."), kIgnored},
           [&] { EXPECT_EQ(given(ts::kTime), 0); }},
          {{"START 3;", "TIME C1;", "END"}, {kCombination, kIgnored}, [&] { EXPECT_EQ(given(ts::kTime), 0); }},
      },
      [](const Lines& typed) { return TsPlot("TSPLOT C1;", typed); });
}

TEST_F(TimeSeriesSubcommands, LogscaleOnlyOnTheValueAxisAndNobrush) {
  plotsubtest::RunCases(
      {
          {{"LOGSCALE 1;", "END"},
           {"* ERROR * LOGSCALE is only valid for the y-axis", kIgnored},
           [] { EXPECT_EQ(O().tick.logScale[0], 0); }},
          {{"LOGS 2;", "NOBR."},
           {},
           [] {
             EXPECT_EQ(O().tick.logScale[1], 1);
             EXPECT_EQ(O().switches.brushing, 0);
           }},
      },
      [](const Lines& typed) { return TsPlot("TSPLOT C1;", typed); });
}

// AXIS, TICK and GRID name the time axis by the rows of its scale (11 lowest, 12
// middle, 13 top; 1 on a scale of one unit), and the positions a TICK lists on it
// are whole and ascending; the value axis takes any positions.
TEST_F(TimeSeriesSubcommands, FrameSubcommandsNameTheRowsOfTheScale) {
  const auto firstFixed = [](INT4 code) {
    const auto items = ItemsOf(code);
    return items.empty() ? -1.0 : items.back()[0];
  };
  plotsubtest::RunCases(
      {
          {{"MONTH;", "YEAR;", "TICK 13;", "END"}, {kIllegal, kIgnored}, [&] { EXPECT_EQ(firstFixed(28), -1); }},
          {{"MONTH;", "YEAR;", "AXIS 1;", "END"}, {kIllegal, kIgnored}, [&] { EXPECT_EQ(firstFixed(26), -1); }},
          {{"MONTH;", "YEAR;", "TICK 12 1 13."}, {}, [&] { EXPECT_EQ(firstFixed(28), 12); }},
          {{"YEAR;", "GRID 12;", "END"}, {kIllegal, kIgnored}, [&] { EXPECT_EQ(firstFixed(30), -1); }},
          {{"YEAR;", "AXIS 11."}, {}, [&] { EXPECT_EQ(firstFixed(26), 1); }},
          {{"D;", "M;", "Y;", "GRID 13."}, {}, [&] { EXPECT_EQ(firstFixed(30), 13); }},
          {{"MONTH;", "YEAR;", "TICK 11 1 2.5;", "END"},
           {Error("Column contains unexpected non-integer value."), kIgnored},
           [&] { EXPECT_EQ(firstFixed(28), -1); }},
          {{"MONTH;", "YEAR;", "TICK 11 3 1;", "END"},
           {Error("Categorical tick positions must be specified in ascending order."), kIgnored},
           nullptr},
          {{"YEAR;", "TICK 2 0.5 -1.7."}, {}, [&] { EXPECT_EQ(firstFixed(28), 2); }},
      },
      [](const Lines& typed) { return TsPlot("TSPLOT C1;", typed); });
}

TEST_F(TimeSeriesSubcommands, ScaleItemsAreWrittenIntoTheRequest) {
  EXPECT_EQ(TsPlot("TSPLOT C1;", {"MONTH 1 4 7 10;", "YEAR;", "START 4 1995."}), Lines{});
  const TimeScaleState& s = mTimeScale();
  ASSERT_EQ(ItemsOf(71).size(), 1u);
  EXPECT_EQ(ItemsOf(71)[0], (std::vector<double>{2, static_cast<double>(s.start.values)}));
  EXPECT_EQ(ItemsOf(67)[0], (std::vector<double>{0, 4, static_cast<double>(s.units[ts::kMonth].list)}));
  EXPECT_EQ(ItemsOf(69)[0], (std::vector<double>{0, 0, 0}));
  EXPECT_TRUE(ItemsOf(73).empty());
}

// Two series of three observations sharing the time axis: the one starting in
// 1992 begins two positions after the one starting in 1990, and the axis runs to
// position 5.
TEST_F(TimeSeriesSubcommands, OverlaidSeriesAreAlignedByTheirStart) {
  EXPECT_EQ(TsPlot("TSPLOT C1 C2;", {"OVERLAY;", "YEAR;", "START 1992 1990."}), Lines{});
  const TimeSeriesState& t = mTimeSeries();
  ASSERT_EQ(t.offsetCount, 2);
  EXPECT_EQ(Work().Word(t.offsets + 1), 3);
  EXPECT_EQ(Work().Word(t.offsets + 2), 1);
  EXPECT_EQ(t.commonLength, 5);
  EXPECT_EQ(t.earliestGraph, 2);
  // Without a shared axis every series starts at position 1.
  EXPECT_EQ(TsPlot("TSPLOT C1 C2;", {"YEAR;", "START 1992 1990."}), Lines{});
  EXPECT_EQ(mTimeSeries().offsetCount, 0);
}

}  // namespace time_series_subcommands_test
