// The graph on the clipboard, beside the exported stream and block calls.
#pragma once
#include "qvxtypes.h"

// The identifier of the registered format "Quorvex Graph Object".
UINT4 mGraphNativeClipFormat();
// Copy Graph: puts the native block, the enhanced metafile, the metafile picture
// (each picture format unless the graph is bitmap-only) and the bitmap of the
// window's graph on the clipboard; 1 when the clipboard took them.
INT4 mGraphCopyToClipboard(MHWND window);
