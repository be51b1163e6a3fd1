// PAUSE mode (see MacroPause.h).
#include "macro/MacroPause.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "compute/ErrorRecorder.h"
#include "compute/WorkAreaRoom.h"
#include "interp/CommandKit.h"
#include "interp/CommandLookup.h"
#include "interp/InternalCheck.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/SessionSwitches.h"
#include "interp/MacroSession.h"
#include "interp/Messages.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/StopQuestion.h"
#include "interp/WorkAreaCommand.h"
#include "macro/MacroCommands.h"
#include "macro/MacroListing.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroStatements.h"
#include "macro/MacroText.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkAreaWords.h"

namespace {

// Runs the loop of typed lines while a macro stands on PAUSE. MCPAUSE switches input to the
// keyboard unit, MCLINE fetches lines through mReadTypedLine, and PausedLine handles a line
// itself, refuses it or passes it to the executor. The error state is cleared after each line
// acted on, so a failed command does not carry over into the macro. On leaving, the input unit and
// the pause marks are put back.
constexpr INT4 kLineBudget = 2147000000;

MacroProcessor& Mp() { return mMacroProcessor(); }

// lastSeverity is reset too, because MacroReportFailed would otherwise still see the typed line's
// error.
void ClearErrors() {
  RESERR();
  mErrorState().IERROR = 0;
  mErrorState().NOSTOR = 0;
  Mp().lastSeverity = 0;
}

// first and last are 1-based and inclusive: 3 and 6 give the four characters from offset 2. An
// empty range gives an empty text.
std::string StatementText(const MacroLine& line) {
  if (line.first < 1 || line.last < line.first) return {};
  return line.text.substr(static_cast<size_t>(line.first - 1), static_cast<size_t>(line.last - line.first + 1));
}

// Whether the line's first word is a command word of the interpreter. The
// lookup's pending output title is put back, since the line may not run.
bool KnownCommand(const MacroLine& line) {
  // Needs line.first of at least 1. The command word and table found by the lookup stay in the
  // shared parsed command; only the title is restored.
  ParsedCommand& pc = mParsedCommand();
  const INT4 titleNumber = pc.TitleNumber;
  const auto titleText = pc.TitleText;
  MCWORD(line.text.data() + line.first - 1, pc.CommandWord.data());
  LOOKUPCMD();
  const bool known = pc.CommandTable > 0;
  pc.TitleNumber = titleNumber;
  pc.TitleText = titleText;
  return known;
}

bool IsDeclaration(INT4 kind) {
  return kind == kSrcMConstant || kind == kSrcMColumn || kind == kSrcMMatrix || kind == kSrcMFree;
}

// Acts on one typed line; true when PAUSE mode ends (result set).
bool PausedLine(PausedExecutor& executor, MacroLine& line, INT4& result) {
  const bool local = mMacroKind() == 1;
  INT4 p = line.first;
  const MacroToken first = mScanToken(line.text, p, line.last);
  const std::string word = mUpper(first.text).substr(0, 18);
  // Padding lets a short word match a four-letter key, as NEW becomes "NEW ", while the cut makes
  // longer words such as SAVEALL match SAVE.
  const std::string four = (word + "    ").substr(0, 4);
  const bool known = KnownCommand(line);
  if (word == "INFO" || word == "EXIT" || word == "STOP" || !known) ECHOCMDLN();
  const std::string statement = StatementText(line);

  if (IsDeclaration(line.kind)) {
    if (local) executor.declare(line);
    else mPutError("Illegal command in GLOBAL mode.");
    return false;
  }
  if (word == "R" || word == "RESUME") {
    mPutLine("* Leaving PAUSE mode.");
    result = kPauseGoOn;
    return true;
  }
  if (word == "MC" || word == "%") {
    mPutForcedLine("* Note * Call to Macro not allowed in PAUSE.");
    return false;
  }
  if (word == "RESTART" || word == "REST" || word == "STOP") {
    const bool stop = word == "STOP";
    // A declined question keeps PAUSE mode going.
    if (!mMacroStopConfirmed(stop ? "Stop" : "Restart")) return false;
    result = stop ? kPauseStop : kPauseRestart;
    return true;
  }
  if (word == "EXIT") {
    mPutForcedLine("   * Exiting Macro *  ");
    result = kPauseExit;
    return true;
  }
  if (word == "INFO" && local) {
    MCINFO();
    return false;
  }
  struct Refused {
    const char* four;
    const char* note;
  };
  static constexpr Refused kRefused[] = {
      {"SAVE", "** NOTE ** SAVE not supported in local mode"},
      {"RETR", "** NOTE ** RETRIEVE not supported in local mode"},
      {"EXEC", "** NOTE ** EXEC not supported in local mode"},
      {"NEW ", "** NOTE ** NEW not supported in local mode"},
      {"SPLI", "** NOTE ** SPLIT not supported in local mode"},
      {"SUBS", "** NOTE ** SUBSET not supported in local mode"},
      {"WORK", "** NOTE ** WORKSHEET not supported in local mode"},
  };
  // Only local macros refuse these; in a global macro they go on to the tests below.
  if (local)
    for (const Refused& r : kRefused)
      if (four == r.four) {
        mPutForcedLine(r.note);
        return false;
      }
  if (four == "KSET") {
    MCKKSET(statement);
  } else if (word == "KKNAME") {
    MCKKNAME(statement);
  } else if (word == "KKCAT") {
    MCKKCAT(statement);
  } else if (word == "MTITL") {
    MCMTITLE(statement);
  } else if (word == "TSTMNX") {
    MCTSTMNX(statement);
  } else if (word == "MTYPE") {
    MCMTYPE(statement);
  } else if (four == "SWAP" || four == "NOSW") {
    mPutForcedLine("** NOTE ** SWAP and NOSWAP not allowed inside macro.  Ignored.");
  } else if (four == "STOR") {
    mPutForcedLine("STORE command not supported in MACRO.");
  } else if (!known) {
    mPutLine("Command not recognized in PAUSE mode.");
    mPutForcedLine(" Type RESUME to leave PAUSE or EXIT to leave MACRO.");
  } else {
    const INT4 ran = executor.runTypedCommand();
    // A pending message must be printed here, because the caller clears the error state as soon as
    // this line is done.
    if (mErrorState().MSGPND) ERFLUSH();
    // Results 0, 2 and 4 stay in PAUSE mode.
    if (ran == 1 || ran == 3) {
      // The command itself restarted or stopped the session (or the input ended).
      result = kPauseExit;
      return true;
    }
  }
  return false;
}

}  // namespace

