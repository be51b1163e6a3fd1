// The text tools (see TextTools.h).
#include "graph/engine/tools/TextTools.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/GraphWindowLibrary.h"
#include "graph/engine/Views.h"
#include "graph/engine/tools/AttributeTools.h"
#include "graph/engine/tools/GeometryTools.h"
#include "graph/engine/tools/GraphDrawing.h"
#include "graph/engine/tools/TrueTypeFonts.h"
#include "interp/CommandKit.h"
#include "qvxmessages.h"

namespace {

// Text attributes are compared with the last ones recorded in the attribute caches and go to the
// drawing library only on a change. Colour, face and size are sent at once, whereas the
// justification and the angle mark the alignment as pending, because the alignment sent depends on
// both; GTEXTALIGNQ settles it through GTEXTALIGN. GFONTINIT fills the substitute numbers that
// FontName reads, so it has to run before a face is set for the substitutes to count.
constexpr std::array<std::string_view, 5> kFonts = {"Times New Roman", "Arial", "Courier New", "Symbol",
                                                    "Wingdings"};
// Zero-based places in kFonts. GFONTINIT indexes its table with them, so they must follow the
// order of the names above.
constexpr INT4 kTimes = 0, kArial = 1, kCourier = 2, kSymbol = 3, kWingdings = 4;

AttributeCaches& C() { return mAttributeCaches(); }

// The name of font n: 1 to 5 through the font check's substitutes, 6 and up the
// installed TrueType font n - 6, "Arial" when there is none.
std::string FontName(INT4 font) {
  if (font >= 1 && font <= 5) {
    // The table holds numbers from 1, so a substitute of 2 picks kFonts[1], Arial. A stored number
    // outside 1 to 5 falls back to the font's own name.
    const INT4 number = mTextState().fontNumber[font - 1];
    return std::string(kFonts[static_cast<size_t>(number >= 1 && number <= 5 ? number - 1 : font - 1)]);
  }
  std::string name = font >= 6 ? mTrueTypeFonts().mGetTrueTypeName(font - 6) : std::string();
  return name.empty() ? std::string("Arial") : name;
}

}  // namespace

TextState& mTextState() {
  static TextState state;
  return state;
}

void GSETTCOLOR(INT4 colour) {
  if (colour == C().textColour) return;
  C().textColour = colour;
  GSETCOLIDX("text", colour);
}

void GSETTFACE(INT4 font, INT4) {
  if (font == C().textFont) return;
  C().textFont = font;
  mGraphDrawing().setTextFont("name = " + FontName(font) + "-GDI-VECTOR");
}

void GSETTSIZE(double& size) {
  if (size < 0.01) size = 0.01;
  // The cache holds the scaled size, so a change of GTEXTSCALE() alone is enough to send a new
  // one.
  const double drawing = size * GTEXTSCALE();
  if (drawing == C().textSize) return;
  C().textSize = drawing;
  char field[32];
  std::snprintf(field, sizeof field, "%10.5f", drawing);
  mGraphDrawing().setTextFont(std::string("size = ") + field + " sru");
}

void GSETTFONT(INT4 horizontal, INT4 vertical) {
  INT4* requested = mTextState().requested;
  if (requested[0] == horizontal && requested[1] == vertical) return;
  requested[0] = horizontal;
  requested[1] = vertical;
  C().alignmentPending = true;
}

void GSETTANGLE(double a, double b) {
  constexpr double kDegrees = 57.29577951308232;
  // Two zeros give no direction and count as angle 0. With a = -1 and b = 1 the result is atan2(1,
  // 1), 45 degrees. Rounding to whole degrees lets mAlignmentAtAngle test for exact quarter turns.
  const double angle = a == 0.0 && b == 0.0 ? 0.0 : std::round(std::atan2(-a, b) * kDegrees);
  TextState& s = mTextState();
  if (angle == s.angle) return;
  s.angle = angle;
  mGraphDrawing().setTextPath(std::cos(angle / kDegrees), std::sin(angle / kDegrees), 0.0);
  C().alignmentPending = true;
}

void mSetTextDirection(double dx, double dy) { GSETTANGLE(-dy, dx); }

