// The line and marker attribute tools (see AttributeTools.h).
#include "graph/engine/tools/AttributeTools.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "graph/engine/EngineAssert.h"
#include "graph/engine/tools/GraphDrawing.h"

namespace {

// Sends line, marker and face attributes of the open segment to the drawing library, skipping
// requests that match the shared caches. A setter records the new value first and then passes it
// on, turned into the library's own form: a clamped index, a scaled size or a pattern string.
// Opening a segment or applying a style unsets the caches beforehand, so the next request gets
// through even if the value is the same. User options bypass the caches.
constexpr std::array<std::string_view, 8> kLinePatterns = {"----", "----", "- -", "....", "-.-.", "-..-..", "-...",
                                                           "-- --"};
constexpr std::array<std::string_view, 31> kMarkerSymbols = {
    ".  ", ".  ", "+  ", "*  ", "() ", "X  ", "(*)", "(.)", "(+)", "(X)", "(O)", "[] ", "[*]", "[.]", "[x]", "<> ",
    "<*>", "<.>", "<+>", "/\\ ", "/*\\", "/.\\", "|> ", "|*>", "|.>", "<| ", "<*|", "<.|", "\\/ ", "\\*/", "\\./"};

AttributeCaches& C() { return mAttributeCaches(); }

}  // namespace

std::string_view mLinePattern(INT4 type) {
  // Type 3 gives "....", while 0, 8 or -1 falls back to entry 0, the same solid "----" as type 1.
  return type >= 1 && type <= 7 ? kLinePatterns[static_cast<size_t>(type)] : kLinePatterns[0];
}

std::string_view mMarkerSymbol(INT4 type) {
  return type >= 1 && type <= 30 ? kMarkerSymbols[static_cast<size_t>(type)] : kMarkerSymbols[1];
}

void GSETCOLIDX(std::string_view kinds, INT4 index) {
  mGraphDrawing().setColorByIndex(kinds, index >= 0 && index <= 15 ? index : 1);
}

void GSETLCOLOR(INT4 colour) {
  if (colour == C().lineColour) return;
  // The cache keeps the colour as requested, not as clamped: 20 is stored as 20 though index 1 is
  // sent, so repeating 20 is skipped but a following 1 is sent again.
  C().lineColour = colour;
  GSETCOLIDX("lines, edges, face contrast", colour);
}

void GSETLWIDTH(double width) {
  if (width == C().lineWidth) return;
  C().lineWidth = width;
  // A width of 0.5 is cached as 0.5 but drawn with weight 1.0.
  const double weight = std::max(1.0, width);
  mGraphDrawing().setLineWeight(weight);
  mGraphDrawing().setEdgeWeight(weight);
}

void GSETLTYPE(INT4 type) {
  const INT4 previous = C().lineType;
  if (type == previous) return;
  C().lineType = type;
  GraphDrawing& d = mGraphDrawing();
  if (type == 0) {
    d.setVisibility("lines=off,edges=off");
    return;
  }
  // Type 0 switched visibility off, and a pattern alone would not bring the lines back.
  if (previous == 0) d.setVisibility("lines=on ,edges=on");
  d.setLinePattern(mLinePattern(type));
  d.setEdgePattern(mLinePattern(type));
}

void GSETMCOLOR(INT4 colour) {
  if (colour == C().markerColour) return;
  C().markerColour = colour;
  GSETCOLIDX("markers", colour);
}

void GSETMSIZE(double size) {
  if (size == C().markerSize) return;
  C().markerSize = size;
  mGraphDrawing().setMarkerSize(size * 0.421875);
}

void GSETMTYPE(INT4 type) {
  if (type == C().markerType) return;
  C().markerType = type;
  mGraphDrawing().setMarkerSymbol(mMarkerSymbol(type));
}

void GSETFILL(INT4 style, INT4 pattern) {
  INT4* cached = C().fill;
  if (style == cached[0] && pattern == cached[1]) return;
  static constexpr std::array<std::string_view, 9> kFacePatterns = {"",   "==", "||",   "##",  "//",
                                                                    "\\\\\\\\", "<><>", "::", "[][]"};
  // Checked before the cache is written, so a refused pattern leaves both the cache and the
  // drawing as they were.
  if ((style == 2 || style == 3) && (pattern < 1 || pattern > 8)) return mGraphAssert("GTOOLS", "330400");
  cached[0] = style;
  cached[1] = pattern;
  GraphDrawing& d = mGraphDrawing();
  if (style == 0 || style == 4) return d.setVisibility("faces = off");
  d.setVisibility("faces = on");
  if (style == 1)
    d.setFacePattern("solid");
  else if (style == 2 || style == 3)
    d.setFacePattern(kFacePatterns[static_cast<size_t>(pattern)]);
}

void GSETFCOLOR(INT4 colour) {
  // The colour shares the fill array but is compared separately, so GSETFILL neither reads nor
  // changes it.
  if (colour == C().fill[2]) return;
  C().fill[2] = colour;
  GSETCOLIDX("faces", colour);
}

void GUSEROPT(std::string_view name, INT4 value) {
  char field[16];
  // Right-aligned: 1 becomes eight blanks and the digit.
  std::snprintf(field, sizeof field, "%9d", static_cast<int>(value));
  mGraphDrawing().setUserOption(std::string(name) + " = " + field);
}

void GLDFILL(INT4 flag) { GUSEROPT("LDFill", flag); }
