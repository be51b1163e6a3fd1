// The recent-file list and its preference page (see RecentFiles.h).
#include "shell/RecentFiles.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "qvxbase.h"
#include "resources/WindowPreferenceIds.h"

namespace {

RecentFileList g_applied;
RecentFileList g_edited;
char g_text[1024];  // the text mPrefGetRecentFile builds

constexpr UINT4 kKeys[kRecentFileSlots] = {IDS_PREF_RECENT_FILE1, IDS_PREF_RECENT_FILE2, IDS_PREF_RECENT_FILE3,
                                           IDS_PREF_RECENT_FILE4};

void Load(MHANDLE store) {
  for (INT4 i = 0; i < kRecentFileSlots; ++i) {
    PREFDATA data{};
    data.type = PREF_STRING;
    auto& slot = g_applied.slots[static_cast<size_t>(i)];
    slot.fill('\0');
    if (mPREF_GetItemValue(store, IDS_PREF_SECTION_RECENT_FILES, kKeys[i], &data) != PREF_OK) continue;
    lstrcpynA(slot.data(), data.value.sz, static_cast<int>(slot.size()));
  }
  g_edited = g_applied;
}

void Save(MHANDLE store) {
  for (INT4 i = 0; i < kRecentFileSlots; ++i) {
    PREFDATA data{};
    data.type = PREF_STRING;
    lstrcpynA(data.value.sz, g_applied.slots[static_cast<size_t>(i)].data(), static_cast<int>(sizeof data.value.sz));
    mPREF_SetItemValue(store, IDS_PREF_SECTION_RECENT_FILES, kKeys[i], &data);
  }
}

}  // namespace

RecentFileList& mRecentFileListApplied() { return g_applied; }
RecentFileList& mRecentFileListEdited() { return g_edited; }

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
    case 4: g_edited = g_applied; return 1;
    case 5: return 0;
    default: return 1;
  }
}

void mRecentFileAdd(const char* path, INT4 length) {
  if (!path || length <= 0) return;
  const size_t n = std::min<size_t>(strnlen(path, static_cast<size_t>(length)), kRecentFilePathSize - 1);
  std::array<char, kRecentFilePathSize> added = {};
  std::memcpy(added.data(), path, n);
  auto& slots = g_applied.slots;
  for (auto& slot : slots)
    if (lstrcmpiA(slot.data(), added.data()) == 0) slot.fill('\0');
  // Close up the gaps, keeping the order.
  std::stable_partition(slots.begin(), slots.end(), [](const auto& slot) { return slot[0] != '\0'; });
  std::move_backward(slots.begin(), slots.end() - 1, slots.end());
  slots[0] = added;
}

char* mPrefGetRecentFile(INT4 slot, char* buffer, INT4 plain) {
  if (slot < 0 || slot >= kRecentFileSlots) return nullptr;
  const char* text = g_applied.slots[static_cast<size_t>(slot)].data();
  size_t out = 0;
  for (const char* p = text; *p && out + 1 < sizeof g_text; ++p) {
    if (*p == '&' && plain != 1) {
      if (out + 2 >= sizeof g_text) break;
      g_text[out++] = '&';
    }
    g_text[out++] = *p;
  }
  g_text[out] = '\0';
  if (!buffer) return g_text;
  std::memcpy(buffer, g_text, out + 1);
  return buffer;
}

INT4 mPrefGetRecentFileCount() { return kRecentFileSlots; }

INT4 mHasRecentFiles() {
  for (const auto& slot : g_applied.slots)
    if (slot[0] != '\0') return 1;
  return 0;
}
