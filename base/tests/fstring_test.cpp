// Blank-padded strings: allocation, copying out with and without stripping,
// filling from text and bytes, and the bounds on raw byte copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qvxbase.h"
#include "test_support.h"

namespace {

std::string Field(const FSTRING& fs) { return std::string(fs.ptText, fs.lLength); }

TEST(FString, AllocPadsCutsAndRaisesTheLength) {
  struct Case {
    const char* text;
    INT4 length;
    const char* field;
  } cases[] = {
      {nullptr, 0, " "},      // raised to one blank
      {"abc", 5, "abc  "},    // padded, no terminator
      {"abcdef", 3, "abc"},   // cut
      {"", -4, " "},
  };
  for (const Case& c : cases) {
    FSTRING fs = mFStringAlloc(c.text, c.length);
    ASSERT_NE(fs.ptText, nullptr);
    EXPECT_EQ(Field(fs), c.field) << (c.text ? c.text : "(null)");
    mFStringFree(fs);
  }
}

TEST(FString, GetCopiesOutWithinTheBuffer) {
  FSTRING ab = mFStringAlloc("AB", 4);
  FSTRING abcde = mFStringAlloc("ABCDE", 5);
  FSTRING tab = mFStringAlloc("X\t", 2);
  FSTRING high = mFStringAlloc("X\xA0", 2);
  struct Case {
    FSTRING fs;
    INT4 length;
    INT4 size;
    MBOOL strip;
    const char* expected;
  } cases[] = {
      {ab, 4, 10, MTRUE, "AB"},
      {ab, 4, 10, MFALSE, "AB  "},
      {abcde, 5, 3, MFALSE, "AB"},     // buffer of 3 bytes keeps 2 characters
      {abcde, 0, 10, MTRUE, ""},
      {abcde, 2, 10, MFALSE, "AB"},    // the explicit length counts, not the allocation
      {tab, 2, 10, MTRUE, "X"},        // a tab is white space
      {high, 2, 10, MTRUE, "X\xA0"},   // code 160 never is
  };
  for (const Case& c : cases) {
    char buffer[10];
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(mFStringGet(c.fs, c.length, buffer, c.size, c.strip), buffer);
    EXPECT_STREQ(buffer, c.expected);
  }
  char buffer[4] = "xyz";
  EXPECT_EQ(mFStringGet(ab, 4, nullptr, 10, MTRUE), nullptr);
  EXPECT_EQ(mFStringGet(ab, 4, buffer, 0, MTRUE), nullptr);
  EXPECT_STREQ(buffer, "xyz");
  for (FSTRING fs : {ab, abcde, tab, high}) mFStringFree(fs);
}

TEST(FString, SetFillsWithBlanksThenCopies) {
  FSTRING fs = mFStringAlloc("qqqq", 4);
  EXPECT_EQ(mFStringSet(fs, 2, "xyz"), MTRUE);
  EXPECT_EQ(Field(fs), "xyqq");  // only the first two characters belong to the field
  EXPECT_EQ(mFStringSet(fs, 4, ""), MFALSE);
  EXPECT_EQ(Field(fs), "    ");
  {
    qvxtest::PromptRecorder boxes;
    EXPECT_EQ(mFStringSet(fs, 4, nullptr), MFALSE);
    EXPECT_EQ(Field(fs), "    ");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().text.find("ptString"), std::string::npos);
  }
  mFStringFree(fs);
}

TEST(FString, ByteCopiesNeverPassTheField) {
  // A 6-byte allocation inside a larger guard area shows any write past the field.
  char guarded[16];
  memset(guarded, '#', sizeof guarded);
  FSTRING fs{guarded + 4, 6};
  EXPECT_EQ(mFStringSetBytes(fs, 6, "0123456789", 10), MTRUE);
  EXPECT_EQ(std::string(guarded, 16), "####012345######");

  EXPECT_EQ(mFStringSetBytes(fs, 6, "ab", 2), MTRUE);
  EXPECT_EQ(std::string(guarded, 16), "####ab    ######");

  char out[12];
  memset(out, '#', sizeof out);
  EXPECT_EQ(mFStringGetBytes(fs, 6, out, 10), out);
  EXPECT_EQ(std::string(out, 12), std::string("ab    \0\0\0\0##", 12));
  EXPECT_EQ(mFStringGetBytes(fs, 6, nullptr, 3), nullptr);
}

TEST(FString, StringPool) {
  char* text = static_cast<char*>(mStringPoolAlloc(6));
  ASSERT_NE(text, nullptr);
  strcpy(text, "hello");
  mStringPoolFree(text);
  qvxtest::PromptRecorder boxes;
  mStringPoolFree(nullptr);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_NE(boxes.last().text.find("ptString"), std::string::npos);
  EXPECT_NE(boxes.last().text.find("FString"), std::string::npos);
}

}  // namespace
