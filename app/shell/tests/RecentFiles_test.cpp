// The recent-file list: paths added at the head, case-different paths counting as
// one, the menu text with "&" doubled, the page's load and its writing at exit, and
// a commit that keeps the files opened since the load.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "qvxbase.h"
#include "shell/RecentFiles.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

// Reads the key from the file on its own, not through the store, so a test sees what was really
// written. The "(absent)" default tells a missing key from one that is present with an empty
// value.
std::string Profile(const std::string& file, const char* key) {
  char text[300] = {};
  GetPrivateProfileStringA("RecentFileList", key, "(absent)", text, sizeof text, file.c_str());
  return text;
}

class RecentFilesTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    file_ = std::string(folder) + "qvx_recent_files_test.ini";
  }
  // SetUp only builds a name, so a test that never calls Store leaves store_ null and has no file
  // to remove.
  void TearDown() override {
    if (store_) mPREF_Terminate(store_);
    std::remove(file_.c_str());
  }

  // A store on a new file holding the text.
  MHANDLE Store(const std::string& text) {
    if (store_) mPREF_Terminate(store_);
    std::remove(file_.c_str());
    // A fresh name for each call: the last four characters (".ini") are cut and the counter is
    // appended, so "test.ini" becomes "test1.ini" and a second call gives "test12.ini", as the
    // earlier digit stays.
    file_ = file_.substr(0, file_.size() - 4) + std::to_string(++files_) + ".ini";
    // Binary mode keeps the "\r\n" pairs as given, and the temporary stream closes at the end of
    // the statement, so the text is in the file before the store opens it.
    std::ofstream(file_, std::ios::binary) << text;
    store_ = mPREF_Initialize(GetModuleHandleA(nullptr), file_.c_str());
    return store_;
  }

  static void Add(const std::string& path) { mRecentFileAdd(path.c_str(), static_cast<INT4>(path.size())); }
  static std::vector<std::string> Slots() {
    std::vector<std::string> slots;
    // Each path is copied into a string at once. An empty slot must come back as "" here, since a
    // null pointer could not make a string.
    for (INT4 i = 0; i < mPrefGetRecentFileCount(); ++i) slots.push_back(mPrefGetRecentFile(i, nullptr, 1));
    return slots;
  }

  std::string file_;
  MHANDLE store_ = nullptr;
  int files_ = 0;
};

TEST_F(RecentFilesTest, AddedPathsGoToTheHeadNewestFirst) {
  const struct {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> slots;
  } cases[] = {
      {"five different files keep the last four", {"A.QXW", "B.QXW", "C.QXW", "D.QXW", "E.QXW"},
       {"E.QXW", "D.QXW", "C.QXW", "B.QXW"}},
      {"the file in slot 2 moves to the front, the others keep their order",
       {"A.QXW", "B.QXW", "C.QXW", "D.QXW", "B.QXW"}, {"B.QXW", "D.QXW", "C.QXW", "A.QXW"}},
      {"paths differing only in case are one file, kept as last given",
       {"C:\\Data\\Sales.qxw", "X.QXW", "c:\\DATA\\SALES.QXW"}, {"c:\\DATA\\SALES.QXW", "X.QXW", "", ""}},
      {"the newest again changes nothing", {"A.QXW", "B.QXW", "B.QXW"}, {"B.QXW", "A.QXW", "", ""}},
  };
  for (const auto& c : cases) {
    // Each case needs an empty list: otherwise B.QXW and D.QXW of the second case would fill the
    // two slots the third expects empty.
    qvxtest::FreshRecordsForTest();
    for (const std::string& path : c.added) Add(path);
    EXPECT_EQ(Slots(), c.slots) << c.name;
  }
}

TEST_F(RecentFilesTest, APathIsTakenWithItsLengthAndCutTo255Characters) {
  // The first 8 characters are exactly "C:\A.QXW"; the rest of the text must not be read into the
  // path.
  mRecentFileAdd("C:\\A.QXW and more", 8);
  EXPECT_STREQ(mPrefGetRecentFile(0, nullptr, 1), "C:\\A.QXW");
  // 3 + 300 = 303 characters, of which the first 255 stay: the "C:\" and 252 of the x's.
  const std::string longPath = "C:\\" + std::string(300, 'x');
  Add(longPath);
  EXPECT_EQ(std::string(mPrefGetRecentFile(0, nullptr, 1)), longPath.substr(0, 255));
  // Slots run from 0 to 3; a number outside them gives null, unlike an empty slot, which gives "".
  EXPECT_EQ(mPrefGetRecentFile(4, nullptr, 1), nullptr);
  EXPECT_EQ(mPrefGetRecentFile(-1, nullptr, 0), nullptr);
}

