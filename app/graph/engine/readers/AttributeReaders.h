// The attribute sub-subcommand readers: each family of attributes that follows a
// graph subcommand (the TYPE, COLOR and SIZE of lines, markers and symbols, the
// fill and edge of areas, the FONT, SIZE, ANGLE and placement of texts, labels,
// justification, side, direction and base, step and order, the symbol flags and
// the shared axis range of XYSAME) has one reader that appends its options to the
// request item its caller has open.
//
// Every reader takes a mode: 1 registers its keyword table with the newest keyword
// level of the subcommand store; 2 reads the current line (found := 1 when the
// line was one of its keywords, or ABORT, HELP or the end) and appends the option
// unless the line was refused; 3 reads and tests without appending. Refusals go
// through the subcommand error routine (errflag, endflag) and change nothing.
// Element kinds of the line, marker and fill readers: 1 an annotation item (one
// value per attribute), 2 an element of one value or more per group.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Line TYPE, COLOR, SIZE: options 103, 104, 105.
void GRDSYMATT(INT4 mode, INT4 kind, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// Marker TYPE, COLOR, SIZE: options 100, 101, 102.
void GRDMARKATT(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// Symbol TYPE (marker numbers or texts), COLOR, SIZE, FONT: options 505 to 508.
void GRDSYMBATT(INT4 mode, INT4 maxCount, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// Fill TYPE, COLOR and edge ETYPE, ECOLOR, ESIZE: options 110 to 114.
void GRDFILLATT(INT4 mode, INT4 kind, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// Text FONT, COLOR, SIZE, ANGLE, PRECISION, ALIGN, OFFSET, PLACE: options 1070 to 1076.
void GRDTEXTATT(INT4 mode, INT4 maxCount, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// LABEL texts or a column, and ROWNUMBER in the commands that label rows: option 107.
void GRDLABEL(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// LEFT, RIGHT, CENTER (horizontal) and ABOVE, BELOW (vertical): options 1080 to 1084.
void GRDJUSTIFY(INT4 mode, INT4 allowHorizontal, INT4 allowVertical, INT4& found, INT4& errflag, INT4& endflag,
                WorkArea& WORK);
// SIDE 1 or 2: option 260.
void GRDSIDE(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// DIRECTION (an axis) and BASE (reals): options 550, 551. With
// allowBaseWithStack 0, BASE is refused (message 117) in a stacked chart, whose
// bars stand on each other.
void GRDDIRBASE(INT4 mode, INT4 allowBaseWithStack, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// Whether the running graph is a chart whose bars are stacked (STACK given).
bool mChartStacked();
// STEP, STRAIGHT and (when allowed) ORDER: options 521, 523, 522.
void GRDSTEP(INT4 mode, INT4 allowOrder, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// MEDIAN and (when allowed) OUTLIER and INDIVIDUAL: options 503, 504, 500.
void GRDSYMFLAGS(INT4 mode, INT4 allowAll, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// XYMIN and XYMAX: the shared minimum and maximum of both axes (no option).
void GRDXYMINMAX(INT4 mode, INT4& found, INT4& errflag, INT4& endflag, WorkArea& WORK);
// Appends the flag option 106 to the open item.
void GRDREFFLAG(WorkArea& WORK);

// The row-number switch of the data labels: ROWNUMBER sets it, LABEL clears it.
INT4& mRowNumberLabels();
