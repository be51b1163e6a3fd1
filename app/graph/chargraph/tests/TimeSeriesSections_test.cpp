// A time series long enough for more than 1000 sections is printed whole: run
// through the interpreter's command cycle on typed lines, with one time per section
// (TINCREMENT 60 leaves room for one time across the output width).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

using Lines = std::vector<std::string>;

class TimeSeriesSectionsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    qvxtest::InstallLayersForTest();  // the whole program's start-up installations
  }

  static Lines Run(const Lines& typed) {
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mTranscriptHost().SetFinalLine("STOP");
    MAINLOOP(Work());
    return mSessionTranscript();
  }
};

TEST_F(TimeSeriesSectionsTest, EveryTimeOfALongSeriesIsPrinted) {
  const Lines shown = Run({"GSTD", "HEIGHT 5", "SET C1", "1200(1)", "END", "TSPLOT C1;", "TINCREMENT 60."});
  const std::string axis = "         +" + std::string(59, '-') + "+";
  INT4 sections = 0;
  std::string lastLabels;
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    if (shown[i] != axis) continue;
    ++sections;
    lastLabels = shown[i + 1];
  }
  EXPECT_EQ(sections, 1200);
  // The last section runs from time 1199 to 1200.
  EXPECT_EQ(lastLabels, "      1199" + std::string(56, ' ') + "1200");
}

}  // namespace
