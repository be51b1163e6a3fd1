// The tick labels of one axis side: their texts by source, the fitting of
// date/time labels, their anchors and the label depth (see TickDrawing.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/engine/frame/FrameDrawing.h"
#include "graph/engine/frame/TickDrawing.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/scale/DateTimeScale.h"
#include "graph/engine/scale/TimeScales.h"
#include "graph/engine/symbol/Categories.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/NumberFormat.h"
#include "kernels/NumberFields.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

namespace {

using graphopt::F;

constexpr double kTolerance = 1.0E-12;
constexpr INT4 kLabelWidth = 80;

graphopt::GraphOptionState& O() { return mGraphOptions(); }

std::string Trimmed(const char* text, INT4 n) {
  std::string s(text, static_cast<size_t>(std::max(n, INT4{0})));
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

double RoundHalfAway(double v) { return v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// The date/time column whose format writes the labels of the axis; 0 for none.
// A time-series graph's value axis shows a date/time series as dates.
INT4 DateTimeColumn(INT4 axis, const PanelAxis& slot) {
  if (axis > 2) return 0;
  if (mTimeAxis() != 0) return axis != mTimeAxis() && mIsDateTimeColumn(slot.column) ? slot.column : 0;
  const bool command = mGraphCommandIs("PLOT") || mGraphCommandIs("HIST") || mGraphCommandIs("CHAR") ||
                       mGraphCommandIs("BOXP");
  return command ? mDateTimeAxis(axis).column : 0;
}

// The texts of the category labels at the ticks: the category's text, or its
// value written as a number.
void CategoryTexts(INT4 axis, const double* value, const double* figure, INT4 count, std::vector<std::string>& texts,
                   WorkArea& WORK) {
  CategoryList categories;
  const INT4 n = GCATCURRENT(axis, categories, WORK, WORK);
  const INT4 text = categories.text, words = categories.words, values = categories.values;
  if (Failed()) return;
  std::vector<double> numbers;
  std::vector<INT4> at;
  for (INT4 i = 0; i < count; ++i) {
    const double k = RoundHalfAway(value[i]);
    if (figure[i] < kTolerance || k < 1.0 || k > n) continue;
    const INT4 c = static_cast<INT4>(k);
    if (text == 1) {
      // The category's text in its full width, trailing blanks removed.
      std::string t(WORK.WordChars(values + (c - 1) * words + 1), static_cast<size_t>(words) * 8);
      t.erase(t.find_last_not_of(' ') + 1);
      texts[static_cast<size_t>(i)] = t;
    } else {
      numbers.push_back(WORK.Word(values + c));
      at.push_back(i);
    }
  }
  const std::vector<std::string> written = mNumericTickLabels(numbers);
  for (size_t j = 0; j < at.size(); ++j) texts[static_cast<size_t>(at[j])] = written[j];
}

// Writes values in the date/time format of the column and fits them to the room
// along the axis, measured on the column's first value as the column shows it.
void DateTimeTexts(INT4 axis, INT4 column, const std::vector<double>& values, const double* figure, INT4 kept,
                   std::vector<std::string>& texts, WorkArea& WORK) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (figure[i] < kTolerance || values[i] == kMissingValue) continue;
    char text[kLabelWidth + 1];
    INT4 n = 0;
    mFormatColValue(values[i], text, &n, column, kLabelWidth + 1);
    texts[i] = Trimmed(text, std::min(n, kLabelWidth));
  }
  char sample[kLabelWidth + 1] = {};
  INT4 n = 0;
  if (mGetRCRowCt(VT_COL, column) > 0)
    mFormatColValue(WORK.Word(mGetRCAddress(VT_COL, column) + 1), sample, &n, column, kLabelWidth + 1);
  n = std::clamp(n, INT4{0}, kLabelWidth);
  double factor = 1.0, shift = 0.0;
  INT4 angle = 0;
  GTICKFIT(WORK, sample, 1, n, kept, 0, factor, angle, shift, axis == 1 ? 1 : 0);
}

// The labels of the time axis of a time-series graph: the scale's own label of
// each of its own ticks, or the label value of the time position of a given
// tick; written as date/time texts on a TIME scale, month letters on the MONTH
// row, numbers otherwise.
void TimeTexts(INT4 axis, const double* value, const double* figure, INT4 count, INT4 kept,
               std::vector<std::string>& texts, WorkArea& WORK) {
  const TimeScaleState& s = mTimeScale();
  INT4 n = 0, labels = 0;
  GTSUNITSTATE(n, labels);
  if (Failed()) return;
  const bool byUnit = s.units[timescale::kIndex].given == 0 &&
                      std::any_of(s.units.begin(), s.units.end(), [](const TimeUnitRecord& r) { return r.given != 0; });
  std::vector<double> values(static_cast<size_t>(count), kMissingValue);
  for (INT4 i = 0; i < count; ++i) {
    if (figure[i] < kTolerance) continue;
    // The scale's own ticks are its positions: the label stored for each.
    const double t = s.defaultTicks != 0 ? value[i] : std::trunc(value[i]);
    values[static_cast<size_t>(i)] = byUnit || s.defaultTicks != 0 ? GTSLABVAL(t, WORK) : GTSINDEXLAB(t, WORK);
  }
  if (s.currentCode == timescale::ItemCode(timescale::kTime) && s.stampColumn > 0)
    return DateTimeTexts(axis, s.stampColumn, values, figure, kept, texts, WORK);
  static constexpr char kMonths[] = "JFMAMJJASOND";
  std::vector<double> shown;
  std::vector<INT4> at;
  for (INT4 i = 0; i < count; ++i) {
    const double v = values[static_cast<size_t>(i)];
    if (figure[i] < kTolerance || v == kMissingValue) continue;
    if (s.monthLetters != 0) {
      const double m = RoundHalfAway(v);
      if (m >= 1.0 && m <= 12.0) texts[static_cast<size_t>(i)] = std::string(1, kMonths[static_cast<INT4>(m) - 1]);
      continue;
    }
    shown.push_back(v);
    at.push_back(i);
  }
  const std::vector<std::string> written = mNumericTickLabels(shown);
  for (size_t j = 0; j < at.size(); ++j) texts[static_cast<size_t>(at[j])] = written[j];
}

}  // namespace

