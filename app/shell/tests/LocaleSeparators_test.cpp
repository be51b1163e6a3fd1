// The session's separators chosen from the control panel's, and the warning text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "compute/TextCompare.h"
#include "qvxbase.h"
#include "shell/LocaleSeparators.h"
#include "test_support.h"
#include "worksheet/tests/session_state_test_support.h"

namespace {

TEST(LocaleSeparators, TheTableOfChoices) {
  struct Case {
    char list, decimal;
    UINT2 flags;
    char usedDecimal, usedList;
  };
  const Case cases[] = {
      {',', ',', 1 | 32 | 256, ',', '.'}, {',', '.', 0, '.', ','},  {',', 'x', 4 | 16 | 256, '.', ','},
      {'.', ',', 0, ',', '.'},            {'.', '.', 1 | 16 | 256, '.', ','}, {'.', 'x', 4 | 32 | 256, ',', '.'},
      {';', ',', 0, ',', ';'},            {';', '.', 0, '.', ';'},  {';', 'x', 4 | 64 | 256, '.', ';'},
      {'|', ',', 2 | 32 | 256, ',', '.'}, {'|', '.', 2 | 16 | 256, '.', ','},
      {'|', 'x', 2 | 4 | 16 | 256, '.', ','},
  };
  for (const Case& c : cases) {
    const LocaleChoice choice = mChooseLocaleSeparators(c.list, c.decimal);
    EXPECT_EQ(choice.flags, c.flags) << c.list << c.decimal;
    EXPECT_EQ(choice.decimal, c.usedDecimal) << c.list << c.decimal;
    EXPECT_EQ(choice.list, c.usedList) << c.list << c.decimal;
  }
}

TEST(LocaleSeparators, TheWarningJoinsTheParagraphsInBitOrder) {
  const std::string both = mLocaleWarningText(1 | 32 | 256, ',', ',');
  EXPECT_EQ(both.find("Warning: the Windows Control Panel specifies that the Decimal Separator"), 0u);
  const size_t comma = both.find("In this session of Quorvex, the comma ',' character will be used as the Decimal "
                                 "Separator and the period '.'");
  const size_t suppress = both.find("You can suppress this warning");
  EXPECT_NE(comma, std::string::npos);
  EXPECT_LT(comma, suppress);
  EXPECT_EQ(mLocaleWarningText(2, '|', '.'),
            "Warning: the Windows Control Panel specifies the '|' character as the List Separator.  Quorvex cannot use "
            "the '|' character as a List Separator. \n\n");
  EXPECT_EQ(mLocaleWarningText(512, ',', '.').rfind("You have changed the Decimal Separator", 0), 0u);
  EXPECT_EQ(mLocaleWarningText(0, ',', '.'), "");
}

}  // namespace

namespace {

// The control panel's separators read at start-up and again when they change, and
// the warning shown for them.
class LocaleReadingTest : public qvxtest::FreshSessionTest {
 protected:
  static std::string Separators() {
    return {mGetInputDecimal(), mGetOutputDecimal(), mGetInputListSeparator(), mGetOutputListSeparator()};
  }
};

TEST_F(LocaleReadingTest, AChangedDecimalSeparatorIsOnlyWarnedAbout) {
  qvxtest::PromptRecorder boxes;
  mLocaleWarningSwitch(1);
  // "," decimal and ";" list are taken as they are, without a warning.
  EXPECT_EQ(mTakeLocaleSeparators(';', ',', 1), 0);
  EXPECT_EQ(Separators(), ",,;;");
  EXPECT_EQ(mCheckLocaleSeparators(), 0);
  EXPECT_EQ(boxes.count(), 0u);
  // The control panel's decimal separator changes during the session.
  EXPECT_EQ(mTakeLocaleSeparators(';', '.', 0), 512);
  EXPECT_EQ(Separators(), ",,;;");
  mCheckLocaleSeparators();
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, mLocaleWarningText(512, ';', '.'));
  EXPECT_EQ(boxes.last().text.find("You have changed the Decimal Separator or the List Separator"), 0u);
  EXPECT_EQ(boxes.last().caption, "QUORVEX");
  // The flags are cleared: nothing more to show.
  EXPECT_EQ(mCheckLocaleSeparators(), 0);
  EXPECT_EQ(boxes.count(), 1u);
  // A change of the list separator alone is chosen again.
  EXPECT_EQ(mTakeLocaleSeparators(',', ',', 0), 1 | 32 | 256);
  EXPECT_EQ(Separators(), ",,..");
}

TEST_F(LocaleReadingTest, WithTheSwitchOffNothingIsShown) {
  qvxtest::PromptRecorder boxes;
  EXPECT_EQ(mLocaleWarningSwitch(0), 0);
  EXPECT_EQ(mTakeLocaleSeparators(',', ',', 1), 1 | 32 | 256);
  EXPECT_EQ(mCheckLocaleSeparators(), 0);
  EXPECT_EQ(boxes.count(), 0u);
  // Switched on again: both switches toggle, set, clear and query.
  EXPECT_EQ(mLocaleWarningSwitch(3), 1);
  EXPECT_EQ(mLocaleWarningSwitch(2), 1);
  EXPECT_EQ(mLocaleSecondSwitch(0), 0);
  EXPECT_EQ(mLocaleSecondSwitch(3), 1);
  EXPECT_EQ(mLocaleSecondSwitch(1), 1);
}

}  // namespace

namespace {

TEST(BlankPaddedText, ComparisonOfCaseAndOfLetters) {
  struct Case {
    const char* first;
    const char* second;
    INT4 result;
  } cases[] = {
      {"abc", "abc", 0}, {"abc   ", "abc", 0}, {"abc", "abd", -2}, {"abd", "abc", 2}, {"", "   ", 0},
      {"ab", "abc", -2},
  };
  for (const Case& c : cases) {
    const INT4 r = mCompareBlankPaddedText(c.first, static_cast<INT4>(std::strlen(c.first)), c.second,
                                           static_cast<INT4>(std::strlen(c.second)));
    EXPECT_EQ(r, c.result) << c.first << "|" << c.second;
  }
  // Texts that differ only in case: 1 or -1, with the sign of the case-sensitive order.
  const INT4 upper = mCompareBlankPaddedText("abc", 3, "ABC", 3);
  EXPECT_EQ(std::abs(upper), 1);
  EXPECT_EQ(mCompareBlankPaddedText("ABC", 3, "abc", 3), -upper);
}

}  // namespace
