// The program's folder and the names built in it and in the temporary folder.
#include "files/ui/ProgramFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace program_folder_test {

TEST(ProgramFolder, FolderAndNamesInIt) {
  char folder[MAX_PATH + 1] = {};
  INT4 length = -1;
  mGetProgramFolder(folder, length);
  ASSERT_GT(length, 0);
  EXPECT_EQ(length, static_cast<INT4>(std::strlen(folder)));
  EXPECT_EQ(folder[length - 1], '\\');
  // The test program itself lies in the program's folder.
  EXPECT_EQ(mFileExists((std::string(folder) + "files_ui_tests.exe").c_str()), 1);
  // Only the file name and extension are kept of the name given.
  EXPECT_EQ(mMakeProgramDirPath("C:\\elsewhere\\QXS12FF.DES"), std::string(folder) + "QXS12FF.DES");
  EXPECT_EQ(mMakeProgramDirPath("plain.txt"), std::string(folder) + "plain.txt");
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH + 1, temp);
  EXPECT_EQ(mMakeTempDirPath("D:/a/b/sheet.QXW"), std::string(temp) + "sheet.QXW");
  EXPECT_EQ(mMakeTempDirPath("C:name.dat"), std::string(temp) + "name.dat");
}

TEST(ProgramFolder, FileExists) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH + 1, temp);
  const std::string path = std::string(temp) + "pf_exists.txt";
  DeleteFileA(path.c_str());
  EXPECT_EQ(mFileExists(path.c_str()), 0);
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_EQ(mFileExists(path.c_str()), 1);
  DeleteFileA(path.c_str());
  EXPECT_EQ(mFileExists(temp), 0);  // a folder is no file to read
  EXPECT_EQ(mFileExists(""), 0);
  EXPECT_EQ(mFileExists(nullptr), 0);
}

}  // namespace program_folder_test
