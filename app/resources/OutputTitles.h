// The output titles of the commands: program strings 29000 + title number.
//
// The command tables give each command that prints a titled output a title number
// (CommandTables.h); the title text is the program string of number 29000 + that
// number (ProgramStrings.rc, read with mProgramString), written above the command's
// output. A title is at most 80 characters.
#pragma once
#include "qvxtypes.h"

constexpr UINT4 kOutputTitleBase = 29000;
