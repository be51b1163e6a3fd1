// The correspondence-analysis maps (see CaPlots.h).
#include "stats/multivar/CaPlots.h"

#include <algorithm>
#include <array>

#include "compute/ErrorRecorder.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphComposition.h"
#include "graph/engine/request/RequestWriters.h"
#include "interp/ParsedCommand.h"
#include "qvxconsts.h"

namespace {

using graphopt::F;

// Draws maps of points on pairs of components. Each plot function at the end lists its point sets
// in drawing order and hands them to Plot, which drops the empty ones and makes one Page for each
// pair of axes. Page finds one range for all sets, then runs one graph request for each set: the
// first brings frame, titles and axes, the later ones are laid over it. The layers line up because
// they share range and data region. Coordinates are borrowed pointers, so the caller's arrays must
// stay alive during the call.
constexpr double kBig = 1.001E+18;  // the big-number limit the range starts from

// One set of points: its style, its count, its name column (0: numbers), and
// where its coordinates are (by columns, `count` rows).
struct PointSet {
  INT4 style = 1, count = 0, names = 0;
  const double* coordinates = nullptr;
};

// The interpreter's command word for the time a layout page is begun or ended.
class CommandWordScope {
 public:
  explicit CommandWordScope(const char* word) : saved_(mParsedCommand().CommandWord) {
    auto& w = mParsedCommand().CommandWord;
    // Blanked first because the copy below fills just four characters; the tail of a longer word
    // would otherwise remain. The word passed in must have at least four characters.
    std::fill(w.begin(), w.end(), ' ');
    std::copy(word, word + 4, w.begin());
  }
  ~CommandWordScope() { mParsedCommand().CommandWord = saved_; }
  CommandWordScope(const CommandWordScope&) = delete;
  CommandWordScope& operator=(const CommandWordScope&) = delete;

