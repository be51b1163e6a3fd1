// The general linear model's comparison output: per response the notes on terms
// set aside, then per term and method the simultaneous intervals with their chart
// and the simultaneous tests (see GlmComparisons.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "compute/ColumnPrintFormat.h"
#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "stats/anova/OneWayTables.h"
#include "stats/glm/GlmComparisons.h"
#include "stats/glm/GlmTables.h"

namespace {

void Skip(INT4 n) {
  if (n > 0) OUTSKIP(n);
}

INT4 OutputWidth() { return mOutputLine().OutputWidth; }

// Factor 0 takes the highest of the nf bits and the last factor takes bit 0. With nf = 3, factor 0
// gives 4 and factor 2 gives 1. f must lie in 0 to nf - 1, since the shift count would otherwise
// be negative or reach past the mask.
INT4 Bit(const GlmRun& run, INT4 f) { return 1 << (run.nf - 1 - f); }

// The factors of a term in printing order: nesting factors, then crossed ones,
// each in the model's factor order.
struct TermFactors {
  std::vector<INT4> nesting, crossed;
  // Nesting factors come first so that widths and header lines follow the same order as Heading
  // and RowLabel.
  std::vector<INT4> All() const {
    std::vector<INT4> all = nesting;
    all.insert(all.end(), crossed.begin(), crossed.end());
    return all;
  }
};

// Splits the term's bit masks into factor indices. The crossed mask can carry a sign, so its
// absolute value is taken. A factor in both masks counts as crossed. With nf = 3, crossed = 1 and
// all = 5, factor 2 is crossed and factor 0 nests it.
TermFactors FactorsOf(const GlmRun& run, const ModelTerm& t) {
  TermFactors f;
  const INT4 crossed = std::abs(t.crossed);
  for (INT4 k = 0; k < run.nf; ++k) {
    if ((crossed & Bit(run, k)) != 0) f.crossed.push_back(k);
    else if ((t.all & Bit(run, k)) != 0) f.nesting.push_back(k);
  }
  return f;
}

// An all-blank text becomes empty: the first erase removes everything, and npos + 1 then wraps to
// 0 for the second.
std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// What the comparison tables know of the factors: names, print widths and values.
struct Factors {
  // Held by reference, so the run must outlive this object. The vectors below are indexed by
  // factor number, from 0.
  const GlmRun& run;
  std::vector<std::string> names;
  std::vector<INT4> widths, decimals;

