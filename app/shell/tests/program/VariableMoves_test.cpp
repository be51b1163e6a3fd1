// Inserting, deleting and moving variables: the variables keep their values and
// names through every renumbering, the work area's storage follows them, and every
// entry that gains or loses a variable is recorded as changed.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "worksheet/FormatAccess.h"
#include "compute/VariableMoves.h"
#include "compute/WorksheetServices.h"
#include "compute/tests/work_area_test_support.h"
#include "dataedit/DataEditorServices.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorksheetData.h"

namespace {

using worktest::WorkAreaTest;

// The columns the data editor was told about.
std::set<INT4> g_noted;
class NotedColumns : public DataEditorWindow {
 public:
  void noteColumnChanged(INT4 c) override { g_noted.insert(c); }
};

// Column c of the fixture holds the values {c, 10 c, 100 c} and the name "V<c>".
std::vector<double> ValuesOf(INT4 c) { return {1.0 * c, 10.0 * c, 100.0 * c}; }
std::string NameOf(INT4 c) {
  std::string name(1, 'V');
  name += std::to_string(c);
  return name;
}

class VariableMovesTest : public WorkAreaTest {
 protected:
  void SetUp() override {
    WorkAreaTest::SetUp();
    for (INT4 c = 1; c <= 5; ++c) {
      MakeColumn(c, ValuesOf(c));
      mFetchRCVariable(VT_COL, c)->mSetVariableNameUnchecked(NameOf(c).c_str(), MFALSE);
    }
    mCClearWorkAreaChangeFlags();
    notedInstalled_.emplace(mDataEditorWindow, mSetDataEditorWindow, noted_);
    g_noted.clear();
  }

  void TearDown() override {
    notedInstalled_.reset();
    WorkAreaTest::TearDown();
  }

  // Column number i + 1 holds the old column expected[i] (0: no column in use).
  // Compacting the work area first shows that the storage moved with the objects.
  void ExpectColumns(const std::vector<INT4>& expected) {
    WRKPK0(Work());
    for (size_t i = 0; i < expected.size(); ++i) {
      const INT4 c = static_cast<INT4>(i) + 1;
      SCOPED_TRACE(testing::Message() << "C" << c);
      if (expected[i] == 0) {
        EXPECT_FALSE(mIsRCInUse(VT_COL, c));
        continue;
      }
      EXPECT_EQ(ColumnValues(c), ValuesOf(expected[i]));
      EXPECT_STREQ(mGetRCName(VT_COL, c), NameOf(expected[i]).c_str());
    }
  }

  static std::set<INT4> FlaggedColumns() {
    std::set<INT4> flagged;
    for (INT4 c = 1; c <= 10; ++c)
      if (worksheetFlag(c)) flagged.insert(c);
    return flagged;
  }
  static bool worksheetFlag(INT4 c) { return mGetCurrentWorksheet()->columnChanged[c - 1] != MFALSE; }

