// The names a Save As name takes when the file type changes, in the two dialog
// styles (the Part's A.B.XLS becoming A.TXT and A.B.TXT), and the buttons pressed
// without a file name.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/ui/FileDialogButtons.h"
#include "filelib/include/qvxfile.h"
#include "test_support.h"

namespace {

TEST(FileDialogButtons, ANameTakesTheNewTypesExtension) {
  struct Case {
    const char* name;
    const char* extension;
    const char* explorer;
    const char* older;
  };
  const Case cases[] = {
      {"A.B.XLS", ".TXT", "A.TXT", "A.B.TXT"},
      {"a.b.xls", ".TXT", "a.TXT", "A.B.TXT"},
      {"results", ".XLS", "results.XLS", "RESULTS.XLS"},
      {"", ".QXW", ".QXW", ".QXW"},
      // A folder's period is not the name's.
      {"C:\\x.y\\data.xls", ".TXT", "C:\\x.y\\data.TXT", "C:\\X.Y\\DATA.TXT"},
      {"C:\\x.y\\data", ".TXT", "C:\\x.y\\data.TXT", "C:\\X.Y\\DATA.TXT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mRenameForTypeExplorer(c.name, c.extension), c.explorer) << c.name;
    EXPECT_EQ(mRenameForTypeOlder(c.name, c.extension), c.older) << c.name;
  }
}

TEST(FileDialogButtons, OnlyNativeTypesAndProjectsKeepTheDescription) {
  for (UINT4 type : {FILE_QXW, FILE_QXT, FILE_QXW_PRE12, FILE_QXJ}) EXPECT_TRUE(mTypeKeepsDescription(type)) << type;
  for (UINT4 type : {FILE_TEXT, FILE_QXW_R10, FILE_UNKNOWN}) EXPECT_FALSE(mTypeKeepsDescription(type)) << type;
}

// Description and Options without a name ask for a file first and do nothing more.
TEST(FileDialogButtons, ButtonsWithoutANameAskForAFile) {
  qvxtest::PromptRecorder prompts;
  mShowTypedFileDescription(nullptr, "");
  EXPECT_FALSE(mRunOpenOptions(nullptr, "", 0, FILE_TEXT, ""));
  mRunSaveOptions(nullptr, "", FILE_TEXT, "");
  ASSERT_EQ(prompts.count(), 3u);
  for (const qvxtest::Prompt& prompt : prompts.prompts())
    EXPECT_EQ(prompt.text, "Options depend on the type of file you select. Please select a file first.");
}

}  // namespace
