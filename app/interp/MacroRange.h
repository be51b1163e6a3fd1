// One step of a range walked through a local macro's symbol tables.
//
// Inside a local macro the ends of a range such as X-Y are macro variables, and
// each macro variable may stand for one worksheet variable or for a block of them.
// The strict grammar's range and the graph model reader walk such a range symbol
// by symbol, from the first end's symbol a to the last end's symbol b; for each
// symbol MACRANGESTEP gives the block of worksheet numbers it contributes, in the
// range's direction, and leaves the symbol's name and attributes in
// MacroRangeSymbol for the caller.
#pragma once
#include <array>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

constexpr INT4 kRangeSymbolNameLength = 260;

// The symbol last looked at by MACRANGESTEP.
struct MacroRangeSymbol {
  INT4 RangeSymbolKind = 0;    // its raw kind in the macro's tables
  INT4 RangeSymbolLength = 0;  // length of its name, at most 260
  // The worksheet number used for it: the range's start number for the first
  // symbol, the end number for the last, else its current number.
  INT4 RangeSymbolNumber = 0;
  INT4 RangeSymbolFlag = 0;  // the word the macro language returns with its numbers
  std::array<char, kRangeSymbolNameLength> RangeSymbolName = [] {
    std::array<char, kRangeSymbolNameLength> name{};
    name.fill(' ');
    return name;
  }();
};
MacroRangeSymbol& mMacroRangeSymbol();

// The kind a symbol counts as in a range: 11 to 14 count as 1 to 4 (another
// declaration class), 9 and 99 (constants) as 2; other kinds as they are.
INT4 mRangeSymbolKind(INT4 rawKind);

// One step of the walk for symbol i of a range from symbol a to symbol b whose
// worksheet numbers run from startNumber to endNumber. When the symbol counts as
// the wanted kind, start, end and step (1 or -1) receive its block; for the first
// symbol (i = a) the start is already one step on, because the caller placed the
// range's first variable itself. A symbol of another kind leaves the outputs as
// they were. IWORK is the integer view of the work area that holds the tables.
void MACRANGESTEP(const INT4& i, const INT4& wantedKind, const INT4& a, const INT4& b, const INT4& startNumber,
                  const INT4& endNumber, INT4& start, INT4& end, INT4& step, WorkArea& IWORK);
