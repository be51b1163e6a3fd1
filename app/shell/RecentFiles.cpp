// The recent-file list and its preference page (see RecentFiles.h).
#include "shell/RecentFiles.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "qvxbase.h"
#include "resources/WindowPreferenceIds.h"

namespace {

// Four paths are kept as fixed-size text slots in one static record, where an empty first
// character marks a free slot. The page handler fills that record from the preference store and
// writes it back, while mRecentFileAdd reorders the live list directly in between. Readers get
// menu text through mPrefGetRecentFile, which builds it in a buffer shared by all calls. The order
// of the keys is the order of the slots, so the first key holds the newest file.
constexpr UINT4 kKeys[kRecentFileSlots] = {IDS_PREF_RECENT_FILE1, IDS_PREF_RECENT_FILE2, IDS_PREF_RECENT_FILE3,
                                           IDS_PREF_RECENT_FILE4};

void Load(MHANDLE store) {
  for (INT4 i = 0; i < kRecentFileSlots; ++i) {
    PREFDATA data{};
    data.type = PREF_STRING;
    auto& slot = mRecentFilesState().applied.slots[static_cast<size_t>(i)];
    // Emptied before the read, so that a key that cannot be read leaves a free slot and not the
    // path held before.
    slot.fill('\0');
    if (mPREF_GetItemValue(store, IDS_PREF_SECTION_RECENT_FILES, kKeys[i], &data) != PREF_OK) continue;
    lstrcpynA(slot.data(), data.value.sz, static_cast<int>(slot.size()));
  }
  mRecentFilesState().edited = mRecentFilesState().applied;
}

void Save(MHANDLE store) {
  for (INT4 i = 0; i < kRecentFileSlots; ++i) {
    PREFDATA data{};
    data.type = PREF_STRING;
    // Free slots are written too, as empty text, so their keys do not keep an older path. The copy
    // is bounded by the store item's own size.
    lstrcpynA(data.value.sz, mRecentFilesState().applied.slots[static_cast<size_t>(i)].data(), static_cast<int>(sizeof data.value.sz));
    mPREF_SetItemValue(store, IDS_PREF_SECTION_RECENT_FILES, kKeys[i], &data);
  }
}

}  // namespace

RecentFilesState& mRecentFilesState() {
  static RecentFilesState state;
  return state;
}

RecentFileList& mRecentFileListApplied() { return mRecentFilesState().applied; }
RecentFileList& mRecentFileListEdited() { return mRecentFilesState().edited; }

// The store is used by 0, 1 and 6 only, and the dialog block by none.
INT4 mRecentFilePrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock*) {
  switch (operation) {
    case 0: Load(store); return 1;
    case 1:
    case 6: Save(store); return 1;
    case 2:
      // The live list stays as it is: putting back the list of the last load would
      // drop every file opened since.
      return 1;
    case 3:
    case 4: mRecentFilesState().edited = mRecentFilesState().applied; return 1;
    case 5: return 0;
    default: return 1;
  }
}

void mRecentFileAdd(const char* path, INT4 length) {
  if (!path || length <= 0) return;
  // The path need not be terminated: the scan stops at length characters or at an earlier null.
  const size_t n = std::min<size_t>(strnlen(path, static_cast<size_t>(length)), kRecentFilePathSize - 1);
  // The path is copied before any slot changes, so it may point into the list itself. The zero
  // fill supplies the terminator.
  std::array<char, kRecentFilePathSize> added = {};
  std::memcpy(added.data(), path, n);
  auto& slots = mRecentFilesState().applied.slots;
  for (auto& slot : slots)
    if (lstrcmpiA(slot.data(), added.data()) == 0) slot.fill('\0');
  // Close up the gaps, keeping the order.
  std::stable_partition(slots.begin(), slots.end(), [](const auto& slot) { return slot[0] != '\0'; });
  // With A, B, C, D stored, adding "c" empties C, closes up to A, B, D and a free slot, then
  // shifts to A, A, B, D before the head is overwritten: c, A, B, D. Adding E instead gives E, A,
  // B, C.
  std::move_backward(slots.begin(), slots.end() - 1, slots.end());
  slots[0] = added;
}

// Any value of plain but 1 doubles the "&", so "R&D" becomes "R&&D". Without a buffer the result
// is the shared text, which the next call overwrites. A caller's buffer must hold 256 characters
// for plain text and 511 for doubled text, since all 255 characters may be "&".
char* mPrefGetRecentFile(INT4 slot, char* buffer, INT4 plain) {
  if (slot < 0 || slot >= kRecentFileSlots) return nullptr;
  RecentFilesState& state = mRecentFilesState();
  const char* text = state.applied.slots[static_cast<size_t>(slot)].data();
  size_t out = 0;
  for (const char* p = text; *p && out + 1 < state.text.size(); ++p) {
    if (*p == '&' && plain != 1) {
      // A pair goes in whole or not at all; a single "&" left at the end would read as a menu
      // mnemonic prefix.
      if (out + 2 >= state.text.size()) break;
      state.text[out++] = '&';
    }
    state.text[out++] = *p;
  }
  state.text[out] = '\0';
  if (!buffer) return state.text.data();
  std::memcpy(buffer, state.text.data(), out + 1);
  return buffer;
}

// This is the number of slots, free ones included; mHasRecentFiles tells whether there is anything
// to show.
INT4 mPrefGetRecentFileCount() { return kRecentFileSlots; }

INT4 mHasRecentFiles() {
  for (const auto& slot : mRecentFilesState().applied.slots)
    if (slot[0] != '\0') return 1;
  return 0;
}
