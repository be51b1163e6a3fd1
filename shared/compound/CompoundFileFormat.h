// The compound file container: the fixed numbers of its layout and the little-endian
// words it is made of.
//
// A compound file is a header followed by sectors of 512 bytes (version 3) or 4096
// bytes (version 4). Sector numbers lead through the sector allocation table (FAT):
// each stream, the directory and the small-block table are chains of sectors there.
// The FAT's own sectors are listed in the header (the first 109) and then in a chain
// of DIFAT sectors. Streams shorter than 4096 bytes live in 64-byte mini sectors of
// the root entry's mini stream, chained through the mini FAT. The directory is an
// array of 128-byte entries; the children of a storage form a red-black tree ordered
// by name length, then by the upper-cased names.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace cfb {

constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;

constexpr size_t kHeaderSize = 512;
constexpr size_t kHeaderDifatEntries = 109;
constexpr size_t kHeaderDifatOffset = 0x4C;
constexpr size_t kEntrySize = 128;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr size_t kMaxNameChars = 31;  // without the terminator

// Directory entry types.
constexpr uint8_t kUnused = 0;
constexpr uint8_t kStorage = 1;
constexpr uint8_t kStream = 2;
constexpr uint8_t kRoot = 5;

// Header fields (byte offsets).
constexpr size_t kMinorVersionAt = 0x18;
constexpr size_t kMajorVersionAt = 0x1A;
constexpr size_t kByteOrderAt = 0x1C;
constexpr size_t kSectorShiftAt = 0x1E;
constexpr size_t kMiniSectorShiftAt = 0x20;
constexpr size_t kDirectorySectorsAt = 0x28;
constexpr size_t kFatSectorsAt = 0x2C;
constexpr size_t kFirstDirectoryAt = 0x30;
constexpr size_t kMiniCutoffAt = 0x38;
constexpr size_t kFirstMiniFatAt = 0x3C;
constexpr size_t kMiniFatSectorsAt = 0x40;
constexpr size_t kFirstDifatAt = 0x44;
constexpr size_t kDifatSectorsAt = 0x48;

// Directory entry fields (byte offsets within the entry).
constexpr size_t kNameLengthAt = 0x40;
constexpr size_t kTypeAt = 0x42;
constexpr size_t kColourAt = 0x43;
constexpr size_t kLeftAt = 0x44;
constexpr size_t kRightAt = 0x48;
constexpr size_t kChildAt = 0x4C;
constexpr size_t kClassAt = 0x50;
constexpr size_t kStartAt = 0x74;
constexpr size_t kSizeAt = 0x78;

inline uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t Get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline uint64_t Get64(const unsigned char* p) { return Get32(p) | static_cast<uint64_t>(Get32(p + 4)) << 32; }
inline void Put16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void Put64(unsigned char* p, uint64_t v) {
  Put32(p, static_cast<uint32_t>(v));
  Put32(p + 4, static_cast<uint32_t>(v >> 32));
}

// Orders two entry names as the directory's trees do: shorter first, then by the
// upper-cased UTF-16 code units. Negative, zero or positive.
int CompareNames(const char16_t* a, size_t aLength, const char16_t* b, size_t bLength);

}  // namespace cfb
