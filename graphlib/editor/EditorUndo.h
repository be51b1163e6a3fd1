// The one-level undo record every editing operation shares, the count of the
// graph's annotation objects with its limit, and the editor's two warnings.
#pragma once
#include "qvxgebook.h"

// Undo codes: attribute changes below 100, geometry changes from 100.
inline constexpr INT2 kUndoMove = 100, kUndoResize = 101, kUndoAdjust = 102, kUndoTextChange = 103,
                      kUndoCreate = 106, kUndoRotate = 107, kUndoClipboard = 108;
// String ids of the host's string table shown after "&Undo " or "Red&o ".
inline constexpr INT2 kUndoStringNone = 8045, kUndoStringMove = 8047;

// Starts the pending record of `count` entries for the caller to fill; null (after
// the assertion) when a record is already pending or no memory is left.
UNDOENTRY* mGEBeginUndo(INT4 count, INT2 stringId, INT2 code);
// Makes the pending record the active book's, freeing the previous one.
void mGECommitUndo();
// Drops the pending record (an operation that changed nothing).
void mGEDiscardUndo();
// Frees a record; a text change's entries of text kinds free their texts too.
void mGEFreeUndo(INT2 code, MHANDLE handle, UNDOENTRY* entries, INT4 count);

// 1 when `additional` more annotation objects stay within the limit of 500; else
// says "Sorry, that would make too many objects." and gives 0.
INT4 mGECheckObjectLimit(INT4 additional);
void mGEAddObjectCount(INT4 n);
// Tells the user why the selection cannot be moved (locked data or 3-D objects).
void mGECannotMoveMessage();
// A Windows global copy of a base-library block's text (for the clipboard); null
// when there is no memory.
void* mGetGlobalCopyOfString(MHANDLE text);
