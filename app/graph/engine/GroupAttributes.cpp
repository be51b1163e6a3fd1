// The group attribute setters (see GroupAttributes.h).
#include "graph/engine/GroupAttributes.h"

#include <optional>

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/TextTools.h"

using namespace graphopt;

namespace {

// Value j of the list for group k: nothing without a list; j = k, cycling in mode
// 1 when k passes the count. In mode 0 the caller takes the default instead.
std::optional<double> Pick(const AttrList& list, INT4 k, INT4 mode, const double* W) {
  // An empty result makes the setters skip the attribute and leave its bit out, except where they
  // have an else branch.
  if (list.count <= 0) return std::nullopt;
  INT4 j = k;
  if (k > list.count) {
    if (mode != 1) return 0.0;  // beyond the list without cycling: the default follows
    // With 3 values, group 7 takes value 1; group 6 gives remainder 0, which stands for the last
    // value, 3.
    j = k % list.count;
    if (j == 0) j = list.count;
  }
  if (j < 1) j = 1;
  // The values are counted from 1, so position is the index just before the list's first value in
  // W. A group number below 1 has been raised to 1.
  return W[list.position + j];
}

INT4 Int(double v) { return static_cast<INT4>(v); }

// The drawing library's marker types for the user's types 1 to 5.
constexpr INT4 kMarkerMap[6] = {0, 4, 2, 5, 3, 1};

}  // namespace

// Sets the line attributes of group k and returns which were set: 1 for the type, 2 for the width,
// 4 for the colour. Type and width together give 3.
INT4 GCONNATTR(INT4 k, INT4 mode, const double* W) {
  GraphOptionState& s = mGraphOptions();
  const DefaultAttributes& d = s.defaults;
  const AttributeLimits& l = s.limits;
  LineAttrOptions& o = s.lineAttr;
  INT4 bits = 0;
  if (const auto v = Pick(o.type, k, mode, W)) {
    INT4 t = mode == 0 ? d.lineType : Int(*v);
    // Type 0 means no line, so colour and width are not set and no bits are returned.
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
    // The negated test sends zero, negative and NaN widths to the default.
    if (mode == 0 || !(w > 0.0)) w = d.lineWidth;
    GSETLWIDTH(w);
    bits += 2;
  }
  return bits;
}

