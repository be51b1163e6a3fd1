// Shared by the compression tests: byte strings written as bits, and one call of
// mCompress or mUncompress with its result copied out.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qvxbase.h"

namespace qvxtest {

using Bytes = std::vector<uint8_t>;

// Packs a text of '0' and '1' (other characters ignored) MSB first, zero padded.
inline Bytes Pack(const char* bits) {
  Bytes out;
  int n = 0;
  for (const char* p = bits; *p; p++) {
    if (*p != '0' && *p != '1') continue;
    if (n % 8 == 0) out.push_back(0);
    if (*p == '1') out.back() |= static_cast<uint8_t>(0x80 >> (n % 8));
    n++;
  }
  return out;
}

struct Result {
  INT4 rc;
  Bytes data;
};

// Calls mCompress or mUncompress. On success the block is copied out and released
// (an empty result is a null block); on failure the output words must be untouched.
inline Result Call(INT4 (*fn)(const void*, size_t, void**, size_t*, INT4), const Bytes& in, INT4 level) {
  static const uint8_t kNone = 0;
  int marker = 0;
  void* block = &marker;
  size_t length = 77;
  INT4 rc = fn(in.empty() ? &kNone : in.data(), in.size(), &block, &length, level);
  Result result{rc, {}};
  if (rc == 1) {
    EXPECT_EQ(length == 0, block == nullptr);
    const uint8_t* p = static_cast<const uint8_t*>(block);
    if (p) result.data.assign(p, p + length);
    mvtDeAlloc(block);
  } else {
    EXPECT_EQ(&marker, block);  // no output on failure
    EXPECT_EQ(77u, length);
  }
  return result;
}

}  // namespace qvxtest