  explicit Factors(const GlmRun& r) : run(r) {
    for (INT4 f = 0; f < run.nf; ++f) {
      const INT4 column = run.model.factors[static_cast<size_t>(f)];
      names.push_back(mGlmColumnName(column));
      INT4 format[kColumnFormatWords] = {};
      COLFMT(column, format, mWorkArea());
      const FactorLevels& l = run.levels[static_cast<size_t>(f)];
      // Numeric levels take the column format's width. Text levels take their longest text
      // instead, counted up to 8 characters. The factor's name can still widen the result.
      INT4 values = format[1];
      if (!l.texts.empty()) {
        values = 0;
        for (const std::string& t : l.texts) values = std::max(values, static_cast<INT4>(t.size()));
        values = std::min(values, 8);
      }
      widths.push_back(std::max(static_cast<INT4>(names.back().size()), values));
      // This becomes the precision of "%.*f" in Value. A negative precision would count as omitted
      // and print six decimals, so it is raised to 0.
      decimals.push_back(std::max<INT4>(format[2], 0));
    }
  }
  // The value of factor f at level `level` (through all cells), without blanks.
  std::string Value(INT4 f, INT4 level) const {
    const FactorLevels& l = run.levels[static_cast<size_t>(f)];
    // Level numbers start at 1, while the texts and values are stored from 0.
    const size_t at = static_cast<size_t>(level - 1);
    if (!l.texts.empty()) return Trimmed(l.texts[at]);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals[static_cast<size_t>(f)], l.values[at]);
    return buffer;
  }
  static std::string Padded(const std::string& s, INT4 width) {
    // Pads on the right and never cuts: a text longer than width comes back whole. The clamp at 0
    // matters because a negative count cast to size_t would ask for an enormous string.
    return s + std::string(static_cast<size_t>(std::max<INT4>(width - static_cast<INT4>(s.size()), 0)), ' ');
  }
  // The level column's width.
  INT4 LabelWidth(const TermFactors& tf) const {
    const std::vector<INT4> all = tf.All();
    INT4 w = 0;
    for (const INT4 f : all) w += widths[static_cast<size_t>(f)];
    // One blank or "*" between neighbouring factors, plus two places for the parentheses. Widths 4
    // and 6 give 11 when crossed and 13 when one nests the other. The nested label itself fills
    // 12, because ")" already parts the two groups, so callers pad headings and labels to this
    // width.
    w += static_cast<INT4>(all.size()) - 1;
    return w + (tf.nesting.empty() ? 0 : 2);
  }
  // Names or values of factors, `separator` between them.
  static std::string Joined(const std::vector<INT4>& factors, char separator, const std::function<std::string(INT4)>& item) {
    std::string out;
    for (size_t i = 0; i < factors.size(); ++i) {
      if (i > 0) out.push_back(separator);
      out.append(item(factors[i]));
    }
    return out;
  }
  // The level column's heading: "(" nesting names ")" then crossed names joined by "*".
  std::string Heading(const TermFactors& tf) const {
    const auto name = [&](INT4 f) { return Padded(names[static_cast<size_t>(f)], widths[static_cast<size_t>(f)]); };
    std::string h;
    if (!tf.nesting.empty()) h.append("(").append(Joined(tf.nesting, ' ', name)).append(")");
    return h.append(Joined(tf.crossed, '*', name));
  }
  // A row's label: the cell's values in the heading's places.
  std::string RowLabel(const TermFactors& tf, const std::vector<INT4>& levels) const {
    const auto value = [&](INT4 f) {
      return Padded(Value(f, levels[static_cast<size_t>(f)]), widths[static_cast<size_t>(f)]);
    };
    std::string r;
    // The blanks stand where the heading has its parentheses, which keeps the values under their
    // names.
    if (!tf.nesting.empty()) r.append(" ").append(Joined(tf.nesting, ' ', value)).append(" ");
    return r.append(Joined(tf.crossed, ' ', value));
  }
  // The level header of a cell: "name = value" per factor, one per line, the last
  // ending in " subtracted from:", then an empty line.
  void Header(const TermFactors& tf, const std::vector<INT4>& levels) const {
    const std::vector<INT4> all = tf.All();
    INT4 w = 0;
    for (const INT4 f : all) w = std::max(w, widths[static_cast<size_t>(f)]);
    // The names are aligned to at most 8 characters. Padded leaves a longer name whole, so its
    // equals sign moves right.
    w = std::min(w, 8);
    for (size_t i = 0; i < all.size(); ++i) {
      if (i > 0) OUTLINE();
      mPutText(Padded(names[static_cast<size_t>(all[i])], w) + " = " + Value(all[i], levels[static_cast<size_t>(all[i])]));
    }
    mPutLine(" subtracted from:");
    OUTLINE();
  }
};

// The decimals of a column of numbers.
INT4 ColumnDecimals(const std::vector<double>& values, INT4 limit = 6) {
  // Missing values are passed over, so they do not affect the format. An empty column, such as the
  // absent bound of a one-sided interval, leaves these starting values in place, and its result is
  // then not used for printing.
  double largest = 0.0, smallest = 1.0e20;
  for (const double v : values) {
    if (v == kMissingValue) continue;
    largest = std::max(largest, v);
    smallest = std::min(smallest, v);
  }
  INT4 before = 0, a = 0, b = 0;
  OUTDIGITS(largest, 6, before, a);
  OUTDIGITS(smallest, 4, before, b);
  // The extreme that allows fewer decimals decides, so that both fit the column. The result stays
  // between 0 and limit.
  return std::max<INT4>(std::min({a, b, limit}), 0);
}

const char* MethodName(bool control, size_t method) {
  // The order must match the method indices used when the results are computed. Index 2 is shared:
  // Tukey for pairwise comparisons, Dunnett for comparisons with a control.
  static const char* const names[] = {"Bonferroni", "Sidak"};
  if (method < 2) return names[method];
  return control ? "Dunnett" : "Tukey";
}

void Title(const GlmRun& run, const GlmComparisons& c, size_t method, bool intervals, INT4 k) {
  std::string title = MethodName(c.control, method);
  if (intervals) {
    char percent[16];
    // The rate is the family error rate, so 0.05 prints as 95.0.
    std::snprintf(percent, sizeof percent, "%4.1f", 100.0 * (1.0 - c.rate));
    title += std::string(" ") + percent + "% Simultaneous Confidence Intervals";
  } else {
    title += " Simultaneous Tests";
  }
  mPutLine(title);
  mPutLine("Response Variable " + mGlmColumnName(run.model.responses[static_cast<size_t>(k)]));
}

// The rows of one table: comparison numbers.
using Rows = std::vector<size_t>;

