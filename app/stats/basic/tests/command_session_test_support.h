// What the tests of the basic statistics' commands share: a real work area large
// enough for samples of 100000 rows and one current worksheet, the session run on
// typed lines (STOP ends it; a session that asks for more lines ends the test
// program rather than wait) or one command at a time, and a column's values read
// back.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/WorkAreaMemory.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/VariableRef.h"

namespace stattest {

using Lines = std::vector<std::string>;

class CommandSessionTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mReleaseWorkArea();
    mSetWorksheetSizePreference(8000000);
    ASSERT_EQ(mSetupWorkArea(), MTRUE);
    StartSession();
  }

  static Lines Run(const Lines& typed) {
    mSessionClearTranscript();
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mTranscriptHost().SetFinalLine("STOP");
    mTranscriptHost().SetExhaustedHandler([] {
      std::fprintf(stderr, "The session asked for a line after STOP\n");
      std::exit(1);
    });
    MAINLOOP(Work());
    return mSessionTranscript();
  }

  // One command (its lines queued) run without the session's start and end, so
  // that what a test sets between commands stays.
  static void RunCommand(const Lines& typed) {
    for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
    mReadAndRunCommand(Work());
  }

  static std::vector<double> Values(INT4 c) {
    const INT4 rows = mFGetRCRowCt(VT_COL, c, 0);
    const INT4 start = mFGetRCAddress(VT_COL, c, 0);
    std::vector<double> values;
    for (INT4 r = 1; r <= rows; ++r) values.push_back(Work().Word(start + r));
    return values;
  }
};

}  // namespace stattest
