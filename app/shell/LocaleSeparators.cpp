// The session's separators and their warning (see LocaleSeparators.h).
#include "shell/LocaleSeparators.h"

#include <array>
#include <cstdio>

// Decides which decimal and list separators to use for a given pair, and words the warning when
// the pair cannot be kept. mChooseLocaleSeparators looks the pair up in a table whose entries hold
// flags, decimal and list; mLocaleWarningText takes the same flags as bit numbers into its
// paragraphs. The order of the paragraphs and the bits in the table therefore have to change
// together. Both functions work from their arguments alone.
LocaleChoice mChooseLocaleSeparators(char list, char decimal) {
  const int d = decimal == ',' ? 0 : decimal == '.' ? 1 : 2;
  const int l = list == ',' ? 0 : list == '.' ? 1 : list == ';' ? 2 : 3;
  // Rows by list separator (",", ".", ";", other), columns by decimal (",", ".", other).
  static constexpr LocaleChoice kTable[4][3] = {
      {{1 | 32 | 256, ',', '.'}, {0, '.', ','}, {4 | 16 | 256, '.', ','}},
      {{0, ',', '.'}, {1 | 16 | 256, '.', ','}, {4 | 32 | 256, ',', '.'}},
      {{0, ',', ';'}, {0, '.', ';'}, {4 | 64 | 256, '.', ';'}},
      {{2 | 32 | 256, ',', '.'}, {2 | 16 | 256, '.', ','}, {2 | 4 | 16 | 256, '.', ','}},
  };
  // Two commas pick row 0, column 0: the decimal stays a comma, the list separator becomes a
  // period, and the flags are 1 + 32 + 256 = 289. A semicolon list with a comma decimal gives
  // flags 0 and changes nothing.
  return kTable[l][d];
}

std::string mLocaleWarningText(UINT2 flags, char list, char decimal) {
  static constexpr std::array<const char*, 10> kParagraphs = {
      "Warning: the Windows Control Panel specifies that the Decimal Separator and the List Separator are the same "
      "character.  Quorvex must use different characters.  \n\n",
      "Warning: the Windows Control Panel specifies the '%c' character as the List Separator.  Quorvex cannot use "
      "the '%c' character as a List Separator. \n\n",
      "Warning: the Windows Control Panel specifies the '%c' character as the Decimal Separator.  Quorvex cannot "
      "use the '%c' character as a Decimal Separator.  \n\n",
      "Quorvex uses the ';' character to separate subcommands. \n\n",
      "In this session of Quorvex, the period '.' character will be used as the Decimal Separator and the comma ',' "
      "character will be used as the List Separator.  \n\n",
      "In this session of Quorvex, the comma ',' character will be used as the Decimal Separator and the period '.' "
      "character will be used as the List Separator.  \n\n",
      "In this session of Quorvex, the period '.' character will be used as the Decimal Separator and the semicolon "
      "';' character will be used as the List Separator.  \n\n",
      "In this session of Quorvex, the comma ',' character will be used as the Decimal Separator and the semicolon "
      "';' character will be used as the List Separator. \n\n",
      "You can suppress this warning in the future by using the checkbox in the Edit > Preferences > General "
      "dialog. \n\n",
      "You have changed the Decimal Separator or the List Separator in the Control Panel.  Quorvex cannot "
      "accommodate this change during a session.  If you want to change your separators, you will need to exit "
      "Quorvex, make the change in the Control Panel, and then restart Quorvex. ",
  };
  std::string text;
  for (size_t bit = 0; bit < kParagraphs.size(); ++bit) {
    // Bit n selects paragraph n, counted from 0: 289 has bits 0, 5 and 8, so three paragraphs are
    // joined.
    if (!(flags & (1u << bit))) continue;
    // These two paragraphs are format strings with two %c places; the others are appended as they
    // stand.
    if (bit == 1 || bit == 2) {
      const char c = bit == 1 ? list : decimal;
      char buffer[256];
      std::snprintf(buffer, sizeof buffer, kParagraphs[bit], c, c);
      text += buffer;
    } else {
      text += kParagraphs[bit];
    }
  }
  return text;
}