// Sets the marker attributes of group k, with bits 8 for the type, 16 for the size and 32 for the
// colour. A marker type of 0 ends it early with no bits.
INT4 GSYMBATTR(INT4 k, INT4 mode, const double* W) {
  GraphOptionState& s = mGraphOptions();
  const DefaultAttributes& d = s.defaults;
  const AttributeLimits& l = s.limits;
  SymbolAttrOptions& o = s.symbolAttr;
  INT4 bits = 0;
  if (const auto v = Pick(o.type, k, mode, W)) {
    INT4 t = Int(*v);
    // A 0 hides the symbol only when it really comes from the list. In mode 0 beyond the list, the
    // 0 is Pick's placeholder and must lead to the default type.
    if (t == 0 && (mode == 1 || k <= o.type.count)) {
      o.currentMarkerType = 0;
      return bits;
    }
    if (mode == 0 || t < 1 || t > l.highestMarkerType)
      t = d.markerType;
    else if (t <= 5)
      t = kMarkerMap[t];
    // Checked again because the map may have changed the number: the user's type 1 has become 4
    // and type 5 has become 1. Types above 5 arrive unmapped.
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

// Sets the fill and the edge of group k; the edge goes through the same line setters as a
// connection line. Bits 2048 and 4096 come together for the fill, 8192 for its colour, and 1, 2
// and 4 for the edge as in GCONNATTR.
INT4 GAREAATTR(INT4 k, INT4 mode, const double* W) {
  GRSTCONN();
  GraphOptionState& s = mGraphOptions();
  const DefaultAttributes& d = s.defaults;
  const AttributeLimits& l = s.limits;
  FillAttrOptions& o = s.fillAttr;
  LineAttrOptions& line = s.lineAttr;
  // The hatch patterns of fill types 2 to 9.
  static constexpr INT4 kHatchMap[10] = {0, 0, 4, 5, 6, 1, 2, 3, 7, 8};
  INT4 bits = 0;
  // Without a fill type list, the type kept from before takes part in the visibility test at the
  // end.
  INT4 fillType = o.currentFillType;
  if (const auto v = Pick(o.fillType, k, mode, W)) {
    const bool beyond = k > o.fillType.count;
    INT4 t = Int(*v), style = 1, hatch = 0;
    if (mode == 0) {
      // Solid; the fill type kept is the list's, or the default beyond the list.
      if (beyond) t = d.fillDefault1;
    } else if (t == 0) {
      style = 4;  // hollow
    } else if (t < 0 || t > l.highestFillType) {
      style = d.fillDefault2;
      hatch = d.fillDefault1;
    } else if (t >= 2) {
      style = 3;
      // Type 2 takes pattern 4 and type 9 takes pattern 8. The map ends at 9, so highestFillType
      // must not exceed that.
      hatch = kHatchMap[t];
    }
    GSETFILL(style, hatch);
    o.currentFillType = fillType = t;
    bits += 2048 + 4096;
  }
  if (const auto v = Pick(o.fillColour, k, mode, W)) {
    INT4 c = Int(*v);
    const bool byDefault = mode == 0 || c < 0 || c > l.highestColour;
    if (byDefault) c = d.fillColour;
    // The flag is 1 when the fill colour is the default, whether through mode 0, a value out of
    // range or, in the else branch, no list.
    GLDFILL(byDefault ? 1 : 0);
    GSETFCOLOR(c);
    bits += 8192;
  } else {
    GLDFILL(1);
  }
  if (const auto v = Pick(o.edgeType, k, mode, W)) {
    INT4 t = Int(*v);
    if (mode == 0 || t < 0 || t > l.highestLineType) t = d.lineType;
    GSETLTYPE(t);
    o.currentEdgeType = t;
    // The edge has just replaced the line type in the line setters, so the record of the current
    // line type must follow it.
    line.currentLineType = t;
    bits += 1;
  }
  if (const auto v = Pick(o.edgeColour, k, mode, W)) {
    INT4 c = Int(*v);
    if (mode == 0 || c < 0 || c > l.highestColour) c = d.edgeColour;
    GSETLCOLOR(c);
    bits += 4;
  }
  if (const auto v = Pick(o.edgeSize, k, mode, W)) {
    double w = *v;
    if (mode == 0 || !(w > 0.0)) w = d.edgeSize;
    GSETLWIDTH(w);
    bits += 2;
  }
  // The setters above have already run; clearing the bits and both current types is what tells the
  // caller that nothing is to be drawn.
  if (fillType == 0 && o.currentEdgeType == 0) {  // nothing of the area is visible
    o.currentFillType = 0;
    line.currentLineType = 0;
    bits = 0;
  }
  return bits;
}

// Sets the font, colour, size, direction and placement of group k's labels. Bits report only the
// font (64), the precision (128) and the colour (1024); the rest is set without a bit.
INT4 GLABELATTR(INT4 k, INT4 mode, const double* W) {
  GraphOptionState& s = mGraphOptions();
  const DefaultAttributes& d = s.defaults;
  const AttributeLimits& l = s.limits;
  LabelOptions& o = s.label;
  INT4 bits = 0;
  const bool ownPrecision = o.precision != d.labelPrecision;
  if (const auto v = Pick(o.font, k, mode, W)) {
    INT4 f = Int(*v);
    if (mode == 0 || f < 0 || f > l.highestFont) f = d.labelFont;
    // Font 0 suppresses the label, so the remaining attributes are left alone and even the
    // precision bit is not returned.
    if (f == 0) {
      o.currentFont = 0;
      return bits;
    }
    GSETTFACE(f, o.precision);
    o.currentFont = f;
    // Unlike the colour bit, this one is given only when the font differs from the default.
    if (f != d.labelFont) bits += 64;
  } else {
    GSETTFACE(d.labelFont, o.precision);
    o.currentFont = d.labelFont;
  }
  if (ownPrecision) bits += 128;
  if (const auto v = Pick(o.colour, k, mode, W)) {
    INT4 c = Int(*v);
    if (mode == 0 || c < 0 || c > l.highestColour) c = d.labelColour;
    GSETTCOLOR(c);
    bits += 1024;
  }
  double size = d.labelSize;
  // The size is set even without a list, starting from the default. A listed size of 2 with a
  // factor of 1.5 gives 3, and that scaled size is also kept for the tick labels' use.
  if (const auto v = Pick(o.size, k, mode, W); v && mode != 0 && *v > 0.0) size = *v;
  size *= d.labelSizeFactor;
  GSETTSIZE(size);
  s.tick.currentLabelSize = size;
  if (o.angle[0] != kMissingValue && o.angle[1] != kMissingValue) mSetTextDirection(o.angle[0], o.angle[1]);
  // Both placement values must differ from -9, which marks one not given; otherwise the pair -1
  // and 0 is passed.
  const bool placed = o.placement[0] != -9 && o.placement[1] != -9;
  GSETTFONT(placed ? o.placement[0] : -1, placed ? o.placement[1] : 0);
  return bits;
}
