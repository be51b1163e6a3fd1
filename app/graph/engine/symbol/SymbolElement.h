// The symbol element's drawer: one marker (or a text used as the symbol) at each
// data point of the loaded symbol item, optionally split into groups by grouping
// columns with their legend rows, the data labels beside the points, and the
// marks that let the graph window brush the points: every drawn point has its own
// unnamed segment whose user value is its worksheet row; "Points" carries
// "CanBrush" 1, "BrushSetup" 0 and "Grouping"; "?Picture" carries "BrushRows",
// the largest row count of the brushable elements; labels carry "IsData" 0.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Draws the symbol item loaded into the option state (GITEMLOAD) for the current
// panel. brushable 1 marks the points for brushing; with rowsGiven 1, point i
// stands for worksheet row round(values[i - 1]), otherwise for row i. brushRows is
// the row count handed to "BrushRows".
void GSYMBDR(INT4 brushable, INT4 rowsGiven, const double* values, INT4 brushRows, WorkArea& WORK);

// The data labels of the count points whose data rows are the integers at list
// onward. With values, point i's worksheet row is round(values[i - 1]). first 1
// computes the common number format of value labels. The fifth argument is not
// read.
void GPTLABELS(INT4 count, INT4 list, INT4 first, const double* values, INT4 unused, WorkArea& WORK);

// The format of value labels, computed by the first call of a drawing (GPTLABELS
// with first 1) and used by the drawing's later calls.
struct DataLabelFormat {
  INT4 width = 12, decimals = 0;
};
DataLabelFormat& mDataLabelFormat();

// The width and decimals that fit every value of the labelled column (Y, X when
// transposed) with 6 significant digits, at most 7 decimals and 12 characters.
void GPTLABFMT(INT4& decimals, INT4& width, WorkArea& WORK);

// 1 when (x, y) lies within both axes' scale ends (inclusive), or when the data
// limit check of the graph switches is off; else 0.
INT4 GINDATA(double x, double y);

// The number (1..n) of the X-axis category equal to the whole number; 0 when none
// is or there are no categories.
INT4 GCATINDEX(double value, WorkArea& WORK);

// The open point segment's user value becomes the row, unless the marker type is none.
void GPTUSERVAL(INT4 row);

// Raises the integer user option "BrushRows" of "?Picture" to the row count.
void GBRUSHROWS(INT4 rows);

// The symbol's type, colour and size lists (for text symbols its font, colour and
// size lists) become the current marker (label) attribute lists, each when it
// has at least one entry.
void GSYMBFIRST();
