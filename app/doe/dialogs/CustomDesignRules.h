// The rules of Define Custom Design that need no window and no worksheet: the two
// levels of a text factor, the levels of a general full factorial factor, the
// coding check, the mixture check, the low/high rows of the levels dialog, the
// uniqueness of the design columns, the centre-point values and the names of
// created design columns. Each refusal carries the message the dialog shows.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

// Variants of the dialog (the settings' u4Kind).
enum DOECustomVariant : UINT4 { kDOECustomFactorial = 0, kDOECustomSurface = 1, kDOECustomMixture = 2 };

struct DOECustomCheck {
  bool ok = true;
  std::string message;  // the refusal, empty when ok
};

// A text factor's first cells: exactly two different texts. The first text read
// is the first level; while the second is unknown a different text becomes it
// (an empty text leaves it unknown); a text equal to neither is refused, and so is
// a column that ends with one level.
struct DOETextLevels {
  bool ok = false;
  std::string first, second;
};
DOETextLevels mDOECustomTextLevels(const std::vector<std::string>& cells);

// A numeric factor has two levels when its largest and smallest values differ by
// at least 1.0E-12.
bool mDOECustomNumericTwoLevels(double smallest, double largest);

// The levels of a general full factorial factor: the count (2 to 10) and the
// level text (at most 80 characters). Text cells: none empty, levels compared
// without regard to case, those of the value order first, then the others as met.
// Numeric cells: missing ones (nullopt) skipped, a value the same level as one
// within 1.0E-12*|x| + 1.0E-14*largest, the levels ascending with the decimals
// they need.
struct DOEGeneralLevels {
  bool ok = false;
  std::string message;
  UINT4 count = 0;
  std::string text;
};
DOEGeneralLevels mDOECustomGeneralTextLevels(const std::vector<std::string>& cells,
                                             const std::vector<std::string>& valueOrder);
DOEGeneralLevels mDOECustomGeneralNumericLevels(const std::vector<std::optional<double>>& cells);

// The coding check of one factor of a two-level design with levels given.
DOECustomCheck mDOECustomCoding(bool uncoded, bool textColumn, bool textLevels, INT4 column, INT4 factor);

// The mixture check: every value of component i in [low_i, total - sum of lows +
// low_i] (the first outside names its value as format prints it and its column),
// then every run summing to the total within 1.0E-12*(1 + total). values[i] holds
// component i's rows.
DOECustomCheck mDOECustomMixture(const std::vector<std::vector<double>>& values, const std::vector<double>& lows,
                                 double total, const std::vector<INT4>& columns,
                                 const std::function<std::string(INT4 column, double value)>& format);

// One row of the levels dialog, its cells as typed. The refusal names the cell to
// focus (2 Low, 3 High).
struct DOELevelRow {
  bool ok = false;
  std::string message;
  INT4 cell = 2;
  bool text = false;  // a text low level
  double low = 0, high = 0;
  std::string lowText, highText;
};
DOELevelRow mDOECustomLevelRow(DOECustomVariant variant, std::string_view low, std::string_view high);

// The design columns named, in the order standard order, run order, centre point,
// blocks (0 for a role left at its default): the index of the first that repeats
// an earlier one, or -1.
INT4 mDOECustomRepeatedColumn(const std::vector<INT4>& columns);
// A centre-point column holds only 0 and 1 (within 1.0E-12); missing values fail.
bool mDOECustomCenterPointsValid(const std::vector<double>& values);

// The name of a created design column: the base when no variable has it, else
// the base followed by the smallest n from 1 for which none has.
std::string mDOECustomColumnName(const std::string& base, const std::function<bool(const std::string&)>& taken);
