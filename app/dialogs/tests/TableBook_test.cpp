// The attribute table book and its cells, on table boxes built here: the list of
// tables and the current attribute table, the active table and its stack, Cancel
// restoring edited columns, saved sub-dialog values, reading each storage kind,
// keyword matches, value checks and the row counts kept by the setters.
#include <cstring>

#include "dialogs/TableDialogSteps.h"
#include "dialogs/tests/table_test_support.h"

namespace tablebook_test {

// Runs the table book through a full life: a record built by Create makes the tables, Edit opens
// one, Set types into it, and Done closes it, keeping the cells with 1 and restoring them with 0.
// Set, Cell and the whole-column or range setters name no table and act on the active one, so a
// table has to be opened or selected first. Column 0 holds the row labels, so typed columns and
// their rows count from 1, while the handle calls count rows from 0. The book is one shared
// object, which is why a test that builds several sets of tables deletes them before the next set.
TEST_F(Tables, CreationSetsRowsStorageAndTheSubTableColumn) {
  TableSpec display = Growable({kText});
  display.style = TT_DATA_DISPLAY;
  const std::vector<UINT4> h = Create({Growable({kText}), FixedTable({kText}), display});
  ASSERT_TRUE(h[0] && h[1] && h[2]);
  // A growable table offers 100 rows with none in use, while the fixed one has its 8 rows in use
  // from the start. The column count includes the row-number column, and the data display has one
  // more for the handles of its rows' tables.
  struct Case {
    UINT4 h;
    UINT4 shown, inUse;
    size_t columns;
  } cases[] = {{h[0], 100, 0, 2}, {h[1], 8, 8, 2}, {h[2], 100, 0, 3}};
  for (const Case& c : cases) {
    const ClgTable& t = *mClgTableRecord(c.h);
    EXPECT_EQ(mClgShownRowCt(c.h), c.shown);
    EXPECT_EQ(t.u4RowCt, c.inUse);
    EXPECT_EQ(t.columns.size(), c.columns);
    EXPECT_EQ(t.columns[0].i2Storage, STORE_ROWNUMBERS);
    EXPECT_EQ(t.columns[0].u4RowCt, c.shown);
    EXPECT_FALSE(t.bOpen);
  }
  // The handle column is appended after the typed columns, so with one typed column it sits at
  // index 2.
  EXPECT_EQ(mClgTableRecord(h[2])->columns[2].i2Class, SSFC_HANDLES);
  EXPECT_EQ(mClgTableBook().dataDisplay, h[2]);
  EXPECT_EQ(mClgTableBook().currentAttribute, h[1]);
  // Creating tables only lists them; none becomes active until it is selected.
  EXPECT_EQ(mClgTableBook().hActiveTable, 0u);
  EXPECT_TRUE(mClgTableBook().stack.empty());
}

TEST_F(Tables, ListGrowsByTenAndIsFreedWithItsLastTable) {
  // Eleven is the smallest count that needs a second step: ten entries fill the first capacity of
  // 10, and the eleventh raises it to 20.
  std::vector<TableSpec> specs(11, Growable({kText}));
  // This is the only fixed table of the eleven, so once it is deleted no other can be the current
  // attribute table, and both the handle and the box number go back to their "none" values.
  specs[4] = FixedTable({kText});
  const std::vector<UINT4> h = Create(specs);
  EXPECT_EQ(mClgTableBook().list.size(), 11u);
  EXPECT_EQ(mClgTableBook().listCapacity, 20u);
  EXPECT_EQ(mClgFindTable(7), h[7]);
  EXPECT_EQ(mClgTableBoxNumber(h[7]), 7u);
  mClgDeleteTable(h[4]);  // the current attribute table
  EXPECT_EQ(mClgTableBook().currentAttribute, 0u);
  EXPECT_EQ(mClgTableBook().currentAttributeBox, kNoTableBox);
  EXPECT_EQ(mClgFindTable(4), 0u);
  // The loop passes h[4] a second time, after its deletion above, so deleting a handle that is no
  // longer listed has to be harmless. The list gives up its capacity only when the last table
  // goes.
  for (UINT4 t : h) mClgDeleteTable(t);
  EXPECT_TRUE(mClgTableBook().list.empty());
  EXPECT_EQ(mClgTableBook().listCapacity, 0u);
}

TEST_F(Tables, ABoxNumberSharedByAttributeTablesFindsTheCurrentOne) {
  std::vector<long> boxes;
  record_ = RecordBuilder().build({FixedTable({kText})}, boxes);
  const clg::RecordView r(record_);
  const UINT4 first = mClgCreateTable(r, boxes[0], 3);
  const UINT4 second = mClgCreateTable(r, boxes[0], 3);
  // The second creation took over as the current attribute table, so the lookup returns it
  // although the first table stands earlier in the list with the same box number.
  EXPECT_EQ(mClgFindTable(3), second);
  mClgDeleteTable(second);
  EXPECT_EQ(mClgFindTable(3), first);  // the first list entry with the box
}

TEST_F(Tables, TheStackKeepsThePreviouslyActiveTables) {
  const std::vector<UINT4> h = Create({Growable({kText}), Growable({kText})});
  // Selecting with 1 puts the active table on the stack and 0 takes it back. Here h[0] is active,
  // h[1] replaces it, releasing h[1] brings h[0] back, and releasing h[0] leaves no active table.
  mClgSelectTable(h[0], 1);
  mClgSelectTable(h[1], 1);
  EXPECT_TRUE(mIsTableActive(h[1]));
  mClgSelectTable(h[1], 0);
  EXPECT_TRUE(mIsTableActive(h[0]));
  mClgSelectTable(h[0], 0);
  EXPECT_EQ(mClgActiveTable(), nullptr);
  mClgSetActiveTable(h[1], 1);
  EXPECT_TRUE(mIsTableActive(h[1]));
  mClgSetActiveTable(h[1], 0);
  EXPECT_FALSE(mIsTableActive(h[1]));
}

TEST_F(Tables, CancelRestoresEveryEditedColumnAndTheRowsInUse) {
  TableSpec spec = Growable({kText, kText});
  spec.defaults = {{0, 2, -1}};  // row 1 of column 2 reads "Auto"
  const UINT4 h = Create({spec})[0];
  const ClgTable& t = *mClgTableRecord(h);
  ASSERT_EQ(t.u4RowCt, 1u);
  // The flag is read here rather than assumed, so the check after Cancel holds whatever value
  // creation and the default cell left in it.
  const bool changedBefore = t.columns[1].changed;
  Edit(h);
  EXPECT_EQ(Cell(2, 1), "Auto");
  ASSERT_EQ(Set(1, "Title", 3), 1);
  ASSERT_EQ(Set(2, "Other", 1), 1);
  // Column 2 is edited twice. Cancel has to return to the state before the first edit, "Auto" in
  // row 1, and not to the state between the two; the rows in use go from 5 back to 1.
  ASSERT_EQ(Set(2, "More", 5), 1);
  EXPECT_EQ(t.u4RowCt, 5u);
  Done(h, 0);
  Edit(h);
  EXPECT_EQ(Cell(1, 3), "");
  EXPECT_EQ(Cell(2, 1), "Auto");
  EXPECT_EQ(Cell(2, 5), "");
  EXPECT_EQ(t.u4RowCt, 1u);
  EXPECT_EQ(t.columns[1].changed, changedBefore);
  // An edit kept with 1 becomes the new starting point: the rows in use rise from 1 to 2, and a
  // later Cancel must not go back beyond it.
  ASSERT_EQ(Set(1, "Kept", 2), 1);
  Done(h, 1);
  Edit(h);
  EXPECT_EQ(Cell(1, 2), "Kept");
  EXPECT_EQ(t.u4RowCt, 2u);
  Done(h, 0);  // nothing edited since: nothing to restore
  EXPECT_EQ(mClgTableRecord(h)->u4RowCt, 2u);
}

TEST_F(Tables, SavedValuesAreReadFromTheActiveOrTheLastEditedTable) {
  const UINT4 h = Create({FixedTable({kText})})[0];
  // Three boxes from box 7: a value 4, an edit box's text "Red" at 0, a value 1.
  std::vector<uint8_t> block = {0, 0, 4, 0, 0, 0, 1, 0, 'R', 'e', 'd', 0};
  // The block is read as two-byte words, low byte first: after the first word come 4, 0 and 1 for
  // boxes 7, 8 and 9, and the texts start at byte 8. The 0 of box 8 is an offset into those texts,
  // so it leads to "Red" and a length of 3.
  mClgTakeTableStatus(h, block, 7, 3, 2);
  EXPECT_EQ(mClgStatusValue(7), 0u);  // no table active or edited yet
  mClgSelectTable(h, 1);
  EXPECT_EQ(mClgStatusValue(7), 4u);
  EXPECT_EQ(mClgStatusValue(9), 1u);
  std::string text;
  EXPECT_EQ(mClgStatusText(8, text), 3);
  EXPECT_EQ(text, "Red");
  EXPECT_EQ(mClgStatusValue(10), 0u);  // past the sub-dialog
  // A box outside the saved range gives the address of an empty string and not a null pointer.
  EXPECT_STREQ(mClgStatusTextAddress(200), "");
  mClgSelectTable(h, 0);
  // With no table active the lookup turns to the last edited one. The field is set by hand because
  // the table was only selected here, not edited.
  mClgTableBook().lastEdited = h;
  EXPECT_EQ(mClgStatusValue(9), 1u);
}

TEST_F(Tables, SettingTheSameTextChangesNothing) {
  const UINT4 h = Create({Growable({kText})})[0];
  Edit(h);
  // The cell is already empty, so the call succeeds without taking a backup or marking the column
  // changed. The next call, with a different text, does mark it.
  ASSERT_EQ(Set(1, "", 1), 1);
  EXPECT_FALSE(mClgTableRecord(h)->columns[1].changed);
  EXPECT_FALSE(mClgTableRecord(h)->columns[1].backup);
  ASSERT_EQ(Set(1, "a", 1), 1);
  EXPECT_TRUE(mClgTableRecord(h)->columns[1].changed);
  Done(h, 1);
}

TEST_F(Tables, ClearingTheLastCellShrinksTheColumnAndTheTable) {
  const UINT4 h = Create({Growable({kText, kText})})[0];
  const ClgTable& t = *mClgTableRecord(h);
  Edit(h);
  ASSERT_EQ(Set(1, "a", 1), 1);
  ASSERT_EQ(Set(1, "c", 4), 1);
  ASSERT_EQ(Set(2, "b", 2), 1);
  EXPECT_EQ(t.u4RowCt, 4u);
  // Rows 2 and 3 of column 1 were never filled, so clearing row 4 drops the column's count past
  // them to 1, its last row with text, and not just to 3.
  ASSERT_EQ(Set(1, "", 4), 1);
  EXPECT_EQ(t.columns[1].u4RowCt, 1u);
  EXPECT_EQ(t.u4RowCt, 2u);  // column 2 still holds row 2
  // Column 2 loses its only text, so its storage returns to empty, and the table's count follows
  // the longest column left: column 1 with 1 row.
  ASSERT_EQ(Set(2, "", 2), 1);
  EXPECT_EQ(t.columns[2].u4RowCt, 0u);
  EXPECT_EQ(t.columns[2].i2Storage, STORE_EMPTY);
  EXPECT_EQ(t.u4RowCt, 1u);
  Done(h, 1);
}

TEST_F(Tables, WholeColumnValuesCycleOrFollowAWorksheetColumn) {
  const UINT4 h = Create({FixedTable({kValues, kValues})})[0];
  Edit(h);
  ASSERT_EQ(mClgSetColumn(1, "5 6.5 1000001", false), 1);
  // The three values are kept as a cycle instead of one value for each of the 8 rows. Row 8 reads
  // position (8 - 1) mod 3 = 1, counting from 0, which is 6.5.
  EXPECT_EQ(mClgTableRecord(h)->columns[1].i2Storage, STORE_CYCLE);
  // Rows 1, 4 and 7 read the first value; numbers are written in full.
  const std::pair<INT4, const char*> cycle[] = {{1, "5"}, {2, "6.5"}, {3, "1000001"}, {4, "5"}, {7, "5"}, {8, "6.5"}};
  for (const auto& [row, text] : cycle) EXPECT_EQ(Cell(1, row), text) << row;
  // C1 holds 1 2 3: row r reads row ((r - 1) mod 3) + 1.
  ASSERT_EQ(mClgSetColumn(2, "C1", false), 1);
  EXPECT_EQ(mClgTableRecord(h)->columns[2].i2Storage, STORE_WORKSHEET);
  const std::pair<INT4, const char*> worksheet[] = {{1, "1"}, {3, "3"}, {4, "1"}, {5, "2"}, {8, "2"}};
  for (const auto& [row, text] : worksheet) EXPECT_EQ(Cell(2, row), text) << row;
  Done(h, 1);
}

TEST_F(Tables, RangesTakeTheTypedColumnInEachRowAndValueListsCutToTheRange) {
  const UINT4 h = Create({Growable({kValues})})[0];
  Edit(h);
  // The range is given with its larger row first and still fills rows 2 and 3. A column name typed
  // into a range is stored as its text in each row, so the cells read "C1" and not the data of C1.
  ASSERT_EQ(mClgSetCells(1, "C1", false, 3, 2), 1);
  EXPECT_EQ(Cell(1, 2), "C1");
  EXPECT_EQ(Cell(1, 3), "C1");
  EXPECT_EQ(Cell(1, 1), "");
  // Three values meet a range of two rows: 7 and 8 go to rows 5 and 6, the 9 is dropped, and row 7
  // stays empty, so the table ends at 6 rows.
  ASSERT_EQ(mClgSetCells(1, "7 8 9", false, 5, 6), 1);
  EXPECT_EQ(Cell(1, 5), "7");
  EXPECT_EQ(Cell(1, 6), "8");
  EXPECT_EQ(Cell(1, 7), "");
  EXPECT_EQ(mClgTableRecord(h)->u4RowCt, 6u);
  Done(h, 1);
}

TEST_F(Tables, KeywordsMatchIgnoringCaseAmpersandsAndLeadingDigits) {
  // The items are numbered from the column's first number, 3 in this test, so "1 &Red", the third
  // item, has number 5. Mapping comes after that numbering: 3 is below 4 and gives 13, while "Long
  // dash" is 3 + 4 = 7 and gives 2.
  const std::vector<std::string> items = {"&Solid", "Dash", "1 &Red", "Dot", "Long dash"};
  struct Case {
    UINT2 flags;
    const char* typed;
    bool matched;
    INT4 number;
  } cases[] = {
      {0, "  solid ", true, 3},           // first item number 3
      {0, "DASH", true, 4},
      {0, "Red", false, 0},               // digits count without flag 1
      {0, "1 red", true, 5},
      {kColSkipLeading, "red", true, 5},
      {kColNoMatch, "Dash", false, 0},
      {0, "", false, 0},
      {kColMapFirstFour, "solid", true, 13},     // number 3 maps to 13
      {kColMapFirstFour, "long dash", true, 2},  // number 7 maps to 2
  };
  for (const Case& c : cases) {
    // The flags belong to the column specification, so every case needs a table of its own,
    // deleted at the end of the round.
    const UINT4 h = Create({Growable({ColumnSpec{SSFC_VALUE, c.flags, -2, items, 3, false}})})[0];
    const ClgTableColumn& column = mClgTableRecord(h)->columns[1];
    INT4 number = 0;
    EXPECT_EQ(mClgMatchKeyword(column, c.typed, number), c.matched) << c.typed << " flags " << c.flags;
    if (c.matched) {
      EXPECT_EQ(number, c.number) << c.typed;
    }
    mClgDeleteTable(h);
  }
}

TEST_F(Tables, FlagEightHundredMapsTheFirstFourItemsToTenAndLaterOnesToTwo) {
  const std::vector<std::string> items = {"A", "B", "C", "D", "E", "F"};
  const UINT4 h = Create({Growable({ColumnSpec{SSFC_LIST, kColMapFirstFour, -2, items, 0, false}})})[0];
  const ClgTableColumn& column = mClgTableRecord(h)->columns[1];
  // With a first number of 0, the numbers 0 to 3 gain 10, and both 4 and 5 become 2. After the
  // mapping the number alone no longer tells "E" from "F".
  const INT4 expected[] = {10, 11, 12, 13, 2, 2};
  for (size_t i = 0; i < items.size(); ++i) {
    INT4 number = -1;
    ASSERT_TRUE(mClgMatchKeyword(column, items[i], number));
    EXPECT_EQ(number, expected[i]) << items[i];
  }
}

TEST_F(Tables, DefaultTextsAndTheTestsThatUseThem) {
  const std::vector<std::string> items = {"&Red", "12 Gr&een"};
  const UINT4 h = Create({Growable({ColumnSpec{SSFC_LIST, kColSkipLeading, 1, items, 0, false}, kText})})[0];
  const ClgTableColumn& list = mClgTableRecord(h)->columns[1];
  const ClgTableColumn& text = mClgTableRecord(h)->columns[2];
  // Item -2 means no default, -1 means "Auto", and from 0 on it is an index into the items. The
  // text comes without the ampersand and, with the skip flag, without leading digits, so "12
  // Gr&een" gives "Green".
  const std::pair<INT4, const char*> defaults[] = {{-2, ""}, {-1, "Auto"}, {0, "Red"}, {1, "Green"}};
  for (const auto& [item, want] : defaults) {
    std::string s;
    mClgColumnDefaultText(list, item, s);
    EXPECT_EQ(s, want) << item;
  }
  EXPECT_TRUE(mClgCellIsDefault(list, "green"));
  EXPECT_TRUE(mClgCellDefaultOrEmpty(list, "   "));
  // "Red" is a valid item of the list, but the column's default is item 1, so it counts as a given
  // value.
  EXPECT_FALSE(mClgCellDefaultOrEmpty(list, "Red"));
  EXPECT_TRUE(mClgCellDefaultOrEmpty(text, ""));
  EXPECT_FALSE(mClgCellDefaultOrEmpty(text, "  "));
  Edit(h);
  ASSERT_EQ(Set(1, "  ", 1), 1);
  ASSERT_EQ(Set(2, "  ", 1), 1);
  ASSERT_EQ(Set(2, "Auto", 2), 1);
  EXPECT_TRUE(mClgCellEmpty(list, 1));   // blanks in a list column
  EXPECT_FALSE(mClgCellEmpty(text, 1));  // but not in a text column
  // Unset is wider than empty: row 2 holds the text "Auto", which counts as not given even in a
  // text column.
  EXPECT_TRUE(mClgCellUnset(text, 2));
  EXPECT_TRUE(mClgCellUnset(list, 1));
  EXPECT_TRUE(mClgCellEmpty(text, 9));  // beyond the rows
  EXPECT_FALSE(mClgRowEmpty(0));
  EXPECT_TRUE(mClgRowEmpty(2));
  Done(h, 1);
}

TEST_F(Tables, ValueChecksRefuseUnknownKeywordsAndAcceptAuto) {
  const std::vector<std::string> items = {"Solid", "Dash"};
  const UINT4 h = Create({Growable({ColumnSpec{SSFC_LIST, 0, -1, items, 0, false}})})[0];
  Edit(h);
  // The last argument false asks for the value check. "dash" matches its item whatever the case,
  // and "auto" passes without being in the list.
  EXPECT_EQ(Set(1, "dash", 1, false), 1);
  EXPECT_EQ(Set(1, "auto", 2, false), 1);
  EXPECT_TRUE(dialogtest::Boxes().empty());
  INT4 start = -1, length = -1;
  // A refused value returns 0, shows one message and is not stored: row 3 stays empty and the rows
  // in use stay at the 2 accepted before.
  EXPECT_EQ(mClgSetCell(1, "Wavy", false, 3, start, length), 0);
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_NE(dialogtest::Boxes()[0].find("Type or choose a valid keyword."), std::string::npos);
  EXPECT_EQ(Cell(1, 3), "");
  EXPECT_EQ(mClgTableRecord(h)->u4RowCt, 2u);
  Done(h, 1);
}

TEST_F(Tables, MoreThanAThousandRowsAllowOnlyWholeColumnEdits) {
  const UINT4 h = Create({Growable({kText, ColumnSpec{SSFC_VALUE, 0, -2, {}, 0, false}})})[0];
  Edit(h);
  // Row 1001 takes the table over the limit. From then on a single cell is refused even in row 2,
  // and so is a range in the still empty column 2, because the limit looks at the table's rows and
  // not at the rows being edited.
  ASSERT_EQ(Set(1, "x", 1001), 1);
  EXPECT_EQ(Set(1, "y", 2), 0);
  EXPECT_EQ(mClgSetCells(2, "y", true, 1, 2), 0);
  ASSERT_EQ(dialogtest::Boxes().size(), 2u);
  EXPECT_NE(dialogtest::Boxes()[0].find("more than 1000 rows"), std::string::npos);
  // A whole-column edit is still accepted, and it reaches far down the table, as the read of row
  // 1000 shows.
  EXPECT_EQ(mClgSetColumn(2, "y", true), 1);
  EXPECT_EQ(Cell(2, 1000), "y");
  Done(h, 1);
}

TEST_F(Tables, AnEmptyAnnotationRowGetsItsDefaults) {
  TableSpec spec = Growable({kText, ColumnSpec{SSFC_LIST, 0, 1, {"Left", "Center"}, 0, false}, kText});
  // The annotation style is what makes the first text typed into an empty row fill the row's other
  // cells with their column defaults. Only that row is filled: typing into row 2 leaves row 1
  // blank.
  spec.style = TT_ANNOTATION_ELEMENT;
  const UINT4 h = Create({spec})[0];
  Edit(h);
  ASSERT_EQ(Set(1, "Title", 2), 1);
  EXPECT_EQ(Cell(2, 2), "Center");
  EXPECT_EQ(Cell(3, 2), "");  // an empty default is skipped
  EXPECT_EQ(Cell(2, 1), "");
  ASSERT_EQ(Set(2, "Left", 2), 1);
  ASSERT_EQ(Set(1, "Other", 2), 1);  // the row was not empty: no defaults again
  EXPECT_EQ(Cell(2, 2), "Left");
  Done(h, 1);
}

TEST_F(Tables, SubTableHandlesGrowWithTheirRows) {
  TableSpec display = Growable({kText});
  display.style = TT_DATA_DISPLAY;
  const UINT4 h = Create({display})[0];
  Edit(h);
  EXPECT_EQ(mClgGetRowHandle(2, 0), 0u);
  // Storing a handle at row 2, counted from 0, grows the column to 3 rows. The skipped row 1 and
  // row 5 beyond the end both read 0, the value for no table.
  ASSERT_EQ(mClgSetRowHandle(2, 2, 77), 1);
  EXPECT_EQ(mClgGetRowHandle(2, 2), 77u);
  EXPECT_EQ(mClgGetRowHandle(2, 1), 0u);
  EXPECT_EQ(mClgGetRowHandle(2, 5), 0u);
  EXPECT_EQ(mClgTableRecord(h)->columns[2].u4RowCt, 3u);
  Done(h, 1);
}

// Deleting a data-display table deletes the attribute tables of its rows with it;
// an attribute table no row holds stays.
TEST_F(Tables, DeletingTheDataDisplayTableDeletesTheTablesOfItsRows) {
  TableSpec display = Growable({kText});
  display.style = TT_DATA_DISPLAY;
  const std::vector<UINT4> h = Create({display, FixedTable({kText}), FixedTable({kText}), FixedTable({kText})});
  Edit(h[0]);
  // The handles go into rows 0 and 2 with a gap at row 1, so the deletion has to look at every row
  // instead of stopping at the first one without a table.
  ASSERT_EQ(mClgSetRowHandle(2, 0, h[1]), 1);
  ASSERT_EQ(mClgSetRowHandle(2, 2, h[2]), 1);
  Done(h[0], 1);
  mClgDeleteTable(h[0]);
  EXPECT_EQ(mClgTableRecord(h[0]), nullptr);
  EXPECT_EQ(mClgTableRecord(h[1]), nullptr);
  EXPECT_EQ(mClgTableRecord(h[2]), nullptr);
  ASSERT_NE(mClgTableRecord(h[3]), nullptr);
  ASSERT_EQ(mClgTableBook().list.size(), 1u);
  EXPECT_EQ(mClgTableBook().list[0].hTable, h[3]);
  EXPECT_EQ(mClgTableBook().dataDisplay, 0u);
}

TEST_F(Tables, ResetKeepsTheDataDisplayTableAndDeletesTheOthers) {
  TableSpec display = Growable({kText});
  display.style = TT_DATA_DISPLAY;
  display.defaults = {{0, 1, -1}};
  const std::vector<UINT4> h = Create({display, FixedTable({kText})});
  Edit(h[0]);
  ASSERT_EQ(Set(1, "Symbol", 1), 1);
  ASSERT_EQ(Set(1, "Connect", 2), 1);
  Done(h[0], 1);
  // The data display keeps its handle, but its cells go back to the defaults: row 1 reads "Auto"
  // again, row 2 is cleared, and one row stays in use.
  mClgResetTables();
  EXPECT_EQ(mClgTableRecord(h[1]), nullptr);
  ASSERT_NE(mClgTableRecord(h[0]), nullptr);
  // Cell reads the active table, so the table is selected for the reads and released afterwards.
  mClgSelectTable(h[0], 1);
  EXPECT_EQ(Cell(1, 1), "Auto");
  EXPECT_EQ(Cell(1, 2), "");
  EXPECT_EQ(mClgTableRecord(h[0])->u4RowCt, 1u);
  mClgSelectTable(h[0], 0);
}

TEST_F(Tables, AnEditMarksTheFirstAttributeChangedWhereAttributesCycle) {
  struct Case {
    INT4 labels;
    bool cycleByGraph;
    UINT2 style;
    bool firstChanged;
  } cases[] = {
      {STORE_GROUPLABELS, false, 0, true},
      {STORE_GRAPHNUMBERS, true, 0, true},
      {STORE_GRAPHNUMBERS, false, 0, false},
      {STORE_POINTNUMBERS, true, 0, false},
      {STORE_GROUPLABELS, false, TT_NO_DEFAULT_CYCLE, false},
  };
  for (const Case& c : cases) {
    TableSpec spec = FixedTable({kText, kText});
    spec.style = static_cast<UINT2>(spec.style | c.style);
    const UINT4 h = Create({spec})[0];
    ClgTable& t = *mClgTableRecord(h);
    // The row labels decide whether attributes cycle, so the test writes them straight into column
    // 0. Group labels mark the first attribute, graph numbers do so only while cycling by graph is
    // on, point numbers do not, and the no-default-cycle style switches the marking off.
    t.columns[0].i2Storage = c.labels;
    mClgTableBook().cycleByGraph = c.cycleByGraph;
    Edit(h);
    // The edit goes into column 2, so a mark on column 1 can only come from the cycling rule.
    ASSERT_EQ(Set(2, "x", 1), 1);
    EXPECT_EQ(t.columns[1].changed, c.firstChanged) << c.labels << " " << c.cycleByGraph << " " << c.style;
    Done(h, 0);
    EXPECT_FALSE(t.columns[2].changed);  // Cancel puts the flag back
    mClgDeleteTable(h);
  }
}

TEST_F(Tables, GraphCyclingMarksTheAttributeTablesOfGraphRowsChanged) {
  TableSpec display = Growable({kText, ColumnSpec{SSFC_LIST, kColForEach, -2, {"Graph", "Point", "Group"}, 0, false}});
  display.style = TT_DATA_DISPLAY;
  const std::vector<UINT4> h = Create({display, FixedTable({kText}), FixedTable({kText})});
  Edit(h[0]);
  ASSERT_EQ(Set(2, "graph", 1, false), 1);
  ASSERT_EQ(Set(2, "Point", 2, false), 1);
  Done(h[0], 1);
  // Parent rows count from 0, so h[1] belongs to the "Graph" row typed as row 1 and h[2] to the
  // "Point" row typed as row 2. Turning graph cycling on marks only the first of them.
  mClgTableRecord(h[1])->parentRow = 0;
  mClgTableRecord(h[2])->parentRow = 1;
  mClgSetCycleByGraph(false);  // no change: nothing marked
  EXPECT_FALSE(mClgTableRecord(h[1])->columns[1].changed);
  mClgSetCycleByGraph(true);
  EXPECT_TRUE(mClgTableBook().cycleByGraph);
  EXPECT_TRUE(mClgTableRecord(h[1])->columns[0].changed);
  EXPECT_TRUE(mClgTableRecord(h[1])->columns[1].changed);
  EXPECT_FALSE(mClgTableRecord(h[2])->columns[1].changed);
}

// A dialog's close: its tables are released and closed, restoring (Cancel) or keeping
// (OK) their cells, and a cancelled main dialog deletes them.
TEST_F(Tables, ClosingADialogFinishesAndDeletesTheTablesOfItsBoxes) {
  struct Case {
    INT4 keep;
    const char* cell;
  } cases[] = {{0, ""}, {1, "edited"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    const std::vector<UINT4> h = Create({Growable({kText}), Growable({kText})});
    // The calls that close the dialog take only its number, so the record that lists its boxes has
    // to be in place before them.
    mClgDialogRun().record = record_;
    Edit(h[0]);
    // No Done follows: the table is still open and active when the dialog closes, so the close
    // itself has to release it and keep or restore the cell.
    Set(1, "edited", 1);
    ASSERT_TRUE(mIsTableActive(h[0]));
    mClgFinishTablesOfDialog(0, c.keep);
    EXPECT_EQ(mClgTableBook().hActiveTable, 0u);
    EXPECT_FALSE(mClgTableRecord(h[0])->bOpen);
    // No table is active any more, so the cell is read through its record instead of through Cell.
    EXPECT_EQ(mClgCellTextOf(*mClgTableRecord(h[0]), 1, 1), c.cell);
    EXPECT_EQ(mClgTableRecord(h[0])->u4RowCt, c.keep ? 1u : 0u);
    mClgDeleteTablesOfDialog(0);
    EXPECT_EQ(mClgTableRecord(h[0]), nullptr);
    EXPECT_EQ(mClgTableRecord(h[1]), nullptr);
    EXPECT_TRUE(mClgTableBook().list.empty());
    mClgTableBook() = ClgTableBook{};
    mClgDialogRun().record.clear();
  }
}

TEST_F(Tables, ResettingAnAttributeOrAnnotationTableGivesItsDefaultsBack) {
  const ColumnSpec size{SSFC_VALUE, 0, -1, {}, 0, true};
  const ColumnSpec style{SSFC_LIST, 0, 1, {"Solid", "Dash"}, 0, false};
  TableSpec annotation = Growable({kText, style});
  annotation.style = TT_ANNOTATION_ELEMENT;
  annotation.defaults = {{0, 2, 0}, {1, 2, 1}};  // the style: row 1 "Solid", row 2 "Dash"
  const std::vector<UINT4> h = Create({FixedTable({size}), annotation});
  Edit(h[0]);
  Set(1, "4", 2);
  Done(h[0], 1);
  Edit(h[1]);
  Set(1, "Note", 2);
  // Row 1 already holds its default style, so its "Dash" is typed explicitly. That makes it differ
  // from the "Solid" that the reset must bring back.
  Set(1, "Other", 1);
  Set(2, "Dash", 1);
  Done(h[1], 1);
  ASSERT_EQ(mClgCellTextOf(*mClgTableRecord(h[1]), 2, 1), "Dash");
  mClgResetTable(h[0]);
  const ClgTable& fixed = *mClgTableRecord(h[0]);
  for (INT4 r = 1; r <= 8; ++r) EXPECT_EQ(mClgCellTextOf(fixed, 1, r), "Auto") << r;
  EXPECT_FALSE(fixed.columns[1].changed);
  // An annotation table is reset only in the cells its defaults list: the style goes from "Dash"
  // back to "Solid" in row 1 and ends as "Dash" in row 2. A fixed table, by contrast, gets "Auto"
  // back in all 8 rows.
  mClgResetTable(h[1]);
  const ClgTable& notes = *mClgTableRecord(h[1]);
  EXPECT_EQ(mClgCellTextOf(notes, 2, 1), "Solid");
  EXPECT_EQ(mClgCellTextOf(notes, 2, 2), "Dash");
  EXPECT_EQ(mClgCellTextOf(notes, 1, 1), "Other");  // cells without a default stay
}

}  // namespace tablebook_test
