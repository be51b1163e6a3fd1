// mCompress, mUncompress and mvtDeAlloc: round trips at every level, the store
// level, refused arguments, and the memory streams below them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compress_int.h"
#include "compress_test_support.h"
#include "qvxbase.h"

namespace {

using qvxtest::Bytes;
using qvxtest::Call;
using qvxtest::Pack;
using qvxtest::Result;

// A linear congruential step: unsigned arithmetic wraps modulo 2^32, and the shift drops the low
// eight bits, which repeat soonest in such a generator, leaving 24. The seed is advanced in place,
// so a generator that starts from a fixed seed follows the same sequence on every run.
uint32_t Next(uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

Bytes RandomBytes(size_t n, uint32_t seed) {
  Bytes out(n);
  for (uint8_t& b : out) b = static_cast<uint8_t>(Next(seed));
  return out;
}

// Runs of random length of a few byte values.
Bytes Runs(size_t n) {
  Bytes out;
  uint32_t seed = 7;
  while (out.size() < n) out.insert(out.end(), 1 + Next(seed) % 600, static_cast<uint8_t>(Next(seed) % 4));
  // The last run can pass n by up to 599 bytes, so the excess is cut here.
  out.resize(n);
  return out;
}

Bytes Text(size_t n) {
  static const char* const kWords[] = {"mean ", "median ", "column ", "worksheet ", "residual ",
                                       "the ", "of ", "and ", "regression\r\n", "3.14159 "};
  Bytes out;
  uint32_t seed = 99;
  while (out.size() < n) {
    const char* w = kWords[Next(seed) % 10];
    out.insert(out.end(), w, w + strlen(w));
  }
  // The last word may be cut in the middle; only the length has to be exact.
  out.resize(n);
  return out;
}

// Bytes of very unequal frequency: classes of two byte values, each class half as
// common as the one before.
Bytes Skewed(size_t n) {
  Bytes out(n);
  uint32_t seed = 5;
  for (uint8_t& b : out) {
    // Setting bit 23 above the 24 bits from Next makes r nonzero, so the loop below must stop,
    // with k at most 23.
    uint32_t r = Next(seed) | 0x800000u;
    int k = 0;
    while (!(r & 1)) {
      r >>= 1;
      k++;
    }
    // The largest value is 23 * 11 + 1 = 254, so the cast loses nothing. Each k gives the pair k *
    // 11 and k * 11 + 1.
    b = static_cast<uint8_t>(k * 11 + Next(seed) % 2);
  }
  return out;
}

TEST(Compress, RoundTripsAtEveryLevel) {
  struct Input {
    const char* name;
    Bytes data;
    // True where the packed form must be under half the input. The tiny and random inputs only
    // have to survive the round trip.
    bool shrinks;
  };
  const Input inputs[] = {
      {"empty", {}, false},
      {"one byte", {0x5A}, false},
      {"three bytes", {'a', 'b', 'c'}, false},
      {"exactly 16384 bytes", Text(16384), true},
      {"incompressible", RandomBytes(70000, 1), false},
      {"long runs", Runs(200000), true},
      {"text past 64 KiB", Text(70001), true},
      {"skewed bytes", Skewed(60000), true},
      {"several hundred KiB", Text(500000), true},
      {"all zeros", Bytes(40000, 0), true},
  };
  for (const Input& input : inputs) {
    for (INT4 level = 0; level <= 4; level++) {
      SCOPED_TRACE(std::string(input.name) + " level " + std::to_string(level));
      Result packed = Call(mCompress, input.data, level);
      ASSERT_EQ(1, packed.rc);
      if (input.shrinks) {
        EXPECT_LT(packed.data.size(), input.data.size() / 2);
      }
      // Expansion is given the level used to compress. Levels 0 to 4 are covered here; the store
      // level has a test of its own.
      Result unpacked = Call(mUncompress, packed.data, level);
      ASSERT_EQ(1, unpacked.rc);
      EXPECT_TRUE(unpacked.data == input.data);
    }
  }
}

TEST(Compress, SmallerWindowsExpandAtLevelFour) {
  // The window only bounds the distances: a stream made at level 0 expands at 4.
  Bytes data = Text(120000);
  // Only this direction is tested: packed at 0, expanded at 4. Nothing here promises that a stream
  // made at level 4 expands at 0.
  Result packed = Call(mCompress, data, 0);
  ASSERT_EQ(1, packed.rc);
  Result unpacked = Call(mUncompress, packed.data, 4);
  ASSERT_EQ(1, unpacked.rc);
  EXPECT_TRUE(unpacked.data == data);
}

TEST(Compress, LevelIsTheLowSixteenBits) {
  Bytes data = Text(5000);
  Result plain = Call(mCompress, data, 2);
  // 0x30002 has 2 in its low sixteen bits, so the upper word must change nothing and both outputs
  // must match byte for byte.
  Result high = Call(mCompress, data, 0x30002);
  ASSERT_EQ(1, high.rc);
  EXPECT_EQ(plain.data, high.data);
  EXPECT_EQ(data, Call(mCompress, data, 0x7FFFFFFF).data);  // 0xFFFF: store
}

TEST(Compress, StoreLevelCopiesBothWays) {
  Bytes data = RandomBytes(10000, 3);
  Result packed = Call(mCompress, data, COMPRESS_STORE);
  ASSERT_EQ(1, packed.rc);
  EXPECT_EQ(data, packed.data);
  // The raw data itself is expanded here, not the packed copy: at the store level any bytes are
  // valid input, because nothing is decoded.
  Result unpacked = Call(mUncompress, data, COMPRESS_STORE);
  ASSERT_EQ(1, unpacked.rc);
  EXPECT_EQ(data, unpacked.data);
  // An empty input gives a null block of length 0.
  void* block = &block;
  // A value the call must overwrite, so that the 0 checked below is known to come from
  // mUncompress. The block pointer likewise starts non-null.
  size_t length = 99;
  // Gives the empty input a real address, so that the null input check is not what this call
  // meets.
  static const uint8_t kNone = 0;
  EXPECT_EQ(1, mUncompress(&kNone, 0, &block, &length, COMPRESS_STORE));
  EXPECT_EQ(nullptr, block);
  EXPECT_EQ(0u, length);
}

TEST(Compress, RefusedCallsLeaveTheOutputWordsAlone) {
  const uint8_t data[] = "some data";
  int marker = 0;
  // One refused call per row. 65534 is one below the store value 0xFFFF, so it shows that the
  // levels between 4 and the store level are refused too.
  struct Case {
    const char* name;
    INT4 (*fn)(const void*, size_t, void**, size_t*, INT4);
    const void* input;
    INT4 level;
    INT4 expected;
  };
  const Case cases[] = {
      {"compress level 5", mCompress, data, 5, AL_ILLEGAL_PARAMETER},
      {"expand level 5", mUncompress, data, 5, AL_ILLEGAL_PARAMETER},
      {"compress level 65534", mCompress, data, 65534, AL_ILLEGAL_PARAMETER},
      {"compress null input", mCompress, nullptr, 4, AL_NO_BUFFER},
      {"expand null input", mUncompress, nullptr, COMPRESS_STORE, AL_NO_BUFFER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The address of marker and the length 1234 are values no refused call would write, so finding
    // both unchanged proves that the outputs were not touched.
    void* block = &marker;
    size_t length = 1234;
    EXPECT_EQ(c.expected, c.fn(c.input, sizeof data, &block, &length, c.level));
    EXPECT_EQ(&marker, block);
    EXPECT_EQ(1234u, length);
  }
  // Nowhere to put the result.
  size_t length = 0;
  // Each of the two calls below lacks just one output pointer, first the block and then the
  // length, so either one alone must be enough for a refusal.
  void* block = nullptr;
  EXPECT_EQ(AL_ILLEGAL_PARAMETER, mCompress(data, sizeof data, nullptr, &length, 4));
  EXPECT_EQ(AL_ILLEGAL_PARAMETER, mUncompress(data, sizeof data, &block, nullptr, 4));
}

// There is no result to check: the test passes if the call returns.
TEST(Compress, DeAllocIgnoresNull) { mvtDeAlloc(nullptr); }

TEST(CompressStreams, OutputGrowsAndIsTrimmedToItsSize) {
  qvxbase::ALMemory out("Compressed Data");
  ASSERT_EQ(0, out.Create());
  EXPECT_EQ(16384u, out.capacity());
  Bytes data = RandomBytes(40000, 11);
  // 40000 bytes do not fit the initial 16384, so the block has to grow during this write.
  EXPECT_EQ(data.size(), out.WriteBuffer(data.data(), data.size()));
  for (int i = 0; i < 5; i++) out.WriteChar('z');
  // Close cuts the spare capacity, which is why capacity equals size below: 40000 bytes plus 5
  // single characters.
  ASSERT_EQ(0, out.Close());
  ASSERT_EQ(40005u, out.size());
  EXPECT_EQ(40005u, out.capacity());
  EXPECT_EQ(0, memcmp(out.block(), data.data(), data.size()));
  EXPECT_EQ('z', out.block()[40004]);

  // Read back through a second stream over that block, by runs and by bytes.
  qvxbase::ALMemory in("Raw Data", out.block(), out.size());
  ASSERT_EQ(0, in.Open());
  Bytes back(40000);
  EXPECT_EQ(40000u, in.ReadBuffer(back.data(), back.size()));
  EXPECT_EQ(data, back);
  for (int i = 0; i < 5; i++) EXPECT_EQ('z', in.ReadChar());
  // At the end ReadChar gives an error code in place of a byte, while ReadBuffer just reports 0
  // bytes read.
  EXPECT_EQ(qvxbase::AL_END_OF_FILE, in.ReadChar());
  EXPECT_EQ(0u, in.ReadBuffer(back.data(), 10));
  EXPECT_EQ(0, in.Close());
}

TEST(CompressStreams, ErrorsAreKeptAndReported) {
  // A caller's block cannot grow: the first error stays, later writes do nothing.
  uint8_t small[10] = {};
  qvxbase::ALMemory user("Compressed Data", small, sizeof small);
  ASSERT_EQ(0, user.Create());
  Bytes data(5000, 'q');
  user.WriteBuffer(data.data(), data.size());
  // The write's own result is not looked at; the failure must still come out of Close.
  EXPECT_EQ(AL_CANT_ALLOCATE_MEMORY, user.Close());
  EXPECT_STREQ("Attempt to write past the end of a user owned buffer for ALMemory Compressed Data",
               user.status.detail());
  // The later write gets its own return code, but the kept status does not change: Open still
  // answers with the first error.
  EXPECT_EQ(qvxbase::AL_END_OF_FILE, user.WriteChar('x'));
  EXPECT_EQ(AL_CANT_ALLOCATE_MEMORY, user.Open());
  EXPECT_EQ(0, small[0]);  // nothing was copied into the too-small block

  qvxbase::ALMemory none("Raw Data");
  EXPECT_EQ(AL_NO_BUFFER, none.Open());
  EXPECT_STREQ("Attempt to open ALMemory Raw Data with no buffer allocated", none.status.detail());

  // Constructing the engine with a bad level reports nothing by itself; the refusal comes from
  // Compress, and the text repeats the level.
  qvxbase::CompressEngine engine(9);
  qvxbase::ALMemory in("Raw Data", small, sizeof small);
  qvxbase::ALMemory out("Compressed Data");
  EXPECT_EQ(AL_ILLEGAL_PARAMETER, engine.Compress(in, out));
  EXPECT_STREQ(
      "Incorrect compression level parameter passed to compressor.  Compression level = 9",
      engine.status.detail());
}

}  // namespace
