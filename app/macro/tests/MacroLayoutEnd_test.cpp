// A macro that fails after it opened a LAYOUT page ends the layout, closes the open
// segments and clears their count through the layout engine's answers; a macro
// that fails with no new layout asks nothing of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/CommandCycle.h"
#include "interp/ParsedCommand.h"
#include "macro/MacroCommands.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroRun.h"
#include "qvxservice.h"

namespace {

// The condition of the macro's IF opens a layout (or not) and fails.
class FailingCondition final : public MacroConditionCommand {
 public:
  INT4 layout = 0;
  void evaluate(std::vector<double>&, WorkArea&) override {
    mCommandCycle().layout = layout;
    REPERR(0, 4);
  }
};

class RecordingLayout final : public MacroLayoutEnd {
 public:
  std::string calls;
  void endLayout(WorkArea&) override { calls += "end "; }
  void closeAllSegments() override { calls += "close "; }
  void clearSegmentCount() override { calls += "clear "; }
};

class MacroLayoutEndTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mMacroKind() = -99;
    std::FILE* file = std::fopen("LAYTEST.MAC", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("GMACRO\nLAYTEST\nIF K1 = 1\nENDIF\nENDMACRO\n", file);
    std::fclose(file);
  }
  void TearDown() override {
    std::remove("LAYTEST.MAC");
    worktest::WorkAreaTest::TearDown();
  }
  static void Invoke() {
    ParsedCommand& pc = mParsedCommand();
    pc.InputLine.fill(' ');
    std::memcpy(pc.InputLine.data(), "%LAYTEST", 8);
    MCINVK(Work());
  }
};

TEST_F(MacroLayoutEndTest, FailedMacroEndsTheLayoutItOpened) {
  struct Case {
    INT4 before, during;
    std::string calls;
  } cases[] = {{0, 1, "end close clear "}, {0, 0, ""}, {1, 1, ""}};
  for (const Case& c : cases) {
    FailingCondition condition;
    condition.layout = c.during;
    RecordingLayout layout;
    ServiceOverride conditions(mMacroConditionCommand, mSetMacroConditionCommand, condition);
    ServiceOverride layouts(mMacroLayoutEnd, mSetMacroLayoutEnd, layout);
    RESERR();
    mCommandCycle().layout = c.before;
    Invoke();
    EXPECT_EQ(layout.calls, c.calls) << c.before << c.during;
    EXPECT_EQ(mCommandCycle().layout, c.before);  // the word as it was
    EXPECT_GT(mErrorState().IERROR + mErrorState().NOSTOR, 0);
    EXPECT_EQ(mMacroKind(), -99);
  }
}

}  // namespace
