// What the worksheet model and the access layer ask of the macro language: whether
// a macro or a command file runs, and the flags and names the running macro gives
// worksheet variables.
//
// Neither layer knows macros: the macro layer installs its answers at start-up
// (mInstallMacroVariableQuery in macro/MacroServices.h). Until then, and in a
// program without the macro language, no macro and no command file is running: no
// variable carries a macro's flag or name.
#pragma once
#include "qvxbase.h"

class MacroVariableQuery {
 public:
  virtual ~MacroVariableQuery() = default;
  // The kind of macro running: 1 a local macro, 2 a global one, anything else none.
  virtual INT4 macroKind();
  // 1 while a command file is being executed.
  virtual INT4 commandFileOpen();
  // 1 when a local macro runs and its flag character for the variable (kind 2, 3 or
  // 4 and its number) is not a blank, else 0.
  virtual INT4 varFlag(INT4 kind, INT4 number);
  // 1 when the running macro's flag character for the variable is a macro letter.
  virtual INT4 varKnown(INT4 kind, INT4 number);
  // Writes the name the running macro gives the variable into text (length
  // characters) within width, laid out with the justification (-1 left, 0 centre, 1
  // right); 1 when the macro has such a name, else 0 and the text is left as it was.
  virtual INT4 varName(INT4 kind, INT4 number, FSTRING text, INT4 length, INT4 width, INT4 justification);
  // While a local macro runs, its flag characters of the columns C1 to C1000, one a
  // column (a column whose varFlag is 1 has a character other than a blank), for a
  // comparison with the flags of an earlier moment; otherwise, or when the flags
  // cannot be read that way, nullptr.
  virtual const char* localColumnFlags();
};

// The installed object; the default one until something is installed.
MacroVariableQuery& mMacroVariableQuery();
// Installs query (nullptr: the default again).
void mSetMacroVariableQuery(MacroVariableQuery* query);
