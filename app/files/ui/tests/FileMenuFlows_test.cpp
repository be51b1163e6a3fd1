// The File menu's flows end to end against a scripted dialog: the generated session
// command of each (texts as the command forms give them, written out by hand), the
// input-width wrapping of long commands, the quoting of names with blanks and
// apostrophes, a name no command line can carry, cancelling at each step, the
// replace question and the checks of a confirmed save name.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ProjectServices.h"
#include "files/store/WorkSpace.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/GeneratedFileCommands.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/ui/OpenByExtension.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/TextFileWindows.h"
#include "files/ui/WorksheetFileFlows.h"
#include "interp/RunTimeErrors.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/Worksheet.h"

namespace filemenu_test {

using Queued = std::vector<std::pair<INT4, std::string>>;

class RecordedQueue : public GeneratedCommandQueue {
 public:
  void queue(INT4 slot, const char* text) override { queued.emplace_back(slot, text); }
  Queued queued;
};

// The dialogs as a user answers them: each Open or Save As takes the next scripted
// answer (a path, or cancel when none is left); a save answer also names the file
// type by a word of its filter's display text.
class ScriptedDialogs : public FileMenuDialogs {
 public:
  struct Answer {
    std::string path;
    std::string typeWord;  // Save As: the first filter whose display text holds it
    INT4 merge = 0;
  };
  std::deque<Answer> answers;
  std::vector<std::string> titles;
  std::vector<std::string> proposed;  // Save As: the name each dialog proposed
  INT4 newChoice = kNewCancelled;

  INT4 openFile(OpenFileRequest& request) override {
    titles.push_back(request.title);
    if (answers.empty()) return 0;
    request.path = answers.front().path;
    request.merge = answers.front().merge;
    answers.pop_front();
    return 1;
  }
  INT4 saveFile(SaveFileRequest& request) override {
    titles.push_back(request.title);
    proposed.push_back(request.path);
    if (answers.empty()) return 0;
    request.path = answers.front().path;
    request.filterIndex = IndexOf(request.filter, answers.front().typeWord);
    answers.pop_front();
    return 1;
  }
  INT4 newFile() override { return newChoice; }

 private:
  static INT4 IndexOf(const std::string& filter, const std::string& word) {
    for (INT4 i = 1; !mFilterDisplayText(filter, i).empty(); ++i)
      if (mFilterDisplayText(filter, i).find(word) != std::string::npos) return i;
    ADD_FAILURE() << "no filter names " << word << " in " << filter;
    return 1;
  }
};

std::string TempFolder() {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return folder;
}

class FileMenuFlowsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    CoInitialize(nullptr);
    // Installed after the work area's set-up, which installs the program's own.
    useQueue_.emplace(mGeneratedCommandQueue, mSetGeneratedCommandQueue, queue_);
    useDialogs_.emplace(mFileMenuDialogs, mSetFileMenuDialogs, dialogs_);
  }
  void TearDown() override {
    for (const std::string& path : made_) DeleteFileA(path.c_str());
    mClearRunTimeErrors();
    useDialogs_.reset();
    useQueue_.reset();
    worktest::WorkAreaTest::TearDown();
  }
  // A native worksheet file of the current worksheet at the name in the temporary
  // folder.
  std::string NativeFile(const std::string& name) {
    const std::string path = TempFolder() + name;
    EXPECT_EQ(mSaveNativeWorksheet(path.c_str(), nullptr), 0);
    made_.push_back(path);
    return path;
  }
  std::vector<std::string> made_;
  RecordedQueue queue_;
  ScriptedDialogs dialogs_;
  std::optional<ServiceOverride<GeneratedCommandQueue>> useQueue_;
  std::optional<ServiceOverride<FileMenuDialogs>> useDialogs_;
};

