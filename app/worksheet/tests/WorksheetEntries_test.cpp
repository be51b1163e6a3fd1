// Entry points on the current worksheet and on worksheets named by handle: titles
// for the graph library, headings for the interpreter's reader, the change and
// pristine flags, the brushing state, and the checks for a missing worksheet.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorksheetData.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace worksheetentries_test {

// Adds to the worksheet fixture one window that is unknown to the worksheets, for testing how
// entries treat a handle that matches nothing.
class WorksheetEntriesTest : public wstest::WorksheetTest {
 protected:
  void TearDown() override {
    // The extra window goes before the base fixture cleans up, and only if the test asked for one.
    if (stranger_) DestroyWindow(stranger_);
    wstest::WorksheetTest::TearDown();
  }

  // A window that no open worksheet belongs to.
  MHWND Stranger() {
    // Call this once in a test: the member keeps the latest window only, and that is the one
    // destroyed at the end.
    stranger_ = wstest::MakeWindow();
    return stranger_;
  }

 private:
  HWND stranger_ = nullptr;
};

TEST_F(WorksheetEntriesTest, TitleOfAWorksheetNamedByHandle) {
  Worksheet* first = Open();
  // The title goes to the current worksheet, so it has to be set before the second one is opened
  // and takes over.
  mSetCurrentWorksheetTitle("Sales Report");  // 12 characters
  Worksheet* second = Open();
  char buffer[16] = "xxxxxxxxxxxxxxx";
  // The size includes the terminating zero, so 5 leaves room for four characters and "Sales
  // Report" comes back as "Sale".
  mCGetSpecWorksheetTitle(first->handle, buffer, 5);
  EXPECT_STREQ(buffer, "Sale");
  mCGetSpecWorksheetTitle(first->handle, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Sales Report");
  // An unknown handle overwrites the buffer with an empty text, so the title from the call before
  // does not remain in it.
  mCGetSpecWorksheetTitle(Stranger(), buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "");
  // Asking by handle must leave the second worksheet current, with no temporary switch still in
  // force.
  EXPECT_EQ(mCGetCurrentWorksheetHandle(), second->handle);
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MFALSE);
}

