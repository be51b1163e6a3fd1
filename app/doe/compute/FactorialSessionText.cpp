// The FFactorial reader's view of the session (see FactorialSessionText.h).
#include "doe/compute/FactorialSessionText.h"

#include <algorithm>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSubcommandContinuation = 4;

}  // namespace

std::optional<std::string> SessionFactorialText::NextLine(bool mainLine) {
  // "CONT>": the command line goes on.
  if (mainLine) return NextCommandLine();
  ParsedCommand& pc = mParsedCommand();
  const INT4 mode = pc.ReadMode;
  pc.ReadMode = kSubcommandContinuation;
  SHOWPROMPT(kSubcommandContinuation);
  GETINLN(pc.InputLine.data(), kInputLineLength, pc.InputWidth, 0, work_);
  ECHOCMDLN();
  pc.InputEnd = std::min(pc.InputWidth, kInputLineLength);
  pc.ReadMode = mode;
  if (mReaderState().EndOfInput != 0) return std::nullopt;
  // The line was taken to the input width: the blanks after its text are dropped.
  std::string line = mCurrentInputLine();
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::vector<double> SessionFactorialText::ColumnValues(INT4 column) const {
  const INT4 n = mGetRCLength(VT_COL, column);
  if (n <= 0) return {};
  const double* v = mGetRCValuePtr(VT_COL, column);
  return std::vector<double>(v, v + n);
}

std::string SessionFactorialText::ColumnLabel(INT4 column) const {
  const char* name = mGetRCName(VT_COL, column);
  return name != nullptr && name[0] != '\0' ? std::string(name) : FactorialTextEnvironment::ColumnLabel(column);
}

char SessionFactorialText::ListSeparator() const { return static_cast<char>(mFGetInputListSeparator()); }

void SessionFactorialText::PrintLine(std::string_view text) {
  // The reader prints only messages and echoes: they show at any output level.
  if (!text.empty()) mPutText(text);
  OUTFLUSH();
}

void SessionFactorialText::RecordError(INT4 number, INT4 severity) { REPERK(number, severity); }
