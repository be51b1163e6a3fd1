// A group's points as the line elements take them from the loaded item's data.
#pragma once
#include <span>
#include <vector>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

struct ElementPoints {
  std::vector<double> x, y;
  std::vector<INT4> rows;  // the worksheet row of each point (from 1)
};

// The points of the rows (all rows 1..count when rows is empty) of the data at
// the work-area places xData and yData (value of row r at word place + r).
ElementPoints mElementPoints(INT4 xData, INT4 yData, INT4 count, std::span<const INT4> rows, WorkArea& WORK);

// Drops the points whose x or y is missing; the others keep their order.
void mDropMissingPoints(ElementPoints& p);
