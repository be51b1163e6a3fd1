// The character control chart: subgroups across the page, values down it, each
// plot series with its own marks and a label at its right end; the listing of the
// series at output detail level 6; and the default titles and axis labels.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "compute/VariableLabels.h"
#include "graph/chargraph/CharPlotDraw.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "qvxmessages.h"
#include "compute/ErrorRecorder.h"
#include "stats/quality/ControlChartParts.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kMargin = 10;     // the axis column; subgroup p of a page stands at p * c + 10
constexpr INT4 kPageLimit = 1000;
constexpr INT4 kListLimit = 16;  // values of a listing line

char& At(INT4 column) { return mOutputLine().Text[static_cast<size_t>(column - 1)]; }
// Writes one character into the output line at the column.
void Mark(INT4 column, char c) {
  At(column) = c;
  mOutputLine().HighColumn = std::max(mOutputLine().HighColumn, column + 1);
}

struct DefaultTexts {
  const char* prefix;
  const char* y;
  const char* x;
};
constexpr DefaultTexts kTexts[] = {
    {"X-bar Chart for ", "Sample Mean", "Sample Number"},   {"S Chart for ", "Sample StDev", "Sample Number"},
    {"R Chart for ", "Sample Range", "Sample Number"},      {"P Chart for ", "Proportion", "Sample Number"},
    {"NP Chart for ", "Sample Count", "Sample Number"},     {"U Chart for ", "Sample Count", "Sample Number"},
    {"C Chart for ", "Sample Count", "Sample Number"},      {"Moving Average Chart for ", "Moving Average", "Sample Number"},
    {"I Chart for ", "Individual Value", "Observation Number"},
    {"Moving Range Chart for ", "Moving Range", "Observation Number"}, {"EWMA Chart for ", "EWMA", "Sample Number"}};

