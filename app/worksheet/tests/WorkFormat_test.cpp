// Display formats: defaults, display width, assignment, cloning, the changed
// flags, deletion through a base pointer, the class operations and field widths.
// Every setter's single undo save, on a column whose values live in the work area,
// is compute/tests/FormatUndo_test.cpp.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "test_support.h"
#include "worksheet/DateTime.h"
#include "worksheet/WorkFormat.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace work_format_test {

using wstest::WorksheetTest;

// The kinds are walked as consecutive numbers, so this covers every class only while
// FORMAT_UNTYPED to FORMAT_TEXT stay contiguous and in that order. Both widths are compared with
// the program default itself, not a literal, so the test holds whatever that default is, as long
// as it is not 0.
TEST(WorkFormatTest, NewFormatsOfEveryClassTakeTheProgramDefaultWidth) {
  for (INT4 kind = FORMAT_UNTYPED; kind <= FORMAT_TEXT; ++kind) {
    std::unique_ptr<WorkFormat> format(mNewWorkFormat(kind, nullptr));
    ASSERT_TRUE(format);
    EXPECT_EQ(format->kind, kind);
    EXPECT_NE(WorkFormat::mGetDefaultColumnWidth(), 0);
    EXPECT_EQ(format->width, WorkFormat::mGetDefaultColumnWidth());
    EXPECT_EQ(format->dataWidth, WorkFormat::mGetDefaultColumnWidth());
    EXPECT_EQ(format->autoWiden, MTRUE);
    EXPECT_EQ(format->automatic, MTRUE);
    EXPECT_EQ(format->widthSetIndividually, MFALSE);
    EXPECT_EQ(format->pendingWidth, 0);
    EXPECT_EQ(format->keepFormatOnce, MFALSE);
    EXPECT_EQ(format->changed, MFALSE);
    EXPECT_EQ(format->mGetFormatOwner(), mGetEmptyVariableRef());
  }
  // 4 lies outside the range walked above. The factory answers null for it rather than falling
  // back to an untyped format, so a caller must check the result before using it.
  EXPECT_EQ(mNewWorkFormat(4, nullptr), nullptr);
  // Formats without an owner share this one reference instead of holding a null pointer. Its null
  // handle is what tells it from a reference into a worksheet.
  const VariableRef* empty = mGetEmptyVariableRef();
  EXPECT_EQ(empty->handle, nullptr);
  EXPECT_EQ(empty->number, 0);
  EXPECT_EQ(empty->kind, VT_COL);
}

// The same two widths give 7 while automatic and 12 once it is off; nothing is recalculated or
// copied between the fields when the flag changes.
TEST(WorkFormatTest, DisplayWidthIsDataWidthWhileAutomatic) {
  WorkFormat format;
  format.width = 12;
  format.dataWidth = 7;
  EXPECT_EQ(format.mGetDisplayWidth(), 7);
  format.automatic = MFALSE;
  EXPECT_EQ(format.mGetDisplayWidth(), 12);
}

// Source and target are of different classes, so only what the base class holds can pass over.
// Each value differs from a new format's, apart from the kind, which must stay the target's own.
TEST(WorkFormatTest, AssignCopiesTheCommonAttributesOnly) {
  WorkNumericFormat numeric;
  numeric.width = 15;
  numeric.dataWidth = 6;
  numeric.widthSetIndividually = MTRUE;
  numeric.autoWiden = MFALSE;
  numeric.pendingWidth = 4;
  numeric.keepFormatOnce = MTRUE;
  numeric.automatic = MFALSE;
  numeric.decimals = 3;
  WorkTextFormat text;
  text.mAssignFormat(numeric);
  EXPECT_EQ(text.kind, FORMAT_TEXT);
  EXPECT_EQ(text.width, 15);
  EXPECT_EQ(text.dataWidth, 6);
  EXPECT_EQ(text.widthSetIndividually, MTRUE);
  EXPECT_EQ(text.autoWiden, MFALSE);
  EXPECT_EQ(text.pendingWidth, 4);
  EXPECT_EQ(text.keepFormatOnce, MTRUE);
  EXPECT_EQ(text.automatic, MFALSE);
  // The source's fields were written directly and its own flag was never set, so this MTRUE comes
  // from the assignment and is not a copied value.
  EXPECT_EQ(text.changed, MTRUE);
}

