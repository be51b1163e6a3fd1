// Option texts: items separated by commas, each "name", "no name" or
// "name=value", where a value may hold commas and '=' inside parentheses
// ("faces=(r=1 g=0 b=0), edges=red").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qd {

struct OptionItem {
  std::string text;                     // the item, trimmed
  size_t equals = std::string::npos;    // its first '=' outside parentheses
  bool HasValue() const { return equals != std::string::npos; }
  // The text before the '=' (the whole item when it has none) and after it.
  std::string Head() const { return HasValue() ? text.substr(0, equals) : text; }
  std::string Value() const { return HasValue() ? text.substr(equals + 1) : std::string(); }
};

// Splits an option text at its top-level commas, leaving out empty items;
// nothing when its parentheses do not balance.
std::optional<std::vector<OptionItem>> SplitOptionText(const std::string& text);

}  // namespace qd
