// The bounded reader of the command-definition file (see CDLStream.h).
#include "interp/cdl/CDLStream.h"

#include <algorithm>
#include <cstring>

// Numbers and text bytes are read through Take, which checks the room, copies and moves on, or
// marks the stream bad. Numbers are put together from single bytes, so the byte order of the
// machine does not matter. Raw goes its own way, since it may return fewer bytes than asked for
// without spoiling the stream.
bool CDLStream::Take(void* out, size_t n) {
  // The subtraction cannot wrap, because at_ only moves forward by amounts already checked against
  // the rest.
  if (bad_ || bytes_.size() - at_ < n) {
    bad_ = true;
    return false;
  }
  std::memcpy(out, bytes_.data() + at_, n);
  at_ += n;
  return true;
}

bool CDLStream::U32(std::uint32_t& v) {
  unsigned char b[4];
  if (!Take(b, 4)) return false;
  v = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
  return true;
}

bool CDLStream::I32(std::int32_t& v) {
  std::uint32_t u = 0;
  if (!U32(u)) return false;
  v = static_cast<std::int32_t>(u);
  return true;
}

bool CDLStream::U16(std::uint16_t& v) {
  unsigned char b[2];
  if (!Take(b, 2)) return false;
  v = static_cast<std::uint16_t>(b[0] | b[1] << 8);
  return true;
}

bool CDLStream::F64(double& v) {
  unsigned char b[8];
  if (!Take(b, 8)) return false;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&v, &bits, sizeof v);
  return true;
}

bool CDLStream::Text(String& text) {
  std::int32_t n = 0;
  if (!Count(n, 1)) return false;
  std::string s(static_cast<size_t>(n), '\0');
  if (!Take(s.data(), s.size())) return false;
  // An earlier zero byte ends the text there, though all n bytes have been consumed.
  s.resize(std::strlen(s.c_str()));  // up to the terminating zero byte
  text = String(s.c_str());
  return true;
}

bool CDLStream::Count(std::int32_t& n, size_t smallest) {
  if (!I32(n)) return false;
  // Dividing avoids the overflow that n * smallest could have: with 10 bytes left and records of
  // 4, a count of 2 passes and 3 is refused.
  if (n < 0 || static_cast<size_t>(n) > Left() / std::max<size_t>(smallest, 1)) {
    bad_ = true;
    return false;
  }
  return true;
}

size_t CDLStream::Raw(char* buffer, size_t n) {
  if (bad_) return 0;
  const size_t k = std::min(n, bytes_.size() - at_);
  std::memcpy(buffer, bytes_.data() + at_, k);
  at_ += k;
  return k;
}
