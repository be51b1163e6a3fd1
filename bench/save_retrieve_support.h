// What the benches of the worksheet file commands share: running SAVE or RETRIEVE
// with its subcommand lines as the interpreter runs it, and a file's size.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <memory>

#include "compute/ErrorRecorder.h"
#include "compute/WorkArea.h"
#include "files/ui/SaveRetrieveCommands.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/TranscriptHost.h"

namespace bench {

// Runs a command line and its subcommand lines as the dispatcher runs SAVE and
// RETRIEVE; true when no error was recorded.
inline bool RunSaveRetrieve(std::initializer_list<const char*> lines) {
  mTranscriptHost().ClearQueue();
  for (const char* line : lines) mTranscriptHost().QueueLine(line);
  mTranscriptHost().Clear();
  mErrorState() = ErrorState{};
  WorkArea& work = mWorkArea();
  WRKPK0(work);
  mParsedCommand().ReadMode = 0;
  RDCMDLN(work);
  if (const std::unique_ptr<CommandOptions> options = SAVRPARSE(work)) SAVREXEC(work, *options);
  WRKPK0(work);
  return mErrorState().IERROR == 0;
}

// The file's size in megabytes (0 when it cannot be had).
inline double FileMegabytes(const char* name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(name, GetFileExInfoStandard, &data)) return 0;
  return (static_cast<double>(data.nFileSizeLow) + 4294967296.0 * data.nFileSizeHigh) / 1.0e6;
}

}  // namespace bench
