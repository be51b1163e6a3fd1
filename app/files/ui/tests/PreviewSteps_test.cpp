// The preview dialogs' steps over a transfer state the tests fill by hand: the
// column texts typed for target columns and their refusals (the texts are the
// program's own strings), names and column texts taken from the edits, the lines a
// column lists with and without heading rows, and the file names the Open dialog
// never treats as files or turns into full paths.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/store/DataFileLibrary.h"
#include "files/store/PreviewColumns.h"
#include "files/store/TransferBuffer.h"
#include "files/store/TransferColumns.h"
#include "files/store/TransferNames.h"
#include "files/store/tests/transfer_test_support.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/FilePreview.h"
#include "files/ui/PreviewSteps.h"
#include "qvxservice.h"
#include "test_support.h"

namespace preview_steps_test {

_DATATYPE Text(const char* text) {
  _DATATYPE cell{};
  cell.u4Type = DT_STRING;
  std::snprintf(cell.tValue, sizeof cell.tValue, "%s", text);
  return cell;
}

_DATATYPE Number(double v, UINT4 type = DT_REAL) {
  _DATATYPE cell{};
  cell.u4Type = type;
  cell.dValue = v;
  return cell;
}

class PreviewStepsTest : public transfertest::TransferRecordsTest {
 protected:
  // A preview of `columns` text columns of the rows given (row 0 the names row when
  // names are asked for), prepared as the dialog finds it.
  void Fill(const std::vector<std::vector<_DATATYPE>>& rows, UINT4 columns, bool names) {
    _EFILEOPTIONS& o = *mEFileRecords().open;
    o.u4VarNames = names ? 1 : 0;
    o.u4NamesRowIndex = 0;
    o.u4FirstRowIndex = names ? 1 : 0;
    _PREVIEWINFO& p = *mEFileRecords().preview;
    ASSERT_EQ(mAllocateCellBuffer(static_cast<UINT4>(rows.size()), columns), 1);
    ASSERT_EQ(mAllocateColumnEntries(columns), 1);
    p.u4Cols = columns;
    p.i4Preview = 1;
    for (UINT4 r = 0; r < rows.size(); ++r)
      for (UINT4 c = 0; c < columns && c < rows[r].size(); ++c) mPutBufferCell(rows[r][c], r, c);
    ASSERT_EQ(mPreparePreviewColumns(), 1);
  }
  static COLUMNINFO& Entry(UINT4 index) {
    COLUMNINFO* entry = nullptr;
    EXPECT_EQ(mEFileGetColumnInfo(index, &entry), 1);
    return *entry;
  }
  qvxtest::PromptRecorder prompts_;
};

// The column texts of the Part's edge cases: c12 with blanks around it names C12;
// C012, 12, D5 and C1001 are no columns; an empty text asks for one; a text that
// another column of the file already has names that column (1-based).
TEST_F(PreviewStepsTest, ColumnTextsNameWorksheetColumns) {
  Fill({{Text("a"), Text("b")}}, 2, false);  // labels C1 and C2 entered
  struct Case {
    UINT4 index;
    const char* typed;
    INT4 column;
    const char* message;
  };
  const Case cases[] = {
      {0, " c12 ", 11, nullptr},
      {0, "C1000", 999, nullptr},
      {0, "C012", -1, "\"C012\" is not a valid column."},
      {0, "12", -1, "\"12\" is not a valid column."},
      {0, "D5", -1, "\"D5\" is not a valid column."},
      {0, "C1001", -1, "\"C1001\" is not a valid column."},
      {0, "C", -1, "\"C\" is not a valid column."},
      {0, "   ", -1, "Please specify a column."},
      {0, "C2", -1, "\"C2\" is already used for Column 2."},
      {1, "C2", 1, nullptr},  // its own label
      {1, "c12", -1, "\"c12\" is already used for Column 1."},
      {0, "C7x", -1, "\"C7x\" is not a valid column."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prompts_.clear();
    EXPECT_EQ(mParseColumnLabel(c.index, c.typed, nullptr), c.column);
    if (c.message) {
      ASSERT_EQ(prompts_.count(), 1u);
      EXPECT_EQ(prompts_.last().text, c.message);
    } else {
      EXPECT_EQ(prompts_.count(), 0u);
    }
  }
  // A refused number never enters the table: C1001 is still free for nobody.
  EXPECT_EQ(mFindTransferLabel("C1001", nullptr), 0);
}

// Both columns set to C5: OK takes the first and refuses the second naming column 1;
// emptying a column text leaves that column out without a word.
TEST_F(PreviewStepsTest, OkRefusesATargetColumnUsedTwice) {
  Fill({{Text("x"), Text("y"), Text("z")}}, 3, false);
  mPreviewTakeLabel(0, " C5 ");
  mPreviewTakeLabel(1, "c5");
  mPreviewTakeLabel(2, "");
  EXPECT_EQ(Entry(2).u4WorksheetColumn, 0u);
  EXPECT_EQ(Entry(2).u4LabelEdited, 0u);
  const PreviewRefusal refused = mPreviewAccept(nullptr);
  EXPECT_EQ(refused.column, 1);
  EXPECT_FALSE(refused.name);
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "\"c5\" is already used for Column 1.");
  EXPECT_EQ(Entry(0).u4WorksheetColumn, 5u);
  EXPECT_EQ(Entry(0).u4LabelEdited, 0u);
  // Put right, OK passes and the second column goes to C6.
  mPreviewTakeLabel(1, "C6");
  prompts_.clear();
  EXPECT_EQ(mPreviewAccept(nullptr).column, -1);
  EXPECT_EQ(prompts_.count(), 0u);
  EXPECT_EQ(Entry(1).u4WorksheetColumn, 6u);
  EXPECT_EQ(Entry(2).u4WorksheetColumn, 0u);
}

// A name is taken only when it differs other than in case; a name another column
// has is refused at OK with that column's number, and the entry keeps the name the
// user typed for the field to be shown again.
TEST_F(PreviewStepsTest, NamesAreTakenAndCheckedAtOk) {
  Fill({{Text("Town"), Text("Sales")}, {Text("Ayr"), Text("b")}}, 2, true);
  mPreviewTakeName(0, "  TOWN ");
  EXPECT_EQ(Entry(0).u4NameEdited, 0u);  // the same name in other case
  mPreviewTakeName(1, " Town ");
  EXPECT_EQ(Entry(1).u4NameEdited, 1u);
  EXPECT_STREQ(Entry(1).tName, "Town");
  const PreviewRefusal refused = mPreviewAccept(nullptr);
  EXPECT_EQ(refused.column, 1);
  EXPECT_TRUE(refused.name);
  EXPECT_EQ(prompts_.count(), 1u);
  mPreviewTakeName(1, "Revenue");
  EXPECT_EQ(mPreviewAccept(nullptr).column, -1);
  UINT4 holder = 9;
  EXPECT_EQ(mFindTransferName("REVENUE", &holder), 1);
  EXPECT_EQ(holder, 1u);
  EXPECT_EQ(mFindTransferName("SALES", nullptr), 0);  // the old name left the table
}

// With the heading rows shown, the names row comes first and its row item is
// selectable as the names row; with data rows only, the list starts at the first
// data row and its number.
TEST_F(PreviewStepsTest, HeadingRowsAreListedUnlessDataRowsOnly) {
  Fill({{Text("Town")}, {Text("Ayr")}, {Text("Bath")}}, 1, true);
  _PREVIEWINFO& p = *mEFileRecords().preview;
  p.i4DataRowsOnly = 0;
  PreviewColumnLines lines = mPreviewColumnLines(0);
  EXPECT_EQ(lines.cells, (std::vector<std::string>{"Town", "Ayr", "Bath"}));
  EXPECT_EQ(lines.rows, (std::vector<std::string>{"  1", "  2", "  3"}));
  EXPECT_EQ(lines.selected, 1);
  EXPECT_EQ(mPreviewNamesRowLabel(), "  1");
  p.i4DataRowsOnly = 1;
  lines = mPreviewColumnLines(0);
  EXPECT_EQ(lines.cells, (std::vector<std::string>{"Ayr", "Bath"}));
  EXPECT_EQ(lines.rows, (std::vector<std::string>{"  2", "  3"}));
  EXPECT_EQ(lines.selected, 0);
}

// At most 100 data rows are listed; a native worksheet numbers its rows from the
// names row ("   ") and shows nothing past a column's declared length.
TEST_F(PreviewStepsTest, ListsStopAtAHundredRowsAndNativeColumnsAtTheirLength) {
  std::vector<std::vector<_DATATYPE>> rows(131, std::vector<_DATATYPE>{Text("v")});
  rows[0][0] = Text("Name");
  Fill(rows, 1, true);
  _PREVIEWINFO& p = *mEFileRecords().preview;
  p.i4DataRowsOnly = 1;
  EXPECT_EQ(mPreviewColumnLines(0).cells.size(), 100u);
  mEFileRecords().open->u4DetectedFileType = FILE_QXT;
  Entry(0).u4DeclaredLength = 2;
  p.i4DataRowsOnly = 0;
  const PreviewColumnLines lines = mPreviewColumnLines(0);
  ASSERT_GE(lines.cells.size(), 4u);
  EXPECT_EQ(lines.rows[0], "   ");
  EXPECT_EQ(lines.rows[1], "  1");
  EXPECT_EQ(lines.cells[2], "v");
  EXPECT_EQ(lines.cells[3], "");  // row 3 is past the declared 2
  EXPECT_EQ(mPreviewNamesRowLabel(), "   ");
  // Opened, a native worksheet's names, types and columns stay as they are; merged,
  // they can be edited.
  EXPECT_FALSE(mPreviewEditable());
  p.i4Merge = 1;
  EXPECT_TRUE(mPreviewEditable());
}

// The first date/time value of a column chooses how the column shows dates: times
// alone for 0.25 (6 in the morning), dates for the whole day 35000, both for 35000.5.
TEST_F(PreviewStepsTest, TheFirstDateTimeValueChoosesTheForm) {
  struct Case {
    double value;
    bool date, time;
  };
  for (const Case& c : {Case{0.25, false, true}, Case{35000, true, false}, Case{35000.5, true, true}}) {
    SCOPED_TRACE(c.value);
    const EFileLibraryScope library;
    ASSERT_TRUE(library.bound());
    Fill({{Number(c.value, DT_DATETIME)}}, 1, false);
    ASSERT_EQ(Entry(0).u4Type, DT_DATETIME);
    mEFileRecords().preview->i4DataRowsOnly = 1;
    const PreviewColumnLines lines = mPreviewColumnLines(0);
    ASSERT_EQ(lines.cells.size(), 1u);
    const std::string& shown = lines.cells[0];
    EXPECT_EQ(shown.find('/') != std::string::npos, c.date) << shown;
    EXPECT_EQ(shown.find(':') != std::string::npos, c.time) << shown;
    mFreeTransferState();
  }
}

// The preview dialog answered OK, its merge choice noted.
class AcceptingPreview final : public FileMenuDialogs {
 public:
  INT4 preview(MHWND, INT4 merge) override {
    ++shown;
    merged = merge;
    return 1;
  }
  int shown = 0;
  INT4 merged = -1;
};

// A file of 30 columns previewed for merging into a worksheet using C1 to C990:
// the merged columns would end past C1000, so the note names the 20 columns
// overwritten (C971 to C990) and they are placed from C971 on (offset 970). A
// second preview of the same file keeps the sized columns and shows no note.
TEST_F(PreviewStepsTest, AMergePastC1000OverwritesTheLastColumnsWithANote) {
  for (INT4 c = 1; c <= 990; ++c) MakeColumn(c, {1});
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "thirty columns.txt";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  for (int row = 0; row < 2; ++row)
    for (int c = 1; c <= 30; ++c) std::fprintf(file, "%d%c", row * 100 + c, c == 30 ? '\n' : '\t');
  std::fclose(file);
  mEFileRecords().open.reset();  // the library's own defaults
  AcceptingPreview dialogs;
  ServiceOverride<FileMenuDialogs> install(mFileMenuDialogs, mSetFileMenuDialogs, dialogs);
  EXPECT_EQ(mPreviewFile(nullptr, path, 1), 1);
  const _PREVIEWINFO& p = *mEFileRecords().preview;
  ASSERT_EQ(prompts_.count(), 1u);
  EXPECT_EQ(prompts_.last().text, "Merged worksheet set to overwrite existing\ncolumns C971 - C990.");
  EXPECT_EQ(p.u4MergeOffset, 970u);
  EXPECT_EQ(p.u4Cols, 30u);
  EXPECT_STREQ(Entry(0).tLabel, "C971");
  EXPECT_STREQ(Entry(29).tLabel, "C1000");
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_EQ(dialogs.merged, 1);
  EXPECT_EQ(p.i4Sized, 1);
  std::string upper = path;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(p.tSizedFile, upper);
  EXPECT_TRUE(mPreviewHolds(path));

  prompts_.clear();
  EXPECT_EQ(mPreviewFile(nullptr, path, 1), 1);
  EXPECT_EQ(prompts_.count(), 0u);
  EXPECT_EQ(dialogs.shown, 2);
  std::remove(path.c_str());
}

TEST(OpenDialogNames, DeviceNamesAreNeverFiles) {
  for (const char* device : {"CON", "con", "LPT1", "lpt2", "Nul", "KBD", "COM1", "AUX", "PRN", "SCN", "LST"})
    EXPECT_EQ(mIsDeviceName(device), 1) << device;
  for (const char* name : {"", "LPT3", "CON.TXT", "CONSOLE", "data", "COM"})
    EXPECT_EQ(mIsDeviceName(name), 0) << name;
}

TEST(OpenDialogNames, TypedNamesBecomeFullPaths) {
  struct Case {
    const char* name;
    const char* folder;
    const char* full;
  };
  const Case cases[] = {
      {"C:\\data\\a.txt", "D:\\work", "C:\\data\\a.txt"},
      {"E:a.txt", "E:\\here", "E:\\here\\a.txt"},
      {"\\top\\a.txt", "D:\\work", "D:\\top\\a.txt"},
      {"a.txt", "D:\\work", "D:\\work\\a.txt"},
      {"sub\\a b.txt", "D:", "D:\\sub\\a b.txt"},  // the root, its backslash let go
  };
  for (const Case& c : cases) EXPECT_EQ(mDialogFullPath(c.name, c.folder), c.full) << c.name;
}

// A text file is no kind of the program's own and has no description.
TEST(OpenDialogNames, AForeignFileHasNoKindNorDescription) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "kind_test.txt";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("1 2\n3 4\n", file);
  std::fclose(file);
  EXPECT_EQ(mFileKind(path.c_str()), 0);
  EXPECT_EQ(mFileHasDescription(path.c_str(), 0), 0);
  std::remove(path.c_str());
}

}  // namespace preview_steps_test
