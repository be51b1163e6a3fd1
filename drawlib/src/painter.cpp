// Dashes, hatches, marker symbols and text in device pixels (see painter.h).
#include "painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qd {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Dash patterns as on/off lengths in units of the line's pixel width (at least
// one pixel); code 1 (solid) has none.
struct Dashes {
  // Even in every row: Stroke draws the elements with an even index and wraps by this count, so an
  // odd count would make a dash and a gap swap places at each wrap.
  int count;
  float length[8];
};
// Stroke reads row pattern - 1, so the order of the rows is the meaning of the codes.
const Dashes kDashes[] = {
    {0, {}},                              // "---"
    {2, {8, 4}},                          // "- -"
    {2, {2, 3}},                          // "..."
    {4, {8, 3, 2, 3}},                    // "-.-"
    {6, {8, 3, 2, 3, 2, 3}},              // "-.."
    {8, {8, 3, 2, 3, 2, 3, 2, 3}},        // "-..."
    {2, {16, 6}},                         // "-- --"
};

// The marker symbols as one table: an outline shape, whether it is filled, and
// what is drawn inside (or alone, for the shapeless ones).
enum Shape : uint8_t { kNone, kCircle, kSquare, kDiamond, kTriUp, kTriRight, kTriLeft, kTriDown };
enum Deco : uint8_t { kNoDeco, kDot, kPlus, kCross, kStar, kInner, kPoint };
struct Symbol {
  Shape shape;
  bool filled;
  Deco deco;
};
// Marker reads entry code - 1, and its range check of 1 to 30 must match the size of this table.
// Code 6, for example, is the filled circle.
const Symbol kSymbols[30] = {
    {kCircle, false, kNoDeco},  {kNone, false, kPlus},      {kNone, false, kCross},
    {kNone, false, kStar},      {kNone, false, kPoint},     {kCircle, true, kNoDeco},
    {kCircle, false, kDot},     {kCircle, false, kPlus},    {kCircle, false, kCross},
    {kCircle, false, kInner},   {kSquare, false, kNoDeco},  {kSquare, true, kNoDeco},
    {kSquare, false, kDot},     {kSquare, false, kCross},   {kDiamond, false, kNoDeco},
    {kDiamond, true, kNoDeco},  {kDiamond, false, kDot},    {kDiamond, false, kPlus},
    {kTriUp, false, kNoDeco},   {kTriUp, true, kNoDeco},    {kTriUp, false, kDot},
    {kTriRight, false, kNoDeco}, {kTriRight, true, kNoDeco}, {kTriRight, false, kDot},
    {kTriLeft, false, kNoDeco}, {kTriLeft, true, kNoDeco},  {kTriLeft, false, kDot},
    {kTriDown, false, kNoDeco}, {kTriDown, true, kNoDeco},  {kTriDown, false, kDot}};

// Shape outlines on the unit radius, y up.
void ShapeOutline(Shape s, float r, PointF c, std::vector<PointF>* out) {
  out->clear();
  auto add = [&](double x, double y) {
    out->push_back({static_cast<float>(c.x + x * r), static_cast<float>(c.y - y * r)});
  };
  // Puts the triangle corners on the unit circle: for (-h, -0.5) the squares are 0.75 + 0.25 = 1.
  const double h = std::sqrt(3.0) / 2;
  switch (s) {
    case kCircle: {
      // Unit circles by point count, made once: a plot draws one per point.
      static const std::vector<std::vector<PointF>> kCircles = [] {
        // Sized 129 so that the point count is the index itself. Entries 0 to 7 stay empty, and
        // the clamp at the lookup keeps clear of them.
        std::vector<std::vector<PointF>> all(129);
        for (int n = 8; n <= 128; ++n)
          for (int i = 0; i < n; ++i)
            all[n].push_back({static_cast<float>(std::cos(2 * kPi * i / n)), static_cast<float>(std::sin(2 * kPi * i / n))});
        return all;
      }();
      // About three points per pixel of radius: a radius of 10 takes the circle of 30 points, one
      // of 2 the minimum of 8.
      for (const PointF& u : kCircles[std::clamp(static_cast<int>(r * 3), 8, 128)]) add(u.x, u.y);
      break;
    }
    case kSquare: add(-1, -1), add(1, -1), add(1, 1), add(-1, 1); break;
    case kDiamond: add(0, -1), add(1, 0), add(0, 1), add(-1, 0); break;
    case kTriUp: add(0, 1), add(-h, -0.5), add(h, -0.5); break;
    case kTriDown: add(0, -1), add(h, 0.5), add(-h, 0.5); break;
    case kTriRight: add(1, 0), add(-0.5, h), add(-0.5, -h); break;
    case kTriLeft: add(-1, 0), add(0.5, -h), add(0.5, h); break;
    case kNone: break;
  }
}

