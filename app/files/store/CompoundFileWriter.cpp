// Writing a new compound file. A stream stays in memory while it is shorter than
// the mini-stream limit; once it reaches it, its bytes go to sectors taken at the end
// of the file as it grows, so a stream written alone is one contiguous run, moved to
// the file in large writes (small appends are gathered first). Commit puts the
// short streams into the mini stream and writes the mini FAT, the directory, the FAT,
// any DIFAT sectors and finally the header: until the header is written the file
// is no compound file at all.
#include "files/store/CompoundFileWriter.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/store/CompoundFileSave.h"
#include "shared/compound/CompoundDocument.h"
#include "shared/compound/CompoundFileFormat.h"

namespace cfb {

namespace {

// Assembles a compound file in which sector numbers are handed out in rising order and nothing is
// reused. write keeps a stream in memory or passes it through Grow and WriteSpan to Put, which
// gathers adjacent bytes for RawWrite; read goes through ReadBack, which flushes first so that it
// sees them. commit then lays out the tables in dependency order, since each one records sectors
// chosen for those before it. A failed disk write sets failed_ for good, so steps that ignore a
// result are still caught by the next Flush. The file handle stays the caller's to close.
constexpr size_t kGatherLimit = size_t{1} << 20;  // small appends gathered up to this many bytes

// Exactly one form holds the bytes: small while inFile is false, sectors afterwards. Element i of
// sectors holds the stream's bytes from i times the sector size. start stays kEndOfChain for an
// empty stream.
struct Content {
  std::vector<unsigned char> small;  // the bytes while the stream is in memory
  std::vector<uint32_t> sectors;     // the sectors once it is in the file
  bool inFile = false;
  uint32_t start = kEndOfChain;  // at commit: the first (mini) sector
};

class WriteDocument final : public Document {
 public:
  WriteDocument(HANDLE file, unsigned shift) : file_(file), shift_(shift), sectorSize_(1u << shift) {
    // The root must be entry 0: commit stores the mini stream's size and start there and begins
    // its stream loop at 1.
    Entry root;
    root.type = kRoot;
    root.name = u"Root Entry";
    entries_.push_back(std::move(root));
    contents_.emplace_back();
  }

  bool writable() const override { return true; }
  HRESULT read(uint32_t entry, uint64_t at, void* bytes, size_t count, size_t& got) override;
  HRESULT write(uint32_t entry, uint64_t at, const void* bytes, size_t count) override;
  HRESULT resize(uint32_t entry, uint64_t size) override;
  HRESULT add(uint32_t parent, std::u16string name, uint8_t type, uint32_t& index) override;
  HRESULT commit() override;

 private:
  // The header fills the first sector's space, so sector 0 starts one sector in: at 512 for shift
  // 9, at 4096 for shift 12. Widening first keeps large offsets from overflowing 32 bits.
  uint64_t SectorOffset(uint32_t sector) const { return (uint64_t{sector} + 1) << shift_; }
  bool RawWrite(uint64_t offset, const void* bytes, size_t count);
  bool Put(uint64_t offset, const void* bytes, size_t count);  // through the gathering buffer
  bool Flush();
  bool ReadBack(uint64_t offset, void* bytes, size_t count);
  HRESULT Grow(Content& content, uint64_t size);
  HRESULT WriteSpan(Content& content, uint64_t at, const unsigned char* bytes, size_t count);
  // Appends whole sectors holding bytes (the last one padded); their numbers.
  std::vector<uint32_t> AppendSectors(const std::vector<unsigned char>& bytes);
  std::vector<unsigned char> DirectoryBytes();

