// The panel scales: discrete axes, logarithmic axes under and over half a decade,
// XYSAME's common range and its refusal of MIN and MAX, shared axes dropped for a
// date/time column, an axis without a variable, and the date/time scale.
//
// Expected scales come from panel_scale_reference.py (beside this file), which
// computes the nice scale and the windows apart from the program; the rest by hand.
#include "graph/engine/scale/PanelScale.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/scale/PanelRanges.h"
#include "interp/InternalCheck.h"
#include "interp/ParsedCommand.h"
#include "worksheet/DateTimeCalendar.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/WorkVariableKinds.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"

namespace panel_scale_test {

using graphopt::F;
constexpr double m = kMissingValue;
graphopt::RegionDefaults& U() { return mGraphOptions().regions; }

// One axis slot of a panel record: column, role, function; the rows and data come
// from the column.
struct Slot {
  INT4 column = 0, role = 0, function = 0;
};

class PanelScaleTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    Command("PLOT");
  }
  static WorkArea& W() { return mWorkArea(); }
  static void Command(const char* word) {
    auto& main = mParsedCommand().MainCommandWord;
    for (size_t i = 0; i < main.size(); ++i) main[i] = word[i];
  }
  // Two-axis panel records in the request's layout (panel number, kind 14, next,
  // dimensions 2, then per axis column, role, function, rows, data index), chained.
  static void Panels(const std::vector<std::pair<Slot, Slot>>& panels) {
    INT4 previous = 0, number = 0;
    for (const auto& [x, y] : panels) {
      INT4 b = 0;
      WRKGET(14, kWorkDoubles, b, W());
      const INT4 q = b + 1;
      const double words[4] = {static_cast<double>(++number), 14, 0, 2};
      for (INT4 i = 0; i < 4; ++i) W().SetWord(q + i, words[i]);
      const Slot slots[2] = {x, y};
      for (INT4 a = 0; a < 2; ++a) {
        const Slot& s = slots[a];
        const INT4 rows = s.column > 0 ? mGetRCRowCt(VT_COL, s.column) : 0;
        const INT4 data = s.column > 0 ? mGetRCAddress(VT_COL, s.column) : 0;
        const double slot[5] = {static_cast<double>(s.column), static_cast<double>(s.role),
                                static_cast<double>(s.function), static_cast<double>(rows),
                                static_cast<double>(data)};
        for (INT4 i = 0; i < 5; ++i) W().SetWord(q + 4 + 5 * a + i, slot[i]);
      }
      if (previous == 0)
        mGraphCore().firstPanel = q;
      else
        W().SetWord(previous + 2, q);
      previous = q;
    }
    mGraphCore().panelCount = static_cast<INT4>(panels.size());
  }
  // A value block (count word, then the values); its index.
  static INT4 Block(const std::vector<double>& values) {
    INT4 b = 0;
    WRKGET(static_cast<INT4>(values.size()) + 1, kWorkDoubles, b, W());
    W().SetWord(b, static_cast<double>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) W().SetWord(b + 1 + static_cast<INT4>(i), values[i]);
    return b;
  }
  // A request of items in the request layout: a header of four words, then each
  // item's code, next item, option count, word count, fixed values and options
  // (each option with its code first), chained in order.
  struct Item {
    INT4 code;
    std::vector<double> fixed;
    std::vector<std::vector<double>> options = {};
  };
  static void Request(const std::vector<Item>& items) {
    std::vector<double> words = {0, 0, 0, 4};
    std::vector<size_t> starts;
    for (const Item& item : items) {
      starts.push_back(words.size());
      words.insert(words.end(), {static_cast<double>(item.code), 0, static_cast<double>(item.options.size()), 0});
      words.insert(words.end(), item.fixed.begin(), item.fixed.end());
      for (const auto& o : item.options) words.insert(words.end(), o.begin(), o.end());
      words[starts.back() + 3] = static_cast<double>(words.size() - starts.back());
    }
    INT4 h = 0;
    WRKGET(static_cast<INT4>(words.size()), kWorkDoubles, h, W());
    for (size_t i = 0; i < starts.size(); ++i) {
      const double p = h + static_cast<double>(starts[i]);
      words[i == 0 ? 1 : starts[i - 1] + 1] = p;  // the header's or the previous item's next word
    }
    for (size_t i = 0; i < words.size(); ++i) W().SetWord(h + 1 + static_cast<INT4>(i), words[i]);
    mGraphCore().header = h;
    mGraphCore().itemCount = static_cast<INT4>(items.size());
  }
  static void Scale(INT4 panel) {
    mGraphOptions().panel = panel;
    GPANSCALE(W());
  }
  // The data range of the axis, against the expected ends and value count (-1:
  // not checked).
  static void ExpectRange(INT4 axis, double lo, double hi, INT4 values, const std::string& what) {
    double min = 0, max = 0;
    INT4 count = 0;
    GCATVARS(axis, min, max, count, W());
    EXPECT_EQ(min, lo) << what;
    EXPECT_EQ(max, hi) << what;
    if (values >= 0) {
      EXPECT_EQ(count, values) << what;
    }
  }
  // A column of day numbers in the date format mm/dd/yyyy.
  static void DateColumn(INT4 c, const std::vector<double>& days) {
    MakeColumn(c, days);
    mTimeCls format;
    ASSERT_EQ(format.SetFormat("mm/dd/yyyy"), 1);
    TimeFormatRecord record{};
    format.Pack(&record);
    mSetRCFormatType(VT_COL, c, 3);
    mSetRCDateFmt(VT_COL, c, &record);
  }
  static void ExpectScale(INT4 axis, double lo, double hi, const std::string& what) {
    EXPECT_NEAR(mPanelScales().scaleMin[axis - 1], lo, 1e-12) << what << " axis " << axis;
    EXPECT_NEAR(mPanelScales().scaleMax[axis - 1], hi, 1e-12) << what << " axis " << axis;
  }
};

