// The design and optimizer records: their sizes and layouts worked out by hand
// from the record layouts, a full holder saved and read back identical, and
// hand-assembled records with the edge cases of the reader.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "worksheet/DOEHolder.h"
#include "worksheet/WorkRecordStream.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/tests/worksheet_storage_test_support.h"

namespace {

using storetest::Com;
using storetest::StreamBytes;
using storetest::Word;
using workrecord::PayloadWriter;
using Bytes = std::vector<unsigned char>;

// A block of the given size whose bytes count up from seed.
DOEBlock Pattern(size_t size, unsigned seed) {
  DOEBlock block(size);
  for (size_t i = 0; i < size; ++i) block[i] = static_cast<unsigned char>(seed + i * 7);
  return block;
}

void SetTermCount(DOEBlock& design, uint32_t n) {
  for (size_t i = 0; i < 4; ++i) design[kDOEDesignTermCountAt + i] = static_cast<unsigned char>(n >> (8 * i));
}

// The bytes one record writes for a worksheet.
Bytes RecordBytes(WorkRecord& record, Worksheet* worksheet) {
  Com<IStream> stream;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()), S_OK);
  record.SetWorksheet(worksheet);
  EXPECT_EQ(record.Write(stream.get(), nullptr), 0);
  return StreamBytes(stream.get());
}

// A stream in memory holding the bytes, positioned at its start.
void StreamOf(const Bytes& bytes, Com<IStream>& stream) {
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out()), S_OK);
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  LARGE_INTEGER start = {};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
}

// Reads the record in the bytes into the worksheet; the record's status.
INT4 ReadRecordBytes(WorkRecord& record, Worksheet* worksheet, const Bytes& bytes) {
  Com<IStream> stream;
  StreamOf(bytes, stream);
  record.SetWorksheet(worksheet);
  return record.Read(stream.get(), nullptr);
}

// A record of the type around the payload.
Bytes Framed(INT4 type, const PayloadWriter& payload) {
  PayloadWriter record;
  record.Int4(type);
  record.Int4(static_cast<INT4>(12 + payload.bytes().size()));
  record.Int4(12);
  record.Bytes(payload.bytes().data(), payload.bytes().size());
  return record.bytes();
}

// A stream in memory with room for its first `room` bytes only: a write that
// would go past them writes nothing and fails as a full disk does. It lives on the
// test's stack; the counts only keep COM's rules.
class DesignRecordsShortStream final : public IStream {
 public:
  explicit DesignRecordsShortStream(ULONGLONG room) : room_(room) { CreateStreamOnHGlobal(nullptr, TRUE, &inner_); }
  ~DesignRecordsShortStream() { inner_->Release(); }
  IStream* inner() const { return inner_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ISequentialStream) || IsEqualIID(riid, IID_IStream)) {
      *object = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }
  HRESULT STDMETHODCALLTYPE Read(void* bytes, ULONG count, ULONG* read) override { return inner_->Read(bytes, count, read); }
  HRESULT STDMETHODCALLTYPE Write(const void* bytes, ULONG count, ULONG* written) override {
    ULARGE_INTEGER at = {};
    LARGE_INTEGER zero = {};
    inner_->Seek(zero, STREAM_SEEK_CUR, &at);
    if (at.QuadPart + count > room_) {
      if (written) *written = 0;
      return STG_E_MEDIUMFULL;
    }
    return inner_->Write(bytes, count, written);
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* at) override {
    return inner_->Seek(move, origin, at);
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override { return inner_->SetSize(size); }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flag) override { return inner_->Stat(stat, flag); }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

 private:
  IStream* inner_ = nullptr;
  ULONGLONG room_;
  ULONG references_ = 1;
};

