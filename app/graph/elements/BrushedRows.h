// The brushed points of a worksheet: its hit list, the row queries the data editor
// makes of it, collecting newly picked points into it, the indicator values built
// from it, and the row style segments that colour a brushed row in every graph of
// the worksheet.
//
// The hit list lives in the worksheet's brushing state (a movable block of 16-byte
// entries, its capacity in entries, and the brushed count of valid entries), named
// by the worksheet's data-window handle. A handle that names no open worksheet has
// no hit list.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

// One brushed point: the picked point item, the point segment that owns it, and the
// point's worksheet row (the owner's user value, from 1). The last word is unused.
struct BrushHit {
  INT4 item;
  INT4 owner;
  INT4 row;
  INT4 unused;
};
static_assert(sizeof(BrushHit) == 16, "a hit-list entry is four 32-bit words");

// ------------------------------------------------------------ data editor queries
// 1 when the worksheet has at least one brushed point, else 0 (0 for a 0 handle).
MBOOL mGBHasBrushedRows(MHWND worksheet);
// The smallest brushed row greater than row, else the smallest brushed row
// (wrap-around); the row itself when nothing is brushed.
INT4 mGBNextBrushedRow(INT4 row, MHWND worksheet);
// The largest brushed row smaller than row, else the largest brushed row; the row
// itself when nothing is brushed.
INT4 mGBPreviousBrushedRow(INT4 row, MHWND worksheet);
// flags[r - first] = 1 for each brushed row r in first..last, 0 for the others.
void mBrushFlagRows(INT4 first, INT4 last, INT4* flags, MHWND worksheet);

// ---------------------------------------------------------------- the hit list
// The valid entries of the worksheet's hit list, in list order.
std::vector<BrushHit> mBrushHits(MHWND worksheet);
// Adds the points just picked. Without add the list is emptied first (and the rows
// lose their highlighting); with add a point whose item is listed already is not
// added again. Points whose row lies outside 1..rowCount are skipped (rowCount
// below 1: no upper bound). The block grows to old capacity + found + 10 entries
// when needed; a block that cannot grow fires the assertion "hNew" and leaves the
// list as it was. Returns 1, or 0 when the list could not grow.
MBOOL mBrushCollectHits(MHWND worksheet, const std::vector<BrushHit>& found, MBOOL add, INT4 rowCount);
// Removes the highlighting of every brushed row and sets the brushed count to 0;
// the block stays for the next brush.
void mBrushClearHighlighting(MHWND worksheet);
// Frees the worksheet's hit list: no block, capacity 0, brushed count 0.
void mBrushFreeHitList(MHWND worksheet);

// ------------------------------------------------------------------ row styles
// "?Style Library/quorvex/brush/" and the worksheet handle printed in 8 places with
// one leading blank removed, then "/". Every path below the worksheet's row styles
// starts with it, so one rule names each segment.
std::string mBrushStylePrefix(MHWND worksheet);
// The row's style segment: the prefix and the row printed in 6 places.
std::string mBrushRowStylePath(MHWND worksheet, INT4 row);
// Colours the row style segments of the brushed rows with the colour index
// (attribute lock on marker colour).
void mBrushHighlightRows(MHWND worksheet, INT4 colourIndex);
// Takes the brushing colour off the row style segments of every worksheet; the hit
// lists stay.
void mBrushUnhighlightAllRows();

// ------------------------------------------------------------------- indicator
// The n values of the indicator column: b = 0 when reversed, else 1; every row
// holds 1 - b except the brushed rows 1..n, which hold b.
std::vector<double> mBrushIndicatorValues(MHWND worksheet, INT4 rowCount, MBOOL reversed);
