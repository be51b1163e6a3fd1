// The data-display rows of a graph dialog: graph and point counts from the graph
// variables with the questions asked before attributes are discarded (both answers),
// the drop-list choices the rows allow, element kinds and their sub-dialogs, the
// default attributes of a new attribute table, row labels and the tables' messages.
#include "dialogs/DataDisplayRows.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/TextBoxItems.h"
#include "dialogs/TableEdits.h"
#include "dialogs/TableMessages.h"
#include "dialogs/tests/table_test_support.h"
#include "worksheet/WorksheetPreferences.h"

namespace tablebook_test {
namespace {

// The texts of the four questions, as the user reads them.
const char* const kAskPointsGraphs =
    "In the Data Display table, you have requested that points be displayed with different attributes for each. "
    "If you have more than one graph, attributes cannot be assigned for each point.";
const char* const kAskGroupsPoints =
    "In the Data Display table, you have requested that points be displayed with different attributes for each "
    "group. If different graphs have different numbers of points, attributes cannot be assigned for each group.";
const char* const kAskGraphCount =
    "In the Data Display table, you have assigned attributes for each graph. If you change the number of graphs, "
    "this assignment will be discarded.";

INT4& Answer() {
  static INT4 answer = 1;
  return answer;
}
// Records the box like the engine's tests do and gives the answer set by the test.
UINT4& LastStyle() {
  static UINT4 style = 0;
  return style;
}
INT4 AnsweringBox(MHWND window, const char* text, const char* caption, UINT4 style) {
  dialogtest::CaptureBox(window, text, caption, style);
  LastStyle() = style;
  return Answer();
}

const ColumnSpec kVariable{SSFC_VARIABLE, 0, -2, {}, 0, true, {}, "Y variable"};
const ColumnSpec kElement{SSFC_LIST, kColDependsOnRows | kColElement, -2,
                          {"Symbol", "Connect", "Area", "Median Connect", "Bar"}, 0, false, {11, 12, 13, 12, 14}, "element"};
const ColumnSpec kForEach{SSFC_LIST, kColDependsOnRows | kColForEach, -2, {"Graph", "Group", "Point"}, 0, false, {}, ""};
const ColumnSpec kGrouping{SSFC_VARIABLE, 0, -2, {}, 0, true, {}, "grouping variables"};

class DisplayRows : public Tables {
 protected:
  void SetUp() override {
    Tables::SetUp();
    previousHook_ = qvxSetPromptHook(&AnsweringBox);
    Build();
  }
  void TearDown() override {
    qvxSetPromptHook(previousHook_);
    Tables::TearDown();
  }
  // Frees every table and builds the three tables afresh, the answer back to OK.
  void Rebuild() {
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
    dialogtest::Boxes().clear();
    Build();
  }
  void Build() {
    Answer() = 1;
    TableSpec variables = Growable({kVariable, kVariable});
    variables.style = TT_GRAPH_VARIABLES;
    TableSpec display = Growable({kElement, kForEach, kGrouping});
    display.style = TT_DATA_DISPLAY;
    const std::vector<UINT4> h = Create({variables, display, FixedTable({kText})});
    variables_ = h[0];
    display_ = h[1];
    attributes_ = h[2];
  }
  // A data-display row (from 1) with its element, For each and grouping variables,
  // owning the attribute table made in SetUp.
  void DisplayRow(INT4 row, const std::string& element, const std::string& each, const std::string& grouping) {
    Edit(display_);
    Set(1, element, row);
    Set(2, each, row);
    if (!grouping.empty()) Set(3, grouping, row);
    mClgSetRowHandle(4, row - 1, attributes_);
    Done(display_, 1);
  }
  // Types a graph variable into row r, column c of the graph-variables table; the
  // setter's result.
  INT4 Variable(INT4 column, INT4 row, const std::string& text) {
    Edit(variables_);
    const INT4 result = Set(column, text, row);
    Done(variables_, 1);
    return result;
  }
  std::string DisplayCell(INT4 column, INT4 row) const {
    return mClgCellTextOf(*mClgTableRecord(display_), column, row);
  }
  UINT4 variables_ = 0, display_ = 0, attributes_ = 0;

