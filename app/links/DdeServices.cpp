// The external data links' services, as far as the link layer exists.
#include "links/DdeServices.h"

#include "links/DdeAdvise.h"
#include "links/DdeBinding.h"
#include "qvxservice.h"

namespace {
// Constant initialization makes the slot usable even from other files' static initializers,
// whatever order they run in.
constinit ServiceSlot<DdeLinks> g_links;
}  // namespace

DdeLinks& mDdeLinks() { return g_links.get(); }
void mSetDdeLinks(DdeLinks* links) { g_links.install(links); }

void DdeLinks::noteWsColumnChange(INT4 column, Worksheet* worksheet) { mDdeNoteWorksheetColumnChange(column, worksheet); }
// The null worksheet stands for the current one.
void DdeLinks::noteColumnChange(INT4 column) { mDdeNoteWorksheetColumnChange(column, nullptr); }

void mDdeNoteWsColumnChange(INT4 column, Worksheet* worksheet) { mDdeLinks().noteWsColumnChange(column, worksheet); }
void mDdeNoteColumnChange(INT4 column) { mDdeLinks().noteColumnChange(column); }

INT4 mReopenSavedLinks() { return mDdeLinks().reopenSavedLinks(); }

void DdeLinks::restart() {
  // Unbound DDE is left alone: a restart never binds it.
  if (mDdeIsLoaded()) DMGR_Restart(mDdeGetManager());
}

INT4 mDdeRestart() {
  mDdeLinks().restart();
  // The result is 1 even when DDE is not bound and nothing was restarted, so it does not tell the
  // two cases apart.
  return 1;
}
