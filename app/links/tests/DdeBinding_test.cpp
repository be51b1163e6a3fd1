// The program's binding of the DDE link manager: loading on demand, a missing
// library or export, the forwarding functions' own steps and the translation of the
// manager's error codes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "interp/RunTimeErrors.h"
#include "links/DdeBinding.h"
#include "links/DdePrefs.h"
#include "links/LinkOwners.h"
#include "qvxservice.h"
#include "test_support.h"

namespace dde_binding_test {

// The library looked for at a path of the test's choosing.
class LibraryAt : public DdeLibraryLocation {
 public:
  explicit LibraryAt(std::string path) : path_(std::move(path)) {}
  std::string path() override { return path_; }

 private:
  std::string path_;
};

std::string TestFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// Starts and ends each test unbound, with the preferences as the program starts.
class DdeBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDdeResetBinding();
    mDdePrefsState() = DDEPREFS{};
    mClearRunTimeErrors();
  }
  void TearDown() override {
    mDdeResetBinding();
    mDdePrefsState() = DDEPREFS{};
    mLinkOwnerTable().entries.clear();
  }
};

TEST_F(DdeBindingTest, AbsentLibraryShowsTheLoadersMessageOncePerAttemptAndEveryEntryAnswersZero) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  LibraryAt absent(std::string(temp) + "no-such-folder\\QVXLINK.DLL");
  ServiceOverride<DdeLibraryLocation> location(mDdeLibraryLocation, mSetDdeLibraryLocation, absent);
  qvxtest::PromptRecorder prompts;

  EXPECT_EQ(mDdeEnsureLoaded(), 0);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("QVXLINK.DLL"), std::string::npos);
  EXPECT_NE(prompts.last().text.find("Due to this error, QUORVEX cannot perform DDE operations."), std::string::npos);
  EXPECT_EQ(DMGR_LookupLink(nullptr, "Excel", "Sheet1", "R1C1"), nullptr);
  EXPECT_EQ(DMGR_LockLink(nullptr), nullptr);
  EXPECT_EQ(DMGR_GetLastError(), 0);
  EXPECT_EQ(mDdeErrorToRunTimeError(), 0);
  EXPECT_EQ(prompts.count(), 5u);  // one per attempt
  EXPECT_FALSE(mDdeIsLoaded());
}

TEST_F(DdeBindingTest, MissingExportShowsNothingAndIsTriedAgain) {
  LibraryAt noExports(TestFolder() + "qvxbase.dll");  // loads, but holds none of the names
  ServiceOverride<DdeLibraryLocation> location(mDdeLibraryLocation, mSetDdeLibraryLocation, noExports);
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mDdeLoadManager(), 0);
  EXPECT_EQ(mDdeLoadManager(), 0);
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_FALSE(mDdeIsLoaded());
  EXPECT_EQ(mDdeBindingState().module, nullptr);  // released before the next attempt
  EXPECT_EQ(mDdeBindingState().entries[0], nullptr);
}

TEST_F(DdeBindingTest, BindsTheLibraryBesideTheProgramOnce) {
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mDdeEnsureLoaded(), 1);
  EXPECT_TRUE(mDdeIsLoaded());
  EXPECT_NE(mDdeGetManager(), nullptr);
  const MMODULE module = mDdeBindingState().module;
  EXPECT_EQ(mDdeEnsureLoaded(), 1);
  EXPECT_EQ(mDdeBindingState().module, module);
  for (void* entry : mDdeBindingState().entries) EXPECT_NE(entry, nullptr);
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(DdeBindingTest, ManagerErrorsBecomeRunTimeErrors) {
  const struct {
    INT4 manager, runTime;
  } cases[] = {{0, 0}, {1, 1}, {2, 16}, {3, 16}, {4, 8}, {5, 20}, {6, 17}, {7, 18}, {8, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(mDdeRunTimeErrorOf(c.manager), c.runTime) << c.manager;
  // Through the library: freezing a link that is not open leaves error 6.
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  EXPECT_EQ(DMGR_FreezeLink(mDdeGetManager(), "EXCEL", "SHEET1", "R1C1"), 0);
  EXPECT_EQ(mDdeErrorToRunTimeError(), 17);
}

// A request to the program's own service while external requests are ignored is
// refused with run-time error 22 before it reaches the library; with the preference
// 0 it goes through. Either way no owner entry stays behind.
TEST_F(DdeBindingTest, OwnServiceRuleAndNoOwnerEntryLeftAfterARequest) {
  qvxtest::PromptRecorder prompts;
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  DMGR_FreezeLink(mDdeGetManager(), "EXCEL", "SHEET1", "R1C1");  // leaves error 6 in the library
  auto userFn = [](INT4, const char*, const char*, const char*, INT4*, INT4*, INT4*, INT4*, INT4, CELLDATA*,
                   INT4) -> INT4 { return 1; };

  mGetDdePrefs()->ExternalRequestDDELinkOpt = 1;
  EXPECT_EQ(DMGR_RequestExternalData(mDdeGetManager(), "quorvex", "System", "Topics", 1, 1, 1, 1, 0, userFn), 0);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("'Ignore extenal requests'"), std::string::npos);
  EXPECT_EQ(DMGR_GetLastError(), 6);  // the library was not reached
  EXPECT_EQ(mFindLinkOwner("quorvex", "System", "Topics"), nullptr);

  // Through to the library: the program's own server answers its System topic.
  mGetDdePrefs()->ExternalRequestDDELinkOpt = 0;
  prompts.clear();
  EXPECT_EQ(DMGR_RequestExternalData(mDdeGetManager(), "quorvex", "System", "Topics", 1, 1, 1, 1, 0, userFn), 1);
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_EQ(mFindLinkOwner("quorvex", "System", "Topics"), nullptr);
  EXPECT_EQ(mGetRunTimeErrorCount(), 0);
}

TEST_F(DdeBindingTest, LinkFormatIsRegisteredUnderItsName) {
  mDdeRegisterFormat();
  EXPECT_EQ(mDdeLinkFormat(), RegisterClipboardFormatA("Link"));
  EXPECT_NE(mDdeLinkFormat(), 0u);
}

TEST_F(DdeBindingTest, PreferencesStartAtZeroWithEmptyTexts) {
  const DDEPREFS* prefs = mGetDdePrefs();
  EXPECT_EQ(prefs->ExternalDataDDELinkOpt, 0);
  EXPECT_EQ(prefs->ExternalRequestDDELinkOpt, 0);
  EXPECT_EQ(prefs->DefPriority, 0);
  EXPECT_EQ(prefs->IsLinkNameCaseChecked, 0);
  EXPECT_EQ(prefs->StripExcelTopicPath, 0);
  EXPECT_STREQ(prefs->MissingValueToClients, "");
  EXPECT_STREQ(prefs->MissingValueFromServers, "");
}

}  // namespace dde_binding_test
