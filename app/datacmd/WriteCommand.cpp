// WRITE (see WriteCommand.h): the command and its arguments and subcommands. The
// layout and the writing of the rows are in WriteOutput.cpp.
#include "datacmd/WriteCommand.h"

#include <cstring>
#include <string>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "datacmd/DataCommands.h"
#include "interp/SessionFiles.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "worksheet/VariableRef.h"

namespace {

constexpr INT4 kSubcommandLineLimit = 500;
constexpr INT4 kLineLimit = 512;  // characters of a record a FORMAT may lay out
constexpr INT4 kIllegalArgument = 2;
constexpr INT4 kIllegalCount = 4;
constexpr INT4 kImpossible = 24;

// The keywords and their argument patterns: FORMAT reads its own line, DECIMAL
// takes one quoted text (the grammar keeps it as the line's file name), the others
// nothing.
constexpr char kKeywords[] = "FORMNOREREPLTAB TABSNONADECI";
constexpr INT4 kPatterns[] = {-1, 0, 0, 0, 0, 0, 10150};
constexpr INT4 kKeywordCount = 7;
enum Keyword : INT4 { kForm = 4, kNore, kRepl, kTab, kTabs, kNona, kDeci };

void ErrorLine(const char* text) { OUTERROR(static_cast<INT4>(std::strlen(text)), text); }

// A FORMAT subcommand. Result: false when it was refused; `stop` when the
// subcommands end here.
bool Format(WriteState& s, bool& stop, WorkArea& WORK) {
  if (s.tabFlag == 1 || s.namesFlag == 0) {
    ErrorLine("FORMAT cannot be used with TAB or NONAMES.");
    return false;
  }
  s.formatFlag = 1;
  const INT4 before = mErrorState().IERROR;
  INT4 restart = 0;
  INT4 terminator = 0;
  FORMPARSE(mFormatTable(s.itemTable, WORK), s.capacity, s.itemCount, s.dataItemCount, restart, s.recordWidth,
            terminator, WORK);
  if (mErrorState().IERROR > before) {
    s.formatFlag = -1;
    return false;
  }
  if (s.dataItemCount != s.columnCount) {
    ErrorLine("Number of columns does not agree with format.");
    s.formatFlag = -1;
    return false;
  }
  if (s.recordWidth > kLineLimit) {
    const std::string text = "Output line exceeds maximum length of " + std::to_string(kLineLimit) + ".";
    ErrorLine(text.c_str());
    stop = true;
    return false;
  }
  stop = terminator != 0;
  return true;
}

// DECIMAL: "." or ","; the list separator becomes the other one.
bool Decimal(WriteState& s, WorkArea& WORK) {
  const ParsedCommand& pc = mParsedCommand();
  INT4 given = 0;
  GETFNARG(given, WORK);
  const bool one = given == 1 && pc.ArgCount == 0 && pc.FileNameLength == 1;
  const char c = one ? pc.FileName[0] : ' ';
  if (c != '.' && c != ',') {
    ErrorLine("Only \".\" or \",\" may be used as the decimal separator.");
    return false;
  }
  s.decimal = c;
  s.listSeparator = c == '.' ? ',' : '.';
  return true;
}

// One keyword; false when it was refused.
bool Keyword(WriteState& s, INT4 code, bool& stop, WorkArea& WORK) {
  switch (code) {
    case kForm: return Format(s, stop, WORK);
    case kNore: s.replaceMode = 3; return true;
    case kRepl: s.replaceMode = 2; return true;
    case kTab:
    case kTabs:
      if (s.formatFlag == 1) {
        ErrorLine("TAB cannot be used with FORMAT.");
        return false;
      }
      s.tabFlag = 1;
      s.separator = '\t';
      return true;
    case kNona:
      if (s.formatFlag == 1) {
        ErrorLine("NONAMES cannot be used with FORMAT.");
        return false;
      }
      s.namesFlag = 0;
      return true;
    case kDeci: return Decimal(s, WORK);
    default: return true;
  }
}

// The subcommand lines, up to the terminating "." (at most 500 lines).
void Subcommands(WriteState& s, WorkArea& WORK) {
  for (INT4 line = 0; line < kSubcommandLineLimit; ++line) {
    INT4 result = 0;
    INT4 errorFlag = 0;
    INT4 endFlag = 0;
    SUBCRD4(kKeywords, kPatterns, kKeywordCount, result, errorFlag, endFlag, WORK, WORK);
    if (result == 1) {
      s.aborted = 1;
      return;
    }
    if (result == 3) return;
    if (result < kForm || errorFlag == 1) {  // HELP, or a line the reader refused
      if (endFlag == 1) return;
      continue;
    }
    bool stop = endFlag == 1 && result != kForm;
    if (Keyword(s, result, stop, WORK)) {
      if (stop) return;
      continue;
    }
    // A refused subcommand: typed at the terminal it may be typed again; from any
    // other input the command is cancelled by the error already recorded. A record
    // too wide ends the subcommands either way.
    if (!subc::FromKeyboard() || (result == kForm && stop)) return;
    RESERR();
  }
}

}  // namespace

