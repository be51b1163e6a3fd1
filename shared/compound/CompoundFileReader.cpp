// Reading a compound file: the header, the DIFAT, the FAT, the mini FAT and the
// directory are checked as they are read, so that no count or sector number from the
// file can make the reader allocate beyond the file's own size, read outside it or
// follow a chain in circles. Stream bytes are read straight from the file into the
// caller's memory, one read per run of adjacent sectors.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "shared/compound/CompoundDocument.h"
#include "shared/compound/CompoundFileFormat.h"

namespace cfb {

namespace {

// A piece of a stream that lies in one place in the file.
struct Run {
  uint64_t streamAt;
  uint64_t fileAt;
  uint64_t length;
};

// Where a stream's bytes are: its runs, and how many of its bytes can be read before
// its chain is found damaged (size when the chain is sound).
struct Layout {
  bool built = false;
  std::vector<Run> runs;
  uint64_t readable = 0;
};

void AddRun(std::vector<Run>& runs, uint64_t streamAt, uint64_t fileAt, uint64_t length) {
  if (!runs.empty() && runs.back().fileAt + runs.back().length == fileAt &&
      runs.back().streamAt + runs.back().length == streamAt) {
    runs.back().length += length;
    return;
  }
  runs.push_back({streamAt, fileAt, length});
}

// Follows a chain through table from start, taking at most limit sectors. Stops at
// the end-of-chain mark, at a number outside the table or the file (count), or at a
// sector met before; sound is true only for a chain that ends at the end mark.
std::vector<uint32_t> Walk(const std::vector<uint32_t>& table, uint32_t start, uint64_t count, uint64_t limit,
                           bool& sound) {
  std::vector<uint32_t> chain;
  std::vector<bool> seen(static_cast<size_t>(std::min<uint64_t>(count, table.size())), false);
  sound = false;
  uint32_t sector = start;
  while (chain.size() < limit) {
    if (sector == kEndOfChain) {
      sound = true;
      return chain;
    }
    if (sector >= seen.size() || seen[sector]) return chain;
    seen[sector] = true;
    chain.push_back(sector);
    sector = table[sector];
  }
  sound = true;  // as many sectors as wanted: where the chain goes on is not read
  return chain;
}

class ReadDocument final : public Document {
 public:
  explicit ReadDocument(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

  bool writable() const override { return false; }
  HRESULT parse();
  HRESULT read(uint32_t entry, uint64_t at, void* bytes, size_t count, size_t& got) override;

 private:
  uint64_t SectorOffset(uint32_t sector) const { return (uint64_t{sector} + 1) << shift_; }
  bool ReadSector(uint32_t sector, unsigned char* bytes) {
    return source_->readAt(SectorOffset(sector), bytes, sectorSize_);
  }
  HRESULT ReadHeader(const unsigned char* header);
  HRESULT ReadFat(const unsigned char* header);
  HRESULT ReadMiniFat(const unsigned char* header);
  HRESULT ReadDirectory(const unsigned char* header);
  HRESULT ReadTree(const std::vector<unsigned char>& directory, size_t entryCount);
  const Layout& LayoutOf(uint32_t entry);
  void BuildRegular(uint32_t start, uint64_t size, Layout& layout);
  void BuildMini(uint32_t start, uint64_t size, Layout& layout);

  std::unique_ptr<ByteSource> source_;
  unsigned shift_ = 9;
  uint32_t sectorSize_ = 512;
  uint64_t sectorCount_ = 0;  // whole or partial sectors in the file after the header
  uint32_t miniFatStart_ = kEndOfChain;
  uint32_t miniFatSectors_ = 0;
  std::vector<uint32_t> fat_;
  std::vector<uint32_t> miniFat_;
  std::vector<uint32_t> starts_;  // the first sector of each entry
  std::vector<Layout> layouts_;
  Layout miniStream_;
};

HRESULT ReadDocument::ReadHeader(const unsigned char* header) {
  if (std::memcmp(header, kSignature, sizeof kSignature) != 0) return STG_E_FILEALREADYEXISTS;
  const uint16_t major = Get16(header + kMajorVersionAt);
  const uint16_t shift = Get16(header + kSectorShiftAt);
  if (Get16(header + kByteOrderAt) != 0xFFFE) return STG_E_INVALIDHEADER;
  if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) return STG_E_INVALIDHEADER;
  if (Get16(header + kMiniSectorShiftAt) != 6 || Get32(header + kMiniCutoffAt) != kMiniStreamCutoff)
    return STG_E_INVALIDHEADER;
  shift_ = shift;
  sectorSize_ = 1u << shift;
  const uint64_t size = source_->size();
  if (size < sectorSize_) return major == 4 ? STG_E_DOCFILECORRUPT : STG_E_INVALIDHEADER;
  sectorCount_ = (size - sectorSize_ + sectorSize_ - 1) >> shift_;
  // Sector numbers are 32 bits: a file with more sectors than that reads the first ones.
  sectorCount_ = std::min<uint64_t>(sectorCount_, kMaxRegularSector);
  return S_OK;
}

// The FAT's sectors: the header's first 109, then the DIFAT chain's.
HRESULT ReadDocument::ReadFat(const unsigned char* header) {
  const uint32_t fatSectors = Get32(header + kFatSectorsAt);
  if (fatSectors > sectorCount_) return STG_E_DOCFILECORRUPT;
  std::vector<uint32_t> fatList;
  for (size_t i = 0; i < kHeaderDifatEntries && fatList.size() < fatSectors; ++i)
    fatList.push_back(Get32(header + kHeaderDifatOffset + 4 * i));
  const uint32_t perDifat = sectorSize_ / 4 - 1;
  uint32_t difat = Get32(header + kFirstDifatAt);
  uint32_t difatLeft = Get32(header + kDifatSectorsAt);
  std::vector<bool> seen(static_cast<size_t>(sectorCount_), false);
  std::vector<unsigned char> sector(sectorSize_);
  while (fatList.size() < fatSectors) {
    if (difatLeft == 0 || difat >= sectorCount_ || seen[difat]) return STG_E_DOCFILECORRUPT;
    seen[difat] = true;
    --difatLeft;
    if (!ReadSector(difat, sector.data())) return STG_E_READFAULT;
    for (uint32_t i = 0; i < perDifat && fatList.size() < fatSectors; ++i)
      fatList.push_back(Get32(sector.data() + 4 * i));
    difat = Get32(sector.data() + 4 * perDifat);
  }
  // Entries past the file's last sector could only lead outside it: they are not kept.
  const size_t perSector = sectorSize_ / 4;
  fat_.assign(std::min<size_t>(size_t{fatSectors} * perSector, static_cast<size_t>(sectorCount_)), kFreeSector);
  for (size_t i = 0; i < fatList.size(); ++i) {
    if (fatList[i] >= sectorCount_) return STG_E_DOCFILECORRUPT;
    if (i * perSector >= fat_.size()) continue;
    if (!ReadSector(fatList[i], sector.data())) return STG_E_READFAULT;
    for (size_t k = 0; k < perSector && i * perSector + k < fat_.size(); ++k)
      fat_[i * perSector + k] = Get32(sector.data() + 4 * k);
  }
  return S_OK;
}

HRESULT ReadDocument::ReadMiniFat(const unsigned char* header) {
  miniFatStart_ = Get32(header + kFirstMiniFatAt);
  miniFatSectors_ = Get32(header + kMiniFatSectorsAt);
  if (miniFatSectors_ == 0 || miniFatStart_ == kEndOfChain) return S_OK;
  bool sound = false;
  const std::vector<uint32_t> chain = Walk(fat_, miniFatStart_, sectorCount_, miniFatSectors_, sound);
  if (!sound || chain.size() != miniFatSectors_) return STG_E_DOCFILECORRUPT;
  std::vector<unsigned char> sector(sectorSize_);
  for (uint32_t s : chain) {
    if (!ReadSector(s, sector.data())) return STG_E_READFAULT;
    for (uint32_t k = 0; k < sectorSize_ / 4; ++k) miniFat_.push_back(Get32(sector.data() + 4 * k));
  }
  return S_OK;
}

HRESULT ReadDocument::ReadDirectory(const unsigned char* header) {
  bool sound = false;
  const std::vector<uint32_t> chain = Walk(fat_, Get32(header + kFirstDirectoryAt), sectorCount_, sectorCount_, sound);
  if (!sound || chain.empty()) return STG_E_DOCFILECORRUPT;
  std::vector<unsigned char> directory(chain.size() * size_t{sectorSize_});
  for (size_t i = 0; i < chain.size(); ++i)
    if (!ReadSector(chain[i], directory.data() + i * sectorSize_)) return STG_E_READFAULT;
  return ReadTree(directory, directory.size() / kEntrySize);
}

// The entries reached from the root through the trees of children; an entry met
// twice, a bad name or type, or a root that is no root is damage.
HRESULT ReadDocument::ReadTree(const std::vector<unsigned char>& directory, size_t entryCount) {
  std::vector<int64_t> placed(entryCount, -1);  // file entry -> our entry
  auto takeEntry = [&](size_t at, uint8_t wanted) -> int64_t {
    const unsigned char* e = directory.data() + at * kEntrySize;
    const uint8_t type = e[kTypeAt];
    const uint16_t nameBytes = Get16(e + kNameLengthAt);
    if (placed[at] >= 0 || (wanted ? type != wanted : (type != kStorage && type != kStream))) return -1;
    if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2) return -1;
    Entry entry;
    entry.type = type;
    for (size_t i = 0; i + 1 < nameBytes / 2u; ++i) entry.name.push_back(static_cast<char16_t>(Get16(e + 2 * i)));
    std::memcpy(entry.classId, e + kClassAt, sizeof entry.classId);
    // Version 3 files keep only the low word of the size.
    entry.size = shift_ == 9 ? Get32(e + kSizeAt) : Get64(e + kSizeAt);
    if (type == kStorage) entry.size = 0;
    placed[at] = static_cast<int64_t>(entries_.size());
    entries_.push_back(std::move(entry));
    starts_.push_back(Get32(e + kStartAt));
    return placed[at];
  };
  if (entryCount == 0 || takeEntry(0, kRoot) != 0) return STG_E_DOCFILECORRUPT;
  // Each storage's tree: (file entry of the tree's top, our storage entry).
  std::vector<std::pair<uint32_t, uint32_t>> trees = {{Get32(directory.data() + kChildAt), 0}};
  while (!trees.empty()) {
    const auto [top, storage] = trees.back();
    trees.pop_back();
    std::vector<uint32_t> nodes;
    if (top != kNoStream) nodes.push_back(top);
    while (!nodes.empty()) {
      const uint32_t node = nodes.back();
      nodes.pop_back();
      if (node >= entryCount) return STG_E_DOCFILECORRUPT;
      const int64_t ours = takeEntry(node, 0);
      if (ours < 0) return STG_E_DOCFILECORRUPT;
      entries_[storage].children.push_back(static_cast<uint32_t>(ours));
      const unsigned char* e = directory.data() + size_t{node} * kEntrySize;
      for (size_t side : {kLeftAt, kRightAt})
        if (Get32(e + side) != kNoStream) nodes.push_back(Get32(e + side));
      if (entries_[static_cast<size_t>(ours)].type == kStorage)
        trees.push_back({Get32(e + kChildAt), static_cast<uint32_t>(ours)});
    }
  }
  layouts_.resize(entries_.size());
  return S_OK;
}

HRESULT ReadDocument::parse() {
  unsigned char header[kHeaderSize] = {};
  if (source_->size() < kHeaderSize) return STG_E_FILEALREADYEXISTS;
  if (!source_->readAt(0, header, sizeof header)) return STG_E_READFAULT;
  for (auto step : {&ReadDocument::ReadHeader, &ReadDocument::ReadFat, &ReadDocument::ReadMiniFat,
                    &ReadDocument::ReadDirectory})
    if (HRESULT status = (this->*step)(header); FAILED(status)) return status;
  // The mini stream: the root entry's chain of regular sectors.
  BuildRegular(starts_[0], entries_[0].size, miniStream_);
  return S_OK;
}

void ReadDocument::BuildRegular(uint32_t start, uint64_t size, Layout& layout) {
  layout.built = true;
  const uint64_t wanted = (size + sectorSize_ - 1) >> shift_;
  bool sound = false;
  const std::vector<uint32_t> chain = Walk(fat_, start, sectorCount_, wanted, sound);
  for (size_t i = 0; i < chain.size(); ++i)
    AddRun(layout.runs, uint64_t{i} << shift_, SectorOffset(chain[i]), sectorSize_);
  layout.readable = std::min<uint64_t>(size, uint64_t{chain.size()} << shift_);
}

void ReadDocument::BuildMini(uint32_t start, uint64_t size, Layout& layout) {
  layout.built = true;
  const uint64_t wanted = (size + kMiniSectorSize - 1) / kMiniSectorSize;
  const uint64_t available = miniStream_.readable / kMiniSectorSize;
  bool sound = false;
  const std::vector<uint32_t> chain = Walk(miniFat_, start, available, wanted, sound);
  for (size_t i = 0; i < chain.size(); ++i) {
    // A mini sector lies within one regular sector of the mini stream.
    const uint64_t at = uint64_t{chain[i]} * kMiniSectorSize;
    const auto run = std::upper_bound(miniStream_.runs.begin(), miniStream_.runs.end(), at,
                                      [](uint64_t a, const Run& r) { return a < r.streamAt; }) - 1;
    AddRun(layout.runs, i * uint64_t{kMiniSectorSize}, run->fileAt + (at - run->streamAt), kMiniSectorSize);
  }
  layout.readable = std::min<uint64_t>(size, chain.size() * uint64_t{kMiniSectorSize});
}

const Layout& ReadDocument::LayoutOf(uint32_t entry) {
  Layout& layout = layouts_[entry];
  if (!layout.built) {
    const uint64_t size = entries_[entry].size;
    if (size == 0)
      layout.built = true;
    else if (size < kMiniStreamCutoff)
      BuildMini(starts_[entry], size, layout);
    else
      BuildRegular(starts_[entry], size, layout);
  }
  return layout;
}

HRESULT ReadDocument::read(uint32_t entry, uint64_t at, void* bytes, size_t count, size_t& got) {
  got = 0;
  const uint64_t size = entries_[entry].size;
  if (at >= size || count == 0) return S_OK;
  const Layout& layout = LayoutOf(entry);
  const uint64_t end = at + std::min<uint64_t>(count, size - at);
  const uint64_t readableEnd = std::min(end, layout.readable);
  unsigned char* out = static_cast<unsigned char*>(bytes);
  uint64_t position = at;
  auto run = std::upper_bound(layout.runs.begin(), layout.runs.end(), position,
                              [](uint64_t a, const Run& r) { return a < r.streamAt; });
  while (position < readableEnd) {
    --run;  // the run that holds position
    const uint64_t piece = std::min(readableEnd, run->streamAt + run->length) - position;
    if (!source_->readAt(run->fileAt + (position - run->streamAt), out, static_cast<size_t>(piece)))
      return STG_E_READFAULT;
    out += piece;
    position += piece;
    got += static_cast<size_t>(piece);
    run += 2;  // the next run
  }
  return position < end ? STG_E_DOCFILECORRUPT : S_OK;
}

// ------------------------------------------------------------------- byte sources

class FileBytes final : public ByteSource {
 public:
  explicit FileBytes(HANDLE file) : file_(file) {
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file_, &size)) size_ = static_cast<uint64_t>(size.QuadPart);
  }
  ~FileBytes() override { CloseHandle(file_); }
  uint64_t size() const override { return size_; }
  // A read shorter than the window (a record's head, a short record, a sector of
  // the tables) is copied from a window of the file read at once: each ReadFile is
  // a call to the system, and under Wine one at a given offset also waits for the
  // server, so a worksheet's hundred small records would cost a hundred waits. The
  // file is open for reading only and shared for reading only: the window stays
  // what the file holds.
  bool readAt(uint64_t offset, void* bytes, size_t count) override {
    unsigned char* out = static_cast<unsigned char*>(bytes);
    const size_t inFile = offset >= size_ ? 0 : static_cast<size_t>(std::min<uint64_t>(count, size_ - offset));
    std::memset(out + inFile, 0, count - inFile);
    if (inFile == 0) return true;
    if (inFile >= kWindowBytes) return readFile(offset, out, inFile);
    if (offset < windowAt_ || offset + inFile > windowAt_ + window_.size()) {
      window_.resize(static_cast<size_t>(std::min<uint64_t>(kWindowBytes, size_ - offset)));
      windowAt_ = offset;
      if (!readFile(offset, window_.data(), window_.size())) {
        window_.clear();
        return false;
      }
    }
    std::memcpy(out, window_.data() + (offset - windowAt_), inFile);
    return true;
  }

 private:
  static constexpr size_t kWindowBytes = size_t{64} << 10;

  bool readFile(uint64_t offset, unsigned char* out, size_t count) {
    size_t done = 0;
    while (done < count) {
      OVERLAPPED where{};
      const uint64_t from = offset + done;
      where.Offset = static_cast<DWORD>(from);
      where.OffsetHigh = static_cast<DWORD>(from >> 32);
      const DWORD piece = static_cast<DWORD>(std::min<size_t>(count - done, size_t{1} << 30));
      DWORD read = 0;
      if (!ReadFile(file_, out + done, piece, &read, &where) || read == 0) return false;
      done += read;
    }
    return true;
  }

  HANDLE file_;
  uint64_t size_ = 0;
  std::vector<unsigned char> window_;  // bytes windowAt_ .. windowAt_ + size - 1 of the file
  uint64_t windowAt_ = 0;
};

class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
  uint64_t size() const override { return bytes_.size(); }
  bool readAt(uint64_t offset, void* bytes, size_t count) override {
    unsigned char* out = static_cast<unsigned char*>(bytes);
    const size_t inside = offset >= bytes_.size() ? 0 : std::min<size_t>(count, bytes_.size() - offset);
    if (inside) std::memcpy(out, bytes_.data() + offset, inside);
    std::memset(out + inside, 0, count - inside);
    return true;
  }

 private:
  std::vector<unsigned char> bytes_;
};

}  // namespace

HRESULT OpenDocument(std::unique_ptr<ByteSource> source, std::shared_ptr<Document>& document) {
  document.reset();
  try {
    auto parsed = std::make_shared<ReadDocument>(std::move(source));
    const HRESULT status = parsed->parse();
    if (FAILED(status)) return status;
    document = std::move(parsed);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

std::unique_ptr<ByteSource> FileSource(HANDLE file) { return std::make_unique<FileBytes>(file); }
std::unique_ptr<ByteSource> MemorySource(std::vector<unsigned char> bytes) {
  return std::make_unique<MemoryBytes>(std::move(bytes));
}

}  // namespace cfb
