// The session's separators chosen from the control panel's, and the warning text.
#include <gtest/gtest.h>

#include <string>

#include "shell/LocaleSeparators.h"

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
