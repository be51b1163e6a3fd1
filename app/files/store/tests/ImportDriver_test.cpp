// The import callback and its steps: where merged columns go, the worksheet's room,
// columns past C1000, cells outside the file's extent, the first data row; then a
// text file imported whole (names, missing-value conversions, gaps, blank rows).
// Expected texts and places are the ones worked out by hand from the rules.
#include "files/store/ImportDriver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "compute/VariableLabels.h"
#include "compute/tests/work_area_test_support.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ImportColumns.h"
#include "files/store/ProjectServices.h"
#include "files/store/TransferColumns.h"
#include "files/store/TransferNames.h"
#include "files/store/tests/transfer_test_support.h"
#include "interp/RunTimeErrors.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/VariableRef.h"

namespace import_driver_test {

class ImportDriverTest : public transfertest::TransferRecordsTest {
 protected:
  static void Use(const std::vector<std::pair<INT4, INT4>>& ranges) {
    for (INT4 c = 1; c <= 1000; ++c) mEraseVariable(3, c);
    for (const auto& [first, last] : ranges)
      for (INT4 c = first; c <= last; ++c) MakeColumn(c, {1});
  }
  static _PREVIEWINFO& Preview() { return *mEFileRecords().preview; }
  static _DATATYPE Cell(UINT4 type, UINT4 row, UINT4 col) {
    _DATATYPE cell{};
    cell.u4Type = type;
    cell.u4Row = row;
    cell.u4Col = col;
    return cell;
  }
};

TEST_F(ImportDriverTest, MergedColumnsGoAfterTheUsedOnesOrIntoAGap) {
  struct Case {
    std::vector<std::pair<INT4, INT4>> used;
    UINT4 n;
    UINT4 after;
  } cases[] = {
      {{{1, 995}}, 10, 995},         // no gap: after the last (the block then overflows)
      {{{1, 3}, {10, 998}}, 5, 3},   // too few numbers above C998: the gap C4-C9
      {{{1, 3}, {10, 20}}, 5, 20},   // room enough above C20: the gap is not used
      {{}, 5, 0},                    // an empty worksheet: from C1
      {{{4, 6}}, 3, 6},              // numbers below the lowest used column are no gap
  };
  for (const Case& c : cases) {
    Use(c.used);
    EXPECT_EQ(mFindFreeColumnBlock(c.n), c.after) << c.n;
  }
}

TEST_F(ImportDriverTest, ABlockPastC1000OverwritesOnlyWhenTheUserAgrees) {
  Use({{1, 995}});
  Preview().u4Cols = 10;
  qvxtest::PromptRecorder boxes;
  boxes.Answer(IDNO);
  EXPECT_EQ(mPlaceMergedColumns(), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "Merged worksheet will overwrite existing\ncolumns C991 - C995.\n\nDo you want to continue?");
  EXPECT_EQ(boxes.last().style & MB_DEFBUTTON2, static_cast<UINT4>(MB_DEFBUTTON2));
  boxes.Answer(IDYES);
  EXPECT_EQ(mPlaceMergedColumns(), 1);
  EXPECT_EQ(Preview().u4MergeOffset, 990u);

  Use({{1, 991}});  // one column covered; a preview only says so
  Preview().i4Preview = 1;
  EXPECT_EQ(mPlaceMergedColumns(), 1);
  EXPECT_EQ(boxes.last().text, "Merged worksheet set to overwrite existing\ncolumn C991.");
  EXPECT_EQ(Preview().u4MergeOffset, 990u);
}

TEST_F(ImportDriverTest, TheWorksheetsRoomAndItsThousandColumns) {
  Preview().i4SizingPass = 1;
  qvxtest::PromptRecorder boxes;
  _DATATYPE big = Cell(DT_DIMENSIONS, 1000, 1200);
  EXPECT_EQ(mImportCellCallback(&big, 0), 0);
  ASSERT_EQ(boxes.count(), 1u);
  char expected[200];
  snprintf(expected, sizeof expected,
           "Worksheet has %d cells remaining and file requires 1200000 cells. Increase worksheet size and retry.",
           WRKSIZ(Work()) - 2000);
  EXPECT_EQ(boxes.last().text, expected);
  EXPECT_EQ(boxes.last().caption, "Convert File");
  EXPECT_TRUE(mImportCallbackState().ownMessage);

  mImportCallbackState() = ImportCallbackState{};
  _DATATYPE wide = Cell(DT_DIMENSIONS, 3, 1200);
  EXPECT_EQ(mImportCellCallback(&wide, 0), 1);
  EXPECT_EQ(boxes.last().text, "Maximum number of Quorvex columns is 1000.\nRemaining columns will be ignored.");
  EXPECT_EQ(Preview().u4Cols, 1000u);
  EXPECT_EQ(Preview().u4Rows, 3u);

  _DATATYPE first = Cell(DT_FIRSTCELL, 1, 0);
  EXPECT_EQ(mImportCellCallback(&first, 0), DT_FIRSTCELL_ACK);
  EXPECT_EQ(Preview().u4FirstDataRow, 1u);

  const size_t shown = boxes.count();
  _DATATYPE pastC1000 = Cell(DT_REAL, 1, 1100), below = Cell(DT_REAL, 7, 2), further = Cell(DT_STRING, 8, 0);
  EXPECT_EQ(mImportCellCallback(&pastC1000, 0), 1);  // dropped without a word
  EXPECT_EQ(boxes.count(), shown);
  EXPECT_EQ(mImportCellCallback(&below, 0), 1);
  EXPECT_EQ(mImportCellCallback(&further, 0), 1);
  ASSERT_EQ(boxes.count(), shown + 1);  // the note once in an import
  EXPECT_EQ(boxes.last().text, "Cells outside of expected range ignored.");

  Preview().i4Preview = 1;  // a preview acknowledges the first cell like any other
  Preview().u4FirstDataRow = 0xFFFFFFFFu;
  EXPECT_EQ(mImportCellCallback(&first, 0), 1);
  EXPECT_EQ(Preview().u4FirstDataRow, 0xFFFFFFFFu);
}

// The data pass never reaches past the extent its sizing pass made entries for,
// whatever its own dimensions cell says.
TEST_F(ImportDriverTest, TheDataPassKeepsWithinTheSizingPass) {
  Preview().i4SizingPass = 1;
  _DATATYPE sizing = Cell(DT_DIMENSIONS, 3, 2);
  ASSERT_EQ(mImportCellCallback(&sizing, 0), 1);
  Preview().i4SizingPass = 0;
  mImportCallbackState().dimensionsSeen = MFALSE;
  _DATATYPE data = Cell(DT_DIMENSIONS, 10, 50);
  ASSERT_EQ(mImportCellCallback(&data, 0), 1);
  EXPECT_EQ(Preview().u4Rows, 3u);
  EXPECT_EQ(Preview().u4Cols, 2u);
  _DATATYPE second = Cell(DT_DIMENSIONS, 10, 50);  // a second one in the pass is passed over
  EXPECT_EQ(mImportCellCallback(&second, 0), 1);
  EXPECT_EQ(Preview().u4Cols, 2u);
}

std::string ColumnName(INT4 c) {
  char name[40] = {};
  mGetRCNameBufC(3, c, 31, name, 2, FMT_LEFT);
  return name;
}

// Names from the names row, the two conversions of missing values, the missing
// cells the library does not send, and a row empty in every column removed.
TEST_F(ImportDriverTest, ATextFileBecomesNamedColumns) {
  char folder[MAX_PATH], name[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  GetTempFileNameA(folder, "imp", 0, name);
  DeleteFileA(name);
  const std::string file = std::string(name) + ".txt";
  const char* path = file.c_str();
  {
    std::ofstream out(path, std::ios::binary);
    out << "12.5\t3\tWeight\tWeight\t*total\tA#B\t   \tABCDEFGHIJKLMNOPQRSTUVWXYZabcde\tABCDEFGHIJKLMNOPQRSTUVWXYZabcde\n"
            "1\tx\t-99\t4\t5\t6\t7\t8\t9\n"
            "\t\t\t\t\t\t\t\t\n"
            "\t\t5\t\t\t\t\t\t\n"
            "2\ty\t-98\t4\t5\t6\t7\t8\t9\n";
  }
  const EFileLibraryScope library;
  ASSERT_TRUE(library.bound());
  _EFILEOPTIONS& o = *mEFileRecords().open;
  ASSERT_EQ(EFileGetOptionSettings(mEFileSession(), 0, &o, &Preview()), 1);
  o.u4IgnoreBlankRows = 1;
  o.u4NumMissingFromKind = 1;  // -99 read as missing
  o.dNumMissingFrom = -99;
  o.u4NumMissingToKind = 0;
  strcpy(o.tTextMissingFrom, "x");  // the text x reads "none"
  strcpy(o.tTextMissingTo, "none");
  qvxtest::PromptRecorder boxes;
  ASSERT_EQ(mEFileImport(path, 0), 1);
  ASSERT_EQ(mFinishImport(), 1);
  DeleteFileA(path);
  EXPECT_EQ(boxes.count(), 0u);

  const char* names[] = {"12.5", "3", "Weight", "Weight_0", "_total", "A_B", "",
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd0"};
  for (INT4 c = 1; c <= 9; ++c) EXPECT_EQ(ColumnName(c), names[c - 1]) << c;
  // The blank third line goes; the fourth keeps its gaps.
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, worktest::kMissing, 2}));
  EXPECT_EQ(ColumnValues(3), (std::vector<double>{worktest::kMissing, 5, -98}));
  EXPECT_EQ(mGetRCMissingCt(3, 1), 1);
  EXPECT_EQ(mGetRCMissingCt(3, 3), 1);
  char text[32];
  const char* texts[] = {"none", "", "y"};
  for (INT4 row = 1; row <= 3; ++row) {
    mGetColCellText(2, row, nullptr, text, sizeof text);
    EXPECT_STREQ(text, texts[row - 1]) << row;
  }
}

