// The programmatic graph request: the items and options a statistical command
// appends, in call order, to compose a graph (a histogram with its titles, curve and
// interval marks, say), and the scratch columns that hold the graph's data.
//
// The layout engine that lays out and draws a request is not built yet: each item
// and option is recorded in call order and nothing is drawn. CANEWCOL and CACLOSE
// take and give back real scratch columns; MEANCI computes its interval. The
// histogram interval rule (GHISTINT) is the engine's: until it exists it finds no
// intervals, so callers that need them build no request. Tests read the record and
// replace the interval rule through GraphLayoutEngine (GraphEngineServices.h).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// One recorded call: its name, its numbers and its text.
struct GraphRequestItem {
  std::string call;
  std::vector<double> values;
  std::string text;
};

// The x and y scale limits of the next graph (the missing value: the engine
// chooses); reset by CARESET.
struct GraphOptionState {
  double xMin, xMax, yMin, yMax;
};
GraphOptionState& mGraphOptionState();

void CAOPEN(INT4 scratchSlots);                                         // begins a request block
void CASTART();                                                         // request header
void CAREGION(INT4 code, double xMin, double xMax, double yMin, double yMax);  // 17 figure, 18 data
void CATITLE(std::string_view text);                                    // title item 34
void CAITEM26(INT4 axis, double a, double b);                           // item 26
void CAITEM28(INT4 a, INT4 b, INT4 c);                                  // item 28
void CABAR(INT4 a, INT4 b);                                             // bar element item 70
void CAITEMXY(INT4 code, INT4 n, const double* x, const double* y);     // 42 symbols, 43 a line
void CATEXT(double x, double y, std::string_view text);                 // text item 45 (8 characters)
void CAITEM91(INT4 k1, INT4 k2, INT4 place);                            // histogram intervals
void CAPANEL(INT4 column);                                              // panel item 14
void CAOPTARR(INT4 code, double value);                                 // an option with one value
void CAOPTVAL(INT4 code, double a, double b);                           // an option with two values
void CAOPT281(double a, double b);
void CAOPT1075(INT4 a, INT4 b);
void CALABEL(std::string_view text);                                    // label option 107
void CAWTITLE(std::string_view text);                                   // the graph window's title
void CARESET();                                                         // panel and options reset
INT4 CAROOM(INT4 n, WorkArea& WORK);  // 1 when n more doubles fit in the work area, else -1
// A scratch column of n rows (0 when none is free or the work area is full).
INT4 CANEWCOL(INT4 n, WorkArea& WORK);
void CARUNHIST();  // renders the pending request with the histogram drawer
void CACLOSE();    // deletes the scratch columns of the request
void GRSTHIST();   // resets the histogram data options

// The intervals the histogram drawer's rule chooses for a column's values: their
// number k and their k equally spaced positions.
void GHISTINT(INT4 column, INT4& k, std::vector<double>& positions, WorkArea& WORK);

// Over the column's nonmissing values (all rows): centre = their mean; kinds 1 to 4
// half-width = -t(alpha/2; m - 1) s / sqrt(m), kinds 5 to 8 -z(alpha/2) sigma /
// sqrt(m); lower and upper = centre -/+ half-width. With m <= 1 the centre is the
// missing value and the limits are left as they were.
void MEANCI(INT4 kind, INT4 column, double halfAlpha, double sigma, double& centre, double& lower, double& upper,
            WorkArea& WORK);

// The record of the calls since the last clear (at most 100000).
const std::vector<GraphRequestItem>& mGraphRequestRecord();
void mClearGraphRequestRecord();
