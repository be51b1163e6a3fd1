// The subcommand reader's line loop (SUBCREAD, SUBCRD4), its error report
// (SUBCERR), RDDATA and the level reset (see Subcommands.h).
#include "interp/Subcommands.h"

#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/GrammarSupport.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/StrictGrammar.h"
#include "interp/SubcommandSupport.h"
#include "interp/SessionServices.h"
#include "interp/DispatchSwitches.h"
#include "qvxmessages.h"

using subc::FromKeyboard;
using subc::LastChar;
using subc::WordIs;

namespace subc {

void Check(const char* location) { grammar::GrammarCheck(location); }

}  // namespace subc

namespace {
// A pattern that takes no arguments: a NOTE line without an ending is checked with it.
constexpr INT4 kNoArguments = 0;

// What the line loop does after one line.
enum class Next { kReturn, kReadNext };

// The help level of a HELP line typed at a subcommand prompt.
constexpr INT4 kSubcommandHelp = 1;

// Inside a stored keyword level the reader shows the help of a HELP line itself;
// at the command's own list its caller does (mShowHelpOfHelpLine).
bool ReaderShowsHelp() { return mParsedCommand().SubLevel >= 1; }

// The forced line of eight blanks and the text.
void IndentedLine(const char* text) {
  const INT4 indent = 8;
  OUTTEXT(indent, "        ");
  mPutText(text);
  OUTFLUSH();
}

// Cell k (from 1) of the keyword table matches the command word: its first four
// characters (fewer for narrower cells, the rest of the word then blank).
bool CellMatches(const char* keywords, INT4 width, INT4 k) {
  const char* cell = keywords + static_cast<size_t>(k - 1) * static_cast<size_t>(width);
  const auto& word = mParsedCommand().CommandWord;
  for (INT4 i = 0; i < kCommandWordLength; ++i) {
    const char c = i < width ? cell[i] : ' ';
    if (c != word[static_cast<size_t>(i)]) return false;
  }
  return true;
}

// A line that is only ".": a blank word, "." last and nothing else before it.
bool LoneFullStop() {
  const ParsedCommand& pc = mParsedCommand();
  if (!WordIs("    ") || LastChar() != '.') return false;
  return std::all_of(pc.InputLine.begin(), pc.InputLine.begin() + (pc.InputEnd - 1), [](char c) { return c == ' '; });
}

// An unknown word, reported with error 102. Typed: the user may type it again.
// From a file: the rest of a list that goes on (";") is passed over.
Next Unknown(INT4& result, INT4& errorFlag, INT4& endFlag) {
  result = 0;
  SUBCERR(msg::kUnknownSubcommand, errorFlag, endFlag);
  if (FromKeyboard()) return Next::kReturn;
  return LastChar() == ';' ? Next::kReadNext : Next::kReturn;
}

// A NOTE line is a comment; one without an ending gets the "; assumed" note.
Next Note(INT4& result, INT4& errorFlag, INT4& endFlag, const INT4* patterns, INT4 count, INT4 e0,
          WorkArea& WORK, WorkArea& IWORK) {
  const char last = LastChar();
  if (last == ';') {
    errorFlag = 0;
    endFlag = 1;
    return Next::kReadNext;
  }
  result = 3;
  if (last == '.') return Next::kReturn;
  errorFlag = 1;
  INT4 repeat = 0;
  SUBCFORM(kNoArguments, result, patterns, count, e0, errorFlag, endFlag, repeat, WORK, IWORK);
  return Next::kReturn;
}

// Keyword k: its arguments parsed with the command's grammar and checked.
Next Keyword(INT4 k, INT4& result, INT4& errorFlag, INT4& endFlag, const INT4* patterns, INT4 count, INT4 e0,
             WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  result = 3 + k;
  mSessionClearErrorNoted();
  const INT4 P = patterns[k - 1];
  if (P == -1) {
    endFlag = 0;
    return Next::kReturn;
  }
  pc.ReadMode = 3;
  pc.ArgumentMode = 1;
  RDCMDLN(WORK);
  INT4 repeat = 0;
  SUBCFORM(P, result, patterns, count, e0, errorFlag, endFlag, repeat, WORK, IWORK);
  return repeat == 1 ? Next::kReadNext : Next::kReturn;
}

// Decides what the word of the line just read is (the order matters).
Next Decide(const char* keywords, INT4 width, const INT4* patterns, INT4 count, INT4& result, INT4& errorFlag,
            INT4& endFlag, INT4 e0, WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  if (WordIs("@@@@")) return Unknown(result, errorFlag, endFlag);
  if (WordIs("ABOR")) {
    result = 1;
    mSessionNoteError();
    pc.SkipExecution = 1;
    return Next::kReturn;
  }
  if (WordIs("HELP")) {
    result = 2;
    endFlag = 0;
    if (ReaderShowsHelp()) CMDHELP(kSubcommandHelp);
    return Next::kReturn;
  }
  if (WordIs("END ")) {
    result = 3;
    return Next::kReturn;
  }
  if (LoneFullStop()) {
    result = 3;
    mSessionClearErrorNoted();
    return Next::kReturn;
  }
  for (INT4 k = 1; k <= count; ++k)
    if (CellMatches(keywords, width, k)) return Keyword(k, result, errorFlag, endFlag, patterns, count, e0, WORK, IWORK);
  if (WordIs("NOTE")) return Note(result, errorFlag, endFlag, patterns, count, e0, WORK, IWORK);
  if (pc.SubListNumber != pc.SubListCount) {  // another list of this level is still to be tried
    pc.SubLineHeld = 1;
    result = 0;
    endFlag = 0;
    return Next::kReturn;
  }
  INT4 found = 0;
  SUBCOUTER(found, IWORK);
  if (found == 1) {
    result = 3;
    endFlag = 0;
    return Next::kReturn;
  }
  return Unknown(result, errorFlag, endFlag);
}

// Reads lines until one decides the call.
void ReadLines(const char* keywords, INT4 width, const INT4* patterns, INT4 count, INT4& result, INT4& errorFlag,
               INT4& endFlag, INT4 e0, WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  for (;;) {
    pc.ReadMode = 2;
    if (pc.SubLineHeld == 0) {
      RDCMDLN(WORK);
      pc.SkipExecution = 0;
    } else {
      pc.SubLineHeld = 0;
    }
    if (mReaderState().EndOfInput > 0) {
      result = 1;
      errorFlag = 1;
      endFlag = 1;
      return;
    }
    if (errorFlag == 1) {  // after an error in this list: pass over to its end
      if (LastChar() == '.') return;
      if (LastChar() == ';') continue;
    }
    if (Decide(keywords, width, patterns, count, result, errorFlag, endFlag, e0, WORK, IWORK) == Next::kReturn) return;
  }
}

}  // namespace

