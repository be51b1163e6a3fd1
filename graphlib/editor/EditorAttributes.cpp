// Attribute records of the editor's objects (see EditorAttributes.h).
#define QVX_MODULE "GEAttrib"  // the source name the base library's assertions show
#include "editor/EditorAttributes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GraphLibraryState.h"
#include "HostCalls.h"
#include "editor/EditorBook.h"
#include "editor/EditorColors.h"
#include "qvxbase.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

namespace {
// A symbol's position is the index kept in the records, so reordering changes what stored indices
// mean. An array with fewer texts than its declared size would end in null pointers, which IndexIn
// would hand to strcmp.
constexpr const char* kMarkers[MAX_MARKER_INDEX] = {
    "o",   "+",   "x",   "*",   ".",   "@",   "(.)", "(+)", "(x)", "(())", "[]",  "[*]", "[.]", "[x]", "<>",
    "<*>", "<.>", "<+>", "/\\", "/*\\", "/.\\", "|>", "|*>", "|.>", "<|",   "<*|", "<.|", "\\/", "\\*/", "\\./"};
// Positions 0 and 1 have fixed meanings elsewhere: 0 hides the faces and 1 counts as solid fill.
constexpr const char* kFills[MAX_FILL_INDEX] = {"none", "solid", "/", "\\", "<>", "=", "|", "#", ":", "[]"};
constexpr const char* kLines[MAX_LINE_INDEX] = {"none", "---", "- -", "...", "-.-", "-..", "-...", "-- --"};
constexpr const char* kFonts[kBuiltInFonts] = {"times new roman", "arial", "courier new", "symbol", "wingdings"};
// Appended to a font's name on writing and cut off again on reading.
constexpr char kFontSuffix[] = "-GDI-VECTOR";

// The match is exact and case-sensitive; -1 means the text is not in the table.
INT2 IndexIn(const char* const* table, INT2 count, const char* text) {
  for (INT2 i = 0; i < count; ++i)
    if (std::strcmp(table[i], text) == 0) return i;
  return -1;
}

// The index of a shown text, after the assertion 0 when the table lacks it.
INT2 Lookup(const char* const* table, INT2 count, const char* text, const char* assertion) {
  const INT2 i = IndexIn(table, count, text);
  if (i >= 0) return i;
  mAssert(assertion, QVX_MODULE, __LINE__, MFALSE, 0);
  return 0;
}

// A fill's pattern as the table has it: a hatch written several times over ("//",
// four backslashes, as the graph layer's fills set them) is its single form.
INT2 FillIndex(const char* pattern) {
  const std::string text = pattern;
  // Starts at 2 because "none" and "solid" are words, not hatches that can be repeated.
  for (INT2 i = 2; i < MAX_FILL_INDEX; ++i) {
    const size_t n = std::strlen(kFills[i]);
    // The text must be longer than the hatch and a whole multiple of it. For "//" and "/", 2 > 1
    // and 2 % 1 == 0, both pieces match, and the index is 2. A single "/" fails the length test
    // and is found by Lookup below.
    bool copies = text.size() > n && text.size() % n == 0;
    for (size_t at = 0; copies && at < text.size(); at += n) copies = text.compare(at, n, kFills[i]) == 0;
    if (copies) return i;
  }
  return Lookup(kFills, MAX_FILL_INDEX, pattern, "i2Index < MAX_FILL_INDEX");
}

// Without the set flag, or with an index outside the table, the colour is unset instead of
// written, so an object that had no colour of its own does not gain one.
void SetColor(const char* kinds, INT4 set, INT2 index) {
  if (set && index >= 0 && index < MAX_COLOR_INDEX) {
    mDLSetColorByIndex(kinds, index);
  } else {
    mDLUnsetOneColor(kinds);
  }
}

// The user option "Angle" as a number, 0 when absent.
float ReadAngle() { return mShowUserFloat("Angle"); }
}  // namespace

