// Worksheet files the program would not write: unknown records and variable
// numbers out of range (passed over with a note), columns above 1000 (one message,
// then ignored), and damaged records and streams (refused with their status,
// keeping what was read before and placing nothing else).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interp/SessionServices.h"
#include "shell/ShellServices.h"
#include "test_support.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_storage_test_support.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace {

using storetest::Com;
using storetest::CraftedFile;
using storetest::LoadFromFile;
using storetest::TempFile;
using workrecord::PayloadWriter;

const char kNote[] = "* NOTE * Unknown object encountered in worksheet.";

class WorksheetStorageDamageTest : public storetest::StorageTest {
 protected:

  // The numeric values of an existing variable; empty when it does not exist.
  static std::vector<double> Values(Worksheet* worksheet, INT4 kind, INT4 number) {
    std::vector<double> values;
    if (WorkVariable* variable = worksheet->mFindVariable(number, kind))
      for (INT4 r = 1; r <= variable->cmVarData.mGetRowCt(); ++r)
        values.push_back(variable->cmVarData.mGetNumericValue(r, 1));
    return values;
  }

  // Lines of the Session window that are the unknown-object note.
  static INT4 NoteCount() {
    INT4 count = 0;
    for (const std::string& line : mSessionTranscript()) count += line == kNote ? 1 : 0;
    return count;
  }

  // Numbers of the existing variables of a kind.
  static std::vector<INT4> Numbers(Worksheet* worksheet, INT4 kind) {
    std::vector<INT4> numbers;
    const VariableTable* table = worksheet->mGetVariableTable(kind);
    for (size_t i = 0; i < table->size(); ++i)
      if ((*table)[i]) numbers.push_back(static_cast<INT4>(i) + 1);
    return numbers;
  }
};

// A variable of the kind, not in any worksheet, with one column of numbers.
template <typename Kind>
std::unique_ptr<WorkVariable> Numeric(INT4 number, std::vector<double> values) {
  auto variable = std::make_unique<Kind>(number, nullptr);
  variable->cmVarData.mSetNumericValues(static_cast<INT4>(values.size()), 1, values.data(), MFALSE);
  return variable;
}

TEST_F(WorksheetStorageDamageTest, UnknownRecordsAndNumbersOutOfRangeArePassedOverWithANote) {
  TempFile file;
  {
    CraftedFile crafted(file);
    crafted.Header();
    crafted.Variable(*Numeric<WorkColumn>(1, {1, 2}));
    crafted.Words({25, 20, 12, 7, 7});  // an unknown type between two columns
    crafted.Variable(*Numeric<WorkColumn>(2, {3}));
    // Data-window settings, design records and the empty record: passed over quietly.
    for (INT4 type : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19}) crafted.Words({type, 16, 12, 0});
    crafted.Words({20, 12, 12});
    crafted.Variable(*Numeric<WorkConstant>(1001, {5}));
    crafted.Variable(*Numeric<WorkMatrix>(101, {6}));
    crafted.Variable(*Numeric<WorkColumn>(0, {7}));
    crafted.Words({0, 12, 12});
    crafted.Words({-3, 12, 12});
    crafted.Variable(*Numeric<WorkConstant>(5, {8}));
  }
  Worksheet* worksheet = Open();
  ASSERT_EQ(LoadFromFile(worksheet, file), 0);
  // Type 25, K1001, M101, C0, type 0 and type -3: one note each.
  EXPECT_EQ(NoteCount(), 6);
  EXPECT_EQ(Numbers(worksheet, VT_COL), (std::vector<INT4>{1, 2}));
  EXPECT_EQ(Numbers(worksheet, VT_CONST), (std::vector<INT4>{5}));
  EXPECT_EQ(Numbers(worksheet, VT_MAT), (std::vector<INT4>{}));
  EXPECT_EQ(Values(worksheet, VT_COL, 1), (std::vector<double>{1, 2}));
  EXPECT_EQ(Values(worksheet, VT_COL, 2), (std::vector<double>{3}));
  EXPECT_EQ(Values(worksheet, VT_CONST, 5), (std::vector<double>{8}));
  EXPECT_LE(worksheet->mGetVariableTable(VT_CONST)->size(), 1000u);
  EXPECT_LE(worksheet->mGetVariableTable(VT_MAT)->size(), 100u);
}

