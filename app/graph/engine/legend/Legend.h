// The legend: for each data element of a panel drawn in groups, one row per
// group with a key (a sample of the element's marker, line or fill in the group's
// attributes) and one text per grouping column holding the group's value. Each
// element lays out its rows first (GLEGROWS: texts measured, columns formatted,
// the legend's running position moved down and its extents widened), then draws
// each group's key and texts into the group's legend segment (GLEGKEYS). The legend
// box of the graph finish is drawn from the extents collected here.
#pragma once
#include "compute/WorkArea.h"
#include "graph/engine/options/GraphOptionState.h"
#include "qvxtypes.h"

// Element kinds.
inline constexpr INT4 kLegendSymbol = 1, kLegendConnect = 2, kLegendProject = 3, kLegendArea = 4,
                      kLegendBox = 5, kLegendBar = 6, kLegendSmoother = 7;

// An element's grouping: the group index built by GRPMAK (its cells walked with
// GRPFST and GRPNXT) and its grouping columns, whose numbers are the integers at
// columnList + 1 .. columnList + columns.
// When the grouped points are not worksheet rows (a histogram's points per
// interval), rowMaps is an integer index whose entry j is the place of column j's
// row map: the integer at place + p is a worksheet row holding point p's value of
// that column, from which its legend text is taken (0: the points are the rows).
struct LegendGrouping {
  INT4 index = 0;
  INT4 columns = 0;
  INT4 columnList = 0;
  INT4 rowMaps = 0;
};

// Where GLEGROWS leaves its results: per grouping column j its field width and
// decimals (integers at fieldWidths + j - 1 and decimals + j - 1) and its left x
// (word columnX + j); per group i its row's reference y (word rowY + i).
struct LegendLayout {
  INT4 fieldWidths = 0, decimals = 0, columnX = 0, rowY = 0;
  INT4 groups = 0;
};

// 1 when the current panel shows legend entries: not with NOLEGEND, in a matrix
// plot only until its first cell is finished, in an overlay only for the first graph.
INT4 GLEGENDON();

// Lays out the rows of one element's groups (the groups with rows, in the
// grouping's order).
void GLEGROWS(INT4 kind, const LegendGrouping& grouping, LegendLayout& layout, WorkArea& WORK);

// Draws group g's key and its texts (the first `texts` grouping columns) into the
// open legend segment; text is a text symbol's text (symbol kind), else empty.
void GLEGKEYS(INT4 kind, const char* text, INT4 textLength, INT4 group, const LegendGrouping& grouping,
              INT4 texts, const LegendLayout& layout, WorkArea& WORK);

// The label options GLEGTATTR mode 1 puts aside for mode 2.
struct LegendSavedLabel {
  graphopt::LabelOptions label;
};
LegendSavedLabel& mLegendSavedLabel();

// Mode 1: the label options saved and replaced by the legend's text attributes,
// which are applied; mode 2: the saved label options restored, text style 1 and
// the label attributes of the group applied.
void GLEGTATTR(INT4 mode, INT4 group, WorkArea& WORK);

// The text of grouping column j for the group whose first row is given (at most 80
// characters, trimmed; an empty text is one blank). A numeric column's value is
// written in the field width and decimals (a date/time column in its own format);
// numeric receives 1 and value the value then.
void GLEGTEXT(INT4 kind, const LegendGrouping& grouping, INT4 firstRow, INT4 column, INT4 width, INT4 decimals,
              char* text, INT4& length, double& value, INT4& numeric, WorkArea& WORK);
