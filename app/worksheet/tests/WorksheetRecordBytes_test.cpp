// The worksheet file's bytes: variable records laid out word by word, the records
// of an empty worksheet and the size record, and a seeded loop of mutated
// worksheet streams that must each end in a status.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cstring>
#include <random>
#include <vector>

#include "test_support.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_storage_test_support.h"

namespace {

using storetest::Com;
using storetest::StreamBytes;
using storetest::Word;
using Bytes = std::vector<unsigned char>;

Bytes RecordOf(WorkVariable& variable) {
  Com<IStream> stream;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()), S_OK);
  EXPECT_EQ(variable.mWriteRecord(stream.get(), nullptr), 0);
  return StreamBytes(stream.get());
}

class WorksheetRecordBytesTest : public storetest::StorageTest {};

// A numeric column of three rows in a fixed numeric format, no name or description:
// 48 fixed bytes + kind part 28 + format 30 + three doubles = 130.
TEST_F(WorksheetRecordBytesTest, ANumericColumnRecordIsLaidOutWordByWord) {
  WorkColumn column(4, nullptr);
  const double values[] = {1.5, -2.0, 1.23456E+30};
  column.cmVarData.mSetNumericValues(3, 1, values, MFALSE);
  column.mSetVariableFormatKind(FORMAT_NUMERIC);
  column.mGetVariableFormat()->mSetNumericStyle(NUMERIC_FIXED);
  column.mGetVariableFormat()->mSetDecimals(2);
  column.mGetVariableFormat()->mSetDigits(5);
  const Bytes bytes = RecordOf(column);
  ASSERT_EQ(bytes.size(), 130u);
  const uint32_t head[] = {3, 130, 106, 4, 1, 8, 3, 28, 3};
  for (size_t i = 0; i < std::size(head); ++i) EXPECT_EQ(Word(bytes, 4 * i), head[i]) << "word " << i;
  // After the missing count: widths 8, no legal values, width 8, no order, kind 0;
  // then name and description lengths 0, format kind 1 and size 30.
  const uint32_t after[] = {8, 0, 8, 0, 0, 0, 0, 1, 30};
  for (size_t i = 0; i < std::size(after); ++i) EXPECT_EQ(Word(bytes, 40 + 4 * i), after[i]) << "word " << i;
  // The numeric settings close the format section: style 0, u16 decimals 2, u16 digits 5.
  EXPECT_EQ(Word(bytes, 98), 0u);
  EXPECT_EQ(bytes[102] | bytes[103] << 8, 2);
  EXPECT_EQ(bytes[104] | bytes[105] << 8, 5);
  double first = 0;
  memcpy(&first, &bytes[106], sizeof first);
  EXPECT_EQ(first, 1.5);
}

// Every text entry is the word 5 and five bytes: "ab" and three NULs.
TEST_F(WorksheetRecordBytesTest, TextEntriesArePaddedWithNulsToTheLongestText) {
  WorkColumn column(1, nullptr);
  const char* texts[] = {"ab", "hello"};
  column.cmVarData.mSetTextValues(2, 1, texts, 5, MFALSE);
  const Bytes bytes = RecordOf(column);
  EXPECT_EQ(Word(bytes, 20), 9u);  // element size
  const uint32_t headLength = Word(bytes, 8);
  const unsigned char first[] = {5, 0, 0, 0, 'a', 'b', 0, 0, 0};
  ASSERT_GE(bytes.size(), headLength + 18);
  EXPECT_EQ(Bytes(bytes.begin() + headLength, bytes.begin() + headLength + 9), Bytes(first, first + 9));
  EXPECT_EQ(bytes.size(), headLength + 18u);
}

// A constant has no kind part; a 2 x 3 matrix records rows 2 and columns 3 and its
// values column by column.
TEST_F(WorksheetRecordBytesTest, ConstantAndMatrixRecords) {
  WorkConstant constant(1, nullptr);
  constant.cmVarData.mSetNumericValue(1, 1, 1.23456E+30, MFALSE);
  const Bytes k = RecordOf(constant);
  EXPECT_EQ(Word(k, 24), 1u);  // count
  EXPECT_EQ(Word(k, 28), 0u);  // kind part
  double value = 0;
  memcpy(&value, &k[Word(k, 8)], sizeof value);
  EXPECT_EQ(value, 1.23456E+30);

  WorkMatrix matrix(1, nullptr);
  const double values[] = {1, 2, 3, 4, 5, 6};  // column by column
  matrix.cmVarData.mSetNumericValues(2, 3, values, MFALSE);
  const Bytes m = RecordOf(matrix);
  EXPECT_EQ(Word(m, 24), 6u);
  EXPECT_EQ(Word(m, 28), 8u);
  EXPECT_EQ(Word(m, 32), 2u);
  EXPECT_EQ(Word(m, 36), 3u);
  std::vector<double> data(6);
  memcpy(data.data(), &m[Word(m, 8)], 48);
  EXPECT_EQ(data, std::vector<double>(values, values + 6));
}

