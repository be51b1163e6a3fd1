// Tokens, comments and text layout: cutting and shaping terminated texts in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "qvxbase.h"
#include "test_support.h"

namespace {

// The next token of the line: its length, its text (the handle is read and freed),
// and whether a handle was handed back.
struct Token {
  INT4 length;
  std::string text;
  bool handle;
};

Token NextToken(const char* delimiter, MBOOL inQuotes, MBOOL stripQuotes, MBOOL leftJustify, char* line) {
  MHANDLE handle = reinterpret_cast<MHANDLE>(1);  // not a handle: must be replaced or cleared
  Token token{mGetToken(delimiter, inQuotes, stripQuotes, leftJustify, line, &handle), "", false};
  if (handle) {
    token.handle = true;
    const char* text = static_cast<const char*>(mLockInternal(handle, 0, "TextLayoutTest", __LINE__));
    token.text = text;
    mUnlockInternal(handle, "TextLayoutTest", __LINE__);
    mFreeInternal(handle, "TextLayoutTest", __LINE__);
  }
  return token;
}

TEST(TextLayoutTest, TokensAtADelimiterUntilTheLineIsUsedUp) {
  char line[] = "3..7";
  Token t = NextToken("..", MFALSE, MFALSE, MFALSE, line);
  EXPECT_EQ(t.length, 1);
  EXPECT_EQ(t.text, "3");
  EXPECT_STREQ(line, "7");
  t = NextToken("..", MFALSE, MFALSE, MFALSE, line);
  EXPECT_EQ(t.length, 1);
  EXPECT_EQ(t.text, "7");
  EXPECT_STREQ(line, "");
  t = NextToken("..", MFALSE, MFALSE, MFALSE, line);
  EXPECT_EQ(t.length, 0);
  EXPECT_FALSE(t.handle);
}

TEST(TextLayoutTest, TokenCases) {
  struct Case {
    const char* delimiter;
    MBOOL inQuotes, stripQuotes, leftJustify;
    const char* line;
    INT4 length;
    const char* token;
    const char* rest;
  } cases[] = {
      {" ", 0, 0, 1, "  a b", 1, "a", "b"},
      {" ", 0, 0, 0, "  a b", 1, "a", "b"},            // leading delimiters are dropped anyway
      {",", 0, 0, 0, ",,a,,b", 1, "a", ",b"},
      {",", 0, 0, 1, " \t x,y", 1, "x", "y"},          // blanks and tabs removed in front
      {",", 0, 0, 0, " x,y", 2, " x", "y"},
      {" ", 0, 1, 0, "\"x y\" z", 3, "x y", "z"},      // quotes hide the delimiter and are removed
      {" ", 0, 0, 0, "\"x y\" z", 5, "\"x y\"", "z"},
      {" ", 1, 1, 0, "\"x y\" z", 1, "x", "y\" z"},    // delimiters inside quotes count
      {" ", 0, 1, 0, "'x y' z", 5, "'x y'", "z"},      // single quotes hide it but stay
      {" ", 0, 0, 0, "'a \"b' c", 6, "'a \"b'", "c"},  // a double quote inside single quotes is plain
      {"..", 0, 0, 0, "abc", 3, "abc", ""},             // no delimiter: the rest of the line
      {"", 0, 1, 1, "  \"a\" b", 7, "  \"a\" b", ""},  // no delimiter text: the whole line as it is
      {" ", 0, 0, 1, "   ", 0, nullptr, ""},             // only blanks: no token
      {"ab", 0, 0, 0, "xAby", 4, "xAby", ""},           // the comparison regards case
  };
  for (const Case& c : cases) {
    char line[32];
    snprintf(line, sizeof line, "%s", c.line);
    Token t = NextToken(c.delimiter, c.inQuotes, c.stripQuotes, c.leftJustify, line);
    EXPECT_EQ(t.length, c.length) << c.line;
    EXPECT_EQ(t.handle, c.token != nullptr) << c.line;
    if (c.token) {
      EXPECT_EQ(t.text, c.token) << c.line;
    }
    EXPECT_STREQ(line, c.rest) << c.line;
  }
}

TEST(TextLayoutTest, TokenEmptiedByQuoteRemovalStillComesInAHandle) {
  char line[] = "\"\" x";
  Token t = NextToken(" ", MFALSE, MTRUE, MFALSE, line);
  EXPECT_EQ(t.length, 0);
  EXPECT_TRUE(t.handle);
  EXPECT_EQ(t.text, "");
  EXPECT_STREQ(line, "x");
}

TEST(TextLayoutTest, NullLineIsReportedAndGivesNoToken) {
  qvxtest::PromptRecorder recorder;
  Token t = NextToken(" ", MFALSE, MFALSE, MFALSE, nullptr);
  EXPECT_EQ(t.length, 0);
  EXPECT_FALSE(t.handle);
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_NE(recorder.last().text.find("ptString"), std::string::npos);
  EXPECT_NE(recorder.last().text.find("Source of error:\nStringManip"), std::string::npos)
      << recorder.last().text;
}

TEST(TextLayoutTest, Uncomment) {
  struct Case {
    const char* marker;
    MBOOL ignoreQuotes;
    const char* line;
    INT4 result;
    const char* after;
  } cases[] = {
      {"#", 0, "a # b # c", 7, "a # b "},          // the last marker outside quotes cuts
      {"#", 0, "a \"#\" b", 7, "a \"#\" b"},        // inside quotes: ignored
      {"#", 1, "a \"#\" b", 4, "a \""},             // unless quotes are ignored
      {"#", 0, "x # 'y#' z", 3, "x "},
      {"//", 0, "x // y / z", 3, "x "},
      {"#", 0, "#all", 1, ""},
      {"#", 0, "plain", 5, "plain"},
      {"", 0, "a # b", 5, "a # b"},                 // no marker: nothing cut
  };
  qvxtest::PromptRecorder recorder;
  for (const Case& c : cases) {
    char line[32];
    snprintf(line, sizeof line, "%s", c.line);
    EXPECT_EQ(mUncomment(c.marker, c.ignoreQuotes, line), c.result) << c.line;
    EXPECT_STREQ(line, c.after) << c.line;
  }
  EXPECT_EQ(recorder.count(), 0u);
}

// The buffer holds width + 1 bytes and is followed by guard bytes that must stay.
TEST(TextLayoutTest, FormatString) {
  struct Case {
    const char* text;
    INT4 width;
    UINT4 flags;
    MBOOL keep;
    const char* result;
  } cases[] = {
      {"ab", 6, FMT_RIGHT, 0, "    ab"},
      {"ab", 6, FMT_CENTER, 0, " ab"},          // (6 - 1 - 2) / 2 = 1 blank
      {"ab", 7, FMT_CENTER, 0, "  ab"},         // (7 - 1 - 2) / 2 = 2
      {"abcdef", 6, FMT_CENTER, 0, "abcdef"},   // (6 - 1 - 6) / 2 rounds to 0
      {"ab", 6, FMT_FILL, 0, "ab    "},
      {"  ab", 6, FMT_LEFT, 0, "ab"},
      {"  ab", 6, FMT_LEFT, 1, "  ab"},         // keep: left as it is
      {" ab  ", 7, FMT_CENTER, 0, "  ab"},      // trimmed first, then centred
      {" ab  ", 7, FMT_CENTER, 1, " ab  "},     // kept: (7 - 1 - 5) / 2 = 0
      {"ab  ", 6, FMT_RIGHT, 0, "    ab"},      // trailing blanks move to the front
      {"ab  ", 6, FMT_RIGHT, 1, "  ab  "},
      {"aB", 6, FMT_UPPER, 0, "AB"},
      {"aB", 6, FMT_LOWER, 0, "ab"},
      {"ab", 6, FMT_RIGHT | FMT_UPPER, 0, "    AB"},
      {"abcdefg", 6, FMT_RIGHT | FMT_UPPER | FMT_FILL, 0, "abcdefg"},  // too long: untouched
      {"", 6, FMT_FILL, 0, ""},                                        // empty: untouched
      {"  abcdefg", 6, FMT_LEFT | FMT_UPPER, 0, "abcdefg"},  // left-justified, then too long
      // Flags together: each step takes the text as the step before left it.
      {"ab", 6, FMT_CENTER | FMT_FILL, 0, " ab   "},
      {"ab", 6, FMT_RIGHT | FMT_FILL, 0, "    ab"},
      {"ab", 6, FMT_CENTER | FMT_RIGHT, 0, "    ab"},
      {"ab", 6, FMT_CENTER | FMT_RIGHT | FMT_FILL, 0, "    ab"},
  };
  for (const Case& c : cases) {
    char buffer[40];
    memset(buffer, '#', sizeof buffer);
    memcpy(buffer, c.text, strlen(c.text) + 1);
    const size_t guard = std::max(static_cast<size_t>(c.width) + 1, strlen(c.text) + 1);
    mFormatString(buffer, c.width, c.flags, c.keep);
    EXPECT_STREQ(buffer, c.result) << "[" << c.text << "] flags " << c.flags;
    EXPECT_EQ(std::string(buffer + guard, sizeof buffer - guard), std::string(sizeof buffer - guard, '#'))
        << "[" << c.text << "] flags " << c.flags;
  }
}

TEST(TextLayoutTest, TrimmingAndJustifying) {
  struct Case {
    const char* text;
    INT4 (*operation)(char*);
    INT4 result;
    const char* after;
  } cases[] = {
      {" \t ab ", mStripLeadingBlanks, 3, "ab "},
      {"\nab", mStripLeadingBlanks, 3, "\nab"},  // blanks and tabs only
      {" \t ab ", mLeftJustify, 3, "ab "},
      {"ab \t\r\n\v\f", mStripTrailingWhiteSpace, 2, "ab"},
      {"ab\xa0", mStripTrailingWhiteSpace, 3, "ab\xa0"},  // code 160 is not white space
      {" ab \n", mTrim, 3, " ab"},
      {"   ", mTrim, 0, ""},
      {"a\x01\x1f\x7f\xe9 ", mReplaceNonPrintableChars, 6, "a   \xe9 "},
  };
  for (const Case& c : cases) {
    char text[32];
    snprintf(text, sizeof text, "%s", c.text);
    EXPECT_EQ(c.operation(text), c.result) << "[" << c.text << "]";
    EXPECT_STREQ(text, c.after) << "[" << c.text << "]";
  }
}

TEST(TextLayoutTest, RightJustifyMovesTrailingWhiteSpaceToTheFront) {
  struct Case {
    const char* text;
    const char* after;
  } cases[] = {
      {"ab  ", "  ab"}, {"ab", "ab"}, {"a\t", " a"}, {" a b \n", "   a b"}, {"", ""}, {" \t", "  "},
  };
  for (const Case& c : cases) {
    char text[16];
    snprintf(text, sizeof text, "%s", c.text);
    mRightJustify(text);
    EXPECT_STREQ(text, c.after) << "[" << c.text << "]";
  }
}

TEST(TextLayoutTest, LastNonblankMeasuresWithoutChanging) {
  const char text[] = "ab \t\n";
  EXPECT_EQ(mLastNonblank(text), 2);
  EXPECT_STREQ(text, "ab \t\n");
  EXPECT_EQ(mLastNonblank(""), 0);

  struct Case {
    const char* text;
    INT4 index;
  } cases[] = {
      {"   ", -1}, {"a\t", 1},  // a tab is not skipped
      {"ab \x14 ", 1},          // blanks and the character of code 20 are
      {"", -1}, {"x", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(mGetLastNonblank(c.text), c.index) << "[" << c.text << "]";
}

TEST(TextLayoutTest, NullTextsAreReportedOnceAndTreatedAsEmpty) {
  qvxtest::PromptRecorder recorder;
  EXPECT_EQ(mStripLeadingBlanks(nullptr), 0);
  EXPECT_EQ(mStripTrailingWhiteSpace(nullptr), 0);
  EXPECT_EQ(mLastNonblank(nullptr), 0);
  EXPECT_EQ(mGetLastNonblank(nullptr), -1);
  EXPECT_EQ(mReplaceNonPrintableChars(nullptr), 0);
  mRightJustify(nullptr);
  mFormatString(nullptr, 6, FMT_LEFT | FMT_CENTER | FMT_FILL, MFALSE);
  EXPECT_EQ(mUncomment("#", MFALSE, nullptr), 0);
  EXPECT_EQ(recorder.count(), 8u);
  for (const qvxtest::Prompt& box : recorder.prompts())
    EXPECT_NE(box.text.find("Assertion Failure:\n\nptString\n\n"), std::string::npos) << box.text;
}

}  // namespace
