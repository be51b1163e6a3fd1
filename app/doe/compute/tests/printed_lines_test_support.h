// A work area and a fresh session at BRIEF 2, and the Session lines a print
// routine adds, with trailing blanks cut: the fixture of the tests of the design
// commands' printed tables and plots.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "compute/tests/work_area_test_support.h"
#include "interp/MainLoop.h"
#include "interp/OutputLine.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"

namespace doetest {

class PrintedLinesTest : public worktest::WorkAreaTest {
 protected:
  using Lines = std::vector<std::string>;
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    INITSESS(Work());
    mOutputLine().BriefLevel = 2;
  }
  template <typename Print>
  Lines Shown(Print print) {
    const size_t before = mSessionTranscript().size();
    print();
    const Lines& all = mSessionTranscript();
    Lines out(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    for (std::string& l : out) l.erase(l.find_last_not_of(' ') + 1);
    return out;
  }
};

}  // namespace doetest
