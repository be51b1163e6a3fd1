// DESCHIST and DESCHPLOT (see DescribeHistogram.h). The graph is composed as a
// graph request of the graph engine (graph/engine/GraphRequest.h).
#include "stats/basic/procedures/DescribeHistogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "compute/ColumnPrintFormat.h"
#include "compute/ColumnSort.h"
#include "compute/ErrorRecorder.h"
#include "compute/LevelLists.h"
#include "compute/NumericUtils.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "graph/engine/GraphRequest.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/scale/AxisRanges.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputLine.h"
#include "kernels/NumberFields.h"
#include "qvxmessages.h"
#include "stats/basic/columns/ColumnOperands.h"

using namespace colcmd;

namespace {

// A hundred points make 99 equal steps, so the first point falls on the left edge of the first
// interval and the last on the right edge of the last one.
constexpr INT4 kCurvePoints = 100;

// The request's fractional constants are single-precision values.
constexpr double F(float v) { return static_cast<double>(v); }

// The lengths are passed explicitly, so a location must have at least six characters; only the
// first six are handed on.
void Check(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("DESC    "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
}

// Takes an explicit length because label buffers are blank-padded and need no terminating null. A
// text of blanks alone gives an empty string.
std::string Trimmed(const char* text, size_t n) {
  std::string s(text, n);
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string Name(INT4 column, WorkArea& WORK) {
  constexpr INT4 kWidth = 31;
  char text[kWidth];
  const INT4 unused = 0, width = kWidth, nameOrNumber = 1, left = -1;
  VARLBL(kColumn, column, FSTRING{text, kWidth}, unused, width, nameOrNumber, left, WORK, WORK);
  return Trimmed(text, kWidth);
}

// The level with one decimal in four characters, ".0" dropped (95, 97.5).
std::string LevelText(double level) {
  char text[32];
  // The width 4 is a minimum: 95 prints as "95.0" and becomes "95", 97.5 stays "97.5", and 100
  // prints as five characters, "100.0", and becomes "100".
  std::snprintf(text, sizeof text, "%4.1f", level);
  std::string s = Trimmed(text, std::char_traits<char>::length(text));
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// OUTDIGITS works out how many decimals suit five digits of this value; only that count is used,
// as the precision of the fixed-point print.
std::string FiveDigits(double x) {
  INT4 before = 0, after = 0;
  OUTDIGITS(x, 5, before, after);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", static_cast<int>(after), x);
  return text;
}

// Divides by sd, so sd must be positive. DESCHIST ensures this by switching the curve off for a
// group whose sd is zero or missing.
double NormalDensity(double x, double mean, double sd) {
  const double z = (x - mean) / sd;
  return std::exp(-z * z / 2.0) / (sd * std::sqrt(2.0 * std::numbers::pi));
}

}  // namespace

void DESCHPLOT(const DescHistPlot& p, WorkArea& WORK) {
  // Passed to every item and option call below. The options written after an item belong to that
  // item, so moving a size or value call past the next item changes what it applies to.
  INT4 q = 0;  // the request's current item
  auto size = [&](float v) {
    const double value = F(v);
    CAOPTARR(q, 1072, 1, &value, WORK);
  };
  auto value = [&](INT4 code, double v) { CAOPTARR(q, code, 1, &v, WORK); };
  // Texts end at their "<".
  auto text = [](std::string_view t) { return std::string(t) + "<"; };
  CASTART(q, WORK);
  CAREGION(q, 17, 0.0, 1.0, 0.0, 1.0, WORK);
  // The marks need both an interval kind and a centre that was really computed. DESCHIST presets
  // the centre to missing, so a kind of 0 leaves them out.
  const bool interval = p.kind != 0 && p.centre < kMissingValue;
  CAREGION(q, 18, F(0.16f), F(0.9f), interval ? F(0.17f) : F(0.2f), F(0.8f), WORK);
  CATITLE(q, text(p.title), WORK);
  size(1.3f);
  if (!p.subtitle.empty()) {
    CATITLE(q, text(p.subtitle), WORK);
    size(0.9f);
  }
  CAITEM26(q, 1, kMissingValue, kMissingValue, WORK);
  CALABEL(q, text(p.name), WORK);
  size(1.1f);
  CAITEM26(q, 2, kMissingValue, kMissingValue, WORK);
  CALABEL(q, "Frequency<", WORK);
  size(1.1f);
  CAITEM28(q, 1, 0, 0, WORK);
  size(0.85f);
  CAOPTVAL(q, 1076, 0.0, F(-0.027f), WORK);
  CAITEM28(q, 2, 0, 0, WORK);
  size(0.85f);
  CAOPT281(q, F(0.015f), F(0.0075f), WORK);
  CAOPTVAL(q, 1076, F(-0.02f), 0.0, WORK);
  CABAR(q, 0, 0, WORK);
  value(110, 1);
  value(111, 15);
  // The span of the bars, from the left edge of the first interval to the right edge of the last.
  // It sets the ends of the curve and is compared with the interval's limits further down.
  const double a = p.k > 0 ? p.positions.front() : 0.0;
  const double b = p.k > 0 ? p.positions.back() + p.width : 0.0;
  double curveTop = 0.0;
  if (p.curve) {
    double x[kCurvePoints], y[kCurvePoints];
    for (INT4 i = 0; i < kCurvePoints; ++i) {
      x[i] = a + i * (b - a) / (kCurvePoints - 1);
      // A density has area 1 while the bars have area count times width, so this product puts the
      // curve on the frequency scale. With 50 values, width 2 and sd 4 the peak is about 50 * 2 *
      // 0.3989 / 4, or 10 counts.
      y[i] = p.m * p.width * NormalDensity(x[i], p.mean, p.sd);
      curveTop = std::max(curveTop, y[i]);
    }
    CAITEMXY(q, 43, kCurvePoints, x, y, WORK);
    value(104, 2);
    value(105, 2);
  }
  if (p.by) {
    // Every group's histogram uses the column's intervals: their midpoints.
    INT4 place = 0;
    WRKGET(p.k, kWorkDoubles, place, WORK);
    if (Failed()) return;
    WORK.SetWord(place, p.k);
    for (INT4 i = 0; i < p.k; ++i) WORK.SetWord(place + 1 + i, p.positions[static_cast<size_t>(i)] + p.width / 2.0);
    CAITEM91(q, p.k, place, WORK);
  }
  // The interval's marks widen the graph's own axis ranges (its user MIN and MAX).
  double* rangeMin = mGraphOptions().regions.rangeMin;
  double* rangeMax = mGraphOptions().regions.rangeMax;
  if (interval) {
    // All heights below are fractions of the tallest bar, so the marks keep their place under the
    // bars at any count. With a highest count of 20 the axis runs from -3 to 21, the line lies at
    // -2.2 and the brackets at -2.
    const double f = p.highest, L = p.lower, U = p.upper;
    rangeMin[1] = F(-0.15f) * f;
    rangeMax[1] = F(1.05f) * f;
    // R covers bars and interval together, and only a side where the interval sticks out is
    // widened. With bars from 0 to 10 and an interval from -2 to 8, R is 12, the minimum becomes
    // -2.6 and the maximum is left alone.
    const double R = std::max(U, b) - std::min(L, a);
    if (L < a) rangeMin[0] = L - F(0.05f) * R;
    if (U > b) rangeMax[0] = U + F(0.05f) * R;
    const double lineX[2] = {L, U}, lineY[2] = {F(-0.11f) * f, F(-0.11f) * f};
    CAITEMXY(q, 43, 2, lineX, lineY, WORK);
    value(104, 2);
    value(105, 2);
    // A text mark at (x, y) in colour c, aligned (h, v), 0.9 the usual size.
    auto mark = [&](double x, double y, std::string_view t, INT4 colour, INT4 h, INT4 v) {
      CATEXT(q, x, y, text(t), WORK);
      value(1071, colour);
      CAOPT1075(q, h, v, WORK);
    };
    mark(L, F(-0.10f) * f, "[", 2, 1, 0);
    CAOPTVAL(q, 1076, F(-0.005f), 0.0, WORK);
    size(0.9f);
    mark(U, F(-0.10f) * f, "]", 2, 0, 0);
    size(0.9f);
    const double cx[1] = {p.centre}, cy[1] = {F(-0.11f) * f};
    CAITEMXY(q, 42, 1, cx, cy, WORK);
    value(100, 6);
    value(101, 2);
    size(0.8f);
    mark(p.centre, F(-0.08f) * f, "X", 2, 0, 1);
    size(0.9f);
    // Goes to CATEXT directly, not through mark, so the literal carries its own "<" and the colour
    // and alignment options are written out here.
    CATEXT(q, p.centre, F(-0.0235f) * f, "_<", WORK);
    CAOPTVAL(q, 1076, F(0.002f), 0.0, WORK);
    value(1071, 2);
    INT4 h = 0, v = 1;
    CAOPT1075(q, h, v, WORK);
    size(0.9f);
    // Only the two test kinds have a hypothesized mean. Its symbol reuses cy and so sits at the
    // same height as the interval's line.
    if (p.kind == 1 || p.kind == 2) {
      const double hx[1] = {p.mu0};
      CAITEMXY(q, 42, 1, hx, cy, WORK);
      value(100, 6);
      value(101, 4);
      size(0.8f);
      mark(p.mu0, F(-0.08f) * f, "Ho", 4, 0, 1);
      size(0.9f);
    }
  }
  // The axis must reach the curve when it peaks above the tallest bar: with a highest count of 12
  // and a curve top of 14 the maximum becomes 14.7.
  if (p.curve && curveTop > p.highest) {
    rangeMin[1] = 0.0;
    rangeMax[1] = F(1.05f) * curveTop;
  }
}

// For each column the intervals, titles and interval for the mean are worked out once; then each
// group's values are gathered, counted, copied to a scratch column and drawn through DESCHPLOT and
// CARUNHIST. Once CAOPEN has run, every way out must pass through CACLOSE.
void DESCHIST(INT4 count, const INT4* columns, INT4 byColumn, INT4 curve, INT4 kind, double level, double mu0,
              double sigma, WorkArea& WORK) {
  if (kind < 0 || kind > 4) return Check("DESC02");
  // The BY column's groups over all its rows: a missing BY value has none.
  INT4 G = 1, list = 0;
  std::vector<INT4> group;
  INT4 format[kColumnFormatWords] = {};
  if (byColumn != 0) {
    const INT4 n = Rows(byColumn), width = mFGetRCTextWidth(kColumn, byColumn, 0);
    INT4 L = 0;
    GRPNAM(mFGetRCAddress(kColumn, byColumn, 0), byColumn, n, 0, nullptr, 0, 1, width, 0, nullptr, L, list, WORK);
    if (Failed()) return;
    group.assign(static_cast<size_t>(n), 0);
    // G ends as the highest group number met in the rows, the bound of the group loop. Without BY
    // it stays 1 and that loop runs once over the whole column.
    G = 0;
    for (INT4 r = 1; r <= n; ++r) {
      INT4 g = 0;
      GRPCOL(byColumn, r, g, list, WORK);
      // Rows without a level are stored as 0, which never matches a group number from 1 up, so
      // they enter no histogram. DESC's table, in contrast, gives them a level of their own.
      group[static_cast<size_t>(r - 1)] = std::max(g, INT4{0});
      G = std::max(G, g);
    }
    COLFMT(byColumn, format, WORK);
  }
  CAOPEN(250, WORK);
  // Declared outside both loops, so the note about empty groups is printed at most once per call,
  // however many columns and groups it concerns.
  bool allMissingNoted = false;
  for (INT4 i = 0; i < count; ++i) {
    const INT4 column = columns[i];
    GRSTHIST();
    const INT4 n = Rows(column);
    if (n == 0) {
      REPERR(msg::kNoDataInColumn, sev::kSevere);
      continue;
    }
    DescHistPlot p;
    p.kind = kind;
    p.curve = curve == 1;
    p.by = byColumn != 0;
    p.name = Name(column, WORK);
    const bool needIntervals = p.by || p.curve || kind != 0;
    if (needIntervals) {
      // The intervals come from the whole column, not from one group, so the histograms of all its
      // groups share the same edges and can be compared.
      GHISTINT(column, p.k, p.positions, WORK);
      // Without the engine's intervals no histogram request can be built.
      if (p.k < 2 || static_cast<INT4>(p.positions.size()) < p.k) continue;
      // One width serves all intervals, taken from the first two edges; the check above makes sure
      // that both exist.
      p.width = p.positions[1] - p.positions[0];
    }
    p.title = "Histogram of " + p.name;
    std::string window = (kind == 0 ? (p.curve ? "NHist of " : "Hist of ") : (kind % 2 == 1 ? "Z Hist of " : "T Hist of ")) +
                         p.name;
    if (kind == 0 && p.curve) p.title += ", with Normal Curve";
    std::string subtitle;
    if (p.by) {
      const std::string byName = Name(byColumn, WORK);
      window += " by " + byName;
      // The parenthesis stays open here; each group appends its own level text and closes it.
      subtitle = "(" + byName + " = ";
    }
    CAWTITLE(window + "<");
    p.centre = kMissingValue;
    if (kind != 0) {
      const double c = level * 0.01;
      // Written as a negated range test so that a NaN level is refused too. The refusal skips this
      // column and goes on with the next.
      if (!(c > 0.0 && c <= 1.0)) {
        Check("DESC03");
        continue;
      }
      const bool z = kind == 1 || kind == 3;
      // The second argument is the probability in one tail: a level of 95 gives c = 0.95 and 0.025
      // on each side.
      MEANCI(z ? 5 : 1, column, (1.0 - c) / 2.0, sigma, p.centre, p.lower, p.upper, WORK);
      p.mu0 = mu0;
      subtitle = std::string(kind <= 2 ? "(with Ho and " : "(with ") + LevelText(level) +
                 (z ? "% Z-confidence interval for the mean" : "% t-confidence interval for the mean");
      subtitle += z ? ", and sigma = " + FiveDigits(sigma) + ")" : ")";
    }
    const double* x = ColumnValues(column, WORK);
    for (INT4 g = 1; g <= G; ++g) {
      std::vector<double> values;
      // The group list has one entry per row of the BY column, so with BY no column may be longer
      // than it. DESC meets this by refusing a BY column whose length differs from any listed
      // column.
      for (INT4 r = 0; r < n; ++r)
        if (!p.by || group[static_cast<size_t>(r)] == g) values.push_back(x[r]);
      const INT4 m = static_cast<INT4>(values.size());
      p.subtitle = subtitle;
      if (p.by) {
        if (m == 0) {
          REPERR(msg::kNoDataInColumn, sev::kSevere);
          break;
        }
        char text[8];
        const INT4 width = 8, align = kAlignLeft, mode = 1;
        FMTNUM(byColumn, g, list, FSTRING{text, 8}, width, align, mode, format, WORK);
        p.subtitle += Trimmed(text, 8) + ")";
      }
      if (CAROOM(3 * m + 500, WORK) < 0) {
        REPERR(msg::kInsufficientStorage, sev::kSevere);
        CACLOSE(WORK);
        return;
      }
      INT4 nonmissing = 0;
      p.highest = 0.0;
      std::vector<double> bars(static_cast<size_t>(std::max(p.k, INT4{0})), 0.0);
      for (const double v : values) {
        if (mIsMissingValue(v)) continue;
        ++nonmissing;
        if (!needIntervals) continue;
        // A value goes to the first interval whose right edge lies above it, and the last interval
        // takes whatever remains. With edges 0, 2, 4 and width 2, the value 2 counts in the second
        // interval and 6 in the third.
        for (INT4 b = 0; b < p.k; ++b)
          if (v < p.positions[static_cast<size_t>(b)] + p.width || b == p.k - 1) {
            p.highest = std::max(p.highest, ++bars[static_cast<size_t>(b)]);
            break;
          }
      }
      if (nonmissing == 0) {
        if (!p.by) {
          mPutForcedLine("* NOTE * No data in column");
        } else if (!allMissingNoted) {
          mPutForcedLine("* NOTE * All missing values in one or more groups");
          allMissingNoted = true;
        }
        RESERR();
        continue;
      }
      if (p.curve && nonmissing < 2) {
        mPutError("Not enough data for normal curve");
        continue;
      }
      INT4 scratch = 0, data = 0;
      CANEWCOL(m, scratch, data, WORK);
      if (scratch == 0) {
        CACLOSE(WORK);
        return;
      }
      // The missing values are copied along, so the scratch column holds m values, while the curve
      // is scaled by the nonmissing ones only.
      std::copy(values.begin(), values.end(), ColumnValues(scratch, WORK));
      // The curve is scaled by the values the bars count.
      p.m = nonmissing;
      // The mean, sd and a dropped curve belong to this group alone. Working on a copy keeps the
      // curve request in p for the next group.
      DescHistPlot plot = p;
      if (p.curve) {
        const INT4 noMask = 0;
        MEANSD(scratch, noMask, plot.mean, plot.sd, WORK);
        RESERR();  // equal values note 19; they get no curve
        plot.curve = plot.sd > 0.0 && plot.sd < kMissingValue;
      }
      CARESET();
      INT4 panel = 0;
      CAPANEL(panel, scratch, 0, mGetRCAddress(kColumn, scratch), 0, m, 0, 0, WORK);
      DESCHPLOT(plot, WORK);
      CARUNHIST(WORK);
    }
  }
  CACLOSE(WORK);
}
