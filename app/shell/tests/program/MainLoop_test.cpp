// The command cycle as a whole, run through the windowless Session host.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "interp/SessionServices.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/InterpreterAccess.h"
#include "files/ui/FileMenuServices.h"
#include "interp/FrameRequests.h"
#include "interp/CommandCycle.h"
#include "interp/ExecLevels.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxservice.h"
#include "interp/TranscriptHost.h"
#include "shell/ProgramServices.h"
#include "shell/ShellServices.h"

namespace {

using Lines = std::vector<std::string>;

class MainLoopTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mInstallInterpreterServices();  // the tests' message loop turns are seen
  }
  void TearDown() override {
    if (!file_.empty()) std::remove(file_.c_str());
    worktest::WorkAreaTest::TearDown();
  }

  // Runs the session on the typed lines; STOP ends it.
  static Lines Run(const Lines& typed) {
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mTranscriptHost().SetFinalLine("STOP");
    MAINLOOP(Work());
    return mSessionTranscript();
  }

  // A file in the temporary folder with the lines; its name for an EXEC line.
  std::string TempFile(const Lines& lines) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    file_ = std::string(folder) + "qvx_mainloop_test.txt";
    std::FILE* f = std::fopen(file_.c_str(), "wb");
    for (const std::string& line : lines) std::fprintf(f, "%s\r\n", line.c_str());
    std::fclose(f);
    return file_;
  }

  std::string file_;
};

TEST_F(MainLoopTest, BreakDuringAnExecFileClosesItAndReturnsToThePrompt) {
  const std::string name = TempFile({"XTA", "XTA", "XTA"});
  // The user presses the break key the first time the loop polls while the file is read.
  struct BreakInFile : MessagePump {
    bool pressed = false;
    void doYield() override {
      const OutputLine& o = mOutputLine();
      if (!pressed && o.InputUnit != o.KeyboardUnit) {
        pressed = true;
        mSetCancelRequested(MTRUE);
      }
    }
  } user;
  ServiceOverride installed(mMessagePump, mSetMessagePump, user);
  const std::string exec = "EXEC '" + name + "' 2";
  EXPECT_EQ(Run({exec, "XTA"}),
            (Lines{"QVX > " + exec, "", "* NOTE  * Cancellation by user.", "QVX > XTA",
                   "Greetings from local routine xta", "QVX > STOP"}));
  EXPECT_EQ(mExecLevels().ExecLevel, 0);
  EXPECT_EQ(mExecLevels().ExecRepeatWanted[0], 0);
  EXPECT_EQ(mCommandCycle().CancelLatch, 0);
  EXPECT_EQ(mCancelRequested(), MFALSE);
}

// The user presses the break key at the pump's tenth turn while a file is read; the
// turns after it while a file is still read are counted.
struct BreakAtTheTenthTurn : MessagePump {
  INT4 turns = 0, turnsAfter = 0;
  void doYield() override {
    const OutputLine& o = mOutputLine();
    if (o.InputUnit == o.KeyboardUnit) return;
    if (++turns == 10) mSetCancelRequested(MTRUE);
    if (turns > 10) ++turnsAfter;
  }
};

bool Shown(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// TYPE of a long file stops reading it at the break, not only showing it: the
// listing ends within a few turns and the session goes on at the prompt.
TEST_F(MainLoopTest, BreakDuringTypeOfALongFileEndsTheListing) {
  Lines file;
  for (int i = 1; i <= 2000; ++i) file.push_back("line " + std::to_string(i));
  const std::string type = "TYPE '" + TempFile(file) + "'";
  BreakAtTheTenthTurn user;
  ServiceOverride installed(mMessagePump, mSetMessagePump, user);
  const Lines shown = Run({type, "XTA"});
  EXPECT_LT(user.turnsAfter, 20);  // not a turn for each line left
  EXPECT_FALSE(Shown(shown, "line 2000"));
  EXPECT_TRUE(Shown(shown, "* NOTE  * Cancellation by user."));
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(Lines(shown.end() - 3, shown.end()), (Lines{"QVX > XTA", "Greetings from local routine xta", "QVX > STOP"}));
  EXPECT_EQ(mCommandCycle().CancelLatch, 0);
}

// An exec file holding a READ of many data lines: the break stops the READ between
// two lines, leaves its columns as they were, closes the exec file (its last line
// is not run) and returns to the prompt.
TEST_F(MainLoopTest, BreakDuringAReadOfAnExecFilesDataEndsTheReadAndTheFile) {
  Lines file = {"READ C1 C2"};
  for (int i = 1; i <= 3000; ++i) file.push_back(std::to_string(i) + " " + std::to_string(2 * i));
  file.insert(file.end(), {"END", "XTA"});
  const std::string exec = "EXEC '" + TempFile(file) + "'";
  BreakAtTheTenthTurn user;
  ServiceOverride installed(mMessagePump, mSetMessagePump, user);
  const Lines shown = Run({"SET C1", "7 8 9", "END", exec, "XTA"});
  EXPECT_LT(user.turnsAfter, 20);  // not a turn for each line left
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{7, 8, 9}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 0);
  EXPECT_TRUE(Shown(shown, "* NOTE  * Cancellation by user."));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Greetings from local routine xta"), 1);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(Lines(shown.end() - 3, shown.end()), (Lines{"QVX > XTA", "Greetings from local routine xta", "QVX > STOP"}));
  EXPECT_EQ(mExecLevels().ExecLevel, 0);
}

// While an exec file runs, the statistical side sees a command file open.
TEST_F(MainLoopTest, AnExecFileIsACommandFileWhileItRuns) {
  const std::string name = TempFile({"XTA"});
  struct ExecSeen : MessagePump {
    INT4 inFile = -1;
    void doYield() override {
      const OutputLine& o = mOutputLine();
      if (o.InputUnit != o.KeyboardUnit) inFile = ISEXEC();
    }
  } seen;
  ServiceOverride installed(mMessagePump, mSetMessagePump, seen);
  const INT4& seenInFile = seen.inFile;
  Run({"EXEC '" + name + "'"});
  EXPECT_EQ(seenInFile, 1);
  EXPECT_EQ(ISEXEC(), 0);
}

TEST_F(MainLoopTest, StopRefusedByTheProjectQuestionLeavesTheSessionRunning) {
  // The session start asks first (as RESTART does); then the first STOP is refused at
  // the project-save question and the second ends the session.
  struct SecondRefused : ProjectSaveQuestion {
    INT4 asked = 0;
    INT4 querySaveProject(const char*) override { return ++asked == 2 ? 0 : 1; }
  } question;
  ServiceOverride installed(mProjectSaveQuestion, mSetProjectSaveQuestion, question);
  EXPECT_EQ(Run({"STOP"}), (Lines{"QVX > STOP", "* NOTE * Command cancelled.", "QVX > STOP"}));
  EXPECT_EQ(mCommandCycle().StopFlag, 1);
  EXPECT_EQ(mFrameCloseRequested(), MTRUE);
}

}  // namespace
