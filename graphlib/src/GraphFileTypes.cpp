// The Save Graph As types and the file dialogs' filters (see GraphFileTypes.h).
#include "GraphFileTypes.h"

namespace {

// A row's place is its type number, and type 1 is treated as the graph file elsewhere, so the
// order must not change. Zero bits in the High Color rows leave the depth to the display.
constexpr GraphFileType kTypes[kGraphFileTypeCount] = {
    {"Quorvex Graph (*.QXG)", "*.qxg", ".qxg", 0, 0, 0},
    {"JPEG 24 bit color (*.JPG)", "*.jpg", ".jpg", 10, 24, 30},
    {"PNG Black & White (*.PNG)", "*.png", ".png", 75, 1, 0},
    {"PNG Color (*.PNG)", "*.png", ".png", 75, 4, 0},
    {"PNG High Color (*.PNG)", "*.png", ".png", 75, 0, 0},
    {"TIF Black & White (*.TIF)", "*.tif", ".tif", 3, 1, 0},
    {"TIF Color (*.TIF)", "*.tif", ".tif", 3, 24, 0},
    {"Windows BMP Black & White (*.BMP)", "*.bmp", ".bmp", 6, 1, 0},
    {"Windows BMP Color (*.BMP)", "*.bmp", ".bmp", 6, 4, 0},
    {"Windows BMP High Color (*.BMP)", "*.bmp", ".bmp", 6, 0, 0},
};

// The terminators are added as single characters, since appending a C string would stop short of
// them.
void AddPair(std::string& filter, const char* text, const char* pattern) {
  filter += text;
  filter += '\0';
  filter += pattern;
  filter += '\0';
}

}  // namespace

const GraphFileType* mGraphFileType(INT4 index) {
  return index >= 1 && index <= kGraphFileTypeCount ? &kTypes[index - 1] : nullptr;
}

std::string mGraphSaveFilter() {
  std::string filter;
  for (const GraphFileType& t : kTypes) AddPair(filter, t.text, t.pattern);
  // Together with the last pattern's terminator this makes the double null that ends a filter.
  filter += '\0';
  return filter;
}

std::string mGraphOpenFilter(bool withProjects) {
  std::string filter;
  AddPair(filter, "Quorvex Graph (*.QXG)", "*.qxg");
  if (withProjects) AddPair(filter, "Quorvex Project(*.QXJ)", "*.qxj");
  AddPair(filter, "All Files (*.*)", "*.*");
  filter += '\0';
  return filter;
}

INT4 mGraphHighColorBits(INT4 colors, bool png) {
  if (colors < 17) return 4;
  if (colors < 257) return 8;
  if (png) return 24;
  if (colors <= 65536) return 16;
  if (colors <= 16777216) return 24;
  return 32;
}

INT4 mGraphTypeBits(INT4 index, INT4 colors) {
  const GraphFileType* type = mGraphFileType(index);
  if (!type) return 0;
  // PNG High Color (type 5) on 65536 colours gets 24 bits, BMP High Color (type 10) gets 16.
  return type->bits ? type->bits : mGraphHighColorBits(colors, type->format == 75);
}

// Only the part after the last slash is searched: "C:\a.b\plot" as type 2 becomes
// "C:\a.b\plot.jpg", while "plot.v2" stays unchanged, as does a name whose extension belongs to
// another type.
std::string mGraphNameWithExtension(const std::string& name, INT4 index) {
  const GraphFileType* type = mGraphFileType(index);
  const size_t slash = name.find_last_of("\\/");
  const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  if (!type || file.find('.') != std::string::npos) return name;
  return name + type->extension;
}
