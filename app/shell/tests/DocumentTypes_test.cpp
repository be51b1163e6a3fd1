// The document types' registry entries, written once per release, and the browser
// found through the ".htm" class, under a scratch key that stands for the classes
// root.
#include "shell/DocumentTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The functions tested take their root key as an argument, which lets a test hand them this one.
// Both suite names below are aliases of this class, so each of their tests starts from an empty
// key.
class ScratchRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    // A run that was stopped early may have left the key behind. The result is ignored because the
    // key is normally missing.
    RegDeleteTreeA(HKEY_CURRENT_USER, kScratch);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kScratch, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    // The handle is closed first, since Windows only marks a key for deletion while a handle to it
    // is open.
    RegCloseKey(root_);
    RegDeleteTreeA(HKEY_CURRENT_USER, kScratch);
  }
  // The default value of a key below the root; "<none>" when there is no key.
  std::string Value(const std::string& key) const {
    char value[600] = {0};
    LONG size = sizeof value;
    if (RegQueryValueA(root_, key.c_str(), value, &size) != ERROR_SUCCESS) return "<none>";
    return value;
  }
  void Set(const std::string& key, const std::string& value) {
    // RegSetValueA creates missing keys along the path, so a nested command key can be set in one
    // call.
    ASSERT_EQ(RegSetValueA(root_, key.c_str(), REG_SZ, value.c_str(), static_cast<DWORD>(value.size())), ERROR_SUCCESS);
  }
  static constexpr const char* kScratch = "Software\\QuorvexTests\\Classes";
  HKEY root_ = nullptr;
};

using DocumentTypesTest = ScratchRoot;

TEST_F(DocumentTypesTest, AFirstStartWritesEveryKeyWithQuotedCommands) {
  // The blanks in this path make the quotes necessary: unquoted, the command could be split after
  // "C:\Program".
  const std::string program = "C:\\Program Files\\Quorvex 12\\qvxapp.exe";
  ASSERT_EQ(mRegisterDocumentTypesUnder(root_, program), 1);
  EXPECT_EQ(Value("Quorvex.Application"), "Release 12");
  const std::string open = "\"C:\\Program Files\\Quorvex 12\\qvxapp.exe\" \"%1\"";
  const std::string print = "\"C:\\Program Files\\Quorvex 12\\qvxapp.exe\" /p \"%1\"";
  const struct {
    const char* extension;
    const char* type;
    std::string print;
    const char* icon;
  } types[] = {
      {"qxg", "Quorvex Graph", print, ",9"},
      {"qxn", "Quorvex Journal", "NOTEPAD.EXE /p \"%1\"", ",8"},
      {"qxt", "Quorvex Portable Worksheet", print, ",7"},
      {"qxw", "Quorvex Worksheet", print, ",7"},
      {"qxj", "Quorvex Project", "<none>", ",7"},
  };
  for (const auto& t : types) {
    SCOPED_TRACE(t.extension);
    const std::string key = std::string("Quorvex.") + t.extension;
    EXPECT_EQ(Value(std::string(".") + t.extension), key);
    EXPECT_EQ(Value(key), t.type);
    EXPECT_EQ(Value(key + "\\shell\\open\\command"), open);
    EXPECT_EQ(Value(key + "\\shell\\print\\command"), t.print);
    EXPECT_EQ(Value(key + "\\DefaultIcon"), program + t.icon);
  }
}

TEST_F(DocumentTypesTest, ThisReleaseInAnyCaseWritesNothing) {
  // The whole text is compared without regard to case, so "Release 12a" counts as another release
  // and is registered again.
  const struct {
    const char* stored;
    INT4 registered;
  } cases[] = {{"Release 12", 0}, {"release 12", 0}, {"RELEASE 12", 0}, {"Release 11", 1}, {"Release 12a", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // A null subkey empties root_ but keeps the key itself, so the handle stays usable for the
    // next case.
    RegDeleteTreeA(root_, nullptr);
    Set("Quorvex.Application", c.stored);
    EXPECT_EQ(mRegisterDocumentTypesUnder(root_, "C:\\Q\\qvxapp.exe"), c.registered);
    EXPECT_EQ(Value(".qxw"), c.registered ? "Quorvex.qxw" : "<none>");
    EXPECT_EQ(Value("Quorvex.Application"), c.registered ? "Release 12" : c.stored);
  }
}

using WebBrowserTest = ScratchRoot;

TEST(BrowserPath, TheProgramPathOfABrowserCommand) {
  // The path ends after ".exe" and loses its quotes; without such an ending the trimmed text is
  // kept whole. %SystemDrive% becomes "D:", the drive of the Windows folder passed in.
  const struct {
    const char* command;
    const char* path;
  } cases[] = {
      {"\"C:\\Program Files\\Web Browser\\browse.exe\" -nohome \"%1\"", "C:\\Program Files\\Web Browser\\browse.exe"},
      {"C:\\WEB\\BROWSE.EXE %1", "C:\\WEB\\BROWSE.EXE"},
      // The lower-case ending is looked for first.
      {"C:\\A\\FIRST.EXE C:\\B\\second.exe", "C:\\A\\FIRST.EXE C:\\B\\second.exe"},
      {"%SystemDrive%\\Web\\look.exe -x", "D:\\Web\\look.exe"},
      {"   plain browser   ", "plain browser"},
      {"\"\"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(mBrowserPathFromCommand(c.command, "D:\\WINDOWS"), c.path) << c.command;
}

TEST_F(WebBrowserTest, TheHtmClassNamesTheBrowserWhoseFileMustExist) {
  // The test program's own file is sure to exist, so it can play the browser.
  char self[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  char buffer[512];

  // The buffer is not initialised, so the empty string checked next must come from the call.
  EXPECT_EQ(mFindWebBrowserUnder(root_, buffer, sizeof buffer), 0);  // no ".htm" class
  EXPECT_STREQ(buffer, "");

  Set(".htm", "QvxTestPage");
  EXPECT_EQ(mFindWebBrowserUnder(root_, buffer, sizeof buffer), 0);  // a class without a command
  Set("QvxTestPage\\shell\\open\\command", std::string("\"") + self + "\" -new \"%1\"");
  EXPECT_EQ(mFindWebBrowserUnder(root_, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, self);

  Set("QvxTestPage\\shell\\open\\command", "\"C:\\no such folder\\gone.exe\" %1");
  // A result of 0 does not mean an empty buffer; callers have to go by the result.
  EXPECT_EQ(mFindWebBrowserUnder(root_, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "C:\\no such folder\\gone.exe");  // the text stays either way
}

}  // namespace
