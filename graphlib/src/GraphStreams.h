// The graph on the clipboard, beside the exported stream and block calls.
#pragma once
#include "qvxtypes.h"

// The identifier of the registered format "Quorvex Graph Object".
UINT4 mGraphNativeClipFormat();
// Registers "Quorvex Graphics Editor" and "Quorvex Graph Object" (the editor's
// one-time set-up); a failed registration fires the base library's assertion.
void mGERegisterClipboardFormats();
// Copy Graph: hands the window's graph as a data object (GraphDataObject.h) to
// the OLE clipboard and flushes it, so the formats stay after the object is gone;
// 1 when the clipboard took them.
INT4 mGraphCopyToClipboard(MHWND window);