 private:
  NotedColumns noted_;
  std::optional<ServiceOverride<DataEditorWindow>> notedInstalled_;
};

TEST_F(VariableMovesTest, InsertOpensAGapAndRecordsEveryEntryItTouches) {
  EXPECT_EQ(mInsertVariables(VT_COL, 2, 2), MTRUE);
  ExpectColumns({1, 2, 0, 0, 3, 4, 5, 0});
  const std::set<INT4> touched{3, 4, 5, 6, 7};
  EXPECT_EQ(g_noted, touched);
  EXPECT_EQ(FlaggedColumns(), touched);
  EXPECT_EQ(mGetWorksheetChangedMark(), MTRUE);
  // The moved columns keep their formats at the next refresh.
  for (INT4 c : {5, 6, 7}) EXPECT_EQ(mGetRCRefreshPending(VT_COL, c), MTRUE) << c;
}

TEST_F(VariableMovesTest, RemoveDeletesAndClosesTheGap) {
  mRemoveVariables(VT_COL, 2, 3);
  ExpectColumns({1, 4, 5, 0, 0, 0});
  EXPECT_EQ(g_noted, (std::set<INT4>{2, 3, 4, 5}));
  EXPECT_EQ(mGetLastVarInUse(VT_COL), 3);
}

TEST_F(VariableMovesTest, RemovingTheLastColumnStillRecordsIt) {
  mRemoveVariables(VT_COL, 5, 5);
  ExpectColumns({1, 2, 3, 4, 0});
  EXPECT_EQ(g_noted, (std::set<INT4>{5}));
}

TEST_F(VariableMovesTest, DeleteClosesTheGapsTheCallerEmptied) {
  const INT4 ids[] = {2, 4};
  mFDeleteVariable(VT_COL, 2);
  mFDeleteVariable(VT_COL, 4);
  EXPECT_EQ(mDeleteVariables(VT_COL, 2, ids), MTRUE);
  ExpectColumns({1, 3, 5, 0, 0});
}

// Expected orders worked out by hand from the rule "the listed columns stand
// together, in order, before the column that had number target".
TEST_F(VariableMovesTest, MoveKeepsValuesAndNames) {
  struct Case {
    std::vector<INT4> ids;
    INT4 target;
    std::vector<INT4> order;
  };
  const Case cases[] = {
      {{1, 2}, 5, {3, 4, 1, 2, 5}},
      {{4, 5}, 1, {4, 5, 1, 2, 3}},
      {{1, 3}, 6, {2, 4, 5, 1, 3}},  // to the end
      {{2}, 4, {1, 3, 2, 4, 5}},
      {{3}, 3, {1, 2, 3, 4, 5}},     // before itself: nothing moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target);
    TearDown();
    SetUp();
    EXPECT_EQ(mMoveVariables(VT_COL, static_cast<INT4>(c.ids.size()), c.ids.data(), c.target), MTRUE);
    std::vector<INT4> expected = c.order;
    expected.push_back(0);
    ExpectColumns(expected);
  }
}

TEST_F(VariableMovesTest, ConstantsAndMatricesMoveWithTheirValues) {
  mSetConstValue(1, 11.0);
  mSetConstValue(2, 22.0);
  mSetConstValue(3, 33.0);
  ASSERT_EQ(mAllocMatrix(1, 2, 1, 0), MTRUE);
  mGetRCValuePtr(VT_MAT, 1)[0] = 7.0;
  mGetRCValuePtr(VT_MAT, 1)[1] = 8.0;

  EXPECT_EQ(mInsertVariables(VT_CONST, 1, 1), MTRUE);
  EXPECT_EQ(mInsertVariables(VT_MAT, 0, 2), MTRUE);

  double value = 0.0;
  EXPECT_TRUE(mGetConstValue(1, value));
  EXPECT_EQ(value, 11.0);
  EXPECT_FALSE(mIsRCInUse(VT_CONST, 2));
  EXPECT_TRUE(mGetConstValue(3, value));
  EXPECT_EQ(value, 22.0);
  EXPECT_TRUE(mGetConstValue(4, value));
  EXPECT_EQ(value, 33.0);
  WRKPK0(Work());
  EXPECT_FALSE(mIsRCInUse(VT_MAT, 1));
  ASSERT_EQ(mGetRCRowCt(VT_MAT, 3), 2);
  EXPECT_EQ(mGetRCValuePtr(VT_MAT, 3)[0], 7.0);
  EXPECT_EQ(mGetRCValuePtr(VT_MAT, 3)[1], 8.0);
}

TEST_F(VariableMovesTest, ShiftBeyondTheLastColumnInUseMovesNothing) {
  EXPECT_EQ(mShiftVariables(VT_COL, 7, 2), MTRUE);
  EXPECT_EQ(mShiftVariables(VT_COL, 8, -1), MTRUE);
  ExpectColumns({1, 2, 3, 4, 5, 0});
  EXPECT_TRUE(g_noted.empty());
}

TEST_F(VariableMovesTest, CanInsertStaysWithinTheNumberLimit) {
  ASSERT_EQ(mAllocMatrix(100, 1, 1, 0), MTRUE);
  EXPECT_EQ(mCanInsertVariables(VT_MAT, 1), MFALSE);
  EXPECT_EQ(mCanInsertVariables(VT_MAT, 0), MTRUE);
  EXPECT_EQ(mCanInsertVariables(VT_COL, 995), MTRUE);  // C5 is the last in use
  EXPECT_EQ(mCanInsertVariables(VT_COL, 996), MFALSE);
  mSetConstValue(1000, 4.0);
  EXPECT_EQ(mCanInsertVariables(VT_CONST, 1), MFALSE);
  EXPECT_EQ(mCanInsertVariables(1, 1), MFALSE);  // no numbers for another kind
}

// Arguments out of range show the assertion box and change nothing, so that no
// variable is pushed past the number limit or taken out and lost.
TEST_F(VariableMovesTest, RefusedArgumentsAssertAndChangeNothing) {
  struct Case {
    const char* text;
    MBOOL (*run)();
  };
  const Case cases[] = {
      {"( 1 <= i4StartID ) && ( i4StartID <= i4VariableCt)", [] { return mShiftVariables(VT_COL, 0, 1); }},
      {"( 1 <= i4StartID ) && ( i4StartID <= i4VariableCt)", [] { return mShiftVariables(VT_MAT, 101, 1); }},
      {"i4LastInUse + i4ShiftCt <= i4VariableCt", [] { return mShiftVariables(VT_COL, 2, 996); }},
      {"1 <= i4StartID + i4ShiftCt", [] { return mShiftVariables(VT_COL, 2, -2); }},
      {"pi4IDList[i4] < pi4IDList[i4 + 1]",
       [] {
         static const INT4 ids[] = {3, 1};
         return mMoveVariables(VT_COL, 2, ids, 5);
       }},
      {"1 <= pi4IDList[0]",
       [] {
         static const INT4 ids[] = {0, 2};
         return mDeleteVariables(VT_COL, 2, ids);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    qvxtest::PromptRecorder prompts;
    EXPECT_EQ(c.run(), MFALSE);
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find(c.text), std::string::npos);
    EXPECT_NE(prompts.last().text.find("VarMoves"), std::string::npos);
    ExpectColumns({1, 2, 3, 4, 5, 0});
    EXPECT_TRUE(g_noted.empty());
  }
}

}  // namespace
