// The interpreter's file-name buffer (see FileNameBuffer.h).
#include "interp/FileNameBuffer.h"

#include <algorithm>

#include "interp/InterpreterState.h"

void SETFNAME(FSTRING text, const INT4& textLength, const INT4& n) {
  if (n < 1 || n > kFileNameLength || n > textLength || text.ptText == nullptr) return;
  InterpreterState& state = mInterpreterState();
  std::copy(text.ptText, text.ptText + n, state.fileName.begin());
  std::fill(state.fileName.begin() + n, state.fileName.end(), ' ');
  state.fileNameLength = n;
}
