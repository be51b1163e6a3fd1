// The program's "DESCRIPTION" dialog over the frame: a worksheet's or the
// project's description edited, or a file's shown read-only (files/ui/
// DescriptionDialogs.h says what it shows and what OK stores).
#pragma once
#include <windows.h>

#include "qvxtypes.h"

struct DescriptionFields;

// Runs the dialog over the owner: 1 for OK on an editable description (the edited
// texts left in the fields), 0 otherwise.
INT4 mRunDescriptionDialog(HWND owner, DescriptionFields& fields);