TickLabelState& mTickLabelState() {
  static TickLabelState state;
  return state;
}

std::vector<std::string> mNumericTickLabels(const std::vector<double>& values) {
  std::vector<std::string> texts;
  if (values.empty()) return texts;
  double big = 0.0;
  for (double v : values) big = std::max(big, std::fabs(v));
  INT4 w = 0, d = 0;
  VALSFMT(values.data(), static_cast<INT4>(values.size()), big, 6, 7, 8, w, d);
  w = std::clamp(w, INT4{1}, INT4{40});
  for (double v : values) {
    char field[48];
    std::memset(field, ' ', sizeof field);
    OUTNUMBER(v, w, d, field);
    texts.push_back(Trimmed(field, w));
  }
  return texts;
}

void GTICKLPOS(INT4 axis, INT4 side, double f, double low, double high, double& x, double& y, WorkArea& WORK) {
  (void)low, (void)high, (void)WORK;
  const graphopt::GraphOptionState& o = O();
  const double* r = o.regions.data;  // x-min, y-min, z-min, x-max, y-max, z-max
  const double* offset = o.label.offset;
  const double outward = o.frame.side[axis - 1][side - 1].outwardTickLength + o.tick.labelGap;
  // Offsets along and across the axis, each 0 when not given.
  const double alongOffset = axis == 1 ? offset[0] : offset[1];
  const double acrossOffset = axis == 1 ? offset[1] : offset[0];
  const double along = f + (Given(alongOffset) ? alongOffset : 0.0);
  const double edge = axis == 1 ? (side == 1 ? r[1] : r[4]) : (side == 1 ? r[0] : r[3]);
  const double across = Given(acrossOffset) ? edge + acrossOffset : side == 1 ? edge - outward : edge + outward;
  x = axis == 1 ? along : across;
  y = axis == 1 ? across : along;
}

