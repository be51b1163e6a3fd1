// The status bar's texts, free of window code: the help of the menu bar's popups,
// the graph editor's mode words and the panes' right edges.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "qvxtypes.h"

// One row of the popup help table: a key of up to 31 characters and its help of up
// to 127 (rows of 160 bytes, as the table has always been kept).
struct MenuHelpRow {
  char key[32];
  char help[128];
};
static_assert(sizeof(MenuHelpRow) == 160);

// The popup help table, in lookup order.
std::span<const MenuHelpRow> mMenuHelpTable();

// The popup help of a menu text: the text is reduced in place to its letters,
// digits, blanks and "/" ("&" dropped, the first other character ends it) and
// compared, ignoring case, with the table's keys in order. On a match the buffer
// is cleared and receives at most size-1 characters of the help; the result is the
// number of characters copied, 0 when the text has no help.
INT4 mGetMenuHelpText(char* menuText, char* buffer, INT4 size);

// The graph editor's mode as pane 2 shows it: five blanks for -1, "View", "Edit",
// "Brush" and "Layout" for 0 to 3; nullptr for any other mode (the pane keeps its
// text).
const char* mStatusBarGraphModeText(INT2 mode);

// The right edges of the four panes for a status bar of width w.
std::array<int, 4> mStatusBarPaneEdges(int width);
