// The calculator's function catalogue and the texts of its entries (see CalcCatalogue.h).
#include "datacmd/dialogs/CalcCatalogue.h"

#include <cstdio>

#include "doe/dialogs/NameQuotes.h"

namespace {

// Builds the calculator's categories of functions and turns entries and variable-list lines into
// the texts that are shown and typed. mBuildCalculatorCatalogue defines the plain functions by
// hand and the row statistics from a table, then copies the entries into the categories.
// mCalcHelpLine and mCalcFunctionText render the same entry, one for reading and one for typing,
// and both put the argument name "text" between double quotes. mCalcVariableLine and
// mCalcVariableText are a pair that must agree on a six-character head before the name. Nothing is
// kept between calls.
constexpr size_t kLongestSelection = 128;  // a selection this long is not taken as an argument

using Args = std::vector<std::string>;

// The row statistics: keyword, description in "All functions", description of its own.
constexpr struct {
  const char* keyword;
  const char* allDescription;
  // Serves the "Row Statistics" category, where the "(rows)" of allDescription would say nothing
  // new.
  const char* rowDescription;
} kRowStatistics[] = {
    {"RSUM", "Sum (rows)", "Sum"},           {"RMEAN", "Mean (rows)", "Mean"},
    {"RSTDEV", "Std. dev. (rows)", "Std. dev."}, {"RMIN", "Minimum (rows)", "Minimum"},
    {"RMAX", "Maximum (rows)", "Maximum"},   {"RMEDIAN", "Median (rows)", "Median"},
    {"RRANGE", "Range (rows)", "Range"},     {"RSSQ", "Sum of sq. (rows)", "Sum of sq."},
    {"RCOUNT", "N total (rows)", "N total"}, {"RN", "N nonmissing(rows)", "N nonmissing"},
    {"RNMISS", "N missing (rows)", "N missing"},
};

// The pattern must hold exactly one %c: "e (2%c718...)" with ',' gives "e (2,718...)". A result
// over 31 characters would be cut to fit the buffer.
std::string Formatted(const char* pattern, char decimal) {
  char text[32];
  snprintf(text, sizeof text, pattern, decimal);
  return text;
}

}  // namespace

