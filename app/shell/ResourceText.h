// Texts of the program's string table resource, by number.
#pragma once
#include <string>

#include "qvxtypes.h"

// The text of string `id` of the program's own module; empty when it has none.
std::string mResourceText(UINT4 id);
