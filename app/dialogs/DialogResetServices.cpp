// The dialog engine's restart steps (see DialogResetServices.h).
#include "dialogs/DialogResetServices.h"

#include <cstdio>

#include "qvxservice.h"

namespace {
constinit ServiceSlot<DialogResets> g_resets;
ClgDialogCache g_cache;
}  // namespace

DialogResets& mDialogResets() { return g_resets.get(); }
void mSetDialogResets(DialogResets* resets) { g_resets.install(resets); }
ClgDialogCache& mClgDialogCache() { return g_cache; }

void mCalcDlgReset() { mDialogResets().calcDlgReset(); }
void mQueryDlgReset() { mDialogResets().queryDlgReset(); }
void mClgDeleteTableTempFiles() { mDialogResets().deleteTableTempFiles(); }

void mClgForgetCachedDialog() {
  g_cache.id = -1;
  if (!g_cache.tempFile.empty()) {
    std::remove(g_cache.tempFile.c_str());
    g_cache.tempFile.clear();
  }
}