// A storage whose worksheet stream is such a stream; it takes the class
// identifier and does nothing else.
class DesignRecordsShortStorage final : public IStorage {
 public:
  explicit DesignRecordsShortStorage(ULONGLONG room) : stream(room) {}
  DesignRecordsShortStream stream;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IStorage)) {
      *object = static_cast<IStorage*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR*, DWORD, DWORD, DWORD, IStream** out) override {
    stream.AddRef();
    *out = &stream;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR*, void*, DWORD, DWORD, IStream** out) override {
    *out = nullptr;
    return STG_E_FILENOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR*, DWORD, DWORD, DWORD, IStorage**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR*, IStorage*, DWORD, SNB, DWORD, IStorage**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CopyTo(DWORD, const IID*, SNB, IStorage*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Revert() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EnumElements(DWORD, void*, DWORD, IEnumSTATSTG**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RenameElement(const OLECHAR*, const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*, const FILETIME*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetClass(REFCLSID) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetStateBits(DWORD, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
};

class WorkDesignRecordsTest : public storetest::StorageTest {
 protected:
  // A holder with every entry: a standard design of three terms with names,
  // analysis settings, both stored-model lists, all six plot blocks and the
  // optimizer settings with two responses and two factor texts.
  static void Fill(DOEHolder& holder) {
    holder.design = Pattern(kDOEDesignSize, 1);
    SetTermCount(holder.design, 3);
    DOETermNames& names = *mDOEGetTermNames(holder);
    strcpy(names[0].data(), "A");
    strcpy(names[1].data(), "B");
    strcpy(names[2].data(), "AB");
    holder.analysis = Pattern(kDOEAnalysisSize, 2);
    holder.surfaceModels = std::make_unique<DOEStoredModelList>();
    holder.factorialModels = std::make_unique<DOEStoredModelList>();
    mDOEAppendStoredModel(*holder.factorialModels, {4, 1, "Yield model", {1, 0, 1}, 9, {"first", ""}});
    mDOEAppendStoredModel(*holder.factorialModels, {5, 0, "", {}, 0, {}});
    for (size_t i = 0; i < kDOEPlotBlocks; ++i) holder.plots[i] = Pattern(mDOEPlotBlockSize(i), 10 + i);
    holder.optimizer = mMROptSettingsInit();
    MROptSettings& o = *holder.optimizer;
    INT4* words[] = {&o.bStoreDesirability, &o.bOptimizationPlot, &o.bContourPlot, &o.bSurfacePlot,
                     &o.bStartValues,       &o.i4ContourX,        &o.i4ContourY,   &o.i4SurfaceX,
                     &o.i4SurfaceY,         &o.i4ResponseCount};
    for (size_t i = 0; i < kMROptWords; ++i) *words[i] = static_cast<INT4>(100 + i);
    for (unsigned column : {7u, 8u}) {
      MROptResponse entry = mMROptResponseDefaults(column, column == 7 ? "C7    Yield" : "C8    Cost");
      entry.i4Goal = static_cast<INT4>(0xAB);
      mMROptSetText(entry.szTarget, column == 7 ? "80" : "10");
      o.responses.push_back(entry);
    }
    o.startValues = {"Temperature", "Time"};
    holder.twoLevelRSAnalysis = Pattern(kDOEAnalysisSize, 20);
    holder.rsAnalyzed = true;
  }

  static void ExpectSameOptimizer(const MROptSettings& a, const MROptSettings& b) {
    const auto words = [](const MROptSettings& s) {
      return std::vector<INT4>{s.bStoreDesirability, s.bOptimizationPlot, s.bContourPlot, s.bSurfacePlot,
                               s.bStartValues,       s.i4ContourX,        s.i4ContourY,   s.i4SurfaceX,
                               s.i4SurfaceY,         s.i4ResponseCount};
    };
    EXPECT_EQ(words(a), words(b));
    ASSERT_EQ(a.responses.size(), b.responses.size());
    for (size_t i = 0; i < a.responses.size(); ++i)
      EXPECT_EQ(memcmp(&a.responses[i], &b.responses[i], kMROptResponseSize), 0) << "response " << i;
    EXPECT_EQ(a.startValues, b.startValues);
  }

  static void ExpectSame(const DOEHolder& a, const DOEHolder& b) {
    EXPECT_EQ(a.design, b.design);
    EXPECT_EQ(a.analysis, b.analysis);
    EXPECT_EQ(a.customDesign, b.customDesign);
    EXPECT_EQ(a.customDefinition, b.customDefinition);
    EXPECT_EQ(a.customAnalysis, b.customAnalysis);
    EXPECT_EQ(a.twoLevelRSAnalysis, b.twoLevelRSAnalysis);
    EXPECT_EQ(a.rsAnalyzed, b.rsAnalyzed);
    for (size_t i = 0; i < kDOEPlotBlocks; ++i) EXPECT_EQ(a.plots[i], b.plots[i]) << "plot " << i;
    ASSERT_EQ(!a.optimizer, !b.optimizer);
    if (a.optimizer) {
      ExpectSameOptimizer(*a.optimizer, *b.optimizer);
    }
    ASSERT_EQ(!a.termNames, !b.termNames);
    if (a.termNames) {
      EXPECT_EQ(*a.termNames, *b.termNames);
    }
    for (auto list : {&DOEHolder::surfaceModels, &DOEHolder::factorialModels}) {
      const size_t n = (a.*list) ? (a.*list)->entries.size() : 0;
      ASSERT_EQ(n, (b.*list) ? (b.*list)->entries.size() : 0);
      for (size_t i = 0; i < n; ++i) {
        const DOEStoredModel& x = (a.*list)->entries[i];
        const DOEStoredModel& y = (b.*list)->entries[i];
        EXPECT_EQ(x.responseColumn, y.responseColumn);
        EXPECT_EQ(x.firstOption, y.firstOption);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.termWords, y.termWords);
        EXPECT_EQ(x.secondOption, y.secondOption);
        EXPECT_EQ(x.texts, y.texts);
      }
    }
  }
};

// Without a term-name table the design record is 12 + 12928 + the count 0; the
// analysis record without lists is the block, the two empty sections 1, 0, 2, 0
// and the response-surface view of a two-level design never analysed: 3, 0, 0.
TEST_F(WorkDesignRecordsTest, RecordSizesWithoutNamesOrLists) {
  Worksheet* worksheet = Open();
  DOEHolder& holder = worksheet->designHolder;
  holder.design = Pattern(kDOEDesignSize, 3);
  WorkDesignRecord design;
  const Bytes d = RecordBytes(design, worksheet);
  ASSERT_EQ(d.size(), 12944u);
  EXPECT_EQ(Word(d, 0), 8u);
  EXPECT_EQ(Word(d, 4), 12944u);
  EXPECT_EQ(Word(d, 8), 12u);
  EXPECT_EQ(Bytes(d.begin() + 12, d.begin() + 12 + kDOEDesignSize), holder.design);
  EXPECT_EQ(Word(d, 12940), 0u);

  holder.analysis = Pattern(kDOEAnalysisSize, 4);
  WorkAnalysisRecord analysis;
  const Bytes a = RecordBytes(analysis, worksheet);
  ASSERT_EQ(a.size(), 12u + 4348u);
  EXPECT_EQ(Word(a, 0), 9u);
  const uint32_t sections[] = {1, 0, 2, 0, 3, 0, 0};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Word(a, 12 + 4320 + 4 * i), sections[i]);

  // Plot blocks: 1376 bytes for 10 to 12, 1384 for 13 to 15.
  for (INT4 type = 10; type <= 15; ++type) {
    WorkPlotSettingsRecord plot(type);
    EXPECT_EQ(RecordBytes(plot, worksheet).size(), type <= 12 ? 1388u : 1396u) << type;
  }
}

// The optimizer record: ten words, the response count, 156 bytes per response, the
// text count and the counted texts: 12 + 48 + 2 * 156 + (4 + 11) + (4 + 4).
TEST_F(WorkDesignRecordsTest, OptimizerRecordLayout) {
  Worksheet* worksheet = Open();
  Fill(worksheet->designHolder);
  WorkOptimizerRecord optimizer;
  const Bytes o = RecordBytes(optimizer, worksheet);
  ASSERT_EQ(o.size(), 12u + 48u + 312u + 15u + 8u);
  EXPECT_EQ(Word(o, 12), 100u);
  EXPECT_EQ(Word(o, 48), 109u);
  EXPECT_EQ(Word(o, 52), 2u);
  EXPECT_EQ(o[56], 7u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&o[56 + 4])), "C7    Yield");
  EXPECT_EQ(Word(o, 56 + 68), 1u);                                                // bSelected
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&o[56 + 104])), "80");     // szTarget
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&o[56 + 120])), "1");      // szImportance
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&o[56 + 136])), "1");      // szWeight
  EXPECT_EQ(Word(o, 56 + 152), 0xABu);                                            // i4Goal
  EXPECT_EQ(o[56 + 156], 8u);
  EXPECT_EQ(Word(o, 56 + 312), 2u);
  EXPECT_EQ(Word(o, 60 + 312), 11u);
  EXPECT_EQ(std::string(o.begin() + 64 + 312, o.begin() + 75 + 312), "Temperature");
}