TEST_F(PanelScaleTest, DiscreteAxisRunsHalfAPositionBeyondItsEnds) {
  MakeColumn(2, {5, 7, 9, 6});
  struct Case {
    double userMin, userMax, lo, hi;
  };
  const Case cases[] = {
      {m, m, 0.5, 4.5},
      {3, 3, 2.5, 3.5},  // equal MIN and MAX: half a position either way
      {2, m, 2, 4.5},
      {m, 2, 0.5, 2},
  };
  for (const Case& c : cases) {
    Panels({{{0, 1, 0}, {2, 0, 0}}});
    mPanelScales().positions[0] = 4;
    U().rangeMin[0] = c.userMin;
    U().rangeMax[0] = c.userMax;
    Scale(1);
    ExpectScale(1, c.lo, c.hi, std::to_string(c.userMin) + " " + std::to_string(c.userMax));
  }
}

TEST_F(PanelScaleTest, LogarithmicAxisNeedsHalfADecade) {
  MakeColumn(1, {1, 2, 3});
  struct Case {
    std::vector<double> y;
    double lo, hi;
    INT4 ticks;
  };
  const Case cases[] = {
      // 0.3 decades: the linear scale (reference script: 3 ticks by 0.5).
      {{1, 1.5, 2}, 0.97000000067055225, 2.0299999993294477, 3},
      // Two decades: whole decades in logarithms, ends widened by 0.015 per decade.
      {{1, 10, 100}, -0.03, 2.03, 3},
  };
  mGraphOptions().tick.logScale[1] = 1;
  for (const Case& c : cases) {
    MakeColumn(2, c.y);
    Panels({{{1}, {2}}});
    Scale(1);
    ExpectScale(2, c.lo, c.hi, std::to_string(c.y.back()));
    EXPECT_EQ(mPanelScales().ticks[1][0], c.ticks);
  }
  EXPECT_EQ(mPanelScales().step[1][0], m);  // decade ticks have no linear step
}