// A column's label (its name or C and its number), without trailing blanks.
std::string Label(INT4 column, WorkArea& WORK) {
  std::array<char, 8> text{};
  text.fill(' ');
  VARLBL(VT_COL, column, FSTRING{text.data(), 8}, 8, 8, 1, -1, WORK, WORK);
  std::string s(text.data(), text.size());
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The row of a value: rows stand INC apart from the base, each covering the half
// increment on either side of its value.
INT4 RowOf(const ChartOptions& o, double v) {
  return static_cast<INT4>(std::floor((v - (o.YBASE - 0.5 * o.YINCRW)) / o.YINCRW));
}

// The horizontal layout: columns per subgroup, subgroups per page, tick spacing.
struct Layout {
  INT4 c = 1, perPage = 1, tick = 10;
};

Layout HorizontalLayout(const ChartOptions& o) {
  Layout l;
  const INT4 n = o.XMAX - o.XSTART + 1;
  if (n > o.CHWIDTH / 2) {
    l.c = 1, l.tick = 10;
    l.perPage = (o.CHWIDTH - 1) / 10 * 10;
    if (l.perPage == 0) l.perPage = o.CHWIDTH;
    return l;
  }
  l.c = std::min(10, (n == 5 || n == 6) ? o.CHWIDTH / (n + 1) : o.CHWIDTH / n);
  l.perPage = n;
  l.tick = l.c >= 6 ? 1 : l.c >= 3 ? 2 : l.c == 2 ? 5 : 10;
  return l;
}

// One mark at position p of the page.
void QCCHARSYM(INT4 c, INT4 p, INT4 code) {
  const INT4 column = p * c + kMargin;
  if (code == qc::kPoint || code == qc::kFailedPoint) {
    Mark(column, code == qc::kPoint ? '+' : '*');
  } else if (code > qc::kNoLabel && code <= qc::kNoLabel + 8) {
    Mark(column, static_cast<char>('0' + code - qc::kNoLabel));
  } else if (code == qc::kNoLabel) {
  } else if (code > qc::kHline) {
    for (INT4 k = p * c - c / 2 + kMargin, e = k + c; k < e; ++k)
      if (At(k) == ' ') Mark(k, '-');
  } else {
    REPERR(msg::kSystemError, sev::kSevere);
  }
}

// A label value: 4 significant digits, 0.000 below 1E-4 in size.
void LabelValue(double v) {
  if (std::fabs(v) < 1e-4) return mPutText("0.000");
  OUTFIXED(v, 0, 4);
}

// The centre line's letters.
std::string_view CentreLetters(const ChartOptions& o) {
  using enum qc::Kind;
  const bool given = o.MUGIVEN == 1;
  switch (o.KIND) {
    case kS: return "S";
    case kR: case kMR: return "R";
    case kP: return "P";
    case kNP: return "NP";
    case kU: return given ? "MU" : "U";
    case kC: return given ? "MU" : "C";
    default: return given ? "MU" : "X";
  }
}

// The label of a series: its value, code and row (flag 0: none on this page).
struct SeriesLabel {
  double value = 0.0;
  INT4 code = 0, row = 0, flag = 0;
};

// Mode 1: the labels of every series on the page (its last present value), with the
// bar line one row above the centre's label.
std::vector<SeriesLabel> QCCHARLABELS(const ChartOptions& o, INT4 first, INT4 last) {
  std::vector<SeriesLabel> labels;
  for (INT4 s = 2; s < o.NSERIES; ++s) {
    SeriesLabel l;
    for (INT4 i = last; i >= first && l.flag == 0; --i) {
      if (!mIsPresentValue(o.Plot(s, i))) continue;
      l = {o.Plot(s, i), o.PLOTCODE[static_cast<size_t>((s - 1) * o.NPTS + i - 1)], RowOf(o, o.Plot(s, i)), 1};
    }
    labels.push_back(l);
    if (l.flag == 1 && l.code == qc::kCentre) labels.push_back({l.value, qc::kBar, l.row + 1, 1});
  }
  return labels;
}

// Mode 2: one label into the line at the column.
void WriteLabel(const ChartOptions& o, const SeriesLabel& l, INT4 column) {
  if (l.code == qc::kBar && o.MUGIVEN == 1) return;  // no bar over a given centre
  OUTTAB(column);
  if (l.code > qc::kHline && l.code < qc::kLowerSlim) return LabelValue(l.value);
  if ((l.code > qc::kLowerSlim && l.code < qc::kLcl) || (l.code > qc::kUpperSlim && l.code < qc::kUcl)) {
    const INT4 j = l.code % 100;
    const double multiple = o.SLIMVAL[static_cast<size_t>(j - 1)] * (l.code < qc::kLcl ? -1.0 : 1.0);
    OUTSIGDIG(multiple, 8, 3);
    mPutText("S=");
    return LabelValue(l.value);
  }
  if (l.code == qc::kUcl || l.code == qc::kLcl) {
    mPutText(l.code == qc::kUcl ? "UCL=" : "LCL=");
    return LabelValue(l.value);
  }
  if (l.code == qc::kCentre) {
    mPutText(CentreLetters(o));
    mPutText("=");
    return LabelValue(l.value);
  }
  using enum qc::Kind;
  const bool xbar = o.KIND == kXbar || o.KIND == kMA || o.KIND == kI || o.KIND == kEWMA;
  mPutText(xbar ? "=" : o.KIND == kNP ? "__" : "_");
}

// A text centred over the plotting width from column 10.
void Centred(const std::string& text, INT4 width) {
  INT4 start = 0, shown = 0;
  OPCENTR(text.data(), static_cast<INT4>(text.size()), kMargin, kMargin + width - 1, 2, start, shown);
  OUTTAB(start);
  mPutText(std::string_view(text).substr(0, static_cast<size_t>(std::max(shown, 0))));
  OUTLINE();
}

void YLabelChar(const ChartOptions& o, INT4 row) {
  if (o.YLAB.empty()) return;
  const INT4 rows = o.ROW1 + 1 - o.ROW0 + 1, length = static_cast<INT4>(o.YLAB.size());
  const INT4 top = o.ROW1 + 1 - std::max(0, (rows - length) / 2);
  const INT4 k = top - row;
  if (k >= 0 && k < length) Mark(1, o.YLAB[static_cast<size_t>(k)]);
}

void Axis(const ChartOptions&, const Layout& l, INT4 first, INT4 last) {
  const INT4 lastColumn = (last - first + 1) * l.c + kMargin + l.c / 2;
  OUTSKIP(kMargin - 1);
  for (INT4 col = kMargin; col <= lastColumn; ++col) {
    const INT4 p = (col - kMargin) / l.c;
    const bool tick = (col - kMargin) % l.c == 0 && p >= 1 && first + p - 1 <= last && (first + p - 1) % l.tick == 0;
    OUTCHAR(tick ? '+' : '-');
  }
  OUTLINE();
  for (INT4 i = first; i <= last; ++i) {
    if (i % l.tick != 0) continue;
    const INT4 column = (i - first + 1) * l.c + kMargin;
    INT4 digits = 1;
    for (INT4 v = i; v >= 10; v /= 10) ++digits;
    OUTTAB(column - digits + 1);
    OUTINT(i, digits);
  }
  OUTLINE();
}

void Page(const ChartOptions& o, const Layout& l, INT4 first, INT4 last, bool firstPage) {
  // The chart's rows, titles and footnotes and 2 more lines stay on one screen page.
  OUTPAGE(o.ROW1 - o.ROW0 + 2 + static_cast<INT4>(o.TITLES.size() + o.FOOTS.size()) + 2);
  if (firstPage)
    for (const std::string& title : o.TITLES) Centred(title, o.CHWIDTH);
  INT4 before = 1, after = 0;
  OUTDIGITS(o.YINCRW, 2, before, after);
  const INT4 decimals = std::clamp(after, 0, 5);
  const std::vector<SeriesLabel> labels = QCCHARLABELS(o, first, last);
  const INT4 labelColumn = (l.c + 1) / 2 + (last - first + 1) * l.c + kMargin;
  for (INT4 row = o.ROW1 + 1; row >= o.ROW0; --row) {
    YLabelChar(o, row);
    for (INT4 s = 1; s <= o.NSERIES; ++s)
      for (INT4 i = first; i <= last; ++i) {
        const double v = o.Plot(s, i);
        if (mIsPresentValue(v) && RowOf(o, v) == row) QCCHARSYM(l.c, i - first + 1, o.PLOTCODE[static_cast<size_t>((s - 1) * o.NPTS + i - 1)]);
      }
    // The bar line over the centre's letters stays out of a label already there.
    for (const SeriesLabel& label : labels)
      if (label.flag == 1 && label.row == row && (label.code != qc::kBar || At(labelColumn) == ' '))
        WriteLabel(o, label, labelColumn);
    if (row % 5 == 0) {
      OUTTAB(2);
      OUTREAL(o.YBASE + row * o.YINCRW + std::min(1e-4 * o.YINCRW, 0.001), 8, decimals);
      Mark(kMargin, '+');
    } else {
      Mark(kMargin, '-');
    }
    OUTLINE();
  }
  Axis(o, l, first, last);
  if (!o.XLAB.empty()) Centred(o.XLAB, o.CHWIDTH);
  if (firstPage)
    for (const std::string& foot : o.FOOTS) {
      OUTTAB(kMargin);
      mPutText(foot);
      OUTLINE();
    }
  OUTLINE();
}

void QCLISTROW(const ChartOptions& o, std::string_view label, INT4 series) {
  mPutText(label);
  for (INT4 i = 1; i <= std::min(o.NPTS, kListLimit); ++i) OUTREAL(o.Plot(series, i), 8, 3);
  OUTLINE();
}

}  // namespace