struct Chart {
  INT4 width = 25, n = 0;
  double h = 0.0, g = 0.0, x0 = 0.0;
  // Turns a value into a chart column counted from 1; x0 is the left edge of column 1 and h the
  // width of a column in data units. With g = 10, h = 1 and n = 2, x0 is 7.5 and the value 10
  // falls in trunc(3.5) = 3, that is column n + 1. h must be set by Scale first.
  INT4 Position(double x) const { return static_cast<INT4>(std::trunc((x - x0) / h + 1.0)); }
};

// The scale covers the term's whole set of comparisons, not just the rows of one table, so the
// tables of successive levels can be compared by eye. high starts at 0, so the range passed on
// reaches at least 0 on the right even when every upper bound is negative.
Chart Scale(const GlmComparisons& c, const GlmComparisonTerm& ct, const GlmMethodResult& r, INT4 k) {
  Chart chart;
  // An output width of 80 gives 37 chart columns, 70 gives 35, and 60 or less gives 25.
  chart.width = std::clamp(OutputWidth() - 35, 25, 37);
  double low = 1.0e20, high = 0.0;
  for (const double v : r.lower) low = std::min(low, v);
  for (const double v : r.upper) high = std::max(high, v);
  const auto& d = ct.differences[static_cast<size_t>(k)];
  const double spread = static_cast<double>(0.3f);
  // With this alternative there are no lower bounds, so low still holds its starting value and
  // must be replaced. It goes 30% of the span from the smallest difference to high below that
  // difference: for 2 and 12, low becomes about -1.
  if (c.control && c.alternative < 0) {
    const double cmin = *std::min_element(d.begin(), d.end());
    low = cmin - spread * (high - cmin);
  }
  // The mirror case without upper bounds: a largest difference of 5 and a low of -5 put high at
  // about 8.
  if (c.control && c.alternative > 0) {
    const double cmax = *std::max_element(d.begin(), d.end());
    high = cmax + spread * (cmax - low);
  }
  CISCALE(low, high, chart.width, chart.h, chart.g, chart.n);
  // Must follow CISCALE, which supplies h, g and n. The half column centres g in column n + 1.
  chart.x0 = chart.g - (chart.n + 0.5) * chart.h;
  return chart;
}

// One bar at output column origin + position.
void Bar(const Chart& chart, INT4 origin, double lower, double centre, double upper, INT4 alternative) {
  const INT4 c = chart.Position(centre);
  // A one-sided interval has an open end: the bar then starts at column 1 or runs to one column
  // past the chart, and the bound passed for that side is ignored.
  const INT4 lo = alternative < 0 ? 1 : chart.Position(lower);
  const INT4 hi = alternative > 0 ? chart.width + 1 : chart.Position(upper);
  if (lo == c && hi == c) {
    OUTTAB(origin + c);
    OUTCHAR('*');
    return;
  }
  OUTTAB(origin + lo);
  // The centre's star wins over a parenthesis in the same column, and an open end keeps its dash.
  // Columns 3, 6 and 9 for lower, centre and upper draw "(--*--)".
  for (INT4 p = lo; p <= hi; ++p) {
    char mark = '-';
    if (p == c) mark = '*';
    else if (p == lo && alternative >= 0) mark = '(';
    else if (p == hi && alternative <= 0) mark = ')';
    OUTCHAR(mark);
  }
}

void Ticks(const Chart& chart, INT4 origin) {
  OUTTAB(origin + 1);
  mChartAxis(chart.width, chart.n);
  OUTLINE();
  const INT4 decimals = mAnovaDecimals(10.0 * chart.h, 2);
  // Ticks stand 10 columns apart from column n + 1, so the count is the remaining width over 10,
  // rounded up. Width 37 with n = 3 gives 4 ticks, at columns 4, 14, 24 and 34; with n = 7 it
  // gives 3.
  INT4 ticks = (chart.width - chart.n) / 10;
  if (chart.width - chart.n - 10 * ticks >= 1) ++ticks;
  mChartTickLabels(origin + chart.n + decimals - 6 + (decimals == 0 ? 1 : 0), ticks, chart.g, chart.h, decimals);
  OUTLINE();
  OUTLINE();
}

