// The words for the geometry types, in one table: the word the inquiry routines
// and messages give (GeomTypeName, core.h) and the word a graph file stores
// (GraphFileTypeName, metafile.h). They differ only for a light.
#pragma once

#include <span>

#include "core.h"

namespace qd {

struct GeomTypeWords {
  GeomType type;
  const char* name;      // "distant light"
  const char* fileName;  // "light"
};

// Every geometry type once, in the order of GeomType.
std::span<const GeomTypeWords> AllGeomTypeWords();

}  // namespace qd
