// The current worksheet's file name set from the command's file name: the kinds and
// their extensions, the Lotus extension of the preference in the program's
// initialisation file, and the recent-files list the name joins.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/ui/TextFiles.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "shell/RecentFiles.h"
#include "shell/ShellWindowServices.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

// GetTempPathA ends the path with a backslash, so a file name can be appended directly.
std::string TempFolder() {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return folder;
}

class WorksheetFileNameTest : public wstest::WorksheetTest {
 protected:
  void SetUp() override {
    wstest::WorksheetTest::SetUp();
    ini_ = TempFolder() + "qvx_text_files.ini";
    // A file left by an interrupted run would carry its preferences into this test, so it goes
    // before the name is handed over.
    std::remove(ini_.c_str());
    mSetIniFileName(ini_.c_str());
    // The current folder belongs to the whole process and one test moves to C:\, so it is kept
    // here for TearDown to restore.
    char folder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, folder);
    folderWas_ = folder;
    Open();
  }
  void TearDown() override {
    SetCurrentDirectoryA(folderWas_.c_str());
    std::remove(ini_.c_str());
    wstest::WorksheetTest::TearDown();
  }
  // An empty name skips SETFNM and only zeroes the length; the characters of an earlier name are
  // not cleared.
  static void Buffer(std::string name) {
    const INT4 n = static_cast<INT4>(name.size());
    if (n > 0) SETFNM(FSTRING{name.data(), n}, n, n);
    else mParsedCommand().FileNameLength = 0;
  }
  static std::string Here() {
    char folder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::string f = folder;
    if (f.back() != '\\') f += '\\';
    return f;
  }
  std::string ini_, folderWas_;
};

TEST_F(WorksheetFileNameTest, LotusNameTakesTheExtensionOfThePreference) {
  WritePrivateProfileStringA("General", "Lotus Extension", "2", ini_.c_str());
  // Kind 1 replaces even an extension that was given: with preference 2, SALES.XLS becomes
  // SALES.WRK.
  Buffer("SALES.XLS");
  mFSetWorksheetFileName(0, 1);
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "SALES.WRK");
  EXPECT_EQ(std::string(mGetCurrentWorksheetFileName()), Here() + "SALES.WRK");
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 7);
  EXPECT_EQ(std::string(mPrefGetRecentFile(0, nullptr, 1)), Here() + "SALES.WRK");
}

TEST_F(WorksheetFileNameTest, EmptyBufferAndNoFileNameGivesQuorvex) {
  // Both the worksheet's own name and the command's are emptied, which leaves only the default
  // name.
  mSetCurrentWorksheetFileName("");
  Buffer("");
  mFSetWorksheetFileName(0, 0);
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "QUORVEX.QXW");
  EXPECT_EQ(std::string(mGetCurrentWorksheetFileName()), Here() + "QUORVEX.QXW");
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 1);
}

TEST_F(WorksheetFileNameTest, KindsPathsAndTheRootFolder) {
  // A name with its own folder keeps it; the current folder is not put in front.
  Buffer("D:\\DATA\\PORT");
  mFSetWorksheetFileName(0, 2);
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "PORT.QXT");
  EXPECT_STREQ(mGetCurrentWorksheetFileName(), "D:\\DATA\\PORT.QXT");
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 4);

  Buffer("KEEP.DAT");
  mFSetWorksheetFileName(0, 4);
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "KEEP.DAT");  // an extension given stays
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 2);

  ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
  Buffer("ROOTED");
  mFSetWorksheetFileName(0, 3);
  EXPECT_STREQ(mGetCurrentWorksheetFileName(), "C:\\ROOTED.QXW");  // one separator
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 3);

  // The buffer still holds ROOTED, yet a first argument of 1 empties the worksheet's file name.
  mFSetWorksheetFileName(1, 0);
  EXPECT_STREQ(mGetCurrentWorksheetFileName(), "");
}

}  // namespace
