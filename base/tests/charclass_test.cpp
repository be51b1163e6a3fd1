// Character classes, the variable letters and the four separators.
#include <windows.h>

#include <gtest/gtest.h>

#include "qvxbase.h"
#include "test_support.h"

namespace {

// Characters of the upper half are those of the Windows Latin character set
// (code page 1252): 0xE9 e acute, 0xC9 E acute, 0xA0 no-break space, 0xB2 superscript two.
constexpr char kEAcute = '\xe9';
constexpr char kEAcuteUpper = '\xc9';

TEST(CharClassTest, WhiteSpaceGraphicAndPrintableArePlainAsciiBelow128) {
  struct Case {
    unsigned char c;
    bool space, graph, print;
  } cases[] = {
      {'\t', true, false, false}, {'\n', true, false, false}, {'\v', true, false, false},
      {'\f', true, false, false}, {'\r', true, false, false}, {' ', true, false, true},
      {8, false, false, false},   {14, false, false, false},  {31, false, false, false},
      {'!', false, true, true},   {'a', false, true, true},   {'~', false, true, true},
      {127, false, false, false},
      // The upper half is never white space and always graphic and printable.
      {128, false, true, true},   {160, false, true, true},   {200, false, true, true},
      {255, false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mIsSpace(c.c) != 0, c.space) << int(c.c);
    EXPECT_EQ(mIsGraph(c.c) != 0, c.graph) << int(c.c);
    EXPECT_EQ(mIsPrint(c.c) != 0, c.print) << int(c.c);
  }
}

TEST(CharClassTest, DigitsAreTheTenAsciiDigitsOnly) {
  for (char c = '0'; c <= '9'; ++c) EXPECT_NE(mIsCharDigit(c), 0) << c;
  for (char c : {'/', ':', 'a', ' ', '\xb2', '\0'}) EXPECT_EQ(mIsCharDigit(c), 0) << int(c);
}

TEST(CharClassTest, LettersAndCaseFollowTheSystemCharacterSet) {
  EXPECT_NE(mIsCharAlpha('a'), 0);
  EXPECT_NE(mIsCharAlpha(kEAcute), 0);
  EXPECT_EQ(mIsCharAlpha('1'), 0);
  EXPECT_EQ(mIsCharAlpha(' '), 0);
  EXPECT_NE(mIsCharAlphaNumeric('1'), 0);
  EXPECT_NE(mIsCharAlphaNumeric(kEAcuteUpper), 0);
  EXPECT_EQ(mIsCharAlphaNumeric('-'), 0);
  EXPECT_NE(mIsCharUpper(kEAcuteUpper), 0);
  EXPECT_EQ(mIsCharUpper(kEAcute), 0);
  EXPECT_NE(mIsCharLower(kEAcute), 0);
  EXPECT_EQ(mIsCharLower('A'), 0);
  EXPECT_EQ(mToUpper(kEAcute), kEAcuteUpper);
  EXPECT_EQ(mToLower(kEAcuteUpper), kEAcute);
  EXPECT_EQ(mToUpper('1'), '1');

  char text[] = "ab\xe9" "1";
  EXPECT_EQ(mStringToUpper(text), text);
  EXPECT_STREQ(text, "AB\xc9" "1");
  EXPECT_EQ(mStringToLower(text), text);
  EXPECT_STREQ(text, "ab\xe9" "1");
}

// The lower half is mapped without asking the system: every character of it must
// map as the system's own case mapping maps it.
TEST(CharClassTest, LowerHalfCaseMatchesTheSystemMapping) {
  for (int code = 0; code < 128; ++code) {
    const char c = static_cast<char>(code);
    char upper[2] = {c, '\0'}, lower[2] = {c, '\0'};
    CharUpperBuffA(upper, 1);
    CharLowerBuffA(lower, 1);
    EXPECT_EQ(mToUpper(c), upper[0]) << code;
    EXPECT_EQ(mToLower(c), lower[0]) << code;
  }
}

TEST(CharClassTest, NullTextsChangeCaseToNullWithoutABox) {
  qvxtest::PromptRecorder recorder;
  EXPECT_EQ(mStringToUpper(nullptr), nullptr);
  EXPECT_EQ(mStringToLower(nullptr), nullptr);
  EXPECT_EQ(recorder.count(), 0u);
}

TEST(CharClassTest, VariableLettersIgnoreCase) {
  struct Case {
    char c;
    INT4 column, matrix, konstant;
  } cases[] = {
      {'c', 1, 0, 0}, {'C', 1, 0, 0}, {'m', 0, 1, 0}, {'M', 0, 1, 0},
      {'k', 0, 0, 1}, {'K', 0, 0, 1}, {'x', 0, 0, 0}, {'1', 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mIsCharColumnAbbr(c.c), c.column) << c.c;
    EXPECT_EQ(mIsCharMatrixAbbr(c.c), c.matrix) << c.c;
    EXPECT_EQ(mIsCharKonstantAbbr(c.c), c.konstant) << c.c;
  }
  EXPECT_EQ(mGetColumnAbbr(), 'C');
  EXPECT_EQ(mGetMatrixAbbr(), 'M');
  EXPECT_EQ(mGetKonstantAbbr(), 'K');
}

// Every test that changes a separator puts the starting value back, so the
// starting values are what any test sees.
TEST(CharClassTest, SeparatorsStartAtTheirDefaultsAndSettersReturnTheCharacter) {
  EXPECT_EQ(mGetInputDecimal(), '.');
  EXPECT_EQ(mGetOutputDecimal(), '.');
  EXPECT_EQ(mGetInputListSeparator(), ' ');
  EXPECT_EQ(mGetOutputListSeparator(), ',');

  EXPECT_EQ(mSetInputDecimal(','), ',');
  EXPECT_EQ(mSetOutputDecimal('#'), '#');
  EXPECT_EQ(mSetInputListSeparator(';'), ';');
  EXPECT_EQ(mSetOutputListSeparator('\t'), '\t');
  const char input = mGetInputDecimal(), output = mGetOutputDecimal();
  const char inputList = mGetInputListSeparator(), outputList = mGetOutputListSeparator();
  mSetInputDecimal('.');
  mSetOutputDecimal('.');
  mSetInputListSeparator(' ');
  mSetOutputListSeparator(',');
  // The four are kept apart.
  EXPECT_EQ(input, ',');
  EXPECT_EQ(output, '#');
  EXPECT_EQ(inputList, ';');
  EXPECT_EQ(outputList, '\t');
}

}  // namespace
