// Worksheet variables: names and the data editor's refusals, labels, the format
// kind, erasing and clearing, being in use, the three kinds and their records.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "worksheet/VariableNames.h"
#include "worksheet/WorkRecords.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

using wstest::WorksheetTest;

// Returns the label as a string so that a test can compare it directly. The width counts
// characters without the terminating zero, so keep it below 64 or the label may not fit in the
// buffer.
std::string Label(const WorkVariable& variable, INT4 width, UINT4 flags, UINT4 justification = FMT_LEFT) {
  char buffer[64];
  variable.mGetVariableLabel(width, buffer, flags, justification);
  return buffer;
}

TEST(WorkVariableTest, NameLosesLeadingBlanksAndAnEmptyNameRemovesIt) {
  WorkColumn column(5, nullptr);
  EXPECT_EQ(column.mSetVariableName("  Sales", MFALSE), MTRUE);
  EXPECT_STREQ(column.mGetVariableName(), "Sales");
  // Removing the name counts as success. Afterwards the getter answers null rather than an empty
  // text, so a caller has to test for null before it reads the name.
  EXPECT_EQ(column.mSetVariableName("", MFALSE), MTRUE);
  EXPECT_EQ(column.mGetVariableName(), nullptr);
}

// Each refused name shows the data editor's message and leaves the old name.
TEST(WorkVariableTest, RefusedNamesShowWhyAndKeepTheOldName) {
  // A leading asterisk is reported with the whole name in quotes, while a forbidden character
  // further in is quoted alone. The message field also chooses which branch of the loop checks the
  // case.
  struct Case {
    const char* name;
    const char* message;  // null: refused without a message
  } cases[] = {
      {"*total", "\"*total\" is not a valid column name."},
      {"a#b", "\"#\" is not a valid character for a variable name."},
      {"it's", "\"'\" is not a valid character for a variable name."},
      {"tab\there", "\"\t\" is not a valid character for a variable name."},
      {"abcdefghijklmnopqrstuvwxyz012345", nullptr},  // 32 characters
  };
  for (const Case& c : cases) {
    // A fresh recorder for each case starts the count at zero. Since setting "Old" must succeed
    // silently, the single prompt counted below can come only from the refused name.
    qvxtest::PromptRecorder prompts;
    WorkColumn column(2, nullptr);
    ASSERT_EQ(column.mSetVariableName("Old", MFALSE), MTRUE);
    EXPECT_EQ(column.mSetVariableName(c.name, MFALSE), MFALSE) << c.name;
    EXPECT_STREQ(column.mGetVariableName(), "Old") << c.name;
    if (c.message) {
      ASSERT_EQ(prompts.count(), 1u) << c.name;
      EXPECT_EQ(prompts.last().text, c.message);
      EXPECT_EQ(prompts.last().caption, mProgramTitle());
    } else {
      // Only the consistency check on the length is shown.
      ASSERT_EQ(prompts.count(), 1u);
      // For the 32-character name the condition is 1 + 32 = 33, which is over the limit. The
      // 31-character name further down gives 1 + 31 = 32 and is accepted, so MAX_LABEL_LENGTH is
      // 32 including the terminating zero.
      EXPECT_NE(prompts.last().text.find("1 + mStrLen( ptLabel ) <= MAX_LABEL_LENGTH"), std::string::npos);
    }
  }
  WorkColumn column(2, nullptr);
  EXPECT_EQ(column.mSetVariableName("abcdefghijklmnopqrstuvwxyz01234", MFALSE), MTRUE);  // 31 characters
}

