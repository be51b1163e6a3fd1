// What the tests of the HELP command share: a fresh session's output with the keys
// handed to the shell's help-topic lookup caught, and HELP run on a line.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interp/DispatchSwitches.h"
#include "interp/HelpCommand.h"
#include "interp/InterpreterShell.h"
#include "interp/SessionSwitches.h"
#include "interp/tests/output_test_support.h"
#include "interp/ParsedCommand.h"

namespace helptest {

// The keys handed to the help-topic lookup.
class HelpKeys final : public InterpreterShell {
 public:
  void showHelpTopic(const char* key, INT4 length) override { keys.emplace_back(key, static_cast<size_t>(length)); }
  std::vector<std::string> keys;
};

class HelpCommandTest : public outtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    mSetInterpreterShell(&keys_);
  }
  void TearDown() override { mSetInterpreterShell(nullptr); }

  // Runs HELP on the line at the level, with professional graphics on or off; the
  // key handed on and the Session lines printed.
  std::string Help(const std::string& line, INT4 professional, INT4 level = 0) {
    Reset();
    keys_.keys.clear();
    ParsedCommand& pc = mParsedCommand();
    std::copy(line.begin(), line.end(), pc.InputLine.begin());
    pc.InputEnd = static_cast<INT4>(line.size());
    mSessionSwitches().ProfessionalGraphics = professional;
    CMDHELP(level);
    EXPECT_EQ(keys_.keys.size(), 1u) << line;
    return keys_.keys.empty() ? std::string() : keys_.keys.front();
  }

  HelpKeys keys_;
};

}  // namespace helptest
