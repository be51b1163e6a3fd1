// The window-free rules of Define Custom Design (see CustomDesignRules.h).
#include "doe/dialogs/CustomDesignRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "doe/design/DesignRecord.h"
#include "doe/design/NumberText.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"

namespace {

// Decides whether the levels, columns and values given for a custom design can be used, and builds
// the level text of a general factor. The functions keep no state between calls, so they can be
// called in any order; what they need from the caller comes in as arguments or callbacks. Both
// general level functions gather the distinct levels of a column and end in Joined, which holds
// the limits on count and length. The row check trims and parses typed cells through the small
// helpers below. A check stops at the first problem it meets, so the user gets one message at a
// time.
constexpr size_t kLongestNumber = 15;
constexpr size_t kLongestLevelText = 80;
constexpr UINT4 kMostLevels = 10;
constexpr INT4 kLowCell = 2, kHighCell = 3;
constexpr char kLevelCount[] = "The number of levels must be an integer between 2 and 10.";
constexpr char kTextEmpty[] = "Text levels may not be empty.";
constexpr char kNumericOrText[] = "Both levels of a factor must be numeric or text.";

// Cuts spaces and tabs from both ends. For two spaces, 5 and a tab, the first and last kept
// positions are both 2, so one character is taken. A text of blanks alone gives an empty string,
// which the row check then treats as an empty cell.
std::string Trim(std::string_view text) {
  const size_t a = text.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  return std::string(text.substr(a, text.find_last_not_of(" \t") - a + 1));
}
// An empty cell does not count as a number, so in a factorial row it goes down the text path and
// is refused there as an empty text level.
bool IsNumber(const std::string& text) { return !text.empty() && mIsNumeric(text.c_str()); }
// Callers test IsNumber first. The value starts at 0, so 0 comes back if the parse writes nothing.
double Number(const std::string& text) {
  double value = 0;
  mIsNumber(text.c_str(), &value, nullptr, MFALSE);
  return value;
}
bool SameText(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // casts to unsigned char are needed since tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
// Shows only the first 15 characters, so a 16-digit entry 1234567890123456 is reported as
// 123456789012345 followed by the dots.
std::string TooLong(const std::string& number) { return number.substr(0, kLongestNumber) + "... is too long a number."; }

DOEGeneralLevels Refused(std::string message) { return {false, std::move(message), 0, {}}; }

// The level text of the levels found, refused when it does not fit the record.
DOEGeneralLevels Joined(const std::vector<std::string>& levels) {
  // Also catches a column with no levels at all, such as a numeric one whose cells are all
  // missing.
  if (levels.size() < 2 || levels.size() > kMostLevels) return Refused(kLevelCount);
  std::string text;
  for (const std::string& level : levels) text += (text.empty() ? "" : " ") + level;
  // The limit counts the separating spaces too. Ten levels of 7 characters take 70 + 9 = 79 and
  // fit; ten of 8 take 89 and are refused.
  if (text.size() > kLongestLevelText) return Refused("Level values are too large to store in design object.");
  return {true, {}, static_cast<UINT4>(levels.size()), text};
}

std::string Format(const char* pattern, INT4 number, const std::string& text) {
  char buffer[512];
  // The patterns use %ld, so the number must be passed as a long whatever the width of INT4. A
  // message longer than the buffer is cut, still terminated.
  snprintf(buffer, sizeof buffer, pattern, static_cast<long>(number), text.c_str());
  return buffer;
}

// Starts from a fresh row, so ok stays false and nothing already read from the other cells goes
// back with the refusal.
DOELevelRow RowRefused(std::string message, INT4 cell) {
  DOELevelRow row;
  row.message = std::move(message);
  row.cell = cell;
  return row;
}

// A text level: not empty and without a double quote.
std::string TextLevelProblem(const std::string& text) {
  if (text.empty()) return kTextEmpty;
  if (text.find('"') != std::string::npos) return mProgramString(IDS_DOE_EMBEDDED_QUOTE);
  return {};
}

}  // namespace

// Unlike the general factor's levels, these are compared exactly, so "low" and "Low" are two
// levels. The cells A, B, A give ok; A, B, C stop at C with ok still false, though first and
// second are already filled. Read the two texts only when ok is set.
DOETextLevels mDOECustomTextLevels(const std::vector<std::string>& cells) {
  DOETextLevels levels;
  if (cells.empty()) return levels;
  levels.first = cells[0];
  bool second = false;
  for (size_t i = 1; i < cells.size(); ++i) {
    const std::string& cell = cells[i];
    if (cell == levels.first || (second && cell == levels.second)) continue;
    // Must come before the empty test: once both levels are known, any other text ends the scan,
    // an empty one included.
    if (second) return levels;
    if (cell.empty()) continue;  // the second level stays unknown
    levels.second = cell;
    second = true;
  }
  levels.ok = second;
  return levels;
}

bool mDOECustomNumericTwoLevels(double smallest, double largest) { return largest - smallest >= 1.0E-12; }

// Works in two passes: the distinct levels are collected as met, then put in value order. Cells
// low, High, LOW with the value order HIGH, LOW give the text "High low": the order comes from
// valueOrder, the spelling from the first cell that held the level.
DOEGeneralLevels mDOECustomGeneralTextLevels(const std::vector<std::string>& cells,
                                             const std::vector<std::string>& valueOrder) {
  std::vector<std::string> met;
  for (const std::string& cell : cells) {
    if (cell.empty()) return Refused(kTextEmpty);
    if (std::none_of(met.begin(), met.end(), [&](const std::string& l) { return SameText(l, cell); })) {
      met.push_back(cell);
      // Stops at the eleventh distinct level, which keeps the search through met short on a long
      // column.
      if (met.size() > kMostLevels) return Refused(kLevelCount);
    }
  }
  std::vector<std::string> levels;
  for (const std::string& ordered : valueOrder) {
    auto at = std::find_if(met.begin(), met.end(), [&](const std::string& l) { return SameText(l, ordered); });
    if (at == met.end()) continue;
    levels.push_back(*at);
    // Taking the level out of met stops a second entry of the value order that differs only in
    // case from adding it again, and leaves in met just the levels the order does not name.
    met.erase(at);
  }
  levels.insert(levels.end(), met.begin(), met.end());
  return Joined(levels);
}

DOEGeneralLevels mDOECustomGeneralNumericLevels(const std::vector<std::optional<double>>& cells) {
  // Starts below every finite number so that a column of negative values finds its true maximum.
  double largest = -HUGE_VAL;
  for (const std::optional<double>& x : cells)
    if (x) largest = std::max(largest, *x);
  std::vector<double> levels;
  for (const std::optional<double>& x : cells) {
    if (!x) continue;
    const double v = *x;
    const bool known = std::any_of(levels.begin(), levels.end(), [&](double l) {
      // The first term scales with the value, the second with the column's maximum. With a largest
      // value of 1000 the tolerance at 100 is 1.0E-10 + 1.0E-11, and at 0, where the first term
      // vanishes, it is still 1.0E-11. Each value is compared with the first one met of a level,
      // and that one is kept.
      return std::fabs(v - l) <= 1.0E-12 * std::fabs(v) + 1.0E-14 * largest;
    });
    if (known) continue;
    levels.push_back(v);
    if (levels.size() > kMostLevels) return Refused(kLevelCount);
  }
  std::sort(levels.begin(), levels.end());
  std::vector<std::string> texts;
  for (double l : levels) texts.push_back(mDOEFormatNumber(l, {l}));
  return Joined(texts);
}

// A coded design refuses a text column whatever its levels are. In an uncoded design the column
// and the levels must be of the same kind: a text column with text levels passes, a text column
// with numeric levels gets the last message.
DOECustomCheck mDOECustomCoding(bool uncoded, bool textColumn, bool textLevels, INT4 column, INT4 factor) {
  const std::string letter = mDOEFactorLetter(factor);
  if (!uncoded) {
    if (textColumn)
      return {false, Format("In a coded design, text columns cannot be selected (Column C%ld, Factor %s).", column, letter)};
    return {};
  }
  if (!textColumn && textLevels)
    return {false, Format("In an uncoded design, text levels cannot be specified for a numeric column (Column C%ld, Factor %s).",
                          column, letter)};
  if (textColumn && !textLevels)
    return {false, Format("In an uncoded design, numeric levels cannot be specified for a text column (Column C%ld, Factor %s).",
                          column, letter)};
  return {};
}

DOECustomCheck mDOECustomMixture(const std::vector<std::vector<double>>& values, const std::vector<double>& lows,
                                 double total, const std::vector<INT4>& columns,
                                 const std::function<std::string(INT4 column, double value)>& format) {
  double sumOfLows = 0;
  for (double low : lows) sumOfLows += low;
  for (size_t i = 0; i < values.size() && i < lows.size(); ++i) {
    // The most a component can reach when all the others sit at their lows. With lows 0.1, 0.2,
    // 0.3 and a total of 1, the first component may go up to 1 - 0.6 + 0.1 = 0.5.
    const double high = total - sumOfLows + lows[i];
    for (double v : values[i]) {
      // Written as the accepted case so that a NaN, which fails both comparisons, is refused.
      if (v >= lows[i] && v <= high) continue;
      const INT4 column = i < columns.size() ? columns[i] : 0;
      char buffer[512];
      snprintf(buffer, sizeof buffer, "The component value %s in column C%d is out of range.", format(column, v).c_str(),
               static_cast<int>(column));
      return {false, buffer};
    }
  }
  // The number of runs comes from the first component; a component with fewer rows adds 0 to the
  // runs it lacks.
  const size_t runs = values.empty() ? 0 : values[0].size();
  for (size_t r = 0; r < runs; ++r) {
    double sum = 0;
    for (const std::vector<double>& component : values) sum += r < component.size() ? component[r] : 0.0;
    if (std::fabs(sum - total) > 1.0E-12 * (1 + total)) return {false, "The sum of component values are not equal."};
  }
  return {};
}

// Reads the low cell first, and its kind fixes the kind of the whole row: after a text low the
// high cell is checked as text, after a numeric low it must be a number. Low 10 and high 20 give a
// numeric row; low 10 and high B are refused at the high cell.
DOELevelRow mDOECustomLevelRow(DOECustomVariant variant, std::string_view lowCell, std::string_view highCell) {
  DOELevelRow row;
  const std::string low = Trim(lowCell);
  const bool lowNumber = IsNumber(low);
  // The length is that of the trimmed text, so blanks around a number do not count towards the 15
  // characters.
  if (lowNumber && low.size() > kLongestNumber) return RowRefused(TooLong(low), kLowCell);
  // A mixture row has only a low level: the high cell is not looked at and row.high stays 0.
  if (variant == kDOECustomMixture) {
    if (!lowNumber) return RowRefused(kNumericOrText, kLowCell);
    row.low = Number(low);
    if (row.low < 0) return RowRefused("Factor levels must be greater than zero.", kLowCell);
    row.ok = true;
    return row;
  }
  if (!lowNumber) {
    if (variant == kDOECustomSurface) return RowRefused(kNumericOrText, kLowCell);
    if (std::string problem = TextLevelProblem(low); !problem.empty()) return RowRefused(problem, kLowCell);
    row.text = true;
    row.lowText = low;
  } else {
    row.low = Number(low);
  }
  const std::string high = Trim(highCell);
  if (row.text) {
    if (std::string problem = TextLevelProblem(high); !problem.empty()) return RowRefused(problem, kHighCell);
    row.highText = high;
  } else {
    if (!IsNumber(high)) return RowRefused(kNumericOrText, kHighCell);
    if (high.size() > kLongestNumber) return RowRefused(TooLong(high), kHighCell);
    row.high = Number(high);
    // Equal levels are refused as well, and the focus goes to the low cell although the high cell
    // was read last.
    if (row.low >= row.high) return RowRefused("Low level must be less than the high level.", kLowCell);
  }
  row.ok = true;
  return row;
}

INT4 mDOECustomRepeatedColumn(const std::vector<INT4>& columns) {
  for (size_t i = 0; i < columns.size(); ++i) {
    // Several roles may be left at their default, so zeros must not count as repeats. For 3, 0, 0,
    // 3 the result is index 3.
    if (columns[i] == 0) continue;
    for (size_t j = 0; j < i; ++j)
      if (columns[j] == columns[i]) return static_cast<INT4>(i);
  }
  return -1;
}

// An empty list passes, since all_of is true when there is nothing to test.
bool mDOECustomCenterPointsValid(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(),
                     [](double v) { return std::fabs(v) <= 1.0E-12 || std::fabs(v - 1.0) <= 1.0E-12; });
}

// With X and X1 taken the result is X2. The callback is asked at most 10000 times, once for the
// base and once for each number.
std::string mDOECustomColumnName(const std::string& base, const std::function<bool(const std::string&)>& taken) {
  if (!taken(base)) return base;
  for (int n = 1; n <= 9999; ++n) {
    const std::string name = base + std::to_string(n);
    if (!taken(name)) return name;
  }
  return base;
}
