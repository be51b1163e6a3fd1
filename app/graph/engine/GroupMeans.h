// The groups of a grouping column as the dotplots and boxplots by group see them:
// the rows in the current subset whose group value is present (numeric: below the
// missing value; text: not empty), grouped in one pass by sorting the rows on
// their group value, numeric values in increasing order and texts by their
// characters. GRPMEANS gives each group's mean of the data column in that order.
#pragma once
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

// The group of each usable row of the grouping column (0 for a row left out, else
// 1 .. the number of groups) and that number.
struct GroupCodes {
  std::vector<INT4> code;
  INT4 groups = 0;
};
GroupCodes mGroupCodes(INT4 groupColumn);

// The number of groups (distinct present values) of the grouping column.
INT4 GRPCOUNT(INT4 groupColumn);

// The mean of the data column's non-missing values in each group (a running mean,
// m = m + (x - m)/k), the missing value for a group without any; also written to a
// listed scratch column of one row per group (its number and index). Every output
// is 0 / empty after a failure.
void GRPMEANS(INT4 dataColumn, INT4 groupColumn, INT4& groups, INT4& meansColumn, INT4& meansIndex,
              std::vector<double>& means, WorkArea& WORK);
