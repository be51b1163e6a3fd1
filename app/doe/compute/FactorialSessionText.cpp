// The FFactorial reader's view of the session (see FactorialSessionText.h).
#include "doe/compute/FactorialSessionText.h"

#include <algorithm>
#include <array>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "macro/MacroNames.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kNameLength = 32;
constexpr INT4 kSubcommandContinuation = 4;

}  // namespace

std::string mFactorialInputLine() {
  const ParsedCommand& pc = mParsedCommand();
  INT4 end = std::clamp<INT4>(pc.InputEnd, 0, kInputLineLength);
  while (end > 0 && pc.InputLine[static_cast<size_t>(end - 1)] == ' ') --end;
  return std::string(pc.InputLine.data(), static_cast<size_t>(end));
}

std::optional<std::string> SessionFactorialText::NextLine(bool mainLine) {
  ParsedCommand& pc = mParsedCommand();
  const INT4 mode = pc.ReadMode;
  if (mainLine) {
    // "CONT>": the command line goes on.
    pc.ReadMode = 1;
    INT4 position = 1, wordEnd = 0;
    const INT4 lineNumber = 2;
    RDCMD(position, lineNumber, wordEnd, work_);
  } else {
    pc.ReadMode = kSubcommandContinuation;
    SHOWPROMPT(kSubcommandContinuation);
    GETINLN(pc.InputLine.data(), kInputLineLength, pc.InputWidth, 0, work_);
    ECHOCMDLN();
    pc.InputEnd = std::min(pc.InputWidth, kInputLineLength);
  }
  pc.ReadMode = mode;
  if (mReaderState().EndOfInput != 0) return std::nullopt;
  return mFactorialInputLine();
}

INT4 SessionFactorialText::FindName(std::string_view name, INT4& number) const {
  std::array<char, kNameLength> text;
  text.fill(' ');
  std::copy_n(name.begin(), std::min<size_t>(name.size(), kNameLength - 1), text.begin());
  INT4 kind = 0, zero = 0;
  const INT4 unused = 0, length = kNameLength;
  VARFND(FSTRING{text.data(), kNameLength}, unused, kind, number, zero, length);
  return kind;
}

double SessionFactorialText::ConstantValue(INT4 k) const {
  if (mGetRCLength(VT_CONST, k) <= 0) return kSystemConstants.UNSET;
  return *mGetRCValuePtr(VT_CONST, k);
}

bool SessionFactorialText::IsTextColumn(INT4 column) const { return mGetRCTextWidth(VT_COL, column) > 0; }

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

bool SessionFactorialText::InMacro() const { return GETMACK() == 1; }

INT4 SessionFactorialText::ResolveMacroName(std::string_view name, INT4& number) const {
  const std::string token(name);
  const INT4 length = static_cast<INT4>(token.size());
  INT4 base = 0, suffixLength = 0, suffix = 0, kind = 0;
  PARSESUFFIX(token.data(), length, base, suffixLength, suffix);
  RESOLVESUFFIX(token.data(), length, base, suffix, kind, number);
  return kind;
}

char SessionFactorialText::ListSeparator() const { return static_cast<char>(mFGetInputListSeparator()); }

void SessionFactorialText::PrintLine(std::string_view text) {
  // The reader prints only messages and echoes: they show at any output level.
  if (!text.empty()) mPutText(text);
  OUTFLUSH();
}

void SessionFactorialText::PrintError(std::string_view text) { mPutError(text); }

void SessionFactorialText::RecordError(INT4 number, INT4 severity) { REPERK(number, severity); }
