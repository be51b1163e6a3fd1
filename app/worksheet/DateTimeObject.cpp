// mTimeCls: construction, the locale's defaults, and the two user format lists
// shared by every object (list A committed, list B the working copy that the
// date/time preference page edits).
#define QVX_MODULE "DateTime"

#include <cfenv>
#include <cstdio>
#include <cstring>

#include "qvxbase.h"
#include "qvxfloatflags.h"
#include "worksheet/DateTime.h"
#include "worksheet/DateTimeCalendar.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/DateTimePlatform.h"

namespace {

constexpr INT4 kListMax = DateTimeFormatLists::kListMax;
// An entry holds 24 characters; a longer canonical text (possible with AM/PM and
// full month names, at most 30 characters) gets an entry of its own length rather
// than being cut or refused.
constexpr size_t kEntryBytes = 25;

using FormatList = DateTimeFormatLists::List;

// Any number other than 1 selects list 0.
FormatList& ListOf(INT4 list) { return mDateTimeFormatLists().lists[list == 1 ? 1 : 0]; }

// Copies an entry's text into the buffer; false when the entry cannot be locked.
bool ReadEntry(MHANDLE entry, char* buffer, size_t size) {
  // The text is copied out and the entry unlocked at once, so callers work on their own buffer and
  // hold no lock. A longer text is cut to size - 1 characters; size must be at least 1.
  const char* text = static_cast<const char*>(mLock(entry));
  if (!text) return false;
  strncpy(buffer, text, size - 1);
  buffer[size - 1] = '\0';
  mUnlock(entry);
  return true;
}

// An entry that cannot be locked counts as different, so the search goes on behind it.
bool ListHolds(const FormatList& list, const char* text) {
  char entry[kTimeTextMax + 1];
  for (INT4 i = 0; i < list.count; ++i)
    if (ReadEntry(list.entries[i], entry, sizeof entry) && strcmp(entry, text) == 0) return true;
  return false;
}

// The caller must have checked that the list has room and does not hold the text yet; neither is
// tested here.
bool Append(FormatList& list, const char* text) {
  const size_t length = strlen(text) + 1;
  MHANDLE entry = mAlloc(0, length > kEntryBytes ? length : kEntryBytes, 0);
  if (!entry) return false;
  char* target = static_cast<char*>(mLock(entry));
  if (!target) {
    mFree(entry);
    return false;
  }
  strcpy(target, text);
  mUnlock(entry);
  // The count goes up last, so a failed allocation or lock leaves the list as it was.
  list.entries[list.count++] = entry;
  return true;
}

void Empty(FormatList& list) {
  for (INT4 i = 0; i < list.count; ++i) mFree(list.entries[i]);
  list.count = 0;
}

// Makes the remembered format current again when it goes out of scope.
class KeepFormat {
 public:
  // The list methods use the object's own current format as a workplace, calling SetFormat on it
  // to check a text or find its kind. The copy is taken before that, and the destructor sets it
  // again on whichever return path is used.
  explicit KeepFormat(mTimeCls* object) : object_(object) { strcpy(saved_, object->formatText); }
  ~KeepFormat() { object_->SetFormat(saved_); }
  KeepFormat(const KeepFormat&) = delete;
  KeepFormat& operator=(const KeepFormat&) = delete;

 private:
  mTimeCls* object_;
  char saved_[kTimeFormatTextMax + 1];
};

void RemoveBlanks(char* text) {
  char* out = text;
  for (const char* in = text; *in; ++in)
    if (*in != ' ') *out++ = *in;
  *out = '\0';
}

}  // namespace

DateTimeFormatLists& mDateTimeFormatLists() {
  // Built on the first call, so it can be used whatever order the program's other static objects
  // are built in.
  static DateTimeFormatLists lists;
  return lists;
}

// ------------------------------------------------------------------- lifecycle
mTimeCls::mTimeCls() {
  qvxClearFloatFlags();
  // The rounding mode belongs to the calling thread, so this setting outlasts the constructor and
  // affects its later floating-point work too.
  std::fesetround(FE_TONEAREST);
  InitFromLocale();
}

