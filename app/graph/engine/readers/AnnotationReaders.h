// The readers of the annotation and region subcommands of every graph command:
// TEXT (a text at a position, or one text per row of three columns), TITLE and
// FOOTNOTE, MARKER, LINE and POLYGON (points in the units of the graph's axes),
// and FIGURE, DATA and LEGEND (regions in figure units, with CLIP and NOCLIP).
// Each writes one request item (TEXT of columns one per row) and reads the
// attribute lines that follow it into that item; the annotation drawer and the
// region boxes draw what they wrote.
//
// All take the subcommand reader's errflag and endflag (endflag 1: the line ended
// the subcommands, so the item is closed at once) and return at once when the
// command has already failed.
#pragma once
#include "compute/WorkArea.h"
#include "qvxtypes.h"

// TEXT x y "text", or TEXT of an x, a y and a text column: item 45.
void GRDTEXTSUB(INT4& errflag, INT4& endflag, WorkArea& WORK);
// TITLE (code 34) or FOOTNOTE (36) with its text: the item with the text reference.
void GRDTITLESUB(INT4 code, INT4& errflag, INT4& endflag, WorkArea& WORK);
// MARKER, LINE and POLYGON: items 42, 43 and 44 of (point count, x block, y block).
void GRDMARKSUB(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GRDLINESUB(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GRDPOLYSUB(INT4& errflag, INT4& endflag, WorkArea& WORK);
// FIGURE (17), DATA (18) and LEGEND (19) [x-min x-max y-min y-max].
void GRDREGIONSUB(INT4 code, INT4& errflag, INT4& endflag, WorkArea& WORK);

// The most points of a polygon.
inline constexpr INT4 kMostPolygonPoints = 1800;
