// A worksheet written into a compound file and read back: every kind of variable
// with its attributes, the description, the order of the records, saving again
// over a file, DDE link records, storage failures, and values a command left in
// the work area.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compute/WindowServices.h"
#include "compute/tests/work_area_test_support.h"
#include "worksheet/WorksheetLinks.h"
#include "qvxservice.h"
#include "interp/SessionServices.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_storage_test_support.h"
#include "worksheet/tests/worksheet_test_support.h"
#include "missing_test_support.h"

namespace {

// The file opened with the system's storage, asked whether it holds a worksheet.
MBOOL IsWorksheetFile(const char* path) {
  const std::string text(path);
  IStorage* storage = nullptr;
  if (FAILED(StgOpenStorage(std::wstring(text.begin(), text.end()).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                            nullptr, 0, &storage)))
    return MFALSE;
  const MBOOL valid = mIsWorksheetStorage(storage);
  storage->Release();
  return valid;
}

using storetest::Com;
using storetest::Listing;
using storetest::LoadFromFile;
using storetest::RecordTypes;
using storetest::SaveToFile;
using storetest::TempFile;

using qvxtest::kMissing;

class WorksheetStorageTest : public storetest::StorageTest {
 protected:

  static WorkVariable* Named(Worksheet* worksheet, INT4 number, INT4 kind, const char* name) {
    WorkVariable* variable = worksheet->mGetVariable(number, kind);
    variable->mSetVariableNameUnchecked(name, MFALSE);
    return variable;
  }

  // Numeric C1, text C2, date/time C4, stored constants K2 (number) and K3 (text),
  // a 2 x 3 matrix M1, with names, descriptions, formats, legal values and value
  // orders, and the worksheet's description texts and title.
  static void FillSample(Worksheet* worksheet) {
    WorkVariable* c1 = Named(worksheet, 1, VT_COL, "Height");
    const double heights[] = {162.5, kMissing, 171.25, 158.0};
    c1->cmVarData.mSetNumericValues(4, 1, heights, MFALSE);
    c1->mSetVariableDescription("Standing height in cm", MFALSE);
    c1->mSetVariableFormatKind(FORMAT_NUMERIC);
    WorkFormat* format = c1->mGetVariableFormat();
    format->mSetNumericStyle(NUMERIC_EXPONENTIAL);
    format->mSetDecimals(2);
    format->mSetDigits(3);
    format->mSetFormatWidth(9);
    format->mSetFormatAttrC(MTRUE);
    const double legal[] = {171.25, 158.0, 162.5};
    c1->cmVarData.mSetLegalNumbers(legal, 3, MFALSE);
    const double order[] = {171.25, 158.0};
    c1->cmVarData.mSetNumberOrder(order, 2, MFALSE);

    WorkVariable* c2 = Named(worksheet, 2, VT_COL, "Label");
    const char* labels[] = {"alpha", "", "gamma ray"};
    c2->cmVarData.mSetTextValues(3, 1, labels, 9, MFALSE);
    c2->mSetVariableFormatKind(FORMAT_TEXT);
    c2->mGetVariableFormat()->mSetFormatAutomatic(MTRUE);
    c2->mGetVariableFormat()->mSetFormatAttrE(12);
    const char* legalTexts[] = {"gamma ray", "alpha"};
    c2->cmVarData.mSetLegalTexts(legalTexts, 2, MFALSE);
    const char* textOrder[] = {"gamma ray", "", "alpha"};
    c2->cmVarData.mSetTextOrder(textOrder, 3, MFALSE);

    WorkVariable* c4 = Named(worksheet, 4, VT_COL, "When");
    const double times[] = {36526.5, 45000.25};  // noon on 1 January 2000; 15 March 2023, 6:00
    c4->cmVarData.mSetNumericValues(2, 1, times, MFALSE);
    c4->mSetVariableFormatKind(FORMAT_TIME);
    const TimeFormatRecord packed = {{0x00010203u, 0x002F2F2Du, 0x003A0000u}};
    c4->mGetVariableFormat()->mSetPackedTimeFormat(&packed);
    c4->mGetVariableFormat()->mSetFormatAttrD(MTRUE);
    c4->cmVarData.orderKind = 1;  // the order of the worksheet, which keeps no map

    WorkVariable* k2 = Named(worksheet, 2, VT_CONST, "Rate");
    k2->cmVarData.mSetNumericValue(1, 1, 7.25, MFALSE);
    worksheet->mGetVariable(3, VT_CONST)->cmVarData.mSetTextValue(1, 1, "per cent", MFALSE);

    WorkVariable* m1 = Named(worksheet, 1, VT_MAT, "Coeffs");
    const double coefficients[] = {0.5, 1.0, 1.5, 2.0, 2.5, 3.0};
    m1->cmVarData.mSetNumericValues(2, 3, coefficients, MFALSE);
    m1->mSetVariableDescription("Fitted", MFALSE);

    worksheet->mSetWorksheetCreator("Ann");
    worksheet->mSetWorksheetDates("Created 1 May");
    worksheet->mSetWorksheetComments("Two lines\r\nof comment");
    worksheet->mSetWorksheetTitle("Survey");
  }

