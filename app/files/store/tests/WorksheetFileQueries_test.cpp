// A native worksheet read without loading it: its description, and its columns
// delivered cell by cell as the data file library delivers a foreign file (names in
// row 0, at most 100 rows unless merging, date/time columns as date/time cells, the
// boxes about stored constants and matrices), through the program's exported reader
// and the conversion wrapper that keeps such a file away from the library.
#include "files/store/WorksheetFileQueries.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ProjectServices.h"
#include "files/store/TransferColumns.h"
#include "files/store/WorkSpace.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/WorkRecordStream.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/WorkVariableKinds.h"

namespace worksheet_file_queries_test {

using workrecord::PayloadWriter;

struct Cell {
  UINT4 row, col, type;
  std::string value;  // the text, or the number printed "%g"
  bool operator==(const Cell&) const = default;
};
std::vector<Cell> g_cells;
INT2 g_answer = 1;

INT2 Record(_DATATYPE* cell, MCALLERWORD) {
  char number[32];
  snprintf(number, sizeof number, "%g", cell->dValue);
  const bool text = cell->u4Type == DT_STRING;
  g_cells.push_back({cell->u4Row, cell->u4Col, cell->u4Type,
                     text ? cell->tValue : cell->u4Type == DT_DIMENSIONS ? "" : number});
  return g_answer;
}

// A worksheet file written record by record: header, size (C4 the highest column,
// 250 rows, constants up to K2 when asked), an optional description, then C1
// numeric (250 rows of 0.5 r, named Weight), C3 text ("a", "bb") and C4 date/time
// (two values). C2 has no record.
class WorksheetFile {
 public:
  WorksheetFile(bool constants, bool description) {
    char folder[MAX_PATH], name[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "wfq", 0, name);
    DeleteFileA(name);
    path_ = std::string(name) + ".QXW";
    const CompoundSaveResult saved = mSaveCompoundFile(path_, path_, [&](IStorage* storage) {
      wchar_t stream[] = L"Worksheet";
      IStream* s = nullptr;
      HRESULT status = storage->CreateStream(stream, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s);
      if (FAILED(status)) return static_cast<INT4>(status);
      const INT4 written = Write(s, constants, description);
      s->Release();
      return written;
    });
    EXPECT_EQ(saved.status, 0);
  }
  ~WorksheetFile() { DeleteFileA(path_.c_str()); }
  const char* path() const { return path_.c_str(); }