TEST_F(RecentFilesTest, AnAmpersandIsDoubledForTheMenuOnly) {
  EXPECT_EQ(mHasRecentFiles(), 0);
  Add("C:\\R&D\\A&B.QXW");
  EXPECT_EQ(mHasRecentFiles(), 1);
  // With 0 as the last argument each "&" is doubled, because a menu takes a single one as the mark
  // of an access key; with 1 the path comes back as stored.
  EXPECT_STREQ(mPrefGetRecentFile(0, nullptr, 0), "C:\\R&&D\\A&&B.QXW");
  EXPECT_STREQ(mPrefGetRecentFile(0, nullptr, 1), "C:\\R&D\\A&B.QXW");
  // With a buffer the text goes there too and the buffer is the answer.
  char buffer[1024] = {};
  // This compares addresses, not text; the next check looks at the characters.
  EXPECT_EQ(mPrefGetRecentFile(0, buffer, 0), buffer);
  EXPECT_STREQ(buffer, "C:\\R&&D\\A&&B.QXW");
}

TEST_F(RecentFilesTest, LoadingKeepsAGapUntilTheNextAdditionClosesIt) {
  // FileName1 is empty and FileName3 is missing; both load as an empty slot, and FileName2 lands
  // in slot 1.
  const MHANDLE store = Store("[RecentFileList]\r\nFileName1=\r\nFileName2=B.QXW\r\nFileName4=D.QXW\r\n");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(mRecentFilePrefDriverProc(0, store, nullptr), 1);
  EXPECT_EQ(Slots(), (std::vector<std::string>{"", "B.QXW", "", "D.QXW"}));
  EXPECT_EQ(mHasRecentFiles(), 1);
  Add("E.QXW");
  // E.QXW takes the head, B.QXW stays in slot 1 and D.QXW moves up from slot 3 to slot 2, leaving
  // the free slot at the end.
  EXPECT_EQ(Slots(), (std::vector<std::string>{"E.QXW", "B.QXW", "D.QXW", ""}));
}

TEST_F(RecentFilesTest, TheListIsWrittenAtExitAndKeptByACommit) {
  const MHANDLE store = Store("[RecentFileList]\r\nFileName1=A.QXW\r\n");
  ASSERT_NE(store, nullptr);
  mRecentFilePrefDriverProc(0, store, nullptr);
  Add("B.QXW");
  // Saving preferences commits every page: the file opened since the load stays.
  EXPECT_EQ(mRecentFilePrefDriverProc(2, store, nullptr), 1);
  EXPECT_EQ(mRecentFilePrefDriverProc(1, store, nullptr), 1);
  // Had the commit gone back to the loaded list, A.QXW would still be first here.
  EXPECT_EQ(Profile(file_, "FileName1"), "B.QXW");
  EXPECT_EQ(Profile(file_, "FileName2"), "A.QXW");
  Add("C.QXW");
  EXPECT_EQ(mRecentFilePrefDriverProc(3, store, nullptr), 1);
  // Of the reasons sent in this test, 5 alone is answered with 0.
  EXPECT_EQ(mRecentFilePrefDriverProc(5, store, nullptr), 0);
  EXPECT_EQ(mRecentFilePrefDriverProc(6, store, nullptr), 1);
  mPREF_SetItemValue(store, 0, 0, nullptr);  // the file's cache to the disk
  EXPECT_EQ(Profile(file_, "FileName1"), "C.QXW");
  EXPECT_EQ(Profile(file_, "FileName2"), "B.QXW");
  EXPECT_EQ(Profile(file_, "FileName3"), "A.QXW");
  EXPECT_EQ(Profile(file_, "FileName4"), "");  // an empty slot as an empty text
}

}  // namespace