// Every entry of a full holder is written in its order and read back as it was;
// a second save of what was read gives the same stream but for the time.
TEST_F(WorkDesignRecordsTest, AFullHolderReadsBackIdentical) {
  Worksheet* worksheet = Open();
  Fill(worksheet->designHolder);
  storetest::TempFile file;
  ASSERT_EQ(storetest::SaveToFile(worksheet, file), 0);
  EXPECT_EQ(storetest::RecordTypes(file), (std::vector<INT4>{1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19}));
  Worksheet* copy = Open();
  ASSERT_EQ(storetest::LoadFromFile(copy, file), 0);
  ExpectSame(worksheet->designHolder, copy->designHolder);

  // A custom design alone is written as 16 and 17.
  DOEHolder& holder = copy->designHolder;
  holder.customDesign = std::move(holder.design);
  holder.design.clear();
  holder.customDefinition = Pattern(kDOEDefinitionSize, 5);
  holder.customAnalysis = Pattern(kDOEAnalysisSize, 6);
  holder.analysis.clear();
  storetest::TempFile custom;
  ASSERT_EQ(storetest::SaveToFile(copy, custom), 0);
  EXPECT_EQ(storetest::RecordTypes(custom), (std::vector<INT4>{1, 5, 6, 7, 16, 17, 10, 11, 12, 13, 14, 15, 19}));
  Worksheet* third = Open();
  ASSERT_EQ(storetest::LoadFromFile(third, custom), 0);
  ExpectSame(copy->designHolder, third->designHolder);
}

