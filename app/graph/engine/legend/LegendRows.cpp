// The legend's rows: whether the panel shows a legend, the legend's text
// attributes, the text of a cell and the layout of one element's rows (see
// Legend.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ColumnPrintFormat.h"
#include "compute/ErrorRecorder.h"
#include "compute/GroupIndex.h"
#include "compute/VariableAccess.h"
#include "compute/WorkText.h"
#include "graph/engine/GraphUtilities.h"
#include "graph/engine/GroupAttributes.h"
#include "graph/engine/Views.h"
#include "graph/engine/layout/GraphBuild.h"
#include "graph/engine/layout/RequestItems.h"
#include "graph/engine/legend/Legend.h"
#include "graph/engine/legend/LegendView.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/ItemLoader.h"
#include "graph/engine/scale/AxisRanges.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TextTools.h"
#include "kernels/NumberFields.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"

// Lays out the legend rows of one graph element by measuring the texts they will hold. GLEGROWS
// opens a measuring segment, puts the legend's text attributes in force through GLEGTATTR, and
// reads one row of each non-empty group through GLEGTEXT. Positions and number formats go to
// work-area blocks, while the extents and the place where the next rows start stay in the shared
// legend options. The object returned here keeps the element's label attributes between modes 1
// and 2 of GLEGTATTR. It has room for one copy, so a second mode 1 without a mode 2 between them
// would overwrite it with the legend's attributes.
LegendSavedLabel& mLegendSavedLabel() {
  static LegendSavedLabel saved;
  return saved;
}

