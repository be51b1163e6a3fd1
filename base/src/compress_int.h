// Block compression inside the library: the compression and expansion engines,
// the constants of the compressed block format and the Huffman code builder.
//
// The format: a bare MSB-first bit stream of blocks, each with a 16-bit code count
// and three canonical Huffman codes sent as code lengths (a 19-symbol length-code
// alphabet, the 511-symbol main alphabet of literals, match lengths and the end
// code, and the 15-symbol distance alphabet), followed by the block's codes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "alstream.h"

namespace qvxbase {

constexpr int kMainSymbols = 511;      // 0-255 literal, 256-509 match of 3-256, 510 end
constexpr int kLengthSymbols = 19;     // code-length alphabet of the main lengths
constexpr int kDistanceSymbols = 15;   // bit length of the distance value
constexpr int kEndCode = 510;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
constexpr int kMatchOffset = 253;      // main symbol = match length + 253
constexpr int kMaxCodeBits = 16;
constexpr int kMainNodes = 2 * kMainSymbols - 1;  // symbols and inner tree nodes
constexpr UINT2 kStoreLevel = 65535;

// Window size for a level 0-4 (1024 to 16384 bytes), 0 for any other level.
inline unsigned WindowSize(unsigned level) { return level <= 4 ? 1u << (level + 10) : 0; }

// Builds the Huffman code of an alphabet of n symbols (n <= 511) from the
// frequencies: code lengths of at most 16 bits and canonical code values. Returns
// the root: a node number of n or more, or the only used symbol (0 when none is
// used), whose code value is then 0 and every length 0. *rootFrequency receives
// the root's frequency when not null.
int MakeHuffmanCode(int n, const uint32_t* frequencies, uint8_t* lengths, uint16_t* codes,
                    uint32_t* rootFrequency = nullptr);

class CompressEngine {
 public:
  explicit CompressEngine(UINT2 level) : level_(level) {}
  // Compresses (or, at level 65535, copies) the input stream into the output
  // stream. 0 on success, else the first error met.
  INT4 Compress(ALStorage& input, ALStorage& output);
  ALStatus status;

 private:
  UINT2 level_;
};

// Receives each main code the expander decodes, with its distance value (0 for a
// literal and for the end code), and before a block's codes the symbol -1 with the
// block's code count. For tests of the stream's content.
using ExpandTrace = void (*)(void* context, int symbol, unsigned distance);

class ExpandEngine {
 public:
  explicit ExpandEngine(UINT2 level) : level_(level) {}
  // Expands (or, at level 65535, copies) compressedLength bytes of the input
  // stream into the output stream. 0 on success, else the first error met.
  INT4 Expand(ALStorage& input, ALStorage& output, size_t compressedLength);
  void SetTrace(ExpandTrace trace, void* context) {
    trace_ = trace;
    traceContext_ = context;
  }
  ALStatus status;

 private:
  UINT2 level_;
  ExpandTrace trace_ = nullptr;
  void* traceContext_ = nullptr;
};

// Copies up to `length` bytes from input to output (the store level).
void CopyStream(ALStorage& input, ALStorage& output, size_t length);

// The frame both engines run in: opens the input and creates the output; at the
// store level copies `copyLength` bytes, at an unknown level records the level
// error, else runs `code` with the window size; closes both streams. The result
// is 0, or the first error met: the engine's, then the input's, then the output's.
INT4 RunEngine(ALStatus& status, UINT2 level, ALStorage& input, ALStorage& output, size_t copyLength,
               const std::function<void(unsigned window)>& code);

}  // namespace qvxbase
