// What the work area and access layer asks of the macro language: the flags and
// names the running macro gives worksheet variables, and the blocks the macro
// language keeps in the work area.
//
// The access layer knows no macros: the macro layer installs its answers at
// start-up (mInstallMacroVariableQuery in macro/MacroServices.h). Until then, and in
// a program without the macro language, no macro is running: no variable carries a
// macro's flag or name. The block table is plain state that the macro executor
// fills and the work-area compaction moves; it starts empty.
#pragma once
#include <vector>

#include "qvxbase.h"

class MacroVariableQuery {
 public:
  virtual ~MacroVariableQuery() = default;
  // 1 when a local macro runs and its flag character for the variable (kind 2, 3 or
  // 4 and its number) is not a blank, else 0.
  virtual INT4 varFlag(INT4 kind, INT4 number);
  // 1 when the running macro's flag character for the variable is a macro letter.
  virtual INT4 varKnown(INT4 kind, INT4 number);
  // Writes the name the running macro gives the variable into text (length
  // characters) within width, laid out with the justification (-1 left, 0 centre, 1
  // right); 1 when the macro has such a name, else 0 and the text is left as it was.
  virtual INT4 varName(INT4 kind, INT4 number, FSTRING text, INT4 length, INT4 width, INT4 justification);
};

// The installed object; the default one until something is installed.
MacroVariableQuery& mMacroVariableQuery();
// Installs query (nullptr: the default again).
void mSetMacroVariableQuery(MacroVariableQuery* query);

// One block of the macro language in the work area. Both numbers are in 4-byte
// integer units; length 0 marks an unused entry.
struct MacroBlock {
  INT4 length = 0;
  INT4 start = 0;
};

// The macro language's table of work-area blocks: entry k (from 1) is element
// k - 1. The work-area compaction moves the blocks and rewrites their starts.
struct MacroBlockTable {
  std::vector<MacroBlock> entries;
};
MacroBlockTable& mMacroBlockTable();
