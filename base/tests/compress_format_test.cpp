// The compressed block format pinned independently of the compressor: fixed byte
// strings of two small inputs, bit streams written out by hand from the block
// format (compress_int.h), the Huffman construction on small hand-worked cases,
// and the codes the compressor chooses, read back through the expander's trace.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "compress_int.h"
#include "compress_test_support.h"
#include "qvxbase.h"

namespace {

using qvxtest::Bytes;
using qvxtest::Call;
using qvxtest::Pack;
using qvxtest::Result;
using Code = std::pair<int, unsigned>;  // main symbol, distance value

Bytes CompressAt(const Bytes& data, INT4 level) {
  void* block = nullptr;
  size_t length = 0;
  static const uint8_t kNone = 0;
  EXPECT_EQ(1, mCompress(data.empty() ? &kNone : data.data(), data.size(), &block, &length, level));
  const uint8_t* p = static_cast<const uint8_t*>(block);
  Bytes out(p, p + length);
  mvtDeAlloc(block);
  return out;
}

// Expands through the engine, collecting the main codes it decodes.
INT4 ExpandTraced(const Bytes& stream, UINT2 level, std::string* text, std::vector<Code>* codes) {
  qvxbase::ALMemory in("Compressed Data", stream.data(), stream.size());
  qvxbase::ALMemory out("Uncompressed Data");
  qvxbase::ExpandEngine engine(level);
  engine.SetTrace(
      [](void* context, int symbol, unsigned distance) {
        static_cast<std::vector<Code>*>(context)->emplace_back(symbol, distance);
      },
      codes);
  INT4 rc = engine.Expand(in, out, stream.size());
  text->assign(reinterpret_cast<const char*>(out.block()), out.block() ? out.size() : 0);
  return rc;
}

std::string Expand(const Bytes& stream, INT4 level, INT4* rc) {
  void* block = nullptr;
  size_t length = 0;
  *rc = mUncompress(stream.data(), stream.size(), &block, &length, level);
  std::string text(static_cast<const char*>(block), *rc == 1 ? length : 0);
  mvtDeAlloc(block);
  return text;
}

TEST(CompressFormat, ByteStringsOfTheFormatAtEveryLevel) {
  // The fixed streams of the empty input and of the three bytes abc.
  const Bytes empty = {0x00, 0x01, 0x00, 0x00, 0x1F, 0xE0, 0x00};
  const Bytes abc = {0x00, 0x04, 0x28, 0x05, 0x3F, 0xF1, 0x37, 0xB0, 0xD0, 0x00, 0x6C};
  for (INT4 level = 0; level <= 4; level++) {
    SCOPED_TRACE(level);
    EXPECT_EQ(empty, CompressAt({}, level));
    EXPECT_EQ(abc, CompressAt({'a', 'b', 'c'}, level));
    INT4 rc = 0;
    EXPECT_EQ("", Expand(empty, level, &rc));
    EXPECT_EQ(1, rc);
    EXPECT_EQ("abc", Expand(abc, level, &rc));
    EXPECT_EQ(1, rc);
  }
}

TEST(CompressFormat, CompressorOutputWorkedByHand) {
  // "au": codes a, u, end, each once. Main code (three equal frequencies, see the
  // Huffman cases): u (117) = 0, a (97) = 10, end = 11. Main lengths: 97 zeros,
  // 2, 19 zeros, 1, 392 zeros, 2; as length-code items 2+77, 4, then the run of 19
  // as 0 and 1+15, 3, 2+372, 4. Length-code frequencies 1, 1, 2, 1, 2 for symbols
  // 0-4: the heap gives up 0, 1, 3, 4, 2; depths 3 for 0 and 1, 2 for the others:
  // 2 = 00, 3 = 01, 4 = 10, 0 = 110, 1 = 111. Sent as n = 5, 3, 3, 2, zero run 0,
  // 2, 2. Distance code: symbol 0 only. Four bits of padding end the last byte.
  const Bytes expected = Pack(
      "0000000000000011"
      "00101 011 011 010 00 010 010"
      "111111111 00 001001101 10 110 111 1111 01 00 101110100 10"
      "00000 00000"
      "10 0 11");
  for (INT4 level = 0; level <= 4; level++) EXPECT_EQ(expected, CompressAt({'a', 'u'}, level)) << level;
}

struct HandStream {
  const char* name;
  const char* bits;
  std::string expected;
};

// Written out field by field from the block format.
const HandStream kHandStreams[] = {
    // Literal A, a match of length 256 with distance value 0, the end code.
    // Main code: A (65) length 1 = 0; 509 (match 256) and 510 length 2 = 10, 11.
    // Main lengths as length-code items: 65 zeros (symbol 2, 65-20 = 45), length 1
    // (symbol 3), 443 zeros (symbol 2, 423), length 2 twice (symbol 4).
    // Length-code lengths: 2 -> 1, 3 -> 2, 4 -> 2, so 2 = 0, 3 = 10, 4 = 11.
    {"match of 256 after a literal",
     "0000000000000011"                          // N = 3 codes
     "00101 000 000 001 00 010 010"              // A: n = 5; 0, 0, 1, no zero run, 2, 2
     "111111111 0 000101101 10 0 110100111 11 11"  // B: n = 511; 2+45, 3, 2+423, 4, 4
     "00000 00000"                               // C: single distance symbol 0
     "0 10 11",                                  // A; match 256 (distance: no bits); end
     std::string(257, 'A')},
    // A block whose main code is the single symbol A: its three codes take no bits;
    // a second block holds only the end code.
    {"single-symbol main code",
     "0000000000000011 00000 00000 000000000 001000001 00000 00000"
     "0000000000000001 00000 00000 000000000 111111110 00000 00000",
     "AAA"},
    // Literals abcd, a match of 4 with distance value 3, the end code.
    // Length-code lengths 0,0,1,(zero run 1),2,3,4,5,6,7,8,8 (complete: 1/2 + 1/4 +
    // 1/8 + 1/16 + 1/32 + 1/64 + 1/128 + 2/256): 2 = 0, 4 = 10, 5 = 110, 6 = 1110,
    // ..., lengths 7 and 8 sent as 1110 and 11110.
    // Main: 257 and 510 length 2 (00, 01), a-d length 3 (100-111). Items: 97 zeros
    // (2, 77), four 3s (5), 156 zeros (2, 136), a 2 (4), 252 zeros (2, 232), a 2 (4).
    // Distance: symbols 0 and 2 of length 1 (0, 1); value 3 is symbol 2 and one
    // extra bit 1.
    {"multi-symbol distance code with extra bits and long length codes",
     "0000000000000110"
     "01100 000 000 001 01 010 011 100 101 110 1110 11110 11110"
     "111111111 0001001101 110 110 110 110 0010001000 10 0011101000 10"
     "00011 001 000 001"
     "100 101 110 111 00 1 1 01",
     "abcdabcd"},
    // Main lengths 1, 2, ..., 12 for A to L and 13 for M and the end code, so that
    // M and the end code lie past the 12-bit table: L gets L - 1 one bits and a 0;
    // M = 1111111111110, end = 1111111111111. Length-code: 2 and 3 of 3 bits (000,
    // 001), 4 to 15 of 4 bits (0100 to 1111). Items: 65 zeros (2, 45), lengths 1-13
    // (3 to 15), 432 zeros (2, 412), a 13 (15).
    {"main codes longer than the table",
     "0000000000000100"
     "10000 000 000 011 00 011 100 100 100 100 100 100 100 100 100 100 100 100"
     "111111111 000 000101101 001 0100 0101 0110 0111 1000 1001 1010 1011 1100 1101 1110 1111"
     "000 110011100 1111"
     "00000 00000"
     "1111111111110 0 1111110 1111111111111",
     "MAG"},
};

TEST(CompressFormat, HandWrittenStreamsExpand) {
  for (const HandStream& stream : kHandStreams) {
    SCOPED_TRACE(stream.name);
    for (INT4 level = 0; level <= 4; level++) {
      INT4 rc = 0;
      EXPECT_EQ(stream.expected, Expand(Pack(stream.bits), level, &rc));
      EXPECT_EQ(1, rc);
    }
  }
}

TEST(CompressFormat, HuffmanConstructionOnHandWorkedCases) {
  struct Case {
    const char* name;
    std::vector<uint32_t> freq;
    std::vector<uint8_t> lengths;
    std::vector<uint16_t> codes;
  };
  const Case cases[] = {
      // Three equal frequencies: the heap gives up 0 and 2 first, so they take the
      // two long codes and 1 the short one (1 = 0, 0 = 10, 2 = 11).
      {"three equal", {1, 1, 1}, {2, 1, 2}, {2, 0, 3}},
      // Five equal: leaves leave the heap as 0, 4, 1, 3, 2; the tree has two leaves at
      // depth 3 and three at depth 2, so 0 and 4 get 3 bits although the tree put 1
      // and 3 deepest. Codes: 1 = 00, 2 = 01, 3 = 10, 0 = 110, 4 = 111.
      {"five equal", {1, 1, 1, 1, 1}, {3, 2, 2, 2, 3}, {6, 0, 1, 2, 7}},
      // Frequencies 1, 1, 1, 2: after 0 leaves, 3 is sifted down and meets two equal
      // children (takes the left, 1); the node 0+1 then meets 3 (2) and 2 (1) and
      // sinks below 2. So 2 pairs with the node, not with 3: depths 3, 3, 2, 1, where
      // picking the right child on a tie (or stopping on a tie) gives four 2s.
      // Codes: 3 = 0, 2 = 10, 0 = 110, 1 = 111.
      {"ties in the heap", {1, 1, 1, 2}, {3, 3, 2, 1}, {6, 7, 2, 0}},
      // Fibonacci frequencies over 18 symbols: depths 1..15 for the 15 largest, 16 for
      // symbol 2, 17 for symbols 0 and 1. Limiting: sum 65537, one step moves the
      // length-15 leaf down: four leaves of 16 bits, then 14, 13, ..., 1.
      {"length limit",
       {1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597, 2584},
       {16, 16, 16, 16, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int n = static_cast<int>(c.freq.size());
    std::vector<uint8_t> lengths(n);
    std::vector<uint16_t> codes(n);
    uint32_t rootFrequency = 0;
    int root = qvxbase::MakeHuffmanCode(n, c.freq.data(), lengths.data(), codes.data(), &rootFrequency);
    EXPECT_GE(root, n);
    uint32_t total = 0;
    for (uint32_t f : c.freq) total += f;
    EXPECT_EQ(total, rootFrequency);
    EXPECT_EQ(c.lengths, lengths);
    if (!c.codes.empty()) {
      EXPECT_EQ(c.codes, codes);
    }
  }
  // One used symbol (or none): reported as the root with code 0 and no lengths.
  uint32_t one[4] = {0, 0, 7, 0};
  uint8_t lengths[4];
  uint16_t codes[4] = {9, 9, 9, 9};
  EXPECT_EQ(2, qvxbase::MakeHuffmanCode(4, one, lengths, codes));
  EXPECT_EQ(0, codes[2]);
  EXPECT_EQ(0, lengths[0] + lengths[1] + lengths[2] + lengths[3]);
  uint32_t none[4] = {};
  EXPECT_EQ(0, qvxbase::MakeHuffmanCode(4, none, lengths, codes));
}

// The codes of the compressed data, with the block starts (-1, code count) when
// asked for.
std::vector<Code> CodesOf(const std::string& data, INT4 level, bool withBlocks = false) {
  Bytes stream = CompressAt(Bytes(data.begin(), data.end()), level);
  std::string text;
  std::vector<Code> codes;
  EXPECT_EQ(0, ExpandTraced(stream, static_cast<UINT2>(level), &text, &codes));
  EXPECT_EQ(data, text);
  if (!withBlocks) std::erase_if(codes, [](const Code& c) { return c.first < 0; });
  return codes;
}

TEST(CompressFormat, CompressorChoosesTheCodesWorkedOutHere) {
  const int x = 'x';
  // A run of 1000 equal bytes: one literal, then matches of the previous byte.
  const std::vector<Code> run = {{x, 0}, {509, 0}, {509, 0}, {509, 0}, {231 + 253, 0}, {510, 0}};
  // "qbcdefgh" has the hash of "abcdefgh" (a and q differ only above bit 3), but
  // the bytes differ: q is a literal, and bcdefgh matches 8 bytes back (value 7).
  std::vector<Code> sameHash;
  for (char c : std::string("abcdefghq")) sameHash.emplace_back(c, 0);
  sameHash.insert(sameHash.end(), {{7 + 253, 7}, {510, 0}});
  // Of two equally long matches the newer is taken: abc 4 back, not 8 back.
  std::vector<Code> newer;
  for (char c : std::string("abcX")) newer.emplace_back(c, 0);
  newer.insert(newer.end(), {{3 + 253, 3}, {'Y', 0}, {3 + 253, 3}, {'Z', 0}, {510, 0}});
  // "abcdefgh", then n strings "abc", FF, u (u a byte used once, never a-h), then
  // "abcdefgh" again at position p = 8 + 5n. Only the "abc" positions share that
  // hash, so the chain holds n newer 3-byte candidates before position 0. With
  // n = 127, position 0 is the 128th candidate: a match of 8, p - 1 back. With
  // n = 128 it is not examined: abc matches the newest (value 4) and defgh the
  // start (value p + 3 - 3 - 1).
  struct Chunks {
    int n;
    std::vector<Code> tail;
  };
  const Chunks chunkCases[] = {{127, {{8 + 253, 642}, {510, 0}}},
                               {128, {{3 + 253, 4}, {5 + 253, 647}, {510, 0}}}};
  for (INT4 level = 0; level <= 4; level++) {
    SCOPED_TRACE(level);
    EXPECT_EQ(run, CodesOf(std::string(1000, 'x'), level));
    EXPECT_EQ(sameHash, CodesOf("abcdefghqbcdefgh", level));
    EXPECT_EQ(newer, CodesOf("abcXabcYabcZ", level));
    for (const Chunks& c : chunkCases) {
      std::string data = "abcdefgh";
      for (int k = 0; k < c.n; k++) {
        data += "abc\xFF";
        data += static_cast<char>(k < 0x61 ? k : k + 8);
      }
      data += "abcdefgh";
      std::vector<Code> codes = CodesOf(data, level);
      EXPECT_EQ(c.tail, std::vector<Code>(codes.end() - c.tail.size(), codes.end())) << c.n;
    }
  }
}

TEST(CompressFormat, BlocksAreSentWhenTheCodeBufferIsFull) {
  // A literal takes one byte of the 8192-byte code buffer, a match three, and each
  // group of eight codes one flag byte. A block is sent when a new group would
  // start with 8162 bytes or more in use: every block but the last holds whole
  // groups, the last group starting below 8162 bytes and ending at 8162 or more.
  std::string data;
  uint32_t seed = 77;
  while (data.size() < 300000) {
    seed = seed * 1103515245u + 12345u;
    // Random letters with repeated words: literals and matches mixed.
    data += (seed >> 28) < 5 ? std::string("column ") : std::string(1, static_cast<char>('a' + (seed >> 16) % 26));
  }
  std::vector<Code> codes = CodesOf(data, 3, true);
  int blocks = 0;
  for (size_t i = 0; i < codes.size();) {
    ASSERT_EQ(-1, codes[i].first);
    size_t count = codes[i].second;
    ASSERT_LE(i + 1 + count, codes.size());
    bool last = i + 1 + count == codes.size();
    unsigned used = 0, groupStart = 0;
    for (size_t k = 0; k < count; k++) {
      if (k % 8 == 0) {
        groupStart = used;
        used++;
      }
      used += codes[i + 1 + k].first < 256 ? 1 : 3;
    }
    if (!last) {
      EXPECT_EQ(0u, count % 8) << blocks;
      EXPECT_LT(groupStart, 8162u) << blocks;
      EXPECT_GE(used, 8162u) << blocks;
    }
    i += 1 + count;
    blocks++;
  }
  EXPECT_GT(blocks, 5);
}

TEST(CompressFormat, DistancesUseTheWholeWindowAndNoMore) {
  // Random bytes repeating with period W - 300. Once the look-ahead is full, at
  // most 260 of the W ring bytes are ahead of the current position, so a copy
  // W - 300 bytes back is always in reach: every later position matches it (a
  // full 256 bytes beats the short chance matches inside the first period), and
  // the largest distance value is exactly period - 1.
  for (INT4 level : {0, 4}) {
    SCOPED_TRACE(level);
    unsigned window = qvxbase::WindowSize(static_cast<unsigned>(level));
    unsigned period = window - 300;
    std::string block;
    uint32_t seed = 12345;
    for (unsigned i = 0; i < period; i++) {
      seed = seed * 1103515245u + 12345u;
      block += static_cast<char>(seed >> 24);
    }
    std::string data;
    while (data.size() < 100000) data += block;
    unsigned largest = 0;
    for (const Code& code : CodesOf(data, level)) {
      if (code.first > 255 && code.second > largest) largest = code.second;
    }
    EXPECT_EQ(period - 1, largest);
  }
}

}  // namespace