namespace {

constexpr INT4 kTextCapacity = 80;
constexpr INT4 kSignificant = 6, kMostDecimals = 7, kWidest = 12;

graphopt::GraphOptionState& S() { return mGraphOptions(); }

// A negative n counts as 0, and a blank text gives an empty string, which GLEGTEXT then turns into
// a single blank.
std::string Trimmed(const char* text, INT4 n) {
  std::string s(text, static_cast<size_t>(std::max(n, 0)));
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The width of a text in the open segment's text attributes.
double TextWidth(std::string_view text) {
  double widths[2], heights[2], width = 0.0, negated = 0.0;
  GTEXTEXT(text, widths, heights, width, negated);
  return width;
}

// A column's running layout.
struct ColumnLayout {
  double x = 0.0, right = 0.0;
  // Numeric values are collected first, because their common format is known only after the last
  // group has been read.
  std::vector<double> values;
  bool anyNumeric = false;
};

// The extents widened by a cell from the column's x to its right end r.
void Widen(ColumnLayout& col, double r) {
  graphopt::LegendOptions& l = S().legend;
  const double x0 = l.region[0];
  col.right = std::max(col.right, r);
  // These two words run in opposite directions: five[0] grows to the rightmost point and five[1]
  // shrinks to the leftmost.
  l.five[0] = std::max({l.five[0], col.x, r});
  l.five[1] = std::min({l.five[1], x0, r, col.x - 3.0 * l.gap});
}

// The field width and decimals of a numeric column's values.
void NumberFormat(const std::vector<double>& values, INT4& width, INT4& decimals, double& sample) {
  double m = 0.0;
  bool negative = false;
  for (double v : values) {
    m = std::max(m, std::fabs(v));
    negative = negative || v < 0.0;
  }
  INT4 p = 0;
  VALFMT(values.data(), static_cast<INT4>(values.size()), static_cast<INT4>(values.size()), p, m);
  INT4 before = 1, after = 0;
  if (m != 0.0) OUTDIGITS(m, kSignificant, before, after);
  // Decimals are taken only from a negative p, then cut to what six significant digits leave and
  // to seven. With p = -2, before = 3 and after = 3 this gives 2 decimals and a width of 3 + 2 + 3
  // + 1 = 9.
  decimals = std::max(0, std::min({p < 0 ? -p : 0, m != 0.0 ? after : 0, kMostDecimals}));
  width = std::min(before + decimals + 3 + (decimals > 0 ? 1 : 0), kWidest);
  // The largest magnitude takes a minus sign if any value is negative, so 5 and -2 are measured as
  // -5, which leaves room for both.
  sample = negative ? -m : m;
}

}  // namespace

INT4 GLEGENDON() {
  const graphopt::GraphOptionState& s = S();
  if (s.legend.second[1] == 1) return 0;
  if (mItemLoaderContext().matrixPlot != 0 && mGraphBuild().matrixPhase != 0) return 0;
  // Overlaid panels after the first show no legend.
  if (s.switches.overlay != 0 && s.panel >= 2) return 0;
  return 1;
}

void GLEGTATTR(INT4 mode, INT4 group, WorkArea& WORK) {
  graphopt::GraphOptionState& s = S();
  graphopt::LabelOptions& label = s.label;
  const double* W = mRequestWords(WORK);
  if (mode == 1) {
    // The copy is taken before anything is replaced, so mode 2 can still restore the label if
    // WRKGET fails below.
    mLegendSavedLabel().label = label;
    const graphopt::LegendOptions& l = s.legend;
    std::copy(l.direction, l.direction + 2, label.angle);
    std::copy(l.labelOffset, l.labelOffset + 2, label.offset);
    label.placement[0] = l.minusOne;
    label.placement[1] = l.zero;
    label.text = {};
    INT4 b = 0;
    WRKGET(3, kWorkDoubles, b, WORK);
    if (Failed()) return;
    WORK.SetWord(b + 1, l.font);
    WORK.SetWord(b + 2, l.colour);
    WORK.SetWord(b + 3, l.labelSize);
    // Each pair holds the offset one below its word: b stands for the font at b + 1, and b + 2 for
    // the size at b + 3.
    label.font = {1, b};
    label.colour = {1, b + 1};
    label.size = {1, b + 2};
    GLABELATTR(1, 1, W);
    return;
  }
  label = mLegendSavedLabel().label;
  GTEXTATTR(1);
  GLABELATTR(group, 1, W);
}

// A column with a text width is copied as text; otherwise the cell is a number or a date and is
// formatted. The caller's buffer must hold kTextCapacity characters, as longer texts are cut there
// and no terminator is written. The length is at least 1.
void GLEGTEXT(INT4 kind, const LegendGrouping& grouping, INT4 firstRow, INT4 column, INT4 width, INT4 decimals,
              char* text, INT4& length, double& value, INT4& numeric, WorkArea& WORK) {
  (void)kind;
  numeric = 0;
  value = 0.0;
  const INT4 c = WORK.Int(grouping.columnList + column);
  // With row maps, each column has its own map from the group's row to a row of that column. If
  // the map starts at 200, row 3 is read from word 203.
  if (grouping.rowMaps != 0) firstRow = WORK.Int(WORK.Int(grouping.rowMaps + column) + firstRow);
  const INT4 textWidth = mFGetRCTextWidth(VT_COL, c, 0);
  const INT4 address = mFGetRCAddress(VT_COL, c, 0);
  std::string cell;
  if (textWidth > 0) {
    // Leading blanks belong to the text; only the trailing ones go.
    const char* from = WORK.WordChars(address + (firstRow - 1) * CHRWRD(textWidth) + 1);
    std::string raw(from, static_cast<size_t>(textWidth));
    const size_t last = raw.find_last_not_of(' ');
    raw.erase(last == std::string::npos ? 0 : last + 1);
    cell = raw.empty() ? std::string(" ") : raw;
  } else {
    numeric = 1;
    value = WORK.Word(address + firstRow);
    if (mIsDateTimeColumn(c)) {
      char field[kTextCapacity];
      std::memset(field, ' ', sizeof field);
      mFGetColCellDisplayText(c, firstRow, FSTRING{field, kTextCapacity}, kTextCapacity);
      cell = Trimmed(field, kTextCapacity);
    } else {
      char field[64];
      // The clamp keeps the formatted number inside the 64-character field.
      const INT4 w = std::clamp(width, 1, 40);
      OUTNUMBER(value, w, decimals, field);
      cell = Trimmed(field, w);
    }
    if (cell.empty()) cell.assign(1, ' ');
  }
  length = static_cast<INT4>(std::min<size_t>(cell.size(), kTextCapacity));
  std::memcpy(text, cell.data(), static_cast<size_t>(length));
}

void GLEGROWS(INT4 kind, const LegendGrouping& grouping, LegendLayout& layout, WorkArea& WORK) {
  layout = LegendLayout{};
  if (Failed()) return;
  graphopt::LegendOptions& l = S().legend;
  // The measuring segment must be closed again with this view, so a failure further down skips the
  // layout but still reaches the closing calls.
  const INT4 view = mLegendScratchBegin();
  GLEGTATTR(1, 1, WORK);
  double height = 0.0;
  GTEXTHGT(height);
  double h = height / 2.0;
  if (kind == kLegendSymbol) {
    // Text symbols are drawn in the element's own label attributes.
    GLEGTATTR(2, 1, WORK);
    GTEXTHGT(height);
    // Rows must be tall enough for both the legend's text and the element's symbol text, so h is
    // the larger half height.
    h = std::max(h, height / 2.0);
    GLEGTATTR(1, 1, WORK);
  }
  const double gap = l.gap, key = l.keyWidth;
  const double x0 = l.region[0];
  // The centre of the key. With x0 = 0.70, gap = 0.01 and key = 0.06 it lies at 0.74, and the
  // first column then starts at 0.74 + 0.03 + 0.03 = 0.80 plus the label offset.
  const double xk = x0 + gap + key / 2.0;
  const double top = l.region[1] - h - gap;
  const INT4 c = grouping.columns;
  // The groups with rows, and each one's first row.
  std::vector<INT4> firstRows;
  std::vector<INT4> counters(static_cast<size_t>(c) + 1, 0);
  const INT4 cells = GRPFST(grouping.index, c, 0, 0, counters.data(), WORK);
  for (INT4 cell = 1; cell <= cells; ++cell) {
    INT4 n = 0, position = 0;
    GRPNXT(grouping.index, c, 0, counters.data(), n, position, WORK);
    // Cells without rows are skipped, so combinations that do not occur in the data get no legend
    // row.
    if (n > 0) firstRows.push_back(WORK.Int(position + 1));
  }
  const INT4 groups = static_cast<INT4>(firstRows.size());
  // At least one item is requested for each block, even without columns or groups.
  WRKGET(std::max(c, 1), kWorkIntegers, layout.fieldWidths, WORK);
  WRKGET(std::max(c, 1), kWorkIntegers, layout.decimals, WORK);
  WRKGET(std::max(c, 1), kWorkDoubles, layout.columnX, WORK);
  WRKGET(std::max(groups, 1), kWorkDoubles, layout.rowY, WORK);
  layout.groups = groups;
  if (!Failed()) {
    double x = xk + key / 2.0 + 3.0 * gap + l.labelOffset[0];
    for (INT4 j = 1; j <= c; ++j) {
      ColumnLayout col;
      col.x = x;
      col.right = x;
      for (INT4 i = 1; i <= groups; ++i) {
        char text[kTextCapacity];
        INT4 length = 0, numeric = 0;
        double value = 0.0;
        GLEGTEXT(kind, grouping, firstRows[static_cast<size_t>(i - 1)], j, kWidest, 0, text, length, value, numeric,
                 WORK);
        // The text of a plain number is dropped here, since it was made with a provisional format;
        // dates and texts are measured at once.
        if (numeric == 1 && !mIsDateTimeColumn(WORK.Int(grouping.columnList + j))) {
          col.values.push_back(value);
          col.anyNumeric = true;
        } else {
          Widen(col, col.x + 2.0 * gap + TextWidth(std::string_view(text, static_cast<size_t>(length))));
        }
        if (j == 1) {
          // The first column sets the row positions for the whole element. With top = 0.90, h =
          // 0.01, gap = 0.005 and no offset, the rows lie at 0.900, 0.875 and 0.850.
          const double ref = top + l.labelOffset[1] - (i - 1) * (2.0 * h + gap);
          WORK.SetWord(layout.rowY + i, ref);
          // The region's top follows the rows down, so that the next element's rows continue below
          // these at the same spacing.
          l.region[1] = ref - h;
          l.five[2] = std::max({l.five[2], top, ref + h + gap});
          l.five[3] = std::min(l.five[3], ref - h);
        }
      }
      INT4 width = 0, decimals = 0;
      if (col.anyNumeric) {
        double sample = 0.0;
        NumberFormat(col.values, width, decimals, sample);
        char field[kWidest + 1];
        OUTNUMBER(sample, width, decimals, field);
        char justified[kWidest + 1];
        const INT4 n = GJUSTIFY(1, field, width, width, justified);
        Widen(col, col.x + 2.0 * gap + TextWidth(std::string_view(justified, static_cast<size_t>(n))));
      }
      WORK.SetInt(layout.fieldWidths + j - 1, width);
      WORK.SetInt(layout.decimals + j - 1, decimals);
      WORK.SetWord(layout.columnX + j, col.x);
      // For the first column this is the key's centre, so the extents also cover the key's right
      // edge.
      const double b = j == 1 ? xk : col.x;
      l.five[0] = std::min(std::max(l.five[0], b + key / 2.0), 1.0);
      // No gap is added, because each cell's right end already includes the two gaps before its
      // text.
      x = col.right;
    }
  }
  GLEGTATTR(2, 1, WORK);
  // The offset is taken out again, since the next call adds it anew and it would otherwise build
  // up from element to element.
  l.region[1] -= l.labelOffset[1];
  mLegendScratchEnd(view);
}
