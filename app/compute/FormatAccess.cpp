// Display formats by kind and number (see FormatAccess.h).
#include "compute/FormatAccess.h"

namespace {
// Width of the default variable's format, until the default variable exists.
INT4 g_defaultFormatWidth = 0;
FormatAccessHooks g_hooks;
}  // namespace

FormatAccessHooks& mFormatAccessHooks() { return g_hooks; }

void mSetDefaultFormatWidth(INT4 width) {
  if (g_hooks.setDefaultFormatWidth) {
    g_hooks.setDefaultFormatWidth(width);
    return;
  }
  g_defaultFormatWidth = width;
}
