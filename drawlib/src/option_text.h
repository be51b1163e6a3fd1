// Option texts: items separated by commas, each "name", "no name" or
// "name=value", where a value may hold commas and '=' inside parentheses
// ("faces=(r=1 g=0 b=0), edges=red").
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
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

// The results of a parser that depends on nothing but the text, kept per distinct
// text: a plot names the same colour kinds and marker symbol on every point.
// Bounded: it starts again empty past a few hundred texts.
template <typename V>
class TextMemo {
 public:
  template <typename Parse>
  const V& Get(const std::string& text, Parse parse) {
    auto it = results_.find(text);
    if (it != results_.end()) return it->second;
    if (results_.size() >= kMaxTexts) results_.clear();
    return results_.emplace(text, parse(text)).first->second;
  }

 private:
  static constexpr size_t kMaxTexts = 256;
  std::unordered_map<std::string, V> results_;
};

}  // namespace qd
