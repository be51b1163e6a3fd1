// The editor's RTF writer: the text, or the selected part of it, written in Rich
// Text Format to a file or to the clipboard (which the caller holds open).
#pragma once
#include <windows.h>

#include "qvxtypes.h"

inline constexpr INT4 RTF_FILE = 0;
inline constexpr INT4 RTF_CLIPBOARD = 2;

// Writes the editor's text (mode RTF_FILE: the selection when there is one, else
// the whole text, into the named file; RTF_CLIPBOARD: the selection, placed under
// "Rich Text Format"). 1 when writing was started (also after a write error), 0
// when it could not start.
INT4 RtfWrite(HWND window, INT4 mode, const char* fileName);
