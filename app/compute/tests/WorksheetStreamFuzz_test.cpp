// Seeded mutations of a whole worksheet stream (record heads, the fixed words of the
// variable records, any byte, the stream's end, records dropped or repeated): every
// load ends with a status within a time limit, places no variable outside the legal
// numbers or with more values than the stream holds, and leaves every other
// worksheet as it was.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "compute/tests/work_area_test_support.h"
#include "qvxconsts.h"
#include "test_support.h"
#include "worksheet/WorkVariableKinds.h"
#include "worksheet/tests/worksheet_storage_test_support.h"

namespace {

using Bytes = std::vector<unsigned char>;
using storetest::Com;
using storetest::Word;

class WorksheetStreamFuzzTest : public storetest::StorageTest {};

// A storage in memory holding the stream bytes.
void StorageWith(const Bytes& bytes, Com<IStorage>& storage) {
  Com<ILockBytes> memory;
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, memory.Out()), S_OK);
  ASSERT_EQ(StgCreateDocfileOnILockBytes(memory.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                         storage.Out()),
            S_OK);
  Com<IStream> stream;
  ASSERT_EQ(storage->CreateStream(storetest::kStreamName, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                  stream.Out()),
            S_OK);
  if (!bytes.empty()) {
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr), S_OK);
  }
}

// The stream a save writes.
Bytes SavedStream(Worksheet* worksheet) {
  Com<IStorage> storage;
  StorageWith({}, storage);
  EXPECT_EQ(worksheet->mSaveWorksheet(storage.get(), 0), 0);
  Com<IStream> stream;
  EXPECT_EQ(storage->OpenStream(storetest::kStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out()),
            S_OK);
  return storetest::StreamBytes(stream.get());
}

// Where each record starts, from the lengths in the unmutated stream.
std::vector<size_t> RecordStarts(const Bytes& stream) {
  std::vector<size_t> starts;
  for (size_t at = 0; at + 12 <= stream.size() && Word(stream, at + 4) >= 12; at += Word(stream, at + 4))
    starts.push_back(at);
  return starts;
}

void SetWord(Bytes& bytes, size_t at, uint32_t value) {
  if (at + 4 > bytes.size()) return;
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t Special(std::mt19937& random, uint32_t around) {
  const uint32_t values[] = {0,          1,          11,          12,         around - 1, around + 1, 1000, 1001,
                             0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, static_cast<uint32_t>(random() % 5000)};
  return values[random() % std::size(values)];
}

Bytes Mutate(const Bytes& seed, const std::vector<size_t>& starts, std::mt19937& random) {
  Bytes bytes = seed;
  const size_t record = starts[random() % starts.size()];
  const size_t next = record + Word(seed, record + 4);
  switch (random() % 7) {
    case 0:  // a word of a record head: type, length or head length
      SetWord(bytes, record + 4 * (random() % 3), Special(random, Word(seed, record + 4 * (random() % 3))));
      break;
    case 1:  // one of the first fixed words after the head (number, data type, element size, counts)
      SetWord(bytes, record + 12 + 4 * (random() % 12), Special(random, Word(seed, record + 12)));
      break;
    case 2:  // any byte
      bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
      break;
    case 3:  // the stream ends anywhere
      bytes.resize(random() % bytes.size());
      break;
    case 4:  // a record dropped
      bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(record), bytes.begin() + static_cast<ptrdiff_t>(next));
      break;
    case 5:  // a record repeated
      bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(next), seed.begin() + static_cast<ptrdiff_t>(record),
                   seed.begin() + static_cast<ptrdiff_t>(next));
      break;
    default:  // several bits anywhere
      for (int n = 1 + static_cast<int>(random() % 6); n > 0; --n) bytes[random() % bytes.size()] ^= 1u << (random() % 8);
      break;
  }
  return bytes;
}

// The stream bytes loaded into the target, emptied first; the load's status. Every
// load ends within the time limit.
INT4 LoadInto(Worksheet* target, const Bytes& bytes) {
  Com<IStorage> storage;
  StorageWith(bytes, storage);
  target->mClearWorksheet();
  const auto started = std::chrono::steady_clock::now();
  const INT4 status = target->mLoadWorksheet(storage.get());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  return status;
}

