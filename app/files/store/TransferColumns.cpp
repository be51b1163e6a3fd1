// The column entries of the transfer state (see TransferColumns.h).
#include "files/store/TransferColumns.h"

#include <cstdio>
#include <cstring>

#include "files/store/DataFileLibrary.h"
#include "interp/RunTimeErrors.h"
#include "qvxbase.h"

namespace {


// Manages one locked block of column entries owned by the preview record. Allocation replaces any
// earlier block and zeroes the new one; resetting and look-up then go through mEFileGetColumnInfo.
// That look-up checks the index against the record's u4Cols, which is not set here, so it must
// match the count allocated.
_PREVIEWINFO* Preview() { return mEFileRecords().preview.get(); }

}  // namespace

INT4 mEFileGetColumnInfo(UINT4 index, COLUMNINFO** entry) {
  const _PREVIEWINFO* p = Preview();
  if (!p || !p->pColumns || index >= p->u4Cols) return 0;
  if (entry) *entry = p->pColumns + index;
  return 1;
}

INT4 mAllocateColumnEntries(UINT4 count) {
  EFileRecords& r = mEFileRecords();
  if (!r.preview) r.preview = std::make_unique<_PREVIEWINFO>();
  mFreeColumnEntries();
  _PREVIEWINFO& p = *r.preview;
  // A count of 0 still asks for one entry, so success always gives a usable address.
  p.hColumns = mAlloc(0, static_cast<size_t>(count ? count : 1) * sizeof(COLUMNINFO), MEM_MAY_FAIL);
  p.pColumns = p.hColumns ? static_cast<COLUMNINFO*>(mLock(p.hColumns)) : nullptr;
  if (!p.pColumns) {
    if (p.hColumns) mFree(p.hColumns);
    p.hColumns = nullptr;
    const INT4 code = rterr::kOutOfMemory;
    mPushRunTimeError(&code);
    return 0;
  }
  memset(p.pColumns, 0, static_cast<size_t>(count) * sizeof(COLUMNINFO));
  return 1;
}

void mResetColumnEntry(UINT4 index, UINT4 type, const char* name) {
  COLUMNINFO* entry = nullptr;
  if (!mEFileGetColumnInfo(index, &entry)) return;
  const UINT4 declared = entry->u4DeclaredLength;
  memset(entry, 0, sizeof *entry);
  entry->u4DeclaredLength = declared;
  // With a merge offset of 5, index 1 becomes worksheet column 7, labelled C7.
  entry->u4WorksheetColumn = Preview()->u4MergeOffset + index + 1;
  snprintf(entry->tLabel, sizeof entry->tLabel, "C%u", entry->u4WorksheetColumn);
  entry->u4Type = type;
  if (name) {
    const size_t length = strnlen(name, 31);
    // The entry was zeroed above, which supplies the terminator after at most 31 characters.
    memcpy(entry->tName, name, length);
  }
}

void mFreeColumnEntries() {
  _PREVIEWINFO* p = Preview();
  if (!p || !p->hColumns) return;
  mUnlock(p->hColumns);
  mFree(p->hColumns);
  p->hColumns = nullptr;
  p->pColumns = nullptr;
}
