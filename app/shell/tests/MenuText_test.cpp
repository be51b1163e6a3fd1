// The menus' texts: stripped items, shortened recent-file names, the undo kinds'
// texts and the Window list's worksheet items.
#include <gtest/gtest.h>

#include <string>

#include "shell/MenuText.h"

namespace {

// Compares the menu text functions' results with exact strings; no menu or window is made. Some
// functions build an item from its parts and others take a part back out of an item, so both
// directions have to agree on the markers: the ampersand before the number, the tab before the key
// and the stars after a title. Table rows name their input when they fail.
TEST(MenuText, StrippedItemsLoseTheirAcceleratorAndMarkers) {
  EXPECT_EQ(mStripMenuText("&Print Window...\tCtrl+P"), "Print Window...");
  EXPECT_EQ(mStripMenuText("Sa&ve Graph As..."), "Save Graph As...");
  EXPECT_EQ(mStripMenuText("Select &All\tCtrl+A\tmore"), "Select All");
  EXPECT_EQ(mStripMenuText(""), "");
}

TEST(MenuText, RecentFilePathsAreShortenedByTheirFolders) {
  struct Case {
    const char* path;
    const char* shown;
  };
  const Case cases[] = {
      {"C:\\DATA\\SURVEY\\2024\\MARCH\\RESULTS-FINAL-VERSION.QXW", "C:\\DATA\\...\\MARCH\\RESULTS-FINAL-VERSION.QXW"},
      {"C:\\A-VERY-LONG-FOLDER-NAME-FOR-DATA\\X.QXW", "C:\\...\\X.QXW"},
      {"C:\\A\\B\\C.QXW", "C:\\...\\C.QXW"},       // three backslashes
      {"C:\\FILE.QXW", "C:\\FILE.QXW"},            // fewer than two
      {"C:\\A\\B\\C\\D\\E.QXW", "C:\\A\\...\\D\\E.QXW"},
      {"C:\\X\\THE-NAME-ALONE-IS-LONGER-THAN-35.QXW", "THE-NAME-ALONE-IS-LONGER-THAN-35.QXW"},
  };
  // The folders decide the cut, not the whole length: C:\A\B\C.QXW is shortened although its 12
  // characters fit in 35, and the first result is still 43 long. The limit shows in the last case,
  // whose name alone has 36 characters.
  for (const Case& c : cases) EXPECT_EQ(mAbbreviatePath(c.path, 35), c.shown) << c.path;
  EXPECT_EQ(mRecentFileItem(1, "C:\\DATA\\SURVEY\\2024\\MARCH\\RESULTS-FINAL-VERSION.QXW"),
            "&1 C:\\DATA\\...\\MARCH\\RESULTS-FINAL-VERSION.QXW");
  EXPECT_EQ(mRecentFileItem(2, "C:\\A\\B\\C.QXW"), "&2 C:\\A\\B\\C.QXW");  // 35 or fewer: as it is
  EXPECT_EQ(mRecentFileNumber("&3 C:\\A.QXW"), 3);
  EXPECT_EQ(mRecentFileNumber("no marker"), 0);
}

// Kinds 1, 6 and 10 share their words with the Redo kinds 11, 16 and 20, and Redo keeps Ctrl+Z.
// Kinds 0, 21 and -1 give a text without a key.
TEST(MenuText, TheUndoItemFollowsTheDataEditorsUndoKind) {
  struct Case {
    INT4 kind;
    const char* text;
  };
  const Case cases[] = {
      {0, "Can't &Undo"},          {1, "&Undo Cut\tCtrl+Z"},    {2, "&Undo Delete\tCtrl+Z"},
      {6, "&Undo Delete\tCtrl+Z"}, {4, "&Undo Paste\tCtrl+Z"},  {8, "&Undo Insert\tCtrl+Z"},
      {9, "&Undo Move\tCtrl+Z"},   {10, "&Undo Clear\tCtrl+Z"}, {11, "Red&o Cut\tCtrl+Z"},
      {16, "Red&o Delete\tCtrl+Z"}, {17, "Red&o Insert\tCtrl+Z"}, {20, "Red&o Clear\tCtrl+Z"},
      {21, "Can't &Undo"},         {-1, "Can't &Undo"},
  };
  for (const Case& c : cases) EXPECT_EQ(mWorksheetUndoText(c.kind), c.text) << c.kind;
}

TEST(MenuText, WindowWordsAndTheWorksheetItemsOfTheWindowList) {
  EXPECT_EQ(mMenuWindowWord(MenuWindowKind::kHistory), "History Window");
  EXPECT_EQ(mMenuWindowWord(MenuWindowKind::kOtherWorksheet), "Worksheet");
  EXPECT_EQ(mMenuWindowWord(MenuWindowKind::kOther), "");
  EXPECT_EQ(mWindowListTitle("&4 Worksheet 2 ***"), "Worksheet 2");
  EXPECT_EQ(mWindowListTitle("&5 Worksheet 3"), "Worksheet 3");
  // An item rewritten before keeps its title when the Ctrl+D target moves on.
  EXPECT_EQ(mWindowListTitle("&4 Worksheet 2 ***\tCtrl+D"), "Worksheet 2");
  EXPECT_EQ(mWindowListTitle("&5 Worksheet 3\tCtrl+D"), "Worksheet 3");
  // With both flags set the item gets the stars and the key, with both clear neither; the title
  // calls above take these same forms apart.
  EXPECT_EQ(mWorksheetListItem(4, "Worksheet 2", true, true), "&4 Worksheet 2 ***\tCtrl+D");
  EXPECT_EQ(mWorksheetListItem(5, "Worksheet 3", false, false), "&5 Worksheet 3");
}

}  // namespace