void QCTITLES(ChartOptions& o, WorkArea& WORK) {
  const DefaultTexts& d = kTexts[o.KIND - 1];
  if (o.TITLESEEN == 0) {
    std::string title = d.prefix + Label(o.CURCOL, WORK);
    if (o.RSUBGIVEN == 1) title += " - " + Label(o.RSUBLAST, WORK);
    if (o.HPROCCOL > 0) title += " by " + Label(o.HPROCCOL, WORK);
    o.TITLES.assign(1, title);
    if (o.LAMBDA != kMissingValue) {
      // The lambda with two decimals in 4 columns, 5 when it is negative.
      const INT4 width = o.LAMBDA < 0.0 ? 5 : 4;
      std::string lambda(static_cast<size_t>(width), ' ');
      OUTNUMBER(o.LAMBDA, width, 2, lambda.data());
      o.TITLES.push_back("Using Box-Cox Transformation With Lambda = " + lambda);
    }
  }
  if (o.YLABGIVEN == 0) o.YLAB = d.y;
  if (o.XLABGIVEN == 0) o.XLAB = d.x;
}

void QCCHARCODES(ChartOptions& o) {
  auto fill = [&o](INT4 s, INT4 code) {
    for (INT4 i = 1; i <= o.NPTS; ++i) o.Code(s, i) = code;
  };
  fill(1, qc::kPoint);
  if (o.HLINGIVEN == 0 && o.SLIMGIVEN == 0) {
    fill(2, qc::kUcl), fill(3, qc::kLcl), fill(4, qc::kCentre);
    return;
  }
  for (INT4 j = 1; j <= o.NHLIN; ++j) fill(j + 1, qc::kHline + j);
  if (o.SLIMGIVEN == 0) return;
  fill(o.NHLIN + 2 * o.NSLIM + 2, qc::kCentre);
  for (INT4 j = 1; j <= o.NSLIM; ++j) {
    fill(o.NHLIN + j + 1, qc::kUpperSlim + j);
    fill(o.NHLIN + o.NSLIM + j + 1, qc::kLowerSlim + j);
  }
}