mTimeCls::~mTimeCls() { ClearFormatLists(); }

void mTimeFormatInit() {
  char name[kTimeFullNameMax + 1];
  for (INT4 month = 1; month <= 12; ++month) {
    // A name the locale does not supply is skipped, and the name held so far remains in use.
    if (mTimeLocaleText(kLocaleMonthName, month, name, sizeof name)) mTimeSetMonthName(month, true, name);
    if (mTimeLocaleText(kLocaleAbbrevMonthName, month, name, sizeof name)) mTimeSetMonthName(month, false, name);
  }
  for (INT4 day = 1; day <= 7; ++day) {
    // The locale texts count days from 1 and the name table from 0, hence day - 1.
    if (mTimeLocaleText(kLocaleDayName, day, name, sizeof name)) mTimeSetDayName(day - 1, true, name);
    if (mTimeLocaleText(kLocaleAbbrevDayName, day, name, sizeof name)) mTimeSetDayName(day - 1, false, name);
  }
}

// -------------------------------------------------------------- locale defaults
void mTimeCls::InitFromLocale() {
  // Day and time come from a single reading of the clock, so they cannot fall on different sides
  // of midnight. Parse later takes the date parts missing from a typed text from referenceDay.
  const TimeCalendar::DayTime now = TimeCalendar::Split(Now());
  referenceDay = static_cast<INT4>(now.day);
  referenceTime = now.hundredths;
  SetShortDateTimeFormat();  // with the short date format held so far
  for (INT4 kind = 0; kind < 3; ++kind) ResetEnumeration(kind);

  char shortDate[20];
  if (mTimeLocaleText(kLocaleShortDate, 0, shortDate, sizeof shortDate)) {
    // Lower case is needed for the comparison with "m/d/yy" further down, which looks at the exact
    // characters.
    mStringToLower(shortDate);
    strcpy(shortDateFormat, shortDate);
  }
  RemoveBlanks(shortDateFormat);
  const size_t length = strlen(shortDateFormat);
  // Drops one closing character that is not a letter. A locale text "d. m. yy." has become
  // "d.m.yy." and is now "d.m.yy"; with the full stop at its end SetFormat would refuse it.
  if (length > 0 && !mIsCharAlpha(shortDateFormat[length - 1])) shortDateFormat[length - 1] = '\0';

  // The leading blank lets the time be joined directly to a date by "%s%s" below. With a full stop
  // as input decimal separator the result is " h:mm:ss.ss".
  strcpy(timeFormat, " h:mm:ss");
  const char decimal[2] = {mGetInputDecimal(), '\0'};
  strcat(timeFormat, decimal);
  strcat(timeFormat, "ss");

  snprintf(defaultFormats[0], sizeof defaultFormats[0], "%s %s", shortDateFormat, timeFormat);
  defaultFormatCount = 1;
  // With this short date five more formats follow, which makes six. Their order matters, since
  // Parse tries them from first to last.
  if (strcmp(shortDateFormat, "m/d/yy") == 0) {
    const char* dates[4] = {"d-mmm-yy", "mmm-yy", "d.m.yy", "m-d-yy"};
    for (const char* date : dates)
      snprintf(defaultFormats[defaultFormatCount++], sizeof defaultFormats[0], "%s%s", date, timeFormat);
    snprintf(defaultFormats[defaultFormatCount++], sizeof defaultFormats[0], "%s AM/PM", timeFormat);
  }
  for (INT4 i = 0; i < defaultFormatCount; ++i) {
    char text[kTimeTextMax + 1];
    // AddFormat overwrites its argument with the canonical text, so it gets a copy and
    // defaultFormats keeps its own wording. Formats the shared list already holds are not added
    // twice.
    strcpy(text, defaultFormats[i]);
    AddFormat(text, 0);
  }
  CopyFormatList(0);
}

void mTimeCls::SetShortDateTimeFormat() {
  char text[kTimeTextMax + 1];
  // If the combined text is no valid format, SetFormat leaves the current format in force.
  snprintf(text, sizeof text, "%s h:mm", shortDateFormat);
  SetFormat(text);
}

