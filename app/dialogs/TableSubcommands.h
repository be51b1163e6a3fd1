// The subcommands of a graph dialog's tables: the graph variables, one subcommand per
// data-display row followed by the attributes of its attribute table, the attribute
// columns that were changed, and the columns of each annotation row, all appended to
// the command through the command-text emitter.
#pragma once
#include <string>

#include "qvxtypes.h"

// Appends the subcommands of the table of a box; the sum of the emitter's failure
// counts (0 = success).
INT4 mClgTableSubcommands(INT4 box);
// The subcommand name of a display element ("Median Connect" gives "Connect").
std::string mClgReducedElementName(const std::string& element);
