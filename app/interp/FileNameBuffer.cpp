// The command's file name (see FileNameBuffer.h).
#include "interp/FileNameBuffer.h"

#include <algorithm>

#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/SessionFiles.h"
#include "interp/GrammarSupport.h"
#include "interp/ParsedCommand.h"

// Both routines leave the file name in the parsed command record. SETFNAME checks the count before
// it touches the record, so a refused call keeps the old name. FNAMEFROMK checks a constant's
// text, stores it through SETFNAME and only then calls OPNFIL.
void SETFNAME(FSTRING text, const INT4& textLength, const INT4& n) {
  if (n < 1) {
    grammar::GrammarCheck("539900");
    return;
  }
  if (n > kFileNameLength) {
    grammar::GrammarCheck("540000");
    return;
  }
  ParsedCommand& cmd = mParsedCommand();
  // The smallest of the three lengths wins, so n = 12 with an 8-character field stores 8; a null
  // text stores an all-blank name of length 0.
  const INT4 available = text.ptText ? std::max(0, std::min({n, textLength, text.lLength})) : 0;
  cmd.FileName.fill(' ');
  std::copy(text.ptText, text.ptText + available, cmd.FileName.begin());
  cmd.FileNameGiven = 1;
  cmd.FileNameLength = available;
}

void FNAMEFROMK(const INT4& flag, const INT4& k, const INT4& kind, const INT4& direction, INT4& unit, WorkArea&) {
  ParsedCommand& cmd = mParsedCommand();
  // Set first so that the early returns below report that no unit was opened.
  unit = -1;
  if (flag == 0) {
    cmd.FileNameGiven = 0;
    OPNFIL(kind, direction, unit);
    return;
  }
  char name[kFileNameLength];
  INT4 length = 0;
  const INT4 capacity = kFileNameLength;
  mFGetConstText(k, FSTRING{name, kFileNameLength}, length, capacity);
  length = std::clamp(length, 0, kFileNameLength);
  if (length == 0) {
    mPutError("No characters in filename.");
    return;
  }
  if (name[0] == ' ' || name[length - 1] == ' ') {
    mPutError("Leading or trailing blanks in filename.");
    return;
  }
  SETFNAME(FSTRING{name, kFileNameLength}, capacity, length);
  OPNFIL(kind, direction, unit);
}
