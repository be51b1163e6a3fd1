// Laying out and printing the tables of a TABL command: which variables stand on
// rows, columns and layers, which "All" margins show, the column blocks that fit the
// output width, the three print forms, the chi-square lines and the legend.
#pragma once
#include "compute/WorkArea.h"
#include "stats/tables/TableCells.h"
#include "stats/tables/TableSpec.h"

// Prints every table and the legend. false when a system error ended the command.
bool mTablePrint(const TableSpec& s, const TableCells& cells, WorkArea& WORK);