// A response-surface plot block with the hold settings of two factors past its
// record's seven (a 9-factor design) reads back whole; a factorial plot block
// never grows a tail.
TEST_F(WorkDesignRecordsTest, HoldSettingsPastTheRecordTravelWithIt) {
  Worksheet* worksheet = Open();
  Fill(worksheet->designHolder);
  DOEBlock& contour = worksheet->designHolder.plots[3];
  const double extra[2] = {85.5, -95.25};
  const auto* p = reinterpret_cast<const unsigned char*>(extra);
  contour.insert(contour.end(), p, p + sizeof extra);
  ASSERT_EQ(contour.size(), kDOERSPlotSize + 16);
  storetest::TempFile file;
  ASSERT_EQ(storetest::SaveToFile(worksheet, file), 0);
  Worksheet* copy = Open();
  ASSERT_EQ(storetest::LoadFromFile(copy, file), 0);
  ExpectSame(worksheet->designHolder, copy->designHolder);
  EXPECT_EQ(copy->designHolder.plots[0].size(), kDOEFactPlotSize);
  EXPECT_EQ(copy->designHolder.plots[4].size(), kDOERSPlotSize);
}

// The "Worksheet" stream a save writes into a storage in memory.
Bytes SavedStream(Worksheet* worksheet) {
  Com<ILockBytes> memory;
  Com<IStorage> storage;
  EXPECT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, memory.Out()), S_OK);
  EXPECT_EQ(StgCreateDocfileOnILockBytes(memory.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                         storage.Out()),
            S_OK);
  EXPECT_EQ(worksheet->mSaveWorksheet(storage.get(), 0), 0);
  Com<IStream> stream;
  EXPECT_EQ(storage->OpenStream(L"Worksheet", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out()), S_OK);
  return StreamBytes(stream.get());
}

// A worksheet with variables of every kind, a description, data-editor settings
// and a full design holder, read back and saved again, gives the same stream but
// for the save time (payload bytes 20 to 23 of the header, stream bytes 32 to 35).
TEST_F(WorkDesignRecordsTest, SavedAgainTheStreamIsTheSameButForTheTime) {
  Worksheet* worksheet = Open();
  Fill(worksheet->designHolder);
  worksheet->editorState.i4ActiveCol = 4;
  strcpy(worksheet->editorState.szDataFontFace, "Courier New");
  worksheet->mSetWorksheetCreator("Q. Analyst");
  worksheet->mSetWorksheetComments("Pilot run");
  const double values[] = {1.5, -2.25, 1e300};
  worksheet->mGetVariable(1, VT_COL)->cmVarData.mSetNumericValues(3, 1, values, MFALSE);
  const char* texts[] = {"ab", "cdefg"};
  WorkVariable* c3 = worksheet->mGetVariable(3, VT_COL);
  c3->cmVarData.mSetTextValues(2, 1, texts, 5, MFALSE);
  c3->cmVarData.mSetTextOrder(texts, 2, MFALSE);
  // Counted missing values, as a column holds them once counted; a count not yet
  // taken (-1) is counted again when read.
  worksheet->mGetVariable(1, VT_COL)->cmVarData.mSetMissingCount(0, MTRUE);
  c3->cmVarData.mSetMissingCount(0, MTRUE);
  worksheet->mGetVariable(2, VT_CONST)->cmVarData.mSetNumericValue(1, 1, 7.0, MFALSE);
  worksheet->mGetVariable(1, VT_MAT)->cmVarData.mSetNumericValues(1, 3, values, MFALSE);
  const Bytes first = SavedStream(worksheet);
  const std::string title = worksheet->title;

  Com<ILockBytes> memory;
  Com<IStorage> storage;
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, memory.Out()), S_OK);
  ASSERT_EQ(StgCreateDocfileOnILockBytes(memory.get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                         storage.Out()),
            S_OK);
  ASSERT_EQ(worksheet->mSaveWorksheet(storage.get(), 0), 0);
  worksheet->mSetWorksheetTitle("Original");  // so that the copy may take the title
  Worksheet* copy = Open();
  ASSERT_EQ(copy->mLoadWorksheet(storage.get()), 0);
  EXPECT_EQ(std::string(copy->title), title);  // the description record carries it
  Bytes second = SavedStream(copy);
  Bytes expected = first;
  ASSERT_EQ(second.size(), expected.size());
  for (size_t i = 32; i < 36; ++i) second[i] = expected[i] = 0;
  const auto diff = std::mismatch(second.begin(), second.end(), expected.begin());
  EXPECT_EQ(diff.first, second.end()) << "first difference at byte " << (diff.first - second.begin());
}