// An index outside the table gives null, which callers test before setting anything.
const char* mGEMarkerSymbolText(INT2 i) { return i >= 0 && i < MAX_MARKER_INDEX ? kMarkers[i] : nullptr; }
const char* mGEFacePatternText(INT2 i) { return i >= 0 && i < MAX_FILL_INDEX ? kFills[i] : nullptr; }
const char* mGELinePatternText(INT2 i) { return i >= 0 && i < MAX_LINE_INDEX ? kLines[i] : nullptr; }
// Returns -1 for an unknown text without an assertion, unlike the lookups in the read functions.
INT2 mGEMarkerSymbolIndex(const char* text) { return IndexIn(kMarkers, MAX_MARKER_INDEX, text); }
INT2 mGEFacePatternIndex(const char* text) { return IndexIn(kFills, MAX_FILL_INDEX, text); }
INT2 mGELinePatternIndex(const char* text) { return IndexIn(kLines, MAX_LINE_INDEX, text); }

// Built-in fonts come first and the host's follow, so index kBuiltInFonts + 2 asks the host for
// position 2. The result is never null; an empty name means there is no such font.
const char* mGEFontName(INT2 index) {
  if (index >= 0 && index < kBuiltInFonts) return kFonts[index];
  // Only negative indices get this far and return here, since the built-in range was handled
  // above.
  if (index < kBuiltInFonts) return "";
  const char* name = mHostGetTrueTypeName(static_cast<INT2>(index - kBuiltInFonts));
  return name ? name : "";
}

// Builds a query such as "color = markers" and reports whether it finds anything, which separates
// a value set on the segment from one that is merely in effect.
INT4 mGEAttrIsSet(const char* attribute, const char* name) {
  char query[160];
  std::snprintf(query, sizeof query, "%s = %s", attribute, name);
  return mDLShowExistence(query) > 0 ? 1 : 0;
}

void mGESetVisibilityOption(const char* name, INT4 visible) {
  char text[96];
  std::snprintf(text, sizeof text, visible ? "%s=on" : "%s=off", name);
  mDLSetVisibility(text);
}

INT4 mGEReadVisibility(const char* name, INT4* set) {
  char value[64] = {};
  mDLShowOneVisibility(name, value, sizeof value);
  // Callers that need only the visibility may pass null. For faces and edges a setting made under
  // "polygons" counts as well.
  if (set) {
    *set = mGEAttrIsSet("visibility", name);
    if (!*set && (std::strcmp(name, "faces") == 0 || std::strcmp(name, "edges") == 0))
      *set = mGEAttrIsSet("visibility", "polygons");
  }
  // Only the exact text "off" means hidden; "mesh quads only" therefore reads as visible.
  return std::strcmp(value, "off") == 0 ? 0 : 1;
}

// ------------------------------------------------------------------ markers
void mGEReadMarkerAttr(MARKERATTR* r) {
  char symbol[16] = {};
  mDLShowMarkerSymbol(symbol, sizeof symbol);
  r->nSymbol = Lookup(kMarkers, MAX_MARKER_INDEX, symbol, "i2Index < MAX_MARKER_INDEX");
  r->bSymbolSet = mDLShowExistence("marker symbol") > 0 ? 1 : 0;
  r->bColorSet = mGEAttrIsSet("color", "markers");
  r->nColor = static_cast<INT2>(mDLShowOneColorByIndex("markers"));
  r->fSize = mDLShowMarkerSize();
  r->bSizeSet = mDLShowExistence("marker size") > 0 ? 1 : 0;
  r->bVisible = mGEReadVisibility("markers", &r->bVisibilitySet);
  r->fAngle = ReadAngle();
}

// Only the colour depends on its set flag. Size, visibility and angle are written in any case and
// so become explicit on the segment.
void mGEWriteMarkerAttr(const MARKERATTR* r) {
  if (const char* symbol = mGEMarkerSymbolText(r->nSymbol)) mDLSetMarkerSymbol(symbol);
  SetColor("markers", r->bColorSet, r->nColor);
  mDLSetMarkerSize(r->fSize);
  mGESetVisibilityOption("markers", r->bVisible);
  mSetUserFloat("Angle", r->fAngle);
}