// Where the hatch lines of a family meet the polygon, as spans along the line.
void HatchFamily(Canvas& canvas, const PointF* p, size_t n, double dx, double dy, double spacing,
                 Rgb color) {
  // With a unit direction the normal is a unit vector too, so spacing is the true distance between
  // lines in pixels, for diagonals as well.
  double len = std::sqrt(dx * dx + dy * dy);
  dx /= len, dy /= len;
  double nx = -dy, ny = dx;  // the family's normal
  double tmin = 1e300, tmax = -1e300;
  for (size_t i = 0; i < n; ++i) {
    double t = nx * p[i].x + ny * p[i].y;
    tmin = std::min(tmin, t), tmax = std::max(tmax, t);
  }
  // Lines through pixel centres, anchored at the device origin so that the
  // hatches of neighbouring shapes line up.
  double offset = 0.5 * (nx + ny);
  std::vector<double> cuts;
  for (double k = std::ceil((tmin - offset) / spacing); k * spacing + offset <= tmax; ++k) {
    double c = k * spacing + offset;
    cuts.clear();
    for (size_t i = 0; i < n; ++i) {
      const PointF& a = p[i];
      const PointF& b = p[(i + 1) % n];
      double da = nx * a.x + ny * a.y - c, db = nx * b.x + ny * b.y - c;
      // A corner exactly on the line counts as being on the positive side. Each closed outline
      // therefore gives an even number of cuts, and an edge lying along the line is skipped, which
      // also keeps da - db from being zero below.
      if ((da < 0) == (db < 0)) continue;
      double t = da / (da - db);
      double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
      cuts.push_back(dx * x + dy * y);
    }
    std::sort(cuts.begin(), cuts.end());
    // Sorted cuts pair up as entry and exit, so a concave polygon keeps its gaps: cuts at 2, 5, 9
    // and 12 draw 2 to 5 and 9 to 12.
    for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
      PointF from{static_cast<float>(nx * c + dx * cuts[i]), static_cast<float>(ny * c + dy * cuts[i])};
      PointF to{static_cast<float>(nx * c + dx * cuts[i + 1]), static_cast<float>(ny * c + dy * cuts[i + 1])};
      canvas.Line(from, to, 1, color);
    }
  }
}

// Nonzero winding test: of the edges that cross the height y, those to the right of x add 1 or
// subtract 1 by their direction, and a sum other than zero means inside.
bool Inside(const PointF* p, size_t n, double x, double y) {
  int winding = 0;
  for (size_t i = 0; i < n; ++i) {
    const PointF& a = p[i];
    const PointF& b = p[(i + 1) % n];
    // Horizontal edges never pass this test, so the division by b.y - a.y is never by zero; a
    // corner at height y is counted for one side only.
    if ((a.y <= y) == (b.y <= y)) continue;
    double cx = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (cx > x) winding += b.y > a.y ? 1 : -1;
  }
  return winding != 0;
}

