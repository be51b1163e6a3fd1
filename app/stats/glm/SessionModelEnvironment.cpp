// The model reader's view of the session (see SessionModelEnvironment.h).
#include "stats/glm/SessionModelEnvironment.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "interp/SessionOutput.h"
#include "macro/MacroNames.h"
#include "qvxconsts.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kNameLength = 32;

}  // namespace

std::string mCurrentInputLine() {
  const ParsedCommand& pc = mParsedCommand();
  const INT4 end = std::clamp<INT4>(pc.InputEnd, 0, kInputLineLength);
  return std::string(pc.InputLine.data(), static_cast<size_t>(end));
}

std::optional<std::string> SessionModelEnvironment::NextLine() {
  ParsedCommand& pc = mParsedCommand();
  const INT4 mode = pc.ReadMode;
  pc.ReadMode = 1;
  INT4 position = 1, wordEnd = 0;
  const INT4 lineNumber = 2;
  RDCMD(position, lineNumber, wordEnd, work_);
  pc.ReadMode = mode;
  if (mReaderState().EndOfInput != 0) return std::nullopt;
  return mCurrentInputLine();
}

INT4 SessionModelEnvironment::LargestColumn() const { return mGetMaxVariableNumber(VT_COL); }
INT4 SessionModelEnvironment::LargestConstant() const { return mGetMaxVariableNumber(VT_CONST); }
INT4 SessionModelEnvironment::LargestMatrix() const { return mGetMaxVariableNumber(VT_MAT); }

double SessionModelEnvironment::ConstantValue(INT4 k) const {
  if (mGetRCLength(VT_CONST, k) <= 0) return kSystemConstants.UNSET;
  return *mGetRCValuePtr(VT_CONST, k);
}

INT4 SessionModelEnvironment::FindName(std::string_view name, INT4& number) const {
  std::array<char, kNameLength> text;
  text.fill(' ');
  std::copy_n(name.begin(), std::min<size_t>(name.size(), kNameLength - 1), text.begin());
  INT4 kind = 0, zero = 0;
  const INT4 unused = 0, length = kNameLength;
  VARFND(FSTRING{text.data(), kNameLength}, unused, kind, number, zero, length);
  return kind;
}

bool SessionModelEnvironment::InLocalMacro() const { return GETMACK() == 1; }

INT4 SessionModelEnvironment::ResolveMacroName(std::string_view name, INT4& number) const {
  const std::string token(name);
  const INT4 length = static_cast<INT4>(token.size());
  INT4 base = 0, suffixLength = 0, suffix = 0, kind = 0;
  PARSESUFFIX(token.data(), length, base, suffixLength, suffix);
  RESOLVESUFFIX(token.data(), length, base, suffix, kind, number);
  return kind;
}

bool SessionModelEnvironment::IsTextColumn(INT4 column) const { return mGetRCTextWidth(VT_COL, column) > 0; }

void SessionModelEnvironment::PrintLine(std::string_view text) {
  if (!text.empty()) mPutText(text);
  OUTLINE();
}

void SessionModelEnvironment::PrintError(std::string_view text) {
  mPutError(text);
}

void SessionModelEnvironment::ErrorBox() {
  const INT4 errorBoxMode = 2;
  if (SETMODE(errorBoxMode)) mSessionErrorBox();
}

void SessionModelEnvironment::RecordError(INT4 number, INT4 severity) {
  if (subcommandLines_) REPERK(number, severity);
  else REPERR(number, severity);
}

INT4 mSubcommandNumber(const std::string& line, const char* table, INT4 count) {
  const size_t b = line.find_first_not_of(' ');
  if (b == std::string::npos) return 0;
  std::string word;
  for (size_t i = b; i < line.size() && i < b + 4 && line[i] != ' ' && line[i] != ';' && line[i] != '.'; ++i)
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
  word.resize(4, ' ');
  for (INT4 cell = 0; cell < count; ++cell)
    if (std::memcmp(table + 4 * cell, word.data(), 4) == 0) return cell + 1;
  return 0;
}
