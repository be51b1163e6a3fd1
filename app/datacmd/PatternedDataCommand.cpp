// The parse and execution steps of the text data entry TSET (see
// PatternedDataCommand.h).
#include "datacmd/PatternedDataCommand.h"

#include <cstring>

#include "compute/ColumnStorage.h"
#include "interp/CommandArguments.h"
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

constexpr INT4 kSevere = 4;
constexpr INT4 kSubcommandPasses = 5000;
constexpr char kKeywords[] = "FILE";
constexpr INT4 kKeywordCount = 1;
constexpr INT4 kPatterns[kKeywordCount] = {-1};  // FILE reads the rest of its line itself
constexpr INT4 kOneText = 11119;                 // exactly one text argument
constexpr INT4 kFileKeyword = 4;
constexpr INT4 kDataReadMode = 11;
constexpr INT4 kCommandReadMode = 0;
constexpr INT4 kHelpFromDataEntry = 1;

TextEntryState& S() { return mTextEntryState(); }
ParsedCommand& Pc() { return mParsedCommand(); }

bool AtInteractiveTerminal() { return GETINTR() != 0 && GETINPU() == GETTTYU(); }

// The command's options: the entry state as the parse leaves it, which the
// execution step starts from.
struct TsetOptions : CommandOptions {
  TextEntryState entry;
};

// The parsed command's file name becomes the file TSET reads.
void TakeFileName(TextEntryState& s) {
  const ParsedCommand& pc = Pc();
  s.FileFlag = pc.FileNameGiven;
  s.ListingFlag = s.FileFlag;
  s.FileName = pc.FileName;
  s.FileNameLength = pc.FileNameLength;
}

void FileSubcommand(TextEntryState& s, INT4& errorFlag, INT4& endFlag, WorkArea& WORK) {
  RDDATA(kOneText, errorFlag, endFlag, WORK, WORK);
  if (errorFlag != 0 || mTsetErrorPending()) return;
  if (s.FileFlag) {
    const char* text = "The FILE subcommand cannot be used when";
    OUTERROR(static_cast<INT4>(std::strlen(text)), text);
    OUTSKIP(10);
    const char* more = "a file has already been specified.";
    OUTTEXT(static_cast<INT4>(std::strlen(more)), more);
    OUTFLUSH();
    return;
  }
  if (Pc().ArgCount != 1) return mTsetCheck("031600");
  if (ISTXARG(1, WORK) != 1) return mTsetCheck("031800");
  INT4 given = 0;
  GETFNARG(given, WORK);
  if (mTsetErrorPending()) return;
  if (given != 1) return mTsetCheck("032000");
  TakeFileName(s);
}

// The subcommand lines: FILE and HELP, ended by "." (or by ABORT, which abandons
// the command). A line in error is typed again at an interactive terminal and
// ends the parse elsewhere, the error standing.
void Subcommands(TextEntryState& s, WorkArea& WORK) {
  for (INT4 pass = 0; pass < kSubcommandPasses; ++pass) {
    mTsetClearCounts();
    INT4 result = 0, errorFlag = 0, endFlag = 0;
    SUBCRD4(kKeywords, kPatterns, kKeywordCount, result, errorFlag, endFlag, WORK, WORK);
    switch (result) {
      case 1:
        s.AbortFlag = 1;
        s.ListingFlag = 0;
        return;
      case 2: CMDHELP(kHelpFromDataEntry); break;
      case 3: return;
      case kFileKeyword: FileSubcommand(s, errorFlag, endFlag, WORK); break;
      default: break;  // a word that is no subcommand here: reported by the reader
    }
    if (errorFlag != 0 || mTsetErrorPending()) {
      if (!AtInteractiveTerminal()) return;
      continue;
    }
    if (endFlag != 0) return;
  }
}

bool LineEndsWithSemicolon() {
  const ParsedCommand& pc = Pc();
  return pc.InputEnd >= 1 && pc.InputLine[static_cast<size_t>(pc.InputEnd - 1)] == ';';
}

// With a file named, the column is the command's one argument afterwards.
void ColumnAsArgument(INT4 c) {
  ParsedCommand& pc = Pc();
  pc.ArgCount = 1;
  pc.ArgKind[0] = VT_COL;
  pc.ArgRef[0] = c;
  pc.ArgGroup[0] = 0;
  mSetArgValue(1, c);
}

bool OpenFile() {
  TextEntryState& s = S();
  ParsedCommand& pc = Pc();
  pc.FileName = s.FileName;
  pc.FileNameLength = s.FileNameLength;
  pc.FileNameGiven = 1;
  const INT4 errors = mErrorState().IERROR;
  INT4 unit = 0;
  OPNFIL(kFileData, 1, unit);
  if (unit <= 0 || mErrorState().IERROR > errors) return false;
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
  const ParsedCommand& pc = Pc();
  if (mTsetErrorPending()) return;
  // The command's grammar keeps a quoted file name in front of the column as a
  // text argument: it becomes the file name here.
  INT4 named = 0;
  GETFNARG(named, WORK);
  if (mTsetErrorPending()) return;
  if (pc.ArgCount != 1) {
    REPERR(msg::kIllegalArgumentCount, kSevere);
    return;
  }
  TakeFileName(s);
  if (pc.ArgKind[0] != VT_COL) {
    REPERR(msg::kColumnExpected, kSevere);
    return;
  }
  s.TargetColumn = pc.ArgRef[0];
  if (LineEndsWithSemicolon()) Subcommands(s, WORK);
}

}  // namespace

std::unique_ptr<CommandOptions> TSETPARSE(WorkArea& WORK) {
  auto options = std::make_unique<TsetOptions>();
  ReadCommand(options->entry, WORK);
  if (options->entry.AbortFlag || mTsetErrorPending()) return nullptr;
  return options;
}

void TSETEXEC(WorkArea& WORK, CommandOptions& options) {
  TextEntryState& s = S();
  s = mOptionsOf<TsetOptions>(options).entry;
  ParsedCommand& pc = Pc();
  OutputLine& o = mOutputLine();
  s.SavedInputUnit = o.InputUnit;
  s.FileUnit = 0;
  if (s.FileFlag && !OpenFile()) {
    s.FileFlag = 0;
    return;
  }
  s.InteractiveEntry = AtInteractiveTerminal() ? 1 : 0;
  const INT4 c = s.TargetColumn;
  mFClearColumnMark(c);
  mFNoteColumnChanged(c);
  s.StackEnd = WRKSIZ(WORK);
  pc.ReadMode = kDataReadMode;
  TSETRD(WORK);
  mFNoteColumnChanged(c);
  if (!mTsetErrorPending()) {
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
