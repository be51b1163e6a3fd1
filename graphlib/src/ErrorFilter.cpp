// The drawing library's error handler of qvxgraf: informational notes and two
// harmless font warnings are dropped, every other error makes the running command
// fail through the host's error recorder, and what remains is shown by the drawing
// library's own reporter.
#include <cstring>

#include "HostCalls.h"
#include "qvxgraf.h"
#include "shared/graph/DrawWrappers.h"

void mGEErrorFilter(int category, int specific, int severity, int messageCount, const char* const* messages,
                    int stackCount, const char* const* stack) {
  if (severity == 0) return;
  bool record = true;
  bool report = true;
  if (specific == 2 && messageCount > 1 &&
      (std::strcmp(messages[1], "If a font is scaleable, 'vspace' should be the vspace-to-Aheight ratio") == 0 ||
       std::strcmp(messages[1], "A scaleable font (Aheight=0) should not have a 'specific' name") == 0)) {
    record = false;
    report = false;
  } else if (specific == 143) {
    report = false;
  }
  if (record) mHostQvxError(0, 3);
  if (report) mDLReportError(category, specific, severity, messageCount, messages, stackCount, stack);
}