TEST(WorkFormatTest, CloneIsOfTheSameClassWithTheSameAttributes) {
  VariableRef ref;
  mInitVariableRef(&ref);
  WorkNumericFormat numeric;
  // An owner is set on the source so that the check on the clone's owner means something: a clone
  // starts with the shared empty reference and must be given its owner separately.
  numeric.mSetFormatOwner(&ref);
  numeric.width = 10;
  numeric.numericStyle = 1;
  numeric.decimals = 2;
  numeric.digits = 5;
  std::unique_ptr<WorkFormat> clone(numeric.mCloneFormat());
  // The cast yields null if the clone was built as a plain base format, which would have lost the
  // numeric fields.
  auto* copy = dynamic_cast<WorkNumericFormat*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width, 10);
  EXPECT_EQ(copy->numericStyle, 1);
  EXPECT_EQ(copy->decimals, 2);
  EXPECT_EQ(copy->digits, 5);
  EXPECT_EQ(copy->changed, MTRUE);
  EXPECT_EQ(copy->mGetFormatOwner(), mGetEmptyVariableRef());

  WorkTimeFormat time;
  time.packedFormat[0] = 7;
  time.packedFormat[2] = 9;
  std::unique_ptr<WorkFormat> timeClone(time.mCloneFormat());
  auto* timeCopy = dynamic_cast<WorkTimeFormat*>(timeClone.get());
  ASSERT_NE(timeCopy, nullptr);
  EXPECT_EQ(timeCopy->packedFormat[0], 7u);
  EXPECT_EQ(timeCopy->packedFormat[2], 9u);
  // The temporary is destroyed at the end of this statement, so the clone must not depend on its
  // source afterwards.
  std::unique_ptr<WorkFormat> textClone(WorkTextFormat().mCloneFormat());
  EXPECT_EQ(textClone->kind, FORMAT_TEXT);
}

// Formats are deleted through base pointers (a variable changing its format kind):
// the derived part is destroyed too.
TEST(WorkFormatTest, DeletingThroughTheBaseDestroysTheDerivedPart) {
  // A local class cannot use its function's automatic variables, hence the static; it is reset
  // below because it would keep its count if the test ran again in the same process.
  static int destroyed;
  destroyed = 0;
  struct Watched : WorkTextFormat {
    ~Watched() override { ++destroyed; }
  };
  WorkFormat* format = new Watched();
  delete format;
  EXPECT_EQ(destroyed, 1);
}

TEST(WorkFormatTest, ChangedFlags) {
  WorkFormat format;
  format.changedAux = MTRUE;
  EXPECT_EQ(format.mSetFormatChanged(MTRUE), MTRUE);
  EXPECT_EQ(format.mIsFormatChanged(), MTRUE);
  EXPECT_EQ(format.mIsFormatChangedAux(), MTRUE);  // not cleared by setting changed
  format.mClearFormatChangedAux();
  EXPECT_EQ(format.mIsFormatChangedAux(), MFALSE);
  format.changedAux = MTRUE;
  // Clearing is wider than setting: this call drops both flags, whereas mSetFormatChanged leaves
  // the auxiliary one alone.
  EXPECT_EQ(format.mClearFormatChanged(), MFALSE);
  EXPECT_EQ(format.changed, MFALSE);
  EXPECT_EQ(format.changedAux, MFALSE);
}

// An attribute assignment saves the owning variable's attributes for undo; a format
// whose owner has no worksheet handle saves nothing.
TEST_F(WorksheetTest, AssigningAFormatSavesItsOwnerForUndo) {
  Worksheet* worksheet = Open();
  WorkVariable* c3 = worksheet->mGetVariable(3, VT_COL);
  WorkFormat wide;
  wide.width = 25;
  // The snapshot has to be taken before the new width is written: the saved column must still show
  // the default width, not 25.
  c3->format->mAssignFormat(wide);
  ASSERT_NE(worksheet->undoSnapshot, nullptr);
  WorkVariable* saved = worksheet->undoSnapshot->mFindVariable(3, VT_COL);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->format->width, WorkFormat::mGetDefaultColumnWidth());
  EXPECT_EQ(saved->cmVarData.valuesCopied, MFALSE);  // attributes only
  // Without this the snapshot from the first assignment would still be there, and the null check
  // below could not tell whether the loose column had saved anything.
  worksheet->mDiscardUndoSnapshot();

  WorkColumn loose(3, nullptr);
  loose.format->mAssignFormat(wide);
  EXPECT_EQ(worksheet->undoSnapshot, nullptr);
}

