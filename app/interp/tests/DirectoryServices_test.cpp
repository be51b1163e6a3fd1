// The folder tests and the program lookup of the operating-system commands.
#include "interp/DirectoryServices.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

namespace directory_services_test {

TEST(DirectoryServices, FolderTests) {
  CreateDirectoryA("dsv_folder", nullptr);
  { std::ofstream("dsv_folder\\file.txt") << "x"; }
  const struct {
    const char* path;
    INT4 isFolder, isFolderPath;
  } cases[] = {
      {"dsv_folder", 1, 1},          {"dsv_folder\\", 1, 1},   {"dsv_folder/", 1, 1},
      {"dsv_folder\\file.txt", 0, 0}, {"dsv_none", 0, 0},      {"dsv_fold*", 0, 0},
      {"dsv_folder?", 0, 0},         {"C:\\", 1, 1},           {"C:/", 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mIsFolder(c.path), c.isFolder) << c.path;
    EXPECT_EQ(mIsFolderPath(c.path), c.isFolderPath) << c.path;
  }
  EXPECT_EQ(mDriveExists("C:"), 1);
  EXPECT_EQ(mDriveExists("C:\\data"), 1);
  EXPECT_EQ(mDriveExists("Q:"), 0);
  // A text without a drive stands for the current one.
  EXPECT_EQ(mDriveExists("data"), 1);
  DeleteFileA("dsv_folder\\file.txt");
  RemoveDirectoryA("dsv_folder");
}

TEST(DirectoryServices, ProgramOfASystemCommandLine) {
  CreateDirectoryA("dsv_bin", nullptr);
  { std::ofstream("dsv_bin\\tool.bat") << "x"; }
  { std::ofstream("dsv_bin\\both.com") << "x"; }
  { std::ofstream("dsv_bin\\both.bat") << "x"; }
  { std::ofstream("dsv_here.exe") << "x"; }
  const struct {
    const char* line;
    INT4 found;
    const char* text;
  } cases[] = {
      // Nothing named, or only the end mark: no program, an empty text.
      {"SYSTEM", 0, ""},
      {"SYSTEM   ", 0, ""},
      {"SYSTEM .", 0, ""},
      // The extensions in their order: .exe, .com, .bat.
      {"SYSTEM dsv_bin\\tool a b", 1, "dsv_bin\\tool.bat a b"},
      {"SYSTEM dsv_bin\\both", 1, "dsv_bin\\both.com"},
      {"  SYSTEM   dsv_here x", 1, "dsv_here.exe x"},
      // A word with an extension is searched as it is.
      {"SYSTEM dsv_here.exe", 1, "dsv_here.exe"},
      {"SYSTEM dsv_here.bat", 0, "SYSTEM dsv_here.bat"},
      {"SYSTEM dsv_bin\\none x", 0, "SYSTEM dsv_bin\\none x"},
  };
  for (const auto& c : cases) {
    std::string text = c.line;
    EXPECT_EQ(mResolveProgram(text), c.found) << c.line;
    EXPECT_EQ(text, c.text) << c.line;
  }
  for (const char* f : {"dsv_bin\\tool.bat", "dsv_bin\\both.com", "dsv_bin\\both.bat", "dsv_here.exe"}) DeleteFileA(f);
  RemoveDirectoryA("dsv_bin");
}

}  // namespace directory_services_test
