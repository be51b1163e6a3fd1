// The stored form of an optimization plot: one small stream laid out item by item
// by hand, a damaged stream of every kind refused with the optimizer left as it
// was, and a round trip through a real compound file, written again byte for byte.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "doe/optimize/MROptStorage.h"
#include "doe/optimize/MROptimizer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The expected bytes, put together independently of the product's writer.
struct Expected {
  Bytes b;
  Expected& I(std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Expected& D(double v) {
    std::uint8_t raw[8];
    std::memcpy(raw, &v, 8);  // the test machine is little-endian, as the form is
    b.insert(b.end(), raw, raw + 8);
    return *this;
  }
  Expected& S(const char* text) {
    I(static_cast<std::int32_t>(std::strlen(text)));
    b.insert(b.end(), text, text + std::strlen(text));
    return *this;
  }
};

// One factor, one response.
void Small(MROptimizer& o) {
  o.i4ResponseCt = 1;
  o.i4FactorCt = 1;
  o.i4TermCt = 3;
  o.i4BestVertex = 1;
  o.dImportanceSum = 2.5;
  o.ppFactorLabels = {"Temp"};  // the response has no label
  o.dMinAccept = {1};
  o.dMaxAccept = {9};
  o.dTarget = {5};
  o.i4Goal = {2};
  o.dWeight = {1.5};
  o.dImportance = {2.5};
  o.i4FactorCols = {4};
  o.pVertexD = {0.25, 0.75};
  o.pFactorMin = {10};
  o.pFactorMax = {20};
  o.pPlotX = {0.5};
  o.pVertexX = {{11, 12}};
  o.pVertexY = {{3}, {4}};
  o.pVertexDes = {{0.1}, {0.2}};
  o.pCoef = {{1, 2, 3}};
}

Bytes SmallBytes() {
  Expected e;
  e.I(1).I(1).I(3).I(1).D(2.5);           // m, k, t, best vertex, importance sum
  e.I(1).S("Temp");                       // factor labels
  e.I(1).I(0);                            // response labels: one, empty
  e.I(1).D(1).I(1).D(9).I(1).D(5);        // lower, upper, target
  e.I(1).I(2);                            // goal
  e.I(1).D(1.5).I(1).D(2.5);              // weight, importance
  e.I(0);                                 // no starting values
  e.I(1).I(4);                            // factor columns
  e.I(2).D(0.25).D(0.75);                 // vertex desirabilities
  e.I(1).D(10).I(1).D(20).I(1).D(0.5);    // lows, highs, line positions
  e.I(1).I(2).D(11).D(12);                // simplex: 1 row of 2
  e.I(2).I(1).D(3).D(4);                  // predictions: 2 rows of 1
  e.I(2).I(1).D(0.1).D(0.2);              // desirabilities
  e.I(1).I(3).D(1).D(2).D(3);             // coefficients: 1 row of 3
  return e.b;
}

TEST(MROptStorage, SmallStreamItemByItem) {
  MROptimizer o;
  Small(o);
  EXPECT_EQ(mMROptEncode(o), SmallBytes());
  MROptimizer back;
  ASSERT_EQ(mMROptDecode(SmallBytes(), back), 0);
  EXPECT_EQ(back.ppFactorLabels, (std::vector<std::string>{"Temp"}));
  EXPECT_EQ(back.ppResponseLabels, (std::vector<std::string>{""}));
  EXPECT_TRUE(back.dStart.empty());
  EXPECT_EQ(back.pVertexY, (MROptMatrix{{3}, {4}}));
  EXPECT_EQ(back.pCoef, (MROptMatrix{{1, 2, 3}}));
  EXPECT_EQ(mMROptEncode(back), SmallBytes());
  // With starting values their count is k.
  o.dStart = {15};
  MROptimizer started;
  ASSERT_EQ(mMROptDecode(mMROptEncode(o), started), 0);
  EXPECT_EQ(started.dStart, (std::vector<double>{15}));
}

TEST(MROptStorage, EveryTruncationAndOneByteMoreFail) {
  const Bytes good = SmallBytes();
  for (size_t n = 0; n < good.size(); ++n) {
    MROptimizer o;
    EXPECT_NE(mMROptDecode(std::span(good.data(), n), o), 0) << n << " bytes";
    EXPECT_EQ(o.i4ResponseCt, 0) << n;
    EXPECT_TRUE(o.pVertexD.empty()) << n;
  }
  Bytes longer = good;
  longer.push_back(0);
  MROptimizer o;
  EXPECT_NE(mMROptDecode(longer, o), 0);
}

TEST(MROptStorage, DamagedStreamsFail) {
  // Byte offsets of the small stream: m 0, k 4, t 8, best 12, the importance sum
  // 16, the factor labels' count 24 and first length 28, the response labels'
  // count 36, the first list's count 44, the starting values' count 112.
  struct Case {
    const char* what;
    size_t offset;
    std::int32_t value;
  } cases[] = {
      {"no responses", 0, 0},
      {"no factors", 4, 0},
      {"huge response count", 0, 0x7fffffff},
      {"a wrong t", 8, 4},
      {"best vertex k + 1", 12, 2},
      {"best vertex -1", 12, -1},
      {"label count k + 1", 24, 2},
      {"label longer than the stream", 28, 1000000000},
      {"negative label length", 28, -1},
      {"response label count 0", 36, 0},
      {"list count m + 1", 44, 2},
      {"oversized list count", 44, 0x40000000},
      {"two starting values for one factor", 112, 2},
  };
  for (const Case& c : cases) {
    Bytes bytes = SmallBytes();
    for (int i = 0; i < 4; ++i) bytes[c.offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(c.value) >> (8 * i));
    MROptimizer o;
    EXPECT_NE(mMROptDecode(bytes, o), 0) << c.what;
    EXPECT_EQ(o.i4FactorCt, 0) << c.what;
  }
}

// A compound file in the temporary folder, removed at the end.
class CompoundFile {
 public:
  CompoundFile() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    path_ = std::wstring(folder) + L"qvx_mropt_storage_test.stg";
    EXPECT_EQ(StgCreateDocfile(path_.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root_), S_OK);
  }
  ~CompoundFile() {
    if (root_) root_->Release();
    DeleteFileW(path_.c_str());
  }
  IStorage* Child(const wchar_t* name) {
    IStorage* child = nullptr;
    EXPECT_EQ(root_->CreateStorage(name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &child), S_OK);
    return child;
  }
  void Reopen() {
    root_->Commit(STGC_DEFAULT);
    root_->Release();
    root_ = nullptr;
    EXPECT_EQ(StgOpenStorage(path_.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root_), S_OK);
  }
  IStorage* Open(const wchar_t* name) {
    IStorage* child = nullptr;
    EXPECT_EQ(root_->OpenStorage(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child), S_OK);
    return child;
  }
  IStorage* root_ = nullptr;

