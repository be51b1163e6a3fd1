// The editor windows' slots, the current window's state, the small memory routines
// and the internal error box.
#include "session/editor/TerState.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "qvxservice.h"
#include "session/editor/TerServices.h"

namespace {

// Decides which editor window's record the rest of the editor works on, and supplies its heap,
// substring and error helpers. A slot is claimed while a window is created, its handle is
// registered once known, and TerSelectWindow can then find it by that handle and point g_current
// at its record. Releasing a slot points g_current at a stand-by record, so Ter() stays usable
// with no window open. The slots own the records; g_current only refers to one.
struct TerWindowSlot {
  bool InUse = false;
  HWND hWnd = nullptr;
  std::unique_ptr<TerWindowState> state;
};

TerWindowSlot g_slots[TER_MAX_WINDOWS];
int g_currentSlot = 0;
TerShared g_shared;
// Stands for the current state before any window exists, so Ter() is always valid.
TerWindowState g_noWindow;
TerWindowState* g_current = &g_noWindow;
int g_heapFrees = 0;

ServiceSlot<EditorSessionLink> g_sessionLink;
ServiceSlot<EditorPlatform> g_platform;

}  // namespace

TerWindowState& Ter() { return *g_current; }
TerShared& TerGlobals() { return g_shared; }
bool TerHasCurrent() { return g_current != &g_noWindow; }

EditorSessionLink& mEditorSessionLink() { return g_sessionLink.get(); }

PRINTDLGA& EditorSessionLink::printRecord() {
  // Built on the first call and kept until the program ends, so the dialog's choices carry over.
  // PrintDlgA requires lStructSize to be set.
  static PRINTDLGA record = [] {
    PRINTDLGA r{};
    r.lStructSize = sizeof r;
    return r;
  }();
  return record;
}
void mSetEditorSessionLink(EditorSessionLink* link) { g_sessionLink.install(link); }
EditorPlatform& mEditorPlatform() { return g_platform.get(); }
void mSetEditorPlatform(EditorPlatform* platform) { g_platform.install(platform); }

INT4 TerClaimWindowSlot() {
  int slot = -1;
  // With no window open the search for a free slot is skipped: handles are wiped and slot 0 is
  // taken.
  if (TerSlotsInUse() == 0) {
    for (auto& s : g_slots) {
      s.InUse = false;
      s.hWnd = nullptr;
    }
    g_shared.FirstWindow = 1;
    slot = 0;
  } else {
    g_shared.FirstWindow = 0;
    for (int i = 0; i < TER_MAX_WINDOWS && slot < 0; ++i)
      if (!g_slots[i].InUse) slot = i;
    if (slot < 0) return 0;
  }
  g_currentSlot = slot;
  g_slots[slot].InUse = true;
  g_slots[slot].hWnd = nullptr;
  // Destroys the record a closed window left in this slot, so references to it end here.
  g_slots[slot].state = std::make_unique<TerWindowState>();
  g_current = g_slots[slot].state.get();
  return 1;
}

void TerSelectWindow(HWND hWnd) {
  if (g_shared.Creating) return;
  // The outgoing record may have received its window handle since it was claimed, so the slot is
  // brought up to date before the search.
  if (g_slots[g_currentSlot].InUse && g_slots[g_currentSlot].state)
    g_slots[g_currentSlot].hWnd = g_current->hTerWnd;
  int found = -1;
  for (int i = 0; i < TER_MAX_WINDOWS && found < 0; ++i)
    if (g_slots[i].state && g_slots[i].hWnd == hWnd && hWnd) found = i;
  if (found < 0) {
    TerError("Could not located the specified window", 0);
    return;
  }
  if (!g_slots[found].InUse) {
    TerError("The requested editor window is not open", 0);
    return;
  }
  g_currentSlot = found;
  g_current = g_slots[found].state.get();
  // The text another window drew is not on this window's screen.
  for (int i = 0; i < g_current->PaintCacheCount && g_current->PaintCache; ++i) {
    TerPaintCacheEntry& e = g_current->PaintCache[i];
    if (e.InUse && e.hText) {
      mUnlock(e.hText);
      mFree(e.hText);
    }
    e = TerPaintCacheEntry{};
  }
  g_current->PaintCacheCount = 0;
}

// Compares the handle in the record, not the slot's copy, so it also works before the window is
// registered.
bool TerIsCurrent(HWND hWnd) {
  return g_slots[g_currentSlot].InUse && g_current->hTerWnd == hWnd && hWnd != nullptr;
}

// Records the current window's handle in its slot, so that TerSelectWindow finds it.
void TerRegisterCurrentWindow() { g_slots[g_currentSlot].hWnd = g_current->hTerWnd; }

void TerReleaseSlot() {
  g_slots[g_currentSlot].InUse = false;
  g_slots[g_currentSlot].hWnd = nullptr;
  g_current = &g_noWindow;  // no routine works on a closed window's record
}

bool TerWindowIsOpen(HWND hWnd) {
  if (!hWnd) return false;
  // InUse matters because a released record still carries its old handle.
  for (const auto& s : g_slots)
    if (s.InUse && s.state && s.state->hTerWnd == hWnd) return true;
  return false;
}

int TerSlotsInUse() {
  int n = 0;
  for (const auto& s : g_slots) n += s.InUse ? 1 : 0;
  return n;
}

// ------------------------------------------------------------------------ memory
char* TerHeapAlloc(size_t size) {
  // The extra byte leaves room for a terminator and keeps a request for size 0 from reaching
  // malloc as 0.
  char* block = static_cast<char*>(std::malloc(size + 1));
  if (!block) mAssert("ptr", QVX_MODULE, __LINE__, MFALSE, 0);
  return block;
}

char* TerHeapRealloc(char* block, size_t size) {
  // When realloc fails the old block is still allocated and still the caller's.
  char* resized = static_cast<char*>(std::realloc(block, size + 1));
  if (!resized) mAssert("ptr", QVX_MODULE, __LINE__, MFALSE, 0);
  return resized;
}

void TerHeapFree(char* block) {
  if (!block) return;
  std::free(block);
  // Every 500th real free asks the C runtime to give unused heap memory back to the system.
  if (++g_heapFrees % 500 == 0) _heapmin();
}

void TerMove(void* destination, const void* source, size_t count) {
  if (count) mCopyMem(destination, source, count);
}

void TerFillMem(void* buffer, int byte, size_t count) { mSetMem(buffer, byte, count); }

// A missing pattern gives the text's length, not -1: "abc" in "xxabc" gives 2, "q" gives 5.
INT4 TerFindSubstring(const char* text, const char* pattern) {
  const char* found = std::strstr(text, pattern);
  return static_cast<INT4>(found ? found - text : static_cast<std::ptrdiff_t>(std::strlen(text)));
}

INT4 TerFindLastSubstring(const char* text, const char* pattern, INT4 length) {
  const INT4 n = static_cast<INT4>(std::strlen(pattern));
  // Starts at the last place where the pattern still fits: length 10 and a pattern of 3 begin at
  // 7. No match gives length, as does an empty pattern.
  for (INT4 i = length - n; i >= 0; --i)
    if (std::strncmp(text + i, pattern, static_cast<size_t>(n)) == 0) return i;
  return length;
}

void TerError(const char* message, INT4 /*code*/) {
  if (message && *message) mMessageBox(message, "TER Internal Error", MB_OK);
}
