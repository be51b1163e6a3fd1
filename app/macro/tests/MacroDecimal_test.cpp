// A routine's DECIMAL line: its numbers are read with its decimal character while
// it runs, and the user's characters are in force again after the macro, however
// it ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "compute/CharacterServices.h"
#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

using Lines = std::vector<std::string>;

class MacroDecimalTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();  // the whole program's start-up installations
    // A user whose numbers take "." and whose arguments are separated by ";".
    mSetInputDecimal('.');
    mSetInputListSeparator(';');
  }
  void TearDown() override {
    std::remove("DEC.MAC");
    worktest::WorkAreaTest::TearDown();
  }
  static void WriteMacro(const char* body) {
    std::FILE* file = std::fopen("DEC.MAC", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("MACRO\nDEC K\nMCONSTANT K\nDECIMAL \",\"\n", file);
    std::fputs(body, file);
    std::fputs("ENDMACRO\n", file);
    std::fclose(file);
  }
  static double Constant(INT4 k) {
    double x = 0.0;
    mGetConstValue(k, x);
    return x;
  }
  static void Run(const Lines& typed) {
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mTranscriptHost().SetFinalLine("STOP");
    MAINLOOP(Work());
  }
};

TEST_F(MacroDecimalTest, TheRoutineReadsItsOwnDecimalCharacter) {
  WriteMacro("LET K = 1,5 * 2\n");
  Run({"%DEC K1"});
  EXPECT_DOUBLE_EQ(Constant(1), 3.0);  // 1,5 is one and a half
  EXPECT_EQ(mGetInputDecimal(), '.');
  EXPECT_EQ(mGetInputListSeparator(), ';');
}

TEST_F(MacroDecimalTest, TheUsersCharactersComeBackAfterAFailure) {
  WriteMacro("LET K = 2,5\nPRINT NOSUCH\n");
  Run({"%DEC K1"});
  EXPECT_DOUBLE_EQ(Constant(1), 2.5);
  const Lines& text = mSessionTranscript();
  EXPECT_NE(std::find(text.begin(), text.end(), "** ERROR ** Undeclared variable: NOSUCH"), text.end());
  EXPECT_EQ(mGetInputDecimal(), '.');
  EXPECT_EQ(mGetInputListSeparator(), ';');
}

// While paused the user types numbers with the user's own decimal character;
// after RESUME the routine reads its own again: 1 + 0.25 + 1.5.
TEST_F(MacroDecimalTest, PauseModeTakesTheUsersCharacters) {
  WriteMacro("PAUSE\nLET K = K + 1,5\n");
  Run({"LET K1 = 1", "%DEC K1", "LET K = K + 0.25", "R"});
  EXPECT_DOUBLE_EQ(Constant(1), 2.75);
  EXPECT_EQ(mGetInputDecimal(), '.');
  EXPECT_EQ(mGetInputListSeparator(), ';');
}

}  // namespace
