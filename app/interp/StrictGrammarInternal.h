// What the strict grammar's token scanner and its constructs share.
#pragma once
#include <string>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

namespace strict {

// STRICTTOKEN with the choice whether a continuation line may be read; without it
// a continuation ends the token as class 1, subclass 2.
void Token(INT4& tokenClass, INT4& subclass, char& c, INT4& continued, bool allowContinuation, WorkArea& WORK,
           WorkArea& IWORK);

// The text of the last name the macro language resolved for the scanner (in a
// local macro), so that a range can look both ends up in the macro's symbol tables.
struct StrictTokenState {
  std::string lastMacroName;
};
StrictTokenState& mStrictTokenState();
std::string& LastMacroName();

// True while a local macro runs.
bool InLocalMacro();

}  // namespace strict
