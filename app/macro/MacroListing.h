// The listing of a local macro's local worksheet (the INFO statement): its
// declared constants, columns and matrices with their worksheet names, suffix
// ranges, running numbers and contents, the routine's declarations first and
// those added while paused after them.
#pragma once
#include <span>

#include "macro/MacroSymbols.h"
#include "qvxtypes.h"

// INFO in a local macro: the title "Information on the Local Worksheet", then
// the constants, columns and matrices ("  The worksheet is empty." when nothing
// is declared).
void MCINFO();

// The declarations of one kind (2, 3, 4) of one declaration list, looked up in
// its table; headed says whether the kind's heading is printed already and
// running is the next running number of the kind's elements.
void MCLISTDCL(INT4 kind, bool& headed, INT4& running, std::span<const INT4> declarations,
               const MacroTableView& view);
