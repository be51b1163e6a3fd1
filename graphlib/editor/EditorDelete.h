// Deleting the selection and bringing deleted objects back: the selected objects
// go into an editor objects block that the book keeps as its undo copy, and Undo
// re-creates them from it (selected, as a creation that the next Undo deletes).
#pragma once
#include "qvxgebook.h"

// Deletes the selected objects as one undoable step.
void mGEDeleteSelection();
// Undo of a deletion: the objects of the book's undo copy come back.
void mGEUndoDelete();
// Undo of a creation: the recorded objects are selected and deleted.
void mGEUndoCreate();
