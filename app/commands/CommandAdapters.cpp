// Routines in the shape of a command row (see CommandAdapters.h).
#include "commands/CommandAdapters.h"

#include "compute/ErrorRecorder.h"
#include "compute/WindowServices.h"
#include "datacmd/DataCommands.h"
#include "datacmd/IoBlock.h"
#include "interp/ReaderState.h"
#include "interp/OsCommands.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "macro/MacroCommands.h"
#include "interp/CommandKit.h"

namespace commands {

namespace {

INT4 Entry() { return mParsedCommand().CommandEntry; }

}  // namespace

void Dir(WorkArea&) { DIRCMD(); }
void ChangeDirectory(WorkArea&) { CDCMD(); }
void NoJournal(WorkArea&) { NOJOURNALCMD(); }

void Subset(WorkArea& WORK) { SUBSETCMD(Entry(), WORK); }

void MacroSwitch(WorkArea&) {
  const INT4 code = Entry() + 2;
  MCSWITCH(code);
}

namespace {

// What every READ, SET and INSERT does at its end, carried out or not: the entry
// style is back to none, every column in use is marked updated and, after a
// successful entry from a file with the echo switch on, the variables just filled
// are listed in PRINT's brief form.
void EndDataEntry(IOBLOCK& io, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  io.EntryStyle = kEntryNone;
  pc.Table1Function = 0;
  mFMarkColumnsInUse();
  if (io.PrintAfterRead && mErrorCount() == 0 && mReaderState().EchoSwitch) {
    mFRefreshDataWindow(0);
    pc.SkipExecution = 0;  // the brief listing
    PRINTCMD(WORK);
    pc.SkipExecution = 1;
  }
  io.PrintAfterRead = 0;
}

}  // namespace

std::unique_ptr<CommandOptions> DataEntryParse(WorkArea& WORK) {
  auto options = std::make_unique<DataEntryOptions>();
  IOBLOCK& io = options->block;
  const IoBlockInUse inUse(io);
  READCMD(WORK);
  if (io.EntryStyle == kEntryRowWise || io.EntryStyle == kEntrySingleColumn) return options;
  EndDataEntry(io, WORK);
  return nullptr;
}

void DataEntryExec(WorkArea& WORK, CommandOptions& options) {
  IOBLOCK& io = mOptionsOf<DataEntryOptions>(options).block;
  const IoBlockInUse inUse(io);
  if (io.EntryStyle == kEntryRowWise)
    READROWS(WORK);
  else
    SETVALUES(WORK);
  EndDataEntry(io, WORK);
}

}  // namespace commands
