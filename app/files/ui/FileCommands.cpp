// The output-file commands (see FileCommands.h).
#include "files/ui/FileCommands.h"

#include <algorithm>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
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
constexpr char kKeywords[] = "NOTEOW  OH  NOEC";
// NOTE and NOECHO take nothing; OW and OH one number, an integer not negative.
constexpr INT4 kPatterns[] = {0, 1115, 1115, 0};
constexpr INT4 kKeywordCount = 4;
enum Keyword : INT4 { kNote = 1, kWidth, kHeight, kNoEcho };
// At most 10000 lines, past them the list ends; a word outside the table ends the
// command, also at the terminal; the list's ending line ends it, even a NOTE line
// without an ending.
const SubcommandLimit kLimit{.lines = 10000, .message = kListJustEnds};

// The choices of OUTFILE's subcommands.
struct OutputFileChoices {
  bool note = false;
  INT4 width = 0;    // 0: not given
  INT4 height = -1;  // -1: not given
};

// A width or height out of its range: dropped at the keyboard of an interactive
// session (reading goes on), else the command ends with error 24. False when the
// command ends.
bool RefuseValue() {
  if (mTypedAtTerminal()) {
    mPutError("-in subcommand - ignored");
    mErrorState().IERROR = 0;
    return true;
  }
  mPutError("-in subcommand");
  REPERR(msg::kImpossible, sev::kSevere);
  mOutputLine().AlsoTerminal = MTRUE;
  return false;
}

// Reads the subcommand lines; false when the command ends.
bool ReadChoices(OutputFileChoices& c, WorkArea& WORK) {
  const auto onKeyword = [&c](INT4 keyword) {
    const INT4 value = keyword == kWidth || keyword == kHeight ? static_cast<INT4>(mArgNumber(1)) : 0;
    if (keyword == kNote) c.note = true;
    else if (keyword == kNoEcho) mReaderState().EchoToOutfile = 0;
    else if (keyword == kWidth && (value < 30 || value > 132)) {
      if (!RefuseValue()) return SubcommandVerdict::kStop;
    } else if (keyword == kWidth) {
      c.width = value;
    } else if (keyword == kHeight && value >= 1 && value <= 9) {
      if (!RefuseValue()) return SubcommandVerdict::kStop;
    } else if (keyword == kHeight) {
      c.height = value;
    }
    return SubcommandVerdict::kAccepted;
  };
  return mReadSubcommands(kKeywords, kPatterns, kKeywordCount, onKeyword, WORK, SubcommandPreset::kFileOptions,
                          kLimit) == SubcommandEnd::kDone;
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
    mPutError("An output file is already open.");
    mPutLine("        * Use the NOOUTFILE command first.");
    return;
  }
  INT4 given = 0;
  GETFNARG(given, WORK);
  o.OutputWidth = o.SessionWidth;
  o.FileHeight = o.BatchHeight;
  mReaderState().EchoToOutfile = 1;
  if (Failed()) return;
  if (mArgCount() > 0 || (noOutfile && given == 1)) REPERR(msg::kUnnecessaryArguments, sev::kNote);
  if (outfile && given == 0) return mPutError("No output file was named");
  if (subc::MainWordIs("PAPE")) return mPutLine("* NOTE  * PAPER command not supported in this version");
  if (subc::MainWordIs("NOPA")) return mPutLine("* NOTE  * NOPAPER command not supported in this version");
  OutputFileChoices c;
  if (outfile && mSubcommandsFollow()) {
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
