// The parse and execution steps of the text data entry TSET (see
// PatternedDataCommand.h).
#include "datacmd/PatternedDataCommand.h"

#include <cstring>

#include "compute/ColumnStorage.h"
#include "interp/CommandArguments.h"
#include "interp/CommandKit.h"
#include "compute/ErrorRecorder.h"
#include "interp/InterpreterAccess.h"
#include "datacmd/PatternedDataState.h"
#include "compute/WindowServices.h"
#include "interp/SessionFiles.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Subcommands.h"
#include "interp/DispatchSwitches.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"
#include "compute/DataWindowNotices.h"
#include "interp/ReaderState.h"

namespace {
// Past the line limit the list ends; the list's ending line ends it, even a NOTE
// line without an ending.
const SubcommandLimit kLimit{.message = kListJustEnds};
constexpr char kKeywords[] = "FILE";
constexpr INT4 kKeywordCount = 1;
constexpr INT4 kPatterns[kKeywordCount] = {-1};  // FILE reads the rest of its line itself
constexpr INT4 kOneText = 11119;                 // exactly one text argument
constexpr INT4 kDataReadMode = 11;
constexpr INT4 kCommandReadMode = 0;

TextEntryState& S() { return mTextEntryState(); }

// The command's options: the entry state as the parse leaves it, which the
// execution step starts from.
struct TsetOptions : CommandOptions {
  TextEntryState entry;
};

// The parsed command's file name becomes the file TSET reads.
void TakeFileName(TextEntryState& s) {
  const ParsedCommand& pc = mParsedCommand();
  s.FileFlag = pc.FileNameGiven;
  s.ListingFlag = s.FileFlag;
  s.FileName = pc.FileName;
  s.FileNameLength = pc.FileNameLength;
}

// FILE reads its line itself: a line in error may be typed again at the terminal.
SubcommandVerdict FileSubcommand(TextEntryState& s, WorkArea& WORK) {
  INT4 errorFlag = 0, endFlag = 0;
  RDDATA(kOneText, errorFlag, endFlag, WORK, WORK);
  if (errorFlag != 0) return SubcommandVerdict::kRetype;
  const SubcommandVerdict verdict = endFlag != 0 ? SubcommandVerdict::kLast : SubcommandVerdict::kGoOn;
  if (Failed()) return verdict;
  if (s.FileFlag) {
    mPutError("The FILE subcommand cannot be used when");
    OUTSKIP(10);
    mPutForcedLine("a file has already been specified.");
    return verdict;
  }
  if (mArgCount() != 1) return mTsetCheck("031600"), verdict;
  if (ISTXARG(1, WORK) != 1) return mTsetCheck("031800"), verdict;
  INT4 given = 0;
  GETFNARG(given, WORK);
  if (Failed()) return verdict;
  if (given != 1) return mTsetCheck("032000"), verdict;
  TakeFileName(s);
  return verdict;
}

// The subcommand lines: FILE and HELP, ended by "." (or by ABORT, which abandons
// the command). A line in error is typed again at an interactive terminal and
// ends the parse elsewhere, the error standing.
void Subcommands(TextEntryState& s, WorkArea& WORK) {
  const auto onKeyword = [&s, &WORK](INT4) { return FileSubcommand(s, WORK); };
  if (mReadSubcommands(kKeywords, kPatterns, kKeywordCount, onKeyword, WORK, SubcommandPreset::kNoteEnds, kLimit) ==
      SubcommandEnd::kAbandoned) {
    s.AbortFlag = 1;
    s.ListingFlag = 0;
  }
}

// With a file named, the column is the command's one argument afterwards.
void ColumnAsArgument(INT4 c) {
  mSetArgCount(1);
  mSetArgument(1, VT_COL, c, c);
  mSetArgGroup(1, 0);
}

bool OpenFile() {
  TextEntryState& s = S();
  ParsedCommand& pc = mParsedCommand();
  pc.FileName = s.FileName;
  pc.FileNameLength = s.FileNameLength;
  pc.FileNameGiven = 1;
  const INT4 errors = mErrorCount();
  INT4 unit = 0;
  OPNFIL(kFileData, 1, unit);
  if (unit <= 0 || mErrorCount() > errors) return false;
  s.FileUnit = unit;
  mOutputLine().InputUnit = unit;
  return true;
}

void CloseFile() {
  TextEntryState& s = S();
  if (s.FileUnit == 0) return;
  INT4 unit = s.FileUnit;
  OPNFIL(kFileData, -1, unit);
  s.FileUnit = 0;
  // The end of the file ended the data, not the commands.
  if (mReaderState().EndOfInput == 1) mReaderState().EndOfInput = 0;
}

// The command line and its subcommands.
void ReadCommand(TextEntryState& s, WorkArea& WORK) {
  if (Failed()) return;
  // The command's grammar keeps a quoted file name in front of the column as a
  // text argument: it becomes the file name here.
  INT4 named = 0;
  GETFNARG(named, WORK);
  if (Failed()) return;
  if (mArgCount() != 1) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return;
  }
  TakeFileName(s);
  if (mArgKind(1) != VT_COL) {
    REPERR(msg::kColumnExpected, sev::kSevere);
    return;
  }
  s.TargetColumn = mArgRef(1);
  if (mSubcommandsFollow()) Subcommands(s, WORK);
}

}  // namespace

std::unique_ptr<CommandOptions> TSETPARSE(WorkArea& WORK) {
  auto options = std::make_unique<TsetOptions>();
  ReadCommand(options->entry, WORK);
  if (options->entry.AbortFlag || Failed()) return nullptr;
  return options;
}

void TSETEXEC(WorkArea& WORK, CommandOptions& options) {
  TextEntryState& s = S();
  s = mOptionsOf<TsetOptions>(options).entry;
  ParsedCommand& pc = mParsedCommand();
  OutputLine& o = mOutputLine();
  s.SavedInputUnit = o.InputUnit;
  s.FileUnit = 0;
  if (s.FileFlag && !OpenFile()) {
    s.FileFlag = 0;
    return;
  }
  s.InteractiveEntry = mTypedAtTerminal() ? 1 : 0;
  const INT4 c = s.TargetColumn;
  mFClearColumnMark(c);
  mFNoteColumnChanged(c);
  s.StackEnd = WRKSIZ(WORK);
  pc.ReadMode = kDataReadMode;
  TSETRD(WORK);
  mFNoteColumnChanged(c);
  if (!Failed()) {
    if (s.ItemCount == 0) {
      const INT4 none = 0;
      COLALC(none, c, none, none, WORK);
    } else if (s.ListingFlag) {
      ColumnAsArgument(c);
    }
  }
  pc.ReadMode = kCommandReadMode;
  CloseFile();
  o.InputUnit = s.SavedInputUnit;
  if (s.ItemCount == 0) mDataWindowNotices().redrawColumn(c);
}
