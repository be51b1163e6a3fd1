// The file services of the statistical side: the catalogue names, temporary files,
// the test of a file name and the path in the program's macro folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "interp/FileServices.h"
#include "interp/SessionFiles.h"
#include "qvxservice.h"

namespace file_services_test {

FSTRING Field(std::string& text) { return FSTRING{text.data(), static_cast<INT4>(text.size())}; }

std::string TempFolder() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return folder;
}

TEST(FileServices, CatalogueNamesArePaddedToTheField) {
  std::string field(20, 'x');
  INT4 length = 0;
  mFGetFFCatalogName(Field(field), length);
  EXPECT_EQ(field, "QXS12FF.DES         ");
  EXPECT_EQ(length, 11);
  mFGetPBCatalogName(Field(field), length);
  EXPECT_EQ(field, "QXS12PB.DES         ");
  EXPECT_EQ(length, 11);
}

// Each call makes a new, empty file of its own; the delete removes it, and a
// failed delete is ignored. A field too short for the name gets nothing.
TEST(FileServices, TemporaryFilesAreNewEmptyAndDeleted) {
  std::string first(260, ' '), second(260, ' ');
  ASSERT_EQ(mFGetTempFileName(Field(first)), 0);
  ASSERT_EQ(mFGetTempFileName(Field(second)), 0);
  const std::string a = first.substr(0, first.find_last_not_of(' ') + 1);
  const std::string b = second.substr(0, second.find_last_not_of(' ') + 1);
  EXPECT_NE(a, b);
  for (const std::string& name : {a, b}) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data)) << name;
    EXPECT_EQ(data.nFileSizeLow, 0u) << name;
    EXPECT_EQ(name.substr(name.find_last_of('\\') + 1, 3), "qvx") << name;
  }
  mFDeleteFile(Field(first));
  EXPECT_EQ(GetFileAttributesA(a.c_str()), INVALID_FILE_ATTRIBUTES);
  mFDeleteFile(Field(first));  // gone already: nothing happens
  mFDeleteFile(Field(second));
  std::string tiny(3, '-');
  EXPECT_EQ(mFGetTempFileName(Field(tiny)), 1);
  EXPECT_EQ(tiny, "---");
}

TEST(FileServices, UsableFileNames) {
  const std::string folder = TempFolder();
  const std::string longMissing = folder + std::string(200 - folder.size(), 'n');
  const std::string longNoFolder = folder + "no_such_folder_here\\" + std::string(200 - folder.size() - 20, 'n');
  const struct {
    std::string name;
    INT4 usable;
  } cases[] = {
      {"data.txt", 1},
      {"C:\\data\\x.txt   ", 1},
      {"a<b.txt", 0},
      {"a|b", 0},
      {"what?.txt", 0},
      {"x:y.txt", 1},     // a drive-relative name
      {"ab:c.txt", 0},
      {"tab\there", 0},
      {"", 0},
      {"     ", 0},
      {longMissing, 1},   // 200 characters: the file is missing, its folder exists
      {longNoFolder, 0},  // 200 characters in a folder that does not exist
  };
  for (const auto& c : cases) {
    std::string field = c.name;
    EXPECT_EQ(mFIsValidFileName(Field(field)), c.usable) << "[" << c.name << "] " << c.name.size();
  }
}

// Folder, "MACROS\" and name must fit the 260-character file-name buffer and the
// field; otherwise the length is 0 and the field keeps the name.
TEST(FileServices, MacroFolderPath) {
  struct Folder final : ProgramFolder {
    std::string folder;
    std::string programFolder() override { return folder; }
  } program;
  ServiceOverride<ProgramFolder> installed(mProgramFolder, mSetProgramFolder, program);
  const std::string name25(25, 'm');
  const struct {
    size_t folderLength, field;
    INT4 length;  // expected
  } cases[] = {
      {40, 260, 40 + 7 + 25},
      {228, 260, 260},  // exactly the buffer
      {229, 260, 0},    // one over
      {40, 60, 0},      // the field cannot hold it
  };
  for (const auto& c : cases) {
    program.folder = "C:\\" + std::string(c.folderLength - 4, 'f') + "\\";
    std::string field = name25;
    field.resize(c.field, ' ');
    INT4 length = 25;
    mFMacroFilePath(Field(field), length);
    EXPECT_EQ(length, c.length) << c.folderLength << " " << c.field;
    const std::string expected = c.length > 0 ? program.folder + "MACROS\\" + name25 : name25;
    EXPECT_EQ(field.substr(0, field.find_last_not_of(' ') + 1), expected) << c.folderLength;
  }
}

}  // namespace file_services_test