TEST_F(PanelScaleTest, XySameGivesBothAxesTheUnionOfTheirWindows) {
  MakeColumn(1, {0, 4, 10});
  MakeColumn(2, {3, 40, 100});
  // First pass (reference script): x 0..10 has the window -0.48275860670985008 to
  // 10.48275860670985008, y 3..100 the window -1.7743102753286867 to
  // 104.68431021028512; both axes then scale the union with zero margins.
  const double lo = -1.7743102753286867, hi = 104.68431021028512;
  const std::string note = "* ERROR * MIN/MAX not allowed with XYSAME.  MIN/MAX values are ignored. ";
  struct Case {
    INT4 panel;
    double userMin;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {1, m, {}},
      {1, 0, {note}},  // MIN on panel 1: the line, and MIN has no effect
      {2, 0, {}},      // on a later panel the values from panel 1 are simply replaced
  };
  for (const Case& c : cases) {
    mSessionClearTranscript();
    Panels({{{1}, {2}}, {{1}, {2}}});
    PanelScales& s = mPanelScales();
    s = PanelScales{};
    mGraphOptions() = graphopt::GraphOptionState{};
    U().xySame = 1;
    U().rangeMin[0] = c.userMin;
    Scale(c.panel);
    ExpectScale(1, lo, hi, "panel " + std::to_string(c.panel));
    ExpectScale(2, lo, hi, "panel " + std::to_string(c.panel));
    EXPECT_NEAR(s.windowMin[0], s.windowMin[1], 1e-12);
    EXPECT_NEAR(s.windowMax[0], s.windowMax[1], 1e-12);
    EXPECT_EQ(mSessionTranscript(), c.lines);
  }
}

TEST_F(PanelScaleTest, DateTimeColumnDropsSameOnceAndEachPanelKeepsItsRange) {
  // Ten and twenty days from day 40000 in columns of a day format.
  std::vector<double> ten, twenty;
  for (INT4 i = 0; i < 20; ++i) (i < 10 ? ten : twenty).push_back(40000 + i % 10);
  for (INT4 i = 0; i < 20; ++i) twenty.push_back(40000 + i);
  twenty.erase(twenty.begin(), twenty.begin() + 10);
  DateColumn(1, ten);
  DateColumn(3, twenty);
  MakeColumn(2, std::vector<double>(10, 1.0));
  MakeColumn(4, std::vector<double>(20, 1.0));
  Panels({{{1}, {2}}, {{3}, {4}}});
  mGraphOptions().switches.sameAxes = 1;
  // Days 0..9 and 0..19 (reference script).
  const double ends[2][2] = {{-0.26999999396502972, 9.2699999939650297}, {-0.56999998725950718, 20.0}};
  for (INT4 panel = 1; panel <= 2; ++panel) {
    mGraphOptions().panel = panel;
    GDTSAMECHK(W());
    Scale(panel);
    ExpectScale(1, ends[panel - 1][0], ends[panel - 1][1], "panel " + std::to_string(panel));
    const DateTimeAxis& d = mDateTimeAxis(1);
    EXPECT_EQ(d.unit, kTimeDay);
    EXPECT_EQ(d.origin, 40000);
    EXPECT_EQ(d.column, panel == 1 ? 1 : 3);
  }
  EXPECT_EQ(mSessionTranscript(),
            std::vector<std::string>{"* NOTE * SAME and XYSAME not allowed with date/time data. Subcommand ignored."});
  EXPECT_EQ(mGraphOptions().switches.sameAxes, 0);
}

// A frame's tick drawer gives a date/time axis its date/time ends; without a frame
// the panel scale itself must, or the symbols at their date/time values would all
// lie outside it.
TEST_F(PanelScaleTest, DateTimeAxisWithoutFrameRunsBetweenDateTimeValues) {
  std::vector<double> days;
  for (INT4 i = 0; i < 10; ++i) days.push_back(40000 + i);
  DateColumn(1, days);
  MakeColumn(2, std::vector<double>(10, 1.0));
  Panels({{{1}, {2}}});
  struct Case {
    INT4 noFrame;
    double lo, hi;
  };
  // Days 0..9 (reference script): the nice scale -0.27..9.27 in days from the
  // origin; its whole-day ends -1 and 10 as date/time values 39999 and 40010.
  const Case cases[] = {{0, -0.26999999396502972, 9.2699999939650297}, {1, 39999.0, 40010.0}};
  for (const Case& c : cases) {
    mGraphOptions().switches.noDefaultFrame = c.noFrame;
    Scale(1);
    ExpectScale(1, c.lo, c.hi, c.noFrame == 1 ? "NOFRAME" : "framed");
  }
}

