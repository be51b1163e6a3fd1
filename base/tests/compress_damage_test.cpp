// Damaged compressed data: every failure is -1189 with no output, never a crash,
// an endless loop or a partial result reported as success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compress_test_support.h"
#include "qvxbase.h"

namespace {

using qvxtest::Bytes;
using qvxtest::Call;
using qvxtest::Pack;
using qvxtest::Result;

Bytes TestText(size_t n) {
  std::string text;
  for (int i = 0; text.size() < n; i++) text += "row " + std::to_string(i * 7 % 1000) + " value 2.5; ";
  return Bytes(text.begin(), text.begin() + n);
}

TEST(CompressDamage, StreamsWithoutTheirEndFail) {
  const Bytes emptyStream = {0x00, 0x01, 0x00, 0x00, 0x1F, 0xE0, 0x00};
  const Bytes abcStream = {0x00, 0x04, 0x28, 0x05, 0x3F, 0xF1, 0x37, 0xB0, 0xD0, 0x00, 0x6C};
  // In these two the end code (and its distance code) take their last bits from
  // the final byte, so every strict prefix lacks the end code.
  for (const Bytes* stream : {&emptyStream, &abcStream}) {
    for (size_t n = 0; n < stream->size(); n++) {
      EXPECT_EQ(AL_INTERNAL_ERROR, Call(mUncompress, Bytes(stream->begin(), stream->begin() + n), 4).rc)
          << n;
    }
  }
  // A longer stream of several blocks. Its last byte holds the last bit of the end
  // code's distance code (at most 16 bits after the end code), so a prefix that
  // drops three bytes or more has lost part of the end code and must fail; the
  // two longest prefixes may still hold the whole end code and expand in full.
  const Bytes data = TestText(30000);
  Result packed = Call(mCompress, data, 2);
  ASSERT_EQ(1, packed.rc);
  const size_t size = packed.data.size();
  for (size_t n = 0; n < size; n++) {
    Result r = Call(mUncompress, Bytes(packed.data.begin(), packed.data.begin() + n), 2);
    if (n + 3 <= size) {
      ASSERT_EQ(AL_INTERNAL_ERROR, r.rc) << n;
    } else if (r.rc == 1) {
      EXPECT_TRUE(r.data == data) << n;
    } else {
      EXPECT_EQ(AL_INTERNAL_ERROR, r.rc) << n;
    }
  }
}

// Each stream below is damaged in one header field; they are otherwise shaped like
// the "abc" stream (block of 4 codes, length-code code of symbols 2 and 4).
struct Damaged {
  const char* name;
  const char* bits;
};
const Damaged kDamaged[] = {
    {"code count 0", "0000000000000000 00000 00000 000000000 111111110 00000 00000"},
    {"length-code lengths under-fill the code space (1 and 2 bits)",
     "0000000000000001 00101 000 000 001 01 010  111111111 0 000000000"},
    {"length-code lengths over-fill it (three of 1 bit)",
     "0000000000000001 00101 000 000 001 00 001 001  111111111 0 000000000"},
    {"length-code lengths over-fill it by a whole code space (four of 1 bit)",
     "0000000000000001 00110 000 000 001 00 001 001 001  111111111 0 000000000"},
    {"all length-code lengths 0", "0000000000000001 00001 000  111111111 0 000000000"},
    {"length count above 19", "0000000000000001 10100 000 000 000 00 000 000 000 000"},
    {"single length-code symbol 19", "0000000000000001 00000 10011 111111111"},
    {"code length of 17 bits", "0000000000000001 00101 000 000 111 1111111111 0 00 001 001"},
    {"single main symbol 511", "0000000000000001 00000 00000 000000000 111111111 00000 00000"},
    {"zero run past symbol 510 (single length-code symbol 2: runs of 20 + 9 bits)",
     "0000000000000001 00000 00010 111111111 111111111"},
    {"main lengths all zero", "0000000000000001 00000 00000 000000001"},
    {"main lengths under-fill the code space",
     "0000000000000100 00101 000 000 001 01 001  001100100 0 001001101 1 1 1  00000 00000"},
    {"distance length count above 15", "0000000000000001 00000 00000 000000000 111111110 10000 00000"},
    {"single distance symbol 15", "0000000000000001 00000 00000 000000000 111111110 00000 01111"},
    {"distance lengths under-fill", "0000000000000001 00000 00000 000000000 111111110 00010 001 000"},
    {"block without the end code, nothing after it",
     "0000000000000011 00000 00000 000000000 001000001 00000 00000"},
};

TEST(CompressDamage, DamagedHeadersFail) {
  for (const Damaged& d : kDamaged) {
    SCOPED_TRACE(d.name);
    for (INT4 level : {0, 4}) EXPECT_EQ(AL_INTERNAL_ERROR, Call(mUncompress, Pack(d.bits), level).rc);
  }
}

// Random bytes and mutations of valid streams (the format has no check sum, so a
// changed code may still expand): the result is success or -1189, never a crash
// or a hang.
TEST(CompressDamage, RandomAndMutatedInputsNeverCrash) {
  uint32_t seed = 2024;
  auto next = [&seed]() {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
  };
  std::vector<Bytes> streams;
  for (INT4 level = 0; level <= 4; level++) {
    streams.push_back(Call(mCompress, TestText(3000 + 1000 * level), level).data);
  }
  for (int round = 0; round < 4000; round++) {
    Bytes input;
    INT4 level = static_cast<INT4>(next() % 5);
    if (round % 2 == 0) {
      input.resize(next() % 80);
      for (uint8_t& b : input) b = static_cast<uint8_t>(next());
    } else {
      input = streams[next() % streams.size()];
      for (int k = 1 + next() % 4; k > 0; k--) {
        size_t at = next() % input.size();
        switch (next() % 3) {
          case 0: input[at] ^= static_cast<uint8_t>(1u << (next() % 8)); break;
          case 1: input[at] = static_cast<uint8_t>(next()); break;
          default: input.resize(at + 1); break;
        }
      }
    }
    INT4 rc = Call(mUncompress, input, level).rc;
    if (rc != 1) {
      ASSERT_EQ(AL_INTERNAL_ERROR, rc) << round;
    }
  }
}

}  // namespace