TEST_F(WorksheetRecordBytesTest, AnEmptyWorksheetIsFourRecordsAndTheSizeRecordCountsCells) {
  Worksheet* worksheet = Open();
  storetest::TempFile empty;
  ASSERT_EQ(storetest::SaveToFile(worksheet, empty), 0);
  EXPECT_EQ(storetest::RecordTypes(empty), (std::vector<INT4>{1, 5, 6, 7}));

  std::vector<double> ten(10, 1.0);
  worksheet->mGetVariable(5, VT_COL)->cmVarData.mSetNumericValues(10, 1, ten.data(), MFALSE);
  worksheet->mGetVariable(2, VT_COL)->cmVarData.mSetNumericValue(1, 1, 2.0, MFALSE);
  Com<IStorage> storage;
  Com<ILockBytes> memory;
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, memory.Out()), S_OK);
  ASSERT_EQ(StgCreateDocfileOnILockBytes(memory.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                         storage.Out()),
            S_OK);
  ASSERT_EQ(worksheet->mSaveWorksheet(storage.get(), 0), 0);
  Com<IStream> stream;
  ASSERT_EQ(storage->OpenStream(L"Worksheet", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out()), S_OK);
  const Bytes bytes = StreamBytes(stream.get());
  ASSERT_GE(bytes.size(), 68u);
  EXPECT_EQ(Word(bytes, 36), 5u);  // the size record follows the 36-byte header
  EXPECT_EQ(Word(bytes, 40), 32u);
  const uint32_t size[] = {5, 10, 50, 0, 0};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Word(bytes, 48 + 4 * i), size[i]);
}

// Seeded mutations of a saved worksheet's stream: each load ends with a status and
// places no variable outside the worksheet's ranges.
TEST_F(WorksheetRecordBytesTest, MutatedStreamsEndInAStatus) {
  Worksheet* source = Open();
  std::vector<double> values(20);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i);
  source->mGetVariable(1, VT_COL)->cmVarData.mSetNumericValues(20, 1, values.data(), MFALSE);
  const char* texts[] = {"one", "three", "x"};
  WorkVariable* c2 = source->mGetVariable(2, VT_COL);
  c2->cmVarData.mSetTextValues(3, 1, texts, 5, MFALSE);
  c2->cmVarData.mSetTextOrder(texts, 3, MFALSE);
  source->mGetVariable(1, VT_MAT)->cmVarData.mSetNumericValues(2, 2, values.data(), MFALSE);
  source->mGetVariable(1, VT_CONST)->cmVarData.mSetNumericValue(1, 1, 3.0, MFALSE);
  Com<ILockBytes> memory;
  Com<IStorage> storage;
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, memory.Out()), S_OK);
  ASSERT_EQ(StgCreateDocfileOnILockBytes(memory.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                         storage.Out()),
            S_OK);
  ASSERT_EQ(source->mSaveWorksheet(storage.get(), 0), 0);
  Bytes original;
  {
    Com<IStream> stream;
    ASSERT_EQ(storage->OpenStream(L"Worksheet", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, stream.Out()),
              S_OK);
    original = StreamBytes(stream.get());
  }
  source->mSetWorksheetTitle("Fuzz source");
  Worksheet* target = Open();
  qvxtest::PromptRecorder prompts;  // a mutated size record may warn of columns above 1000
  std::mt19937 random(20240611u);
  for (int round = 0; round < 2000; ++round) {
    Bytes bytes = original;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<unsigned char>(random()); break;
        case 1: bytes[at] ^= static_cast<unsigned char>(1u << (random() % 8)); break;
        case 2: bytes.resize(at + 1); break;
        default: bytes[at & ~size_t{3}] = 0xFF; break;
      }
    }
    {
      Com<IStream> stream;
      ASSERT_EQ(storage->OpenStream(L"Worksheet", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, stream.Out()),
                S_OK);
      ULARGE_INTEGER size = {};
      size.QuadPart = bytes.size();
      stream->SetSize(size);
      ULONG written = 0;
      stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    }
    target->mClearWorksheet();
    target->mLoadWorksheet(storage.get());  // any status; it must return
    EXPECT_LE(target->mGetVariableTable(VT_COL)->size(), 1000u);
    EXPECT_LE(target->mGetVariableTable(VT_CONST)->size(), 1000u);
    EXPECT_LE(target->mGetVariableTable(VT_MAT)->size(), 100u);
  }
}

}  // namespace
