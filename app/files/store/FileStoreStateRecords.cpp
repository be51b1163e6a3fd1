// The project store's state records; RESTART keeps them.
#include "files/store/FileStoreStateRecords.h"

#include "files/store/DataFileLibrary.h"
#include "files/store/ImportDriver.h"
#include "files/store/ProjectSaved.h"
#include "files/store/TransferBuffer.h"

namespace {

// Name, reset to the program's start, RESTART's step (nullptr: RESTART keeps it).
constexpr StateRecord kRecords[] = {
    {"ProjectSavedState", FreshRecord<ProjectSavedState, mProjectSavedState>, nullptr},
    {"EFileBinding", ResetRecord<EFileBinding, &mEFileBinding, mResetEFileBinding>, nullptr},
    // The buffer is released before the records that hold its blocks are dropped.
    {"TransferBufferState", ResetRecord<TransferBufferState, &mTransferBufferState, mResetTransferBuffer>, nullptr},
    {"EFileRecords", FreshRecord<EFileRecords, mEFileRecords>, nullptr},
    {"ImportCallbackState", FreshRecord<ImportCallbackState, mImportCallbackState>, nullptr},
};

}  // namespace

std::span<const StateRecord> mFileStoreStateRecords() { return kRecords; }
