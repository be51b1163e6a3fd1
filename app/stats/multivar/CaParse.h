// What the argument readers of CA and MCA share: the command line's columns, the
// subcommand loop with its handling of a refused subcommand, and the subcommands
// both commands know (a name column, a column list, AXES).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"
#include "stats/multivar/CaState.h"

// Reads the command line (at least `fewest` arguments, all columns) and, when it
// ends with ";", the subcommands against the keyword cells, handing each keyword
// (1 for the first cell) to `apply`. A subcommand that records an error is dropped
// when typed; from a file or macro the rest of the list is passed over, message 24
// is printed and the command is not carried out. Returns the options, or none.
std::unique_ptr<CommandOptions> mCaParse(INT4 fewest, const char* keywords, const INT4* patterns, INT4 count,
                                         const std::function<void(CaOptions&, INT4 keyword)>& apply,
                                         WorkArea& WORK);

// The columns of the current (sub)command line.
std::vector<INT4> mCaColumns();

// The text column of a name subcommand into `column`; a numeric column prints
// `message` at once (severity 4) and leaves it as it was.
void mCaNameColumn(INT4& column, INT4 message);

// AXES: an even number of at most 30 component numbers, else the error line
// `tooMany` or "You must specify the axes in pairs".
void mCaAxes(std::vector<INT4>& axes, const char* tooMany, WorkArea& WORK);
