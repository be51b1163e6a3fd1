// Graph files: the shared pieces of the writer and the reader.
#pragma once

#include <string>
#include <vector>

#include "core.h"

namespace qd {

extern const char* const kGraphFileHeader;
const char* GraphFileTypeName(GeomType t);
std::string Quote(const std::string& s);
std::string GraphFileText(Segment* root, bool followReferences);
// Parses a whole graph file and merges it into the segment (made when missing;
// "" makes a new anonymous one); on any fault nothing is changed and `error`
// says what is wrong.
// allowedRoots, when given, are the absolute segments (lower case, no final "/")
// below which the file may place segments outside the one it is read into; a file
// naming any other outside segment is refused. headerOnly reads no more than the
// written segment's own attributes (the file's first records), which say what
// kind of graph it holds; the rest of the file is not checked then.
bool ReadGraphFileText(const std::string& text, const std::string& segment, std::string* error,
                       const std::vector<std::string>* allowedRoots = nullptr, bool headerOnly = false);
// Moves the written file over the target (replacing it); on failure the written
// file is removed and the target left as it was.
bool ReplaceFileWith(const std::string& written, const std::string& target);

}  // namespace qd
