// The Date/Time preference page: loading and saving the user's formats and the
// rule that decides whether a typed format joins the list (see DateTimePrefs.h).
// The list-editing steps on the dialog's controls are DateTimePrefsDialog_w.cpp.
#include "shell/DateTimePrefs.h"

#include <windows.h>

#include <cstring>

#include "resources/DataPreferenceIds.h"
#include "shell/PreferenceItems.h"
#include "worksheet/DateTimeEntry.h"

namespace {

constexpr UINT4 kSection = IDS_PREF_SECTION_DATE_TIME;
constexpr INT4 kKeysPerKind = 50;
// The first key of each kind: date (0), time (1), date-time (2).
constexpr UINT4 kFirstKey[3] = {IDS_PREF_DATE_FIRST, IDS_PREF_TIME_FIRST, IDS_PREF_DATE_TIME_FIRST};

// Each kind's keys are read from 0 upwards until the first that cannot be read or
// is empty; every format read joins the applied list.
void Load(MHANDLE store) {
  mTimeCls* formats = mTimeProgramObject();
  mTimeFmtClearLists(formats);
  for (UINT4 first : kFirstKey) {
    for (INT4 i = 0; i < kKeysPerKind; ++i) {
      std::string text;
      if (!mPrefReadText(store, kSection, first + static_cast<UINT4>(i), "", text) || text.empty()) break;
      char entry[256] = {};
      strncpy(entry, text.c_str(), sizeof entry - 1);
      mTimeFmtAdd(formats, entry, 0);
    }
  }
  mTimeFmtCopyList(formats, 0);
}

// Every key is emptied first, so that keys freed by removed formats stay behind
// empty; then each kind's formats of the edited list go to its keys in list order
// (a kind's formats beyond its fiftieth have no key).
void Save(MHANDLE store) {
  for (UINT4 first : kFirstKey)
    for (INT4 i = 0; i < kKeysPerKind; ++i) mPrefWriteText(store, kSection, first + static_cast<UINT4>(i), "");
  mTimeCls* formats = mTimeProgramObject();
  for (INT4 kind = 0; kind < 3; ++kind) {
    mTimeFmtResetEnum(formats, kind);
    char text[kTimeTextMax + 1] = {};
    for (INT4 i = 0; i < kKeysPerKind && mTimeFmtNext(formats, kind, text, 1); ++i)
      mPrefWriteText(store, kSection, kFirstKey[kind] + static_cast<UINT4>(i), text);
  }
}

std::string Capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

INT4 mDateTimePrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock* block) {
  switch (operation) {
    case 0: Load(store); return 1;
    case 1: Save(store); return 1;
    case 2: mTimeFmtCopyList(mTimeProgramObject(), 1); return 1;
    case 3:
    case 4:
    case 6: mTimeFmtCopyList(mTimeProgramObject(), 0); return 1;
    case 5: return mRunDateTimePrefsDialog(block ? block->owner : nullptr);
    default: return 1;
  }
}

TimeFormatAddition mTimeFormatAdditionOf(const std::string& text, const std::vector<std::string>& listed) {
  int match = -1;
  for (size_t i = 0; i < listed.size() && match < 0; ++i)
    if (lstrcmpiA(listed[i].c_str(), text.c_str()) == 0) match = static_cast<int>(i);
  if (match < 0) return {match, true};
  const std::string capitals = Capitals(text);
  const bool caseMatters = (capitals.size() == 2 && capitals.find("QQ") != std::string::npos) ||
                           (capitals.size() == 4 && capitals.find("WK") != std::string::npos);
  if (!caseMatters) return {match, false};
  for (size_t i = static_cast<size_t>(match); i < listed.size(); ++i)
    if (listed[i] == text) return {match, false};
  return {match, true};
}
