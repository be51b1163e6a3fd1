// The worksheet object: variables created on first use, the entry tables and number
// ranges, refused numbers, entry slots, clearing, titles, file names, description
// texts, change state and the variables in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

using wstest::WorksheetTest;

// Checks the stored range of one kind together with its working copy. The array is indexed from
// VT_CONST, so the kind must be one of the three variable kinds. An empty range is 100000000 to
// -1: with the lowest above the highest, the first number that arrives replaces both.
void ExpectRange(const Worksheet& worksheet, INT4 kind, INT4 lowest, INT4 highest) {
  const VariableRange& range = worksheet.numberRanges[kind - VT_CONST];
  EXPECT_EQ(range.lowest, lowest);
  EXPECT_EQ(range.workLowest, lowest);
  EXPECT_EQ(range.highest, highest);
  EXPECT_EQ(range.workHighest, highest);
}

TEST(WorksheetObjectTest, LookupCreatesTheVariableAndWidensTheRange) {
  Worksheet worksheet;
  WorkVariable* c5 = worksheet.mGetVariable(5, VT_COL);
  ASSERT_NE(c5, nullptr);
  // A lookup past the end of the column table adds 21 spare entries: 5 + 21 = 26 here, and number
  // 9 gives 30 in a later test.
  EXPECT_EQ(worksheet.columns.size(), 26u);  // C1..C26 without growth
  ExpectRange(worksheet, VT_COL, 5, 5);
  EXPECT_EQ(c5->ref.number, 5);
  EXPECT_EQ(c5->ref.kind, VT_COL);
  EXPECT_EQ(c5->ref.inWorksheet, MTRUE);
  EXPECT_EQ(worksheet.mGetVariable(5, VT_COL), c5);

  // A smaller number moves the lower end only; the upper end stays at 5.
  worksheet.mGetVariable(2, VT_COL);
  ExpectRange(worksheet, VT_COL, 2, 5);
  // Finding does not create, unlike getting. Numbers 3 and 4 lie inside the range and the table
  // but have no variable, so code that walks a range must expect null.
  EXPECT_EQ(worksheet.mFindVariable(3, VT_COL), nullptr);
  EXPECT_EQ(worksheet.mFindVariable(4, VT_COL), nullptr);

  worksheet.mGetVariable(1000, VT_CONST);
  // The tables of constants and matrices end at their highest number, 1000 and 100, without the
  // spare entries of the column table.
  EXPECT_EQ(worksheet.constants.size(), 1000u);
  worksheet.mGetVariable(100, VT_MAT);
  EXPECT_EQ(worksheet.matrices.size(), 100u);
  ExpectRange(worksheet, VT_MAT, 100, 100);
  EXPECT_EQ(worksheet.mGetVariable(1, VT_CONST)->cmVarData.mGetNumericValue(1, 1), -1.234E+30);
}

// Numbers outside 1..1000 (columns, constants) and 1..100 (matrices) and kinds other
// than 2, 3, 4 are refused: nothing is created, no table or range changes.
TEST(WorksheetObjectTest, NumbersOutsideTheAllowedRangeAreRefused) {
  struct Case {
    INT4 number, kind;
  } cases[] = {{0, VT_COL},    {-1, VT_COL},    {1001, VT_COL}, {0, VT_CONST},
               {1001, VT_CONST}, {0, VT_MAT}, {101, VT_MAT},   {1, 5}, {1, 1}};
  Worksheet worksheet;
  for (const Case& c : cases) {
    EXPECT_EQ(worksheet.mGetVariable(c.number, c.kind), nullptr) << c.number << " " << c.kind;
    // A refused store does not take over the object, so the test has to delete it. An accepted
    // store hands it to the worksheet.
    WorkColumn* stray = new WorkColumn();
    EXPECT_EQ(worksheet.mSetVariableSlot(c.number, stray, c.kind), MFALSE);
    delete stray;  // refused: the caller keeps it
    // Deleting a refused number must do nothing at all; the checks after the loop would show a
    // table or range that it had touched.
    worksheet.mDeleteVariable(c.kind, c.number);
  }
  EXPECT_TRUE(worksheet.columns.empty());
  EXPECT_TRUE(worksheet.constants.empty());
  EXPECT_TRUE(worksheet.matrices.empty());
  ExpectRange(worksheet, VT_COL, 100000000, -1);
  // The upper limit itself is allowed. The table then has more entries than there are valid
  // numbers, so its size must not serve as the limit for a number.
  EXPECT_NE(worksheet.mGetVariable(1000, VT_COL), nullptr);
  EXPECT_EQ(worksheet.columns.size(), 1021u);  // grown by 21 spare entries past 1000
}

