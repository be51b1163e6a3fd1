// What the tests of the grouping helpers share: the work-area fixture (a fresh
// session's output line, reader state and group limits, and the text columns and row
// masks of compute/tests/work_area_test_support.h), the levels of a list, and the
// checks of a UTILITY internal check as the Session shows it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/LevelLists.h"
#include "compute/WorkText.h"
#include "interp/tests/session_work_area_test_support.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/TranscriptHost.h"

namespace grouptest {

using worktest::kMissing;

class GroupTest : public worktest::SessionWorkAreaTest {
 protected:
  // The levels of list D: values, or (text column c) the texts of the level rows.
  static std::vector<double> Levels(INT4 D) {
    const INT4 L = static_cast<INT4>(Work().Word(D));
    std::vector<double> levels;
    for (INT4 j = 1; j <= L; ++j) levels.push_back(Work().Word(D + j));
    return levels;
  }
  static std::vector<std::string> TextLevels(INT4 c, INT4 D) {
    std::vector<std::string> texts;
    for (double row : Levels(D)) texts.push_back(RowText(c, static_cast<INT4>(row)));
    return texts;
  }

  // The UTILITY internal check fired (first line of the transcript) at the location.
  static void ExpectUtilityCheck(const char* location) {
    const std::vector<std::string>& lines = mSessionTranscript();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], std::string("* ASSERTION FAILED IN MODULE UTILITY  AT LINE ") + location);
    EXPECT_EQ(mErrorState().ERNUM[0], 63);
    EXPECT_EQ(mErrorState().ERSEV[0], 4);
  }

  static void ExpectClean() {
    EXPECT_EQ(mErrorState().IERROR, 0);
    EXPECT_TRUE(mSessionTranscript().empty());
  }
};

}  // namespace grouptest