// Hand-assembled records with the reader's edge cases.
TEST_F(WorkDesignRecordsTest, EdgeCasesOfTheReader) {
  Worksheet* worksheet = Open();
  DOEHolder& holder = worksheet->designHolder;
  const DOEBlock design = Pattern(kDOEDesignSize, 8);

  // A custom design record of exactly 15752 payload bytes cannot hold its term
  // count: it is passed over and the holder stays as it was.
  {
    PayloadWriter p;
    p.Bytes(design.data(), design.size());
    const DOEBlock definition = Pattern(kDOEDefinitionSize, 9);
    p.Bytes(definition.data(), definition.size());
    WorkCustomDesignRecord record;
    EXPECT_EQ(ReadRecordBytes(record, worksheet, Framed(16, p)), 0);
    EXPECT_FALSE(holder.HasCustomDesign());
  }
  // 300 term names: the first 255 are kept, each cut to 10 characters.
  {
    PayloadWriter p;
    p.Bytes(design.data(), design.size());
    p.Int4(300);
    for (int i = 0; i < 300; ++i) p.Text(("Term" + std::to_string(i) + "abcdefgh").c_str());
    WorkDesignRecord record;
    ASSERT_EQ(ReadRecordBytes(record, worksheet, Framed(8, p)), 0);
    EXPECT_EQ(holder.design, design);
    ASSERT_TRUE(holder.termNames);
    EXPECT_STREQ((*holder.termNames)[0].data(), "Term0abcde");
    EXPECT_STREQ((*holder.termNames)[254].data(), "Term254abc");
  }
  // An analysis record with a short block (zero-filled), a third section of a later
  // writer after the two known ones, and 120 stored models (the first 100 kept).
  {
    PayloadWriter p;
    p.Bytes("\x05\x06", 2);
    WorkAnalysisRecord shortBlock;
    ASSERT_EQ(ReadRecordBytes(shortBlock, worksheet, Framed(9, p)), 0);
    DOEBlock expected(kDOEAnalysisSize, 0);
    expected[0] = 5;
    expected[1] = 6;
    EXPECT_EQ(holder.analysis, expected);

    PayloadWriter q;
    const DOEBlock settings = Pattern(kDOEAnalysisSize, 11);
    q.Bytes(settings.data(), settings.size());
    q.Int4(2);
    q.Int4(120);
    for (int i = 0; i < 120; ++i) {
      for (INT4 word : {i, 0}) q.Int4(word);
      q.Text("m");
      for (INT4 word : {1, 3, 0, 0}) q.Int4(word);
    }
    q.Int4(1);
    q.Int4(0);
    q.Int4(4);  // a later writer's section
    q.Int4(77);
    WorkAnalysisRecord analysis;
    ASSERT_EQ(ReadRecordBytes(analysis, worksheet, Framed(9, q)), 0);
    EXPECT_EQ(holder.analysis, settings);
    ASSERT_TRUE(holder.factorialModels);
    EXPECT_EQ(holder.factorialModels->entries.size(), 100u);
    EXPECT_EQ(holder.factorialModels->entries[99].responseColumn, 99u);
    EXPECT_EQ(holder.factorialModels->entries[0].termWords, (std::vector<UINT4>{3}));
    ASSERT_TRUE(holder.surfaceModels);
    EXPECT_TRUE(holder.surfaceModels->entries.empty());
  }
  // Counts the record cannot hold are damage and change nothing.
  {
    const DOEBlock before = holder.analysis;
    PayloadWriter p;
    const DOEBlock settings = Pattern(kDOEAnalysisSize, 12);
    p.Bytes(settings.data(), settings.size());
    p.Int4(1);
    p.Int4(1);
    for (INT4 word : {1, 0, 0}) p.Int4(word);
    p.Int4(0x7FFFFFFF);  // terms
    WorkAnalysisRecord analysis;
    EXPECT_EQ(ReadRecordBytes(analysis, worksheet, Framed(9, p)), WORK_STATUS_DAMAGED);
    EXPECT_EQ(holder.analysis, before);

    PayloadWriter o;
    for (int i = 0; i < 10; ++i) o.Int4(i);
    o.Int4(1000000);  // responses
    o.Int4(0);        // factor texts
    WorkOptimizerRecord optimizer;
    EXPECT_EQ(ReadRecordBytes(optimizer, worksheet, Framed(19, o)), WORK_STATUS_DAMAGED);
    EXPECT_FALSE(holder.optimizer);
  }
}

