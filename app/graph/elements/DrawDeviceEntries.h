// The drawing library's device entries that qvxdraw's first stage lacks: the
// display updates, the device query and the settings source. Its second stage (the
// renderer and the window driver) brings them; until then the wrappers reach these
// stand-ins, which do the least that the graph window library's start-up needs.
#pragma once
#include "qvxtypes.h"

// Nothing is drawn yet: the updates have nothing to bring up to date.
void mDrawUpdateDisplay();
void mDrawUpdateOneDisplay(const char* path);
void mDrawControlUpdate(const char* path, const char* options);
// "driver version": the window driver's version text ("1.0"); "colors": the number
// of colours of the screen. Other items give "". Result the text's length.
INT4 mDrawShowDeviceInfo(const char* path, const char* item, char* buffer, INT4 size);
// With the source "REGISTRY": reads the string "HOOPS_PICTURE" under
// HKEY_CURRENT_USER\keyName (with or without a terminator) and points "?Picture" at
// the driver segment it names ("msw/window0" gives "/driver/msw/window0"). Other
// sources, and a missing or empty value, change nothing.
void mDrawSetSettingsSource(const char* keyName, const char* source);
