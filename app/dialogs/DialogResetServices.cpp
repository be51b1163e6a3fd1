// The dialog engine's restart steps (see DialogResetServices.h).
#include "dialogs/DialogResetServices.h"

#include <cstdio>

namespace {
DialogResetHooks g_hooks;
ClgDialogCache g_cache;
}  // namespace

DialogResetHooks& mDialogResetHooks() { return g_hooks; }
ClgDialogCache& mClgDialogCache() { return g_cache; }

void mCalcDlgReset() {
  if (g_hooks.calcDlgReset) g_hooks.calcDlgReset();
}

void mQueryDlgReset() {
  if (g_hooks.queryDlgReset) g_hooks.queryDlgReset();
}

void mClgDeleteTableTempFiles() {
  if (g_hooks.deleteTableTempFiles) g_hooks.deleteTableTempFiles();
}

void mClgForgetCachedDialog() {
  g_cache.id = -1;
  if (!g_cache.tempFile.empty()) {
    std::remove(g_cache.tempFile.c_str());
    g_cache.tempFile.clear();
  }
}