void SUBCREAD(const char* keywords, const INT4& width, const INT4* patterns, const INT4& count, INT4& result,
              INT4& errorFlag, INT4& endFlag, WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  if (pc.SubLevel == 0) pc.SubListNumber = 1;
  else ++pc.SubListNumber;
  if (pc.SubResumeLevel < pc.SubLevel) {
    SUBCPOP(IWORK);
    // The list of an enclosing level goes on; its own reader takes the held line.
    if (pc.SubResumeLevel < pc.SubLevel) return;
  }
  if (FromKeyboard()) RESERR();
  if (Failed()) {
    errorFlag = 1;
    endFlag = 1;
    return;
  }
  const INT4 e0 = mErrorState().IERROR;
  errorFlag = 0;
  endFlag = 1;
  ReadLines(keywords, width, patterns, count, result, errorFlag, endFlag, e0, WORK, IWORK);
  if (pc.SubLevel >= 1 && endFlag == 1) pc.SubResumeLevel = 0;
}

void SUBCRD4(const char* keywords, const INT4* patterns, const INT4& count, INT4& result, INT4& errorFlag,
             INT4& endFlag, WorkArea& WORK, WorkArea& IWORK) {
  const INT4 width = 4;
  SUBCREAD(keywords, width, patterns, count, result, errorFlag, endFlag, WORK, IWORK);
}

void mShowHelpOfHelpLine() {
  if (!ReaderShowsHelp()) CMDHELP(kSubcommandHelp);
}

void SUBCERR(const INT4& n, INT4& errorFlag, INT4& endFlag) {
  ParsedCommand& pc = mParsedCommand();
  errorFlag = 1;
  if (FromKeyboard()) {
    if (n > 0) REPERK(n, sev::kSevere);
    IndentedLine("* Subcommand ignored.");
    RESERR();  // the command goes on
    endFlag = 0;
    pc.SubResumeLevel = pc.SubLevel;
    return;
  }
  endFlag = 1;
  // A list nested in another gave the command up already; the enclosing list's
  // reader, told of the failure, has nothing more to report.
  if (pc.SubListGivenUp) return;
  pc.SubListGivenUp = 1;
  RESERR();
  if (n > 0) REPERK(n, sev::kSevere);
  IndentedLine("* Remaining subcommands ignored.");
  REPERR(msg::kImpossible, sev::kSevere);
}

void RDDATA(const INT4& P, INT4& errorFlag, INT4& endFlag, WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  const INT4 e0 = mErrorState().IERROR;
  errorFlag = 0;
  endFlag = 1;
  pc.ReadMode = 3;
  STRICTLINE(WORK, IWORK);
  const INT4 patterns[1] = {P};
  const INT4 one = 1;
  const INT4 result = 4;
  INT4 repeat = 0;
  SUBCFORM(P, result, patterns, one, e0, errorFlag, endFlag, repeat, WORK, IWORK);
  if (repeat != 1) return;
  pc.ReadMode = 2;
  do {
    RDCMDLN(WORK);
  } while (mReaderState().EndOfInput == 0 && LastChar() == ';');
}

void SUBCINIT() {
  ParsedCommand& pc = mParsedCommand();
  pc.SubLevel = 0;
  pc.SubLevelLimit = 2;
  pc.SubResumeLevel = 0;
  for (INT4& start : pc.SubLevelStart) start = 0;
  pc.SubListCount = 1;
  pc.SubListNumber = 0;
  pc.SubLineHeld = 0;
  pc.SubListGivenUp = 0;
}

void mSkipSubcmnds() {
  ParsedCommand& pc = mParsedCommand();
  pc.ReadMode = 2;
  while ((LastChar() == ';' || pc.InputContinues) && mReaderState().EndOfInput <= 0) RDCMDLN(mWorkArea());
}
