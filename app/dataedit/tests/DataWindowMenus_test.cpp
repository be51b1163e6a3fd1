// The Data window's popup menus built from a menu bar made here: which items are
// copied, in which order, with which texts and states, and where the separators
// stand. The expected lists are read off the menus' rules by hand.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dataedit/DataWindowFrame.h"
#include "dataedit/DataWindowMenus.h"
#include "qvxservice.h"

namespace data_window_menus_test {

// The frame's popup texts as the program's frame makes them: cut at the tab, every
// "&" removed.
class StrippingFrame : public DataWindowFrame {
 public:
  std::string popupItemText(std::string_view text) override {
    std::string out;
    for (char c : text.substr(0, text.find('\t')))
      if (c != '&') out += c;
    return out;
  }
};

struct Item {
  UINT id;  // 0 for a separator or a submenu
  const char* text;
  UINT flags;
};

HMENU Popup(std::initializer_list<Item> items) {
  const HMENU menu = CreatePopupMenu();
  for (const Item& item : items)
    AppendMenuA(menu, item.id ? MF_STRING | item.flags : MF_SEPARATOR, item.id, item.text);
  return menu;
}

// The menu as lines: "---" for a separator, "text" for an item with " [grey]" when
// greyed, "text >" followed by the submenu's lines indented for a submenu.
void Lines(HMENU menu, std::vector<std::string>& out, const std::string& indent = "") {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      out.push_back(indent + "---");
      continue;
    }
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, i)) {
      out.push_back(indent + text + " >");
      Lines(sub, out, indent + "  ");
      continue;
    }
    std::string line = indent + text;
    line += " #" + std::to_string(GetMenuItemID(menu, i));
    if (state & MF_GRAYED) line += " [grey]";
    out.push_back(line);
  }
}

std::vector<std::string> Lines(HMENU menu) {
  std::vector<std::string> out;
  Lines(menu, out);
  DestroyMenu(menu);
  return out;
}

class DataWindowMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = Popup({{1068, "&New...\tCtrl+N", 0},
                   {139, "Open &Worksheet...", 0},
                   {1073, "Wor&ksheet Description...", 0},
                   {1015, "Sa&ve Worksheet As...", 0},
                   {1020, "&Print Worksheet...\tCtrl+P", 0},
                   {1003, "&Close Worksheet", 0}});
    edit_ = Popup({{4005, "&Undo\tCtrl+Z", MF_GRAYED},
                   {4010, "Cl&ear", 0},
                   {4015, "&Delete\tDel", 0},
                   {4020, "&Copy\tCtrl+C", 0},
                   {4025, "Cu&t\tCtrl+X", 0},
                   {4030, "&Paste\tCtrl+V", 0},
                   {4040, "Select &All\tCtrl+A", 0}});
    editor_ = CreatePopupMenu();
    bar_ = CreateMenu();
    AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(file_), "&File");
    AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(edit_), "&Edit");
    AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(editor_), "E&ditor");
  }
  void TearDown() override { DestroyMenu(bar_); }

  // The Editor menu of a Data window with every column command.
  void FullEditorMenu() {
    const HMENU format = Popup({{2030, "&Numeric...", 0}, {2035, "&Text...", 0}, {2040, "&Date/Time...", 0}});
    const HMENU set = Popup({{2041, "&Description...", 0}, {2042, "&Widths...", 0}, {2044, "&Value Order...", 0}});
    for (const Item& item : {Item{2005, "&Next Column", 0}, Item{2010, "&Previous Column", 0},
                             Item{2015, "&Go To...", 0}, Item{2020, "Go To &Active Cell", 0}, Item{0, "", 0},
                             Item{2025, "&Compress Display", 0}})
      AppendMenuA(editor_, item.id ? MF_STRING : MF_SEPARATOR, item.id, item.text);
    AppendMenuA(editor_, MF_POPUP, reinterpret_cast<UINT_PTR>(format), "&Format Column");
    AppendMenuA(editor_, MF_POPUP, reinterpret_cast<UINT_PTR>(set), "Set &Column");
    for (const Item& item : {Item{2060, "Insert &Cells", 0}, Item{2065, "Insert &Rows", 0},
                             Item{2070, "Insert Co&lumns", MF_GRAYED}, Item{2075, "&Move Columns...", 0},
                             Item{2080, "&Edit the Active Cell\tAlt+Enter", 0}})
      AppendMenuA(editor_, MF_STRING | item.flags, item.id, item.text);
  }

  HMENU bar_ = nullptr, file_ = nullptr, edit_ = nullptr, editor_ = nullptr;
  StrippingFrame frame_;
  ServiceOverride<DataWindowFrame> install_{mDataWindowFrame, mSetDataWindowFrame, frame_};
};

