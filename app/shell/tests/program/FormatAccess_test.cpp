// Display formats by kind and number: the format type and its changes (with undo),
// single attributes, print widths, the column display services, formats carried
// between columns through memory blocks, and the blocks' failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "worksheet/FormatAccess.h"
#include "compute/tests/work_area_test_support.h"
#include "worksheet/VariableNames.h"
#include "interp/CommandCycle.h"
#include "macro/MacroServices.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/DateTime.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

// Columns of the current worksheet in a real work area.
class FormatAccessTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
  }

  static TimeFormatRecord DateFormat(const char* text) {
    mTimeCls time;
    EXPECT_EQ(time.SetFormat(text), 1);
    TimeFormatRecord record;
    time.Pack(&record);
    return record;
  }

  // The variable as it stands now (Undo replaces the objects).
  WorkVariable* Now(INT4 number) { return worksheet_->mFindVariable(number, VT_COL); }

 private:
};

// --------------------------------------------------------------------- format type

TEST_F(FormatAccessTest, FormatTypeFollowsTheTextWidthButDateTimeAndExponentialStay) {
  Column(1);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 4);  // a new column has the base format
  mSetColTextFormat(1, 10);
  EXPECT_EQ(mFGetRCFormatType(1), 0);
  const double order[] = {2, 1};
  Column(1)->cmVarData.mSetNumberOrder(order, 2, MFALSE);
  mFSetColTextFormat(1, 0);
  EXPECT_EQ(mFGetRCFormatTypeK(VT_COL, 1), 1);
  EXPECT_EQ(Column(1)->cmVarData.numberOrder, nullptr);  // the order went

  for (INT4 kept : {2, 3}) {
    mSetRCFormatType(VT_COL, 2, kept);
    mSetColTextFormat(2, 0);
    EXPECT_EQ(mGetRCFormatType(VT_COL, 2), kept);
  }
  mSetRCFormatType(VT_COL, 2, 5);
  mSetColTextFormat(2, 0);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 2), 1);

  // An absent column answers from the default variable and is not made.
  EXPECT_EQ(mGetRCFormatType(VT_COL, 9), 4);
  EXPECT_EQ(mRCExists(VT_COL, 9), MFALSE);
}

// Changing the numeric style keeps the format object, and the change is saved for
// undo and marked like every other format change.
TEST_F(FormatAccessTest, NumericStyleChangeKeepsTheObjectWithUndoAndTheChangedMark) {
  mSetRCFormatType(VT_COL, 1, 1);
  WorkFormat* format = Column(1)->format;
  format->mClearFormatChanged();
  worksheet_->mDiscardUndoSnapshot();
  mFSetRCFormatType(1, 2);
  EXPECT_EQ(Column(1)->format, format);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 2);
  EXPECT_EQ(format->changed, MTRUE);
  ASSERT_EQ(worksheet_->mCanUndoWorksheet(), MTRUE);
  EXPECT_EQ(worksheet_->mUndoWorksheet(), MTRUE);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 1);

  mSetRCFormatType(VT_COL, 1, 5);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 5);
  EXPECT_EQ(Now(1)->format->mGetFieldWidth(), Now(1)->format->mGetDigits() + 1);  // the third style
}

TEST_F(FormatAccessTest, AnUnknownTypeAssertsAndStillMarksTheColumnModified) {
  Column(1)->mClearModifiedFlags();
  qvxtest::PromptRecorder prompts;
  mSetRCFormatType(VT_COL, 1, 6);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("FALSE"), std::string::npos);
  EXPECT_NE(prompts.last().text.find("FormatAccess"), std::string::npos);
  EXPECT_EQ(Column(1)->modifiedCache, MTRUE);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 4);
}

// A base format whose kind number says numeric is asked through its own class: the
// class's assertion and 0 (style 0, type 1) rather than a read past the object.
TEST_F(FormatAccessTest, AFormatWhoseKindDisagreesWithItsClassIsAskedThroughTheClass) {
  Column(1)->format->kind = FORMAT_NUMERIC;
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 1);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("workformat"), std::string::npos);
  mSetRCFormatType(VT_COL, 1, 2);  // the class refuses the style
  EXPECT_EQ(prompts.count(), 2u);
}