TEST_F(WorksheetTest, ANameAnotherVariableHasIsRefusedWithoutRegardToCase) {
  Worksheet* worksheet = Open();
  qvxtest::PromptRecorder prompts;
  ASSERT_EQ(worksheet->mGetVariable(1, VT_COL)->mSetVariableName("Sales", MTRUE), MTRUE);
  WorkVariable* c2 = worksheet->mGetVariable(2, VT_COL);
  EXPECT_EQ(c2->mSetVariableName("SALES", MTRUE), MFALSE);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, "\"SALES\" is already used for Column 1.");
  EXPECT_EQ(c2->mGetVariableName(), nullptr);

  ASSERT_EQ(c2->mSetVariableName("Cost", MTRUE), MTRUE);
  // The column already has a name here, so this shows that a refusal keeps it, where the refusal
  // above left an unnamed column unnamed.
  EXPECT_EQ(c2->mSetVariableName("sales", MTRUE), MFALSE);  // a refused rename
  EXPECT_STREQ(c2->mGetVariableName(), "Cost");
  // Names are compared across the kinds: the name of matrix 4 blocks the same name for constant 3,
  // and the message gives the kind and number of the holder.
  worksheet->mGetVariable(4, VT_MAT)->mSetVariableName("Table", MTRUE);
  EXPECT_EQ(worksheet->mGetVariable(3, VT_CONST)->mSetVariableName("table", MTRUE), MFALSE);
  EXPECT_EQ(prompts.last().text, "\"table\" is already used for Matrix 4.");

  // The variable itself does not count as another; an unlisted kind or number does.
  EXPECT_EQ(c2->mSetVariableName("COST", MTRUE), MTRUE);
  // Column 2 holds "COST" at this point. Constant 2 has the same number but another kind, so the
  // name belongs to another variable and is refused; the number alone does not identify the
  // holder.
  EXPECT_EQ(mCheckVariableName(VT_CONST, 2, "cost"), MFALSE);
}

TEST(WorkVariableTest, NoSpaceMessageResetsTheMessageArguments) {
  qvxtest::PromptRecorder prompts;
  // Arguments set for an earlier message are still in place when the no-space message is built.
  // The exact text expected below shows that neither of them gets into it.
  mDESetMessageArgs("left", "over", nullptr, nullptr);
  mDEReportNoSpace();
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text,
            "There is not enough space in the worksheet to do that. If possible, use Manip > Erase "
            "Variables to erase unnecessary columns.");
}

TEST(WorkVariableTest, LabelIsTheNameOrTheKindsLetterAndNumber) {
  WorkColumn column(5, nullptr);
  WorkConstant constant(12, nullptr);
  WorkMatrix matrix(3, nullptr);
  EXPECT_EQ(Label(column, 10, 0), "C5");
  EXPECT_EQ(Label(constant, 10, 0), "K12");
  EXPECT_EQ(Label(matrix, 10, 0), "M3");
  // With this flag an unnamed variable yields an empty label instead of falling back to its letter
  // and number.
  EXPECT_EQ(Label(column, 10, LABEL_ALLOW_EMPTY), "");
  // Right justification fills the width with blanks on the left: 6 characters less the 2 of "C5"
  // leaves 4. Left justification adds no padding, as the labels of width 10 above show.
  EXPECT_EQ(Label(column, 6, 0, FMT_RIGHT), "    C5");
  column.mSetVariableName("Revenue", MFALSE);
  EXPECT_EQ(Label(column, 10, 0), "Revenue");
  // The flag overrides an existing name, so a caller can still get the letter and number of a
  // named variable.
  EXPECT_EQ(Label(column, 10, LABEL_FORCE_LETTER), "C5");
  EXPECT_EQ(Label(column, 3, 0), "Rev");  // cut to the width
  String label;
  // The return value is the length of the label after cutting: "Revenue" at width 4 becomes
  // "Reve", so 4 and not 7.
  EXPECT_EQ(column.mBuildVariableLabel(4, label, 0, FMT_LEFT), 4);
  EXPECT_STREQ(label.Text(), "Reve");
}

