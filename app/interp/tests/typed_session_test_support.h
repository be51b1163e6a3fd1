// What the tests of whole commands share: a worksheet with the program's start-up
// installations, and a session run on typed lines (STOP ends it) whose transcript
// comes back.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/tests/session_state_test_support.h"

namespace sessiontest {

using Lines = std::vector<std::string>;

class TypedSessionTest : public worktest::WorkAreaTest {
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

}  // namespace sessiontest