// ------------------------------------------------------------------ lines and edges
void mGEReadLineAttr(INT4 edge, LINEATTR* r) {
  const char* prefix = edge ? "edge" : "line";
  char pattern[16] = {};
  if (edge) {
    mDLShowEdgePattern(pattern, sizeof pattern);
  } else {
    mDLShowLinePattern(pattern, sizeof pattern);
  }
  r->nPattern = Lookup(kLines, MAX_LINE_INDEX, pattern, "i2Index < MAX_LINE_INDEX");
  char name[32];
  std::snprintf(name, sizeof name, "%s pattern", prefix);
  r->bPatternSet = mDLShowExistence(name) > 0 ? 1 : 0;
  r->bColorSet = mGEAttrIsSet("color", edge ? "edges" : "lines");
  r->nColor = static_cast<INT2>(mDLShowOneColorByIndex(edge ? "edges" : "lines"));
  r->fWeight = edge ? mDLShowEdgeWeight() : mDLShowLineWeight();
  std::snprintf(name, sizeof name, "%s weight", prefix);
  r->bWeightSet = mDLShowExistence(name) > 0 ? 1 : 0;
  r->bVisible = mGEReadVisibility(edge ? "edges" : "lines", &r->bVisibilitySet);
  // A hidden line reports pattern 0, "none", whatever pattern it still has. mGEWriteLineAttr does
  // not write "none", so that pattern survives a read and write.
  if (!r->bVisible) r->nPattern = 0;
  // The mesh flag is not read from the segment; a caller handling kind 7 sets it after this call.
  r->bMesh = 0;
  r->nArrowDir = mShowUserInteger("ArrowDir");
  r->nArrowStyle = mShowUserInteger("ArrowStyle");
  r->fAngle = ReadAngle();
}

void mGESetArrowheadLook(INT2 lineColor) {
  mDLSetFacePattern("solid");
  mDLSetEdgePattern("---");
  // A colour index outside the table leaves the colour of the heads as it is.
  if (lineColor >= 0 && lineColor < MAX_COLOR_INDEX) mDLSetColorByIndex("faces,edges", lineColor);
  mDLSetEdgeWeight(1.0F);
  mDLSetVisibility("faces=on,edges=on");
  // Keeps the heads from being picked as objects in their own right.
  mDLSetSelectability("polygons=off");
}

void mGEWriteLineAttr(INT4 edge, const LINEATTR* r) {
  const char* pattern = mGELinePatternText(r->nPattern);
  if (pattern && std::strcmp(pattern, "none") != 0) {
    if (edge) {
      mDLSetEdgePattern(pattern);
    } else {
      mDLSetLinePattern(pattern);
    }
  }
  SetColor(edge ? "edges,face contrast" : "lines", r->bColorSet, r->nColor);
  if (edge) {
    mDLSetEdgeWeight(r->fWeight);
  } else {
    mDLSetLineWeight(r->fWeight);
  }
  // A hidden mesh takes the other branch and is switched off like any other edge.
  if (edge && r->bMesh && r->bVisible) {
    mDLSetVisibility("edges=mesh quads only");
  } else {
    mGESetVisibilityOption(edge ? "edges" : "lines", r->bVisible);
  }
  // Only lines have heads. For a fill's edges this look would overwrite the edge pattern, weight
  // and visibility just written.
  if (!edge) {
    mGESetArrowheadLook(r->nColor);
    mSetUserInteger("ArrowDir", r->nArrowDir);
    mSetUserInteger("ArrowStyle", r->nArrowStyle);
  }
  mSetUserFloat("Angle", r->fAngle);
}

