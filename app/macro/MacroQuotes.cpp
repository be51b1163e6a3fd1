// Quoted texts on the command lines of a macro (see MacroQuotes.h).
#include "macro/MacroQuotes.h"

#include <algorithm>
#include <array>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "interp/FileNameBuffer.h"
#include "interp/InterpreterAccess.h"
#include "interp/MacroArgumentServices.h"
#include "interp/ParsedCommand.h"
#include "macro/MacroErrors.h"
#include "macro/MacroFrame.h"
#include "macro/MacroNames.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroSymbols.h"
#include "qvxmessages.h"

namespace {
// The limit counts the characters after doubled quotes are reduced; the quotes around the text are
// not part of it.
constexpr INT4 kTextLimit = 260;     // a text constant's longest text
constexpr INT4 kFileNameLimit = 260;
constexpr INT4 kNameWidth = 32;      // a worksheet name, blank padded

char Letter(INT4 kind) { return kind == 2 ? 'K' : kind == 3 ? 'C' : 'M'; }

INT4 KindCount(INT4 kind) { return kind == 4 ? kMacroMatrixCount : kMacroColumnCount; }

}  // namespace

// The positions count from 1, so with 'AB' opening at start 5 and close 8, n is 2 and the name
// begins at zero-based index 5, which is start itself. ok stays 0 on each early return, and
// tokenText is left as the caller set it.
void MQUOTNAME(INT4 macroKind, std::string_view text, INT4 start, INT4 close, INT4& ok, std::string& tokenText) {
  MacroLookupResult& result = mMacroLookup();
  ok = 0;
  const INT4 n = close - start - 1;
  if (n > (macroKind == 1 ? 8 : 31)) {
    REPERR(msg::kInvalidName, sev::kSevere);
    return;
  }
  if (n <= 0) {
    REPERR(msg::kUndefinedName, sev::kSevere);
    return;
  }
  // The lookup takes a field of fixed width, so a shorter name is padded with blanks up to 32.
  std::array<char, kNameWidth> wanted{};
  wanted.fill(' ');
  std::copy_n(text.data() + start, n, wanted.begin());
  INT4 kind = 0, number = 0, zero = 0;
  const INT4 unused = 0, width = kNameWidth;
  VARFND(FSTRING{wanted.data(), kNameWidth}, unused, kind, number, zero, width);
  // Not finding a variable is no error here: foundKind -1 lets mClassifyQuoted go on to make a
  // text constant.
  if (kind < 2 || kind > 4) {
    result.foundKind = -1;
    return;
  }
  // These are the first and last characters between the quotes. The test comes after the lookup,
  // so an unknown text with outer blanks can still become a constant.
  if (text[static_cast<size_t>(start)] == ' ' || text[static_cast<size_t>(close - 2)] == ' ')
    REPERR(msg::kBlanksWithinQuotes, sev::kSevere);
  if (macroKind == 1) {
    // The macro name bound to the variable, when the running routine has one.
    std::array<char, kNameWidth> name{};
    const MacroFrameTables& frame = mMacroFrameTables();
    const bool found = MFINDVAR(kind, number, frame.routine, frame.rows, frame.ghostMaps, name.data(), kNameWidth) ||
                       MFINDVAR(kind, number, frame.extra, frame.rows, frame.ghostMaps, name.data(), kNameWidth);
    // The clamp keeps the copy inside the 32-character buffer. Without a bound name tokenText
    // keeps the quoted text, and ok still becomes 1.
    if (found) tokenText.assign(name.data(), static_cast<size_t>(std::clamp(result.tokenLength, 0, kNameWidth)));
  } else {
    // An explicit reference is encoded as its number plus the kind's count, so column 12 gives 12
    // + kMacroColumnCount.
    result.foundValue = number + KindCount(kind);
    result.nameLength = 1;
    result.suffixNumber = number;
    tokenText = Letter(kind) + std::to_string(number);
  }
  ok = 1;
  result.foundKind = kind;
}

void mClassifyQuoted(INT4 macroKind, INT4 textAllowed, std::string_view text, INT4& position, INT4 last,
                     std::string& tokenText, INT4& ok) {
  MacroLookupResult& result = mMacroLookup();
  result.foundHow = -1;
  result.foundKind = 0;
  result.foundValue = 0;
  ok = 0;
  // position is already past the opening quote, so the quote itself lies one before it.
  const INT4 open = position - 1;
  INT4 close = -1;
  FINDQUOTE(text.data(), last, open, close);
  if (close < 0) {
    mMacroError(35, sev::kSevere, text.substr(0, static_cast<size_t>(last)));
    return;
  }
  // The scan moves on before the text is judged, so position is past the quoted text even when a
  // later step fails.
  position = close + 1;
  const INT4 length = close - open + 1;
  result.tokenLength = result.nameLength = length;
  tokenText.assign(text.substr(static_cast<size_t>(open - 1), static_cast<size_t>(length)));
  // MQUOTNAME may overwrite tokenText, and error 49 has to show the text as it was written.
  const std::string quoted = tokenText;
  // The limits are the longest names plus their two quotes, 8 + 2 and 31 + 2. Longer or
  // double-quoted texts skip the lookup and so never raise its name-length message.
  if (length <= (macroKind == 1 ? 10 : 33) && quoted.front() == '\'') {
    MQUOTNAME(macroKind, text, open, close, ok, tokenText);
  } else {
    result.foundKind = -1;
  }
  // An error from the name lookup, such as the one for an empty '', must stop here before a
  // constant is made from the same text.
  if (MacroReportFailed() || Failed()) return;
  if (ok != 1 && textAllowed == 1) {
    std::array<char, kTextLimit + 1> out{};
    INT4 outLength = 0;
    MQTSCAN(text.data() + open, close - open - 1, out.data(), outLength, kTextLimit);
    if (MacroReportFailed() || Failed()) return;
    const std::string constant(out.data(), static_cast<size_t>(std::clamp(outLength, 0, kTextLimit + 1)));
    const INT4 local = mNewLocalConstant(0.0, &constant);
    // Without a new constant ok stays 0 and the found fields keep their earlier values.
    if (local < 0) return;
    ok = 1;
    result.foundHow = 5;
    result.suffixNumber = 0;
    result.foundKind = 2;
    result.foundValue = local;
  } else if (macroKind == 1) {
    // A local macro also gets here with ok 1, when the text named a worksheet variable, since the
    // branch above is taken only while ok is not 1.
    mMacroError(49, sev::kSevere, quoted);
  }
}

INT4 MFILECMD() {
  const auto& word = mParsedCommand().CommandWord;
  // Only the first four characters are compared, so JOURNAL matches as JOUR.
  const std::string_view command(word.data(), 4);
  for (const std::string_view fileWord : {"EXEC", "JOUR", "RETR", "SAVE", "STOR", "OUTF"})
    if (command == fileWord) return 1;
  return command == "WRIT" ? 1 : 0;
}

void mFileNameFromConstant(INT4 constant) {
  std::array<char, kTextLimit + 2> name{};
  INT4 length = 0;
  mFGetConstText(constant, FSTRING{name.data(), kTextLimit + 1}, length, kTextLimit + 1);
  // The constant is read with room for 261 characters, so a text of that length is cut to 260
  // here.
  length = std::clamp(length, 0, kFileNameLimit);
  if (length >= 1) {
    SETFNAME(FSTRING{name.data(), length}, length, length);
    return;
  }
  // An empty text: the file command finds no characters in its file name.
  ParsedCommand& cmd = mParsedCommand();
  cmd.FileName.fill(' ');
  cmd.FileNameLength = 0;
  cmd.FileNameGiven = 1;
}
