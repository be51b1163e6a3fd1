// The report of a failed file operation (see FileErrors.h).
#include "interp/FileErrors.h"

#include <cerrno>
#include <cstring>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/RunTimeErrors.h"
#include "qvxmessages.h"

void FILERR(const INT4& status, const INT4& kind) {
  // The report's own line may go to the file that just failed (the output file);
  // a failure met while printing a report is counted but not reported again.
  static bool reporting = false;
  if (status == 0 || reporting) {
    REPERR(msg::kUnnumbered, sev::kSevere);
    return;
  }
  // A write that a full disk stopped says so as a save of a foreign file type does,
  // with the run-time error "Out of disk space" (the file before the save is kept).
  if (status == ENOSPC && (kind == 2 || kind == -2)) {
    const INT4 code = kRunTimeOutOfDiskSpace;
    mPushRunTimeError(&code);
    mShowRunTimeErrors();
    REPERR(msg::kUnnumbered, sev::kSevere);
    return;
  }
  reporting = true;
  // -1: the file ended before the data it announced.
  const char* text = status == -1 ? "End of file" : std::strerror(status);
  mPutError(text);
  reporting = false;
}
