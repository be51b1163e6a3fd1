// The data labels of the symbol element (see SymbolElement.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/Views.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/readers/AttributeReaders.h"
#include "graph/engine/symbol/SymbolElement.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/TextTools.h"
#include "interp/NumberFormat.h"
#include "kernels/NumberFields.h"
#include "interp/CommandKit.h"

// Writes a text beside each plotted point: its row number, a text from the label source, or its
// value as a formatted number. GPTLABELS sets the text attributes once per call, then filters,
// words and places the points of its list one by one. The number format is computed by GPTLABFMT
// only when first is 1 and is kept in the static object returned here, so the first call for an
// element must pass 1 and later calls for further groups reuse the same width and decimals.
DataLabelFormat& mDataLabelFormat() {
  static DataLabelFormat format;
  return format;
}

namespace {

constexpr INT4 kLabelCapacity = 80;

// The column whose values label the points: Y, or X when transposed.
INT4 LabelledData() {
  const graphopt::GraphOptionState& s = mGraphOptions();
  return s.switches.transpose == 1 ? s.symbol.xData : s.symbol.yData;
}

// The length is passed in, so the field needs no terminator. "  12.5 " gives "12.5", and an
// all-blank field gives an empty text, which GPTLABELS skips.
std::string Trimmed(const char* field, INT4 n) {
  std::string text(field, static_cast<size_t>(n));
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The label attributes of the symbol item, checked against the limits.
void ApplyLabelAttributes() {
  graphopt::GraphOptionState& s = mGraphOptions();
  const graphopt::SymbolOptions& o = s.symbol;
  const graphopt::DefaultAttributes& d = s.defaults;
  INT4 font = o.labelFont;
  // Font 0 is accepted; only negative numbers and those above the limit fall back to the default.
  if (font < 0 || font > s.limits.highestFont) font = d.labelFont;
  const INT4 precision = o.labelPrecision < 0 ? d.labelPrecision : o.labelPrecision;
  GSETTFACE(font, precision);
  s.label.currentFont = font;
  INT4 colour = o.labelColour;
  if (colour < 0 || colour > s.limits.highestColour) colour = d.labelColour;
  GSETTCOLOR(colour);
  double size = o.labelSize;
  // Written as !(size > 0.0) so that a NaN also falls back to the default.
  if (size == kMissingValue || !(size > 0.0)) size = d.labelSize;
  // The factor scales a given size as well as the default one.
  size *= d.labelSizeFactor;
  GSETTSIZE(size);
  // Both parts must be given: if either is -9, the pair 0, -2 is used instead of half a placement.
  const bool placed = o.labelPlacement[0] != -9 && o.labelPlacement[1] != -9;
  GSETTFONT(placed ? o.labelPlacement[0] : 0, placed ? o.labelPlacement[1] : -2);
  mSetTextDirection(o.labelAngle[0], o.labelAngle[1]);
}

}  // namespace

void GPTLABFMT(INT4& decimals, INT4& width, WorkArea& WORK) {
  const graphopt::SymbolOptions& o = mGraphOptions().symbol;
  const INT4 data = LabelledData();
  std::vector<double> values;
  double big = 0.0;
  // Scans all rows of the element, not one group's, so the format suits every group's labels.
  for (INT4 i = 1; i <= o.rows; ++i) {
    const double v = WORK.Word(data + i);
    if (v == kMissingValue) continue;
    values.push_back(v);
    big = std::max(big, std::fabs(v));
  }
  // Set before the early return, so an element with only missing values still gets a usable
  // format.
  width = 12;
  decimals = 0;
  if (values.empty()) return;
  VALSFMT(values.data(), static_cast<INT4>(values.size()), big, 6, 7, 12, width, decimals);
}

void GPTLABELS(INT4 count, INT4 list, INT4 first, const double* values, INT4 unused, WorkArea& WORK) {
  (void)unused;
  if (mErrorCount() > 0) return;
  graphopt::GraphOptionState& s = mGraphOptions();
  const graphopt::SymbolOptions& o = s.symbol;
  mSetFigureView();
  ApplyLabelAttributes();
  const bool rowNumbers = mRowNumberLabels() == 1;
  // Row numbers take precedence over label texts, and formatted values are used when neither
  // applies.
  const bool texts = !rowNumbers && o.labelText.r != 0;
  if (first == 1 && !rowNumbers && !texts) GPTLABFMT(mDataLabelFormat().decimals, mDataLabelFormat().width, WORK);
  const PanelScales& p = mPanelScales();
  const INT4 labelled = LabelledData();
  for (INT4 j = 0; j < count; ++j) {
    // The list holds 1-based point numbers, which index the data columns directly.
    const INT4 i = WORK.Int(list + j);
    double x = WORK.Word(o.xData + i), y = WORK.Word(o.yData + i);
    if (x == kMissingValue || y == kMissingValue) continue;
    // Read from the column and not from x or y, which the next step may transform, so the label
    // shows the stored value. It cannot be missing, as both coordinates were tested.
    const double value = WORK.Word(labelled + i);
    GLOG10XY(x, y);
    if (GINDATA(x, y) == 0) continue;
    // When worksheet rows are given they are stored as doubles, hence the rounding; otherwise the
    // point number is the row.
    const INT4 row = values != nullptr ? static_cast<INT4>(std::lround(values[i - 1])) : i;
    std::string text;
    if (texts) {
      char buffer[kLabelCapacity];
      INT4 length = 0;
      GRDLABTXT(o.labelText.r, row, 0, buffer, kLabelCapacity, length, WORK);
      text.assign(buffer, static_cast<size_t>(length));
    } else if (rowNumbers) {
      text = std::to_string(row);
    } else {
      char field[40];
      OUTNUMBER(value, mDataLabelFormat().width, mDataLabelFormat().decimals, field);
      text = Trimmed(field, mDataLabelFormat().width);
    }
    if (text.empty()) continue;
    const double fx = GRATIO(x, p.scaleMin[0], p.scaleMax[0], p.regionStart[0], p.regionEnd[0]);
    const double fy = GRATIO(y, p.scaleMin[1], p.scaleMax[1], p.regionStart[1], p.regionEnd[1]);
    // The offset is added after the mapping to the figure, so it shifts a label equally whatever
    // the axis scale.
    GTEXTAT(fx + o.labelOffset[0], fy + o.labelOffset[1], text);
  }
}