// Prints the rows' bounds and differences with the chart to the right when the line has room.
// Otherwise the chart follows as a second block that repeats the heading and the row labels.
void IntervalTable(const GlmComparisons& c, const GlmComparisonTerm& ct, const Factors& fx, const TermFactors& tf,
                   const Rows& rows, INT4 k, size_t method) {
  const GlmMethodResult& r = ct.results[static_cast<size_t>(k)][method];
  const auto& d = ct.differences[static_cast<size_t>(k)];
  const INT4 lw = fx.LabelWidth(tf);
  // Pairwise intervals have both bounds, so the alternative counts only for comparisons with a
  // control.
  const INT4 alt = c.control ? c.alternative : 0;
  std::vector<double> lower, centre, upper;
  for (const size_t i : rows) {
    if (!r.lower.empty()) lower.push_back(r.lower[i]);
    centre.push_back(d[i]);
    if (!r.upper.empty()) upper.push_back(r.upper[i]);
  }
  const INT4 dl = ColumnDecimals(lower), dc = ColumnDecimals(centre), du = ColumnDecimals(upper);
  const std::string columns = alt == 0 ? "     Lower    Center     Upper" : alt > 0 ? "     Lower   of Means" : "   of Means       Upper";
  const Chart chart = Scale(c, ct, r, k);
  const INT4 origin = lw + static_cast<INT4>(columns.size()) + 2;
  // Two-sided columns take 30 places, so at an output width of 80 the chart has 37 columns and
  // fits beside labels of up to 11 characters: 11 + 30 + 2 + 37 = 80. A label width of 12 moves it
  // below.
  const bool beside = origin + chart.width <= OutputWidth();
  const std::string heading = Factors::Padded(fx.Heading(tf), lw);
  if (alt != 0) {
    Skip(lw);
    mPutLine(alt > 0 ? "             Difference" : "   Difference");
  }
  mPutText(heading + columns);
  if (beside) {
    // These two blanks are the + 2 in origin; change them together, or the axis and the bars drift
    // apart.
    Skip(2);
    mChartAxis(chart.width, chart.n);
  }
  OUTLINE();
  const auto label = [&](size_t i) {
    // The row is named by the second level of the pair. The first one, which is subtracted, stands
    // in the header above the table.
    const auto [from, to] = ct.pairs[i];
    (void)from;
    return Factors::Padded(fx.RowLabel(tf, ct.cells.levels[static_cast<size_t>(to)]), lw);
  };
  const auto bar = [&](size_t i, INT4 at) {
    // The zeros only fill the place of a bound that does not exist; Bar does not read it for that
    // alternative.
    Bar(chart, at, r.lower.empty() ? 0.0 : r.lower[i], d[i], r.upper.empty() ? 0.0 : r.upper[i], alt);
  };
  for (const size_t i : rows) {
    mPutText(label(i));
    if (!r.lower.empty()) {
      Skip(1);
      OUTREAL(r.lower[i], 9, dl);
    }
    Skip(1);
    OUTREAL(d[i], 9, dc);
    if (!r.upper.empty()) {
      // Without a lower column the wider gap ends the upper bound at place 23 after the label,
      // under the end of "Upper" in its heading.
      Skip(alt < 0 ? 4 : 1);
      OUTREAL(r.upper[i], 9, du);
    }
    if (beside) bar(i, origin);
    OUTLINE();
  }
  if (beside) {
    Ticks(chart, origin);
    OUTLINE();
    return;
  }
  OUTLINE();
  mPutText(heading);
  Skip(2);
  mChartAxis(chart.width, chart.n);
  OUTLINE();
  for (const size_t i : rows) {
    mPutText(label(i));
    bar(i, lw + 2);
    OUTLINE();
  }
  Ticks(chart, lw + 2);
}

void TestTable(const GlmComparisons& c, const GlmComparisonTerm& ct, const Factors& fx, const TermFactors& tf,
               const Rows& rows, INT4 k, size_t method) {
  (void)c;
  const GlmMethodResult& r = ct.results[static_cast<size_t>(k)][method];
  const auto& d = ct.differences[static_cast<size_t>(k)];
  const auto& se = ct.standardErrors[static_cast<size_t>(k)];
  const INT4 lw = fx.LabelWidth(tf);
  std::vector<double> dv, sv, tv, pv;
  for (const size_t i : rows) {
    dv.push_back(d[i]);
    sv.push_back(se[i]);
    tv.push_back(r.t[i]);
    pv.push_back(r.p[i]);
  }
  // Probabilities get at most 4 decimals, the other columns at most 6.
  const INT4 dd = ColumnDecimals(dv), ds = ColumnDecimals(sv), dt = ColumnDecimals(tv), dp = ColumnDecimals(pv, 4);
  mPutText("Level");
  // "Level", these blanks and "Difference" end at place lw + 15, as do "of Means" in the next line
  // and the numbers below (6 blanks and a field of 9). A change to one of them needs the same
  // change in the others.
  Skip(lw);
  mPutLine("Difference       SE of             Adjusted");
  mPutText(Factors::Padded(fx.Heading(tf), lw));
  mPutLine("       of Means  Difference   T-Value    P-Value");
  for (const size_t i : rows) {
    mPutText(Factors::Padded(fx.RowLabel(tf, ct.cells.levels[static_cast<size_t>(ct.pairs[i].second)]), lw));
    Skip(6);
    OUTREAL(d[i], 9, dd);
    Skip(3);
    OUTREAL(se[i], 9, ds);
    Skip(1);
    OUTREAL(r.t[i], 9, dt);
    Skip(2);
    OUTREAL(r.p[i], 9, dp);
    OUTLINE();
  }
  OUTLINE();
}

