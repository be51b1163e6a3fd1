// The window-side steps of SAVE and RETRIEVE: the file names they build, the line
// a retrieve writes, a damaged file that must leave no half-read worksheet, and the
// description texts handed to the statistical side.
#include "files/ui/NativeWorksheetFiles.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "compute/VariableMoves.h"
#include "compute/tests/work_area_test_support.h"
#include "interp/SessionServices.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/DOEHolder.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorkVariable.h"

namespace {

FSTRING Field(std::string& text) { return {text.data(), static_cast<INT4>(text.size())}; }

class NativeWorksheetFilesTest : public worktest::WorkAreaTest {};

// A worksheet file name in the temporary folder that no file has.
std::string TempWorksheetName(const char* prefix) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  char path[MAX_PATH];
  GetTempFileNameA(folder, prefix, 0, path);
  DeleteFileA(path);
  return std::string(path) + ".QXW";
}

TEST_F(NativeWorksheetFilesTest, FileNamesGetTheDefaultNameAndExtension) {
  struct Case {
    std::string field;
    INT4 length;
    const char* built;  // "" when refused
  };
  const Case cases[] = {
      {"survey", 6, "survey.QXW"},
      {"survey    ", 10, "survey.QXW"},         // trailing blanks dropped
      {"surveyXYZ", 6, "survey.QXW"},           // only the first length characters count
      {"", 0, "QUORVEX.QXW"},                   // no name
      {"    ", 4, "QUORVEX.QXW"},               // only blanks
      {"data.v2\\survey", 14, "data.v2\\survey.QXW"},  // the only period lies in a folder
      {"survey.", 7, "survey."},                // a period at the end is an extension
      {"a.b.qxw", 7, "a.b.qxw"},
      {"a[1]", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    mSessionClearTranscript();
    std::string field = c.field;
    std::string built = "old";
    const INT4 session = 1;
    EXPECT_EQ(mFBuildFileName(Field(field), c.length, built, "QXW", session), static_cast<INT4>(strlen(c.built)));
    EXPECT_EQ(built, c.built);
    EXPECT_EQ(mSessionTranscript().size(), *c.built ? 0u : 2u);  // the two lines of the name check
  }
}

TEST_F(NativeWorksheetFilesTest, TheRetrieveLineNamesTheTimeOfSavingWhenThereIsOne) {
  // 1700049600 is 2023-11-15 12:00:00 UTC, a Wednesday: the same date in every time
  // zone within eleven hours of UTC.
  EXPECT_EQ(mRetrievedLine("a.QXW", 0, "English (United States)"), "Retrieving worksheet from file: a.QXW");
  EXPECT_EQ(mRetrievedLine("a.QXW", 1700049600, "English (United States)"),
            "Retrieving worksheet from file: a.QXW\nWorksheet was saved on Wed Nov 15 2023");
  const std::string other = mRetrievedLine("a.QXW", 1700049600, "Deutsch (Deutschland)");
  const std::string head = "Retrieving worksheet from file: a.QXW\nWorksheet was saved on ";
  ASSERT_GT(other.size(), head.size());
  EXPECT_EQ(other.substr(0, head.size()), head);
}

// Cuts the worksheet stream of the file short by `bytes`: the stream ends inside its
// last record.
void CutWorksheetStream(const std::string& name, ULONGLONG bytes) {
  const std::wstring wide(name.begin(), name.end());
  IStorage* storage = nullptr;
  ASSERT_EQ(StgOpenStorage(wide.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage), S_OK);
  IStream* stream = nullptr;
  ASSERT_EQ(storage->OpenStream(L"Worksheet", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stream), S_OK);
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  ULARGE_INTEGER shorter;
  shorter.QuadPart = stat.cbSize.QuadPart - bytes;
  EXPECT_EQ(stream->SetSize(shorter), S_OK);
  stream->Release();
  storage->Commit(STGC_DEFAULT);
  storage->Release();
}

TEST_F(NativeWorksheetFilesTest, ADamagedFileLeavesNoHalfReadWorksheet) {
  const std::string name = TempWorksheetName("qdm");
  Numbers(1, {1, 2, 3});
  Numbers(2, {4, 5, 6});
  // Settings read before the cut column: a design and a column width of their own.
  Worksheet* saved = mGetCurrentWorksheet();
  saved->designHolder.design.assign(kDOEDesignSize, 0);
  const INT4 width = saved->editorState.i4DefaultColWidth;
  saved->editorState.i4DefaultColWidth = width + 5;
  ASSERT_EQ(mSaveNativeWorksheet(name.c_str(), ""), 0);
  saved->editorState.i4DefaultColWidth = width;
  mDOEHolderFree(&saved->designHolder);
  // Cut the last column record short: the stream ends inside it.
  CutWorksheetStream(name, 5);
  // Another worksheet title, so that the retrieve is no reopen.
  mSetCurrentWorksheetTitle("Elsewhere");
  mSessionClearTranscript();
  qvxtest::PromptRecorder boxes;  // the add-data notice, answered OK
  std::string field = name;
  EXPECT_EQ(mFRetrieveNativeWorksheet(Field(field), static_cast<INT4>(field.size())), 1);
  EXPECT_EQ(mSessionTranscript().back(), "* ERROR * Error attempting to open or read worksheet file.");
  const Worksheet* target = mGetCurrentWorksheet();
  EXPECT_EQ(target->mCountColumnsInUse(), 0);
  // Nothing the records before the cut carried stays: not the file's title, its
  // design or its column width.
  EXPECT_STRNE(target->title, name.substr(name.find_last_of('\\') + 1).c_str());
  EXPECT_FALSE(target->designHolder.HasDesign());
  EXPECT_EQ(target->editorState.i4DefaultColWidth, width);
  DeleteFileA(name.c_str());
}

// A retrieve reads a numeric column's values straight into the work area, where
// they stand as a command's values do: the column grows and keeps its values
// through the removal of the column beside it and a pack, through a switch to another worksheet
// and back (written back into its own store and loaded again), and saves again. A
// retrieve that fails after it leaves an empty worksheet whose storage a pack gives
// back, and the work area serves the next column.
TEST_F(NativeWorksheetFilesTest, RetrievedValuesStandInTheWorkAreaAsACommandsDo) {
  WRKPK0(Work());
  const INT4 emptyTop = Work().top;
  const std::string first = TempWorksheetName("qwa");
  const std::string second = TempWorksheetName("qwb");
  Numbers(1, {1.5, worktest::kMissing, -2.25});
  Numbers(2, {10, 20, 30, 40});
  Texts(3, {"a", "bc"});
  ASSERT_EQ(mSaveNativeWorksheet(first.c_str(), ""), 0);
  MHWND original = mGetCurrentWorksheet()->handle;
  mSetCurrentWorksheetTitle("Elsewhere");  // so that the retrieve opens a worksheet
  qvxtest::PromptRecorder boxes;           // the add-data notices, answered OK
  std::string field = first;
  ASSERT_EQ(mFRetrieveNativeWorksheet(Field(field), static_cast<INT4>(field.size())), 1);
  const MHWND retrieved = mGetCurrentWorksheet()->handle;
  ASSERT_NE(retrieved, original);
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{1.5, worktest::kMissing, -2.25}));
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), 1);
  EXPECT_EQ(ColumnValues(2), (std::vector<double>{10, 20, 30, 40}));
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 2), 0);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 3), 2);

  const std::vector<double> grown{1.5, worktest::kMissing, -2.25, worktest::kMissing, 7};
  ASSERT_EQ(mSetColCellValue(1, 5, 7.0), MTRUE);
  mRemoveVariables(VT_COL, 2, 2);  // the text column becomes C2
  WRKPK0(Work());
  EXPECT_EQ(ColumnValues(1), grown);
  ASSERT_EQ(mCMakeWorksheetCurrent(original), MTRUE);
  ASSERT_EQ(mCMakeWorksheetCurrent(retrieved), MTRUE);
  EXPECT_EQ(ColumnValues(1), grown);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 2);
  EXPECT_EQ(mIsRCText(VT_COL, 2), MTRUE);

  ASSERT_EQ(mSaveNativeWorksheet(second.c_str(), ""), 0);
  mSetCurrentWorksheetTitle("Elsewhere too");
  field = second;
  ASSERT_EQ(mFRetrieveNativeWorksheet(Field(field), static_cast<INT4>(field.size())), 1);
  EXPECT_NE(mGetCurrentWorksheet()->handle, retrieved);
  EXPECT_EQ(ColumnValues(1), grown);
  EXPECT_EQ(mGetRCMissingCt(VT_COL, 1), 2);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 2), 2);
  EXPECT_EQ(mIsRCText(VT_COL, 2), MTRUE);
  EXPECT_EQ(mGetRCRowCt(VT_COL, 3), 0);

  // The same file, damaged, reopened into the worksheet that holds it.
  CutWorksheetStream(second, 5);
  boxes.Answer(IDYES);  // reopen
  mSessionClearTranscript();
  ASSERT_EQ(mFRetrieveNativeWorksheet(Field(field), static_cast<INT4>(field.size())), 1);
  EXPECT_EQ(mSessionTranscript().back(), "* ERROR * Error attempting to open or read worksheet file.");
  EXPECT_EQ(mGetCurrentWorksheet()->mCountColumnsInUse(), 0);
  WRKPK0(Work());
  EXPECT_EQ(Work().top, emptyTop);
  MakeColumn(1, {3, 4});
  EXPECT_EQ(ColumnValues(1), (std::vector<double>{3, 4}));
  DeleteFileA(first.c_str());
  DeleteFileA(second.c_str());
}

