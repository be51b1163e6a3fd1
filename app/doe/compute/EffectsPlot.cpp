// The normal probability plot of effects (see EffectsPlot.h).
#include "doe/compute/EffectsPlot.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "compute/ErrorRecorder.h"
#include "doe/compute/EffectsSignificance.h"
#include "graph/chargraph/CharGraphMath.h"
#include "graph/chargraph/CharPlotHelpers.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/OutputBridge.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/SessionSwitches.h"
#include "kernels/SortKernels.h"
#include "kernels/StableIndexSort.h"
#include "qvxmessages.h"

namespace {

// The width of a formatted number and also of a factor name in the legend; the blank part before
// the axis sign on unlabelled lines has the same width, so that the axis stays straight.
constexpr INT4 kFieldWidth = 8;
constexpr INT4 kLegendPerLine = 5;
// The constants of the score formula, kept in single precision.
constexpr double kScoreScale = static_cast<double>(4.91F);
constexpr double kScorePower = static_cast<double>(0.14F);

// Nearest integer of x + 1.0E-14, halves away from zero (the grid positions).
INT4 Nint(double x) { return static_cast<INT4>(std::round(x + 1.0E-14)); }

// A stable order of the indexes by the first keys, then (stably) by the second: the
// entries end ordered by the second keys and, among equal ones, by the first.
std::vector<INT4> OrderedBy(const std::vector<double>& first, const std::vector<double>& second) {
  const INT4 k = static_cast<INT4>(first.size());
  std::vector<INT4> idx(first.size()), work(first.size());
  // The sort indexes count from 1, so whoever uses the result subtracts 1 before indexing a
  // vector.
  std::iota(idx.begin(), idx.end(), 1);
  OMSORT(first.data(), idx.data(), work.data(), k);
  // This pass must keep the order left by the first one. With first = {3, 1, 2} and second = {5,
  // 5, 4} the indexes are 2, 3, 1 after the first pass and 3, 2, 1 after this one.
  OMSORT(second.data(), idx.data(), work.data(), k);
  return idx;
}

// One axis of the plot: the increment, the origin and the cells first..last.
struct Axis {
  double inc = 0.0, origin = 0.0;
  INT4 first = 0, last = 0;
  // The value at the cell, 0 when it is smaller than a hundredth of the increment.
  double At(INT4 cell) const {
    const double v = cell * inc + origin;
    // Rounding residue would otherwise be printed as a tiny number: 3 * 0.1 - 0.3 gives about
    // 5.6E-17 instead of 0.
    return std::fabs(v) < 0.01 * inc ? 0.0 : v;
  }
  // The value one cell before the first, so that (v - Base()) / inc is 1 at the first cell and
  // positions count from 1.
  double Base() const { return origin + (first - 1) * inc; }
};

Axis ScaleOf(double lo, double hi, INT4 cells) {
  Axis a;
  OSCALE(2, lo, hi, cells, a.inc, a.origin, a.first, a.last);
  return a;
}

std::string Field(double x, INT4 decimals) {
  // One place more than the field, for the terminating null that the conversion to a string relies
  // on.
  char buffer[kFieldWidth + 1];
  mStreamFormatNumber(x, kFieldWidth, decimals, buffer);
  return buffer;
}

std::string Trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

void Put(const std::string& line) {
  std::string text = line;
  // For a blank line the search returns npos, and npos + 1 wraps to 0, so the whole text is
  // erased. Only the line end is then issued, which is how Put("") makes an empty line.
  text.erase(text.find_last_not_of(' ') + 1);
  if (!text.empty()) mPutText(text);
  OUTLINE();
}

// Writes text into the line from column `column` (1-based), widening it as needed.
void WriteAt(std::string& line, size_t column, const std::string& text) {
  // The column must be at least 1, since column - 1 is unsigned and would wrap at 0.
  if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
  line.replace(column - 1, text.size(), text);
}

struct PlottedPoint {
  INT4 row = 0, column = 0;  // absolute vertical cell, horizontal position from 1
  std::string label;
};

// The points and the labels of one printed line (points ascending by column).
void PointsOfLine(std::string& line, const std::vector<const PlottedPoint*>& points, INT4 cells) {
  // The points are walked from right to left, so each column must be at most the previous one; a
  // larger one means that the caller's order is broken. Starting at cells + 1 lets the rightmost
  // point pass this test.
  INT4 previous = cells + 1, count = 0;
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    const INT4 x = (*it)->column;
    if (x > previous) {
      OUTASSERT(FSTRING{const_cast<char*>("EPLOT   "), 8}, 8, FSTRING{const_cast<char*>("568000"), 6}, 6);
      return;
    }
    count = x == previous ? count + 1 : 1;
    previous = x;
    if (x < 1 || x > cells) continue;
    // The line's prefix takes 11 characters (2 blanks, the field of 8 and the axis sign), so
    // position x is printed in column x + 11. Coinciding points overwrite the same place with the
    // running count: three of them write *, then 2, then 3, and from ten on the mark is +.
    WriteAt(line, static_cast<size_t>(x + 11), count == 1 ? "*" : count < 10 ? std::string(1, static_cast<char>('0' + count)) : "+");
  }
  const INT4 xr = points.back()->column;
  // The labels begin 5 columns right of the last point, but no further right than cells + 13. With
  // 50 cells, a last point at 20 puts them at 36 and one at 49 puts them at 63. The list of points
  // must not be empty.
  size_t column = static_cast<size_t>(xr > cells - 3 ? cells + 13 : xr + 16);
  const size_t crowded = static_cast<size_t>(cells + 14), dotsEnd = static_cast<size_t>(cells + 20);
  for (size_t i = 0; i < points.size(); ++i) {
    // The first label is written whatever its length; a later one that would start at or beyond
    // column cells + 14 is replaced, with all after it, by up to three dots.
    if (i > 0 && column >= crowded) {
      for (int dot = 0; dot < 3 && (dot == 0 || column <= dotsEnd); ++dot) WriteAt(line, column++, ".");
      return;
    }
    std::string text = Trimmed(points[i]->label);
    if (i > 0) text.insert(text.begin(), ',');
    WriteAt(line, column, text);
    column += text.size();
  }
}