// The notes on the terms set aside, for one response.
void Notes(const GlmRun& run, const GlmComparisons& c, const Factors& fx) {
  // Lists the headings of the terms with the chosen flag. Heading needs only the model's term, so
  // it also works for random terms, whose cells were never computed.
  const auto list = [&](bool invalid) {
    for (const GlmComparisonTerm& ct : c.terms)
      if (invalid ? ct.invalidLevels : ct.random) mPutLine(fx.Heading(FactorsOf(run, run.model.terms[ct.term])));
    OUTLINE();
  };
  if (c.setAsideRandom > 0) {
    mPutLine("* NOTE * No multiple comparisons were calculated for the");
    mPutLine("         following terms which contain or interact with");
    mPutLine("         random factors.");
    list(false);
  }
  if (c.control && c.setAsideInvalid > 0) {
    mPutLine("* NOTE * No multiple comparisons were calculated for the");
    mPutLine("         following terms which contain invalid levels.");
    list(true);
  }
}

// The order is response, term, method, then intervals before tests. Notes runs inside the response
// loop, so the notes are repeated for each response.
void Print(const GlmRun& run, const GlmComparisons& c) {
  const Factors fx(run);
  for (INT4 k = 0; k < run.nr; ++k) {
    Notes(run, c, fx);
    for (const GlmComparisonTerm& ct : c.terms) {
      // These terms were left without results, so indexing ct.results for them would run past its
      // end. A term with a single cell has no pairs and is passed over here too.
      if (ct.random || ct.invalidLevels || ct.pairs.empty()) continue;
      const ModelTerm& term = run.model.terms[ct.term];
      const TermFactors tf = FactorsOf(run, term);
      for (size_t method = 0; method < kGlmMethods; ++method) {
        // A method that was not requested has empty result vectors, which the tables must not
        // index.
        if (!c.methods[method]) continue;
        for (const bool intervals : {true, false}) {
          if (intervals ? !c.intervals : !c.tests) continue;
          Title(run, c, method, intervals, k);
          if (c.control) {
            mPutLine("Comparisons with Control Level");
            fx.Header(tf, ct.cells.levels[static_cast<size_t>(ct.control)]);
            // The control is the first level of every pair, so a single table holds all
            // comparisons.
            Rows rows(ct.pairs.size());
            for (size_t i = 0; i < rows.size(); ++i) rows[i] = i;
            if (intervals) IntervalTable(c, ct, fx, tf, rows, k, method);
            else TestTable(c, ct, fx, tf, rows, k, method);
            continue;
          }
          const std::string label = mGlmLabel(run.model, term);
          // The label text is built for its length, which GLMTERMLBL takes as an argument.
          mPutText("All Pairwise Comparisons among Levels of ");
          GLMTERMLBL(run.model, term, static_cast<INT4>(label.size()), 0);
          OUTLINE();
          OUTLINE();
          const INT4 L = static_cast<INT4>(ct.cells.term.size());
          // One table per subtracted level, holding the pairs that start with it. Pairs are stored
          // with the lower cell first, so the last level has no table of its own: 4 levels give
          // tables of 3, 2 and 1 rows.
          for (INT4 level = 0; level + 1 < L; ++level) {
            Rows rows;
            for (size_t i = 0; i < ct.pairs.size(); ++i)
              if (ct.pairs[i].first == level) rows.push_back(i);
            fx.Header(tf, ct.cells.levels[static_cast<size_t>(level)]);
            if (intervals) IntervalTable(c, ct, fx, tf, rows, k, method);
            else TestTable(c, ct, fx, tf, rows, k, method);
          }
        }
      }
    }
  }
}

}  // namespace

// Both entry points share Print, where c.control picks the layout. c must come from a comparison
// that succeeded on this same run, because its term indices and level numbers refer to that run's
// model and levels.
void GLMPAIRPR(const GlmRun& run, const GlmComparisons& c) { Print(run, c); }
void GLMCTLPR(const GlmRun& run, const GlmComparisons& c) { Print(run, c); }
