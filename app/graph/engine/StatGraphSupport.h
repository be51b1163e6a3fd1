// What the ready-made graphs of the statistical commands (residual plots, the
// one- and two-sample plots, the plots by group and the multivariate plots) share
// while they compose their requests: the open composition, the names in their
// titles, the work-area check, scratch columns filled from values, and the
// option groups every one of them writes the same way.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// Opens a composition (CAOPEN with -1) and closes it (CACLOSE) however the graph
// routine ends, so that its scratch columns are always deleted.
class StatComposition {
 public:
  explicit StatComposition(WorkArea& work);
  ~StatComposition();
  StatComposition(const StatComposition&) = delete;
  StatComposition& operator=(const StatComposition&) = delete;

 private:
  WorkArea& WORK;
};

// The column's label as a title shows it: its name (C and its number when it has
// none), at most `limit` characters, trailing blanks dropped.
std::string mGraphColumnName(INT4 column, size_t limit);

// True when n more doubles fit in the work area; otherwise message 29 with
// severity 4 is recorded and false returned.
bool mGraphRoomFor(INT4 n, WorkArea& WORK);

// A listed scratch column holding the values: its number and the index before its
// first value (values at d + 1 ..). {0, 0} after a failure.
std::pair<INT4, INT4> mGraphScratchColumn(const std::vector<double>& values, WorkArea& WORK);

// A value block of the values (its count first, then the values), as tick items
// read their positions; 0 after a failure.
INT4 mGraphValueBlock(const std::vector<double>& values, WorkArea& WORK);

// A text scratch column of the texts, `width` characters each (longer texts cut,
// shorter ones blank-padded), listed for CACLOSE; its number (0 after a failure).
INT4 mGraphTextColumn(const std::vector<std::string>& texts, INT4 width, WorkArea& WORK);

// A 9-character text scratch column holding the columns' names, one row each, for
// tick labels; its number (0 after a failure).
INT4 mGraphNameColumn(const std::vector<INT4>& columns, WorkArea& WORK);

// One value as a one-entry list option (sizes, colours, types).
void mGraphOne(INT4& p, INT4 code, double value, WorkArea& WORK);
// Text size (1072).
void mGraphTextSize(INT4& p, double size, WorkArea& WORK);
// Label offset (1076).
void mGraphOffset(INT4& p, double dx, double dy, WorkArea& WORK);
// Label alignment (1075) as the writer turns it.
void mGraphAlign(INT4& p, INT4 h, INT4 v, WorkArea& WORK);
// An axis item with the default label placement, its label (none when the text is
// empty) and its text size.
void mGraphAxis(INT4& p, INT4 axis, std::string_view label, double size, WorkArea& WORK);
// The horizontal tick item: automatic (or at the positions of a value block),
// text size 0.85 and offset (0, -0.027).
void mGraphTick1(INT4& p, INT4 count, INT4 block, WorkArea& WORK);
// The vertical tick item: automatic, text size 0.85, tick lengths (0.015, 0.0075),
// offset (-0.02, 0).
void mGraphTick2(INT4& p, WorkArea& WORK);
// The standard data region x 0.16 to 0.9, y 0.2 to 0.8 with the data-region flag.
void mGraphDataRegion(INT4& p, double xMin, double yMin, double yMax, WorkArea& WORK);
// A title item with its text size.
void mGraphTitle(INT4& p, std::string_view text, double size, WorkArea& WORK);
// Symbols of the panel's own variables: type, colour and size.
void mGraphSymbols(INT4& p, INT4 type, INT4 colour, double size, WorkArea& WORK);
// A dashed reference line (line type 3) on the axis at 0.
void mGraphZeroLine(INT4& p, INT4 axis, WorkArea& WORK);

// The user scale of an axis (1 or 2) of the graph being composed.
void mGraphScale(INT4 axis, double lo, double hi);