// The optimizer record's edge cases: an empty starting value is a length of 0
// and reads back empty; a record longer than its content loads and the next
// record is read from where it begins; a record too short for its fixed part is
// passed over; a label or value not terminated in its field, and a text longer
// than what is left are damage. Either leaves the holder's settings as they were.
TEST_F(WorkDesignRecordsTest, OptimizerRecordEdgeCases) {
  Worksheet* worksheet = Open();
  DOEHolder& holder = worksheet->designHolder;
  holder.optimizer = mMROptSettingsInit();
  holder.optimizer->startValues = {"", "0.25"};
  mMROptSettingsSetResponse(*holder.optimizer, mMROptResponseDefaults(7, "C7    Yield"));
  WorkOptimizerRecord optimizer;
  const Bytes o = RecordBytes(optimizer, worksheet);
  ASSERT_EQ(o.size(), 60u + 156u + 4u + 4u + 4u);
  EXPECT_EQ(Word(o, 56 + 156), 2u);  // m
  EXPECT_EQ(Word(o, 60 + 156), 0u);  // the empty text: its length alone
  EXPECT_EQ(Word(o, 64 + 156), 4u);
  holder.optimizer.reset();

  // Five bytes appended by a later writer, then a plot settings record.
  Bytes longer = o;
  longer.insert(longer.end(), {1, 2, 3, 4, 5});
  const uint32_t length = static_cast<uint32_t>(longer.size());
  for (size_t i = 0; i < 4; ++i) longer[4 + i] = static_cast<unsigned char>(length >> (8 * i));
  const DOEBlock plot = Pattern(kDOERSPlotSize, 40);
  PayloadWriter plotPayload;
  plotPayload.Bytes(plot.data(), plot.size());
  const Bytes next = Framed(13, plotPayload);
  Bytes both = longer;
  both.insert(both.end(), next.begin(), next.end());
  {
    Com<IStream> stream;
    StreamOf(both, stream);
    WorkOptimizerRecord first;
    first.SetWorksheet(worksheet);
    ASSERT_EQ(first.Read(stream.get(), nullptr), 0);
    WorkPlotSettingsRecord second(13);
    second.SetWorksheet(worksheet);
    ASSERT_EQ(second.Read(stream.get(), nullptr), 0);
  }
  ASSERT_TRUE(holder.optimizer);
  EXPECT_EQ(holder.optimizer->startValues, (std::vector<std::string>{"", "0.25"}));
  ASSERT_EQ(holder.optimizer->responses.size(), 1u);
  EXPECT_EQ(mMROptText(holder.optimizer->responses[0].szLabel), "C7    Yield");
  EXPECT_EQ(holder.plots[3], plot);

  const MROptSettings before = *holder.optimizer;
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  auto changed = [&o](size_t at, unsigned char value) {
    Bytes b = o;
    b[at] = value;
    return b;
  };
  Bytes unterminatedLabel = o;
  memset(&unterminatedLabel[56 + 4], 'x', 64);
  Bytes unterminatedWeight = o;
  memset(&unterminatedWeight[56 + 136], '9', 16);
  PayloadWriter shortPayload;
  for (int i = 0; i < 10; ++i) shortPayload.Int4(i);
  const Damage cases[] = {
      {"label without its terminator", unterminatedLabel},
      {"weight without its terminator", unterminatedWeight},
      {"text longer than what is left", changed(64 + 156, 200)},
      {"start count beyond the record", changed(56 + 156, 200)},
  };
  for (const Damage& c : cases) {
    WorkOptimizerRecord record;
    EXPECT_EQ(ReadRecordBytes(record, worksheet, c.bytes), WORK_STATUS_DAMAGED) << c.what;
    ASSERT_TRUE(holder.optimizer) << c.what;
    ExpectSameOptimizer(before, *holder.optimizer);
  }
  WorkOptimizerRecord tooShort;
  EXPECT_EQ(ReadRecordBytes(tooShort, worksheet, Framed(19, shortPayload)), 0);
  ASSERT_TRUE(holder.optimizer);
  ExpectSameOptimizer(before, *holder.optimizer);
}

// A write of the optimizer record that fails fails the save: the record is the
// last of a worksheet without columns, so nothing written after it could report
// the fault instead. The disk fills at the record's head, at its first payload
// byte, among its responses and at its last byte.
TEST_F(WorkDesignRecordsTest, AFailingWriteOfTheOptimizerRecordFailsTheSave) {
  Worksheet* worksheet = Open();
  Fill(worksheet->designHolder);
  DesignRecordsShortStorage whole(~0ull);
  ASSERT_EQ(worksheet->mSaveWorksheet(&whole, 0), 0);
  const Bytes bytes = StreamBytes(whole.stream.inner());
  size_t start = 0, length = 0;
  for (size_t at = 0; at + 12 <= bytes.size() && Word(bytes, at + 4) >= 12; at += Word(bytes, at + 4))
    if (Word(bytes, at) == 19) start = at, length = Word(bytes, at + 4);
  ASSERT_GT(length, 12u + 40u + 2 * 156u);
  ASSERT_EQ(start + length, bytes.size());
  for (const size_t room : {start, start + 12, start + 12 + 40 + 156, start + length - 1}) {
    DesignRecordsShortStorage cut(room);
    EXPECT_NE(worksheet->mSaveWorksheet(&cut, 0), 0) << "room " << room;
  }
}

