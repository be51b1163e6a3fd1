// What the data elements share around their groups: the grouping columns
// resolved for the graph (GELEMGRP), the groups of an element's points by them,
// walked in order, and the numbered segments of the element under "Region/Legend"
// and "Object/Data" with each group's legend key.
#pragma once
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "compute/WorkArea.h"
#include "graph/engine/DataElements.h"
#include "graph/engine/legend/Legend.h"
#include "graph/engine/readers/ReaderSupport.h"
#include "qvxtypes.h"

// GELEMGRP: the c grouping columns of an element (their numbers the integers at
// columnList + 1 onward) resolved for the current graph. A plot-like graph reads
// each from the worksheet. A histogram's elements draw one point per interval and
// combination of their grouping columns' values, a boxplot's symbols and median
// line one point per median, outlier or value they show: grouping column i takes
// the command's i-th code list (PointGroupLists) with the number of points, and
// extra the legend's row maps. The chart's per-bar data come with that command;
// until then its grouping columns too are read from the worksheet.
void GELEMGRP(INT4 c, INT4 columnList, ElementGroupData& out, WorkArea& WORK);

// Hands the element about to be drawn its group lists over points of the command's
// own (a boxplot's or chart's points rather than worksheet rows): codes[j] holds
// grouping column j's code of each point (equal codes, one group) and rows[j] a
// worksheet row per point holding its value of that column, from which the legend
// takes its texts. Nothing is installed without codes. Cleared by mClearPointGroups.
void mInstallPointGroups(const std::vector<std::vector<double>>& codes, const std::vector<std::vector<INT4>>& rows,
                         WorkArea& WORK);
void mClearPointGroups();

// The groups of the points 1..rows by c grouping columns (their numbers the
// integers at columnList + 1 onward), with their legend layout.
struct ElementGroups {
  INT4 cells = 0;
  ElementGroupData data;
  LegendGrouping grouping;
  LegendLayout layout;
};

// The key of a new numbered child of the path, named with the prefix; the child
// is left closed.
INT4 mNumberedSegmentKey(std::string_view path, std::string_view prefix);

// Builds the groups and, with a legend key, writes their legend rows into that
// legend segment; then sets the data window. False on a failure.
bool mBuildElementGroups(INT4 c, INT4 columnList, INT4 rows, INT4 legendKey, INT4 legendKind, ElementGroups& groups,
                         WorkArea& WORK);

// The same for resolved grouping variables and a chosen set of points (distinct
// numbers from 1 to rows); GRPMAK reorders the points in place.
bool mBuildElementGroupsOf(ElementGroupData data, INT4 columnList, std::span<INT4> points, INT4 rows,
                           INT4 legendKey, INT4 legendKind, ElementGroups& groups, WorkArea& WORK);

// Calls visit(k, rows of group k) for k = 1, 2, ... over the groups with rows, in
// order; stops on a user interrupt or a failure. Rows count from 1.
void mWalkElementGroups(const ElementGroups& groups, const std::function<void(INT4, std::span<const INT4>)>& visit,
                        WorkArea& WORK);

// Group k's legend key of the element kind: reopens the legend segment by its
// key, opens a numbered child "Group", applies the attributes and writes the key.
void mElementLegendKey(INT4 legendKey, INT4 kind, INT4 k, const ElementGroups& groups,
                       const std::function<void()>& applyAttributes, WorkArea& WORK);

// Whether the loaded item lists fill or edge attributes.
bool mFillListed();
// Group k's default fill (type and pattern).
void mDefaultFill(INT4 k);

// The style of group k of a filled element (area, bar, box, contour band) for its
// legend key: the item's fill and line attributes, then the group's area
// attributes (mGroupAreaAttributes).
void mAreaKeyStyle(INT4 k, const double* requestWords);

// Reads a data element's subcommand: its grouping columns (unless readGrouping is
// false), opens request item itemCode with them and, when the line ends in ";",
// the element's own lines offered to the attribute readers in order. ABORT there
// leaves the item open, so the command is not carried out; otherwise the item is
// closed. module and location name the internal check of the lines' loop.
void mReadGroupedElement(INT4 itemCode, bool readGrouping, std::span<const readers::AttributeReader> attributeReaders,
                         const char* module, const char* location, INT4& errflag, INT4& endflag, WorkArea& WORK);
