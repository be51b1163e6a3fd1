// The workspace: its texts and folder, the [Project] options, the saved flag and the
// project messages printed last recorded first. The message texts are the ones the
// program's string table gives each code.
#include "files/store/WorkSpace.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "files/store/ProjectSaved.h"
#include "interp/SessionServices.h"
#include "worksheet/tests/session_state_test_support.h"

namespace workspace_test {

// A workspace whose initialisation file holds the given keys of [Project].
class IniWorkSpace : public WorkSpace {
 public:
  // The reset runs in this constructor's body because a virtual call made while the base is being
  // built would not reach the iniInt below; by now keys_ is filled too, so the options come from
  // the given keys.
  explicit IniWorkSpace(std::map<std::string, INT4> keys) : keys_(std::move(keys)) { mResetWorkSpace(); }
  INT4 iniInt(const char* section, const char* key, INT4 defaultValue) override {
    // A section other than "Project" gets the caller's default, so a workspace that looked up
    // SaveSession elsewhere would miss the 0 given in the options test.
    if (std::string(section) != "Project") return defaultValue;
    auto found = keys_.find(key);
    return found == keys_.end() ? defaultValue : found->second;
  }

 private:
  std::map<std::string, INT4> keys_;
};

class WorkSpaceTest : public qvxtest::FreshSessionTest {};

TEST_F(WorkSpaceTest, MessagesArePrintedLastRecordedFirst) {
  IniWorkSpace workspace({});
  // The transcript may already hold lines, so the test counts positions from here and expects its
  // three messages at before, before + 1 and before + 2.
  const size_t before = mSessionTranscript().size();
  EXPECT_EQ(workspace.mAddProjectMessage(kProjectWorksheetWrite, "Worksheet 1"), 1);
  EXPECT_EQ(workspace.mAddProjectMessage(kProjectGraphRead, "Graph 2"), 1);
  // Without a detail text the message is the code's text alone; with one, the detail follows after
  // a space, as in "Graphics file. Graph 2".
  workspace.mAddProjectMessage(kProjectSaveAborted);
  workspace.mPrintProjectMessages();
  const std::vector<std::string>& shown = mSessionTranscript();
  ASSERT_EQ(shown.size(), before + 3);
  EXPECT_EQ(shown[before], "User aborted during SAVE operation");
  EXPECT_EQ(shown[before + 1], "* ERROR * Error attempting to open or read Graphics file. Graph 2");
  EXPECT_EQ(shown[before + 2], "* ERROR * Error attempting to write Worksheet file. Worksheet 1");
  // Printing also empties the list, which is why the second call below adds no line.
  EXPECT_FALSE(workspace.mHasProjectMessages());
  workspace.mPrintProjectMessages();  // nothing left to print
  EXPECT_EQ(mSessionTranscript().size(), before + 3);
}

TEST_F(WorkSpaceTest, AResetDropsPendingMessagesUnprintedAndAMessageIsAtMost511Characters) {
  IniWorkSpace workspace({});
  workspace.mAddProjectMessage(kProjectRead);
  workspace.mResetWorkSpace();
  EXPECT_FALSE(workspace.mHasProjectMessages());
  // The limit covers the whole message, the code's own text plus the detail, so 600 letters behind
  // the error text still end at 511. The size of 1 shows that the message recorded before the
  // reset is gone.
  workspace.mAddProjectMessage(kProjectGraphWrite, std::string(600, 'g').c_str());
  ASSERT_EQ(workspace.mProjectMessages().size(), 1u);
  EXPECT_EQ(workspace.mProjectMessages()[0].size(), 511u);
}

TEST_F(WorkSpaceTest, TheFolderAlwaysEndsInABackslash) {
  IniWorkSpace workspace({});
  const struct {
    const char* given;
    // The length of the stored folder with its closing backslash: "C:\Projects" has 11 characters
    // and gives 12, while the second folder already ends in one and stays at 18. A text that is
    // not taken gives 0.
    INT4 result;
    const char* stored;
  } cases[] = {
      {"C:\\Projects", 12, "C:\\Projects\\"},
      {"C:\\Projects\\Plant\\", 18, "C:\\Projects\\Plant\\"},
      {"", 0, "C:\\Projects\\Plant\\"},  // an empty text keeps the old folder
      {nullptr, 0, "C:\\Projects\\Plant\\"},
  };
  // The rows share one workspace and depend on their order: the last two expect the folder that
  // the second row stored.
  for (const auto& c : cases) {
    EXPECT_EQ(workspace.mSetProjectFolder(c.given), c.result) << (c.given ? c.given : "null");
    EXPECT_STREQ(workspace.mGetProjectFolder(), c.stored);
  }
  char current[512] = {};
  GetCurrentDirectoryA(sizeof current, current);
  workspace.mResetWorkSpace();
  std::string expected = current;
  // After a reset the folder is the process's current directory. Windows returns a drive root such
  // as "C:\" with its backslash and other folders without, so one is added where it is missing.
  if (expected.back() != '\\') expected += '\\';
  EXPECT_EQ(workspace.mGetProjectFolder(), expected);
}

TEST_F(WorkSpaceTest, SettersCopyTextsAndIgnoreNull) {
  IniWorkSpace workspace({});
  // The setter returns the length of the text, here 11. A result of 0 is therefore ambiguous: it
  // comes from null, which keeps the old text, and also from an empty text.
  EXPECT_EQ(workspace.mSetProjectCreator("Line 3 team"), 11);
  EXPECT_EQ(workspace.mSetProjectCreator(nullptr), 0);
  EXPECT_STREQ(workspace.mGetProjectCreator(), "Line 3 team");
  EXPECT_EQ(workspace.mSetProjectComments(""), 0);
  EXPECT_STREQ(workspace.mGetProjectComments(), "");
  EXPECT_EQ(workspace.mSetProjectFileName("plant.QXJ"), 9);
  EXPECT_STREQ(workspace.mGetProjectFileName(), "plant.QXJ");
  EXPECT_EQ(mGetProjectFileName(), "plant.QXJ");  // the same name the rest of the program reads
  workspace.mResetWorkSpace();
  EXPECT_STREQ(workspace.mGetProjectFileName(), "");
  EXPECT_STREQ(workspace.mGetProjectCreator(), "");
}

TEST_F(WorkSpaceTest, OptionsComeFromTheProjectSectionWithOneForAMissingKey) {
  IniWorkSpace none({});
  // With no keys present each option takes the default the workspace passes to iniInt; five ones
  // make the sum 5.
  EXPECT_EQ(none.saveSession + none.saveGraphs + none.saveDialogs + none.saveHistory + none.saveUndo, 5);
  // The three keys present override that default with 0, and the two left out, SaveGraphs and
  // SaveDialogs, stay at 1.
  IniWorkSpace some({{"SaveSession", 0}, {"SaveHistory", 0}, {"SaveUndo", 0}});
  EXPECT_EQ(some.saveSession, 0);
  EXPECT_EQ(some.saveGraphs, 1);
  EXPECT_EQ(some.saveDialogs, 1);
  EXPECT_EQ(some.saveHistory, 0);
  EXPECT_EQ(some.saveUndo, 0);
}

TEST_F(WorkSpaceTest, TheSavedFlagAndTheRefusedMark) {
  IniWorkSpace workspace({});
  EXPECT_EQ(workspace.mGetProjectSaved(), MTRUE);
  // The flag was MTRUE just before, so the MFALSE returned is the new value and not the previous
  // one. The free function then reads the same flag.
  EXPECT_EQ(workspace.mSetProjectSaved(MFALSE), MFALSE);
  EXPECT_EQ(mGetProjectSaved(), MFALSE);
  // A reset counts as a saved project: the flag goes back to MTRUE though nothing was written.
  workspace.mResetWorkSpace();
  EXPECT_EQ(mGetProjectSaved(), MTRUE);
  mSetProjectRefused(MTRUE);
  EXPECT_EQ(mIsProjectRefused(), MTRUE);
  // The mark is set through a free function and not on the local workspace, so the test turns it
  // off again before it ends.
  mSetProjectRefused(MFALSE);
  EXPECT_EQ(mIsProjectRefused(), MFALSE);
}

TEST_F(WorkSpaceTest, EveryCodeHasItsText) {
  const struct {
    // The codes with a text are single bits. The lookup takes the code as a whole: 3, which is 1
    // and 2 together, gives an empty text and not the two messages.
    INT4 code;
    const char* text;
  } cases[] = {
      {1, "* WARNING * General File IO Error."},
      {2, "* WARNING * Session window not restored - Unsupported compression."},
      {4, "* WARNING * History window not restored - Unsupported compression."},
      {2048, "* ERROR * Error attempting to open or read Project file."},
      {16384, "* ERROR * Error attempting to write Project file."},
      {32768, "User aborted during RETRIEVE operation"},
      {131072, "* WARNING * Not all graphs could be opened."},
      {262144, "* ERROR * This project contains more than 5 worksheets and cannot be opened."},
      {3, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(mProjectMessageText(c.code), c.text) << c.code;
}

}  // namespace workspace_test
