// The checks of the attribute tables before a command is made: each row check on the
// rows that pass and fail it (with the message naming the columns), a graph-variables
// table with no rows, the "Auto" rule of a fixed table, and the stored values.
#include "dialogs/TableChecks.h"

#include <map>

#include "dialogs/TableMessages.h"

#include "dialogs/GeneratorState.h"
#include "dialogs/tests/table_test_support.h"

namespace tablebook_test {
namespace {

// Runs the row, value and cross-table checks on small tables filled from literal rows. A case
// builds a record with its rules, types the cells without value checks so that bad ones can get
// in, clears the message boxes and then runs one check. The result is compared in three ways: the
// returned flag, the box, column and row in the fault, and the text of the message. Rules inside
// one table travel with its specification, while rules between tables sit on the dialog record and
// also need a bound block of box values. The table book and the message list are shared, so
// looping cases free the tables and reset the book before the next build.
const ColumnSpec kNumber{SSFC_VALUE, 0, -1, {}, 0, true, {}, "minimum"};
const ColumnSpec kNumberB{SSFC_VALUE, 0, -1, {}, 0, true, {}, "maximum"};
const ColumnSpec kNumberC{SSFC_VALUE, 0, -1, {}, 0, true, {}, "increment"};

// Table finishes its edit with OK before it returns, so a check meets stored cells and no active
// table. The check calls take no handle and work on the tables in the book, which is why most
// tests ignore the returned one.
class Checks : public Tables {
 protected:
  // One growable table with the columns and checks; the rows typed into it (one
  // string per column from 1 for each row, "" leaving the cell empty).
  UINT4 Table(std::vector<ColumnSpec> columns, std::vector<std::vector<INT2>> checks,
              const std::vector<std::vector<std::string>>& rows, UINT2 style = 0) {
    TableSpec spec = Growable(std::move(columns));
    spec.checks = std::move(checks);
    spec.style = style;
    const UINT4 h = Create({spec})[0];
    Edit(h);
    // Indexes count from 0 here and from 1 in Set, so rows[1][0] is typed into column 1, row 2.
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        if (!rows[r][c].empty()) Set(static_cast<INT4>(c + 1), rows[r][c], static_cast<INT4>(r + 1));
    Done(h, 1);
    // Messages raised while typing are dropped, so whatever the list holds later comes from the
    // check under test.
    dialogtest::Boxes().clear();
    return h;
  }
  // With no box shown this gives an empty text, so a missing message fails the comparison instead
  // of reading an empty list.
  static std::string Shown() { return dialogtest::Boxes().empty() ? "" : dialogtest::Boxes().back(); }
};

TEST_F(Checks, EachRowCheckOnRowsThatPassAndFail) {
  // A check is its code followed by the columns it compares, and the messages use the column names
  // minimum, maximum and increment. A row can count through a column outside the check: in {"",
  // "", "3"} only column 3 is filled, yet the row must be complete in columns 1 and 2, and the
  // first missing one, column 1, is reported.
  struct Case {
    const char* name;
    std::vector<INT2> check;
    std::vector<std::vector<std::string>> rows;
    bool passes;
    INT4 column, row;
    const char* message;
  } cases[] = {
      {"complete: the only row empty", {kRowComplete, 1, 2}, {{"", "", ""}}, true, 0, 0, ""},
      {"complete: all given", {kRowComplete, 1, 2}, {{"1", "2", ""}}, true, 0, 0, ""},
      {"complete: one missing", {kRowComplete, 1, 2}, {{"1", "2", ""}, {"", "", "3"}}, false, 1, 2,
       "You need to specify the minimum."},
      {"complete: Auto is not given", {kRowComplete, 1, 2}, {{"1", "Auto", ""}}, false, 2, 1,
       "You need to specify the maximum."},
      {"increasing", {kRowIncreasing, 1, 2, 3}, {{"1", "", "3"}, {"2", "2.5", ""}}, true, 0, 0, ""},
      {"increasing: equal values fail", {kRowIncreasing, 1, 2, 3}, {{"1", "2", "3"}, {"2", "2", ""}}, false, 2, 2,
       "The maximum must be > the minimum."},
      {"increasing: past an unset one", {kRowIncreasing, 1, 2, 3}, {{"5", "", "4"}}, false, 3, 1,
       "The increment must be > the minimum."},
      {"all or none", {kRowAllOrNone, 1, 2}, {{"1", "2", ""}, {"", "", "4"}}, true, 0, 0, ""},
      {"all or none: a set and an unset", {kRowAllOrNone, 1, 2, 3}, {{"1", "", "3"}}, false, 2, 1,
       "If you specify the minimum, you also need to specify the maximum."},
      {"once set always: leading unset", {kRowOnceSetAlways, 1, 2, 3}, {{"", "2", "3"}}, true, 0, 0, ""},
      {"once set always", {kRowOnceSetAlways, 1, 2, 3}, {{"", "2", ""}}, false, 3, 1,
       "If you specify the maximum, you also need to specify the increment."},
  };
  // The increasing check compares each given value with the last given one: in 5, unset, 4 it
  // skips column 2, sets 4 against 5 and reports column 3. Once-set-always accepts blanks before
  // the first value but not after it, so unset, 2, unset fails at column 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table({kNumber, kNumberB, kNumberC}, {c.check}, c.rows);
    ClgTableFault fault;
    EXPECT_EQ(mClgCheckTableRows(fault), c.passes);
    if (!c.passes) {
      EXPECT_EQ(fault.box, 0);
      EXPECT_EQ(fault.column, c.column);
      EXPECT_EQ(fault.row, c.row);
      EXPECT_NE(Shown().find(c.message), std::string::npos) << Shown();
    } else {
      EXPECT_TRUE(dialogtest::Boxes().empty());
    }
    // The checks only read: the cells are as typed.
    EXPECT_EQ(mClgTableBook().hActiveTable, 0u);
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
  }
}

TEST_F(Checks, VariablesOfDifferentLengthsAndGroupsWithoutGroupingVariables) {
  const ColumnSpec y{SSFC_VARIABLE, 0, -2, {}, 0, true, {}, "Y variable"};
  const ColumnSpec x{SSFC_VARIABLE, 0, -2, {}, 0, true, {}, "X variable"};
  // C1 and C2 have 3 rows and C3 has 4, so row 1 passes and row 2 fails. The fault points at the
  // second column of the check, and the message names that column first.
  Table({y, x}, {{kRowSameLength, 1, 2}}, {{"C1", "C2"}, {"C1", "C3"}});
  ClgTableFault fault;
  EXPECT_FALSE(mClgCheckTableRows(fault));
  EXPECT_EQ(fault.column, 2);
  EXPECT_EQ(fault.row, 2);
  EXPECT_NE(Shown().find("The following must be the same length: X variable and Y variable."), std::string::npos);
  mClgFreeAllTables();
  mClgTableBook() = ClgTableBook{};

  const ColumnSpec each{SSFC_LIST, kColForEach, -2, {"Graph", "Group", "Point"}, 0, false, {}, "For each"};
  // Only a "Group" row needs grouping variables: row 1 is "Graph" and may leave them out, row 2
  // gives C1, and row 3 is the one that fails.
  Table({each, y}, {{kRowGroupingNeeded, 1, 2}}, {{"Graph", ""}, {"Group", "C1"}, {"Group", ""}});
  EXPECT_FALSE(mClgCheckTableRows(fault));
  EXPECT_EQ(fault.column, 2);
  EXPECT_EQ(fault.row, 3);
  EXPECT_NE(Shown().find("If you assign attributes for each group, you need to specify the grouping variables."),
            std::string::npos);
}

TEST_F(Checks, TickPositionsOfACategoricalAxis) {
  const ColumnSpec axis{SSFC_VALUE, 0, 0, {"Continuous", "Categorical"}, 0, true, {}, "type"};
  const ColumnSpec positions{SSFC_VALUES, 0, -1, {}, 0, true, {}, "positions"};
  // Column 1 is the axis type, column 2 the positions, and columns 3 and 4 must stay unset on a
  // categorical axis. Positions fail when one is below 1 (0 1), not whole (1 1.5), falling (2 1)
  // or repeated (1 1). 2.005 passes because it is only 0.005 away from 2. A continuous axis skips
  // all of this.
  struct Case {
    std::vector<std::string> row;
    bool passes;
    INT4 column;
  } cases[] = {
      {{"Categorical", "1 2 3", "", ""}, true, 0},
      {{"Categorical", "0 1", "", ""}, false, 2},
      {{"Categorical", "1 1.5", "", ""}, false, 2},
      {{"Categorical", "2 1", "", ""}, false, 2},
      {{"Categorical", "1 1", "", ""}, false, 2},
      {{"Categorical", "1 2.005", "", ""}, true, 0},  // whole within 0.01
      {{"Categorical", "", "5", ""}, false, 3},
      {{"Categorical", "1 2", "", "4"}, false, 4},
      {{"Continuous", "0 1.5", "5", "4"}, true, 0},
      {{"11", "0.5", "", ""}, false, 2},  // a typed number rounds to the kind
      {{"0", "0.5", "", ""}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row[0] + " | " + c.row[1] + " | " + c.row[2] + " | " + c.row[3]);
    Table({axis, positions, kNumber, kNumberB}, {{kRowCategoricalTicks, 1, 2, 3, 4}}, {c.row});
    ClgTableFault fault;
    EXPECT_EQ(mClgCheckTableRows(fault), c.passes);
    if (!c.passes) {
      // Each case has a single row, so the column is what tells the failures apart.
      EXPECT_EQ(fault.column, c.column);
      EXPECT_NE(Shown().find("For a categorical axis, tick positions must be increasing, positive integers."),
                std::string::npos);
    }
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
  }
}

TEST_F(Checks, GraphVariablesAreNeededAndAutoIsAllOrNothing) {
  const ColumnSpec y{SSFC_VARIABLE, 0, -2, {}, 0, true, {}, "Y variable"};
  // The table has neither checks nor rows, so the failure comes from its graph-variables style
  // alone and points at the first cell, where the user has to start.
  Table({y}, {}, {}, TT_GRAPH_VARIABLES);
  ClgTableFault fault;
  EXPECT_FALSE(mClgCheckTableRows(fault));
  EXPECT_EQ(fault.column, 1);
  EXPECT_EQ(fault.row, 1);
  EXPECT_NE(Shown().find("Specify some variables to graph."), std::string::npos);
  mClgFreeAllTables();
  mClgTableBook() = ClgTableBook{};

  const ColumnSpec size{SSFC_VALUE, 0, -1, {}, 0, true, {}, "size"};
  // A growable table with the fixed-attributes style keeps the case to three rows. Two rows hold
  // "Auto" and the third a value, and the fault names row 3, the row with the value, not one of
  // the "Auto" rows.
  Table({size}, {}, {{"Auto"}, {"Auto"}, {"2"}}, TT_FIXED_ATTRIBUTES);
  EXPECT_FALSE(mClgCheckTableRows(fault));
  EXPECT_EQ(fault.column, 1);
  EXPECT_EQ(fault.row, 3);
  EXPECT_NE(Shown().find("If you give a value for size in one row, you have to give a value in every row."),
            std::string::npos);
  mClgFreeAllTables();
  mClgTableBook() = ClgTableBook{};

  // With a value in every row the rule is met, and the order of the values does not matter.
  Table({size}, {}, {{"3"}, {"1"}, {"2"}}, TT_FIXED_ATTRIBUTES);
  EXPECT_TRUE(mClgCheckTableRows(fault));
}

TEST_F(Checks, StoredValuesMatchAnItemOrPassTheFilter) {
  const ColumnSpec line{SSFC_VALUE, 0, -1, {"Solid", "Dash"}, 0, true, {}, "line"};
  // The three cells pass in different ways: "Dash" is an item of the list, "Auto" is the column's
  // default, and "3" is no item but is accepted as a number in a value column.
  Table({line}, {}, {{"Dash"}, {"Auto"}, {"3"}});
  ClgTableFault fault;
  EXPECT_TRUE(mClgCheckTableValues(fault));
  mClgFreeAllTables();
  mClgTableBook() = ClgTableBook{};

  // A list column takes only its items, so "Wavy" fails here, where a number passed in the value
  // column above. The fault names row 2 because "Dash" in row 1 is fine.
  const ColumnSpec style{SSFC_LIST, 0, -2, {"Solid", "Dash"}, 0, false, {}, "style"};
  Table({style}, {}, {{"Dash"}, {"Wavy"}});  // typed without a check
  EXPECT_FALSE(mClgCheckTableValues(fault));
  EXPECT_EQ(fault.column, 1);
  EXPECT_EQ(fault.row, 2);
  EXPECT_NE(Shown().find("Type or choose a valid keyword."), std::string::npos);
}

// The checks across tables: graph variables (box 0), a data display (box 1) and a
// box whose value switches checks 101 and 102 on (box 2, a table box here).
class CrossChecks : public Tables {
 protected:
  // The rules have to be in the builder before it builds, since they become part of the record.
  // Only boxes 0 and 1 get a table; box 2 is there just for its value, the switch.
  void Build(std::vector<std::vector<INT2>> rules, INT2 switchValue) {
    const ColumnSpec variable{SSFC_VARIABLE, 0, -2, {}, 0, true};
    const ColumnSpec each{SSFC_LIST, kColForEach, -2, {"Graph", "Group", "Point"}, 0, false};
    TableSpec variables = Growable({variable});
    variables.style = TT_GRAPH_VARIABLES;
    TableSpec display = Growable({each, variable});
    display.style = TT_DATA_DISPLAY;
    const std::vector<TableSpec> specs = {variables, display, Growable({kText})};
    std::vector<long> boxes;
    RecordBuilder builder;
    builder.rules = std::move(rules);
    record_ = builder.build(specs, boxes);
    variables_ = mClgCreateTable(clg::RecordView(record_), boxes[0], 0);
    display_ = mClgCreateTable(clg::RecordView(record_), boxes[1], 1);
    // The value block: its length, then box 0, 1 and 2 (the switch).
    const std::vector<uint8_t> values = {8, 0, 0, 0, 0, 0, static_cast<uint8_t>(switchValue), 0};
    // The block is four two-byte words, low byte first: the length 8, then boxes 0, 1 and 2, so
    // the switch lies at byte 6. The cross checks find their rules and the switch through this
    // binding, so it comes before any check.
    mClgBindGenerator(record_, values);
  }
  // Cells go down one column, and an empty string leaves its row untouched, which is how a case
  // makes a gap between two filled rows.
  void Fill(UINT4 h, INT4 column, const std::vector<std::string>& cells) {
    Edit(h);
    for (size_t r = 0; r < cells.size(); ++r)
      if (!cells[r].empty()) Set(column, cells[r], static_cast<INT4>(r + 1));
    Done(h, 1);
    dialogtest::Boxes().clear();
  }
  UINT4 variables_ = 0, display_ = 0;
};

TEST_F(CrossChecks, TextAndNumericOrEmptyAndGivenDoNotMixWhileTheSwitchIsOn) {
  // C1 and C2 are of one kind and C4 of the other, so C1 with C4 fails at row 2, and the same
  // cells pass once the switch is 0. For check 102 the blank lies between two filled rows, so it
  // counts as a graph without a variable and row 2 is reported.
  struct Case {
    INT2 code, switchValue;
    std::vector<std::string> cells;
    bool passes;
    INT4 row;
    const char* message;
  } cases[] = {
      {101, 1, {"C1", "C2"}, true, 0, ""},
      {101, 1, {"C1", "C4"}, false, 2,
       "Can't have both text and numeric categorical variables if you specify overlay or same."},
      {101, 0, {"C1", "C4"}, true, 0, ""},
      {102, 1, {"C1", "", "C2"}, false, 2,
       "Can't have some graphs with categorical variables and some without if you specify overlay or same."},
      {102, 1, {"C1", "C2"}, true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " case row " << c.row);
    // After the code the rule names table box 0 and its column 1, and its last number is the
    // switch box 2.
    Build({{c.code, 0, 1, 1, 2}}, c.switchValue);
    Fill(variables_, 1, c.cells);
    ClgTableFault fault;
    EXPECT_EQ(mClgCheckTableCross(fault), c.passes);
    if (!c.passes) {
      EXPECT_EQ(fault.box, 0);
      EXPECT_EQ(fault.column, 1);
      EXPECT_EQ(fault.row, c.row);
      ASSERT_EQ(dialogtest::Boxes().size(), 1u);
      EXPECT_NE(dialogtest::Boxes()[0].find(c.message), std::string::npos);
    }
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
  }
}

TEST_F(CrossChecks, GroupRowsTakeGroupingVariablesOfTheGraphsLengthAndTheCategoricalOne) {
  // Check 105 compares lengths. Check 107 wants the grouping variable to be the one categorical
  // variable shared by the graph rows: with C1 in both rows C1 passes and C2 fails, but with C1
  // and C2 there is no shared one, so even C1 fails.
  struct Case {
    INT2 code;
    std::vector<std::string> variables, each, grouping;
    bool passes;
    INT4 row;
  } cases[] = {
      {105, {"C1"}, {"Graph", "Group"}, {"", "C2"}, true, 0},
      {105, {"C1"}, {"Group", "Group"}, {"C2", "C3"}, false, 2},  // C3 has 4 rows, the graphs 3
      {107, {"C1", "C1"}, {"Group"}, {"C1"}, true, 0},
      {107, {"C1", "C1"}, {"Graph", "Group"}, {"", "C2"}, false, 2},
      {107, {"C1", "C2"}, {"Group"}, {"C1"}, false, 1},  // no one categorical variable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " fails at " << c.row);
    // The rule points at two tables: box 1 with its for-each column 1 and grouping column 2, then
    // box 0 with its variables in column 1.
    Build({{c.code, 1, 1, 2, 0, 1}}, 0);
    Fill(variables_, 1, c.variables);
    // The two calls open and close the same table one after the other. The first ends with OK, so
    // its cells are still there when the second column is filled.
    Fill(display_, 1, c.each);
    Fill(display_, 2, c.grouping);
    ClgTableFault fault;
    EXPECT_EQ(mClgCheckTableCross(fault), c.passes);
    if (!c.passes) {
      // The fault lies in the data display's grouping column, even though the rule also reads the
      // graph variables of box 0.
      EXPECT_EQ(fault.box, 1);
      EXPECT_EQ(fault.column, 2);
      EXPECT_EQ(fault.row, c.row);
      EXPECT_EQ(dialogtest::Boxes().size(), 1u);
    }
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
  }
}

// The cross checks that read the dialog's edit boxes: tables 0 (graph variables),
// 1 (data display) and 2 (two value columns); boxes 3 "stack variable", 4 "cluster
// variable", 5 and 6 (values for table 2's columns) and 7, which table box 2's value
// of 0 keeps disabled.
class RoleChecks : public Tables {
 protected:
  // The map is keyed by box number, and a box left out of it keeps the value 0, which leads to an
  // empty text.
  void Build(std::vector<INT2> rule, const std::map<INT4, std::string>& texts) {
    const ColumnSpec variable{SSFC_VARIABLE, 0, -2, {}, 0, true, {}, "graph variables"};
    const ColumnSpec grouping{SSFC_VARIABLE, 0, -2, {}, 0, true, {}, "grouping variables"};
    const ColumnSpec each{SSFC_LIST, kColForEach, -2, {"Graph", "Group", "Point"}, 0, false};
    TableSpec variables = Growable({variable});
    variables.style = TT_GRAPH_VARIABLES;
    TableSpec display = Growable({each, grouping});
    display.style = TT_DATA_DISPLAY;
    RecordBuilder builder;
    builder.rules = {std::move(rule)};
    // The builder places the edit boxes after the three tables, so they become boxes 3 to 7 in
    // this order. The 2 beside the last name ties that box to table box 2.
    builder.edits = {{"stack variable"}, {"cluster variable"}, {"first values"}, {"second values"}, {"pane variable", 2}};
    std::vector<long> boxes;
    record_ = builder.build({variables, display, Growable({kValues, kValues})}, boxes);
    for (UINT2 b = 0; b < 3; ++b) tables_[b] = mClgCreateTable(clg::RecordView(record_), boxes[b], b);
    // The value block: its length, the eight box values (an edit box's is the offset
    // of its text), then the texts.
    std::vector<uint8_t> values(2 + 2 * 8, 0);
    // The pool begins with a terminator, so offset 0 is an empty text and a box without an entry
    // needs no special value.
    std::string pool(1, '\0');
    for (const auto& [box, text] : texts) {
      // The value is the offset at which the text is about to be added: with "C1" and "C2" for
      // boxes 3 and 4 the offsets are 1 and 4. Only the low byte is written, so the texts of a
      // case must keep every offset below 256.
      values[2 + 2 * box] = static_cast<uint8_t>(pool.size());
      pool += text + '\0';
    }
    values.insert(values.end(), pool.begin(), pool.end());
    // The first word is the length of the whole block, filled in only after the texts are
    // appended. With "C1" and "C2" it is 18 + 7 = 25, and it also has to fit into one byte.
    values[0] = static_cast<uint8_t>(values.size());
    mClgBindGenerator(record_, values);
  }
  void Fill(INT4 table, INT4 column, const std::vector<std::string>& cells) {
    Edit(tables_[table]);
    for (size_t r = 0; r < cells.size(); ++r)
      if (!cells[r].empty()) Set(column, cells[r], static_cast<INT4>(r + 1));
    Done(tables_[table], 1);
    dialogtest::Boxes().clear();
  }
  // The handles in tables_ are stale after this; the next Build fills them again.
  void Reset() {
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
  }
  UINT4 tables_[3] = {};
};

// Where a case expects its failure: box, column and row, and the text shown.
struct Expected {
  bool passes;
  INT4 box = 0, column = 0, row = 0;
  std::string message;
};

const Expected kPasses{true, 0, 0, 0, ""};

// The fault arrives by reference, so a call may run the check in its first argument and still have
// the filled-in fault read here, whichever argument is evaluated first. For a passing case the
// fault is not looked at; only the absence of a message counts.
void ExpectFault(bool passed, const ClgTableFault& fault, const Expected& e) {
  EXPECT_EQ(passed, e.passes);
  if (e.passes) {
    EXPECT_TRUE(dialogtest::Boxes().empty());
    return;
  }
  EXPECT_EQ(fault.box, e.box);
  EXPECT_EQ(fault.column, e.column);
  EXPECT_EQ(fault.row, e.row);
  // This stops the function when no box was shown, because the next line reads the first entry.
  ASSERT_EQ(dialogtest::Boxes().size(), 1u);
  EXPECT_NE(dialogtest::Boxes()[0].find(e.message), std::string::npos) << dialogtest::Boxes()[0];
}

TEST_F(RoleChecks, StackClusterAndCategoricalVariablesAreDistinct) {
  const std::string distinct = "The stack, cluster, and categorical variables must be distinct.";
  // A clash between two edit boxes is reported at the later box with column 0 and row 1, and one
  // with a table cell at that cell. "Height" and C1 clash because the names are resolved to
  // columns before they are compared. "C1 C999" does not parse, so the stack box drops out and the
  // C1 in the cluster box has nothing to clash with.
  struct Case {
    std::string stack, cluster, pane;
    std::vector<std::string> rows;
    Expected expected;
  } cases[] = {
      {"C1", "C2", "", {"C3"}, kPasses},
      {"C1", "C1", "", {"C3"}, {false, 4, 0, 1, distinct}},
      {"C1", "C2", "", {"C3", "C2 C1"}, {false, 0, 1, 2, distinct}},
      {"Height", "", "", {"C1"}, {false, 0, 1, 1, distinct}},  // one variable by name and number
      {"C1", "", "C1", {"C3"}, kPasses},                         // a disabled box takes no part
      {"C1 C999", "C1", "", {"C3"}, kPasses},                    // a box that does not parse, quietly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stack << " / " << c.cluster << " / " << c.pane);
    // The rule names table 0 and column 1, then a count of 3 and the boxes 3, 4 and 7.
    Build({103, 0, 1, 3, 3, 4, 7}, {{3, c.stack}, {4, c.cluster}, {7, c.pane}});
    Fill(0, 1, c.rows);
    ClgTableFault fault;
    ExpectFault(mClgCheckTableCross(fault), fault, c.expected);
    Reset();
  }
}

TEST_F(RoleChecks, BoxesAndTableVariablesOfOneLength) {
  // C1 and C2 have 3 rows, C3 4.
  struct Case {
    std::string stack, cluster;
    std::vector<std::string> rows;
    Expected expected;
  } cases[] = {
      {"C1", "C2", {"C1", "C2 C3"}, kPasses},
      {"C1", "C3", {"C1"},
       {false, 4, 0, 1, "The stack variable, the cluster variable, and the graph variables must be the same length."}},
      {"C1", "", {"C2", "C3"}, {false, 0, 1, 2, "The stack variable and the graph variables must be the same length."}},
      {"", "", {"C2", "C3"}, kPasses},  // no box gives a length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stack << " / " << c.cluster);
    // The count here is 2, so only boxes 3 and 4 take part.
    Build({104, 0, 1, 2, 3, 4}, {{3, c.stack}, {4, c.cluster}});
    Fill(0, 1, c.rows);
    ClgTableFault fault;
    ExpectFault(mClgCheckTableCross(fault), fault, c.expected);
    Reset();
  }
}

TEST_F(RoleChecks, SameLengthSentence) {
  // With one box the two names are joined by a plain "and"; from two boxes on there are commas,
  // including one before "and". The function is called directly, so no table or record is needed.
  const struct {
    std::vector<std::string> boxes;
    const char* text;
  } cases[] = {
      {{"x variable"}, "The x variable and the groups must be the same length."},
      {{"x variable", "y variable"}, "The x variable, the y variable, and the groups must be the same length."},
      {{"a", "b", "c"}, "The a, the b, the c, and the groups must be the same length."},
  };
  for (const auto& c : cases) EXPECT_EQ(mClgSameLengthText(c.boxes, "groups"), c.text);
}

TEST_F(RoleChecks, GroupingVariablesComeFromTheCategoricalStackAndClusterVariables) {
  const std::string roles = "Choose grouping variables from your categorical, stack, and cluster variables.";
  struct Case {
    std::vector<std::string> variables;
    std::string stack;
    std::vector<std::string> each, grouping;
    INT2 t;  // the second box of the rule
    Expected expected;
  } cases[] = {
      {{"C1", "C1"}, "C2", {"Group"}, {"C1 C2"}, 4, kPasses},
      {{"C1", "C1"}, "C2", {"Group"}, {"C1 C3"}, 4, {false, 1, 2, 1, roles}},
      {{"C1", "C2"}, "C2", {"Graph", "Group"}, {"", "C1"}, 4, {false, 1, 2, 2, roles}},  // no one categorical
      {{"C1"}, "", {"Group"}, {"C3"}, 7, {false, 1, 2, 1, roles}},  // box 7 is disabled
      {{"C1"}, "", {"Graph"}, {"C3"}, 4, kPasses},                   // only "Group" rows count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grouping.back() << " box " << c.t);
    // The rule reads the for-each and grouping columns of table 1, the variables of table 0, and
    // then boxes 3 and c.t. Box 7 holds C3 in every case, yet grouping by C3 fails when the rule
    // names that box, because a disabled box gives no variable.
    Build({106, 1, 1, 2, 0, 1, 3, c.t}, {{3, c.stack}, {7, "C3"}});
    Fill(0, 1, c.variables);
    Fill(1, 1, c.each);
    Fill(1, 2, c.grouping);
    ClgTableFault fault;
    ExpectFault(mClgCheckTableCross(fault), fault, c.expected);
    Reset();
  }
}

TEST_F(RoleChecks, StartingValuesAreAmongTheCycledValues) {
  const std::string start = "The starting value must be one of the values to cycle through.";
  // Only the first value of a cell is looked up: "3 1" starts with 3 and passes, while "4 1" fails
  // although 1 is among the values. In the last case the 9 in column 1 passes because its box is
  // empty, and the 8 in column 2 is missing from 5 6 7, so row 2 is reported.
  struct Case {
    std::string first, second;
    std::vector<std::string> column1, column2;
    Expected expected;
  } cases[] = {
      {"1 2 3", "", {"2", "3 1"}, {"9"}, kPasses},  // a box without values leaves its column
      {"1 2 3", "", {"2", "4 1"}, {}, {false, 2, 1, 2, start}},
      {"1 2 3", "", {"", "1 4"}, {}, kPasses},  // only the first value counts
      {"", "5 6 7", {"9"}, {"6", "8"}, {false, 2, 2, 2, start}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " / " << c.second);
    // The rule names table 2 and two boxes, which pair with the columns in order: box 5 with
    // column 1 and box 6 with column 2.
    Build({108, 2, 2, 5, 6}, {{5, c.first}, {6, c.second}});
    Fill(2, 1, c.column1);
    // An empty list only opens and closes the table, so the column stays as it was created.
    Fill(2, 2, c.column2);
    ClgTableFault fault;
    ExpectFault(mClgCheckTableCross(fault), fault, c.expected);
    Reset();
  }
}

}  // namespace
}  // namespace tablebook_test
