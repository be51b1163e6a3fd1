// The subcommand reader (see SubcommandReader.h).
#include "interp/SubcommandReader.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/WorkAreaWords.h"

namespace {

// What SUBCRD4 returns before the keywords' numbers.
constexpr INT4 kAbortLine = 1;
constexpr INT4 kHelpLine = 2;
constexpr INT4 kEndLine = 3;

}  // namespace

bool mSubcommandsFollow() { return subc::LastChar() == ';'; }

bool mTypedAtTerminal() { return subc::FromKeyboard(); }

bool mSubcommandLimitReached() { return mSubcommandsFollow() && !subc::WordIs("END "); }

bool mSubcommandsAborted(SubcommandEnd end) {
  return end == SubcommandEnd::kAbandoned && mReaderState().EndOfInput <= 0;
}

namespace {

using P = SubcommandPreset;

bool AnyOf(P preset, std::initializer_list<P> presets) {
  return std::find(presets.begin(), presets.end(), preset) != presets.end();
}

// The limit the reading keeps: the fields the caller left to the preset take the
// preset's own.
SubcommandLimit LimitOf(P preset, SubcommandLimit limit) {
  SubcommandLimit own{5000, msg::kImpossible};
  if (preset == P::kTables) own = {10000, kListJustEnds};
  if (preset == P::kRegression) own = {30000, msg::kImpossible};
  if (limit.lines == kPresetsOwnLimit) limit.lines = own.lines;
  if (limit.message == kPresetsOwnLimit) limit.message = own.message;
  return limit;
}

// Gives back the keyword levels stored above `level` (each holds one list).
void GiveBackLevels(INT4 level, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  while (pc.SubLevel > level) {
    pc.SubListNumber = 1;
    SUBCPOP(WORK);
  }
}

// Rule 1: what comes before a line.
void BeforeLine(P preset) {
  if (preset == P::kFreshLines) RESERR();
  if (preset == P::kTableLayout) {
    RESERR();
    mErrorState().IERROR = 0;
    mErrorState().NOSTOR = 0;
  }
  SUBCRESET();
}

// Rule 2 (and the abandoning of rule 5).
SubcommandEnd Abandon(P preset) {
  if (preset == P::kCharGraph) mParsedCommand().SkipExecution = 1;
  return SubcommandEnd::kAbandoned;
}

bool HelpShown(P preset) { return !AnyOf(preset, {P::kFileOptionsQuietHelp, P::kQuietHelp}); }

// Rule 5: the reader took the line without an error and none is recorded (for
// kQuietHelp, one its BY groups recorded does not count).
bool LineClean(P preset, INT4 errorFlag) {
  return !errorFlag && (mErrorState().IERROR == 0 || preset == P::kQuietHelp);
}

// Rule 5: whether the keyword line goes to the handler.
bool HandlerSeesLine(P preset, INT4 result, INT4 errorFlag, const SubcommandHooks& hooks) {
  if (LineClean(preset, errorFlag)) return true;
  return preset == P::kDesign && hooks.keywordSeenOnError > 0 && result == hooks.keywordSeenOnError + kEndLine;
}

// Rule 6 at the terminal: whether the line with an error ends the list.
// `lineEnd` is the line's ending after the handler's verdict, `readerEnd` the
// reader's own (typed, the reader ends the list on a line it flagged only when a
// count carried from before the command fails every line at once).
bool TypedErrorEnds(P preset, INT4 result, INT4 errorFlag, INT4 lineEnd, INT4 readerEnd, bool& abandoned) {
  switch (preset) {
    case P::kStatistics:
    case P::kQuietHelp: return lineEnd != 0;
    case P::kRegression: return false;
    case P::kDesign:
      if (errorFlag) {
        abandoned = readerEnd != 0;
        return false;
      }
      break;
    default: break;
  }
  return result == kEndLine;
}

SubcommandEnd ReadLines(const char* keywords, const INT4* patterns, INT4 count, const SubcommandHandler& handler,
                        WorkArea& WORK, P preset, SubcommandLimit limit, const SubcommandHooks& hooks) {
  for (INT4 line = 0; line < limit.lines; ++line) {
    INT4 result = 0;
    INT4 errorFlag = 0;
    INT4 endFlag = 0;  // the line ended with "."
    bool retype = false;
    BeforeLine(preset);
    SUBCRD4(keywords, patterns, count, result, errorFlag, endFlag, WORK, WORK);
    const INT4 readerEnd = endFlag;
    // Rule 2.
    if (result == kAbortLine) return Abandon(preset);
    // Rule 3.
    if (result == kEndLine && AnyOf(preset, {P::kNoteEnds, P::kFileOptions, P::kFileOptionsQuietHelp, P::kGlmNested}))
      return SubcommandEnd::kDone;
    if (result == kEndLine && AnyOf(preset, {P::kKeptEnd, P::kCharGraph}))
      return errorFlag && !mTypedAtTerminal() ? SubcommandEnd::kFailed : SubcommandEnd::kDone;
    // Rule 4.
    if (result == 0 && AnyOf(preset, {P::kFileOptions, P::kFileOptionsQuietHelp})) return SubcommandEnd::kFailed;
    // Rule 5.
    INT4 lineEnd = endFlag;  // as the reader and the handler leave it
    if (result == kHelpLine) {
      if (HelpShown(preset)) mShowHelpOfHelpLine();
    } else if (result == kEndLine) {
      endFlag = 1;  // rule 3: the list ends after rule 6
    } else if (result > kEndLine && result <= count + kEndLine) {
      if (HandlerSeesLine(preset, result, errorFlag, hooks)) {
        switch (handler(result - kEndLine)) {
          case SubcommandVerdict::kAccepted: break;
          case SubcommandVerdict::kLast: endFlag = lineEnd = 1; break;
          case SubcommandVerdict::kGoOn: endFlag = lineEnd = 0; break;
          case SubcommandVerdict::kRetype: retype = true; break;
          case SubcommandVerdict::kStop: return SubcommandEnd::kFailed;
        }
      }
    } else if (result == 0 && LineClean(preset, errorFlag) &&
               AnyOf(preset, {P::kCharGraph, P::kStatistics, P::kQuietHelp, P::kTables, P::kTableLayout})) {
      return Abandon(preset);
    }
    // Rule 6.
    const bool typed = mTypedAtTerminal();
    if (errorFlag || mErrorState().IERROR > 0 || (retype && typed)) {
      if (!typed) {
        const bool counted = AnyOf(
            preset, {P::kPlain, P::kNoteEnds, P::kFreshLines, P::kFileOptions, P::kFileOptionsQuietHelp, P::kKeptEnd});
        if (mErrorState().IERROR == 0 && counted) REPERR(msg::kUnnumbered, sev::kSevere);
        return SubcommandEnd::kFailed;
      }
      if (errorFlag && hooks.refusedAtTerminal) hooks.refusedAtTerminal();
      RESERR();  // typed: the user may give the line again
      bool abandoned = false;
      endFlag = TypedErrorEnds(preset, result, errorFlag, lineEnd, readerEnd, abandoned) ? 1 : 0;
      if (abandoned) return Abandon(preset);
    }
    // Rule 7.
    if (endFlag) return SubcommandEnd::kDone;
  }
  if (hooks.pastLimit) {
    hooks.pastLimit();
    return SubcommandEnd::kFailed;
  }
  if (limit.message == kListJustEnds) return SubcommandEnd::kDone;
  REPERR(limit.message, sev::kSevere);
  return SubcommandEnd::kFailed;
}

}  // namespace