// The base class answers every numeric and date/time operation with the box
// "FALSE" (source workformat) and 0.
TEST(WorkFormatTest, TheBaseClassRefusesTheClassOperations) {
  qvxtest::PromptRecorder prompts;
  WorkFormat base;
  // The words start nonzero so that finding them 0 later proves the refused getter cleared the
  // caller's record instead of leaving it untouched.
  TimeFormatRecord record{{7, 8, 9}};
  EXPECT_EQ(base.mGetNumericStyle(), 0);
  EXPECT_EQ(base.mGetDecimals(), 0);
  EXPECT_EQ(base.mGetDigits(), 0);
  EXPECT_EQ(base.mGetFieldWidth(), 0);
  base.mSetNumericStyle(1);
  base.mSetDecimals(2);
  base.mSetDigits(3);
  base.mGetPackedTimeFormat(&record);
  base.mSetPackedTimeFormat(&record);
  // One prompt for each call: four getters, three setters and the two packed time calls, 4 + 3 + 2
  // = 9.
  ASSERT_EQ(prompts.count(), 9u);
  for (const qvxtest::Prompt& prompt : prompts.prompts()) {
    EXPECT_NE(prompt.text.find("FALSE"), std::string::npos);
    EXPECT_NE(prompt.text.find("workformat"), std::string::npos);
  }
  EXPECT_EQ(record.words[0] | record.words[1] | record.words[2], 0u);
  EXPECT_EQ(base.changed, MFALSE);
}

TEST(WorkFormatTest, NumericFieldWidths) {
  struct Case {
    INT4 style, decimals, digits, width;
  };
  // The first two cases share decimals and digits, so 8 against 12 comes from the style alone. In
  // the third the 2 decimals add nothing to the width.
  const Case cases[] = {
      {NUMERIC_FIXED, 2, 4, 8},        // 2 + 4 + 2
      {NUMERIC_EXPONENTIAL, 2, 4, 12},
      {NUMERIC_THIRD, 2, 3, 4},        // 3 + 1
  };
  for (const Case& c : cases) {
    WorkNumericFormat numeric;
    numeric.mSetNumericStyle(c.style);
    numeric.mSetDecimals(c.decimals);
    numeric.mSetDigits(c.digits);
    EXPECT_EQ(numeric.mGetFieldWidth(), c.width) << "style " << c.style;
  }
}

// mm/dd/yyyy prints as 01/05/1995: a layout 10 characters wide.
TEST(WorkFormatTest, DateTimeDisplayWidthIsTheSmallerOfWidthAndLayout) {
  mTimeCls time;
  ASSERT_EQ(time.SetFormat("mm/dd/yyyy"), 1);
  TimeFormatRecord record;
  time.Pack(&record);
  WorkTimeFormat format;
  format.mSetPackedTimeFormat(&record);
  // The format is still automatic, yet the width counts here, unlike in the base class: min(20,
  // 10) gives 10, and min(6, 10) gives 6.
  format.width = 20;
  EXPECT_EQ(format.mGetDisplayWidth(), 10);
  format.width = 6;
  EXPECT_EQ(format.mGetDisplayWidth(), 6);
  TimeFormatRecord back;
  format.mGetPackedTimeFormat(&back);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back.words[i], record.words[i]);
}

// The common setters leave `changed` to the caller; the class setters mark a change
// of value themselves.
TEST(WorkFormatTest, OnlyTheClassSettersMarkTheFormatChanged) {
  WorkNumericFormat numeric;
  numeric.mSetFormatWidth(14);
  numeric.mSetFormatWidthDefault(3);
  numeric.mSetFormatAttrC(MTRUE);
  numeric.mSetFormatAttrD(MFALSE);
  numeric.mSetFormatAttrE(9);
  numeric.mSetFormatAttrF(MTRUE);
  numeric.mSetFormatAutomatic(MFALSE);
  EXPECT_EQ(numeric.changed, MFALSE);
  EXPECT_EQ(numeric.width, 14);
  EXPECT_EQ(numeric.dataWidth, 3);
  EXPECT_EQ(numeric.pendingWidth, 9);
  EXPECT_EQ(numeric.mGetDisplayWidth(), 14);  // no longer automatic
  numeric.mSetDecimals(0);                    // unchanged value
  EXPECT_EQ(numeric.changed, MFALSE);
  numeric.mSetDecimals(3);
  EXPECT_EQ(numeric.changed, MTRUE);
}

TEST(WorkFormatTest, DefaultColumnWidthIsTakenByNewFormats) {
  qvxtest::SessionStateGuard guard;  // the program's default width comes back afterwards
  WorkFormat format;
  // Set through an instance but read back through the class: the default is shared by the whole
  // program, which is why the guard above is needed.
  format.mSetDefaultColumnWidth(13);
  EXPECT_EQ(WorkFormat::mGetDefaultColumnWidth(), 13);
  WorkTextFormat text;
  EXPECT_EQ(text.width, 13);
  EXPECT_EQ(text.dataWidth, 13);
}

}  // namespace work_format_test
