// What the tests of the numeric kernels share: a fixture that installs a recording
// KernelReports for every test, and checks of what a kernel reported.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kernels/KernelReports.h"
#include "qvxservice.h"
#include "missing_test_support.h"

namespace kerneltest {

using qvxtest::kMissing;

// One report: an internal error (module and location) or a message (number and
// severity; module empty).
struct Report {
  std::string module;
  std::string location;
  INT4 number = 0;
  INT4 severity = 0;
};

class RecordingReports final : public KernelReports {
 public:
  void internalError(const char* module, const char* location) override {
    reports.push_back(Report{module, location, 0, 0});
  }
  void message(INT4 number, INT4 severity) override { reports.push_back(Report{"", "", number, severity}); }
  std::vector<Report> reports;
};

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override { override_.emplace(mKernelReports, mSetKernelReports, recorder_); }
  void TearDown() override { override_.reset(); }

  void Clear() { recorder_.reports.clear(); }
  const std::vector<Report>& Reports() const { return recorder_.reports; }

  // Nothing was reported.
  void ExpectNothingReported() const { EXPECT_TRUE(Reports().empty()); }

  // Only this message was reported, `count` times, the first time with this severity.
  void ExpectHeld(INT4 number, INT4 severity, INT4 count = 1) const {
    ASSERT_EQ(Reports().size(), static_cast<size_t>(count));
    EXPECT_EQ(Reports()[0].severity, severity);
    for (const Report& r : Reports()) {
      EXPECT_TRUE(r.module.empty()) << r.module << " " << r.location;
      EXPECT_EQ(r.number, number);
    }
  }

  // Exactly one report: the internal error of `module` at `location`.
  void ExpectInternalError(const char* location, const char* module = "MATHUTIL") const {
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].module, module);
    EXPECT_EQ(Reports()[0].location, location);
  }

 private:
  RecordingReports recorder_;
  std::optional<ServiceOverride<KernelReports>> override_;
};

}  // namespace kerneltest
