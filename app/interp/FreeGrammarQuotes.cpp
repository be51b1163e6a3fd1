// Single-quoted arguments of the free grammar: variable names, file names and the
// missing value '*'; and the note for a file name typed without quotes (ARGQUOTE,
// ARGQNAME and FNAMENOTE, see FreeGrammar.h).
#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/FreeGrammar.h"
#include "interp/GrammarSupport.h"
#include "interp/OutputLine.h"
#include "qvxmessages.h"

using namespace grammar;

namespace {

constexpr INT4 kNameLength = 32;  // a variable name has at most 31 characters

// Commands that take a quoted text as their file name whatever its length.
bool IsFileCommand(const std::array<char, kCommandWordLength>& word) {
  return WordIsOneOf(word, {"TYPE", "DIR ", "CHDI", "CD  ", "EXEC", "JOUR", "RETR", "SAVE", "STOR", "OUTF", "INSE",
                            "READ", "SET ", "WRIT"});
}

// Commands that end a file and take no file name: a quoted text is dropped with a note.
bool IsClosingCommand(const std::array<char, kCommandWordLength>& word) {
  return WordIsOneOf(word, {"NOJO", "NOOU", "NOPA", "PAPE"});
}

// Commands whose first quoted argument must not name a variable.
bool IsNamedFileCommand(const std::array<char, kCommandWordLength>& word) {
  return WordIsOneOf(word, {"EXEC", "JOUR", "RETR", "SAVE", "STOR", "OUTF"});
}

// The first quote character equal to the one at open, after it and up to InputEnd;
// 0 when there is none.
INT4 ClosingQuote(INT4 open) {
  const INT4 end = mParsedCommand().InputEnd;
  const char quote = LineChar(open);
  for (INT4 p = open + 1; p <= end; ++p)
    if (LineChar(p) == quote) return p;
  return 0;
}

// The n characters after the opening quote become the command's file name.
void TakeFileName(INT4 open, INT4 n) {
  ParsedCommand& cmd = mParsedCommand();
  if (n > kFileNameLength) {
    REPERR(msg::kPathTooLong, sev::kSevere);
    return;
  }
  cmd.FileName.fill(' ');
  for (INT4 k = 0; k < n; ++k) cmd.FileName[static_cast<size_t>(k)] = LineChar(open + 1 + k);
  cmd.FileNameLength = std::max(n, 0);
  cmd.FileNameGiven = 1;
  cmd.TokenKind = 0;
}

}  // namespace

void ARGQNAME(const INT4& open, const INT4& close, const INT4& nameOnly, FSTRING name, const INT4& nameLength) {
  ParsedCommand& cmd = mParsedCommand();
  const INT4 n = close - open - 1;
  if (name.ptText) {
    const INT4 room = std::min(nameLength, name.lLength);
    for (INT4 k = 0; k < room; ++k) name.ptText[k] = k < n ? LineChar(open + 1 + k) : ' ';
  }
  cmd.TokenKind = -1;
  if (LineChar(open + 1) == ' ' || LineChar(close - 1) == ' ') {
    REPERR(msg::kBlanksWithinQuotes, sev::kSevere);
    return;
  }
  if (n < kNameLength) {
    char wanted[kNameLength];
    std::fill(wanted, wanted + kNameLength, ' ');
    for (INT4 k = 0; k < n; ++k) wanted[k] = LineChar(open + 1 + k);
    INT4 kind = 0, number = 0, zero = 0;
    const INT4 unused = 0, length = kNameLength;
    VARFND(FSTRING{wanted, kNameLength}, unused, kind, number, zero, length);
    if (kind > 0) {
      cmd.TokenKind = kind;
      cmd.TokenValue = number;
      if (IsNamedFileCommand(cmd.CommandWord) && cmd.ArgCount == 0) REPERR(msg::kFilenameIsVariable, sev::kSevere);
      return;
    }
  }
  if (nameOnly) {
    if (n >= kNameLength) REPERR(msg::kInvalidName, sev::kSevere);
    return;
  }
  if (cmd.ArgCount > 0 || cmd.FileNameGiven) {
    REPERR(msg::kUndefinedName, sev::kSevere);
    return;
  }
  if (IsFileCommand(cmd.CommandWord)) {
    TakeFileName(open, n);
  } else if (IsClosingCommand(cmd.CommandWord)) {
    cmd.FileNameGiven = 0;
    REPERR(msg::kUnnecessaryArguments, sev::kNote);
  } else if (n >= kNameLength) {
    REPERR(msg::kInvalidName, sev::kSevere);
  } else {
    TakeFileName(open, n);
  }
}

bool mQuotedFileNameCommand() { return IsFileCommand(mParsedCommand().CommandWord); }

void ARGQUOTE(INT4& position, INT4& status) {
  ParsedCommand& cmd = mParsedCommand();
  const INT4 open = position;
  const INT4 close = ClosingQuote(open);
  status = 0;
  if (close == 0) {
    position = open + 1;
    if (IsClosingCommand(cmd.CommandWord)) REPERR(msg::kUnnecessaryArguments, sev::kNote);
    else REPERR(msg::kStrayQuote, sev::kSevere);
    return;
  }
  position = close + 1;
  if (cmd.ArgCount >= ArgLimit) {
    REPERR(msg::kTooManyArgumentsForVersion, sev::kSevere);
    return;
  }
  if (close == open + 1) {
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return;
  }
  if (close == open + 2 && LineChar(open + 1) == '*') {
    cmd.TokenKind = 1;
    cmd.TokenValue = kMissingValue;
    status = 1000;
    return;
  }
  char name[kNameLength];
  const INT4 nameOnly = 0, length = kNameLength;
  ARGQNAME(open, close, nameOnly, FSTRING{name, kNameLength}, length);
  status = cmd.TokenKind > 0 ? 1 : cmd.TokenKind == 0 ? 3 : 0;
}

void FNAMENOTE(const INT4& wordBlank) {
  const ParsedCommand& cmd = mParsedCommand();
  if (Failed() || !IsNamedFileCommand(cmd.CommandWord)) return;
  if (cmd.ArgCount != 0 || cmd.FileNameGiven || wordBlank <= 0) return;
  INT4 first = wordBlank;
  while (first <= cmd.InputEnd && LineChar(first) == ' ') ++first;
  if (first > cmd.InputEnd) return;  // nothing follows the command word
  const char c = LineChar(first);
  if (first == cmd.InputEnd && (c == ';' || c == '&')) return;
  static const char kQuoteNote[] = "* NOTE  * Check for filename with no quotes";
  mPutText(kQuoteNote);
  OUTFLUSH();
}