  HANDLE file_;
  unsigned shift_;
  uint32_t sectorSize_;
  // Runs parallel to entries_: the same index names a stream's directory entry and its content, so
  // both must grow together.
  std::vector<Content> contents_;
  // The next unassigned sector number, and so also the count of sectors handed out; it never goes
  // down.
  uint32_t nextSector_ = 0;
  std::vector<uint32_t> freed_;
  std::vector<std::vector<uint32_t>> chains_;  // every chain of the finished file
  std::vector<unsigned char> gathered_;
  // The file offset of gathered_'s first byte; it has meaning only while gathered_ is not empty.
  uint64_t gatheredAt_ = 0;
  bool failed_ = false;
  bool committed_ = false;  // the tables are written: the file takes no more changes
};

// Seeks on every call, because ReadBack's positioned reads move the file pointer too. Once a seek
// or write fails, failed_ stays set and later calls return false without touching the file.
bool WriteDocument::RawWrite(uint64_t offset, const void* bytes, size_t count) {
  if (failed_) return false;
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file_, to, nullptr, FILE_BEGIN)) return !(failed_ = true);
  const unsigned char* from = static_cast<const unsigned char*>(bytes);
  while (count > 0) {
    // Pieces of at most 1 GiB keep the count within the 32 bits that WriteFile takes.
    const UINT4 piece = static_cast<UINT4>(std::min<size_t>(count, size_t{1} << 30));
    if (!mFileWriter().write(file_, from, piece)) return !(failed_ = true);
    from += piece;
    count -= piece;
  }
  return true;
}

// With nothing gathered the answer still reflects earlier failures, which lets commit use Flush as
// a check on all writes so far. The buffer is emptied even when the write fails, as failed_ rules
// out a retry.
bool WriteDocument::Flush() {
  if (gathered_.empty()) return !failed_;
  const bool ok = RawWrite(gatheredAt_, gathered_.data(), gathered_.size());
  gathered_.clear();
  return ok;
}

// True may only mean that the bytes were gathered; a disk error can surface in a later call. Bytes
// join the buffer when they start exactly at its end and fit the limit. With 600 KiB gathered,
// another adjacent 600 KiB first flushes the old bytes and then starts a new buffer.
bool WriteDocument::Put(uint64_t offset, const void* bytes, size_t count) {
  if (!gathered_.empty() && offset == gatheredAt_ + gathered_.size() && gathered_.size() + count <= kGatherLimit) {
    const unsigned char* from = static_cast<const unsigned char*>(bytes);
    gathered_.insert(gathered_.end(), from, from + count);
    return true;
  }
  if (!Flush()) return false;
  if (count >= kGatherLimit) return RawWrite(offset, bytes, count);
  gatheredAt_ = offset;
  const unsigned char* from = static_cast<const unsigned char*>(bytes);
  gathered_.assign(from, from + count);
  return true;
}

// The flush comes first because the bytes asked for may still be in gathered_. A sector handed out
// by Grow may lie past the end of the file, so reaching the end is no error.
bool WriteDocument::ReadBack(uint64_t offset, void* bytes, size_t count) {
  if (!Flush()) return false;
  std::memset(bytes, 0, count);  // bytes never written read as zeros
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(offset);
  where.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  return ReadFile(file_, bytes, static_cast<DWORD>(count), &got, &where) || GetLastError() == ERROR_HANDLE_EOF;
}

// Only assigns sector numbers and writes nothing. The limit is checked before any number is taken,
// so STG_E_MEDIUMFULL leaves the content unchanged. A smaller size keeps the sectors already held;
// commit trims them.
HRESULT WriteDocument::Grow(Content& content, uint64_t size) {
  const uint64_t wanted = (size + sectorSize_ - 1) >> shift_;
  if (uint64_t{nextSector_} + (wanted - std::min<uint64_t>(wanted, content.sectors.size())) >= kMaxRegularSector / 2)
    return STG_E_MEDIUMFULL;
  while (content.sectors.size() < wanted) content.sectors.push_back(nextSector_++);
  return S_OK;
}