 private:
  decltype(ParsedCommand::CommandWord) saved_;
};

std::vector<double> Component(const PointSet& s, INT4 k) {
  // Components count from 1: with 5 points, component 2 is read from offsets 5 to 9. k must not
  // exceed the number of stored components.
  const double* c = s.coordinates + static_cast<size_t>(k - 1) * static_cast<size_t>(s.count);
  return std::vector<double>(c, c + s.count);
}

// The label column of a set: its name column, or the point numbers.
INT4 LabelColumn(const PointSet& s, WorkArea& WORK) {
  if (s.names > 0) return s.names;
  const std::vector<std::string> numbers = mCaPointNumbers(s.count);
  // The last number is the longest and so sets the width: 250 points give 4 characters, 12000
  // points give 5.
  const INT4 width = std::max<INT4>(4, static_cast<INT4>(numbers.empty() ? 0 : numbers.back().size()));
  return mGraphTextColumn(numbers, width, WORK);
}

void Symbols(INT4& q, const PointSet& s, WorkArea& WORK) {
  INT4 type = 0, colour = 0;
  double size = 0.0;
  CAPLOTSTYLE(s.style, type, colour, size);
  CASYMBOL(q, 0, 0, WORK);
  const double t = type;
  CAOPT505(q, 1, &t, WORK);
  mGraphOne(q, 506, colour, WORK);
  mGraphOne(q, 507, size, WORK);
}

void Labels(INT4& q, const PointSet& s, WorkArea& WORK) {
  const INT4 column = LabelColumn(s, WORK);
  // Without a label column the set keeps its symbols and goes unlabelled.
  if (Failed() || column == 0) return;
  CALABELCOL(q, column, WORK);
  mGraphTextSize(q, F(0.5f), WORK);
  mGraphOffset(q, 0.0, F(0.007f), WORK);
  mGraphAlign(q, 0, 1, WORK);
}

void Scales(double lo, double hi) {
  mGraphScale(1, lo, hi);
  mGraphScale(2, lo, hi);
}

void DataRegion(INT4& q, WorkArea& WORK) {
  // Both sides are 0.72 long (0.88 - 0.16 and 0.85 - 0.13), which suits the equal limits set by
  // Scales. Frame and overlays must use this same region, or their points would shift against each
  // other.
  CAREGION(q, 18, F(0.16f), F(0.88f), F(0.13f), F(0.85f), WORK);
}

void OptionZero(INT4& q, WorkArea& WORK) {
  const double zero = 0.0;
  CAOPT112(q, 1, &zero, WORK);
}

// CAPLOTSET: the request of the first set, with the frame, titles and axes.
void CAPLOTSET(const PointSet& s, double lo, double hi, const std::string& title, INT4 a, INT4 b, WorkArea& WORK) {
  INT4 q = 0;
  CASTART(q, WORK);
  CAREGION(q, 17, 0.0, 1.0, 0.0, 1.0, WORK);
  OptionZero(q, WORK);
  DataRegion(q, WORK);
  CATITLE(q, title + "<", WORK);
  mGraphTextSize(q, F(1.1f), WORK);
  mGraphOffset(q, 0.0, F(-0.04f), WORK);
  std::string horizontal, vertical;
  // The pair arrives vertical first, so it is swapped here: the default axes 2, 1 give "Component
  // 1" across and "Component 2" upwards.
  CAAXLABELS(b, a, horizontal, vertical);
  CAITEM26(q, 1, kMissingValue, kMissingValue, WORK);
  CALABEL(q, horizontal + "<", WORK);
  mGraphTextSize(q, F(0.8f), WORK);
  mGraphOffset(q, 0.0, F(-0.07f), WORK);
  CAITEM26(q, 2, kMissingValue, kMissingValue, WORK);
  CALABEL(q, vertical + "<", WORK);
  mGraphTextSize(q, F(0.8f), WORK);
  mGraphOffset(q, F(-0.07f), 0.0, WORK);
  CAITEM28(q, 1, 0, 0, WORK);
  mGraphTextSize(q, F(0.7f), WORK);
  mGraphOffset(q, 0.0, F(-0.025f), WORK);
  CAITEM28(q, 2, 0, 0, WORK);
  CAOPT281(q, F(0.015f), F(0.0075f), WORK);
  mGraphTextSize(q, F(0.7f), WORK);
  mGraphOffset(q, F(-0.02f), 0.0, WORK);
  mGraphZeroLine(q, 1, WORK);
  mGraphZeroLine(q, 2, WORK);
  Scales(lo, hi);
  Symbols(q, s, WORK);
  Labels(q, s, WORK);
}

// CAPLOTOVER: an overlaid set without frame.
void CAPLOTOVER(const PointSet& s, double lo, double hi, WorkArea& WORK) {
  INT4 q = 0;
  CASTART(q, WORK);
  mGraphOptions().switches.noFrame = 1;
  DataRegion(q, WORK);
  OptionZero(q, WORK);
  Scales(lo, hi);
  Symbols(q, s, WORK);
  Labels(q, s, WORK);
}

// One layout page: the sets of the pair (a vertical, b horizontal).
void Page(const std::vector<PointSet>& sets, const std::string& title, INT4 a, INT4 b, WorkArea& WORK) {
  CAWTITLE(title + "<");
  {
    // The inner block puts the former command word back before the panels run.
    const CommandWordScope word("LAYO");
    CARESET0();
    // The page's own annotation: none (the request of an earlier page is not its).
    INT4 q = 0;
    CASTART(q, WORK);
    mGraphOptions().switches.aspectX = mGraphOptions().switches.aspectY = 1.0;  // CAPLOTINIT
    CALAYBEG(WORK);
  }
  std::vector<std::vector<double>> shown;
  // Two entries for each set, horizontal then vertical: set k has its x values at 2k and its y
  // values at 2k + 1, as the loop below expects.
  for (const PointSet& s : sets) shown.push_back(Component(s, b)), shown.push_back(Component(s, a));
  double lo = 0.0, hi = 0.0;
  // Taken over all sets before the first panel, since the frame drawn with set 0 must also hold
  // the overlays.
  mCaPlotRange(shown, lo, hi);
  for (size_t k = 0; k < sets.size() && !Failed(); ++k) {
    CARESET();
    const auto [cx, dx] = mGraphScratchColumn(shown[2 * k], WORK);
    const auto [cy, dy] = mGraphScratchColumn(shown[2 * k + 1], WORK);
    // Leaving by break, not by return, still reaches CALAYEND, so a page that was begun is also
    // ended.
    if (Failed() || cx == 0 || cy == 0) break;
    INT4 panel = 0;
    CAPANEL(panel, cx, cy, dx, dy, sets[k].count, 0, 0, WORK);
    if (k == 0)
      CAPLOTSET(sets[k], lo, hi, title, a, b, WORK);
    else
      CAPLOTOVER(sets[k], lo, hi, WORK);
    if (!Failed()) CARUNPLOT(WORK);
  }
  const CommandWordScope word("ENDL");
  CALAYEND(WORK);
}

void Plot(const CaPlotData& d, const std::vector<PointSet>& all, INT4 everyPoint, const std::string& title,
          WorkArea& WORK) {
  if (Failed() || d.axes == nullptr) return;
  std::vector<PointSet> sets;
  for (const PointSet& s : all)
    if (s.count > 0 && s.coordinates != nullptr) sets.push_back(s);
  if (sets.empty()) return;
  const StatComposition composition(WORK);
  if (Failed()) return;
  const std::vector<INT4>& axes = *d.axes;
  // Asked for once, for all pages: each pair needs an x and a y for each point, hence points times
  // axes. With 10 points and axes 2, 1, 3, 1 this is 10 * 4 + 500 = 540. Supplementary points are
  // counted even when they are not shown.
  if (!mGraphRoomFor(everyPoint * static_cast<INT4>(axes.size()) + 500, WORK)) return;
  for (size_t k = 0; 2 * k + 1 < axes.size() && !Failed(); ++k)
    Page(sets, title, axes[2 * k], axes[2 * k + 1], WORK);
}

// A count of 0 makes Plot leave the set out.
INT4 Supp(const CaPlotData& d, INT4 count) { return d.supp ? count : 0; }

}  // namespace

