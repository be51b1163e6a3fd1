// The program's table of installed TrueType font names: built from a window's
// display context when the Session window is created, freed at shutdown, sorted by
// the Windows string comparison (the user locale's order, letter case
// significant). The graph engine reaches it through its TrueTypeFonts interface,
// which start-up points here (mInstallTrueTypeFonts).
#pragma once
#include <windows.h>

#include "qvxbase.h"
#include "qvxtypes.h"

// An entry: a name of at most 63 characters and its terminator.
inline constexpr size_t kTrueTypeNameSize = 64;

// (Re)builds the table from the TrueType families of the window's display context
// whose ascent is larger than their internal leading.
void mBuildTrueTypeFontTable(HWND window);
void mFreeTrueTypeFontTable();
// Entries in use.
INT4 mGetTrueTypeCount();
// The name of entry index, or null when the table is empty or the index lies
// outside 0 to count - 1.
extern "C" __declspec(dllexport) const char* mGetTrueTypeName(INT2 index);
// The index of the first entry equal to the name (letter case counts), or -1 when
// the table is empty, the name is missing or empty, or no entry matches.
extern "C" __declspec(dllexport) INT2 mGetTrueTypePosition(const char* name);
// The statistical side's forms: the name blank padded into text and its length (a
// blank text and 0 when there is none); the position of a blank-padded name (at
// most 512 characters, trailing blanks removed).
void mFGetTrueTypeName(const INT4& index, FSTRING text, INT4& length);
void mFGetTrueTypePosition(FSTRING name, INT4& position);
// Makes this table the graph engine's.
void mInstallTrueTypeFonts();
