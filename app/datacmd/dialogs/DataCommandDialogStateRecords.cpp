// The data commands' dialogs' state: the calculator's memory and the Subset
// Worksheet dialog's settings; RESTART keeps them.
#include "datacmd/dialogs/DataCommandDialogStateRecords.h"

#include "datacmd/dialogs/LetCalcDialog.h"
#include "datacmd/dialogs/SubsetDialogs.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    // RESTART's reset of the calculator (mCalcDlgReset) empties it.
    {"LetCalcMemory", FreshRecord<LetCalcMemory, mLetCalcMemory>, nullptr},
    {"SubsetSettings", FreshRecord<SubsetSettings, mSubsetSettings>, nullptr},
};

}  // namespace

std::span<const StateRecord> mDataCommandDialogStateRecords() { return kRecords; }
