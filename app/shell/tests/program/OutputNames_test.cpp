// Variable names justified in a field and the BY values heading a group, as they
// land on the output line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/SessionServices.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/InternalCheck.h"
#include "interp/OutputBridge.h"
#include "interp/OutputLine.h"
#include "interp/OutputNames.h"
#include "interp/tests/internal_check_test_support.h"
#include "interp/ParsedCommand.h"
#include "macro/MacroServices.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"
#include "interp/CommandCycle.h"

namespace {

class OutputNamesTest : public worktest::WorkAreaTest {
 protected:
  static void Name(INT4 kind, INT4 number, const char* name) {
    WorkVariable* variable = mFetchRCVariable(kind, number);
    ASSERT_NE(variable, nullptr);
    ASSERT_EQ(variable->mSetVariableName(name, MFALSE), MTRUE);
  }
  // The line so far (columns LeftMargin to Column - 1), and the line cleared.
  static std::string Line() {
    OutputLine& o = mOutputLine();
    std::string text(o.Text.begin(), o.Text.begin() + (o.Column - 1));
    CLEARLINE();
    return text;
  }
  static std::string VName(INT4 kind, INT4 number, INT4 w, INT4 flags) {
    const INT4 unused = 0;
    OUTVNAME(kind, number, unused, w, flags, Work());
    return Line();
  }
};

TEST_F(OutputNamesTest, NamesInAField) {
  Name(VT_COL, 4, "Height");
  Name(VT_COL, 5, "AVeryLongColumnName");
  struct Case {
    INT4 kind, number, w, flags;
    std::string expected;
  } cases[] = {
      {VT_COL, 3, 6, kNameRight, "    C3"},
      {VT_COL, 3, 6, 0, "C3    "},
      {VT_COL, 12, 10, kNameCentre, "   C12    "},  // (10 - 3) / 2 = 3 before, 4 after
      {VT_COL, 4, 0, 0, "Height"},
      {VT_COL, 4, 8, kNameNumber, "C4      "},
      {VT_COL, 3, 5, kNameBlank, "     "},
      {VT_COL, 4, 4, 0, "Heig"},
      {VT_COL, 5, 6, 0, "AVeryL"},
      {VT_COL, 5, 0, 0, "AVeryLongColumnName"},  // width 0: long names
      {VT_COL, 5, 12, 0, "AVeryLon    "},        // otherwise at most 8 characters
      {VT_COL, 5, 22, kNameLong | kNameRight, "   AVeryLongColumnName"},
      {VT_CONST, 7, 4, kNameRight, "  K7"},
      {VT_MAT, 2, 3, kNameCentre, "M2 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(VName(c.kind, c.number, c.w, c.flags), c.expected);
  }
}

// The window side puts names through the output bridge: by kind and number, or by a
// variable's reference.
TEST_F(OutputNamesTest, TheBridgePutsNamesAsTheNameRoutineDoes) {
  Name(VT_COL, 4, "Height");
  mStreamPutVarRef(VT_COL, 4, 0, 8, kNameRight);
  EXPECT_EQ(Line(), "  Height");
  const VariableRef ref{nullptr, 2, VT_MAT, MFALSE};
  mStreamPutVarName(ref, 0, 0);
  EXPECT_EQ(Line(), "M2");
}

TEST_F(OutputNamesTest, LocalMacroNamesUnnamedVariables) {
  struct NamesC3 : MacroVariables {
    INT4 varName(INT4, INT4 number, FSTRING text, INT4 length, INT4, INT4) override {
      if (number != 3) return 0;
      const std::string name = "dosagelevel";  // the macro's name, cut to 8 characters
      for (INT4 i = 0; i < length; ++i) text.ptText[i] = i < static_cast<INT4>(name.size()) ? name[i] : ' ';
      return 1;
    }
  } macro;
  ServiceOverride installed(mMacroVariables, mSetMacroVariables, macro);
  mCommandCycle().macroKind = 1;
  Name(VT_COL, 4, "Height");
  EXPECT_EQ(VName(VT_COL, 3, 10, kNameRight), "  dosagele");
  EXPECT_EQ(VName(VT_COL, 3, 0, 0), "dosagele");
  EXPECT_EQ(VName(VT_COL, 3, 4, kNameNumber), "C3  ");  // the number form asked for
  EXPECT_EQ(VName(VT_COL, 6, 4, 0), "C6  ");            // the macro names none
  EXPECT_EQ(VName(VT_COL, 4, 0, 0), "Height");          // named in the worksheet
}

class ByValuesTest : public OutputNamesTest {
 protected:
  void SetUp() override {
    OutputNamesTest::SetUp();
    MakeColumn(1, {1, 2, worktest::kMissing});
    MakeColumn(2, {10, -3, 7});
    MakeColumn(3, {4, 4, 4});
    Name(VT_COL, 2, "Dose");
    ParsedCommand& pc = mParsedCommand();
    pc.ByColumnCount = 3;
    for (INT4 i = 0; i < 3; ++i) {
      pc.ByColumn[i] = i + 1;
      pc.ByValues[i] = mGetRCAddress(VT_COL, i + 1);
    }
  }
  static std::string Values(INT4 group, INT4 first, INT4 last) {
    OUTBYVALS(group, first, last, Work(), kGroupRows);
    return Line();
  }
  static constexpr INT4 kGroupRows[3] = {2, 3, 1};  // the first row of each group
};

TEST_F(ByValuesTest, LabelsAndValues) {
  EXPECT_EQ(Values(1, 1, 2), "C1 = 2  Dose = -3");
  EXPECT_EQ(Values(2, 1, 1), "C1 = *");
  EXPECT_EQ(Values(3, 2, 3), "Dose = 10  C3 = 4");
  EXPECT_EQ(Values(3, 2, 1), "");
  EXPECT_TRUE(mSessionTranscript().empty());
}

TEST_F(ByValuesTest, ALineWithoutRoomIsEndedFirst) {
  mOutputLine().OutputWidth = 30;
  // After "C1 = 1  Dose = 10" (17 columns) 17 + 20 exceeds 30: the line ends and
  // the next item follows two columns in.
  EXPECT_EQ(Values(3, 1, 3), "  C3 = 4");
  ASSERT_FALSE(mSessionTranscript().empty());
  EXPECT_EQ(mSessionTranscript().back(), "C1 = 1  Dose = 10");
}

TEST_F(ByValuesTest, ColumnsOutsideTheByList) {
  checktest::RecordedInternalChecks recorded;
  const std::vector<std::string>& checks = recorded.checks;
  EXPECT_EQ(Values(1, 0, 1), "");
  EXPECT_EQ(Values(1, 2, 4), "");
  EXPECT_EQ(checks, (std::vector<std::string>{"STREAM   208400", "STREAM   208400"}));
}

}  // namespace
