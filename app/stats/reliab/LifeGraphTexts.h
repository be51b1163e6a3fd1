// The texts and ranges of the life-data graphs: window title and title line,
// the method or distribution line, the censoring line, the problems' labels,
// the parameter table of one problem, whether the time axis is logarithmic, and
// the ranges of both axes over every problem's series. The pages that draw them
// are in LifeGraphPages.h.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// TRIMLT: the text without its trailing blanks (a text of blanks keeps its first
// character) followed by the end mark "<" the graph's text routines stop at.
std::string TRIMLT(const std::string& text);

// A BY level written in the BY column's display format, without padding ("*"
// for a missing level).
std::string mLifeLevelText(INT4 byColumn, double level);

// LPLTITLE: prefix + the first response's name and, with several problems that
// are not the levels of a BY variable, "-" and the last response's name; names
// of at most 16 characters, the whole at most 60 characters.
std::string LPLTITLE(const char* prefix, const std::vector<INT4>& responses, bool by);

// LPLMETH: the method line of a nonparametric survival (kind 4) or hazard (6)
// plot, the distribution line otherwise, continued with "-", the level in 4
// characters, "%" and " Confidence Intervals" when `confidence`. A method out of
// range is the internal error "515093" of module LUTILITY, a distribution out of
// range "514950" (the text is then empty).
std::string LPLMETH(INT4 kind, INT4 method, INT4 dist, bool confidence, double level);

// What the censoring line is written from.
struct LifeCensoringText {
  bool probit = false;
  std::vector<INT4> censColumns;  // one per problem (or one for all)
  bool failureCensored = false;   // UPFA: censored at a failure count
  double failureCount = 0.0;
  bool timeCensored = false;      // UPTI: censored at a time
  double censorTime = 0.0;
  bool arbitrary = false;         // start/end data with censored units
  INT4 problems = 1;
  bool by = false;
};
// LPLCENS: the first line of "Probit Data", the failure and time censoring lines,
// "Arbitrary Censoring", "Complete Data" and "Censoring Column in " with the
// first (and, for several problems without BY, "-" and the last) column's name;
// at most 60 characters.
std::string LPLCENS(const LifeCensoringText& c);

// LPLLABS: the label of each problem, 8 characters at most: its BY level in the
// BY column's format, else its response's name.
std::vector<std::string> LPLLABS(INT4 byColumn, const std::vector<double>& byLevels,
                                 const std::vector<INT4>& responses, INT4 problems);

// LPLLOGX: a logarithmic time axis for the probability plots (kinds 0 to 2) and
// the relation plot (7) of the lognormal, loglogistic and Weibull distributions,
// and for the relation plot of the exponential.
bool LPLLOGX(INT4 kind, INT4 dist);

// One row of the parameter table: label (8 characters), value (7), y position.
struct LifeTableRow {
  std::string label, value;
  double y = 0.0;
};
// What the table is written from: the fitted parameters and characteristics,
// or the nonparametric ones.
struct LifeTableValues {
  bool leastSquares = false;
  double location = 0.0, scale = 1.0;
  double mean = 0.0, sd = 0.0, median = 0.0, iqr = 0.0;       // fitted distribution
  double npMean = 0.0, npMedian = 0.0, npIqr = 0.0;            // nonparametric
};
// LPLSTATS: the table rows of one problem's graph of this kind (none for the
// residual plots, a least-squares probability plot and the Turnbull method); a
// method outside 1..3 on a nonparametric graph is the internal error "506929".
std::vector<LifeTableRow> LPLSTATS(INT4 kind, INT4 dist, INT4 method, const LifeTableValues& v);

// One problem's series of a graph: plot points, the fitted line or curve, and
// the confidence bounds (X values of the fitted line on probability plots, Y
// values of the curve on survival and hazard plots and of the percentile lines
// on the relation plot).
struct LifeSeries {
  std::vector<double> pointX, pointY, lineX, lineY, lower, upper;
};
struct LifeRanges {
  double xMin, xMax, yMin, yMax;
};
// What LPLRANGE folds and how: the kind (0 to 6, or 7 for the relation plot),
// the log axes, the bounds, and for the relation plot the number of series of
// each problem (series numbered across problems, problem-major), whether the
// failure points (kept with each problem's first series) count, the one series
// whose bounds count (singleBound, its number within its problem) and the
// fraction by which the time axis is extended at each end.
struct LifeRangeRule {
  INT4 kind = 0;
  bool xLog = false, yLog = false, confidence = false;
  INT4 seriesPerProblem = 1;
  bool failureTimes = false, singleBound = false;
  INT4 boundSeries = 1;
  double extension = 0.0;
};
// LPLRANGE: the smallest and largest present value of the series each kind plots
// on each axis (on a log axis only values above 0; the bounds only with the
// confidence flag), widened outward by the automatic scale (a log range narrower
// than half a decade first by 2% of its width at each end; the relation plot's
// time axis first extended by the fraction of its width), cut at +-1E+18. With no
// value present an axis keeps +-MissingValue.
LifeRanges LPLRANGE(const LifeRangeRule& rule, const std::vector<LifeSeries>& series);
// The kinds 0 to 6 with one series per problem.
LifeRanges LPLRANGE(bool xLog, bool yLog, INT4 kind, bool confidence, const std::vector<LifeSeries>& series);