void GTICKLAB(INT4 axis, INT4 side, double low, double high, const INT4* number, INT4 count, const double* value,
              const double* figure, WorkArea& WORK) {
  if (Failed() || count < 1) return;
  graphopt::GraphOptionState& o = O();
  mTickLabelState().lowSide = side == 1 ? 1 : 0;
  // The x labels of a matrix cell are slanted 30 degrees unless given a direction.
  if (axis == 1 && mItemLoaderContext().matrixPlot != 0 && !Given(o.label.angle[0])) mSetTextDirection(1.0, 0.57735);
  std::vector<std::string> texts(static_cast<size_t>(count));
  INT4 kept = 0;
  for (INT4 i = 0; i < count; ++i) kept += figure[i] >= kTolerance ? 1 : 0;
  const graphopt::TextRef& source = o.label.text;
  PanelAxis x, y, z;
  GETPANEL(o.panel, x, y, z, WORK);
  const PanelAxis& slot = axis == 1 ? x : y;
  const INT4 dateColumn = DateTimeColumn(axis, slot);
  const bool timeAxis = mTimeAxis() == axis;
  if (source.r != 0) {
    // The item's own texts, by tick number.
    for (INT4 i = 0; i < count && !Failed(); ++i) {
      if (figure[i] < kTolerance) continue;
      char text[kLabelWidth];
      INT4 n = 0;
      GRDLABTXT(source.r, number[i], 0, text, kLabelWidth, n, WORK);
      texts[static_cast<size_t>(i)] = Trimmed(text, n);
    }
  } else if (timeAxis) {
    TimeTexts(axis, value, figure, count, kept, texts, WORK);
  } else if (slot.role == 1) {
    CategoryTexts(axis, value, figure, count, texts, WORK);
  } else if (dateColumn != 0) {
    std::vector<double> values(value, value + count);
    DateTimeTexts(axis, dateColumn, values, figure, kept, texts, WORK);
  } else {
    std::vector<double> shown;
    std::vector<INT4> at;
    const bool logAxis = GISLOG(axis) == 1;
    for (INT4 i = 0; i < count; ++i) {
      if (figure[i] < kTolerance) continue;
      shown.push_back(logAxis ? std::pow(10.0, value[i]) : value[i]);
      at.push_back(i);
    }
    const std::vector<std::string> written = mNumericTickLabels(shown);
    for (size_t j = 0; j < at.size(); ++j) texts[static_cast<size_t>(at[j])] = written[j];
  }
  if (Failed()) return;
  double& depth = o.tick.labelDepth[axis - 1][side - 1];
  for (INT4 i = 0; i < count; ++i) {
    const std::string& text = texts[static_cast<size_t>(i)];
    if (figure[i] < kTolerance || text.empty()) continue;
    double ax = 0.0, ay = 0.0;
    GTICKLPOS(axis, side, figure[i], low, high, ax, ay, WORK);
    // The rows of a time scale stack outward from the axis; given texts count as
    // the x axis's, transposed or not.
    if ((timeAxis || (source.r != 0 && axis == 1)) && mTimeAxis() != 0) {
      const double away = side == 1 ? -mTimeScale().levelOffset : mTimeScale().levelOffset;
      (axis == 1 ? ay : ax) += away;
    }
    GTEXTAT(ax, ay, text);
    double widths[2], heights[2], width = 0.0, negatedHeight = 0.0;
    GTEXTEXT(text, widths, heights, width, negatedHeight);
    depth = std::max(depth, axis == 1 ? -negatedHeight : width);
    INT4 a = axis, s = side;
    GSUBGRPLBL(a, s, ay);
  }
}

void GTICKFIT(WorkArea& WORK, const char* sample, INT4 one, INT4 length, INT4 count, INT4 shift, double& sizeFactor,
              INT4& angle, double& shiftOut, INT4 mayRotate) {
  (void)WORK, (void)one;
  sizeFactor = 1.0;
  angle = 0;
  if (Failed() || count < 1) return;
  graphopt::GraphOptionState& o = O();
  const double* r = o.regions.data;
  // The size rule: the longer the texts or the more of them, the smaller.
  auto shrink = [&](INT4 many) {
    double size = 0.0;
    if (length > 10 || count > many) {
      size = F(0.017f), sizeFactor = 0.5;
    } else if (length > 6 || count > 15) {
      size = F(0.025f), sizeFactor = 0.7;
    } else {
      return;
    }
    GSETTSIZE(size);
    o.tick.currentLabelSize = size;
  };
  if (mayRotate != 1) {
    shrink(20);
    return;
  }
  double widths[2], heights[2], width = 0.0, negatedHeight = 0.0;
  GTEXTEXT(std::string_view(sample, static_cast<size_t>(std::max(length, INT4{0}))), widths, heights, width,
           negatedHeight);
  if ((r[3] - r[0]) / count >= width) return;
  angle = count > 25 ? 90 : 45;
  mSetTextDirection(angle == 90 ? 0.0 : 1.0, 1.0);
  const INT4 h = mTickLabelState().lowSide == 1 ? 1 : -1;
  o.label.placement[0] = h;
  o.label.placement[1] = 0;
  GSETTFONT(h, 0);
  shrink(30);
  if (shift == 1) {
    const PanelScales& s = mPanelScales();
    double& p = mTickLabelState().labelRow;
    const double d = F(0.02f) * (s.windowMax[1] - s.windowMin[1]);
    p += mTickLabelState().lowSide == 1 ? d : -d;
    shiftOut = GRATIO(p, s.windowMin[1], s.windowMax[1], r[1], r[4]);
  }
}
