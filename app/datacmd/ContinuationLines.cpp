// Continuation lines of the commands that read their own lines (see ContinuationLines.h).
#include "datacmd/ContinuationLines.h"

#include "interp/ReaderState.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"

// Handles both halves of a continued line: cutting the mark that announces it and reading the line
// that follows.
bool mCutContinuationMark(const char* line, INT4& end) {
  if (end >= 1 && line[end - 1] == '&') {
    end -= 1;
    return true;
  }
  if (end >= 2 && line[end - 1] == '+' && line[end - 2] == '+') {
    end -= 2;
    return true;
  }
  return false;
}

bool mReadContinuationLine(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  const INT4 mode = pc.ReadMode;
  // The read runs under mode 1, and the caller's mode is put back afterwards whether or not a line
  // was obtained.
  pc.ReadMode = 1;
  INT4 position = 1;
  INT4 wordEnd = 0;
  const INT4 lineNumber = 2;
  RDCMD(position, lineNumber, wordEnd, WORK);
  pc.ReadMode = mode;
  return mReaderState().EndOfInput == 0 && !mLastLineRefused();
}
