// The texts of the Brushing Palette (see BrushPaletteText.h).
#include "graph/elements/BrushPaletteText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

std::string RowField(INT4 row) {
  char text[16];
  std::snprintf(text, sizeof text, "%7ld", static_cast<long>(row));
  return text;
}

// Right-aligned in width characters; a longer text is cut to the width and, when
// marked, ends in ">>" (as far as the width holds two characters).
std::string Fit(const std::string& text, INT4 width, bool markCut) {
  const size_t w = static_cast<size_t>(std::max(width, INT4{0}));
  if (text.size() <= w) return std::string(w - text.size(), ' ') + text;
  std::string cut = text.substr(0, w);
  if (markCut) cut.replace(w - std::min<size_t>(2, w), std::min<size_t>(2, w), std::string(std::min<size_t>(2, w), '>'));
  return cut;
}

}  // namespace

std::string mBrushPaletteLine(INT4 row, MBOOL showRows, const std::vector<BrushIdCell>& ids) {
  std::string line;
  if (showRows) {
    line = RowField(row);
    if (!ids.empty()) line += "  ";
  }
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) line += "  ";
    line += Fit(ids[i].text, ids[i].width, true);
  }
  if (!showRows) line += "\t\t\t" + RowField(row);
  return line;
}

std::string mBrushPaletteHeader(MBOOL showRows, const std::vector<BrushIdCell>& names) {
  std::string header = showRows ? "    Row  " : "";
  for (const BrushIdCell& name : names) header += Fit(name.text.substr(0, 9), name.width, false) + "  ";
  header.resize(header.size() >= 2 ? header.size() - 2 : 0);
  return header;
}

INT4 mBrushPaletteLineRow(const std::string& line, MBOOL showRows) {
  size_t from = 0;
  if (!showRows) {
    from = line.find('\t');
    if (from == std::string::npos) return 0;
  }
  return static_cast<INT4>(std::strtol(line.c_str() + from, nullptr, 10));
}
