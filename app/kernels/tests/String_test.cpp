// The String class: value semantics, appending, layout, stripping and removal.
#include <gtest/gtest.h>

#include <cstring>

#include "kernels/String.h"
#include "qvxbase.h"
#include "test_support.h"

namespace {

TEST(StringClass, ConstructAssignAppend) {
  String empty;
  EXPECT_STREQ(empty.Text(), "");
  // A null pointer must read as empty text; the cast gives the argument the type const char*.
  String null(static_cast<const char*>(nullptr));
  EXPECT_STREQ(null.Text(), "");

  String s;
  s += "ab";
  s += String("c");
  EXPECT_STREQ(s.Text(), "abc");
  EXPECT_EQ(s.Length(), 3);

  String copy(s);
  s += "d";
  EXPECT_STREQ(copy.Text(), "abc");  // the copy owns its own characters

  // Through the reference, s is both source and target: assignment must keep "abcd", and += must
  // append the four characters held before the call, giving eight.
  String& self = s;
  s = self;
  EXPECT_STREQ(s.Text(), "abcd");
  s += self;
  EXPECT_STREQ(s.Text(), "abcdabcd");
  copy = s;
  EXPECT_STREQ(copy.Text(), "abcdabcd");
}

TEST(StringClass, AppendRepeated) {
  String s("x");
  s.AppendRepeated('-', 3);
  EXPECT_STREQ(s.Text(), "x---");
  // Created after the valid append, so the count below covers only the call with 0, which shows
  // one assertion box and leaves the text alone.
  qvxtest::PromptRecorder boxes;
  s.AppendRepeated('-', 0);
  EXPECT_STREQ(s.Text(), "x---");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_NE(boxes.last().text.find("i4RepeatCount > 0"), std::string::npos);
}

TEST(StringClass, FormatLaysOutWithinTheWidth) {
  struct Case {
    const char* text;
    INT4 width;
    UINT4 flags;
    const char* expected;
  } cases[] = {
      {"ab", 6, FMT_CENTER, " ab"},     // pad (6 - 1 - 2) / 2 = 1
      {"ab", 6, FMT_RIGHT, "    ab"},
      {"ab", 6, FMT_FILL, "ab    "},
      {"abcdefgh", 4, FMT_RIGHT, "abcdefgh"},  // longer than the width: unchanged
  };
  for (const Case& c : cases) {
    String s(c.text);
    // Format changes the string in place, so each case starts from a fresh one. For "ab" in width
    // 6, FMT_RIGHT puts four blanks before the text and FMT_FILL four after; FMT_CENTER adds none
    // after it.
    s.Format(c.width, c.flags, MFALSE);
    EXPECT_STREQ(s.Text(), c.expected) << c.text << " " << c.flags;
  }
}

TEST(StringClass, StripAndRemove) {
  String both("  a b  ");
  both.StripBoth();
  EXPECT_STREQ(both.Text(), "a b");
  String trailing("  a  ");
  trailing.StripTrailing();
  EXPECT_STREQ(trailing.Text(), "  a");

  String removed("axbx");
  // With 1 the gaps close up; with 0, below, each 'x' becomes a blank and the length stays 4.
  removed.RemoveChar('x', 1);
  EXPECT_STREQ(removed.Text(), "ab");
  String blanked("axbx");
  blanked.RemoveChar('x', 0);
  EXPECT_STREQ(blanked.Text(), "a b ");
}

}  // namespace
