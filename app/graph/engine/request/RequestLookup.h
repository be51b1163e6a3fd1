// Reading the graph request: the items of given codes in request order, the
// variables of panel k and the setters of one field of a panel's axis slot, and
// the linear mapping of values onto figure coordinates.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The pairs (list index from 1, item index) of every item whose code is in the
// list, in request order, placed in the integer work area from IW(start) on (pair
// i at IW(start + 2i - 2), IW(start + 2i - 1)); count 0 and start 0 when none.
void GRQFIND(const INT4* codes, INT4 n, INT4& count, INT4& start, WorkArea& WORK);

// One axis slot of a panel record.
struct PanelAxis {
  INT4 column = 0;  // 0: no variable
  INT4 role = 0;    // 1: discrete (index or category positions)
  INT4 rows = 0;
  INT4 function = 0;
  INT4 data = 0;    // work-area index of the data (values at data + 1 onward)
};
// Reads panel k into x, y and z (column and data index 0 for a panel that does
// not exist; the other fields keep their values).
void GETPANEL(INT4 k, PanelAxis& x, PanelAxis& y, PanelAxis& z, WorkArea& WORK);

// Set one field of panel k's slot of axis 1, 2 or 3; nothing for another axis or a
// panel that does not exist.
void GPANAXCOL(INT4 k, INT4 axis, INT4 value, WorkArea& WORK);
void GPANAXROLE(INT4 k, INT4 axis, INT4 value, WorkArea& WORK);
void GPANAXFUNC(INT4 k, INT4 axis, INT4 value, WorkArea& WORK);
void GPANAXOPTB(INT4 k, INT4 axis, INT4 value, WorkArea& WORK);  // rows
void GPANAXOPTA(INT4 k, INT4 axis, INT4 value, WorkArea& WORK);  // data index

// b1 + (x - a1)(b2 - b1) / (a2 - a1); the midpoint of b1 and b2 when a1 = a2.
// Inline: the element drawers map every point of a graph through it.
inline double GRATIO(double x, double a1, double a2, double b1, double b2) {
  if (a2 == a1) return (b1 + b2) / 2.0;
  return b1 + (x - a1) * (b2 - b1) / (a2 - a1);
}
