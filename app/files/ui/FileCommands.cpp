// The output-file commands (see FileCommands.h).
#include "files/ui/FileCommands.h"

#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/OutputLine.h"
#include "interp/Paging.h"
#include "interp/ParsedCommand.h"
#include "interp/ReaderState.h"
#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kOutputFileKind = 4;
constexpr INT4 kSubcommandLimit = 10000;
constexpr char kKeywords[] = "NOTEOW  OH  NOEC";
// NOTE and NOECHO take nothing; OW and OH one number, an integer not negative.
constexpr INT4 kPatterns[] = {0, 1115, 1115, 0};
constexpr INT4 kKeywordCount = 4;
enum Keyword : INT4 { kNote = 4, kWidth, kHeight, kNoEcho };

// The choices of OUTFILE's subcommands.
struct OutputFileChoices {
  bool note = false;
  INT4 width = 0;    // 0: not given
  INT4 height = -1;  // -1: not given
};

void PlainLine(const char* text) {
  OUTTEXT(static_cast<INT4>(std::strlen(text)), text);
  OUTLINE();
}

void ErrorText(const char* text) { OUTERROR(static_cast<INT4>(std::strlen(text)), text); }

// A width or height out of its range: dropped at the keyboard of an interactive
// session (reading goes on), else the command ends with error 24. False when the
// command ends.
bool RefuseValue() {
  if (subc::FromKeyboard()) {
    ErrorText("-in subcommand - ignored");
    mErrorState().IERROR = 0;
    return true;
  }
  ErrorText("-in subcommand");
  REPERR(msg::kImpossible, 4);
  mOutputLine().AlsoTerminal = MTRUE;
  return false;
}

// Reads the subcommand lines; false when the command ends.
bool ReadChoices(OutputFileChoices& c, WorkArea& WORK) {
  for (INT4 line = 0; line < kSubcommandLimit; ++line) {
    INT4 result = 0, errorFlag = 0, endFlag = 0;
    SUBCRD4(kKeywords, kPatterns, kKeywordCount, result, errorFlag, endFlag, WORK, WORK);
    if (result == 1 || result == 0) return false;
    if (result == 3) return true;
    if (errorFlag == 1) {
      if (endFlag == 1 && !subc::FromKeyboard()) return false;
      if (endFlag == 1) return true;
      continue;
    }
    const INT4 value = result == kWidth || result == kHeight ? static_cast<INT4>(mArgValue(1)) : 0;
    if (result == kNote) c.note = true;
    else if (result == kNoEcho) mReaderState().EchoToOutfile = 0;
    else if (result == kWidth && (value < 30 || value > 132)) {
      if (!RefuseValue()) return false;
    } else if (result == kWidth) {
      c.width = value;
    } else if (result == kHeight && value >= 1 && value <= 9) {
      if (!RefuseValue()) return false;
    } else if (result == kHeight) {
      c.height = value;
    }
    if (endFlag == 1) return true;
  }
  return true;
}

// The page length in force and the line counters after the output changed.
void SetPageLength() {
  OutputLine& o = mOutputLine();
  if (o.OutputUnit != o.TerminalUnit) {
    const INT4 screen = o.Interactive ? o.ScreenHeight : o.BatchHeight;
    if (!o.AlsoTerminal || screen == 0) o.PageLength = o.FileHeight;
    else o.PageLength = o.FileHeight == 0 ? screen : std::min(screen, o.FileHeight);
  } else {
    o.PageLength = o.Interactive ? o.ScreenHeight : o.BatchHeight;
  }
  o.ScreenLine = o.FileLine = o.PageLine = 1;
}

}  // namespace

void OUTFCMD(WorkArea& WORK) {
  if (Failed()) return;
  OutputLine& o = mOutputLine();
  const bool noOutfile = subc::MainWordIs("NOOU");
  const bool outfile = subc::MainWordIs("OUTF");
  if (o.OutputUnit != o.TerminalUnit && !noOutfile) {
    ErrorText("An output file is already open.");
    PlainLine("        * Use the NOOUTFILE command first.");
    return;
  }
  INT4 given = 0;
  GETFNARG(given, WORK);
  o.OutputWidth = o.SessionWidth;
  o.FileHeight = o.BatchHeight;
  mReaderState().EchoToOutfile = 1;
  if (Failed()) return;
  if (mParsedCommand().ArgCount > 0 || (noOutfile && given == 1)) REPERR(msg::kUnnecessaryArguments, 2);
  if (outfile && given == 0) return ErrorText("No output file was named");
  if (subc::MainWordIs("PAPE")) return PlainLine("* NOTE  * PAPER command not supported in this version");
  if (subc::MainWordIs("NOPA")) return PlainLine("* NOTE  * NOPAPER command not supported in this version");
  OutputFileChoices c;
  if (outfile && subc::LastChar() == ';') {
    // The subcommand lines are parsed into the command record: the file name is
    // kept across them.
    ParsedCommand& pc = mParsedCommand();
    const auto name = pc.FileName;
    const INT4 length = pc.FileNameLength, nameGiven = pc.FileNameGiven;
    const bool read = ReadChoices(c, WORK);
    pc.FileName = name;
    pc.FileNameLength = length;
    pc.FileNameGiven = nameGiven;
    if (!read) return;
  }
  o.FileHeight = c.height >= 0 ? c.height : o.BatchHeight;
  if (c.width > 0) o.OutputWidth = c.width;
  o.AlsoTerminal = c.note && given == 1 ? MFALSE : MTRUE;
  if (o.OutputUnit != o.TerminalUnit) {
    // The file's last page is ended before the file is closed.
    OUTFORMFEED();
    INT4 unit = o.OutputUnit;
    o.OutputUnit = o.TerminalUnit;
    OPNFIL(kOutputFileKind, -2, unit);
    if (Failed()) return;
  }
  if (outfile) {
    INT4 unit = 0;
    OPNFIL(kOutputFileKind, 2, unit);
    if (unit <= 0 || Failed()) return;
    o.OutputUnit = unit;
  } else {
    o.OutputWidth = o.SessionWidth;
  }
  SetPageLength();
}

void OUTFECHO(const char* text, const INT4& length) {
  OutputLine& o = mOutputLine();
  if (o.OutputUnit == o.TerminalUnit) return;
  ++o.FileLine;
  mUnitWriteLine(o.OutputUnit, text, length);
}
