// The head of a routine: MCPM scans the template (the routine's arguments and
// subcommands) into the template table, MCDL the declaration lines into the
// declaration table, MCDF the DEFAULT and DECIMAL lines; MCUNDA reports the
// template arguments left undeclared. The routine compiler stores the three
// tables in front of the routine's statement table.
//
// Template and declaration entries are six words: kind, name position (text
// store), name length (of the base name of a suffixed name), first suffix, last
// suffix (-99: the range ends in the count variable named by the next entry),
// and the index of the copy in the declaration table (template entries) or the
// entry's own index (declaration entries). Default entries are three words:
// 105, text position, text length.
#pragma once
#include <string>
#include <vector>

#include "macro/MacroLines.h"
#include "macro/MacroStores.h"

// Template kinds: 98 group marker, 99 subcommand, -1 not declared yet, 12, 13, 14,
// 17 declared argument, 19 count variable. Declaration kinds: 2, 3, 4, 7 locals,
// 12, 13, 14 P variables and copies of arguments, 17 copy of an MFREE argument,
// 19 count variable of a local range, 9 count variable of an argument, 99 copy of
// a subcommand.
struct MacroHeadTables {
  std::vector<INT4> templ;     // 6 words per entry
  std::vector<INT4> decls;     // 6 words per entry
  std::vector<INT4> defaults;  // 3 words per entry
  INT4 decimalMode = -1;
  INT4 separatorMode = -1;
  INT4 TemplateCount() const { return static_cast<INT4>(templ.size()) / 6; }
  INT4 DeclarationCount() const { return static_cast<INT4>(decls.size()) / 6; }
  INT4 DefaultCount() const { return static_cast<INT4>(defaults.size()) / 3; }
};

// Scans the template from position on the template line (the routine name read);
// continuation and subcommand lines are read with MCLINE. The first entry is the
// group marker of the main command holding the stored template line (position,
// length).
void MCPM(const MacroLineFetch& fetch, MacroLine& line, INT4 position, INT4& count, MacroTextStore& text,
          MacroHeadTables& tables, INT4 linePosition, INT4 lineLength);
// Scans the declaration line in `line` and every declaration line after it;
// returns with the first other line read.
void MCDL(const MacroLineFetch& fetch, MacroLine& line, INT4& count, MacroTextStore& text, MacroHeadTables& tables);
// Collects the DEFAULT and DECIMAL line in `line` and those after it; returns with
// the first other line read.
void MCDF(const MacroLineFetch& fetch, MacroLine& line, INT4& count, MacroTextStore& text, MacroHeadTables& tables);
// A declaration line typed in PAUSE mode (in `line`, classified): its entries
// appended to decls (6 words each, as MCDL's) after the entries already there,
// which its names may not repeat (error 5); each new name is appended to names
// with its terminator, the name positions counting from names[0] as 1.
void mScanPausedDeclaration(MacroLine& line, std::vector<INT4>& decls, std::string& names);
// Error 2 for every template argument still undeclared.
void MCUNDA(const MacroHeadTables& tables, const MacroTextStore& text);
