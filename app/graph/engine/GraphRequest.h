// The programmatic graph composition of the statistical commands: a composition
// is opened with a fixed request block (CAOPEN), its scratch columns made
// (CANEWCOL), the request written with the writers of request/RequestWriters.h,
// its panels described (CAPANEL), one drawer run per panel and the composition
// closed (CACLOSE), which deletes the scratch columns and gives the work area
// back to the mark taken at opening.
//
// CARUNHIST hands each panel to the layout engine's histogram drawer
// (GraphEngineServices.h), the histogram command's own; the histogram interval
// rule (GHISTINT) is the engine's too. MEANCI computes its interval.
#pragma once
#include <string_view>
#include <vector>

#include "compute/WorkArea.h"
#include "graph/engine/request/RequestBuilder.h"
#include "graph/engine/request/RequestWriters.h"
#include "qvxtypes.h"

// The open composition: the work-area mark taken at opening (0: none) and the
// scratch columns made since.
struct GraphComposition {
  INT4 mark = 0;
  std::vector<INT4> scratch;
};
GraphComposition& mGraphComposition();

// Opens a composition: the work area's mark, a request block of 400 words (its
// header index and end kept with the builders), CARESET and graph family 2. n is
// the caller's number of scratch columns (0: the usual list).
void CAOPEN(INT4 n, WorkArea& WORK);
// Panel count 0, current panel 1, then GRESETOPT. The graphs of a composition
// have no MIN and MAX subcommands: the axes' user minimum and maximum are cleared
// too, so one graph's scale limits never reach the next.
void CARESET();
// 1 when n is less than the number of free words of the work area, else -1.
INT4 CAROOM(INT4 n, WorkArea& WORK);
// A numeric scratch column of n rows, listed for CACLOSE (0 when none is free or
// the work area is full).
INT4 CANEWCOL(INT4 n, WorkArea& WORK);
// Adds a panel record of two variables: variable 1 = (c1, f1, 0, n, d1), variable
// 2 = (c2, f2, 0, n, d2); the first becomes the first panel, a later one is linked
// from record q; q becomes the new record.
void CAPANEL(INT4& q, INT4 c1, INT4 c2, INT4 d1, INT4 d2, INT4 n, INT4 f1, INT4 f2, WorkArea& WORK);
// The graph window's title: the text up to its "<" (at most 80 characters),
// blank-padded to 80; a text that ends before its "<" is the internal check
// "CAUTL   173000".
void CAWTITLE(std::string_view text);
// Runs the histogram drawer once per panel, with the command word and the graph
// kind "HIST" meanwhile.
void CARUNHIST(WorkArea& WORK);
// Deletes the listed scratch columns and gives the work area back to the mark.
void CACLOSE(WorkArea& WORK);

// The intervals the histogram drawer's rule chooses for a column's values: their
// number k and their k equally spaced positions.
void GHISTINT(INT4 column, INT4& k, std::vector<double>& positions, WorkArea& WORK);

// Over the column's nonmissing values (all rows): centre = their mean; kinds 1 to 4
// half-width = -t(alpha/2; m - 1) s / sqrt(m), kinds 5 to 8 -z(alpha/2) sigma /
// sqrt(m); lower and upper = centre -/+ half-width. With m <= 1 the centre is the
// missing value and the limits are left as they were.
void MEANCI(INT4 kind, INT4 column, double halfAlpha, double sigma, double& centre, double& lower, double& upper,
            WorkArea& WORK);