 private:
  QVXPROMPTHOOK previousHook_ = nullptr;
};

TEST_F(DisplayRows, GraphsArePopulatedRowsAndPointsTheLengthOfTheFirstVariable) {
  EXPECT_EQ(Variable(1, 1, "C1"), 1);
  EXPECT_EQ(mClgTableBook().graphCount, 1);
  EXPECT_EQ(mClgTableBook().pointCount, 3);
  // Only the first variable cell of a row counts: C3 (4 rows) in column 2 is not read.
  EXPECT_EQ(Variable(2, 1, "C3"), 1);
  EXPECT_EQ(mClgTableBook().pointCount, 3);
  EXPECT_EQ(Variable(1, 2, "Weight"), 1);
  EXPECT_EQ(mClgTableBook().graphCount, 2);
  EXPECT_EQ(mClgTableBook().pointCount, 3);
  // A row of another length makes the points -1, and they stay -1.
  EXPECT_EQ(Variable(1, 3, "C3"), 1);
  EXPECT_EQ(Variable(1, 4, "C2"), 1);
  EXPECT_EQ(mClgTableBook().graphCount, 4);
  EXPECT_EQ(mClgTableBook().pointCount, -1);
  EXPECT_TRUE(dialogtest::Boxes().empty());
}

TEST_F(DisplayRows, GraphsOfDifferentLengthsAskBeforeGroupRowsLoseTheirAttributes) {
  struct Case {
    INT4 answer;
    bool accepted;
  } cases[] = {{1, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Rebuild();
    Answer() = c.answer;
    DisplayRow(1, "Symbol", "Group", "C1");
    ASSERT_EQ(Variable(1, 1, "C1"), 1);
    ASSERT_TRUE(dialogtest::Boxes().empty());
    EXPECT_EQ(Variable(1, 2, "C3"), c.accepted ? 1 : 0);
    ASSERT_EQ(dialogtest::Boxes().size(), 1u);
    EXPECT_NE(dialogtest::Boxes()[0].find(kAskGroupsPoints), std::string::npos);
    const ClgTableBook& book = mClgTableBook();
    Edit(display_);
    const UINT4 handle = mClgGetRowHandle(4, 0);
    Done(display_, 1);
    if (c.accepted) {
      EXPECT_EQ(book.pointCount, -1);
      EXPECT_EQ(book.graphCount, 2);
      EXPECT_EQ(DisplayCell(2, 1), "");
      EXPECT_EQ(DisplayCell(3, 1), "");
      EXPECT_EQ(handle, 0u);
      EXPECT_EQ(mClgTableRecord(attributes_), nullptr);
      EXPECT_EQ(mClgCellTextOf(*mClgTableRecord(variables_), 1, 2), "C3");
    } else {
      EXPECT_EQ(book.pointCount, 3);
      EXPECT_EQ(book.graphCount, 1);
      EXPECT_EQ(DisplayCell(2, 1), "Group");
      EXPECT_EQ(DisplayCell(3, 1), "C1");
      EXPECT_EQ(handle, attributes_);
      // The edited graph-variable cell is back as it was, and so are the rows in use.
      EXPECT_EQ(mClgCellTextOf(*mClgTableRecord(variables_), 1, 2), "");
      EXPECT_EQ(mClgTableRecord(variables_)->u4RowCt, 1u);
    }
  }
}

TEST_F(DisplayRows, ASecondGraphAsksForPointRowsOnlyOnceAndGraphRowsForTheirTables) {
  // A "Point" row: the question for more than one graph, not the one for the number
  // of points (which does not change here anyway).
  DisplayRow(1, "Symbol", "Point", "");
  ASSERT_EQ(Variable(1, 1, "C1"), 1);
  EXPECT_EQ(Variable(1, 2, "C2"), 1);
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_NE(dialogtest::Boxes()[0].find(kAskPointsGraphs), std::string::npos);
  // OK and Cancel with the stop icon, under the program's title.
  EXPECT_EQ(dialogtest::Boxes()[0].rfind(std::string(mProgramTitle()) + ": ", 0), 0u);
  EXPECT_EQ(LastStyle() & 0xFFu, 0x11u);
  EXPECT_EQ(DisplayCell(2, 1), "");
  EXPECT_EQ(DisplayCell(1, 1), "Symbol");
  EXPECT_EQ(mClgTableRecord(attributes_), nullptr);

  // A "Graph" row with an attribute table: changing the number of graphs asks, and
  // Cancel keeps the counts and the table.
  Rebuild();
  DisplayRow(1, "Connect", "Graph", "");
  ASSERT_EQ(Variable(1, 1, "C1"), 1);
  ASSERT_TRUE(dialogtest::Boxes().empty());
  Answer() = 2;
  EXPECT_EQ(Variable(1, 2, "C2"), 0);
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_NE(dialogtest::Boxes()[0].find(kAskGraphCount), std::string::npos);
  EXPECT_EQ(mClgTableBook().graphCount, 1);
  EXPECT_NE(mClgTableRecord(attributes_), nullptr);
  EXPECT_EQ(DisplayCell(2, 1), "Graph");
}

TEST_F(DisplayRows, CountBoxesMultiplyIntoTheGraphCount) {
  ClgTableBook& book = mClgTableBook();
  book.countBoxes = {5, 6};
  book.countBoxCounts = {0, 0};
  EXPECT_EQ(mClgSetGraphCounts(true, 2, 10, 5), 1);
  EXPECT_EQ(book.graphCount, 0);
  EXPECT_EQ(mClgSetGraphCounts(true, 3, 10, 6), 1);
  EXPECT_EQ(book.graphCount, 6);
  EXPECT_EQ(book.pointCount, 10);
  DisplayRow(1, "Symbol", "Graph", "");
  Answer() = 2;
  EXPECT_EQ(mClgSetGraphCounts(true, 4, 10, 6), 0);
  EXPECT_EQ(book.graphCount, 6);
  EXPECT_EQ(book.countBoxCounts[1], 3);
  Answer() = 1;
  EXPECT_EQ(mClgSetGraphCounts(true, 4, 10, 6), 0);
  EXPECT_EQ(book.graphCount, 8);
  EXPECT_EQ(mClgTableRecord(attributes_), nullptr);
}

// A graph-count edit box checked as the focus leaves it: its items are the graphs and
// its first column's length the points. A change the user accepts stands even though
// a question was asked; a cancelled one keeps the counts and refuses the box with all
// its text selected.
TEST_F(DisplayRows, AGraphCountBoxSetsTheCountsAndIsRefusedOnlyWhenCancelled) {
  mClgFreeAllTables();
  mClgTableBook() = ClgTableBook{};
  TableSpec variables = Growable({kVariable, kVariable});
  variables.style = TT_GRAPH_VARIABLES;
  TableSpec display = Growable({kElement, kForEach, kGrouping});
  display.style = TT_DATA_DISPLAY;
  RecordBuilder builder;
  builder.edits.push_back({"graphs", -1, 1u << kFltGraphCount});
  std::vector<long> boxes;
  record_ = builder.build({variables, display, FixedTable({kText})}, boxes);
  variables_ = mClgCreateTable(clg::RecordView(record_), boxes[0], 0);
  display_ = mClgCreateTable(clg::RecordView(record_), boxes[1], 1);
  attributes_ = mClgCreateTable(clg::RecordView(record_), boxes[2], 2);
  mClgBindGenerator(record_, {});
  const INT4 box = 3;  // the edit box after the three tables
  ClgTableBook& book = mClgTableBook();
  book.countBoxes = {box};
  book.countBoxCounts = {0};

  INT4 start = -1, length = -1;
  // Two columns of 3 rows (C1, C2): two graphs of three points, nothing to ask.
  EXPECT_EQ(mClgValidateEditText(box, "C1 C2", start, length), 0);
  EXPECT_EQ(book.graphCount, 2);
  EXPECT_EQ(book.pointCount, 3);
  EXPECT_TRUE(dialogtest::Boxes().empty());

  // A "Graph" row with attributes: a third graph asks first.
  DisplayRow(1, "Symbol", "Graph", "");
  struct Case {
    INT4 answer;
    INT4 result, graphs, selectionLength;
    bool tableKept;
  } cases[] = {{2, kClgGraphCountRefused, 2, 0xFFFF, true}, {1, 0, 3, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    dialogtest::Boxes().clear();
    Answer() = c.answer;
    start = length = -1;
    EXPECT_EQ(mClgValidateEditText(box, "C1 C2 Weight", start, length), c.result);
    ASSERT_EQ(dialogtest::Boxes().size(), 1u);
    EXPECT_NE(dialogtest::Boxes()[0].find(kAskGraphCount), std::string::npos);
    EXPECT_EQ(book.graphCount, c.graphs);
    EXPECT_EQ(book.countBoxCounts[0], c.graphs);
    EXPECT_EQ(length, c.selectionLength);
    if (c.result != 0) {
      EXPECT_EQ(start, 0);
    }
    EXPECT_EQ(mClgTableRecord(attributes_) != nullptr, c.tableKept);
  }
  // A faulty item is the box's own fault: no counts are touched.
  dialogtest::Boxes().clear();
  EXPECT_NE(mClgValidateEditText(box, "C99", start, length), 0);
  EXPECT_EQ(book.graphCount, 3);
}

TEST_F(DisplayRows, DropListsWithdrawWhatTheRowsDoNotAllow) {
  Edit(display_);
  Set(1, "Symbol", 1);
  Set(2, "Graph", 1);
  Set(1, "Connect", 2);
  Set(2, "Point", 3);
  Set(1, "Bar", 3);
  Done(display_, 1);
  mClgTableBook().graphCount = 1;
  mClgTableBook().pointCount = 3;
  struct Case {
    INT4 column, a, b;
    INT4 points, graphs;
    std::vector<bool> offered;
  } cases[] = {
      {2, 1, 1, 3, 1, {true, true, true}},
      {2, 1, 2, 3, 1, {true, true, false}},    // "Connect" is a line: no For each point
      {2, 2, 2, 3, 1, {true, true, false}},
      {2, 1, 1, -1, 1, {true, false, true}},   // graphs of different lengths: no groups
      {2, 1, 1, 3, 2, {true, true, false}},    // several graphs: no points
      {2, 1, 99, 3, 1, {true, true, false}},   // rows clipped to those in use
      {1, 1, 2, 3, 1, {true, true, true, true, true}},
      {1, 3, 3, 3, 1, {true, false, false, false, true}},  // a "Point" row: no lines
  };
  Edit(display_);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << " rows " << c.a << "-" << c.b);
    mClgTableBook().pointCount = c.points;
    mClgTableBook().graphCount = c.graphs;
    std::vector<bool> offered;
    mClgChoicesForRows(c.column, c.a, c.b, static_cast<INT4>(c.offered.size()), offered);
    EXPECT_EQ(offered, c.offered);
  }
  Done(display_, 1);
}

TEST_F(DisplayRows, ElementKindsAndTheirSubDialogs) {
  struct Case {
    const char* element;
    INT4 kind, subDialog;
    bool found;
  } cases[] = {{"Symbol", kElementSymbol, 11, true}, {"connect", kElementConnect, 12, true},
               {"Median Connect", kElementConnect, 12, true}, {"Bar", kElementBar, 14, true},
               {"Lowess", kElementLowess, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    INT4 kind = -9, subDialog = -9;
    EXPECT_EQ(mClgElementKind(c.element, *mClgTableRecord(display_), kind, subDialog), c.found);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(subDialog, c.subDialog);
  }
  EXPECT_TRUE(mClgIsLineElement(mClgElementKindOf("Area")));
  EXPECT_TRUE(mClgIsLineElement(mClgElementKindOf("Lowess")));
  EXPECT_FALSE(mClgIsLineElement(mClgElementKindOf("Range Box")));
  EXPECT_EQ(mClgElementKindOf("Bubble"), kElementNone);
}

TEST_F(DisplayRows, RowLabelsByKind) {
  struct Case {
    UINT4 table;
    INT4 storage;
    std::string header;
  } cases[] = {{variables_, STORE_ROWNUMBERS, "Graph"}, {display_, STORE_ROWNUMBERS, "Item"},
               {attributes_, STORE_GRAPHNUMBERS, "Graph"}, {attributes_, STORE_POINTNUMBERS, "Point"},
               {attributes_, STORE_ROWNUMBERS, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    mClgTableRecord(c.table)->columns[0].i2Storage = c.storage;
    mClgSelectTable(c.table, 1);
    std::string label;
    INT4 width = 0;
    mClgGetRowLabel(0, 0, label, width);
    EXPECT_EQ(label, c.header);
    EXPECT_EQ(width, 60);
    mClgGetRowLabel(12, 0, label, width);
    EXPECT_EQ(label, "12");
    mClgSelectTable(c.table, 0);
  }
}

// A fixed attribute table: column 1 a symbol type with its items, column 2 a size,
// column 3 the background colour.
class AttributeDefaults : public Tables {};

TEST_F(AttributeDefaults, CyclesThroughItemsFromTheSecondAndMarksEachPeriodBlack) {
  const ColumnSpec type{SSFC_VALUES, kColGovernsBackground, 0, {"Dot", "Circle", "Square", "Diamond"}, 0, true, {}, ""};
  const ColumnSpec size{SSFC_VALUES, 0, -1, {}, 0, true, {}, ""};
  const ColumnSpec colour{SSFC_VALUES, 0, 0, {"Black", "White", "Red"}, 0, true, {}, ""};
  const ColumnSpec single{SSFC_VALUES, kColGovernsBackground, 0, {"Dot"}, 0, true, {}, ""};
  struct Case {
    const char* name;
    INT4 labels;
    bool cycleByGraph;
    UINT2 style;
    ColumnSpec first;
    UINT4 rows;
    std::vector<std::string> types, backgrounds;
  } cases[] = {
      {"three graphs", STORE_GRAPHNUMBERS, true, 0, type, 3, {"Circle", "Square", "Diamond"}, {"Black", "White", "White"}},
      {"five graphs", STORE_GRAPHNUMBERS, true, 0, type, 5,
       {"Circle", "Square", "Diamond", "Circle", "Square"}, {"Black", "White", "White", "Black", "White"}},
      {"two graphs", STORE_GRAPHNUMBERS, true, 0, type, 2, {"Circle", "Square"}, {"Black", "White"}},
      {"groups", STORE_GROUPLABELS, false, 0, type, 3, {"Circle", "Square", "Diamond"}, {"Black", "White", "White"}},
      {"graphs not cycling", STORE_GRAPHNUMBERS, false, 0, type, 3, {"Dot", "Dot", "Dot"}, {"Black", "Black", "Black"}},
      {"points", STORE_POINTNUMBERS, true, 0, type, 3, {"Dot", "Dot", "Dot"}, {"Black", "Black", "Black"}},
      {"never cycles", STORE_GROUPLABELS, true, TT_NO_DEFAULT_CYCLE, type, 3, {"Dot", "Dot", "Dot"},
       {"Black", "Black", "Black"}},
      {"no cycle to mark", STORE_GROUPLABELS, true, 0, single, 3, {"", "", ""}, {"White", "White", "White"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableSpec spec = FixedTable({c.first, size, colour});
    spec.style = static_cast<UINT2>(spec.style | c.style);
    const UINT4 h = Create({spec})[0];
    ClgTable& t = *mClgTableRecord(h);
    t.columns[0].i2Storage = c.labels;
    t.rowsShown = t.u4RowCt = t.columns[0].u4RowCt = c.rows;
    mClgTableBook().cycleByGraph = c.cycleByGraph;
    ASSERT_EQ(mClgOpenTable(h), 1);
    ASSERT_TRUE(mClgApplyAttributeDefaults(h));
    mClgCloseTable(h, 1);
    for (UINT4 r = 1; r <= c.rows; ++r) {
      EXPECT_EQ(mClgCellTextOf(t, 1, static_cast<INT4>(r)), c.types[r - 1]) << r;
      EXPECT_EQ(mClgCellTextOf(t, 2, static_cast<INT4>(r)), "Auto") << r;
      EXPECT_EQ(mClgCellTextOf(t, 3, static_cast<INT4>(r)), c.backgrounds[r - 1]) << r;
    }
    for (const ClgTableColumn& column : t.columns) EXPECT_FALSE(column.changed);
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
  }
}

TEST(TableMessages, NamesAreFilledInOrderAndNeverReadAsAFormat) {
  struct Case {
    INT4 code;
    const char* a;
    const char* b;
    const char* text;
  } cases[] = {
      {kTblMsgSameLength, "Y variable", "X variable", "The following must be the same length: Y variable and X variable."},
      {kTblMsgAllOrNone, "size", "colour", "If you specify the size, you also need to specify the colour."},
      {kTblMsgOnceSetAlways, "size", "colour", "If you specify the size, you also need to specify the colour."},
      {kTblMsgIncreasing, "maximum", "minimum", "The maximum must be > the minimum."},
      {kTblMsgNeeded, "%s%d", "", "You need to specify the %s%d."},
      {kTblMsgAutoMix, "type", "", "If you give a value for type in one row, you have to give a value in every row."},
      {kTblMsgCompleteRow, "", "", "Complete the current row of the \"Data display\" table before editing attributes."},
      {kTblMsgTooManyGroups, "", "", "You can't edit attributes because there are more than 32000 points or groups."},
      {kTblMsgStartInCycle, "", "", "The starting value must be one of the values to cycle through."},
      {8, "", "", ""},
      {104, "", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mClgTableMessageText(c.code, c.a, c.b), c.text) << c.code;
}

TEST_F(DisplayRows, AMessageNamesTheColumnsOfTheActiveTable) {
  mClgSelectTable(display_, 1);
  mClgTableMessage(kTblMsgAllOrNone, 1, 3);
  mClgTableMessage(kTblMsgNeeded, 3, -1);
  mClgSelectTable(display_, 0);
  ASSERT_EQ(dialogtest::Boxes().size(), 2u);
  EXPECT_NE(dialogtest::Boxes()[0].find("If you specify the element, you also need to specify the grouping variables."),
            std::string::npos);
  EXPECT_NE(dialogtest::Boxes()[1].find("You need to specify the grouping variables."), std::string::npos);
}

}  // namespace
}  // namespace tablebook_test
