// The graph as an OLE data object, and the notices an embedded graph sends to
// the embedding server's object kept in its window word 0.
#pragma once
#include <windows.h>
#include <objidl.h>

#include "qvxgraf.h"

// A new data-transfer object of qvxobj (created by its class identifier; the
// registry table is written and the creation tried once more when it fails);
// null when it cannot be made.
IDataObject* mCreateOleSupportObject();
// mGraphWriteToIDataObject (qvxgraf.h) sets on it, in order, the native block,
// "Object Descriptor", "Embedded Object", "Embed Source", the enhanced metafile,
// the metafile picture unless the preference suppresses it, and the bitmap; it
// gives null when the object cannot be made (after the library's message when
// qvxobj.DLL is missing from the program's folder) or the window is no graph.
// Notice 1: the graph's data changed; notice 2: its view changed. Nothing when
// no embedding server's object is kept in the window.
void mGraphAdviseNotify(MHWND window, INT4 notice);
