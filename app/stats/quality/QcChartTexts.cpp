// The chart's answers to the layout engine and the texts and positions of the
// high-resolution chart (see QcChartGraph.h).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "stats/quality/ControlChartParts.h"
#include "stats/quality/QcChartGraph.h"
#include "worksheet/VariableRef.h"

namespace {

// Longest text QCLABELTEXT hands over, however wide the caller's field is.
constexpr INT4 kTextLimit = 80;
constexpr size_t kLabelLimit = 40;
constexpr INT4 kFieldWidth = 8;


// x in a field of 8 with the decimals that give `significant` digits, without
// the leading blanks.
std::string Number(double x, INT4 significant) {
  INT4 before = 0, after = 0;
  // OUTDIGITS fills in both counts: the digits before the point and the decimals that x needs.
  OUTDIGITS(x, significant, before, after);
  // The decimals that still fit the field beside the sign, the digits and the point.
  const INT4 room = kFieldWidth - before - (x < 0.0 ? 1 : 0) - 1;
  // With three digits before the point, a negative x leaves 8 - 3 - 1 - 1 = 3 decimals. The inner
  // max keeps the upper bound of the clamp from falling below its lower bound, which std::clamp
  // does not allow.
  after = std::clamp(after, 0, std::max(room, 0));
  char field[kFieldWidth + 1];
  OUTNUMBER(x, kFieldWidth, after, field);
  // The string is built from exactly 8 characters, so it does not rely on a terminating zero in
  // the field.
  std::string s(field, kFieldWidth);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// The result points into o or at the static empty string, so it must not outlive o. Null marks an
// unknown number, while a text that was not given is an empty string.
const std::string* TextOf(const ChartOptions& o, INT4 which) {
  static const std::string kEmpty;
  switch (which) {
    case 1: return o.STAMPGIVEN == 1 ? &kEmpty : &o.XLAB;
    case 2: return &o.YLAB;
    case 3: return o.TITLES.empty() ? &kEmpty : &o.TITLES[0];
    case 4: return o.TITLES.size() < 2 ? &kEmpty : &o.TITLES[1];
    default: return nullptr;
  }
}

}  // namespace

// Axis 1 runs over the point numbers with one count per point; any other axis gets the stored y
// range, so NPTS, YMIN and YMAX must be set before the engine asks.
void ChartCallbacks::QCAXISRANGE(INT4 axis, double& minimum, double& maximum, INT4& count) {
  if (axis == 1) {
    minimum = 1.0, maximum = o_.NPTS, count = o_.NPTS;
    return;
  }
  minimum = o_.YMIN, maximum = o_.YMAX, count = 1;
}

void ChartCallbacks::QCLABELTEXT(INT4 which, char* field, INT4 width, INT4& length) {
  // The length and the blanks are set before the number is looked up, so an unknown text still
  // leaves a blank field of length 0.
  length = 0;
  if (width > 0) std::memset(field, ' ', static_cast<size_t>(width));
  const std::string* text = TextOf(o_, which);
  if (text == nullptr) {
    OUTASSERT(FSTRING{const_cast<char*>("QCHARTDR"), 8}, 8, FSTRING{const_cast<char*>("475700"), 6}, 6);
    return;
  }
  // A text of 100 characters is cut to 60 in a field of 60 and to 80 in a field of 120; a negative
  // width counts as 0. No terminating zero is added.
  length = std::min({static_cast<INT4>(text->size()), kTextLimit, std::max(width, 0)});
  std::memcpy(field, text->data(), static_cast<size_t>(length));
}

std::string mChartLabelValue(double value) {
  // Values this close to zero get a fixed text, which also drops the sign of, say, -0.00005.
  if (std::fabs(value) < 1e-4) return "0.000";
  return Number(value, 4);
}

std::string mChartMultiple(double multiple) { return Number(multiple, 2); }

std::pair<std::string, INT4> QCCENTRESYM(const ChartOptions& o) {
  using enum qc::Kind;
  switch (o.KIND) {
    case kS: return {"S", 1};
    case kR: case kMR: return {"R", 1};
    case kP: return {"P", 1};
    case kNP: return {"NP", 1};
    case kU: return {"U", 1};
    case kC: return {"C", 1};
    default: return {"X", 2};
  }
}

std::string mChartLineText(const ChartOptions& o, INT4 kind, double multiple, double value) {
  std::string text;
  const bool upper = kind == kUpperLimit || kind == kUpperSlimit;
  if (kind == kCentreLine) {
    text = QCCENTRESYM(o).first;
  } else if (upper && mIsPresentValue(o.SLIMUPPER) && value >= o.SLIMUPPER) {
    text = "UB";
  } else if (!upper && mIsPresentValue(o.SLIMLOWER) && value <= o.SLIMLOWER) {
    text = "LB";
  } else {
    // The multiple passed in is ignored for the plain limits, which lie 3 sigma from the centre;
    // the other kinds keep theirs.
    if (kind == kUpperLimit) multiple = 3.0;
    if (kind == kLowerLimit) multiple = -3.0;
    text = mChartMultiple(multiple);
    text += "SL";
  }
  text += '=';
  text += mChartLabelValue(value);
  return text;
}

INT4 QCLABELPOS(const ChartOptions& o, INT4 series, INT4 last) {
  // Searches backwards from the earlier of last and NPTS. If only points 1 to 7 are present, last
  // = 10 gives 7; 0 means that the series has no point to label.
  for (INT4 i = std::min(last, o.NPTS); i >= 1; --i)
    if (mIsPresentValue(o.Plot(series, i))) return i;
  return 0;
}

// Collects the stretches of consecutive present points: with points 1, 2, 3 and 5 present the runs
// are (1, 3) and (5, 5). A single point is a run with equal ends.
std::vector<std::pair<INT4, INT4>> mChartRuns(const ChartOptions& o, INT4 series) {
  std::vector<std::pair<INT4, INT4>> runs;
  for (INT4 i = 1; i <= o.NPTS; ++i) {
    if (!mIsPresentValue(o.Plot(series, i))) continue;
    if (!runs.empty() && runs.back().second == i - 1)
      runs.back().second = i;
    else
      runs.emplace_back(i, i);
  }
  return runs;
}

std::string mChartCutLabel(std::string text) {
  if (text.size() > kLabelLimit) text.resize(kLabelLimit);
  return text;
}

std::vector<ChartTestLabel> mChartTestLabels(const ChartOptions& o) {
  INT4 selected = 0;
  // Test t occupies bit t - 1, so tests 1 and 3 give the mask 5. Flags of tests that were not
  // selected are masked out below.
  for (INT4 r = 0; r < o.NTESTS; ++r) selected |= 1 << (o.TESTS[static_cast<size_t>(r)] - 1);
  std::vector<ChartTestLabel> labels;
  // Labels stand off their points by 5 percent of the y range, 1 unit on an axis from 0 to 20.
  const double step = 0.05 * (o.YMAX - o.YMIN);
  for (INT4 i = 1; i <= o.NPTS && i <= static_cast<INT4>(o.TESTFLAGS.size()); ++i) {
    const INT4 mask = o.TESTFLAGS[static_cast<size_t>(i - 1)] & selected;
    const double x = o.Plot(1, i);
    if (mask == 0 || !mIsPresentValue(x)) continue;
    const INT4 stage = o.STAGE.empty() ? 1 : o.STAGE[static_cast<size_t>(i - 1)];
    // Without centres the point is compared with itself, which puts its label above, as for a
    // point exactly on the centre.
    const double centre = o.CENTRE.empty() ? x : o.CENTRE[static_cast<size_t>(stage - 1)];
    labels.push_back({i, QCTESTTOP(mask), x >= centre ? x + step : x - step});
  }
  return labels;
}

void mChartStoreTests(const ChartOptions& o, const std::vector<ChartTestLabel>& labels, WorkArea& WORK) {
  // Nothing is stored unless both columns are given; the first receives the subgroup numbers, the
  // second the test numbers, row for row.
  if (o.TESTSTORE[0] <= 0 || o.TESTSTORE[1] <= 0) return;
  const INT4 n = static_cast<INT4>(labels.size());
  for (INT4 k = 0; k < 2 && !Failed(); ++k) {
    const INT4 c = o.TESTSTORE[static_cast<size_t>(k)];
    COLALC(n, c, 0, 0, WORK);
    if (Failed()) return;
    double* v = mGetRCValuePtr(VT_COL, c);
    for (INT4 i = 0; i < n; ++i)
      v[i] = k == 0 ? labels[static_cast<size_t>(i)].subgroup : labels[static_cast<size_t>(i)].test;
  }
}

std::vector<INT4> mChartStampRows(const std::vector<double>& ticks, INT4 rows) {
  std::vector<INT4> at;
  at.reserve(ticks.size());
  for (double t : ticks) {
    const double r = std::round(t);
    // The tolerance grows with the size of the tick: 3.0000001 counts as row 3, while 2.5 yields
    // 0. Each tick keeps its place in the result, 0 standing for no row.
    const bool whole = std::fabs(t - r) <= 1e-6 * std::max(1.0, std::fabs(t));
    // The range is checked on the double, before the conversion, so a huge tick cannot overflow
    // INT4.
    at.push_back(whole && r >= 1.0 && r <= rows ? static_cast<INT4>(r) : 0);
  }
  return at;
}
