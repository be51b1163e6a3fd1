// The design-record marks as a design command stored from the dialogs finds them:
// FFDesign hands its term codes to the record (and writes no term column), and a
// stored design without blocks gets the record's Blocks column of ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "doe/design/DesignCommandMarks.h"
#include "interp/MainLoop.h"
#include "interp/TranscriptHost.h"
#include "qvxservice.h"

namespace designmarks_test {

class RecordMarks : public DesignCommandMarks {
 public:
  bool factorialStorePending() override { return pending; }
  void setFactorialTerms(const std::vector<INT4>& c) override { codes = c; }
  bool takeStoreDesignFlag() override { return storeWithoutBlocks; }
  INT4 totalRunsForBlocks() override { return 8; }
  INT4 blocksColumnForStore() override { return 4; }
  bool pending = false, storeWithoutBlocks = false;
  std::vector<INT4> codes;
};

class DesignMarksTest : public worktest::WorkAreaTest {
 protected:
  static void RunCommand(const std::vector<std::string>& typed) {
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mReadAndRunCommand(Work());
  }
  RecordMarks marks_;
  ServiceOverride<DesignCommandMarks> installed_{mDesignCommandMarks, mSetDesignCommandMarks, marks_};
};

// D = ABC: the groups led by AB, AC and AD give 12, 13, 14 (ABCD goes with the
// mean); the term column named on TERMS stays unwritten.
TEST_F(DesignMarksTest, TermsGoToTheRecord) {
  marks_.pending = true;
  RunCommand({"FFDES 4 8;", "BRIEF 0;", "TERM C20."});
  EXPECT_EQ(marks_.codes, (std::vector<INT4>{12, 13, 14}));
  EXPECT_EQ(mGetRCRowCt(VT_COL, 20), 0);
}

TEST_F(DesignMarksTest, BlocksColumnOfOnes) {
  marks_.storeWithoutBlocks = true;
  RunCommand({"PBDES 3;", "XMAT C1-C3."});
  EXPECT_EQ(ColumnValues(4), std::vector<double>(8, 1.0));
}

}  // namespace designmarks_test
