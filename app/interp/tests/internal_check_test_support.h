// A test's stand-in for the internal check's report: while it lives it records
// each check as "module location" instead of writing the line and recording
// message 63, then puts back the report that was installed before.
#pragma once
#include <string>
#include <vector>

#include "interp/InternalCheck.h"
#include "qvxservice.h"

namespace checktest {

class RecordedInternalChecks : public InternalCheckReport {
 public:
  void outAssert(const char* module, const char* location) override {
    checks.push_back(std::string(module) + " " + location);
  }
  std::vector<std::string> checks;

 private:
  ServiceOverride<InternalCheckReport> installed_{mInternalCheckReport, mSetInternalCheckReport, *this};
};

}  // namespace checktest