TEST(GeneratedFileCommands, EachGeneratorWritesItsCommand) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {mRetrieveWorksheetText("C:\\A B\\x.QXW", 0), "Retrieve  \"C:\\A B\\x.QXW\".\n"},
      {mRetrieveWorksheetText("p.QXT", 1), "Retrieve  \"p.QXT\";\n   Portable.\n"},
      {mRetrieveProjectText("P.QXJ"), "Retrieve  \"P.QXJ\";\n   Project.\n"},
      {mSaveWorksheetText("w.QXW", 6), "Save  \"w.QXW\";\n   Replace.\n"},
      {mSaveWorksheetText("w.QXT", 7), "Save  \"w.QXT\";\n   Portable;\n   Replace.\n"},
      {mSaveWorksheetText("w.QXW", 8), "Save  \"w.QXW\";\n   Single;\n   Replace.\n"},
      {mSaveWorksheetText("w.QXW", 9), "Save  \"w.QXW\";\n   Double;\n   Replace.\n"},
      {mSaveProjectText("P.QXJ", 1), "Save  \"P.QXJ\";\n   Project;\n   Replace.\n"},
      {mSaveProjectText("P.QXJ", 0), "Save  \"P.QXJ\";\n   Project.\n"},
      // Save Worksheet by the worksheet's own file type code.
      {mSaveWorksheetCommandText("w.QXW", 2), "Save  \"w.QXW\";\n   Double;\n   Replace.\n"},
      {mSaveWorksheetCommandText("w.QXW", 3), "Save  \"w.QXW\";\n   Single;\n   Replace.\n"},
      {mSaveWorksheetCommandText("w.QXT", 4), "Save  \"w.QXT\";\n   Portable;\n   Replace.\n"},
      {mSaveWorksheetCommandText("w.WK1", 7), "Save  \"w.WK1\";\n   Lotus;\n   Replace.\n"},
      {mSaveWorksheetCommandText("w.QXW", 1), "Save  \"w.QXW\";\n   Replace.\n"},
  };
  for (const auto& [text, expected] : cases) {
    ASSERT_TRUE(text.has_value()) << expected;
    EXPECT_EQ(*text, expected);
  }
}

TEST(GeneratedFileCommands, NamesAreQuotedByTheInterpretersRule) {
  EXPECT_EQ(mQuotedFileName("C:\\O'Neil\\run.QVX", '\''), "'C:\\O''Neil\\run.QVX'");
  EXPECT_EQ(mQuotedFileName("C:\\O'Neil\\run.QVX", '"'), "\"C:\\O'Neil\\run.QVX\"");
  EXPECT_EQ(mQuotedFileName("a\"b", '"'), "\"a\"\"b\"");
  EXPECT_EQ(mQuotedFileName("", '"'), "\"\"");
  EXPECT_EQ(mQuotedFileName("two\nlines.QXW", '"'), std::nullopt);
  EXPECT_EQ(mQuotedFileName(std::string("tab\there"), '\''), std::nullopt);
  // A name longer than any fixed buffer is carried whole.
  const std::string longName = "C:\\" + std::string(600, 'd') + "\\x.QXW";
  EXPECT_EQ(mRetrieveWorksheetText(longName, 0), "Retrieve  \"" + longName + "\".\n");
}

TEST(GeneratedFileCommands, LongCommandsRaiseTheInputWidthAndSetItBack) {
  const std::string eighty(80, 'c');
  EXPECT_EQ(mWithinInputWidth(eighty, 80), eighty);  // not longer: alone
  const std::string longer(81, 'c');
  EXPECT_EQ(mWithinInputWidth(longer, 80), "IW 81\n" + longer + "IW 80\n");
  // A width below 1 counts as 160 and is set back as 160.
  EXPECT_EQ(mWithinInputWidth(std::string(160, 'c'), 0), std::string(160, 'c'));
  EXPECT_EQ(mWithinInputWidth(std::string(161, 'c'), 0), "IW 161\n" + std::string(161, 'c') + "IW 160\n");
  EXPECT_EQ(mWithinInputWidth(std::string(161, 'c'), -5), "IW 161\n" + std::string(161, 'c') + "IW 160\n");
  // A portable worksheet's Save command of 170 characters at width 160: around the
  // name go "Save  \"" (7 characters), "\";\n   Portable;\n" (16) and "   Replace.\n" (12).
  const std::string name(170 - 7 - 16 - 12, 'n');
  const std::string command = "Save  \"" + name + "\";\n   Portable;\n   Replace.\n";
  ASSERT_EQ(command.size(), 170u);
  EXPECT_EQ(mWithinInputWidth(*mSaveWorksheetCommandText(name, 4), 160), "IW 170\n" + command + "IW 160\n");
}