void mAlignmentAtAngle(INT4 angle, INT4 h, INT4 v, INT4& ho, INT4& vo) {
  // In the open quadrants the corner of the text box follows the side asked for.
  auto corner = [&](INT4 left, INT4 leftV, INT4 right, INT4 rightV) {
    if (h == -1) {
      ho = left, vo = leftV;
    } else if (h == 0) {
      ho = vo = 0;
    } else {
      ho = right, vo = rightV;
    }
  };
  // This result stands for angle 0, where no case below applies.
  ho = h, vo = v;
  // At oblique angles the vertical request is not used: at 45 degrees h = -1 gives (-1, -1), h = 0
  // gives (0, 0) and h = 1 gives (1, 1).
  if (angle >= 1 && angle <= 89) return corner(-1, -1, 1, 1);
  // A quarter turn swaps the axes: the request (1, 0) becomes (0, 1).
  if (angle == 90) return void((ho = -v, vo = h));
  if (angle >= 91 && angle <= 179) return corner(1, -1, -1, 1);
  if (angle == 180) return void((ho = -h, vo = -v));
  if (angle >= -179 && angle <= -91) return corner(1, 1, -1, -1);
  if (angle == -90) return void((ho = v, vo = -h));
  if (angle >= -89 && angle <= -1) return corner(-1, 1, 1, -1);
}

void GTEXTALIGN() {
  TextState& s = mTextState();
  INT4 angle = static_cast<INT4>(std::round(s.angle));
  // GSETTANGLE yields -180 for a = 0 and b = -1, since -a is then a negative zero.
  // mAlignmentAtAngle knows this direction only as 180.
  if (angle == -180) angle = 180;
  INT4 h = 0, v = 0;
  mAlignmentAtAngle(angle, s.requested[0], s.requested[1], h, v);
  // Cleared before the tests below, so their early returns leave nothing pending either.
  C().alignmentPending = false;
  if (h < -2 || h > 2 || v < -2 || v > 2) return mGraphAssert("GHTOOLS", "100100");
  if (h == C().alignmentSent[0] && v == C().alignmentSent[1]) return;
  C().alignmentSent[0] = h;
  C().alignmentSent[1] = v;
  // The value plus 2 is the index, so (-1, 1) sends "<^".
  constexpr char kHorizontal[] = "<<*>>", kVertical[] = "vv*^^";
  const char text[3] = {kHorizontal[h + 2], kVertical[v + 2], '\0'};
  mGraphDrawing().setTextAlignment(text);
  // Values -2 and 2 send the same character as -1 and 1 but leave the stored offset alone.
  if (v >= -1 && v <= 1) s.verticalOffset = 0.0;
}

void GTEXTALIGNQ() {
  if (C().alignmentPending) GTEXTALIGN();
}

void GTEXTHGT(double& height) {
  double widths[2], heights[2], width = 0.0, negated = 0.0;
  // The sample mixes brackets with letters reaching below the baseline, so the height does not
  // depend on the caller's text.
  GTEXTEXT("#()[]gy", widths, heights, width, negated);
  height = heights[1];
}

INT4 GFONTINIT() {
  INT4 number[5];
  for (size_t i = 0; i < kFonts.size(); ++i)
    number[i] = mTrueTypeFonts().mGetTrueTypePosition(kFonts[i]) >= 0 ? static_cast<INT4>(i) + 1 : -1;
  // Arial is settled first because the other gaps are filled from it. With only Courier New
  // installed, Arial becomes 3, and then all the others do too.
  if (number[kArial] < 0) number[kArial] = number[kTimes] >= 0 ? number[kTimes] : number[kCourier];
  if (number[kArial] < 0) {
    mPutForcedLine("* ERROR * Install at least one of the TrueType fonts");
    mPutForcedLine("        * Arial, Courier New, or Times New Roman.");
    REPERR(msg::kUnnumbered, sev::kSevere);
    return 0;
  }
  for (INT4 i : {kTimes, kCourier, kSymbol})
    if (number[i] < 0) number[i] = number[kArial];
  if (number[kWingdings] < 0) number[kWingdings] = number[kSymbol];
  // Reached only on success, so a failed check leaves the previous table in place.
  std::copy(std::begin(number), std::end(number), mTextState().fontNumber);
  return 1;
}

void GOPENNUM(std::string_view path, std::string_view prefix) {
  GraphDrawing& d = mGraphDrawing();
  d.openSegment(path);
  d.closeSegment();
  mGraphWindowLibrary().nextNumberedSegment(path, prefix);
  // Without this, an attribute equal to the one last sent to another segment would be skipped in
  // the new one.
  mMarkAttributeCachesUnset();
}

INT4 GGETUOPT(std::string_view name) { return mGraphDrawing().userOption(name); }