TEST(WorksheetObjectTest, EntrySlots) {
  Worksheet worksheet;
  WorkVariable* old = worksheet.mGetVariable(3, VT_COL);
  // The value identifies the object: reading 8.0 again later shows that it was neither destroyed
  // nor replaced.
  old->cmVarData.mSetNumericValue(1, 1, 8.0, MFALSE);

  // A null pointer leaves the old object alive (to its caller) and the entry empty.
  EXPECT_EQ(worksheet.mSetVariableSlot(3, nullptr, VT_COL), MTRUE);
  EXPECT_EQ(worksheet.mFindVariable(3, VT_COL), nullptr);
  // Taking a variable out with a null pointer makes the caller responsible for it, until it is put
  // back below.
  EXPECT_EQ(old->cmVarData.mGetNumericValue(1, 1), 8.0);

  // Put back, then stored into its own slot again: kept, not destroyed.
  worksheet.mSetVariableSlot(3, old, VT_COL);
  EXPECT_EQ(worksheet.mSetVariableSlot(3, old, VT_COL), MTRUE);
  EXPECT_EQ(worksheet.mFindVariable(3, VT_COL), old);
  EXPECT_EQ(old->cmVarData.mGetNumericValue(1, 1), 8.0);

  // A new variable in a slot beyond the table grows it to exactly that many entries
  // and takes the slot's number.
  WorkVariable* moved = new WorkColumn(1, nullptr);
  // The column was made as number 1 and becomes number 40 by being stored. From here the worksheet
  // owns it, so the test does not delete it.
  worksheet.mSetVariableSlot(40, moved, VT_COL);
  // Storing grows the table without spare entries; a lookup of number 40 would have made 61.
  EXPECT_EQ(worksheet.columns.size(), 40u);
  EXPECT_EQ(moved->ref.number, 40);
  EXPECT_EQ(moved->ref.inWorksheet, MTRUE);
  // The lower end still comes from column 3, which was put back above.
  ExpectRange(worksheet, VT_COL, 3, 40);
}

TEST(WorksheetObjectTest, DeletingKeepsTheRangeUntilARecount) {
  Worksheet worksheet;
  worksheet.mGetVariable(2, VT_COL);
  worksheet.mGetVariable(9, VT_COL);
  worksheet.mDeleteVariable(VT_COL, 9);
  EXPECT_EQ(worksheet.mFindVariable(9, VT_COL), nullptr);
  // The range is only an outer bound after a deletion: it still reaches to 9 although column 9 is
  // gone. Narrowing it takes a recount, which looks at what the table really holds.
  ExpectRange(worksheet, VT_COL, 2, 9);
  worksheet.mRecountVariableRanges();
  ExpectRange(worksheet, VT_COL, 2, 2);
  worksheet.mDeleteVariable(VT_COL, 2);
  worksheet.mRecountVariableRanges();
  // With the last column gone, the recount brings back the empty range and not 0 to 0.
  ExpectRange(worksheet, VT_COL, 100000000, -1);
}

TEST(WorksheetObjectTest, RecountCountsUnknownMissingValues) {
  Worksheet worksheet;
  WorkVariableData& data = worksheet.mGetVariable(1, VT_COL)->cmVarData;
  data.mSetNumericValue(4, 1, 1.0, MFALSE);  // rows 1..3 missing
  // The count is not known yet and reads as -1, so callers must not take it for a number of rows.
  // Asked with MFALSE, the method does not work it out.
  ASSERT_EQ(data.mCountMissing(MFALSE), -1);
  // The recount visits the variables as well as the ranges. It finds rows 1 to 3 missing and
  // stores 3 in both counters.
  worksheet.mRecountVariableRanges();
  EXPECT_EQ(data.missingCount, 3);
  EXPECT_EQ(data.workMissingCount, 3);
}