// The bytes at..at+count of a stream in the file, one write per run of adjacent sectors.
HRESULT WriteDocument::WriteSpan(Content& content, uint64_t at, const unsigned char* bytes, size_t count) {
  while (count > 0) {
    size_t index = static_cast<size_t>(at >> shift_);
    const uint64_t within = at & (sectorSize_ - 1);
    uint64_t piece = std::min<uint64_t>(count, sectorSize_ - within);
    // With 512-byte sectors numbered 5, 6, 9, writing 1200 bytes at 100 starts with a piece of
    // 412, grows to 924 because 6 follows 5, and stops before 9. The remaining 276 bytes go to
    // sector 9 on the next turn.
    while (piece < count && index + 1 < content.sectors.size() &&
           content.sectors[index + 1] == content.sectors[index] + 1) {
      ++index;
      piece = std::min<uint64_t>(count, piece + sectorSize_);
    }
    const uint32_t first = content.sectors[static_cast<size_t>(at >> shift_)];
    if (!Put(SectorOffset(first) + within, bytes, static_cast<size_t>(piece))) return STG_E_WRITEFAULT;
    at += piece;
    bytes += piece;
    count -= static_cast<size_t>(piece);
  }
  return S_OK;
}

// Takes the stream out of memory when a write would end at or past the cutoff, and it stays in the
// file until commit even if it shrinks again. With 4000 bytes held, a write of 200 more ends at
// 4200, past the 4096 limit, and takes nine 512-byte sectors.
HRESULT WriteDocument::write(uint32_t entry, uint64_t at, const void* bytes, size_t count) {
  if (committed_) return STG_E_ACCESSDENIED;
  if (failed_) return STG_E_WRITEFAULT;
  Entry& stream = entries_[entry];
  Content& content = contents_[entry];
  const unsigned char* from = static_cast<const unsigned char*>(bytes);
  const uint64_t end = at + count;
  if (!content.inFile && end < kMiniStreamCutoff) {
    if (content.small.size() < end) content.small.resize(static_cast<size_t>(end));
    std::copy(from, from + count, content.small.begin() + static_cast<ptrdiff_t>(at));
    stream.size = std::max(stream.size, end);
    return S_OK;
  }
  // Grow runs before the switch to the file, so a full medium leaves the bytes in memory and the
  // recorded size as they were.
  if (HRESULT status = Grow(content, std::max(stream.size, end)); FAILED(status)) return status;
  if (!content.inFile) {
    content.inFile = true;
    // The held bytes go out first, as the new ones may overwrite part of them. Swapping also frees
    // the memory copy.
    std::vector<unsigned char> held;
    held.swap(content.small);
    if (HRESULT status = WriteSpan(content, 0, held.data(), held.size()); FAILED(status)) return status;
  }
  stream.size = std::max(stream.size, end);
  return WriteSpan(content, at, from, count);
}

HRESULT WriteDocument::read(uint32_t entry, uint64_t at, void* bytes, size_t count, size_t& got) {
  got = 0;
  const uint64_t size = entries_[entry].size;
  // Reading at or past the end succeeds with got 0, and a read across the end is cut short, so
  // callers must look at got.
  if (at >= size) return S_OK;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(count, size - at));
  Content& content = contents_[entry];
  unsigned char* out = static_cast<unsigned char*>(bytes);
  if (!content.inFile) {
    std::memcpy(out, content.small.data() + at, n);
    got = n;
    return S_OK;
  }
  while (got < n) {
    const uint64_t position = at + got;
    const uint64_t within = position & (sectorSize_ - 1);
    const size_t piece = static_cast<size_t>(std::min<uint64_t>(n - got, sectorSize_ - within));
    if (!ReadBack(SectorOffset(content.sectors[static_cast<size_t>(position >> shift_)]) + within, out + got, piece))
      return STG_E_READFAULT;
    got += piece;
  }
  return S_OK;
}