 private:
  static INT4 Write(IStream* s, bool constants, bool description) {
    PayloadWriter header;
    header.Int4(0);
    header.Bytes("QVX12   ", 8);
    header.Bytes("WIN     ", 8);
    header.Int4(0);
    PayloadWriter size;
    for (INT4 word : {4, 250, 1000, constants ? 2 : 0, 0}) size.Int4(word);
    INT4 status = workrecord::WriteRecord(s, WORK_RECORD_HEADER, header.bytes());
    if (status == 0) status = workrecord::WriteRecord(s, WORK_RECORD_SIZE, size.bytes());
    if (status == 0 && description) {
      PayloadWriter text;
      for (const char* t : {"Title", "Ann", "1996", "Survey of sales"}) text.Text(t);
      status = workrecord::WriteRecord(s, WORK_RECORD_DESCRIPTION, text.bytes());
    }
    WorkColumn weight(1, nullptr), town(3, nullptr), when(4, nullptr);
    std::vector<double> values(250);
    for (size_t r = 0; r < values.size(); ++r) values[r] = 0.5 * static_cast<double>(r + 1);
    weight.cmVarData.mSetNumericValues(250, 1, values.data(), MFALSE);
    weight.mSetVariableNameUnchecked("Weight", MFALSE);
    const char* texts[] = {"a", "bb"};
    town.cmVarData.mSetTextValues(2, 1, texts, 2, MFALSE);
    const double days[] = {35000, 35001.5};
    when.cmVarData.mSetNumericValues(2, 1, days, MFALSE);
    when.mSetVariableFormatKind(2);
    for (WorkColumn* c : {&weight, &town, &when})
      if (status == 0) status = c->mWriteRecord(s, nullptr);
    return status;
  }
  std::string path_;
};

struct Transfer {
  explicit Transfer(INT4 merge) {
    EFileRecords& r = mEFileRecords();
    r.preview = std::make_unique<_PREVIEWINFO>();
    r.preview->i4Merge = merge;
    g_cells.clear();
    g_answer = 1;
  }
  ~Transfer() {
    mFreeColumnEntries();
    mEFileRecords().preview.reset();
  }
};

TEST(WorksheetFileQueries, ColumnsArriveCellByCell) {
  WorksheetFile file(true, false);
  for (INT4 merge : {0, 1}) {
    SCOPED_TRACE(merge);
    Transfer transfer(merge);
    ASSERT_EQ(mAllocateColumnEntries(4), 1);
    mEFileRecords().preview->u4Cols = 4;
    _EFILEOPTIONS options{};
    qvxtest::PromptRecorder boxes;
    ASSERT_EQ(ReadQuorvexWKS(file.path(), Record, 7, &options, nullptr, 1), 1);
    const UINT4 rows = merge ? 250 : 100;
    std::vector<Cell> expected = {{rows + 1, 4, DT_DIMENSIONS, ""}, {0, 0, DT_STRING, "Weight"}};
    for (UINT4 r = 1; r <= rows; ++r) {
      char value[32];
      snprintf(value, sizeof value, "%g", 0.5 * r);
      expected.push_back({r, 0, DT_REAL, value});
    }
    expected.insert(expected.end(), {{0, 1, DT_STRING, ""},
                                     {0, 2, DT_STRING, ""},
                                     {1, 2, DT_STRING, "a"},
                                     {2, 2, DT_STRING, "bb"},
                                     {0, 3, DT_STRING, ""},
                                     {1, 3, DT_DATETIME, "35000"},
                                     {2, 3, DT_DATETIME, "35001.5"}});
    EXPECT_EQ(g_cells, expected);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, "Constants in worksheet ignored.");
    const UINT4 declared[] = {rows, 0, 2, 2};
    for (UINT4 c = 0; c < 4; ++c) {
      COLUMNINFO* entry = nullptr;
      ASSERT_EQ(mEFileGetColumnInfo(c, &entry), 1);
      EXPECT_EQ(entry->u4DeclaredLength, declared[c]) << c;
    }
    EXPECT_EQ(options.u4VarNames, 1u);
    EXPECT_EQ(options.u4NamesRowIndex, 0u);
    EXPECT_EQ(options.u4FirstRowIndex, 1u);
    EXPECT_EQ(options.u4DetectedFileType, FILE_QXW);
  }
}

TEST(WorksheetFileQueries, AStopAndAFileThatCannotBeOpenedGiveNothing) {
  WorksheetFile file(true, false);
  Transfer transfer(0);
  g_answer = 0;  // the dimensions cell is refused: nothing more is read
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(ReadQuorvexWKS(file.path(), Record, 0, nullptr, nullptr, 0), 0);
  EXPECT_EQ(g_cells.size(), 1u);
  EXPECT_EQ(boxes.count(), 0u);  // only the sizing pass tells of the constants
  EXPECT_EQ(ReadQuorvexWKS("no such file.QXW", Record, 0, nullptr, nullptr, 1), 0);
}

TEST(WorksheetFileQueries, TheDescriptionIsReadWhenThereIsOne) {
  WorksheetFile with(false, true), without(false, false);
  DESCRIPTIONINFO description{};
  ASSERT_EQ(mGetWKSDescription(with.path(), &description), 0);
  EXPECT_STREQ(description.tCreator, "Ann");
  EXPECT_STREQ(description.tDate, "1996");
  EXPECT_STREQ(description.tComment, "Survey of sales");
  delete[] description.tCreator;
  delete[] description.tDate;
  delete[] description.tComment;
  DESCRIPTIONINFO untouched{};
  EXPECT_EQ(mGetWKSDescription(without.path(), &untouched), 1);
  EXPECT_EQ(untouched.tCreator, nullptr);
  EXPECT_NE(mGetWKSDescription("no such file.QXW", &untouched), 0);
}

