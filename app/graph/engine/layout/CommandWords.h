// The command words the graph begin and finish look at.
#pragma once
#include <string>

// The four characters of the command being run (blank-padded).
std::string mCommandWordAsRead();
// The graph command word: a copy of the command word made when the command was
// read; a command composing a page of its own sets "LAYO" or "ENDL" meanwhile.
std::string mGraphCommandWord();