// ---------------------------------------------------------------- single attributes

// One signature for the attribute entries of every width and flag type.
template <auto Set>
void Put(INT4 kind, INT4 number, INT4 value) {
  Set(kind, number, value);
}
template <auto Get>
INT4 As(INT4 kind, INT4 number) {
  return Get(kind, number);
}

TEST_F(FormatAccessTest, AttributeSettersCreateTheColumnSaveForUndoAndMarkTheFormatChangedOrNot) {
  struct Case {
    const char* name;
    void (*set)(INT4, INT4, INT4);
    INT4 (*get)(INT4, INT4);
    INT4 value;
    MBOOL marks;
  };
  const Case cases[] = {
      {"width", Put<mSetRCWidth>, As<mGetRCWidth>, 17, MTRUE},
      {"data width", Put<mSetRCDataWidth>, As<mGetRCDataWidth>, 13, MTRUE},
      {"width fixed", Put<mSetRCWidthFixed>, As<mGetRCWidthFixed>, 1, MTRUE},
      {"auto widen", Put<mSetRCAutoWiden>, As<mGetRCAutoWiden>, 0, MTRUE},
      {"pending width", Put<mSetRCPendingWidth>, As<mGetRCPendingWidth>, 9, MTRUE},
      {"refresh pending", Put<mSetRCRefreshPending>, As<mGetRCRefreshPending>, 1, MFALSE},
      {"automatic", Put<mSetRCAutomatic>, As<mGetRCAutomatic>, 0, MFALSE},
  };
  INT4 number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++number;
    worksheet_->mDiscardUndoSnapshot();
    ASSERT_EQ(mRCExists(VT_COL, number), MFALSE);
    EXPECT_NE(c.get(VT_COL, number), c.value);  // the default variable's answer
    c.set(VT_COL, number, c.value);
    ASSERT_EQ(mRCExists(VT_COL, number), MTRUE);
    EXPECT_EQ(c.get(VT_COL, number), c.value);
    EXPECT_EQ(Column(number)->format->changed, c.marks);
    EXPECT_EQ(worksheet_->mCanUndoWorksheet(), MTRUE);
  }
  mFSetColAutoWiden(1, 2);  // anything but 1 is off
  EXPECT_EQ(mGetRCAutoWiden(VT_COL, 1), MFALSE);
  mFSetColAutoWiden(1, 1);
  EXPECT_EQ(mGetRCAutoWiden(VT_COL, 1), MTRUE);

  const INT2 programDefault = WorkFormat::mGetDefaultColumnWidth();
  mSetRCDefaultColumnWidth(VT_COL, 1, programDefault + 3);
  EXPECT_EQ(WorkFormat::mGetDefaultColumnWidth(), programDefault + 3);
}

// Field widths: fixed decimals + digits + 2, exponential 12, third style digits + 1;
// mm/dd/yyyy is 10 characters; a text column its text width; untyped 0.
TEST_F(FormatAccessTest, PrintWidthsAndNumericAttributesByFormatType) {
  mSetRCFormatType(VT_COL, 1, 1);
  mSetRCDecimals(VT_COL, 1, 2);
  mSetRCIntDigits(VT_COL, 1, 4);
  EXPECT_EQ(mGetRCDecimals(VT_COL, 1), 2);
  EXPECT_EQ(mFGetColDecimals(1), 2);
  EXPECT_EQ(mGetRCIntDigits(VT_COL, 1), 4);
  EXPECT_EQ(mGetColPrintWidth(1), 8);
  mSetRCFormatType(VT_COL, 1, 2);
  EXPECT_EQ(mGetColPrintWidth(1), 12);
  mSetRCFormatType(VT_COL, 1, 5);
  mSetRCIntDigits(VT_COL, 1, 3);
  EXPECT_EQ(mGetColPrintWidth(1), 4);

  mSetRCFormatType(VT_COL, 2, 3);
  const TimeFormatRecord date = DateFormat("mm/dd/yyyy");
  mFSetRCDateFmt(2, date);
  TimeFormatRecord back{};
  mFGetRCDateFmt(2, back);
  EXPECT_EQ(std::memcmp(&back, &date, sizeof date), 0);
  EXPECT_EQ(mGetColPrintWidth(2), 10);

  Texts(3, {"seven c", "two"});
  mSetRCFormatType(VT_COL, 3, 0);
  EXPECT_EQ(mGetColPrintWidth(3), 7);
  Column(4);
  EXPECT_EQ(mGetColPrintWidth(4), 0);

  // Display width: the data width while automatic, else the width.
  mSetRCWidth(VT_COL, 4, 14);
  mSetRCDataWidth(VT_COL, 4, 6);
  EXPECT_EQ(mGetRCDisplayWidth(VT_COL, 4), 6);
  mSetRCAutomatic(VT_COL, 4, MFALSE);
  EXPECT_EQ(mFGetColDisplayWidth(4), 14);
}

