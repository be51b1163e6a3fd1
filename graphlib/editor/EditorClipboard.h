// The editor's objects on the clipboard: Copy puts the selected objects there in
// the editor's own format (their texts also as plain text), Cut copies and
// deletes, Paste makes them again (or a text box of plain text), and Duplicate
// copies the selection inside the graph without the clipboard.
#pragma once
#include "qvxgebook.h"

inline constexpr size_t kPastedTextLimit = 250;

// Copies the selected objects; false when nothing was copied.
bool mGECopySelection();
// Copies the selected objects, then deletes them as Delete does.
void mGECutSelection();
// Makes the clipboard's objects again, selected, as one "Create" step.
void mGEPasteObjects();
// Makes the selected objects again beside themselves, selected, as one "Create" step.
void mGEDuplicateSelection();