// The native file never reaches the library: the session's last error is cleared
// by the program, and the cells come from its own reader.
TEST(WorksheetFileQueries, TheConversionWrapperReadsANativeFileItself) {
  WorksheetFile file(false, false);
  Transfer transfer(1);
  mEFileRecords().open = std::make_unique<_EFILEOPTIONS>();
  const EFileLibraryScope library;
  ASSERT_TRUE(library.bound());
  auto* info = static_cast<EFILEINFO*>(mLock(mEFileSession()));
  info->i2LastError = EFERR_UNKNOWN;
  mUnlock(mEFileSession());
  ASSERT_EQ(EFileConvertFrom(nullptr, nullptr, nullptr, nullptr, mEFileSession(), nullptr, file.path(), Record, 0), 1);
  EXPECT_EQ(EFileGetLastError(mEFileSession()), 0);
  EXPECT_EQ(g_cells.size(), 1u + 1 + 250 + 1 + 3 + 3);
  EXPECT_EQ(mEFileRecords().open->u4DetectedFileType, FILE_QXW);
  mEFileRecords().open.reset();
}

INT2 TakeAll(_DATATYPE*, MCALLERWORD) { return 1; }

// Damaged worksheet files read cell by cell: bytes changed at random, and files cut
// short, end the reading with a result and never with a crash or a loop.
TEST(WorksheetFileQueries, DamagedFilesEndTheReading) {
  WorksheetFile file(true, true);
  std::ifstream in(file.path(), std::ios::binary);
  const std::vector<unsigned char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(good.empty());
  Transfer transfer(1);
  qvxtest::PromptRecorder boxes;
  std::mt19937 rng(59);
  for (int round = 0; round < 3000; ++round) {
    std::vector<unsigned char> bytes = good;
    if (round % 10 == 9) {
      bytes.resize(std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(rng));
    } else {
      const int changes = std::uniform_int_distribution<int>(1, 8)(rng);
      for (int k = 0; k < changes; ++k)
        bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(rng)] =
            static_cast<unsigned char>(std::uniform_int_distribution<int>(0, 255)(rng));
    }
    IStorage* storage = nullptr;
    if (FAILED(mOpenCompoundBytes(bytes, &storage))) continue;
    WorkRecordFinder finder;
    _EFILEOPTIONS options{};
    const INT4 read = mReadWorksheetCells(finder, storage, TakeAll, 0, &options, 0);
    EXPECT_TRUE(read == 0 || read == 1);
    storage->Release();
  }
}

class ExistingProject : public ProjectObject {
 public:
  bool exists() override { return true; }
};

// A compound file is a project when it has an "Index" stream, and only once the
// project object exists; the worksheet file and a text file never are.
TEST(WorksheetFileQueries, ProjectFilesAreKnownByTheirIndexStream) {
  char folder[MAX_PATH], name[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  GetTempFileNameA(folder, "prj", 0, name);  // an empty file: no compound file
  const std::string project = std::string(name) + ".QXJ";
  ASSERT_EQ(mSaveCompoundFile(project, project, [](IStorage* storage) {
              IStream* index = nullptr;
              const HRESULT made = storage->CreateStream(L"Index", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &index);
              if (index) index->Release();
              return static_cast<INT4>(made);
            }).status,
            0);
  WorksheetFile worksheet(false, false);
  WorkSpace* const installed = mGetWorkSpace();  // the program installs one at start-up
  mSetWorkSpace(nullptr);
  EXPECT_EQ(IsQuorvexWPJ(project.c_str()), 0);  // no project object yet
  mSetWorkSpace(installed);
  ExistingProject existing;
  ServiceOverride<ProjectObject> use(mProjectObject, mSetProjectObject, existing);
  EXPECT_EQ(IsQuorvexWPJ(project.c_str()), 4);
  EXPECT_EQ(IsQuorvexWPJ(worksheet.path()), 0);
  EXPECT_EQ(IsQuorvexWPJ(name), 0);
  EXPECT_EQ(IsQuorvexWPJ("no such file.QXJ"), 0);
  DeleteFileA(project.c_str());
  DeleteFileA(name);
}

}  // namespace worksheet_file_queries_test
