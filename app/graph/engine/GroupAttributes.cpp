// The group attribute setters (see GroupAttributes.h).
#include "graph/engine/GroupAttributes.h"

#include <optional>

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tools/AttributeTools.h"

using namespace graphopt;

namespace {

// Value j of the list for group k: nothing without a list; j = k, cycling in mode
// 1 when k passes the count. In mode 0 the caller takes the default instead.
std::optional<double> Pick(const AttrList& list, INT4 k, INT4 mode, const double* W) {
  if (list.count <= 0) return std::nullopt;
  INT4 j = k;
  if (k > list.count) {
    if (mode != 1) return 0.0;  // beyond the list without cycling: the default follows
    j = k % list.count;
    if (j == 0) j = list.count;
  }
  if (j < 1) j = 1;
  return W[list.position + j];
}

INT4 Int(double v) { return static_cast<INT4>(v); }

// The drawing library's marker types for the user's types 1 to 5.
constexpr INT4 kMarkerMap[6] = {0, 4, 2, 5, 3, 1};

}  // namespace

INT4 GCONNATTR(INT4 k, INT4 mode, const double* W) {
  GraphOptionState& s = mGraphOptions();
  const DefaultAttributes& d = s.defaults;
  const AttributeLimits& l = s.limits;
  LineAttrOptions& o = s.lineAttr;
  INT4 bits = 0;
  if (const auto v = Pick(o.type, k, mode, W)) {
    INT4 t = mode == 0 ? d.lineType : Int(*v);
    if (t == 0) {
      o.currentLineType = 0;
      return bits;
    }
    if (t < 1 || t > l.highestLineType) t = d.lineType;
    GSETLTYPE(t);
    o.currentLineType = t;
    bits += 1;
  }
  if (const auto v = Pick(o.colour, k, mode, W)) {
    INT4 c = Int(*v);
    if (mode == 0 || c < 0 || c > l.highestColour) c = d.lineColour;
    GSETLCOLOR(c);
    bits += 4;
  }
  if (const auto v = Pick(o.size, k, mode, W)) {
    double w = *v;
    if (mode == 0 || !(w > 0.0)) w = d.lineWidth;
    GSETLWIDTH(w);
    bits += 2;
  }
  return bits;
}

INT4 GSYMBATTR(INT4 k, INT4 mode, const double* W) {
  GraphOptionState& s = mGraphOptions();
  const DefaultAttributes& d = s.defaults;
  const AttributeLimits& l = s.limits;
  SymbolAttrOptions& o = s.symbolAttr;
  INT4 bits = 0;
  if (const auto v = Pick(o.type, k, mode, W)) {
    INT4 t = Int(*v);
    if (t == 0 && (mode == 1 || k <= o.type.count)) {
      o.currentMarkerType = 0;
      return bits;
    }
    if (mode == 0 || t < 1 || t > l.highestMarkerType)
      t = d.markerType;
    else if (t <= 5)
      t = kMarkerMap[t];
    if (t < l.lowestMarkerType || t > l.highestMarkerType) t = d.markerType;
    GSETMTYPE(t);
    o.currentMarkerType = t;
    bits += 8;
  }
  if (const auto v = Pick(o.colour, k, mode, W)) {
    INT4 c = Int(*v);
    if (mode == 0 || c < 0 || c > l.highestColour) c = d.markerColour;
    GSETMCOLOR(c);
    bits += 32;
  }
  if (const auto v = Pick(o.size, k, mode, W)) {
    double size = *v;
    if (mode == 0 || !(size > 0.0)) size = d.markerSize;
    GSETMSIZE(size);
    bits += 16;
  }
  return bits;
}