TEST_F(WorksheetEntriesTest, WithoutAWorksheetTextsAreEmpty) {
  qvxtest::PromptRecorder prompts;
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "");
  char heading[12];
  // The field has a fixed length and no terminating zero. It is filled with blanks, which is why
  // the comparison builds its string from exactly 12 characters.
  mFGetWorksheetHeading(FSTRING{heading, 12}, 12);
  EXPECT_EQ(std::string(heading, 12), std::string(12, ' '));
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(WorksheetEntriesTest, EntriesNeedingAWorksheetCheckForIt) {
  // The text is the condition that the failing check must show. Lambdas without captures convert
  // to the plain function pointer, so a case cannot use variables of the test.
  struct Case {
    const char* text;
    void (*run)();
  };
  // No worksheet is opened in this test, so each call runs into its check. Where a call has a
  // result, it falls back to null, MFALSE or an empty text after the message.
  const Case cases[] = {
      {"mGetCurrentWorksheet() != 0", [] { EXPECT_EQ(mCGetCurrentWorksheetHandle(), nullptr); }},
      {"mGetCurrentWorksheet() != 0", [] { EXPECT_EQ(mCUndoCurrentWorksheet(), MFALSE); }},
      {"mGetCurrentWorksheet() != 0", [] { EXPECT_STREQ(mGetCurrentWorksheetFileName(), ""); }},
      {"mGetCurrentWorksheet() != 0", [] { mSetWorksheetPristineFlag(MTRUE); }},
      {"pi4Worksheet != 0", [] { EXPECT_EQ(mCSyncWorksheet(nullptr), MFALSE); }},
      {"mGetPrevCurrentWorksheet() != 0", [] { mSetPrevWorksheetEditedFlag(MTRUE); }},
      {"mGetPrevCurrentWorksheet() != 0", [] { EXPECT_EQ(mCGetPrevWorksheetHandle(), nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The recorder lives for one case, so the count below shows that a call reports its missing
    // worksheet once and does not go on to a second check.
    qvxtest::PromptRecorder prompts;
    c.run();
    ASSERT_EQ(prompts.count(), 1u);
    EXPECT_NE(prompts.last().text.find(c.text), std::string::npos);
    EXPECT_NE(prompts.last().text.find("WSEntry"), std::string::npos);
  }
}

TEST_F(WorksheetEntriesTest, HeadingAndNoteForTheInterpretersReader) {
  Open();
  mSetCurrentWorksheetTitle("Trial");
  char text[24];
  mFGetWorksheetHeading(FSTRING{text, 24}, 24);
  // The heading takes 9 + 1 + 7 = 17 characters, quotes included, and 7 blanks fill the field to
  // 24.
  EXPECT_EQ(std::string(text, 24), "Worksheet \"Trial\"       ");
  char note[60];
  mFGetDataWindowNote(FSTRING{note, 60}, 60);
  // The note's 53 characters, blank-padded to the field's 60.
  EXPECT_EQ(std::string(note, 60), "NOTE *** Data window was used to change the worksheet" + std::string(7, ' '));
  // This form delivers the same note as an ordinary terminated text without padding; the buffer
  // must have the size of the constant.
  char buffer[kDataWindowNoteSize];
  mGetDataWindowNote(buffer);
  EXPECT_STREQ(buffer, "NOTE *** Data window was used to change the worksheet");
}

TEST_F(WorksheetEntriesTest, ChangeMarkAndPristineFlag) {
  Open();
  // The flag is switched on first, since otherwise its being off after the mark is set would prove
  // nothing.
  mSetWorksheetPristineFlag(MTRUE);
  mSetWorksheetChangeMark(MTRUE);
  EXPECT_EQ(mGetWorksheetChangeMark(), MTRUE);
  EXPECT_EQ(mGetWorksheetPristineFlag(), MFALSE);  // setting the mark clears it
  mSetWorksheetPristineFlag(MTRUE);
  mSetWorksheetChangeMark(MFALSE);
  EXPECT_EQ(mIsWorksheetChangeMarkSet(), MFALSE);
  EXPECT_EQ(mGetWorksheetPristineFlag(), MTRUE);  // clearing it leaves the flag alone
  mSetWorksheetChangeMark(2);                     // any value but 1 clears the mark
  EXPECT_EQ(mGetWorksheetChangeMark(), MFALSE);
}

TEST_F(WorksheetEntriesTest, EditedFlagsOfCurrentAndPreviousWorksheet) {
  Worksheet* first = Open();
  EXPECT_EQ(mGetPrevWorksheetEditedFlag(), MFALSE);  // no previous worksheet yet
  // Opening the second worksheet makes the first one the previous one, which the setter below
  // needs.
  Worksheet* second = Open();
  // The two flags get opposite values, so a setter that reached the wrong worksheet would show up.
  mSetPrevWorksheetEditedFlag(MTRUE);
  mSetWorksheetEditedFlag(MFALSE);
  EXPECT_EQ(first->editedInDataWindow, MTRUE);
  EXPECT_EQ(second->editedInDataWindow, MFALSE);
  EXPECT_EQ(mGetPrevWorksheetEditedFlag(), MTRUE);
  EXPECT_EQ(mCGetPrevWorksheetHandle(), first->handle);
}

TEST_F(WorksheetEntriesTest, BrushingStateByHandleLeavesTheCurrentWorksheet) {
  Worksheet* first = Open();
  Worksheet* second = Open();
  // An invented value is enough because the list is only stored and compared here. It must be
  // taken out again at the end of the test.
  MHANDLE list = reinterpret_cast<MHANDLE>(0x1234);
  mStoreWorksheetBrushList(first->handle, list);
  mSetWorksheetBrushCount(first->handle, 7);
  mSetWorksheetSavedBrushCount(first->handle, 3);
  EXPECT_EQ(first->brushList, list);
  EXPECT_EQ(mGetWorksheetBrushList(first->handle), list);
  EXPECT_EQ(mGetWorksheetBrushCount(first->handle), 7);
  EXPECT_EQ(mGetWorksheetSavedBrushCount(first->handle), 3);
  // The second worksheet is the current one, and its count stays 0 although the first worksheet's
  // was set through the same entry.
  EXPECT_EQ(second->brushCount, 0);

  // For a handle without a worksheet the setter has no effect, and the getters answer 0 or null.
  MHWND closed = Stranger();
  mSetWorksheetBrushCapacity(closed, 9);
  EXPECT_EQ(mGetWorksheetBrushCapacity(closed), 0);
  EXPECT_EQ(mGetWorksheetBrushSelection(closed), nullptr);
  EXPECT_EQ(mGetCurrentWorksheet(), second);
  EXPECT_EQ(mCIsTempCurrentWorksheet(), MFALSE);
  first->brushList = nullptr;  // not a real handle: nothing to free
}

// A worksheet given a new handle stays current, and its variables follow it so that
// their undo saves still find the worksheet.
TEST_F(WorksheetEntriesTest, NewHandleIsFollowedByWorkbookAndVariables) {
  Worksheet* worksheet = Open();
  // The column is created while the old handle is in force, so the check of its handle below shows
  // that existing variables are updated too.
  WorkVariable* column = worksheet->mGetVariable(2, VT_COL);
  MHWND replacement = Stranger();
  mCSetCurrentWorksheetHandle(replacement);
  EXPECT_EQ(mCGetCurrentWorksheetHandle(), replacement);
  EXPECT_EQ(mCIsCurrentWorksheet(replacement), MTRUE);
  EXPECT_EQ(column->ref.handle, replacement);
  // Setting the description makes an undo available, which the next check relies on; the save has
  // to find the worksheet by the column's new handle.
  column->mSetVariableDescription("undone", MTRUE);
  EXPECT_EQ(mCCanUndoCurrentWorksheet(), MTRUE);
  // After the undo, worksheet and column are looked up afresh instead of going through the
  // pointers fetched earlier.
  EXPECT_EQ(mCUndoCurrentWorksheet(), MTRUE);
  // The undone column has no description again.
  EXPECT_EQ(mGetCurrentWorksheet()->mGetVariable(2, VT_COL)->mGetVariableDescription(), nullptr);
}

}  // namespace worksheetentries_test
