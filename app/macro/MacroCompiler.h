// The routine compiler: MCGTMD compiles every routine of a macro file into the
// file's code and text stores (MacroStores.h); each routine's statements are
// collected line by line (continuation, subcommand and data lines) into a parsed
// statement list that the block-structure compiler (MacroParser.h) turns into the
// routine's statement table.
#pragma once
#include <string>
#include <vector>

#include "macro/MacroLines.h"
#include "macro/MacroStores.h"

// Compiles the file whose lines fetch gives; the stores receive the layout of
// MacroStores.h. Each call statement's target is resolved afterwards (MCREFR).
// Returns the number of routines compiled (0 when the file was given up).
INT4 MCGTMD(const MacroLineFetch& fetch, MacroFile& file);

// The command table of a command word (four characters), 0 for an unknown word.
INT4 mMacroCommandTable(const char* word4);

// Whether a data statement's first argument names a file (it then takes no data
// lines).
bool MCDFIL(const std::string& line, INT4 last);
