// The File menu's services, as far as the File menu exists.
#include "files/ui/FileMenuServices.h"

namespace {
FileMenuServiceHooks g_hooks;
}  // namespace

FileMenuServiceHooks& mFileMenuServiceHooks() { return g_hooks; }

INT4 mQuerySaveProject(const char* commandText) {
  if (g_hooks.querySaveProject) return g_hooks.querySaveProject(commandText);
  return 1;
}
