// The graph model parser: command lines and the panels they make (x, y and z
// columns, the last dimension varying fastest) or the messages they print. The
// expected panels and messages are worked by hand from the model grammar.
#include "graph/engine/model/ModelParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/engine/request/GraphCoreState.h"
#include "graph/engine/request/RequestLookup.h"
#include "interp/tests/grammar_test_support.h"

namespace model_parser_test {

using namespace grammartest;

// The columns of one panel: x, y, z (0 for none).
struct Panel {
  INT4 x, y, z;
  bool operator==(const Panel& o) const { return x == o.x && y == o.y && z == o.z; }
};
std::ostream& operator<<(std::ostream& os, const Panel& p) { return os << "{" << p.x << ", " << p.y << ", " << p.z << "}"; }

struct Case {
  std::string line;
  std::vector<Panel> panels;
  Lines printed;
  INT4 textAccepted = 0;
};

class ModelParser : public GrammarTest {
 protected:
  void SetUp() override {
    GrammarTest::SetUp();
    for (INT4 c = 1; c <= 4; ++c) MakeColumn(c, {1.0 * c, 2.0, 3.0});
    MakeColumn(6, std::vector<double>(10, 1.0));
    MakeColumn(7, std::vector<double>(12, 1.0));
    MakeColumn(8, {kMissing, kMissing});
    mSetConstValue(1, 2.0);
  }

  static std::vector<Panel> Parse(const std::string& line, INT4 textAccepted) {
    INT4 wordBlank = 0;
    SetLine(line, 0, wordBlank);
    mParsedCommand().TextColumnsAccepted = textAccepted;
    GMODPARSE(Work(), Work());
    std::vector<Panel> panels;
    for (INT4 k = 1; k <= mGraphCore().panelCount; ++k) {
      PanelAxis x, y, z;
      GETPANEL(k, x, y, z, Work());
      panels.push_back({x.column, y.column, z.column});
    }
    return panels;
  }

  static void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      Reset();
      const INT4 mark = WRKTOP(Work());
      EXPECT_EQ(Parse(c.line, c.textAccepted), c.panels) << c.line;
      EXPECT_EQ(Printed(), c.printed) << c.line;
      EXPECT_EQ(mParsedCommand().FunctionsAllowed, 0) << c.line;
      WRKSTP(mark, Work());  // the command's space goes when it ends
    }
  }
};

const std::string kIncomplete = "* ERROR * Incomplete model";

TEST_F(ModelParser, ModelsAndTheirErrors) {
  RunCases({
      {"PLOT C1*C2 C3*C4", {{2, 1, 0}, {4, 3, 0}}, {}},
      {"PLOT (C1 C2)*C3", {{3, 1, 0}, {3, 2, 0}}, {}},
      {"PLOT (C1 C2)*(C3 C4)", {{3, 1, 0}, {4, 1, 0}, {3, 2, 0}, {4, 2, 0}}, {}},
      {"PLOT C1", {}, {Error("Graph type is not allowed for this command.")}},
      {"PLOT C1*C2*C3", {}, {Error("Graph type is not allowed for this command.")}},
      {"PLOT C1*C2 C3", {}, {Error("Graph type is not allowed for this command.")}},
      {"PLOT C1*C2*C3*C4", {}, {"* ERROR * Maximum number of dimensions = 3."}},
      {"PLOT ((C1)*C2)", {}, {Error("Nested parentheses not allowed.")}},
      {"PLOT (C1 C2*C3", {}, {Error("Unmatched parentheses.")}},
      {"PLOT C1*C2)", {}, {Error("Unmatched parentheses.")}},
      {"PLOT C1*", {}, {kIncomplete}},
      {"PLOT *C1", {}, {kIncomplete}},
      {"PLOT C1**C2", {}, {kIncomplete}},
      {"PLOT ()*C2", {}, {kIncomplete}},
      {"PLOT K1*C2", {}, {Error("Argument is a constant, but a column was expected.")}},
      {"PLOT C1*5", {}, {Error("Argument is a constant, but a column was expected.")}},
      {"PLOT C1*C2 !", {}, {"* ERROR * Extra text is not allowed."}},
      {"PLOT SUM(C1)*C2", {}, {"* ERROR * Use of functions not allowed for this command"}},
      {"PLOT C6*C7", {}, {Error("Column lengths not equal.")}},
      {"PLOT C1*C8", {}, {Error("Column contains all missing data.")}},
      {"PLOT C1*C9", {}, {Error("No data in column.")}},
      {"PLOT", {}, {Error("No valid graphs are specified.")}},
  });
}