TEST(GeneratedFileCommands, ANameThatCannotBeQuotedIsRefusedWithABox) {
  RecordedQueue queue;
  ServiceOverride guard(mGeneratedCommandQueue, mSetGeneratedCommandQueue, queue);
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mEchoRetrieveWorksheet("bad\rname.QXW", 0), 0);
  EXPECT_EQ(mEchoSaveProject("bad\nname.QXJ", 1), 0);
  EXPECT_TRUE(queue.queued.empty());
  ASSERT_EQ(boxes.count(), 2u);
  EXPECT_EQ(boxes.last().text, "* ERROR * Invalid file name.");
  EXPECT_EQ(mEchoRetrieveProject("ok.QXJ"), 1);
  EXPECT_EQ(queue.queued, (Queued{{0, "Retrieve  \"ok.QXJ\";\n   Project.\n"}}));
}

TEST(GeneratedFileCommands, NewFollowsTheNewDialog) {
  RecordedQueue queue;
  ScriptedDialogs dialogs;
  ServiceOverride guard(mGeneratedCommandQueue, mSetGeneratedCommandQueue, queue);
  ServiceOverride useDialogs(mFileMenuDialogs, mSetFileMenuDialogs, dialogs);
  EXPECT_EQ(mEchoNew(), 0);  // cancelled: nothing
  dialogs.newChoice = kNewWorksheet;
  EXPECT_EQ(mEchoNew(), 1);
  dialogs.newChoice = kNewProject;
  EXPECT_EQ(mEchoNew(), 1);
  EXPECT_EQ(queue.queued, (Queued{{0, "New.\n"}, {0, "New;\nProject.\n"}}));
}

TEST(FileMenuDialogsFilters, DisplayTextsAndTypesOfAFilter) {
  const std::string filter = "Quorvex Project (*.QXJ)|*.qxj|All Files (*.*)|*.*|";
  EXPECT_EQ(mFilterDisplayText(filter, 1), "Quorvex Project (*.QXJ)");
  EXPECT_EQ(mFilterDisplayText(filter, 0), "Quorvex Project (*.QXJ)");  // 0: the first
  EXPECT_EQ(mFilterDisplayText(filter, 2), "All Files (*.*)");
  EXPECT_EQ(mFilterDisplayText(filter, 3), "");
  const EFileLibraryScope library;
  ASSERT_TRUE(library.bound());
  std::string extension;
  EXPECT_EQ(mFilterFileType("Quorvex Project (*.QXJ)", &extension), FILE_QXJ);
  EXPECT_EQ(extension, ".QXJ");
  EXPECT_EQ(mFilterFileType("Excel (*.XLS)", &extension), FILE_EXCEL);
  EXPECT_EQ(extension, ".XLS");
  EXPECT_EQ(mFilterFileType("", &extension), FILE_UNKNOWN);
}