// The worksheet stream's chain of sectors damaged in the container's allocation
// table: cut after its first sector, or leading back to itself. The header record
// still reads, so the file is a worksheet file; the read fails part way and leaves
// no half-read worksheet. Each case on a fresh fixture: a retrieve may leave another
// worksheet current.
class DamagedContainerTest : public NativeWorksheetFilesTest, public testing::WithParamInterface<bool> {};

TEST_P(DamagedContainerTest, LeavesNoHalfReadWorksheet) {
  const bool cycle = GetParam();
  const std::string name = TempWorksheetName("qdc");
  auto word = [](const std::vector<unsigned char>& b, size_t at) {
    return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24);
  };
  Numbers(1, std::vector<double>(2000, 1.5));  // 16 000 bytes: sectors of their own
  ASSERT_EQ(mSaveNativeWorksheet(name.c_str(), ""), 0);
  std::vector<unsigned char> bytes;
  {
    FILE* file = std::fopen(name.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
  }
  // 4096-byte sectors; sector s lies at (s + 1) x 4096. The directory's second
  // entry is the stream (the root's only child).
  ASSERT_EQ(bytes[0x1E], 12);
  const size_t sector = 4096;
  const size_t entry = (word(bytes, 0x30) + 1) * sector + 128;
  ASSERT_EQ(bytes[entry], 'W');
  const uint32_t start = word(bytes, entry + 0x74);
  const size_t fatEntry = (word(bytes, 0x4C) + 1) * sector + 4 * start;
  const uint32_t damage = cycle ? start : 0xFFFFFFFEu;
  for (int i = 0; i < 4; ++i) bytes[fatEntry + static_cast<size_t>(i)] = static_cast<unsigned char>(damage >> (8 * i));
  {
    FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  mSetCurrentWorksheetTitle("Elsewhere");
  mSessionClearTranscript();
  qvxtest::PromptRecorder boxes;  // the add-data notice, answered OK
  std::string field = name;
  EXPECT_EQ(mFIsNativeWorksheetFile(Field(field), static_cast<INT4>(field.size())), 1);
  EXPECT_EQ(mFRetrieveNativeWorksheet(Field(field), static_cast<INT4>(field.size())), 1);
  EXPECT_EQ(mSessionTranscript().back(), "* ERROR * Error attempting to open or read worksheet file.");
  EXPECT_EQ(mGetCurrentWorksheet()->mCountColumnsInUse(), 0);
  DeleteFileA(name.c_str());
}

INSTANTIATE_TEST_SUITE_P(ChainCutOrCycle, DamagedContainerTest, testing::Values(false, true));

TEST_F(NativeWorksheetFilesTest, DescriptionTextsPassThroughBlankPaddedFields) {
  using Getter = void (*)(FSTRING, INT4&);
  using Setter = void (*)(FSTRING, const INT4&);
  struct Kind {
    Getter get;
    Setter set;
  };
  const Kind kinds[] = {{mFGetWorksheetCreator, mFSetWorksheetCreator},
                        {mFGetWorksheetDates, mFSetWorksheetDates},
                        {mFGetWorksheetComments, mFSetWorksheetComments}};
  for (const Kind& kind : kinds) {
    std::string given = "Survey 2024 and more";
    kind.set(Field(given), 11);  // "Survey 2024"
    std::string field(16, '#');
    INT4 length = -1;
    kind.get(Field(field), length);
    EXPECT_EQ(length, 11);
    EXPECT_EQ(field, "Survey 2024     ");
    std::string empty;
    kind.set(Field(empty), 0);
    std::string untouched = "keep";
    kind.get(Field(untouched), length);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(untouched, "keep");  // nothing copied for an empty text
    // A text longer than the field: the length says what the field holds.
    kind.set(Field(given), static_cast<INT4>(given.size()));
    std::string narrow(6, '#');
    kind.get(Field(narrow), length);
    EXPECT_EQ(length, 6);
    EXPECT_EQ(narrow, "Survey");
  }
}

}  // namespace

