// The dialog engine's restart steps (see DialogResetServices.h).
#include "dialogs/DialogResetServices.h"

#include <cstdio>

#include "qvxservice.h"

namespace {
// Passes the calculator and query resets to a replaceable object, and keeps the single dialog
// cache shared by its callers.
constinit ServiceSlot<DialogResets> g_resets;
}  // namespace

DialogResets& mDialogResets() { return g_resets.get(); }
void mSetDialogResets(DialogResets* resets) { g_resets.install(resets); }
ClgDialogCache& mClgDialogCache() {
  static ClgDialogCache cache;
  return cache;
}

void mCalcDlgReset() { mDialogResets().calcDlgReset(); }
void mQueryDlgReset() { mDialogResets().queryDlgReset(); }

void mClgForgetCachedDialog() {
  ClgDialogCache& cache = mClgDialogCache();
  cache.id = -1;
  // The name is cleared after the deletion, so a second call finds it empty and deletes nothing.
  if (!cache.tempFile.empty()) {
    std::remove(cache.tempFile.c_str());
    cache.tempFile.clear();
  }
}
