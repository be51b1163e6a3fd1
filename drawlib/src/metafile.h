// Graph files: the shared pieces of the writer and the reader.
#pragma once

#include <string>

#include "core.h"

namespace qd {

extern const char* const kGraphFileHeader;
const char* GraphFileTypeName(GeomType t);
std::string Quote(const std::string& s);
std::string GraphFileText(Segment* root, bool followReferences);
// Parses a whole graph file and merges it into the segment (made when missing;
// "" makes a new anonymous one); on any fault nothing is changed and `error`
// says what is wrong.
bool ReadGraphFileText(const std::string& text, const std::string& segment, std::string* error);

}  // namespace qd