HRESULT WriteDocument::resize(uint32_t entry, uint64_t size) {
  if (committed_) return STG_E_ACCESSDENIED;
  Entry& stream = entries_[entry];
  Content& content = contents_[entry];
  // A stream still in memory is always shorter than the cutoff, so whatever passes this test
  // either grows or is already in the file.
  if (!content.inFile && size < kMiniStreamCutoff) {
    content.small.resize(static_cast<size_t>(size));
    stream.size = size;
    return S_OK;
  }
  if (size > stream.size) {
    // The new bytes read as zeros: write them, so that no earlier bytes of the
    // sectors show through.
    const std::vector<unsigned char> zeros(static_cast<size_t>(std::min<uint64_t>(size - stream.size, kGatherLimit)));
    for (uint64_t at = stream.size; at < size;) {
      const size_t piece = static_cast<size_t>(std::min<uint64_t>(size - at, zeros.size()));
      // write also raises stream.size and moves the stream to the file when the zeros reach the
      // cutoff, so no size is set here.
      if (HRESULT status = write(entry, at, zeros.data(), piece); FAILED(status)) return status;
      at += piece;
    }
    return S_OK;
  }
  stream.size = size;  // sectors past the end are freed at commit
  return S_OK;
}

HRESULT WriteDocument::add(uint32_t parent, std::u16string name, uint8_t type, uint32_t& index) {
  if (committed_) return STG_E_ACCESSDENIED;
  Entry entry;
  entry.name = std::move(name);
  entry.type = type;
  index = static_cast<uint32_t>(entries_.size());
  entries_.push_back(std::move(entry));
  contents_.emplace_back();
  // The parent is reached by index only after the push_back, which may have moved the entries. The
  // same index becomes the entry's slot number in the directory.
  entries_[parent].children.push_back(index);
  return S_OK;
}

std::vector<uint32_t> WriteDocument::AppendSectors(const std::vector<unsigned char>& bytes) {
  std::vector<uint32_t> sectors;
  // Rounds up: 513 bytes take two 512-byte sectors. Empty input takes none, and callers then
  // record kEndOfChain as the start.
  const size_t count = (bytes.size() + sectorSize_ - 1) >> shift_;
  if (count == 0) return sectors;
  for (size_t i = 0; i < count; ++i) sectors.push_back(nextSector_++);
  std::vector<unsigned char> padded(bytes);
  padded.resize(count << shift_, 0);
  // The new numbers are consecutive, so one Put covers them all. Its result is not needed here,
  // since a failure stays in failed_ until commit's next Flush.
  Put(SectorOffset(sectors.front()), padded.data(), padded.size());
  return sectors;
}

// The children of each storage as a balanced tree in name order: the deepest level
// red when it is not full, every other node black, so every path has as many black
// nodes.
struct TreeLinks {
  uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
  uint8_t colour = 1;  // black
};

// Makes the middle of sorted[lo, hi) the root of this subtree and recurses on both halves, which
// keeps their sizes within one of each other. The nodes are entry indexes, and links is indexed by
// them.
uint32_t BuildTree(const std::vector<uint32_t>& sorted, size_t lo, size_t hi, unsigned depth, unsigned redDepth,
                   std::vector<TreeLinks>& links) {
  if (lo >= hi) return kNoStream;
  const size_t middle = lo + (hi - lo) / 2;
  const uint32_t node = sorted[middle];
  links[node].colour = depth == redDepth ? 0 : 1;
  links[node].left = BuildTree(sorted, lo, middle, depth + 1, redDepth, links);
  links[node].right = BuildTree(sorted, middle + 1, hi, depth + 1, redDepth, links);
  return node;
}

