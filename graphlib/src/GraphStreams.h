// The graph on the clipboard, beside the exported stream and block calls.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qvxtypes.h"

struct IStream;
struct IStorage;

// The identifier of the registered format "Quorvex Graph Object".
UINT4 mGraphNativeClipFormat();
// Registers "Quorvex Graphics Editor" and "Quorvex Graph Object" (the editor's
// one-time set-up); a failed registration fires the base library's assertion.
void mGERegisterClipboardFormats();
// Copy Graph: hands the window's graph as a data object (GraphDataObject.h) to
// the OLE clipboard and flushes it, so the formats stay after the object is gone;
// 1 when the clipboard took them.
INT4 mGraphCopyToClipboard(MHWND window);

// The window's native block (136 + n bytes), empty when the graph file could not
// be written or read back or the window is no graph.
std::vector<uint8_t> mGraphNativeBytes(MHWND window);
// A graph stream of a native block already made (mGraphWriteToStream writes the
// window's): the marker, the header with the title and the level, the block
// (compressed when the level is not 0); 1 when every write wrote all its bytes.
INT4 mGraphWriteBlockToStream(IStream* stream, std::span<const uint8_t> block, const std::string& title, INT4 level);
// The same in the storage's new stream "CONTENTS".
INT4 mGraphWriteBlockToStorage(IStorage* storage, std::span<const uint8_t> block, const std::string& title,
                               INT4 level);
// A new movable global block holding the bytes; null when it cannot be had.
MHANDLE mGraphGlobalCopy(std::span<const uint8_t> bytes);