// ---------------------------------------------------------- column display services

TEST_F(FormatAccessTest, ColumnDisplayServicesWorkOnTheColumnOfThatNumber) {
  Numbers(1, {1.5, 2.25});
  mColumnEmptied(1);  // has rows: now holds data
  EXPECT_EQ(mColumnChanged(1), MTRUE);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 1), 1);
  EXPECT_EQ(mGetRCDecimals(VT_COL, 1), 2);
  EXPECT_EQ(mFColumnChanged(1), MFALSE);  // nothing changes the second time

  char cell[64];
  INT4 length = -1;
  // Print width: 2 decimals + 1 digit + 2.
  EXPECT_EQ(mGetColPrintWidth(1), 5);
  mFormatColCellText(1, 2, cell, &length, sizeof cell);
  EXPECT_EQ(std::string(cell, static_cast<size_t>(length)), " 2.25");
  mSetRCFormatType(VT_COL, 1, 2);
  mFormatColValue(1234.5, cell, &length, 1, sizeof cell);
  EXPECT_STREQ(cell, "1.23E+03");
  char field[10];
  mFFormatColValue(1, 1234.5, FSTRING{field, 10}, 10);
  EXPECT_EQ(std::string(field, 10), "1.23E+03  ");

  Texts(2, {"ab", "cde"});
  char display[12];
  mFGetColCellDisplayText(2, 1, FSTRING{display, 12}, 12);
  EXPECT_EQ(std::string(display, 12), "ab          ");

  // Emptied with no rows and no name: untyped and automatic again.
  Column(3)->format->automatic = MFALSE;
  mSetRCFormatType(VT_COL, 3, 1);
  mColumnEmptied(3);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 3), 4);
  EXPECT_EQ(mGetRCAutomatic(VT_COL, 3), MTRUE);

  // Widening for a text of 30 characters (one character each, as measured).
  const std::string wide(30, 'w');
  mWidenColForText(wide.c_str(), 3);
  EXPECT_EQ(mGetRCWidth(VT_COL, 3), 30);

  // The heading's message arguments are watched as they are set.
  struct WatchedArgs : VariableNameChecks {
    std::vector<std::string> args;
    void setMessageArgs(const char* a, const char* b, const char* c, const char* d) override {
      VariableNameChecks::setMessageArgs(a, b, c, d);
      args = {a ? a : "", b ? b : ""};
    }
  } names;
  ServiceOverride installed(mVariableNameChecks, mSetVariableNameChecks, names);
  const std::vector<std::string>& args = names.args;
  Column(4)->mSetVariableName("Weights2024", MFALSE);
  mColumnHeadingChanged(4);
  EXPECT_EQ(args, (std::vector<std::string>{"4", "(Weights20)"}));

  // Absent columns are left alone.
  EXPECT_EQ(mColumnChanged(40), MFALSE);
  mColumnEmptied(41);
  mWidenColForText("text", 42);
  EXPECT_EQ(mRCExists(VT_COL, 40) || mRCExists(VT_COL, 41) || mRCExists(VT_COL, 42), MFALSE);
}

