// Records on a stream, for the worksheet file's record classes: the record header,
// exact reads and writes, a payload builder and a payload reader that never reads
// past the payload it was given.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "qvxtypes.h"

struct IStream;

namespace workrecord {

typedef std::vector<unsigned char> Payload;

// A payload being built, in the stream's byte order (that of the machine).
class PayloadWriter {
 public:
  void Int4(INT4 value) { Bytes(&value, sizeof value); }
  void Double(double value) { Bytes(&value, sizeof value); }
  void Bytes(const void* data, size_t n);
  void Blanks(size_t n) { bytes_.insert(bytes_.end(), n, ' '); }
  // The text's length and its characters; null counts as empty.
  void Text(const char* text);
  const Payload& bytes() const { return bytes_; }

 private:
  Payload bytes_;
};

// Writes the record header (type, 12 + payload size, 12) and the payload.
INT4 WriteRecord(IStream* stream, INT4 type, const Payload& payload);

struct RecordHeader {
  INT4 type = 0;
  INT4 length = 0;  // total, header included
  INT4 headerLength = 0;
  INT4 PayloadLength() const { return length - headerLength; }
};

// Reads exactly n bytes; a stream that ends first gives WORK_STATUS_DAMAGED.
INT4 ReadExactly(IStream* stream, void* buffer, size_t n);
// Reads a record header and checks it: header length 12, total length at least 12
// and the payload within what is left of the stream; WORK_STATUS_DAMAGED otherwise.
INT4 ReadHeader(IStream* stream, RecordHeader& header);
// Reads n bytes (already checked against the stream) into payload.
INT4 ReadPayload(IStream* stream, INT4 n, Payload& payload);
// Moves the stream position forward by n bytes.
INT4 SkipBytes(IStream* stream, INT4 n);

// Reads values from a payload. After the first value that does not fit, ok() is
// false and every further read gives zeros and empty texts.
class PayloadReader {
 public:
  explicit PayloadReader(const Payload& payload) : data_(payload.data()), size_(payload.size()) {}
  INT4 Int4();
  double Double();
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
