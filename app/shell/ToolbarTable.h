// The toolbar's buttons as data, free of window code: the 38 rows, the groups of
// the Session, Data and graph windows, the tooltip texts taken from menu items, and
// the longer help of the buttons that have tooltips of their own.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "qvxtypes.h"

// One button: its image (-1 for a separator), the command it sends, its style (0 a
// button, 1 a separator, 6 a check button in a group) and its tooltip string (0:
// the menu item's text).
struct ToolbarRow {
  INT4 image;
  UINT4 command;
  UINT4 style;
  UINT4 tip;
};
inline constexpr UINT4 kToolbarButton = 0;
inline constexpr UINT4 kToolbarSeparator = 1;
inline constexpr UINT4 kToolbarCheckGroup = 6;

// Rows 0 to 23 are the fixed toolbar; 24 to 37 the buttons of the window groups.
std::span<const ToolbarRow> mToolbarRows();
inline constexpr INT4 kToolbarFixedRows = 24;
// Images: 15 in bitmap 11029, 14 more in bitmap 11030.
inline constexpr UINT4 kToolbarBitmapFixed = 11029;
inline constexpr UINT4 kToolbarBitmapGroups = 11030;
inline constexpr INT4 kToolbarImagesFixed = 15;
inline constexpr INT4 kToolbarImagesGroups = 14;

// The window groups, inserted after Undo (button position 11).
enum class ToolbarGroup { kNone, kSession, kData, kGraph };
inline constexpr INT4 kToolbarGroupPosition = 11;
// A group's rows in the order they stand on the toolbar (empty for kNone).
std::span<const INT4> mToolbarGroupRows(ToolbarGroup group);

// The first row with the command; nullptr when none has it.
const ToolbarRow* mToolbarRowOf(UINT4 command);
// A tooltip from a menu item's text: the accelerator and "&" markers removed and
// trailing dots cut ("Move Columns..." becomes "Move Columns").
std::string mToolbarTipFromMenuText(std::string_view menuText);
// The string shown in the status bar for a button: 20000 + the command for a row
// without a tooltip string, the longer help of the five tooltip strings that have
// one (11006 to 11024, 11007 to 11025, 11010 to 11026, 11011 to 11027, 11015 to
// 11028); 0 when there is nothing to show.
UINT4 mToolbarButtonHelpString(UINT4 command);

// The buttons whose states follow the menu items, by the main menu's popup
// position: File (0), Edit (1), Editor (6) and Window (7).
struct ToolbarMenuButtons {
  INT4 popup;
  std::span<const UINT4> commands;
};
std::span<const ToolbarMenuButtons> mToolbarMenuButtons();
