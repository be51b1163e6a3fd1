// What the graph embedding server asks of the library besides the graph itself:
// the metafile option, the embedded preference, and closing every graph window.
#include <windows.h>

#include <cstring>

#include "GraphLibraryState.h"
#include "GraphPreferences.h"
#include "qvxgraf.h"

namespace {
constexpr size_t kPromptBeforeCloseOffset = 64;  // 16-bit word of the preference record
}

INT4 mWriteMetafileFormat(void) { return mGraphLibraryState().writeMetafileFormat ? 1 : 0; }

INT4 mGraphInitEmbeddedPref(const void* prefs) {
  if (!prefs) return mGraphLibraryState().promptBeforeClose;
  INT2 value = 0;
  std::memcpy(&value, static_cast<const unsigned char*>(prefs) + kPromptBeforeCloseOffset, sizeof value);
  mGraphPreferenceState().live.PromptBeforeClose = value;
  mGraphPreferenceState().working.PromptBeforeClose = value;
  mGraphLibraryState().promptBeforeClose = value;
  return value;
}



