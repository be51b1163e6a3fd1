// The frame around a data entry (see DataEntryFrame.h).
#include "datacmd/DataEntryFrame.h"

#include <string>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "datacmd/DataDialogue.h"
#include "interp/DataReadState.h"
#include "datacmd/IoBlock.h"
#include "files/ui/FileMenuServices.h"
#include "interp/SessionFileSlots.h"
#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "qvxmessages.h"

namespace {

void SetSeparators(INT4 decimal, INT4 listSeparator) {
  char d = static_cast<char>(decimal);
  char l = static_cast<char>(listSeparator);
  const INT4 one = 1;
  mFSetInputDecimal(FSTRING{&d, one}, one);
  mFSetInputListSeparator(FSTRING{&l, one}, one);
}

// Opens the data file on the next input level (the ten levels that exec, data,
// worksheet and typed files share); false after reporting the failure, "Too many
// input files." when every level is taken, "Reserved Device Name" for a device.
bool OpenDataFile() {
  IOBLOCK& io = mIoBlock();
  const std::string name(io.FileName.data(), static_cast<size_t>(io.FileNameLength));
  if (mRefuseReservedDevice(name)) return false;
  const INT4 unit = mFreeInputLevelUnit();
  if (unit == 0) {
    REPERR(msg::kTooManyInputFiles, sev::kSevere);
    return false;
  }
  const INT4 status = mUnitOpenInput(unit, name.c_str());
  if (status != 0) {
    mReportFileOpenFailure(status, name.c_str());
    return false;
  }
  io.FileUnit = unit;
  mOutputLine().InputUnit = unit;
  // Data lines of a file may be up to 2048 characters long; they are not echoed
  // one by one (with ECHO on, READ and SET list what they read at the end).
  mReaderState().LongLines = 1;
  mReaderState().DataNoEcho = 1;
  return true;
}

}  // namespace

void IOFRAMEOPEN(INT4& ok, WorkArea& WORK) {
  IOBLOCK& io = mIoBlock();
  ok = 0;
  io.SavedDecimal = mCGetInputDecimal();
  io.SavedListSeparator = mCGetInputListSeparator();
  if (static_cast<unsigned char>(io.DecimalChar) != io.SavedDecimal)
    SetSeparators(static_cast<unsigned char>(io.DecimalChar), static_cast<unsigned char>(io.ListSeparator));
  io.SavedInputUnit = mOutputLine().InputUnit;
  io.SavedLongLines = mReaderState().LongLines;
  io.SavedDataNoEcho = mReaderState().DataNoEcho;
  io.FileUnit = 0;
  io.DataEnd = kDataNotEnded;
  io.LineNumber = 0;
  io.LastLineCommand = 0;
  DataReadState& rs = mDataReadState();
  rs.NumErrorCount = 0;
  rs.NumWarningCount = 0;
  if (io.FileGiven && !OpenDataFile()) {
    IOFRAMECLOSE(WORK);
    return;
  }
  ENTRYREGIME();
  if (io.SkipCount > 0) SKIPLINES(io.SkipCount, WORK);
  ok = 1;
}

void IOFRAMECLOSE(WorkArea&) {
  IOBLOCK& io = mIoBlock();
  if (io.FileUnit != 0) {
    mUnitClose(io.FileUnit);
    io.FileUnit = 0;
    // The end of the data file is not the end of the command input.
    mReaderState().EndOfInput = 0;
  }
  mOutputLine().InputUnit = io.SavedInputUnit;
  mReaderState().LongLines = io.SavedLongLines;
  mReaderState().DataNoEcho = io.SavedDataNoEcho;
  SetSeparators(io.SavedDecimal, io.SavedListSeparator);
  DataReadState& rs = mDataReadState();
  rs.TabFields = 0;
  rs.TabLineState = 0;
  rs.ReadIntoMatrix = 0;
}

void SKIPLINES(const INT4& n, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  const INT4 mode = pc.ReadMode;
  pc.ReadMode = 12;  // raw lines, neither echoed nor journalled
  for (INT4 i = 0; i < n; ++i) {
    mReaderState().JournalThisLine = 0;
    SHOWPROMPT(10);
    GETINLN(pc.InputLine.data(), kInputLineLength, pc.InputWidth, 0, WORK);
    if (mReaderState().EndOfInput > 0) break;
  }
  mReaderState().JournalThisLine = 1;
  pc.ReadMode = mode;
}