// The seed: a worksheet of every kind of variable and value list, saved.
Bytes SeedStream(Worksheet* source) {
  const double numbers[] = {1.5, kMissingValue, -2.25, 1e300, 0.0, 7.0};
  WorkVariable* c1 = source->mGetVariable(1, VT_COL);
  c1->cmVarData.mSetNumericValues(6, 1, numbers, MFALSE);
  c1->mSetVariableName("Weight", MFALSE);
  c1->mSetVariableDescription("Dry weight", MFALSE);
  c1->cmVarData.mSetLegalNumbers(numbers, 3, MFALSE);
  const char* texts[] = {"ab", "", "cdefg"};
  WorkVariable* c3 = source->mGetVariable(3, VT_COL);
  c3->cmVarData.mSetTextValues(3, 1, texts, 5, MFALSE);
  c3->cmVarData.mSetTextOrder(texts, 3, MFALSE);
  source->mGetVariable(2, VT_CONST)->cmVarData.mSetNumericValue(1, 1, 7.0, MFALSE);
  source->mGetVariable(1, VT_MAT)->cmVarData.mSetNumericValues(2, 3, numbers, MFALSE);
  source->mSetWorksheetCreator("Q. Analyst");
  source->editorState.i4ActiveCol = 3;
  return SavedStream(source);
}

TEST_F(WorksheetStreamFuzzTest, MutatedStreamsEndWithAStatusAndTouchNothingElse) {
  Worksheet* source = Open();
  const Bytes seed = SeedStream(source);
  const std::vector<size_t> starts = RecordStarts(seed);
  ASSERT_GE(starts.size(), 8u);  // header, size, description, editor, three columns' worth of variables
  const std::string untouched = storetest::Listing(source);

  Worksheet* target = Open();
  qvxtest::PromptRecorder boxes;  // the box of columns above 1000, answered OK
  std::mt19937 random(20261214u);
  int loaded = 0;
  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE(round);
    const Bytes bytes = Mutate(seed, starts, random);
    const INT4 status = LoadInto(target, bytes);
    loaded += status == 0;
    for (INT4 kind : {VT_COL, VT_CONST, VT_MAT}) {
      const VariableTable& table = *target->mGetVariableTable(kind);
      for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) continue;
        EXPECT_EQ(mIsValidVariableNumber(kind, static_cast<INT4>(i) + 1), MTRUE);
        const WorkVariableData& data = table[i]->cmVarData;
        EXPECT_LE(int64_t{data.mGetRowCt()} * data.mGetColCt(), static_cast<int64_t>(bytes.size()));
      }
    }
  }
  EXPECT_GT(loaded, 0);  // some mutations leave a readable worksheet
  EXPECT_EQ(storetest::Listing(source), untouched);
}

// The same mutations loaded as RETRIEVE loads them, into the current worksheet while
// the work area is in force: numeric columns are read straight into their work-area
// storage. Every load ends with a status in time; no column's storage reaches past
// the work area's top; a load that fails is cleared as RETRIEVE clears it, and a
// pack then gives back all its storage; the other worksheet stays as it was.
class WorksheetStreamFuzzWorkAreaTest : public worktest::WorkAreaTest {};

TEST_F(WorksheetStreamFuzzWorkAreaTest, MutatedStreamsReadIntoTheWorkAreaLeaveItConsistent) {
  Worksheet* source = worksheet_;
  const Bytes seed = SeedStream(source);
  const std::vector<size_t> starts = RecordStarts(seed);
  Worksheet* target = Open();
  ASSERT_EQ(mGetCurrentWorksheet(), target);
  ASSERT_EQ(target->mLoadWorksheetData(MTRUE), MTRUE);  // the source's values go back to their stores
  const std::string untouched = storetest::Listing(source);
  WRKPK0(Work());
  const INT4 emptyTop = Work().top;
  // Unmutated, the numeric column's values are read into the work area alone, not
  // into the column's own store.
  ASSERT_EQ(LoadInto(target, seed), 0);
  ASSERT_EQ(target->mLoadWorksheetData(MFALSE), MTRUE);
  const WorkVariableData& first = target->mFindVariable(1, VT_COL)->cmVarData;
  EXPECT_EQ(first.elementCount, 0);
  EXPECT_EQ(first.mGetNumericValue(3, 1), -2.25);
  qvxtest::PromptRecorder boxes;  // the box of columns above 1000, answered OK
  std::mt19937 random(20261215u);
  int loaded = 0;
  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE(round);
    const Bytes bytes = Mutate(seed, starts, random);
    const INT4 status = LoadInto(target, bytes);
    if (status != 0) target->mClearWorksheet();
    ASSERT_EQ(target->mLoadWorksheetData(status != 0 ? MTRUE : MFALSE), MTRUE);
    loaded += status == 0;
    for (const WorkVariable* column : *target->mGetVariableTable(VT_COL)) {
      if (!column) continue;
      const WorkVariableData& data = column->cmVarData;
      EXPECT_LE(int64_t{data.mGetRowCt()}, static_cast<int64_t>(bytes.size()));
      if (data.workIndex > 0) {
        EXPECT_LE(data.workIndex + data.workLength, Work().top);
      }
    }
    if (status != 0) {
      WRKPK0(Work());
      EXPECT_EQ(Work().top, emptyTop);
    }
  }
  EXPECT_GT(loaded, 0);
  EXPECT_EQ(storetest::Listing(source), untouched);
}

}  // namespace