SubcommandEnd mReadSubcommands(const char* keywords, const INT4* patterns, INT4 count, const SubcommandHandler& handler,
                               WorkArea& WORK, SubcommandPreset preset, SubcommandLimit limit,
                               const SubcommandHooks& hooks) {
  const INT4 level = mParsedCommand().SubLevel;
  if (hooks.keywordLevel) SUBCSTORE(1, keywords, 4, count, WORK, WORK);
  const SubcommandEnd end = ReadLines(keywords, patterns, count, handler, WORK, preset, LimitOf(preset, limit), hooks);
  if (hooks.keywordLevel) GiveBackLevels(level, WORK);
  return end;
}

INT4 mBypassRestOfList(const std::function<bool()>& seen, const char* ending, bool forced, INT4 lineLimit) {
  ParsedCommand& pc = mParsedCommand();
  INT4 count = 0;
  for (INT4 guard = 0; guard < lineLimit && subc::LastChar() != '.' && mReaderState().EndOfInput == 0; ++guard) {
    pc.ReadMode = 2;
    RDCMDLN(mWorkArea());
    if (mReaderState().EndOfInput != 0) break;
    if (seen && !seen()) break;
    ++count;
  }
  if (count > 0) {
    const std::string line = "* " + std::to_string(count) + " lines bypassed" + ending;
    if (forced)
      mPutForcedLine(line);
    else
      mPutLine(line);
  }
  return count;
}

bool mEnclosingListGoesOn(SubcommandEnd end) {
  if (end == SubcommandEnd::kDone) return mParsedCommand().SubLineHeld != 0;
  return end == SubcommandEnd::kFailed && mErrorState().IERROR == 0;
}