// ------------------------------------------------------------------ fills
void mGEReadFillAttr(FILLATTR* r) {
  mGEReadLineAttr(1, &r->edge);
  char pattern[16] = {};
  mDLShowFacePattern(pattern, sizeof pattern);
  r->nFacePattern = FillIndex(pattern);
  r->bFacePatternSet = mDLShowExistence("face pattern") > 0 ? 1 : 0;
  r->bFaceColorSet = mGEAttrIsSet("color", "faces");
  r->nFaceColor = static_cast<INT2>(mDLShowOneColorByIndex("faces"));
  r->bFacesVisible = mGEReadVisibility("faces", &r->bVisibilitySet);
  // As with lines, hidden faces read as pattern 0.
  if (!r->bFacesVisible) r->nFacePattern = 0;
  r->fAngle = ReadAngle();
  r->nPolygon = mShowUserInteger("Polygon");
  r->nSolidFill = mShowUserInteger("SolidFill");
}

void mGEWriteFillAttr(const FILLATTR* r) {
  mGEWriteLineAttr(1, &r->edge);
  const char* pattern = mGEFacePatternText(r->nFacePattern);
  if (pattern && std::strcmp(pattern, "none") != 0) {
    mDLSetFacePattern(pattern);
  }
  SetColor("faces", r->bFaceColorSet, r->nFaceColor);
  mGESetVisibilityOption("faces", r->bFacesVisible);
  mSetUserFloat("Angle", r->fAngle);
  mSetUserInteger("Polygon", r->nPolygon);
  mSetUserInteger("SolidFill", r->nSolidFill);
  // Comes last, once the pattern, colours, visibility and "SolidFill" option are all in place.
  mGESolidFillRule();
}

// ------------------------------------------------------------------ text
void mGEReadTextAttr(TEXTATTR* r) {
  char name[96] = {};
  mDLShowOneTextFont("name", name, sizeof name);
  r->bFontSet = mGEAttrIsSet("text font", "name");
  std::string font = name;
  // sizeof counts the terminating zero, so 1 is taken off to get the visible length, 11.
  const size_t suffix = sizeof kFontSuffix - 1;
  // "arial-GDI-VECTOR" has 16 characters and is cut to the first 5, "arial".
  if (font.size() >= suffix) font.resize(font.size() - suffix);
  r->nFont = -1;
  bool found = false;
  // Font names are compared without regard to case, unlike the symbol and pattern tables.
  for (INT2 i = 0; i < kBuiltInFonts && !found; ++i)
    if (_stricmp(font.c_str(), kFonts[i]) == 0) {
      r->nFont = i;
      found = true;
    }
  // A font the host does not have reads as -1: writing the record leaves its name
  // on the segment as it is, instead of turning it into another font.
  if (!found) {
    const INT2 position = mHostGetTrueTypePosition(font.c_str());
    // The inverse of mGEFontName, which subtracts kBuiltInFonts again before asking the host.
    if (position >= 0) r->nFont = static_cast<INT2>(kBuiltInFonts + position);
  }
  r->bColorSet = mGEAttrIsSet("color", "text");
  r->nColor = static_cast<INT2>(mDLShowOneColorByIndex("text"));
  char size[64] = {};
  mDLShowOneTextFont("size", size, sizeof size);
  float value = 0;
  // Only the leading number is used: "0.5 sru" gives 0.5, and a text that does not start with a
  // number gives 0.
  r->fSize = std::sscanf(size, "%g", &value) == 1 ? value : 0;
  r->bSizeSet = mGEAttrIsSet("text font", "size");
  r->fAngle = ReadAngle();
}

void mGEWriteTextAttr(const TEXTATTR* r) {
  char text[160];
  // An empty name, as for index -1, skips the font and leaves the segment's own; the size below is
  // still written.
  if (const char* name = mGEFontName(r->nFont); name[0] != 0) {
    std::snprintf(text, sizeof text, "name=%s%s", name, kFontSuffix);
    mDLSetTextFont(text);
  }
  std::snprintf(text, sizeof text, "size=%g sru", static_cast<double>(r->fSize));
  mDLSetTextFont(text);
  SetColor("text", r->bColorSet, r->nColor);
  mSetUserFloat("Angle", r->fAngle);
}
