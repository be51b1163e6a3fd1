// Dialogs run without windows (see DialogPresets.h).
#include "dialogs/DialogPresets.h"

#include <cstdlib>

bool mClgParseBoxValues(const std::string& text, ClgBoxValues& values, std::string& why) {
  values.clear();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    const size_t eq = text.find('=', i);
    if (eq == std::string::npos || eq == i) return why = "BOX=VALUE is expected", false;
    char* end = nullptr;
    const std::string box = text.substr(i, eq - i);
    const long number = std::strtol(box.c_str(), &end, 10);
    if (*end || number < 0 || number > 32767) return why = "a box number is expected, not " + box, false;
    std::string value;
    size_t at = eq + 1;
    if (at < text.size() && text[at] == '"') {
      value = "\"";
      for (++at;; ++at) {
        if (at >= text.size()) return why = "a text is not closed", false;
        if (text[at] == '"' && at + 1 < text.size() && text[at + 1] == '"') {
          value += '"';
          ++at;
        } else if (text[at] == '"') {
          ++at;
          break;
        } else {
          value += text[at];
        }
      }
    } else {
      while (at < text.size() && text[at] != ' ' && text[at] != '\t') value += text[at++];
      std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end) return why = "a number or a text in double quotes is expected, not " + value, false;
    }
    values.emplace_back(static_cast<INT4>(number), value);
    i = at;
  }
  return true;
}

INT4 PresetDialogShow::showMainDialog(ClgDialogRun& run) {
  if (shown_++ > 0) return 1;
  for (const auto& [box, value] : values_) {
    if (box >= mClgRunBoxCount()) return 1;
    const bool text = !value.empty() && value[0] == '"';
    if (text != mClgRunIsEditBox(box)) return 1;
    if (text) {
      run.texts[static_cast<size_t>(box)] = value.substr(1);
      mClgLocaliseNumber(run.texts[static_cast<size_t>(box)]);
    } else {
      run.values[static_cast<size_t>(box)] = static_cast<UINT2>(std::strtol(value.c_str(), nullptr, 10));
    }
  }
  return 0;
}
