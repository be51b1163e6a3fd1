// The Session host starts the graph window library only when something first needs
// it: the questions asked before every command leave it unstarted and get the
// answers of a session without graph windows; the first other call starts it once,
// on the host's thread only, and a call the start makes itself does not start it
// again. This program never loads qvxgraf.dll, so every call below finds no library.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "graphlib/GraphLibraryServices.h"

namespace {

class GraphStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetModuleHandleA("qvxgraf.dll"), nullptr);
    starts_.clear();
    mSetGraphLibraryStarter([this] { starts_.push_back(GetCurrentThreadId()); });
  }
  void TearDown() override { mSetGraphLibraryStarter(nullptr); }
  std::vector<DWORD> starts_;
};

TEST_F(GraphStartTest, TheQuestionsOfEveryCommandDoNotStartTheLibrary) {
  NOTE_GRAPHICS_PAUSE(0);
  EXPECT_EQ(L_OK_TO_CLOSE_ALL_GRAPHS(), 1);
  EXPECT_EQ(mIsGraphWindow(reinterpret_cast<MHWND>(0x1234)), 0);
  EXPECT_EQ(mGEGetMode(), -1);
  EXPECT_EQ(mGetGraphAssociate(nullptr), nullptr);
  EXPECT_EQ(mGraphWindows().currentGraph(), nullptr);
  EXPECT_EQ(mGraphWindows().queryNewPalette(nullptr), 0);  // each activation of the frame asks it
  EXPECT_EQ(mInGraphicsPauseMode(), 0);
  for (const char* name : {"_L_SHOULD_PAUSE_FOR_GRAPH@0", "mNonmodalMsgMessage"})
    EXPECT_EQ(mGraphLibraryExport(name), nullptr) << name;
  EXPECT_TRUE(starts_.empty());
}

TEST_F(GraphStartTest, TheFirstCallThatNeedsTheLibraryStartsItOnce) {
  const char* needing[] = {"_HM_INITIALIZE_HOOPS@4", "_HM_CREATE_GRAPH_WINDOW@12", "mGetMaximumGraphCt",
                           "mGraphReadFromStorage"};
  for (const char* name : needing) EXPECT_EQ(mGraphLibraryExport(name), nullptr) << name;
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0], GetCurrentThreadId());
}

TEST_F(GraphStartTest, AStartThatAsksForTheLibraryItselfRunsOnce) {
  int runs = 0;
  mSetGraphLibraryStarter([&runs] {
    ++runs;
    mGraphLibraryExport("mGraphUpdateRegistry");  // what a start asks while it loads the library
  });
  mGraphLibraryExport("_HM_INITIALIZE_HOOPS@4");
  mGraphLibraryExport("_HM_INITIALIZE_HOOPS@4");
  EXPECT_EQ(runs, 1);
}

TEST_F(GraphStartTest, AnotherThreadDoesNotStartTheLibrary) {
  std::thread other([] { EXPECT_EQ(mGraphLibraryExport("_HM_INITIALIZE_HOOPS@4"), nullptr); });
  other.join();
  EXPECT_TRUE(starts_.empty());
  // The host's own thread still can.
  mGraphLibraryExport("_HM_INITIALIZE_HOOPS@4");
  EXPECT_EQ(starts_.size(), 1u);
}

TEST_F(GraphStartTest, ARemovedStartIsNotRun) {
  mSetGraphLibraryStarter(nullptr);
  mGraphLibraryExport("_HM_INITIALIZE_HOOPS@4");
  mSetGraphLibraryStarter(std::function<void()>());
  mGraphLibraryExport("_HM_INITIALIZE_HOOPS@4");
  EXPECT_TRUE(starts_.empty());
}

}  // namespace
