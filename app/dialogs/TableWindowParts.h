// What the files of the attribute table window share (TableWindow_w.cpp,
// TableKeys_w.cpp, TableDropList_w.cpp); the rest of the engine uses TableWindow.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/TableWindow.h"

// The in-place editor's key procedure put in place and taken away.
void mClgSubclassTableEditor(MHWND editor);
void mClgUnsubclassTableEditor(MHWND editor);
// The messages of keys, mouse, focus, scrolling and commands; true when handled.
bool mClgTableMessage(MHWND window, ClgTableWidget& w, unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t& result);
// The drop button of a column: its rectangle, painted into a device context, and
// repainted now.
void mClgDropButtonRect(const ClgTableWidget& w, INT4 column, ClgTableRect& rect);
void mClgPaintDropButton(void* hdc, const ClgTableWidget& w, INT4 column);
void mClgPaintDropButtonNow(MHWND window, INT4 column);
// The drop-list items of a column (by class) and the ones the rows allow.
std::vector<std::string> mClgTableDropItems(const ClgTableWidget& w, INT4 column);
std::vector<bool> mClgTableAllowedItems(const ClgTableWidget& w, INT4 column, size_t count);
// The pick list of a column: the installed TrueType fonts (flag 0x100) or its
// alternative items.
std::vector<std::string> mClgTablePickItems(const ClgTableWidget& w, INT4 column);
// The column a choice moves to (column word 7; -1 stay).
INT4 mClgTableDropNextColumn(const ClgTableWidget& w, INT4 column);
// Places the editor on a cell (hidden when out of view).
void mClgPlaceEditor(MHWND window, ClgTableWidget& w, INT4 column, INT4 row);
// Fills or releases the dialog's variable list for the active column.
void mClgTableVarList(MHWND window, ClgTableWidget& w);
