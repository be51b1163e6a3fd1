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

void DataEntry(WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  IOBLOCK& io = mIoBlock();
  READCMD(WORK);
  if (io.EntryStyle == kEntryRowWise)
    READROWS(WORK);
  else if (io.EntryStyle == kEntrySingleColumn)
    SETVALUES(WORK);
  io.EntryStyle = kEntryNone;
  pc.Table1Function = 0;
  mFMarkColumnsInUse();
  if (io.PrintAfterRead && mErrorState().IERROR == 0 && mReaderState().EchoSwitch) {
    mFRefreshDataWindow(0);
    pc.SkipExecution = 0;  // the brief listing
    PRINTCMD(WORK);
    pc.SkipExecution = 1;
  }
  io.PrintAfterRead = 0;
}

}  // namespace commands
