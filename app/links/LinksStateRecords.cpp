// The data links' state records; RESTART keeps them.
#include "links/LinksStateRecords.h"

#include "links/DdeAdvise.h"
#include "links/DdeBinding.h"
#include "links/DdeIncoming.h"
#include "links/DdePrefs.h"
#include "links/DdeServer.h"
#include "links/DdeServices.h"
#include "links/LinkDialogState.h"
#include "links/LinkOwners.h"
#include "links/SavedLinks.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"DdeBinding", ResetRecord<DdeBinding, mDdeBindingState, mDdeResetBinding>, nullptr},
    {"DdeLinkFormat", FreshRecord<DdeLinkFormat, mDdeLinkFormatState>, nullptr},
    {"DDEPREFS", FreshRecord<DDEPREFS, mDdePrefsState>, nullptr},
    {"LinkOwnerTable", FreshRecord<LinkOwnerTable, mLinkOwnerTable>, nullptr},
    {"DdeServerState", FreshRecord<DdeServerState, mDdeServerState>, nullptr},
    {"DdeAdviseState", FreshRecord<DdeAdviseState, mDdeAdviseState>, nullptr},
    {"DdeIncomingState", FreshRecord<DdeIncomingState, mDdeIncomingState>, nullptr},
    {"SavedLinksState", FreshRecord<SavedLinksState, mSavedLinksState>, nullptr},
    {"LinkDialogState", FreshRecord<LinkDialogState, mLinkDialogState>, nullptr},
};

}  // namespace

// The span covers the whole of kRecords, a constexpr array at namespace scope, so a caller may
// keep it as long as the program runs. Its length follows the array: a new row needs no change
// here.
std::span<const StateRecord> mLinksStateRecords() { return kRecords; }

// The state is built on the first call, and later calls return the same object. The dialogs pass
// focusTarget to each other through it, so callers must work on the reference, not on a copy.
LinkDialogState& mLinkDialogState() {
  static LinkDialogState state;
  return state;
}
