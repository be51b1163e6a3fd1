// The project object and option blocks (see ProjectServices.h).
#include "files/store/ProjectServices.h"

namespace {
ProjectServiceHooks g_hooks;
}  // namespace

ProjectServiceHooks& mProjectServiceHooks() { return g_hooks; }

void mInitEFileOptions() {
  if (g_hooks.initEFileOptions) g_hooks.initEFileOptions();
}

void mResetProjectObject() {
  if (g_hooks.resetProjectObject) g_hooks.resetProjectObject();
}