TEST_F(PanelScaleTest, AxisWithoutVariableRunsFromZeroToOne) {
  MakeColumn(2, {3, 40, 100});
  struct Case {
    INT4 y;
    double start, end;
  };
  const Case cases[] = {
      {2, F(0.2f), F(0.8f)},  // the other axis has a variable: the middle of the figure
      {0, 0.0, 1.0},          // neither has one: the whole figure
  };
  for (const Case& c : cases) {
    mGraphOptions() = graphopt::GraphOptionState{};
    Panels({{{0}, {c.y}}});
    Scale(1);
    const PanelScales& s = mPanelScales();
    ExpectScale(1, 0.0, 1.0, std::to_string(c.y));
    EXPECT_EQ(s.regionStart[0], c.start);
    EXPECT_EQ(s.regionEnd[0], c.end);
    EXPECT_EQ(s.windowMin[0], 0.0);  // no margins
    EXPECT_EQ(s.windowMax[0], 1.0);
  }
}

std::vector<std::string> g_checks;
class RecordedChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    g_checks.push_back(std::string(module) + location);
  }
};

TEST_F(PanelScaleTest, RangeOfOneOrAllPanels) {
  MakeColumn(1, {0, 4, 10});
  MakeColumn(2, {3, 40});
  MakeColumn(3, {-5, 30});
  Panels({{{1}, {2}}, {{3}, {2}}});
  struct Case {
    INT4 same, xySame;
    double xyMin, xyMax;
    double lo, hi;
    INT4 count;
  };
  const Case cases[] = {
      {0, 0, m, m, 0, 10, 3},    // panel 1 alone
      {1, 0, m, m, -5, 30, 5},   // SAME 1: both panels
      {2, 0, m, m, 0, 10, 3},    // SAME 2 shares the other axis
      {0, 1, 0, m, -5, 10, 5},   // XYSAME with XYMIN: the common minimum, panel 1's own maximum
      {0, 1, m, 20, 0, 30, 5},   // with XYMAX: panel 1's own minimum, the common maximum
  };
  for (const Case& c : cases) {
    mGraphOptions().switches.sameAxes = c.same;
    U().xySame = c.xySame;
    U().xyMin = c.xyMin;
    U().xyMax = c.xyMax;
    U().xyMinGiven = c.xyMin != m ? 1 : 0;
    U().xyMaxGiven = c.xyMax != m ? 1 : 0;
    mGraphOptions().panel = 1;
    ExpectRange(1, c.lo, c.hi, c.count, std::to_string(c.same) + " " + std::to_string(c.xySame));
  }
}

TEST_F(PanelScaleTest, ChartValueAxisFromZeroForCountsAndToHundredForPercents) {
  MakeColumn(1, {1, 2});
  MakeColumn(2, {3, 40});
  struct Case {
    const char* command;
    INT4 function, cpercent;
    double lo, hi;
  };
  const Case cases[] = {
      {"CHAR", 1, 0, 3, 40},    // SUM: the data
      {"CHAR", 8, 0, 0, 40},    // COUNT starts at 0
      {"CHAR", 1, 1, 0, 100},   // CPERCENT whatever the data
      {"CHAR", 10, 1, 0, 100},
      {"PLOT", 8, 1, 3, 40},    // only charts
  };
  for (const Case& c : cases) {
    Command(c.command);
    Panels({{{1}, {2, 0, c.function}}});
    mGraphOptions().chartAux.cpercent = c.cpercent;
    ExpectRange(2, c.lo, c.hi, -1, std::string(c.command) + " " + std::to_string(c.function));
  }
}

