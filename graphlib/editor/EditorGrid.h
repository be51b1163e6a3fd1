// The editor grid's place in the graph while a graph is printed.
#pragma once

#include "qvxtypes.h"

// Flag 1 moves "?Current/grid" into "?Include Library/quorvex" so that a
// rendering of the graph leaves it out; flag 0 puts it back. An unbalanced call
// fires the base library's assertion ("!bGridRemoved", "bGridRemoved").
void mGEStashGrid(INT4 flag);