  static std::string Text(Worksheet* worksheet, INT4 kind, INT4 number, INT4 row) {
    char text[100];
    worksheet->mFindVariable(number, kind)->cmVarData.mGetTextValue(row, 1, text, sizeof text);
    return text;
  }
};

TEST_F(WorksheetStorageTest, AWorksheetReadsBackAsItWasWritten) {
  Worksheet* original = Open();
  FillSample(original);
  TempFile file;
  ASSERT_EQ(SaveToFile(original, file), 0);
  const std::string written = Listing(original);
  original->mSetWorksheetTitle("Elsewhere");  // leaves the title free for the copy

  Worksheet* copy = Open();
  ASSERT_EQ(LoadFromFile(copy, file), 0);
  EXPECT_EQ(Listing(copy), written);
  // A few values as given above, to be sure the listing holds them.
  EXPECT_EQ(copy->mFindVariable(1, VT_COL)->cmVarData.mGetNumericValue(3, 1), 171.25);
  EXPECT_EQ(copy->mFindVariable(1, VT_COL)->cmVarData.mCountMissing(MFALSE), 1);
  EXPECT_EQ(Text(copy, VT_COL, 2, 3), "gamma ray");
  EXPECT_EQ(Text(copy, VT_CONST, 3, 1), "per cent");
  EXPECT_EQ(copy->mFindVariable(2, VT_CONST)->cmVarData.mGetNumericValue(1, 1), 7.25);
  EXPECT_EQ(copy->mFindVariable(1, VT_MAT)->cmVarData.mGetNumericValue(2, 3), 3.0);
  EXPECT_EQ(copy->mFindVariable(2, VT_COL)->cmVarData.mGetTextOrderRank(" "), 2.0);
  EXPECT_EQ(copy->mFindVariable(3, VT_COL), nullptr);
  EXPECT_STREQ(copy->mGetWorksheetCreator(), "Ann");
  EXPECT_STREQ(copy->mGetWorksheetDates(), "Created 1 May");
  EXPECT_STREQ(copy->mGetWorksheetComments(), "Two lines\r\nof comment");
  EXPECT_STREQ(copy->title, "Survey");
  EXPECT_NE(copy->timeSaved, 0);
  EXPECT_TRUE(mSessionTranscript().empty());

  // Header, size, description, data editor, then the columns, stored constants and
  // matrices.
  EXPECT_EQ(RecordTypes(file), (std::vector<INT4>{1, 5, 6, 7, 3, 3, 3, 2, 2, 4}));
  EXPECT_EQ(IsWorksheetFile(file.path()), MTRUE);
  Com<IStorage> storage;
  storetest::OpenStorage(file, STGM_READ, storage);
  STATSTG stat = {};
  ASSERT_EQ(storage->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_TRUE(IsEqualGUID(stat.clsid, mWorksheetClassId()));
}

// The second save finds the stream of the first and replaces its contents: the
// variables erased in between do not come back.
TEST_F(WorksheetStorageTest, SavingAgainOverAFileLeavesNoVariableOfTheEarlierSave) {
  Worksheet* worksheet = Open();
  FillSample(worksheet);
  TempFile file;
  ASSERT_EQ(SaveToFile(worksheet, file), 0);
  worksheet->mDeleteVariable(VT_COL, 4);
  worksheet->mDeleteVariable(VT_CONST, 3);
  worksheet->mDeleteVariable(VT_MAT, 1);
  {
    Com<IStorage> storage;
    storetest::OpenStorage(file, STGM_READWRITE, storage);
    ASSERT_EQ(worksheet->mSaveWorksheet(storage.get(), 0), 0);
  }
  EXPECT_EQ(RecordTypes(file), (std::vector<INT4>{1, 5, 6, 7, 3, 3, 2}));
  const std::string written = Listing(worksheet);
  worksheet->mSetWorksheetTitle("Elsewhere");

  Worksheet* copy = Open();
  ASSERT_EQ(LoadFromFile(copy, file), 0);
  EXPECT_EQ(Listing(copy), written);
  EXPECT_EQ(copy->mFindVariable(4, VT_COL), nullptr);
  EXPECT_EQ(copy->mFindVariable(3, VT_CONST), nullptr);
  EXPECT_EQ(copy->mFindVariable(1, VT_MAT), nullptr);
}

TEST_F(WorksheetStorageTest, StorageFailuresEndWithTheirStatus) {
  Worksheet* worksheet = Open();
  FillSample(worksheet);
  TempFile file;
  ASSERT_EQ(SaveToFile(worksheet, file), 0);
  {
    Com<IStorage> readOnly;
    storetest::OpenStorage(file, STGM_READ, readOnly);
    EXPECT_LT(worksheet->mSaveWorksheet(readOnly.get(), 0), 0);
  }
  EXPECT_EQ(RecordTypes(file).size(), 10u);  // the file is as it was

  Worksheet* other = Open();
  TempFile empty;  // a compound file without the stream
  {
    Com<IStorage> storage;
    storetest::CreateStorage(empty, storage);
  }
  EXPECT_LT(LoadFromFile(other, empty), 0);
  EXPECT_EQ(IsWorksheetFile(empty.path()), MFALSE);
  EXPECT_EQ(IsWorksheetFile((std::string(file.path()) + ".none").c_str()), MFALSE);

  // The stream's first record is not the program's header: a column record, or a
  // header of another product.
  TempFile noHeader;
  TempFile otherProduct;
  {
    storetest::CraftedFile crafted(noHeader);
    WorkColumn column(1, nullptr);
    column.cmVarData.mSetNumericValue(1, 1, 2.0, MFALSE);
    crafted.Variable(column);
    storetest::CraftedFile foreign(otherProduct);
    foreign.Words({1, 36, 12, 0});
    foreign.Bytes("QVY12   WIN     ", 16);
    foreign.Words({0});
  }
  for (const TempFile* bad : {&noHeader, &otherProduct}) {
    EXPECT_EQ(LoadFromFile(other, *bad), WORK_STATUS_NOT_WORKSHEET);
    EXPECT_EQ(IsWorksheetFile(bad->path()), MFALSE);
    EXPECT_EQ(other->mFindVariable(1, VT_COL), nullptr);
  }
}

// The link layer as the worksheet files see it: the collected links handed out one
// by one, and the records read kept as they were pushed.
class CollectedLinks : public WorksheetLinks {
 public:
  INT4 beginSavingLinks(INT4) override {
    next = 0;
    return static_cast<INT4>(links.size());
  }
  MBOOL popSavedLink(void* buffer, INT4 size) override {
    if (next >= links.size()) return MFALSE;
    memcpy(buffer, links[next++].data(), static_cast<size_t>(size));
    return MTRUE;
  }
  void pushPendingLink(const void* record, INT4 size) override {
    const char* bytes = static_cast<const char*>(record);
    pushed.emplace_back(bytes, bytes + size);
  }
  std::vector<std::vector<char>> links, pushed;
  size_t next = 0;
};

std::vector<char> LinkRecord(const char* title, char fill) {
  std::vector<char> record(XDATA_SIZE, fill);
  strcpy(&record[XDATA_WORKSHEET_TITLE], title);
  return record;
}

// The links whose worksheet title is this worksheet's (in any letter case) are
// saved, and on loading they are pushed to the link layer, byte for byte.
TEST_F(WorksheetStorageTest, LinksOfTheWorksheetAreSavedAndQueuedForOpening) {
  Worksheet* worksheet = Open();
  worksheet->mSetWorksheetTitle("Prices");
  worksheet->mGetVariable(1, VT_COL)->cmVarData.mSetNumericValue(1, 1, 4.0, MFALSE);
  CollectedLinks links;
  links.links = {LinkRecord("PRICES", 'a'), LinkRecord("Stock", 'b'), LinkRecord("prices", 'c')};
  ServiceOverride<WorksheetLinks> installed(mWorksheetLinks, mSetWorksheetLinks, links);
  TempFile file;
  ASSERT_EQ(SaveToFile(worksheet, file), 0);
  EXPECT_EQ(RecordTypes(file), (std::vector<INT4>{1, 5, 6, 7, 18, 18, 3}));

  worksheet->mSetWorksheetTitle("Elsewhere");
  Worksheet* copy = Open();
  ASSERT_EQ(LoadFromFile(copy, file), 0);
  ASSERT_EQ(links.pushed.size(), 2u);
  EXPECT_EQ(links.pushed[0], links.links[0]);
  EXPECT_EQ(links.pushed[1], links.links[2]);
  EXPECT_EQ(copy->mFindVariable(1, VT_COL)->cmVarData.mGetNumericValue(1, 1), 4.0);
}

// The current worksheet with its values in the shared work area, as a command left
// them: saving writes back the text column and the constant first and writes the
// numeric column straight from the work area, and the copy loads them into the work
// area.
class WorksheetStorageWorkAreaTest : public worktest::WorkAreaTest {
 protected:
  // Numeric C1, text C2 (width 10) and K4, stored as a command stores them, then
  // saved and loaded into a new current worksheet's work area.
  Worksheet* SaveAndLoadResults() {
    MakeColumn(1, {1.5, kMissing, 3.5});
    TXTALC(2, 10, 2, Work());
    mSetColCellText(2, 1, "alpha");
    mSetColCellText(2, 2, "gamma ray");
    mSetConstValue(4, 7.0);
    mFMarkColumnsInUse();
    EXPECT_EQ(worksheet_->workAreaChanged, MTRUE);
    EXPECT_EQ(SaveToFile(worksheet_, file_), 0);
    // The numeric column stays changed in the work area until the worksheet is left.
    EXPECT_EQ(worksheet_->columnChanged[0], MTRUE);
    EXPECT_EQ(worksheet_->columnChanged[1], MFALSE);
    EXPECT_EQ(worksheet_->constantChanged[3], MFALSE);
    EXPECT_EQ(worksheet_->workAreaChanged, MTRUE);
    Worksheet* copy = Open();
    EXPECT_EQ(LoadFromFile(copy, file_), 0);
    EXPECT_EQ(copy->mLoadWorksheetData(MFALSE), MTRUE);
    return copy;
  }

  static void ExpectResults(Worksheet* copy) {
    EXPECT_EQ(ColumnValues(1), (std::vector<double>{1.5, kMissing, 3.5}));
    char text[20];
    copy->mFindVariable(2, VT_COL)->cmVarData.mGetTextValue(2, 1, text, sizeof text);
    EXPECT_STREQ(text, "gamma ray");
    EXPECT_EQ(mGetRCTextWidth(VT_COL, 2), 9);  // as wide as its longest text
    EXPECT_EQ(copy->mFindVariable(4, VT_CONST)->cmVarData.mGetNumericValue(1, 1), 7.0);
  }

  TempFile file_;
};

TEST_F(WorksheetStorageWorkAreaTest, ValuesACommandLeftInTheWorkAreaAreSaved) {
  mSetUndoEnabled(MFALSE);
  ExpectResults(SaveAndLoadResults());
}

// With undo on, the values saved for undo stay in the snapshot's own stores: the
// write-back before saving must not place them onto the column itself.
TEST_F(WorksheetStorageWorkAreaTest, ATextColumnSurvivesTheWriteBackWithUndoOn) {
  ExpectResults(SaveAndLoadResults());
}

// A fixed save time while it lives, so that two saves of the same worksheet give
// the same stream.
class FixedSaveTime {
 public:
  FixedSaveTime() { mSetSaveClock(&clock_); }
  ~FixedSaveTime() { mSetSaveClock(nullptr); }
  FixedSaveTime(const FixedSaveTime&) = delete;
  FixedSaveTime& operator=(const FixedSaveTime&) = delete;

 private:
  struct Clock final : SaveClock {
    INT4 now() override { return 1700049600; }
  } clock_;
};

std::vector<unsigned char> StreamOf(const TempFile& file) {
  Com<IStorage> storage;
  Com<IStream> stream;
  storetest::OpenStorage(file, STGM_READ, storage);
  if (!storage.get() ||
      storage->OpenStream(storetest::kStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out()) != S_OK)
    return {};
  return storetest::StreamBytes(stream.get());
}

// A numeric column whose values a load read into the work area, saved as it was
// read or after its values were changed there, is written straight from the work
// area, and stays changed there: a second save gives the same stream, and so does
// a save after the worksheet was left (which writes the values back into the
// column's own store) and made current again. A value beyond the big-value limit
// (1.001E+18) is saved as missing, as the write-back makes it, and counted missing.
TEST_F(WorksheetStorageWorkAreaTest, NumbersReadIntoTheWorkAreaAreSavedFromThere) {
  FixedSaveTime time;
  struct Case {
    const char* what;
    void (*change)(WorkVariableData& data);
    std::vector<double> saved;
    INT4 missing;
  };
  const Case cases[] = {
      {"as read", [](WorkVariableData&) {}, {1.5, kMissing, -2.25}, 1},
      {"changed after the load",
       [](WorkVariableData& data) {
         EXPECT_EQ(data.mSetNumericValue(3, 1, 5.0e20, MFALSE), MTRUE);
         EXPECT_EQ(data.mSetNumericValue(5, 1, 7.0, MFALSE), MTRUE);  // row 4 missing
       },
       {1.5, kMissing, kMissing, kMissing, 7.0},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFile first, direct, again, reference;
    MakeColumn(1, {1.5, kMissing, -2.25});
    ASSERT_EQ(SaveToFile(worksheet_, first), 0);
    ASSERT_EQ(LoadFromFile(worksheet_, first), 0);
    ASSERT_EQ(worksheet_->mLoadWorksheetData(MFALSE), MTRUE);
    ASSERT_EQ(worksheet_->columnChanged[0], MTRUE);  // the values are in the work area only
    c.change(worksheet_->mFindVariable(1, VT_COL)->cmVarData);

    ASSERT_EQ(SaveToFile(worksheet_, direct), 0);
    EXPECT_EQ(worksheet_->columnChanged[0], MTRUE);
    EXPECT_EQ(ColumnValues(1), c.saved);
    ASSERT_EQ(SaveToFile(worksheet_, again), 0);
    EXPECT_EQ(StreamOf(again), StreamOf(direct));

    Open();  // leaves the worksheet
    const WorkVariableData& own = worksheet_->mFindVariable(1, VT_COL)->cmVarData;
    ASSERT_NE(own.numbers, nullptr);
    EXPECT_EQ(std::vector<double>(own.numbers->begin(), own.numbers->end()), c.saved);
    EXPECT_EQ(own.missingCount, c.missing);
    ASSERT_EQ(mCMakeWorksheetCurrent(worksheet_->handle), MTRUE);
    EXPECT_EQ(worksheet_->columnChanged[0], MFALSE);
    EXPECT_EQ(ColumnValues(1), c.saved);
    ASSERT_EQ(SaveToFile(worksheet_, reference), 0);
    EXPECT_EQ(StreamOf(direct), StreamOf(reference));
  }
}

}  // namespace

namespace {

// A column's missing values are counted from the values read, never taken from the
// count its record gives: a record counting 0, 5 (more than the rows) or -1 (not
// counted) for a column with two missing values reads back with 2.
TEST_F(WorksheetStorageTest, AColumnCountsItsMissingValuesFromTheValuesRead) {
  constexpr double kMissingValue = 1.23456E+30;
  const double values[] = {1.0, kMissingValue, 3.0, kMissingValue};
  const INT4 recorded[] = {0, 5, -1, 2};  // what the records of C1 to C4 will say
  Worksheet* worksheet = Open();
  for (INT4 c = 1; c <= 4; ++c) {
    WorkVariableData& data = worksheet->mGetVariable(c, VT_COL)->cmVarData;
    data.mSetNumericValues(4, 1, values, MFALSE);
    data.mSetMissingCount(recorded[c - 1], MTRUE);
  }
  TempFile file;
  ASSERT_EQ(SaveToFile(worksheet, file), 0);
  worksheet->mSetWorksheetTitle("Elsewhere");
  Worksheet* copy = Open();
  ASSERT_EQ(LoadFromFile(copy, file), 0);
  for (INT4 c = 1; c <= 4; ++c) EXPECT_EQ(copy->mFindVariable(c, VT_COL)->cmVarData.missingCount, 2) << "C" << c;
}

}  // namespace
