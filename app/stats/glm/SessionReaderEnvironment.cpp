// The session's answers shared by the readers of model text (see
// SessionReaderEnvironment.h).
#include "stats/glm/SessionReaderEnvironment.h"

#include <algorithm>
#include <array>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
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

namespace sessionreader {

INT4 FindName(std::string_view name, INT4& number) {
  std::array<char, kNameLength> text;
  text.fill(' ');
  std::copy_n(name.begin(), std::min<size_t>(name.size(), kNameLength - 1), text.begin());
  INT4 kind = 0, zero = 0;
  const INT4 unused = 0, length = kNameLength;
  VARFND(FSTRING{text.data(), kNameLength}, unused, kind, number, zero, length);
  return kind;
}

// The value stored constant k holds; the unset marker for one never set or
// holding a text (a constant's value is kept with the worksheet's variable, not in
// the work area, so it is read through the access layer as ARGREAL reads it).
double ConstantValue(INT4 k) {
  double value = kSystemConstants.UNSET;
  mGetConstValue(k, value);
  return value;
}

bool IsTextColumn(INT4 column) { return mGetRCTextWidth(VT_COL, column) > 0; }

bool InLocalMacro() { return GETMACK() == 1; }

INT4 ResolveMacroName(std::string_view name, INT4& number) {
  const std::string token(name);
  const INT4 length = static_cast<INT4>(token.size());
  INT4 base = 0, suffixLength = 0, suffix = 0, kind = 0;
  PARSESUFFIX(token.data(), length, base, suffixLength, suffix);
  RESOLVESUFFIX(token.data(), length, base, suffix, kind, number);
  return kind;
}

void PrintError(std::string_view text) { mPutError(text); }

std::optional<std::string> NextCommandLine(WorkArea& work) {
  ParsedCommand& pc = mParsedCommand();
  const INT4 mode = pc.ReadMode;
  pc.ReadMode = 1;
  INT4 position = 1, wordEnd = 0;
  const INT4 lineNumber = 2;
  RDCMD(position, lineNumber, wordEnd, work);
  pc.ReadMode = mode;
  if (mReaderState().EndOfInput != 0) return std::nullopt;
  return mCurrentInputLine();
}

}  // namespace sessionreader
