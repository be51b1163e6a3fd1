// The row labels of an attribute table for each group: the grouping columns a
// data-display row names, their distinct values (the group-label block of the table's
// row-label column), the number of groups, and the label of each group, the groups
// counted in mixed radix over the grouping columns with the last varying fastest.
#pragma once
#include <string>
#include <vector>

#include "dialogs/TableBook.h"
#include "qvxtypes.h"

inline constexpr size_t kMostGroupingColumns = 3;
// The data-display table's column of grouping variables.
inline constexpr INT4 kClgGroupingColumn = 3;

// The worksheet columns a grouping-variables cell names, parsed through its column's
// filter without a message; false when it does not parse or names no column, or
// more than three.
bool mClgGroupingColumns(const ClgTableColumn& column, const std::string& text, std::vector<UINT2>& columns);
// Makes labels a group-label column of the grouping columns (their distinct values
// listed quietly) and gives the number of groups (the product of their numbers of
// distinct values, held at 0xFFFFFFFF). False when a column has no values.
bool mClgTakeGroupLabels(ClgTableColumn& labels, const std::vector<UINT2>& columns, UINT4& groups);
// The label of group row (from 1) in grouping column j: that column's distinct value
// the row's digit j selects; "" outside the groups or columns.
std::string mClgGroupLabel(const ClgTableColumn& labels, UINT4 row, INT4 j);
// The header of grouping column j: the worksheet column's name, at most 8 characters.
std::string mClgGroupHeader(const ClgTableColumn& labels, INT4 j);