TEST(WorkVariableTest, FormatKindChangeKeepsTheCommonAttributes) {
  qvxtest::PromptRecorder prompts;
  WorkColumn column(1, nullptr);
  column.mSetVariableFormatKind(FORMAT_NUMERIC);
  WorkFormat* numeric = column.mGetVariableFormat();
  ASSERT_EQ(numeric->kind, FORMAT_NUMERIC);
  // The owner is the address of the column's own ref member, not a copy, which lets the format
  // find the variable it belongs to. The same link must exist after a change of kind.
  EXPECT_EQ(numeric->mGetFormatOwner(), &column.ref);
  numeric->width = 14;
  numeric->dataWidth = 11;
  numeric->automatic = MFALSE;
  // Asking for the kind that is already set changes nothing, so a format pointer fetched earlier
  // still serves.
  column.mSetVariableFormatKind(FORMAT_NUMERIC);
  EXPECT_EQ(column.mGetVariableFormat(), numeric);  // the same object
  // A real change of kind carries width, data width and the automatic flag over to the new format.
  // The pointer is fetched again afterwards, and the earlier one is not used from here on.
  column.mSetVariableFormatKind(FORMAT_TEXT);
  WorkFormat* text = column.mGetVariableFormat();
  EXPECT_EQ(text->kind, FORMAT_TEXT);
  EXPECT_EQ(text->width, 14);
  EXPECT_EQ(text->dataWidth, 11);
  EXPECT_EQ(text->automatic, MFALSE);
  EXPECT_EQ(text->mGetFormatOwner(), &column.ref);
  EXPECT_EQ(prompts.count(), 0u);
  // A kind of 7 is refused with a consistency check, and the text format object stays in place
  // with its settings.
  column.mSetVariableFormatKind(7);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("FALSE"), std::string::npos);
  EXPECT_EQ(column.mGetVariableFormat(), text);
  EXPECT_EQ(column.modifiedCache, MTRUE);
}

TEST(WorkVariableTest, ClearKeepsTheNameAndEraseMakesANewVariable) {
  WorkConstant constant(4, nullptr);
  constant.mSetVariableName("Rate", MFALSE);
  constant.mSetVariableDescription("interest rate", MFALSE);
  constant.mSetVariableFormatKind(FORMAT_NUMERIC);
  constant.cmVarData.mSetNumericValue(1, 1, 0.05, MFALSE);
  // The mark is switched off first, so that finding it on after the clearing proves that clearing
  // sets it.
  constant.updateMark = MFALSE;

  constant.mClearVariable(MFALSE);
  EXPECT_STREQ(constant.mGetVariableName(), "Rate");
  EXPECT_EQ(constant.mGetVariableDescription(), nullptr);
  EXPECT_EQ(constant.mGetVariableFormat()->kind, FORMAT_UNTYPED);
  // An unset constant still holds one element, the marker value -1.234E+30. Code that reads a
  // constant must compare with this marker to tell a real number from none.
  EXPECT_EQ(constant.cmVarData.mGetNumericValue(1, 1), -1.234E+30);  // unset again
  EXPECT_EQ(constant.updateMark, MTRUE);

  // The constant is filled again because clearing has just emptied it. The name is still "Rate"
  // and a text order is added, so erasing has something of each sort to remove.
  constant.cmVarData.mSetNumericValue(1, 1, 0.07, MFALSE);
  constant.cmVarData.textOrder = std::make_unique<TextOrderMap>();  // "WORKSHEET" order
  constant.cmVarData.orderKind = 1;
  // Erasing works in place: the object keeps its address, number and kind, while name, value and
  // text order return to the state of a new variable.
  constant.mEraseVariable(MFALSE);
  EXPECT_EQ(constant.mGetVariableName(), nullptr);
  EXPECT_EQ(constant.cmVarData.mGetNumericValue(1, 1), -1.234E+30);
  EXPECT_EQ(constant.cmVarData.orderKind, 0);
  EXPECT_FALSE(constant.cmVarData.textOrder);
  EXPECT_EQ(constant.ref.number, 4);
  EXPECT_EQ(constant.ref.kind, VT_CONST);
}

TEST(WorkVariableTest, InUseByNameValuesOrderOrUpdateMark) {
  WorkColumn column(1, nullptr);
  EXPECT_EQ(column.mIsVariableInUse(), MFALSE);
  column.mSetVariableName("x", MFALSE);
  EXPECT_EQ(column.mIsVariableInUse(), MTRUE);
  // The name is taken away again so that the value set next is the sole reason for the column to
  // be in use.
  column.mSetVariableName("", MFALSE);
  column.cmVarData.mSetNumericValue(1, 1, 3.0, MFALSE);
  EXPECT_EQ(column.mIsVariableInUse(), MTRUE);
  EXPECT_EQ(column.mIsVariableValued(), MFALSE);  // no work-area storage
  column.mEraseVariable(MFALSE);
  // After the erase neither name nor value is left, so an update mark that is switched off is
  // enough to count as use.
  column.mSetVariableUpdateMark(MFALSE);
  EXPECT_EQ(column.mIsVariableInUse(), MTRUE);
  EXPECT_EQ(column.modified, MTRUE);

  WorkConstant constant(1, nullptr);
  EXPECT_EQ(constant.mIsVariableValued(), MFALSE);  // holds the unset marker
  constant.cmVarData.mSetNumericValue(1, 1, 2.0, MFALSE);
  // For a constant, a number other than the marker is enough to be valued. The column above held
  // 3.0 in its data and still was not.
  EXPECT_EQ(constant.mIsVariableValued(), MTRUE);
}

