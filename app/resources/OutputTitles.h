// The output titles of the commands: program strings 29000 + title number.
//
// The command tables give each command that prints a titled output a title number
// (CommandTables.h); the title text is the program string of number 29000 + that
// number, written above the command's output. The texts are kept in one table
// (OutputTitles.cpp) that the program's string lookup (mProgramString) reads.
#pragma once
#include "qvxtypes.h"

constexpr UINT4 kOutputTitleBase = 29000;

// The title text of program string `id` (29001 to 29108); null for any other id.
const char* mOutputTitleString(UINT4 id);