// Open Worksheet of a native worksheet generates its Retrieve command, whose name
// keeps its blanks, apostrophe and double extension; cancelling generates nothing.
TEST_F(FileMenuFlowsTest, OpenWorksheetGeneratesRetrieveOrNothing) {
  MakeColumn(1, {1, 2});
  const std::string path = NativeFile("qvx O'Neil data.v2.QXW");
  queue_.queued.clear();
  dialogs_.answers.push_back({path, "", 0});
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mOpenWorksheetFile(nullptr, 0, nullptr), 1);
  EXPECT_EQ(queue_.queued, (Queued{{0, "Retrieve  \"" + path + "\".\n"}}));
  EXPECT_EQ(dialogs_.titles, std::vector<std::string>{"Open Worksheet"});
  EXPECT_EQ(boxes.count(), 0u);

  queue_.queued.clear();
  EXPECT_EQ(mOpenWorksheetFile(nullptr, 0, nullptr), 0);  // no answer left: cancelled
  EXPECT_TRUE(queue_.queued.empty());
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2}));
}

// Save Worksheet As: the native type generates Save with Replace, the portable type
// its Portable form; the proposed name is the worksheet's file name.
TEST_F(FileMenuFlowsTest, SaveWorksheetAsGeneratesSaveByType) {
  MakeColumn(1, {3, 4});
  const std::string native = TempFolder() + "qvx menu saved.QXW";
  const std::string portable = TempFolder() + "qvx menu saved.QXT";
  DeleteFileA(native.c_str());
  DeleteFileA(portable.c_str());
  dialogs_.answers.push_back({native, "Quorvex", 0});
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mSaveWorksheetAs(nullptr, nullptr, 0), 1);
  dialogs_.answers.push_back({portable, "Portable", 0});
  EXPECT_EQ(mSaveWorksheetAs(nullptr, nullptr, 0), 1);
  EXPECT_EQ(queue_.queued, (Queued{{0, "Save  \"" + native + "\";\n   Replace.\n"},
                                   {0, "Save  \"" + portable + "\";\n   Portable;\n   Replace.\n"}}));
  ASSERT_EQ(dialogs_.proposed.size(), 2u);
  EXPECT_EQ(dialogs_.proposed[1], native);  // the worksheet took the first name
  EXPECT_EQ(boxes.count(), 0u);
  EXPECT_EQ(GetFileAttributesA(native.c_str()), INVALID_FILE_ATTRIBUTES);  // the command writes it, not the menu
}

// An existing file asks the replace question; No shows the dialog again, and a
// cancel there generates nothing.
TEST_F(FileMenuFlowsTest, ReplacingAnExistingFileIsAskedFirst) {
  MakeColumn(1, {5});
  const std::string path = NativeFile("qvx existing.QXW");
  queue_.queued.clear();
  dialogs_.answers.push_back({path, "Quorvex", 0});
  qvxtest::PromptRecorder boxes;
  boxes.Answer(IDNO);
  EXPECT_EQ(mSaveWorksheetAs(nullptr, nullptr, 0), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, path + "\nThis file already exists.\n\nReplace existing file?");
  EXPECT_EQ(boxes.last().caption, "Save Worksheet As");
  EXPECT_EQ(dialogs_.titles.size(), 2u);  // asked again
  EXPECT_TRUE(queue_.queued.empty());

  dialogs_.answers.push_back({path, "Quorvex", 0});
  boxes.Answer(IDYES);
  EXPECT_EQ(mSaveWorksheetAs(nullptr, nullptr, 0), 1);
  EXPECT_EQ(queue_.queued, (Queued{{0, "Save  \"" + path + "\";\n   Replace.\n"}}));
}

// The checks of a confirmed name: the type's extension for a name without a period
// (a period in a folder name is none), and the question before a type that cannot
// keep the worksheet's description.
TEST_F(FileMenuFlowsTest, AConfirmedSaveNameIsCompletedAndChecked) {
  qvxtest::PromptRecorder boxes;
  std::string name = TempFolder() + "qvx.dir\\results";
  EXPECT_TRUE(mConfirmSaveName(name, FILE_EXCEL, ".XLS"));
  EXPECT_EQ(name, TempFolder() + "qvx.dir\\results.XLS");
  EXPECT_EQ(boxes.count(), 0u);  // no description to lose

  mGetCurrentWorksheet()->mSetWorksheetCreator("R. Lee");
  name = TempFolder() + "qvx results";
  boxes.Answer(IDCANCEL);
  EXPECT_FALSE(mConfirmSaveName(name, FILE_TEXT, ".TXT"));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "The Worksheet Description cannot be saved\n for this file type!");
  boxes.clear();
  name = TempFolder() + "qvx results";
  EXPECT_TRUE(mConfirmSaveName(name, FILE_QXT, ".QXT"));  // keeps the description: not asked
  EXPECT_TRUE(mConfirmSaveName(name, FILE_QXJ, ".QXJ"));
  EXPECT_EQ(boxes.count(), 0u);
}

