// The access layer: variables by kind and number on the current worksheet, the
// default variable for absent ones, row counts, formats, pointers and the stored
// constants with the predefined K998, K999 and K1000.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "macro/MacroServices.h"
#include "worksheet/FormatAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "interp/CommandCycle.h"

namespace {

using worktest::kMissing;
using worktest::kUnset;

class AccessLayerTest : public worktest::WorkAreaTest {};

// Asking about a variable that does not exist (or a kind that is not a variable
// kind, or a number outside the tables) answers from the default variable and
// creates nothing.
TEST_F(AccessLayerTest, AbsentVariablesAnswerAsNewEmptyOnesAndAreNotCreated) {
  struct Case {
    INT4 kind, number;
  } cases[] = {{3, 5}, {4, 7}, {2, 12}, {7, 1}, {3, 0}, {3, -4}, {1, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(mGetRCTextWidth(c.kind, c.number), 0);
    EXPECT_EQ(mGetRCLength(c.kind, c.number), 0);
    EXPECT_EQ(mGetRCAddress(c.kind, c.number), 0);
    EXPECT_EQ(mGetRCRowCt(c.kind, c.number), 0);
    EXPECT_EQ(mGetRCHasData(c.kind, c.number), MFALSE);
    EXPECT_EQ(mIsRCNamed(c.kind, c.number), MFALSE);
    EXPECT_STREQ(mGetRCName(c.kind, c.number), "");
    EXPECT_STREQ(mGetRCDescription(c.kind, c.number), "");
    EXPECT_EQ(mIsRCEmpty(c.kind, c.number), MTRUE);
    EXPECT_EQ(mIsRCInUse(c.kind, c.number), MFALSE);
    EXPECT_EQ(mIsRCTextFormat(c.kind, c.number), MFALSE);
    EXPECT_EQ(mRCExists(c.kind, c.number), MFALSE) << c.kind << "/" << c.number;
  }
  // A kind the worksheet refuses creates nothing through a setter either.
  mSetRCLength(7, 1, 5);
  mSetRCTextWidth(3, 0, 5);
  EXPECT_EQ(mGetRCLength(7, 1), 0);
  EXPECT_EQ(mGetLastColID(), -1);
  EXPECT_EQ(mGetFirstColID(), 100000000);
}

TEST_F(AccessLayerTest, RowCountFollowsKindTextWidthAndColumns) {
  struct Case {
    INT4 kind, number, length, columns, width;
    INT4 rows;
  } cases[] = {
      {3, 1, 10, 1, 12, 5},   // two words a row
      {3, 2, 10, 1, 0, 10},   // numeric
      {3, 3, 30, 1, 9, 15},   // width 9: two words a row
      {4, 1, 6, 2, 0, 3},
      {4, 2, 6, 0, 0, 0},     // a matrix without columns
      {2, 1, 1, 1, 0, 1},     // a stored constant
  };
  for (const Case& c : cases) {
    mSetRCTextWidth(c.kind, c.number, c.width);
    mSetRCLength(c.kind, c.number, c.length);
    mSetRCColCt(c.kind, c.number, c.columns);
    EXPECT_EQ(mGetRCRowCt(c.kind, c.number), c.rows) << c.kind << "/" << c.number;
    EXPECT_EQ(mFGetRCRowCt(c.kind, c.number, 0), c.rows);
  }
  EXPECT_EQ(mGetFirstColID(), 1);
  EXPECT_EQ(mGetLastColID(), 3);
  EXPECT_EQ(mGetLastMatID(), 2);
}

// Unset predefined constants read as their predefined values; setting them to
// those values leaves them unset; any other value is read as it is.
TEST_F(AccessLayerTest, PredefinedConstantsReadTheirValuesWhileUnset) {
  struct Case {
    INT4 k;
    double expected;
    MBOOL set;
  } unset[] = {{998, kMissing, MTRUE}, {999, GETE(), MTRUE}, {1000, GETPI(), MTRUE}, {5, kUnset, MFALSE},
               {1001, kUnset, MFALSE}};
  for (const Case& c : unset) {
    double value = 0.0;
    EXPECT_EQ(mGetConstValue(c.k, value), c.set) << c.k;
    EXPECT_EQ(value, c.expected) << c.k;
  }
  mSetConstValue(1000, GETPI());
  mSetConstValue(998, kMissing);
  EXPECT_EQ(mRCExists(2, 1000), MFALSE);
  EXPECT_EQ(mRCExists(2, 998), MFALSE);
  mSetConstValue(1000, 3.0);
  double value = 0.0;
  EXPECT_EQ(mFGetConstValue(1000, value), MTRUE);
  EXPECT_EQ(value, 3.0);
  // A stored value is recorded as a change of the current worksheet.
  EXPECT_EQ(worksheet_->constantChanged[999], MTRUE);
  EXPECT_EQ(worksheet_->changeMark, MTRUE);
}

TEST_F(AccessLayerTest, ConstantTextIsCopiedOnlyWhenItFits) {
  mSetConstText(7, "hello");
  EXPECT_EQ(mIsConstText(7), MTRUE);
  char buffer[16] = "untouched";
  EXPECT_EQ(mGetConstText(7, 10, buffer), MTRUE);
  EXPECT_STREQ(buffer, "hello");
  double value = 0.0;
  EXPECT_EQ(mGetConstValue(7, value), MFALSE);  // a text constant has no number
  EXPECT_EQ(value, kUnset);

  qvxtest::PromptRecorder prompts;
  strcpy(buffer, "untouched");
  EXPECT_EQ(mGetConstText(7, 3, buffer), MTRUE);
  EXPECT_STREQ(buffer, "untouched");
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("MFALSE"), std::string::npos);

  char field[6];
  INT4 length = -1;
  mFGetConstText(7, FSTRING{field, 6}, length, 3);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(std::string(field, 3), "hel");
  mFGetConstText(8, FSTRING{field, 6}, length, 6);  // no text
  EXPECT_EQ(length, 0);
  EXPECT_EQ(std::string(field, 6), "      ");

  mFSetConstText(9, FSTRING{const_cast<char*>("ab  "), 4}, 4);  // copied as it is
  EXPECT_EQ(mGetConstText(9, 10, buffer), MTRUE);
  EXPECT_STREQ(buffer, "ab  ");
  EXPECT_EQ(mGetConstText(5, 10, buffer), MFALSE);
}

// A text longer than 120 characters (a macro's quoted text holds up to 260) is
// read whole, without an assertion, and cut only to the caller's field.
TEST_F(AccessLayerTest, LongConstantTextIsReadWhole) {
  struct Case {
    INT4 textLength, field, expectedLength;
  };
  for (const Case& c : {Case{121, 260, 121}, Case{200, 260, 200}, Case{260, 260, 260}, Case{200, 150, 150}}) {
    SCOPED_TRACE(c.textLength);
    std::string text;
    for (INT4 i = 0; i < c.textLength; ++i) text.push_back(static_cast<char>('a' + i % 26));
    mSetConstText(7, text.c_str());
    qvxtest::PromptRecorder prompts;
    std::vector<char> field(static_cast<size_t>(c.field), '?');
    INT4 length = -1;
    mFGetConstText(7, FSTRING{field.data(), c.field}, length, c.field);
    EXPECT_EQ(prompts.count(), 0u);
    EXPECT_EQ(length, c.expectedLength);
    EXPECT_EQ(std::string(field.data(), static_cast<size_t>(c.expectedLength)),
              text.substr(0, static_cast<size_t>(c.expectedLength)));
    // The rest of the field is blank.
    EXPECT_EQ(std::string(field.begin() + c.expectedLength, field.end()),
              std::string(static_cast<size_t>(c.field - c.expectedLength), ' '));
  }
}

// A caller with a field of its own takes a constant's text through one reader
// that reads it whole and cuts it to the field: a text one character longer than
// the field (81 characters against 80) is cut, not written past a buffer.
TEST_F(AccessLayerTest, ConstantTextIsCutToTheCallersField) {
  struct Case {
    INT4 textLength, most, expectedLength;
  };
  for (const Case& c : {Case{81, 80, 80}, Case{80, 80, 80}, Case{260, 80, 80}, Case{260, -1, 260}, Case{5, 15, 5}}) {
    SCOPED_TRACE(c.textLength);
    std::string text;
    for (INT4 i = 0; i < c.textLength; ++i) text.push_back(static_cast<char>('a' + i % 26));
    mSetConstText(7, text.c_str());
    qvxtest::PromptRecorder prompts;
    EXPECT_EQ(mConstText(7, c.most), text.substr(0, static_cast<size_t>(c.expectedLength)));
    EXPECT_EQ(prompts.count(), 0u);
  }
  mSetConstValue(8, 2.5);
  EXPECT_EQ(mConstText(8), "");  // a number holds no text
}

// The old value of a constant is what Undo gives back, although its data are
// cleared before the new value is stored.
TEST_F(AccessLayerTest, UndoGivesBackTheConstantsPreviousValue) {
  mSetConstValue(5, 1.5);
  worksheet_->mDiscardUndoSnapshot();
  mSetConstValue(5, 2.5);
  ASSERT_EQ(worksheet_->mUndoWorksheet(), MTRUE);
  double value = 0.0;
  EXPECT_EQ(mGetConstValue(5, value), MTRUE);
  EXPECT_EQ(value, 1.5);
}

TEST_F(AccessLayerTest, TextWidthSwitchesAColumnsFormatAndTheFormatPredicates) {
  mSetRCTextWidth(3, 4, 10);
  EXPECT_EQ(mGetRCFormatType(3, 4), 0);
  EXPECT_EQ(mIsRCText(3, 4), MTRUE);
  // An empty column whose format is automatic is not reported by its format.
  mFindRCVariable(3, 4)->format->automatic = MTRUE;
  EXPECT_EQ(mIsRCTextFormat(3, 4), MFALSE);
  mSetRCLength(3, 4, 2);
  EXPECT_EQ(mIsRCTextFormat(3, 4), MTRUE);
  mSetRCTextWidth(3, 4, 0);
  EXPECT_EQ(mGetRCFormatType(3, 4), 1);
  EXPECT_EQ(mIsRCNumericFormat(3, 4), MTRUE);
  mSetRCFormatType(3, 4, 3);
  mSetRCTextWidth(3, 4, 0);  // a date/time format stays
  EXPECT_EQ(mIsRCDateTime(3, 4), MTRUE);
}

TEST_F(AccessLayerTest, PointersAddressTheFirstValueAndAssertWhileTemporarilyCurrent) {
  MakeColumn(2, {4.0, 5.0});
  EXPECT_EQ(mGetRCValuePtr(3, 2), Work().Words(mGetRCAddress(3, 2) + 1));
  EXPECT_EQ(mGetRCValuePtr(3, 2)[1], 5.0);
  EXPECT_EQ(reinterpret_cast<double*>(mGetRCTextPtr(3, 2)), mGetRCValuePtr(3, 2));

  Worksheet* other = Open();  // current now; make the first one temporarily current
  mCSetTempCurrentWorksheet(worksheet_->handle, MTRUE);
  qvxtest::PromptRecorder prompts;
  mGetRCValuePtr(3, 2);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("mCIsTempCurrentWorksheet( ) == MFALSE"), std::string::npos);
  mCSetTempCurrentWorksheet(worksheet_->handle, MFALSE);
  (void)other;
}

TEST_F(AccessLayerTest, MacroLocalVariablesAreKnownOnlyInALocalMacro) {
  struct OwnsC8 : MacroVariables {
    INT4 varFlag(INT4 kind, INT4 number) override { return kind == 3 && number == 8 ? 1 : 0; }
  } macro;
  ServiceOverride installed(mMacroVariables, mSetMacroVariables, macro);
  EXPECT_EQ(mIsMacroLocalVar(3, 8), MFALSE);
  mCommandCycle().macroKind = 1;
  EXPECT_EQ(mIsMacroLocalVar(3, 8), MTRUE);
  EXPECT_EQ(mIsMacroLocalVar(3, 9), MFALSE);
  EXPECT_EQ(mInLocalMacro(), MTRUE);
  mCommandCycle().macroKind = 2;
  EXPECT_EQ(mInGlobalMacro(), MTRUE);
  EXPECT_EQ(mIsMacroLocalVar(3, 8), MFALSE);
}

}  // namespace
