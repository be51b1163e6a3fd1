// Categorical axes and transposed panels: the distinct values of a panel's
// categorical variable (or of every panel's, when the axis is shared by SAME or
// OVERLAY) become the categories 1, 2, 3, ... of the axis; every observation gets
// the number of its category. TRANSPOSE exchanges the axis-1 and axis-2 fields of
// the panel records so that the rest of the engine draws X vertically.
#pragma once
#include "compute/WorkArea.h"
#include "graph/engine/request/RequestLookup.h"
#include "qvxtypes.h"

// The categories of one axis, as GCATLIST leaves them in the work area.
struct CategoryList {
  INT4 count = 0;
  INT4 text = 0;    // 1: text categories, 0: numeric
  INT4 words = 1;   // words per value: 1 numeric, the text width in 8-byte words for text
  INT4 values = 0;  // work-area index: category k's words at values + (k - 1) words + 1 onward
  double minimum = 0.0, maximum = 0.0;  // numeric: over the non-missing categories
  // Shared mode: per category the number of panels holding it (integers at
  // counts + k - 1), and per panel the position, count and words of its own
  // values (integers at panelValues + p - 1, panelCounts + p - 1, panelWords + p - 1).
  INT4 counts = 0;
  INT4 panels = 0, panelValues = 0, panelCounts = 0, panelWords = 0;
};

// The chart command's ordering of categories by their heights (INCREASING or
// DECREASING), which requires every shared category in every panel. Set by the
// chart command's reader; 0 for every other command.
struct ChartCategoryOrder {
  INT4 ordered = 0;
};
ChartCategoryOrder& mChartCategoryOrder();

// The categories of axis 1 or 2 of the current panel, or of all panels when the
// axis is in the SAME mask; returns their number (0 after an error, which is then
// pending with severity 4). The last list made for axis 1 is what GCATINDEX reads.
INT4 GCATLIST(INT4 axis, CategoryList& out, WorkArea& WORK, WorkArea& IWORK);
// The X-axis categories that GCATLIST last listed (count 0: none).
CategoryList& mAxisCategories();

// The current category records of a graph whose categorical values were replaced
// by category numbers (CHART, BOXPLOT and the boxplots of statistical commands):
// one record per axis for the panel being drawn, and the per-panel lists of axis
// 1's four fields (integer work-area places, one entry per panel or one shared).
// numbered 0: the graph being built has no numbered categories.
struct CategoryRecord {
  INT4 count = 0;
  INT4 values = 0;     // work-area place of the C category values (as CategoryList.values)
  INT4 textWidth = 0;  // characters of a text variable, 0 numeric
  INT4 words = 1;      // 8-byte words per text row (1 numeric)
};
struct CategoryPositions {
  INT4 numbered = 0;
  CategoryRecord axis[2];
  INT4 listCount = 0, listValues = 0, listWidth = 0, listWords = 0;
  INT4 entries = 0;  // entries of each list: panels, or 1 when shared
};
CategoryPositions& mCategoryPositions();

// The categories that label axis 1 or 2 of the current panel: its current
// category record while the graph's categories are numbered, else GCATLIST's.
INT4 GCATCURRENT(INT4 axis, CategoryList& out, WorkArea& WORK, WorkArea& IWORK);

// For each of n panels (value positions, counts and words per value in the three
// lists), a new work-area array of the category numbers (1-based, doubles) of its
// values; the array's index goes to out[p]. A value outside every category is the
// internal check of module GUTIL.
void GCATCODES(const INT4* positions, const INT4* counts, const INT4* words, INT4 n, INT4 categories,
               INT4 values, double minimum, double maximum, INT4 text, INT4 wordsPerValue, INT4* out,
               WorkArea& WORK, WorkArea& IWORK);

// Exchanges the axis-1 and axis-2 fields (column, role, function, rows, data) of
// panel k, which the caller has read into x and y, in the request and in x and y.
void GPANSWAP(INT4 k, PanelAxis& x, PanelAxis& y, WorkArea& WORK);

// GPANSWAP for every panel of the request, then panel 1 reloaded as the current
// panel (without generating time positions).
void GSAMEAXES(WorkArea& WORK, WorkArea& IWORK);
