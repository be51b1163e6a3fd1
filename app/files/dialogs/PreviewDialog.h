// The worksheet preview and merge preview dialogs over the frame.
#pragma once
#include <windows.h>

#include "qvxtypes.h"

// Runs "MERGEPREVIEWDLG" when merge is 1, else "PREVIEWDLG", over the transfer state
// of a preview import: 1 for OK, 0 for Cancel.
INT4 mRunPreviewDialog(HWND owner, INT4 merge);