TEST(WorkVariableTest, ModifiedAndChangedCachesAskFormatAndData) {
  WorkColumn column(1, nullptr);
  // Flags are cleared first so that the checks start from a known state.
  column.mClearModifiedFlags();
  EXPECT_EQ(column.mIsVariableModified(), MFALSE);
  column.cmVarData.mSetNumericValue(1, 1, 1.0, MFALSE);
  EXPECT_EQ(column.mIsVariableModified(), MTRUE);
  // The result is MFALSE although the column was modified just before, so it does not tell whether
  // there was anything to clear.
  EXPECT_EQ(column.mClearModifiedFlags(), MFALSE);
  EXPECT_EQ(column.mIsVariableModified(), MFALSE);
  column.mGetVariableFormat()->mSetFormatChanged(MTRUE);
  EXPECT_EQ(column.mIsVariableModified(), MTRUE);

  // A changed format makes the variable modified but not changed; the two states are kept apart
  // and asked for separately.
  EXPECT_EQ(column.mIsVariableChanged(), MFALSE);
  column.cmVarData.changedAux = MTRUE;
  EXPECT_EQ(column.mIsVariableChanged(), MTRUE);
  // Clearing the modified state also clears the changed state, down to the flag in the column's
  // data.
  column.mClearVariableModified();
  EXPECT_EQ(column.mIsVariableChanged(), MFALSE);
  EXPECT_EQ(column.cmVarData.changedAux, MFALSE);
}

// Without a stream, writing and reading report failure (a status other than 0).
// The record a variable hands itself to is of its kind.
TEST(WorkVariableTest, RecordsAreOfTheVariablesKind) {
  WorkColumn column(7, nullptr);
  column.cmVarData.mSetTextValue(1, 1, "abcdef", MFALSE);
  WorkConstant constant(2, nullptr);
  WorkMatrix matrix(9, nullptr);
  // These two calls come before the recorder is installed below, because the recorder answers
  // without looking at the stream.
  EXPECT_NE(column.mWriteRecord(nullptr, nullptr), 0);
  EXPECT_NE(column.mReadRecord(nullptr, nullptr), 0);

  struct SeenRecords : VariableRecordIO {
    INT4 seenType = 0, seenNumber = 0, seenSize = 0;
    // Writing answers 1 and reading answers minus the record type. Distinct results let the loop
    // see that the variable passes on the answer of the record service unchanged.
    INT4 writeVarRecord(WorkVarRecord& record, IStream*, void*) override {
      seenType = record.recordType;
      seenNumber = record.number;
      seenSize = record.elementSize;
      return 1;
    }
    INT4 readVarRecord(WorkVarRecord& record, IStream*, void*) override { return -record.recordType; }
  } records;
  // Declared after the recorder, so it is destroyed before it and the installed service does not
  // outlive its object.
  ServiceOverride installed(mVariableRecordIO, mSetVariableRecordIO, records);
  const INT4 &seenType = records.seenType, &seenNumber = records.seenNumber, &seenSize = records.seenSize;
  // The element size depends on the content: the column's longest text of 6 characters gives 10,
  // while the constant and the matrix, holding no text, give 8, the size of a double.
  struct Case {
    WorkVariable* variable;
    INT4 type, number, size;
  } cases[] = {{&column, 3, 7, 10}, {&constant, 2, 2, 8}, {&matrix, 4, 9, 8}};  // text width 6 + 4
  for (const Case& c : cases) {
    EXPECT_EQ(c.variable->mWriteRecord(nullptr, nullptr), 1);
    EXPECT_EQ(seenType, c.type);
    EXPECT_EQ(seenNumber, c.number);
    EXPECT_EQ(seenSize, c.size);
    EXPECT_EQ(c.variable->mReadRecord(nullptr, nullptr), -c.type);
  }
}

}  // namespace