TEST_F(ImportDriverTest, NamesRowCellsAsNames) {
  _DATATYPE cell{};
  cell.u4Type = DT_REAL;
  const std::pair<double, const char*> numbers[] = {{12.5, "12.5"}, {3, "3"}, {3.5, "3.5"}, {-0.25, "-0.25"}};
  for (const auto& [value, name] : numbers) {
    cell.dValue = value;
    EXPECT_EQ(mCellToNameText(cell), name) << value;
  }
  cell.u4Type = DT_STRING;
  strcpy(cell.tValue, "A text of forty characters, much too long");
  EXPECT_EQ(mCellToNameText(cell), "A text of forty characters, muc");
}

// A project object whose worksheet item holds two named columns of two rows; it
// notes what each pass was given.
struct ProjectWithOneWorksheet : ProjectObject {
  struct Pass {
    std::string project, item;
    INT4 sizingPass;
    UINT4 ignoreBlankRows;  // of the open options the pass was given
    INT2 lastError;         // of the session record while the pass runs
  };
  std::vector<Pass> passes;
  INT4 answer = 1;
  INT4 readWorksheet(const char* project, const char* item, EFCELLPROC cells, _EFILEOPTIONS* options,
                     INT4 sizingPass) override {
    auto* info = static_cast<EFILEINFO*>(mLock(mEFileSession()));
    passes.push_back({project, item, sizingPass, options->u4IgnoreBlankRows, info->i2LastError});
    mUnlock(mEFileSession());
    options->u4VarNames = 1;
    options->u4NamesRowIndex = 0;
    options->u4NamesRowGiven = 1;
    options->u4FirstRowIndex = 1;
    options->u4FirstRowGiven = 1;
    _DATATYPE cell{};
    cell.u4Type = DT_DIMENSIONS;
    cell.u4Row = 3;
    cell.u4Col = 2;
    if (!cells(&cell, 0)) return 0;
    const char* names[] = {"Dose", "Resp"};
    for (UINT4 c = 0; c < 2; ++c) {
      cell = _DATATYPE{};
      cell.u4Type = DT_STRING;
      cell.u4Col = c;
      strcpy(cell.tValue, names[c]);
      if (!cells(&cell, 0)) return 0;
    }
    for (UINT4 r = 1; r < 3; ++r)
      for (UINT4 c = 0; c < 2; ++c) {
        cell = _DATATYPE{};
        cell.u4Type = DT_REAL;
        cell.u4Row = r;
        cell.u4Col = c;
        cell.dValue = 10.0 * c + r;
        if (!cells(&cell, 0)) return 0;
      }
    return answer;
  }
};

