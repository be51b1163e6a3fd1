// The graph argument readers on argument lists as the subcommand reader leaves
// them: points of two coordinates, argument kinds, labels read back from a text
// list, grouping columns and the range message. Expected values by hand.
#include "graph/engine/readers/ArgumentReaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/engine/GroupPlots.h"
#include "graph/engine/model/ModelParser.h"
#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/tests/request_test_support.h"
#include "interp/Subcommands.h"
#include "interp/tests/grammar_test_support.h"

namespace argument_readers_test {

using grammartest::Error;
using grammartest::Lines;
using namespace graphargs;

constexpr const char* kIgnored = "        * Subcommand ignored.";

// Each test lays out a line in the shared work area, calls a reader directly and checks three
// things: the output array, the error flag and the printed lines. Where a reader returns data, its
// outputs are doubles that hold either a count or a work-area position, hence the casts to INT4
// before a list is looked up.
class ArgumentReaders : public grammartest::GrammarTest {
 protected:
  void SetUp() override {
    GrammarTest::SetUp();
    SUBCINIT();
    // Four columns of three rows, differing only in row 1 (C1 starts with 1, C4 with 4). Equal
    // lengths let any two of them pair up as coordinates.
    for (INT4 c = 1; c <= 4; ++c) MakeColumn(c, {1.0 * c, 2.0, 3.0});
  }
  // The arguments of a subcommand line (the words after its keyword).
  static void Arguments(const std::string& arguments) {
    Reset();
    Free(arguments, 2);
  }
  // Panels of PLOT C2*C1 under the command word given.
  static void Panels(const std::string& command) {
    INT4 wordBlank = 0;
    SetLine(command + " C2*C1", 0, wordBlank);
    GMODPARSE(Work(), Work());
  }
};

TEST_F(ArgumentReaders, PointsOfTwoCoordinates) {
  double out[3] = {-1, -1, -1};
  INT4 errflag = 0, endflag = 0;
  Arguments("0.1 0.2 0.3 0.4");
  // Four numbers at two per point make two points, so out[0] is 2. The numbers are dealt out in
  // turn: the 1st and 3rd form the list at out[1], the 2nd and 4th the list at out[2].
  GRDVALS(0, 2, 2, kReal, 0.0, kAtLeast, kNoLimit, 3, 1, out, errflag, endflag, Work());
  EXPECT_EQ(errflag, 0);
  EXPECT_EQ(out[0], 2.0);
  EXPECT_EQ(requesttest::Values(Work(), static_cast<INT4>(out[1])), (std::vector<double>{0.1, 0.3}));
  EXPECT_EQ(requesttest::Values(Work(), static_cast<INT4>(out[2])), (std::vector<double>{0.2, 0.4}));

  // Three refusals: five numbers do not divide into pairs, a column cannot be mixed with a
  // constant, and a single column leaves the second coordinate without data.
  struct Case {
    std::string arguments;
    Lines printed;
  } cases[] = {
      {"0.1 0.2 0.3 0.4 0.5", {Error("5 is an illegal number of arguments."), kIgnored}},
      {"C1 5", {Error("Illegal sequence of arguments."), kIgnored}},
      {"C1", {Error("Number of arguments conflicts with data or arguments."), kIgnored}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Arguments(c.arguments);
    errflag = endflag = 0;
    // Filled with -1 so that the check below shows a refused call leaves the count slot unwritten.
    double refused[3] = {-1, -1, -1};
    GRDVALS(0, 2, 2, kReal, 0.0, kAtLeast, kNoLimit, 3, 1, refused, errflag, endflag, Work());
    EXPECT_EQ(errflag, 1);
    EXPECT_EQ(refused[0], -1.0);
    EXPECT_EQ(Printed(), c.printed);
  }
  // Two columns of equal length are taken in place: m and their data indexes.
  Arguments("C1 C2");
  // The last refused case left errflag at 1, so both flags are cleared before the accepted call.
  errflag = endflag = 0;
  GRDVALS(0, 2, 2, kReal, 0.0, kAtLeast, kNoLimit, 3, 1, out, errflag, endflag, Work());
  EXPECT_EQ(out[0], 3.0);
  EXPECT_EQ(out[1], static_cast<double>(mGetRCAddress(VT_COL, 1)));
  EXPECT_EQ(out[2], static_cast<double>(mGetRCAddress(VT_COL, 2)));
}

TEST_F(ArgumentReaders, LabelsOfATextListCycle) {
  Arguments("\"ab\" \"c\" \"def\"");
  double out[3] = {};
  INT4 errflag = 0, endflag = 0;
  GRDDATA(0, 2, kNoLimit, 3, out, errflag, endflag, Work());
  ASSERT_EQ(errflag, 0);
  EXPECT_EQ(out[1], 3.0);  // three texts
  EXPECT_EQ(out[2], 3.0);  // the longest of 3 characters
  const INT4 r = static_cast<INT4>(out[0]);
  // With three labels and cycling on, k = 5 wraps to label 2 (\"c\") and k = 6 to label 3
  // (\"def\"). With cycling off, k = 5 is past the end and gives a length of 0.
  struct Case {
    INT4 k, cycle;
    std::string text;
  } cases[] = {{1, 0, "ab"}, {3, 0, "def"}, {5, 1, "c"}, {6, 1, "def"}, {5, 0, ""}};
  for (const Case& c : cases) {
    char text[10];
    INT4 length = -1;
    GRDLABTXT(r, c.k, c.cycle, text, 10, length, Work());
    // The text is taken by its returned length because the rest of the buffer is blank-filled, as
    // the check on the last character shows.
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)), c.text) << c.k << " " << c.cycle;
    EXPECT_EQ(text[9], ' ');
  }
  // Numbers among the texts share one format.
  Arguments("1.5 \"x\" 10");
  GRDDATA(0, 2, kNoLimit, 3, out, errflag, endflag, Work());
  const INT4 numbers = static_cast<INT4>(out[0]);
  // One decimal is needed for 1.5, so 10 reads back as \"10.0\". The items keep their argument
  // positions, with \"x\" as item 2.
  EXPECT_EQ(requesttest::ListText(Work(), numbers, 1), "1.5");
  EXPECT_EQ(requesttest::ListText(Work(), numbers, 3), "10.0");
}

