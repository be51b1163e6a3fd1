// The design-command marks' slot (see DesignCommandMarks.h).
#include "doe/design/DesignCommandMarks.h"

#include "doe/design/DesignState.h"
#include "doe/design/DesignTerms.h"
#include "qvxservice.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"

namespace {
constinit ServiceSlot<DesignCommandMarks> g_marks;
}  // namespace

DesignCommandMarks& mDesignCommandMarks() { return g_marks.get(); }
void mSetDesignCommandMarks(DesignCommandMarks* marks) { g_marks.install(marks); }

bool DesignCommandMarks::factorialStorePending() { return mDOELiveMarks().factorialStore; }

// The terms go into the current record and, with it, into the holder of the
// worksheet the design is stored in.
void DesignCommandMarks::setFactorialTerms(const std::vector<INT4>& codes) {
  Worksheet* worksheet = mGetCurrentWorksheet();
  if (!worksheet) {
    mDOECurrent().marks.factorialStore = false;
    return;
  }
  mDOESetFactorialTerms(worksheet->designHolder, std::vector<double>(codes.begin(), codes.end()));
  mDOEStoreCurrent(*worksheet);
}

bool DesignCommandMarks::takeStoreDesignFlag() {
  DOEMarks& marks = mDOELiveMarks();
  if (!marks.noBlocks) return false;
  marks.noBlocks = false;
  return mDOECurrentDesign().bStoreDesign != 0;
}

INT4 DesignCommandMarks::totalRunsForBlocks() { return mDOECurrentDesign().u2TotalRuns; }

INT4 DesignCommandMarks::blocksColumnForStore() {
  Worksheet* worksheet = mGetCurrentWorksheet();
  return worksheet ? mDOEGetBlocksCol(worksheet->designHolder) : 3;
}