void mChartScale(ChartOptions& o) {
  INT4 positions = o.CHHEIGHT;
  double increment = o.YINCRW, start = 0.0, high = o.YMAX;
  OSCALE(o.YSTGIVEN == 1 ? 1 : 0, o.YMIN, high, positions, increment, start, o.ROW0, o.ROW1);
  o.YINCRW = increment, o.YBASE = start;
}

void QCCHARPLOT(ChartOptions& o) {
  const Layout l = HorizontalLayout(o);
  INT4 first = o.XSTART;
  for (INT4 page = 1; page <= kPageLimit && first <= o.XMAX; ++page) {
    const INT4 last = std::min(o.XMAX, first + l.perPage - 1);
    Page(o, l, first, last, page == 1);
    first = last + 1;
  }
}

void QCLISTING(ChartOptions& o) {
  OUTLINE();
  QCLISTROW(o, "Data points:", 1);
  if (o.HLINGIVEN == 0 && o.SLIMGIVEN == 0) {
    QCLISTROW(o, "Center line:", 4);
    QCLISTROW(o, "UCL:", 2);
    QCLISTROW(o, "LCL:", 3);
    return;
  }
  for (INT4 j = 1; j <= o.NHLIN; ++j) QCLISTROW(o, "Hlines:", j + 1);
  if (o.SLIMGIVEN == 0) return;
  QCLISTROW(o, "Center line:", o.NHLIN + 2 * o.NSLIM + 2);
  for (INT4 j = 1; j <= o.NSLIM; ++j) {
    for (int side = 0; side < 2; ++side) {
      mPutText(side == 0 ? "+SL" : "-SL");
      OUTINT(j, 5);
      mPutText(":");
      QCLISTROW(o, "", side == 0 ? o.NHLIN + j + 1 : o.NHLIN + o.NSLIM + j + 1);
    }
  }
}
