// The means part of the factorial analysis's output (see FactorialMeansPrint.h).
#include "doe/compute/FactorialMeansPrint.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputBridge.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "qvxconsts.h"

namespace {

// Prints the means part of the factorial output from one FactorialMeansPrint. FFACMEANS writes the
// covariate table and then the least squares means, and returns the decimals it chose. FFACCENTER
// takes the mean decimals so that the centre mean matches that table, and its result decides
// whether FFACCUBE fills the middle of its pictures. Factor numbers in the term lists are 1-based
// and are reduced by one at each lookup. Nothing is kept between calls, and output goes straight
// to the line writer in call order.
constexpr INT4 kNameWidth = 8;
constexpr INT4 kValueWidth = 9;
constexpr INT4 kMostDecimals = 6;
// With more than this many covariates the table is printed as two groups side by side.
constexpr INT4 kTwoGroupsAbove = 5;

// Only the digits after the point are wanted; the count before the point is discarded.
INT4 After(double x, INT4 digits) {
  INT4 before = 1, after = 0;
  mStreamRealDigits(x, digits, &before, &after);
  return after;
}

// The decimals of a set of values: those of the largest with 6 significant digits
// and of the smallest with 4, whichever are fewer, at most 6.
INT4 DecimalsOf(const std::vector<double>& values) {
  // The starting values stay in force when every entry is missing, so an empty or all-missing set
  // still yields a count of decimals.
  double largest = 0.0, smallest = 1.0000000200408773e+20;
  for (const double v : values) {
    if (v == kMissingValue) continue;
    largest = std::max(largest, v);
    smallest = std::min(smallest, v);
  }
  return std::min({After(largest, 6), After(smallest, 4), kMostDecimals});
}

// A missing value becomes an asterisk at the right edge of a field of the same width, so the
// columns below a heading stay aligned.
std::string Number(double x, INT4 width, INT4 decimals) {
  if (x == kMissingValue) return std::string(static_cast<size_t>(width - 1), ' ') + "*";
  std::vector<char> buffer(static_cast<size_t>(width) + 1);
  mStreamFormatNumber(x, width, decimals, buffer.data());
  return buffer.data();
}

// Works in both directions: a short text gets blanks on the right, a longer one is cut to the
// width.
std::string Padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string Trimmed(const std::string& s) {
  std::string t = s;
  // For an all-blank text the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// The text after a separator, except for the first piece.
std::string After(bool first, char separator, std::string text) {
  if (!first) text.insert(text.begin(), separator);
  return text;
}

// Builds names such as A*B from 1-based factor numbers. Trailing blanks are dropped first, since
// they would otherwise stand before the asterisk.
std::string Joined(const FactorialMeansPrint& p, const std::vector<INT4>& term) {
  std::string out;
  for (const INT4 f : term) out += After(out.empty(), '*', Trimmed(p.factorNames[static_cast<size_t>(f - 1)]));
  return out;
}

void Covariates(const FactorialMeansPrint& p) {
  const size_t c = p.covariateNames.size();
  if (c == 0) return;
  const INT4 meanDecimals = DecimalsOf(p.covariateMeans), sdDecimals = DecimalsOf(p.covariateSds);
  // Seven covariates give rows = 4: entries 0 to 3 go on the left and 4 to 6 on the right, and the
  // last row has no right half. Up to five stay in a single group.
  const size_t rows = c > kTwoGroupsAbove ? (c + 1) / 2 : c;
  // The three extra lines are the title, the blank line and the heading, so the table is not
  // parted from its heading.
  OUTPAGE(static_cast<INT4>(rows) + 3);
  mPutLine("Means for Covariates");
  mPutLine("");
  static constexpr std::string_view kHeading = "Covariate      Mean     StDev";
  mPutLine(rows < c ? std::string(kHeading) + std::string(10, ' ') + std::string(kHeading) : std::string(kHeading));
  // An entry is 8 + 2 + 9 + 1 + 9 = 29 columns, the length of the heading, so a second group
  // starts under the second heading. The means and deviations must be as many as the names.
  const auto entry = [&p, meanDecimals, sdDecimals](size_t i) {
    return Padded(p.covariateNames[i], kNameWidth) + "  " + Number(p.covariateMeans[i], kValueWidth, meanDecimals) + " " +
           Number(p.covariateSds[i], kValueWidth, sdDecimals);
  };
  for (size_t r = 0; r < rows; ++r) mPutLine(entry(r) + (rows + r < c ? std::string(10, ' ') + entry(rows + r) : ""));
  mPutLine("");
}

// The width of factor f's column and its level label at level -1 or +1.
struct FactorColumn {
  size_t width = 2;
  INT4 decimals = 0;
};

// The order of choice is text levels, then uncoded numbers, then -1 and 1, for which the minimum
// width of 2 is enough. LevelLabel must choose in the same order, or a label could be cut to a
// width measured for another kind. Here f counts from 0.
FactorColumn ColumnOf(const FactorialMeansPrint& p, size_t f) {
  FactorColumn c;
  c.width = std::max<size_t>(2, Trimmed(p.factorNames[f]).size());
  if (f < p.textLevels.size() && !p.textLevels[f].first.empty()) {
    c.width = std::max({c.width, p.textLevels[f].first.size(), p.textLevels[f].second.size()});
  } else if (f < p.uncoded.size()) {
    const auto [w, d] = FFACLEVWID(p.uncoded[f].first, p.uncoded[f].second);
    c.width = std::max(c.width, static_cast<size_t>(w));
    c.decimals = d;
  }
  return c;
}

// Formats a number at its own width first and then pads it on the right, so that labels start at
// the left edge of a column widened by a long factor name.
std::string LevelLabel(const FactorialMeansPrint& p, size_t f, const FactorColumn& c, bool high) {
  if (f < p.textLevels.size() && !p.textLevels[f].first.empty())
    return Padded(high ? p.textLevels[f].second : p.textLevels[f].first, c.width);
  if (f < p.uncoded.size()) {
    const auto [w, d] = FFACLEVWID(p.uncoded[f].first, p.uncoded[f].second);
    return Padded(Number(high ? p.uncoded[f].second : p.uncoded[f].first, w, d), c.width);
  }
  return Padded(Number(high ? 1.0 : -1.0, 2, 0), c.width);
}

// Appends a piece to the line, first ending the line when it would pass the limit.
void Append(std::string& line, const std::string& piece, size_t limit) {
  // A piece longer than the limit still goes out whole on a line of its own, because an empty line
  // is never ended first.
  if (!line.empty() && line.size() + piece.size() > limit) {
    mPutLine(line);
    line.clear();
  }
  line += piece;
}

std::pair<INT4, INT4> LeastSquaresMeans(const FactorialMeansPrint& p) {
  const INT4 meanDecimals = DecimalsOf(p.means), sdDecimals = DecimalsOf(p.sds);
  std::vector<FactorColumn> columns;
  for (size_t f = 0; f < p.factorNames.size(); ++f) columns.push_back(ColumnOf(p, f));
  // The label area is at least 12 columns, and wider when a term needs it: the sum of its factor
  // columns plus one separator between neighbours. Widths 2, 2 and 8 give 12 + 2 = 14.
  size_t L = 12;
  for (const std::vector<INT4>& term : p.meanTerms) {
    size_t w = term.size() - 1;
    for (const INT4 f : term) w += columns[static_cast<size_t>(f - 1)].width;
    L = std::max(L, w);
  }
  // The 20 columns held back are the two values, each 9 wide with a blank before it. A line width
  // of 79 leaves 59 for labels.
  const size_t limit = static_cast<size_t>(std::max(p.lineWidth - 20, 1));
  const size_t labelWidth = std::min(L, limit);
  mPutLine("Least Squares Means for " + Padded(p.response, kNameWidth));
  mPutLine("");
  mPutLine(std::string(labelWidth, ' ') + "      Mean" + (p.hasSd ? "     StDev" : ""));
  // The row counter runs on across terms, since means and sds hold the cells of all terms one
  // after the other.
  size_t row = 0;
  for (const std::vector<INT4>& term : p.meanTerms) {
    std::string line;
    for (size_t i = 0; i < term.size(); ++i) {
      const size_t f = static_cast<size_t>(term[i] - 1);
      Append(line, After(i == 0, '*', Padded(Trimmed(p.factorNames[f]).substr(0, columns[f].width), columns[f].width)), limit);
    }
    mPutLine(line);
    // A term of n factors has 2^n cells, and bit i of the cell number sets factor i high. For A*B
    // the rows are (-,-), (+,-), (-,+), (+,+).
    for (INT4 cell = 0; cell < (INT4{1} << term.size()); ++cell, ++row) {
      line.clear();
      for (size_t i = 0; i < term.size(); ++i) {
        const size_t f = static_cast<size_t>(term[i] - 1);
        Append(line, After(i == 0, ' ', LevelLabel(p, f, columns[f], ((cell >> i) & 1) != 0)), limit);
      }
      // Brings the last piece of a wrapped label up to the value columns. Taking the larger size
      // keeps Padded from cutting a label that is already longer.
      line = Padded(line, std::max(line.size(), labelWidth));
      line += ' ';
      // Rows beyond the end of the stored values print as missing instead of reading past the
      // vector.
      line += Number(row < p.means.size() ? p.means[row] : kMissingValue, kValueWidth, meanDecimals);
      if (p.hasSd) {
        line += ' ';
        line += Number(row < p.sds.size() ? p.sds[row] : kMissingValue, kValueWidth, sdDecimals);
      }
      mPutLine(line);
    }
  }
  mPutLine("");
  return {meanDecimals, sdDecimals};
}

// One line of a picture: "{0}".."{7}" stand for a corner mean, "{c}" for the
// centre mean and "{A}", "{B}", "{C}" for the factors' names, each 8 columns.
void PictureLine(std::string_view pattern, const double* corners, double centre, const std::vector<std::string>& names) {
  size_t at = 0;
  while (at < pattern.size()) {
    const size_t open = pattern.find('{', at);
    mPutText(pattern.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at));
    if (open == std::string_view::npos) break;
    const char key = pattern[open + 1];
    if (key >= '0' && key <= '7') {
      OUTFIXED(corners[key - '0'], kNameWidth, 7);
    } else if (key == 'c') {
      // Blanks of the same width replace a missing centre, so the right edge of the picture stays
      // in place.
      if (centre == kMissingValue) mPutText(std::string(kNameWidth, ' '));
      else OUTFIXED(centre, kNameWidth, 7);
    } else {
      mPutText(Padded(names[static_cast<size_t>(key - 'A')], kNameWidth));
    }
    // A field is three characters in the pattern, whatever it prints.
    at = open + 3;
  }
  OUTLINE();
}

}  // namespace

