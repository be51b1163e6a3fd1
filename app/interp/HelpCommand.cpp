// The HELP command (see HelpCommand.h and DispatchSwitches.h).
#include "interp/HelpCommand.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/CommandLookup.h"
#include "interp/DispatchSwitches.h"
#include "interp/InterpreterShell.h"
#include "interp/InterpreterSizes.h"
#include "interp/SessionSwitches.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"

namespace {

// The words of the professional graphs' subcommands and options that are not
// command words, blank-padded and sorted by character code.
constexpr std::array<std::string_view, 70> kProfessionalWords = {
    "%ANO", "%BAN", "%CAP", "%CON", "%CUS", "%IMR", "%NOR", "%PAN", "%PAR", "%SIX", "%WEI", "%XRC", "%XSC", "AREA",
    "ASPE", "AXIS", "BAR ", "BOX ", "CLUS", "CONN", "CUMU", "CUTP", "D   ", "DATA", "DAY ", "DECR", "DENS", "FIGU",
    "FOOT", "FRAM", "FREQ", "GRID", "GSAV", "HH  ", "HOUR", "I   ", "INCR", "INDE", "JITT", "LINE", "M   ", "MARG",
    "MARK", "MIDP", "MINU", "MM  ", "MONT", "NOFR", "NOJI", "NOSA", "PERC", "POLY", "PROJ", "Q   ", "QUAR", "REFE",
    "SAME", "SECO", "SLIM", "SS  ", "STAC", "STAM", "STAR", "SYMB", "TDIS", "TEXT", "TICK", "TITL", "Y   ", "YEAR",
};

constexpr char kBlankWord[] = "    ";

// Looks the command word up in one graph table with the graphics mode given; true
// when found. Errors the lookup records do not belong to HELP and are cleared.
bool FoundInGraphTable(INT4 table, INT4 professional) {
  ParsedCommand& pc = mParsedCommand();
  mSessionSwitches().ProfessionalGraphics = professional;
  pc.CommandTable = 0;
  INT4 code = 0;
  if (table == 4)
    LOOKUPT4(code);
  else
    LOOKUPT5(code);
  if (mErrorState().MSGPND != 0) RESERR();
  return pc.CommandTable != 0;
}

// The note that a word needs the other graphics mode first.
void PrintSwitchNote(const char* command, const char* mode) {
  OUTLINE();
  mPutText(command);
  mPutLine(mode);
  mPutLine("using this command or subcommand.");
  OUTLINE();
}

// Copies the next help word from position `at` of the line (0-based, before `end`)
// into word (4 characters, upper-cased, blank-padded); a "+" met before a word
// ends the search. Returns the position after the word.
INT4 NextWord(const char* line, INT4 at, INT4 end, char* word) {
  while (at < end && !ISWORDCH(line[at])) {
    if (line[at] == '+') return end;
    ++at;
  }
  INT4 n = 0;
  for (; at < end && ISWORDCH(line[at]); ++at)
    if (n < 4) word[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[at])));
  return at;
}

}  // namespace

INT4 ISWORDCH(const char& c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '%' ? 1 : 0;
}

INT4 GKEYWORD(const char* word) {
  return std::binary_search(kProfessionalWords.begin(), kProfessionalWords.end(), std::string_view(word, 4)) ? 1 : 0;
}

void GCHKMODE(char* word) {
  ParsedCommand& pc = mParsedCommand();
  // The lookup works on the interpreter's command word and result: both are kept
  // and given back.
  const auto savedWord = pc.CommandWord;
  const INT4 savedTable = pc.CommandTable, savedEntry = pc.CommandEntry, savedTitle = pc.TitleNumber;
  const INT4 savedSkip = pc.SkipExecution, savedFunction = pc.Table1Function;
  const INT4 savedMode = mSessionSwitches().ProfessionalGraphics;
  std::memcpy(pc.CommandWord.data(), word, 4);

  const std::string_view w(word, 4);
  const bool continuation = w == "CONT";
  bool character = FoundInGraphTable(5, 0) || continuation;
  bool professional = FoundInGraphTable(4, 1) || continuation;
  const bool modeSwitch = w == "GPRO" || w == "GSTD";
  if (!character && !professional) professional = GKEYWORD(word) != 0;

  pc.CommandWord = savedWord;
  pc.CommandTable = savedTable;
  pc.CommandEntry = savedEntry;
  pc.TitleNumber = savedTitle;
  pc.SkipExecution = savedSkip;
  pc.Table1Function = savedFunction;
  mSessionSwitches().ProfessionalGraphics = savedMode;

  const bool professionalMode = savedMode != 0;
  if (character && !professional && professionalMode) {
    PrintSwitchNote("Use the GSTD command to switch to ", "Standard Graphics before ");
  } else if (professional && !character && !professionalMode && !modeSwitch) {
    PrintSwitchNote("Use the GPRO command to switch to ", "Professional Graphics before ");
  } else if (professional && character && professionalMode) {
    // The professional form's topic.
    word[3] = word[2];
    word[2] = word[1];
    word[1] = word[0];
    word[0] = '_';
  }
}

void HELPKEY(char* key) {
  char first[4], second[4];
  std::memcpy(first, kBlankWord, 4);
  std::memcpy(second, kBlankWord, 4);
  const ParsedCommand& pc = mParsedCommand();
  const char* line = pc.InputLine.data();
  const INT4 end = std::clamp<INT4>(pc.InputEnd, 0, kInputLineLength);
  INT4 at = 0;
  while (at < end && line[at] == ' ') ++at;
  at += at < end && line[at] == '?' ? 1 : 4;
  at = NextWord(line, at, end, first);
  NextWord(line, at, end, second);
  GCHKMODE(first);
  std::memcpy(key, first, 4);
  std::memcpy(key + 4, second, 4);
  key[kHelpKeyLength] = '\0';
}

void CMDHELP(const INT4& level) {
  char key[kHelpKeyField];
  HELPKEY(key);
  // HELP alone at a subcommand prompt: help on using HELP there.
  if (level > 0 && std::memcmp(key, kBlankWord, 4) == 0) std::memcpy(key, "HELPINSU", kHelpKeyLength);
  mInterpreterShell().showHelpTopic(key, kHelpKeyLength);
}
