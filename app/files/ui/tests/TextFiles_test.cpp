// Text files and file names for the statistical side.
#include "files/ui/TextFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "shell/RecentFiles.h"
#include "shell/ShellWindowServices.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

std::string TempFolder() {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return folder;
}

TEST(TextFilesTest, ReadsLinesUntilTheEnd) {
  const std::string path = TempFolder() + "qvx_text_file.txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("first line\r\nsecond\n", f);
  std::fclose(f);

  std::string name = path;
  name.resize(200, ' ');
  TextReaderHandle reader = nullptr;
  INT4 failed = -1;
  mFOpenTextFile(FSTRING{name.data(), 0}, reader, failed);  // the record's length is not read
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(failed, 0);

  std::string text(12, '#');
  INT4 status = 9, atEnd = 9;
  mFReadTextLine(reader, status, atEnd, 12, FSTRING{text.data(), 12});
  EXPECT_EQ(text, "first line  ");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(atEnd, 0);
  mFReadTextLine(reader, status, atEnd, 12, FSTRING{text.data(), 12});
  EXPECT_EQ(text, "second      ");
  mFReadTextLine(reader, status, atEnd, 12, FSTRING{text.data(), 12});
  EXPECT_EQ(atEnd, 1);
  EXPECT_EQ(text, "second      ");  // left as it was

  mFRewindTextFile(reader);
  mFReadTextLine(reader, status, atEnd, 12, FSTRING{text.data(), 12});
  EXPECT_EQ(atEnd, 0);
  EXPECT_EQ(text, "first line  ");
  mFCloseTextFile(reader);
  std::remove(path.c_str());

  std::string missing = TempFolder() + "qvx_no_such_file.txt";
  missing.resize(200, ' ');
  reader = nullptr;
  mFOpenTextFile(FSTRING{missing.data(), 200}, reader, failed);
  ASSERT_NE(reader, nullptr);  // the reader exists although the open failed
  EXPECT_EQ(failed, 1);
  mFReadTextLine(reader, status, atEnd, 12, FSTRING{text.data(), 12});
  EXPECT_EQ(atEnd, 1);
  mFCloseTextFile(reader);
}

INT4 CheckName(INT4 kind, std::string name) {
  const INT4 n = static_cast<INT4>(name.size());
  return mFCheckExecuteName(kind, FSTRING{name.data(), n}, n);
}

TEST(TextFilesTest, ExecuteNameWithMacroExtensionAsks) {
  qvxtest::PromptRecorder boxes;
  boxes.Answer(IDYES);
  EXPECT_EQ(CheckName(3, "C:\\RUN\\STEPS.MAC   "), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "The EXECUTE command is expecting a file name with the extension: .QVX and you have specified "
            "C:\\RUN\\STEPS.MAC.  Do you wish to continue anyway?  ");
  EXPECT_EQ(boxes.last().style & (MB_YESNO | MB_DEFBUTTON2), static_cast<UINT4>(MB_YESNO | MB_DEFBUTTON2));
  boxes.Answer(IDNO);
  EXPECT_EQ(CheckName(3, "steps.mac"), 1);
  EXPECT_EQ(boxes.count(), 2u);

  EXPECT_EQ(CheckName(2, "steps.mac"), 0);
  EXPECT_EQ(CheckName(3, "steps"), 0);
  EXPECT_EQ(CheckName(3, "steps.qvx"), 0);
  EXPECT_EQ(CheckName(3, "C:\\my.mac\\steps"), 0);  // the dot of a folder is no extension
  EXPECT_EQ(boxes.count(), 2u);
}

class WorksheetFileNameTest : public wstest::WorksheetTest {
 protected:
  void SetUp() override {
    wstest::WorksheetTest::SetUp();
    iniWas_ = mGetIniFileName();
    ini_ = TempFolder() + "qvx_text_files.ini";
    std::remove(ini_.c_str());
    mSetIniFileName(ini_.c_str());
    char folder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, folder);
    folderWas_ = folder;
    Open();
  }
  void TearDown() override {
    SetCurrentDirectoryA(folderWas_.c_str());
    mSetIniFileName(iniWas_.c_str());
    std::remove(ini_.c_str());
    wstest::WorksheetTest::TearDown();
  }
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
  std::string ini_, iniWas_, folderWas_;
};

TEST_F(WorksheetFileNameTest, LotusNameTakesTheExtensionOfThePreference) {
  WritePrivateProfileStringA("General", "Lotus Extension", "2", ini_.c_str());
  Buffer("SALES.XLS");
  mFSetWorksheetFileName(0, 1);
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "SALES.WRK");
  EXPECT_EQ(std::string(mGetCurrentWorksheetFileName()), Here() + "SALES.WRK");
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 7);
  EXPECT_EQ(std::string(mPrefGetRecentFile(0, nullptr, 1)), Here() + "SALES.WRK");
}

TEST_F(WorksheetFileNameTest, EmptyBufferAndNoFileNameGivesQuorvex) {
  mSetCurrentWorksheetFileName("");
  Buffer("");
  mFSetWorksheetFileName(0, 0);
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "QUORVEX.QXW");
  EXPECT_EQ(std::string(mGetCurrentWorksheetFileName()), Here() + "QUORVEX.QXW");
  EXPECT_EQ(mGetCurrentWorksheetFileType(), 1);
}

TEST_F(WorksheetFileNameTest, KindsPathsAndTheRootFolder) {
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

  mFSetWorksheetFileName(1, 0);
  EXPECT_STREQ(mGetCurrentWorksheetFileName(), "");
}

}  // namespace