// Each look into a kind's table gives that kind a new stamp and leaves the other
// kinds' stamps alone; the recount of one kind's range looks into that table only.
TEST(WorksheetObjectTest, EveryLookIntoATableStampsItsKindOnly) {
  Worksheet worksheet;
  worksheet.mGetVariable(1, VT_COL);
  // The steps share one worksheet and depend on their order: the column found first is the one
  // deleted later, and clearing comes near the end because it empties the tables.
  struct Case {
    const char* step;
    void (*run)(Worksheet&);
    bool constants, columns, matrices;  // whose stamp moves
  };
  // A lookup that finds nothing moves the stamp just as a successful one does, so a moved stamp
  // means that the table was looked into, not that its content changed.
  const Case cases[] = {
      {"column found", [](Worksheet& w) { w.mFindVariable(1, VT_COL); }, false, true, false},
      {"absent column found", [](Worksheet& w) { w.mFindVariable(7, VT_COL); }, false, true, false},
      {"constant made", [](Worksheet& w) { w.mGetVariable(3, VT_CONST); }, true, false, false},
      {"matrix found", [](Worksheet& w) { w.mFindVariable(1, VT_MAT); }, false, false, true},
      {"column deleted", [](Worksheet& w) { w.mDeleteVariable(VT_COL, 1); }, false, true, false},
      {"constants recounted", [](Worksheet& w) { w.mRecountVariableRange(VT_CONST); }, true, false, false},
      {"all recounted", [](Worksheet& w) { w.mRecountVariableRanges(); }, true, true, true},
      {"cleared", [](Worksheet& w) { w.mClearWorksheet(); }, true, true, true},
      {"another kind's number", [](Worksheet& w) { w.mFindVariable(1, 9); }, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // Stamps are read again before each step, so only that step is measured. Reading them does not
    // move them, or the cases expecting no change would fail.
    const std::uint64_t k = worksheet.mGetLookupStamp(VT_CONST), col = worksheet.mGetLookupStamp(VT_COL),
                        m = worksheet.mGetLookupStamp(VT_MAT);
    c.run(worksheet);
    EXPECT_EQ(worksheet.mGetLookupStamp(VT_CONST) != k, c.constants);
    EXPECT_EQ(worksheet.mGetLookupStamp(VT_COL) != col, c.columns);
    EXPECT_EQ(worksheet.mGetLookupStamp(VT_MAT) != m, c.matrices);
  }
  // A kind without a table has the stamp 0 instead of an error.
  EXPECT_EQ(worksheet.mGetLookupStamp(9), 0u);
}

// No two worksheets share a stamp, not even one made where another was freed.
TEST(WorksheetObjectTest, ANewWorksheetSharesNoStampWithAnother) {
  std::vector<std::uint64_t> seen;
  for (int i = 0; i < 3; ++i) {
    // The worksheet is freed at the end of each pass, so the next one may get the same address.
    // Stamps that depended on the address could then repeat.
    auto worksheet = std::make_unique<Worksheet>();
    for (INT4 kind : {VT_CONST, VT_COL, VT_MAT}) seen.push_back(worksheet->mGetLookupStamp(kind));
  }
  // Sorting brings equal stamps together, so one search for equal neighbours covers all nine:
  // three kinds from each of three worksheets.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(WorksheetObjectTest, ClearingKeepsTheTablesCapacity) {
  Worksheet worksheet(nullptr, "data.qvw");
  worksheet.mGetVariable(9, VT_COL);  // 30 entries
  worksheet.mGetVariable(1, VT_CONST);
  worksheet.mSetWorksheetComments("notes");
  ASSERT_EQ(worksheet.columns.size(), 30u);
  worksheet.mClearWorksheet();
  // The table keeps its length and its entries become null, so a lookup after clearing can reuse
  // the space.
  EXPECT_EQ(worksheet.columns.size(), 30u);
  for (WorkVariable* entry : worksheet.columns) EXPECT_EQ(entry, nullptr);
  EXPECT_EQ(worksheet.mFindVariable(1, VT_CONST), nullptr);
  ExpectRange(worksheet, VT_COL, 100000000, -1);
  ExpectRange(worksheet, VT_CONST, 100000000, -1);
  EXPECT_EQ(worksheet.comments, nullptr);
  // Clearing leaves the worksheet modified, not changed, and in need of loading. The file name is
  // not part of the content and stays.
  EXPECT_EQ(worksheet.modified, MTRUE);
  EXPECT_EQ(worksheet.changed, MFALSE);
  EXPECT_EQ(worksheet.needsLoad, MTRUE);
  EXPECT_STREQ(worksheet.fileName, "data.qvw");
}

TEST(WorksheetObjectTest, DescriptionTexts) {
  Worksheet worksheet;
  EXPECT_STREQ(worksheet.mGetWorksheetComments(), "");
  worksheet.mFreeWorksheetDescription();
  EXPECT_EQ(worksheet.comments, nullptr);
  // The getter has a side effect: asked for an unset text, it stores an empty one first, so the
  // member is no longer null afterwards. Callers get a readable text in either case.
  EXPECT_STREQ(worksheet.mGetWorksheetComments(), "");  // an unset text is set first
  EXPECT_NE(worksheet.comments, nullptr);

  EXPECT_EQ(worksheet.mSetWorksheetCreator(nullptr), 0);
  EXPECT_EQ(worksheet.mSetWorksheetCreator("Ann"), 3);
  // Appending returns the length of the whole text, 3 + 4 = 7, and not that of the added part.
  EXPECT_EQ(worksheet.mAppendWorksheetCreator(" Lee"), 7);
  EXPECT_STREQ(worksheet.mGetWorksheetCreator(), "Ann Lee");
  // A null text returns 0 even though the creator is already set, so this 0 does not mean that the
  // stored text is empty.
  EXPECT_EQ(worksheet.mAppendWorksheetCreator(nullptr), 0);
  worksheet.mFreeWorksheetDescription();
  EXPECT_EQ(worksheet.mAppendWorksheetDates("2024"), 4);  // unset counts as empty
  EXPECT_STREQ(worksheet.mGetWorksheetDates(), "2024");
}

TEST(WorksheetObjectTest, ConstructorsAndFileNames) {
  // A worksheet made without arguments has no handle and takes the default file name.
  Worksheet snapshot;
  EXPECT_EQ(snapshot.handle, nullptr);
  EXPECT_STREQ(snapshot.fileName, "Worksheet");
  EXPECT_STREQ(snapshot.title, "");
  EXPECT_EQ(snapshot.fileType, 1);
  EXPECT_EQ(snapshot.longestLength, -1);

  std::string longName(200, 'f');
  // The handle is an invented value that is only stored and compared. The file name of 200
  // characters is cut to 145.
  Worksheet worksheet(reinterpret_cast<MHWND>(0x10), longName.c_str());
  EXPECT_EQ(strlen(worksheet.fileName), 145u);
  EXPECT_EQ(longName.size(), 200u);  // the caller's text is not changed

  worksheet.mGetVariable(3, VT_COL);
  worksheet.columnChanged[2] = MTRUE;
  worksheet.brushCount = 4;
  worksheet.mSetWorksheetComments("x");
  // A value other than the default of 1 is needed here to see that the copy does not take over the
  // file type.
  worksheet.fileType = 7;
  // A copy takes over the handle, the file name, the column change marks, the brush count and the
  // ranges. Variables, comments, file type and undo snapshot are left out.
  Worksheet copy(worksheet);
  EXPECT_EQ(copy.handle, worksheet.handle);
  EXPECT_STREQ(copy.fileName, worksheet.fileName);
  EXPECT_EQ(copy.columnChanged[2], MTRUE);
  EXPECT_EQ(copy.brushCount, 4);
  // In a copy the range can name numbers without a variable: it says 3 to 3 while the column table
  // is empty.
  ExpectRange(copy, VT_COL, 3, 3);
  EXPECT_TRUE(copy.columns.empty());  // no variables
  EXPECT_STREQ(copy.mGetWorksheetComments(), "");
  EXPECT_EQ(copy.fileType, 1);
  EXPECT_EQ(copy.undoSnapshot, nullptr);
}

TEST_F(WorksheetTest, TitlesAreCutAndMadeUnique) {
  Worksheet* first = Open();
  std::string longTitle(80, 't');
  first->mSetWorksheetTitle(longTitle.c_str());
  EXPECT_EQ(std::string(first->title), std::string(75, 't'));
  // The argument is the worksheet's own title buffer, so the method must cope with source and
  // target being the same memory. The 75 characters have to come through whole and without a
  // suffix.
  first->mSetWorksheetTitle(first->title);  // its own title is no duplicate
  EXPECT_EQ(strlen(first->title), 75u);

  Worksheet* second = Open();
  Open();
  const INT4 n = mCGetWorksheetCounter() - 1;  // 2: three worksheets created
  // Cut to length, the title would equal that of the first worksheet, so it gets the worksheet's
  // number as a suffix.
  second->mSetWorksheetTitle(longTitle.c_str());
  const std::string suffix = "[W" + std::to_string(n) + "]";
  std::string title = second->title;
  EXPECT_EQ(title.size(), 77u);
  // With the suffix "[W2]" of 4 characters, 73 letters remain of the title: 73 + 4 = 77. A title
  // with a suffix may thus be two characters longer than the 75 allowed without one.
  EXPECT_EQ(title, std::string(77 - suffix.size(), 't') + suffix);

  // The third worksheet already has this title in other letter case. The suffix is added to the
  // text as given, without changing its letters.
  second->mSetWorksheetTitle("worksheet 3");  // letters compared without regard to case
  EXPECT_STREQ(second->title, ("worksheet 3" + suffix).c_str());
}

TEST_F(WorksheetTest, ModifiedAndChangedState) {
  Worksheet* worksheet = Open();
  worksheet->mClearWorksheetModified();
  EXPECT_EQ(worksheet->mIsWorksheetModified(), MFALSE);
  // The worksheet's own flag was just cleared, so the answer has to come from the data of one of
  // its variables.
  worksheet->mGetVariable(3, VT_COL)->cmVarData.mSetNumericValue(1, 1, 2.0, MTRUE);
  EXPECT_EQ(worksheet->mIsWorksheetModified(), MTRUE);
  // Clearing reaches down into the variables; otherwise the column's data would make the worksheet
  // modified again in the next check.
  EXPECT_EQ(worksheet->mClearWorksheetModified(), MTRUE);
  EXPECT_EQ(worksheet->mIsWorksheetModified(), MFALSE);
  // A format counts too, two levels below the worksheet: the matrix is asked, and it asks its
  // format.
  worksheet->mGetVariable(2, VT_MAT)->mGetVariableFormat()->mSetFormatChanged(MTRUE);
  EXPECT_EQ(worksheet->mIsWorksheetModified(), MTRUE);

  // The changed state is gathered from the variables in the same way, here from a single flag in a
  // column's data.
  worksheet->mGetVariable(3, VT_COL)->cmVarData.changedAux = MTRUE;
  EXPECT_EQ(worksheet->mIsWorksheetChanged(), MTRUE);
  EXPECT_EQ(worksheet->mClearWorksheetChanged(), MTRUE);
  EXPECT_EQ(worksheet->mIsWorksheetChanged(), MFALSE);
  worksheet->mSetWorksheetModified(MFALSE);
  EXPECT_EQ(worksheet->modified, MFALSE);
}

TEST(WorksheetObjectTest, VariablesInUse) {
  Worksheet worksheet;
  EXPECT_EQ(worksheet.mIsWorksheetEmpty(), MTRUE);
  worksheet.mGetVariable(2, VT_COL);  // looked up only: not in use
  worksheet.mGetVariable(4, VT_COL)->cmVarData.mSetNumericValue(1, 1, 1.0, MFALSE);
  worksheet.mGetVariable(7, VT_COL)->mSetVariableName("x", MFALSE);
  worksheet.mGetVariable(8, VT_COL);
  // Column 4 counts for its value and column 7 for its name. Columns 2 and 8 exist but hold
  // nothing.
  EXPECT_EQ(worksheet.mCountColumnsInUse(), 2);
  // The last column in use is 7, although the range of existing columns reaches to 8. The range
  // must not be used in place of this search.
  EXPECT_EQ(worksheet.mGetLastColumnInUse(), 7);
  EXPECT_EQ(worksheet.mIsWorksheetEmpty(), MFALSE);
  // Being looked up is enough for a constant to be in use, unlike a column, even though a constant
  // that holds only the marker is not valued.
  worksheet.mGetVariable(3, VT_CONST);  // holds the unset marker: one element, in use
  EXPECT_EQ(worksheet.mCountConstantsInUse(), 1);
  // No matrix exists, so the last number in use is 0, which is not a valid number and can stand
  // for none.
  EXPECT_EQ(worksheet.mGetLastMatrixInUse(), 0);
  EXPECT_EQ(worksheet.mCountMatricesInUse(), 0);
}

TEST(WorksheetObjectTest, LongestLengthsCountRowsOfColumnsAndMatrices) {
  Worksheet worksheet;
  worksheet.mGetVariable(1, VT_COL)->cmVarData.mSetNumericValue(6, 1, 1.0, MFALSE);
  const double values[8] = {};
  // Four rows by two columns need the 8 values of the array. Only the 4 rows count towards the
  // longest length, not the 8 elements.
  worksheet.mGetVariable(1, VT_MAT)->cmVarData.mSetNumericValues(4, 2, values, MFALSE);
  // The argument is a lower bound for the result: the largest of 2, the column's 6 rows and the
  // matrix's 4 is 6. With 9 in the next call, the argument itself wins.
  worksheet.mRecountLongestObjectLength(2);
  EXPECT_EQ(worksheet.longestLength, 6);
  worksheet.mRecountLongestObjectLength(9);
  EXPECT_EQ(worksheet.longestLength, 9);
  EXPECT_EQ(mWorksheetHandlesDiffer(&worksheet, &worksheet), MFALSE);
}

}  // namespace
