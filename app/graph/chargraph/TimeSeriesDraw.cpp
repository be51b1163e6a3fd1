// Printing the character time-series plot section by section (see TimeSeriesPlot.h).
// The value scale is in columns 1 to 8 with its axis in column 9; time offset t of a
// section is printed in column t x increment + 10.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "graph/chargraph/CharGraphMath.h"
#include "graph/chargraph/CharRow.h"
#include "graph/chargraph/TimeSeriesPlot.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/StableIndexSort.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

// Prints the plot as a run of sections, each covering the next stretch of time, until endTime is
// reached. For each section Gather cuts out and sorts the values of every series, PlaceLine hands
// them out from the top line down, and TSSYMB picks the character for each point. The scales are
// read from the shared TimeSeriesState, which TSEXEC must have filled first, and TSDRAW moves its
// sectionStart forward as it goes. Counts of points that could not be drawn add up over the
// sections and are printed at the end.
constexpr char kPeriodSymbols[] = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Rounds up for a of zero or more and positive b: 25 over 10 gives 34 / 10 = 3.
INT4 CeilDiv(INT4 a, INT4 b) { return (a + b - 1) / b; }

// What one series places in the current section: its values in time order from
// offset `first`, and the order of those values ascending.
struct SectionSeries {
  std::vector<double> values;
  std::vector<INT4> order;  // 1-based into values
  INT4 first = 0;           // offset of values[0] within the section
  INT4 left = 0;            // values still to place, taken from the top of order
};

SectionSeries Gather(INT4 k, INT4 span, WorkArea& WORK) {
  const TimeSeriesState& s = mTimeSeriesState();
  SectionSeries out;
  const INT4 c = s.columns[static_cast<size_t>(k)];
  const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
  const INT4 origin = s.origins[static_cast<size_t>(k)];
  const INT4 lastTime = origin + rows - 1;
  // A series that ends before the section or begins after it returns with left at 0, and PlaceLine
  // then passes over it.
  if (rows < 1 || s.sectionStart >= lastTime || origin > s.sectionStart + span) return out;
  // Offset t stands for time sectionStart + t. With sectionStart 20, a series starting at time 25
  // has its first value at offset 5, and one that started earlier enters at offset 1.
  const INT4 f = origin > s.sectionStart ? origin - s.sectionStart : 1;
  const INT4 m = std::min(lastTime - s.sectionStart, span);
  const double* column = WORK.Words(mFGetRCAddress(VT_COL, c, 0) + 1);
  for (INT4 t = f; t <= m; ++t) out.values.push_back(column[s.sectionStart + t - origin]);
  const INT4 n = static_cast<INT4>(out.values.size());
  out.order.resize(static_cast<size_t>(n));
  std::iota(out.order.begin(), out.order.end(), 1);
  std::vector<INT4> scratch(static_cast<size_t>(n));
  // Only the index array is rearranged; the values stay in time order, so an index still tells the
  // time offset of its point.
  OMSORT(out.values.data(), out.order.data(), scratch.data(), n);
  out.first = f;
  out.left = n;
  return out;
}

struct Counts {
  INT4 missing = 0, below = 0, above = 0;
};

// One line of the section: the points of every series at scale index sIndex.
bool PlaceLine(std::vector<SectionSeries>& series, INT4 sIndex, bool bottom, std::string& row, Counts& counts) {
  const TimeSeriesState& s = mTimeSeriesState();
  for (size_t k = 0; k < series.size(); ++k) {
    SectionSeries& ss = series[k];
    // Lines are filled from the top, so the largest values left are taken first. The first value
    // that belongs lower stops the loop and waits for its own line.
    while (ss.left > 0) {
      const INT4 at = ss.order[static_cast<size_t>(ss.left - 1)] - 1;
      const double v = ss.values[static_cast<size_t>(at)];
      if (v == kMissingValue) {
        ++counts.missing;
        --ss.left;
        continue;
      }
      // valueRef lies half an increment below scaleRef, so cutting off the fraction picks the
      // nearest line. With scaleRef 0 and increment 2, 5.2 gives 6.2 / 2 = 3.1, hence index 3, the
      // line for 6.
      const INT4 p = static_cast<INT4>(std::trunc((v - s.valueRef) / s.valueIncrement));
      if (bottom && p < s.I1) {
        // The values are taken in descending order, so once one is below the bottom line all the
        // rest are too.
        counts.below += ss.left;
        ss.left = 0;
        break;
      }
      if (p < sIndex) break;
      --ss.left;
      const INT4 t = ss.first + at;
      if (p == sIndex) {
        // TimeScale may have moved the section start back to a label multiple. Points before the
        // requested first time are used up here without being drawn.
        if (s.sectionStart + t >= s.tstartFirst) TSSYMB(t, static_cast<INT4>(k) + 1, row);
      } else if (p > s.I2) {
        ++counts.above;
      } else {
        // A value within the scale but above this line should have been taken by an earlier line,
        // so this is an internal error and the section is given up.
        OUTASSERT(FSTRING{const_cast<char*>("OTSPLOT "), 8}, 8, FSTRING{const_cast<char*>("294500"), 6}, 6);
        return false;
      }
    }
  }
  return true;
}