void Legend(const std::vector<std::string>& names) {
  std::string line;
  for (size_t f = 0; f < names.size(); ++f) {
    // Names are cut or padded to the same width so that the entries of successive legend lines
    // stand under each other.
    std::string name = names[f].substr(0, kFieldWidth);
    name.resize(kFieldWidth, ' ');
    line += std::string(1, mEffectLetter(static_cast<INT4>(f + 1))) + " = " + name + "  ";
    if ((f + 1) % kLegendPerLine == 0 || f + 1 == names.size()) {
      Put(line);
      line.clear();
    }
  }
}

void CharacterPlot(const EffectsPlotInput& in, const std::vector<double>& scores) {
  const SessionSwitches& sw = mSessionSwitches();
  // The vertical scale has two cells for each printed line, less one: a height of 20 gives 39
  // cells.
  const INT4 h = sw.CharGraphHeight, vCells = 2 * h - 1, hCells = sw.CharGraphWidth - 10;
  const auto [vlo, vhi] = std::minmax_element(in.values.begin(), in.values.end());
  const auto [slo, shi] = std::minmax_element(scores.begin(), scores.end());
  const Axis horizontal = ScaleOf(*vlo, *vhi, hCells);
  const Axis vertical = ScaleOf(*slo, *shi, vCells);
  std::vector<PlottedPoint> points(in.values.size());
  std::vector<double> rows(points.size()), columns(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // The position is rounded to an odd number, because only every second vertical cell has a
    // printed line. A raw position of 4.2 becomes 2 * Nint(2.6) - 1 = 5, and 3.8 becomes 2 *
    // Nint(2.4) - 1 = 3.
    const INT4 position = 2 * Nint(((scores[i] - vertical.Base()) / vertical.inc + 1.0) / 2.0) - 1;
    points[i] = {vertical.first + position - 1, Nint((in.values[i] - horizontal.Base()) / horizontal.inc),
                 i < in.labels.size() ? in.labels[i] : std::string()};
    rows[i] = points[i].row;
    columns[i] = points[i].column;
  }
  // Sorting by column first and row second leaves the points of each row ascending by column, as
  // PointsOfLine requires.
  const std::vector<INT4> order = OrderedBy(columns, rows);
  OUTLINE();
  OUTPAGE(h + 2);
  OUTPAGE(h + 3);
  const INT4 vDecimals = mCharDecimals(vertical.inc, 1);
  bool titled = false;
  // This equals the height h, since (2h + 1) / 2 is cut to h.
  const INT4 lines = (vCells + 2) / 2;
  for (INT4 l = 0, c = vertical.last; l < lines; ++l, c -= 2) {
    std::string line(2, ' ');
    if (mCharRemainder(c, 10) == 0) {
      line += Field(vertical.At(c), vDecimals) + "+";
    } else if (!titled && mCharRemainder(c, 10) == 6) {
      line += " Nscores-";
      titled = true;
    } else {
      line += std::string(kFieldWidth, ' ') + "-";
    }
    std::vector<const PlottedPoint*> onLine;
    for (const INT4 i : order)
      if (points[static_cast<size_t>(i - 1)].row == c) onLine.push_back(&points[static_cast<size_t>(i - 1)]);
    if (!onLine.empty()) PointsOfLine(line, onLine, hCells);
    // The plot ends before the current line is printed, so neither the axis nor the legend
    // follows.
    if (Failed()) return;
    Put(line);
  }
  std::string axis(11, ' ');
  for (INT4 j = horizontal.first; j <= horizontal.last; ++j) axis += mCharRemainder(j, 10) == 0 ? '+' : '-';
  Put(axis + " Effects");
  const INT4 hDecimals = mCharDecimals(horizontal.inc, 1);
  const INT4 r = mCharRemainder(horizontal.first, 10) == 0 ? 10 : mCharRemainder(horizontal.first, 10);
  // Each tick adds 2 blanks and 8 characters, which is the distance of 10 cells between plus
  // signs. The indent puts the last character of a number under its sign: with a first cell of 3,
  // 9 + 10 = 19, and cell 10 is at position 8, column 19.
  std::string ticks(static_cast<size_t>(12 - r), ' ');
  for (INT4 j = horizontal.first; j <= horizontal.last; ++j)
    if (mCharRemainder(j, 10) == 0) ticks += "  " + Field(horizontal.At(j), hDecimals);
  Put(ticks);
  Legend(in.factorNames);
  // A blank line parts the plot from what follows, as after every output block.
  OUTLINE();
}

}  // namespace

