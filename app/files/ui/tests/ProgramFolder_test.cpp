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

TEST(ProgramFolder, FindFileOnPath) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH + 1, temp);
  const std::string folder = std::string(temp) + "pf_path_dir";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string target = folder + "\\pf_on_path.txt";
  { const HANDLE f = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f); }
  char saved[32768] = {};
  const DWORD had = GetEnvironmentVariableA("PATH", saved, sizeof saved);
  SetEnvironmentVariableA("PATH", (folder + ";" + std::string(saved, had)).c_str());

  // Found in a folder of PATH: the buffer receives the full path.
  char buffer[260] = "pf_on_path.txt";
  EXPECT_EQ(mFindFileOnPath(buffer, sizeof buffer), 1);
  char full[MAX_PATH] = {};
  GetFullPathNameA(target.c_str(), MAX_PATH, full, nullptr);
  EXPECT_STRCASEEQ(buffer, full);
  // Found in the program's folder.
  char program[260] = "files_ui_tests.exe";
  EXPECT_EQ(mFindFileOnPath(program, sizeof program), 1);
  EXPECT_NE(std::string(program).find('\\'), std::string::npos);
  // Not found, or a full path longer than the room: the buffer is left alone.
  char absent[260] = "pf_nowhere_at_all.txt";
  EXPECT_EQ(mFindFileOnPath(absent, sizeof absent), 0);
  EXPECT_STREQ(absent, "pf_nowhere_at_all.txt");
  char tight[16] = "pf_on_path.txt";
  EXPECT_EQ(mFindFileOnPath(tight, sizeof tight), 0);
  EXPECT_STREQ(tight, "pf_on_path.txt");
  char empty[4] = "";
  EXPECT_EQ(mFindFileOnPath(empty, sizeof empty), 0);

  SetEnvironmentVariableA("PATH", std::string(saved, had).c_str());
  DeleteFileA(target.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(ProgramFolder, CanCreateStorageIn) {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH + 1, temp);
  // The trial file lies in the temporary folder whatever folder the name gives, and
  // is gone afterwards.
  const std::string trial = std::string(temp) + "pf_trial.QXW";
  DeleteFileA(trial.c_str());
  EXPECT_EQ(mCanCreateStorageIn("Z:\\no\\such\\folder\\pf_trial.QXW"), 1);
  EXPECT_EQ(GetFileAttributesA(trial.c_str()), INVALID_FILE_ATTRIBUTES);
  // A file of that name already there counts as yes, and is left as it was.
  { const HANDLE f = CreateFileA(trial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD wrote = 0;
    WriteFile(f, "keep", 4, &wrote, nullptr);
    CloseHandle(f); }
  EXPECT_EQ(mCanCreateStorageIn("pf_trial.QXW"), 1);
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  ASSERT_TRUE(GetFileAttributesExA(trial.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.nFileSizeLow, 4u);
  DeleteFileA(trial.c_str());
  // No name, or one no file can have.
  EXPECT_EQ(mCanCreateStorageIn(""), 0);
  EXPECT_EQ(mCanCreateStorageIn(nullptr), 0);
  EXPECT_EQ(mCanCreateStorageIn("bad|name?.QXW"), 0);
}

}  // namespace program_folder_test