std::vector<CalcCategory> mBuildCalculatorCatalogue(char outputDecimal) {
  const char* ssqNote = " ( uncorrected ) ";
  // An entry with an empty argument list carries "()" in its keyword, as in "PI()", because the
  // text builders add parentheses only around arguments.
  const Args kNumber{"number"}, kDigits{"number", "num_digits"}, kRadians{"angle_in_radians"},
      kRows{"number", "number", "..."};
  // The entries by description, each listed once; the categories below pick them.
  const CalcFunction abso("Absolute value", "ABSO", kNumber), antilog("Antilog", "ANTILOG", kNumber),
      asin("Arcsine", "ASIN", kNumber), acos("Arccosine", "ACOS", kNumber), atan("Arctangent", "ATAN", kNumber),
      ceil("Ceiling", "CEIL", kDigits), cos("Cosine", "COS", kRadians), ctime("Current time", "CTIME()", {}),
      dateText("Date (from text)", "DATE", {"text"}), dateValue("Date (from value)", "DATE", {"value"}),
      degrees("Degrees", "DEGREES", kRadians), e(Formatted("e (2%c718...)", outputDecimal), "E()", {}),
      expo("Exponentiate", "EXPO", kNumber), floor("Floor", "FLOOR", kDigits), gamma("Gamma function", "GAMMA", {"shape"}),
      igamma("Incomplete gamma", "IGAMMA", {"limit", "shape"}), lag("Lag", "LAG", kNumber),
      lngamma("Log gamma", "LNGAMMA", {"shape"}), logt("Log 10", "LOGT", kNumber), max("Maximum", "MAX", kNumber),
      mean("Mean", "MEAN", kNumber), medi("Median", "MEDI", kNumber), min("Minimum", "MIN", kNumber),
      miss("Missing data code", "MISS()", {}), loge("Natural log", "LOGE", kNumber),
      nscor("Normal scores", "NSCOR", kNumber), now("Now", "NOW()", {}), nmiss("N missing", "NMISS", kNumber),
      n("N nonmissing", "N", kNumber), count("N total", "COUNT", kNumber), parp("Partial products", "PARP", kNumber),
      pars("Partial sums", "PARS", kNumber), pi(Formatted("pi (3%c141...)", outputDecimal), "PI()", {}),
      radians("Radians", "RADIANS", {"angle_in_degrees"}), rank("Rank", "RANK", kNumber),
      round("Round", "ROUND", kDigits), sign("Signs", "SIGN", kNumber), sin("Sine", "SIN", kRadians),
      sort("Sort", "SORT", {"column"}), sqrt("Square root", "SQRT", kNumber), stdev("Std. dev.", "STDEV", kNumber),
      sum("Sum", "SUM", kNumber), ssq("Sum of sq.", "SSQ", kNumber, ssqNote), tan("Tangent", "TAN", kRadians),
      today("Today", "TODAY()", {}), timeText("Time (from text)", "TIME", {"text"}),
      timeValue("Time (from value)", "TIME", {"value"}), whenText("When (from text)", "WHEN", {"text"}),
      whenValue("When (from value)", "WHEN", {"value"});
  // Both lists get the same keywords, arguments and notes in table order; only the descriptions
  // differ.
  std::vector<CalcFunction> rows, rowsAll;
  for (const auto& r : kRowStatistics) {
    // The keyword is made a std::string so that its characters are compared, not two pointers.
    const std::string note = std::string(r.keyword) == "RSSQ" ? ssqNote : "";
    rows.emplace_back(r.rowDescription, r.keyword, kRows, note);
    rowsAll.emplace_back(r.allDescription, r.keyword, kRows, note);
  }
  // Finds a row statistic for "All functions" by keyword. The reference points into rowsAll, which
  // must not grow or be moved from while R is in use.
  const auto& R = [&](const char* keyword) -> const CalcFunction& {
    for (const CalcFunction& f : rowsAll)
      if (f.keyword == keyword) return f;
    // An unknown keyword gives the first row, RSUM, not an error, so a misspelt one would show up
    // as a second "Sum (rows)".
    return rowsAll[0];
  };
  std::vector<CalcCategory> catalogue;
  // The order here is the order of the function list, with a row statistic right after its column
  // counterpart, as MAX then RMAX. A new function has to be added here as well as to its own
  // category.
  catalogue.emplace_back(
      "All functions",
      std::vector<CalcFunction>{abso,   antilog,     asin,       acos,       atan,        ceil,       cos,
                                ctime,  dateText,    dateValue,  degrees,    e,           expo,       floor,
                                gamma,  igamma,      lag,        lngamma,    logt,        max,        R("RMAX"),
                                mean,   R("RMEAN"),  medi,       R("RMEDIAN"), min,       R("RMIN"),  miss,
                                loge,   nscor,       now,        nmiss,      R("RNMISS"), n,          R("RN"),
                                count,  R("RCOUNT"), parp,       pars,       pi,          radians,    R("RRANGE"),
                                rank,   round,       sign,       sin,        sort,        sqrt,       stdev,
                                R("RSTDEV"), sum,    R("RSUM"),  ssq,        R("RSSQ"),   tan,        today,
                                timeText, timeValue, whenText,   whenValue});
  catalogue.emplace_back("Arithmetic", std::vector<CalcFunction>{abso, sqrt, sign, pars, parp, round, ceil, floor,
                                                                 gamma, lngamma, igamma});
  catalogue.emplace_back("Column functions", std::vector<CalcFunction>{lag, rank, sort});
  catalogue.emplace_back("Date/Time", std::vector<CalcFunction>{ctime, now, today, whenText, whenValue, dateText,
                                                                dateValue, timeText, timeValue});
  catalogue.emplace_back("Logarithm", std::vector<CalcFunction>{logt, antilog, loge, expo});
  catalogue.emplace_back("Statistics",
                         std::vector<CalcFunction>{sum, mean, stdev, min, max, medi, ssq, nscor, count, n, nmiss});
  catalogue.emplace_back("Trigonometry",
                         std::vector<CalcFunction>{sin, cos, tan, asin, acos, atan, degrees, radians});
  // Moving is fine here because rows has no later use; R reads rowsAll.
  catalogue.emplace_back("Row Statistics", std::move(rows));
  catalogue.emplace_back("Constants", std::vector<CalcFunction>{pi, e, miss});
  return catalogue;
}

