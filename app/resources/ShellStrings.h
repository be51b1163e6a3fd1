// The frame's own texts: the status bar's welcome, the toolbar's tooltips and button
// help, and the menu help of every menu item (string 20000 + the item's command).
// mProgramString (resources/ProgramStrings.h) answers them too.
#pragma once
#include "qvxtypes.h"

constexpr UINT4 IDS_STATUS_WELCOME = 5121;
constexpr UINT4 IDS_MENU_HELP_BASE = 20000;

// The text of one of these string numbers; nullptr for any other number.
const char* mShellString(UINT4 id);
