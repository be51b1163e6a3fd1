// What the tests of the output line, the number formatting and the paging share: a
// fixture that runs every test on a fresh session's state (qvxtest::FreshSessionTest),
// with the start-up installations of the test program's layers (the whole program's:
// the command table too), and sets the output state back between the
// cases of a test, and typed answers for the Session window's line fetch.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "interp/InterpreterAccess.h"
#include "interp/SessionUnits.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionServices.h"
#include "interp/TranscriptHost.h"
#include "worksheet/tests/session_state_test_support.h"

namespace outtest {

using Lines = std::vector<std::string>;

class OutputTest : public qvxtest::FreshSessionTest {
 protected:

  // Between the cases of a test: the records (the output line, the interpreter's
  // records, the error state, the switches, the Session text) as a fresh session
  // has them.
  static void Reset() { qvxtest::FreshRecordsForTest(); }

  static void Put(const std::string& text) { OUTTEXT(static_cast<INT4>(text.size()), text.data()); }
  static void Line(const std::string& text) {
    Put(text);
    OUTLINE();
  }
  static const Lines& Shown() { return mSessionTranscript(); }
};

// While it lives, the Session window's line fetch returns these lines one after
// the other, as if the user typed them at the prompt; then no more lines come.
class TypedLines {
 public:
  explicit TypedLines(std::initializer_list<std::string> lines) {
    mTranscriptHost().ClearQueue();
    for (const std::string& line : lines) mTranscriptHost().QueueLine(line);
  }
  ~TypedLines() { mTranscriptHost().ClearQueue(); }
  TypedLines(const TypedLines&) = delete;
  TypedLines& operator=(const TypedLines&) = delete;

  static size_t Left() { return mTranscriptHost().QueuedLines(); }
};

}  // namespace outtest