std::vector<unsigned char> WriteDocument::DirectoryBytes() {
  std::vector<TreeLinks> links(entries_.size());
  for (size_t parent = 0; parent < entries_.size(); ++parent) {
    std::vector<uint32_t> sorted = entries_[parent].children;
    if (sorted.empty()) continue;
    // Readers search the tree by this order, so it must be CompareNames' order and not a plain
    // string comparison.
    std::sort(sorted.begin(), sorted.end(), [this](uint32_t a, uint32_t b) {
      return CompareNames(entries_[a].name.data(), entries_[a].name.size(), entries_[b].name.data(),
                          entries_[b].name.size()) < 0;
    });
    // Finds the deepest level: five children give height 2, as 3 nodes fit in two levels and 7 in
    // three. The two nodes on that level become red.
    unsigned height = 0;
    while ((size_t{2} << height) - 1 < sorted.size()) ++height;  // levels 0..height
    // A full tree gets ~0u, a depth that is never reached, so all its nodes stay black; a single
    // child is such a case.
    const bool full = (size_t{2} << height) - 1 == sorted.size();
    links[parent].child = BuildTree(sorted, 0, sorted.size(), 0, full ? ~0u : height, links);
  }
  const size_t perSector = sectorSize_ / kEntrySize;
  // The table must fill whole sectors. With four entries to a 512-byte sector, five entries give
  // eight slots, and the three spare ones stay zero except for their kNoStream links.
  const size_t slots = (entries_.size() + perSector - 1) / perSector * perSector;
  std::vector<unsigned char> bytes(slots * kEntrySize, 0);
  for (size_t i = 0; i < slots; ++i) {
    unsigned char* e = bytes.data() + i * kEntrySize;
    Put32(e + kLeftAt, kNoStream);
    Put32(e + kRightAt, kNoStream);
    Put32(e + kChildAt, kNoStream);
    if (i >= entries_.size()) continue;
    const Entry& entry = entries_[i];
    for (size_t c = 0; c < entry.name.size(); ++c) Put16(e + 2 * c, entry.name[c]);
    Put16(e + kNameLengthAt, static_cast<uint16_t>((entry.name.size() + 1) * 2));
    e[kTypeAt] = entry.type;
    e[kColourAt] = links[i].colour;
    Put32(e + kLeftAt, links[i].left);
    Put32(e + kRightAt, links[i].right);
    Put32(e + kChildAt, links[i].child);
    std::memcpy(e + kClassAt, entry.classId, sizeof entry.classId);
    // Storages have no bytes of their own, so start and size stay zero; the root passes this test
    // because it carries the mini stream.
    if (entry.type != kStorage) {
      Put32(e + kStartAt, contents_[i].start);
      Put64(e + kSizeAt, entry.size);
    }
  }
  return bytes;
}

