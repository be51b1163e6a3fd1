// The external data links' services, as far as the link layer exists.
#include "links/DdeServices.h"

namespace {
DdeServiceHooks g_hooks;
}  // namespace

DdeServiceHooks& mDdeServiceHooks() { return g_hooks; }

// No DDE binding and no server links exist yet: nothing to advise.
void mDdeNoteWsColumnChange(INT4 column, Worksheet* worksheet) {
  if (g_hooks.noteWsColumnChange) g_hooks.noteWsColumnChange(column, worksheet);
}

void mDdeNoteColumnChange(INT4 column) {
  if (g_hooks.noteColumnChange) g_hooks.noteColumnChange(column);
}
