// The name tables of the transfer state (see TransferNames.h).
#include "files/store/TransferNames.h"

#include <cctype>
#include <cstring>

#include "files/store/DataFileLibrary.h"
#include "files/store/TransferBuffer.h"
#include "files/store/TransferColumns.h"
#include "interp/RunTimeErrors.h"
#include "qvxbase.h"

namespace {

// Keeps two hash tables, one for column names and one for labels, whose handles live in the
// preview record. Entering, finding and removing all build the key with the same upper-casing and
// cut, so they agree on what counts as equal. mFreeTransferState releases these tables together
// with the cell buffer and the column entries.
constexpr INT2 kBuckets = 100;

// The items: the key text as entered and the column index.
struct NameItem {
  char key[36];
  UINT4 index;
};
// The table is told this size and takes whole items, with the key at offset 0 and the index at 36.
static_assert(sizeof(NameItem) == 40);
struct LabelItem {
  char key[12];
  UINT4 index;
};
static_assert(sizeof(LabelItem) == 16);

_PREVIEWINFO& Preview() {
  EFileRecords& r = mEFileRecords();
  if (!r.preview) r.preview = std::make_unique<_PREVIEWINFO>();
  return *r.preview;
}

// The key: the text upper-cased, cut to the item's room.
template <size_t N>
void Key(const char* text, char (&key)[N]) {
  // For a 12-byte key at most 11 characters are kept, and c7 becomes C7. Longer texts that agree
  // in the kept part share a key; a null text gives an empty one.
  size_t i = 0;
  for (; text && text[i] && i + 1 < N; ++i) key[i] = static_cast<char>(toupper(static_cast<unsigned char>(text[i])));
  key[i] = '\0';
}

INT4 OutOfMemory() {
  const INT4 code = rterr::kOutOfMemory;
  mPushRunTimeError(&code);
  return 0;
}

// The key sits at the start of each item, the index in its last four bytes.
template <class Item>
INT4 EnterKey(MHANDLE& table, const char* text, UINT4 index) {
  Item item{};
  Key(text, item.key);
  item.index = index;
  // An empty key is accepted as success but not stored, so a later look-up of it finds nothing.
  if (!item.key[0]) return 1;
  // The handle is a reference into the preview record, so the new table stays there for later
  // calls.
  if (!table) table = mHashMakeTable(kBuckets, static_cast<INT2>(sizeof(Item)));
  if (!table) return OutOfMemory();
  return mHashInsert(table, item.key, &item) ? 1 : OutOfMemory();
}

template <class Item>
INT4 FindKey(MHANDLE table, const char* text, UINT4* index) {
  Item item{};
  Key(text, item.key);
  if (!table || !item.key[0]) return 0;
  Item found{};
  if (!mHashLookup(table, item.key, &found)) return 0;
  if (index) *index = found.index;
  return 1;
}

}  // namespace

INT4 mEnterTransferName(const char* name, UINT4 index) {
  return EnterKey<NameItem>(Preview().hNameTable, name, index);
}
INT4 mEnterTransferLabel(const char* label, UINT4 index) {
  return EnterKey<LabelItem>(Preview().hLabelTable, label, index);
}
INT4 mFindTransferName(const char* name, UINT4* index) {
  return FindKey<NameItem>(Preview().hNameTable, name, index);
}
INT4 mFindTransferLabel(const char* label, UINT4* index) {
  return FindKey<LabelItem>(Preview().hLabelTable, label, index);
}

namespace {

template <class Item>
void RemoveKey(MHANDLE table, const char* text) {
  Item item{};
  Key(text, item.key);
  if (table && item.key[0]) mHashDelete(table, item.key);
}

}  // namespace

void mRemoveTransferName(const char* name) { RemoveKey<NameItem>(Preview().hNameTable, name); }
void mRemoveTransferLabel(const char* label) { RemoveKey<LabelItem>(Preview().hLabelTable, label); }

void mDeleteNameTables() {
  _PREVIEWINFO& p = Preview();
  if (p.hNameTable) mHashDeleteTable(p.hNameTable, nullptr);
  if (p.hLabelTable) mHashDeleteTable(p.hLabelTable, nullptr);
  // Cleared so that the next entry makes a new table and a second call deletes nothing.
  p.hNameTable = nullptr;
  p.hLabelTable = nullptr;
}

INT4 mFreeTransferState() {
  mFreeCellBuffer();
  mFreeColumnEntries();
  mDeleteNameTables();
  return 1;
}
