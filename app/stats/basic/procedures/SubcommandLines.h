// The subcommand reading of the statistics commands, on the interpreter's reader:
// keyword lines read one by one until the list ends, ABORT cancelling the command,
// at most 30000 lines; and the options a parse routine returns from its reading.
#pragma once
#include <functional>
#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"
#include "stats/basic/columns/ColumnOperands.h"

// Reads the subcommand lines of a command whose line ended in ";" with the keyword
// table (4-character cells) and pattern codes. take(keyword, endFlag) handles
// keyword k given as k + 3 and returns false when reading must stop. A line in
// error is read again when typed at the terminal; otherwise reading stops. False
// when ABORT cancelled the command.
bool ReadSubcommandLines(const char* keywords, const INT4* patterns, INT4 count, WorkArea& WORK,
                         const std::function<bool(INT4 keyword, INT4 endFlag)>& take);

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
