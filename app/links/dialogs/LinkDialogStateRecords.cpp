// The link dialogs' state: the database query's Use-rows memory; RESTART keeps it.
#include "links/dialogs/LinkDialogStateRecords.h"

#include "links/dialogs/OdbcUseRows.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    // RESTART's reset of the query dialogs (mQueryDlgReset) empties it.
    {"UseRowsMemory", FreshRecord<UseRowsMemory, mUseRowsMemory>, nullptr},
};

}  // namespace

std::span<const StateRecord> mLinkDialogStateRecords() { return kRecords; }