 private:
  std::wstring path_;
};

Bytes StreamBytes(IStorage* storage) {
  IStream* stream = nullptr;
  EXPECT_EQ(storage->OpenStream(L"MROptPlot", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream), S_OK);
  Bytes bytes;
  if (!stream) return bytes;
  std::uint8_t buffer[256];
  ULONG read = 0;
  while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0) bytes.insert(bytes.end(), buffer, buffer + read);
  stream->Release();
  return bytes;
}

TEST(MROptStorage, RoundTripThroughACompoundFile) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  {
    CompoundFile file;
    MROptimizer o;
    Small(o);
    o.pCoef = {{1.0 / 3.0, -2e-300, 3e300}};  // every bit kept
    IStorage* first = file.Child(L"Graph 1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(o.mMROptWriteStorage(first), 0);
    first->Commit(STGC_DEFAULT);
    first->Release();
    IStorage* empty = file.Child(L"Graph 2");
    empty->Commit(STGC_DEFAULT);
    empty->Release();
    file.Reopen();

    IStorage* stored = file.Open(L"Graph 1");
    ASSERT_NE(stored, nullptr);
    CLSID clsid{};
    EXPECT_EQ(ReadClassStg(stored, &clsid), S_OK);
    EXPECT_FALSE(IsEqualCLSID(clsid, CLSID_NULL));
    CLIPFORMAT format = 1;
    LPOLESTR userType = nullptr;
    EXPECT_EQ(ReadFmtUserTypeStg(stored, &format, &userType), S_OK);
    EXPECT_EQ(format, 0);
    EXPECT_EQ(std::wstring(userType ? userType : L""), L"Quorvex MROpt Plot");
    CoTaskMemFree(userType);
    const Bytes written = StreamBytes(stored);
    MROptimizer* back = mMROptInit();
    EXPECT_EQ(back->mMROptReadStorage(stored), 0);
    stored->Release();
    EXPECT_EQ(back->pCoef, o.pCoef);
    EXPECT_EQ(mMROptEncode(*back), written);

    IStorage* missing = file.Open(L"Graph 2");
    MROptimizer* none = mMROptInit();
    EXPECT_NE(none->mMROptReadStorage(missing), 0);
    EXPECT_EQ(none->i4FactorCt, 0);
    missing->Release();
    mMROptFree(none);
    mMROptFree(back);
  }
  CoUninitialize();
}

}  // namespace
