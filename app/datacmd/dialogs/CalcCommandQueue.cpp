// The calculator's and Subset dialog's command text queued (see CalcCommandQueue.h).
#include "datacmd/dialogs/CalcCommandQueue.h"

#include <algorithm>
#include <cstdio>

#include "dialogs/CommandEmitter.h"
#include "dialogs/CommandTextSlots.h"
#include "dialogs/DialogWarnings.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionServices.h"
#include "session/SessionGenerated.h"

namespace {

// Checks and queues a dialog's command text by the width of its widest line, line feeds not
// counted. mCommandLinesFit has to be asked first, since mQueueDialogCommandText does not refuse
// text that is too wide; it only puts a wider input width before it.
size_t WidestLine(const std::string& text) {
  size_t widest = 0, from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    widest = std::max(widest, end - from);
    from = end + 1;
  }
  return widest;
}

}  // namespace

int mCommandLinesFit(const std::string& text) {
  // A line of exactly SEL_DEFIN characters still fits.
  if (WidestLine(text) <= static_cast<size_t>(SEL_DEFIN)) return 1;
  mClgTooLongCommandBox();
  return 0;
}

void mQueueDialogCommandText(const std::string& text) {
  mSessionResetCommandBuffer();
  if (WidestLine(text) > static_cast<size_t>(mParsedCommand().InputWidth)) {
    char iw[16];
    std::snprintf(iw, sizeof iw, "IW %d.\n", SEL_DEFIN);
    mClgAppendCommandText(0, iw);
    mClgRestoringWidthBox();
  }
  // A line feed is added only where the last line lacks one; empty text stays empty.
  mClgAppendCommandText(2, (text.empty() || text.back() == '\n' ? text : text + "\n").c_str());
  mSessionSetGeneratedTextPending(true);
}
