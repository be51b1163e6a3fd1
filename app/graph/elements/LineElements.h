// The CONNECT, PROJECT, AREA and LOWESS data elements: each a reader, which a
// graph command's parser calls on the subcommand and which stores the element's
// grouping columns and sub-subcommands as one request item, and a drawer, which
// the command calls per panel once the item loader has loaded the item. The
// drawers draw into a numbered child named after the element under
// "Object/Data", one numbered "Group" per group, with the legend keys under
// "Region/Legend".
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// CONNECT (item 52): boxplot 1 admits MEDIAN, orderAllowed 1 admits ORDER.
void GCONNRD(INT4 boxplot, INT4 orderAllowed, INT4& errflag, INT4& endflag, WorkArea& WORK);
void GCONNDR(WorkArea& WORK);
// PROJECT (item 55).
void GPROJRD(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GPROJDR(WorkArea& WORK);
// One group's projection lines (k = -1 ungrouped): from each point to its base
// on axis `direction` (1 horizontal, 2 vertical). With z (a 3-D graph) the
// points are (x, y, z), the direction 1 x, 2 y or 3 z, both ends are mapped
// into the box and each line is a 3-D polyline in a child of its own; nothing
// is drawn there while lines are off.
void GPROJLINES(std::span<const double> x, std::span<const double> y, std::span<const double> bases, INT4 direction,
                INT4 k, WorkArea& WORK, std::span<const double> z = {});
// AREA (item 57): orderAllowed 1 admits ORDER.
void GAREARD(INT4 orderAllowed, INT4& errflag, INT4& endflag, WorkArea& WORK);
void GAREADR(WorkArea& WORK);
// The closed polygon of one group: its points (stepped when a step kind is set),
// then the base line backwards over the points' positions before the steps
// (stepped the same way), each base clamped into the value axis's scale, and the
// first point again. Direction 1: the base line is vertical, positions are y.
void GAREABUILD(std::vector<double>& x, std::vector<double>& y, std::vector<double> positions,
                std::vector<double> bases, INT4 direction);
// Group k's area attributes for its polygons or legend key: its default fill when
// no fill or edge lists are given, then the group's attributes from the request (W).
void mGroupAreaAttributes(INT4 k, const double* W);
// Fills the polygon with group k's area attributes (k = -1 ungrouped).
void GAREAPOLY(std::span<const double> x, std::span<const double> y, INT4 k, WorkArea& WORK);
// LOWESS (item 39).
void GLOWRD(INT4& errflag, INT4& endflag, WorkArea& WORK);
void GLOWDR(WorkArea& WORK);

struct ElementPoints;
// Reorders a smoother's points (with their rows) by x (direction 1) or y (2).
void GLOWSORT(ElementPoints& p, INT4 direction, WorkArea& WORK);

// BAR (item 70): noWidth 1 hides WIDTH. The drawer draws the loaded item's bars
// at the current panel's points (positions x, tops y; exchanged when
// transposed), in groups by the item's grouping columns; clusterBars is the
// number of bars in a chart's cluster (1 without clusters), which sets the
// default width 1 / (clusterBars + 1).
void GBARRD(INT4 noWidth, INT4& errflag, INT4& endflag, WorkArea& WORK);
void GBARDR(INT4 clusterBars, WorkArea& WORK);

// Installs the elements' readers and drawers for the engine's commands; called
// at start-up.
void mInstallGraphDataElements();