// Projects: Save Project As proposes "QUORVEX.QXJ" for a project without a name and
// generates Save with Project and Replace; Save Project of a named project generates
// the same for its folder and name; Open Project adds a period to a name without one.
TEST_F(FileMenuFlowsTest, ProjectItemsGenerateTheirCommands) {
  mInstallProjectFiles();
  WorkSpace& workspace = *mGetWorkSpace();
  workspace.mResetWorkSpace();
  const std::string project = TempFolder() + "qvx plant 'A'.QXJ";
  DeleteFileA(project.c_str());
  dialogs_.answers.push_back({project, "Project", 0});
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mSaveCurrentProject(nullptr, 0), 0);  // no name yet: Save Project As
  ASSERT_EQ(dialogs_.proposed.size(), 1u);
  EXPECT_EQ(dialogs_.proposed[0], "QUORVEX.QXJ");
  EXPECT_EQ(dialogs_.titles, std::vector<std::string>{"Save Project As"});

  workspace.mSetProjectFolder("C:\\Trials\\");
  workspace.mSetProjectFileName("spring.QXJ");
  EXPECT_EQ(mSaveCurrentProject(nullptr, 0), 0);
  EXPECT_EQ(dialogs_.titles.size(), 1u);  // no dialog
  EXPECT_EQ(mSaveProjectAs(nullptr, 0), 1);  // cancelled
  EXPECT_EQ(dialogs_.proposed.back(), "C:\\Trials\\spring.QXJ");

  const std::string noPeriod = TempFolder() + "qvx.trials\\spring";
  dialogs_.answers.push_back({noPeriod, "", 0});
  EXPECT_EQ(mOpenProjectDialog(nullptr), 1);
  EXPECT_EQ(dialogs_.titles.back(), "Open Project");
  EXPECT_EQ(mOpenProjectDialog(nullptr), 1);  // cancelled: nothing more
  EXPECT_EQ(queue_.queued, (Queued{{0, "Save  \"" + project + "\";\n   Project;\n   Replace.\n"},
                                   {0, "Save  \"C:\\Trials\\spring.QXJ\";\n   Project;\n   Replace.\n"},
                                   {0, "Retrieve  \"" + noPeriod + ".\";\n   Project.\n"}}));
  EXPECT_EQ(boxes.count(), 0u);
  mSetProjectObject(nullptr);
  mSetWorkSpace(nullptr);
}

// The replace question of a project's save names the project's dialog, not the
// worksheet's.
TEST_F(FileMenuFlowsTest, ReplacingAProjectFileIsAskedUnderTheProjectsCaption) {
  mInstallProjectFiles();
  WorkSpace& workspace = *mGetWorkSpace();
  workspace.mResetWorkSpace();
  const std::string project = NativeFile("qvx existing.QXJ");
  dialogs_.answers.push_back({project, "Project", 0});
  qvxtest::PromptRecorder boxes;
  boxes.Answer(IDNO);
  EXPECT_EQ(mSaveProjectAs(nullptr, 0), 1);  // No, then the dialog cancelled
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, project + "\nThis file already exists.\n\nReplace existing file?");
  EXPECT_EQ(boxes.last().caption, "Save Project As");
  EXPECT_TRUE(queue_.queued.empty());
  mSetProjectObject(nullptr);
  mSetWorkSpace(nullptr);
}

}  // namespace filemenu_test
