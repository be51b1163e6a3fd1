// The interpreter's file-name buffer (see FileNameBuffer.h).
#include "interp/FileNameBuffer.h"

#include <algorithm>

#include "interp/ParsedCommand.h"

void SETFNAME(FSTRING text, const INT4& textLength, const INT4& n) {
  if (n < 1 || n > kFileNameLength || n > textLength || text.ptText == nullptr) return;
  ParsedCommand& state = mParsedCommand();
  std::copy(text.ptText, text.ptText + n, state.FileName.begin());
  std::fill(state.FileName.begin() + n, state.FileName.end(), ' ');
  state.FileNameLength = n;
}
