// Paste and Paste/Replace of the Data window. The clipboard is read once, into
// copies, and closed again before anything is applied: the own format (a block of
// typed column records, ClipBlocks.h) when present, and text. Text from another
// program is analysed and converted into a block for the destination; a column
// whose data type the block cannot bring in takes the text cell by cell with
// conversions, and the notices tell how many values became missing.
//
// Undo codes: 3 after Paste (inserting), 4 after Paste/Replace; 0 when the paste
// could not be undone (it failed part-way, or was cancelled).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "dataedit/ClipBlocks.h"
#include "qvxtypes.h"

// What a paste takes from the clipboard.
struct DEClipContents {
  bool hasOwn = false;
  std::vector<char> own;  // the own format's block, as bytes
  bool hasText = false;
  std::string text;       // up to its terminating zero
};

// The clipboard's contents for the current worksheet's Data window.
DEClipContents mDEReadClipboard();

// Paste: at a single cell inside its column's data the user chooses insert or
// replace; one cell past a column's end is inserted into; any other selection is
// replaced (mDEPasteReplace).
void mDEPaste();
// Paste/Replace: the destination cells are deleted (the cells below move up) and
// the clipboard's cells inserted in their place.
void mDEPasteReplace();
// The two pastes over contents already read.
void mDEPasteContents(const DEClipContents& contents, bool replace);

// Pastes the text cell by cell into the destination's columns whose conversion bit
// is set (ClipBlocks.h, mDEBitSetOp), from the destination's (or with null, the
// selection's) first row on, converting each value to its column's type. mode 3
// fills each line's remaining destination columns with empty cells. Answers the
// block that removes what was pasted (null when nothing was, or on failure);
// `cancelled` tells that the user cancelled the space question.
MHANDLE mDEPasteText(std::string_view text, INT4 mode, bool fromOwn, bool& cancelled, const DECellRect* destination);

// Merges the records of a second undo block into hUndoData2 (column order, the
// second block's record where both hold a column). 1 on failure.
MBOOL mDEMergeUndoBlocks(MHANDLE block);
