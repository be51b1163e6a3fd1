// Segment patterns and the listings (segment, contents and open-segment
// searches), each a snapshot taken when it begins.
#pragma once

#include <string>
#include <vector>

#include "core.h"

namespace qd {

// Segments matching a pattern ("*" within one level, "..." any number of levels),
// in tree order, each once. Reports nothing; an undefined alias matches nothing.
std::vector<Segment*> MatchSegments(const std::string& pattern);
// How many segments MatchSegments gives, without the list: a plot's thousands of
// numbered children are counted from the counts their owner keeps.
int CountMatchingSegments(const std::string& pattern);
// Geometry kinds ("geometry", "text", "polygons", "markers" ...) as GeomType bits.
bool GeometryKindMask(const std::string& kind, uint32_t* mask);
void ResetSearches();

}  // namespace qd
