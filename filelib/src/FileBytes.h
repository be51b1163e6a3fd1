// Little-endian words of the foreign file formats: a bounded view that reads a record
// body or a header held in memory, and the words the writers append.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace qvxfile {

// Reads from a block of bytes that the view does not own. A read past the end gives
// zeros and marks the view spent, so that a record too short for its fields is found
// once, after its reader has taken what it needs.
class ByteView {
 public:
  ByteView(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  size_t remaining() const { return size_ - at_; }
  size_t position() const { return at_; }
  bool ok() const { return ok_; }
  const unsigned char* data() const { return data_; }
  size_t size() const { return size_; }

  // n bytes at the current position, or null (and the view spent) when fewer remain.
  const unsigned char* Take(size_t n) {
    if (n > remaining()) {
      ok_ = false;
      at_ = size_;
      return nullptr;
    }
    const unsigned char* p = data_ + at_;
    at_ += n;
    return p;
  }
  bool Skip(size_t n) { return Take(n) != nullptr || n == 0; }
  uint8_t U8() {
    const unsigned char* p = Take(1);
    return p ? p[0] : 0;
  }
  uint16_t U16() {
    const unsigned char* p = Take(2);
    return p ? static_cast<uint16_t>(p[0] | p[1] << 8) : 0;
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    const unsigned char* p = Take(4);
    if (!p) return 0;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
  }
  uint64_t U64() {
    const uint64_t low = U32();
    return low | static_cast<uint64_t>(U32()) << 32;
  }
  double F64() {
    const uint64_t bits = U64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  const unsigned char* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

inline void Put8(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }
inline void Put16(std::string& out, unsigned v) {
  Put8(out, v);
  Put8(out, v >> 8);
}
inline void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
inline void PutF64(std::string& out, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Put32(out, static_cast<uint32_t>(bits));
  Put32(out, static_cast<uint32_t>(bits >> 32));
}

}  // namespace qvxfile
