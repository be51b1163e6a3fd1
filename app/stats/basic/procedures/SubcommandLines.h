// What the statistics procedures' handlers share when they read their subcommand
// lines with the interpreter's reader (preset kQuietHelp, at most 30000 lines,
// ABORT cancelling the command); and the options a parse routine returns from its
// reading.
#pragma once
#include <functional>
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "interp/SubcommandReader.h"
#include "qvxtypes.h"
#include "stats/basic/columns/ColumnOperands.h"

// The procedures' line limit.
inline constexpr SubcommandLimit kProcedureListLimit{.lines = 30000};

// The end flag of the line a handler is given, taken before the handler acts: 1
// when the line ends the list with "." or is a BY line whose groups failed (which
// ends the list whatever its ending), else 0.
INT4 LineEndFlag();

// A handler's verdict once its keyword routine has run: kStop when the routine
// refused the line (`taken` false, reading must stop) or an error is left on the
// list's last line (the command is cancelled, even typed at the terminal); else
// kAccepted. A line in error on which the list goes on is then read again when
// typed at the terminal; elsewhere it stops the reading.
SubcommandVerdict LineVerdict(bool taken, INT4 endFlag);

// After the reading: false when ABORT cancelled the command (the end of the input
// only ends the list).
bool NotCancelled(SubcommandEnd end);

// After a refused subcommand: true (the error state reset) when it was typed at
// the terminal and more lines follow, so that it may be typed again.
bool TypedAgain(INT4 endFlag);

// What a parse routine returns: fresh options of the command's type filled by
// read(options, WORK), or none when read cancelled the command (false) or an error
// is counted.
template <class Options>
std::unique_ptr<CommandOptions> ParsedOptions(bool (*read)(Options&, WorkArea&), WorkArea& WORK) {
  auto options = std::make_unique<Options>();
  if (!read(*options, WORK) || Failed()) return nullptr;
  return options;
}
