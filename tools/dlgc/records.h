// Reading compiled dialog records back: the text of a record as the compiler's
// --dump prints it, and the escaping its texts and test cases share.
#pragma once

#include <iosfwd>
#include <string>

namespace dlgc {

// A text with its line breaks and backslashes written as \n and \\.
std::string Escaped(const std::string& text);
// Prints record `id` of a definitions pair (index and data file): its dialogs, each
// box's words and texts, the token program and the rules. 0, or 1 with the reason
// on the error stream when the record is missing, outside the file or damaged.
int Dump(const std::string& inxPath, const std::string& dlgPath, int id, std::ostream& out);

}  // namespace dlgc
