// The layout engine's internal checks: an eight-character module label and a
// six-digit location ("GTOOLS  342400"), written through the interpreter's
// assertion line, which abandons the command.
#pragma once

// module: up to 8 characters (blank padded here); location: 6 characters.
void mGraphAssert(const char* module, const char* location);