void CAPLOTSTYLE(INT4 style, INT4& type, INT4& colour, double& size) {
  static constexpr std::array<INT4, 4> kTypes = {12, 6, 11, 1}, kColours = {10, 2, 4, 2};
  static constexpr std::array<float, 4> kSizes = {0.8f, 0.5f, 0.8f, 0.5f};
  // A style outside 1 to 4 takes the nearest one: 0 is drawn as 1, and 9 as 4.
  const size_t k = static_cast<size_t>(std::clamp(style, 1, 4) - 1);
  type = kTypes[k], colour = kColours[k], size = static_cast<double>(kSizes[k]);
}

void CAAXLABELS(INT4 first, INT4 second, std::string& horizontal, std::string& vertical) {
  horizontal = "Component " + std::to_string(first);
  vertical = "Component " + std::to_string(second);
}

std::vector<std::string> mCaPointNumbers(INT4 n) {
  std::vector<std::string> numbers;
  for (INT4 i = 1; i <= n; ++i) numbers.push_back(std::to_string(i));
  return numbers;
}

void mCaPlotRange(const std::vector<std::vector<double>>& coordinates, double& lo, double& hi) {
  // The limits start crossed so that the first value replaces both. If there are no values they
  // stay crossed, and the next test turns them into 0, 0.
  lo = kBig, hi = -kBig;
  for (const std::vector<double>& c : coordinates)
    for (double v : c) lo = std::min(lo, v), hi = std::max(hi, v);
  if (lo > hi) lo = hi = 0.0;
  // For values from -0.5 to 1.0 the margin is 1.5 / 30 = 0.05 and the range becomes -0.55 to 1.05.
  // If all values are equal, the margin is 0 and both limits coincide.
  const double margin = (hi - lo) / 30.0;
  lo -= margin, hi += margin;
}

void CAROWPLOT(const CaPlotData& d, WorkArea& WORK) {
  Plot(d, {{2, d.I, d.rowNames, d.F}, {4, Supp(d, d.supRows), d.supRowNames, d.supRowPrincipal}},
       d.I + d.supRows, " Row Plot", WORK);
}

void CACOLPLOT(const CaPlotData& d, WorkArea& WORK) {
  Plot(d, {{1, d.J, d.columnNames, d.G}, {3, Supp(d, d.supColumns), d.supColumnNames, d.supColumnPrincipal}},
       d.J + d.supColumns, " Column Plot", WORK);
}

// Rows and columns both appear in principal coordinates, active sets before supplementary ones, so
// the columns always come first and bring the frame when there are any.
void CASYMPLOT(const CaPlotData& d, WorkArea& WORK) {
  Plot(d,
       {{1, d.J, d.columnNames, d.G},
        {2, d.I, d.rowNames, d.F},
        {3, Supp(d, d.supColumns), d.supColumnNames, d.supColumnPrincipal},
        {4, Supp(d, d.supRows), d.supRowNames, d.supRowPrincipal}},
       d.I + d.J + d.supRows + d.supColumns, " Symmetric Plot", WORK);
}

// Rows are in principal and columns in standard coordinates, so each row lies at the average of
// the column points weighted by its profile. Supplementary points use the coordinates of their own
// dimension, or they would not be comparable with the active ones.
void CAAROWPLOT(const CaPlotData& d, WorkArea& WORK) {
  Plot(d,
       {{2, d.I, d.rowNames, d.F},
        {1, d.J, d.columnNames, d.Cs},
        {3, Supp(d, d.supColumns), d.supColumnNames, d.supColumnStandard},
        {4, Supp(d, d.supRows), d.supRowNames, d.supRowPrincipal}},
       d.I + d.J + d.supRows + d.supColumns, " Asymmetric Row Plot", WORK);
}

// The mirror case: columns in principal and rows in standard coordinates, with supplementary rows
// switched to standard to match.
void CAACOLPLOT(const CaPlotData& d, WorkArea& WORK) {
  Plot(d,
       {{1, d.J, d.columnNames, d.G},
        {2, d.I, d.rowNames, d.Rs},
        {3, Supp(d, d.supColumns), d.supColumnNames, d.supColumnPrincipal},
        {4, Supp(d, d.supRows), d.supRowNames, d.supRowStandard}},
       d.I + d.J + d.supRows + d.supColumns, " Asymmetric Column Plot", WORK);
}
