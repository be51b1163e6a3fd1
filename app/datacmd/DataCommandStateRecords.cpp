// The data commands' state records; RESTART keeps them all.
#include "datacmd/DataCommandStateRecords.h"

#include "datacmd/IoBlock.h"
#include "datacmd/LetCommand.h"
#include "datacmd/LetKeptStatements.h"
#include "datacmd/LetLanguage.h"
#include "datacmd/PatternedDataState.h"
#include "datacmd/SetValueSyntax.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"IOBLOCK", FreshRecord<IOBLOCK, mIoBlock>, nullptr},
    {"LetState", FreshRecord<LetState, mLetState>, nullptr},
    {"LetConditionTarget", FreshRecord<LetConditionTarget, mLetConditionTarget>, nullptr},
    {"LetScanRecord", FreshRecord<LetScanRecord, mLetScanRecord>, nullptr},
    {"LetKeptStatements", FreshRecord<LetKeptStatements, mLetKeptStatements>,
     FreshRecord<LetKeptStatements, mLetKeptStatements>},
    {"SetValueStore", FreshRecord<SetValueStore, mSetValueStore>, nullptr},
    {"TextEntryState", FreshRecord<TextEntryState, mTextEntryState>, nullptr},
};

}  // namespace

std::span<const StateRecord> mDataCommandStateRecords() { return kRecords; }
