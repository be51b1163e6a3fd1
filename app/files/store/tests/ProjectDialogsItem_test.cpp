// The project's dialog settings item: the file into the stream and back, longer
// than one piece, the old settings file deleted, a bare name put in the temporary
// folder, and a file that cannot be written.
#include "files/store/ProjectDialogsItem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <windows.h>

namespace projectdialogsitem_test {

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ProjectDialogsItem, TheSettingsFileGoesIntoTheStreamAndComesBack) {
  std::vector<uint8_t> settings(1600 + 7 + 1500);  // longer than one piece of 1024 bytes
  for (size_t i = 0; i < settings.size(); ++i) settings[i] = static_cast<uint8_t>(i * 7);
  {
    std::ofstream out("MDLGold.tmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(settings.data()), static_cast<std::streamsize>(settings.size()));
  }
  std::vector<uint8_t> stream;
  ASSERT_TRUE(mSaveProjectDialogs("MDLGold.tmp", stream));
  EXPECT_EQ(stream, settings);
  const std::string path = mOpenProjectDialogs("MDLGold.tmp", "MDLGproj.tmp", stream);
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path, "MDLGproj.tmp");  // put in the temporary folder
  EXPECT_EQ(path.substr(path.size() - 12), "MDLGproj.tmp");
  EXPECT_EQ(Bytes(path), settings);
  EXPECT_FALSE(std::ifstream("MDLGold.tmp").good());  // the run's old file is gone
  std::remove(path.c_str());
}

TEST(ProjectDialogsItem, NoFileGivesNoStreamAndAnUnwritablePathNoSettings) {
  std::vector<uint8_t> stream = {1, 2};
  EXPECT_FALSE(mSaveProjectDialogs("", stream));
  EXPECT_TRUE(stream.empty());
  EXPECT_FALSE(mSaveProjectDialogs("no such settings.tmp", stream));
  EXPECT_EQ(mOpenProjectDialogs("", "MDLG<bad>.tmp", {1, 2, 3}), "");  // no such file name can be made
  EXPECT_EQ(mOpenProjectDialogs("", "C:\\Temp\\", {1, 2, 3}), "");   // no name at all
}

// A remembered name with a folder (a damaged or foreign project) is written in the
// temporary folder under its last part; the old settings file stays when the new
// one cannot be written.
TEST(ProjectDialogsItem, OnlyTheNameIsTakenAndTheOldFileGoesLast) {
  char folder[MAX_PATH + 1] = {};
  GetTempPathA(sizeof folder, folder);
  const std::string path = mOpenProjectDialogs("", "..\\..\\Windows\\MDLGfar.tmp", {7, 8});
  EXPECT_EQ(path, std::string(folder) + "MDLGfar.tmp");
  EXPECT_EQ(Bytes(path), (std::vector<uint8_t>{7, 8}));
  EXPECT_EQ(mOpenProjectDialogs(path, "MDLG<bad>.tmp", {1}), "");
  EXPECT_EQ(Bytes(path), (std::vector<uint8_t>{7, 8}));  // kept: the new one was never made
  std::remove(path.c_str());
}

}  // namespace projectdialogsitem_test