std::pair<INT4, INT4> FFACLEVWID(double low, double high) {
  const double larger = std::max(std::fabs(low), std::fabs(high));
  // Both levels must be whole and no larger than 10000 in size to be printed without decimals;
  // otherwise four significant digits decide.
  const bool whole = larger < 10000.5 && low == std::round(low) && high == std::round(high);
  INT4 width = 0, decimals = 0;
  if (whole) {
    // Levels of -10 and 150 give 3 from the larger size, and the minus sign below makes the width
    // 4 with no decimals.
    width = larger < 9.5 ? 1 : larger < 99.5 ? 2 : larger < 999.5 ? 3 : larger < 9999.5 ? 4 : 5;
  } else {
    INT4 b1 = 1, a1 = 0, b2 = 1, a2 = 0;
    mStreamRealDigits(low, 4, &b1, &a1);
    mStreamRealDigits(high, 4, &b2, &a2);
    decimals = std::min(std::max(a1, a2), 4);
    // The digits before the point and the decimals may come from different levels, so that either
    // level fits; the 1 is for the point.
    width = std::max(b1, b2) + decimals + 1;
  }
  if (low < 0.0 || high < 0.0) ++width;
  return {width, decimals};
}

std::pair<INT4, INT4> FFACMEANS(const FactorialMeansPrint& p) {
  Covariates(p);
  return LeastSquaresMeans(p);
}

