// Texts and ranges of the life-data graphs (see LifeGraphTexts.h).
#include "stats/reliab/LifeGraphTexts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "compute/VariableAccess.h"
#include "graph/engine/StatGraphSupport.h"
#include "graph/engine/scale/ScaleCommand.h"
#include "kernels/GuardedMath.h"
#include "kernels/NumberFields.h"
#include "qvxconsts.h"
#include "stats/reliab/LifeDistributions.h"
#include "stats/reliablogistic/LifeOutput.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

// Builds the texts, table rows and axis ranges that a life-data graph is drawn from. Nothing is
// kept between calls: a result follows from the arguments and from the names and display formats
// of worksheet columns. Texts are joined from pieces, with numbers written into fixed-width fields
// first, and titles are cut to a length limit at the end. For the ranges, LPLRANGE folds the
// plotted series with MinMax, lets Nice round the ends outward and then clamps them. A value
// counts as missing when its magnitude is not below kM, and NaN fails that test too.
constexpr double kM = kMissingValue;
constexpr size_t kTitleLimit = 60;
constexpr double kRangeLimit = 1e18;

// The texts one after the other (appended, which keeps the compiler's
// overlap checks quiet).
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

// The limit counts bytes; a shorter text comes back unpadded.
std::string Cut(std::string text, size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

// x written by the general number format in w characters with d decimals,
// blanks kept.
std::string Number(double x, INT4 w, INT4 d) {
  // The field gets its full width before the call because OUTNUMBER writes through the bare
  // pointer and cannot grow the string.
  std::string field(static_cast<size_t>(w), ' ');
  OUTNUMBER(x, w, d, field.data());
  return field;
}

std::string Trimmed(std::string text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  // For a text of blanks the erase above has already emptied the string; npos + 1 then wraps to 0,
  // and erasing from 0 is valid on an empty string.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A table value: 7 characters with the decimals LIFEDEC chooses for 5 digits.
std::string TableValue(double x) {
  INT4 decimals = 0;
  // A missing value or NaN skips LIFEDEC and is written with 0 decimals.
  if (std::fabs(x) < kM) LIFEDEC(x, 5, decimals);
  return Number(x, 7, decimals);
}

// LPLMINMX: widens [lo, hi] to the present values (on a log axis those above 0).
void MinMax(const std::vector<double>& values, bool log, double& lo, double& hi) {
  for (double v : values) {
    // The negated comparison also drops NaN, which would otherwise slip past a plain "missing"
    // test. On a log axis zero and negative values are dropped as well, so Nice can take
    // logarithms of the ends.
    if (!(std::fabs(v) < kM) || (log && !(v > 0.0))) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

// LPLNICE: a narrow log range widened by 2% of its width at each end, then the
// automatic scale's outward rounding. An axis with nothing present is left as it is.
void Nice(bool log, double& lo, double& hi) {
  // MinMax starts from lo = kM and hi = -kM, so lo > hi means that no value was present.
  if (!(lo <= hi)) return;
  if (log) {
    const double a = SAFELOG10(lo), b = SAFELOG10(hi);
    // For 10 to 20 the logs are 1 and 1.301, a width of 0.301, so the ends move by 0.006 decades
    // to about 9.86 and 20.28. With lo equal to hi the width is 0 and nothing moves here.
    if (b - a < 0.5) lo = PWR10M(a - 0.02 * (b - a)), hi = PWR10M(b + 0.02 * (b - a));
  }
  ScaleResult scale;
  // When no scale is found the ends stay as they are, including a widening just made above.
  if (!GNICESCALE(lo, hi, log ? 1 : 0, scale)) return;
  lo = scale.smin, hi = scale.smax;
}

// LPLEXTND: each end moved outward by the fraction of the width (in decades on
// a log axis).
void Extend(bool log, double f, double& lo, double& hi) {
  if (!(lo <= hi)) return;
  if (log) {
    if (!(lo > 0.0)) return;
    const double a = SAFELOG10(lo), b = SAFELOG10(hi), w = b - a;
    // With f = 0.05 the range 1 to 100 is 2 decades wide, so it becomes 10^-0.1 to 10^2.1, about
    // 0.79 to 126.
    lo = PWR10M(a - f * w), hi = PWR10M(b + f * w);
    return;
  }
  // The width is taken before either end moves; otherwise the upper end would be extended by a
  // fraction of the already widened range. With f = 0.1, 0 to 10 becomes -1 to 11.
  const double w = hi - lo;
  lo -= f * w, hi += f * w;
}

}  // namespace

std::string TRIMLT(const std::string& text) {
  const size_t last = text.find_last_not_of(' ');
  // An empty text yields just "<", since substr(0, 1) is valid on an empty string.
  return (last == std::string::npos ? text.substr(0, 1) : text.substr(0, last + 1)) + "<";
}

std::string mLifeLevelText(INT4 byColumn, double level) {
  if (!(std::fabs(level) < kM)) return "*";
  // The cast gives null for a null pointer as well as for a variable of another kind, so both
  // cases fall through to the general format below. An empty result from the column's own format
  // does too.
  if (auto* column = dynamic_cast<WorkColumn*>(mFindRCVariable(VT_COL, byColumn))) {
    char buffer[96] = {};
    INT4 length = 0;
    column->mFormatValue(level, buffer, &length, byColumn, static_cast<INT4>(sizeof buffer));
    if (length > 0) return Trimmed(std::string(buffer, static_cast<size_t>(length)));
  }
  return Trimmed(Number(level, 12, 4));
}

std::string LPLTITLE(const char* prefix, const std::vector<INT4>& responses, bool by) {
  std::string title = prefix;
  if (!responses.empty()) {
    title += mGraphColumnName(responses.front(), 16);
    // With BY levels every problem shares one response, so a second name would say nothing. Join
    // builds a new string before the assignment, so title can be both a piece and the target.
    if (responses.size() != 1 && !by) title = Join({title, "-", mGraphColumnName(responses.back(), 16)});
  }
  return Cut(title, kTitleLimit);
}

std::string LPLMETH(INT4 kind, INT4 method, INT4 dist, bool confidence, double level) {
  static const char* const kDistributions[] = {
      "Normal", "Lognormal base e", "Lognormal base 10", "Logistic", "Loglogistic", "Weibull", "Extreme value",
      "Exponential", "Extreme value (Scale=1)"};
  std::string line;
  // Only the nonparametric kinds look at method and only the others look at dist, so the argument
  // that is not used may hold anything.
  if (kind == 4 || kind == 6) {
    if (method < 1 || method > 3) {
      mLifeAssert("515093");
      return "";
    }
    line = method == 1 ? (kind == 4 ? "Kaplan-Meier Method" : "Empirical Hazard Function")
                       : method == 2 ? "Actuarial Method" : "Turnbull Method";
  } else {
    if (dist < 1 || dist > 9) {
      mLifeAssert("514950");
      return "";
    }
    // dist counts from 1 while the table counts from 0, hence the range check before this index: 6
    // gives "Weibull Distribution".
    line = Join({kDistributions[dist - 1], " Distribution"});
  }
  if (confidence) line = Join({line, "-", Number(level, 4, 1), "%", " Confidence Intervals"});
  return line;
}

std::string LPLCENS(const LifeCensoringText& c) {
  std::string line;
  if (c.probit) {
    line = "Probit Data";
  } else if (c.failureCensored) {
    line = Join({"Type 2 (Failure) Censored at ", Trimmed(Number(c.failureCount, 12, 0))});
  } else if (c.timeCensored) {
    INT4 before = 0, after = 0;
    OUTDIGITS(c.censorTime, 7, before, after);
    // The decimals that still fit a 7-character field with the sign and point.
    const INT4 room = std::max<INT4>(0, 7 - before - 1 - (c.censorTime < 0.0 ? 1 : 0));
    line = Join({"Type 1 (Time) Censored at ", Trimmed(Number(c.censorTime, 7, std::min(after, room)))});
  } else if (c.censColumns.empty()) {
    line = c.arbitrary ? "Arbitrary Censoring" : "Complete Data";
  } else {
    line = Join({"Censoring Column in ", mGraphColumnName(c.censColumns.front(), 16)});
    // A single column that serves all problems is named once, even when there are several
    // problems.
    if (c.problems > 1 && !c.by && c.censColumns.size() > 1)
      line = Join({line, "-", mGraphColumnName(c.censColumns.back(), 16)});
  }
  return Cut(line, kTitleLimit);
}

std::vector<std::string> LPLLABS(INT4 byColumn, const std::vector<double>& byLevels,
                                 const std::vector<INT4>& responses, INT4 problems) {
  std::vector<std::string> labels;
  for (INT4 p = 0; p < problems; ++p) {
    const size_t i = static_cast<size_t>(p);
    // The list always gets one entry per problem: a problem beyond the BY levels is labelled "*",
    // one beyond the responses gets an empty label.
    if (byColumn != 0)
      labels.push_back(Cut(i < byLevels.size() ? mLifeLevelText(byColumn, byLevels[i]) : "*", 8));
    else
      labels.push_back(i < responses.size() ? mGraphColumnName(responses[i], 8) : "");
  }
  return labels;
}

bool LPLLOGX(INT4 kind, INT4 dist) {
  const bool logTime = dist == kLdLognormalE || dist == kLdLognormal10 || dist == kLdLoglogistic ||
                       dist == kLdWeibull;
  // The kind is tested first, so survival and hazard graphs (3 to 6) keep a linear time axis even
  // for a Weibull.
  return ((kind >= 0 && kind <= 2) || kind == 7) ? (logTime || (kind == 7 && dist == kLdExponential)) : false;
}

std::vector<LifeTableRow> LPLSTATS(INT4 kind, INT4 dist, INT4 method, const LifeTableValues& v) {
  std::vector<std::pair<const char*, double>> rows;
  std::vector<INT4> gapsBefore;  // rows after which 0.01 more is left
  const bool parametric = kind == 3 || kind == 5 || (kind == 0 && !v.leastSquares);
  // Of the probability kinds only 0 can have a table; 1 and 2 leave the rows empty.
  if (parametric) {
    if (dist == kLdWeibull) {
      // The fit works on log time, so it is converted to the Weibull's own parameters: a location
      // of 2 and a scale of 0.5 give Shape 2 and Scale exp(2), about 7.389.
      rows = {{"Shape", 1.0 / v.scale}, {"Scale", EXPMIS(v.location)}};
    } else if (dist == kLdExponential) {
      // The shape is fixed at 1 here and v.scale is not read.
      rows = {{"Shape", 1.0}, {"Scale", EXPMIS(v.location)}};
    } else {
      rows = {{"Location", v.location}, {"Scale", v.scale}};
    }
    rows.insert(rows.end(), {{"Mean", v.mean}, {"StDev", v.sd}, {"Median", v.median}, {"IQR", v.iqr}});
    // These are row indexes from 0. The six rows stand at y 0.78, 0.75, 0.71, 0.68, 0.64 and 0.61,
    // which separates parameters, moments and quantiles.
    gapsBefore = {2, 4};
  } else if (kind == 4 || kind == 6) {
    if (method == 1) {
      rows = {{"Mean", v.npMean}, {"Median", v.npMedian}, {"IQR", v.npIqr}};
      gapsBefore = {1};
    } else if (method == 2) {
      rows = {{"Median", v.npMedian}};
    } else if (method != 3) {
      // There is no return here: the rows stay empty and so does the table.
      mLifeAssert("506929");
    }
  }
  std::vector<LifeTableRow> table;
  double y = 0.78;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) y -= 0.03;
    if (std::find(gapsBefore.begin(), gapsBefore.end(), static_cast<INT4>(i)) != gapsBefore.end()) y -= 0.01;
    std::string label = rows[i].first;
    // Padding gives all labels the width of the longest one, "Location".
    label.resize(8, ' ');
    table.push_back({label, TableValue(rows[i].second), y});
  }
  return table;
}

LifeRanges LPLRANGE(const LifeRangeRule& rule, const std::vector<LifeSeries>& series) {
  // The ends start inverted, so the first present value replaces both.
  LifeRanges r{kM, -kM, kM, -kM};
  const bool probability = rule.kind >= 0 && rule.kind <= 2;
  const bool x = rule.xLog, y = rule.yLog;
  // At least 1, because it is the divisor of the remainder below.
  const INT4 m = std::max<INT4>(rule.seriesPerProblem, 1);
  for (size_t i = 0; i < series.size(); ++i) {
    const LifeSeries& s = series[i];
    if (probability) {
      MinMax(s.lineY, y, r.yMin, r.yMax);
      MinMax(s.pointY, y, r.yMin, r.yMax);
      if (rule.confidence) MinMax(s.lower, x, r.xMin, r.xMax), MinMax(s.upper, x, r.xMin, r.xMax);
      MinMax(s.lineX, x, r.xMin, r.xMax);
      MinMax(s.pointX, x, r.xMin, r.xMax);
    } else if (rule.kind == 7) {
      // Turns the running index into the number within the problem, from 1: with m = 3, index 4 is
      // series 2 of the second problem.
      const INT4 within = static_cast<INT4>(i % static_cast<size_t>(m)) + 1;
      // singleBound takes the place of the confidence flag instead of adding to it: the chosen
      // series' bounds count even when confidence is false.
      if (rule.singleBound ? within == rule.boundSeries : rule.confidence)
        MinMax(s.lower, y, r.yMin, r.yMax), MinMax(s.upper, y, r.yMin, r.yMax);
      MinMax(s.lineY, y, r.yMin, r.yMax);
      MinMax(s.lineX, x, r.xMin, r.xMax);
      if (within == 1 && rule.failureTimes) MinMax(s.pointY, y, r.yMin, r.yMax), MinMax(s.pointX, x, r.xMin, r.xMax);
    } else {
      MinMax(s.lineX, x, r.xMin, r.xMax);
      if (rule.confidence) MinMax(s.lower, y, r.yMin, r.yMax), MinMax(s.upper, y, r.yMin, r.yMax);
      MinMax(s.lineY, y, r.yMin, r.yMax);
    }
  }
  Nice(x, r.xMin, r.xMax);
  // The extension must precede the rounding, so that the axis still ends on rounded values.
  if (rule.kind == 7) Extend(y, rule.extension, r.yMin, r.yMax);
  Nice(y, r.yMin, r.yMax);
  // An axis without values passes this cut unchanged: its low end kM is above -1e18 and its high
  // end -kM is below 1e18, so callers can still recognise it.
  r.xMin = std::max(r.xMin, -kRangeLimit), r.yMin = std::max(r.yMin, -kRangeLimit);
  r.xMax = std::min(r.xMax, kRangeLimit), r.yMax = std::min(r.yMax, kRangeLimit);
  return r;
}

LifeRanges LPLRANGE(bool xLog, bool yLog, INT4 kind, bool confidence, const std::vector<LifeSeries>& series) {
  LifeRangeRule rule;
  // The members left at their defaults matter only for kind 7.
  rule.kind = kind, rule.xLog = xLog, rule.yLog = yLog, rule.confidence = confidence;
  return LPLRANGE(rule, series);
}
