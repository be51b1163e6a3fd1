// The pages of the life-data graphs. Each page is one layout page of the graph
// engine: an annotation layer (window title, three title lines and, for one
// problem, a small table) and two to four data layers drawn over each other in
// one data region (x 0.15 to 0.80, y 0.15 to 0.82) with the same fixed scales.
// Exactly one layer draws the frame; with several problems one layer shows the
// legend of the problems, told apart by symbol, colour and line type.
//
// A probability page (kinds 0 to 2) has the points, the fitted lines with the
// axes, ticks labelled in percent and a grid, and the lower and upper
// confidence lines. A survival or hazard page (kinds 3 to 6) has the curves
// with the axes, steps for the nonparametric kinds 4 and 6, and the lower and
// upper confidence curves.
#pragma once
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"
#include "stats/reliab/LifeGraphTexts.h"
#include "stats/reliab/LifePlotData.h"

// Everything a page is drawn from. Texts come without their end marks.
struct LifePage {
  INT4 kind = 0;
  bool confidence = false;
  std::string window, title, method, censoring, xLabel, yLabel;
  bool xLog = false;
  std::vector<LifeTick> ticks;      // probability pages
  LifeRanges ranges{0.0, 1.0, 0.0, 1.0};
  std::vector<LifeSeries> series;   // one per problem
  std::vector<LifeTableRow> table;  // one problem only
  std::vector<std::string> labels;  // the problems' labels
};

// LIFEMPCMD: the probability page for the kinds 0 to 2 (LPROBPG), the survival
// or hazard page for 3 to 6 (LSURVPG); nothing for any other kind. A page with
// no problem is the internal error "013745" of module LIFEMP.
void LIFEMPCMD(const LifePage& page, WorkArea& WORK);
// LPROBPG: with several problems every one needs a plot point, else a note and
// no page; too little room is message 29.
void LPROBPG(const LifePage& page, WorkArea& WORK);
// LSURVPG: a problem count below 1 is the internal error "095687" of LIFEMP.
void LSURVPG(const LifePage& page, WorkArea& WORK);
// LANNOT: the request of the page's annotation: window title, the three title
// lines (sizes 1.1, 0.8, 0.8) and, for one problem, the table's labels at
// x 0.815 and values at x 0.91 (size 0.7).
void LANNOT(const LifePage& page, WorkArea& WORK);
