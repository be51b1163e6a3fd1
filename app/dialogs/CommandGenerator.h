// The command generator: validates a completed dialog and walks its token program,
// each enabled box adding its text through the emitter, then finishes the command
// (line ends, the terminating ".", the graph-mode switches back).
#pragma once
#include <cstdint>
#include <vector>

#include "qvxtypes.h"

// Where the loader puts the focus after a failure.
struct ClgGenerateResult {
  bool cancelled = false;  // the generation was abandoned: close, do not reopen
  INT4 dialog = 0, box = 0xFFFF, start = 0, length = 0;
  INT4 tableColumn = 0, tableRow = 1;  // the cell of a refused table (box a table box)
};

// 0 when the command text is complete in the slots; non-zero when the dialog must
// be shown again (or, with cancelled, closed).
INT4 mClgGenerateCommand(const std::vector<uint8_t>& record, const std::vector<uint8_t>& values, ClgGenerateResult& out);
// The contribution of one token box; 0 on success.
INT4 mClgRunTokenProgram(INT4 box);
// The contribution of any box by its kind.
INT4 mClgEmitBox(INT4 box);
INT4 mClgEmitEditBox(INT4 box, bool bare);
INT4 mClgFinishCommand();
