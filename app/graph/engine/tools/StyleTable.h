// The numbered styles of the graph tools (line, marker, text and fill styles 1 to
// 5), which the option state defines at the start of every graph, and the fixed
// attribute limits the tools answer. A style number outside 1 to 5 is a
// programming error: the assertion of module GTOOLS, and the command is abandoned.
#pragma once
#include "qvxtypes.h"

namespace gtools {

inline constexpr INT4 kStyles = 5;

struct LineStyle {
  INT4 type = 0, colour = 0;
  double width = 0.0;
};
struct MarkerStyle {
  INT4 type = 0, colour = 0;
  double size = 0.0;
};
struct TextStyle {
  INT4 font = 0, precision = 0;
  double size = 0.0, second = 0.0;
  INT4 colour = 0;
};
struct FillStyle {
  INT4 fillType = 0, pattern = 0, colour = 0;
};
struct StyleTable {
  LineStyle line[kStyles];
  MarkerStyle marker[kStyles];
  TextStyle text[kStyles];
  FillStyle fill[kStyles];
  // The styles in use (line, marker, text, fill), set by GSTYLEINIT.
  INT4 inUse[4] = {0, 0, 0, 0};
};
StyleTable& mStyleTable();

}  // namespace gtools

void GDEFLSTYLE(INT4 k, INT4 type, INT4 colour, double width);
void GDEFMSTYLE(INT4 k, INT4 type, INT4 colour, double size);
void GDEFTSTYLE(INT4 k, INT4 font, INT4 precision, double size, double second, INT4 colour);
void GDEFFSTYLE(INT4 k, INT4 fillType, INT4 pattern, INT4 colour);

// The fixed limits, in the tools' order of values.
void GMARKLIMITS(INT4& count, INT4& lowest, INT4& highest);                         // 30, 1, 30
void GLINELIMITS(INT4& count, INT4& lowest, INT4& highest);                         // 7, 1, 7
void GFILLLIMITS(INT4& a, INT4& b, INT4& c, INT4& d, INT4& highest);                // 4, 1, 4, 2, 9
void GFONTLIMITS(INT4& builtIn, INT4& highest);                                      // 5, 100000
void GCOLORLIMITS(INT4& highest, INT4& a, INT4& b);                                  // 15, 1, 0

// The clip region of region k: the drawing library clips by segment windows here,
// so this does nothing.
struct ClipRect;
void GCLIPREGION(INT4 k, const ClipRect& widened, const ClipRect& scaled, INT4 clip);

// The option state's side: styles 1 to 4 from the default attributes, and the
// limits kept in AttributeLimits.
void GSTYLEINIT();
void GSTYLELIMITS();