// Fills the unit square centred on (x, y); a centre such as (3.5, 7.5) covers exactly one device
// pixel.
void Pixel(Canvas& canvas, float x, float y, Rgb color) {
  PointF sq[4] = {{x - 0.5f, y - 0.5f}, {x + 0.5f, y - 0.5f}, {x + 0.5f, y + 0.5f}, {x - 0.5f, y + 0.5f}};
  canvas.FillPolygon(sq, 4, color);
}

}  // namespace

// When side is given, it is called with the index of a piece just before that piece is drawn. A
// dashed line skips pieces of zero or non-finite length without calling it; a solid one calls it
// for every piece.
void Painter::Stroke(const PointF* p, size_t n, bool closed, float weight, uint8_t pattern, Rgb color,
                     const std::function<void(size_t)>* side) {
  if (n < 2) return;
  float width = std::max(weight, 0.0f) * unit_;
  if (width < 1) width = 1;
  size_t pieces = closed ? n : n - 1;
  // Codes outside 1 to 7 fall back to the solid line.
  const Dashes& d = kDashes[(pattern >= 1 && pattern <= 7) ? pattern - 1 : 0];
  if (d.count == 0) {
    for (size_t i = 0; i < pieces; ++i) {
      if (side) (*side)(i);
      canvas_.Line(p[i], p[(i + 1) % n], width, color);
    }
    return;
  }
  // Walk the path, carrying the position in the pattern across the corners.
  float scale = std::max(width, 1.0f);
  int element = 0;
  // What remains of the current dash or gap. With pattern 2 at width 2 the dash is 16 and the gap
  // 8: a first piece of 20 draws 16 and uses 4 of the gap, so the next piece starts with the other
  // 4.
  float left = d.length[0] * scale;
  for (size_t i = 0; i < pieces; ++i) {
    PointF a = p[i], b = p[(i + 1) % n];
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    // Negated so that a NaN length is skipped as well.
    if (!(len > 0) || !std::isfinite(len)) continue;
    // Positions below are fractions at / len, so a shortened length still covers the whole piece,
    // with its dashes stretched.
    if (len > 1e6) len = 1e6;  // a stray coordinate cannot make the loop endless
    if (side) (*side)(i);
    double at = 0;
    while (at < len) {
      double step = std::min<double>(left, len - at);
      if ((element & 1) == 0) {
        PointF from{static_cast<float>(a.x + dx * at / len), static_cast<float>(a.y + dy * at / len)};
        PointF to{static_cast<float>(a.x + dx * (at + step) / len), static_cast<float>(a.y + dy * (at + step) / len)};
        canvas_.Line(from, to, width, color);
      }
      at += step;
      left -= static_cast<float>(step);
      // The tolerance absorbs rounding in the float remainder, which could otherwise leave a tiny
      // extra step before the pattern moves on.
      if (left <= 1e-4f) {
        element = (element + 1) % d.count;
        left = d.length[element] * scale;
      }
    }
  }
}

