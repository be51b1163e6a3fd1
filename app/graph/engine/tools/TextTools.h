// The text tools: text attributes with their cache, the text angle and the
// alignment derived from it, text measurement, the font check, and the
// numbered-segment opener and user options of segments.
#pragma once
#include <string_view>

#include "qvxtypes.h"

// What the text tools keep besides the attribute cache: the text angle and the
// requested justification are not unset by opening a segment.
struct TextState {
  double angle = 0.0;                 // whole degrees
  INT4 requested[2] = {0, 0};         // horizontal, vertical justification
  double verticalOffset = 0.0;
  INT4 fontNumber[5] = {1, 2, 3, 4, 5};  // Times New Roman, Arial, Courier New, Symbol, Wingdings
};
TextState& mTextState();

void GSETTCOLOR(INT4 colour);
// Font n (1 to 5 through the font check's substitutes, 6 and up the installed
// TrueType font n - 6, "Arial" when there is none); the second argument is not read.
void GSETTFACE(INT4 font, INT4 unused);
// Raises the size to 0.01 (written back) and sends size x the text unit.
void GSETTSIZE(double& size);
void GSETTFONT(INT4 horizontal, INT4 vertical);
// Text angle atan2(-a, b) in whole degrees.
void GSETTANGLE(double a, double b);
// A text direction (dx, dy) as GSETTANGLE's pair (-dy, dx): the angle atan2(dy, dx).
void mSetTextDirection(double dx, double dy);

void GTEXTALIGN();
void GTEXTALIGNQ();  // only when the alignment is pending
// The alignment (h', v') of the requested (h, v) at a whole-degree angle.
void mAlignmentAtAngle(INT4 angle, INT4 h, INT4 v, INT4& ho, INT4& vo);

// The height of a text line in the current font.
void GTEXTHGT(double& height);

// The font table of the graph: every one of the five fonts with its installed
// number or a substitute. All three text fonts missing: the two-line error and
// the command cancelled; returns 0 then, else 1.
INT4 GFONTINIT();

// Opens the path, closes it, opens the next numbered child with the prefix and
// clears the attribute caches.
void GOPENNUM(std::string_view path, std::string_view prefix);
// An integer user option of the open segment.
INT4 GGETUOPT(std::string_view name);
