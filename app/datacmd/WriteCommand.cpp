// WRITE (see WriteCommand.h): the command and its arguments and subcommands. The
// layout and the writing of the rows are in WriteOutput.cpp.
#include "datacmd/WriteCommand.h"

#include <cstring>
#include <string>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "datacmd/DataCommands.h"
#include "interp/CommandKit.h"
#include "interp/SessionFiles.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// At most 500 subcommand lines, past them the list simply ends; the list's ending
// line ends it, even a NOTE line without an ending.
const SubcommandLimit kLimit{.lines = 500, .message = kListJustEnds};
constexpr INT4 kLineLimit = 512;  // characters of a record a FORMAT may lay out

// The keywords and their argument patterns: FORMAT reads its own line, DECIMAL
// takes one quoted text (the grammar keeps it as the line's file name), the others
// nothing.
constexpr char kKeywords[] = "FORMNOREREPLTAB TABSNONADECI";
constexpr INT4 kPatterns[] = {-1, 0, 0, 0, 0, 0, 10150};
constexpr INT4 kKeywordCount = 7;
enum Keyword : INT4 { kForm = 1, kNore, kRepl, kTab, kTabs, kNona, kDeci };

// A FORMAT subcommand, which reads the format's lines: refused (kRetype), or the
// list ends with them or goes on. A record too wide ends the subcommands.
SubcommandVerdict Format(WriteState& s, WorkArea& WORK) {
  if (s.tabFlag == 1 || s.namesFlag == 0) {
    mPutError("FORMAT cannot be used with TAB or NONAMES.");
    return SubcommandVerdict::kRetype;
  }
  s.formatFlag = 1;
  const INT4 before = mErrorCount();
  INT4 restart = 0;
  INT4 terminator = 0;
  FORMPARSE(mFormatTable(s.itemTable, WORK), s.capacity, s.itemCount, s.dataItemCount, restart, s.recordWidth,
            terminator, WORK);
  if (mErrorCount() > before) {
    s.formatFlag = -1;
    return SubcommandVerdict::kRetype;
  }
  if (s.dataItemCount != s.columnCount) {
    mPutError("Number of columns does not agree with format.");
    s.formatFlag = -1;
    return SubcommandVerdict::kRetype;
  }
  if (s.recordWidth > kLineLimit) {
    mPutError("Output line exceeds maximum length of " + std::to_string(kLineLimit) + ".");
    return SubcommandVerdict::kStop;
  }
  return terminator != 0 ? SubcommandVerdict::kLast : SubcommandVerdict::kGoOn;
}

// DECIMAL: "." or ","; the list separator becomes the other one.
bool Decimal(WriteState& s, WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  INT4 given = 0;
  GETFNARG(given, WORK);
  const bool one = given == 1 && mArgCount() == 0 && pc.FileNameLength == 1;
  const char c = one ? pc.FileName[0] : ' ';
  if (c != '.' && c != ',') {
    mPutError("Only \".\" or \",\" may be used as the decimal separator.");
    return false;
  }
  s.decimal = c;
  s.listSeparator = c == '.' ? ',' : '.';
  return true;
}

// One keyword; false when it was refused.
bool Keyword(WriteState& s, INT4 code, WorkArea& WORK) {
  switch (code) {
    case kNore: s.replaceMode = 3; return true;
    case kRepl: s.replaceMode = 2; return true;
    case kTab:
    case kTabs:
      if (s.formatFlag == 1) {
        mPutError("TAB cannot be used with FORMAT.");
        return false;
      }
      s.tabFlag = 1;
      s.separator = '\t';
      return true;
    case kNona:
      if (s.formatFlag == 1) {
        mPutError("NONAMES cannot be used with FORMAT.");
        return false;
      }
      s.namesFlag = 0;
      return true;
    case kDeci: return Decimal(s, WORK);
    default: return true;
  }
}

// The subcommand lines, up to the terminating "." (at most 500 lines). A refused
// subcommand may be typed again at the terminal; from any other input the error
// already recorded cancels the command.
void Subcommands(WriteState& s, WorkArea& WORK) {
  const auto onKeyword = [&s, &WORK](INT4 keyword) {
    if (keyword == kForm) return Format(s, WORK);
    return Keyword(s, keyword, WORK) ? SubcommandVerdict::kAccepted : SubcommandVerdict::kRetype;
  };
  if (mReadSubcommands(kKeywords, kPatterns, kKeywordCount, onKeyword, WORK, SubcommandPreset::kNoteEnds, kLimit) ==
      SubcommandEnd::kAbandoned)
    s.aborted = 1;
}

}  // namespace

void WRITEPARSE(WriteState& s, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  s.decimal = static_cast<char>(mFGetOutputDecimal());
  s.listSeparator = static_cast<char>(mFGetOutputListSeparator());
  INT4 given = 0;
  GETFNARG(given, WORK);
  s.fileGiven = given;
  if (mErrorCount() > 0) return;
  if (mArgCount() < 1) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return;
  }
  for (INT4 i = 1; i <= mArgCount(); ++i) {
    if (mArgKind(i) != VT_COL) {
      REPERR(msg::kIllegalArgument, sev::kSevere);
      return;
    }
  }
  s.columnCount = mArgCount();
  s.capacity = FMTCAPACITY(s.columnCount, 0, WORK);
  FMTRESERVE(s.capacity, s.itemTable, WORK);
  WRKGET(s.columnCount, kWorkIntegers, s.columnList, WORK);
  WRKGET(s.columnCount, kWorkIntegers, s.addressList, WORK);
  WRKGET(s.columnCount, kWorkIntegers, s.rowList, WORK);
  if (mErrorCount() > 0) return;
  for (INT4 i = 1; i <= s.columnCount; ++i) WORK.SetInt(s.columnList + i - 1, mArgRef(i));
  if (!mSubcommandsFollow()) return;

  // A quoted text on a subcommand line (DECIMAL) takes the file name's place.
  const auto fileName = pc.FileName;
  const INT4 fileNameLength = pc.FileNameLength;
  Subcommands(s, WORK);
  pc.FileName = fileName;
  pc.FileNameLength = fileNameLength;
  pc.FileNameGiven = s.fileGiven;
  if (s.aborted || (mErrorCount() > 0 && s.formatFlag != -1)) return;
  if (s.formatFlag == -1) {
    REPERR(msg::kIllegalArgument, sev::kSevere);
    return;
  }
  if (s.namesFlag == 0 && s.tabFlag == 0) {
    mPutError("NONAMES cannot be used without TAB.");
    if (!mTypedAtTerminal()) REPERR(msg::kImpossible, sev::kSevere);
  }
}

void WRITECMD(WorkArea& WORK) {
  if (mErrorCount() > 0) return;
  const INT4 mark = WRKTOP(WORK);
  WriteState s;
  WRITEPARSE(s, WORK);
  if (mErrorCount() == 0 && !s.aborted && s.formatFlag != -1)
    WRITEFMT(s, mFormatTable(s.itemTable, WORK), s.capacity, WORK);
  if (mErrorCount() == 0 && !s.aborted) {
    if (s.fileGiven == 0) PUTTITLE();
    WRITEOUT(s, mFormatTable(s.itemTable, WORK), s.capacity, WORK);
  }
  WRKSTP(mark, WORK);
}
