// What the tests of the graph subcommand readers share: the lines the user types
// at the SUBC> prompt (ABORT when they run out) and the loop that reads them as a
// command reads its subcommands against one keyword list.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "interp/Subcommands.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/grammar_test_support.h"
#include "qvxtypes.h"

namespace typedlinestest {

inline void QueueExhausted() { mTranscriptHost().QueueLine("ABORT"); }

class TypedLinesTest : public grammartest::GrammarTest {
 protected:
  void SetUp() override {
    GrammarTest::SetUp();
    mTranscriptHost().SetExhaustedHandler(QueueExhausted);
  }
  void TearDown() override {
    mTranscriptHost().SetExhaustedHandler(nullptr);
    mTranscriptHost().ClearQueue();
    GrammarTest::TearDown();
  }
};

// Queues the typed lines and reads them (20 at the most) against the keywords (4
// characters each, with their matcher patterns), handing keyword k (from 1) to
// act; ABORT, the end of the lines or an accepted line ending in "." stops.
inline void ReadTyped(const grammartest::Lines& typed, const char* keywords, std::span<const INT4> patterns,
                      const std::function<void(INT4 k, INT4& errflag, INT4& endflag)>& act, WorkArea& WORK) {
  for (const std::string& line : typed) mTranscriptHost().QueueLine(line);
  const INT4 count = static_cast<INT4>(patterns.size());
  for (INT4 line = 0; line < 20; ++line) {
    INT4 result = 0, errflag = 0, endflag = 0;
    SUBCRD4(keywords, patterns.data(), count, result, errflag, endflag, WORK, WORK);
    if (result == 1 || result == 3) break;
    if (result > 3) act(result - 3, errflag, endflag);
    if (endflag == 1 && errflag == 0) break;
  }
}

// The error lines and refusals among the printed lines (echoed SUBC> lines and the
// continuation lines of two-line messages left out), trailing blanks dropped.
inline grammartest::Lines PrintedMessages(const grammartest::Lines& printed) {
  grammartest::Lines lines;
  for (std::string l : printed) {
    if (l.rfind("* ", 0) != 0 && l.rfind("        * ", 0) != 0) continue;
    l.erase(l.find_last_not_of(' ') + 1);
    lines.push_back(l);
  }
  return lines;
}

}  // namespace typedlinestest
