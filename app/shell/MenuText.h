// The texts of the frame's menus, free of window code: item texts stripped for
// context menus, shortened recent-file names, the texts that follow the active
// window and the data editor's undo kind, and the Window list's worksheet items.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "qvxtypes.h"

// The text cut at its first tab, every "&" removed.
std::string mStripMenuText(std::string_view text);

// A path shortened for the recent-file list: name and extension alone when they are
// longer than the maximum; otherwise a folder of 2 or 3 backslashes becomes "\...\"
// and one of 4 or more keeps its start through the second backslash, "...", and
// its end from the second-last backslash. Not shortened further.
std::string mAbbreviatePath(std::string_view path, size_t maximum);

// The kinds of MDI child the menus tell apart.
enum class MenuWindowKind { kHistory, kInfo, kSession, kCurrentWorksheet, kOtherWorksheet, kGraph, kOther };

// The window word of "Sa&ve ... As..." and "&Print ...\tCtrl+P": "Graph", "History
// Window", "Info Window", "Session Window" or "Worksheet"; empty for another kind.
std::string mMenuWindowWord(MenuWindowKind kind);

// An item of a popup and the text it shows.
struct MenuItemText {
  UINT4 id;
  const char* text;
};
// The Edit popup's Clear, Delete, Copy, Cut, Paste and Select All as the menu bar
// has them: what every window but a worksheet's and a graph's shows.
std::span<const MenuItemText> mPlainEditItemTexts();
// The same items as a worksheet's window names them ("Cl&ear Cells\tBackspace" ...),
// with Paste/Replace.
std::span<const MenuItemText> mCellEditItemTexts();

// The Undo item's text for the data editor's undo kind (0 to 20); "Can't &Undo" for
// 0 and any kind outside the table.
std::string mWorksheetUndoText(INT4 undoKind);

// A window's title as the Window list shows it: the item text without its first
// three characters ("&4 "), its key ("\tCtrl+D") and a trailing " ***".
std::string mWindowListTitle(std::string_view itemText);
// The Window list's item of a worksheet window: "&%d " + title, " ***" for the
// current worksheet, "\tCtrl+D" for the one Ctrl+D activates next.
std::string mWorksheetListItem(INT4 number, std::string_view title, bool current, bool ctrlD);

// The recent-file item: "&%d %s", the name shortened to 35 characters first.
std::string mRecentFileItem(INT4 number, std::string_view name);
// The digit after the item's first "&" (0 when none).
INT4 mRecentFileNumber(std::string_view itemText);
