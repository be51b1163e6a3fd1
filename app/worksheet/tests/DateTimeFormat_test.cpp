// Date/time formats: reading format texts, the canonical text, the display width
// and the packed three-word record.
#include <string>
#include <vector>

#include "date_time_test_support.h"
#include "worksheet/DateTime.h"

namespace {

using dttest::DateTimeTest;

std::vector<INT4> Kinds(const mTimeCls& t) {
  std::vector<INT4> kinds;
  for (INT4 i = 0; i < t.componentCount; ++i) kinds.push_back(t.components[i].kind);
  return kinds;
}

struct ValidCase {
  const char* text;
  std::vector<INT4> kinds;
  const char* canonical;
};

TEST_F(DateTimeTest, ValidFormatTextsGiveTheirComponents) {
  const ValidCase cases[] = {
      {"m/d/yy", {4, 9, 1}, "m/d/yy"},
      {"  m/d/yy  ", {4, 9, 1}, "m/d/yy"},
      {"mm:ss", {11, 12}, "mm:ss"},  // m before a colon is a minute
      {"hh:mm:ss.ss", {10, 11, 12, 13}, "hh:mm:ss.ss"},
      {"ss.ss", {12, 13}, "ss.ss"},
      {"yyQq", {1, 2}, "yyQq"},
      {"qQyy", {3, 1}, "qQyy"},
      {"yyyyWkww", {1, 7}, "yyyyWkww"},
      {"wwWkyyyy", {8, 1}, "wwWkyyyy"},
      {"Wkw", {7}, "Wkw"},
      {"wWk", {8}, "wWk"},
      {"d-mmm-yy h:mm AM/PM", {9, 5, 1, 10, 11}, "d-mmm-yy h:mm AM/PM"},
      {"h:mm AM", {10, 11}, "h:mm AM/PM"},
      {"dd.mm.yyyy", {9, 4, 1}, "dd.mm.yyyy"},
      {"MMMM-YY", {6, 1}, "mmmm-yy"},  // read in capitals
      {"yyyy/mm/dd hh:mm:ss.ss", {1, 4, 9, 10, 11, 12, 13}, "yyyy/mm/dd hh:mm:ss.ss"},
      {"m/d/yy  h:mm:ss.ss", {4, 9, 1, 10, 11, 12, 13}, "m/d/yy h:mm:ss.ss"},
      {"d-mmm, yy", {9, 5, 1}, "d-mmm-yy"},  // a comma is skipped while the decimal is a full stop
      {"h", {10}, "h"},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(time_.SetFormat(c.text), 1);
    EXPECT_EQ(Kinds(time_), c.kinds);
    EXPECT_EQ(Canonical(), c.canonical);
  }
}

TEST_F(DateTimeTest, FormatFieldsOfReadTexts) {
  Use("m/d/yy");
  EXPECT_STREQ(time_.dateSeparator, "/");
  EXPECT_STREQ(time_.timeSeparator, "");
  EXPECT_EQ(time_.formatKind, 0);
  EXPECT_EQ(time_.is24Hour, 1);
  EXPECT_STREQ(time_.formatText, "m/d/yy");

  Use("d-mmm-yy h:mm AM/PM");
  EXPECT_EQ(time_.is24Hour, 0);
  EXPECT_EQ(time_.formatKind, 2);
  EXPECT_STREQ(time_.dateSeparator, "-");
  EXPECT_STREQ(time_.timeSeparator, ":");

  Use("hh:mm");
  EXPECT_EQ(time_.formatKind, 1);
  Use("yyQq");
  EXPECT_STREQ(time_.dateSeparator, "Q");
  Use("wwWkyyyy");
  EXPECT_STREQ(time_.dateSeparator, "Wk");
  EXPECT_EQ(time_.components[0].width, 2);
  EXPECT_EQ(time_.components[1].width, 4);
}

TEST_F(DateTimeTest, InvalidFormatTextsLeaveTheObjectAsItWas) {
  const char* invalid[] = {
      "",
      "   ",
      "m / d / yy",  // blanks around the separators
      "h:m",         // a minute needs two letters
      "Qqyy",        // a year directly after a Q3 quarter
      "yy-Qq",       // after a year a separator must lead to M, D or Y
      "Wkww yy",     // a year directly after a Wk05 week
      "yyQq h",      // quarter with a time component
      "AM/PM",       // AM/PM without an hour
      "yyQq AM/PM",
      "yyy",
      "mmmmm",
      "d/dd",          // a second day
      "mmyy",          // two date components need a date separator
      "h ss",          // a second after an hour with no minute
      "mm:hh",         // an hour after a minute
      "h:mm m/d/yy",   // date after time
      "m:d",           // no colon after a month
      "m//d",          // a separator of two characters
      "/m/d",          // a separator before the first component
      "hh:mm:ss:ss",   // hundredths need the decimal separator before them
      "h:mm AMX",
      "h:mm A",
      "yyqQ",          // the 3Q quarter must come first
      "yywWk",         // the 05Wk week must come first
      "mmm Qq",
      "hh.mm",         // after an hour only a colon
      "x",
      ",",  // skipped while the decimal is a full stop: no component at all
      "yyyy/mm/dd                              hh:mm",  // valid, but longer than 41 characters
  };
  Use("m/d/yy h:mm");
  for (const char* text : invalid) {
    SCOPED_TRACE(text);
    EXPECT_EQ(time_.SetFormat(text), 0);
    EXPECT_STREQ(time_.formatText, "m/d/yy h:mm");
    EXPECT_EQ(Kinds(time_), (std::vector<INT4>{4, 9, 1, 10, 11}));
    EXPECT_STREQ(time_.dateSeparator, "/");
    EXPECT_STREQ(time_.timeSeparator, ":");
  }
  EXPECT_EQ(time_.SetFormat(nullptr), 0);
}

TEST_F(DateTimeTest, DecimalSeparatorDecidesHundredthsAndCommas) {
  dttest::DecimalScope comma(',', ',');
  ASSERT_EQ(time_.SetFormat("hh:mm:ss,ss"), 1);
  EXPECT_EQ(Kinds(time_), (std::vector<INT4>{10, 11, 12, 13}));
  EXPECT_EQ(Canonical(), "hh:mm:ss,ss");  // the output decimal before hundredths
  EXPECT_EQ(time_.SetFormat("hh:mm:ss.ss"), 0);
  EXPECT_EQ(time_.SetFormat("d-mmm, yy"), 0);  // a comma is now a separator, and no Y follows it
}

TEST_F(DateTimeTest, DisplayWidths) {
  struct Case {
    const char* format;
    INT4 width;
    INT4 hasDate, hasTime;
  };
  // Width: -1, then 1 per component (3 for a week alone, else 2) plus its width
  // (the longest month name for mmm and mmmm) plus 1 for width 1; 3 for AM/PM.
  const Case cases[] = {
      {"m/d/yy", 8, 1, 0},                 // -1 + 3 + 3 + 3
      {"d-mmm-yy h:mm AM/PM", 18, 1, 1},   // -1 + 3 + 4 + 3 + 3 + 3 + 3
      {"hh:mm:ss.ss", 11, 0, 1},           // "10:05:07.25"
      {"dd.mm.yyyy", 10, 1, 0},            // "05.01.1995"
      {"mmmm-yy", 12, 1, 0},               // "September-95"
      {"Wkww", 4, 1, 0},                   // "Wk05"
      {"yyyyWkww", 8, 1, 0},               // -1 + 5 + 2 + 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Use(c.format);
    char text[kTimeTextMax + 1];
    INT4 width = 0, hasDate = -1, hasTime = -1;
    time_.GetLayout(text, &width, &hasDate, &hasTime);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(hasDate, c.hasDate);
    EXPECT_EQ(hasTime, c.hasTime);
  }
}

TEST_F(DateTimeTest, PackedRecordFollowsTheBitLayout) {
  TimeFormatRecord record{};
  Use("m/d/yy");
  time_.Pack(&record);
  // count 3 | 24-hour bit 8 | (4, 1) at bits 4 and 8 | (9, 1) at 12 and 16 | (1, 2) at 20 and 24.
  EXPECT_EQ(record.words[0], 0x3u | 0x8u | 0x40u | 0x100u | 0x9000u | 0x10000u | 0x100000u | 0x2000000u);
  EXPECT_EQ(record.words[1], 0u);
  EXPECT_EQ(record.words[2], static_cast<UINT4>('/'));

  Use("yyyy/mm/dd hh:mm:ss.ss");
  time_.Pack(&record);
  // Word 0: 7 | 8, (1,4), (4,2), (9,2), kind 10 in bits 28-31.
  EXPECT_EQ(record.words[0], 0xA292441Fu);
  // Word 1: width 2 of the hour, then (11,2), (12,2), (13,2) from bit 4.
  EXPECT_EQ(record.words[1], 0x02D2C2B2u);
  EXPECT_EQ(record.words[2], static_cast<UINT4>('/') | static_cast<UINT4>(':') << 16);

  Use("h:mm AM/PM");
  time_.Pack(&record);
  EXPECT_EQ(record.words[0] & 0x8u, 0u);  // 12-hour clock
}

TEST_F(DateTimeTest, UnpackRebuildsTheFormat) {
  const char* formats[] = {"m/d/yy", "yyyy/mm/dd hh:mm:ss.ss", "d-mmm-yy h:mm AM/PM", "yyQq",
                           "qQyy",   "wwWkyyyy",               "dd.mm.yyyy",          "mmmm-yy"};
  for (const char* format : formats) {
    SCOPED_TRACE(format);
    Use(format);
    TimeFormatRecord record{};
    time_.Pack(&record);
    Use("h:mm");
    EXPECT_EQ(time_.Unpack(&record), 1);
    EXPECT_STREQ(time_.formatText, format);
  }
}

TEST_F(DateTimeTest, UnpackOfAnInvalidRecordKeepsTheFormat) {
  Use("dd.mm.yyyy");
  TimeFormatRecord noSeparator{};
  time_.Pack(&noSeparator);
  noSeparator.words[2] = 0;  // three date components without a separator
  TimeFormatRecord badKind{};
  time_.Pack(&badKind);
  badKind.words[0] = (badKind.words[0] & ~0xF0u) | (14u << 4);  // kind 14 does not exist
  TimeFormatRecord zero{};  // no components at all
  Use("h:mm");
  for (const TimeFormatRecord* record : {&noSeparator, &badKind, &zero}) {
    EXPECT_EQ(time_.Unpack(record), 0);
    EXPECT_STREQ(time_.formatText, "h:mm");
    EXPECT_EQ(Kinds(time_), (std::vector<INT4>{10, 11}));
  }
  EXPECT_EQ(time_.Unpack(nullptr), 0);
}

}  // namespace