void Section(INT4 span, WorkArea& WORK, Counts& counts) {
  TimeSeriesState& s = mTimeSeriesState();
  const INT4 lines = s.I2 - s.I1 + 1;
  OUTLINE();
  OUTPAGE(lines + 2);
  std::vector<SectionSeries> series;
  for (INT4 k = 0; k < s.seriesCount; ++k) series.push_back(Gather(k, span, WORK));
  const INT4 width = 10 + span * s.timeIncrement + 1;
  const std::string name = mCharLabel(VT_COL, s.columns[0], WORK);
  bool nameShown = false;
  for (INT4 r = 1; r <= lines; ++r) {
    const INT4 sIndex = s.I2 - r + 1;
    std::string row(static_cast<size_t>(width), ' ');
    if (!PlaceLine(series, sIndex, r == lines, row, counts)) return;
    // Labels stand on every fifth scale index, which is why the INCREMENT value is divided by 5
    // when it is read.
    if (mCharRemainder(sIndex, 5) == 0) {
      const double v = sIndex * s.valueIncrement + s.scaleRef + std::min(0.001, 0.0001 * s.valueIncrement);
      OUTNUMBER(v, 8, s.decimals, row.data());
      row[8] = '+';
    } else {
      // The name uses the same columns as the scale labels, so it goes on a line between two of
      // them, once per section.
      if (!nameShown && mCharRemainder(sIndex, 5) == 3) {
        row.replace(0, name.size(), name);
        nameShown = true;
      }
      row[8] = '-';
    }
    CharRow line(width);
    line.Put(1, row);
    line.Send();
  }
  std::string axis(10, ' ');
  axis[9] = '+';
  // Each piece is one tick wide and ends in a plus. With a tick of 10 and one column per time
  // unit, the pluses are in columns 10, 20 and 30.
  for (INT4 g = 0; g < CeilDiv(span, s.tick); ++g) axis += std::string(static_cast<size_t>(s.tick * s.timeIncrement - 1), '-') + "+";
  mPutText(axis);
  OUTLINE();
  OUTINT(s.sectionStart, 10);
  // Each number is right-justified in a field one label interval wide, so its last digit falls
  // under the tick it names.
  for (INT4 j = 1; j <= CeilDiv(span, s.labelInterval); ++j) OUTINT(s.sectionStart + j * s.labelInterval, s.timeIncrement * s.labelInterval);
  OUTLINE();
}

}  // namespace

void TSSYMB(const INT4& t, const INT4& k, std::string& row) {
  const TimeSeriesState& s = mTimeSeriesState();
  const size_t col = static_cast<size_t>(t * s.timeIncrement + 10);
  if (col > row.size()) row.resize(col, ' ');
  char& c = row[col - 1];
  // A cell that already holds a point becomes a plus, whichever series the points belong to.
  if (c != ' ' && c != '-') {
    c = '+';
  } else if (k >= 2) {
    // The last series is Z and the others count back from it: with 3 series, the second is Y and
    // the third Z. The legend in TSDRAW uses the same formula.
    c = static_cast<char>('Z' - (s.seriesCount - k));
  } else {
    // With period 12, time 25 gives position 1, while time 24 gives 0 and is moved to 12. The
    // correction also brings negative times into 1 to the period.
    INT4 i = (s.sectionStart + t) % s.period;
    if (i <= 0) i += s.period;
    c = kPeriodSymbols[i - 1];
  }
}

void TSDRAW(WorkArea& WORK) {
  TimeSeriesState& s = mTimeSeriesState();
  const INT4 lines = s.I2 - s.I1 + 1;
  const INT4 sections = CeilDiv(s.endTime - s.sectionStart, s.sectionWidth);
  OUTPAGE(sections * (lines + 3));
  Counts counts;
  while (s.sectionStart < s.endTime) {
    const INT4 remaining = s.endTime - s.sectionStart;
    // The last section is rounded up to whole label intervals: 23 time units left with an interval
    // of 10 make a span of 30.
    const INT4 span = remaining > s.sectionWidth
                          ? s.sectionWidth
                          : std::max(CeilDiv(remaining, s.labelInterval) * s.labelInterval, s.labelInterval);
    Section(span, WORK, counts);
    if (mErrorCount() > 0) return;
    s.sectionStart += span;
  }
  if (counts.missing > 0 || counts.below > 0 || counts.above > 0) {
    OUTTAB(10);
    if (counts.missing > 0) {
      mPutText("N* = ");
      OUTINT(counts.missing, 0);
      OUTSKIP(5);
    }
    if (counts.below > 0) {
      OUTINT(counts.below, 0);
      mPutText(" points below ");
    }
    if (counts.above > 0) {
      OUTINT(counts.above, 0);
      mPutText(" points above ");
    }
    if (counts.below > 0 || counts.above > 0) mPutText("plot");
    OUTLINE();
  }
  if (s.seriesCount > 1) {
    OUTTAB(10);
    for (INT4 k = 2; k <= s.seriesCount; ++k) {
      std::string label = mCharLabel(VT_COL, s.columns[static_cast<size_t>(k - 1)], WORK);
      label.resize(8, ' ');
      mPutText(std::string(1, static_cast<char>('Z' - (s.seriesCount - k))) + " = " + label);
      if (k == s.seriesCount) break;
      // The legend starts with series 2, so these breaks put four entries on a line.
      if (k == 5 || k == 9 || k == 13 || k == 17) {
        OUTLINE();
        OUTTAB(10);
      } else {
        OUTSKIP(2);
      }
    }
    OUTLINE();
  }
  OUTLINE();
}
