// What the line elements share around their groups: the groups of an element's
// rows by its grouping columns (taken from the worksheet), walked in order, and
// the numbered segments of the element under "Region/Legend" and "Object/Data"
// with each group's legend key.
#pragma once
#include <functional>
#include <span>
#include <string_view>

#include "compute/WorkArea.h"
#include "graph/engine/legend/Legend.h"
#include "qvxtypes.h"

// The groups of rows 1..rows by c grouping columns (their numbers the integers
// at columnList + 1 onward), with their legend layout.
struct ElementGroups {
  INT4 cells = 0;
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

// Calls visit(k, rows of group k) for k = 1, 2, ... over the groups with rows, in
// order; stops on a user interrupt or a failure. Rows count from 1.
void mWalkElementGroups(const ElementGroups& groups, const std::function<void(INT4, std::span<const INT4>)>& visit,
                        WorkArea& WORK);

// Group k's legend key of the element kind: reopens the legend segment by its
// key, opens a numbered child "Group", applies the attributes and writes the key.
void mElementLegendKey(INT4 legendKey, INT4 kind, INT4 k, const ElementGroups& groups,
                       const std::function<void()>& applyAttributes, WorkArea& WORK);
