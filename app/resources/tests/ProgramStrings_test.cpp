// The program's texts read from the string table linked with the resources library.
// This program links nothing above that library, so every text found here reached it
// through the library alone. The expected texts are those the program states for the
// messages, the frame, the menu help and the command titles, written out here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/OutputTitles.h"
#include "resources/ProgramStrings.h"
#include "resources/ShellStrings.h"

namespace {

struct KnownText {
  UINT4 id;
  const char* text;
};

constexpr KnownText kKnownTexts[] = {
    // A message of two lines.
    {IDS_MAX_WORKSHEETS,
     "Maximum number of worksheets is 5; command cannot be completed.\n* Close one or more worksheets and try again."},
    // A question filled in through %s, with an empty line inside.
    {IDS_REPLACE_EXISTING_FILE, "%s\nThis file already exists.\n\nReplace existing file?"},
    // A file-type filter longer than a line of the table's script.
    {IDS_TEXT_FILE_FILTER,
     "Text Files (*.TXT)|*.txt|List Files (*.LIS)|*.lis|Macro Files (*.MAC)|*.mac|Exec Files (*.QVX)|*.qvx|"
     "History Files (*.QXN)|*.qxn|All Files (*.*)|*.*|"},
    {IDS_CURRENT_WORKSHEET_CAPTION, "Current worksheet: "},
    // The Data window's messages: quotes around an argument, two blanks between
    // sentences, leading blanks kept, the last of them.
    {4097, "\"^0\" is not a valid ^1."},
    {4114, "The magnitude of \"^0\" is too large.  Enter a number with a magnitude less than or equal to ^1."},
    {4121, "   Column Name      Count Missing"},
    {4127, "date/time"},
    {IDS_SAVE_WORKSHEETS_BEFORE_CLOSING, "Save worksheets before closing?"},
    // The frame: the status bar's welcome and a button's longer help.
    {IDS_STATUS_WELCOME, "Welcome to Quorvex, press F1 for help."},
    {11028, "Find the next occurrance of the search string in the Session Window"},
    // Menu help: 20000 + the command.
    {IDS_MENU_HELP_BASE + 145, "Leave Quorvex"},
    {IDS_MENU_HELP_BASE + 23456, "This window cannot be edited"},
    // Output titles: 29000 + the title number, the first, one with two trailing
    // blanks, and the highest.
    {kOutputTitleBase + 1, "Autocorrelation Function"},
    {kOutputTitleBase + 13, "Descriptive Statistics"},
    {kOutputTitleBase + 64, "Z-Test  "},
    {kOutputTitleBase + 108, "Life Table"},
};

TEST(ProgramStrings, TextsLoadAsTheProgramStatesThem) {
  for (const KnownText& known : kKnownTexts) {
    const char* text = mProgramString(known.id);
    ASSERT_NE(text, nullptr) << known.id;
    EXPECT_EQ(std::string(text), known.text) << known.id;
  }
}

TEST(ProgramStrings, NumbersWithoutATextGiveTheEmptyText) {
  constexpr UINT4 kUnknown[] = {
      0,
      5022,                        // beside 5020 and 5021, in the same block of sixteen
      kOutputTitleBase,            // title 0 is "no title"
      kOutputTitleBase + 109,      // one past the highest title
      IDS_MENU_HELP_BASE + 23457,  // one past a menu help text
      0xFFFF,
      0x10000 + IDS_MAX_WORKSHEETS,  // its low 16 bits name a text, the number does not
  };
  for (UINT4 id : kUnknown) {
    const char* text = mProgramString(id);
    ASSERT_NE(text, nullptr) << id;
    EXPECT_STREQ(text, "") << id;
  }
}

TEST(ProgramStrings, AHandedOutTextStaysInPlace) {
  const char* first = mProgramString(IDS_MAX_WORKSHEETS);
  const std::string copy = first;
  // Load every title, so that the cache of texts grows well past its first size.
  for (UINT4 number = 1; number <= 108; ++number) EXPECT_STRNE(mProgramString(kOutputTitleBase + number), "");
  EXPECT_EQ(mProgramString(IDS_MAX_WORKSHEETS), first);
  EXPECT_EQ(std::string(first), copy);
}

}  // namespace
