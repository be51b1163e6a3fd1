// The description dialogs against a scripted dialog: what the editing dialog shows
// for a worksheet (saved or not) and for the project, what OK stores and Cancel
// leaves, the read-only form of a file's description, shortened names and the
// Reset Defaults question. Expected texts are the program's strings and the names
// the tests give, shortened by hand.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "compute/tests/work_area_test_support.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ProjectServices.h"
#include "files/store/WorkSpace.h"
#include "files/ui/DescriptionDialogs.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/ProjectFlows.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/Worksheet.h"

namespace {

// Answers the description dialog: records what it was shown and, for OK, puts the
// typed texts in.
class TypedDescription final : public FileMenuDialogs {
 public:
  INT4 editDescription(DescriptionFields& fields) override {
    shown = fields;
    if (!ok) return 0;
    fields.creator = creator;
    fields.dates = dates;
    fields.comments = comments;
    return 1;
  }
  INT4 showDescription(MHWND, const DescriptionFields& fields) override {
    shown = fields;
    return 0;
  }
  DescriptionFields shown;
  bool ok = true;
  std::string creator, dates, comments;
};

std::string CurrentFolder() {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  return folder;
}

class DescriptionDialogsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    useDialogs_.emplace(mFileMenuDialogs, mSetFileMenuDialogs, dialogs_);
    mInstallProjectFiles();
    mGetWorkSpace()->mResetWorkSpace();
  }
  void TearDown() override {
    mSetProjectObject(nullptr);
    mSetWorkSpace(nullptr);
    useDialogs_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  TypedDescription dialogs_;
  std::optional<ServiceOverride<FileMenuDialogs>> useDialogs_;
};

// A name of more than 40 characters is shown as its first 37 and "...".
TEST(DescriptionNames, LongNamesAreShortened) {
  const std::string forty(40, 'n');
  const std::string plant = "Quarterly production figures for plant 7.QXW";  // 44 characters
  const struct {
    std::string name, shown;
  } cases[] = {
      {"", ""},
      {"results.QXW", "results.QXW"},
      {forty, forty},
      {forty + "x", std::string(37, 'n') + "..."},
      {plant, "Quarterly production figures for plan..."},
      {plant + "X", "Quarterly production figures for plan..."},  // 45 characters
  };
  for (const auto& c : cases) EXPECT_EQ(mShortDescriptionName(c.name), c.shown) << c.name;
}

TEST_F(DescriptionDialogsTest, AnUnsavedWorksheetShowsItsTitleInTheCurrentFolder) {
  worksheet_->mSetWorksheetTitle("Worksheet 1");
  worksheet_->mSetWorksheetCreator("R. Quist");
  worksheet_->mSetWorksheetComments("line one\r\nline two");
  dialogs_.ok = false;
  EXPECT_EQ(mDescriptionDialog(kHelpWorksheetDescription), 0);
  const DescriptionFields& shown = dialogs_.shown;
  EXPECT_EQ(shown.title, "Worksheet Description");
  EXPECT_EQ(shown.label, "Worksheet:");
  EXPECT_EQ(shown.name, "Worksheet 1");
  EXPECT_EQ(shown.location, CurrentFolder());
  EXPECT_EQ(shown.creator, "R. Quist");
  EXPECT_EQ(shown.dates, "");
  EXPECT_EQ(shown.comments, "line one\r\nline two");
  EXPECT_EQ(shown.helpContext, kHelpWorksheetDescription);
  EXPECT_FALSE(shown.readOnly);
  // Cancel stores nothing.
  EXPECT_STREQ(worksheet_->mGetWorksheetCreator(), "R. Quist");
  EXPECT_STREQ(worksheet_->mGetWorksheetDates(), "");
}

