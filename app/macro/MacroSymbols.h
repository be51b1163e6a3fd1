// The hashed symbol tables of a running local macro and the lookups every name
// service goes through.
//
// A table is S consecutive entries of 8 integers (MacroSymbol below) in the
// integer area; S = MTABSIZE(n) for n symbols, always more than n. A free entry
// is all -1. Names are kept elsewhere (a text object); an entry's name position
// counts from the table's name base, 1 being the base itself. Collisions are
// chained inside the table: the chain of hash slot h starts at entry h, each
// entry's link names the next entry of the chain and the last link is S.
//
// While a local macro runs, its current call frame holds two tables: the routine
// table (the routine's declared names) and the extra table (names declared while
// paused). Lookups try the routine table first; a symbol of the extra table
// reports its order plus the routine's declaration count.
//
// A value of -1000 or below is a reference to element r of argument list q
// (q = -v div 1000, r = -v mod 1000); row q of the frame's argument rows (3
// integers per row: records, 0, list number) names the frame's list holding the
// records of 6 integers (kind, name position, name length, suffix, value,
// generated-name mark).
#pragma once
#include <span>
#include <vector>

#include "qvxbase.h"
#include "qvxtypes.h"

constexpr INT4 kSymbolWords = 8;
// Fields of an entry (offsets from its first integer).
constexpr INT4 kSymKind = 0, kSymNamePos = 1, kSymNameLen = 2, kSymFirst = 3, kSymLast = 4, kSymOrder = 5,
               kSymValue = 6, kSymLink = 7;
constexpr INT4 kListRecordWords = 6;
constexpr INT4 kArgumentRowWords = 3;

// Values of an entry.
constexpr INT4 kSymUnbound = -1;    // nothing bound yet
constexpr INT4 kSymNoStorage = -3;  // bound to nothing (declared, no storage yet)

// One symbol table and the characters its name positions count from (the name
// base: name position 1 is names[0]).
struct MacroTableView {
  std::span<INT4> entries;  // S * 8 integers
  INT4 size = 0;            // S
  const char* names = nullptr;
};

// What the current call frame offers the name services: its two tables, the
// routine's declarations and the extra ones (6 integers each: kind, name
// position, name length, first and last suffix, index; names from the table's
// name base), its argument rows and the ghost map object
// (500 column entries, 500 constant entries, 50 matrix entries). All empty while
// no local macro runs. The spans point into the work area and the text store, so
// the frame refreshes them after anything that may pack.
struct MacroFrameTables {
  MacroTableView routine;
  MacroTableView extra;
  INT4 declarationCount = 0;
  std::span<const INT4> declarations;
  std::span<const INT4> extraDeclarations;
  std::span<const INT4> rows;
  std::span<std::vector<INT4>> lists;
  std::span<const INT4> ghostMaps;  // used when ghostMapId is 0 (tests)
  INT4 ghostMapId = 0;              // the ghost maps' integer object, found again at every use
};
MacroFrameTables& mMacroFrameTables();

// The table size for n symbols.
INT4 MTABSIZE(const INT4& n);

// The hash slot of a name in a table of S entries (letters compared upper-cased).
INT4 mSymbolHash(const char* name, INT4 nameLength, INT4 S);

// Looks a name up: hash slot, found slot (-1 absent), the entry's kind, first and
// last suffix and value (-1 when absent) and the free slot for an absent name
// (-1 when the name is present or no slot is free).
void MHLOOK(std::span<const INT4> table, const INT4& S, const char* name, const INT4& nameLength,
            const char* nameBase, INT4& hashSlot, INT4& foundSlot, INT4& kind, INT4& freeSlot, INT4& first,
            INT4& last, INT4& value);

// Looks a name up with a suffix (-1 none) and sets foundKind, foundValue,
// foundOrder and foundHow of mMacroLookup(); hash, found and free slot as MHLOOK.
void MLOOK(std::span<const INT4> table, const INT4& S, std::span<const INT4> rows, const char* name,
           const INT4& nameLength, const INT4& suffix, const char* nameBase, INT4& hashSlot, INT4& foundSlot,
           INT4& freeSlot);

// The value of element k of an argument-list reference. While the clear-mark
// switch is on, the element's generated-name mark is set to 0 as it is read.
INT4 MLISTEL(std::span<const INT4> rows, const INT4& reference, const INT4& k);
// NAME turns the clear-mark switch on around its name resolution.
void mSetListClearMark(bool on);
// The clear-mark switch's record: off at start.
struct MacroListMark {
  bool clearMark = false;
};
MacroListMark& mMacroListMark();

// Resolves a name through the frame's tables. name(1..nameLength) is the base
// name; with suffix -1 the suffix is a name whose suffixLength (mMacroLookup())
// characters follow the "." after the base, and the resolved number is written
// back; 0 no suffix; 1 or more a numeric suffix; below -1 nothing is resolved.
void MRESNAME(const char* name, const INT4& nameLength, INT4& suffix);

// The worksheet number of macro variable `number` of kind 2, 3 or 4: an encoded
// explicit reference (count < n <= 2 * count) gives n - count, a local number
// within the kind's local range its ghost map entry; anything else is the
// internal error "GTOM" and gives -1.
INT4 GTOM(const INT4& kind, const INT4& number, std::span<const INT4> ghostMaps);

// GTOM without the internal error, with the frame's ghost maps: -1 when the
// number maps to nothing.
INT4 mMapVariable(INT4 kind, INT4 number);

// Finds the symbol of a table bound to the worksheet variable (kind, number):
// true when found; its name (and "." and the suffix for a suffixed symbol) is
// written into name (capacity characters) and tokenLength, nameLength,
// suffixNumber, foundOrder, foundKind, foundValue are set.
bool MFINDVAR(const INT4& kind, const INT4& worksheetNumber, const MacroTableView& table, std::span<const INT4> rows,
              std::span<const INT4> ghostMaps, char* name, INT4 capacity);

// Building and changing tables: MINST enters a 6-integer record (kind, name
// position, name length, first, last, order) with the value; MINSRT links a new
// slot into the chain of a hash slot; MDELET empties a slot and enters the
// table's other entries again, so that no chain through it is cut (slots of
// other entries may change); MTABCOPY fills target afresh with the entries of
// source named by `count` records (6 integers each), values kept.
void MINST(std::span<INT4> table, const INT4& S, std::span<const INT4> record, const INT4& value,
           const char* nameBase);
void MINSRT(std::span<INT4> table, const INT4& S, const INT4& hashSlot, const INT4& newSlot);
void MDELET(std::span<INT4> table, const INT4& S, const INT4& slot, const char* nameBase);
void MTABCOPY(std::span<const INT4> source, const INT4& sourceS, std::span<INT4> target, const INT4& targetS,
              std::span<const INT4> records, const INT4& count, const char* nameBase);
void MICOPY(std::span<const INT4> from, std::span<INT4> to, const INT4& n);
void MIFILL(std::span<INT4> to, const INT4& n, const INT4& value);

// MVARNAME's search and layout: the macro name of worksheet variable (kind,
// number) from the routine table, then the extra table, in text(1..width) (at most
// length characters written): justification -1 from column 1, 0 centred, 1 ending
// at the width; a name longer than the width keeps its last characters. 0 (text
// untouched) when no symbol of the frame is bound to the variable.
INT4 mMacroVariableName(INT4 kind, INT4 number, FSTRING text, INT4 length, INT4 width, INT4 justification);
