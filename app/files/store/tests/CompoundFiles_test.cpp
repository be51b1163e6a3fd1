// Our compound-file engine against the system's storage: what it writes the system
// reads, what the system writes it reads, both sector sizes, the mini-stream limit,
// DIFAT sectors, nested storages and trees of many names; and damaged containers
// (seeded mutations of the tables, the directory and the chains) that must each end
// with a status or whole streams, never a crash, a hang or a short read passed off
// as whole.
#include "files/store/CompoundFiles.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "shared/compound/CompoundDocument.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A temporary file name, removed at the end of the scope.
class TempPath {
 public:
  TempPath() {
    wchar_t folder[MAX_PATH];
    wchar_t name[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"qcf", 0, name);
    path_ = name;
  }
  ~TempPath() { DeleteFileW(path_.c_str()); }
  const std::wstring& path() const { return path_; }
  Bytes bytes() const {
    std::ifstream in(path_.c_str(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::wstring path_;
};

// Stream contents that differ at every position and from stream to stream.
Bytes Pattern(size_t n, unsigned seed) {
  Bytes bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>((i * 7 + seed * 13 + i / 251) % 256);
  return bytes;
}

struct StreamSpec {
  std::wstring storage;  // empty: the root
  std::wstring name;
  size_t size;
};

// Sizes at the edges of mini sectors, of the mini-stream limit and of sectors.
const StreamSpec kLayout[] = {
    {L"", L"Worksheet", 70000}, {L"", L"Empty", 0},       {L"", L"One", 1},
    {L"", L"Mini63", 63},       {L"", L"Mini64", 64},     {L"", L"Below4096", 4095},
    {L"", L"At4096", 4096},     {L"", L"Above4096", 4097}, {L"Inner", L"Deep", 5000},
    {L"Inner", L"Tiny", 10},
};

// Fills a root storage with kLayout (and class identifiers), writing each stream in
// pieces of awkward sizes. 0 or the first failing status.
HRESULT Fill(IStorage* root) {
  IStorage* inner = nullptr;
  HRESULT status = root->CreateStorage(L"Inner", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &inner);
  if (FAILED(status)) return status;
  const CLSID id = {0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
  root->SetClass(id);
  unsigned seed = 0;
  for (const StreamSpec& spec : kLayout) {
    IStorage* parent = spec.storage.empty() ? root : inner;
    IStream* stream = nullptr;
    status = parent->CreateStream(spec.name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
    if (FAILED(status)) break;
    const Bytes bytes = Pattern(spec.size, ++seed);
    for (size_t at = 0; at < bytes.size() && SUCCEEDED(status);) {
      const ULONG piece = static_cast<ULONG>(std::min<size_t>(bytes.size() - at, 1000 + at % 3001));
      ULONG written = 0;
      status = stream->Write(bytes.data() + at, piece, &written);
      at += piece;
    }
    stream->Release();
  }
  inner->Release();
  return status;
}

// The stream's bytes read in one piece; status is Read's.
Bytes ReadStream(IStorage* storage, const wchar_t* name, HRESULT& status) {
  IStream* stream = nullptr;
  status = storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
  if (FAILED(status)) return {};
  STATSTG stat = {};
  stream->Stat(&stat, STATFLAG_NONAME);
  Bytes bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  ULONG got = 0;
  status = stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
  bytes.resize(got);
  stream->Release();
  return bytes;
}

// Checks every stream of kLayout in a root storage opened by either engine.
void ExpectLayout(IStorage* root) {
  IStorage* inner = nullptr;
  ASSERT_EQ(root->OpenStorage(L"Inner", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &inner), S_OK);
  STATSTG stat = {};
  ASSERT_EQ(root->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.clsid.Data1, 0x01234567u);
  EXPECT_EQ(stat.clsid.Data4[7], 8);
  unsigned seed = 0;
  for (const StreamSpec& spec : kLayout) {
    SCOPED_TRACE(std::string(spec.name.begin(), spec.name.end()));
    HRESULT status = S_OK;
    const Bytes bytes = ReadStream(spec.storage.empty() ? root : inner, spec.name.c_str(), status);
    EXPECT_EQ(status, S_OK);
    EXPECT_EQ(bytes, Pattern(spec.size, ++seed));
  }
  inner->Release();
}

// Writes kLayout with our engine into a file; the file's bytes.
void WriteOurs(const TempPath& file, unsigned shift, HRESULT (*fill)(IStorage*) = Fill) {
  HANDLE handle = CreateFileW(file.path().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  IStorage* root = nullptr;
  ASSERT_EQ(mCreateCompoundFile(handle, &root, shift), S_OK);
  EXPECT_EQ(fill(root), S_OK);
  EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
  CloseHandle(handle);
}

// A file's bytes as the reader reads them: short reads come from a window of the
// file read at once, long ones straight from the file. Each read, however it
// meets the window (inside it, across its end, before it, after a long read, at
// and past the end of the file), gives the file's own bytes (Pattern's formula)
// and zeros past the end.
TEST(CompoundFiles, TheFileSourceReadsWhatTheFileHoldsAroundItsWindow) {
  constexpr size_t kSize = 200000;  // three windows of 64 KiB and part of a fourth
  const Bytes file = Pattern(kSize, 5);
  TempPath path;
  {
    std::ofstream out(path.path().c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  HANDLE handle = CreateFileW(path.path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  const std::unique_ptr<cfb::ByteSource> source = cfb::FileSource(handle);
  ASSERT_EQ(source->size(), kSize);
  const struct {
    uint64_t offset;
    size_t count;
  } reads[] = {
      {0, 4},          {10, 100},       {65530, 20},     // inside the first window, across its end
      {3, 4},          {70000, 100000}, {170000, 12},    // before the window, a long read, after it
      {199990, 30},    {200005, 8},     {131072, 65536}, // past the end, wholly past it, one window long
      {65536, 65535},  {199999, 1},
  };
  for (const auto& r : reads) {
    Bytes got(r.count, 0xEE);
    ASSERT_TRUE(source->readAt(r.offset, got.data(), r.count)) << r.offset << " " << r.count;
    for (size_t i = 0; i < r.count; ++i) {
      const uint64_t at = r.offset + i;
      ASSERT_EQ(got[i], at < kSize ? file[static_cast<size_t>(at)] : 0) << "read at " << r.offset << ", byte " << i;
    }
  }
}

TEST(CompoundFiles, WhatWeWriteTheSystemAndWeReadInBothVersions) {
  for (unsigned shift : {12u, 9u}) {
    SCOPED_TRACE(shift);
    TempPath file;
    WriteOurs(file, shift);
    const Bytes bytes = file.bytes();
    ASSERT_GE(bytes.size(), 512u);
    EXPECT_EQ(bytes[0x1A], shift == 12 ? 4 : 3);            // major version
    EXPECT_EQ(bytes.size() % (size_t{1} << shift), 0u);     // whole sectors
    IStorage* system = nullptr;
    ASSERT_EQ(StgOpenStorage(file.path().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &system), S_OK);
    ExpectLayout(system);
    system->Release();
    IStorage* ours = nullptr;
    ASSERT_EQ(mOpenCompoundFile(file.path(), &ours), S_OK);
    ExpectLayout(ours);
    ours->Release();
  }
}

// Writes with the system's storage (version 3) into a file.
void WriteTheirs(const TempPath& file, HRESULT (*fill)(IStorage*)) {
  IStorage* system = nullptr;
  ASSERT_EQ(StgCreateDocfile(file.path().c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &system),
            S_OK);
  EXPECT_EQ(fill(system), S_OK);
  EXPECT_EQ(system->Commit(STGC_DEFAULT), S_OK);
  system->Release();
}

TEST(CompoundFiles, WhatTheSystemWritesWeRead) {
  TempPath file;
  WriteTheirs(file, Fill);
  IStorage* ours = nullptr;
  ASSERT_EQ(mOpenCompoundFile(file.path(), &ours), S_OK);
  ExpectLayout(ours);
  ours->Release();
}

// Many names of several lengths and cases: every one found by either engine, in
// any case, through the trees we build.
HRESULT FillMany(IStorage* root) {
  for (int i = 0; i < 300; ++i) {
    const std::wstring name = std::wstring(static_cast<size_t>(1 + i % 9), static_cast<wchar_t>(L'a' + i % 26)) +
                              std::to_wstring(i);
    IStream* stream = nullptr;
    HRESULT status = root->CreateStream(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
    if (FAILED(status)) return status;
    const std::string text = std::to_string(i);
    stream->Write(text.data(), static_cast<ULONG>(text.size()), nullptr);
    stream->Release();
  }
  return S_OK;
}

TEST(CompoundFiles, EveryNameOfALargeDirectoryIsFound) {
  TempPath file;
  WriteOurs(file, 12, FillMany);
  IStorage* system = nullptr;
  ASSERT_EQ(StgOpenStorage(file.path().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &system), S_OK);
  IStorage* ours = nullptr;
  ASSERT_EQ(mOpenCompoundFile(file.path(), &ours), S_OK);
  for (int i = 0; i < 300; ++i) {
    std::wstring name = std::wstring(static_cast<size_t>(1 + i % 9), static_cast<wchar_t>(L'A' + i % 26)) +
                        std::to_wstring(i);
    for (IStorage* storage : {system, ours}) {
      HRESULT status = S_OK;
      const Bytes bytes = ReadStream(storage, name.c_str(), status);
      const std::string text = std::to_string(i);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text) << i;
    }
  }
  system->Release();
  ours->Release();
}

// More FAT sectors than the header lists: 512-byte sectors and a stream of 8 MB need
// DIFAT sectors, in our files and in the system's.
HRESULT FillLarge(IStorage* root) {
  IStream* stream = nullptr;
  HRESULT status = root->CreateStream(L"Large", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
  if (FAILED(status)) return status;
  const Bytes bytes = Pattern(8u << 20, 5);
  status = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  stream->Release();
  return status;
}

// The header's count of DIFAT sectors (the word at 0x48).
uint32_t DifatSectors(const Bytes& file) {
  return file.size() < 0x4C ? 0 : file[0x48] | file[0x49] << 8 | file[0x4A] << 16 | uint32_t{file[0x4B]} << 24;
}

TEST(CompoundFiles, LargeStreamsWithDifatSectorsReadBothWays) {
  const Bytes expected = Pattern(8u << 20, 5);
  TempPath ours;
  WriteOurs(ours, 9, FillLarge);
  EXPECT_GT(DifatSectors(ours.bytes()), 0u);
  TempPath theirs;
  WriteTheirs(theirs, FillLarge);
  for (const TempPath* file : {&ours, &theirs}) {
    IStorage* storage = nullptr;
    ASSERT_EQ(mOpenCompoundFile(file->path(), &storage), S_OK);
    HRESULT status = S_OK;
    EXPECT_TRUE(ReadStream(storage, L"Large", status) == expected);
    EXPECT_EQ(status, S_OK);
    storage->Release();
    ASSERT_EQ(StgOpenStorage(file->path().c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage),
              S_OK);
    EXPECT_TRUE(ReadStream(storage, L"Large", status) == expected);
    storage->Release();
  }
}

TEST(CompoundFiles, ElementsOpenAsTheRecordsAsk) {
  TempPath file;
  WriteOurs(file, 12);
  IStorage* root = nullptr;
  ASSERT_EQ(mOpenCompoundFile(file.path(), &root), S_OK);
  IStream* first = nullptr;
  IStream* second = nullptr;
  ASSERT_EQ(root->OpenStream(L"WORKSHEET", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &first), S_OK);
  EXPECT_EQ(root->OpenStream(L"Worksheet", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &second),
            STG_E_ACCESSDENIED);  // opened exclusively already
  EXPECT_EQ(first->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
  LARGE_INTEGER move = {};
  move.QuadPart = 69990;
  ASSERT_EQ(first->Seek(move, STREAM_SEEK_SET, nullptr), S_OK);
  unsigned char tail[64];
  ULONG got = 0;
  EXPECT_EQ(first->Read(tail, sizeof tail, &got), S_OK);
  EXPECT_EQ(got, 10u);  // the stream's last ten bytes
  EXPECT_EQ(tail[9], Pattern(70000, 1)[69999]);
  first->Release();
  EXPECT_EQ(root->OpenStream(L"Missing", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &second), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->OpenStream(L"Inner", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &second), STG_E_FILENOTFOUND);
  EXPECT_EQ(root->CreateStream(L"New", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &second),
            STG_E_ACCESSDENIED);
  root->Release();

  struct NotCompound {
    const char* what;
    Bytes bytes;
  };
  const NotCompound cases[] = {{"empty", {}}, {"text", Bytes(600, 'a')}};
  for (const NotCompound& c : cases) {
    IStorage* none = nullptr;
    EXPECT_EQ(mOpenCompoundBytes(c.bytes, &none), STG_E_FILEALREADYEXISTS) << c.what;
    EXPECT_EQ(none, nullptr);
  }
}

// ------------------------------------------------------------- damaged containers

uint32_t Word(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}
void SetWord(Bytes& b, size_t at, uint32_t v) {
  if (at + 4 > b.size()) return;
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// Where the tables of a version 3 file lie, read from its header and FAT.
struct Map {
  std::vector<uint32_t> fatSectors, directory, miniFat, large;  // large: the 70000-byte stream's chain
  std::vector<uint32_t> fat;
};

std::vector<uint32_t> Chain(const std::vector<uint32_t>& fat, uint32_t start) {
  std::vector<uint32_t> chain;
  while (start < fat.size() && chain.size() < fat.size()) {
    chain.push_back(start);
    start = fat[start];
  }
  return chain;
}

size_t At(uint32_t sector) { return (size_t{sector} + 1) * 512; }

Map MapOf(const Bytes& file) {
  Map map;
  for (uint32_t i = 0; i < Word(file, 0x2C); ++i) map.fatSectors.push_back(Word(file, 0x4C + 4 * i));
  for (uint32_t s : map.fatSectors)
    for (size_t k = 0; k < 128; ++k) map.fat.push_back(Word(file, At(s) + 4 * k));
  map.directory = Chain(map.fat, Word(file, 0x30));
  map.miniFat = Chain(map.fat, Word(file, 0x3C));
  // The root's children: find the entry named "Worksheet" (its start sector).
  for (uint32_t s : map.directory)
    for (size_t e = 0; e < 4; ++e) {
      const size_t entry = At(s) + e * 128;
      if (file[entry] == 'W' && file[entry + 2] == 'o' && file[entry + 0x42] == 2)
        map.large = Chain(map.fat, Word(file, entry + 0x74));
    }
  return map;
}

uint32_t Special(std::mt19937& random, uint32_t around) {
  const uint32_t values[] = {0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFC, 0, 1, around, around + 1, 0x7FFFFFFF,
                             static_cast<uint32_t>(random() % 400)};
  return values[random() % std::size(values)];
}

template <typename T>
T Pick(std::mt19937& random, const std::vector<T>& from) {
  return from[random() % from.size()];
}

// One seeded mutation of the tables, the directory, the chains or the file's length.
Bytes Mutate(const Bytes& seed, const Map& map, std::mt19937& random) {
  Bytes file = seed;
  switch (random() % 9) {
    case 0:  // a header byte
      file[random() % 512] = static_cast<unsigned char>(random());
      break;
    case 1: {  // a FAT entry
      const uint32_t sector = static_cast<uint32_t>(random() % map.fat.size());
      SetWord(file, At(map.fatSectors[sector / 128]) + 4 * (sector % 128), Special(random, sector));
      break;
    }
    case 2: {  // a field of a directory entry
      const size_t entry = At(Pick(random, map.directory)) + 128 * (random() % 4);
      const size_t fields[] = {0x40, 0x42, 0x44, 0x48, 0x4C, 0x74, 0x78, 0x7C};
      const size_t field = fields[random() % std::size(fields)];
      if (field == 0x40 || field == 0x42)
        file[entry + field] = static_cast<unsigned char>(random() % 3 ? random() % 70 : random());
      else
        SetWord(file, entry + field, Special(random, static_cast<uint32_t>(random() % 12)));
      break;
    }
    case 3:  // a mini FAT entry
      if (!map.miniFat.empty())
        SetWord(file, At(Pick(random, map.miniFat)) + 4 * (random() % 128), Special(random, random() % 200));
      break;
    case 4:  // cut short
      file.resize(random() % file.size());
      break;
    case 5: {  // a cycle in the large stream's chain, or in the directory's
      const std::vector<uint32_t>& chain = random() % 2 ? map.large : map.directory;
      const size_t from = random() % chain.size();
      const uint32_t to = chain[random() % (from + 1)];
      SetWord(file, At(map.fatSectors[chain[from] / 128]) + 4 * (chain[from] % 128), to);
      break;
    }
    case 6: {  // the FAT's and DIFAT's counts and places
      const size_t fields[] = {0x2C, 0x30, 0x3C, 0x40, 0x44, 0x48, 0x4C, 0x50};
      SetWord(file, fields[random() % std::size(fields)], Special(random, static_cast<uint32_t>(random() % 300)));
      break;
    }
    case 7:  // a header declaring DIFAT sectors that point anywhere
      SetWord(file, 0x44, static_cast<uint32_t>(random() % 300));
      SetWord(file, 0x48, 1 + static_cast<uint32_t>(random() % 3));
      SetWord(file, 0x2C, 110 + static_cast<uint32_t>(random() % 200));
      break;
    default:  // bytes splattered anywhere
      for (int n = 1 + static_cast<int>(random() % 8); n > 0; --n) file[random() % file.size()] ^= 1u << (random() % 8);
      break;
  }
  return file;
}

HRESULT WriteSeed(IStorage* root) { return Fill(root); }

TEST(CompoundFilesDamage, MutatedContainersEndWithAStatusOrWholeStreams) {
  TempPath seedFile;
  WriteOurs(seedFile, 9, WriteSeed);
  const Bytes seed = seedFile.bytes();
  const Map map = MapOf(seed);
  ASSERT_FALSE(map.fatSectors.empty());
  ASSERT_GT(map.large.size(), 100u);
  ASSERT_FALSE(map.miniFat.empty());
  std::mt19937 random(20261214);
  const HRESULT clear[] = {STG_E_FILEALREADYEXISTS, STG_E_INVALIDHEADER, STG_E_DOCFILECORRUPT};
  int opened = 0;
  for (int round = 0; round < 2500; ++round) {
    SCOPED_TRACE(round);
    const Bytes file = Mutate(seed, map, random);
    const auto started = std::chrono::steady_clock::now();
    IStorage* root = nullptr;
    const HRESULT status = mOpenCompoundBytes(file, &root);
    if (FAILED(status)) {
      EXPECT_NE(std::find(std::begin(clear), std::end(clear), status), std::end(clear)) << std::hex << status;
      continue;
    }
    ++opened;
    IStorage* inner = nullptr;
    root->OpenStorage(L"Inner", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &inner);
    for (const StreamSpec& spec : kLayout) {
      IStorage* parent = spec.storage.empty() ? root : inner;
      IStream* stream = nullptr;
      if (!parent || FAILED(parent->OpenStream(spec.name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
        continue;
      STATSTG stat = {};
      stream->Stat(&stat, STATFLAG_NONAME);
      // A size from a damaged entry may be anything: read at most what the file holds.
      uint64_t total = 0;
      Bytes piece(65536);
      HRESULT read = S_OK;
      for (;;) {
        ULONG got = 0;
        read = stream->Read(piece.data(), static_cast<ULONG>(piece.size()), &got);
        total += got;
        if (FAILED(read) || got == 0 || total > file.size()) break;
      }
      // Either the whole stream or a clear status: never a quiet short read.
      if (SUCCEEDED(read)) EXPECT_EQ(total, stat.cbSize.QuadPart);
      else EXPECT_EQ(read, STG_E_DOCFILECORRUPT);
      stream->Release();
    }
    if (inner) inner->Release();
    root->Release();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  }
  EXPECT_GT(opened, 0);  // some damage leaves the container readable
}

}  // namespace
