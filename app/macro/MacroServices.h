// What the rest of the program asks of the macro language.
//
// MVARFLAG and MVARKNOWN answer from the macro flags (MacroNames.h), MVARNAME from
// the running local macro's symbol tables (MacroSymbols.h), and the table of the macro language's work-area blocks
// (compute/MacroBlockTable.h) is plain state that the macro executor will fill; it
// starts empty. Tests steer the flags and names by installing a MacroVariables of
// their own and fill the block table directly. The worksheet model and the access
// layer reach these answers through the MacroVariableQuery that
// mInstallMacroVariableQuery installs.
#pragma once
#include "compute/WorkArea.h"
#include "worksheet/MacroVariableQuery.h"
#include "qvxbase.h"

// 1 when a local macro runs (macro kind 1) and the macro's flag character for the
// variable (kind 2, 3 or 4 and its number) is not a blank, else 0.
INT4 MVARFLAG(const INT4& kind, const INT4& number);
// 1 when the macro's flag character for the variable is one of the macro letters
// (the same answer as MVARGHOST).
INT4 MVARKNOWN(const INT4& kind, const INT4& number);
// Writes the name that the running macro gives the variable (kind 2, 3 or 4 and its
// number) into text(1..width), laid out with the justification (-1 left, 0 centre,
// 1 right); found is 1 when the macro's symbol tables hold one, else 0 and the
// text is left as it was.
void MVARNAME(const INT4& kind, const INT4& number, FSTRING text, const INT4& length, const INT4& width,
              const INT4& justification, INT4& found, WorkArea& WORK);

// The running macro's view of the worksheet variables behind MVARFLAG, MVARKNOWN
// and MVARNAME (varName writes the name into text, length characters, within width
// and gives found); the flags are the macro flags and the names those of the
// symbol tables (see qvxservice.h for replacing it).
class MacroVariables {
 public:
  virtual ~MacroVariables() = default;
  virtual INT4 varFlag(INT4 kind, INT4 number);
  virtual INT4 varKnown(INT4 kind, INT4 number);
  virtual INT4 varName(INT4 kind, INT4 number, FSTRING text, INT4 length, INT4 width, INT4 justification);
  // While a local macro runs, the macro flags of the columns C1 to C1000 (the
  // characters varFlag reads); nullptr otherwise.
  virtual const char* localColumnFlags();
};
MacroVariables& mMacroVariables();
void mSetMacroVariables(MacroVariables* variables);  // nullptr restores the default

// Installs the MacroVariableQuery that answers with the interpreter's macro kind
// and command-file state, MVARFLAG, MVARKNOWN and MVARNAME; called at start-up.
void mInstallMacroVariableQuery();

// Installs the MacroArgumentResolver whose names (RESOLVEMVAR of the argument
// grammars) are read with the macro language's token scanner and name services;
// called at start-up.
void mInstallMacroNameResolver();
