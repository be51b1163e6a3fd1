// Texts of the program's string table (see ResourceText.h): the one reader of the
// table serves them.
#include "shell/ResourceText.h"

#include "resources/ProgramStrings.h"

std::string mResourceText(UINT4 id) { return mProgramString(id); }
