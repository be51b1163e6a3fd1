// The subcommands made from a graph dialog's tables: graph variables with and without
// a function, a data-display row with its further subcommand and the attributes of its
// table (item numbers in place of item texts, nothing for an "Auto" column), an
// annotation row with its paired columns, and a table with no rows.
#include "dialogs/TableSubcommands.h"

#include "dialogs/CommandTextSlots.h"
#include "dialogs/GeneratorState.h"
#include "dialogs/TableEdits.h"
#include "dialogs/tests/table_test_support.h"
#include "interp/ParsedCommand.h"

namespace tablebook_test {
namespace {

// Each test goes through the same steps: Make creates the tables and binds the generator, Rows
// fills them in, mClgTableSubcommands runs on box 0, and the text is read from slot 2.
class Subcommands : public Tables {
 protected:
  void SetUp() override {
    Tables::SetUp();
    mParsedCommand().InputWidth = 160;
  }
  // Creates the tables and binds the generator to their record with empty slots.
  std::vector<UINT4> Make(const std::vector<TableSpec>& specs) {
    const std::vector<UINT4> h = Create(specs);
    mClgBindGenerator(record_, {});
    // Make runs again for each case of a looped test, so the slots are emptied to keep one case's
    // text out of the next.
    for (INT4 slot = 0; slot < kCommandTextSlots; ++slot) mClgFreeCommandText(slot);
    return h;
  }
  // Indexes here count from 0, but Set takes columns and rows from 1. An empty string leaves its
  // cell untouched: {"", "C1", "C2"} sets only columns 2 and 3 of row 1.
  void Rows(UINT4 h, const std::vector<std::vector<std::string>>& rows) {
    Edit(h);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        if (!rows[r][c].empty()) Set(static_cast<INT4>(c + 1), rows[r][c], static_cast<INT4>(r + 1));
    Done(h, 1);
  }
  // Needed between the cases of a loop: the next Make must start from a default book, with no
  // tables left from the case before.
  void Reset() {
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
  }
};

const ColumnSpec kVariables{SSFC_VARIABLE, 0, -2, {}, 0, true};

TEST_F(Subcommands, GraphVariablesGiveYTimesXAndFunctionPieces) {
  const ColumnSpec function{SSFC_LIST, 0, -2, {"Sum", "Mean"}, 0, false};
  // Each row adds a piece that begins with a space. Without a function column Y and X join as
  // "C1*C2"; with one the star is spaced, even if the function cell is blank. In "no X: nothing",
  // row 1 has a function and Y but no X and adds nothing, while row 2 has only X and gives " C2".
  struct Case {
    const char* name;
    std::vector<ColumnSpec> columns;
    std::vector<std::vector<std::string>> rows;
    const char* text;
  } cases[] = {
      {"Y only", {kVariables}, {{"C1"}, {"C3 C2"}}, " C1 C3 C2"},
      {"Y and X", {kVariables, kVariables}, {{"C1", "C2"}, {"C3", ""}}, " C1*C2 C3"},
      {"no function", {function, kVariables, kVariables}, {{"", "C1", "C2"}}, " C1 * C2"},
      {"a function", {function, kVariables, kVariables}, {{"Mean", "C1", "C2"}}, " Mean( C1 ) * C2"},
      {"no X: nothing", {function, kVariables, kVariables}, {{"Sum", "C3", ""}, {"", "", "C2"}}, " C2"},
      {"names quoted", {kVariables, kVariables}, {{"Height", "Weight"}}, " 'Height'*'Weight'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableSpec spec = Growable(c.columns);
    spec.style = TT_GRAPH_VARIABLES;
    const UINT4 h = Make({spec})[0];
    Rows(h, c.rows);
    EXPECT_EQ(mClgTableSubcommands(0), 0);
    EXPECT_EQ(mClgCommandText(2), c.text);
    // The run must leave no table active or open.
    EXPECT_EQ(mClgTableBook().hActiveTable, 0u);
    EXPECT_FALSE(mClgTableRecord(h)->bOpen);
    Reset();
  }
}

TEST_F(Subcommands, ADisplayRowReducesItsElementAndEmitsItsChangedAttributes) {
  ColumnSpec element{SSFC_LIST, kColElement, -2,
                     {"Symbol", "Outlier Symbol", "Median Connect", "CI Box"}, 0, false, {}, "", ";\n  "};
  const ColumnSpec each{SSFC_LIST, kColForEach, 0, {"Graph", "Group", "Point"}, 0, false};
  TableSpec display = Growable({element, each, kVariables});
  display.style = TT_DATA_DISPLAY;
  const ColumnSpec type{SSFC_VALUES, 0, 0, {"Dot", "Circle", "Square"}, 0, true, {}, "", ";\n    Type"};
  const ColumnSpec size{SSFC_VALUE, 0, -1, {}, 0, true, {}, "", ";\n    Size"};
  const ColumnSpec colour{SSFC_VALUE, 0, 0, {"Black", "Red"}, 0, true, {}, "", ";\n    Color"};
  TableSpec attributes = FixedTable({type, size, colour});
  // Only Type ends up in the expected text, so this order does not show there.
  attributes.order = {3, 1, 2};
  const std::vector<UINT4> h = Make({display, attributes});
  Rows(h[0], {{"Outlier Symbol", "Group", "C3"}, {"Median Connect", "", ""}, {"Symbol", "", ""}});
  // The attributes as the attribute sub-dialog leaves them: a cycle of types, sizes
  // that begin with "Auto", an unchanged colour.
  ClgTable& a = *mClgTableRecord(h[1]);
  // Column 0 holds the row labels, so type, size and colour are columns 1, 2 and 3. Items count
  // from 0 and match without regard to case: "Square" gives 2, "circle" gives 1, and "7" is no
  // item and stays as it is.
  a.columns[1].i2Storage = STORE_CYCLE;
  a.columns[1].cells = {"Square", "circle", "7"};
  a.columns[1].u4RowCt = a.u4RowCt;
  a.columns[1].changed = true;
  a.columns[2].i2Storage = STORE_CELLS;
  a.columns[2].cells = {"Auto", "3"};
  a.columns[2].u4RowCt = 2;
  a.columns[2].changed = true;
  // The changed flag is not set here, so "Red" is left out although it is a listed item.
  a.columns[3].i2Storage = STORE_ONE;
  a.columns[3].cells = {"Red"};
  a.columns[3].u4RowCt = a.u4RowCt;
  Edit(h[0]);
  // Column 4 follows the three columns of the spec and holds the row's table handle. Its row
  // counts from 0, so this is the "Outlier Symbol" row. The call names no table, so it must stand
  // between Edit and Done.
  mClgSetRowHandle(4, 0, h[1]);
  Done(h[0], 1);
  // "Outlier Symbol" becomes Symbol with a further Outlier subcommand, whereas "Median Connect"
  // becomes plain Connect.
  EXPECT_EQ(mClgTableSubcommands(0), 0);
  EXPECT_EQ(mClgCommandText(2),
            ";\n  Symbol C3;\n    Outlier;\n    Type 2 1 7;\n  Connect;\n  Symbol");
  EXPECT_EQ(mClgTableBook().currentAttribute, h[1]);
  EXPECT_EQ(mClgTableBook().hActiveTable, 0u);
}

TEST_F(Subcommands, AnnotationColumnsWithTheirPartners) {
  ColumnSpec title{SSFC_TEXT, 0, -2, {}, 0, true, {}, "", " Title"};
  title.maxItems = 1;
  const ColumnSpec size{SSFC_VALUE, kColPairedNext, -2, {}, 0, true, {}, "", " Size"};
  const ColumnSpec colour{SSFC_VALUE, kColPairedPrevious, 0, {"Black", "Red"}, 0, true, {}, "", " Color"};
  const ColumnSpec font{SSFC_VALUE, kColAlwaysEmit, 0, {"Arial"}, 0, true, {}, "", " Font"};
  TableSpec spec = Growable({title, size, colour, font});
  spec.style = TT_ANNOTATION_ELEMENT;
  spec.order = {1, 2, 3, 4};
  // Quotes inside a title are doubled. Size and colour are left out when both are default, but
  // setting the size to 12 also brings out the default colour, as item 0. Font is written in every
  // case, with no value after it while its cell is default.
  struct Case {
    const char* name;
    std::vector<std::string> row;
    const char* text;
  } cases[] = {
      {"a title, the rest default", {"My \"plot\"", "", "", ""}, " Title \"My \"\"plot\"\"\" Font "},
      {"a size: its colour goes too", {"", "12", "", ""}, " Size 12 Color 0 Font "},
      {"a colour: an item number", {"", "4", "Red", ""}, " Size 4 Color 1 Font "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UINT4 h = Make({spec})[0];
    Rows(h, {c.row});
    EXPECT_EQ(mClgTableSubcommands(0), 0);
    EXPECT_EQ(mClgCommandText(2), c.text);
    Reset();
  }
}

TEST_F(Subcommands, ATableWithNoRowsEmitsNeitherTokenBox) {
  TableSpec spec = Growable({kVariables});
  spec.style = TT_GRAPH_VARIABLES;
  spec.tokenBefore = 7;  // boxes that do not exist: reaching them would be a fault
  spec.tokenAfter = 8;
  Make({spec});
  EXPECT_EQ(mClgTableSubcommands(0), 0);
  EXPECT_EQ(mClgCommandText(2), "");
  // A leading qualifier is dropped; a name without one comes back unchanged.
  EXPECT_EQ(mClgReducedElementName("IQRange Box"), "Box");
  EXPECT_EQ(mClgReducedElementName("Individual Symbol"), "Symbol");
  EXPECT_EQ(mClgReducedElementName("Lowess"), "Lowess");
}

}  // namespace
}  // namespace tablebook_test
