// What the tests of the access layer's routines that check their own invariants
// share: the work-area fixture with a receiver of the kernels' reports
// (kernels/KernelReports.h, which the utility routines' and the work area's checks
// report through) that records each internal check by its module and location and,
// as the contract of those reports asks, abandons the running command with message
// 63 of severity 4; messages are recorded as the program's receiver records them.
// The Session line that the interpreter's receiver writes for a check is the
// interpreter's to test (interp/tests/KernelReports_test.cpp).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "kernels/KernelReports.h"
#include "qvxmessages.h"

namespace reporttest {

// Each internal check as "MODULE LOCATION", in the order they were made.
class RecordedReports final : public KernelReports {
 public:
  void internalError(const char* module, const char* location) override {
    checks.push_back(std::string(module) + " " + location);
    REPERR(msg::kSystemError, sev::kSevere);
  }
  void message(INT4 number, INT4 severity) override { REPERR(number, severity); }

  std::vector<std::string> checks;
};

class ReportsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    WorkAreaTest::SetUp();
    mSetKernelReports(&reports_);
  }
  void TearDown() override {
    mSetKernelReports(nullptr);
    WorkAreaTest::TearDown();
  }

  const std::vector<std::string>& Checks() const { return reports_.checks; }

  // The first internal check reported was that of `module` at `location`, and the
  // command is abandoned: message 63 with severity 4 is held first.
  void ExpectFirstCheck(const char* module, const char* location) const {
    ASSERT_FALSE(reports_.checks.empty());
    EXPECT_EQ(reports_.checks[0], std::string(module) + " " + location);
    EXPECT_EQ(mErrorState().ERNUM[0], 63);
    EXPECT_EQ(mErrorState().ERSEV[0], 4);
  }

  // That check, and no other.
  void ExpectOnlyCheck(const char* module, const char* location) const {
    ASSERT_EQ(reports_.checks.size(), 1u);
    ExpectFirstCheck(module, location);
  }

  // No error held and no check reported.
  void ExpectClean() const {
    EXPECT_EQ(mErrorState().IERROR, 0);
    EXPECT_TRUE(reports_.checks.empty());
  }

  // Empties the error state and the checks between the cases of a test.
  void ClearReports() {
    mErrorState() = ErrorState{};
    reports_.checks.clear();
  }

 private:
  RecordedReports reports_;
};

}  // namespace reporttest