// A worksheet item of a project file comes in through the project object in two
// passes, each in the library's session with its last error cleared; the first
// import of a flow keeps the open options, later ones start again from them.
TEST_F(ImportDriverTest, AProjectWorksheetComesThroughTheProjectObject) {
  const EFileLibraryScope library;
  ASSERT_TRUE(library.bound());
  _EFILEOPTIONS& o = *mEFileRecords().open;
  ASSERT_EQ(EFileGetOptionSettings(mEFileSession(), 0, &o, &Preview()), 1);
  {
    auto* info = static_cast<EFILEINFO*>(mLock(mEFileSession()));
    info->i2LastError = EFERR_INVALID_RECORD;  // left by an earlier conversion
    mUnlock(mEFileSession());
  }
  ProjectWithOneWorksheet project;
  ServiceOverride use(mProjectObject, mSetProjectObject, project);
  qvxtest::PromptRecorder boxes;
  ASSERT_EQ(mImportProjectWorksheet("C:\\data\\study.QXJ", "Worksheet 2", 0), 1);
  ASSERT_EQ(mFinishImport(), 1);
  EXPECT_EQ(boxes.count(), 0u);
  ASSERT_EQ(project.passes.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(project.passes[i].project, "C:\\data\\study.QXJ");
    EXPECT_EQ(project.passes[i].item, "Worksheet 2");
    EXPECT_EQ(project.passes[i].sizingPass, i == 0 ? 1 : 0);
    EXPECT_EQ(project.passes[i].lastError, EFERR_NONE);
  }
  EXPECT_EQ(ColumnName(1), "Dose");
  EXPECT_EQ(ColumnName(2), "Resp");
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1, 2}));
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{11, 12}));
  EXPECT_EQ(mEFileRecords().copyTaken, MTRUE);

  // A second import starts from the options the first one kept.
  o.u4IgnoreBlankRows = 1;
  project.passes.clear();
  project.answer = 0;  // the reader fails: nothing to report, the session has no error
  EXPECT_EQ(mImportProjectWorksheet("C:\\data\\study.QXJ", "Worksheet 2", 0), 0);
  ASSERT_EQ(project.passes.size(), 1u);
  EXPECT_EQ(project.passes[0].ignoreBlankRows, 0u);
  EXPECT_EQ(mGetRunTimeErrorCount(), 0);
  mEFileRecords().copyTaken = MFALSE;
}