void Painter::Hatch(const PointF* p, size_t n, uint8_t pattern, Rgb color) {
  if (n < 3) return;
  // The spacing grows with unit_ but never drops below 8 pixels. Device y runs downwards, so
  // direction (1, -1) in the cases below rises to the right.
  double s = 8 * std::max(1.0f, unit_);
  switch (pattern) {
    case 2: HatchFamily(canvas_, p, n, 1, -1, s, color); break;                 // "/"
    case 3: HatchFamily(canvas_, p, n, 1, 1, s, color); break;                  // "\"
    case 4: HatchFamily(canvas_, p, n, 1, -1, s, color), HatchFamily(canvas_, p, n, 1, 1, s, color); break;
    case 5: HatchFamily(canvas_, p, n, 1, 0, s, color); break;                  // "="
    case 6: HatchFamily(canvas_, p, n, 0, 1, s, color); break;                  // "|"
    case 7: HatchFamily(canvas_, p, n, 1, 0, s, color), HatchFamily(canvas_, p, n, 0, 1, s, color); break;
    case 9: HatchFamily(canvas_, p, n, 1, 0, 2 * s, color), HatchFamily(canvas_, p, n, 0, 1, 2 * s, color); break;
    case 8: {  // ":" dots on a grid of half the spacing
      float minx = p[0].x, maxx = p[0].x, miny = p[0].y, maxy = p[0].y;
      for (size_t i = 1; i < n; ++i) {
        minx = std::min(minx, p[i].x), maxx = std::max(maxx, p[i].x);
        miny = std::min(miny, p[i].y), maxy = std::max(maxy, p[i].y);
      }
      double g = s / 2;
      // At the smallest spacing g is 4, so the limit is reached by a bounding box of 8000 by 8000
      // pixels; past it no dots are drawn.
      if ((maxx - minx) / g * (maxy - miny) / g > 4e6) break;  // beyond any device
      // Starting at multiples of g from the device origin, not at the shape's own corner, makes
      // the dots of adjoining shapes fall on one grid.
      for (double y = std::ceil(miny / g) * g; y <= maxy; y += g)
        for (double x = std::ceil(minx / g) * g; x <= maxx; x += g)
          if (Inside(p, n, x + 0.5, y + 0.5)) Pixel(canvas_, static_cast<float>(x + 0.5), static_cast<float>(y + 0.5), color);
      break;
    }
    default: break;
  }
}

void Painter::Marker(PointF c, float diameter, uint8_t code, Rgb color) {
  if (code < 1 || code > 30 || !std::isfinite(c.x) || !std::isfinite(c.y)) return;
  const Symbol& sym = kSymbols[code - 1];
  float r = diameter / 2;
  // Below a diameter of 2 pixels every symbol becomes a single pixel; the point symbol is one at
  // any size.
  if (sym.deco == kPoint || r < 1) return Pixel(canvas_, c.x, c.y, color);
  if (sym.shape != kNone) {
    // The outline has to be drawn before the decoration, because the dot and inner circle cases
    // reuse scratch_ for their own outlines.
    ShapeOutline(sym.shape, r, c, &scratch_);
    if (sym.filled) canvas_.FillPolygon(scratch_.data(), scratch_.size(), color);
    else Stroke(scratch_.data(), scratch_.size(), true, 1, 1, color);
  }
  // Bars inside a shape reach 0.6 of its radius to stay clear of the outline; a symbol without a
  // shape uses the full radius.
  float inner = sym.shape == kNone ? r : r * 0.6f;
  auto bar = [&](double x0, double y0, double x1, double y1) {
    canvas_.Line({static_cast<float>(c.x + x0 * inner), static_cast<float>(c.y - y0 * inner)},
                 {static_cast<float>(c.x + x1 * inner), static_cast<float>(c.y - y1 * inner)}, unit_, color);
  };
  // Diagonal bars end at (d, d), at distance 1 from the centre, so they are as long as the upright
  // ones.
  const double d = std::sqrt(0.5);
  switch (sym.deco) {
    case kDot: {
      // The dot has 15% of the radius, so up to a radius of about 3.3 the 0.5 floor applies and
      // one pixel stands for it.
      float dr = std::max(r * 0.15f, 0.5f);
      if (dr <= 0.5f) return Pixel(canvas_, c.x, c.y, color);
      ShapeOutline(kCircle, dr, c, &scratch_);
      canvas_.FillPolygon(scratch_.data(), scratch_.size(), color);
      break;
    }
    case kPlus: bar(-1, 0, 1, 0), bar(0, -1, 0, 1); break;
    case kCross: bar(-d, -d, d, d), bar(-d, d, d, -d); break;
    case kStar: bar(-1, 0, 1, 0), bar(0, -1, 0, 1), bar(-d, -d, d, d), bar(-d, d, d, -d); break;
    case kInner:
      ShapeOutline(kCircle, r * 0.5f, c, &scratch_);
      Stroke(scratch_.data(), scratch_.size(), true, 1, 1, color);
      break;
    default: break;
  }
}