TEST_F(ModelParser, Ranges) {
  RunCases({
      {"HIST C1-C4", {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}}, {}},
      {"HIST C4-C1", {{0, 4, 0}, {0, 3, 0}, {0, 2, 0}, {0, 1, 0}}, {}},
      {"HIST C3-C3", {{0, 3, 0}}, {}},
      {"PLOT C1*C2-C4", {{2, 1, 0}, {3, 1, 0}, {4, 1, 0}}, {}},
      {"CHART SUM(C1)-C3", {}, {Error("Invalid (thru) construction.")}},
      {"PLOT C1-K1", {}, {Error("Invalid (thru) construction.")}},
      {"HIST C1-C9", {}, {Error("No data in column.")}},
      // Two columns already in the dimension and 999 more pass the 1000 allowed.
      {"HIST (C2 C1-C1000)", {}, {Error("This version of Quorvex only accepts 1000 arguments.")}},
  });
}

TEST_F(ModelParser, TextColumnsAndFunctions) {
  Texts(5, {"a", "b", "c"});
  RunCases({
      {"PLOT C1*C5", {}, {Error("Command cannot overwrite text columns"), "        * or does not accept text data as input."}},
      // BOXPLOT takes text for its categorical column only.
      {"BOXPLOT C1*C5", {{5, 1, 0}}, {}, 1},
      {"BOXPLOT C5*C1", {}, {"* ERROR * Measurement variables cannot be text."}, 1},
      {"BOXPLOT C1 C2*C3", {{0, 1, 0}, {3, 2, 0}}, {}, 1},
      {"CHART SUM(C1)*C2", {{2, 1, 0}}, {}, 1},
  });
  // The chart's panel: x the categorical C2, y C1 measured with function 1.
  Reset();
  ASSERT_EQ(Parse("CHART SUM(C1)*C2", 1).size(), 1u);
  PanelAxis x, y, z;
  GETPANEL(1, x, y, z, Work());
  EXPECT_EQ(x.role, 1);
  EXPECT_EQ(x.function, 0);
  EXPECT_EQ(y.role, 0);
  EXPECT_EQ(y.function, 1);
  EXPECT_EQ(y.rows, 3);
  EXPECT_EQ(y.data, mGetRCAddress(VT_COL, 1));
}

TEST_F(ModelParser, ThreeDimensionsAndMatrices) {
  RunCases({
      {"CONTOUR C1*C2*(C3 C4)", {{3, 2, 1}, {4, 2, 1}}, {}},
      {"CONTOUR C1*C2", {}, {Error("Graph type is not allowed for this command.")}},
      {"MATRIXPLOT C1*C2", {}, {Error("MATRIXPLOT requires a minimum of 2 subplots.")}},
      {"MATRIXPLOT C1-C3", {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {1, 2, 0}, {2, 2, 0}, {3, 2, 0},
                             {1, 3, 0}, {2, 3, 0}, {3, 3, 0}}, {}},
  });
  EXPECT_EQ(mModelGrid().square, 1);
  EXPECT_EQ(mModelGrid().rows, 3);
  EXPECT_EQ(mModelGrid().columns, 3);
}

// Every entry of a dimension list is bounded, the two entries of a column with a
// function included: SUM(C1) and C1 take three entries, and the 998 columns of the
// range pass the 1000 allowed at the last one.
TEST_F(ModelParser, FunctionEntriesCountTowardsTheLimit) {
  for (INT4 c = 5; c <= 999; ++c) MakeColumn(c, {1.0});
  // The last model may hold more than 500 columns; one followed by another may not.
  std::vector<Panel> all = {{0, 1, 0}};
  for (INT4 c = 1; c <= 998; ++c) all.push_back({0, c, 0});
  std::vector<Panel> fiveHundredAndOne;
  for (INT4 c = 1; c <= 500; ++c) fiveHundredAndOne.push_back({0, c, 0});
  fiveHundredAndOne.push_back({0, 2, 0});
  RunCases({
      {"CHART (SUM(C1) C1-C999)", {}, {Error("This version of Quorvex only accepts 1000 arguments.")}, 1},
      {"CHART (SUM(C1) C1-C998)", all, {}, 1},
      {"CHART C1-C501 C2", {}, {Error("The maximum number of models is 500")}, 1},
      {"CHART C1-C500 C2", fiveHundredAndOne, {}, 1},
  });
}

}  // namespace model_parser_test