// A file name with a drive is split into its folder and its name with the
// extension; one without a drive lies in the current folder.
TEST_F(DescriptionDialogsTest, ASavedWorksheetShowsItsFolderAndName) {
  const struct {
    const char* file;
    std::string name, location;
  } cases[] = {
      {"C:\\data\\plant 7\\results.QXW", "results.QXW", "C:\\data\\plant 7\\"},
      {"D:\\top.MTW", "top.MTW", "D:\\"},
      {"relative.QXW", "relative.QXW", CurrentFolder()},
      {"C:\\a very long folder\\Quarterly production figures for plant 7 of 2026.QXW",
       "Quarterly production figures for plan...", "C:\\a very long folder\\"},
  };
  for (const auto& c : cases) {
    worksheet_->mSetWorksheetFileName(c.file);
    dialogs_.ok = false;
    mDescriptionDialog(kHelpSaveAsDescription);
    EXPECT_EQ(dialogs_.shown.name, c.name) << c.file;
    EXPECT_EQ(dialogs_.shown.location, c.location) << c.file;
    EXPECT_EQ(dialogs_.shown.helpContext, kHelpSaveAsDescription);
  }
}

// OK stores the three texts, each cut to its limit (255, 255 and 1023 characters).
TEST_F(DescriptionDialogsTest, OkStoresTheTextsWithinTheirLimits) {
  dialogs_.creator = "Quality group";
  dialogs_.dates = std::string(300, 'd');
  dialogs_.comments = std::string(1100, 'c');
  EXPECT_EQ(mDescriptionDialog(kHelpWorksheetDescription), 0);
  EXPECT_STREQ(worksheet_->mGetWorksheetCreator(), "Quality group");
  EXPECT_EQ(std::string(worksheet_->mGetWorksheetDates()), std::string(255, 'd'));
  EXPECT_EQ(std::string(worksheet_->mGetWorksheetComments()), std::string(1023, 'c'));
  EXPECT_STREQ(mGetWorkSpace()->mGetProjectCreator(), "");  // the project's stays
}

TEST_F(DescriptionDialogsTest, TheProjectsDescriptionIsEditedInTheWorkspace) {
  WorkSpace& workspace = *mGetWorkSpace();
  worksheet_->mSetWorksheetCreator("worksheet creator");
  workspace.mSetProjectCreator("old creator");
  dialogs_.ok = false;
  mDescriptionDialog(kHelpProjectDescription);
  EXPECT_EQ(dialogs_.shown.title, "Project Description");
  EXPECT_EQ(dialogs_.shown.label, "Project:");
  EXPECT_EQ(dialogs_.shown.name, "Untitled");
  EXPECT_EQ(dialogs_.shown.creator, "old creator");

  workspace.mSetProjectFileName("plant.QXJ");
  workspace.mSetProjectFolder("C:\\projects\\plant");
  dialogs_.ok = true;
  dialogs_.creator = "new creator";
  dialogs_.dates = "2026";
  dialogs_.comments = "";
  mDescriptionDialog(kHelpProjectDescription);
  EXPECT_EQ(dialogs_.shown.name, "plant.QXJ");
  EXPECT_EQ(dialogs_.shown.location, "C:\\projects\\plant");  // without the trailing backslash
  EXPECT_STREQ(workspace.mGetProjectCreator(), "new creator");
  EXPECT_STREQ(workspace.mGetProjectDates(), "2026");
  EXPECT_STREQ(worksheet_->mGetWorksheetCreator(), "worksheet creator");  // the worksheet's stays
}