void Painter::StrokeText(const TextRun& run) {
  // Glyphs are laid out on a grid whose unit is a sixth of the capital height, so a y of 6 is the
  // top of a capital.
  float unit = run.em * kStrokeCap / 6;
  float width = std::max(1.0f, run.em / 24);
  // The sines are negated because device y runs downwards: at a quarter turn the baseline
  // direction is (0, -1), up the screen, and the letter tops point left.
  float cx = std::cos(run.angle), sx = -std::sin(run.angle);  // along the baseline
  float ux = -std::sin(run.angle), uy = -std::cos(run.angle);  // towards the top
  for (size_t i = 0; i < run.text.size(); ++i) {
    const char* g = StrokeGlyph(run.text[i]);
    float base = static_cast<float>(i) * kStrokeAdvance;
    // A digit stands for itself; 'y' and 'z' give -1 and -2, which as a height lie below the
    // baseline.
    auto coord = [](char ch) { return ch == 'y' ? -1.0f : ch == 'z' ? -2.0f : static_cast<float>(ch - '0'); };
    PointF prev{0, 0};
    bool have = false;
    // Characters are read in pairs, x then y, each joined to the one before, and a space lifts the
    // pen: "0006" draws one line from (0, 0) to (0, 6).
    for (const char* q = g; *q;) {
      if (*q == ' ') {
        have = false;
        ++q;
        continue;
      }
      // A lone last character ends the glyph; stepping on by two would pass the terminator.
      if (!q[1]) break;
      float gx = (base + coord(q[0])) * unit, gy = coord(q[1]) * unit;
      q += 2;
      PointF pt{run.origin.x + cx * gx + ux * gy, run.origin.y + sx * gx + uy * gy};
      if (have) canvas_.Line(prev, pt, width, run.color);
      prev = pt;
      have = true;
    }
  }
}

float StrokeTextWidth(size_t chars, float em) {
  // The last character counts without 1.5 units of its advance. Empty text is handled apart, as
  // the formula would give it a negative width.
  return chars == 0 ? 0 : (static_cast<float>(chars) * kStrokeAdvance - 1.5f) * em * kStrokeCap / 6;
}

PointF TextOrigin(float width, float em, float angle, PointF anchor, char h, char v) {
  // The alignment places the box the text covers on the screen (from its baseline
  // to its capitals, turned with the text) at the anchor: "<" its left side, ">"
  // its right, "v" its bottom, "^" its top, otherwise its centre. Unturned, that
  // is the text's own start or end and its baseline or capitals.
  float cap = em * kStrokeCap;
  float cx = std::cos(angle), sx = -std::sin(angle);  // along the text
  float ux = -std::sin(angle), uy = -std::cos(angle);  // up the letters
  // The corners of the box from the origin: along 0 or width, up 0 or cap.
  float left = 0, right = 0, top = 0, bottom = 0;
  for (float a : {0.0f, width})
    for (float u : {0.0f, cap}) {
      float x = cx * a + ux * u, y = sx * a + uy * u;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  // Unturned text of width 40 and capital height 10 has left 0, right 40, top -10 and bottom 0, so
  // ">" with "^" puts the origin 40 left of the anchor and 10 below it.
  float dx = h == '<' ? left : h == '>' ? right : (left + right) / 2;
  float dy = v == 'v' ? bottom : v == '^' ? top : (top + bottom) / 2;
  return {anchor.x - dx, anchor.y - dy};
}

void Painter::Text(TextRun run, PointF anchor, char h, char v, bool strokeFont) {
  float width = 0;
  // If the canvas cannot measure the text, the stroke font is used for both measuring and drawing,
  // so that the width fits the letters drawn. The width must be known before the origin can be
  // placed.
  if (strokeFont || !canvas_.TextWidth(run, &width)) {
    strokeFont = true;
    width = StrokeTextWidth(run.text.size(), run.em);
  }
  run.origin = TextOrigin(width, run.em, run.angle, anchor, h, v);
  if (strokeFont || !canvas_.Text(run)) StrokeText(run);
}

}  // namespace qd
