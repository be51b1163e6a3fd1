// The types of Save Graph As and the open dialog's filters: texts, patterns,
// extensions and how each image type is written.
#pragma once
#include <string>

#include "qvxtypes.h"

struct GraphFileType {
  const char* text;
  const char* pattern;
  const char* extension;
  INT4 format;  // the image format code; 0 for a graph file
  INT4 bits;    // bits per pixel; 0: by the display's colours
  INT4 quality;
};
inline constexpr INT4 kGraphFileTypeCount = 10;
// Type `index` (1-based), null outside 1..10.
const GraphFileType* mGraphFileType(INT4 index);
// The save filter: every text and pattern, each terminated, then a terminator.
std::string mGraphSaveFilter();
// The open filter; with the project pair when the host opens graphs of projects.
std::string mGraphOpenFilter(bool withProjects);
// The bits per pixel of the "High Color" types for a display of `colors` colours:
// PNG (png true) 4, 8 or 24; BMP 4, 8, 16, 24 or 32.
INT4 mGraphHighColorBits(INT4 colors, bool png);
// The bits per pixel type `index` is written with on a display of `colors` colours.
INT4 mGraphTypeBits(INT4 index, INT4 colors);
// The name with the type's extension appended when its file name has no ".".
std::string mGraphNameWithExtension(const std::string& name, INT4 index);