HRESULT WriteDocument::commit() {
  if (committed_) return S_OK;
  // Brings out any failure of the gathered stream bytes before tables are built on them.
  if (failed_ || !Flush()) return STG_E_WRITEFAULT;
  // Short streams into the mini stream; the sectors of long ones past their end freed.
  std::vector<unsigned char> mini;
  std::vector<uint32_t> miniFat;
  for (size_t i = 1; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    Content& content = contents_[i];
    if (entry.type != kStream) continue;
    // A stream that went to the file and later shrank below the cutoff must move to the mini
    // stream, because readers choose between FAT and mini FAT by size alone.
    if (content.inFile && entry.size < kMiniStreamCutoff) {
      content.small.resize(static_cast<size_t>(entry.size));
      size_t got = 0;
      if (HRESULT status = read(static_cast<uint32_t>(i), 0, content.small.data(), content.small.size(), got);
          FAILED(status))
        return status;
      // Cleared only after the read, which needs the flag to fetch the bytes from the sectors.
      content.inFile = false;
      freed_.insert(freed_.end(), content.sectors.begin(), content.sectors.end());
      content.sectors.clear();
    }
    if (content.inFile) {
      // Not below one, since the size is at least the cutoff here, so front() has an element.
      // Sectors past keep join no chain and therefore stay kFreeSector in the FAT.
      const size_t keep = static_cast<size_t>((entry.size + sectorSize_ - 1) >> shift_);
      freed_.insert(freed_.end(), content.sectors.begin() + static_cast<ptrdiff_t>(keep), content.sectors.end());
      content.sectors.resize(keep);
      content.start = content.sectors.front();
      chains_.push_back(content.sectors);
      continue;
    }
    if (entry.size == 0) continue;
    // Streams of 100 and 10 bytes take mini sectors 0 to 1 and 2: the mini stream is padded to 192
    // bytes, and the mini FAT reads 1, end, end.
    const uint32_t first = static_cast<uint32_t>(mini.size() / kMiniSectorSize);
    content.start = first;
    mini.insert(mini.end(), content.small.begin(), content.small.end());
    mini.resize((mini.size() + kMiniSectorSize - 1) / kMiniSectorSize * kMiniSectorSize, 0);
    const uint32_t last = static_cast<uint32_t>(mini.size() / kMiniSectorSize);
    for (uint32_t s = first; s < last; ++s) miniFat.push_back(s + 1 == last ? kEndOfChain : s + 1);
  }
  const std::vector<uint32_t> miniSectors = AppendSectors(mini);
  // The root's size and start must be set before DirectoryBytes copies them into the directory.
  entries_[0].size = mini.size();
  contents_[0].start = miniSectors.empty() ? kEndOfChain : miniSectors.front();
  chains_.push_back(miniSectors);
  std::vector<unsigned char> miniFatBytes(miniFat.size() * 4);
  for (size_t i = 0; i < miniFat.size(); ++i) Put32(miniFatBytes.data() + 4 * i, miniFat[i]);
  // Filling with 0xFF marks the unused entries of the last mini FAT sector as free.
  miniFatBytes.resize((miniFatBytes.size() + sectorSize_ - 1) >> shift_ << shift_, 0xFF);
  const std::vector<uint32_t> miniFatSectors = AppendSectors(miniFatBytes);
  chains_.push_back(miniFatSectors);
  const std::vector<uint32_t> directorySectors = AppendSectors(DirectoryBytes());
  chains_.push_back(directorySectors);

  // The FAT covers every sector, its own and the DIFAT's included.
  const uint32_t perSector = sectorSize_ / 4;
  // Repeats until the counts settle, because the tables' own sectors need entries too. With 128
  // entries per sector and 128 sectors used, the first pass asks for one FAT sector, which makes
  // 129 and so two; 130 still fits in two.
  uint32_t fatCount = 0, difatCount = 0;
  for (;;) {
    const uint64_t total = uint64_t{nextSector_} + fatCount + difatCount;
    const uint32_t needFat = static_cast<uint32_t>((total + perSector - 1) / perSector);
    const uint32_t needDifat =
        needFat > kHeaderDifatEntries ? (needFat - kHeaderDifatEntries + perSector - 2) / (perSector - 1) : 0;
    if (needFat == fatCount && needDifat == difatCount) break;
    fatCount = needFat;
    difatCount = needDifat;
  }
  // Read before the FAT is appended: AppendSectors must hand out exactly these numbers, first
  // fatCount for the FAT and then difatCount for the DIFAT.
  const uint32_t firstFat = nextSector_;
  const uint32_t firstDifat = firstFat + fatCount;
  // Every entry starts as free, so sectors that no chain claims need no further step.
  std::vector<uint32_t> fat(size_t{fatCount} * perSector, kFreeSector);
  for (const std::vector<uint32_t>& chain : chains_)
    for (size_t i = 0; i < chain.size(); ++i) fat[chain[i]] = i + 1 < chain.size() ? chain[i + 1] : kEndOfChain;
  for (uint32_t s = 0; s < fatCount; ++s) fat[firstFat + s] = kFatSector;
  for (uint32_t s = 0; s < difatCount; ++s) fat[firstDifat + s] = kDifatSector;
  std::vector<unsigned char> fatBytes(fat.size() * 4);
  for (size_t i = 0; i < fat.size(); ++i) Put32(fatBytes.data() + 4 * i, fat[i]);
  AppendSectors(fatBytes);
  std::vector<unsigned char> difatBytes(size_t{difatCount} << shift_, 0xFF);
  for (uint32_t d = 0; d < difatCount; ++d) {
    unsigned char* sector = difatBytes.data() + (size_t{d} << shift_);
    // The last slot of a DIFAT sector links to the next one, so a 512-byte sector lists 127 FAT
    // sectors and not 128.
    for (uint32_t k = 0; k < perSector - 1; ++k) {
      const uint64_t which = kHeaderDifatEntries + uint64_t{d} * (perSector - 1) + k;
      if (which < fatCount) Put32(sector + 4 * k, firstFat + static_cast<uint32_t>(which));
    }
    Put32(sector + 4 * (perSector - 1), d + 1 < difatCount ? firstDifat + d + 1 : kEndOfChain);
  }
  AppendSectors(difatBytes);
  // The table writes above went unchecked; a failure in any of them shows here, before the header
  // is written.
  if (!Flush()) return STG_E_WRITEFAULT;

  std::vector<unsigned char> header(sectorSize_, 0);
  std::memcpy(header.data(), kSignature, sizeof kSignature);
  Put16(&header[kMinorVersionAt], 0x3E);
  // Version 4 goes with 4096-byte sectors and version 3 with 512-byte ones.
  Put16(&header[kMajorVersionAt], shift_ == 12 ? 4 : 3);
  Put16(&header[kByteOrderAt], 0xFFFE);
  Put16(&header[kSectorShiftAt], static_cast<uint16_t>(shift_));
  Put16(&header[kMiniSectorShiftAt], 6);
  // The format has version 3 files leave this count at zero.
  Put32(&header[kDirectorySectorsAt], shift_ == 12 ? static_cast<uint32_t>(directorySectors.size()) : 0);
  Put32(&header[kFatSectorsAt], fatCount);
  Put32(&header[kFirstDirectoryAt], directorySectors.front());
  Put32(&header[kMiniCutoffAt], kMiniStreamCutoff);
  Put32(&header[kFirstMiniFatAt], miniFatSectors.empty() ? kEndOfChain : miniFatSectors.front());
  Put32(&header[kMiniFatSectorsAt], static_cast<uint32_t>(miniFatSectors.size()));
  Put32(&header[kFirstDifatAt], difatCount ? firstDifat : kEndOfChain);
  Put32(&header[kDifatSectorsAt], difatCount);
  for (size_t i = 0; i < kHeaderDifatEntries; ++i)
    Put32(&header[kHeaderDifatOffset + 4 * i], i < fatCount ? firstFat + static_cast<uint32_t>(i) : kFreeSector);
  // The file ends with its last sector, whatever was written past it before.
  LARGE_INTEGER end{};
  // nextSector_ now includes the FAT and DIFAT sectors. Ten sectors of 512 bytes end at 5632, the
  // header counted.
  end.QuadPart = static_cast<LONGLONG>(SectorOffset(nextSector_));
  if (!SetFilePointerEx(file_, end, nullptr, FILE_BEGIN) || !SetEndOfFile(file_)) return STG_E_WRITEFAULT;
  // Goes past the gathering buffer, so the header cannot reach the file ahead of bytes still
  // gathered.
  if (!RawWrite(0, header.data(), header.size())) return STG_E_WRITEFAULT;
  committed_ = true;
  return S_OK;
}

}  // namespace

// A shift other than 9 gives 4096-byte sectors. The document must be committed explicitly:
// dropping it writes neither the tables nor the header.
std::shared_ptr<Document> CreateDocument(HANDLE file, unsigned sectorShift) {
  return std::make_shared<WriteDocument>(file, sectorShift == 9 ? 9 : 12);
}

}  // namespace cfb
