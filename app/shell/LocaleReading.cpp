// The session's reading of the control panel's separators, the warning box and the
// two switches (see LocaleSeparators.h).
#include <windows.h>

#include <cstring>

#include "qvxbase.h"
#include "shell/LocaleSeparators.h"
#include "shell/ShellFrame.h"
#include "worksheet/DateTimeEntry.h"

namespace {

struct LocaleReading {
  UINT2 flags = 0;
  char list = ',';     // the offending separators, for paragraphs 2 and 4
  char decimal = '.';
  bool read = false;   // the first reading was made
  char firstList = ',';
  char firstDecimal = '.';
  INT4 warningSwitch = 1;
  INT4 secondSwitch = 1;
};
LocaleReading g_locale;

INT4 Switch(INT4& value, INT4 action) {
  if (action == 0) value = 0;
  if (action == 1) value = 1;
  if (action == 3) value = value ? 0 : 1;
  return value;
}

char LocaleCharacter(LCTYPE type, char fallback) {
  char text[8] = {};
  return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text) > 1 ? text[0] : fallback;
}

}  // namespace

UINT2 mTakeLocaleSeparators(char list, char decimal, INT4 firstReading) {
  g_locale.flags = 0;
  const char programDecimal = mGetOutputDecimal();
  if (firstReading && !g_locale.read) {
    g_locale.read = true;
    g_locale.firstList = list;
    g_locale.firstDecimal = decimal;
  }
  if (!firstReading && programDecimal != decimal) {
    g_locale.flags = 512;
    return g_locale.flags;
  }
  const LocaleChoice choice = mChooseLocaleSeparators(list, decimal);
  mSetInputDecimal(choice.decimal);
  mSetOutputDecimal(choice.decimal);
  mSetInputListSeparator(choice.list);
  mSetOutputListSeparator(choice.list);
  g_locale.flags = choice.flags;
  g_locale.list = list;
  g_locale.decimal = decimal;
  return g_locale.flags;
}

UINT2 mReadLocaleSeparators(INT4 firstReading) {
  g_locale.flags = 0;
  const char decimal = LocaleCharacter(LOCALE_SDECIMAL, '.');
  const char list = LocaleCharacter(LOCALE_SLIST, ',');
  mTimeFormatInit();
  return mTakeLocaleSeparators(list, decimal, firstReading);
}

INT4 mCheckLocaleSeparators() {
  if (!g_locale.warningSwitch) return 0;
  INT4 result = 0;
  if (g_locale.flags != 0) {
    const std::string text = mLocaleWarningText(g_locale.flags, g_locale.list, g_locale.decimal);
    result = mMessageBox(text.c_str(), kProductName, MB_OK);
  }
  g_locale.flags = 0;
  return result;
}

INT4 mLocaleWarningSwitch(INT4 action) { return Switch(g_locale.warningSwitch, action); }
INT4 mLocaleSecondSwitch(INT4 action) { return Switch(g_locale.secondSwitch, action); }

INT4 mIsUSEnglishLocale() {
  char name[128] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLANGUAGE, name, sizeof name) <= 0) return 0;
  return std::strcmp(name, "English (United States)") == 0 ? 1 : 0;
}