namespace {

void PseudoCentre(const FactorialMeansPrint& p, INT4 meanDecimals) {
  // Each grouping factor doubles the groups, with the first one on the lowest bit: group 1 is
  // first factor high, the others low.
  const size_t groups = size_t{1} << p.groupingFactors.size();
  std::vector<double> sums(groups, 0.0), counts(groups, 0.0);
  for (size_t i = 0; i < p.centreValues.size() && i < p.centreGroups.size(); ++i) {
    const size_t g = static_cast<size_t>(p.centreGroups[i]);
    // A negative group number becomes very large in the cast, so this one test drops numbers
    // outside the range on both sides.
    if (g >= groups || p.centreValues[i] == kMissingValue) continue;
    sums[g] += p.centreValues[i];
    counts[g] += 1.0;
  }
  // With no usable centre value the whole section is left out, heading included.
  if (std::all_of(counts.begin(), counts.end(), [](double c) { return c == 0.0; })) return;
  std::vector<FactorColumn> columns;
  for (const INT4 f : p.groupingFactors) columns.push_back(ColumnOf(p, static_cast<size_t>(f - 1)));
  mPutLine("Means for Pseudo Center Points");
  mPutLine("");
  std::string names;
  for (size_t i = 0; i < columns.size(); ++i) {
    const std::string name = Trimmed(p.factorNames[static_cast<size_t>(p.groupingFactors[i] - 1)]);
    names += After(i == 0, '*', Padded(name.substr(0, columns[i].width), columns[i].width));
  }
  mPutLine(names);
  for (size_t g = 0; g < groups; ++g) {
    std::string line;
    for (size_t i = 0; i < columns.size(); ++i) {
      const size_t f = static_cast<size_t>(p.groupingFactors[i] - 1);
      const bool high = ((g >> i) & 1) != 0;
      const std::string text = f < p.textLevels.size() ? (high ? p.textLevels[f].second : p.textLevels[f].first) : "";
      line += After(i == 0, ' ', Padded(text.substr(0, columns[i].width), columns[i].width));
    }
    line += std::string(5, ' ');
    line += ' ';
    // The asterisk text is as wide as a value, and it stands in for a group without responses,
    // whose mean would divide by zero.
    line += counts[g] > 0.0 ? Number(sums[g] / counts[g], kValueWidth, meanDecimals) : std::string("        *");
    mPutLine(line);
  }
  mPutLine("");
}

}  // namespace