// Examples: IGAMMA gives "IGAMMA(limit,shape)", DATE from a value gives
// "DATE(column_or_constant)", and NOW() stays as it is. The note follows directly, so it brings
// its own leading blank.
std::string mCalcHelpLine(const CalcFunction& function) {
  std::string line = function.keyword;
  if (!function.arguments.empty()) {
    line += '(';
    for (size_t i = 0; i < function.arguments.size(); ++i) {
      const std::string& name = function.arguments[i];
      if (i > 0) line += ',';
      line += name == "value" ? "column_or_constant" : name == "text" ? "\"text\"" : name;
    }
    line += ')';
  }
  return line + function.note;
}

// Builds the typed text from left to right and notes where the first argument falls on the way.
// CEIL with "C1" selected gives "CEIL(C1,num_digits)", start 5, length 2; IGAMMA with no selection
// gives "IGAMMA(limit,shape)", start 7, length 5.
CalcInsertText mCalcFunctionText(const CalcFunction& function, const std::string& selection) {
  CalcInsertText out;
  out.text = function.keyword;
  // Start and length stay 0, and the selection has no place in the result.
  if (function.arguments.empty()) return out;
  const auto Quoted = [](const std::string& name) {
    if (name != "text") return name;
    std::string quoted(1, '"');
    quoted.append(name).push_back('"');
    return quoted;
  };
  out.text += '(';
  // A selection of 127 characters is still taken; at 128 the argument's name is used instead.
  const bool selected = !selection.empty() && selection.size() < kLongestSelection;
  const std::string& first = function.arguments[0];
  // The text already ends in "(", so its size is where the argument begins. The extra 1 steps over
  // the opening quote: DATE("text") gives start 6 and length 4, just the word.
  out.argumentStart = out.text.size() + (!selected && first == "text" ? 1 : 0);
  out.argumentLength = selected ? selection.size() : first.size();
  // A selection goes in as it stands, without added quotes even for a "text" argument.
  out.text += selected ? selection : Quoted(first);
  for (size_t i = 1; i < function.arguments.size(); ++i) {
    out.text += ',';
    out.text += Quoted(function.arguments[i]);
  }
  out.text += ')';
  return out;
}

// Reads back a line of mCalcVariableLine by position: "C12   Sales" gives "Sales", and "C12"
// padded to six characters, with no name after it, gives "C12".
std::string mCalcVariableText(const std::string& line) {
  if (line.empty()) return {};
  const size_t blank = line.find(' ');
  const std::string identifier = line.substr(0, std::min<size_t>(blank == std::string::npos ? line.size() : blank, 5));
  // The size test also keeps substr from throwing on a line shorter than the head.
  const std::string name = line.size() > 6 ? line.substr(6) : std::string();
  if (name.empty()) return identifier;
  return mNameNeedsQuotes(name.c_str()) ? "'" + name + "'" : name;
}

// 'C', 12 and "Sales" give "C12   Sales". The name starts at position 6 as long as the number has
// at most five digits, which mCalcVariableText relies on.
std::string mCalcVariableLine(char letter, INT4 number, const std::string& name) {
  char head[16];
  snprintf(head, sizeof head, "%c%-5lu", letter, static_cast<unsigned long>(number));
  return head + name;
}
