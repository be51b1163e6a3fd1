// The level entries of a general full factorial design: the number of levels of a
// factor (2 to 10), and its level-values text (numbers, or texts optionally in
// double quotes, separated by blanks or the list separator) as the factors dialog
// checks it and as the command text splits it. The splitters take the capacity of
// their output and refuse a text with more values than fit.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qvxtypes.h"

inline constexpr UINT4 kDOEMostLevels = 10;
inline constexpr size_t kDOELevelTextCapacity = 512;  // characters of one text level
using DOELevelText = std::array<char, kDOELevelTextCapacity + 1>;

// A level count as typed: a nonempty number whose whole part is 2 to 10 (2.5 reads
// as 2). The count, or nothing after which the dialog shows
// "The number of levels must be an integer between 2 and 10.".
std::optional<UINT4> mDOEReadLevelCount(std::string_view text);

struct DOELevelCheck {
  bool ok = true;
  std::string message;  // the refusal, empty when ok
  bool text = false;    // some value is not a number: a text factor
};

// Checks a factor's level-values text against its number of levels: a quoted
// value must close its quote at its end and hold more than blanks, an unquoted one
// holds no quote, and the values must be exactly as many as the levels.
DOELevelCheck mDOECheckLevelValues(std::string_view text, UINT4 levels, char separator);

// The numbers of a level-values text, in order, into values; the count, or nothing
// when the text holds more values than values has room for (values is then left
// partly written). A value the number reader cannot read is the missing value.
std::optional<size_t> mDOEParseLevelNumbers(std::string_view text, std::span<double> values, char separator);
// The texts of a level-values text (quotes removed), in order, into texts; the
// count, or nothing when there are more values than texts or a value is longer
// than a text holds.
std::optional<size_t> mDOEParseLevelTexts(std::string_view text, std::span<DOELevelText> texts, char separator);
