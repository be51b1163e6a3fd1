// Records on a stream, for the worksheet file's record classes: the record header,
// exact reads and writes, a payload builder and a payload reader that never reads
// past the payload it was given.
//
// Every multi-byte value of the file is little-endian: a 32-bit word is stored
// low byte first, a double as its IEEE 754 binary64 bits, low byte first. Values
// are put together and taken apart byte by byte, so the bytes are the same
// whatever the byte order of the machine.
#pragma once
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

struct IStream;

namespace workrecord {

static_assert(sizeof(INT4) == 4, "a word of the file is 32 bits");
static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559,
              "a number of the file is an IEEE 754 binary64 double");

constexpr size_t kInt4Size = 4;
constexpr size_t kDoubleSize = 8;
constexpr uint32_t kRecordHeadSize = 12;  // type, total length, head length

// A word into / out of its four little-endian bytes.
constexpr void PutInt4(unsigned char* out, INT4 value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < kInt4Size; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}
constexpr INT4 GetInt4(const unsigned char* in) {
  uint32_t bits = 0;
  for (size_t i = 0; i < kInt4Size; ++i) bits |= static_cast<uint32_t>(in[i]) << (8 * i);
  return static_cast<INT4>(bits);
}

// A double into / out of the eight little-endian bytes of its bits.
constexpr void PutDouble(unsigned char* out, double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  for (size_t i = 0; i < kDoubleSize; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}
constexpr double GetDouble(const unsigned char* in) {
  uint64_t bits = 0;
  for (size_t i = 0; i < kDoubleSize; ++i) bits |= static_cast<uint64_t>(in[i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

typedef std::vector<unsigned char> Payload;

// A payload being built; words and doubles little-endian.
class PayloadWriter {
 public:
  void Int4(INT4 value) {
    unsigned char bytes[kInt4Size];
    PutInt4(bytes, value);
    Bytes(bytes, sizeof bytes);
  }
  // A 16-bit word, low byte first.
  void Int2(INT4 value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    Bytes(bytes, sizeof bytes);
  }
  void Double(double value) {
    unsigned char bytes[kDoubleSize];
    PutDouble(bytes, value);
    Bytes(bytes, sizeof bytes);
  }
  // A counted entry of exactly width bytes: the word width, then the text cut or
  // NUL-padded to width.
  void PaddedText(std::string_view text, size_t width);
  void Bytes(const void* data, size_t n);
  void Blanks(size_t n) { bytes_.insert(bytes_.end(), n, ' '); }
  // The text's length and its characters; null counts as empty.
  void Text(const char* text);
  const Payload& bytes() const { return bytes_; }

 private:
  Payload bytes_;
};

// Writes the record header (the three words type, 12 + payload size and 12) and
// the payload.
INT4 WriteRecord(IStream* stream, INT4 type, const Payload& payload);
// Writes the three words of a record head: type, total length and head length.
INT4 WriteRecordHead(IStream* stream, INT4 type, uint32_t length, uint32_t headLength);
// Writes all n bytes; a short write means the medium is full.
INT4 WriteBytes(IStream* stream, const void* data, size_t n);

// The largest record length a word of the file can hold.
constexpr uint64_t kLongestRecord = 0xFFFFFFFFu;

struct RecordHeader {
  INT4 type = 0;
  uint32_t length = 0;      // total, header included
  uint32_t headerLength = 0;  // 12, or for variable records the length up to the data
  uint32_t PayloadLength() const { return length - kRecordHeadSize; }
};

// Reads exactly n bytes; a stream that ends first gives WORK_STATUS_DAMAGED.
INT4 ReadExactly(IStream* stream, void* buffer, size_t n);
// Reads a record header and checks it: total length at least 12 and the whole
// record within what is left of the stream; WORK_STATUS_DAMAGED otherwise. The head
// length is left to the record's reader.
INT4 ReadHeader(IStream* stream, RecordHeader& header);
// Reads n bytes (already checked against the stream) into payload.
INT4 ReadPayload(IStream* stream, uint32_t n, Payload& payload);
// Reads a whole record of the expected type: header checked (another type is
// damage), payload taken.
INT4 ReadWholeRecord(IStream* stream, INT4 type, Payload& payload);
// Moves the stream position forward by n bytes.
INT4 SkipBytes(IStream* stream, uint32_t n);

// Reads values from a payload (words and doubles little-endian). After the first
// value that does not fit, ok() is false and every further read gives zeros and
// empty texts.
class PayloadReader {
 public:
  explicit PayloadReader(const Payload& payload) : data_(payload.data()), size_(payload.size()) {}
  INT4 Int4();
  INT4 Int2();  // an unsigned 16-bit word
  double Double();
  // Passes over n bytes.
  void Skip(size_t n);
  // Bytes not yet read.
  size_t Left() const { return ok_ ? size_ - at_ : 0; }
  size_t Consumed() const { return at_; }
  // A counted entry: its width word and that many bytes; the text up to its first
  // NUL. A width above what is left fails.
  std::string PaddedText();
  // A length and that many characters; a length below 0 or above maxLength fails.
  std::string Text(INT4 maxLength);
  // Exactly n characters.
  std::string Chars(size_t n);
  // 1 when count items of size bytes each remain (count and size may be negative).
  bool Holds(int64_t count, int64_t size) const;
  bool ok() const { return ok_; }
  bool AtEnd() const { return ok_ && at_ == size_; }
  void Fail() { ok_ = false; }

 private:
  bool Take(void* out, size_t n);
  const unsigned char* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace workrecord
