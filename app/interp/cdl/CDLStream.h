// A bounded reader over the bytes of the compiled command-definition file. Every
// read checks that its bytes are there; a read past the end, a text longer than
// the rest of the file or a count larger than the rest could hold marks the
// stream bad, and every later read fails, so nothing is read or allocated past
// the end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kernels/String.h"

class CDLStream {
 public:
  explicit CDLStream(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

  bool U32(std::uint32_t& v);
  bool I32(std::int32_t& v);
  bool U16(std::uint16_t& v);
  bool F64(double& v);
  // A text field: an i32 length L (the zero byte counted) and L bytes.
  bool Text(String& text);
  // A count of records or values that each take at least `smallest` bytes: refused
  // (and the stream bad) when negative or when the rest of the file cannot hold it.
  bool Count(std::int32_t& n, size_t smallest);
  // Reads n raw bytes (n may be cut at the end of the file; the stream stays good).
  size_t Raw(char* buffer, size_t n);

  bool Bad() const { return bad_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }
  size_t Left() const { return bad_ ? 0 : bytes_.size() - at_; }
  void MarkBad() { bad_ = true; }

 private:
  bool Take(void* out, size_t n);
  std::vector<unsigned char> bytes_;
  size_t at_ = 0;
  bool bad_ = false;
};
