// The text and name statements on explicit references (as in a global macro),
// and the suffixed-column step over a routine's declarations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/TranscriptHost.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroStatements.h"
#include "macro/MacroSymbols.h"
#include "interp/SessionServices.h"

namespace {

// Each test hands a whole statement line to its handler, such as MCKKSET or MCMTYPE, and reads the
// outcome back from the constants it stored and from the transcript. Faults are judged by the
// transcript lines they leave. The last test builds a small symbol table by hand and installs it
// in the shared frame tables, because MCSUFSTEP finds its columns there.
class MacroStatementsTest : public worktest::WorkAreaTest {
 protected:
  static std::string Text(INT4 k) {
    char buffer[300] = {};
    mGetConstText(k, sizeof buffer, buffer);
    return buffer;
  }
  static double Value(INT4 k) {
    double v = 0.0;
    // The expected values are all nonzero, so a v left at 0.0 cannot pass for a result.
    mGetConstValue(k, v);
    return v;
  }
  static std::vector<std::string> Lines() { return mSessionTranscript(); }
};

TEST_F(MacroStatementsTest, KksetAndKkcatStoreTexts) {
  // A doubled quote inside a quoted text stands for one quote, and either kind of quote may
  // enclose a text.
  MCKKSET("KKSET K1 'It''s' K2 \"AB\"");
  MCKKSET("KKSET K3 'CD'");
  EXPECT_EQ(Text(1), "It's");
  EXPECT_EQ(Text(2), "AB");
  // The last name is the target: "AB" from K2 and "CD" from K3 give "ABCD" in K4.
  MCKKCAT("KKCAT K2 K3 K4");
  EXPECT_EQ(Text(4), "ABCD");
  EXPECT_EQ(Lines(), std::vector<std::string>{});
  EXPECT_EQ(mMacroProcessor().worstSeverity, 0);
}

TEST_F(MacroStatementsTest, TextStatementFaults) {
  // K5 holds a number, so KKCAT below meets a constant without text.
  mSetConstValue(5, 3.0);
  // Each statement starts as the executor starts it: no error pending.
  const auto run = [](void (*statement)(std::string_view), const std::string& line) {
    mMacroProcessor().lastSeverity = 0;
    statement(line);
  };
  run(MCKKSET, "KKSET K2 'A' K6 'B");  // the first pair is kept
  run(MCKKSET, "KKSET K1 7");
  run(MCKKSET, "KKSET C1 'x'");
  run(MCKKCAT, "KKCAT K2 K5 K9");
  // 261 characters is one too many for a constant; the 260 stored at the end of this test just
  // fit.
  run(MCKKSET, std::string("KKSET K7 '") + std::string(261, 'x') + "'");
  run(MCMTITLE, std::string("MTITLE '") + std::string(81, 'y') + "'");
  run(MCMTYPE, "MTYPE Q K1");
  EXPECT_EQ(Text(2), "A");
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "** ERROR ** Improper use of quotes: KKSET K2 'A' K6 'B",
                         "** ERROR ** Syntax error: KKSET K1 7",
                         "** ERROR ** Symbol C1 is not a constant variable.",
                         "** ERROR ** Symbol K5 is not a constant variable that contains text data.",
                         "** ERROR ** Text data overflow.",
                         "** ERROR ** Text data overflow.",
                         "** ERROR ** Undeclared variable: Q",
                     }));
  run(MCKKSET, std::string("KKSET K7 '") + std::string(260, 'x') + "'");
  EXPECT_EQ(Text(7), std::string(260, 'x'));
}

TEST_F(MacroStatementsTest, KknameAndMtype) {
  MakeColumn(5, {1.0, 2.0});
  Column(5)->mSetVariableNameUnchecked("Temperature_Inlet", MFALSE);
  MCKKNAME("KKNAME K1 C5 K2 C6");
  // The column name is cut to its first 12 characters; C6 has no name and yields its number
  // instead.
  EXPECT_EQ(Text(1), "Temperature_");
  EXPECT_EQ(Text(2), "C6");
  MCMTYPE("MTYPE C5 K3");
  MCMTYPE("MTYPE K1 K4");
  MCMTYPE("MTYPE M2 K5");
  // MTYPE stores 1 for a constant, 2 for a column and 3 for a matrix.
  EXPECT_EQ(Value(3), 2.0);
  EXPECT_EQ(Value(4), 1.0);
  EXPECT_EQ(Value(5), 3.0);
}

// X.1-X.4 bound to C10 to C13 (explicit references 1010 to 1013), then Y bound
// to C20: the step carries on from X into Y.
TEST_F(MacroStatementsTest, SuffixedColumnStep) {
  const std::string names = "XY";
  std::vector<INT4> table(static_cast<size_t>(MTABSIZE(2) * kSymbolWords), -1);
  // Six words make a record: kind, position of the name in names, its length, first and last
  // suffix, order. X has suffixes 1 to 4, Y has none.
  const std::vector<INT4> declarations{3, 1, 1, 1, 4, 0, 3, 2, 1, 0, 0, 1};
  MINST(table, MTABSIZE(2), std::span<const INT4>(declarations).first(6), 1010, names.data());
  MINST(table, MTABSIZE(2), std::span<const INT4>(declarations).subspan(6, 6), 1020, names.data());
  MacroFrameTables& frame = mMacroFrameTables();
  // The frame keeps a pointer into names, so the string must outlive the steps below.
  frame.routine = MacroTableView{table, MTABSIZE(2), names.data()};
  frame.declarationCount = 2;
  frame.declarations = declarations;
  const struct {
    // From C11, five steps pass C12, C13 and C20 and then run out, giving -1. C99 belongs to no
    // symbol, so even a step of 0 gives -1.
    INT4 c, k, result;
  } cases[] = {{10, 2, 12}, {10, 0, 10}, {13, 1, 20}, {13, 2, -1}, {11, 5, -1}, {99, 0, -1}};
  for (const auto& c : cases) EXPECT_EQ(MCSUFSTEP(c.c, c.k), c.result) << c.c << " " << c.k;

  frame.declarations = std::span<const INT4>(declarations).first(6);  // X alone
  EXPECT_EQ(MCSUFSTEP(13, 1), -1);
  MCTSTMNX("TSTMNX 10 2");
  EXPECT_EQ(Lines(), std::vector<std::string>{" IDIN is    10 IOFF is     2, and the result is    12"});
}

}  // namespace