void WRITEPARSE(WriteState& s, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  s.decimal = static_cast<char>(mFGetOutputDecimal());
  s.listSeparator = static_cast<char>(mFGetOutputListSeparator());
  INT4 given = 0;
  GETFNARG(given, WORK);
  s.fileGiven = given;
  if (mErrorState().IERROR > 0) return;
  if (pc.ArgCount < 1) {
    REPERR(kIllegalCount, 4);
    return;
  }
  for (INT4 i = 1; i <= pc.ArgCount; ++i) {
    if (pc.ArgKind[i - 1] != VT_COL) {
      REPERR(kIllegalArgument, 4);
      return;
    }
  }
  s.columnCount = pc.ArgCount;
  s.capacity = FMTCAPACITY(s.columnCount, 0, WORK);
  FMTRESERVE(s.capacity, s.itemTable, WORK);
  WRKGET(s.columnCount, kWorkIntegers, s.columnList, WORK);
  WRKGET(s.columnCount, kWorkIntegers, s.addressList, WORK);
  WRKGET(s.columnCount, kWorkIntegers, s.rowList, WORK);
  if (mErrorState().IERROR > 0) return;
  for (INT4 i = 1; i <= s.columnCount; ++i) WORK.SetInt(s.columnList + i - 1, pc.ArgRef[i - 1]);
  if (subc::LastChar() != ';') return;

  // A quoted text on a subcommand line (DECIMAL) takes the file name's place.
  const auto fileName = pc.FileName;
  const INT4 fileNameLength = pc.FileNameLength;
  Subcommands(s, WORK);
  pc.FileName = fileName;
  pc.FileNameLength = fileNameLength;
  pc.FileNameGiven = s.fileGiven;
  if (s.aborted || (mErrorState().IERROR > 0 && s.formatFlag != -1)) return;
  if (s.formatFlag == -1) {
    REPERR(kIllegalArgument, 4);
    return;
  }
  if (s.namesFlag == 0 && s.tabFlag == 0) {
    ErrorLine("NONAMES cannot be used without TAB.");
    if (!subc::FromKeyboard()) REPERR(kImpossible, 4);
  }
}

void WRITECMD(WorkArea& WORK) {
  if (mErrorState().IERROR > 0) return;
  const INT4 mark = WRKTOP(WORK);
  WriteState s;
  WRITEPARSE(s, WORK);
  if (mErrorState().IERROR == 0 && !s.aborted && s.formatFlag != -1)
    WRITEFMT(s, mFormatTable(s.itemTable, WORK), s.capacity, WORK);
  if (mErrorState().IERROR == 0 && !s.aborted) {
    if (s.fileGiven == 0) PUTTITLE();
    WRITEOUT(s, mFormatTable(s.itemTable, WORK), s.capacity, WORK);
  }
  WRKSTP(mark, WORK);
}
