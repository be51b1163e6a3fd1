// Column lists as the design dialogs read them: "C1-C3 C5 'Yield'" into column
// numbers.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

// The column numbers of the list: tokens cut at blanks and at "-" outside single
// quotes, a quoted token without its quotes; a token that names a variable gives
// its number (lookup answers 0 for none), any other the number after its first
// character; a token after "-" closes a range, listed ascending. At most 1000.
std::vector<INT4> mDOEReadColumnList(std::string_view text, const std::function<INT4(const std::string&)>& lookup);
// The same with the names of the current worksheet.
std::vector<INT4> mDOEReadColumnList(std::string_view text);