TEST_F(PanelScaleTest, AnnotationAndTickPositionsWidenTheRange) {
  MakeColumn(1, {1, 4, 10});
  MakeColumn(2, {3, 40});
  Panels({{{1}, {2}}});
  const INT4 xs = Block({-5, 2}), ys = Block({50, 60});
  const INT4 ticks = Block({-3, 20}), references = Block({0.5, 12});
  struct Case {
    INT4 scan, scframe, transpose, logX;
    double userMin;
    double lo, hi;
  };
  const Case cases[] = {
      {0, 0, 0, 0, m, 1, 10},
      {1, 0, 0, 0, m, -5, 10},   // the MARK's x
      {1, 0, 0, 0, 0, 1, 10},    // MIN keeps the minimum where the data put it
      {1, 0, 1, 0, m, 1, 60},    // transposed: the MARK's y
      {0, 1, 0, 0, m, -3, 20},   // tick and reference positions on axis 1
      {0, 1, 0, 1, m, 0.5, 20},  // a logarithmic axis leaves out -3
  };
  for (const Case& c : cases) {
    Request({{42, {2, static_cast<double>(xs), static_cast<double>(ys)}},
             {28, {1, 2, static_cast<double>(ticks)}},
             {32, {1, 2, static_cast<double>(references)}},
             {28, {2, 2, static_cast<double>(ys)}}});
    graphopt::GraphOptionState& o = mGraphOptions();
    o.regions.scan = c.scan;
    o.regions.scframe = c.scframe;
    o.switches.transpose = c.transpose;
    o.tick.logScale[0] = c.logX;
    U().rangeMin[c.transpose == 1 ? 1 : 0] = c.userMin;
    ExpectRange(1, c.lo, c.hi, -1,
                std::to_string(c.scan) + std::to_string(c.scframe) + std::to_string(c.transpose) +
                    std::to_string(c.logX) + " " + std::to_string(c.userMin));
    mGraphOptions() = graphopt::GraphOptionState{};
  }
}

TEST_F(PanelScaleTest, TickItemsBoundTheTickCountOfTheirLevel) {
  MakeColumn(1, {0, 4, 10});
  MakeColumn(2, {3, 40, 100});
  Panels({{{1}, {2}}});
  Request({{28, {1, 0, 0}, {{286, 5, 0}}},            // axis 1, side 1: five ticks
           {28, {-2, 0, 0}, {{260, 2}, {286, 4, 0}}},  // C2's axis, side 2: four
           {28, {2, 0, 0}, {{286, 7, 0}}}});           // axis 2, side 1: seven
  Scale(1);
  const PanelScales& s = mPanelScales();
  EXPECT_EQ(s.ticks[0][0], 5);
  EXPECT_EQ(s.ticks[1][1], 4);
  EXPECT_EQ(s.ticks[1][0], 7);
  EXPECT_EQ(s.ticks[0][1], 3);  // x side 2 as without items: 0 to 10 by 5 (reference script)
  EXPECT_EQ(s.step[0][1], 5.0);
  EXPECT_EQ(mErrorState().IERROR, 0);
}