bool mReadTypedLine(INT4 readMode, std::string& text) {
  ParsedCommand& pc = mParsedCommand();
  const INT4 mode = pc.ReadMode;
  pc.ReadMode = readMode;
  // An end mark of 1 left by an earlier read is dropped, so that the test after GETINLN sees this
  // read's outcome.
  if (mReaderState().EndOfInput == 1) mReaderState().EndOfInput = 0;
  mReaderState().ReadingInput = 1;
  SHOWPROMPT(readMode);
  GETINLN(pc.InputLine.data(), kInputLineLength, pc.InputWidth, 0, mWorkArea());
  mReaderState().ReadingInput = 0;
  // Restored before the end-of-input return, so both ways out leave the caller's read mode in
  // force.
  pc.ReadMode = mode;
  if (mReaderState().EndOfInput != 0) return false;
  const INT4 width = std::clamp(pc.InputWidth, 1, kInputLineLength);
  text.assign(pc.InputLine.data(), static_cast<size_t>(width));
  // For an all-blank line the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return true;
}

bool mMacroStopConfirmed(const char* word) {
  // Without ProjectPrompt no question is asked and the stop counts as confirmed.
  INT4 proceed = 1;
  if (mSessionSwitches().ProjectPrompt) {
    std::string text = word;
    proceed = mStopQuestion().askBeforeStop(FSTRING{text.data(), static_cast<INT4>(text.size())},
                                            static_cast<INT4>(text.size()));
  }
  if (!proceed) {
    mPutForcedLine("* NOTE * Command cancelled.");
    return false;
  }
  mSetWorksheetChangeMark(MFALSE);
  mSessionSwitches().ProjectPrompt = 0;
  return true;
}

INT4 MCPAUSE(PausedExecutor& executor, WorkArea& WORK) {
  MacroProcessor& m = Mp();
  m.pauseOn = 1;
  mSetNumberCharacters(m.userDecimal, m.userSeparator);
  OutputLine& o = mOutputLine();
  const INT4 remembered = o.InputUnit;
  o.InputUnit = o.KeyboardUnit;
  MacroSessionState& session = mMacroSessionState();
  session.paused = 1;
  mPutForcedLine("* Entering PAUSE mode. Type RESUME or R to leave PAUSE.");
  INT4 result = kPauseGoOn;
  // The result stays kPauseGoOn if the budget runs out.
  for (INT4 budget = kLineBudget; budget > 0; --budget) {
    OUTRESET();
    BIGMIS(WORK, WORK);
    // While a line is read the user has the Data window too, whose entries and pastes
    // ask for free words: the room of columns lengthened by the macro or by a LET typed
    // here is given up, as outside a macro.
    if (mWorkRoomsHeld()) WRKSQZ(WORK);
    mParsedCommand().ReadMode = 0;
    bool inputEnded = false;
    // The flag keeps the end of input apart from other outcomes of MCLINE, whose line may not show
    // it.
    const MacroLineFetch fetch = [&inputEnded](std::string& text) {
      inputEnded = !mReadTypedLine(0, text);
      return !inputEnded;
    };
    MacroLine line;
    INT4 count = 0;
    MCLINE(fetch, true, line, count, false);
    if (inputEnded || line.endOfFile) {
      result = kPauseExit;
      break;
    }
    // Must come before PausedLine, which uses first - 1 as an offset into the text.
    if (line.first == 0) continue;  // an empty line
    const bool leave = PausedLine(executor, line, result);
    // Runs before the leave test, so the last line's errors are cleared as well.
    ClearErrors();
    if (leave) break;
  }
  session.paused = 0;
  // Checks that no typed command left the input on another unit; the remembered unit is put back
  // afterwards.
  if (o.InputUnit != o.KeyboardUnit) {
    OUTASSERT(FSTRING{const_cast<char*>("MREXEC  "), 8}, 8, FSTRING{const_cast<char*>("111200"), 6}, 6);
  }
  o.InputUnit = remembered;
  m.pauseOn = 0;
  return result;
}
