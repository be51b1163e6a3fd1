// What the tests of the command reader share: a fresh session's output and reader
// state over a small real work area, a command line read as if typed at the prompt,
// and the command word it gave.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compute/WorkArea.h"
#include "interp/Reader.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/tests/output_test_support.h"
#include "qvxservice.h"
#include "interp/ReaderState.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionServices.h"

namespace readertest {

using outtest::Lines;
using outtest::TypedLines;

// A fresh session's output and reader state over a small real work area (the
// arguments' values live there).
class ReaderTest : public worktest::WorkAreaTest {
 protected:
  // Between the cases of a test: the output line, the command record and the Session
  // text as a fresh session has them.
  static void Reset() {
    mOutputLine() = OutputLine{};
    mParsedCommand() = ParsedCommand{};
    mSessionClearTranscript();
  }
  static const Lines& Shown() { return mSessionTranscript(); }

  // Reads one command line typed at the prompt.
  static void Read(const std::string& typed) {
    TypedLines lines({typed});
    RDCMDLN(mWorkArea());
  }
  static std::string Word() { return std::string(mParsedCommand().CommandWord.data(), 4); }
};

}  // namespace readertest
