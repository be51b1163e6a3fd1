// The contour and chart subcommands typed at the SUBC> prompt: the settings each
// accepted line leaves in the option state, and the first line of the message of
// each line refused (a refused line leaves the settings as they were).
#include "graph/engine/readers/ContourChartReaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/engine/options/GraphOptionState.h"
#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "graph/engine/tests/graph_request_test_support.h"
#include "graph/engine/tests/typed_lines_test_support.h"
#include "interp/Subcommands.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/grammar_test_support.h"

namespace contour_chart_readers_test {

using grammartest::Error;
using grammartest::Lines;


class ContourChartReaders : public typedlinestest::TypedLinesTest {
 protected:
  void SetUp() override {
    TypedLinesTest::SetUp();
    // One panel whose category (first) variable is C1, of three rows.
    MakeColumn(1, {1, 2, 3});
    grtest::WriteRequest({}, 1, Work());
    GPANAXCOL(1, 1, 1, Work());
    GPANAXOPTB(1, 1, 3, Work());
  }

  // The lines read as a command reads its subcommands; the messages printed:
  // the error lines and the refusals (echoed SUBC> lines and the continuation
  // lines of two-line messages left out), trailing blanks dropped.
  static Lines Read(const Lines& typed) {
    Reset();
    mTranscriptHost().ClearQueue();
    SUBCINIT();
    static constexpr INT4 kPatterns[6] = {958, 958, 958, 958, 958, 958};
    typedlinestest::ReadTyped(typed, "LEVENLEVMESHNMESCLUSSTAC", kPatterns, [](INT4 k, INT4& errflag, INT4& endflag) {
      if (k == 1) GRDCOLOPT(errflag, endflag, Work());
      if (k == 2) GRDNLEVELS(errflag, endflag, Work());
      if (k == 3) GRDMESHVALS(errflag, endflag, Work());
      if (k == 4) GRDMESH(errflag, endflag, Work());
      if (k == 5) GRDCLUSTER(errflag, endflag, Work());
      if (k == 6) GRDSTACK(errflag, endflag, Work());
    }, Work());
    return typedlinestest::PrintedMessages(Printed());
  }

  // A count and the values at a work-area index (none for index 0).
  static std::vector<double> Values(INT4 count, INT4 index) {
    std::vector<double> v;
    for (INT4 i = 1; index != 0 && i <= count; ++i) v.push_back(Work().Word(index + i));
    return v;
  }
};

// Levels and mesh: what an accepted line sets (count and values, none for a
// count alone), and the message of a refused one.
TEST_F(ContourChartReaders, LevelsAndMesh) {
  const std::string ignored = "        * Subcommand ignored.";
  struct Case {
    std::string typed;
    Lines messages;
    INT4 levels;
    std::vector<double> levelValues;
    INT4 mesh2;
    std::vector<double> mesh2Values;
  };
  const std::string sixteen = "LEVE 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16;";
  const Case cases[] = {
      {"LEVE 1 2 3.", {}, 3, {1, 2, 3}, 0, {}},
      {"LEVE 3 2 1;", {Error("The contour level values must be increasing."), ignored}, 0, {}, 0, {}},
      {sixteen, {Error("The number of contour levels specified must be"), ignored}, 0, {}, 0, {}},
      {"LEVE 5;", {Error("The number of contour levels specified must be"), ignored}, 0, {}, 0, {}},
      {"NLEV 7.", {}, 7, {}, 0, {}},
      {"NLEV 1;", {Error("Specify an integer value between 2 and 15 inclusive."), ignored}, 0, {}, 0, {}},
      {"NLEV 16;", {Error("Specify an integer value between 2 and 15 inclusive."), ignored}, 0, {}, 0, {}},
      {"MESH 2 0 0.5 1.", {}, 0, {}, 3, {0, 0.5, 1}},
      {"MESH 3 0 0.5 1;", {Error("Specify an integer value between 1 and 2 inclusive."), ignored}, 0, {}, 0, {}},
      {"MESH 2 0 1 0.5;", {Error("The contour mesh values must be increasing."), ignored}, 0, {}, 0, {}},
      {"MESH 2 4;", {Error("The number of mesh values must be"), ignored}, 0, {}, 0, {}},
      {"NMES 2 40.", {}, 0, {}, 40, {}},
      {"NMES 2 1;", {Error("Specify an integer value between 2 and 101 inclusive."), ignored}, 0, {}, 0, {}},
  };
  for (const Case& c : cases) {
    mGraphOptions().contour = graphopt::ContourOptions{};
    EXPECT_EQ(Read({c.typed, "END"}), c.messages) << c.typed;
    const graphopt::ContourOptions& o = mGraphOptions().contour;
    EXPECT_EQ(o.two[0], c.levels) << c.typed;
    EXPECT_EQ(Values(o.two[0], o.two[1]), c.levelValues) << c.typed;
    EXPECT_EQ(o.block[1][0], c.mesh2) << c.typed;
    EXPECT_EQ(Values(o.block[1][0], o.block[1][1]), c.mesh2Values) << c.typed;
    EXPECT_EQ(o.block[0][0], 0) << c.typed;
  }
}

// CLUSTER and STACK in turn on one chart: a refused column leaves the columns
// and the offset as they were.
TEST_F(ContourChartReaders, ClusterAndStack) {
  MakeColumn(2, {1, 1, 2});
  MakeColumn(3, {5, 6, 5});
  MakeColumn(4, {1, 2});
  const std::string ignored = "        * Subcommand ignored.";
  struct Case {
    std::string typed;
    Lines messages;
    INT4 cluster, stack;
    double offset;
  };
  const double none = kMissingValue;
  const Lines notUnique = {Error("The STACK and CLUSTER arguments and"),
                           "        * the category variable must each be unique.", ignored};
  const Case cases[] = {
      {"CLUS C2 0.25.", {}, 2, 0, 0.25},
      {"CLUS C2 1.5;", {Error("Invalid data."), ignored}, 2, 0, 0.25},
      {"CLUS C1;", notUnique, 2, 0, 0.25},  // the category
      {"CLUS C4;", {Error("Column lengths not equal."), ignored}, 2, 0, 0.25},
      {"CLUS 3;", {Error("Argument is a constant, but a column was expected."), ignored}, 2, 0, 0.25},
      {"STAC C2;", notUnique, 2, 0, 0.25},  // the cluster
      {"STAC C3.", {}, 2, 3, 0.25},
      {"CLUS C3;", notUnique, 2, 3, 0.25},  // the stack
      {"CLUS.", {}, -1, 3, none},
      {"STAC.", {}, -1, -1, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read({c.typed, "END"}), c.messages) << c.typed;
    const graphopt::ChartGrouping& chart = mGraphOptions().other.chart;
    EXPECT_EQ(chart.clusterColumn, c.cluster) << c.typed;
    EXPECT_EQ(chart.stackColumn, c.stack) << c.typed;
    EXPECT_EQ(chart.clusterOffset, c.offset) << c.typed;
  }
}

}  // namespace contour_chart_readers_test