TEST_F(DescriptionDialogsTest, AFilesDescriptionIsShownReadOnly) {
  EXPECT_EQ(mShowFileDescription(nullptr, nullptr, 4), -1);
  char creator[] = "Lab 3", dates[] = "", comments[] = "calibration run";
  DESCRIPTIONINFO record = {{0, 0, 0}, creator, dates, comments};
  const struct {
    INT4 kind;
    const char* title;
    const char* label;
    UINT4 help;
  } cases[] = {
      {4, "Project Description (Read Only)", "Project:", 13930},
      {1, "Worksheet Description (Read Only)", "Worksheet:", 13903},
      {0, "Worksheet Description (Read Only)", "Worksheet:", 13903},
  };
  for (const auto& c : cases) {
    dialogs_.shown = {};
    EXPECT_EQ(mShowFileDescription(nullptr, &record, c.kind, "Quarterly production figures for plant 7.QXW",
                                   "C:\\data\\"),
              0);
    EXPECT_EQ(dialogs_.shown.title, c.title);
    EXPECT_EQ(dialogs_.shown.label, c.label);
    EXPECT_EQ(dialogs_.shown.helpContext, c.help);
    EXPECT_TRUE(dialogs_.shown.readOnly);
    EXPECT_EQ(dialogs_.shown.name, "Quarterly production figures for plan...");
    EXPECT_EQ(dialogs_.shown.location, "C:\\data\\");
    EXPECT_EQ(dialogs_.shown.creator, "Lab 3");
    EXPECT_EQ(dialogs_.shown.comments, "calibration run");
  }
  EXPECT_STREQ(worksheet_->mGetWorksheetCreator(), "");  // nothing is stored
}

// The project item list's Description: enabled for a worksheet whose description
// holds some text (comments alone are enough), showing it read-only with the
// worksheet's title and the project file.
TEST_F(DescriptionDialogsTest, AProjectWorksheetsDescriptionIsFoundAndShown) {
  Worksheet* plain = worksheet_;
  Worksheet* described = Open();
  plain->mSetWorksheetTitle("Plain");
  described->mSetWorksheetTitle("Described");
  described->mSetWorksheetComments("comments only");
  char folder[MAX_PATH] = {}, path[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  GetTempFileNameA(folder, "dsc", 0, path);
  DeleteFileA(path);
  const std::string project = std::string(path) + ".QXJ";
  ASSERT_EQ(mSaveProjectFile(project.c_str()), 0);
  const struct {
    const char* item;
    INT4 has;
  } cases[] = {
      {"Worksheet: 'Described'", 1},
      {"Worksheet: 'Plain'", 0},
      {"Worksheet: 'Not in the project'", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(mProjectWorksheetHasDescription(project.c_str(), c.item), c.has) << c.item;
  EXPECT_EQ(mProjectWorksheetHasDescription("C:\\no such folder\\none.QXJ", "Worksheet: 'Described'"), 0);

  EXPECT_EQ(mShowProjectWorksheetDescription(nullptr, project.c_str(), "Worksheet: 'Described'"), 1);
  EXPECT_EQ(dialogs_.shown.title, "Worksheet Description (Read Only)");
  EXPECT_EQ(dialogs_.shown.name, "Described");
  EXPECT_EQ(dialogs_.shown.location, project);
  EXPECT_EQ(dialogs_.shown.comments, "comments only");
  EXPECT_EQ(dialogs_.shown.creator, "");
  dialogs_.shown = {};
  EXPECT_EQ(mShowProjectWorksheetDescription(nullptr, project.c_str(), "Worksheet: 'Not in the project'"), 0);
  EXPECT_EQ(dialogs_.shown.title, "");  // nothing shown
  DeleteFileA(project.c_str());
}

// Reset Defaults asks only when a field holds text; Yes clears, No keeps.
TEST(DescriptionReset, AskedOnlyWhenAFieldHoldsText) {
  qvxtest::PromptRecorder boxes;
  EXPECT_FALSE(mAskClearDescription("", "", ""));
  EXPECT_EQ(boxes.count(), 0u);
  boxes.Answer(IDYES);
  EXPECT_TRUE(mAskClearDescription("", "", "only comments"));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Clear all description fields?");
  EXPECT_EQ(boxes.last().style & MB_TYPEMASK, static_cast<UINT4>(MB_YESNO));
  EXPECT_EQ(boxes.last().style & MB_ICONMASK, static_cast<UINT4>(MB_ICONQUESTION));
  boxes.Answer(IDNO);
  EXPECT_FALSE(mAskClearDescription("creator", "", ""));
  EXPECT_EQ(boxes.count(), 2u);
}

}  // namespace
