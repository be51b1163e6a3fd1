// The programmatic request writers: statistical commands compose the graph
// request item by item into the composition's fixed block (RequestBuilder.h).
//
// Each writer takes p, the index of the current item. An item writer places its
// item directly after item p (W(p+2) = p + W(p+4)), makes it current and counts
// it; its next-item and option-count words start at 0. An option writer appends
// its option behind the current item and adds to W(p+3) and W(p+4). Options may
// be added to an item only until the next item is written. Value, text and list
// blocks are taken from the work area above the request.
//
// An item or option that would pass the end of the fixed block is not written: it
// stops the command with the internal check "CAUTL   900100" (item) or
// "CAUTL   900200" (option, also one written before the first item). Every
// writer returns at once when the command has already failed.
//
// Texts end at their first "<" (the end of the caller's text ends them too); at
// most 80 characters are read, and a text with no "<" among its first 80
// characters keeps 79 of them.
#pragma once
#include <string_view>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Copies the text into a new text block t (W(t) = L, the characters eight to a
// word behind it, the last word blank-padded) and returns its length L.
void CASTORETXT(std::string_view text, INT4& L, INT4& t, WorkArea& WORK);

// Writes the header at the composition's header index (its first item at h + 4,
// nothing used beyond the four words) and sets the item count to 0; p becomes h.
void CASTART(INT4& p, WorkArea& WORK);

// ------------------------------------------------------------------------- items
// Item 17, 18 or 19 with the four reals. A data region (18) is also stored at once
// as the current data region, a legend region (19) as the current legend region
// with the legend's corner at (x-min, y-max) and its running position at y-max.
void CAREGION(INT4& p, INT4 code, double xMin, double xMax, double yMin, double yMax, WorkArea& WORK);
void CAITEM26(INT4& p, INT4 axis, double start, double end, WorkArea& WORK);  // axis
void CAITEM28(INT4& p, INT4 axis, INT4 n, INT4 block, WorkArea& WORK);        // ticks
void CAITEM30(INT4& p, INT4 axis, WorkArea& WORK);                            // grid
// A value block of the n positions, then item 32 (axis, n, block).
void CAITEM32(INT4& p, INT4 axis, INT4 n, const double* values, WorkArea& WORK);
// A text block, a one-text list, then item 34 (list, 1, length); returns p.
INT4 CATITLE(INT4& p, std::string_view text, WorkArea& WORK);
// As CATITLE, then item 45 (x, y, list, 1, length).
void CATEXT(INT4& p, double x, double y, std::string_view text, WorkArea& WORK);
// Items 50, 52, 55, 70, 72 and 40 with their two integers.
void CASYMBOL(INT4& p, INT4 a, INT4 b, WorkArea& WORK);
void CACONNECT(INT4& p, INT4 a, INT4 b, WorkArea& WORK);
void CAPROJECT(INT4& p, INT4 a, INT4 b, WorkArea& WORK);
void CABAR(INT4& p, INT4 a, INT4 b, WorkArea& WORK);
void CAITEM72(INT4& p, INT4 a, INT4 b, WorkArea& WORK);
void CAITEM40(INT4& p, INT4 a, INT4 b, WorkArea& WORK);
// Two value blocks of the n x and n y values, then item `code` (n, x block, y block).
void CAITEMXY(INT4& p, INT4 code, INT4 n, const double* xs, const double* ys, WorkArea& WORK);
// Item 91 (a, a, b); the histogram takes midpoints rather than cut points.
void CAITEM91(INT4& p, INT4 a, INT4 b, WorkArea& WORK);

// ----------------------------------------------------------------------- options
void CAOPTVAL(INT4& p, INT4 code, double a, double b, WorkArea& WORK);  // (code, a, b)
void CAOPT281(INT4& p, double a, double b, WorkArea& WORK);             // (281, a, b)
// A value block of the n values, then (code, n, block). The three serve SIZE,
// COLOR and TYPE lists and behave alike.
void CAOPTARR(INT4& p, INT4 code, INT4 n, const double* values, WorkArea& WORK);
void CAOPTARR2(INT4& p, INT4 code, INT4 n, const double* values, WorkArea& WORK);
void CAOPTARR4(INT4& p, INT4 code, INT4 n, const double* values, WorkArea& WORK);
// As CAOPTARR; returns the option's index q (W(q+1) holds the code).
INT4 CAOPTARRP(INT4& p, INT4 code, INT4 n, const double* values, WorkArea& WORK);
void CAOPT112(INT4& p, INT4 n, const double* values, WorkArea& WORK);
void CAOPT113(INT4& p, INT4 n, const double* values, WorkArea& WORK);
void CAOPT551(INT4& p, INT4 n, const double* values, WorkArea& WORK);
void CAOPT700(INT4& p, INT4 n, const double* values, WorkArea& WORK);
// A value block, then (505, 0, n, block).
void CAOPT505(INT4& p, INT4 n, const double* values, WorkArea& WORK);
// A text block and a one-text list, then (107, list, 1, length).
void CALABEL(INT4& p, std::string_view text, WorkArea& WORK);
// (107, -c, row count of c, text width of c): the labels are column c's rows.
void CALABELCOL(INT4& p, INT4 column, WorkArea& WORK);
void CALABELOFF(INT4& p, WorkArea& WORK);  // (107, 0, 0, 0)
// (1073, a, b): the text direction of the angle in degrees, which is left in
// radians. With s and c its sine and cosine: (1, 0) when |s| <= 1e-12, else
// (c / |s|, s / |s|).
void CAOPTANG(INT4& p, double& angle, WorkArea& WORK);
// (1075, h, v) after h is turned (1 to -1, -1 to 1) and v (1 to -2, -1 to 2), both
// in the caller's variables.
void CAOPT1075(INT4& p, INT4& h, INT4& v, WorkArea& WORK);
void CAOPT521(INT4& p, INT4 a, WorkArea& WORK);  // (521, a)
void CAOPT522(INT4& p, INT4 a, WorkArea& WORK);  // (522, a)
void CAFLAG500(INT4& p, WorkArea& WORK);
void CAFLAG504(INT4& p, WorkArea& WORK);
