// A data-display row's attribute sub-dialog: rows that are not complete refused with
// their message, the row's attribute table made once with graph-number or group labels
// and the default cycle of types, too many groups refused, and the sub-dialog laid out
// to the table (sizes worked out by hand from the layout rules).
#include "dialogs/AttributeDialogs.h"

#include "dialogs/DataDisplayRows.h"

#include "dialogs/tests/table_test_support.h"

namespace tablebook_test {
namespace {

const ColumnSpec kAttrVariable{SSFC_VARIABLE, 0, -2, {}, 0, true};
const ColumnSpec kAttrElement{SSFC_LIST, kColElement, -2, {"Symbol", "Connect"}, 0, false, {1, 1}};
const ColumnSpec kAttrForEach{SSFC_LIST, kColForEach, -2, {"Graph", "Group", "Point"}, 0, false};

class AttributeDialog : public Tables {
 protected:
  void SetUp() override {
    Tables::SetUp();
    TableSpec variables = Growable({kAttrVariable});
    variables.style = TT_GRAPH_VARIABLES;
    TableSpec display = Growable({kAttrElement, kAttrForEach, kAttrVariable});
    display.style = TT_DATA_DISPLAY;
    const ColumnSpec type{SSFC_VALUES, 0, 0, {"Dot", "Circle", "Square", "Diamond"}, 0, true};
    const ColumnSpec size{SSFC_VALUE, 0, -1, {}, 0, true};
    // Boxes 2 to 6 are the attribute sub-dialog: a text, OK, Cancel, the table and a
    // text below it.
    const std::vector<TableSpec> specs = {variables, display, Growable({kText}), Growable({kText}),
                                          Growable({kText}), FixedTable({type, size}), Growable({kText})};
    record_ = RecordBuilder().build(specs, boxes_, {{0, 1}, {2, 6}});
    const INT4 widths[] = {0, 50, 40};
    for (INT4 i = 0; i < 3; ++i) Word(Column(5, i) + kColWidth, widths[i]);
    const INT4 ys[] = {5, 100, 100, 0, 110};
    for (INT4 b = 2; b <= 6; ++b) Word(boxes_[static_cast<size_t>(b)] + clg::kBoxY, ys[b - 2]);
    for (INT4 b : {3, 4}) {
      Word(boxes_[static_cast<size_t>(b)] + clg::kBoxW, 40);
      Word(boxes_[static_cast<size_t>(b)] + clg::kBoxH, 14);
    }
    variables_ = mClgCreateTable(clg::RecordView(record_), boxes_[0], 0);
    display_ = mClgCreateTable(clg::RecordView(record_), boxes_[1], 1);
  }
  INT4 Word(long index) const { return clg::RecordView(record_).word(index); }
  void Word(long index, INT4 value) {
    record_[static_cast<size_t>(index) * 2] = static_cast<uint8_t>(value & 0xFF);
    record_[static_cast<size_t>(index) * 2 + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
  }
  long Column(INT4 box, INT4 i) const {
    const long at = boxes_[static_cast<size_t>(box)];
    return at + kTblColumnCount + Word(at + kTblColumnPositions + i);
  }
  long Descriptor(INT4 dialog) const { return Word(Word(clg::kHdrDialogTable) + dialog); }
  void Fill(UINT4 h, INT4 column, const std::vector<std::string>& cells) {
    Edit(h);
    for (size_t r = 0; r < cells.size(); ++r) Set(column, cells[r], static_cast<INT4>(r + 1));
    Done(h, 1);
  }
  std::vector<long> boxes_;
  UINT4 variables_ = 0, display_ = 0;
};

TEST_F(AttributeDialog, ThreeGraphsGiveATableOfThreeCyclingTypesLaidOutToItsSize) {
  Fill(variables_, 1, {"C1", "C2", "C4"});
  Fill(display_, 1, {"Symbol"});
  Fill(display_, 2, {"Graph"});
  mClgTableBook().cycleByGraph = true;
  ASSERT_EQ(mClgTableBook().graphCount, 3);
  INT4 sub = -1;
  ASSERT_TRUE(mClgEditRowAttributes(record_, 1, sub));
  EXPECT_EQ(sub, 1);
  const ClgTableBook& book = mClgTableBook();
  const UINT4 h = book.currentAttribute;
  ASSERT_NE(h, 0u);
  EXPECT_EQ(book.currentAttributeBox, 5);
  EXPECT_EQ(book.lastEdited, h);
  EXPECT_TRUE(book.statusRefreshPending);
  const ClgTable& t = *mClgTableRecord(h);
  EXPECT_FALSE(t.bOpen);
  EXPECT_EQ(t.u4RowCt, 3u);
  EXPECT_EQ(t.parentRow, 0u);
  EXPECT_EQ(t.columns[0].i2Storage, STORE_GRAPHNUMBERS);
  EXPECT_EQ(mClgCellTextOf(t, 1, 1), "Circle");
  EXPECT_EQ(mClgCellTextOf(t, 1, 2), "Square");
  EXPECT_EQ(mClgCellTextOf(t, 1, 3), "Diamond");
  EXPECT_EQ(mClgCellTextOf(t, 2, 2), "Auto");
  EXPECT_EQ(t.statusValues.size(), 5u);
  EXPECT_EQ(t.statusFirstBox, 2);

  // Width 1 + 60 + 50 + 40 = 151, height 3 x 20 + 28 = 88; the boxes move by
  // 88 + 20 - 110 = -2; the sub-dialog is 500 wide and 98 + 14 + 10 high.
  const long table = boxes_[5];
  EXPECT_EQ(Word(Column(5, 0) + kColWidth), 60);
  EXPECT_EQ(Word(table + clg::kBoxW), 151);
  EXPECT_EQ(Word(table + clg::kBoxH), 88);
  EXPECT_EQ(Word(table + kTblStyle) & (1 | 64), 0);
  EXPECT_EQ(Word(table + kTblVisibleRows), 3);  // every row shows
  const INT4 ys[] = {3, 98, 98, 0, 108};
  for (INT4 b : {2, 3, 4, 6}) EXPECT_EQ(Word(boxes_[static_cast<size_t>(b)] + clg::kBoxY), ys[b - 2]) << b;
  EXPECT_EQ(Word(Descriptor(1) + clg::kDescWidth), 500);
  EXPECT_EQ(Word(Descriptor(1) + clg::kDescHeight), 122);
  EXPECT_EQ(Word(boxes_[3] + clg::kBoxX), 500 - 10 - 80 - 10);
  EXPECT_EQ(Word(boxes_[4] + clg::kBoxX), 500 - 10 - 40);

  // The row's table is found again, not made afresh.
  const size_t tables = book.list.size();
  ASSERT_TRUE(mClgEditRowAttributes(record_, 1, sub));
  EXPECT_EQ(book.currentAttribute, h);
  EXPECT_EQ(book.list.size(), tables);
}

TEST_F(AttributeDialog, TenPointsScrollAndTakeTheTallestTable) {
  Fill(variables_, 1, {"C3"});
  Fill(display_, 1, {"Symbol"});
  Fill(display_, 2, {"Point"});
  mClgTableBook().pointCount = 10;
  INT4 sub = -1;
  ASSERT_TRUE(mClgEditRowAttributes(record_, 1, sub));
  const ClgTable& t = *mClgTableRecord(mClgTableBook().currentAttribute);
  EXPECT_EQ(t.columns[0].i2Storage, STORE_POINTNUMBERS);
  EXPECT_EQ(t.u4RowCt, 10u);
  // Points never cycle: one default type for every row.
  EXPECT_EQ(mClgCellTextOf(t, 1, 10), "Dot");
  // 151 + 17 for the scroll bar; 8 x 20 + 28 = 188; the vertical bar's style bit.
  EXPECT_EQ(Word(boxes_[5] + clg::kBoxW), 168);
  EXPECT_EQ(Word(boxes_[5] + clg::kBoxH), 188);
  EXPECT_EQ(Word(boxes_[5] + kTblStyle) & (1 | 64), 64);
  EXPECT_EQ(Word(boxes_[5] + kTblVisibleRows), 8);  // eight of the ten rows show
}

TEST_F(AttributeDialog, ARefusedFixedTableIsLaidOutAgainForItsRows) {
  Fill(variables_, 1, {"C3"});
  Fill(display_, 1, {"Symbol"});
  Fill(display_, 2, {"Point"});
  mClgTableBook().pointCount = 10;
  INT4 sub = -1;
  ASSERT_TRUE(mClgEditRowAttributes(record_, 1, sub));
  // The window side left other sizes behind; a refusal of the table restores the
  // layout of its ten rows (168 x 188, eight visible), a refusal elsewhere does not.
  Word(boxes_[5] + clg::kBoxW, 40);
  Word(boxes_[5] + kTblVisibleRows, 1);
  for (INT4 box : {4, 6, -1}) mClgRelayoutRefusedTable(record_, box);
  EXPECT_EQ(Word(boxes_[5] + clg::kBoxW), 40);
  mClgRelayoutRefusedTable(record_, 5);
  EXPECT_EQ(Word(boxes_[5] + clg::kBoxW), 168);
  EXPECT_EQ(Word(boxes_[5] + clg::kBoxH), 188);
  EXPECT_EQ(Word(boxes_[5] + kTblVisibleRows), 8);
}

TEST_F(AttributeDialog, GroupsOfTwoColumnsAreLabelledInMixedRadixAndCycle) {
  // C5 has the distinct values 1, 2, 3 and C6 the texts f and m: 3 x 2 groups, the
  // last grouping column varying fastest.
  MakeColumn(5, {2, 1, 3, 2, 1});
  Texts(6, {"m", "f", "m", "f", "m"});
  mSetRCNameChecked(3, 5, "Treatments");
  Fill(display_, 1, {"Symbol"});
  Fill(display_, 2, {"Group"});
  Fill(display_, 3, {"C5 C6"});
  INT4 sub = -1;
  ASSERT_TRUE(mClgEditRowAttributes(record_, 1, sub));
  const UINT4 h = mClgTableBook().currentAttribute;
  const ClgTable& t = *mClgTableRecord(h);
  EXPECT_EQ(t.u4RowCt, 6u);
  EXPECT_EQ(t.columns[0].i2Storage, STORE_GROUPLABELS);
  EXPECT_EQ(t.columns[0].groupVariables, 2);
  // Row 0 the headers (a name cut to eight characters, an unnamed column's letter
  // and number); rows 1 to 6 the groups; nothing past them.
  const std::vector<std::string> expected[2] = {{"Treatmen", "1", "1", "2", "2", "3", "3", ""},
                                                {"C6", "f", "m", "f", "m", "f", "m", ""}};
  mClgSelectTable(h, 1);
  for (INT4 j = 0; j < 2; ++j)
    for (UINT4 row = 0; row <= 7; ++row) {
      std::string label;
      INT4 width = 0;
      mClgGetRowLabel(row, j, label, width);
      EXPECT_EQ(label, expected[j][row]) << j << "," << row;
      EXPECT_EQ(width, 94);
    }
  mClgSelectTable(h, 0);
  // Groups cycle by default through the types after the first.
  const char* types[] = {"Circle", "Square", "Diamond", "Circle", "Square", "Diamond"};
  for (INT4 row = 1; row <= 6; ++row) EXPECT_EQ(mClgCellTextOf(t, 1, row), types[row - 1]) << row;
  // The labels take 94 x 2: width 1 + 188 + 50 + 40, height 6 x 20 + 28.
  EXPECT_EQ(Word(Column(5, 0) + kColWidth), 188);
  EXPECT_EQ(Word(boxes_[5] + clg::kBoxW), 279);
  EXPECT_EQ(Word(boxes_[5] + clg::kBoxH), 148);
}

TEST_F(AttributeDialog, MoreThan32000GroupsAreRefusedBeforeATableIsMade) {
  std::vector<double> a, b;
  for (INT4 i = 1; i <= 200; ++i) a.push_back(i), b.push_back(-i);
  MakeColumn(5, a);
  MakeColumn(6, b);
  Fill(display_, 1, {"Symbol", "Symbol"});
  Fill(display_, 2, {"Group", "Group"});
  Fill(display_, 3, {"C5 C6", "C5"});
  const size_t tables = mClgTableBook().list.size();
  dialogtest::Boxes().clear();
  INT4 sub = -1;
  EXPECT_FALSE(mClgEditRowAttributes(record_, 1, sub));  // 200 x 200 = 40000 groups
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_NE(dialogtest::Boxes()[0].find("You can't edit attributes because there are more than 32000 points or groups."),
            std::string::npos);
  EXPECT_EQ(mClgTableBook().list.size(), tables);
  EXPECT_EQ(mClgTableBook().currentAttribute, 0u);
  // 200 groups of one column are many but not too many, and ask nothing.
  dialogtest::Boxes().clear();
  ASSERT_TRUE(mClgEditRowAttributes(record_, 2, sub));
  EXPECT_EQ(mClgTableRecord(mClgTableBook().currentAttribute)->u4RowCt, 200u);
  EXPECT_TRUE(dialogtest::Boxes().empty());
}

TEST_F(AttributeDialog, RowsThatAreNotCompleteSayWhy) {
  Fill(display_, 1, {"Symbol", "Symbol", "Symbol", "Symbol"});
  Fill(display_, 2, {"", "Point", "Graph", "Group"});
  struct Case {
    INT4 row;
    INT4 points, graphs;
    const char* message;
  } cases[] = {
      {1, 3, 1, "Complete the current row of the \"Data display\" table before editing attributes."},
      {2, -1, 1, "Choose graph variables before assigning attributes for each point."},
      {3, 3, 0, "Choose graph variables before assigning attributes for each graph."},
      {4, 3, 1, "Complete the current row of the \"Data display\" table before editing attributes."},
      {5, 3, 1, "Complete the current row of the \"Data display\" table before editing attributes."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    dialogtest::Boxes().clear();
    mClgTableBook().pointCount = c.points;
    mClgTableBook().graphCount = c.graphs;
    INT4 sub = -1;
    EXPECT_FALSE(mClgEditRowAttributes(record_, c.row, sub));
    ASSERT_EQ(dialogtest::Boxes().size(), 1u);
    EXPECT_NE(dialogtest::Boxes()[0].find(c.message), std::string::npos);
    EXPECT_EQ(mClgTableBook().currentAttribute, 0u);
    EXPECT_EQ(mClgTableBook().hActiveTable, 0u);
  }
}

}  // namespace
}  // namespace tablebook_test