TEST_F(DataWindowMenusTest, SystemIconMenuCopiesTheFileItemsInItsOwnOrder) {
  const std::vector<std::string> expected = {"New... #1068", "Open Worksheet... #139", "---",
                                             "Save Worksheet As... #1015", "---", "Print Worksheet... #1020",
                                             "---", "Close Worksheet #1003", "Rename Worksheet... #1008",
                                             "Worksheet Description... #1073"};
  EXPECT_EQ(Lines(mDEBuildSystemIconMenu(bar_)), expected);
}

TEST_F(DataWindowMenusTest, SystemIconMenuSkipsMissingItemsAndRenameFollowsClose) {
  DeleteMenu(bar_, 1068, MF_BYCOMMAND);
  DeleteMenu(bar_, 139, MF_BYCOMMAND);
  DeleteMenu(bar_, 1073, MF_BYCOMMAND);
  EnableMenuItem(bar_, 1003, MF_BYCOMMAND | MF_GRAYED);
  // No separator for the empty first group; Rename takes Close's grey state.
  const std::vector<std::string> expected = {"Save Worksheet As... #1015", "---", "Print Worksheet... #1020", "---",
                                             "Close Worksheet #1003 [grey]", "Rename Worksheet... #1008 [grey]"};
  EXPECT_EQ(Lines(mDEBuildSystemIconMenu(bar_)), expected);
}

TEST_F(DataWindowMenusTest, ContextMenuWithEveryColumnCommand) {
  FullEditorMenu();
  const std::vector<std::string> expected = {
      "Undo #4005 [grey]", "---", "Clear #4010", "Delete #4015", "Copy #4020", "Cut #4025", "Paste #4030", "---",
      "Format Column >", "  Numeric... #2030", "  Text... #2035", "  Date/Time... #2040", "Set Column >",
      "  Description... #2041", "  Widths... #2042", "  Value Order... #2044", "---", "Insert Cells #2060",
      "Insert Rows #2065", "Insert Columns #2070 [grey]", "Move Columns... #2075", "---",
      "Edit the Active Cell #2080"};
  EXPECT_EQ(Lines(mDEBuildContextMenu(bar_, editor_, MFALSE)), expected);
}

TEST_F(DataWindowMenusTest, ContextMenuWhileACellChangeIsPendingHasNoColumnCommands) {
  FullEditorMenu();
  const std::vector<std::string> expected = {"Undo #4005 [grey]", "---",        "Clear #4010", "Delete #4015",
                                             "Copy #4020",        "Cut #4025",  "Paste #4030", "---",
                                             "Edit the Active Cell #2080"};
  EXPECT_EQ(Lines(mDEBuildContextMenu(bar_, editor_, MTRUE)), expected);
}

TEST_F(DataWindowMenusTest, ContextMenuLeavesOutWhatTheMenusLack) {
  // An Editor menu without the column commands (nor a seventh and eighth item) and
  // an Edit menu without Undo: no empty submenus, no separator at either end or
  // twice in a row.
  AppendMenuA(editor_, MF_STRING, 1073, "Wor&ksheet Description...");
  DeleteMenu(bar_, 4005, MF_BYCOMMAND);
  const std::vector<std::string> expected = {"Clear #4010", "Delete #4015", "Copy #4020", "Cut #4025",
                                             "Paste #4030"};
  EXPECT_EQ(Lines(mDEBuildContextMenu(bar_, editor_, MFALSE)), expected);
  // Without a menu bar at all the menu is empty.
  EXPECT_TRUE(Lines(mDEBuildContextMenu(nullptr, nullptr, MFALSE)).empty());
  EXPECT_EQ(Lines(mDEBuildSystemIconMenu(nullptr)), std::vector<std::string>{"Rename Worksheet... #1008"});
}

}  // namespace data_window_menus_test
