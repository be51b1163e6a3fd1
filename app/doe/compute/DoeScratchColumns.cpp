// Scratch columns of the design analyses (see DoeScratchColumns.h).
#include "doe/compute/DoeScratchColumns.h"

#include "compute/ErrorRecorder.h"
#include "graph/engine/request/GraphComposition.h"
#include "interp/CommandKit.h"
#include "qvxmessages.h"

// Takes and returns graph engine columns on an all-or-nothing basis: numbers gather in a local
// list, and if CAGETCOL yields none, those already taken are freed and the caller's list stays
// unchanged. Success replaces that list without freeing its former columns.
void mFreeScratchColumns(std::vector<INT4>& columns) {
  for (const INT4 c : columns)
    if (c > 0) CAFREECOL(c);
  columns.clear();
}

bool mTakeScratchColumns(size_t count, std::vector<INT4>& list, WorkArea& WORK) {
  std::vector<INT4> taken;
  for (size_t r = 0; r < count; ++r) {
    INT4 c = -1;
    CAGETCOL(c, WORK);
    if (c < 1) {
      mFreeScratchColumns(taken);
      REPERR(msg::kInsufficientStorage, sev::kSevere);
      return false;
    }
    taken.push_back(c);
  }
  list = std::move(taken);
  return true;
}
