// The generated-command text slots (see CommandTextSlots.h).
#include "dialogs/CommandTextSlots.h"

namespace {
const std::string g_none;
}  // namespace

CommandTextSlots& mCommandTextSlots() {
  static CommandTextSlots slots;
  return slots;
}

// The slot is checked before the text, so a bad slot is refused even with null text; null text for
// a valid slot adds nothing and succeeds.
INT4 mClgAppendCommandText(INT4 slot, const char* text) {
  if (slot < 0 || slot >= kCommandTextSlots) return 1;
  if (text == nullptr) return 0;
  std::string& out = mCommandTextSlots().texts[static_cast<size_t>(slot)];
  for (const char* p = text; *p; ++p)
    if (*p != '\r') out.push_back(*p);
  return 0;
}

// The reference is to the live text, so later appends show through it.
const std::string& mClgCommandText(INT4 slot) {
  if (slot < 0 || slot >= kCommandTextSlots) return g_none;
  return mCommandTextSlots().texts[static_cast<size_t>(slot)];
}

void mClgFreeCommandText(INT4 slot) {
  if (slot < 0 || slot >= kCommandTextSlots) return;
  // Swapping also releases the memory.
  std::string().swap(mCommandTextSlots().texts[static_cast<size_t>(slot)]);
}
