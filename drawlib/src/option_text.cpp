// Option texts (option_text.h).
#include "option_text.h"

#include "core.h"

namespace qd {

std::optional<std::vector<OptionItem>> SplitOptionText(const std::string& text) {
  if (!Balanced(text)) return std::nullopt;
  std::vector<OptionItem> items;
  for (const std::string& raw : SplitTopLevel(text, ',')) {
    OptionItem item{Trim(raw)};
    if (item.text.empty()) continue;
    int depth = 0;
    for (size_t i = 0; i < item.text.size(); ++i) {
      char c = item.text[i];
      if (c == '(') ++depth;
      if (c == ')') --depth;
      // Only the first '=' outside parentheses counts: in "faces=(r=1 g=0)" equals becomes 5 and
      // the later ones stay in the value. Without one it keeps npos, so HasValue() is false.
      if (c == '=' && depth == 0) {
        item.equals = i;
        break;
      }
    }
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace qd
