// The generated-command text slots (see CommandTextSlots.h).
#include "dialogs/CommandTextSlots.h"

#include <array>

namespace {
std::array<std::string, kCommandTextSlots> g_slots;
const std::string g_none;
}  // namespace

INT4 mClgAppendCommandText(INT4 slot, const char* text) {
  if (slot < 0 || slot >= kCommandTextSlots) return 0;
  if (text == nullptr) return 1;
  for (const char* p = text; *p; ++p)
    if (*p != '\r') g_slots[static_cast<size_t>(slot)].push_back(*p);
  return 1;
}

const std::string& mClgCommandText(INT4 slot) {
  if (slot < 0 || slot >= kCommandTextSlots) return g_none;
  return g_slots[static_cast<size_t>(slot)];
}

void mClgFreeCommandText(INT4 slot) {
  if (slot < 0 || slot >= kCommandTextSlots) return;
  std::string().swap(g_slots[static_cast<size_t>(slot)]);
}