double FFACCENTER(const FactorialMeansPrint& p, INT4 meanDecimals) {
  // The pseudo centre has several means and no single one, so the missing value is returned and
  // the pictures drawn with it have an empty middle.
  if (p.pseudoCentre) {
    PseudoCentre(p, meanDecimals);
    return kMissingValue;
  }
  if (p.centreValues.empty()) return kMissingValue;
  double sum = 0.0;
  for (const double v : p.centreValues) sum += v;
  const double mean = sum / static_cast<double>(p.centreValues.size());
  mPutLine("Mean for Center Point = " + Number(mean, kValueWidth, meanDecimals));
  mPutLine("");
  return mean;
}

void FFACCUBE(const FactorialMeansPrint& p, double centreMean) {
  // Corner numbers follow the standard order: 1 lies to the right of 0 for A, 2 above it for B,
  // and 4 behind it for C. The rows look uneven because each three-character field prints 8
  // columns.
  static constexpr std::string_view kCube[] = {
      "               {6}________{7}",
      "                 /|               /|",
      "                / |              / |",
      "               /  |             /  |",
      "              /   |            /   |",
      "    +1   {2}________{3}  |",
      "            |     |          |     |",
      "            |     | {c} |     |",
      "            |  {4}|_____|_{5}   +1",
      "  {B}  |    /     |     |    /",
      "            |   /      |     |   /   {C}",
      "            |  /             |  /",
      "            | /              | /",
      "    -1   {0}________{1}   -1",
      "",
      "           -1    {A}   +1",
  };
  static constexpr std::string_view kSquare[] = {
      "    +1   {2}________{3}",
      "            |                |",
      "            |                |",
      "            |                |",
      "  {B}  |    {c}    |",
      "            |                |",
      "            |                |",
      "            |                |",
      "    -1   {0}________{1}",
      "",
      "           -1    {A}   +1",
  };
  // The marks under the centre value (column 24 of the cube) stand only with it.
  constexpr size_t kMarkColumn = 23;
  // Offset of the current term's first corner mean. It moves on by 8 or 4 after each picture, so
  // cubeTerms and corners must be in the same order.
  size_t first = 0;
  for (const std::vector<INT4>& term : p.cubeTerms) {
    std::vector<std::string> names;
    for (const INT4 f : term) names.push_back(p.factorNames[static_cast<size_t>(f - 1)]);
    // A cube takes 19 lines with its title and blank lines, a square 14, so this request keeps
    // either on one page.
    OUTPAGE(20);
    mPutLine("CUBE " + Joined(p, term));
    mPutLine("");
    const double* corners = p.corners.data() + first;
    const bool cube = term.size() == 3;
    if (cube) {
      for (size_t l = 0; l < std::size(kCube); ++l) {
        std::string pattern(kCube[l]);
        if (centreMean == kMissingValue && l >= 8 && l <= 10) {
          // The fields before the mark take 5 characters in the pattern instead of 8.
          const size_t mark = kMarkColumn - (l < 10 ? 5 : 0);
          // The first of the three marks lies on the back edge of the floor, so an underscore
          // closes that edge; the other two lie in open space and become blanks.
          pattern[mark] = l == 8 ? '_' : ' ';
        }
        PictureLine(pattern, corners, centreMean, names);
      }
    } else {
      for (const std::string_view pattern : kSquare) PictureLine(pattern, corners, centreMean, names);
    }
    first += cube ? 8 : 4;
    mPutLine("");
  }
}
