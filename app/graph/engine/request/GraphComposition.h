// The programmatic graph composition of the statistical commands. A composition
// is opened with a fixed request block (CAOPEN, CAOPENN), which remembers the work
// area's top; its scratch columns are made (CANEWCOL, CANEWCOLD, numbers from
// C500 up), the request written with the writers of RequestWriters.h, its panels
// described (CAPANEL), one drawer run per panel (CARUNPLOT, CARUNHIST, ...),
// optionally between CALAYBEG and CALAYEND for a page of several graphs, and the
// composition closed (CACLOSE), which empties the listed scratch columns and gives
// the work area back to the mark. One composition is open at a time.
//
// Every routine returns at once after a work-area failure; a full scratch list or
// no column number left is the internal check of module CAUTL.
#pragma once
#include <string_view>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct GraphComposition {
  INT4 mark = 0;          // the work area's top at opening (0: none open)
  INT4 freeAtOpening = 0;  // its free words then
  INT4 capacity = 0;       // the most scratch columns the list takes
  std::vector<INT4> scratch;  // the listed scratch columns, in the order made
};
GraphComposition& mGraphComposition();

// 1 when n is less than the number of free words of the work area, else -1.
INT4 CAROOM(INT4 n, WorkArea& WORK);
// Opens a composition for n scratch columns (list of n + 50; 250 for n <= 0) with a
// request block of 400 words (CAOPEN) or min((5m + 150) x 8, 3200) words (CAOPENN);
// then CARESET and graph family 2.
void CAOPEN(INT4 n, WorkArea& WORK);
void CAOPENN(INT4 n, INT4 m, WorkArea& WORK);
// Panel count 0, current panel 1, GRESETOPT. The graphs of a composition have no
// MIN and MAX subcommands: the axes' user minimum and maximum are cleared too, so
// one graph's scale limits never reach the next.
void CARESET();
// Current panel 0, GRESETOPT, and the current panel's data cleared.
void CARESET0();
// Empties the listed scratch columns (no values, no name) and gives the work area
// back to the mark taken at opening.
void CACLOSE(WorkArea& WORK);

// A numeric scratch column c of n rows, listed for CACLOSE: the first number from
// 500 to 1000 not in use, else the highest in use + 1; d is the index before its
// first value (values at d + 1 to d + n, for the caller to fill).
void CANEWCOL(INT4 n, INT4& c, INT4& d, WorkArea& WORK);
// A text scratch column c of n rows of width w, listed: the highest free number
// below the highest in use, else the highest + 1; d is the index where its text begins.
// Its cells are blank, padding words included.
void CANEWCOLD(INT4 n, INT4 w, INT4& c, INT4& d, WorkArea& WORK);
// A numeric column of one row holding 0 at the first free number from 500 to 1000
// (else the highest in use + 1; c = -1 when that passes 1000); not listed: the
// caller frees it with CAFREECOL. Returns the work-area index of the value.
INT4 CAGETCOL(INT4& c, WorkArea& WORK);
// Empties column c, blanks its name.
void CAFREECOL(const INT4& c);
// A 1 x 1 matrix at the first free number from 50 to 100 (else the highest in use
// + 1; m = -1 past 100); CAFREEMAT empties it.
void CAGETMAT(INT4& m, WorkArea& WORK);
void CAFREEMAT(const INT4& m);

// Adds a panel record of two variables: variable 1 = (c1, f1, 0, n, d1), variable
// 2 = (c2, f2, 0, n, d2); the first becomes the first panel, a later one is linked
// from record q; q becomes the new record.
void CAPANEL(INT4& q, INT4 c1, INT4 c2, INT4 d1, INT4 d2, INT4 n, INT4 f1, INT4 f2, WorkArea& WORK);
// The graph window's title: the text up to its "<" (at most 80 characters),
// blank-padded to 80; a text that ends before its "<" is the internal check
// "CAUTL   173000".
void CAWTITLE(std::string_view text);

// Run one drawer once per panel, with the command word of its kind meanwhile:
// the plot's ("PLOT") and the histogram's ("HIST"), each panel a graph of its own.
void CARUNPLOT(WorkArea& WORK);
void CARUNHIST(WorkArea& WORK);
// The boxplot element over each panel ("BOXP") and the chart's drawing ("CHAR"),
// by the graph elements (GraphDataElements). A composed dotplot is the boxplot
// element with no box item and every point shown, so dotplots and boxplots run
// alike: the request's items say what is drawn.
void CARUNBOXP(WorkArea& WORK);
void CARUNCHAR(WorkArea& WORK);
// The n x n panels of the composition as the lower-left triangle of a matrix plot.
void CARUNMATR(INT4 n, WorkArea& WORK);
// A page of several graphs: CALAYBEG opens it with the request's annotation, the
// graphs drawn until CALAYEND go onto it, and CALAYEND shows it (or cancels it
// after an error).
void CALAYBEG(WorkArea& WORK);
void CALAYEND(WorkArea& WORK);
