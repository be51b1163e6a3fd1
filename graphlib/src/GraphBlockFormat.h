// The byte layouts that carry a graph outside its window: the native block
// ("Quorvex Graph Object": a 136-byte header with the title and the graph file's
// length, then the graph file) and the header of a graph stream (a marker word,
// then 148 bytes with the title, the compression level and the block's length).
// Pure codecs: no window or OLE code, so that damaged input can be tested whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr uint32_t kNativeHeaderSize = 136;
inline constexpr uint32_t kStreamHeaderSize = 148;
inline constexpr size_t kTitleBytes = 128;  // at most 127 characters and a terminator

// The native block of a graph file: exactly 136 + n bytes.
std::vector<uint8_t> mGraphBuildNativeBlock(const std::string& title, std::span<const uint8_t> graphFile);
// Fills the 136-byte header of a native block whose graph file is n bytes long
// (for a caller that reads the graph file straight into the block behind it).
void mGraphPutNativeHeader(uint8_t* header, const std::string& title, uint32_t graphLength);

struct NativeBlockView {
  std::string title;                  // always terminated
  std::span<const uint8_t> graphFile; // inside the block
};
// The parts of a native block, or nothing when its header size is not 136, its
// length is 0 or runs past the bytes there are.
std::optional<NativeBlockView> mGraphParseNativeBlock(std::span<const uint8_t> block);

struct StreamHeader {
  std::string title;
  int32_t level = 0;        // 0: the block is stored as it is
  uint32_t blockLength = 0; // m
};
// The 152 bytes that start a graph stream: the marker 0 and the 148-byte header.
std::vector<uint8_t> mGraphBuildStreamHeader(const std::string& title, int32_t level, uint32_t blockLength);
// The 148-byte header after the marker, or nothing when its size word is not 148,
// its block length is 0 or more than the bytes left in the stream.
std::optional<StreamHeader> mGraphParseStreamHeader(std::span<const uint8_t> header, uint64_t bytesLeft);

// The title field of both headers: the text cut to 127 characters, terminated,
// zero-filled to 128 bytes.
void mGraphPutTitle(uint8_t* field, const std::string& title);