INT4 mTimeCls::SetShortDateFormat() { return SetFormat(shortDateFormat); }

void mTimeCls::SetTimeAMPMFormat() {
  char text[kTimeTextMax + 1];
  snprintf(text, sizeof text, "%s AM/PM", timeFormat);
  SetFormat(text);
}

// -------------------------------------------------------------- user format lists
INT4 mTimeCls::AddFormat(char* text, INT4 list) {
  // The text is rewritten in canonical form, which can be longer: "h:mm pm" becomes "h:mm AM/PM".
  // The caller's buffer must have room for that.
  KeepFormat keep(this);
  // A text that is no format is not added: its canonical text would be the current
  // format's.
  if (!SetFormat(text)) return 0;
  CanonicalText(*this, text);
  FormatList& target = ListOf(list);
  // Room is tested before duplicates, so with a full list the result is 0 even for a text the list
  // already holds.
  if (target.count >= kListMax) return 0;
  if (ListHolds(target, text)) return 1;
  return Append(target, text) ? 1 : 0;
}

INT4 mTimeCls::RemoveFormat(char* text, INT4 list) {
  KeepFormat keep(this);
  SetFormat(text);
  // Entries are stored in canonical form and must be compared in it: "D/M/YY" finds the entry
  // "d/m/yy". The caller's text is overwritten here as well.
  CanonicalText(*this, text);
  FormatList& target = ListOf(list);
  char entry[kTimeTextMax + 1];
  for (INT4 i = 0; i < target.count; ++i) {
    if (!ReadEntry(target.entries[i], entry, sizeof entry) || strcmp(entry, text) != 0) continue;
    mFree(target.entries[i]);
    // The later entries move down one place, which closes the gap and keeps their order.
    for (INT4 j = i + 1; j < target.count; ++j) target.entries[j - 1] = target.entries[j];
    --target.count;
    return 1;
  }
  return 0;
}

void mTimeCls::ClearFormatLists() {
  Empty(ListOf(0));
  Empty(ListOf(1));
}

// There is one cursor per kind, shared by the objects and by both lists. Call this before a walk
// with NextFormat, which does not go back to the start by itself.
void mTimeCls::ResetEnumeration(INT4 kind) {
  if (kind >= 0 && kind < 3) mDateTimeFormatLists().cursors[kind] = 0;
}

// Returns one entry per call and remembers the place in the shared cursor. At the end it returns 0
// and goes on doing so until ResetEnumeration or until entries are added. Changing the list during
// a walk continues at the same index in the other one.
INT4 mTimeCls::NextFormat(INT4 kind, char* text, INT4 list) {
  if (kind < 0 || kind >= 3) return 0;
  KeepFormat keep(this);
  const FormatList& source = ListOf(list);
  INT4& cursor = mDateTimeFormatLists().cursors[kind];
  char entry[kTimeTextMax + 1];
  while (cursor < source.count) {
    // The cursor moves on before the entry is judged, so an entry that cannot be read is passed
    // over and not tried again.
    if (!ReadEntry(source.entries[cursor++], entry, sizeof entry)) continue;
    // The kind is not stored with an entry; setting the entry as the current format works it out.
    if (SetFormat(entry) && formatKind == kind) {
      strcpy(text, entry);
      return 1;
    }
  }
  return 0;
}

void mTimeCls::CopyFormatList(INT4 direction) {
  // Direction 0 copies list 0 to list 1, direction 1 copies list 1 to list 0, and other values do
  // nothing. Source and target are thus different lists, and emptying the target loses nothing
  // that is still to be copied.
  if (direction != 0 && direction != 1) return;
  const FormatList& source = ListOf(direction == 0 ? 0 : 1);
  const INT4 target = direction == 0 ? 1 : 0;
  Empty(ListOf(target));
  char entry[kTimeTextMax + 1];
  for (INT4 i = 0; i < source.count; ++i)
    if (ReadEntry(source.entries[i], entry, sizeof entry)) AddFormat(entry, target);
}