// Names typed in the preview: blanks dropped, the characters checked, a name another
// column of the file has refused, and for a merge one a variable of the worksheet
// has; a refused name leaves the column's name as it was.
TEST_F(ImportDriverTest, NamesTypedInThePreview) {
  worksheet_->mGetVariable(3, VT_CONST)->cmVarData.mSetNumericValue(1, 1, 2.0, MFALSE);
  worksheet_->mGetVariable(2, VT_MAT)->cmVarData.mSetNumericValues(1, 1, std::vector<double>{1}.data(), MFALSE);
  MakeColumn(7, {1});
  ASSERT_EQ(mSetRCNameChecked(VT_CONST, 3, "Rate"), MTRUE);
  ASSERT_EQ(mSetRCNameChecked(VT_MAT, 2, "Grid"), MTRUE);
  ASSERT_EQ(mSetRCNameChecked(VT_COL, 7, "Dose"), MTRUE);
  Preview().u4MergeOffset = 4;
  Preview().i4Preview = 1;
  Preview().u4Cols = 3;
  ASSERT_EQ(mAllocateColumnEntries(3), 1);
  mResetColumnEntry(0, DT_REAL, "Weight");
  mResetColumnEntry(1, DT_REAL, "Height");
  mResetColumnEntry(2, DT_REAL, nullptr);
  ASSERT_EQ(mEnterTransferName("Weight", 0), 1);
  ASSERT_EQ(mEnterTransferName("Height", 1), 1);

  struct Case {
    UINT4 index;
    const char* typed;
    INT4 merge;
    INT4 accepted;
    const char* name;  // the column's name afterwards
    INT4 clash;
    const char* box;  // "" for none
  };
  const Case cases[] = {
      {2, "  Age  ", 0, 1, "Age", 0, ""},
      {2, "*x", 0, 0, "Age", 0, "\"*x\" is not a valid column name."},
      {2, "A#B", 0, 0, "Age", 0, "\"#\" is not a valid character for a variable name."},
      {2, "it's", 0, 0, "Age", 0, "\"'\" is not a valid character for a variable name."},
      {2, "weight", 0, 0, "Age", 5, "\"weight\" is already used for Column 5."},
      {0, "WEIGHT", 0, 1, "WEIGHT", 0, ""},  // its own name, in other letters
      {1, "Size", 0, 1, "Size", 0, ""},
      {2, "Height", 0, 1, "Height", 0, ""},  // free once its column took another
      {2, "Age", 0, 1, "Age", 0, ""},
      {2, "rate", 1, 0, "Age", 3, "\"rate\" is already used for Constant 3."},
      {2, "Grid", 1, 0, "Age", 2, "\"Grid\" is already used for Matrix 2."},
      {2, "Dose", 1, 0, "Age", 7, "\"Dose\" is already used for Column 7."},
      {2, "Dose", 0, 1, "Dose", 0, ""},  // an open does not meet the worksheet's names
      {1, "   ", 0, 1, "", 0, ""},       // unnamed: Size is free again
      {0, "Size", 0, 1, "Size", 0, ""},
      {3, "Extra", 0, 0, "", 0, ""},  // no such column
  };
  for (const Case& c : cases) {
    qvxtest::PromptRecorder boxes;
    Preview().i4Merge = c.merge;
    char text[64];
    strcpy(text, c.typed);
    INT4 clash = -1;
    EXPECT_EQ(mValidatePreviewName(c.index, text, clash), c.accepted) << c.typed;
    EXPECT_EQ(clash, c.clash) << c.typed;
    COLUMNINFO* entry = nullptr;
    if (mEFileGetColumnInfo(c.index, &entry)) {
      EXPECT_STREQ(entry->tName, c.name) << c.typed;
    }
    EXPECT_EQ(boxes.count(), *c.box ? 1u : 0u) << c.typed;
    if (*c.box && boxes.count() == 1) {
      EXPECT_EQ(boxes.last().text, c.box);
      EXPECT_EQ(boxes.last().style & 0xF0u, static_cast<UINT4>(MB_ICONWARNING));
    }
  }
  UINT4 holder = 99;
  EXPECT_EQ(mFindTransferName("size", &holder), 1);
  EXPECT_EQ(holder, 0u);
  EXPECT_EQ(mFindTransferName("dose", &holder), 1);
  EXPECT_EQ(holder, 2u);
}

}  // namespace import_driver_test
