// The words for the geometry types (geom_names.h).
#include "geom_names.h"

#include <iterator>

#include "metafile.h"

namespace qd {
namespace {

// Finds the words for a geometry type by using its numeric value as the row index of one constant
// table, with the row order checked at compile time.
constexpr GeomTypeWords kWords[] = {
    {GeomType::Marker, "marker", "marker"},       {GeomType::Line, "line", "line"},
    {GeomType::Text, "text", "text"},             {GeomType::Polyline, "polyline", "polyline"},
    {GeomType::Polygon, "polygon", "polygon"},    {GeomType::Ellipse, "ellipse", "ellipse"},
    {GeomType::Mesh, "mesh", "mesh"},             {GeomType::Light, "distant light", "light"}};

constexpr bool InGeomTypeOrder() {
  for (size_t i = 0; i < std::size(kWords); ++i)
    if (static_cast<size_t>(kWords[i].type) != i) return false;
  return true;
}
// A type added after Light would pass this check without a row and get empty names, so the check
// must name the last type.
static_assert(InGeomTypeOrder() && std::size(kWords) == static_cast<size_t>(GeomType::Light) + 1,
              "one row per geometry type, indexed by the type");

// A value past the last row gives null, which both name functions turn into an empty string.
const GeomTypeWords* WordsOf(GeomType t) {
  size_t i = static_cast<size_t>(t);
  return i < std::size(kWords) ? &kWords[i] : nullptr;
}

}  // namespace

std::span<const GeomTypeWords> AllGeomTypeWords() { return kWords; }

const char* GeomTypeName(GeomType t) {
  const GeomTypeWords* w = WordsOf(t);
  return w ? w->name : "";
}

const char* GraphFileTypeName(GeomType t) {
  const GeomTypeWords* w = WordsOf(t);
  return w ? w->fileName : "";
}

}  // namespace qd