TEST_F(PanelScaleTest, RefusalsCancelThePanel) {
  MakeColumn(1, {40000, 40001, 40002});
  MakeColumn(2, {3, 40, 100});
  mSetRCFormatType(VT_COL, 1, 3);
  RecordedChecks recorded;
  ServiceOverride<InternalCheckReport> installed(mInternalCheckReport, mSetInternalCheckReport, recorded);
  struct Case {
    const char* what;
    std::function<void()> set;
    std::vector<std::string> lines;
    std::vector<std::string> checks;
  };
  const Case cases[] = {
      {"tick positions on a date/time X axis",
       [this] { Request({{28, {1, 1, static_cast<double>(Block({40001}))}}}); },
       {"* ERROR * Cannot specify major tick", "        * positions for the date/time", "        * X axis."},
       {}},
      {"a logarithmic axis with MIN 0",
       [] {
         mGraphOptions().tick.logScale[1] = 1;
         U().rangeMin[1] = 0;
       },
       {"* ERROR * Invalid coordinate value with logscale"},
       {}},
      {"a data region past the figure", [] { mGraphOptions().regions.data[3] = 1.5; }, {}, {"GUTIL   291600"}},
      {"margins wider than the region",
       [] {
         mGraphOptions().regions.data[4] = 0.25;
         mGraphOptions().regions.margins[4] = 0.0;
         mGraphOptions().regions.margins[1] = 0.06;
       },
       {},
       {"GUTIL   295200"}},
  };
  for (const Case& c : cases) {
    mSessionClearTranscript();
    g_checks.clear();
    mErrorState().IERROR = 0;
    mGraphCore() = GraphCoreState{};
    mGraphOptions() = graphopt::GraphOptionState{};
    mPanelScales() = PanelScales{};
    Panels({{{1}, {2}}});
    c.set();
    Scale(1);
    EXPECT_EQ(mSessionTranscript(), c.lines) << c.what;
    EXPECT_EQ(g_checks, c.checks) << c.what;
    if (c.checks.empty()) {  // a check's own report records its error
      EXPECT_GT(mErrorState().IERROR, 0) << c.what;
    }
  }
}

TEST_F(PanelScaleTest, DateTimeScaleKeepsWholeUnits) {
  // Units are days from day 40000 (the x descriptor) or months from 31 January 1995
  // (the y descriptor). Expected ticks, ends and steps in units from
  // panel_scale_reference.py; the dates by hand.
  DateTimeAxis& x = mDateTimeAxis(1);
  x.unit = kTimeDay;
  x.origin = 40000;
  DateTimeAxis& y = mDateTimeAxis(2);
  y.unit = kTimeMonth;
  y.origin = static_cast<double>(TimeCalendar::DayNumber(1995, 1, 31));
  struct Case {
    const char* command;
    double dmin, dmax;
    INT4 axis;
    INT4 ticks;
    double smin, smax, tmin, tmax, step;
  };
  const auto day = [](INT4 year, INT4 month, INT4 d) { return static_cast<double>(TimeCalendar::DayNumber(year, month, d)); };
  const Case cases[] = {
      {"PLOT", 0, 9, 1, 10, 40000 - 1, 40000 + 10, 0, 9, 1},
      {"PLOT", 0, 30, 1, 4, 40000 - 2, 40000 + 32, 0, 30, 10},
      {"PLOT", 0, 45, 1, 6, 40000 - 2, 40000 + 51, 0, 50, 10},
      {"PLOT", 0, 2, 1, 3, 40000 - 1, 40000 + 3, 0, 2, 1},
      {"HIST", 0, 2, 1, 5, 40000 - 1, 40000 + 5, 0, 4, 1},  // at least five ticks: the step stays 1
      // Months -1 and 3 from 31 January 1995: the ends of December and of April.
      {"PLOT", 0, 1, 2, 3, day(1994, 12, 31), day(1995, 4, 30), 0, 2, 1},
  };
  for (const Case& c : cases) {
    Command(c.command);
    ScaleInputs in;
    in.dmin = c.dmin;
    in.dmax = c.dmax;
    in.mnls = in.mxus = F(0.15f);
    in.mxls = in.mnus = F(0.03f);
    in.toll = in.tolu = F(0.99f);
    const ScaleResult r = GSCALEDT(in, c.axis);
    const std::string what = std::string(c.command) + " " + std::to_string(c.dmax);
    EXPECT_EQ(r.ticks, c.ticks) << what;
    EXPECT_EQ(r.smin, c.smin) << what;
    EXPECT_EQ(r.smax, c.smax) << what;
    EXPECT_EQ(r.tmin, c.tmin) << what;
    EXPECT_EQ(r.tmax, c.tmax) << what;
    EXPECT_EQ(r.step, c.step) << what;
  }
}

}  // namespace panel_scale_test
