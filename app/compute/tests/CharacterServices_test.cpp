// Character and text services of the statistical side.
#include "compute/CharacterServices.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises the text services through fields given as a pointer and a length, mostly checking that
// a service stays within the field length and looks at the first character where one is wanted.
// The output decimal and input list separator are state shared by the whole program, so their test
// saves and restores them. Expected month names come from Windows.
INT4 EndLine(std::string text) {
  const INT4 n = static_cast<INT4>(text.size());
  return mFIsEndLine(FSTRING{text.data(), n}, n);
}

TEST(CharacterServicesTest, EndLine) {
  struct Case {
    const char* text;
    INT4 result;
  } cases[] = {
      {"   end   ", 1}, {"END", 0},   {"ENDS  ", 0}, {"        ", 0}, {"\tEnD\t", 1},
      {"END ", 1},      {"  END", 0}, {"EN ", 0},     {"E", 0},        {"ENDE ", 0},
  };
  // END counts in either case with blanks or tabs around it, but needs one after it: "END " gives
  // 1, "END" gives 0.
  for (const Case& c : cases) EXPECT_EQ(EndLine(c.text), c.result) << '"' << c.text << '"';
  // The field length, not the record's, bounds the test.
  char longer[] = "END   ";
  // Three characters leave just "END" with nothing after it, hence 0; the four in the next call
  // take in a blank.
  EXPECT_EQ(mFIsEndLine(FSTRING{longer, 6}, 3), 0);
  EXPECT_EQ(mFStringToUpperTrim(longer, 4), 1);
  // A zero character ends the field's text.
  EXPECT_EQ(EndLine(std::string(" END \0X", 7)), 1);
  // The explicit length keeps the embedded zero in the string. The blank behind it does not count,
  // so the text is a bare "END".
  EXPECT_EQ(EndLine(std::string("END\0 X", 6)), 0);
  EXPECT_EQ(EndLine(std::string("\0END ", 5)), 0);
}

TEST(CharacterServicesTest, SeparatorsTakeTheFirstCharacter) {
  const INT4 decimal = mFGetOutputDecimal();
  const INT4 list = mFGetInputListSeparator();
  char comma[] = ",";
  mFSetOutputDecimal(FSTRING{comma, 1}, 1);
  EXPECT_EQ(mFGetOutputDecimal(), ',');
  char both[] = ",.";
  mFSetOutputDecimal(FSTRING{both, 2}, 2);
  EXPECT_EQ(mFGetOutputDecimal(), ',');
  char semicolon[] = "; ";
  mFSetInputListSeparator(FSTRING{semicolon, 2}, 2);
  EXPECT_EQ(mFGetInputListSeparator(), ';');
  EXPECT_EQ(mCGetInputListSeparator(), ';');
  EXPECT_EQ(mCGetInputDecimal(), mFGetInputDecimal());

  // The expectations above do not stop the test when they fail, so these lines still put the
  // separators back for later tests.
  char restoreDecimal[] = {static_cast<char>(decimal), 0};
  char restoreList[] = {static_cast<char>(list), 0};
  mFSetOutputDecimal(FSTRING{restoreDecimal, 1}, 1);
  mFSetInputListSeparator(FSTRING{restoreList, 1}, 1);
}

TEST(CharacterServicesTest, CharacterClassesAndPrefixLetters) {
  char text[] = "c5";
  EXPECT_EQ(mFIsCharAlpha(FSTRING{text, 2}, 2), 1);
  EXPECT_EQ(mFIsCharLower(FSTRING{text, 2}, 2), 1);
  EXPECT_EQ(mFIsCharUpper(FSTRING{text, 2}, 2), 0);
  // The 5 in second place is not looked at; the field starting at text + 1 makes it the first
  // character.
  EXPECT_EQ(mFIsCharDigit(FSTRING{text, 2}, 2), 0);
  EXPECT_EQ(mFIsCharColumnAbbr(FSTRING{text, 2}, 2), 1);
  EXPECT_EQ(mFIsCharMatrixAbbr(FSTRING{text, 2}, 2), 0);
  EXPECT_EQ(mFIsCharDigit(FSTRING{text + 1, 1}, 1), 1);
  EXPECT_EQ(mFIsCharAlphaNumeric(FSTRING{text + 1, 1}, 1), 1);
  char k[] = "K";
  EXPECT_EQ(mFIsCharKonstantAbbr(FSTRING{k, 1}, 1), 1);
  EXPECT_EQ(mFGetColumnAbbr(), 'C');
  EXPECT_EQ(mFGetMatrixAbbr(), 'M');
  EXPECT_EQ(mFGetKonstantAbbr(), 'K');
}

TEST(CharacterServicesTest, CaseConversion) {
  char abc[] = "abc";
  EXPECT_EQ(mFToUpper(FSTRING{abc, 3}, 3), 'A');
  // The converted character is only returned; the field keeps its text.
  EXPECT_STREQ(abc, "abc");
  char upper[] = "Q";
  EXPECT_EQ(mFToLower(FSTRING{upper, 1}, 1), 'q');

  char field[] = "Mixed Case  xx";
  // The record holds 14 characters but the field length is 12, so the "xx" in the last two places
  // must stay lower case.
  mFStringToUpper(FSTRING{field, 14}, 12);  // only the 12 characters of the field
  EXPECT_STREQ(field, "MIXED CASE  xx");
  mFStringToLower(FSTRING{field, 14}, 12);
  EXPECT_STREQ(field, "mixed case  xx");
}

TEST(CharacterServicesTest, MonthNames) {
  char january[64] = {0};
  // Asking the system for the user's own month name lets the test pass under any language setting.
  ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1, january, sizeof january), 0);
  std::string field(20, '#');
  mFGetMonthName(1, FSTRING{field.data(), 20}, 20);
  std::string expected(january);
  // A longer field is filled up with blanks, so none of the # characters may survive.
  expected.resize(20, ' ');
  EXPECT_EQ(field, expected);

  const INT4 three = 3;
  mFGetMonthName(1, FSTRING{field.data(), three}, three);
  // A field of three takes the first three characters of the name, such as "Jan" of "January".
  EXPECT_EQ(field.substr(0, 3), std::string(january).substr(0, 3));

  std::string kept = "keep me   ";
  mFGetMonthName(13, FSTRING{kept.data(), 10}, 10);
  // Months run from 1 to 12; 13 here and 0 below leave the field untouched, not blanked.
  EXPECT_EQ(kept, "keep me   ");
  mFGetMonthName(0, FSTRING{kept.data(), 10}, 10);
  EXPECT_EQ(kept, "keep me   ");
}

}  // namespace
