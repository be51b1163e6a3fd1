// The accessors of the interpreter's state (see InterpreterAccess.h).
#include "interp/InterpreterAccess.h"

#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "interp/FileNameBuffer.h"
#include "interp/CommandCycle.h"
#include "interp/ExecLevels.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/SessionSwitches.h"
#include "interp/OutputLine.h"

namespace {


// Copies a four-character word into the text one character at a time, stopping
// after the first blank. Result the position of that blank, or 4 when there is none.
INT4 CopyWord(const std::array<char, kCommandWordLength>& word, FSTRING text, INT4 textLength) {
  for (INT4 i = 0; i < kCommandWordLength; ++i) {
    if (text.ptText && i < textLength) text.ptText[i] = word[i];
    if (word[i] == ' ') return i + 1;
  }
  return kCommandWordLength;
}

// The character at the scan position of the input line; a blank outside the line.
char ScanCharacter() {
  const INT4 position = mReaderState().scanPosition;
  if (position < 1 || position > kInputLineLength) return ' ';
  return mParsedCommand().InputLine[position - 1];
}

// The length of a text without its trailing blanks.
template <size_t N>
INT4 LengthWithoutTrailingBlanks(const std::array<char, N>& text) {
  INT4 length = static_cast<INT4>(N);
  while (length > 0 && text[length - 1] == ' ') --length;
  return length;
}

}  // namespace

// ------------------------------------------------------------------- integer getters

INT4 GETNARG() { return mParsedCommand().ArgCount; }
INT4 GETIERR() { return mErrorState().IERROR; }
INT4 GETINLL() { return mParsedCommand().InputWidth; }
INT4 GETPRMT() { return mReaderState().PromptKind; }
INT4 GETINTR() { return mOutputLine().Interactive; }
INT4 GETTTYU() { return mOutputLine().KeyboardUnit; }  // the terminal input unit
INT4 GETINPU() { return mOutputLine().InputUnit; }
INT4 NOTTTY() { return mOutputLine().InputUnit != mOutputLine().KeyboardUnit ? 1 : 0; }
INT4 GETGRPW() { return mSessionSwitches().groupWarning; }
INT4 GETGRPX() { return mSessionSwitches().groupMaximum; }
INT4 GETGOPN() { return mCommandCycle().layout; }
INT4 GETPROG() { return mSessionSwitches().ProfessionalGraphics; }
INT4 GETMACK() { return mCommandCycle().macroKind; }
INT4 ISEXEC() { return mExecLevels().commandFileOpen; }
INT4 GETOWID() { return mOutputLine().OutputWidth; }  // kept by the output line
INT4 GETPCLQ() { return mSessionSwitches().ProjectPrompt; }
INT4 ISSUBC() { return ScanCharacter() == ';' ? 1 : 0; }

INT4 WRKAVL() {
  constexpr INT4 kReserve = 10;
  return WRKFRE(mWorkArea()) - kReserve;
}

INT4 GETAKIND(const INT4& i) { return mParsedCommand().ArgKind[i - 1]; }
INT4 GETAVAL(const INT4& i) { return mArgRef(i); }

// -------------------------------------------------------------------------- texts

INT4 GETCMDN(FSTRING text, const INT4& textLength) { return CopyWord(mParsedCommand().CommandWord, text, textLength); }

INT4 GETGCMD(FSTRING text, const INT4& textLength) {
  CopyWord(mCommandCycle().graphCommandWord, text, textLength);
  return kCommandWordLength;
}

void SETCMDN(FSTRING text, const INT4& textLength) {
  for (INT4 i = 0; i < kCommandWordLength; ++i)
    mParsedCommand().CommandWord[i] = text.ptText && i < textLength ? text.ptText[i] : ' ';
}

void mSetGraphCommandWord(const char* word) {
  INT4 i = 0;
  for (; word && word[i] != '\0' && i < kCommandWordLength; ++i) mCommandCycle().graphCommandWord[i] = word[i];
  for (; i < kCommandWordLength; ++i) mCommandCycle().graphCommandWord[i] = ' ';
}

// The last command line is the window-title buffer: the line as read, or the
// title WTITLE or a programmatic graph put in its place.
INT4 GETLSTC(FSTRING text, const INT4& textLength) {
  const auto& line = mCommandCycle().CommandWindowTitle;
  if (text.ptText && textLength > 0) {
    const INT4 copied = std::min(textLength, kLastCommandLength);
    std::copy(line.begin(), line.begin() + copied, text.ptText);
    std::fill(text.ptText + copied, text.ptText + textLength, ' ');
  }
  return LengthWithoutTrailingBlanks(line);
}

INT4 CPYLINE(FSTRING text, const INT4& textLength, INT4& length) {
  const auto& line = mParsedCommand().InputLine;
  if (text.ptText && textLength > 0) {
    const INT4 copied = std::min(textLength, kInputLineLength);
    std::copy(line.begin(), line.begin() + copied, text.ptText);
    std::fill(text.ptText + copied, text.ptText + textLength, ' ');
  }
  length = LengthWithoutTrailingBlanks(line);
  return kInputLineLength;
}

INT4 GETFNM(FSTRING text, const INT4& textLength) {
  const INT4 n = mParsedCommand().FileNameLength;
  if (text.ptText && textLength > 0) {
    const INT4 copied = std::min(n, textLength);
    std::copy(mParsedCommand().FileName.begin(), mParsedCommand().FileName.begin() + copied, text.ptText);
    if (copied < textLength) text.ptText[copied] = '\0';
  }
  return n;
}

void SETFNM(FSTRING text, const INT4& textLength, const INT4& length) { SETFNAME(text, textLength, length); }

// ------------------------------------------------------------------------ setters

void SETGRPW(const INT4& n) { mSessionSwitches().groupWarning = n; }
void SETGRPX(const INT4& n) { mSessionSwitches().groupMaximum = n; }
void SETRDMD(const INT4& mode) { mParsedCommand().ReadMode = mode; }

// ------------------------------------------------------------ operations with logic

INT4 SETMODE(const INT4& op) {
  INT4& flag = mSessionSwitches().sessionModeFlag;
  if (op == 0) flag = 0;
  else if (op == 1) flag = 1;
  else if (op == 3) flag = flag ? 0 : 1;
  return flag;
}

void ENDSUBC(INT4& result) {
  result = mReaderState().EndOfInput > 0 || mErrorState().IERROR > 0 || ScanCharacter() == '.' ? 1 : 0;
}

// The stack keeps at most kCommandFileUnits units, the most the file layer keeps
// open at once; a push beyond that is not recorded.
void EXCSTK(const INT4& op, const INT4& unit) {
  INT4* units = mExecLevels().commandFileUnits;
  INT4& count = mExecLevels().commandFileCount;
  if (op == 1) {
    if (count < kCommandFileUnits) units[count++] = unit;
  } else {
    INT4* found = std::find(units, units + count, unit);
    if (found != units + count) {
      std::copy(found + 1, units + count, found);
      --count;
    }
  }
  mExecLevels().commandFileOpen = count > 0 ? 1 : 0;
}
