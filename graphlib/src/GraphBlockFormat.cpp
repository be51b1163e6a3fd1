// The native block and the graph stream header (see GraphBlockFormat.h). All
// integers are little-endian.
#include "GraphBlockFormat.h"

#include <algorithm>
#include <cstring>

namespace {

// Writes and reads the two headers that go before a graph's bytes, byte by byte so that the
// machine's own byte order does not matter. Each header starts with its own size, which the
// parsers use as a signature, and ends its checks by holding the stored length against the bytes
// available. Titles pass through one fixed field of 128 bytes in both layouts.
void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

// The title of a field that need not be terminated: at most 127 characters.
std::string TitleOf(const uint8_t* field) {
  const auto* text = reinterpret_cast<const char*>(field);
  return std::string(text, strnlen(text, kTitleBytes - 1));
}

}  // namespace

void mGraphPutTitle(uint8_t* field, const std::string& title) {
  // Zeroing the whole field first supplies the terminator, since at most 127 bytes are copied over
  // it.
  std::memset(field, 0, kTitleBytes);
  std::memcpy(field, title.data(), std::min(title.size(), kTitleBytes - 1));
}

void mGraphPutNativeHeader(uint8_t* header, const std::string& title, uint32_t graphLength) {
  PutU32(header, kNativeHeaderSize);
  PutU32(header + 4, graphLength);
  mGraphPutTitle(header + 8, title);
}

std::vector<uint8_t> mGraphBuildNativeBlock(const std::string& title, std::span<const uint8_t> graphFile) {
  std::vector<uint8_t> block(kNativeHeaderSize + graphFile.size());
  mGraphPutNativeHeader(block.data(), title, static_cast<uint32_t>(graphFile.size()));
  std::copy(graphFile.begin(), graphFile.end(), block.begin() + kNativeHeaderSize);
  return block;
}

std::optional<NativeBlockView> mGraphParseNativeBlock(std::span<const uint8_t> block) {
  if (block.size() < kNativeHeaderSize) return std::nullopt;
  if (GetU32(block.data()) != kNativeHeaderSize) return std::nullopt;
  const uint32_t n = GetU32(block.data() + 4);
  // The subtraction cannot wrap because the size was tested above. Extra bytes behind the graph
  // are accepted: in a block of 200 bytes, 64 follow the header and a length of 60 passes.
  if (n == 0 || n > block.size() - kNativeHeaderSize) return std::nullopt;
  // The view points into the caller's block, which must outlive it; the title is a copy.
  return NativeBlockView{TitleOf(block.data() + 8), block.subspan(kNativeHeaderSize, n)};
}

std::vector<uint8_t> mGraphBuildStreamHeader(const std::string& title, int32_t level, uint32_t blockLength) {
  std::vector<uint8_t> bytes(4 + kStreamHeaderSize, 0);
  PutU32(bytes.data(), 0);
  PutU32(bytes.data() + 4, kStreamHeaderSize);
  mGraphPutTitle(bytes.data() + 8, title);
  // Offsets here include the marker word, so they are 4 higher than in the parser: the level is at
  // 136 here and at 132 there. Bytes 140 to 147 stay zero.
  PutU32(bytes.data() + 136, static_cast<uint32_t>(level));
  PutU32(bytes.data() + 148, blockLength);
  return bytes;
}

std::optional<StreamHeader> mGraphParseStreamHeader(std::span<const uint8_t> header, uint64_t bytesLeft) {
  // The span must begin after the marker word and hold exactly the 148 bytes.
  if (header.size() != kStreamHeaderSize) return std::nullopt;
  if (GetU32(header.data()) != kStreamHeaderSize) return std::nullopt;
  StreamHeader h;
  h.title = TitleOf(header.data() + 4);
  // The level was a 16-bit value in the first writers: sign-extended from 16 bits.
  h.level = static_cast<int16_t>(GetU32(header.data() + 132) & 0xFFFF);
  h.blockLength = GetU32(header.data() + 144);
  if (h.blockLength == 0 || h.blockLength > bytesLeft) return std::nullopt;
  return h;
}
