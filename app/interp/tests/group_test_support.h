// What the tests of the grouping, array and sorting helpers share: the work-area
// fixture (a fresh session's output line, reader state and group limits), columns
// made as a command makes them, and the checks of a UTILITY internal check.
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
  // A text column of the texts, width = the longest (at least 1), as a command makes it.
  static void MakeTextColumn(INT4 c, const std::vector<std::string>& texts, INT4 width = 0) {
    for (const std::string& t : texts) width = std::max<INT4>(width, static_cast<INT4>(t.size()));
    width = std::max<INT4>(width, 1);
    const INT4 n = static_cast<INT4>(texts.size());
    TXTALC(n, width, c, Work());
    for (INT4 i = 1; i <= n; ++i) {
      std::string field = texts[static_cast<size_t>(i - 1)];
      field.resize(static_cast<size_t>(width), ' ');
      TXTPUT(i, c, width, FSTRING{field.data(), width}, Work());
    }
  }

  // The text of row `row` of column c without trailing blanks.
  static std::string RowText(INT4 c, INT4 row) {
    char text[81];
    const INT4 length = 80;
    TXTGET(row, c, length, FSTRING{text, length}, Work());
    std::string s(text, 80);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }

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

  // A row mask of `rows` rows selecting the rows whose bit is set.
  void Mask(INT4 rows, UINT4 bits) {
    worksheet_->rowMask.rows = rows;
    worksheet_->rowMask.bits = {bits};
  }
};

}  // namespace grouptest