TEST_F(WorksheetStorageDamageTest, ColumnsAboveOneThousandAreIgnoredAfterOneMessage) {
  TempFile file;
  {
    CraftedFile crafted(file);
    crafted.Header();
    crafted.Words({5, 28, 12, 1200, 0, 0, 2});  // extent: highest column 1200
    crafted.Variable(*Numeric<WorkColumn>(1, {1, 2}));
    crafted.Variable(*Numeric<WorkColumn>(1200, {9}));
    crafted.Variable(*Numeric<WorkColumn>(2, {3, 4}));
  }
  Worksheet* worksheet = Open();
  qvxtest::PromptRecorder prompts;
  ASSERT_EQ(LoadFromFile(worksheet, file), 0);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text,
            "This worksheet contains columns with column numbers greater than 1000.\n\n"
            " These columns will be ignored.");
  EXPECT_EQ(prompts.last().caption, mProgramTitle());
  EXPECT_EQ(prompts.last().style & MB_ICONMASK, static_cast<UINT4>(MB_ICONINFORMATION));
  EXPECT_EQ(Numbers(worksheet, VT_COL), (std::vector<INT4>{1, 2}));
  EXPECT_EQ(Values(worksheet, VT_COL, 2), (std::vector<double>{3, 4}));
  EXPECT_EQ(NoteCount(), 0);
}

// The payload of column record C3 up to its values: the fixed part, the name, an
// empty description and a format of the kind with zero attributes.
PayloadWriter ColumnStart(INT4 dataType, INT4 elementSize, INT4 rows, INT4 columns,
                          const std::string& name = "", INT4 formatKind = 0) {
  PayloadWriter payload;
  for (INT4 word : {3, dataType, elementSize, rows, columns}) payload.Int4(word);
  payload.Text(name.c_str());
  payload.Text("");
  payload.Int4(formatKind);
  for (int i = 0; i < 7; ++i) payload.Int4(0);
  return payload;
}

// No legal values and no value order.
void NoValueLists(PayloadWriter& payload) {
  for (int i = 0; i < 5; ++i) payload.Int4(0);
}

// A column C3 of one number and nothing else wrong.
void WellFormed(CraftedFile& file) {
  PayloadWriter payload = ColumnStart(1, 8, 1, 1);
  payload.Double(6.5);
  NoValueLists(payload);
  file.Record(3, payload);
}

struct DamageCase {
  const char* what;
  void (*write)(CraftedFile& file);
  INT4 status;
};

const DamageCase kDamage[] = {
    {"well formed", WellFormed, 0},
    {"record shorter than its header", [](CraftedFile& f) { f.Words({3, 8, 12}); }, WORK_STATUS_DAMAGED},
    {"header length other than 12", [](CraftedFile& f) { f.Words({3, 16, 16, 0}); }, WORK_STATUS_DAMAGED},
    {"record longer than the rest of the stream", [](CraftedFile& f) { f.Words({3, 4000, 12, 3, 1}); },
     WORK_STATUS_DAMAGED},
    {"column record shorter than its fixed part", [](CraftedFile& f) { f.Words({3, 20, 12, 3, 1}); },
     WORK_STATUS_DAMAGED},
    {"more rows than values",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(1, 8, 0x7FFFFFFF, 1);
       payload.Double(1);
       payload.Double(2);
       NoValueLists(payload);
       f.Record(3, payload);
     },
     WORK_STATUS_DAMAGED},
    {"negative row count",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(1, 8, -1, 1);
       NoValueLists(payload);
       f.Record(3, payload);
     },
     WORK_STATUS_DAMAGED},
    {"column of two columns",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(1, 8, 1, 2);
       payload.Double(1);
       payload.Double(2);
       NoValueLists(payload);
       f.Record(3, payload);
     },
     WORK_STATUS_DAMAGED},
    {"numbers of 4 bytes",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(1, 4, 1, 1);
       payload.Int4(1);
       NoValueLists(payload);
       f.Record(3, payload);
     },
     WORK_STATUS_DAMAGED},
    {"text longer than its element",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(2, 4 + 3, 1, 1);
       payload.Int4(5);
       payload.Bytes("abc", 3);
       NoValueLists(payload);
       f.Record(3, payload);
     },
     WORK_STATUS_DAMAGED},
    {"name of 32 characters",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(1, 8, 1, 1, std::string(32, 'n'));
       payload.Double(1);
       NoValueLists(payload);
       f.Record(3, payload);
     },
     WORK_STATUS_DAMAGED},
    {"format kind 7",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(1, 8, 1, 1, "", 7);
       payload.Double(1);
       NoValueLists(payload);
       f.Record(3, payload);
     },
     WORK_STATUS_DAMAGED},
    {"legal values of kind 3",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(1, 8, 1, 1);
       payload.Double(1);
       for (INT4 word : {3, 0, 0, 0, 0}) payload.Int4(word);
       f.Record(3, payload);
     },
     WORK_STATUS_DAMAGED},
    {"value order of 1000 numbers holding one",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(1, 8, 1, 1);
       payload.Double(1);
       for (INT4 word : {0, 0, 2, 1, 1000}) payload.Int4(word);
       payload.Double(1);
       f.Record(3, payload);
     },
     WORK_STATUS_DAMAGED},
    {"bytes after the value order",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(1, 8, 1, 1);
       payload.Double(1);
       NoValueLists(payload);
       payload.Int4(0);
       f.Record(3, payload);
     },
     WORK_STATUS_DAMAGED},
    {"stored constant of two values",
     [](CraftedFile& f) {
       PayloadWriter payload = ColumnStart(1, 8, 2, 1);
       payload.Double(1);
       payload.Double(2);
       NoValueLists(payload);
       f.Record(2, payload);
     },
     WORK_STATUS_DAMAGED},
    {"extent record of one word", [](CraftedFile& f) { f.Words({5, 16, 12, 0}); }, WORK_STATUS_DAMAGED},
    {"link record of one word", [](CraftedFile& f) { f.Words({18, 16, 12, 0}); }, WORK_STATUS_DAMAGED},
};

