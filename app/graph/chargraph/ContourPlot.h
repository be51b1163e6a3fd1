// The character contour plot of CONTOUR and the GRID command that fills the grid
// columns it is drawn over: one grid row per plot line, one grid column per plot
// column, and every grid point printed as the band of contour levels its Z lies in.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// A grid axis: position j stands for origin + j x step, j from first to last.
struct GridAxis {
  double step = 0.0;
  double origin = 0.0;
  INT4 first = 0, last = 0;
};

// The axis GRID lays over low..high for the given number of positions: a nice step
// (the mantissas of OSCALE), an origin that is a multiple of 10 steps and the
// indexes of the ends, pulled inside the range when they miss it.
void GRIDSCL(const double& low, const double& high, const INT4& positions, double& increment, double& origin,
             INT4& first, INT4& last);

struct ContourState {
  INT4 Z = 0, Y = 0, X = 0;  // columns
  bool blank = false;        // BLANK: no "," or "." between letter bands
  double levelStart = 0.0, levelEnd = 0.0;
  bool startGiven = false, endGiven = false;
  double increment = 0.0;
  bool incrementGiven = false;
  INT4 levels = 0;
  GridAxis yAxis, xAxis;
  double yLow = 0.0, yHigh = 0.0, xLow = 0.0, xHigh = 0.0;
  bool failed = false;
};

// The drawer's contour state: the execution puts the command's options there and
// completes them.
ContourState& mContourState();

// CONTOUR Z Y X with BLANK, YSTART and YINCREMENT, into the command's options `s`.
void CONTRD(ContourState& s, WorkArea& WORK);
// The execution of the options the parse filled: CONTDATA, CONTAXIS for Y and X, the
// width check, CONTLEV, CONTDRAW.
void CONTEX(const ContourState& options, WorkArea& WORK);
// Checks the three columns and finds the ranges and the smallest steps of Y and X.
void CONTDATA(WorkArea& WORK);
// The grid axis of CONTOUR over low..high with step d.
void CONTAXIS(const double& low, const double& high, const double& d, GridAxis& axis);
// The contour levels and their legend.
void CONTLEV(WorkArea& WORK);
// The plot itself.
void CONTDRAW(WorkArea& WORK);
