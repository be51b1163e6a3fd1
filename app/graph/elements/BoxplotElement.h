// The boxplot element: the BOX subcommand's reader (item 72) and drawer, one box
// per category of a model (interquartile range, full range or a confidence
// interval of the median) with whiskers and a median line, and the points that a
// boxplot's SYMBOL or CONNECT element shows (medians, outliers or all points).
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// What the boxplot command tells its element about the model being drawn.
struct BoxplotModel {
  INT4 number = 1;           // the model's number k
  INT4 models = 1;           // the number of models of the command
  bool categories = true;    // false: a model without a category column (one box)
};
BoxplotModel& mBoxplotModel();

// BOX: reads the subcommand and its sub-subcommands into request item 72.
void GBOXRD(INT4& errflag, INT4& endflag, WorkArea& WORK);
// Draws the loaded BOX item for the current model.
void GBOXDR(WorkArea& WORK);

// One box at category position x from lower to upper with whiskers to the two
// ends (when the loaded box has them), its median line, for a group of n values
// when the largest group has nmax; attribute index -1 for a model's single box.
void GBOXDRAW(double x, double upper, double lower, double lowerEnd, double upperEnd, INT4 n, INT4 nmax,
              INT4 index, double median, WorkArea& WORK);

// The points a boxplot's symbol (mode 1) or connect line (mode 0) shows: per
// category, its median (mode 0, or mode 1 with the median flag), its outliers
// (outlier flag) or all its values (individual flag), with their rows.
struct BoxPoints {
  std::vector<double> positions, values;
  std::vector<INT4> rows;
};
BoxPoints GBOXPTS(INT4 mode, bool medians, bool outliers, bool individual, WorkArea& WORK);
