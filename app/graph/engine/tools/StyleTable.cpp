// The style table and the fixed limits of the graph tools (see StyleTable.h), and
// the option state's style set-up.
#include "graph/engine/tools/StyleTable.h"

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/options/GraphOptionState.h"

using namespace gtools;

// Keeps the numbered line, marker, text and fill styles in one table that lives for the whole run,
// and supplies the limits of the attribute values. Defining a style only stores it; the drawing
// changes when an attribute tool later applies that number. The set-up routine builds the initial
// styles from the option state's defaults, so those must be in place before it runs, and a
// separate routine copies the limits into the same option state.
gtools::StyleTable& gtools::mStyleTable() {
  static StyleTable table;
  return table;
}

namespace {

// The index of style k, or -1 after the assertion.
INT4 Slot(INT4 k, const char* location) {
  // Styles count from 1 and the arrays from 0, so style 1 is entry 0.
  if (k >= 1 && k <= kStyles) return k - 1;
  mGraphAssert("GTOOLS", location);
  return -1;
}

}  // namespace

void GDEFLSTYLE(INT4 k, INT4 type, INT4 colour, double width) {
  // An out-of-range k raises the assertion and leaves the table untouched; the location is the one
  // GLINEATTR uses for the same check.
  if (const INT4 i = Slot(k, "342400"); i >= 0) mStyleTable().line[i] = {type, colour, width};
}

void GDEFMSTYLE(INT4 k, INT4 type, INT4 colour, double size) {
  if (const INT4 i = Slot(k, "349200"); i >= 0) mStyleTable().marker[i] = {type, colour, size};
}

void GDEFTSTYLE(INT4 k, INT4 font, INT4 precision, double size, double second, INT4 colour) {
  if (const INT4 i = Slot(k, "358200"); i >= 0) mStyleTable().text[i] = {font, precision, size, second, colour};
}

void GDEFFSTYLE(INT4 k, INT4 fillType, INT4 pattern, INT4 colour) {
  if (const INT4 i = Slot(k, "365400"); i >= 0) mStyleTable().fill[i] = {fillType, pattern, colour};
}

void GMARKLIMITS(INT4& count, INT4& lowest, INT4& highest) {
  count = 30;
  lowest = 1;
  highest = 30;
}

void GLINELIMITS(INT4& count, INT4& lowest, INT4& highest) {
  count = 7;
  lowest = 1;
  highest = 7;
}

void GFILLLIMITS(INT4& a, INT4& b, INT4& c, INT4& d, INT4& highest) {
  a = 4;
  b = 1;
  c = 4;
  d = 2;
  highest = 9;
}

void GFONTLIMITS(INT4& builtIn, INT4& highest) {
  builtIn = 5;
  highest = 100000;
}

void GCOLORLIMITS(INT4& highest, INT4& a, INT4& b) {
  highest = 15;
  a = 1;
  b = 0;
}

void GCLIPREGION(INT4, const ClipRect&, const ClipRect&, INT4) {}

void GSTYLEINIT() {
  const graphopt::DefaultAttributes& d = mGraphOptions().defaults;
  StyleTable& t = mStyleTable();
  // Runs ahead of the first error check, so the flags are set even when an error is already
  // pending and no style gets defined.
  for (INT4& s : t.inUse) s = 1;
  // Each definition stops the sequence when an error is pending.
  if (Failed()) return;
  GDEFMSTYLE(1, d.markerType, d.markerColour, d.markerSize);
  if (Failed()) return;
  // Styles 2 and 3 follow the default type and colour but fix the size at 0.5; style 4 fixes the
  // type at 1 as well.
  GDEFMSTYLE(2, d.markerType, d.markerColour, 0.5);
  if (Failed()) return;
  GDEFMSTYLE(3, d.markerType, d.markerColour, 0.5);
  if (Failed()) return;
  GDEFMSTYLE(4, 1, d.markerColour, 0.5);
  if (Failed()) return;
  GDEFLSTYLE(1, d.lineType, d.lineColour, d.lineWidth);
  if (Failed()) return;
  GDEFLSTYLE(2, 1, 1, 1.0);
  if (Failed()) return;
  // Type 3 is drawn as "....", so this is the dotted style.
  GDEFLSTYLE(3, 3, 1, 1.0);
  if (Failed()) return;
  GDEFLSTYLE(4, 0, 1, 1.0);  // invisible
  if (Failed()) return;
  GDEFTSTYLE(1, d.labelFont, d.labelPrecision, d.textStyleSize, d.textStyleSecond, d.labelColour);
  if (Failed()) return;
  GDEFFSTYLE(1, d.fillDefault1, d.fillDefault2, d.fillColour);  // hollow
  if (Failed()) return;
  GDEFFSTYLE(2, 1, 1, 0);  // solid
}

void GSTYLELIMITS() {
  graphopt::AttributeLimits& l = mGraphOptions().limits;
  // These locals take the results that the option state does not keep.
  INT4 count = 0, a = 0, b = 0;
  GMARKLIMITS(count, l.lowestMarkerType, l.highestMarkerType);
  GLINELIMITS(count, l.lowestLineType, l.highestLineType);
  // The leading 4 is dropped, so fillLimits becomes 1, 4, 2 and the highest fill type 9.
  GFILLLIMITS(a, l.fillLimits[0], l.fillLimits[1], l.fillLimits[2], l.highestFillType);
  GFONTLIMITS(count, l.highestFont);
  GCOLORLIMITS(l.highestColour, a, b);
}