// ------------------------------------------------------------------- format blocks

TEST_F(FormatAccessTest, FormatBlockCarriesCopiesBetweenColumns) {
  const INT4 from[] = {1, 2}, to[] = {3, 4};
  {
    qvxtest::AllocTracker tracker;
    MHANDLE block = mFGetRCFormat(2, from);
    ASSERT_NE(block, nullptr);
    mFFreeRCFormat(block, 2);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(tracker.LiveBlocks(), 0u);
  }
  mSetRCFormatType(VT_COL, 1, 2);
  mSetRCDecimals(VT_COL, 1, 3);
  mSetRCWidth(VT_COL, 1, 15);
  mSetColTextFormat(2, 6);
  mSetRCWidth(VT_COL, 2, 6);
  MHANDLE block = mFGetRCFormat(2, from);
  ASSERT_NE(block, nullptr);
  mSetRCDecimals(VT_COL, 1, 5);  // the block holds a copy

  worksheet_->mDiscardUndoSnapshot();
  mFSetRCFormat(block, 2, to);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 3), 2);
  EXPECT_EQ(mGetRCDecimals(VT_COL, 3), 3);
  EXPECT_EQ(mGetRCWidth(VT_COL, 3), 15);
  EXPECT_EQ(mGetRCRefreshPending(VT_COL, 3), MTRUE);
  EXPECT_EQ(Column(3)->format->mGetFormatOwner(), &Column(3)->ref);
  EXPECT_EQ(Column(3)->modifiedCache, MTRUE);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 4), 0);
  EXPECT_EQ(mGetRCWidth(VT_COL, 4), 6);

  mFFreeRCFormat(block, 2);
  EXPECT_EQ(block, nullptr);

  EXPECT_EQ(worksheet_->mUndoWorksheet(), MTRUE);  // the old formats come back
  EXPECT_EQ(mGetRCFormatType(VT_COL, 3), 4);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 4), 4);

  mCopyColFormat(1, 5);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 5), 2);
  EXPECT_EQ(mGetRCDecimals(VT_COL, 5), 5);
  EXPECT_EQ(Column(5)->format->mGetFormatOwner(), &Column(5)->ref);
  mFCopyColFormat(5, 5);  // onto itself
  EXPECT_EQ(mGetRCDecimals(VT_COL, 5), 5);
}

// A column of the running local macro gets its automatic format before it is copied.
TEST_F(FormatAccessTest, AMacroLocalColumnIsRefreshedBeforeItsFormatIsTaken) {
  Numbers(6, {1.5, 2.25});
  struct OwnsC6 : MacroVariables {
    INT4 varFlag(INT4 kind, INT4 number) override { return kind == VT_COL && number == 6 ? 1 : 0; }
  } macro;
  ServiceOverride installed(mMacroVariables, mSetMacroVariables, macro);
  mCommandCycle().macroKind = 1;
  const INT4 columns[] = {6}, target[] = {7};
  MHANDLE block = mFGetRCFormat(1, columns);
  mFSetRCFormat(block, 1, target);
  mFFreeRCFormat(block, 1);
  EXPECT_EQ(mGetRCFormatType(VT_COL, 7), 1);
  EXPECT_EQ(mGetRCDecimals(VT_COL, 7), 2);
}

TEST_F(FormatAccessTest, BlocksThatCannotBeHadShowTheNoSpaceMessage) {
  struct CountedNoSpace : VariableNameChecks {
    int noSpace = 0;
    void reportNoSpace() override { ++noSpace; }
  } names;
  ServiceOverride installed(mVariableNameChecks, mSetVariableNameChecks, names);
  const int& noSpace = names.noSpace;
  qvxtest::AllocTracker tracker;
  qvxtest::AllocTracker::allowed = 0;
  const INT4 columns[] = {1};
  EXPECT_EQ(mFGetRCFormat(1, columns), nullptr);
  EXPECT_EQ(noSpace, 1);
  qvxtest::AllocTracker::allowed = -1;
}

}  // namespace
