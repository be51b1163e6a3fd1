// The operating-system commands (see OsCommands.h).
#include "interp/OsCommands.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/Cancel.h"
#include "interp/CommandKit.h"
#include "interp/DirectoryServices.h"
#include "interp/SessionFiles.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "qvxmessages.h"

namespace {

// The first column after the command word and the blanks that follow it; word
// characters are letters, or letters and digits when digits is set.
INT4 AfterCommandWord(bool digits) {
  const ParsedCommand& pc = mParsedCommand();
  const INT4 width = std::clamp(pc.InputWidth, 1, kInputLineLength);
  const char* line = pc.InputLine.data();
  INT4 c = 1;
  while (c <= width && line[c - 1] == ' ') ++c;
  const auto inWord = [digits](char ch) {
    const auto u = static_cast<unsigned char>(ch);
    return std::isalpha(u) || (digits && std::isdigit(u));
  };
  while (c <= width && inWord(line[c - 1])) ++c;
  while (c <= width && line[c - 1] == ' ') ++c;
  return c;
}

}  // namespace

void TYPEFILENAME() {
  ParsedCommand& pc = mParsedCommand();
  pc.FileNameLength = 0;
  pc.FileNameGiven = 0;
  pc.FileName.fill(' ');
  const INT4 width = std::clamp(pc.InputWidth, 1, kInputLineLength);
  const char* line = pc.InputLine.data();
  INT4 c = AfterCommandWord(false);
  if (c <= width && line[c - 1] == '\'') ++c;
  INT4 n = 0;
  while (c <= width && line[c - 1] != '\'' && line[c - 1] != ' ' && n < kFileNameLength)
    pc.FileName[static_cast<size_t>(n++)] = line[(c++) - 1];
  pc.FileNameLength = n;
  if (n > 0) pc.FileNameGiven = 1;
}

void CMDTEXTARG(char* text, INT4& length) {
  const ParsedCommand& pc = mParsedCommand();
  std::memset(text, ' ', kFileNameLength);
  const INT4 width = std::clamp(pc.InputWidth, 1, kInputLineLength);
  const INT4 from = AfterCommandWord(true);
  length = std::clamp(width - from + 1, 0, kFileNameLength);
  if (length > 0) std::memcpy(text, pc.InputLine.data() + from - 1, static_cast<size_t>(length));
}

void TYPECMD(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  OutputLine& o = mOutputLine();
  TYPEFILENAME();
  if (!pc.FileNameGiven) {
    REPERR(msg::kFilenameRequired, sev::kSevere);
    return;
  }
  const INT4 errors = mErrorState().IERROR;
  INT4 unit = 0;
  OPNFIL(kFileType, 1, unit);
  if (mErrorState().IERROR > errors || unit == 0) return;
  OUTLINE();
  const INT4 previous = o.InputUnit;
  o.InputUnit = unit;
  const INT4 w = std::min(o.OutputWidth, 512);
  char line[kInputLineLength];
  // The user's cancel ends the listing of a long file, as it ends any long output.
  while (!mCancelPolled()) {
    GETINLN(line, kInputLineLength, o.OutputWidth, 0, WORK);
    if (mErrorState().IERROR > 0 || mReaderState().EndOfInput > 0) break;
    OUTPAGE(1);
    if (o.StopPrinting) break;
    INT4 last = w;
    while (last > 1 && line[last - 1] == ' ') --last;
    OUTCHARS(line, last);
    OUTLINE();
  }
  // The end of TYPE's file is not the end of the command input.
  mReaderState().EndOfInput = 0;
  o.StopPrinting = MFALSE;
  OUTLINE();
  OPNFIL(kFileType, -1, unit);
  o.InputUnit = previous;
}

void SHOWCWD() {
  const std::string folder = mCurrentDirectoryText();
  mPutText(folder);
  OUTLINE();
}

void DIRCMD() {
  char text[kFileNameLength];
  INT4 length = 0;
  CMDTEXTARG(text, length);
  mListDirectory(std::string(text, static_cast<size_t>(length)));
}

// The text is cut to its 260 characters and terminated; a name cannot run past the
// buffer.
void CDCMD() {
  char text[kFileNameLength + 1];
  INT4 length = 0;
  CMDTEXTARG(text, length);
  while (length > 0 && text[length - 1] == ' ') --length;
  if (length == 0) {
    SHOWCWD();
    return;
  }
  text[length] = '\0';
  if (mChangeDirectory(text) != 0) {
    static const char kInvalid[] = "Invalid Directory";
    mPutError(kInvalid);
  }
}
