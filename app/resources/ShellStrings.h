// Numbers of the frame's own texts: the status bar's welcome, the toolbar's tooltips
// and button help, and the menu help of every menu item (string 20000 + the item's
// command). The texts are program strings (ProgramStrings.rc), read with
// mProgramString (resources/ProgramStrings.h).
#pragma once
#include "qvxtypes.h"

constexpr UINT4 IDS_STATUS_WELCOME = 5121;
constexpr UINT4 IDS_MENU_HELP_BASE = 20000;
