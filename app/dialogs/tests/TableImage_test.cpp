// The stored image of the table book: an image laid out by hand read back, a book
// saved and restored through the bytes of a file (saved sub-dialog values included),
// an attribute table whose values no longer fit dropped with its row back to "Graph",
// no image without tables, and damaged images refused whole.
#include "dialogs/TableImage.h"

#include <fstream>

#include "dialogs/DialogResetServices.h"
#include "dialogs/GroupLabels.h"
#include "dialogs/TableEdits.h"
#include "dialogs/TableFiles.h"
#include "dialogs/tests/table_test_support.h"

namespace tablebook_test {
namespace {

const ColumnSpec kImageVariable{SSFC_VARIABLE, 0, -2, {}, 0, true};
const ColumnSpec kImageElement{SSFC_LIST, kColElement, -2, {"Symbol", "Connect"}, 0, false, {3, 3}};
const ColumnSpec kImageForEach{SSFC_LIST, kColForEach, -2, {"Graph", "Group", "Point"}, 0, false};
const ColumnSpec kType{SSFC_VALUES, 0, 0, {"Dot", "Circle", "Square"}, 0, true};

class Image : public Tables {
 protected:
  // Graph variables (box 0), a data display (box 1) and a symbol attribute table
  // (box 2) for each graph of the display's first row, with saved sub-dialog values.
  // With a grouping column the row is for each "Group" of it instead.
  void BuildBook(const std::vector<std::string>& types, UINT2 grouping = 0) {
    TableSpec variables = Growable({kImageVariable});
    variables.style = TT_GRAPH_VARIABLES;
    TableSpec display = Growable({kImageElement, kImageForEach, kImageVariable});
    display.style = TT_DATA_DISPLAY;
    const std::vector<UINT4> h = Create({variables, display, FixedTable({kType})});
    Edit(h[0]);
    Set(1, "C1", 1);
    Done(h[0], 1);
    Edit(h[1]);
    Set(1, "Symbol", 1);
    Set(2, grouping != 0 ? "Group" : "Graph", 1);
    if (grouping != 0) Set(3, "C" + std::to_string(grouping), 1);
    Set(1, "Connect", 2);
    mClgSetRowHandle(4, 0, h[2]);
    Done(h[1], 1);
    ClgTable& a = *mClgTableRecord(h[2]);
    a.columns[0].i2Storage = STORE_GRAPHNUMBERS;
    UINT4 groups = 0;
    if (grouping != 0 && mClgTakeGroupLabels(a.columns[0], {grouping}, groups)) a.u4RowCt = a.columns[0].u4RowCt = groups;
    a.columns[1].i2Storage = STORE_CYCLE;
    a.columns[1].cells = types;
    a.columns[1].u4RowCt = a.u4RowCt;
    a.columns[1].changed = true;
    // Two saved values: a check box set, and an edit box holding "abc".
    const std::vector<uint8_t> block = {0, 0, 1, 0, 0, 0, 'a', 'b', 'c', 0};
    mClgTakeTableStatus(h[2], block, 40, 2, 3);
  }
  static void Empty() {
    mClgFreeAllTables();
    mClgTableBook() = ClgTableBook{};
  }
  static UINT4 Handle(UINT4 hDisplay, INT4 row) {
    const ClgTable& d = *mClgTableRecord(hDisplay);
    const ClgTableColumn& c = d.columns.back();
    return static_cast<size_t>(row) < c.handles.size() ? c.handles[static_cast<size_t>(row)] : 0;
  }
};

TEST_F(Image, AnImageLaidOutByHandIsReadBack) {
  TableSpec spec = Growable({kText});
  Create({spec});
  Empty();
  // N, T, C, graphs, points, flag, K; the directory (record 9, box 0); the table
  // record at 9: rows 1, no saved values, 2 columns, time scale 0 0, parent 0, and
  // its column records at 17 (row numbers) and 20 (one value at text offset 0).
  ClgTableImage image;
  image.integers = {24, 4, 1, 0, -1, 0, 0, 9, 0, 1, -1, 2, 0, 0, 0, 17, 20, 6, 100, 0, 4, 1, 1, 0};
  image.texts = {'a', 'b', 'c', '\0'};
  ASSERT_TRUE(mClgRestoreTables(clg::RecordView(record_), image));
  ASSERT_EQ(mClgTableBook().list.size(), 1u);
  const ClgTable& t = *mClgTableRecord(mClgTableBook().list[0].hTable);
  EXPECT_EQ(t.u4RowCt, 1u);
  EXPECT_EQ(mClgCellTextOf(t, 1, 1), "abc");
  EXPECT_EQ(mClgCellTextOf(t, 1, 2), "");
  EXPECT_TRUE(t.columns[1].changed);
  Empty();

  // The same text without its terminator is refused, and the book stays empty.
  image.texts = {'a', 'b', 'c', 'd'};
  EXPECT_FALSE(mClgRestoreTables(clg::RecordView(record_), image));
  EXPECT_TRUE(mClgTableBook().list.empty());
}

TEST_F(Image, ABookComesBackThroughTheBytesOfAFile) {
  BuildBook({"Circle", "Square"});
  ClgTableImage saved;
  ASSERT_TRUE(mClgSaveTables(saved));
  EXPECT_EQ(saved.integers[0], static_cast<INT4>(saved.integers.size()));
  EXPECT_EQ(saved.integers[1], static_cast<INT4>(saved.texts.size()));
  EXPECT_EQ(saved.integers[2], 3);
  const std::vector<uint8_t> bytes = mClgImageBytes(saved);
  EXPECT_EQ(bytes.size(), saved.integers.size() * 4 + saved.texts.size());
  Empty();

  ClgTableImage read;
  ASSERT_TRUE(mClgImageFromBytes(bytes, read));
  ASSERT_TRUE(mClgRestoreTables(clg::RecordView(record_), read));
  const ClgTableBook& book = mClgTableBook();
  ASSERT_EQ(book.list.size(), 3u);
  EXPECT_EQ(book.graphCount, 1);
  EXPECT_EQ(book.pointCount, 3);
  const ClgTable& variables = *mClgTableRecord(book.graphVariables);
  EXPECT_EQ(mClgCellTextOf(variables, 1, 1), "C1");
  const ClgTable& display = *mClgTableRecord(book.dataDisplay);
  EXPECT_EQ(display.u4RowCt, 2u);
  EXPECT_EQ(mClgCellTextOf(display, 1, 2), "Connect");
  const UINT4 hAttributes = Handle(book.dataDisplay, 0);
  ASSERT_EQ(hAttributes, book.list[2].hTable);
  EXPECT_EQ(Handle(book.dataDisplay, 1), 0u);
  const ClgTable& a = *mClgTableRecord(hAttributes);
  EXPECT_EQ(a.columns[0].i2Storage, STORE_GRAPHNUMBERS);
  EXPECT_EQ(mClgCellTextOf(a, 1, 3), "Circle");
  EXPECT_TRUE(a.columns[1].changed);
  mClgSelectTable(hAttributes, 1);
  EXPECT_EQ(mClgStatusValue(40), 1);
  std::string text;
  EXPECT_EQ(mClgStatusText(41, text), 3);
  EXPECT_EQ(text, "abc");
  mClgSelectTable(hAttributes, 0);
}

TEST_F(Image, AnAttributeTableWhoseValuesNoLongerFitIsDropped) {
  // C9 does not exist: a cycle value naming a column deleted since the dialog closed.
  BuildBook({"Circle", "C9"});
  ClgTableImage saved;
  ASSERT_TRUE(mClgSaveTables(saved));
  Empty();
  ASSERT_TRUE(mClgRestoreTables(clg::RecordView(record_), saved));
  const ClgTableBook& book = mClgTableBook();
  EXPECT_EQ(book.list.size(), 2u);
  const ClgTable& display = *mClgTableRecord(book.dataDisplay);
  EXPECT_EQ(Handle(book.dataDisplay, 0), 0u);
  EXPECT_EQ(mClgCellTextOf(display, 2, 1), "Graph");
  EXPECT_EQ(mClgCellTextOf(display, 3, 1), "");
  EXPECT_EQ(book.hActiveTable, 0u);
}

// A symbol table for each group of C5 is kept while C5 has as many distinct values,
// with its labels listed again; after a change of C5 it is dropped and its row reads
// "Graph" with no grouping variables.
TEST_F(Image, AGroupTableIsKeptWhileItsGroupsStayTheSame) {
  MakeColumn(5, {3, 1, 3, 2});
  BuildBook({"Circle", "Square"}, 5);
  const ClgTableBook& book = mClgTableBook();
  ASSERT_EQ(mClgTableRecord(Handle(book.dataDisplay, 0))->u4RowCt, 3u);
  ClgTableImage saved;
  ASSERT_TRUE(mClgSaveTables(saved));
  Empty();

  MakeColumn(5, {30, 10, 20, 10});  // other values, still three of them
  ASSERT_TRUE(mClgRestoreTables(clg::RecordView(record_), saved));
  const UINT4 kept = Handle(book.dataDisplay, 0);
  ASSERT_NE(kept, 0u);
  const ClgTable& restored = *mClgTableRecord(kept);
  EXPECT_EQ(restored.columns[0].i2Storage, STORE_GROUPLABELS);
  ASSERT_EQ(restored.columns[0].groupLabels.size(), 1u);
  EXPECT_EQ(restored.columns[0].groupLabels[0].labels, (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(mClgCellTextOf(restored, 1, 2), "Square");
  Empty();

  MakeColumn(5, {1, 2, 3, 4});  // four groups now
  ASSERT_TRUE(mClgRestoreTables(clg::RecordView(record_), saved));
  EXPECT_EQ(book.list.size(), 2u);
  EXPECT_EQ(Handle(book.dataDisplay, 0), 0u);
  const ClgTable& display = *mClgTableRecord(book.dataDisplay);
  EXPECT_EQ(mClgCellTextOf(display, 2, 1), "Graph");
  EXPECT_EQ(mClgCellTextOf(display, 3, 1), "");
}

TEST_F(Image, NoTablesNoImage) {
  ClgTableImage image;
  image.integers = {1, 2, 3};
  EXPECT_FALSE(mClgSaveTables(image));
  EXPECT_TRUE(image.integers.empty());
  EXPECT_TRUE(image.texts.empty());
}

TEST_F(Image, DamagedImagesAreRefusedWhole) {
  BuildBook({"Circle", "Square"});
  ClgTableImage good;
  ASSERT_TRUE(mClgSaveTables(good));
  Empty();
  const INT4 directory = 7;  // no count boxes
  const INT4 firstRecord = good.integers[directory];
  struct Case {
    const char* name;
    INT4 index, value;
  } cases[] = {
      {"a count that is not the image's", 0, good.integers[0] + 1},
      {"text bytes that are not the image's", 1, good.integers[1] - 1},
      {"more tables than the image holds", 2, 1000},
      {"a negative table count", 2, -1},
      {"a box that is no table box", directory + 1, 99},
      {"a record beyond the integers", directory, 100000},
      {"a column count that is not the table's", firstRecord + 2, 7},
      {"a column record beyond the integers", firstRecord + 6 + 1, -5},
      {"rows beyond reason", firstRecord, 1 << 30},
      {"a parent row beyond reason", firstRecord + 5, 1 << 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClgTableImage bad = good;
    bad.integers[static_cast<size_t>(c.index)] = c.value;
    EXPECT_FALSE(mClgRestoreTables(clg::RecordView(record_), bad));
    EXPECT_TRUE(mClgTableBook().list.empty());
    Empty();
  }
  // Bytes that do not make a whole image.
  std::vector<uint8_t> bytes = mClgImageBytes(good);
  ClgTableImage read;
  EXPECT_FALSE(mClgImageFromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), read));
  EXPECT_FALSE(mClgImageFromBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), read));
  bytes[0] = 0xFF;
  EXPECT_FALSE(mClgImageFromBytes(bytes, read));
  // The good image still restores after all that.
  EXPECT_TRUE(mClgRestoreTables(clg::RecordView(record_), good));
}

bool FileExists(const std::string& name) { return std::ifstream(name).good(); }

// The file of a dialog id: written while the dialog has tables, read back at its next
// opening, deleted when it has none, refused when damaged, and all deleted at the end.
TEST_F(Image, EachDialogKeepsItsTablesInAFileOfItsOwn) {
  BuildBook({"Circle", "Square"});
  mClgStoreDialogTables(5);
  ClgTableFiles& files = mClgTableFiles();
  ASSERT_EQ(files.numbers.size(), 400u);
  UINT2 number = files.numbers[5];
  ASSERT_NE(number, 0);
  const std::string name = mClgTableFileName(number);
  EXPECT_NE(name.find("qvx"), std::string::npos);
  EXPECT_TRUE(FileExists(name));
  Empty();
  mClgLoadDialogTables(5, clg::RecordView(record_));
  EXPECT_EQ(mClgTableBook().list.size(), 3u);
  EXPECT_EQ(mClgTableBook().graphCount, 1);
  Empty();

  // No tables: the file goes.
  mClgStoreDialogTables(5);
  EXPECT_EQ(files.numbers[5], 0);
  EXPECT_FALSE(FileExists(name));

  // A damaged file gives the dialog's default tables (none here) and no crash.
  BuildBook({"Circle"});
  mClgStoreDialogTables(6);
  number = files.numbers[6];
  const std::string six = mClgTableFileName(number);
  std::ofstream(six, std::ios::binary | std::ios::trunc) << "garbage that is no image";
  Empty();
  mClgLoadDialogTables(6, clg::RecordView(record_));
  EXPECT_TRUE(mClgTableBook().list.empty());

  mClgDeleteTableTempFiles();
  EXPECT_FALSE(FileExists(six));
  EXPECT_TRUE(files.numbers.empty());
  dialogtest::Boxes().clear();
}

}  // namespace
}  // namespace tablebook_test
