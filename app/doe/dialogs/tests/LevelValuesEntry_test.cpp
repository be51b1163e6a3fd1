// The level entries of a general full factorial design: level counts, the check of
// a level-values text, and its splitting into numbers or texts within the room
// given.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "doe/dialogs/LevelValuesEntry.h"
#include "qvxconsts.h"

namespace {

constexpr char kCountMessage[] = "Number of values entered does not equal the number of levels specified.";
constexpr char kEmbedded[] = "Levels cannot contain embedded \"'s";

TEST(LevelValuesEntry, LevelCounts) {
  struct Case {
    const char* text;
    UINT4 count;  // 0: refused
  };
  const Case cases[] = {{"2", 2}, {" 10 ", 10}, {"2.5", 2}, {"10.9", 10}, {"1", 0}, {"11", 0},
                        {"1.99", 0}, {"", 0}, {"  ", 0}, {"three", 0}, {"3x", 0}, {"-3", 0}};
  for (const Case& c : cases) {
    const std::optional<UINT4> n = mDOEReadLevelCount(c.text);
    EXPECT_EQ(n.value_or(0), c.count) << '"' << c.text << '"';
  }
}

TEST(LevelValuesEntry, ChecksOfTheLevelValues) {
  struct Case {
    const char* text;
    UINT4 levels;
    const char* message;  // empty: accepted
    bool isText;
  };
  const Case cases[] = {
      {"10 20 30", 3, "", false},
      {"10,20,30", 3, "", false},
      {" 10 , 20 ,30 ", 3, "", false},
      {"Low \"Mid\" High", 3, "", true},
      {"\"Very low\" Low", 2, "", true},
      {"1 2 x", 3, "", true},
      {"\"5\" 6", 2, "", true},
      {"10 20", 3, kCountMessage, false},
      {"1 2 3 4", 3, kCountMessage, false},
      {"", 2, kCountMessage, false},
      {"1,,2", 2, "", false},
      {"Low \"Mid High", 3, "Missing end quote for level.", false},
      {"\"Mi\"d\" High", 2, kEmbedded, false},
      {"\"Mid\"x High", 2, kEmbedded, false},
      {"Lo\"w High", 2, kEmbedded, false},
      {"\"  \" High", 2, "Text levels may not be empty.", false},
      {"\"\" High", 2, "Text levels may not be empty.", false},
      {"1 2 3 4 5 6 7 8 9 10", 10, "", false},
  };
  for (const Case& c : cases) {
    const DOELevelCheck r = mDOECheckLevelValues(c.text, c.levels, ',');
    EXPECT_EQ(r.ok, std::string(c.message).empty()) << c.text;
    EXPECT_EQ(r.message, c.message) << c.text;
    if (r.ok) {
      EXPECT_EQ(r.text, c.isText) << c.text;
    }
  }
}

TEST(LevelValuesEntry, TheLocalesListSeparatorSeparatesValues) {
  // With a semicolon as list separator a comma is part of a value (a text then).
  EXPECT_TRUE(mDOECheckLevelValues("1;2;3", 3, ';').ok);
  const DOELevelCheck r = mDOECheckLevelValues("1,5; 2,5", 2, ';');
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.text);
  EXPECT_EQ(mDOECheckLevelValues("1,2,3", 3, ';').message, kCountMessage);
}

TEST(LevelValuesEntry, NumbersIntoTheRoomGiven) {
  std::array<double, 10> values{};
  const std::optional<size_t> n = mDOEParseLevelNumbers(" 10 20, 30 ,-4.5 ", values, ',');
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(*n, 4u);
  EXPECT_EQ(values[0], 10.0);
  EXPECT_EQ(values[1], 20.0);
  EXPECT_EQ(values[2], 30.0);
  EXPECT_EQ(values[3], -4.5);

  // Ten levels fill the room; an eleventh value is refused, nothing written past it.
  std::array<double, 11> room{};
  room[10] = 99.0;
  EXPECT_EQ(mDOEParseLevelNumbers("1 2 3 4 5 6 7 8 9 10", std::span<double>(room.data(), 10), ',').value_or(0), 10u);
  EXPECT_FALSE(mDOEParseLevelNumbers("1 2 3 4 5 6 7 8 9 10 11", std::span<double>(room.data(), 10), ',').has_value());
  EXPECT_EQ(room[10], 99.0);

  // A comma ends a number even where the list separator is a semicolon.
  EXPECT_EQ(mDOEParseLevelNumbers("1,2 ; 3", values, ';').value_or(0), 3u);
  EXPECT_EQ(values[2], 3.0);
  // An unreadable value is the missing value.
  EXPECT_EQ(mDOEParseLevelNumbers("abc 2", values, ',').value_or(0), 2u);
  EXPECT_EQ(values[0], kMissingValue);
}

TEST(LevelValuesEntry, TextsWithoutTheirQuotes) {
  std::array<DOELevelText, 10> texts{};
  const std::optional<size_t> n = mDOEParseLevelTexts("Low \"Very high\",Mid  \"\" x", texts, ',');
  ASSERT_TRUE(n.has_value());
  ASSERT_EQ(*n, 5u);
  EXPECT_STREQ(texts[0].data(), "Low");
  EXPECT_STREQ(texts[1].data(), "Very high");
  EXPECT_STREQ(texts[2].data(), "Mid");
  EXPECT_STREQ(texts[3].data(), "");  // an empty pair of quotes is an empty text
  EXPECT_STREQ(texts[4].data(), "x");

  std::array<DOELevelText, 3> three{};
  EXPECT_EQ(mDOEParseLevelTexts("a b c", three, ',').value_or(0), 3u);
  EXPECT_FALSE(mDOEParseLevelTexts("a b c d", three, ',').has_value());
  // A value longer than a text holds is refused, not cut or written past.
  const std::string longValue(kDOELevelTextCapacity + 1, 'v');
  EXPECT_FALSE(mDOEParseLevelTexts(longValue, three, ',').has_value());
  EXPECT_EQ(mDOEParseLevelTexts(std::string(kDOELevelTextCapacity, 'v'), three, ',').value_or(0), 1u);
}

}  // namespace
