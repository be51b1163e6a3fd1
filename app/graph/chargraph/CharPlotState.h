// The plot state of the character scatter plots PLOT, LPLOT, MPLOT and TPLOT: the
// command's parse fills one in its options, the execution (PlotCommands.cpp) puts it
// in the drawer's record and completes it there, and the drawer (CharPlotDraw.h)
// reads it. One drawer's record for the process.
#pragma once
#include <array>
#include <vector>

#include "qvxconsts.h"
#include "qvxtypes.h"

// A text kept for a subcommand: its work-area index and its padded length (0: none).
struct PlotText {
  INT4 index = 0;
  INT4 length = 0;
};

struct CharPlotState {
  static constexpr INT4 kPairLimit = 9;
  static constexpr INT4 kTitleLimit = 3;
  static constexpr INT4 kFootnoteLimit = 2;

  INT4 ITYPE = 1;     // 1 PLOT, 2 LPLOT, 3 MPLOT, 4 TPLOT
  char symbol = '*';  // symbol of PLOT points
  INT4 NSPACX = 57, NSPACY = 17;  // plot width in columns and height in lines
  INT4 NSPX = 57, NSPY = 33;      // horizontal and vertical positions
  INT4 NXYPR = 1;                 // Y-X pairs
  INT4 IYCOL = 0, IXCOL = 0;      // the first pair
  INT4 ISCOL = 0;                 // LPLOT symbol column, TPLOT third variable
  std::array<INT4, kPairLimit> pairY{}, pairX{};
  double YINC = 0.0, XINC = 0.0;  // per position; 0 = not given
  double VMIN = kMissingValue, VMAX = -kMissingValue;  // YSTART
  double HMIN = kMissingValue, HMAX = -kMissingValue;  // XSTART
  double YMIN = kMissingValue, YMAX = -kMissingValue;
  double XMIN = kMissingValue, XMAX = -kMissingValue;
  double YREF = 0.0, XREF = 0.0;
  INT4 IYLOW = 0, IYHIGH = 0, IXLOW = 0, IXHIGH = 0;
  INT4 NTOT = 0;
  // Per point, sorted ascending by vertical and then horizontal position: vertical
  // position, horizontal position and symbol value.
  std::vector<double> IST1, IST2, ISTL;
  std::array<PlotText, kTitleLimit> titles{};
  INT4 titleCount = 0;
  std::array<PlotText, kFootnoteLimit> footnotes{};
  INT4 footnoteCount = 0;
  PlotText xLabel, yLabel;
  INT4 missing = 0;      // rows left out for a missing value
  INT4 outOfBounds = 0;  // points outside the plot, counted by OPDRAW
  std::array<double, 3> classBounds{};  // TPLOT: mean - s, mean, mean + s
  bool failed = false;   // the parse found an error
};

// The one plot state of the program.
CharPlotState& mCharPlotState();
