// Small routines the drawers and the graph begin share: logarithmic data points,
// the table of distinct data-region rectangles that clipping uses, the figure's
// aspect factors and size, and the justification of a text in a field.
#pragma once
#include "qvxtypes.h"

// Data points in logarithmic units on the axes with a logarithmic scale; a value
// not above 0 is left as it is (it is refused elsewhere).
void GLOG10XY(double& x, double& y);

// A rectangle in figure units: x low, x high, y low, y high.
struct ClipRect {
  double x0, x1, y0, y1;
};
inline constexpr INT4 kClipRegions = 200;
// The region table: region 1 is the whole figure; data rectangles get 2 to 200.
struct ClipRegionTable {
  double x0[kClipRegions] = {}, x1[kClipRegions] = {}, y0[kClipRegions] = {}, y1[kClipRegions] = {};
  INT4 nextFree = 2;
  INT4 region1Set = 0;
  INT4 noteWritten = 0;  // the limit note, once per graph
  INT4 current = 1;      // the current clipping region
  // The region the graph's "Figure" segment is shown in, as the Figure Box step
  // chose it: the figure region when it is clipped, else region 1.
  INT4 figure = 1;
};
ClipRegionTable& mClipRegions();

// The region number of a rectangle: with clip 1 an equal stored rectangle's
// number, else the next free one (region 1 and a note, once per graph, when the
// table is full); with clip 0 region 1.
INT4 GCLIPREG(const ClipRect& rect, INT4 clip);
// Hands region k to the segment tools' clip region (widened by 1E-5 of its size
// when clip is 1, and scaled by the aspect factors).
void GCLIPSET(INT4 k, INT4 clip, const ClipRect& rect);
// GCLIPSET again for every region of the table (region 1 unclipped, once set up).
void GCLIPRESET();
// Makes the data region the window of the current segment: with data clipping on,
// the rectangle of the effective data region within the figure gets its region
// number; with it off, the current clipping region serves.
void GDATAWIN();
// Empties the table (at the start of every graph).
void mClipRegionsReset();

// The figure's width and height scaled so that the larger is 1: the ASPECT values
// when given, else the graph page's.
void GASPECTFAC(double& width, double& height);
// The figure region's width and height.
void GFIGSIZE(double& width, double& height);

// Places text (textLength characters) in the first n characters of dest: mode 1
// left, 2 centred, 3 right; returns the trimmed length. A trimmed text longer than
// n is the assertion of module GUTIL (dest untouched, 0 returned).
INT4 GJUSTIFY(INT4 mode, const char* text, INT4 textLength, INT4 n, char* dest);