// Seeded mutations of the variable-length records (design with names, analysis
// with both lists, optimizer), aimed at the header and the bytes after the fixed
// blocks: every read ends with a status, and a failed one changes nothing.
TEST_F(WorkDesignRecordsTest, MutatedRecordsEndInAStatus) {
  Worksheet* source = Open();
  Fill(source->designHolder);
  source->designHolder.surfaceModels = std::make_unique<DOEStoredModelList>(*source->designHolder.factorialModels);
  WorkDesignRecord design;
  WorkAnalysisRecord analysis;
  WorkOptimizerRecord optimizer;
  struct Case {
    WorkRecord* record;
    Bytes bytes;
    size_t fixed;  // bytes of the fixed block after the header, not mutated
  };
  Case cases[] = {{&design, RecordBytes(design, source), kDOEDesignSize},
                  {&analysis, RecordBytes(analysis, source), kDOEAnalysisSize},
                  {&optimizer, RecordBytes(optimizer, source), 0}};
  Worksheet* target = Open();
  std::mt19937 random(20261214u);
  for (const Case& c : cases) {
    for (int round = 0; round < 700; ++round) {
      Bytes bytes = c.bytes;
      const size_t tail = bytes.size() - 12 - c.fixed;
      const int edits = 1 + static_cast<int>(random() % 3);
      for (int e = 0; e < edits; ++e) {
        size_t at = random() % (12 + tail);
        if (at >= 12) at += c.fixed;
        switch (random() % 3) {
          case 0: bytes[at] = static_cast<unsigned char>(random()); break;
          case 1: bytes[at] ^= static_cast<unsigned char>(1u << (random() % 8)); break;
          default: bytes.resize(at + 1); break;
        }
      }
      target->designHolder = DOEHolder{};
      const INT4 status = ReadRecordBytes(*c.record, target, bytes);
      if (status != 0) {
        EXPECT_FALSE(target->designHolder.HasDesign());
        EXPECT_TRUE(target->designHolder.analysis.empty());
        EXPECT_FALSE(target->designHolder.optimizer);
      }
      if (target->designHolder.factorialModels) {
        EXPECT_LE(target->designHolder.factorialModels->entries.size(), kDOEMaxStoredModels);
      }
    }
  }
}

}  // namespace