TEST_F(ArgumentReaders, RangeMessageRoundsItsIntegerBounds) {
  // Halves round away from zero, 1.5 to 2 and -1.5 to -2, and the bounds print in the order passed
  // even when the first is larger. The second call keeps its 0.5 unrounded.
  GCHKRANGE(2, 1.5, -1.5, 1);
  GCHKRANGE(1, -1.0, 0.5, 0);
  EXPECT_EQ(Printed(), (Lines{"* ERROR * Specify an integer value between 2 and -2 inclusive.",
                              "* ERROR * Specify a value between -1 and 0.5."}));
}

TEST_F(ArgumentReaders, GroupingColumns) {
  struct Case {
    std::string command, arguments;
    Lines printed;
    double count;
  } cases[] = {
      {"PLOT", "C3 C4", {}, 2},
      {"PLOT", "C1 C2 C3 C4", {Error("3 is the maximum number of grouping variables."), kIgnored}, 0},
      {"BOXPLOT", "C1 C3", {Error("1 is the maximum number of grouping variables."), kIgnored}, 0},
      {"PLOT", "C3 C3", {Error("Group variables must be distinct."), kIgnored}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " " + c.arguments);
    Reset();
    // The panels come first because the limit on grouping columns depends on the command: three
    // for PLOT, one for BOXPLOT. Arguments() would not do here, since its Reset() would fall
    // between the two steps.
    Panels(c.command);
    Free(c.arguments, 2);
    double pair[2] = {-1, -1};
    INT4 errflag = 0, endflag = 0;
    GRDGROUP(pair, errflag, endflag, Work());
    EXPECT_EQ(Printed(), c.printed);
    // Unlike the point reader above, a refusal here overwrites the -1 with a count of 0.
    EXPECT_EQ(pair[0], c.count);
    if (c.count == 2) {
      const INT4 list = static_cast<INT4>(pair[1]);
      // The list starts with its own length, followed by the column numbers in the order given: 2,
      // 3, 4 for C3 C4.
      EXPECT_EQ(Work().Int(list), 2);
      EXPECT_EQ(Work().Int(list + 1), 3);
      EXPECT_EQ(Work().Int(list + 2), 4);
    }
  }
}

}  // namespace argument_readers_test
