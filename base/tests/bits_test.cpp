// Bit fields inside a word (read by the field's highest bit, written by its
// lowest) and membership in a zero-terminated list of numbers.
#include <gtest/gtest.h>

#include <string>

#include "qvxbase.h"
#include "test_support.h"

namespace {

using qvxtest::PromptRecorder;

TEST(BitsTest, GetBitsNamesTheFieldByItsHighestBit) {
  struct Case {
    UINT4 word;
    INT4 highest;
    INT4 count;
    UINT4 expected;
  } cases[] = {
      {0xF0, 7, 4, 15},                  // bits 7..4
      {0xF0, 3, 4, 0},                   // bits 3..0
      {0xF0, 5, 3, 6},                   // bits 5..3 of 11110000 are 110
      {0x80000000u, 31, 1, 1},           // one bit: its own index
      {0x80000000u, 30, 1, 0},
      {0xFFFFFFFFu, 31, 31, 0x7FFFFFFFu},
      {0xFFFFFFFFu, 31, 0, 0},           // a count of 0 or 32 gives 0
      {0xFFFFFFFFu, 31, 32, 0},
      {0xC0000000u, 1, 4, 3},            // shift 1 + 1 - 4 = -2, taken modulo 32 as 30
  };
  for (const Case& c : cases)
    EXPECT_EQ(mGetBits(c.word, c.highest, c.count), c.expected)
        << std::hex << c.word << " p=" << c.highest << " n=" << c.count;
}

TEST(BitsTest, SetBitsNamesTheFieldByItsLowestBit) {
  struct Case {
    UINT4 word;
    INT4 lowest;
    INT4 count;
    UINT4 value;
    UINT4 placed;
    UINT4 after;
  } cases[] = {
      {0, 5, 1, 1, 32, 32},
      {0, 5, 1, 3, 32, 32},                   // only bit 5: the value is cut to the field
      {0xFFFFFFFFu, 4, 4, 0, 0, 0xFFFFFF0Fu}, // the field is cleared first
      {0xFFFFFFFFu, 4, 4, 0xA, 0xA0, 0xFFFFFFAFu},
      {0x12345678u, 28, 4, 0xF, 0xF0000000u, 0xF2345678u},
      {0x12345678u, 36, 4, 0xF, 0xF0, 0x123456F8u},  // 36 taken modulo 32 is 4
      {0x12345678u, 0, 32, 0xFFFFFFFFu, 0, 0x12345678u},  // a count of 32 is an empty mask
  };
  for (const Case& c : cases) {
    UINT4 word = c.word;
    EXPECT_EQ(mSetBits(&word, c.lowest, c.count, c.value), c.placed)
        << std::hex << c.word << " s=" << c.lowest << " n=" << c.count;
    EXPECT_EQ(word, c.after) << std::hex << c.word << " s=" << c.lowest << " n=" << c.count;
  }
}

TEST(BitsTest, SetThenGetRoundTrips) {
  UINT4 word = 0;
  mSetBits(&word, 8, 5, 0x13);
  EXPECT_EQ(word, 0x13u << 8);
  EXPECT_EQ(mGetBits(word, 12, 5), 0x13u);  // lowest bit 8 and 5 bits: highest bit 12
}

TEST(BitsTest, InSetOfIntegers) {
  PromptRecorder boxes;
  const INT2 list[] = {1, 3, -7, 0, 9};  // 9 lies behind the end mark
  struct Case {
    INT2 item;
    MBOOL expected;
  } cases[] = {{3, 1}, {1, 1}, {-7, 1}, {4, 0}, {9, 0}};
  for (const Case& c : cases) EXPECT_EQ(mInSetOfIntegers(c.item, list), c.expected) << c.item;
  EXPECT_EQ(boxes.count(), 0u);

  EXPECT_EQ(mInSetOfIntegers(0, list), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_NE(boxes.last().text.find("i2Item != 0"), std::string::npos);
  EXPECT_NE(boxes.last().text.find("Set"), std::string::npos);

  boxes.clear();
  EXPECT_EQ(mInSetOfIntegers(3, nullptr), 0);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_NE(boxes.last().text.find("pi2ItemList"), std::string::npos);

  const INT2 empty[] = {0};
  EXPECT_EQ(mInSetOfIntegers(3, empty), 0);
}

}  // namespace
