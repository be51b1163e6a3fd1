// What the graph embedding server asks of the library besides the graph itself:
// the metafile option, the embedded preference, its palette messages, and closing
// every graph window.
#include <windows.h>

#include <cstring>
#include <vector>

#include "GraphLibraryState.h"
#include "GraphWindowTable.h"
#include "qvxgraf.h"

namespace {
constexpr size_t kPromptBeforeCloseOffset = 64;  // 16-bit word of the preference record
}

INT4 mWriteMetafileFormat(void) { return mGraphLibraryState().writeMetafileFormat ? 1 : 0; }

void mGraphInitEmbeddedPref(const void* prefs) {
  if (!prefs) return;
  INT2 value = 0;
  std::memcpy(&value, static_cast<const unsigned char*>(prefs) + kPromptBeforeCloseOffset, sizeof value);
  mGraphLibraryState().promptBeforeClose = value;
}

INT4 mGEIsPaletteMessage(struct tagMSG* message) { return mNonmodalMsgMessage(message); }

// Not built yet: the Manage Graphs dialog. Nothing happens.
void mManageGraphs(void) {}

INT4 mDiscardAllGraphWindows(INT4, INT4, INT4) {
  // Each window closes by its own rules (asking when the preference says so); the
  // windows are gathered first, since closing changes the table.
  std::vector<HWND> windows;
  if (const GraphTable* table = mGraphWindowState().table.get())
    for (INT4 i = 0; i < mGraphLibraryState().graphCount; ++i)
      if ((*table)[static_cast<size_t>(i)].hWnd) windows.push_back(static_cast<HWND>((*table)[static_cast<size_t>(i)].hWnd));
  for (HWND w : windows) {
    SendMessageA(w, WM_CLOSE, 0, 0);
    if (IsWindow(w)) return 0;  // the user kept it
  }
  return 1;
}
