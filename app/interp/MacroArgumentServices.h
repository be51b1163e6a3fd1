// What the argument grammars ask of the macro language: finding the end of a
// quoted text, the arguments a macro name stands for, the worksheet variable a
// macro name resolves to, and the macro's symbol tables that a range of macro
// variables is walked through.
//
// The interpreter declares them and the macro language answers through the
// MacroArgumentResolver it installs. FINDQUOTE is real. While no resolver is
// installed and no macro has symbol tables (both tables are empty plain state that
// the macro executor will fill), a macro name stands for no arguments (MSUBARGS
// moves past it and appends nothing), resolves to no variable (RESOLVEMVAR gives
// kind -1), and no symbol has a number (symbolNumber gives -1); MMAPVAR maps a symbol to
// the one worksheet number it is given. The macro error level is plain state, 0
// until the macro language sets it. Tests steer the services by installing a
// MacroArgumentResolver of their own.
#pragma once
#include "compute/WorkArea.h"
#include "qvxbase.h"

// The position (from 1) of the next quote equal to the one at position `open` of
// the line, at most lineEnd; a doubled quote is part of the text and skipped. close
// receives -1 when there is none.
void FINDQUOTE(const char* line, const INT4& lineEnd, const INT4& open, INT4& close);

// In a local macro: reads the macro name at the position of the line and appends
// the arguments it stands for to the argument list (with the group number and
// depth given, which it may update); position receives the position after the
// name. A quote that begins no macro name is left where it is.
void MSUBARGS(const char* line, const INT4& lineEnd, INT4& position, INT4& group, INT4& depth, WorkArea& WORK,
              WorkArea& IWORK);

// In a local macro: resolves the name (with an optional suffix) at the position to
// a worksheet variable of the macro. kind receives 2, 3 or 4 and number its
// number, or a kind below 0 for an unknown name; position the position after the
// name.
void RESOLVEMVAR(const char* line, const INT4& lineEnd, INT4& position, INT4& kind, INT4& number);

// The macro error level: 3 or more when the macro language has already reported
// an error for the current line.
INT4 mMacroErrorLevel();
void mSetMacroErrorLevel(INT4 level);

// One of the macro's two symbol tables in the integer view of the work area. Symbol
// j of the table (from 0) has its entry at integer base + j * entrySize: the
// symbol's kind in the integer just before the entry, then the position (from 1) of
// its name in the name pool, the name's length and its current worksheet number.
// The name pool's characters begin at integer namePool; attributes is the integer
// index of the table's attribute block.
struct MacroSymbolTable {
  INT4 count = 0;
  INT4 base = 0;
  INT4 entrySize = 0;
  INT4 namePool = 0;
  INT4 attributes = 0;
};
// The first table holds symbols 0 to first.count - 1, the second the following ones.
struct MacroSymbolTables {
  MacroSymbolTable first;
  MacroSymbolTable second;
};
MacroSymbolTables& mMacroSymbolTables();

// The worksheet numbers one symbol stands for: given the attribute block of its
// table and its index there, its name, its kind and the worksheet number to use,
// first and last receive the first and last worksheet numbers of its block, flag a
// word the macro language keeps with them, status 0 or a negative value on failure.
void MMAPVAR(const INT4& attributes, const INT4& index, const char* name, const INT4& nameLength, const INT4& kind,
             const INT4& number, INT4& flag, INT4& first, INT4& last, INT4& status, WorkArea& IWORK);

// The macro language's side of the services above: subArgs for MSUBARGS,
// resolveName for RESOLVEMVAR (which the macro language's name services also ask
// for the names of a local macro), symbolNumber (the order of the macro symbol
// with that name in the running routine's tables, from 0; -1 when none; the
// macro language answers with MRESNAME) and mapVariable for MMAPVAR (result the
// status). The defaults are the behaviour described at the top (see qvxservice.h
// for replacing them).
class MacroArgumentResolver {
 public:
  virtual ~MacroArgumentResolver() = default;
  virtual void subArgs(const char* line, INT4 lineEnd, INT4& position, INT4& group, INT4& depth);
  virtual void resolveName(const char* line, INT4 lineEnd, INT4& position, INT4& kind, INT4& number);
  virtual INT4 symbolNumber(const char* /*name*/, INT4 /*length*/) { return -1; }
  // 1 when the running local macro may name the variable (kind, number) by its
  // explicit reference; 0 after the macro language has reported why not and
  // cancelled the command.
  virtual INT4 explicitReference(INT4 /*kind*/, INT4 /*number*/) { return 1; }
  virtual INT4 mapVariable(INT4 attributes, INT4 index, const char* name, INT4 nameLength, INT4 kind, INT4 number,
                           INT4& flag, INT4& first, INT4& last);
};
MacroArgumentResolver& mMacroArgumentResolver();
void mSetMacroArgumentResolver(MacroArgumentResolver* resolver);  // nullptr restores the default