void mEffectsLenthNote() {
  Put(kLenthMissingNote);
  Put("");
}

char mEffectLetter(INT4 j) {
  static constexpr char kLetters[] = "ABCDEFGHJKLMNOPQRSTUVWXYZabcdefghjklmnopqrstuvwxyz0123456789";
  // For example 9 gives J, 26 gives a and 51 gives 0; a number outside 1 to 60 gives a question
  // mark.
  return j >= 1 && j <= 60 ? kLetters[j - 1] : '?';
}

std::vector<double> mEffectRanks(const std::vector<double>& values) {
  const INT4 k = static_cast<INT4>(values.size());
  std::vector<INT4> idx(values.size());
  QSORTIX(values.data(), k, idx.data());
  std::vector<double> ranks(values.size());
  for (INT4 first = 0; first < k;) {
    INT4 last = first;
    while (last + 1 < k && values[static_cast<size_t>(idx[static_cast<size_t>(last + 1)] - 1)] ==
                               values[static_cast<size_t>(idx[static_cast<size_t>(first)] - 1)])
      ++last;
    // The run covers the ranks first + 1 to last + 1, whose mean is (first + last + 2) / 2. For
    // {5, 2, 5} the two fives span ranks 2 and 3, and the result is {2.5, 1, 2.5}.
    for (INT4 i = first; i <= last; ++i) ranks[static_cast<size_t>(idx[static_cast<size_t>(i)] - 1)] = (first + last + 2) / 2.0;
    first = last + 1;
  }
  return ranks;
}

std::vector<double> mEffectScores(const std::vector<double>& values) {
  const std::vector<double> ranks = mEffectRanks(values);
  const double k = static_cast<double>(values.size());
  std::vector<double> scores;
  for (const double r : ranks) {
    // The offsets keep p strictly between 0 and 1 even for the extreme ranks. The middle rank 2 of
    // 3 gives 1.625 / 3.25 = 0.5 and so the score 0.
    const double p = (r - 0.375) / (k + 0.25);
    scores.push_back(kScoreScale * (std::pow(p, kScorePower) - std::pow(1.0 - p, kScorePower)));
  }
  return scores;
}

EffectsGraphPoints mEffectGraphPoints(const EffectsPlotInput& in) {
  const std::vector<double> scores = mEffectScores(in.values);
  EffectsGraphPoints out;
  for (const INT4 i : OrderedBy(in.values, scores)) {
    const size_t j = static_cast<size_t>(i - 1);
    out.scores.push_back(scores[j]);
    out.values.push_back(in.values[j]);
    out.labels.push_back(j < in.labels.size() ? in.labels[j] : std::string());
    // Without p-values in the input the output list stays empty, while missing labels are filled
    // with empty strings.
    if (j < in.pValues.size()) out.pValues.push_back(in.pValues[j]);
  }
  return out;
}

void EFFPLOT(INT4 mode, const EffectsPlotInput& in) {
  // The empty case must end here, because the plot takes the smallest and largest value by
  // dereferencing iterators.
  if (in.values.empty()) {
    REPERR(msg::kImpossible, sev::kError);
    return;
  }
  if (mode == 2) {
    EFFNPLOT(in, mEffectGraphPoints(in));
    return;
  }
  CharacterPlot(in, mEffectScores(in.values));
}
