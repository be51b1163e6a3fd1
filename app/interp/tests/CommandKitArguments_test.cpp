// The command kit's arguments: a line read by the free grammar, then read back
// argument by argument from 1 as the user typed them, as lists of references, and
// rewritten by a command. Expected kinds and references are read off the typed
// lines by hand (a range expands in the order written; a number's reference is the
// number rounded and clamped to 1..1000).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/CommandKit.h"
#include "interp/tests/grammar_test_support.h"

namespace command_kit_arguments_test {

using namespace grammartest;

struct Case {
  std::string line;
  std::vector<INT4> kinds;  // of arguments 1, 2, ...
  std::vector<INT4> refs;
};

class CommandKitArguments : public GrammarTest {};

TEST_F(CommandKitArguments, EachArgumentCountsFromOneAsTyped) {
  const std::vector<Case> cases = {
      {"SORT C3 C1 K2 M4 6.4", {VT_COL, VT_COL, VT_CONST, VT_MAT, 1}, {3, 1, 2, 4, 6}},
      {"CODE C5-C2", {VT_COL, VT_COL, VT_COL, VT_COL}, {5, 4, 3, 2}},
      {"PRINT 2500 0.2", {1, 1}, {1000, 1}},
      {"PRINT", {}, {}},
  };
  for (const Case& c : cases) {
    Reset();
    Free(c.line);
    ASSERT_EQ(mArgCount(), static_cast<INT4>(c.kinds.size())) << c.line;
    for (INT4 n = 1; n <= mArgCount(); ++n) {
      EXPECT_EQ(mArgKind(n), c.kinds[static_cast<size_t>(n - 1)]) << c.line << " argument " << n;
      EXPECT_EQ(mArgRef(n), c.refs[static_cast<size_t>(n - 1)]) << c.line << " argument " << n;
    }
    EXPECT_EQ(mArgRefs(), c.refs) << c.line;
  }
}

TEST_F(CommandKitArguments, ReferencesOfARunOfArguments) {
  Free("COPY K7 C9 C8 C7 C6");
  struct Run {
    INT4 first, last;
    std::vector<INT4> refs;
  };
  const std::vector<Run> runs = {
      {2, 3, {9, 8}},            // the inputs of a command that splits its list
      {4, 5, {7, 6}},            // the outputs after them
      {1, 1, {7}},               // one argument
      {2, mArgCount(), {9, 8, 7, 6}},
      {3, 2, {}},                // an empty run: last before first
      {6, 5, {}},                // just past the end of the line
  };
  for (const Run& r : runs) EXPECT_EQ(mArgRefs(r.first, r.last), r.refs) << r.first << " to " << r.last;
}

TEST_F(CommandKitArguments, ACommandRewritesOneArgument) {
  Free("PRINT C1 (C2 C3)");
  mSetArgument(2, VT_MAT, 7, 7.0);
  EXPECT_EQ(ArgList(), (Args{Col(1), Mat(7, 1), Col(3, 1)}));  // its group stays
}

}  // namespace command_kit_arguments_test
