// The data-entry dialogue (see DataDialogue.h).
#include "datacmd/DataDialogue.h"

#include <cstring>
#include <vector>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "datacmd/IoBlock.h"
#include "interp/CommandKit.h"
#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "qvxmessages.h"

namespace {

bool WordIs(const char* word) { return std::memcmp(mParsedCommand().CommandWord.data(), word, 4) == 0; }

}  // namespace

INT4 mAtTerminal() {
  const OutputLine& o = mOutputLine();
  return o.InputUnit == o.KeyboardUnit ? 1 : 0;
}

void ENTRYREGIME() {
  IOBLOCK& io = mIoBlock();
  io.InteractiveReentry = mTypedAtTerminal() ? 1 : 0;
  if (io.InteractiveReentry)
    io.Regime = kRegimeReentry;
  else if (io.EntryStyle == kEntryRowWise && io.FormatState != kFormatValid && !mAtTerminal())
    io.Regime = kRegimeMissingRow;
  else
    io.Regime = kRegimeDrop;
}

INT4 ISENDLINE(const char* line, const INT4& width) {
  // One blank more than the line, so that END as the last characters counts.
  const INT4 n = width < 0 ? 0 : width;
  std::vector<char> text(static_cast<size_t>(n) + 1, ' ');
  if (n > 0) std::memcpy(text.data(), line, static_cast<size_t>(n));
  return mFStringToUpperTrim(text.data(), n + 1);
}

// The output line is ended first: an empty line comes before the help.
void ROWHELP() {
  OUTLINE();
  const bool insert = std::memcmp(mIoBlock().CommandWord.data(), "INSE", 4) == 0;
  mPutForcedLine(insert ? "You are entering data for INSERT." : "You are entering data for READ.");
  mPutForcedLine("When you are done, type");
  mPutForcedLine("     END OF DATA.");
}

void SETHELP() {
  mPutForcedLine(" You are using the SET command to enter data.");
  mPutForcedLine("   1. If you want to SET more data, type the data.");
  mPutForcedLine("   2. If you do not want to SET more data, type END.");
  mPutForcedLine("   3. If you want help on how to use SET, first type END");
  mPutForcedLine("      to terminate the SET command, then type HELP SET.");
  mPutForcedLine("      After this you can add more data with INSERT.");
}

void DATALINE(const INT4& mode, INT4& outcome, WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  ParsedCommand& pc = mParsedCommand();
  pc.ReadMode = mode;
  // Data lines are parsed with the free grammar, whatever the last command word set.
  pc.ParseStyle = 1;
  pc.ArgumentMode = 1;
  if (!mReadPlainDataLine(WORK)) RDCMDLN(WORK);
  ++io.LineNumber;
  outcome = kLineValues;
  if (mReaderState().EndOfInput > 0) {
    io.DataEnd = kDataEndOfInput;
    outcome = kLineDataEnd;
    return;
  }
  io.LastLineCommand = 0;
  if (pc.CommandState == 0) return;  // no command word: the values are in the argument list

  const bool rowWise = io.EntryStyle == kEntryRowWise;
  const bool dataFile = io.FileGiven != 0;
  if (rowWise && dataFile) {
    // A data file never runs commands; in rows such a line gives no values.
    io.LastLineCommand = 1;
    outcome = kLineCommandInFile;
    return;
  }
  if (WordIs("END ")) {
    io.DataEnd = kDataEndLine;
    outcome = kLineDataEnd;
    return;
  }
  if (WordIs("STOP")) {
    mPutForcedLine("* NOTE  * Type END to terminate data entry.");
    outcome = kLineStop;
    return;
  }
  if (WordIs("HELP")) {
    if (rowWise) ROWHELP();
    outcome = kLineHelp;
    return;
  }
  outcome = kLineDataEnd;
  if (!dataFile) {
    io.DataEnd = kDataCommandLine;
    return;
  }
  // One-column entry from a data file: the line ends the data and is not run.
  io.DataEnd = kDataCommandInFile;
  REPERR(msg::kCommandInDataFile, sev::kNote);
  mPutForcedLine("* NOTE  * The data end at a command line of the data file; it was not run.");
}

void ENDDIALOGUE() {
  mParsedCommand().ReadMode = 0;
  if (mIoBlock().DataEnd == kDataCommandLine) mReaderState().LineHeld = 1;
}
