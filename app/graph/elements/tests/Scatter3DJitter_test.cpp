// JITTER of the 3-D scatter plot typed at the SUBC> prompt: the amounts it leaves
// for x, y and z, and the refusals that leave them as they were.
#include "graph/elements/Scatter3DElement.h"

#include <gtest/gtest.h>

#include <string>

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/tests/typed_lines_test_support.h"
#include "interp/Subcommands.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/grammar_test_support.h"
#include "qvxconsts.h"

namespace scatter3d_jitter_test {

using grammartest::Error;
using grammartest::Lines;

const std::string kIgnored = "        * Subcommand ignored.";

class Scatter3DJitter : public typedlinestest::TypedLinesTest {
 protected:
  // The typed lines read against JITTER after the amounts were set to 0.5 each;
  // the error lines and refusals printed.
  static Lines Read(const Lines& typed) {
    Reset();
    mTranscriptHost().ClearQueue();
    SUBCINIT();
    double* amounts = mGraphOptions().other.plot;
    amounts[0] = amounts[1] = amounts[2] = 0.5;
    static constexpr INT4 kPatterns[1] = {958};
    typedlinestest::ReadTyped(
        typed, "JITT", kPatterns, [](INT4, INT4& errflag, INT4& endflag) { G3PLOTJITTER(errflag, endflag, Work()); },
        Work());
    return typedlinestest::PrintedMessages(Printed());
  }
};

// No amounts: the single-precision 0.025 on every axis; three amounts within 0..1
// (the ends included) are stored; one outside, or another count, is refused.
TEST_F(Scatter3DJitter, AmountsForEachAxisOrRefusalLeavingThemUnchanged) {
  const double single = static_cast<double>(0.025f);
  const Lines range = {Error("Specify a value between 0 and 1 inclusive."), kIgnored};
  struct Case {
    std::string typed;
    Lines messages;
    double x, y, z;
  } cases[] = {
      {"JITTER.", {}, single, single, single},
      {"JITTER 0 1 0.25.", {}, 0.0, 1.0, 0.25},
      {"JITTER 0.1 2 0.1.", range, 0.5, 0.5, 0.5},
      {"JITTER -0.1 0.1 0.1.", range, 0.5, 0.5, 0.5},
      {"JITTER 0.1.", {Error("1 is an illegal number of arguments."), kIgnored}, 0.5, 0.5, 0.5},
      {"JITTER 0.1 0.1.", {Error("2 is an illegal number of arguments."), kIgnored}, 0.5, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read({c.typed}), c.messages) << c.typed;
    const double* amounts = mGraphOptions().other.plot;
    EXPECT_EQ(amounts[0], c.x) << c.typed;
    EXPECT_EQ(amounts[1], c.y) << c.typed;
    EXPECT_EQ(amounts[2], c.z) << c.typed;
  }
}

}  // namespace scatter3d_jitter_test
