// Worksheet files the program would not write: unknown records and variable
// numbers out of range (passed over with a note), columns above 1000 (one message,
// then ignored), and damaged records and streams (refused with their status,
// keeping what was read before and placing nothing else).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "interp/SessionServices.h"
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
    // Design records and the empty record: passed over quietly.
    for (INT4 type : {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19}) crafted.Words({type, 16, 12, 0});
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
    crafted.Words({5, 32, 12, 1200, 2, 2400, 0, 0});  // size: highest column 1200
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

// The head of column record C3 after its first twelve bytes: number, data type,
// element size, count, a kind part of the given size (its words: rows = count,
// missing 0, then the list widths and counts), the name, an empty description
// and a format of the kind with zero attributes.
PayloadWriter ColumnHead(INT4 dataType, INT4 elementSize, INT4 count, const std::string& name = "",
                         INT4 kindSize = 28, std::vector<INT4> lists = {8, 0, 8, 0, 0}) {
  PayloadWriter head;
  for (INT4 word : {3, dataType, elementSize, count, kindSize}) head.Int4(word);
  if (kindSize >= 28) {
    head.Int4(count);
    head.Int4(0);
    for (INT4 word : lists) head.Int4(word);
    for (INT4 i = 28; i < kindSize; ++i) head.Bytes("\0", 1);
  } else {
    for (INT4 i = 0; i < kindSize; ++i) head.Bytes("\0", 1);
  }
  head.Text(name.c_str());
  head.Text("");
  head.Int4(0);
  head.Int4(22);
  for (int i = 0; i < 3; ++i) head.Int2(0);
  for (int i = 0; i < 4; ++i) head.Int4(0);
  return head;
}

// A variable record: type, total length and head length (12 + the head's bytes),
// the head, then the rest.
void VarRecord(CraftedFile& file, INT4 type, const PayloadWriter& head, const PayloadWriter& rest) {
  const INT4 headLength = 12 + static_cast<INT4>(head.bytes().size());
  file.Words({type, headLength + static_cast<INT4>(rest.bytes().size()), headLength});
  file.Bytes(head.bytes().data(), static_cast<ULONG>(head.bytes().size()));
  if (!rest.bytes().empty()) file.Bytes(rest.bytes().data(), static_cast<ULONG>(rest.bytes().size()));
}

PayloadWriter OneNumber(double value = 6.5) {
  PayloadWriter rest;
  rest.Double(value);
  return rest;
}

// A column C3 of one number and nothing else wrong.
void WellFormed(CraftedFile& file) { VarRecord(file, 3, ColumnHead(1, 8, 1), OneNumber()); }

struct DamageCase {
  const char* what;
  void (*write)(CraftedFile& file);
  INT4 status;
};

const DamageCase kDamage[] = {
    {"well formed", WellFormed, 0},
    {"record shorter than its header", [](CraftedFile& f) { f.Words({3, 8, 12}); }, WORK_STATUS_DAMAGED},
    {"record longer than the rest of the stream", [](CraftedFile& f) { f.Words({3, 4000, 60, 3, 1}); },
     WORK_STATUS_DAMAGED},
    {"head length shorter than its fields",
     [](CraftedFile& f) {
       PayloadWriter head = ColumnHead(1, 8, 1);
       PayloadWriter rest = OneNumber();
       const INT4 headLength = 12 + static_cast<INT4>(head.bytes().size());
       f.Words({3, headLength + 8, headLength - 4});
       f.Bytes(head.bytes().data(), static_cast<ULONG>(head.bytes().size()));
       f.Bytes(rest.bytes().data(), 8);
     },
     WORK_STATUS_DAMAGED},
    {"head length 8 bytes longer than its fields",
     [](CraftedFile& f) {
       PayloadWriter head = ColumnHead(1, 8, 1);
       head.Int4(77);
       head.Int4(77);
       VarRecord(f, 3, head, OneNumber());
     },
     0},
    {"kind part of 36 bytes", [](CraftedFile& f) { VarRecord(f, 3, ColumnHead(1, 8, 1, "", 36), OneNumber()); }, 0},
    {"kind part of 0 bytes", [](CraftedFile& f) { VarRecord(f, 3, ColumnHead(1, 8, 1, "", 0), OneNumber()); }, 0},
    {"name of 32 characters, refused",
     [](CraftedFile& f) { VarRecord(f, 3, ColumnHead(1, 8, 1, std::string(32, 'n')), OneNumber()); }, 0},
    {"format kind 7 of 40 bytes",
     [](CraftedFile& f) {
       PayloadWriter head;
       for (INT4 word : {3, 1, 8, 1, 0}) head.Int4(word);
       head.Text("");
       head.Text("");
       head.Int4(7);
       head.Int4(40);
       for (int i = 0; i < 10; ++i) head.Int4(-1);
       VarRecord(f, 3, head, OneNumber());
     },
     0},
    {"bytes after the value order",
     [](CraftedFile& f) {
       PayloadWriter rest = OneNumber();
       rest.Int4(99);
       VarRecord(f, 3, ColumnHead(1, 8, 1), rest);
     },
     0},
    {"more rows than values",
     [](CraftedFile& f) {
       PayloadWriter rest = OneNumber(1);
       rest.Double(2);
       VarRecord(f, 3, ColumnHead(1, 8, 0x7FFFFFFF), rest);
     },
     WORK_STATUS_DAMAGED},
    {"text entry longer than the record",
     [](CraftedFile& f) {
       PayloadWriter rest;
       rest.Int4(5);
       rest.Bytes("abc", 3);
       VarRecord(f, 3, ColumnHead(2, 9, 1, "", 28, {0, 0, 0, 0, 0}), rest);
     },
     WORK_STATUS_DAMAGED},
    {"value order of 1000 numbers holding one",
     [](CraftedFile& f) {
       PayloadWriter rest = OneNumber();
       rest.Double(1);
       VarRecord(f, 3, ColumnHead(1, 8, 1, "", 28, {8, 0, 8, 1000, 2}), rest);
     },
     WORK_STATUS_DAMAGED},
    {"format size beyond the head",
     [](CraftedFile& f) {
       PayloadWriter head;
       for (INT4 word : {3, 1, 8, 1, 0}) head.Int4(word);
       head.Text("");
       head.Text("");
       head.Int4(1);
       head.Int4(30000);
       VarRecord(f, 3, head, OneNumber());
     },
     WORK_STATUS_DAMAGED},
    {"stored constant of two values",
     [](CraftedFile& f) {
       PayloadWriter head;
       for (INT4 word : {1, 1, 8, 2, 0}) head.Int4(word);
       head.Text("");
       head.Text("");
       head.Int4(0);
       head.Int4(0);
       PayloadWriter rest = OneNumber(1);
       rest.Double(2);
       VarRecord(f, 2, head, rest);
     },
     WORK_STATUS_DAMAGED},
    {"size record of one word", [](CraftedFile& f) { f.Words({5, 16, 12, 0}); }, WORK_STATUS_DAMAGED},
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
      EXPECT_EQ(worksheet->mFindVariable(3, VT_COL)->mGetVariableName(), nullptr);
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