namespace {

// The bytes of the worksheet stream of the file.
std::vector<unsigned char> WorksheetStream(const std::string& name) {
  const std::wstring wide(name.begin(), name.end());
  std::vector<unsigned char> bytes;
  IStorage* storage = nullptr;
  if (StgOpenStorage(wide.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage) != S_OK) return bytes;
  IStream* stream = nullptr;
  if (storage->OpenStream(L"Worksheet", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream) == S_OK) {
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(read);
    stream->Release();
  }
  storage->Release();
  return bytes;
}

// A design record as a created 3-factor full factorial leaves it: kind 0, 3
// factors in 8 runs, seven terms with their codes, the version text.
DOEBlock FactorialDesignRecord() {
  DOEBlock record(kDOEDesignSize, 0);
  auto put = [&record](size_t at, const void* value, size_t size) { memcpy(record.data() + at, value, size); };
  for (UINT4 f = 0; f < 3; ++f) {
    const char name[] = {static_cast<char>('A' + f), 0};
    put(232 * f + 20, name, 2);
    const double low = -1, high = 1;
    put(232 * f + 56, &low, 8);
    put(232 * f + 144, &high, 8);
  }
  const UINT2 factors = 3, runs = 8, totalRuns = 8, blocks = 1;
  put(11628, &factors, 2);
  put(11630, &runs, 2);
  put(11632, &totalRuns, 2);
  put(11646, &blocks, 2);
  const INT4 terms = 7;
  const INT4 codes[] = {1, 2, 3, 12, 13, 23, 123};
  put(kDOEDesignTermCountAt, &terms, 4);
  put(11676, codes, sizeof codes);
  const double total = 1;
  put(12704, &total, 8);
  put(12848, "DOE_VERSION_2", 13);
  return record;
}


// A worksheet that holds a design with its term names, analysis settings, both
// fitted model lists and a plot's settings saves, retrieves and saves again to
// the same bytes.
TEST_F(NativeWorksheetFilesTest, DesignSurvivesSaveRetrieveSaveByteForByte) {
  const std::string first = TempWorksheetName("qda");
  const std::string second = TempWorksheetName("qdb");
  MakeColumn(1, {1, 2, 3, 4, 5, 6, 7, 8});
  MakeColumn(5, {-1, 1, -1, 1, -1, 1, -1, 1});
  DOEHolder& holder = mGetCurrentWorksheet()->designHolder;
  holder.design = FactorialDesignRecord();
  DOETermNames& names = *mDOEGetTermNames(holder);
  const char* const termNames[] = {"A", "B", "C", "AB", "AC", "BC", "ABC"};
  for (size_t i = 0; i < 7; ++i) strcpy(names[i].data(), termNames[i]);
  holder.analysis.assign(kDOEAnalysisSize, 0);
  holder.analysis[2192 + 6] = 0xB9;  // effects alpha 0.1's top bytes
  holder.analysis[2192 + 7] = 0x3F;
  for (size_t i = 0; i < 7; ++i) holder.analysis[2200 + 4 * i] = 1;  // every term in the model
  holder.factorialModels = std::make_unique<DOEStoredModelList>();
  DOEStoredModel model;
  model.responseColumn = 8;
  model.firstOption = 1;
  model.name = "C9";
  model.termWords = {1, 1, 0};
  model.texts = {"A", "B", "C", "AB"};
  holder.factorialModels->entries.push_back(model);
  holder.surfaceModels = std::make_unique<DOEStoredModelList>();
  holder.plots[0].assign(kDOEFactPlotSize, 0);
  holder.plots[0][4] = 'C';
  holder.plots[0][5] = '8';
  // A first save and retrieve settles what the file itself gives a worksheet (the
  // columns' data widths, worked out from their values when they are read).
  const std::string settle = TempWorksheetName("qdc");
  ASSERT_EQ(mSaveNativeWorksheet(settle.c_str(), ""), 0);
  mSetCurrentWorksheetTitle("Elsewhere");
  qvxtest::PromptRecorder boxes;
  std::string field = settle;
  ASSERT_EQ(mFRetrieveNativeWorksheet(Field(field), static_cast<INT4>(field.size())), 1);
  ASSERT_EQ(mSaveNativeWorksheet(first.c_str(), ""), 0);
  mSetCurrentWorksheetTitle("Elsewhere too");
  field = first;
  ASSERT_EQ(mFRetrieveNativeWorksheet(Field(field), static_cast<INT4>(field.size())), 1);
  const DOEHolder& read = mGetCurrentWorksheet()->designHolder;
  ASSERT_TRUE(read.HasDesign());
  ASSERT_TRUE(read.factorialModels);
  ASSERT_EQ(read.factorialModels->entries.size(), 1u);
  EXPECT_EQ(read.factorialModels->entries[0].texts, model.texts);
  ASSERT_EQ(mSaveNativeWorksheet(second.c_str(), ""), 0);
  const std::vector<unsigned char> a = WorksheetStream(first), b = WorksheetStream(second);
  ASSERT_FALSE(a.empty());
  // Every record but the header's time of saving and the description's title
  // (the retrieved worksheet is named after its file) is the same, byte for byte.
  const auto records = [](const std::vector<unsigned char>& bytes) {
    std::vector<std::vector<unsigned char>> kept;
    for (size_t at = 0; at + 12 <= bytes.size();) {
      UINT4 type = 0, length = 0;
      memcpy(&type, bytes.data() + at, 4);
      memcpy(&length, bytes.data() + at + 4, 4);
      if (length < 12 || at + length > bytes.size()) break;
      if (type != 1 && type != 6) kept.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
      at += length;
    }
    return kept;
  };
  const auto ra = records(a), rb = records(b);
  ASSERT_EQ(ra.size(), rb.size());
  size_t designRecords = 0;
  for (size_t i = 0; i < ra.size(); ++i) {
    UINT4 type = 0;
    memcpy(&type, ra[i].data(), 4);
    designRecords += type >= 8 && type <= 10 ? 1 : 0;
    const auto differs = std::mismatch(ra[i].begin(), ra[i].end(), rb[i].begin(), rb[i].end()).first - ra[i].begin();
    EXPECT_TRUE(ra[i] == rb[i]) << "record " << i << " of type " << type << " differs from byte " << differs;
  }
  EXPECT_EQ(designRecords, 3u);  // the design, its analysis with the model lists, the plot
  DeleteFileA(settle.c_str());
  DeleteFileA(first.c_str());
  DeleteFileA(second.c_str());
}

}  // namespace
