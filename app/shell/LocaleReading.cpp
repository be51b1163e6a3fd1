// The session's reading of the control panel's separators, the warning box and the
// two switches (see LocaleSeparators.h).
#include <windows.h>

#include <cstring>

#include "qvxbase.h"
#include "shell/LocaleSeparators.h"
#include "shell/ShellFrame.h"
#include "worksheet/DateTimeEntry.h"

namespace {

// Reads the user locale's decimal and list separators and sets those the program uses for input
// and output. mReadLocaleSeparators fetches the two characters and hands them to
// mTakeLocaleSeparators, which leaves the warning flags in the shared record mLocaleReading().
// mCheckLocaleSeparators turns those flags into a message box, so it has to be called after a
// reading.
INT4 Switch(INT4& value, INT4 action) {
  if (action == 0) value = 0;
  if (action == 1) value = 1;
  if (action == 3) value = value ? 0 : 1;
  return value;
}

char LocaleCharacter(LCTYPE type, char fallback) {
  char text[8] = {};
  // The returned count includes the terminator, so a failure (0) and an empty separator (1) both
  // give the fallback. Of a longer separator the first character is taken.
  return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) > 1 ? text[0] : fallback;
}

}  // namespace

LocaleReading& mLocaleReading() {
  static LocaleReading state;
  return state;
}

void mTakeEnglishSeparators() {
  mSetInputDecimal('.');
  mSetOutputDecimal('.');
  mSetInputListSeparator(',');
  mSetOutputListSeparator(',');
}

UINT2 mTakeLocaleSeparators(char list, char decimal, INT4 firstReading) {
  LocaleReading& locale = mLocaleReading();
  locale.flags = 0;
  const char programDecimal = mGetOutputDecimal();
  if (firstReading && !locale.read) {
    locale.read = true;
    locale.firstList = list;
    locale.firstDecimal = decimal;
  }
  if (!firstReading && programDecimal != decimal) {
    locale.flags = 512;
    return locale.flags;
  }
  const LocaleChoice choice = mChooseLocaleSeparators(list, decimal);
  mSetInputDecimal(choice.decimal);
  mSetOutputDecimal(choice.decimal);
  mSetInputListSeparator(choice.list);
  mSetOutputListSeparator(choice.list);
  locale.flags = choice.flags;
  // The control panel's characters are kept, not the chosen ones, because the warning quotes them.
  locale.list = list;
  locale.decimal = decimal;
  return locale.flags;
}

UINT2 mReadLocaleSeparators(INT4 firstReading) {
  mLocaleReading().flags = 0;
  const char decimal = LocaleCharacter(LOCALE_SDECIMAL, '.');
  const char list = LocaleCharacter(LOCALE_SLIST, ',');
  mTimeFormatInit();
  return mTakeLocaleSeparators(list, decimal, firstReading);
}

INT4 mCheckLocaleSeparators() {
  LocaleReading& locale = mLocaleReading();
  // Returning here leaves the flags set, so if the switch is turned on before another reading, the
  // next call still shows the warning.
  if (!locale.warningSwitch) return 0;
  INT4 result = 0;
  if (locale.flags != 0) {
    const std::string text = mLocaleWarningText(locale.flags, locale.list, locale.decimal);
    result = mMessageBox(text.c_str(), kProductName, MB_OK);
  }
  locale.flags = 0;
  return result;
}

INT4 mLocaleWarningSwitch(INT4 action) { return Switch(mLocaleReading().warningSwitch, action); }
INT4 mLocaleSecondSwitch(INT4 action) { return Switch(mLocaleReading().secondSwitch, action); }

INT4 mIsUSEnglishLocale() {
  char name[128] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLANGUAGE, name, sizeof name) <= 0) return 0;
  return std::strcmp(name, "English (United States)") == 0 ? 1 : 0;
}