namespace {

// A reset drops the created design's whole set (and the response-surface settings
// of a two-level design) and keeps the custom design and the custom array.
TEST_F(WorkDesignRecordsTest, ResetKeepsTheCustomDesignAndArray) {
  DOEHolder holder;
  Fill(holder);
  holder.customDesign = Pattern(kDOEDesignSize, 3);
  holder.customDefinition = Pattern(kDOEDefinitionSize, 4);
  holder.arrayDesign = Pattern(kDOEDesignSize, 5);
  holder.twoLevelRSAnalysis = Pattern(kDOEAnalysisSize, 6);
  holder.twoLevelRS = holder.rsAnalyzed = holder.bCenterPtColumn = true;
  mDOEHolderReset(&holder);
  EXPECT_FALSE(holder.bCenterPtColumn);
  EXPECT_FALSE(holder.HasDesign());
  EXPECT_TRUE(holder.analysis.empty());
  for (const DOEBlock& plot : holder.plots) EXPECT_TRUE(plot.empty());
  EXPECT_FALSE(holder.optimizer || holder.surfaceModels || holder.factorialModels || holder.termNames);
  EXPECT_TRUE(holder.twoLevelRSAnalysis.empty());
  EXPECT_FALSE(holder.twoLevelRS || holder.rsAnalyzed);
  EXPECT_EQ(holder.customDesign, Pattern(kDOEDesignSize, 3));
  EXPECT_EQ(holder.customDefinition, Pattern(kDOEDefinitionSize, 4));
  EXPECT_EQ(holder.arrayDesign, Pattern(kDOEDesignSize, 5));
  mDOEFreeTermNames(holder);
  EXPECT_NE(mDOEGetTermNames(holder), nullptr);  // made again on first use
  mDOEFreeTermNames(holder);
  EXPECT_FALSE(holder.termNames);
}

// The design record's word at byte 12864 says whether the design keeps its
// CenterPt column; reading the record sets the holder's flag from it (1 only), and
// a save writes it back as it is.
TEST_F(WorkDesignRecordsTest, TheCenterPtWordOfTheDesignRecordSetsTheFlag) {
  const struct {
    uint32_t word;
    bool flag;
  } cases[] = {{0, false}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    Worksheet* worksheet = Open();
    DOEHolder& holder = worksheet->designHolder;
    holder.design.assign(kDOEDesignSize, 0);
    for (size_t i = 0; i < 4; ++i) holder.design[12864 + i] = static_cast<unsigned char>(c.word >> (8 * i));
    holder.bCenterPtColumn = !c.flag;
    storetest::TempFile file;
    ASSERT_EQ(storetest::SaveToFile(worksheet, file), 0);
    Worksheet* copy = Open();
    copy->designHolder.bCenterPtColumn = !c.flag;
    ASSERT_EQ(storetest::LoadFromFile(copy, file), 0);
    EXPECT_EQ(copy->designHolder.bCenterPtColumn, c.flag) << c.word;
    EXPECT_EQ(copy->designHolder.design, holder.design);
  }
}

// A two-level design analysed as a response surface: the accepted flag, its
// response-surface settings and the response-surface models that the optimizer
// offers all come back from the saved worksheet; one never analysed so reads back
// without them.
TEST_F(WorkDesignRecordsTest, TheResponseSurfaceViewOfATwoLevelDesignIsSaved) {
  for (const bool analysed : {true, false}) {
    Worksheet* worksheet = Open();
    DOEHolder& holder = worksheet->designHolder;
    holder.design.assign(kDOEDesignSize, 0);  // kind 0, a full two-level factorial
    holder.analysis = Pattern(kDOEAnalysisSize, 2);
    holder.surfaceModels = std::make_unique<DOEStoredModelList>();
    holder.rsAnalyzed = analysed;
    holder.twoLevelRSAnalysis = analysed ? Pattern(kDOEAnalysisSize, 7) : DOEBlock{};
    if (analysed) {
      mDOEAppendStoredModel(*holder.surfaceModels, {7, 0, "", {1, 1, 1}, 0, {}});
      mDOEAppendStoredModel(*holder.surfaceModels, {8, 0, "", {1, 0, 1}, 0, {}});
    }
    storetest::TempFile file;
    ASSERT_EQ(storetest::SaveToFile(worksheet, file), 0);
    Worksheet* copy = Open();
    ASSERT_EQ(storetest::LoadFromFile(copy, file), 0);
    const DOEHolder& read = copy->designHolder;
    EXPECT_EQ(read.rsAnalyzed, analysed);
    EXPECT_EQ(read.twoLevelRSAnalysis, holder.twoLevelRSAnalysis);
    ASSERT_TRUE(read.surfaceModels);
    std::vector<UINT4> columns;
    for (const DOEStoredModel& m : read.surfaceModels->entries) columns.push_back(m.responseColumn);
    EXPECT_EQ(columns, analysed ? (std::vector<UINT4>{7, 8}) : std::vector<UINT4>{});
  }
}

// The section of the response-surface view as a reader meets it: a record written
// before it existed leaves the holder's view alone; a block of another size, or a
// section cut short, is damage and changes nothing.
TEST_F(WorkDesignRecordsTest, TheResponseSurfaceSectionsEdgeCases) {
  Worksheet* worksheet = Open();
  DOEHolder& holder = worksheet->designHolder;
  const DOEBlock settings = Pattern(kDOEAnalysisSize, 3);
  auto record = [&settings](const std::vector<INT4>& tail, size_t blockBytes) {
    PayloadWriter p;
    p.Bytes(settings.data(), settings.size());
    for (INT4 word : {1, 0, 2, 0}) p.Int4(word);
    for (INT4 word : tail) p.Int4(word);
    const DOEBlock block = Pattern(blockBytes, 4);
    if (blockBytes) p.Bytes(block.data(), block.size());
    return Framed(9, p);
  };
  WorkAnalysisRecord analysis;
  holder.rsAnalyzed = true;
  holder.twoLevelRSAnalysis = Pattern(kDOEAnalysisSize, 5);
  ASSERT_EQ(ReadRecordBytes(analysis, worksheet, record({}, 0)), 0);
  EXPECT_TRUE(holder.rsAnalyzed);
  EXPECT_EQ(holder.twoLevelRSAnalysis, Pattern(kDOEAnalysisSize, 5));

  ASSERT_EQ(ReadRecordBytes(analysis, worksheet, record({3, 1, static_cast<INT4>(kDOEAnalysisSize)}, kDOEAnalysisSize)), 0);
  EXPECT_TRUE(holder.rsAnalyzed);
  EXPECT_EQ(holder.twoLevelRSAnalysis, Pattern(kDOEAnalysisSize, 4));

  const struct {
    std::vector<INT4> tail;
    size_t bytes;
  } damaged[] = {{{3, 0, 100}, 100}, {{3, 1, static_cast<INT4>(kDOEAnalysisSize)}, 10}, {{3, 1}, 0}};
  for (const auto& c : damaged) {
    EXPECT_EQ(ReadRecordBytes(analysis, worksheet, record(c.tail, c.bytes)), WORK_STATUS_DAMAGED);
    EXPECT_TRUE(holder.rsAnalyzed);
    EXPECT_EQ(holder.twoLevelRSAnalysis, Pattern(kDOEAnalysisSize, 4));
  }
}

}  // namespace