// Each case stands between a good C1 and a good C2: C1 stays, nothing of the
// damaged record or after it is placed, and no variable lies outside the ranges.
TEST_F(WorksheetStorageDamageTest, DamagedRecordsAreRefusedWithTheirStatus) {
  Worksheet* worksheet = Open();
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE(c.what);
    TempFile file;
    {
      CraftedFile crafted(file);
      crafted.Header();
      crafted.Variable(*Numeric<WorkColumn>(1, {1, 2}));
      c.write(crafted);
      crafted.Variable(*Numeric<WorkColumn>(2, {3}));
    }
    EXPECT_EQ(LoadFromFile(worksheet, file), c.status);
    EXPECT_EQ(Values(worksheet, VT_COL, 1), (std::vector<double>{1, 2}));
    if (c.status == 0) {
      EXPECT_EQ(Numbers(worksheet, VT_COL), (std::vector<INT4>{1, 2, 3}));
      EXPECT_EQ(Values(worksheet, VT_COL, 3), (std::vector<double>{6.5}));
    } else {
      EXPECT_EQ(Numbers(worksheet, VT_COL), (std::vector<INT4>{1}));
    }
    EXPECT_EQ(Numbers(worksheet, VT_CONST), (std::vector<INT4>{}));
    EXPECT_EQ(Numbers(worksheet, VT_MAT), (std::vector<INT4>{}));
    EXPECT_EQ(NoteCount(), 0);
  }
}

// Changes the size of the file's stream by delta bytes (a positive delta appends
// that many bytes of the value 3).
void ResizeStream(const TempFile& file, INT4 delta) {
  Com<IStorage> storage;
  Com<IStream> stream;
  storetest::OpenStorage(file, STGM_READWRITE, storage);
  ASSERT_EQ(storage->OpenStream(storetest::kStreamName, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                stream.Out()),
            S_OK);
  STATSTG stat = {};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  ULARGE_INTEGER size = stat.cbSize;
  size.QuadPart += delta;
  ASSERT_EQ(stream->SetSize(size), S_OK);
  if (delta > 0) {
    LARGE_INTEGER end = {};
    end.QuadPart = static_cast<LONGLONG>(stat.cbSize.QuadPart);
    stream->Seek(end, STREAM_SEEK_SET, nullptr);
    const std::vector<char> bytes(static_cast<size_t>(delta), 3);
    stream->Write(bytes.data(), static_cast<ULONG>(delta), nullptr);
  }
}

// A stream cut inside its last record, or ending two bytes into another record's
// type, is damaged; the records before stay read.
TEST_F(WorksheetStorageDamageTest, AStreamCutShortIsRefused) {
  Worksheet* original = Open();
  original->mGetVariable(1, VT_COL)->cmVarData.mSetNumericValues(2, 1, std::vector<double>{1, 2}.data(), MFALSE);
  original->mGetVariable(2, VT_COL)->cmVarData.mSetNumericValue(1, 1, 3, MFALSE);
  Worksheet* copy = Open();
  for (INT4 delta : {-5, 2}) {
    SCOPED_TRACE(delta);
    TempFile file;
    ASSERT_EQ(mCMakeWorksheetCurrent(original->handle), MTRUE);

    ASSERT_EQ(storetest::SaveToFile(original, file), 0);
    ResizeStream(file, delta);
    EXPECT_EQ(LoadFromFile(copy, file), WORK_STATUS_DAMAGED);
    EXPECT_EQ(Values(copy, VT_COL, 1), (std::vector<double>{1, 2}));
    EXPECT_EQ(Numbers(copy, VT_COL).size(), delta < 0 ? 1u : 2u);
  }
}

}  // namespace
